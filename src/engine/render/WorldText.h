#pragma once
// Rich text placed in the world (name labels, floating digits, speech
// bubbles), drawn through the main camera in sorting order with the sprites.
// `fontSize` is in tenths of a world unit: size 10 is one unit tall.

#include <string>

#include "engine/render/Drawable.h"
#include "engine/render/RichText.h"

namespace engine {

class WorldText : public Drawable {
 public:
  // Folder of the sprites that <sprite name="x"> tags show.
  std::string spriteFolder = "MAINSPRITESHEET/Official/UI";
  TextAlignment alignment = TextAlignment::center;
  // Which point of the text block sits on the transform: (0.5, 0.5) the middle.
  Vec2 anchor{0.5f, 0.5f};

  const std::string& text() const { return text_; }
  void setText(std::string markup);
  Color color() const { return color_; }
  void setColor(Color color) { color_ = color; }
  float fontSize() const { return fontSize_; }
  void setFontSize(float size);
  // Wraps lines at this width in world units (0: no wrapping).
  float maxWidth() const { return maxWidth_; }
  void setMaxWidth(float width);

  // Size of the text in world units under the main camera.
  Vec2 worldSize() const;
  Rect worldBounds() const override;
  void draw(const DrawContext& context) override;

 private:
  const RichText& laidOut(float pixelsPerUnit) const;

  std::string text_;
  Color color_ = Color::white();
  float fontSize_ = 6.0f;
  float maxWidth_ = 0.0f;
  mutable RichText rich_;
  mutable float laidOutPpu_ = -1.0f;
  mutable bool dirty_ = true;
};

}  // namespace engine
