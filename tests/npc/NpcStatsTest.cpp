// NPC stats: the free-point spread, the age of a level, breakthroughs with
// their skill, the pills and food an NPC buys, and the save record.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>

#include "engine/core/Random.h"
#include "model/CharacterFixture.h"
#include "npc/NpcStats.h"
#include "npc/NpcStatsData.h"
#include "npc/NpcStatsObject.h"
#include "toolbox/StaticToolFiles.h"
#include "toolbox/StaticToolFormulas.h"

namespace {

using character_fixture::CharacterTest;
using character_fixture::ShippedContentTest;

// NpcStats is driven here through its random and its fixed rules, with each test setting the
// fields it depends on directly and then calling one step. The spread tests take the base values
// of these six attributes before and after a call and judge the difference, since the same NPC
// keeps its gains from draw to draw. Breakthroughs run on the shipped skills, while the supply
// tests replace the pill and food databases to make prices and levels predictable. The record
// tests write an NPC out and read it into another or the same object.
constexpr std::array<attributeCate, 6> kSpread = {attributeCate::strength, attributeCate::endurance,
                                                  attributeCate::spirit,   attributeCate::speed,
                                                  attributeCate::hitpoint, attributeCate::accurate};

std::map<attributeCate, float> baseValues(const NpcStats& npc) {
  std::map<attributeCate, float> values;
  for (attributeCate c : kSpread) values[c] = npc.allStats.getAttributeBaseValue(c);
  return values;
}

// Subtracts the earlier snapshot from the present values. The snapshot must hold all six
// attributes, because at() throws on a missing key.
std::map<attributeCate, float> gains(const std::map<attributeCate, float>& before, const NpcStats& npc) {
  std::map<attributeCate, float> after = baseValues(npc);
  for (auto& [c, v] : after) v -= before.at(c);
  return after;
}

// Generation and element are set before INIT, so that INIT already sees them. The spread test
// relies on the result having no free points left over.
std::shared_ptr<NpcStats> madeNpc(int gen = 1, int element = 1) {
  auto npc = CharacterStats::create<NpcStats>();
  npc->index = 7;
  npc->characterName = "Lin Shu";
  npc->gen = gen;
  npc->mainElement = element;
  npc->INIT(nullptr);
  return npc;
}

class NpcSpreadTest : public CharacterTest {};

TEST_F(NpcSpreadTest, FreePointsAreSpreadByTheSortedSharesOfTheKind) {
  auto npc = madeNpc();
  ASSERT_EQ(npc->freePoint, 0);
  struct Case {
    int type;
    int points;
  };
  for (const Case c : {Case{0, 0}, Case{1, 0}, Case{0, 1}, Case{1, 1}, Case{0, 1000}, Case{1, 1000}, Case{0, 37}}) {
    // The shares are random, so each case is drawn twenty times. The snapshot is taken anew in
    // each round because the gains add up on the same NPC.
    for (int draw = 0; draw < 20; ++draw) {
      SCOPED_TRACE("type " + std::to_string(c.type) + ", points " + std::to_string(c.points));
      const auto before = baseValues(*npc);
      npc->freePoint = c.points;
      npc->autoDistribute(c.type);
      const auto given = gains(before, *npc);
      EXPECT_EQ(npc->freePoint, 0);
      float total = 0;
      for (const auto& [cat, v] : given) {
        EXPECT_EQ(v, std::floor(v)) << "whole points only";
        EXPECT_GE(v, 0.0f);
        total += v;
      }
      if (c.points == 0) {
        EXPECT_EQ(total, 0.0f);
        continue;
      }
      // Every share is rounded up: never less than the points, at most five more.
      EXPECT_GE(total, static_cast<float>(c.points));
      // Six shares are each rounded up by less than one point, so the excess is below six, which
      // in whole points is at most five. 37 points can thus become 37 to 42.
      EXPECT_LE(total, static_cast<float>(c.points + 5));
      // With a single point each share above zero rounds up to 1, so the total may reach six, and
      // no attribute may gain more than that one point.
      if (c.points == 1) {
        for (const auto& [cat, v] : given) EXPECT_LE(v, 1.0f);
        continue;
      }
      // The kind decides which of strength and endurance gets the largest share. The other four
      // attributes keep the same order for both kinds.
      const attributeCate first = c.type == 0 ? attributeCate::strength : attributeCate::endurance;
      const attributeCate second = c.type == 0 ? attributeCate::endurance : attributeCate::strength;
      const std::array<attributeCate, 6> order = {first, second, attributeCate::spirit, attributeCate::speed,
                                                  attributeCate::hitpoint, attributeCate::accurate};
      // Neighbours may be equal, because rounding up can bring two different shares to the same
      // whole number.
      for (size_t n = 1; n < order.size(); ++n) EXPECT_GE(given.at(order[n - 1]), given.at(order[n]));
    }
  }
}

TEST_F(NpcSpreadTest, OnePointGivesOneToEveryAttributeWithAShare) {
  auto npc = madeNpc();
  int sixes = 0;
  for (int draw = 0; draw < 50; ++draw) {
    const auto before = baseValues(*npc);
    npc->freePoint = 1;
    npc->autoDistribute(draw % 2);
    int ones = 0;
    // Compares with exactly 1, which is sound for floats here because the gains are whole points.
    for (const auto& [cat, v] : gains(before, *npc)) ones += v == 1.0f ? 1 : 0;
    if (ones == 6) ++sixes;
  }
  // A share of exactly zero is all but impossible: all six gain the point.
  EXPECT_EQ(sixes, 50);
}

class NpcAgeTest : public CharacterTest {};

TEST_F(NpcAgeTest, TheAgeStaysWithinTheBoundsOfTheLevel) {
  // L the life span; a = L / 5.5 and b = L / 4.5 to the nearest whole year
  // (a = 14.55 is 15, not 14); c = (i div 20) squared.
  struct Case {
    int level;
    std::int64_t low, high;
  };
  // The squared term c is 0 below level 20, 1 at level 20, 4 at level 45 (2 squared) and 36 at
  // level 139 (6 squared).
  for (const Case c : {Case{1, 17, 21}, Case{9, 33, 45}, Case{10, 38, 52}, Case{20, 70, 97}, Case{45, 178, 241},
                       Case{139, 2652, 3311}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    auto npc = CharacterStats::create<NpcStats>();
    // Both start just outside the opposite bound, so the first draw within the range replaces
    // them. An age beyond either bound also shows, as the extremes must match exactly.
    std::int64_t seenLow = c.high + 1, seenHigh = c.low - 1;
    // Both ends of the range must turn up, not just ages between them. The widest case, level 139,
    // has 660 possible ages, so far fewer draws could miss an end.
    for (int draw = 0; draw < 20000; ++draw) {
      npc->initAge(c.level);
      seenLow = std::min(seenLow, npc->age);
      seenHigh = std::max(seenHigh, npc->age);
    }
    EXPECT_EQ(seenLow, c.low);
    EXPECT_EQ(seenHigh, c.high);
  }
}

class NpcBreakThroughTest : public ShippedContentTest {};

TEST_F(NpcBreakThroughTest, TheLastLevelOnlyFillsTheExperience) {
  auto npc = madeNpc(4);
  npc->lv = StaticTool::maxLv;
  // The experience needed depends on the level, so it is set again after each direct change of lv.
  npc->setLvupExp(npc->lv);
  // A value well short of the full bar, so that the filling by BreakThrough can be seen.
  npc->exp = 5;
  const size_t skills = npc->skillinv.size();
  npc->BreakThrough();
  EXPECT_EQ(npc->lv, StaticTool::maxLv);
  EXPECT_EQ(npc->exp, npc->lvupexp);
  EXPECT_EQ(npc->skillinv.size(), skills);
}

// Crossing from 19 to 20 must add one skill that requires level 20 and belongs to the NPC's own
// element. It also clears the waiting years and spends the new free points within the same call.
TEST_F(NpcBreakThroughTest, ReachingTwentyTeachesOneSkillOfTheElement) {
  for (int element = 1; element <= 4; ++element) {
    SCOPED_TRACE("element " + std::to_string(element));
    auto npc = madeNpc(0, element);
    npc->lv = 19;
    npc->setLvupExp(npc->lv);
    npc->exp = npc->lvupexp;
    // Any value but zero will do: the check below needs to see it reset.
    npc->breakWaitYear = 3;
    npc->freePoint = 0;
    // Looks the skills up afresh on each call, so it serves before and after the breakthrough. An
    // index without a skill in the database is skipped, and a skill of a foreign element fails the
    // test at once.
    const auto countAt20 = [&] {
      int n = 0;
      for (const auto& s : npc->skillinv.elements())
        if (auto d = central->getOneSkill(s->index); d && d->lvReq == 20) {
          EXPECT_EQ(d->skillelement, element);
          ++n;
        }
      return n;
    };
    ASSERT_EQ(countAt20(), 0);
    npc->BreakThrough();
    EXPECT_EQ(npc->lv, 20);
    EXPECT_EQ(countAt20(), 1);
    EXPECT_EQ(npc->breakWaitYear, 0);
    EXPECT_EQ(npc->freePoint, 0) << "the new free points are spread at once";
  }
}

// Level 15 lies between the teaching levels, so the level rises while the number of skills stays
// the same.
TEST_F(NpcBreakThroughTest, AnOrdinaryLevelTeachesNothing) {
  auto npc = madeNpc(0, 2);
  npc->lv = 14;
  npc->setLvupExp(npc->lv);
  npc->exp = npc->lvupexp;
  const size_t skills = npc->skillinv.size();
  npc->BreakThrough();
  EXPECT_EQ(npc->lv, 15);
  EXPECT_EQ(npc->skillinv.size(), skills);
}

// setBreakThroughWait leaves the four years alone while the NPC is marked as ready to break
// through, and sets them to zero when the mark is off.
TEST_F(NpcBreakThroughTest, TheWaitStartsOverOnlyWhileNotYetMarked) {
  auto npc = madeNpc();
  npc->breakWaitYear = 4;
  npc->breakthoughable = true;
  npc->setBreakThroughWait();
  EXPECT_EQ(npc->breakWaitYear, 4);
  npc->breakthoughable = false;
  npc->setBreakThroughWait();
  EXPECT_EQ(npc->breakWaitYear, 0);
}

// Pills of the levels 20, 40 and 60 (hp and Ki, rank 1), stronger with the
// level, and foods of the same levels.
class NpcSuppliesTest : public CharacterTest {
 protected:
  // The base set-up runs first, as the item databases emptied here belong to the fixture. After
  // that the supplies made below are the whole choice.
  void SetUp() override {
    CharacterTest::SetUp();
    items->consumableFac.Bill.database.clear();
    items->consumableFac.Food.database.clear();
    for (billType t : {billType::hp, billType::ki})
      for (int level : {20, 40, 60}) {
        auto b = std::make_shared<bill>();
        b->billT = t;
        b->rank = 1;
        b->reqlv = level;
        b->buyprice = 100 * level;
        b->minor.hp = t == billType::hp ? static_cast<float>(level) : 0.0f;
        b->minor.ki = t == billType::ki ? static_cast<float>(level) : 0.0f;
        // The identity takes the database size before the push, so it equals the position of the
        // pill: 0 to 2 for hp and 3 to 5 for Ki.
        b->identity = consumableIdentity(ThingType::consumable, static_cast<int>(items->consumableFac.Bill.database.size()),
                                         consumableType::bill);
        items->consumableFac.Bill.database.push_back(b);
      }
    for (int level : {20, 40, 60}) {
      auto f = std::make_shared<food>();
      f->rank = 1;
      f->reqlv = level;
      f->buyprice = 10 * level;
      f->minor.hp = static_cast<float>(level);
      f->identity = consumableIdentity(ThingType::consumable, static_cast<int>(items->consumableFac.Food.database.size()),
                                       consumableType::food);
      items->consumableFac.Food.database.push_back(f);
    }
    npc = CharacterStats::create<NpcStats>();
    // Item levels go in steps of 20, so level 45 gives item level 40. The gold covers every
    // purchase made below, at most 168000.
    npc->lv = 45;
    npc->gold = 1000000;
  }

  // Adds a clone, so the amount of the database entry stays untouched. The result is what Add
  // returns, which the tests compare with the chosen supply.
  std::shared_ptr<Things> give(const std::shared_ptr<Things>& templ, int amount) {
    auto copy = templ->cloneObject();
    copy->amount = amount;
    return npc->Add(copy, false);
  }
  // Returns the database entry itself, not a copy, and null if no hp pill has that level.
  std::shared_ptr<Things> hpBill(int level) {
    for (const auto& b : items->consumableFac.Bill.database)
      if (b->reqlv == level && static_cast<const bill&>(*b).billT == billType::hp) return b;
    return nullptr;
  }

  std::shared_ptr<NpcStats> npc;
};

TEST_F(NpcSuppliesTest, AWornPillOfTheItemLevelIsUsedAsItIs) {
  auto worn = std::dynamic_pointer_cast<Item>(give(hpBill(60), 3));
  // Slot 3 instead of slot 0, and three pieces instead of twenty: a worn pill of sufficient level
  // counts wherever it is worn and however few are left.
  npc->Equip(worn, 3);
  EXPECT_EQ(npc->findBillOfType(0), worn);
  EXPECT_EQ(npc->gold, 1000000);
}

TEST_F(NpcSuppliesTest, APackInTheBagIsWornStrongestFirst) {
  auto low = std::dynamic_pointer_cast<Item>(give(hpBill(20), 50));
  npc->Equip(low, 0);  // below the item level 40: not used
  // 12 and 8 make exactly the twenty pieces that avoid a purchase. The fifty weak pills do not
  // count, and the strongest suitable pill takes slot 0 from them.
  give(hpBill(40), 12);
  auto strongest = give(hpBill(60), 8);
  const auto chosen = npc->findBillOfType(0);
  EXPECT_EQ(chosen, strongest);
  EXPECT_EQ(npc->equipedItem[0], strongest);
  EXPECT_EQ(npc->gold, 1000000) << "twenty suitable pieces: nothing bought";
}

TEST_F(NpcSuppliesTest, NineteenPiecesBuyANewPackOfTheItemLevel) {
  // One piece short of the twenty that would do. A pack of 20 at 4000 each is bought for 80000,
  // and 19 + 20 gives the 39 pieces in one stack.
  give(hpBill(40), 19);
  const auto chosen = npc->findBillOfType(0);
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->reqlv, 40);
  EXPECT_EQ(chosen->amount, 39) << "the pack joins the pieces of the same pill";
  EXPECT_EQ(npc->gold, 1000000 - 20 * 4000);
  EXPECT_EQ(npc->equipedItem[0], chosen);
}

// Slot 0 takes hp pills, slot 1 Ki pills and slot 2 food. With an empty bag each call buys one
// pack of item level 40, for 80000, 80000 and 8000, which leaves 832000 gold.
TEST_F(NpcSuppliesTest, EachKindIsBoughtIntoItsOwnSlot) {
  const auto hp = npc->findBillOfType(0);
  const auto ki = npc->findBillOfType(1);
  const auto meal = npc->findFood();
  ASSERT_TRUE(hp && ki && meal);
  EXPECT_EQ(npc->equipedItem[0], hp);
  EXPECT_EQ(npc->equipedItem[1], ki);
  EXPECT_EQ(npc->equipedItem[2], meal);
  // The casts give the braced list one element type, which the loop needs.
  for (const auto& t : {std::shared_ptr<Things>(hp), std::shared_ptr<Things>(ki), std::shared_ptr<Things>(meal)}) {
    EXPECT_EQ(t->reqlv, 40);
    EXPECT_EQ(t->amount, NpcStats::kSupplyPack);
  }
  EXPECT_EQ(npc->gold, 1000000 - 20 * 4000 - 20 * 4000 - 20 * 400);
  // A second call uses what is worn.
  EXPECT_EQ(npc->findFood(), meal);
  EXPECT_EQ(npc->gold, 1000000 - 20 * 4000 - 20 * 4000 - 20 * 400);
}

TEST_F(NpcSuppliesTest, APillOfANeverMadeLevelIsNone) {
  npc->lv = 100;  // item level 80: no such pill here
  // The search does not fall back to the level 60 pills on sale: the result is null and no gold is
  // spent.
  EXPECT_FALSE(npc->findBillOfType(0));
  EXPECT_EQ(npc->gold, 1000000);
}

class NpcRecordTest : public CharacterTest {};

TEST_F(NpcRecordTest, TheNpcsOwnFieldsComeBackThroughAFile) {
  auto npc = madeNpc(2, 3);
  npc->breakWaitYear = 6;
  npc->skillPoint = 42;
  // The two flags get opposite values, so that a mix-up between them in the record would show.
  npc->setDonePvp(true);
  npc->setDoneGive(false);
  NpcStatsData record;
  npc->ToSaveData(record);
  ASSERT_TRUE(StaticTool::SaveJson(record, "save0", "npc.json", true, false));
  NpcStatsData read;
  ASSERT_TRUE(StaticTool::LoadJson(read, "save0", "npc.json", true, false));

  // A new NPC without INIT, so the values checked below must come from the record that was read.
  auto back = CharacterStats::create<NpcStats>();
  back->LoadFromData(read);
  EXPECT_EQ(back->breakWaitYear, 6);
  EXPECT_EQ(back->mainElement, 3);
  EXPECT_TRUE(back->getDonePvp());
  EXPECT_FALSE(back->getDoneGive());
  EXPECT_EQ(back->skillPoint, 42);
  EXPECT_EQ(back->characterName, "Lin Shu");
  EXPECT_EQ(back->lv, npc->lv);
  EXPECT_EQ(back->age, npc->age);
  EXPECT_TRUE(back->isNpc);
}

TEST_F(NpcRecordTest, APlainCharacterRecordLeavesTheNpcFieldsAlone) {
  auto npc = madeNpc(2, 3);
  npc->breakWaitYear = 6;
  CharacterStatsData plain;
  npc->ToSaveData(plain);
  // The value changes after saving. The plain record has no place for it, so loading must keep 2
  // and bring back neither 6 nor a default.
  npc->breakWaitYear = 2;
  npc->LoadFromData(plain);
  EXPECT_EQ(npc->breakWaitYear, 2);
  EXPECT_EQ(npc->mainElement, 3);
}

TEST_F(NpcRecordTest, TheStatsComponentTakesNpcStatsOnly) {
  engine::GameObject* body = engine::GameObject::create("npc");
  auto* holder = body->add<NpcStatsObject>();
  // Plain character stats are not taken as NPC stats: getNpcStats gives null instead of a wrongly
  // typed pointer.
  holder->setStats(CharacterStats::create<CharacterStats>());
  EXPECT_EQ(holder->getNpcStats(), nullptr);
  auto npc = madeNpc();
  // Health is lowered first, so that the filling done by setStats can be told from health that was
  // already full.
  npc->currentHp = 1;
  holder->setStats(npc);
  EXPECT_EQ(holder->getNpcStats(), npc.get());
  EXPECT_EQ(npc->currentHp, npc->gethp()) << "health filled on binding";
}

}  // namespace
