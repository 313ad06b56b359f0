#pragma once
// What a UI object shows: an image (a sprite or a plain colour, simple or
// filled), a rich text, and the mask that clips a subtree to its rectangle.
// Graphics with `raycastTarget` take pointer hits (and so block what is under
// them).

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/RichText.h"
#include "engine/render/Sprite.h"

namespace engine {
class Renderer;
}

namespace engine::ui {

class RectTransform;

// What a draw needs beyond the object: the renderer and the alpha of the groups.
struct DrawContext {
  Renderer& renderer;
  float alpha = 1.0f;
  Color tint = Color::white();  // a widget's state colour (pressed, disabled)
};

class Graphic : public Component {
 public:
  Color color = Color::white();
  bool raycastTarget = true;

  Graphic() = default;
  virtual void draw(DrawContext& context) = 0;
  RectTransform& rectTransform();
  void setAlpha(float a) { color.a = a; }

 protected:
  // A copy finds its own rect transform.
  Graphic(const Graphic& other) : Component(other), color(other.color), raycastTarget(other.raycastTarget) {}

 private:
  Handle<RectTransform> rect_;
};

class Image : public Graphic {
 public:
  // Sliced: the sprite's border stays its size, the middle stretches.
  enum class Type { simple, sliced, filled };
  enum class FillMethod { horizontal, vertical };
  enum class FillOrigin { start, end };  // left/bottom, or right/top

  SpritePtr sprite;
  Type type = Type::simple;
  FillMethod fillMethod = FillMethod::horizontal;
  FillOrigin fillOrigin = FillOrigin::start;
  float fillAmount = 1.0f;
  bool preserveAspect = false;

  void setSprite(SpritePtr s) { sprite = std::move(s); }
  // The sprite's pixel size, or 100 x 100 without one.
  Vec2 nativeSize() const;
  void setNativeSize();

  void draw(DrawContext& context) override;
  std::unique_ptr<Component> clone() const override { return std::make_unique<Image>(*this); }

 private:
  void drawSliced(DrawContext& context, const Rect& dest, Color tint, float pixelScale);
};

enum class TextAnchor {
  upperLeft, upperCenter, upperRight,
  middleLeft, middleCenter, middleRight,
  lowerLeft, lowerCenter, lowerRight,
};

// Texts take no pointer hits unless asked (`raycastTarget`), so a label never
// hides the button under it.
class Text : public Graphic {
 public:
  Text();

  const std::string& text() const { return rich_.markup(); }
  void setText(std::string markup) {
    rich_.setMarkup(std::move(markup));
    ++revision_;
  }
  void appendText(std::string_view markup) {
    rich_.append(markup);
    ++revision_;
  }
  // Moves on every change of the markup.
  std::uint64_t revision() const { return revision_; }

  int fontSize = 14;
  bool bold = false;
  bool italic = false;
  TextAnchor alignment = TextAnchor::upperLeft;
  // Wrap long lines at the rectangle's width; otherwise they overflow it.
  bool wrap = true;
  float lineSpacing = 1.0f;
  // A text-entry caret after the last character (set by the input field).
  bool showCaret = false;

  // Measured in canvas units, wrapped at the current width when wrapping.
  float preferredWidth();
  float preferredHeight();
  Vec2 renderedSize() { return {preferredWidth(), preferredHeight()}; }
  int lineCount();
  // The width of the text on one line, never wrapped.
  float unwrappedWidth();

  void draw(DrawContext& context) override;
  std::unique_ptr<Component> clone() const override { return std::make_unique<Text>(*this); }

 private:
  void drawCaret(DrawContext& context, const Rect& dest, Vec2 origin, float scale, float alpha);
  const RichText& laidOut(RichText& rich, float scale, float width, bool wrapping);
  RichText rich_;      // holds the markup
  RichText measured_;  // laid out in canvas units
  RichText drawn_;     // laid out in pixels
  std::uint64_t revision_ = 0;
};

// Clips the object's children (not itself) to its rectangle.
class Mask : public Component {
 public:
  bool showMaskGraphic = true;
  std::unique_ptr<Component> clone() const override { return std::make_unique<Mask>(*this); }
};

}  // namespace engine::ui
