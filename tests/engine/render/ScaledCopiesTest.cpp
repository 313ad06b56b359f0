// The software renderer's pre-scaled copies draw what SDL's own scaled copy
// draws: the same picture, scaled, mirrored, tinted, clipped at the edges.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScaledCopies.h"
#include "engine/render/Text.h"
#include "support/Screenshots.h"
#include "support/TestSupport.h"

namespace {

// A picture with a different colour in each quarter and a see-through corner.
std::shared_ptr<engine::Texture> quarters() {
  std::vector<std::uint32_t> rgba(16 * 12);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 16; ++x) {
      // Pixels are RGBA: opaque red and green on the left, opaque blue at the top right, and
      // yellow at half alpha at the bottom right. Unlike quarters make a wrong mirror or source
      // part show.
      std::uint32_t c = x < 8 ? (y < 6 ? 0xFF0000FFu : 0x00FF00FFu) : (y < 6 ? 0x0000FFFFu : 0xFFFF0080u);
      if (x < 3 && y < 3) c = 0;
      rgba[static_cast<size_t>(y * 16 + x)] = c;
    }
  return std::make_shared<engine::Texture>(16, 12, std::move(rgba));
}

// Gives the largest difference in red, green or blue between two RGBA pixels. The shifts start at
// 8 to leave out alpha in the low byte, and the casts to int keep a negative difference from
// wrapping. For 0x102030FF and 0x102530FF it gives 5.
int channelGap(std::uint32_t a, std::uint32_t b) {
  int worst = 0;
  for (int shift = 8; shift < 32; shift += 8)
    worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
  return worst;
}

TEST(ScaledCopiesTest, OpaquenessIsToldForEachPartOfASheet) {
  const auto sheet = quarters();
  EXPECT_FALSE(sheet->isOpaque());
  // Columns 3 to 7 and rows 3 to 5 touch the clear corner and the neighbouring quarters without
  // entering them, so a part measured one pixel too wide would come out as not opaque.
  const engine::RectInt red{8 - 5, 6 - 3, 5, 3};
  const engine::RectInt corner{0, 0, 4, 4};
  const engine::RectInt halfSeen{8, 6, 8, 6};
  EXPECT_TRUE(sheet->isOpaque(&red));
  EXPECT_FALSE(sheet->isOpaque(&corner));
  EXPECT_FALSE(sheet->isOpaque(&halfSeen));
  // Asked again, the kept answers hold.
  EXPECT_TRUE(sheet->isOpaque(&red));
  // Different parts of one texture are asked in turn, so an answer kept for one must not be
  // returned for another.
  EXPECT_FALSE(sheet->isOpaque(&corner));
  const engine::RectInt whole{0, 0, 16, 12};
  EXPECT_FALSE(sheet->isOpaque(&whole));
}

TEST(ScaledCopiesTest, APreScaledCopyDrawsAsSdlsScaledCopyDid) {
  testing_support::TempFolder folder;
  engine::Engine e(testing_support::softwareWindowOptions(folder.path(), 200, 120));
  // The count of kept copies is reached through the SDL renderer, not the general interface, hence
  // the cast.
  auto* sdl = dynamic_cast<engine::SdlRenderer*>(&e.renderer());
  ASSERT_NE(sdl, nullptr);
  const auto texture = quarters();
  const engine::RectInt part{0, 0, 16, 12};
  struct Draw {
    engine::Rect at;
    bool flipX, flipY;
    engine::Color tint;
    const engine::RectInt* source;
  };
  const engine::RectInt right{8, 0, 8, 12};
  // The four draws have four different target sizes, so each needs its own copy. Between them they
  // cover fractional positions, both mirrorings, tint and alpha, and a source that is absent,
  // whole or partial.
  const Draw draws[] = {
      {{10.5f, 8.25f, 64.0f, 48.0f}, false, false, engine::Color::white(), nullptr},
      {{90.0f, 10.0f, 40.0f, 30.0f}, true, false, engine::Color{1, 1, 1, 0.5f}, &part},
      {{150.0f, 70.0f, 80.0f, 60.0f}, false, true, engine::Color{0.5f, 1, 1, 1}, nullptr},  // past the edge
      {{-20.0f, 60.0f, 50.0f, 50.0f}, true, true, engine::Color::white(), &right},          // past the other
  };
  std::vector<std::vector<std::uint32_t>> frames;
  // A copy is made at the second draw of a size, so frame 0 is sure to be SDL's own scaling and
  // frame 2 is sure to use the copies.
  for (int frame = 0; frame < 3; ++frame) {
    e.renderer().beginFrame(engine::Color{0.2f, 0.2f, 0.2f, 1});
    for (const Draw& d : draws) {
      engine::DrawOptions options;
      options.flipX = d.flipX;
      options.flipY = d.flipY;
      options.tint = d.tint;
      options.source = d.source;
      e.renderer().drawTexture(*texture, d.at, options);
    }
    // The pixels must be read before present(), as SDL does not promise what the back buffer holds
    // afterwards.
    frames.push_back(e.renderer().readPixels());
    e.renderer().present();
  }
  EXPECT_EQ(sdl->scaledCopies(), 4u);
  ASSERT_EQ(frames[0].size(), frames[2].size());
  // The first frame went through SDL's scaling, the last through the copies:
  // nearest-pixel sampling may round a column or row differently at an edge.
  int differing = 0;
  for (size_t i = 0; i < frames[0].size(); ++i)
    if (channelGap(frames[0][i], frames[2][i]) > 2) ++differing;
  // Of 200 * 120 = 24000 pixels, fewer than 480 may differ by more than 2 in a channel.
  EXPECT_LT(differing, static_cast<int>(frames[0].size() / 50)) << differing << " pixels differ";
}

TEST(ScaledCopiesTest, ATurnedCopyKeptAsItsRunsDrawsAsSdlsTurnedCopyDid) {
  testing_support::TempFolder folder;
  engine::Engine e(testing_support::softwareWindowOptions(folder.path(), 200, 120));
  auto* sdl = dynamic_cast<engine::SdlRenderer*>(&e.renderer());
  ASSERT_NE(sdl, nullptr);
  const auto texture = quarters();
  struct Draw {
    engine::Rect at;
    float angle;
    bool flipX;
    engine::Color tint;
    bool additive;
  };
  const Draw draws[] = {
      {{20.0f, 20.0f, 64.0f, 48.0f}, 30.0f, false, engine::Color::white(), false},
      {{100.0f, 30.0f, 40.0f, 30.0f}, -75.5f, true, engine::Color{1, 0.5f, 1, 0.6f}, false},
      {{150.0f, 80.0f, 80.0f, 60.0f}, 200.0f, false, engine::Color{0.8f, 0.8f, 1, 0.7f}, true},  // past the edge
      {{-30.0f, 70.0f, 50.0f, 50.0f}, 45.0f, true, engine::Color::white(), true},               // past the other
  };
  std::vector<std::vector<std::uint32_t>> frames;
  for (int frame = 0; frame < 3; ++frame) {
    e.renderer().beginFrame(engine::Color{0.2f, 0.3f, 0.2f, 1});
    for (const Draw& d : draws) {
      engine::DrawOptions options;
      options.angleDegrees = d.angle;
      // A pivot away from the centre makes a copy turned about the wrong point land visibly
      // elsewhere.
      options.pivot = {0.3f, 0.6f};
      options.flipX = d.flipX;
      options.tint = d.tint;
      options.additive = d.additive;
      e.renderer().drawTexture(*texture, d.at, options);
    }
    frames.push_back(e.renderer().readPixels());
    e.renderer().present();
  }
  // Turned copies go into the same count as upright ones.
  EXPECT_EQ(sdl->scaledCopies(), 4u);
  ASSERT_EQ(frames[0].size(), frames[2].size());
  // The first frame was turned by SDL, the last copied from the kept runs.
  int differing = 0, drawn = 0;
  for (size_t i = 0; i < frames[0].size(); ++i) {
    if (channelGap(frames[0][i], frames[2][i]) > 1) ++differing;
    // The top-left pixel lies outside all four pictures and so stands for the background. Counting
    // the pixels unlike it keeps two blank frames from passing as equal.
    if (frames[2][i] != frames[2][0]) ++drawn;
  }
  EXPECT_GT(drawn, 4000);
  EXPECT_LT(differing, static_cast<int>(frames[0].size() / 100)) << differing << " pixels differ";
}

TEST(ScaledCopiesTest, AnotherFrameOfASheetCopiedAtThatSizeIsCopiedAtItsFirstDraw) {
  testing_support::TempFolder folder;
  engine::Engine e(testing_support::softwareWindowOptions(folder.path(), 100, 100));
  auto* sdl = dynamic_cast<engine::SdlRenderer*>(&e.renderer());
  ASSERT_NE(sdl, nullptr);
  const auto sheet = quarters();
  const engine::RectInt left{0, 0, 8, 12}, right{8, 0, 8, 12};
  // Draws one part once in a frame of its own, so the number of calls is also the number of times
  // a size was seen.
  const auto drawFrame = [&](const engine::RectInt& part, float w, float h) {
    e.renderer().beginFrame(engine::Color::black());
    engine::DrawOptions options;
    options.source = &part;
    e.renderer().drawTexture(*sheet, {10, 10, w, h}, options);
    e.renderer().present();
  };
  drawFrame(left, 32, 48);
  EXPECT_EQ(sdl->scaledCopies(), 0u) << "a size seen once";
  drawFrame(left, 32, 48);
  EXPECT_EQ(sdl->scaledCopies(), 1u);
  // This part has not been drawn before, but the sheet already has a copy at 32x48, and that is
  // enough to skip the wait.
  drawFrame(right, 32, 48);
  EXPECT_EQ(sdl->scaledCopies(), 2u) << "the next frame at that size, at once";
  drawFrame(right, 40, 60);
  EXPECT_EQ(sdl->scaledCopies(), 2u) << "another size waits for its second draw";
}

// A range of hills: clear sky above a slope, a soft edge of two rows, solid below.
std::shared_ptr<engine::Texture> hills() {
  constexpr int w = 40, h = 20;
  std::vector<std::uint32_t> rgba(w * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The slope falls from row 4 at the left to row 11 at the right. In the last column rows 0
      // to 10 are clear, 11 and 12 half seen, and 13 to 19 solid.
      const int ridge = 4 + x / 5;
      rgba[static_cast<size_t>(y * w + x)] = y < ridge ? 0u : y < ridge + 2 ? 0x40A04080u : 0x306020FFu;
    }
  return std::make_shared<engine::Texture>(w, h, std::move(rgba));
}

TEST(ScaledCopiesTest, ALargePartlyClearCopyIsCutIntoItsDrawnAndOpaqueRows) {
  using Piece = engine::ScaledCopies::Piece;
  // ARGB: a clear band, a see-through band, then opaque rows, in two full columns and a clear stub.
  constexpr int w = 130, h = 130;
  std::vector<std::uint32_t> argb(w * h, 0u);
  for (int y = 30; y < h; ++y)
    for (int x = 0; x < 128; ++x) argb[static_cast<size_t>(y * w + x)] = y < 40 ? 0x80FFFFFFu : 0xFF102030u;
  // The last argument is the row length in pixels, which may be larger than the width being cut.
  const std::vector<Piece> pieces = engine::ScaledCopies::cut(argb.data(), w, h, w);
  // Pieces come column by column, the blended one before the opaque one. The two clear columns of
  // pixels at the right edge give no piece.
  ASSERT_EQ(pieces.size(), 4u);
  for (int column = 0; column < 2; ++column) {
    const Piece& soft = pieces[static_cast<size_t>(column * 2)];
    const Piece& solid = pieces[static_cast<size_t>(column * 2 + 1)];
    EXPECT_EQ(soft.rect.x, column * 64);
    // The 30 clear rows on top are trimmed away, leaving rows 30 to 39 to blend and 40 to 129, 90
    // rows, to copy as opaque.
    EXPECT_EQ(soft.rect.y, 30);
    EXPECT_EQ(soft.rect.w, 64);
    EXPECT_EQ(soft.rect.h, 10);
    EXPECT_FALSE(soft.opaque);
    EXPECT_EQ(solid.rect.y, 40);
    EXPECT_EQ(solid.rect.h, 90);
    EXPECT_TRUE(solid.opaque);
  }
  // A clear row between opaque ones keeps the rows above it blended.
  for (int x = 0; x < 128; ++x) argb[static_cast<size_t>(100 * w + x)] = 0u;
  const std::vector<Piece> gap = engine::ScaledCopies::cut(argb.data(), w, h, w);
  ASSERT_EQ(gap.size(), 4u);
  // The blended piece now runs from row 30 through the clear row 100, which is 71 rows. Rows 40 to
  // 99 are opaque but lie above the gap, so they are blended too; the opaque piece starts below
  // it.
  EXPECT_EQ(gap[0].rect.h, 71);
  EXPECT_EQ(gap[1].rect.y, 101);
  // Not worth it: a picture blended all over, and a small one.
  std::vector<std::uint32_t> haze(w * h, 0x80FFFFFFu);
  EXPECT_TRUE(engine::ScaledCopies::cut(haze.data(), w, h, w).empty());
  // Same pixels and row length, but just the top-left 100x100 of them: here the size alone makes
  // cutting pointless.
  EXPECT_TRUE(engine::ScaledCopies::cut(argb.data(), 100, 100, w).empty());
}

TEST(ScaledCopiesTest, ACopyDrawnInPiecesLooksAsTheWholeScaledPictureDid) {
  testing_support::TempFolder folder;
  engine::Engine e(testing_support::softwareWindowOptions(folder.path(), 400, 240));
  auto* sdl = dynamic_cast<engine::SdlRenderer*>(&e.renderer());
  ASSERT_NE(sdl, nullptr);
  const auto texture = hills();
  // The second place scales 5 times across and 9 times down, so the pieces are also checked when
  // the two factors differ and the window cuts them off.
  const engine::Rect places[] = {{20.0f, 30.0f, 320.0f, 160.0f}, {250.5f, 100.25f, 200.0f, 180.0f}};  // the second past the edges
  std::vector<std::vector<std::uint32_t>> frames;
  for (int frame = 0; frame < 3; ++frame) {
    e.renderer().beginFrame(engine::Color{0.2f, 0.2f, 0.3f, 1});
    // Without this yellow, a clear part wrongly copied as opaque could be hard to tell from the
    // plain background.
    e.renderer().fillRect({0, 0, 200, 120}, {0.9f, 0.8f, 0.1f, 1});  // something under the clear sky
    for (const engine::Rect& at : places) e.renderer().drawTexture(*texture, at);
    frames.push_back(e.renderer().readPixels());
    e.renderer().present();
  }
  EXPECT_EQ(sdl->scaledCopies(), 2u);
  ASSERT_EQ(frames[0].size(), frames[2].size());
  int differing = 0;
  for (size_t i = 0; i < frames[0].size(); ++i)
    if (channelGap(frames[0][i], frames[2][i]) > 2) ++differing;
  EXPECT_LT(differing, static_cast<int>(frames[0].size() / 50)) << differing << " pixels differ";
  // The sky shows what is under it; the hills cover it.
  const std::uint32_t sky = frames[2][static_cast<size_t>(35 * 400 + 25)];
  // Pixel (30, 180) comes from picture pixel (1, 18), well below the ridge, so the solid colour
  // must hide what is under it.
  const std::uint32_t ground = frames[2][static_cast<size_t>(180 * 400 + 30)];
  EXPECT_LE(channelGap(sky, frames[2][static_cast<size_t>(5 * 400 + 5)]), 2);
  EXPECT_LE(channelGap(ground, 0x306020FFu), 2);
}

TEST(ScaledCopiesTest, SizesThatChangeEveryFrameMakeNoCopiesAndGoneTexturesLoseTheirs) {
  testing_support::TempFolder folder;
  engine::Engine e(testing_support::softwareWindowOptions(folder.path(), 100, 100));
  auto* sdl = dynamic_cast<engine::SdlRenderer*>(&e.renderer());
  ASSERT_NE(sdl, nullptr);
  auto texture = quarters();
  for (int frame = 0; frame < 10; ++frame) {
    e.renderer().beginFrame(engine::Color::black());
    // The sizes run from 20 to 29 and none comes twice; the 30 used below is new as well, so its
    // copy comes from those two draws alone.
    e.renderer().drawTexture(*texture, {0, 0, 20.0f + frame, 20.0f + frame});  // a zoom
    e.renderer().present();
  }
  EXPECT_EQ(sdl->scaledCopies(), 0u);
  for (int frame = 0; frame < 2; ++frame) {
    e.renderer().beginFrame(engine::Color::black());
    e.renderer().drawTexture(*texture, {0, 0, 30, 30});
    e.renderer().present();
  }
  EXPECT_EQ(sdl->scaledCopies(), 1u);
  texture.reset();
  // An empty frame runs between dropping the texture and reading the count, so the copies have to
  // be gone by the end of that frame.
  e.renderer().beginFrame(engine::Color::black());
  e.renderer().present();
  EXPECT_EQ(sdl->scaledCopies(), 0u);
}

}  // namespace

namespace {

TEST(ScaledCopiesTest, ALargeBlendedFillDarkensAsSdlsFillDoes) {
  testing_support::TempFolder folder;
  engine::Engine e(testing_support::softwareWindowOptions(folder.path(), 320, 320));
  const engine::Color dark{0.02f, 0.03f, 0.1f, 0.6f};
  std::vector<std::vector<std::uint32_t>> shots;
  for (const engine::Rect& at : {engine::Rect{10, 10, 40, 40}, engine::Rect{0, 0, 320, 320}}) {
    e.renderer().beginFrame(engine::Color{0.8f, 0.6f, 0.4f, 1});
    e.renderer().fillRect(at, dark);  // the small one through SDL's fill, the large one as a copy
    shots.push_back(e.renderer().readPixels());
    e.renderer().present();
  }
  // Pixel (20, 20) is inside both fills and over the same background, so the two ways can be
  // compared directly.
  const std::uint32_t bySdl = shots[0][static_cast<size_t>(20 * 320 + 20)];
  const std::uint32_t byCopy = shots[1][static_cast<size_t>(20 * 320 + 20)];
  EXPECT_LE(channelGap(bySdl, byCopy), 2) << std::hex << bySdl << " " << byCopy;
  // Opposite corners must match, or the large fill left part of the window out.
  EXPECT_EQ(channelGap(shots[1][0], shots[1][static_cast<size_t>(319 * 320 + 319)]), 0);  // all of it
  const std::uint32_t untouched = shots[0][static_cast<size_t>(200 * 320 + 200)];
  // Red shows the darkening best: 204 under a fill of 5 at alpha 0.6 comes to about 85, a gap of
  // roughly 119.
  EXPECT_GT(channelGap(untouched, byCopy), 100);  // and it did darken
}

TEST(ScaledCopiesTest, OpaqueFillsWriteWhatSdlsBlendedFillWrote) {
  testing_support::TempFolder folder;
  engine::Engine e(testing_support::softwareWindowOptions(folder.path(), 160, 120));
  auto* sdl = dynamic_cast<engine::SdlRenderer*>(&e.renderer());
  ASSERT_NE(sdl, nullptr);
  // Cells as the tile drawer gives them (a pixel wider, overlapping), and odd ones.
  const engine::Rect cells[] = {{3.0f, 4.0f, 33.0f, 33.0f},  {35.0f, 4.0f, 33.0f, 33.0f}, {10.6f, 50.3f, 20.7f, 9.2f},
                                {-5.0f, 100.0f, 30.0f, 40.0f}, {150.5f, -3.0f, 20.0f, 20.0f}, {60.0f, 60.0f, 0.4f, 8.0f}};
  const engine::Color colours[] = {{0.43f, 0.33f, 0.23f, 1}, {0.66f, 0.85f, 0.94f, 1}, {1, 1, 1, 1},
                                   {0, 0, 0, 1},             {0.2f, 0.9f, 0.1f, 1},    {0.5f, 0.5f, 0.5f, 1}};
  std::vector<std::vector<std::uint32_t>> shots;
  for (int way = 0; way < 2; ++way) {
    e.renderer().beginFrame(engine::Color{0.2f, 0.3f, 0.4f, 1});
    e.renderer().fillRect({0, 0, 100, 60}, {0.9f, 0.1f, 0.5f, 0.5f});  // something to cover
    for (size_t i = 0; i < std::size(cells); ++i) {
      if (way == 0) {
        e.renderer().fillRect(cells[i], colours[i]);
      } else {  // SDL's own blended fill
        const engine::Color c = colours[i];
        // Blend mode and colour are set anew before each fill, so this way of drawing does not
        // depend on state left by the renderer's own calls.
        SDL_SetRenderDrawBlendMode(sdl->sdl(), SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(sdl->sdl(), c.r8(), c.g8(), c.b8(), c.a8());
        const SDL_FRect at{cells[i].x, cells[i].y, cells[i].w, cells[i].h};
        SDL_RenderFillRectF(sdl->sdl(), &at);
      }
    }
    shots.push_back(e.renderer().readPixels());
    e.renderer().present();
  }
  ASSERT_EQ(shots[0].size(), shots[1].size());
  size_t differing = 0;
  for (size_t i = 0; i < shots[0].size(); ++i) differing += shots[0][i] != shots[1][i];
  // Opaque fills have no blending to round, so the two pictures must be equal to the pixel, with
  // no tolerance as in the scaling tests.
  EXPECT_EQ(differing, 0u);
  // A pixel in the first cell against one of bare background: two pictures with nothing drawn
  // would also be equal.
  EXPECT_NE(shots[0][static_cast<size_t>(20 * 160 + 20)], shots[0][static_cast<size_t>(119 * 160 + 100)]);
}

}  // namespace

namespace {

TEST(TextCacheTest, ALineDrawnAgainStaysWhileOthersComeAndGo) {
  engine::NullRenderer renderer(320, 200);
  engine::TextRenderer text(renderer);
  const engine::TexturePtr kept = text.line("Spirit stones", 14);
  if (!kept) GTEST_SKIP() << "no font";
  const engine::TexturePtr dropped = text.line("Passing line", 14);
  // The first line is asked for again at every hundredth step, so at most a hundred others come
  // between two uses. "Passing line" is left alone through all 600.
  for (int n = 0; n < 600; ++n) {
    text.line("line " + std::to_string(n), 14);
    if (n % 100 == 0) {
      EXPECT_EQ(text.line("Spirit stones", 14), kept);  // used again: the newest
    }
  }
  EXPECT_EQ(text.line("Spirit stones", 14), kept);
  // The test still holds the old texture, so a newly made one cannot share its address and a
  // different pointer really means the line was drawn anew.
  EXPECT_NE(text.line("Passing line", 14), dropped) << "the oldest unused line went";
}

}  // namespace
