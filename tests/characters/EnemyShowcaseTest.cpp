// The skills scene's monsters under the dummy renderer: each monster skill
// and each beam strikes the dummies, and the enemy page shows every kind.
// Set CULTIVATION_ART_DIR to keep the screenshots.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "art/ArtPreview.h"
#include "characters/EnemyDatabase.h"
#include "characters/enemyShowcase.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "model/StatsObject.h"
#include "skills/lineProjectile.h"
#include "skills/skillShowcase.h"
#include "skills/trainingGround.h"
#include "support/Screenshots.h"
#include "support/TestSupport.h"
#include "game/objectPool.h"

namespace {

// Writes a picture only when the environment variable is set and not empty. The image is fixed at
// 800 by 600, so both tests assert the pixel count before they call this.
void keep(const std::vector<std::uint32_t>& pixels, const char* name) {
  if (const char* dir = std::getenv("CULTIVATION_ART_DIR"); dir && *dir) {
    art::Image shot(800, 600);
    shot.rgba = pixels;
    art::ArtPreview::savePng(shot, std::filesystem::path(dir) / name);
  }
}

TEST(EnemyShowcaseTest, MonstersFireEverySkillAndTheCasterEveryBeamAtTheDummies) {
  testing_support::TempFolder folder;
  engine::Engine engine(testing_support::softwareWindowOptions(folder.path(), 800, 600));
  // The capture starts before the scene is loaded, so a skill that fails to start at any later
  // point in the test shows up in the check on the log.
  engine::LogCapture log;
  skillShowcase::registerScene(engine.scene());
  ASSERT_TRUE(engine.scene().loadNow(skillShowcase::kSceneName));
  std::vector<std::uint32_t> pixels;
  bool take = false;
  engine.addDrawPass(5000, [&](engine::Renderer& r) {
    if (take) pixels = r.readPixels();
  });
  engine.step(1.0f / 30.0f);
  auto* range = engine.scene().findObjectOfType<enemyShowcase::enemyRange>();
  ASSERT_NE(range, nullptr);
  ASSERT_EQ(range->shooters.size(), 4u);
  int beams = 0;
  // Runs until the monsters have finished one round, with 600 steps of 1/30 s, or 20 s of game
  // time, as the limit.
  for (int n = 0; n < 600 && range->rounds < 1; ++n) {
    // Set before the step because the draw pass reads it during the step. The empty check ends the
    // capture after one picture, taken once "chain" has been fired.
    take = range->fired.count("chain") && pixels.empty();
    engine.step(1.0f / 30.0f);
    // Beams go back to their pool, so the count is sampled after each step and the peak is kept.
    beams = std::max(beams, objectPool::sharedI->linePool->OutForDuty);
  }
  EXPECT_EQ(range->fired, (std::set<std::string>{"eForward", "eLineTarget", "eOnlySprite", "eToTarget", "chain", "ice",
                                                 "bolt"}));
  EXPECT_GE(beams, 3) << "the chain over four dummies is three beams at once";
  for (auto* d : range->ground->dummies) EXPECT_LT(d->getStats()->gethpratio(), 1.0f) << d->gameObject().name;
  EXPECT_FALSE(log.contains("couldn't be started"));
  ASSERT_EQ(pixels.size(), 800u * 600u);
  // Looks at the first 240 rows of 800 pixels. The size assertion above must come first, as this
  // range would run past the end of an empty picture. More than 30 colours rules out a flat
  // background.
  std::set<std::uint32_t> colours(pixels.begin(), pixels.begin() + 800 * 240);
  EXPECT_GT(colours.size(), 30u);
  keep(pixels, "monsters.png");
}

TEST(EnemyShowcaseTest, TheEnemyPageShowsEveryKindWithItsNameLevelAndBossMark) {
  testing_support::TempFolder folder;
  engine::Engine engine(testing_support::softwareWindowOptions(folder.path(), 800, 600));
  skillShowcase::registerScene(engine.scene());
  ASSERT_TRUE(engine.scene().loadNow(skillShowcase::kSceneName));
  std::vector<std::uint32_t> pixels;
  // Reads the picture back on every frame, so after a step `pixels` holds the frame just drawn.
  engine.addDrawPass(5000, [&](engine::Renderer& r) { pixels = r.readPixels(); });
  engine.step(1.0f / 30.0f);
  auto* page = engine.scene().findObjectOfType<enemyShowcase::enemyCatalogue>();
  ASSERT_NE(page, nullptr);
  engine.step(1.0f / 30.0f);
  // A copy, because the next steps overwrite `pixels`; it is the baseline for counting what the
  // page changes.
  const std::vector<std::uint32_t> listShown = pixels;
  page->shown = true;
  for (int n = 0; n < 3; ++n) engine.step(1.0f / 30.0f);
  ASSERT_NE(page->database.get(), nullptr);
  const auto& kinds = page->database->getDatabase();
  ASSERT_EQ(page->entries().size(), kinds.size());
  ASSERT_GE(kinds.size(), 10u);
  for (size_t n = 0; n < kinds.size(); ++n) {
    // Entries are matched to the database by index, so the page has to keep the database's order.
    const auto& e = page->entries()[n];
    SCOPED_TRACE(kinds[n].enemyName);
    EXPECT_FALSE(e.name.empty());
    EXPECT_NE(e.name, kinds[n].enemyName) << "the name is the text, not the key";
    EXPECT_NE(e.level.find(std::to_string(kinds[n].lv)), std::string::npos);
    EXPECT_EQ(e.isBoss, kinds[n].isBoss);
    EXPECT_EQ(!e.boss.empty(), kinds[n].isBoss);
    EXPECT_NE(e.figure, nullptr);
  }
  ASSERT_EQ(pixels.size(), 800u * 600u);
  size_t changed = 0;
  // Rows 300 to 599 hold 240,000 pixels; more than 80,000 of them, a third, must differ from the
  // frame taken before the page was opened.
  for (size_t n = 800 * 300; n < pixels.size(); ++n) changed += pixels[n] != listShown[n];
  EXPECT_GT(changed, 800u * 100u) << "the page covers the skills list";
  std::set<std::uint32_t> colours(pixels.begin() + 800 * 300, pixels.end());
  EXPECT_GT(colours.size(), 40u) << "figures and texts";
  keep(pixels, "enemies.png");
}

}  // namespace
