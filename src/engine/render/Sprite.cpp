/*
 * Reads a sprite's name as a frame number and builds sprites that span a whole texture.
 */
#include "engine/render/Sprite.h"

#include <charconv>

namespace engine {

std::optional<int> Sprite::frameNumber() const {
  int value = 0;
  const char* first = name.data();
  const char* last = name.data() + name.size();
  const auto [end, error] = std::from_chars(first, last, value);
  // Parsing stops at the first non-digit, so "12a" ends short of last and is refused.
  if (error != std::errc() || end != last || name.empty()) return std::nullopt;
  return value;
}

SpritePtr makeSprite(std::string name, TexturePtr texture, float pixelsPerUnit, Vec2 pivot) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = std::move(name);
  // The size is read before the next statement moves texture away.
  if (texture) sprite->rect = {0, 0, texture->width(), texture->height()};
  sprite->texture = std::move(texture);
  sprite->pixelsPerUnit = pixelsPerUnit;
  sprite->pivot = pivot;
  return sprite;
}

}  // namespace engine
