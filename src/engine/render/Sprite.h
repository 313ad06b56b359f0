#pragma once
// A sprite: a rectangle of a texture with a pivot, a pixels-per-unit scale and
// a nine-slice border. Sprites are shared by value-like pointers.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

struct Sprite {
  std::string name;
  TexturePtr texture;
  RectInt rect;                 // pixels of the texture, origin top-left
  Vec2 pivot{0.5f, 0.5f};       // fraction of the rect, (0,0) bottom-left
  float pixelsPerUnit = 100.0f;
  // Nine-slice border in pixels: left, bottom, right, top.
  float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;

  // Size in world units.
  Vec2 size() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
  // Centre and half size of the bounds in local units, relative to the pivot.
  Vec2 boundsCenter() const { return {(0.5f - pivot.x) * size().x, (0.5f - pivot.y) * size().y}; }
  Vec2 boundsExtents() const { return size() * 0.5f; }

  // The frame number a sprite named by a number stands for ("12" -> 12);
  // nothing when the name is not a whole number.
  std::optional<int> frameNumber() const;
};
using SpritePtr = std::shared_ptr<const Sprite>;
// An ordered sheet: element n is the sprite of animation frame n.
using SpriteSheet = std::vector<SpritePtr>;

// A sprite covering a whole texture.
SpritePtr makeSprite(std::string name, TexturePtr texture, float pixelsPerUnit = 100.0f, Vec2 pivot = {0.5f, 0.5f});

}  // namespace engine
