/*
 * Turns a sprite and its object's transform into draws. draw() works out mirroring and world size,
 * then either hands over to drawTiled() or places one rectangle round the pivot and, where the
 * material has a bloom colour, adds two glow passes over it. worldBounds() follows the same
 * mirroring and size rules, and drawTiled() lays its tiles out from those bounds, so the three
 * must change together. World y runs up and screen y runs down, which is why vertical terms are
 * turned round on the way to the screen.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {
Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

int SpriteRenderer::frameNumber() const {
  if (!sprite) return -1;
  return sprite->frameNumber().value_or(-1);
}

Vec2 SpriteRenderer::drawnSize() const {
  // A tiled sprite's extent comes from size, not from its picture; the transform's scale is
  // applied by the callers.
  if (drawMode == DrawMode::tiled) return size;
  return sprite ? sprite->size() : Vec2{};
}

Rect SpriteRenderer::worldBounds() const {
  if (!sprite) return {};
  const Vec3 p = transform().position();
  const Vec3 s = transform().lossyScale();
  const Vec2 local = drawnSize();
  const float w = local.x * std::fabs(s.x);
  const float h = local.y * std::fabs(s.y);
  // A rotated sprite stays inside the circle round its pivot.
  if (std::fabs(transform().rotationZ()) > 0.01f) {
    // The radius is the full diagonal, because a pivot on a corner has the opposite corner that
    // far away: 3 by 4 gives r = 5 and a 10 by 10 box. It covers pivots within the rectangle.
    const float r = std::sqrt(w * w + h * h);
    return {p.x - r, p.y - r, 2 * r, 2 * r};
  }
  // A negative scale and a set flip flag cancel each other out.
  const bool mirrorX = (s.x < 0) != flipX;
  const bool mirrorY = (s.y < 0) != flipY;
  // Mirroring moves the pivot to the other side of the rectangle, so the object's position still
  // falls on the same point of the picture: 0.25 becomes 0.75.
  const float px = mirrorX ? 1.0f - sprite->pivot.x : sprite->pivot.x;
  const float py = mirrorY ? 1.0f - sprite->pivot.y : sprite->pivot.y;
  return {p.x - px * w, p.y - py * h, w, h};
}

void SpriteRenderer::draw(const DrawContext& context) {
  if (!sprite || !sprite->texture || color.a <= 0.0f) return;
  const Texture& texture = context.textures.prepare(context.renderer, sprite->texture);
  const Vec3 p = transform().position();
  const Vec3 s = transform().lossyScale();
  const bool mirrorX = (s.x < 0) != flipX;
  const bool mirrorY = (s.y < 0) != flipY;
  const Vec2 local = drawnSize();
  const Vec2 worldSize{local.x * std::fabs(s.x), local.y * std::fabs(s.y)};
  if (drawMode == DrawMode::tiled) {
    drawTiled(context, texture, worldSize, mirrorX, mirrorY);
    return;
  }
  const float ppu = context.pixelsPerUnit();
  const float px = mirrorX ? 1.0f - sprite->pivot.x : sprite->pivot.x;
  const float py = mirrorY ? 1.0f - sprite->pivot.y : sprite->pivot.y;
  const Vec2 pivotScreen = context.toScreen(p);
  // The pivot fraction counts from the bottom, the screen from the top: with py = 0.25 and a
  // height of 100 pixels, the top edge lies 75 pixels above the pivot.
  const Rect destination{pivotScreen.x - px * worldSize.x * ppu, pivotScreen.y - (1.0f - py) * worldSize.y * ppu,
                         worldSize.x * ppu, worldSize.y * ppu};
  DrawOptions options;
  options.source = &sprite->rect;
  // The sign turns because the screen's y axis points the other way from the world's.
  options.angleDegrees = -transform().rotationZ();
  options.pivot = {px, 1.0f - py};
  options.flipX = mirrorX;
  options.flipY = mirrorY;
  options.tint = color;
  context.renderer.drawTexture(texture, destination, options);
  const Color bloom = material.getColor(MaterialProperties::kBloomColor);
  if (bloom.r + bloom.g + bloom.b > 0.0f && sprite->texture->hasPixels()) {
    // The glow: the sprite's shape in the bloom colour, added over it and
    // in a wider halo.
    const Texture& shape = context.textures.prepare(context.renderer, context.textures.silhouette(sprite->texture));
    options.additive = true;
    const Color glow{std::min(1.0f, bloom.r), std::min(1.0f, bloom.g), std::min(1.0f, bloom.b), 0.6f};
    // The glow fades with the sprite but ignores the rest of its tint: at color.a = 0.5 this pass
    // has alpha 0.3 and the halo 0.15.
    options.tint = times(glow, Color(1, 1, 1, color.a));
    context.renderer.drawTexture(shape, destination, options);
    const float grow = 0.15f;
    // Half of the growth goes to each side: 200 pixels wide becomes 230, starting 15 further left.
    const Rect halo{destination.x - destination.w * grow * 0.5f, destination.y - destination.h * grow * 0.5f,
                    destination.w * (1 + grow), destination.h * (1 + grow)};
    options.tint.a = 0.3f * color.a;
    context.renderer.drawTexture(shape, halo, options);
  }
}

void SpriteRenderer::drawTiled(const DrawContext& context, const Texture& texture, Vec2 worldSize, bool mirrorX,
                               bool mirrorY) {
  const Rect bounds = worldBounds();
  const Vec2 tile = sprite->size();
  // Guards the divisions below against an empty sprite or rectangle.
  if (tile.x <= 0.0f || tile.y <= 0.0f) return;
  // At most 1,000 tiles a side, so a huge size cannot stall the frame.
  const int columns = std::min(1000, static_cast<int>(std::ceil(worldSize.x / tile.x - 1e-4f)));
  // The small amount taken off keeps rounding noise from adding a sliver of a tile: a ratio of
  // 3.00002 gives 3, while 3.5 still gives 4. The columns are counted alike.
  const int rows = std::min(1000, static_cast<int>(std::ceil(worldSize.y / tile.y - 1e-4f)));
  DrawOptions options;
  options.flipX = mirrorX;
  options.flipY = mirrorY;
  options.tint = color;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      // The last column and row are cut to what is left: a width of 7 with tiles of 2 makes four
      // columns, the last 1 wide and showing half the source.
      const float w = std::min(tile.x, worldSize.x - column * tile.x);
      const float h = std::min(tile.y, worldSize.y - row * tile.y);
      RectInt source = sprite->rect;
      // Rounding a very thin remainder could give 0, so at least one source pixel is kept.
      source.w = std::max(1, static_cast<int>(std::lround(sprite->rect.w * (w / tile.x))));
      const int fullH = sprite->rect.h;
      source.h = std::max(1, static_cast<int>(std::lround(fullH * (h / tile.y))));
      source.y = sprite->rect.y + fullH - source.h;  // keep the bottom of the tile
      options.source = &source;
      // Edges on whole pixels, each shared with the neighbour, so no seam
      // opens between tiles however the view falls.
      const Vec2 topLeft = context.toScreen(Vec3{bounds.x + column * tile.x, bounds.y + row * tile.y + h, 0});
      const Vec2 bottomRight = context.toScreen(Vec3{bounds.x + column * tile.x + w, bounds.y + row * tile.y, 0});
      // Right and bottom edges are floored too and the size taken as the difference: edges at 10.6
      // and 20.4 give 10 to 20, and the next tile starts at 20.
      const float left = std::floor(topLeft.x);
      const float top = std::floor(topLeft.y);
      context.renderer.drawTexture(texture, {left, top, std::floor(bottomRight.x) - left, std::floor(bottomRight.y) - top},
                                   options);
    }
  }
}

}  // namespace engine
