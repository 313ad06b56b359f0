// The software renderer's ways of copying fewer pixels leave the picture as
// a plain copy leaves it: a large picture drawn as it is goes in the pieces
// of a grid (clear cells left out, opaque ones unblended) or, plain, tinted
// or added, run by run straight onto the window; fills go straight onto the
// window as SDL blends them; and the frame's clear is left out only when the
// first drawing covers the whole screen.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/BlendedFill.h"
#include "engine/render/Renderer.h"
#include "engine/render/RowRuns.h"
#include "engine/render/ScaledCopies.h"
#include "support/Screenshots.h"
#include "support/TestSupport.h"

namespace {

using Piece = engine::ScaledCopies::Piece;

// 150x128 in bands of 32 rows: clear; see-through on the left; see-through
// on the left and opaque on the right; opaque. ARGB8888.
std::vector<std::uint32_t> bands() {
  constexpr int w = 150, h = 128;
  std::vector<std::uint32_t> argb(static_cast<size_t>(w * h), 0u);
  for (int y = 32; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint32_t& p = argb[static_cast<size_t>(y * w + x)];
      if (y >= 96 || (y >= 64 && x >= 64)) p = 0xFF306020u;
      else if (x < 64) p = 0x80A0C0E0u;
    }
  return argb;
}

TEST(SoftwareCopyTest, APictureIsCutIntoRunsOfItsClearOpaqueAndSeeThroughCells) {
  const std::vector<std::uint32_t> argb = bands();
  const std::vector<Piece> pieces = engine::ScaledCopies::grid(argb.data(), 150, 128, 150);
  struct Expected {
    SDL_Rect rect;
    bool opaque;
  };
  // The see-through run grows down over two bands; the clear cells are left out.
  const Expected expected[] = {{{0, 32, 64, 64}, false}, {{64, 64, 86, 32}, true}, {{0, 96, 150, 32}, true}};
  ASSERT_EQ(pieces.size(), std::size(expected));
  for (size_t n = 0; n < pieces.size(); ++n) {
    EXPECT_EQ(pieces[n].rect.x, expected[n].rect.x) << n;
    EXPECT_EQ(pieces[n].rect.y, expected[n].rect.y) << n;
    EXPECT_EQ(pieces[n].rect.w, expected[n].rect.w) << n;
    EXPECT_EQ(pieces[n].rect.h, expected[n].rect.h) << n;
    EXPECT_EQ(pieces[n].opaque, expected[n].opaque) << n;
  }
  // One clear pixel makes its cell see-through.
  std::vector<std::uint32_t> holed = argb;
  holed[static_cast<size_t>(100 * 150 + 140)] = 0u;
  const std::vector<Piece> around = engine::ScaledCopies::grid(holed.data(), 150, 128, 150);
  ASSERT_EQ(around.size(), 4u);
  EXPECT_FALSE(around[3].opaque);
  EXPECT_EQ(around[3].rect.x, 128);
  // Not worth it: a picture see-through all over, and a small one.
  const std::vector<std::uint32_t> haze(150 * 128, 0x80FFFFFFu);
  EXPECT_TRUE(engine::ScaledCopies::grid(haze.data(), 150, 128, 150).empty());
  EXPECT_TRUE(engine::ScaledCopies::grid(argb.data(), 100, 100, 150).empty());
}

// The bands as RGBA, in colours that change across and down, so a piece put
// in the wrong place shows.
std::vector<std::uint32_t> colouredBands(int& w, int& h) {
  w = 150, h = 128;
  std::vector<std::uint32_t> rgba = bands();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint32_t& p = rgba[static_cast<size_t>(y * w + x)];
      const std::uint32_t a = p >> 24;
      p = a == 0 ? 0u : engine::packRgba(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(2 * y), 90,
                                         static_cast<std::uint8_t>(a));
    }
  return rgba;
}

TEST(SoftwareCopyTest, APictureCopiedInPiecesLooksAsItsRowsCopiedOneByOneDo) {
  testing_support::TempFolder folder;
  constexpr int kW = 480, kH = 360;
  engine::Engine e(testing_support::softwareWindowOptions(folder.path(), kW, kH));
  int w = 0, h = 0;
  const std::vector<std::uint32_t> rgba = colouredBands(w, h);
  const auto picture = std::make_shared<engine::Texture>(w, h, rgba);
  // The same picture in a large sheet, drawn from a copy of its part alone.
  std::vector<std::uint32_t> sheetPixels(static_cast<size_t>(512 * 512), 0u);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) sheetPixels[static_cast<size_t>((300 + y) * 512 + 200 + x)] = rgba[static_cast<size_t>(y * w + x)];
  const auto sheet = std::make_shared<engine::Texture>(512, 512, sheetPixels);
  const engine::RectInt inSheet{200, 300, w, h};
  const engine::TexturePtr made = e.renderer().createTexture(w, h, rgba);  // read back from SDL's copy
  // An opaque picture and a small one the size of a line of text, in colours that change across and down.
  std::vector<std::uint32_t> solidPixels(static_cast<size_t>(100 * 50)), linePixels(static_cast<size_t>(60 * 24), 0u);
  for (size_t i = 0; i < solidPixels.size(); ++i) solidPixels[i] = static_cast<std::uint32_t>(i * 2654435761u) | 0xFFu;
  for (int y = 4; y < 20; ++y)
    for (int x = 0; x < 60; ++x)
      if ((x / 3 + y) % 4 != 0)
        linePixels[static_cast<size_t>(y * 60 + x)] =
            engine::packRgba(static_cast<std::uint8_t>(4 * x), 200, static_cast<std::uint8_t>(9 * y),
                             static_cast<std::uint8_t>(x % 5 == 0 ? 120 : 255));
  const auto solid = std::make_shared<engine::Texture>(100, 50, solidPixels);
  const auto line = std::make_shared<engine::Texture>(60, 24, linePixels);
  const engine::TexturePtr madeLine = e.renderer().createTexture(60, 24, linePixels);
  static_assert(150 * 4 < engine::ScaledCopies::kLeastRuns, "the rows of the plain copy are left to SDL");
  struct Draw {
    const engine::Texture* texture;
    const engine::RectInt* source;
    engine::Rect at;
    engine::Color tint;
    bool additive;
  };
  const Draw draws[] = {
      {picture.get(), nullptr, {10.7f, 20.2f, 150.0f, 128.0f}, engine::Color::white(), false},
      {picture.get(), nullptr, {170.0f, 10.0f, 150.9f, 128.5f}, engine::Color{1, 0.5f, 0.8f, 0.7f}, false},
      {picture.get(), nullptr, {30.0f, 170.0f, 150.0f, 128.0f}, engine::Color{0.6f, 0.6f, 1, 0.9f}, true},
      {picture.get(), nullptr, {400.5f, 300.0f, 150.0f, 128.0f}, engine::Color::white(), false},  // past the corner
      {picture.get(), nullptr, {-40.0f, -50.0f, 150.0f, 128.0f}, engine::Color::white(), false},  // past the other
      {sheet.get(), &inSheet, {200.0f, 160.0f, 150.0f, 128.0f}, engine::Color::white(), false},
      {made.get(), nullptr, {330.0f, 120.0f, 150.0f, 128.0f}, engine::Color::white(), false},
      {made.get(), nullptr, {300.0f, 200.0f, 150.0f, 128.0f}, engine::Color{0.3f, 1, 0.6f, 0.5f}, false},
      {solid.get(), nullptr, {100.0f, 100.0f, 100.0f, 50.0f}, engine::Color{0.5f, 1, 0.7f, 1}, false},
      {solid.get(), nullptr, {220.0f, 60.0f, 100.0f, 50.0f}, engine::Color{1, 1, 1, 0.6f}, true},
      {solid.get(), nullptr, {400.0f, 330.0f, 100.0f, 50.0f}, engine::Color::white(), false},
      {line.get(), nullptr, {20.0f, 300.0f, 60.0f, 24.0f}, engine::Color{1, 0.8f, 0.2f, 1}, false},
      {line.get(), nullptr, {-30.0f, 250.0f, 60.0f, 24.0f}, engine::Color{1, 1, 1, 0.4f}, false},
      {line.get(), nullptr, {90.0f, 330.0f, 60.0f, 24.0f}, engine::Color{0.2f, 0.5f, 1, 0.8f}, true},
      {madeLine.get(), nullptr, {160.0f, 300.0f, 60.0f, 24.0f}, engine::Color{1, 0.5f, 0.5f, 0.9f}, false},
      {madeLine.get(), nullptr, {240.0f, 300.0f, 60.0f, 24.0f}, engine::Color::white(), false},
  };
  auto frame = [&](bool byRows) {
    e.renderer().beginFrame(engine::Color{0.2f, 0.25f, 0.3f, 1});
    e.renderer().fillRect({0, 0, kW / 2.0f, static_cast<float>(kH)}, {0.9f, 0.8f, 0.1f, 1});  // something under the picture
    for (const Draw& d : draws) {
      engine::DrawOptions options;
      options.tint = d.tint;
      options.additive = d.additive;
      if (!byRows) {
        options.source = d.source;
        e.renderer().drawTexture(*d.texture, d.at, options);
        continue;
      }
      // Rows of four: each too small to be cut, copied whole by SDL.
      const engine::RectInt whole{0, 0, d.texture->width(), d.texture->height()};
      const engine::RectInt& part = d.source ? *d.source : whole;
      for (int row = 0; row < part.h; row += 4) {
        const engine::RectInt strip{part.x, part.y + row, part.w, std::min(4, part.h - row)};
        options.source = &strip;
        const engine::Rect at{static_cast<float>(static_cast<int>(d.at.x)), static_cast<float>(static_cast<int>(d.at.y) + row),
                              static_cast<float>(part.w), static_cast<float>(strip.h)};
        e.renderer().drawTexture(*d.texture, at, options);
      }
    }
    std::vector<std::uint32_t> pixels = e.renderer().readPixels();
    e.renderer().present();
    return pixels;
  };
  const std::vector<std::uint32_t> plain = frame(true);
  ASSERT_EQ(plain.size(), static_cast<size_t>(kW * kH));
  for (int n = 0; n < 2; ++n) {  // the pieces found, then kept
    const std::vector<std::uint32_t> cut = frame(false);
    size_t differing = 0;
    for (size_t i = 0; i < plain.size(); ++i) differing += plain[i] != cut[i];
    EXPECT_EQ(differing, 0u) << "frame " << n;
  }
  EXPECT_NE(plain[static_cast<size_t>(100 * kW + 60)], plain[static_cast<size_t>(5 * kW + 470)]);  // something was drawn
}

// The picture scaled as the software renderer's kept copies are scaled
// (SDL's nearest-pixel scaling, unblended), as RGBA.
std::vector<std::uint32_t> scaledAsSdlScales(const std::vector<std::uint32_t>& rgba, int w, int h, int toW, int toH) {
  std::vector<std::uint32_t> argb(rgba.size());
  for (size_t i = 0; i < rgba.size(); ++i) argb[i] = (rgba[i] >> 8) | (rgba[i] << 24);
  std::vector<std::uint32_t> out(static_cast<size_t>(toW * toH));
  SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(argb.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(out.data(), toW, toH, 32, toW * 4, SDL_PIXELFORMAT_ARGB8888);
  SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
  SDL_BlitScaled(from, nullptr, to, nullptr);
  SDL_FreeSurface(to);
  SDL_FreeSurface(from);
  for (std::uint32_t& p : out) p = (p << 8) | (p >> 24);
  return out;
}

TEST(SoftwareCopyTest, AScaledCopyCutIntoPiecesLooksTintedAndAddedAsTheWholeCopyDoes) {
  testing_support::TempFolder folder;
  constexpr int kW = 420, kH = 300;
  engine::Engine e(testing_support::softwareWindowOptions(folder.path(), kW, kH));
  int w = 0, h = 0;
  const std::vector<std::uint32_t> rgba = colouredBands(w, h);
  const auto picture = std::make_shared<engine::Texture>(w, h, rgba);
  // Drawn at 200x170: the same pixels as this picture drawn as it is, in rows.
  constexpr int kToW = 200, kToH = 170;
  const auto scaled = std::make_shared<engine::Texture>(kToW, kToH, scaledAsSdlScales(rgba, w, h, kToW, kToH));
  {
    std::vector<std::uint32_t> argb = scaledAsSdlScales(rgba, w, h, kToW, kToH);
    for (std::uint32_t& p : argb) p = (p >> 8) | (p << 24);
    ASSERT_FALSE(engine::ScaledCopies::cut(argb.data(), kToW, kToH, kToW).empty()) << "the copy is drawn in pieces";
  }
  struct Draw {
    engine::Rect at;
    engine::Color tint;
    bool additive;
  };
  const Draw draws[] = {{{5.0f, 5.0f, kToW, kToH}, engine::Color{1, 0.5f, 0.8f, 0.7f}, false},
                        {{210.5f, 20.0f, kToW, kToH}, engine::Color{0.6f, 0.6f, 1, 0.9f}, true},
                        {{100.0f, 200.0f, kToW, kToH}, engine::Color::white(), false}};
  auto frame = [&](bool byRows) {
    e.renderer().beginFrame(engine::Color{0.2f, 0.25f, 0.3f, 1});
    e.renderer().fillRect({0, 0, kW / 2.0f, static_cast<float>(kH)}, {0.9f, 0.8f, 0.1f, 1});
    for (const Draw& d : draws) {
      engine::DrawOptions options;
      options.tint = d.tint;
      options.additive = d.additive;
      if (!byRows) {
        e.renderer().drawTexture(*picture, d.at, options);
        continue;
      }
      for (int row = 0; row < kToH; row += 4) {
        const engine::RectInt strip{0, row, kToW, std::min(4, kToH - row)};
        options.source = &strip;
        e.renderer().drawTexture(*scaled, {static_cast<float>(static_cast<int>(d.at.x)), d.at.y + row, kToW,
                                           static_cast<float>(strip.h)}, options);
      }
    }
    std::vector<std::uint32_t> pixels = e.renderer().readPixels();
    e.renderer().present();
    return pixels;
  };
  const std::vector<std::uint32_t> plain = frame(true);
  for (int n = 0; n < 3; ++n) {
    const std::vector<std::uint32_t> cut = frame(false);
    if (n == 0) continue;  // the first draws of a size go through SDL's own scaling
    size_t differing = 0;
    for (size_t i = 0; i < plain.size(); ++i) differing += plain[i] != cut[i];
    EXPECT_EQ(differing, 0u) << "frame " << n;
  }
}

TEST(SoftwareCopyTest, ARowIsKeptAsRunsOfOpaqueAndSeeThroughPixelsThatCopyAsSdlBlends) {
  // One row: clear, see-through with a short clear gap, a long clear gap, opaque, see-through.
  std::vector<std::uint32_t> row(60, 0u);
  for (int x = 2; x < 6; ++x) row[static_cast<size_t>(x)] = 0x80FF0000u;
  for (int x = 9; x < 12; ++x) row[static_cast<size_t>(x)] = 0x4000FF00u;  // after a gap of three
  for (int x = 30; x < 40; ++x) row[static_cast<size_t>(x)] = 0xFF0000FFu;  // after a gap of eighteen
  for (int x = 40; x < 44; ++x) row[static_cast<size_t>(x)] = 0x20FFFFFFu;
  const engine::RowRuns runs = engine::RowRuns::of(row.data(), 60, 1, 60);
  EXPECT_EQ(runs.runCount(), 3u);
  EXPECT_EQ(runs.drawn(), 10 + 10 + 4);
  EXPECT_EQ(runs.seeThrough(), 10 + 4);
  ASSERT_TRUE(engine::RowRuns::matchesSdl()) << "this SDL blends otherwise: its copies are left to SDL";
  using Paint = engine::RowRuns::Paint;
  ASSERT_TRUE(engine::RowRuns::matchesSdl(Paint{10, 20, 30, 40, true})) << "this SDL tints otherwise";
  // The bands, in colours that change across and down, copied by the runs
  // and blitted by SDL, whole and clipped, over the same colours, plain,
  // tinted, faded and added.
  std::vector<std::uint32_t> argb = bands();
  for (size_t i = 0; i < argb.size(); ++i)
    if (argb[i] != 0u) argb[i] = (argb[i] & 0xFF000000u) | static_cast<std::uint32_t>((i * 2654435761u) >> 8 & 0xFFFFFFu);
  const engine::RowRuns picture = engine::RowRuns::of(argb.data(), 150, 128, 150);
  // The same runs holding their own pixels: the clear quarter is not kept.
  const engine::RowRuns held = engine::RowRuns::holding(argb.data(), 150, 128, 150);
  ASSERT_TRUE(held.holdsPixels());
  EXPECT_FALSE(picture.holdsPixels());
  EXPECT_LT(held.bytes(), 150u * 128u * 4u * 4u / 5u);
  const SDL_Rect clips[] = {{0, 0, 200, 160}, {20, 50, 90, 60}, {-10, -10, 400, 400}};
  const Paint paints[] = {{},  // plain
                          {255, 128, 40, 255, false},  // tinted
                          {255, 255, 255, 100, false},  // faded
                          {60, 200, 255, 180, false},  // both
                          {255, 255, 255, 255, true},  // added
                          {200, 90, 255, 140, true},  // added, tinted and faded
                          {0, 0, 0, 255, false}};  // black
  for (const Paint& paint : paints)
  for (const SDL_Rect& clip : clips) {
    SDL_Surface* bySdl = SDL_CreateRGBSurfaceWithFormat(0, 200, 160, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Surface* byRuns = SDL_CreateRGBSurfaceWithFormat(0, 200, 160, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Surface* byHeld = SDL_CreateRGBSurfaceWithFormat(0, 200, 160, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_TRUE(bySdl && byRuns && byHeld);
    for (int y = 0; y < 160; ++y)
      for (int x = 0; x < 200; ++x) {
        const std::uint32_t under = static_cast<std::uint32_t>((x * 7) << 16 | (y * 3) << 8 | ((x + y) & 0xFF));
        static_cast<std::uint32_t*>(bySdl->pixels)[y * bySdl->pitch / 4 + x] = under;
        static_cast<std::uint32_t*>(byRuns->pixels)[y * byRuns->pitch / 4 + x] = under;
        static_cast<std::uint32_t*>(byHeld->pixels)[y * byHeld->pitch / 4 + x] = under;
      }
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(argb.data()), 150, 128, 32, 150 * 4,
                                                           SDL_PIXELFORMAT_ARGB8888);
    SDL_SetSurfaceBlendMode(from, paint.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceColorMod(from, paint.r, paint.g, paint.b);
    SDL_SetSurfaceAlphaMod(from, paint.a);
    SDL_SetClipRect(bySdl, &clip);
    SDL_Rect at{30, 20, 0, 0};
    SDL_BlitSurface(from, nullptr, bySdl, &at);
    picture.copy(argb.data(), 150, *byRuns, 30, 20, clip, paint);
    held.copy(*byHeld, 30, 20, clip, paint);
    size_t differing = 0, differingHeld = 0;
    for (int y = 0; y < 160; ++y)
      for (int x = 0; x < 200; ++x) {
        const std::uint32_t expected = static_cast<std::uint32_t*>(bySdl->pixels)[y * bySdl->pitch / 4 + x] & 0xFFFFFFu;
        differing += expected != (static_cast<std::uint32_t*>(byRuns->pixels)[y * byRuns->pitch / 4 + x] & 0xFFFFFFu);
        differingHeld += expected != (static_cast<std::uint32_t*>(byHeld->pixels)[y * byHeld->pitch / 4 + x] & 0xFFFFFFu);
      }
    EXPECT_EQ(differing, 0u) << clip.x << "," << clip.y << " paint " << int(paint.r) << "," << int(paint.g) << ","
                             << int(paint.b) << "," << int(paint.a) << (paint.additive ? " added" : "");
    EXPECT_EQ(differingHeld, 0u) << clip.x << "," << clip.y << " paint " << int(paint.r) << "," << int(paint.g) << ","
                                 << int(paint.b) << "," << int(paint.a) << (paint.additive ? " added" : "");
    SDL_FreeSurface(byHeld);
    SDL_FreeSurface(from);
    SDL_FreeSurface(byRuns);
    SDL_FreeSurface(bySdl);
  }
}

TEST(SoftwareCopyTest, LongSeeThroughRunsWithShortClearGapsBlendAsSdlBlends) {
  // Rows of soft edges long enough to go eight pixels at a time: every alpha
  // but 0 and 255, with gaps of one to eight clear pixels starting at each
  // place of an eight-pixel step, over colours that change across and down.
  constexpr int kW = 300, kH = 40;
  std::vector<std::uint32_t> argb(static_cast<size_t>(kW * kH));
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const int gap = 1 + y % 8, start = 20 + y % 8;
      const bool clear = x >= start && (x - start) % 40 < gap;
      const std::uint32_t alpha = 1u + static_cast<std::uint32_t>(x * 7 + y * 13) % 254u;
      argb[static_cast<size_t>(y * kW + x)] =
          clear ? 0u : alpha << 24 | (static_cast<std::uint32_t>(x * 2654435761u + static_cast<std::uint32_t>(y)) >> 8 & 0xFFFFFFu);
    }
  const engine::RowRuns runs = engine::RowRuns::holding(argb.data(), kW, kH, kW);
  ASSERT_EQ(runs.seeThrough(), runs.drawn());
  ASSERT_LE(runs.runCount(), static_cast<size_t>(kH));  // short gaps do not cut the rows
  ASSERT_TRUE(engine::RowRuns::matchesSdl()) << "this SDL blends otherwise: its copies are left to SDL";
  SDL_Surface* bySdl = SDL_CreateRGBSurfaceWithFormat(0, kW + 20, kH + 10, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Surface* byRuns = SDL_CreateRGBSurfaceWithFormat(0, kW + 20, kH + 10, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(argb.data(), kW, kH, 32, kW * 4, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_TRUE(bySdl && byRuns && from);
  for (int y = 0; y < kH + 10; ++y)
    for (int x = 0; x < kW + 20; ++x) {
      const auto under = static_cast<std::uint32_t>((x * 5 & 0xFF) << 16 | (y * 9 & 0xFF) << 8 | ((x ^ y) & 0xFF));
      static_cast<std::uint32_t*>(bySdl->pixels)[y * bySdl->pitch / 4 + x] = under;
      static_cast<std::uint32_t*>(byRuns->pixels)[y * byRuns->pitch / 4 + x] = under;
    }
  SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_BLEND);
  SDL_Rect at{7, 3, 0, 0};
  SDL_BlitSurface(from, nullptr, bySdl, &at);
  runs.copy(*byRuns, 7, 3, {0, 0, kW + 20, kH + 10});
  size_t differing = 0;
  for (int y = 0; y < kH + 10; ++y)
    for (int x = 0; x < kW + 20; ++x)
      differing += (static_cast<std::uint32_t*>(bySdl->pixels)[y * bySdl->pitch / 4 + x] & 0xFFFFFFu) !=
                   (static_cast<std::uint32_t*>(byRuns->pixels)[y * byRuns->pitch / 4 + x] & 0xFFFFFFu);
  EXPECT_EQ(differing, 0u);
  SDL_FreeSurface(from);
  SDL_FreeSurface(byRuns);
  SDL_FreeSurface(bySdl);
}

TEST(SoftwareCopyTest, TheClearIsLeftOutOnlyUnderADrawingThatCoversTheWholeScreen) {
  testing_support::TempFolder folder;
  constexpr int kW = 160, kH = 120;
  engine::Engine e(testing_support::softwareWindowOptions(folder.path(), kW, kH));
  const auto opaque = std::make_shared<engine::Texture>(kW, kH, std::vector<std::uint32_t>(kW * kH, 0x336699FFu));
  const engine::Color fill{0.7f, 0.2f, 0.1f, 1};
  const engine::Rect clip{10, 10, 50, 40};
  // Each way of starting a frame, drawn once as it is and once after a
  // drawing that does nothing but makes sure the clear was done.
  using Start = void (*)(engine::Renderer&, const engine::Texture&, engine::Color, const engine::Rect&);
  const Start starts[] = {
      [](engine::Renderer&, const engine::Texture&, engine::Color, const engine::Rect&) {},  // nothing drawn
      [](engine::Renderer& r, const engine::Texture&, engine::Color c, const engine::Rect&) { r.fillRect({0, 0, 160, 120}, c); },
      [](engine::Renderer& r, const engine::Texture&, engine::Color c, const engine::Rect&) {
        r.fillRect({-0.5f, -0.5f, 160.9f, 120.9f}, c);
      },
      [](engine::Renderer& r, const engine::Texture&, engine::Color c, const engine::Rect&) { r.fillRect({0, 0, 159.5f, 120}, c); },
      [](engine::Renderer& r, const engine::Texture&, engine::Color, const engine::Rect&) {
        r.fillRect({0, 0, 160, 120}, {1, 1, 1, 0});  // at no strength: nothing drawn, nothing covered
      },
      [](engine::Renderer& r, const engine::Texture&, engine::Color c, const engine::Rect& clip) {
        r.setClip(&clip);
        r.fillRect({0, 0, 160, 120}, c);
        r.setClip(nullptr);
      },
      [](engine::Renderer& r, const engine::Texture& t, engine::Color, const engine::Rect&) { r.drawTexture(t, {0, 0, 160, 120}); },
      [](engine::Renderer& r, const engine::Texture& t, engine::Color, const engine::Rect&) { r.drawTexture(t, {0, 1, 160, 120}); },
      [](engine::Renderer& r, const engine::Texture& t, engine::Color, const engine::Rect&) {
        engine::DrawOptions half;
        half.tint = {1, 1, 1, 0.5f};
        r.drawTexture(t, {0, 0, 160, 120}, half);
      },
      [](engine::Renderer& r, const engine::Texture& t, engine::Color, const engine::Rect&) { r.drawTexture(t, {-10, -10, 200, 150}); },
  };
  for (size_t n = 0; n < std::size(starts); ++n) {
    std::vector<std::uint32_t> shots[2];
    for (int way = 0; way < 2; ++way) {
      // A frame of another colour first: a clear left out by mistake shows it.
      e.renderer().beginFrame(engine::Color::black());
      e.renderer().fillRect({0, 0, kW, kH}, {1, 0, 1, 1});
      e.renderer().present();
      e.renderer().beginFrame(engine::Color{0.1f, 0.5f, 0.2f, 1});
      if (way == 1) e.renderer().drawLine({-20, -20}, {-10, -10}, engine::Color::white());
      starts[n](e.renderer(), *opaque, fill, clip);
      e.renderer().fillRect({100, 90, 20, 10}, engine::Color::white());  // and then something more
      shots[way] = e.renderer().readPixels();
      e.renderer().present();
    }
    ASSERT_EQ(shots[0].size(), static_cast<size_t>(kW * kH));
    size_t differing = 0;
    for (size_t i = 0; i < shots[0].size(); ++i) differing += shots[0][i] != shots[1][i];
    EXPECT_EQ(differing, 0u) << "start " << n;
    EXPECT_NE(shots[0][static_cast<size_t>(kW * kH - 1)], 0xFF00FFFFu) << "start " << n;
  }
}

}  // namespace

namespace {

TEST(SoftwareCopyTest, FillsLandAsSdlsOwnRendererFillsThem) {
  ASSERT_TRUE(engine::blendFillMatchesSdl()) << "this SDL fills otherwise: its fills are left to SDL";
  testing_support::TempFolder folder;
  constexpr int kW = 200, kH = 150;
  engine::Engine e(testing_support::softwareWindowOptions(folder.path(), kW, kH));
  struct Fill {
    engine::Rect rect;
    engine::Color colour;
    bool clipped;
  };
  const Fill fills[] = {
      {{0, 0, 200, 30.5f}, {0.2f, 0.4f, 0.6f, 1}, false},  // across the screen, over the clear
      {{10.7f, 5.2f, 120.9f, 60.5f}, {0.9f, 0.1f, 0.3f, 0.5f}, false},
      {{-20.5f, -8.0f, 60.0f, 40.0f}, {0.1f, 0.9f, 0.3f, 0.25f}, false},  // past the top-left corner
      {{150.0f, 120.0f, 100.0f, 100.0f}, {1, 1, 1, 0.8f}, false},  // past the bottom-right one
      {{30.0f, 100.0f, 0.4f, 0.6f}, {1, 1, 0, 1}, false},  // smaller than a pixel: one pixel
      {{40.0f, 100.0f, 7.0f, 30.0f}, {0, 0, 0, 0.004f}, false},  // the least alpha
      {{0, 70.0f, 200.0f, 3.0f}, {0.5f, 0.5f, 0.5f, 0.996f}, false},  // almost opaque
      {{60.0f, 20.0f, 130.0f, 110.0f}, {0.3f, 0.2f, 0.9f, 0.6f}, true},  // through a clip
      {{90.0f, 30.0f, 13.0f, 9.0f}, {0.7f, 0.6f, 0.1f, 1}, false},  // a short opaque row
      {{5.0f, 140.0f, 300.0f, 20.0f}, {0.8f, 0.3f, 0.5f, 0.4f}, false},
      {{400.0f, 20.0f, 30.0f, 30.0f}, {1, 0, 0, 1}, false},  // off the screen
  };
  const engine::Rect clip{70.5f, 30.2f, 60.0f, 50.0f};
  const engine::Color clearColour{0.15f, 0.3f, 0.45f, 1};
  e.renderer().beginFrame(clearColour);
  for (const Fill& fill : fills) {
    if (fill.clipped) e.renderer().setClip(&clip);
    e.renderer().fillRect(fill.rect, fill.colour);
    if (fill.clipped) e.renderer().setClip(nullptr);
  }
  const std::vector<std::uint32_t> ours = e.renderer().readPixels();
  e.renderer().present();
  // The same fills by SDL's software renderer on a surface of its own.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888);
  ASSERT_NE(surface, nullptr);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(sdl, nullptr);
  SDL_SetRenderDrawColor(sdl, clearColour.r8(), clearColour.g8(), clearColour.b8(), 255);
  SDL_RenderClear(sdl);
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
  for (const Fill& fill : fills) {
    const SDL_Rect sdlClip{70, 30, 60, 50};  // as the renderer rounds the clip: corner down, size up
    if (fill.clipped) SDL_RenderSetClipRect(sdl, &sdlClip);
    SDL_SetRenderDrawColor(sdl, fill.colour.r8(), fill.colour.g8(), fill.colour.b8(), fill.colour.a8());
    const SDL_FRect rect{fill.rect.x, fill.rect.y, fill.rect.w, fill.rect.h};
    SDL_RenderFillRectF(sdl, &rect);
    if (fill.clipped) SDL_RenderSetClipRect(sdl, nullptr);
  }
  std::vector<std::uint32_t> theirs(static_cast<size_t>(kW * kH));
  ASSERT_EQ(SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA8888, theirs.data(), kW * 4), 0);
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
  ASSERT_EQ(ours.size(), theirs.size());
  size_t differing = 0;
  for (size_t i = 0; i < ours.size(); ++i) differing += (ours[i] | 0xFFu) != (theirs[i] | 0xFFu);
  EXPECT_EQ(differing, 0u);
  EXPECT_NE(ours[static_cast<size_t>(100 * kW + 30)], ours[static_cast<size_t>(5 * kW + 195)]);  // something was drawn
}

}  // namespace
