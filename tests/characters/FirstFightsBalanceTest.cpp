// The first fights of a new character, from the shipped content in a real
// physics world: a cultivator in its starting gear, with its sword only (no
// skills, no pills), walks up to the monsters and swings until one side has
// fallen. A table of duels pins the balance: who wins, the share of health
// left and how long it took.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <string>
#include <vector>

#include "characters/EnemyControllerv3.h"
#include "characters/EnemyDatabase.h"
#include "characters/EnemyTemplate.h"
#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "model/Stats.h"
#include "model/StatsObject.h"
#include "model/allAttributes.h"
#include "ui/canvasManager.h"
#include "world/MapManager.h"
#include "world/MapObject.h"
#include "world/Spawner.h"
#include "world/WorldFixture.h"

namespace {

constexpr float kFrame = 0.02f;
constexpr float kReach = 1.0f;
constexpr float kLongestFight = 150.0f;

struct duelResult {
  bool playerWon = false;
  float healthLeft = 0.0f;  // share of the player's health
  float seconds = 0.0f;
};

class FirstFightsBalanceTest : public world_test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    enterWorld();
    p = player();
    ASSERT_NE(p, nullptr);
    for (int n = 0; n < 200 && !(p->onGround && p->currentState == controlState::idle); ++n) frames(1);
    frames(100);  // the entry's protection runs out
    // The sword alone: no pills taken of themselves.
    p->autoUseHp = p->autoUseKi = p->autoUseFood = false;
    if (engine::GameObject* board = scene().find("MissionPanel")) board->setActive(false);
  }

  // The kind's record of the map's list (its level there) or the table's.
  enemyData kindOn(int mapIndex, const std::string& name) const {
    for (const enemyData& e : maps->getMap(mapIndex)->getEnemyList())
      if (e.enemyName == name) {
        enemyData out = e;
        if (const enemyData* kind = EnemyDatabase::current()->getEnemyData(name)) {
          out.eskill = kind->eskill;
          out.animator = kind->animator;
        }
        return out;
      }
    ADD_FAILURE() << name << " is not on map " << mapIndex;
    return {};
  }
  // A monster of the record at level `lv`, its feet `dx` ahead of the player's.
  EnemyControllerv3* monster(enemyData record, int lv, float dx) {
    record.lv = lv;
    engine::GameObject* object = scene().createObject(record.enemyName);
    const engine::Vec3 feetAt = feet() + engine::Vec3{dx, 0.2f, 0.0f};
    object->transform().setPosition(feetAt);
    EnemyControllerv3* e = enemyTemplate::build(*object, record);
    e->originalPos = object->transform().position();
    e->leftbound = {feetAt.x - 6.0f, 0.0f, 0.0f};
    e->rightbound = {feetAt.x + 6.0f, 0.0f, 0.0f};
    e->normalSetup(record);
    e->isVisible = true;
    return e;
  }
  void levelTo(int lv) {
    PlayerStats& s = *p->stats;
    while (s.lv < lv) s.BreakThrough();
    // The level-up panel is read and closed before the fight.
    if (canvasManager* ui = db->canvas.get(); ui && ui->lvupGapShown()) ui->closeLvupGap();
    p->getStats()->resethpmp();
  }

  // Walks up to the nearest standing foe and swings, until every foe or the
  // player has fallen (or the longest fight is over).
  duelResult fight(const std::vector<EnemyControllerv3*>& foes) {
    engine::Input& input = engine->input();
    const float full = p->getStats()->gethp();
    int n = 0;
    float lastX = 1e9f;
    int stuck = 0;
    const int longest = static_cast<int>(kLongestFight / kFrame);
    // A fallen monster stands again a while later: each one is beaten once it has fallen.
    std::vector<bool> fallen(foes.size(), false);
    for (; n < longest && !p->isDied; ++n) {
      EnemyControllerv3* foe = nullptr;
      for (size_t k = 0; k < foes.size(); ++k) fallen[k] = fallen[k] || foes[k]->isDied;
      for (size_t k = 0; k < foes.size(); ++k)
        if (EnemyControllerv3* e = foes[k]; !fallen[k] && (!foe || std::fabs(e->transform().position().x - p->transform().position().x) <
                                       std::fabs(foe->transform().position().x - p->transform().position().x)))
          foe = e;
      if (!foe) break;
      if (p->target.get() != &foe->gameObject()) p->setTargetAlly(&foe->transform());
      const float dx = foe->transform().position().x - p->transform().position().x;
      const bool right = dx > kReach, left = dx < -kReach;
      if (right) input.press(engine::Key::d); else input.release(engine::Key::d);
      if (left) input.press(engine::Key::a); else input.release(engine::Key::a);
      const float x = p->transform().position().x;
      // Held up by a step of the ground while walking: a jump, as a player would.
      const bool walking = p->currentState == controlState::move;
      stuck = (right || left) && walking && std::fabs(x - lastX) < 1e-3f ? stuck + 1 : 0;
      lastX = x;
      if (stuck > 10) input.press(engine::Key::w); else input.release(engine::Key::w);
      if (right || left) input.release(engine::Key::space); else input.press(engine::Key::space);
      frames(1, kFrame);
      if (std::getenv("DUEL_TRACE") && n % 10 == 0)
        std::printf("t %.1f p hp %.0f/%.0f x %.2f y %.2f st %d | foe hp %.0f/%.0f x %.2f\n", n * kFrame,
                    p->getStats()->getcurrenthp(), full, p->transform().position().x, p->transform().position().y,
                    static_cast<int>(p->currentState), foe->getStats()->getcurrenthp(), foe->getStats()->gethp(),
                    foe->transform().position().x);
    }
    for (engine::Key k : {engine::Key::a, engine::Key::d, engine::Key::w, engine::Key::space}) input.release(k);
    const bool allDown = std::all_of(fallen.begin(), fallen.end(), [](bool f) { return f; });
    return {allDown && !p->isDied, p->isDied ? 0.0f : p->getStats()->getcurrenthp() / p->getStats()->gethp(),
            static_cast<float>(n) * kFrame};
  }

  PlayerControllerv4* p = nullptr;
};

std::string describe(const duelResult& r) {
  return std::string(r.playerWon ? "won" : "lost") + " with " + std::to_string(static_cast<int>(r.healthLeft * 100.0f)) +
         "% health after " + std::to_string(r.seconds) + " s";
}

// Each training-court monster alone, at the highest level the court gives a
// new character: beaten, with at least three quarters of the health left.
class CourtDuelTest : public FirstFightsBalanceTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CourtDuelTest, ANewCharacterBeatsTheCourtMonsterAloneLosingAtMostAQuarter) {
  ASSERT_EQ(p->stats->lv, 1);
  const int court = Spawner::courtLevel(p->stats->lv, Spawner::kCourtLevelAbove);
  EnemyControllerv3* e = monster(kindOn(1, GetParam()), court, 4.0f);
  frames(5);
  const duelResult r = fight({e});
  std::printf("court %s lv %d: %s\n", GetParam(), court, describe(r).c_str());
  EXPECT_TRUE(r.playerWon) << describe(r);
  EXPECT_GE(r.healthLeft, 0.75f) << describe(r);
  EXPECT_LT(r.seconds, 30.0f) << describe(r);
}

INSTANTIATE_TEST_SUITE_P(Court, CourtDuelTest, ::testing::Values("slime", "fox", "wolf"));

// A kind's strength of the table scales what its level gives, on every map.
TEST_F(FirstFightsBalanceTest, AKindsRatiosScaleTheAttackAndHealthOfItsLevel) {
  const enemyData* wolf = EnemyDatabase::current()->getEnemyData("wolf");
  ASSERT_NE(wolf, nullptr);
  ASSERT_LT(wolf->atkRatio, 1.0f);
  for (int lv : {3, 13}) {
    EnemyControllerv3* e = monster(kindOn(1, "wolf"), lv, 6.0f);
    Stats& s = *e->getStats()->getStats();
    allAttributes plain(lv, s.innate, false);
    EXPECT_NEAR(s.allStats.getAttribute(attributeCate::atk), plain.getAttribute(attributeCate::atk) * wolf->atkRatio, 0.5f);
    EXPECT_NEAR(s.gethp(), plain.getAttribute(attributeCate::hp) * wolf->hpRatio, 0.5f);
    EXPECT_FLOAT_EQ(s.getcurrenthp(), s.gethp()) << "it stands at full health";
    engine::GameObject::destroy(&e->gameObject());
    frames(1);
  }
}

// A level-3 character against two level-3 wild foxes of the first wild map.
TEST_F(FirstFightsBalanceTest, ALevelThreeCharacterBeatsTwoLevelThreeWildMonsters) {
  levelTo(3);
  const enemyData fox = kindOn(0, "fox");
  ASSERT_EQ(fox.lv, 3);
  const std::vector<EnemyControllerv3*> foes = {monster(fox, 3, 4.0f), monster(fox, 3, 5.5f)};
  frames(5);
  const duelResult r = fight(foes);
  std::printf("two wild foxes: %s\n", describe(r).c_str());
  EXPECT_TRUE(r.playerWon) << describe(r);
  EXPECT_GT(r.healthLeft, 0.2f) << describe(r);
}

// The first wild map's boss is not for the sword alone.
TEST_F(FirstFightsBalanceTest, TheFirstBossBeatsANewCharacterWithoutSkillsOrPills) {
  const enemyData boss = kindOn(0, "kingslime");
  ASSERT_TRUE(boss.isBoss);
  EnemyControllerv3* e = monster(boss, boss.lv, 4.0f);
  frames(5);
  const duelResult r = fight({e});
  std::printf("boss: %s\n", describe(r).c_str());
  EXPECT_FALSE(r.playerWon) << describe(r);
  EXPECT_TRUE(p->isDied) << describe(r);
}

}  // namespace
