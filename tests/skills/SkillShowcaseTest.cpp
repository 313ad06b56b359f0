/*
 * Drives the skills scene by hand, one fixed time step after another, and judges it by what the
 * frames and the object pools show. Each test opens its own window, registers a draw pass that
 * copies the finished frame into a local buffer, and steps the engine, because scene state, pool
 * counts and pixels change only while it steps. The later tests find the training ground in the
 * scene, let it act or tell it to cast, and gather peaks and sets over many steps, since a shot or
 * spark may be gone again by the last one. A step count bounds each wait, so a scene that stalls
 * ends in a failed expectation instead of a hang.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "art/ArtPreview.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "skills/oneSkill.h"
#include "skills/skillShowcase.h"
#include "skills/decoration.h"
#include "skills/projectile.h"
#include "skills/trainingGround.h"
#include "skills/trainingSwordsman.h"
#include "skills/swordBoxBody.h"
#include "skills/atk.h"
#include "model/StatsObject.h"
#include "game/objectPool.h"
#include "support/Screenshots.h"
#include "support/TestSupport.h"

namespace {

// The skills scene open in a window of that size under the dummy driver.
struct showcaseWindow {
  explicit showcaseWindow(int width = 800, int height = 600)
      : engine(testing_support::softwareWindowOptions(folder.path(), width, height)) {
    skillShowcase::registerScene(engine.scene());
    // The result is stored for the test to assert on, because a fatal gtest assertion returns from
    // its function and cannot be used in a constructor.
    opened = engine.scene().loadNow(skillShowcase::kSceneName);
  }
  // Must stay declared before the engine: members are built in this order and the engine's options
  // take the folder's path. Destruction runs in reverse, so the folder also outlives the engine.
  testing_support::TempFolder folder;
  engine::Engine engine;
  bool opened = false;
};

// Keeps the picture under CULTIVATION_ART_DIR, when that is set.
void keepPicture(const std::vector<std::uint32_t>& pixels, int width, int height, const std::string& name) {
  // An unset variable and an empty one both mean that no picture is written.
  if (const char* dir = std::getenv("CULTIVATION_ART_DIR"); dir && *dir) {
    art::Image shot(width, height);
    shot.rgba = pixels;
    art::ArtPreview::savePng(shot, std::filesystem::path(dir) / name);
  }
}

// The skills scene in a window under the dummy driver: every definition is
// listed with its texts; set CULTIVATION_ART_DIR to keep a screenshot.
TEST(SkillShowcaseTest, ListsEverySkillWithItsTextsAndDrawsThem) {
  // Created before the window so that it also hears what is logged while the scene loads; the
  // check for missing texts below depends on that.
  engine::LogCapture log;
  showcaseWindow window;
  ASSERT_TRUE(window.opened);
  engine::Engine& engine = window.engine;
  std::vector<std::uint32_t> pixels;
  // Each frame overwrites the buffer, so after the loop it holds the last of the five.
  engine.addDrawPass(5000, [&](engine::Renderer& r) { pixels = r.readPixels(); });
  for (int n = 0; n < 5; ++n) engine.step(1.0f / 60.0f);

  const auto* catalogue = engine.scene().findObjectOfType<skillShowcase::skillCatalogue>();
  ASSERT_NE(catalogue, nullptr);
  ASSERT_GE(catalogue->entries().size(), 62u);
  for (const auto& e : catalogue->entries()) {
    SCOPED_TRACE(e.definition->skillName);
    EXPECT_NE(e.name, e.definition->skillName) << "the name is the text, not the key";
    EXPECT_FALSE(e.kind.empty());
    EXPECT_NE(e.need.find(std::to_string(e.definition->lvReq)), std::string::npos);
    ASSERT_EQ(e.levels.size(), e.definition->skillOnLevel.size());
    for (size_t n = 0; n < e.levels.size(); ++n) {
      EXPECT_FALSE(e.levels[n].description.empty()) << "level " << n;
      // The last level is exempt from the row check: with three levels, 0 and 1 need a name for
      // every row, while level 2 needs only its description.
      if (n + 1 < e.levels.size()) {
        EXPECT_EQ(e.levels[n].rowNames.size(), e.levels[n].rows.size()) << "level " << n;
      }
    }
  }
  EXPECT_FALSE(log.contains("Missing text"));
  EXPECT_GT(catalogue->contentHeight(), 600.0f * 4) << "a list longer than several screens";

  ASSERT_EQ(pixels.size(), 800u * 600u);
  // A set keeps each colour once, so a frame filled with a single colour would count as 1.
  std::set<std::uint32_t> colours(pixels.begin(), pixels.end());
  EXPECT_GT(colours.size(), 40u) << "icons and text, not a flat fill";
  keepPicture(pixels, 800, 600, "skills.png");
}

// Above the list the caster fires its four kinds of projectile at the
// dummies: each dummy is struck, sparks show and sounds play.
TEST(SkillShowcaseTest, TheTrainingGroundStrikesEveryDummyWithDrawnStatesSparksAndSound) {
  showcaseWindow window;
  ASSERT_TRUE(window.opened);
  engine::Engine& engine = window.engine;
  std::vector<std::uint32_t> pixels;
  // Limits the pixel copy to the frames that are wanted; the draw pass runs on every step and
  // reads this flag.
  bool keep = false;
  engine.addDrawPass(5000, [&](engine::Renderer& r) {
    if (keep) pixels = r.readPixels();
  });
  engine.step(1.0f / 30.0f);
  auto* ground = engine.scene().findObjectOfType<skillShowcase::trainingGround>();
  ASSERT_NE(ground, nullptr);
  ASSERT_EQ(ground->dummies.size(), 4u);
  std::vector<bool> struck(4, false);
  std::set<projectileType> states;
  int sparks = 0;
  int sounds = 0;
  // At most 240 steps of 1/30 s, which is 8 seconds of scene time, and fewer once the fifth cast
  // has begun.
  for (int n = 0; n < 240 && ground->casts < 5; ++n) {
    // Decided before the step, because the draw pass runs inside it. The empty buffer makes this
    // true for one frame only, the first drawn after the fourth cast was counted.
    keep = ground->casts == 4 && pixels.empty();
    engine.step(1.0f / 30.0f);
    // Only ever set to true, so a dummy whose health is full again later still counts as struck.
    for (size_t d = 0; d < 4; ++d)
      if (ground->dummies[d]->getStats()->gethpratio() < 1.0f) struck[d] = true;
    // Shots resting in the pool are skipped: only the state of one that is out tells which kind
    // was fired.
    for (const auto& [index, shot] : objectPool::sharedI->pro2Pool->pool)
      if (shot && !shot->isInPool()) states.insert(shot->currentState);
    // The peak is kept because the count falls again as the sparks go back to the pool.
    sparks = std::max(sparks, objectPool::sharedI->decoPool->OutForDuty);
    sounds = std::max(sounds, objectPool::sharedI->auPool->OutForDuty);
  }
  EXPECT_GE(ground->casts, 4);
  for (size_t d = 0; d < 4; ++d) EXPECT_TRUE(struck[d]) << "dummy " << d;
  for (projectileType t : {projectileType::shootDirection, projectileType::fallingSwd, projectileType::explode,
                           projectileType::loikiep})
    EXPECT_TRUE(states.count(t)) << static_cast<int>(t);
  EXPECT_GT(sparks, 0);
  EXPECT_GT(sounds, 0);
  ASSERT_EQ(pixels.size(), 800u * 600u);
  // The first 800 * 240 = 192000 pixels are the top 240 rows. The size assertion before this keeps
  // the iterator range inside the buffer.
  std::set<std::uint32_t> colours(pixels.begin(), pixels.begin() + 800 * 240);
  EXPECT_GT(colours.size(), 20u) << "the ground, its figures and effects above the list";
  keepPicture(pixels, 800, 600, "training.png");
}

// Between its shots the caster uses one active skill of every one-shot kind
// in turn: each puts its blast, sword rain, prison, shot or buff into the
// scene. Set CULTIVATION_ART_DIR to keep a frame of each (active-<kind>.png).
TEST(SkillShowcaseTest, TheCasterUsesEveryKindOfActiveSkillOnTheDummies) {
  showcaseWindow window;
  ASSERT_TRUE(window.opened);
  engine::Engine& engine = window.engine;
  std::vector<std::uint32_t> pixels;
  engine.addDrawPass(5000, [&](engine::Renderer& r) { pixels = r.readPixels(); });
  engine.step(1.0f / 30.0f);
  auto* ground = engine.scene().findObjectOfType<skillShowcase::trainingGround>();
  ASSERT_NE(ground, nullptr);
  ASSERT_EQ(ground->actives().size(), 9u) << "one of each one-shot kind";
  const auto out = [] {
    return objectPool::sharedI->pro2Pool->OutForDuty + objectPool::sharedI->onlySpritePool->OutForDuty;
  };
  for (int turn = 0; turn < 9; ++turn) {
    // Waits up to 60 steps, or 2 seconds, and then goes on even if something is still out; that is
    // why the count is taken again as the baseline below.
    for (int n = 0; n < 60 && out() > 0; ++n) engine.step(1.0f / 30.0f);  // the last cast has cleared
    // The caster may have no buff list yet, which counts as zero buffs.
    const size_t buffs = ground->caster->getBuffL() ? ground->caster->getBuffL()->size() : 0;
    const int before = out();
    atk* used = ground->castActive(turn);
    ASSERT_NE(used, nullptr);
    SCOPED_TRACE(used->skillName);
    // Picks the check after the cast: a buff has to lengthen the caster's list by one, while any
    // other skill has to raise the number of pooled objects that are out.
    const bool buff = dynamic_cast<activeBuff*>(used) != nullptr;
    // Starts from the count straight after the cast, so objects released within the call count
    // even if they are gone after the first step.
    int most = out();
    for (int n = 0; n < 12; ++n) {
      engine.step(1.0f / 30.0f);
      most = std::max(most, out());
    }
    if (buff)
      EXPECT_EQ(ground->caster->getBuffL()->size(), buffs + 1);
    else
      EXPECT_GT(most, before) << "something flies or bursts";
    keepPicture(pixels, 800, 600, "active-" + used->skillName + ".png");
  }
}

// The caster switches on one toggled skill of every kind in turn: each shows
// its circle, lines, swords, shots, flame or ring of thunder, and switching
// it off clears its buff. Set CULTIVATION_ART_DIR to keep a frame of each
// (sequence-<kind>.png).
TEST(SkillShowcaseTest, TheCasterSwitchesEveryKindOfToggledSkillOnAndOff) {
  showcaseWindow window;
  ASSERT_TRUE(window.opened);
  engine::Engine& engine = window.engine;
  std::vector<std::uint32_t> pixels;
  engine.addDrawPass(5000, [&](engine::Renderer& r) { pixels = r.readPixels(); });
  engine.step(1.0f / 30.0f);
  auto* ground = engine.scene().findObjectOfType<skillShowcase::trainingGround>();
  ASSERT_NE(ground, nullptr);
  ASSERT_EQ(ground->sequences().size(), 7u) << "one of each toggled kind";
  // Lines and decorations are counted too, as a toggled skill may show itself through those alone.
  const auto shown = [] {
    const objectPool& p = *objectPool::sharedI;
    return p.pro2Pool->OutForDuty + p.onlySpritePool->OutForDuty + p.linePool->OutForDuty + p.decoPool->OutForDuty;
  };
  for (int turn = 0; turn < 7; ++turn) {
    for (int n = 0; n < 60 && shown() > 0; ++n) engine.step(1.0f / 30.0f);
    const int before = shown();
    // The cast gives null both for no skill and for one of another type, so the assertion below
    // covers the two cases.
    auto* used = dynamic_cast<sequenceSkill*>(ground->switchOnSequence(turn));
    ASSERT_NE(used, nullptr);
    SCOPED_TRACE(used->skillName);
    EXPECT_TRUE(used->activating);
    int most = shown();
    for (int n = 0; n < 30; ++n) {
      engine.step(1.0f / 30.0f);
      most = std::max(most, shown());
    }
    // This kind is not required to take anything out of the pools, so only its switching on and
    // off is checked.
    if (dynamic_cast<GiantTransform*>(used) == nullptr) {
      EXPECT_GT(most, before) << "something shows";
    }
    keepPicture(pixels, 800, 600, "sequence-" + used->skillName + ".png");
    // The same call that would switch the skill on switches it off while it is active. The flag
    // has to drop at once, with no step in between.
    used->activate();
    EXPECT_FALSE(used->activating);
  }
}

// A swordsman and a swordswoman practise beside the dummies: each swings
// the whole chain of its gender, sends its swords, which strike and fly
// home to rest behind it. Set CULTIVATION_ART_DIR to keep a frame of the
// swords in flight (swords.png).
TEST(SkillShowcaseTest, TheSwordsmenSwingTheirChainsAndSendTheirSwordsHome) {
  constexpr int kWidth = 1280, kHeight = 720;
  showcaseWindow window(kWidth, kHeight);
  ASSERT_TRUE(window.opened);
  engine::Engine& engine = window.engine;
  std::vector<std::uint32_t> pixels;
  bool keep = false;
  engine.addDrawPass(5000, [&](engine::Renderer& r) {
    if (keep) pixels = r.readPixels();
  });
  engine.step(1.0f / 30.0f);
  auto* ground = engine.scene().findObjectOfType<skillShowcase::trainingGround>();
  ASSERT_NE(ground, nullptr);
  ASSERT_EQ(ground->swordsmen.size(), 2u);
  // What one swordsman was seen to do over the whole run; sets, because the same swing and sound
  // turn up in many steps.
  struct seen {
    std::set<int> steps;
    std::set<std::string> sounds;
    int mostSent = 0;
    bool homeAgain = false;
  };
  seen what[2];
  for (int n = 0; n < 600; ++n) {
    keep = false;
    for (const auto* c : ground->swordsmen) {
      const swordBoxBody* box = c->equipedRemoteAtk ? c->equipedRemoteAtk->swordList.get() : nullptr;
      if (!box) continue;
      int flying = 0;
      for (const auto& s : box->sword)
        if (s && s->straightOn && s->away) ++flying;
      // Three swords away at once are enough for the picture, which the step below then draws.
      if (flying >= 3 && pixels.empty()) keep = true;
    }
    engine.step(1.0f / 30.0f);
    for (size_t k = 0; k < 2; ++k) {
      const skillShowcase::trainingSwordsman* c = ground->swordsmen[k];
      seen& w = what[k];
      // The swing's frame and sound are read only during an attack of type 0, so values left over
      // from other states do not get into the sets.
      if (c->currentState == controlState::atk && c->equipedAtkType == 0) {
        w.steps.insert(c->equipedMeleeAtk->currentAtkFrame);
        w.sounds.insert(c->currentNormalSwingSound);
      }
      const swordBoxBody& box = *c->equipedRemoteAtk->swordList;
      w.mostSent = std::max(w.mostSent, box.sentSwd);
      // Swords also rest before the first volley, so rest counts as a homecoming only after at
      // least one has been sent.
      if (w.mostSent > 0 && box.activating && box.isAvailable()) {
        // An empty list starts as not resting; otherwise the loop below would pass it without
        // looking at a single sword.
        bool resting = !box.sword.empty();
        for (const auto& s : box.sword) resting = resting && s && !s->isInPool() && !s->away;
        w.homeAgain = w.homeAgain || resting;
      }
    }
    if (what[0].homeAgain && what[1].homeAgain && !pixels.empty()) break;
  }
  for (size_t k = 0; k < 2; ++k) {
    SCOPED_TRACE(k == 0 ? "he" : "she");
    const skillShowcase::trainingSwordsman* c = ground->swordsmen[k];
    // The sets must be equal, so a step outside 0 to 3 fails just as a missing one does.
    EXPECT_EQ(what[k].steps, (std::set<int>{0, 1, 2, 3})) << "the whole chain, and its end";
    EXPECT_GE(c->chains, 1);
    EXPECT_GE(c->volleys, 1);
    EXPECT_EQ(what[k].mostSent, c->equipedRemoteAtk->swordCount()) << "every sword went";
    EXPECT_TRUE(what[k].homeAgain) << "and came home to rest";
    const auto& chain = c->equipedMeleeAtk->finalCombo;
    std::set<std::string> own;
    for (const comboSpecs& step : chain) own.insert(step.combo.getSound());
    // Each sound heard has to belong to the swordsman's own chain, though not every sound of the
    // chain must have been heard.
    for (const std::string& sound : what[k].sounds) EXPECT_TRUE(own.count(sound)) << sound;
  }
  // Two empty sets would be equal, so this also fails when no swing sound was recorded at all.
  EXPECT_NE(what[0].sounds, what[1].sounds) << "each swings the chain of its gender";
  ASSERT_EQ(pixels.size(), static_cast<size_t>(kWidth * kHeight)) << "a frame with swords in flight";
  keepPicture(pixels, kWidth, kHeight, "swords.png");
}

}  // namespace
