/*
 * Turns byte channels into engine colours and wraps a finished canvas, through a newly made
 * texture, in a shared sprite covering all of it.
 */
#include "art/CanvasSprite.h"

#include <cstdint>
#include <memory>

#include "engine/render/PixelCanvas.h"

namespace art {

// Channels must be within 0 to 255: the casts wrap, so 256 would become 0.
engine::Color rgb(int r, int g, int b) {
  return engine::Color::fromBytes(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                                  static_cast<std::uint8_t>(b));
}

engine::SpritePtr canvasSprite(const std::string& name, const engine::PixelCanvas& canvas, engine::Vec2 pivot,
                               float ppu) {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = name;
  sprite->texture = std::make_shared<engine::Texture>(canvas.width(), canvas.height(), canvas.rgba());
  sprite->rect = {0, 0, canvas.width(), canvas.height()};
  sprite->pivot = pivot;
  sprite->pixelsPerUnit = ppu;
  return sprite;
}

}  // namespace art
