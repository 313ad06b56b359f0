#include "engine/render/RowRuns.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace engine {
namespace {

// One channel (at `shift`) of `top` over `under` at alpha `a` (1..254): each
// part scaled by 256ths and cut down, as SDL's quick blend does.
inline std::uint32_t channel(std::uint32_t top, std::uint32_t under, std::uint32_t a, int shift) {
  const std::uint32_t t = (top >> shift) & 0xFFu;
  const std::uint32_t u = (under >> shift) & 0xFFu;
  return (((t * a) >> 8) + ((u * (255u - a)) >> 8)) << shift;
}

inline void blend(const std::uint32_t* from, std::uint32_t* to, int count) {
  for (int i = 0; i < count; ++i) {
    const std::uint32_t s = from[i];
    const std::uint32_t a = s >> 24;
    if (a == 0) continue;
    if (a == 0xFFu) {
      to[i] = s;
      continue;
    }
    const std::uint32_t d = to[i];
    to[i] = channel(s, d, a, 16) | channel(s, d, a, 8) | channel(s, d, a, 0);
  }
}

// Opaque pixels as they are: the surface has no alpha, its top byte is never read.
inline void put(const std::uint32_t* from, std::uint32_t* to, int count) {
  std::memcpy(to, from, static_cast<size_t>(count) * sizeof(std::uint32_t));
}

}  // namespace

RowRuns RowRuns::of(const std::uint32_t* argb, int width, int height, int pitch) {
  RowRuns made;
  if (width <= 0 || height <= 0 || width > std::numeric_limits<std::uint16_t>::max()) return made;
  made.width_ = width;
  made.height_ = height;
  made.rowStart_.reserve(static_cast<size_t>(height) + 1);
  for (int y = 0; y < height; ++y) {
    made.rowStart_.push_back(static_cast<std::uint32_t>(made.runs_.size()));
    const std::uint32_t* row = argb + static_cast<ptrdiff_t>(y) * pitch;
    for (int x = 0; x < width;) {
      const std::uint32_t a = row[x] >> 24;
      if (a == 0) {
        ++x;
        continue;
      }
      // A run of opaque pixels, or of see-through ones (a clear pixel
      // among them ends it only when a few follow, so short gaps do not
      // cut a soft edge into many runs).
      const bool opaque = a == 0xFFu;
      int end = x + 1;
      if (opaque) {
        while (end < width && (row[end] >> 24) == 0xFFu) ++end;
      } else {
        int lastDrawn = x;
        for (; end < width; ++end) {
          const std::uint32_t next = row[end] >> 24;
          if (next == 0xFFu) break;
          if (next != 0) lastDrawn = end;
          else if (end - lastDrawn > 8) break;
        }
        end = lastDrawn + 1;
      }
      made.runs_.push_back({static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(end - x), opaque});
      made.drawn_ += end - x;
      if (!opaque) made.seeThrough_ += end - x;
      x = end;
    }
  }
  made.rowStart_.push_back(static_cast<std::uint32_t>(made.runs_.size()));
  return made;
}

void RowRuns::copy(const std::uint32_t* argb, int pitch, SDL_Surface& target, int x, int y, const SDL_Rect& clip) const {
  const SDL_Rect bounds{0, 0, target.w, target.h};
  SDL_Rect area{};
  if (!SDL_IntersectRect(&bounds, &clip, &area)) return;
  const int top = std::max(area.y, y), bottom = std::min(area.y + area.h, y + height_);
  const int left = std::max(area.x, x), right = std::min(area.x + area.w, x + width_);
  if (top >= bottom || left >= right) return;
  auto* rows = static_cast<std::uint8_t*>(target.pixels);
  for (int row = top - y; row < bottom - y; ++row) {
    const std::uint32_t* from = argb + static_cast<ptrdiff_t>(row) * pitch;
    auto* to = reinterpret_cast<std::uint32_t*>(rows + static_cast<ptrdiff_t>(y + row) * target.pitch) + x;
    for (std::uint32_t n = rowStart_[static_cast<size_t>(row)]; n < rowStart_[static_cast<size_t>(row) + 1]; ++n) {
      const Run& run = runs_[n];
      const int from0 = std::max<int>(run.x, left - x);
      const int to0 = std::min<int>(run.x + run.length, right - x);
      if (from0 >= to0) continue;
      if (run.opaque)
        put(from + from0, to + from0, to0 - from0);
      else
        blend(from + from0, to + from0, to0 - from0);
    }
  }
}

bool RowRuns::matchesSdl() {
  static const bool matches = [] {
    // Every alpha against spread colours, blended by SDL and by the runs.
    constexpr int kSize = 256;
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* bySdl = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Surface* byRuns = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGB888);
    bool same = picture && bySdl && byRuns && SDL_MUSTLOCK(picture) == 0 && SDL_MUSTLOCK(bySdl) == 0;
    if (same) {
      std::uint32_t seed = 12345u;
      const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
      for (int y = 0; y < kSize; ++y) {
        auto* p = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(picture->pixels) + y * picture->pitch);
        auto* a = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(bySdl->pixels) + y * bySdl->pitch);
        auto* b = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(byRuns->pixels) + y * byRuns->pitch);
        for (int x = 0; x < kSize; ++x) {
          p[x] = (static_cast<std::uint32_t>(x) << 24) | (next() >> 8);
          a[x] = b[x] = next() >> 8;
        }
      }
      SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
      same = SDL_BlitSurface(picture, nullptr, bySdl, nullptr) == 0;
      const RowRuns runs = of(static_cast<const std::uint32_t*>(picture->pixels), kSize, kSize, picture->pitch / 4);
      runs.copy(static_cast<const std::uint32_t*>(picture->pixels), picture->pitch / 4, *byRuns, 0, 0, {0, 0, kSize, kSize});
      for (int y = 0; y < kSize && same; ++y) {
        const auto* a = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(bySdl->pixels) + y * bySdl->pitch);
        const auto* b = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(byRuns->pixels) + y * byRuns->pitch);
        for (int x = 0; x < kSize && same; ++x) same = (a[x] & 0x00FFFFFFu) == (b[x] & 0x00FFFFFFu);
      }
    }
    SDL_FreeSurface(byRuns);
    SDL_FreeSurface(bySdl);
    SDL_FreeSurface(picture);
    return same;
  }();
  return matches;
}

}  // namespace engine
