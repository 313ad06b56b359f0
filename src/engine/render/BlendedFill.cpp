#include "engine/render/BlendedFill.h"

#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace engine {
namespace {

// x / 255 cut down, for x < 65536, as a multiply and a shift.
inline std::uint32_t byFull(std::uint32_t x) { return (x * 0x8081u) >> 23; }

// The tail of a row (and all of it where the processor has no SSE2), one pixel at a time.
void fillTail(std::uint32_t* row, int from, int count, std::uint32_t inverse, std::uint32_t r, std::uint32_t g,
              std::uint32_t b) {
  for (int i = from; i < count; ++i) {
    const std::uint32_t d = row[i];
    row[i] = ((byFull(inverse * ((d >> 16) & 0xFFu)) + r) << 16) | ((byFull(inverse * ((d >> 8) & 0xFFu)) + g) << 8) |
             (byFull(inverse * (d & 0xFFu)) + b);
  }
}

// inverse * d / 255 cut down, for every channel value d, is the top half of
// d times this (inverse / 255 in 65536ths, rounded up): the rounding adds
// less than 255 / 65536 to a quotient whose fraction is at most 254 / 255,
// so the whole part never changes. One multiply a lane instead of two.
inline std::uint32_t scaleOf(std::uint32_t inverse) { return (inverse * 65536u + 254u) / 255u; }

#if defined(__SSE2__)
// Four pixels at a time: lanes of two pixels, blue first; the top byte stays
// 0 as SDL leaves it.
int fillRowSse2(std::uint32_t* row, int count, std::uint32_t inverse, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i scale = _mm_set1_epi16(static_cast<short>(scaleOf(inverse)));
  const __m128i colour = _mm_set_epi16(0, static_cast<short>(r), static_cast<short>(g), static_cast<short>(b), 0,
                                       static_cast<short>(r), static_cast<short>(g), static_cast<short>(b));
  const __m128i rgb = _mm_set1_epi32(0x00FFFFFF);
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
    const __m128i lo = _mm_add_epi16(_mm_mulhi_epu16(_mm_unpacklo_epi8(under, zero), scale), colour);
    const __m128i hi = _mm_add_epi16(_mm_mulhi_epu16(_mm_unpackhi_epi8(under, zero), scale), colour);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), _mm_and_si128(_mm_packus_epi16(lo, hi), rgb));
  }
  return i;
}
#endif

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define CULTIVATION_FILL_AVX2 1
// The same sums eight pixels at a time, where the processor has AVX2 (a
// large wash of light over the screen is most of a frame's fills).
__attribute__((target("avx2"))) int fillRowAvx2(std::uint32_t* row, int count, std::uint32_t inverse, std::uint32_t r,
                                                  std::uint32_t g, std::uint32_t b) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i scale = _mm256_set1_epi16(static_cast<short>(scaleOf(inverse)));
  const auto sr = static_cast<short>(r), sg = static_cast<short>(g), sb = static_cast<short>(b);
  const __m256i colour = _mm256_set_epi16(0, sr, sg, sb, 0, sr, sg, sb, 0, sr, sg, sb, 0, sr, sg, sb);
  const __m256i rgb = _mm256_set1_epi32(0x00FFFFFF);
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m256i under = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + i));
    // Unpacking and packing both work within each half, so the pixels keep their places.
    const __m256i lo = _mm256_add_epi16(_mm256_mulhi_epu16(_mm256_unpacklo_epi8(under, zero), scale), colour);
    const __m256i hi = _mm256_add_epi16(_mm256_mulhi_epu16(_mm256_unpackhi_epi8(under, zero), scale), colour);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + i), _mm256_and_si256(_mm256_packus_epi16(lo, hi), rgb));
  }
  return i;
}

#endif

void fillRow(std::uint32_t* row, int count, std::uint32_t inverse, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  int i = 0;
#if defined(CULTIVATION_FILL_AVX2)
  if (processorHasAvx2()) i = fillRowAvx2(row, count, inverse, r, g, b);
#endif
#if defined(__SSE2__)
  i += fillRowSse2(row + i, count - i, inverse, r, g, b);
#endif
  fillTail(row, i, count, inverse, r, g, b);
}

}  // namespace

bool processorHasAvx2() {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
#else
  return false;
#endif
}

SDL_Rect filledArea(float x, float y, float w, float h) {
  return {static_cast<int>(x), static_cast<int>(y), std::max(static_cast<int>(w), 1), std::max(static_cast<int>(h), 1)};
}

void blendFill(SDL_Surface& target, const SDL_Rect& area, const SDL_Rect& clip, SDL_Color colour) {
  const SDL_Rect bounds{0, 0, target.w, target.h};
  SDL_Rect within{}, drawn{};
  if (!SDL_IntersectRect(&bounds, &clip, &within) || !SDL_IntersectRect(&within, &area, &drawn)) return;
  const std::uint32_t a = colour.a;
  if (a == 0u) return;  // what is under it stays as it is
  const std::uint32_t r = byFull(colour.r * a), g = byFull(colour.g * a), b = byFull(colour.b * a);
  auto* rows = static_cast<std::uint8_t*>(target.pixels);
  for (int y = drawn.y; y < drawn.y + drawn.h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(rows + static_cast<ptrdiff_t>(y) * target.pitch) + drawn.x;
    if (a == 255u) {
      std::fill_n(row, drawn.w, (r << 16) | (g << 8) | b);
      continue;
    }
    fillRow(row, drawn.w, 255u - a, r, g, b);
  }
}

bool blendFillMatchesSdl() {
  static const bool matches = [] {
    // Row y is filled at alpha y over channels that run through every value
    // across: each alpha over each value, in colours that change down.
    constexpr int kSize = 256;
    SDL_Surface* bySdl = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Surface* byFill = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* sdl = bySdl ? SDL_CreateSoftwareRenderer(bySdl) : nullptr;
    bool same = sdl && byFill && SDL_MUSTLOCK(bySdl) == 0 && SDL_MUSTLOCK(byFill) == 0;
    if (same) {
      for (int y = 0; y < kSize; ++y) {
        auto* a = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(bySdl->pixels) + y * bySdl->pitch);
        auto* b = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(byFill->pixels) + y * byFill->pitch);
        for (int x = 0; x < kSize; ++x) {
          const auto v = static_cast<std::uint32_t>(x);
          a[x] = b[x] = (v << 16) | ((255u - v) << 8) | ((v * 7u + static_cast<std::uint32_t>(y)) & 0xFFu);
        }
      }
      SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
      for (int y = 0; y < kSize && same; ++y) {
        const SDL_Color colour{static_cast<Uint8>(y * 3), static_cast<Uint8>(255 - y), static_cast<Uint8>(y * 11 + 5),
                               static_cast<Uint8>(y)};
        const SDL_FRect row{0.0f, static_cast<float>(y), static_cast<float>(kSize), 1.0f};
        same = SDL_SetRenderDrawColor(sdl, colour.r, colour.g, colour.b, colour.a) == 0 && SDL_RenderFillRectF(sdl, &row) == 0;
        blendFill(*byFill, filledArea(row.x, row.y, row.w, row.h), {0, 0, kSize, kSize}, colour);
      }
      same = same && SDL_RenderFlush(sdl) == 0;
      for (int y = 0; y < kSize && same; ++y) {
        const auto* a = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(bySdl->pixels) + y * bySdl->pitch);
        const auto* b = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(byFill->pixels) + y * byFill->pitch);
        for (int x = 0; x < kSize && same; ++x) same = (a[x] & 0x00FFFFFFu) == (b[x] & 0x00FFFFFFu);
      }
    }
    if (sdl) SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(byFill);
    SDL_FreeSurface(bySdl);
    return same;
  }();
  return matches;
}

}  // namespace engine
