#include "engine/render/ScaledCopies.h"

#include <algorithm>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

size_t ScaledCopies::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<std::uint64_t>()(k.serial);
  for (int v : {k.sx, k.sy, k.sw, k.sh, k.width, k.height, (k.flipX ? 1 : 0) | (k.flipY ? 2 : 0)})
    h = h * 1000003u ^ static_cast<size_t>(v);
  return h;
}

ScaledCopies::~ScaledCopies() {
  for (auto& [key, copy] : copies_) SDL_DestroyTexture(copy.texture);
}

ScaledCopies::Found ScaledCopies::find(const Texture& texture, const SDL_Rect& source, int width, int height,
                                       bool flipX, bool flipY) {
  const long long pixels = static_cast<long long>(width) * height;
  if (width <= 0 || height <= 0 || pixels > kLargestCopy) return {};
  if (source.x < 0 || source.y < 0 || source.w <= 0 || source.h <= 0 || source.x + source.w > texture.width() ||
      source.y + source.h > texture.height())
    return {};
  const Key key{texture.serial(), source.x, source.y, source.w, source.h, width, height, flipX, flipY};
  if (auto it = copies_.find(key); it != copies_.end()) {
    it->second.lastUsed = frame_;
    return {it->second.texture, it->second.opaque};
  }
  auto [seen, first] = seen_.try_emplace(key, frame_);
  if (first || seen->second < frame_ - 1) {
    seen->second = frame_;
    return {};
  }
  seen_.erase(seen);
  bool opaque = false;
  SDL_Texture* made = make(texture, key, opaque);
  if (!made) return {};
  while (pixels_ + pixels > kPixelBudget && !copies_.empty()) evictOldest();
  copies_.emplace(key, Copy{made, frame_, pixels, opaque});
  pixels_ += pixels;
  return {made, opaque};
}

SDL_Texture* ScaledCopies::make(const Texture& texture, const Key& key, bool& opaque) const {
  // The part, in the texture format the renderer draws fastest.
  std::vector<std::uint32_t> part(static_cast<size_t>(key.sw) * static_cast<size_t>(key.sh));
  const std::vector<std::uint32_t>& rgba = texture.pixels();
  opaque = true;
  for (int y = 0; y < key.sh; ++y)
    for (int x = 0; x < key.sw; ++x) {
      const std::uint32_t p = rgba[static_cast<size_t>(key.sy + y) * static_cast<size_t>(texture.width()) +
                                   static_cast<size_t>(key.sx + x)];
      part[static_cast<size_t>(y) * static_cast<size_t>(key.sw) + static_cast<size_t>(x)] = (p >> 8) | (p << 24);
      opaque = opaque && (p & 0xFFu) == 0xFFu;
    }
  SDL_Surface* from =
      SDL_CreateRGBSurfaceWithFormatFrom(part.data(), key.sw, key.sh, 32, key.sw * 4, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, key.width, key.height, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Texture* made = nullptr;
  if (from && scaled) {
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
    if (SDL_BlitScaled(from, nullptr, scaled, nullptr) == 0) {
      auto* rows = static_cast<std::uint8_t*>(scaled->pixels);
      if (key.flipX)
        for (int y = 0; y < key.height; ++y) {
          auto* row = reinterpret_cast<std::uint32_t*>(rows + static_cast<ptrdiff_t>(y) * scaled->pitch);
          std::reverse(row, row + key.width);
        }
      if (key.flipY)
        for (int y = 0; y < key.height / 2; ++y)
          std::swap_ranges(rows + static_cast<ptrdiff_t>(y) * scaled->pitch,
                           rows + static_cast<ptrdiff_t>(y) * scaled->pitch + key.width * 4,
                           rows + static_cast<ptrdiff_t>(key.height - 1 - y) * scaled->pitch);
      made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, key.width, key.height);
      if (made) {
        SDL_UpdateTexture(made, nullptr, scaled->pixels, scaled->pitch);
        SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
      }
    }
  }
  if (scaled) SDL_FreeSurface(scaled);
  if (from) SDL_FreeSurface(from);
  return made;
}

void ScaledCopies::evictOldest() {
  auto oldest = copies_.begin();
  for (auto it = copies_.begin(); it != copies_.end(); ++it)
    if (it->second.lastUsed < oldest->second.lastUsed) oldest = it;
  SDL_DestroyTexture(oldest->second.texture);
  pixels_ -= oldest->second.pixels;
  copies_.erase(oldest);
}

void ScaledCopies::endFrame() {
  ++frame_;
  if (frame_ % 32 != 0) return;
  for (auto it = copies_.begin(); it != copies_.end();) {
    if (it->second.lastUsed < frame_ - kUnusedFrames) {
      SDL_DestroyTexture(it->second.texture);
      pixels_ -= it->second.pixels;
      it = copies_.erase(it);
    } else {
      ++it;
    }
  }
  std::erase_if(seen_, [this](const auto& entry) { return entry.second < frame_ - 1; });
}

void ScaledCopies::forget(std::uint64_t serial) {
  for (auto it = copies_.begin(); it != copies_.end();) {
    if (it->first.serial == serial) {
      SDL_DestroyTexture(it->second.texture);
      pixels_ -= it->second.pixels;
      it = copies_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
