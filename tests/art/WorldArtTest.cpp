/*
 * Loads the world's pictures through the shared SpriteLibrary, from the paths WorldArt gives, and
 * checks them as sprites. Size, pivot and proportions come from the sprite itself, while the
 * number of distinct pixel values in its texture tells a drawn picture from a flat fill.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "art/WorldArt.h"
#include "engine/render/SpriteLibrary.h"

namespace {

// Every tile and prop of the world is a drawn picture: a tile fills one
// world cell, a prop stands on its bottom edge, and none is a flat colour.
TEST(WorldArtTest, EveryTileAndPropIsADrawnPicture) {
  engine::SpriteLibrary& sprites = engine::SpriteLibrary::shared();
  // One tile for each pair of region and ground part, plus eight outside that grid: 5 regions with
  // 3 parts would give 23.
  EXPECT_EQ(art::WorldArt::tileNames().size(),
            art::WorldArt::regionNames().size() * art::WorldArt::groundParts().size() + 8);
  for (const std::string& name : art::WorldArt::tileNames()) {
    const engine::SpritePtr tile = sprites.sprite(art::WorldArt::tilePath(name));
    ASSERT_NE(tile, nullptr) << name;
    EXPECT_FLOAT_EQ(tile->size().x, 1.0f) << name;
    EXPECT_FLOAT_EQ(tile->size().y, 1.0f) << name;
    const auto& pixels = tile->texture->pixels();
    EXPECT_GE(std::set<std::uint32_t>(pixels.begin(), pixels.end()).size(), 4u) << name;
  }
  for (const std::string& name : art::WorldArt::propNames()) {
    const engine::SpritePtr prop = sprites.sprite(art::WorldArt::propPath(name));
    ASSERT_NE(prop, nullptr) << name;
    EXPECT_FLOAT_EQ(prop->pivot.y, 0.0f) << name << " stands on its bottom edge";
    const auto& pixels = prop->texture->pixels();
    EXPECT_GE(std::set<std::uint32_t>(pixels.begin(), pixels.end()).size(), 4u) << name;
  }
}

TEST(WorldArtTest, TheTitleAndLoadingPictureIsAPaintedStreet) {
  const engine::SpritePtr back = engine::SpriteLibrary::shared().sprite(art::WorldArt::backdropPath());
  ASSERT_NE(back, nullptr);
  // Multiplying crosswise avoids a rounded quotient: 1280 by 720 gives 11520 on both sides.
  EXPECT_EQ(back->rect.w * 9, back->rect.h * 16) << "sixteen by nine, like the window";
  const auto& pixels = back->texture->pixels();
  EXPECT_GT(std::set<std::uint32_t>(pixels.begin(), pixels.end()).size(), 200u);
}

}  // namespace
