/*
 * Composes sprites on the CPU into packed 32-bit pixel images and writes them out as files. A
 * humanoid frame is built by blitting part sheets into a transparent Image in layer order; the
 * state picture asks for such frames one by one and blends each into its cell. Both steps share
 * one per-pixel blend, while the grid of a sheet uses the blit directly. No state is kept here
 * between calls, but the humanoid pictures load their sheets through the shared SpriteLibrary.
 */
#include "art/ArtPreview.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "art/HumanoidArt.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"

namespace art {
using namespace engine;
namespace {
// Source-over blending with straight, not premultiplied, alpha: the sum is divided by the
// resulting alpha to get a straight colour back. The early return for a clear source also keeps
// that divisor above zero. Example: 0xFFFFFF80 over 0x000000FF gives 0x808080FF.
std::uint32_t over(std::uint32_t dst, std::uint32_t src) {
  const float sa = (src & 0xFF) / 255.0f;
  if (sa <= 0.0f) return dst;
  const float da = (dst & 0xFF) / 255.0f;
  const float a = sa + da * (1.0f - sa);
  auto channel = [&](int shift) {
    const float s = ((src >> shift) & 0xFF) / 255.0f, d = ((dst >> shift) & 0xFF) / 255.0f;
    return static_cast<std::uint32_t>(std::clamp((s * sa + d * da * (1.0f - sa)) / a, 0.0f, 1.0f) * 255.0f + 0.5f);
  };
  return (channel(24) << 24) | (channel(16) << 16) | (channel(8) << 8) | static_cast<std::uint32_t>(a * 255.0f + 0.5f);
}
}  // namespace

// The destination is clipped pixel by pixel, so a sprite may hang over an edge of the image, but
// its rect must lie inside its texture. A sprite without a texture draws nothing.
void Image::blit(const Sprite& sprite, int x, int y, int scale, bool mirror) {
  if (!sprite.texture) return;
  const auto& src = sprite.texture->pixels();
  const int tw = sprite.texture->width();
  for (int sy = 0; sy < sprite.rect.h; ++sy)
    for (int sx = 0; sx < sprite.rect.w; ++sx) {
      // Mirroring changes which column is read, not where it lands: with a 64-wide rect, output
      // column 0 reads column 63.
      const int fx = mirror ? sprite.rect.w - 1 - sx : sx;
      const std::uint32_t p = src[static_cast<size_t>((sprite.rect.y + sy) * tw + sprite.rect.x + fx)];
      if ((p & 0xFF) == 0) continue;
      for (int ky = 0; ky < scale; ++ky)
        for (int kx = 0; kx < scale; ++kx) {
          const int px = x + sx * scale + kx, py = y + sy * scale + ky;
          if (px < 0 || py < 0 || px >= width || py >= height) continue;
          std::uint32_t& d = rgba[static_cast<size_t>(py * width + px)];
          d = over(d, p);
        }
    }
}

// Overwrites the pixels, alpha included, instead of blending. The loop bounds do the clipping, so
// a rectangle wholly outside draws nothing.
void Image::fill(int x, int y, int w, int h, std::uint32_t color) {
  for (int py = std::max(0, y); py < std::min(height, y + h); ++py)
    for (int px = std::max(0, x); px < std::min(width, x + w); ++px) rgba[static_cast<size_t>(py * width + px)] = color;
}

namespace ArtPreview {

Image humanoidFrame(const HumanoidLook& look, int frame, bool mount, int scale) {
  using HumanoidArt::Part;
  const int size = HumanoidArt::kFrameSize * scale;
  Image image(size, size);
  SpriteLibrary& library = SpriteLibrary::shared();
  struct Layer {
    Part part;
    int variant;
    int order;
    bool isMount;
  };
  std::vector<Layer> layers = {{Part::leg, look.cloth, 3, false},   {Part::body, look.cloth, 4, false},
                               {Part::accessory, look.accessory, 5, false}, {Part::head, 0, 2, false},
                               {Part::eyes, look.eyes, 3, false},    {Part::hair, look.hair, 3, false},
                               {Part::sword, look.cloth, 6, false}};
  if (mount) layers.push_back({Part::sword, look.cloth, 1, true});
  // The sort must be stable, because leg, eyes and hair share order 3 and rely on their place in
  // the list. From back to front this gives mount, head, leg, eyes, hair, body, accessory, sword.
  std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) { return a.order < b.order; });
  for (const Layer& layer : layers) {
    const SpriteSheet sheet = library.loadAll(HumanoidArt::sheetPath(look.male, layer.part, layer.variant));
    const int index = layer.isMount ? HumanoidArt::poses().at("mount").first : frame;
    // A part whose sheet has no such frame is left out, and the other parts are still drawn.
    if (index < 0 || index >= static_cast<int>(sheet.size())) continue;
    image.blit(*sheet[static_cast<size_t>(index)], 0, 0, scale);
  }
  return image;
}

Image humanoidStates(const HumanoidLook& look, int scale) {
  const char* rows[] = {"idle", "move",  "jump", "jump2", "fall", "crouch", "land", "hit",   "cultivate", "fly",
                        "scroll", "atk0", "atk1", "atk2",  "atk3", "atk4",   "atk10", "die", "legatk", "show"};
  const int cell = HumanoidArt::kFrameSize * scale;
  int columns = 1;
  for (const char* row : rows) columns = std::max(columns, HumanoidArt::poses().at(row).count);
  const int count = static_cast<int>(std::size(rows));
  Image image(columns * cell, count * cell, 0x3A4458FFu);
  for (int r = 0; r < count; ++r) {
    const HumanoidArt::FrameRange range = HumanoidArt::poses().at(rows[r]);
    // Filled before the row's frames, so the figures are blended over it.
    image.fill(0, r * cell + cell - 2 * scale, columns * cell, scale, 0x56607AFFu);  // the ground line
    for (int n = 0; n < range.count; ++n) {
      const Image frame = humanoidFrame(look, range.first + n, std::string(rows[r]) == "fly", scale);
      for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
          // No clipping is needed: a frame is exactly one cell in size, and n stays below the
          // column count taken from the longest state.
          std::uint32_t& d = image.rgba[static_cast<size_t>((r * cell + y) * image.width + n * cell + x)];
          d = over(d, frame.rgba[static_cast<size_t>(y * frame.width + x)]);
        }
    }
  }
  return image;
}

Image sheetGrid(const SpriteSheet& sheet, int columns, int scale, std::uint32_t background) {
  int cellW = 1, cellH = 1;
  for (const SpritePtr& s : sheet) {
    if (!s) continue;
    cellW = std::max(cellW, s->rect.w * scale);
    cellH = std::max(cellH, s->rect.h * scale);
  }
  const int count = static_cast<int>(sheet.size());
  // Rounds up: 7 sprites in 3 columns take (7 + 2) / 3 = 3 rows. An empty sheet still gets one
  // row, and columns must be at least 1.
  const int rows = std::max(1, (count + columns - 1) / columns);
  Image image(columns * cellW, rows * cellH, background);
  for (int n = 0; n < count; ++n)
    if (sheet[static_cast<size_t>(n)]) image.blit(*sheet[static_cast<size_t>(n)], (n % columns) * cellW, (n / columns) * cellH, scale);
  return image;
}

bool savePng(const Image& image, const std::filesystem::path& path) {
  if (path.has_parent_path()) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
      Log::error("Cannot make the folder " + path.parent_path().string() + ": " + ec.message());
      return false;
    }
  }
  // SDL wants a non-const pointer and does not copy the pixels, so this buffer has to outlive the
  // surface.
  std::vector<std::uint32_t> copy = image.rgba;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(copy.data(), image.width, image.height, 32, image.width * 4,
                                                            SDL_PIXELFORMAT_RGBA8888);
  if (!surface) {
    Log::error(std::string("Cannot make the picture: ") + SDL_GetError());
    return false;
  }
  const bool ok = IMG_SavePNG(surface, path.string().c_str()) == 0;
  if (!ok) Log::error("Cannot write " + path.string() + ": " + IMG_GetError());
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace ArtPreview
}  // namespace art
