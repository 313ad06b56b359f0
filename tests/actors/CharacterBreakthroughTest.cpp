/*
 * Follows a character from a full experience bar through the tribulation into the next realm, and
 * through the ways it can be cut short. The test character logs each stroke, gain and success
 * before handing the call to the real code, so the log shows what was asked for and the stats show
 * what came of it. Time is advanced in fixed steps, and the strokes, ticks, weather and final
 * success are checked against the time since the state was entered. Leaving the state, by death or
 * by a change, must release the weather and stop the ticks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "actors/HumanoidFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/render/Animator.h"
#include "engine/render/CameraRig.h"
#include "model/StatsObject.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolTables.h"
#include "game/objectPool.h"
#include "world/CameraOnload.h"
#include "world/SKYLAW.h"
#include "world/weatherState.h"

namespace {

using testing_support::HumanoidTest;
using testing_support::TestCharacter;

// Records the strokes it takes and the experience it gains.
class TribulationCharacter : public TestCharacter {
 public:
  std::vector<float> strokes;
  std::vector<std::int64_t> gains;
  int successes = 0;
  void takeDmgLoiKiep(float dmg) override {
    // Logged before the base class applies the defence, so these are the tribulation's own numbers
    // and not the health lost.
    strokes.push_back(dmg);
    TestCharacter::takeDmgLoiKiep(dmg);
  }
  bool takeExp(std::int64_t exp, bool center) override {
    gains.push_back(exp);
    return TestCharacter::takeExp(exp, center);
  }
  void afterSuccessBreakThrough() override {
    ++successes;
    TestCharacter::afterSuccessBreakThrough();
  }
};

class CharacterBreakthroughTest : public HumanoidTest {
 protected:
  void SetUp() override {
    HumanoidTest::SetUp();
    ground("Ground", {0, -0.5f}, {80, 1}, "floor");
    central->gameObject().add<SKYLAW>();
    CameraOnload::registerTemplate();
    engine::GameObject* made = engine::TemplateRegistry::shared().instantiate(CameraOnload::kTemplate);
    ASSERT_NE(made, nullptr);
    rig = made->get<CameraOnload>();
    // The template's second child must carry the CameraNoise. The rig is given it by hand here so
    // that a stroke can shake the view.
    rig->perlin = engine::Handle<engine::CameraNoise>(made->child(1)->get<engine::CameraNoise>());
    central->camOnLoad = rig;
  }
  // Rounding matters: 3.9 / 0.02 may come out just under 195 in floating point, and a plain cast
  // would then lose a step.
  void run(float seconds) { steps(static_cast<int>(std::lround(seconds / 0.02f))); }

  // A level-9 character at full experience, ready to break through, standing.
  TribulationCharacter* ready(float health) {
    auto* c = humanoid<TribulationCharacter>({0, 0}, "cultivator", true, {{attributeCate::hp, health}});
    CharacterStats& s = statsOf(c);
    s.lv = 9;
    // Innate 0 gives the damage factor 0.2, which the expected strokes below rest on.
    s.innate = 0;
    settle(c);
    // Gaining exactly lvupexp fills the bar and attaches the mark. The log is cleared afterwards
    // so that it holds only the gains of the test itself.
    c->takeExp(s.lvupexp, false);
    c->gains.clear();
    return c;
  }
  int marks(const CharacterControllerv1* c) const {
    return static_cast<int>(std::count_if(c->followEffect.begin(), c->followEffect.end(),
                                          [](const deType& e) { return e.deName == "breakthrough"; }));
  }
  // A weatherForce of 1 means the sky is held, and 0 that it has been released, so both the
  // weather and its lock are compared.
  bool weatherIs(weatherState w, int force) const {
    return central->currentWeather == static_cast<int>(w) && central->weatherForce == force;
  }

  CameraOnload* rig = nullptr;
};

// ---- The mark ------------------------------------------------------------------

TEST_F(CharacterBreakthroughTest, TheMarkIsAttachedOnceWhenReadyAndRemovedOnSuccess) {
  auto* c = humanoid<TribulationCharacter>({0, 0});
  CharacterStats& s = statsOf(c);
  s.lv = 9;
  settle(c);
  EXPECT_FALSE(c->takeExp(0, false)) << "nothing gained";
  // One short of full, so that the gain of 1 below is the one that completes the bar.
  EXPECT_TRUE(c->takeExp(s.lvupexp - 1, false));
  EXPECT_EQ(marks(c), 0) << "not full yet";
  EXPECT_FALSE(c->getCanBreakthrough());
  const int before = objectPool::sharedI->decoPool->OutForDuty;
  EXPECT_TRUE(c->takeExp(1, false));
  EXPECT_TRUE(c->getCanBreakthrough());
  EXPECT_EQ(marks(c), 1);
  EXPECT_TRUE(showing("breakthroughable"));
  // Experience beyond the full bar is still accepted, and this makes a second chance to attach the
  // mark, as does the check after it.
  EXPECT_TRUE(c->takeExp(50, false));
  EXPECT_TRUE(c->checkBreakthroughable());
  EXPECT_EQ(marks(c), 1) << "attached only once";
  EXPECT_EQ(objectPool::sharedI->decoPool->OutForDuty, before + 1);
  c->breakthroughPressed = true;
  c->afterSuccessBreakThrough();
  EXPECT_EQ(s.lv, 10);
  EXPECT_EQ(marks(c), 0);
  EXPECT_FALSE(showing("breakthroughable"));
  EXPECT_FALSE(c->breakthroughPressed);
  EXPECT_FALSE(c->checkBreakthroughable()) << "a new realm starts empty";
  EXPECT_EQ(marks(c), 0);
}

// ---- The breakthrough state ---------------------------------------------------------

TEST_F(CharacterBreakthroughTest, ASurvivedTribulationStrikesNineTimesThenBreaksThroughAt45Seconds) {
  TribulationCharacter* c = ready(100000.0f);
  ASSERT_EQ(marks(c), 1);
  c->breakthroughPressed = true;
  steps(1);
  ASSERT_EQ(c->currentState, controlState::breakthrough) << "idle turns to the breakthrough";
  EXPECT_EQ(animation(c), "cultivate");
  EXPECT_FALSE(c->isAvailableForManager);
  EXPECT_TRUE(weatherIs(weatherState::rain, 1)) << "the tribulation holds the sky in rain";
  run(3.9f);
  EXPECT_TRUE(c->strokes.empty()) << "the first stroke falls after 4 s";
  EXPECT_GE(c->gains.size(), 3u) << "a recovery tick every second";
  for (const std::int64_t gain : c->gains) EXPECT_EQ(gain, statsOf(c).getCulSpd());
  // About 36.9 s have now passed. With a stroke every 4 s the ninth falls at 36 s, so all nine are
  // in and the sky is not yet expected to clear.
  run(33.0f);
  // The strokes grow from 120 to 300, and the last is 2.5 times the first. That is the same 2.5
  // which strikeDamage applies to stroke index 8.
  const std::vector<float> expected = {120, 132, 144, 156, 180, 216, 252, 276, 300};
  ASSERT_EQ(c->strokes.size(), expected.size());
  for (size_t n = 0; n < expected.size(); ++n) EXPECT_NEAR(c->strokes[n], expected[n], 0.01f) << "stroke " << n;
  EXPECT_LT(statsOf(c).currentHp, 100000.0f);
  run(1.2f);
  EXPECT_TRUE(weatherIs(weatherState::sun, 0)) << "the sky clears after the last stroke";
  EXPECT_EQ(c->successes, 0);
  EXPECT_EQ(statsOf(c).lv, 9);
  // This brings the total to about 45.3 s, just past the moment of success at 45 s.
  run(7.2f);
  EXPECT_EQ(c->successes, 1);
  EXPECT_EQ(statsOf(c).lv, 10);
  EXPECT_EQ(marks(c), 0);
  EXPECT_FALSE(c->breakthroughPressed);
  // The player's and NPCs' controllers pick the next state; leaving ends the ticks.
  c->changeState(controlState::idle);
  EXPECT_TRUE(c->isAvailableForManager);
  // Remembered so that three more seconds can show that no tick is added after the state was left.
  const size_t ticks = c->gains.size();
  run(3.0f);
  EXPECT_EQ(c->gains.size(), ticks);
}

TEST_F(CharacterBreakthroughTest, AKillingStrokeEndsTheBreakthroughInDeathAndRestoresTheWorld) {
  // The first stroke asks for 120, more than this character's 100 health, so it kills.
  TribulationCharacter* c = ready(100.0f);
  c->breakthroughPressed = true;
  steps(1);
  ASSERT_EQ(c->currentState, controlState::breakthrough);
  run(4.2f);
  ASSERT_EQ(c->strokes.size(), 1u);
  EXPECT_EQ(c->currentState, controlState::died);
  EXPECT_TRUE(c->isDied);
  EXPECT_FLOAT_EQ(statsOf(c).currentHp, 0.0f);
  EXPECT_TRUE(weatherIs(weatherState::sun, 0)) << "the lock ends with the state";
  EXPECT_TRUE(c->isAvailableForManager);
  EXPECT_FALSE(c->breakthroughPressed);
  EXPECT_FLOAT_EQ(rig->startingIntensity, 30.0f) << "the stroke shook the view";
  const size_t ticks = c->gains.size();
  // Long enough for the rest of the tribulation to have run, had death not ended it.
  run(45.0f);
  EXPECT_EQ(c->strokes.size(), 1u) << "no stroke falls on the dead";
  EXPECT_EQ(c->gains.size(), ticks) << "the recovery ticks stopped";
  EXPECT_EQ(c->successes, 0);
  EXPECT_EQ(statsOf(c).lv, 9);
}

TEST_F(CharacterBreakthroughTest, AStrokeGoesThroughTheDefenceAtMostWhatIsLeftAndDoesNotKnockBack) {
  TribulationCharacter* c = ready(100.0f);
  c->changeState(controlState::breakthrough);
  CharacterStats& s = statsOf(c);
  // With 3 health left, a stroke of 5 can take only 3. The digit must show that and not the 5.
  s.currentHp = 3.0f;
  // Starts as a non-zero push, so that its being cleared can be seen.
  c->dmgForce = {50.0f, 400.0f, 0.0f};
  const int sounds = objectPool::sharedI->auPool->OutForDuty;
  c->takeDmgLoiKiep(5.0f);
  EXPECT_EQ(objectPool::sharedI->auPool->OutForDuty, sounds + 1) << "the crack of thunder";
  EXPECT_FLOAT_EQ(s.currentHp, 0.0f);
  EXPECT_EQ(c->dmgForce, engine::Vec3{});
  EXPECT_EQ(c->currentState, controlState::died);
  const auto shown = digits();
  const std::string expected = StaticTool::coloring("-3", StaticTool::dmgColor);
  EXPECT_NE(std::find(shown.begin(), shown.end(), expected), shown.end()) << "the digit shows what was taken";
}

TEST_F(CharacterBreakthroughTest, AStrokeOnADefenderIsLessenedByTheDefence) {
  auto* c = humanoid<TribulationCharacter>({0, 0}, "guard", true, {{attributeCate::def, 100.0f}});
  settle(c);
  c->takeDmgLoiKiep(50.0f);
  // For a defence of 100, 100^0.15 is about 1.995 and its inverse about 0.501, below the cap of
  // 0.6. The factor is then 0.901, so a stroke of 50 takes 45.06, rounded up to 46, and leaves 54.
  // The cap keeps the factor from going above 1.
  const float factor = std::min(1.0f / std::pow(100.0f, 0.15f), 0.6f) + 0.4f;
  EXPECT_FLOAT_EQ(statsOf(c).currentHp, 100.0f - std::ceil(50.0f * factor));
  EXPECT_EQ(c->currentState, controlState::idle) << "alive, and no hurt state";
}

TEST_F(CharacterBreakthroughTest, StartingWhileOnAJobReportsTheInterruptedJob) {
  TribulationCharacter* c = ready(100000.0f);
  engine::LogCapture log;
  c->changeState(controlState::breakthrough);
  EXPECT_FALSE(log.contains("[INTERUPTED MEETUP]")) << "a free character has no job to cut short";
  // The breakthrough itself marks the character as unavailable, so it has to be left first. Only
  // then does the flag set below stand for a job.
  c->changeState(controlState::idle);
  c->isAvailableForManager = false;  // on a meet-up
  c->changeState(controlState::breakthrough);
  EXPECT_EQ(log.count("[INTERUPTED MEETUP]: breakThroughing"), 1);
}

TEST_F(CharacterBreakthroughTest, CultivatingTurnsToTheBreakthroughAndItsTicksAddExperience) {
  TribulationCharacter* c = ready(100000.0f);
  c->cultivationPressed = true;
  steps(2);
  ASSERT_EQ(c->currentState, controlState::cultivate);
  c->breakthroughPressed = true;
  steps(1);
  ASSERT_EQ(c->currentState, controlState::breakthrough);
  // Drops the gains made while cultivating, so that the count covers the breakthrough alone.
  c->gains.clear();
  run(2.5f);
  EXPECT_EQ(c->gains.size(), 2u) << "one tick a second, not two (the cultivate ticks ended)";
}

TEST_F(CharacterBreakthroughTest, DoingTheBreakthroughReturnsToThePreviousStateOnceNoLongerAsked) {
  TribulationCharacter* c = ready(100000.0f);
  c->breakthroughPressed = true;
  steps(1);
  ASSERT_EQ(c->currentState, controlState::breakthrough);
  // While the input is still set this call changes nothing; it leaves the state only once the
  // input has been cleared.
  c->doingBreakThrough();
  EXPECT_EQ(c->currentState, controlState::breakthrough);
  c->setBreakThroughPressed(false);
  c->doingBreakThrough();
  EXPECT_EQ(c->currentState, controlState::idle);
  EXPECT_TRUE(weatherIs(weatherState::sun, 0));
}

TEST_F(CharacterBreakthroughTest, EnteringTheStateAgainBringsNoSecondTribulation) {
  TribulationCharacter* c = ready(100000.0f);
  c->changeState(controlState::breakthrough);
  run(1.0f);
  c->changeState(controlState::breakthrough);
  EXPECT_FALSE(c->isAvailableForManager);
  EXPECT_TRUE(weatherIs(weatherState::rain, 1)) << "the running test holds the sky";
  // 9.2 s have passed since the first entry and 8.2 s since the second. A second tribulation would
  // have added strokes at about 5 and 9 s and made four.
  run(8.2f);
  EXPECT_EQ(c->strokes.size(), 2u) << "strokes at 4 and 8 s of the first test only";
}

// ---- The tribulation's numbers ---------------------------------------------------------

TEST(SkylawNumbers, RealmIndexAndInnateFactor) {
  // In these rows the index is the level's tens, so 19 gives 1 and 139 gives 13. It is held
  // between 0 and 13, as the levels 500 and -20 show.
  const std::vector<std::pair<int, int>> realms = {{9, 0}, {19, 1}, {139, 13}, {1, 0}, {500, 13}, {-20, 0}};
  for (const auto& [level, realm] : realms) EXPECT_EQ(SKYLAW::realmIndex(level), realm) << "level " << level;
  testing_support::FixedCharacterStats s;
  s.innate = 0;
  EXPECT_FLOAT_EQ(SKYLAW::innateFactor(s), 0.2f);
  s.innate = 4;
  EXPECT_FLOAT_EQ(SKYLAW::innateFactor(s), 0.8f);
  s.innate = 20;
  EXPECT_FLOAT_EQ(SKYLAW::innateFactor(s), 3.0f);
  s.lv = 139;
  // At level 139 with the factor 3 the last stroke comes to 1200000 * 3 * 2.5 = 9000000.
  EXPECT_FLOAT_EQ(SKYLAW::strikeDamage(s, 8), 1200000.0f * 3.0f * 2.5f);
}

}  // namespace
