/*
 * Checks the numbers behind a fighter: limits on health and Ki, ratios, cultivation speed, enemy
 * values from a template, damage after defence and experience for a kill. Most rules are given as
 * tables of cases, with fresh stats per row so that no row affects the next. The later tests reach
 * the same stats through a component on a game object, including one that holds no stats.
 */
#include <gtest/gtest.h>

#include <memory>

#include "model/enemyData.h"
#include "model/Stats.h"
#include "model/StatsObject.h"
#include "model/statsData.h"
#include "skills/atk.h"
#include "support/TestSupport.h"

namespace {

using C = attributeCate;

// A stats set with chosen maximum health, Ki and defence.
std::shared_ptr<Stats> statsWith(float hp, float ki, float def) {
  auto s = std::make_shared<Stats>();
  s->allStats.add(C::hp, attribute(hp, "F0", attributeType::normalAttribute, -1));
  s->allStats.add(C::ki, attribute(ki, "F0", attributeType::normalAttribute, -1));
  s->allStats.add(C::def, attribute(def, "F0", attributeType::normalAttribute, -1));
  return s;
}

// The smallest concrete holder: it shares ownership of the stats and lends out a raw pointer,
// which is null when none were set.
class HeldStats : public StatsObject {
 public:
  Stats* getStats() override { return stats.get(); }
  void setStats(std::shared_ptr<Stats> s) override { stats = std::move(s); }
  std::shared_ptr<Stats> stats;
};

TEST(Stats, ModifyCurrentHealth) {
  struct Case {
    float current, change;
    bool result;
    float after;
  };
  // The result is false when a gain meets full health. Health of 250 over a maximum of 200 counts
  // as a change, because it is pulled down to 200, and damage stops at 0.
  const Case cases[] = {{200, 5, false, 200}, {199, 5, true, 200}, {200, -1000, true, 0},
                        {150, -20, true, 130}, {250, 5, true, 200}, {0, 0, true, 0}};
  for (const Case& c : cases) {
    auto s = statsWith(200, 50, 0);
    s->currentHp = c.current;
    EXPECT_EQ(s->modifyCurrenthp(c.change), c.result) << c.current << " " << c.change;
    EXPECT_FLOAT_EQ(s->currentHp, c.after) << c.current << " " << c.change;
  }
}

TEST(Stats, ModifyCurrentKi) {
  struct Case {
    float current, change;
    int result;
    float after;
  };
  // The result has three values. -1 means too little Ki, and nothing is spent: 20 - 30 leaves 20.
  // 0 means already full, and 1 means changed, even if capped as in 45 + 10 = 50.
  const Case cases[] = {{20, -30, -1, 20}, {20, -20, 1, 0}, {50, 10, 0, 50}, {45, 10, 1, 50}, {10, 5, 1, 15}};
  for (const Case& c : cases) {
    auto s = statsWith(200, 50, 0);
    s->currentKi = c.current;
    EXPECT_EQ(s->modifyCurrentki(c.change), c.result) << c.current << " " << c.change;
    EXPECT_FLOAT_EQ(s->currentKi, c.after) << c.current << " " << c.change;
  }
}

TEST(Stats, RatiosAreBounded) {
  auto s = statsWith(200, 0, 0);
  s->currentHp = 300;  // the maximum dropped below the current health
  EXPECT_FLOAT_EQ(s->gethpratio(), 1);
  s->currentHp = 50;
  EXPECT_FLOAT_EQ(s->gethpratio(), 0.25f);
  s->currentKi = 10;
  EXPECT_FLOAT_EQ(s->getkiratio(), 0);  // no maximum Ki: no division by zero
}

TEST(Stats, CultivationSpeed) {
  struct Case {
    int innate, lv;
    float bonus;
    std::int64_t expected;
  };
  // The last two rows fix the rounding, which takes halves to the even number: 244 + 2.5 = 246.5
  // gives 246, while 244 + 3.5 = 247.5 gives 248.
  const Case cases[] = {{1, 10, 0, 244}, {0, 10, 0, 200}, {4, 3, 0, 53}, {1, 10, 2.5f, 246}, {1, 10, 3.5f, 248}};
  for (const Case& c : cases) {
    Stats s;
    s.innate = c.innate;
    s.lv = c.lv;
    EXPECT_EQ(s.getCulSpd(c.bonus), c.expected) << c.innate << " " << c.lv << " " << c.bonus;
  }
  Stats s;
  s.lv = 10;
  s.allStats.add(C::cultivateSpd, attribute(6, "F2", attributeType::normalAttribute, -1));
  // The attribute's 6 counts like a bonus: 244 + 6 = 250.
  EXPECT_EQ(s.getCulSpd(), 250);
}

TEST(Stats, EnemyStatsFromTemplate) {
  EnemyStats e;
  enemyData d;
  d.lv = 10;
  d.index = 4;
  d.enemyName = "wolf";
  d.isBoss = true;
  e.init(d);
  EXPECT_EQ(e.lv, 10);
  EXPECT_EQ(e.index, 4);
  EXPECT_EQ(e.characterName, "wolf");
  EXPECT_EQ(e.getRewardExp(), 3025);
  EXPECT_TRUE(e.isBoss);
  // The level and boss flag are already in place from init when the attributes are built; the
  // expected health comes to 30000.
  e.initStats();
  EXPECT_NEAR(e.gethp(), 5.0f * 400 * 2 * 10 * 0.75f, 0.01);
  EXPECT_FLOAT_EQ(e.getspd(), 3.0f / 500);
}

TEST(Stats, BrainStatsForms) {
  BrainStats b;
  // The base forms decline: adding a skill gives null, upgrading reports -1 and experience is not
  // taken. Free points have no floor, so 3 - 5 leaves -2.
  EXPECT_EQ(b.Add(std::make_shared<atk>(), true), nullptr);
  EXPECT_EQ(b.UpgradeSkill(std::make_shared<atk>(), false).second, -1);
  EXPECT_FALSE(b.TakeExp(5));
  b.setfreepoint(3);
  b.modifyfreepoint(-5);
  EXPECT_EQ(b.getfreepoint(), -2);
  EXPECT_EQ(b.getEquipActiveSkill().size(), 4u);
}

class StatsObjectTest : public testing_support::EngineTest {
 protected:
  // The game object owns the component; the returned pointer is just for use within the test.
  HeldStats* actor(std::shared_ptr<Stats> s) {
    HeldStats* held = engine::GameObject::create("actor")->add<HeldStats>();
    held->setStats(std::move(s));
    return held;
  }
};

TEST_F(StatsObjectTest, DamageIntakeByDefence) {
  struct Case {
    float def, dmg, expected;
  };
  // Defence up to 30 takes nothing off here, and beyond that its effect flattens: 100 stops 9 of
  // 100 damage, 1000 stops 24 and 10000 stops 34. A hit of 1 still lands as 1.
  const Case cases[] = {{0, 100, 100}, {20, 100, 100}, {30, 100, 100}, {100, 100, 91}, {1000, 100, 76}, {10000, 100, 66},
                        {100, 1, 1}};
  for (const Case& c : cases) {
    HeldStats* held = actor(statsWith(100, 0, c.def));
    EXPECT_FLOAT_EQ(held->takeDmgCombat(c.dmg), c.expected) << c.def;
  }
}

TEST_F(StatsObjectTest, ExperienceDrainAndSkillPoints) {
  auto s = statsWith(200, 0, 0);
  s->setRewardExp(10);
  s->lv = 7;
  s->allStats.add(C::drain, attribute(25, "F2", attributeType::normalAttribute, -1));
  HeldStats* held = actor(s);
  // The reward is shared out by damage against maximum health: 50 / 200 * 10 = 2.5, which becomes
  // 3. The full 200 earns all 10.
  EXPECT_EQ(held->getExp(50), 3);
  EXPECT_EQ(held->getExp(200), 10);
  EXPECT_FLOAT_EQ(held->getDrainRatio(), 0.25f);
  // Twice the level of 7.
  EXPECT_EQ(held->getKilledSkillPoint(), 14);
  EXPECT_FALSE(held->takeExp(5));  // not a thinking actor

  HeldStats* empty = actor(statsWith(0, 0, 0));
  empty->getStats()->setRewardExp(10);
  EXPECT_EQ(empty->getExp(50), 0);  // no maximum health: no division by zero
  HeldStats* none = actor(nullptr);
  EXPECT_EQ(none->getExp(50), 0);
  EXPECT_FLOAT_EQ(none->gethp(), 0);
}

TEST_F(StatsObjectTest, ResetFillsHealthAndKi) {
  HeldStats* held = actor(statsWith(200, 50, 0));
  held->resethpmp();
  EXPECT_FLOAT_EQ(held->getcurrenthp(), 200);
  EXPECT_FLOAT_EQ(held->getcurrentki(), 50);
}

TEST_F(StatsObjectTest, EnemyFormKeepsOnlyEnemyStatsAndFillsHealthOnly) {
  auto* enemy = engine::GameObject::create("enemy")->add<EnemyStatsObject>();
  enemy->setStats(statsWith(100, 10, 0));
  // Plain stats are refused, and the holder is left with none.
  EXPECT_EQ(enemy->getStats(), nullptr);

  auto e = std::make_shared<EnemyStats>();
  e->lv = 5;
  e->initStats();
  // Set before the stats are handed over, so that the 7 shows whether setStats touches Ki; health,
  // in contrast, is filled to its maximum.
  e->currentKi = 7;
  enemy->setStats(e);
  EXPECT_EQ(enemy->getStats(), e.get());
  EXPECT_FLOAT_EQ(e->currentHp, e->gethp());
  EXPECT_FLOAT_EQ(e->currentKi, 7);
  EXPECT_FLOAT_EQ(enemy->getDrainRatio(), 0);
}

}  // namespace
