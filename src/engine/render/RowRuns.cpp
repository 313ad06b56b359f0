#include "engine/render/RowRuns.h"

#include "engine/render/BlendedFill.h"

#include <algorithm>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define CULTIVATION_RUNS_AVX2 1
#endif

namespace engine {
namespace {

// One channel (at `shift`) of `top` over `under` at alpha `a` (1..254): each
// part scaled by 256ths and cut down, as SDL's quick blend does.
inline std::uint32_t channel(std::uint32_t top, std::uint32_t under, std::uint32_t a, int shift) {
  const std::uint32_t t = (top >> shift) & 0xFFu;
  const std::uint32_t u = (under >> shift) & 0xFFu;
  return (((t * a) >> 8) + ((u * (255u - a)) >> 8)) << shift;
}

#if defined(CULTIVATION_RUNS_AVX2)
// Each channel of `top` over `under` at top's alpha, in 16-bit lanes.
__attribute__((target("avx2"))) inline __m256i mixAvx2(__m256i top, __m256i under) {
  const __m256i full = _mm256_set1_epi16(255);
  const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(top, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
  return _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(top, a), 8),
                          _mm256_srli_epi16(_mm256_mullo_epi16(under, _mm256_sub_epi16(full, a)), 8));
}

// The sums of `blend` below eight pixels at a time, where the processor has
// AVX2; unpacking, shuffling and packing work within each half, so the
// pixels keep their places. Returns how many pixels it did.
__attribute__((target("avx2"))) int blendAvx2(const std::uint32_t* from, std::uint32_t* to, int count) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i rgb = _mm256_set1_epi32(0x00FFFFFF);
  const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i));
    const __m256i alpha = _mm256_and_si256(s, alphaMask);
    const __m256i clear = _mm256_cmpeq_epi32(alpha, zero);
    if (_mm256_movemask_epi8(clear) == -1) continue;
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(to + i));
    const __m256i opaque = _mm256_cmpeq_epi32(alpha, alphaMask);
    const __m256i lo = mixAvx2(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero));
    const __m256i hi = mixAvx2(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero));
    __m256i out = _mm256_and_si256(_mm256_packus_epi16(lo, hi), rgb);
    out = _mm256_blendv_epi8(out, s, opaque);
    out = _mm256_blendv_epi8(out, d, clear);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + i), out);
  }
  return i;
}
#endif

inline void blend(const std::uint32_t* from, std::uint32_t* to, int count) {
  int i = 0;
#if defined(CULTIVATION_RUNS_AVX2)
  if (count >= 8 && processorHasAvx2()) i = blendAvx2(from, to, count);
  from += i;
  to += i;
  count -= i;
  i = 0;
#endif
#if defined(__SSE2__)
  // Two pixels a lane group, the same sums in 16-bit lanes: a clear pixel
  // keeps what is under it, an opaque one is put as it is, the rest are
  // blended with their top byte 0, as one by one below.
  const __m128i zero = _mm_setzero_si128();
  const __m128i full = _mm_set1_epi16(255);
  const __m128i rgb = _mm_set1_epi32(0x00FFFFFF);
  const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  for (; i + 4 <= count; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + i));
    const __m128i alpha = _mm_and_si128(s, alphaMask);
    const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
    const __m128i opaque = _mm_cmpeq_epi32(alpha, alphaMask);
    if (_mm_movemask_epi8(clear) == 0xFFFF) continue;
    const auto mix = [&](__m128i top, __m128i under) {
      const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(top, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
      return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(top, a), 8),
                           _mm_srli_epi16(_mm_mullo_epi16(under, _mm_sub_epi16(full, a)), 8));
    };
    const __m128i lo = mix(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
    const __m128i hi = mix(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
    __m128i out = _mm_and_si128(_mm_packus_epi16(lo, hi), rgb);
    out = _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, out));
    out = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, out));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), out);
  }
#endif
  for (; i < count; ++i) {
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

// Tinted or added as SDL's modulating blitters do it, in whole numbers: the
// colour and alpha scaled by the paint's, the colour then by its alpha,
// and that laid over (or added to) what is under it. A clear pixel leaves
// what is under it as it is, so skipping it changes nothing.
template <bool kAdditive>
inline void paint(const std::uint32_t* from, std::uint32_t* to, int count, const RowRuns::Paint& p) {
  const std::uint32_t mr = p.r, mg = p.g, mb = p.b, ma = p.a;
  int i = 0;
#if defined(__SSE2__)
  // The same sums in 16-bit lanes, two pixels to a register. Scaling by 255
  // changes nothing, so the colour is scaled by every alpha, 255 too; a
  // division by 255 is a multiply and a shift.
  const __m128i zero = _mm_setzero_si128();
  const __m128i full = _mm_set1_epi16(255);
  const __m128i magic = _mm_set1_epi16(static_cast<short>(0x8081));
  const __m128i mods = _mm_set_epi16(static_cast<short>(ma), static_cast<short>(mr), static_cast<short>(mg),
                                     static_cast<short>(mb), static_cast<short>(ma), static_cast<short>(mr),
                                     static_cast<short>(mg), static_cast<short>(mb));
  const __m128i rgb = _mm_set1_epi32(0x00FFFFFF);
  const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const auto byFull = [&](__m128i x) { return _mm_srli_epi16(_mm_mulhi_epu16(x, magic), 7); };
  const auto mix = [&](__m128i top, __m128i under) {
    const __m128i scaled = byFull(_mm_mullo_epi16(top, mods));
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(scaled, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    const __m128i colour = byFull(_mm_mullo_epi16(scaled, a));
    if constexpr (kAdditive) {
      (void)under;
      return colour;
    } else {
      return _mm_add_epi16(colour, byFull(_mm_mullo_epi16(under, _mm_sub_epi16(full, a))));
    }
  };
  for (; i + 4 <= count; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
    const __m128i clear = _mm_cmpeq_epi32(_mm_and_si128(s, alphaMask), zero);
    if (_mm_movemask_epi8(clear) == 0xFFFF) continue;
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + i));
    __m128i out = _mm_packus_epi16(mix(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                                   mix(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
    if constexpr (kAdditive) out = _mm_adds_epu8(out, d);
    out = _mm_and_si128(out, rgb);
    out = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, out));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), out);
  }
#endif
  for (; i < count; ++i) {
    const std::uint32_t s = from[i];
    std::uint32_t sa = s >> 24;
    if (sa == 0) continue;
    std::uint32_t sr = ((s >> 16) & 0xFFu) * mr / 255u;
    std::uint32_t sg = ((s >> 8) & 0xFFu) * mg / 255u;
    std::uint32_t sb = (s & 0xFFu) * mb / 255u;
    sa = sa * ma / 255u;
    if (sa < 255u) {
      sr = sr * sa / 255u;
      sg = sg * sa / 255u;
      sb = sb * sa / 255u;
    }
    const std::uint32_t d = to[i];
    std::uint32_t dr = (d >> 16) & 0xFFu, dg = (d >> 8) & 0xFFu, db = d & 0xFFu;
    if constexpr (kAdditive) {
      dr = std::min(255u, sr + dr);
      dg = std::min(255u, sg + dg);
      db = std::min(255u, sb + db);
    } else {
      dr = sr + (255u - sa) * dr / 255u;
      dg = sg + (255u - sa) * dg / 255u;
      db = sb + (255u - sa) * db / 255u;
    }
    to[i] = (dr << 16) | (dg << 8) | db;
  }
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
      made.runs_.push_back({static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(end - x), opaque,
                            static_cast<std::uint32_t>(made.drawn_)});
      made.drawn_ += end - x;
      if (!opaque) made.seeThrough_ += end - x;
      x = end;
    }
  }
  made.rowStart_.push_back(static_cast<std::uint32_t>(made.runs_.size()));
  return made;
}

RowRuns RowRuns::holding(const std::uint32_t* argb, int width, int height, int pitch) {
  RowRuns made = of(argb, width, height, pitch);
  made.hold(argb, pitch);
  return made;
}

void RowRuns::hold(const std::uint32_t* argb, int pitch) {
  if (width_ == 0 || holds_) return;
  pixels_.reserve(static_cast<size_t>(drawn_));
  for (int y = 0; y < height_; ++y) {
    const std::uint32_t* row = argb + static_cast<ptrdiff_t>(y) * pitch;
    for (std::uint32_t n = rowStart_[static_cast<size_t>(y)]; n < rowStart_[static_cast<size_t>(y) + 1]; ++n)
      pixels_.insert(pixels_.end(), row + runs_[n].x, row + runs_[n].x + runs_[n].length);
  }
  holds_ = true;
}

size_t RowRuns::bytes() const {
  return runs_.capacity() * sizeof(Run) + rowStart_.capacity() * sizeof(std::uint32_t) +
         pixels_.capacity() * sizeof(std::uint32_t);
}

void RowRuns::copy(const std::uint32_t* argb, int pitch, SDL_Surface& target, int x, int y, const SDL_Rect& clip,
                   const Paint& tint) const {
  copyFrom(argb, pitch, target, x, y, clip, tint);
}

void RowRuns::copy(SDL_Surface& target, int x, int y, const SDL_Rect& clip, const Paint& tint) const {
  if (holds_) copyFrom(nullptr, 0, target, x, y, clip, tint);
}

void RowRuns::copyFrom(const std::uint32_t* argb, int pitch, SDL_Surface& target, int x, int y, const SDL_Rect& clip,
                       const Paint& tint) const {
  const SDL_Rect bounds{0, 0, target.w, target.h};
  SDL_Rect area{};
  if (!SDL_IntersectRect(&bounds, &clip, &area)) return;
  const int top = std::max(area.y, y), bottom = std::min(area.y + area.h, y + height_);
  const int left = std::max(area.x, x), right = std::min(area.x + area.w, x + width_);
  if (top >= bottom || left >= right) return;
  auto* rows = static_cast<std::uint8_t*>(target.pixels);
  const bool plain = tint.plain();
  for (int row = top - y; row < bottom - y; ++row) {
    const std::uint32_t* line = argb ? argb + static_cast<ptrdiff_t>(row) * pitch : nullptr;
    auto* to = reinterpret_cast<std::uint32_t*>(rows + static_cast<ptrdiff_t>(y + row) * target.pitch) + x;
    for (std::uint32_t n = rowStart_[static_cast<size_t>(row)]; n < rowStart_[static_cast<size_t>(row) + 1]; ++n) {
      const Run& run = runs_[n];
      const int from0 = std::max<int>(run.x, left - x);
      const int to0 = std::min<int>(run.x + run.length, right - x);
      if (from0 >= to0) continue;
      // Pixel `from0` of the row: in the picture, or among those held.
      const std::uint32_t* from =
          line ? line + from0 : pixels_.data() + run.at + static_cast<std::uint32_t>(from0 - run.x);
      if (!plain) {
        if (tint.additive)
          paint<true>(from, to + from0, to0 - from0, tint);
        else
          paint<false>(from, to + from0, to0 - from0, tint);
      } else if (run.opaque) {
        put(from, to + from0, to0 - from0);
      } else {
        blend(from, to + from0, to0 - from0);
      }
    }
  }
}

namespace {

// Whether SDL draws every alpha of spread colours with the paint onto an
// XRGB8888 surface as the runs do.
bool drawsAsSdl(const RowRuns::Paint& paint) {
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
        // Every alpha across, with a row of whites and one of blacks among the colours.
        const std::uint32_t colour = y == 7 ? 0xFFFFFFu : y == 9 ? 0u : next() >> 8;
        p[x] = (static_cast<std::uint32_t>(x) << 24) | colour;
        a[x] = b[x] = y == 11 ? 0xFFFFFFu : next() >> 8;
      }
    }
    same = SDL_SetSurfaceBlendMode(picture, paint.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND) == 0 &&
           SDL_SetSurfaceColorMod(picture, paint.r, paint.g, paint.b) == 0 &&
           SDL_SetSurfaceAlphaMod(picture, paint.a) == 0 && SDL_BlitSurface(picture, nullptr, bySdl, nullptr) == 0;
    const RowRuns runs = RowRuns::of(static_cast<const std::uint32_t*>(picture->pixels), kSize, kSize, picture->pitch / 4);
    runs.copy(static_cast<const std::uint32_t*>(picture->pixels), picture->pitch / 4, *byRuns, 0, 0, {0, 0, kSize, kSize},
              paint);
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
}

}  // namespace

bool RowRuns::matchesSdl(const Paint& paint) {
  static const bool plain = drawsAsSdl({});
  // SDL's modulating blitters are one formula for every paint: a spread of
  // tints, fades and adds stands for them all.
  static const bool painted = [] {
    const Paint paints[] = {{255, 255, 255, 128, false}, {200, 100, 50, 255, false}, {17, 240, 128, 77, false},
                            {0, 0, 0, 254, false},        {255, 255, 255, 255, true}, {90, 180, 255, 200, true},
                            {255, 0, 255, 1, true},       {128, 255, 64, 255, true}};
    for (const Paint& paint : paints)
      if (!drawsAsSdl(paint)) return false;
    return true;
  }();
  return paint.plain() ? plain : painted;
}

}  // namespace engine
