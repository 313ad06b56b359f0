/*
 * Builds the shared textures on first request and keeps them for later calls. White copies of
 * sprites are cached by texture address, each beside a weak reference that tells whether the entry
 * still belongs to the texture asked for.
 */
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace engine {

TextureCache::TextureCache(Engine&) {}

const Texture& TextureCache::prepare(Renderer&, const TexturePtr& texture) {
  // The drawing back end copies textures made without it on first draw.
  return *texture;
}

TexturePtr TextureCache::silhouette(const TexturePtr& texture) {
  // A texture's address can be reused after it dies, so the entry counts only while its weak
  // reference still locks to this very texture.
  auto it = silhouettes_.find(texture.get());
  if (it != silhouettes_.end() && it->second.source.lock() == texture) return it->second.copy;
  // Drops only entries whose source is gone; with more than 256 live sources the map keeps
  // growing.
  if (silhouettes_.size() > 256)
    std::erase_if(silhouettes_, [](const auto& entry) { return entry.second.source.expired(); });
  std::vector<std::uint32_t> pixels = texture->pixels();
  texture->releasePixels();
  // Alpha is the low byte: 0x33669980 becomes 0xFFFFFF80.
  for (std::uint32_t& p : pixels) p = 0xFFFFFF00u | (p & 0xFFu);
  Copy& slot = silhouettes_[texture.get()];
  slot.source = texture;
  slot.copy = std::make_shared<Texture>(texture->width(), texture->height(), std::move(pixels));
  return slot.copy;
}

const TexturePtr& TextureCache::white() {
  if (!white_) white_ = std::make_shared<Texture>(1, 1, std::vector<std::uint32_t>{0xFFFFFFFFu});
  return white_;
}

const TexturePtr& TextureCache::softDot() {
  if (softDot_) return softDot_;
  constexpr int kSize = 64;
  std::vector<std::uint32_t> pixels(kSize * kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float dx = (x + 0.5f) / kSize * 2.0f - 1.0f;
      const float dy = (y + 0.5f) / kSize * 2.0f - 1.0f;
      const float d = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
      // Squaring softens the rim: halfway out, d = 0.5 gives 0.25, stored as alpha 64. The corners
      // have d clamped to 1 and stay clear.
      const float a = (1.0f - d) * (1.0f - d);
      pixels[y * kSize + x] = packRgba(255, 255, 255, static_cast<std::uint8_t>(std::lround(a * 255.0f)));
    }
  softDot_ = std::make_shared<Texture>(kSize, kSize, std::move(pixels));
  return softDot_;
}

}  // namespace engine
