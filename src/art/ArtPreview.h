#pragma once
// Pictures of the art drawn by code, made without a window: a humanoid's
// parts composed frame by frame, laid out in sheets and saved as PNG, so a
// person can look the figures over.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace art {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> rgba;  // RGBA8888, rows from the top

  Image() = default;
  Image(int w, int h, std::uint32_t fill = 0) : width(w), height(h), rgba(static_cast<size_t>(w * h), fill) {}
  // Alpha-blends the sprite with its top-left at (x, y), `scale` pixels per pixel.
  void blit(const engine::Sprite& sprite, int x, int y, int scale = 1, bool mirror = false);
  void fill(int x, int y, int w, int h, std::uint32_t color);
};

struct HumanoidLook {
  bool male = true;
  int cloth = 0;
  int eyes = 0;
  int hair = 0;
  int accessory = 0;
};

namespace ArtPreview {
// One frame of the humanoid, the parts in their drawing order; `mount` adds
// the sword ridden under the feet.
Image humanoidFrame(const HumanoidLook& look, int frame, bool mount = false, int scale = 1);
// Every state of the figure, one row per state, its frames left to right.
Image humanoidStates(const HumanoidLook& look, int scale = 2);
// Every sprite of a sheet in a grid.
Image sheetGrid(const engine::SpriteSheet& sheet, int columns, int scale = 1, std::uint32_t background = 0x303040FFu);
// Writes the image, making its folder when missing; false (with a log line)
// when it cannot.
bool savePng(const Image& image, const std::filesystem::path& path);
}  // namespace ArtPreview

}  // namespace art
