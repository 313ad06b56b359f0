/*
 * Paints blocks of map cells into single textures and caches them by chunk coordinates.
 * beginFrame() must run before the chunk() calls of a frame, as it sets the scale that paint()
 * uses and the frame number that marks an entry as used. paint() blends the visible layers in list
 * order on the CPU, later ones on top, and hands the pixels to the renderer.
 */
#include "engine/physics/TileChunks.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/TileMap.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {
namespace {

// Packs both coordinates into one key. The casts through 32 bits matter for negative values: a y
// of -1 would otherwise sign-extend and overwrite the half that holds x.
std::uint64_t keyOf(int x, int y) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(y);
}

// `top` over `under`, both RGBA8888 (alpha in the low byte), straight alpha.
std::uint32_t over(std::uint32_t top, std::uint32_t under) {
  const std::uint32_t ta = top & 0xFFu;
  if (ta == 0xFFu || (under & 0xFFu) == 0) return top;
  if (ta == 0) return under;
  const float a = ta / 255.0f;
  const float ua = (under & 0xFFu) / 255.0f;
  // Neither alpha is zero past the early returns, so the division by `outA` below is sound. White
  // at alpha 128 over opaque black gives alpha 255 and channels of 128.
  const float outA = a + ua * (1.0f - a);
  std::uint32_t out = static_cast<std::uint32_t>(std::lround(outA * 255.0f));
  for (int shift = 8; shift <= 24; shift += 8) {
    const float t = ((top >> shift) & 0xFFu) / 255.0f;
    const float u = ((under >> shift) & 0xFFu) / 255.0f;
    const float c = (t * a + u * ua * (1.0f - a)) / outA;
    out |= static_cast<std::uint32_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)) << shift;
  }
  return out;
}

std::uint32_t withAlpha(std::uint32_t pixel, float opacity) {
  if (opacity >= 1.0f) return pixel;
  // Scales the pixel's own alpha and leaves the colour alone, as straight alpha requires: 200 at
  // opacity 0.5 becomes 100.
  const auto a = static_cast<std::uint32_t>(std::lround((pixel & 0xFFu) * std::clamp(opacity, 0.0f, 1.0f)));
  return (pixel & 0xFFFFFF00u) | a;
}

// Whole-pixel edges of cell n of a chunk `cells` long at `ppu`: the same as
// the neighbour's, and a pixel wider so no hairline opens between cells.
int edge(int n, float ppu) { return static_cast<int>(std::lround(static_cast<float>(n) * ppu)); }

}  // namespace

void TileChunks::beginFrame(float pixelsPerUnit) {
  ++frame_;
  if (pixelsPerUnit != pixelsPerUnit_) {
    chunks_.clear();
    pixelsPerUnit_ = pixelsPerUnit;
    return;
  }
  // The sweep runs on every 32nd frame only, so an entry can outlive its limit by up to 31 frames.
  // At frame 192, entries last used before frame 32 go.
  if (frame_ % 32 == 0)
    std::erase_if(chunks_, [this](const auto& entry) { return entry.second.lastUsed < frame_ - kUnusedFrames; });
}

const Texture* TileChunks::chunk(Renderer& renderer, const TileMap& map, int chunkX, int chunkY) {
  // An empty chunk is cached as well, with a null texture, so its cells are not searched again
  // each frame. The key does not name the map, so one TileChunks serves one map, and a painted
  // chunk does not follow later edits to its cells.
  auto [it, made] = chunks_.try_emplace(keyOf(chunkX, chunkY));
  if (made) it->second.texture = paint(renderer, map, chunkX, chunkY);
  it->second.lastUsed = frame_;
  return it->second.texture.get();
}

TexturePtr TileChunks::paint(Renderer& renderer, const TileMap& map, int chunkX, int chunkY) const {
  const float ppu = pixelsPerUnit_;
  // One pixel more than the cells need, for the spare pixel of the last column and row. At 10.3
  // pixels a unit the edges are 0, 10, 21, 31 and 41, and the size is 42.
  const int size = edge(kCells, ppu) + 1;
  if (ppu <= 0.0f || size <= 1) return nullptr;
  std::vector<std::uint32_t> pixels(static_cast<size_t>(size) * static_cast<size_t>(size), 0u);
  bool any = false;
  for (const TileLayer& layer : map.tileLayers) {
    if (!layer.visible) continue;
    for (int row = 0; row < kCells; ++row) {
      // Rows count down from the chunk's top; cells count up from the map's bottom.
      const int y = chunkY * kCells + (kCells - 1 - row);
      for (int column = 0; column < kCells; ++column) {
        const int x = chunkX * kCells + column;
        // Cells beyond the map read as 0, so a chunk that hangs over its border stays transparent
        // there.
        const std::uint32_t tile = layer.tileAt({x, y});
        if (!tile) continue;
        any = true;
        const int left = edge(column, ppu), right = std::min(size, edge(column + 1, ppu) + 1);
        const int top = edge(row, ppu), bottom = std::min(size, edge(row + 1, ppu) + 1);
        const std::string path = map.tileSprite(tile);
        const SpritePtr sprite = path.empty() ? nullptr : SpriteLibrary::shared().sprite(path);
        const bool drawn = sprite && sprite->texture && sprite->rect.w > 0 && sprite->rect.h > 0 &&
                           sprite->texture->hasPixels();
        // A tile without a usable sprite is filled with its flat colour. Layer opacity goes into
        // that colour here; sprite pixels get it one by one through withAlpha().
        Color colour = drawn ? Color::white() : map.tileColor(tile, layer);
        colour.a *= layer.opacity;
        const std::uint32_t flat = packRgba(colour);
        const int w = right - left, h = bottom - top;
        for (int py = 0; py < h; ++py) {
          std::uint32_t* out = pixels.data() + static_cast<size_t>(top + py) * static_cast<size_t>(size) + left;
          if (!drawn) {
            for (int px = 0; px < w; ++px) out[px] = over(flat, out[px]);
            continue;
          }
          // The sprite scaled to the cell, nearest pixel, as a drawn copy
          // would be; the spare pixel repeats the last one.
          const RectInt& r = sprite->rect;
          const Texture& from = *sprite->texture;
          const int cellW = std::max(1, edge(column + 1, ppu) - left);
          const int cellH = std::max(1, edge(row + 1, ppu) - top);
          // The clamp serves the spare pixel: with a sprite 16 high in a cell of 32, row 31 reads
          // 15, and row 32 would read 16, outside the sprite.
          const int sy = r.y + std::min(r.h - 1, py * r.h / cellH);
          for (int px = 0; px < w; ++px) {
            const int sx = r.x + std::min(r.w - 1, px * r.w / cellW);
            const std::uint32_t source = from.pixelAt(sx, sy);
            out[px] = over(withAlpha(source, layer.opacity), out[px]);
          }
        }
      }
    }
  }
  if (!any) return nullptr;
  return renderer.createTexture(size, size, std::move(pixels));
}

}  // namespace engine
