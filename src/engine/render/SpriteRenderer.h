#pragma once
// Draws a sprite at its object's transform: tint and alpha, mirroring by a
// negative x scale or the flip flags, rotation about z, simple or tiled.

#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Drawable {
 public:
  enum class DrawMode { simple, tiled };

  SpritePtr sprite;
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;
  DrawMode drawMode = DrawMode::simple;
  // World size of a tiled sprite (the sprite repeats to fill it).
  Vec2 size{1.0f, 1.0f};

  // The sprite's name read as a frame number, or -1 (none, or not a number).
  int frameNumber() const;

  Rect worldBounds() const override;
  void draw(const DrawContext& context) override;
  std::unique_ptr<Component> clone() const override { return std::make_unique<SpriteRenderer>(*this); }

 private:
  Vec2 drawnSize() const;
  void drawTiled(const DrawContext& context, const Texture& texture, Vec2 worldSize, bool mirrorX, bool mirrorY);
};

}  // namespace engine
