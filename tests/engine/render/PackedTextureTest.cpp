// Art kept packed (its clear blocks not stored) gives back every pixel,
// answers what is opaque as before, and draws the same picture on the
// software renderer; the pixels it unpacks for a drawing go again.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "support/Screenshots.h"
#include "support/TestSupport.h"

namespace {

// Two frames of a figure sheet, 46x37 (no whole number of blocks): mostly
// clear, a solid body, a soft edge, a clear pixel with colour left in it.
std::vector<std::uint32_t> figures(int& w, int& h) {
  w = 46, h = 37;
  std::vector<std::uint32_t> rgba(static_cast<size_t>(w * h), 0u);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int fx = x % 23;
      std::uint32_t c = 0;
      if (fx >= 8 && fx < 15 && y >= 10 && y < 30) c = x < 23 ? 0xC04020FFu : 0x2040C0FFu;
      else if (fx >= 7 && fx < 16 && y >= 9 && y < 31) c = 0x10101060u;
      rgba[static_cast<size_t>(y * w + x)] = c;
    }
  rgba[static_cast<size_t>(36 * w + 45)] = 0xFFFFFF00u;  // the last corner: clear, but not zero
  return rgba;
}

std::shared_ptr<engine::Texture> packedFigures() {
  int w = 0, h = 0;
  auto texture = std::make_shared<engine::Texture>(w, h, figures(w, h));
  texture->pack();
  return texture;
}

TEST(PackedTextureTest, APackedPictureGivesBackEveryPixelAndItsOpaqueParts) {
  int w = 0, h = 0;
  const std::vector<std::uint32_t> original = figures(w, h);
  const engine::Texture plain(w, h, original);
  const auto packed = packedFigures();
  ASSERT_TRUE(packed->isPacked());
  EXPECT_LT(packed->pixelBytes(), original.size() * 4 * 3 / 4);
  for (int y = -1; y <= h; ++y)
    for (int x = -1; x <= w; ++x) ASSERT_EQ(packed->pixelAt(x, y), plain.pixelAt(x, y)) << x << "," << y;
  EXPECT_EQ(packed->pixels(), original);
  packed->releasePixels();
  EXPECT_TRUE(packed->hasPixels());
  EXPECT_LT(packed->pixelBytes(), original.size() * 4 * 3 / 4);
  EXPECT_EQ(packed->pixels(), original);  // unpacked again
  packed->releasePixels();
  const engine::RectInt parts[] = {{8, 10, 7, 20}, {31, 12, 7, 5}, {7, 9, 9, 22}, {0, 0, 8, 8}, {0, 0, 46, 37}, {30, 29, 8, 1}};
  for (const engine::RectInt& part : parts)
    EXPECT_EQ(packed->isOpaque(&part), plain.isOpaque(&part)) << part.x << "," << part.y << " " << part.w << "x" << part.h;
  EXPECT_FALSE(packed->isOpaque());
}

TEST(PackedTextureTest, PicturesThatWouldNotShrinkAreLeftAsTheyAre) {
  // An opaque gradient: no block clear, no two alike.
  std::vector<std::uint32_t> gradient(32 * 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 32; ++x) gradient[static_cast<size_t>(y * 32 + x)] = engine::packRgba(x * 8, y * 16, 40, 255);
  engine::Texture opaque(32, 16, gradient);
  opaque.pack();
  EXPECT_FALSE(opaque.isPacked());
  EXPECT_TRUE(opaque.isOpaque());
  // Blocks of 8x8: one drawn pixel, of its own colour, in each keeps every block.
  std::vector<std::uint32_t> dotted(32 * 16, 0u);
  for (int y = 0; y < 16; y += 8)
    for (int x = 0; x < 32; x += 8) dotted[static_cast<size_t>(y * 32 + x + 3)] = engine::packRgba(x * 8, y * 16, 0, 255);
  engine::Texture sparse(32, 16, dotted);
  sparse.pack();
  EXPECT_FALSE(sparse.isPacked());
  EXPECT_EQ(sparse.pixels(), dotted);
}

TEST(PackedTextureTest, BlocksDrawnAlikeAreStoredOnce) {
  // A tiled floor: every 8x8 block the same, but one.
  std::vector<std::uint32_t> floor(64 * 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) floor[static_cast<size_t>(y * 64 + x)] = (x + y) % 8 < 4 ? 0x806040FFu : 0x604020FFu;
  floor[static_cast<size_t>(40 * 64 + 17)] = 0xFFFFFFFFu;
  engine::Texture tiles(64, 64, floor);
  tiles.pack();
  ASSERT_TRUE(tiles.isPacked());
  EXPECT_LE(tiles.pixelBytes(), (2u * 64u + 64u) * 4u);  // two blocks and the table
  EXPECT_EQ(tiles.pixels(), floor);
}

TEST(PackedTextureTest, ThePackedSheetDrawsThePictureItDidUnpacked) {
  testing_support::TempFolder folder;
  // The plain sheet is drawn in the left half, the packed one in the right.
  constexpr int kHalf = 200;
  engine::Engine e(testing_support::softwareWindowOptions(folder.path(), 2 * kHalf, 120));
  int w = 0, h = 0;
  const auto plain = std::make_shared<engine::Texture>(w, h, figures(w, h));
  const auto packed = packedFigures();
  const engine::RectInt second{23, 0, 23, 37};
  struct Draw {
    engine::Rect at;
    const engine::RectInt* source;
    bool flipX;
    float angle;
    engine::Color tint;
  };
  const Draw draws[] = {
      {{4.0f, 4.0f, 46.0f, 37.0f}, nullptr, false, 0.0f, engine::Color::white()},  // as it is
      {{60.5f, 10.25f, 37.0f, 59.5f}, &second, true, 0.0f, engine::Color::white()},  // scaled, mirrored
      {{110.0f, 20.0f, 46.0f, 74.0f}, &second, false, 25.0f, engine::Color{1, 0.5f, 1, 0.8f}},  // turned, tinted
      {{20.0f, 90.0f, 92.0f, 74.0f}, nullptr, false, 0.0f, engine::Color::white()},  // past the bottom
  };
  // The first frame draws from SDL's copy, the later ones from the kept scaled and turned copies.
  for (int n = 0; n < 3; ++n) {
    e.renderer().beginFrame(engine::Color{0.3f, 0.6f, 0.3f, 1});
    for (const Draw& d : draws)
      for (int half = 0; half < 2; ++half) {
        engine::DrawOptions options;
        options.source = d.source;
        options.flipX = d.flipX;
        options.angleDegrees = d.angle;
        options.tint = d.tint;
        engine::Rect at = d.at;
        at.x += static_cast<float>(half * kHalf);
        e.renderer().drawTexture(half == 0 ? *plain : *packed, at, options);
      }
    const std::vector<std::uint32_t> pixels = e.renderer().readPixels();
    e.renderer().present();
    ASSERT_EQ(pixels.size(), static_cast<size_t>(2 * kHalf * 120));
    int differing = 0, drawn = 0;
    for (int y = 0; y < 120; ++y)
      for (int x = 0; x < kHalf; ++x) {
        const std::uint32_t left = pixels[static_cast<size_t>(y * 2 * kHalf + x)];
        const std::uint32_t right = pixels[static_cast<size_t>(y * 2 * kHalf + kHalf + x)];
        differing += left != right ? 1 : 0;
        drawn += left != pixels[0] ? 1 : 0;
      }
    EXPECT_EQ(differing, 0) << "frame " << n;
    EXPECT_GT(drawn, 1000) << "frame " << n;
  }
  // The pixels it unpacked for SDL's copy went again.
  EXPECT_TRUE(packed->isPacked());
  EXPECT_LT(packed->pixelBytes(), static_cast<size_t>(w * h) * 4 * 3 / 4);
}

TEST(PackedTextureTest, ATextureMadeByTheSoftwareRendererReadsItsPixelsBackFromSdlsCopy) {
  testing_support::TempFolder folder;
  constexpr int kHalf = 150;
  engine::Engine e(testing_support::softwareWindowOptions(folder.path(), 2 * kHalf, 100));
  int w = 0, h = 0;
  const std::vector<std::uint32_t> original = figures(w, h);
  const engine::TexturePtr made = e.renderer().createTexture(w, h, original);
  ASSERT_TRUE(made->hasPixels());
  EXPECT_EQ(made->pixelBytes(), 0u);  // none of its own
  EXPECT_FALSE(made->isOpaque());
  const engine::RectInt body{8, 10, 7, 20};
  EXPECT_TRUE(made->isOpaque(&body));
  EXPECT_EQ(made->pixelAt(10, 12), original[static_cast<size_t>(12 * w + 10)]);
  EXPECT_EQ(made->pixels(), original);
  made->releasePixels();
  EXPECT_EQ(made->pixelBytes(), 0u);
  // Drawn scaled (its scaled copy made from the pixels read back) and as it is, beside a plain one.
  const auto plain = std::make_shared<engine::Texture>(w, h, original);
  for (int n = 0; n < 3; ++n) {
    e.renderer().beginFrame(engine::Color{0.2f, 0.2f, 0.5f, 1});
    for (int half = 0; half < 2; ++half) {
      const engine::Texture& texture = half == 0 ? *plain : *made;
      const float x = static_cast<float>(half * kHalf);
      e.renderer().drawTexture(texture, {x + 3.0f, 3.0f, static_cast<float>(w), static_cast<float>(h)});
      e.renderer().drawTexture(texture, {x + 55.5f, 20.0f, 80.0f, 64.5f});
    }
    const std::vector<std::uint32_t> pixels = e.renderer().readPixels();
    e.renderer().present();
    int differing = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < kHalf; ++x)
        differing += pixels[static_cast<size_t>(y * 2 * kHalf + x)] != pixels[static_cast<size_t>(y * 2 * kHalf + kHalf + x)];
    EXPECT_EQ(differing, 0) << "frame " << n;
    EXPECT_EQ(made->pixelBytes(), 0u) << "frame " << n;
  }
}

TEST(PackedTextureTest, ALargeSheetIsDrawnFromCopiesOfItsFramesAlone) {
  testing_support::TempFolder folder;
  constexpr int kHalf = 200;
  engine::Engine e(testing_support::softwareWindowOptions(folder.path(), 2 * kHalf, 120));
  auto* sdl = dynamic_cast<engine::SdlRenderer*>(&e.renderer());
  ASSERT_NE(sdl, nullptr);
  // A sheet of 8x8 frames of 46x37, each frame the figures picture; and that frame alone.
  int w = 0, h = 0;
  const std::vector<std::uint32_t> frame = figures(w, h);
  std::vector<std::uint32_t> pixels(static_cast<size_t>(8 * w * 8 * h), 0u);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) pixels[static_cast<size_t>((3 * h + y) * 8 * w + 5 * w + x)] = frame[static_cast<size_t>(y * w + x)];
  const auto sheet = std::make_shared<engine::Texture>(8 * w, 8 * h, pixels);
  const auto alone = std::make_shared<engine::Texture>(w, h, frame);
  const engine::RectInt inSheet{5 * w, 3 * h, w, h};
  const engine::RectInt whole{0, 0, w, h};
  struct Draw {
    engine::Rect at;
    bool flipX;
    float angle;
  };
  const Draw draws[] = {{{4.0f, 4.0f, 46.0f, 37.0f}, false, 0.0f},
                        {{60.5f, 10.25f, 69.0f, 55.5f}, true, 0.0f},
                        {{130.0f, 30.0f, 46.0f, 37.0f}, false, 30.0f}};
  for (int n = 0; n < 3; ++n) {
    e.renderer().beginFrame(engine::Color{0.4f, 0.3f, 0.3f, 1});
    for (const Draw& d : draws)
      for (int half = 0; half < 2; ++half) {
        engine::DrawOptions options;
        options.source = half == 0 ? &whole : &inSheet;
        options.flipX = d.flipX;
        options.angleDegrees = d.angle;
        engine::Rect at = d.at;
        at.x += static_cast<float>(half * kHalf);
        e.renderer().drawTexture(half == 0 ? *alone : *sheet, at, options);
      }
    const std::vector<std::uint32_t> seen = e.renderer().readPixels();
    e.renderer().present();
    int differing = 0;
    for (int y = 0; y < 120; ++y)
      for (int x = 0; x < kHalf; ++x)
        differing += seen[static_cast<size_t>(y * 2 * kHalf + x)] != seen[static_cast<size_t>(y * 2 * kHalf + kHalf + x)];
    EXPECT_EQ(differing, 0) << "frame " << n;
  }
  // Only the small picture was copied whole; the sheet never was.
  EXPECT_EQ(sdl->heldCopies(), 1u);
}

TEST(PackedTextureTest, TheLibraryKeepsTheTexturesOfItsSheetsPacked) {
  engine::SpriteLibrary library;
  library.addGenerator("Test/made", [] {
    int w = 0, h = 0;
    auto texture = std::make_shared<engine::Texture>(w, h, figures(w, h));
    return engine::SpriteSheet{engine::makeSprite("0", texture), engine::makeSprite("1", texture)};
  });
  int w = 0, h = 0;
  library.addSprite("Test/given", engine::makeSprite("given", std::make_shared<engine::Texture>(w, h, figures(w, h))));
  for (const char* path : {"Test/made", "Test/given"}) {
    const engine::TexturePtr texture = library.texture(path);
    ASSERT_NE(texture, nullptr) << path;
    EXPECT_TRUE(texture->isPacked()) << path;
    EXPECT_EQ(texture->pixels(), figures(w, h)) << path;
  }
}

TEST(PackedTextureTest, ALargeSeeThroughFillCoversItsRectangleEvenly) {
  testing_support::TempFolder folder;
  engine::Engine e(testing_support::softwareWindowOptions(folder.path(), 400, 300));
  // Bands of a fixed height are copied down the fill: the last one is cut short.
  const engine::Rect fill{10.0f, 7.0f, 333.0f, 277.0f};
  e.renderer().beginFrame(engine::Color::black());
  e.renderer().fillRect(fill, engine::Color{1.0f, 1.0f, 1.0f, 0.5f});
  const std::vector<std::uint32_t> pixels = e.renderer().readPixels();
  e.renderer().present();
  ASSERT_EQ(pixels.size(), 400u * 300u);
  const std::uint32_t inside = pixels[static_cast<size_t>(7 * 400 + 10)];
  EXPECT_GT((inside >> 24) & 0xFF, 100u);
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 400; ++x) {
      const bool in = x >= 10 && x < 343 && y >= 7 && y < 284;
      ASSERT_EQ(pixels[static_cast<size_t>(y * 400 + x)], in ? inside : 0x000000FFu) << x << "," << y;
    }
}

}  // namespace
