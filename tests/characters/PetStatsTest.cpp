// A pet's stats on the shipped skill and monster content: the skills it
// starts with, a catch, the spending of free points, experience and levels,
// its skill slots, the order of the pet bag and a save slot written to disk
// and read back.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "actors/GearFixture.h"
#include "characters/PetStats.h"
#include "characters/PlayerStats.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/PlayerStatsData.h"
#include "model/PetNet.h"
#include "skills/atk.h"
#include "skills/oneSkill.h"
#include "toolbox/StaticToolFiles.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolFormulas.h"
#include "toolbox/StaticToolHelpers.h"

namespace {

using testing_support::GearTest;

constexpr int kWolf = 2;  // "wolf" in the shipped enemy table

class PetStatsTest : public GearTest {
 protected:
  void SetUp() override {
    GearTest::SetUp();
    const auto faults = central->loadContent(*items, engine::ContentFolder::path());
    ASSERT_TRUE(faults.empty()) << faults.front();
    // The tests index the skill and enemy tables directly with these two constants, so both tables
    // must be long enough before a test body runs.
    ASSERT_GT(central->skillDatabase.size(), static_cast<size_t>(PetStats::kDefaultSkill));
    ASSERT_GT(enemies->database.size(), static_cast<size_t>(kWolf));
    engine::Random::shared().seed(86);
  }

  // A saved pet of the kind with the given skills, all base values 10.
  static petData record(int lv, int innate, std::vector<atkData> skills = {}, int kind = kWolf) {
    petData d;
    d.petIndex = kind;
    d.lv = lv;
    d.innate = innate;
    // Equal base values of 10 let a test read what an attribute gained as its value minus 10.
    d.str = d.speed = d.en = d.hit = d.accurate = d.spirit = 10;
    d.atkData = std::move(skills);
    return d;
  }
  // The level counts from zero: it is the position in the skill's skillOnLevel list, so 2 means
  // the third level.
  static atkData saved(int index, int level, bool equipped = true) {
    atkData a;
    a.index = index;
    a.level = level;
    a.equiped = equipped;
    return a;
  }
  std::shared_ptr<PetStats> loaded(const petData& d) {
    auto pet = std::make_shared<PetStats>();
    pet->INIT(d);
    return pet;
  }
  // The skill is cloned so that equipping it or setting its flags changes this copy and not the
  // shared skill database. Neither index is checked, so both must exist in the content.
  std::shared_ptr<atk> instance(int index, int level) const {
    return central->skillDatabase[static_cast<size_t>(index)]->skillOnLevel[static_cast<size_t>(level)]->clone();
  }
  int lvReqOf(const atk& a) const { return central->skillDatabase[static_cast<size_t>(a.index)]->lvReq; }

  // The skills in the slots, in slot order, by index (-1 for an empty slot).
  static std::vector<int> slots(const PetStats& pet) {
    std::vector<int> held;
    for (const auto& s : pet.equipedactiveskill) held.push_back(s ? s->index : -1);
    return held;
  }
  // Every line shown over the next frames (centre lines come one after another).
  std::vector<std::string> linesOver(int count) {
    // Lines are gathered frame by frame because one that has already gone would be missed by a
    // single look at the end. A line that stays for several frames is kept once, and so are two
    // lines with the same text.
    std::vector<std::string> seen;
    for (int n = 0; n < count; ++n) {
      frames(1);
      for (const std::string& l : lines())
        if (std::find(seen.begin(), seen.end(), l) == seen.end()) seen.push_back(l);
    }
    return seen;
  }
  static std::shared_ptr<PetNet> netOfRank(int rank, int reqlv = 0) {
    auto n = std::make_shared<PetNet>();
    n->rank = rank;
    n->reqlv = reqlv;
    n->catchRate = 30;
    n->maxInterval = 10;
    return n;
  }
  static std::unique_ptr<EnemyStats> wildOf(int kind, int lv) {
    auto e = std::make_unique<EnemyStats>();
    e->index = kind;
    e->lv = lv;
    // The kind and level are set first because the stats are worked out from them.
    e->initStats();
    return e;
  }
};

// ---- starting skills -------------------------------------------------------------

TEST_F(PetStatsTest, StartingSkillsAreTheBiteAndOnePetSkillPerTwentyLevelsOfInnateGrade) {
  struct Case {
    int innate;
    std::vector<int> lvReqs;  // of the slots 0, 1, ... in order
  };
  // The shipped content has pet skills at 20, 40, 60 and 80 and none at 100:
  // that requirement adds nothing.
  const Case cases[] = {{0, {0}}, {1, {0, 20}}, {2, {0, 20, 40}}, {4, {0, 20, 40, 60, 80}}, {5, {0, 20, 40, 60, 80}}};
  for (const Case& k : cases)
    for (std::uint64_t seed : {1u, 2u, 3u}) {
      SCOPED_TRACE("innate " + std::to_string(k.innate) + ", seed " + std::to_string(seed));
      engine::Random::shared().seed(seed);
      PetStats pet;
      pet.innate = k.innate;
      pet.initPetSkill();
      EXPECT_EQ(pet.skillinv.size(), k.lvReqs.size());
      // The walk goes over all slots, not just the expected ones, so a surplus skill is caught
      // too: with an innate grade of 1, slots 0 and 1 are filled and the rest must be null.
      for (size_t n = 0; n < pet.equipedactiveskill.size(); ++n) {
        const auto& s = pet.equipedactiveskill[n];
        if (n >= k.lvReqs.size()) {
          EXPECT_EQ(s, nullptr) << "slot " << n;
          continue;
        }
        ASSERT_NE(s, nullptr) << "slot " << n;
        EXPECT_EQ(lvReqOf(*s), k.lvReqs[n]) << "slot " << n;
        EXPECT_EQ(s->equipedSlot, static_cast<int>(n));
        EXPECT_EQ(s->proficient, 0);
        const auto& definition = *central->skillDatabase[static_cast<size_t>(s->index)];
        EXPECT_TRUE(definition.petable && definition.type == 0) << s->index;
      }
      EXPECT_EQ(pet.equipedactiveskill[0]->index, PetStats::kDefaultSkill);
    }
}

TEST_F(PetStatsTest, TheSkillOfARequirementIsDrawnAmongAllItsPetSkills) {
  std::set<int> drawn;
  for (std::uint64_t seed = 1; seed <= 60; ++seed) {
    engine::Random::shared().seed(seed);
    PetStats pet;
    pet.innate = 1;
    pet.initPetSkill();
    // With an innate grade of 1 the only drawn skill is the one for level 20, and it sits in slot
    // 1 behind the bite.
    drawn.insert(pet.equipedactiveskill[1]->index);
  }
  std::set<int> fitting;
  for (const auto& d : PetStats::petSkillCandidates())
    if (d->lvReq == 20) fitting.insert(d->index);
  // Equal sets prove both directions: nothing outside the candidates is drawn, and no candidate is
  // out of reach over the 60 seeds.
  EXPECT_EQ(drawn, fitting);
}

// ---- a catch -------------------------------------------------------------------

TEST_F(PetStatsTest, ACatchTakesTheKindAndLevelAndSpendsThatLevelsPoints) {
  // The owner is kept in a named variable because wild only refers to the object it holds.
  const auto wildOne = wildOf(kWolf, 25);
  const EnemyStats& wild = *wildOne;
  PetStats pet;
  pet.initPetFromEnemy(wild, *netOfRank(0, 20));
  EXPECT_EQ(pet.index, kWolf);
  EXPECT_EQ(pet.lv, 25);
  EXPECT_EQ(pet.getfreepoint(), 0);
  EXPECT_EQ(pet.exp, 0);
  EXPECT_EQ(pet.getlvupExp(), StaticTool::getLvUpExpBasedOnLevel(25) * 5);
  EXPECT_GT(pet.getcurrenthp(), 0.0f);
  EXPECT_LE(pet.getcurrenthp(), pet.gethp());
  EXPECT_EQ(pet.controlData.canRideOn, enemies->database[kWolf].petControl.canRideOn);

  // The same catch without the spending: the difference is that level's
  // free points, each share taken up to a whole number.
  engine::Random::shared().seed(5);
  PetStats spent;
  spent.initPetFromEnemy(wild, *netOfRank(0, 20));
  // The same seed is set again so that both pets draw the same numbers. The steps below must
  // therefore draw in the order initPetFromEnemy does: the innate grade first, 0 to 1 for rank 0,
  // then the skills, then the stats. A change of that order there has to be repeated here.
  engine::Random::shared().seed(5);
  PetStats unspent;
  unspent.index = kWolf;
  unspent.lv = 25;
  unspent.innate = engine::Random::shared().rangeInclusive(0, 1);
  unspent.initPetSkill();
  unspent.INIT(nullptr);
  petData a, b;
  spent.allStats.writeBaseValues(a);
  unspent.allStats.writeBaseValues(b);
  const float added = (a.str + a.speed + a.en + a.hit + a.accurate + a.spirit) -
                      (b.str + b.speed + b.en + b.hit + b.accurate + b.spirit);
  const int points = StaticTool::getFreePointUpToThisLevel(25);
  EXPECT_GE(added, static_cast<float>(points));
  // Six shares are each rounded up and each gains less than one whole point, so the sum exceeds
  // the points by less than 6, which in whole numbers is 5 at the most.
  EXPECT_LE(added, static_cast<float>(points + 5));
}

TEST_F(PetStatsTest, ANetOfRankTwoGivesInnateGradesZeroToThree) {
  std::set<int> grades;
  for (std::uint64_t seed = 1; seed <= 80; ++seed) {
    engine::Random::shared().seed(seed);
    PetStats pet;
    pet.initPetFromEnemy(*wildOf(kWolf, 5), *netOfRank(2));
    grades.insert(pet.innate);
  }
  // The highest grade is the net's rank plus one, so rank 2 reaches 3. The seeds are fixed, so the
  // set drawn is the same on each run.
  EXPECT_EQ(grades, (std::set<int>{0, 1, 2, 3}));
}

TEST_F(PetStatsTest, EveryTenLevelsOfACatchRaiseItsFirstSkill) {
  struct Case {
    int lv;
    int biteLevel;
  };
  // The skill points are the level divided by ten, rounded down: 9 gives 0, 10 gives 1, 25 gives
  // 2. Level 60 gives 6, but the bite stops at proficiency 2.
  for (const Case& k : {Case{9, 0}, Case{10, 1}, Case{25, 2}, Case{60, 2}}) {
    SCOPED_TRACE("level " + std::to_string(k.lv));
    PetStats pet;
    pet.initPetFromEnemy(*wildOf(kWolf, k.lv), *netOfRank(3, 60));
    ASSERT_NE(pet.equipedactiveskill[0], nullptr);
    EXPECT_EQ(pet.equipedactiveskill[0]->index, PetStats::kDefaultSkill);
    EXPECT_EQ(pet.equipedactiveskill[0]->proficient, k.biteLevel);
    // What the bite cannot take moves on to the next skill. At level 60 that is 6 - 2 = 4, of
    // which slot 1 again takes no more than 2; at level 9 the max keeps the result from going
    // below 0.
    const int spill = std::max(0, k.lv / 10 - 2);
    // The innate grade is drawn at random, and a pet of grade 0 has no second skill, so an empty
    // slot is allowed.
    if (pet.equipedactiveskill[1]) { EXPECT_EQ(pet.equipedactiveskill[1]->proficient, std::min(spill, 2)); }
  }
}

// ---- free points -----------------------------------------------------------------

TEST_F(PetStatsTest, FreePointsGoByTheSortedSharesRoundedUp) {
  struct Case {
    int type;
    int points;
  };
  // The pairs with equal points but another type use the same seed and so the same shares; only
  // the attributes they go to differ.
  const Case cases[] = {{0, 0}, {0, 1}, {0, 7}, {1, 7}, {0, 250}, {1, 250}, {1, 12345}};
  for (const Case& k : cases) {
    SCOPED_TRACE("type " + std::to_string(k.type) + ", " + std::to_string(k.points) + " points");
    auto pet = loaded(record(20, 0));
    pet->setfreepoint(k.points);
    // The generator is seeded twice with the same value: once to work out the expected shares,
    // once more so that autoDistribute draws the same six. This holds only while autoDistribute
    // draws nothing before its shares.
    engine::Random::shared().seed(static_cast<std::uint64_t>(k.points) + 11);
    std::vector<float> shares = StaticTool::GenerateRandomFloats(6);
    // Sorted from large to small, the biggest share goes to the first attribute of the order
    // below.
    std::sort(shares.begin(), shares.end(), std::greater<float>());
    engine::Random::shared().seed(static_cast<std::uint64_t>(k.points) + 11);
    pet->autoDistribute(k.type);
    // The type only swaps the first two places: type 0 puts strength ahead of endurance, type 1
    // the reverse. The other four attributes keep their order.
    const attributeCate first = k.type == 0 ? attributeCate::strength : attributeCate::endurance;
    const attributeCate second = k.type == 0 ? attributeCate::endurance : attributeCate::strength;
    const attributeCate order[] = {first, second, attributeCate::spirit, attributeCate::speed, attributeCate::hitpoint,
                                   attributeCate::accurate};
    float total = 0;
    for (size_t n = 0; n < 6; ++n) {
      const float gained = pet->allStats.getAttributeBaseValue(order[n]) - 10.0f;
      // A share of 0.3 of 7 points is 2.1 and gives 3. Rounding each share up means more can be
      // handed out than was there.
      EXPECT_FLOAT_EQ(gained, std::ceil(shares[n] * static_cast<float>(k.points))) << n;
      total += gained;
    }
    EXPECT_GE(total, static_cast<float>(k.points));
    // A single point shows the limit: each share above zero is rounded up to 1, so all six
    // attributes gain one and the total is 6 = 1 + 5.
    EXPECT_LE(total, static_cast<float>(k.points + 5));
    EXPECT_EQ(pet->getfreepoint(), 0);
  }
}

// ---- experience and levels -----------------------------------------------------------

TEST_F(PetStatsTest, NegativeExperienceIsOnlyLogged) {
  auto pet = loaded(record(5, 0));
  // Starting from 3 tells the cases apart: subtracting would leave -37 and clamping would leave 0,
  // while a refused amount leaves 3.
  pet->exp = 3;
  engine::LogCapture log;
  EXPECT_FALSE(pet->TakeExp(-40));
  EXPECT_TRUE(log.contains("??????????????????????? -40"));
  EXPECT_EQ(pet->exp, 3);
  EXPECT_EQ(pet->lv, 5);
}

TEST_F(PetStatsTest, TheLevelUpAmountIsFiveTimesACharacters) {
  for (int lv : {1, 9, 50, 138, 139}) {
    PetStats pet;
    // The level is passed in; the pet's own lv is not set here.
    pet.setLvupExp(lv);
    EXPECT_EQ(pet.getlvupExp(), StaticTool::getLvUpExpBasedOnLevel(lv) * 5) << lv;
  }
}

TEST_F(PetStatsTest, SurplusExperienceCarriesAndTheTopLevelStaysFull) {
  auto pet = loaded(record(5, 0));
  // The amount is read before the experience is given, because a level-up replaces it with that of
  // the next level. The return value is false even though the level rises, so it does not report a
  // level-up.
  const std::int64_t up5 = pet->getlvupExp();
  EXPECT_FALSE(pet->TakeExp(up5 + 7));
  EXPECT_EQ(pet->lv, 6);
  EXPECT_EQ(pet->exp, 7);
  EXPECT_EQ(pet->getfreepoint(), 0) << "the level's points are spent at once";

  auto old = loaded(record(138, 0));
  // Three times the top level's amount takes the pet from 138 to 139 with more than a full bar
  // left over. The rest is cut, so exp ends equal to the level-up amount.
  const std::int64_t three = StaticTool::getLvUpExpBasedOnLevel(139) * 5 * 3;
  old->TakeExp(three);
  EXPECT_EQ(old->lv, StaticTool::maxLv);
  EXPECT_EQ(old->exp, old->getlvupExp());
}

TEST_F(PetStatsTest, ALevelUpFloatsBothLevelsAndEveryTenthRaisesASkill) {
  auto pet = loaded(record(9, 0, {saved(PetStats::kDefaultSkill, 0)}));
  pet->characterName = "Bao";
  ASSERT_EQ(pet->equipedactiveskill[0]->index, PetStats::kDefaultSkill);
  const int before = pet->equipedactiveskill[0]->proficient;
  const float strength = pet->allStats.getAttributeBaseValue(attributeCate::strength);
  // Exactly the needed amount is enough to rise; nothing has to be left over.
  pet->TakeExp(pet->getlvupExp());
  EXPECT_EQ(pet->lv, 10);
  EXPECT_EQ(pet->equipedactiveskill[0]->proficient, before + 1) << "level 10 gives a skill point";
  EXPECT_GE(pet->allStats.getAttributeBaseValue(attributeCate::strength), strength);
  // The old and the new level are coloured separately, each by its own level, and joined by a
  // plain arrow. The pet's given name is used in both halves.
  const std::string levelLine = StaticTool::coloring("LV9 Bao", StaticTool::getStringLvColor(9)) + "->" +
                                StaticTool::coloring("LV10 Bao", StaticTool::getStringLvColor(10));
  // The level line and the skill line are not on screen together, so the lines of 300 frames are
  // collected before either is looked for.
  const auto shown = linesOver(300);
  EXPECT_NE(std::find(shown.begin(), shown.end(), levelLine), shown.end()) << testing::PrintToString(shown);
  EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const std::string& l) { return l.find("has grown to") != std::string::npos; }))
      << "the skill's rise is shown: " << testing::PrintToString(shown);

  const int proficient = pet->equipedactiveskill[0]->proficient;
  // The level-up amount is read afresh, as it now belongs to level 10. Level 11 is no multiple of
  // ten, so the bite keeps its proficiency.
  pet->TakeExp(pet->getlvupExp());
  EXPECT_EQ(pet->lv, 11);
  EXPECT_EQ(pet->equipedactiveskill[0]->proficient, proficient) << "level 11 gives none";
}

TEST_F(PetStatsTest, AKindsNameStandsInForNoName) {
  auto pet = loaded(record(4, 0));
  std::string name;
  // The kind's name arrives through an operation that may finish later, so frames run before it is
  // checked. The callback writes to the local by reference, which must live until then.
  pet->getName().onCompleted([&name](const auto& op) { name = op.result(); });
  frames(2);
  EXPECT_EQ(name, "Grey Wolf");
  pet->characterName = "Bao";
  // A name of the pet's own is there at once: no frame runs between this call and the check.
  pet->getName().onCompleted([&name](const auto& op) { name = op.result(); });
  EXPECT_EQ(name, "Bao");
}

// ---- skills ------------------------------------------------------------------------

TEST_F(PetStatsTest, SkillSlotsAsATable) {
  struct Case {
    std::string name;
    std::function<void(PetStats&)> act;
    std::vector<int> slots;
    std::string logged;
  };
  // Each case acts on a new pet that holds skill 61 in slot 0 and skill 6 in slot 1. The expected
  // slots are those after the action, with -1 for an empty one.
  const Case cases[] = {
      {"a duplicate of the same level is refused",
       [&](PetStats& p) { EXPECT_EQ(p.Add(instance(PetStats::kDefaultSkill, 0), false), nullptr); },
       {61, 6, -1, -1, -1}, "FAILED ADDED SKILL"},
      {"a duplicate of a lower level is refused",
       [&](PetStats& p) {
         // Skill 6 is first raised from level 0 to 1, so the copy at level 0 is the lower one. The
         // held skill must still be at 1 after the refusal.
         p.UpgradeSkill(p.equipedactiveskill[1], false);
         EXPECT_EQ(p.Add(instance(6, 0), false), nullptr);
         EXPECT_EQ(p.equipedactiveskill[1]->proficient, 1);
       },
       {61, 6, -1, -1, -1}, "FAILED ADDED SKILL"},
      {"a higher level replaces the one held",
       [&](PetStats& p) {
         // The old copy leaves the inventory when the higher one comes in, so the count stays at
         // 2. Equip with -1 picks the slot itself, here slot 1, which the old copy had.
         auto higher = p.Add(instance(6, 2), false);
         ASSERT_NE(higher, nullptr);
         EXPECT_EQ(p.skillinv.size(), 2u);
         p.Equip(higher, -1);
       },
       {61, 6, -1, -1, -1}, ""},
      {"a passive is never equipped",
       [&](PetStats& p) {
         auto passive = instance(42, 0);
         p.Add(passive, false);
         p.Equip(passive, -1);
         EXPECT_FALSE(passive->equiped);
       },
       {61, 6, -1, -1, -1}, ""},
      {"an ultimate takes the slot of an equipped ultimate",
       [&](PetStats& p) {
         auto first = instance(31, 0);
         p.Add(first, false);
         // An explicit slot 3 leaves slot 2 free, so the second ultimate can only end up in slot 3
         // by replacing the first.
         p.Equip(first, 3);
         auto second = std::dynamic_pointer_cast<sequenceBuff>(instance(35, 0));
         ASSERT_NE(second, nullptr);
         // The flag is set on this clone alone. Two ultimates are never equipped together, so the
         // free slot 2 is passed over.
         second->ultimate = true;
         p.Add(second, false);
         p.Equip(second, -1);
         EXPECT_FALSE(first->equiped);
       },
       {61, 6, -1, 35, -1}, ""},
      {"with no free slot the new skill takes slot 0",
       [&](PetStats& p) {
         // These three fill the free slots 2, 3 and 4 in order. The next skill finds none free and
         // pushes the bite out of slot 0.
         for (int index : {1, 2, 4}) {
           auto s = instance(index, 0);
           p.Add(s, false);
           p.Equip(s, -1);
         }
         auto last = instance(5, 0);
         p.Add(last, false);
         p.Equip(last, -1);
       },
       {5, 6, 1, 2, 4}, ""},
      {"a running sequence skill ends before it leaves its slot",
       [&](PetStats& p) {
         auto running = std::dynamic_pointer_cast<sequenceSkill>(instance(35, 0));
         ASSERT_NE(running, nullptr);
         p.Add(running, false);
         p.Equip(running, -1);
         // The skill is marked as running by hand, so unequipping has something to end. Taking it
         // out of the slot must clear this mark as well as the equipped one.
         running->activating = true;
         p.Unequip(running, -1);
         EXPECT_FALSE(running->activating);
         EXPECT_FALSE(running->equiped);
       },
       {61, 6, -1, -1, -1}, ">>>FEE"},
      {"an upgrade keeps the slot",
       [&](PetStats& p) {
         const auto [next, slot] = p.UpgradeSkill(p.equipedactiveskill[1], true);
         ASSERT_NE(next, nullptr);
         EXPECT_EQ(slot, 1);
         EXPECT_EQ(next->proficient, 1);
         // An upgrade puts a new object into the slot in place of the old one, so a pointer taken
         // before the upgrade no longer names the equipped skill.
         EXPECT_EQ(p.equipedactiveskill[1], next);
         EXPECT_EQ(p.skillinv.size(), 2u);
       },
       {61, 6, -1, -1, -1}, ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The innate grade of 1 asks for skills of level 0 and 20, which 61 and 6 meet, so loading
    // adds nothing and the starting slots are known.
    auto pet = loaded(record(30, 1, {saved(PetStats::kDefaultSkill, 0), saved(6, 0)}));
    ASSERT_EQ(slots(*pet), (std::vector<int>{61, 6, -1, -1, -1}));
    // The capture starts after loading, so only lines logged by the action count.
    engine::LogCapture log;
    k.act(*pet);
    EXPECT_EQ(slots(*pet), k.slots);
    if (!k.logged.empty()) { EXPECT_TRUE(log.contains(k.logged)); }
    // Slot and skill must agree in both directions: a skill in slot n is marked as equipped and
    // carries n as its slot. A swap that updated only one side would fail here.
    for (size_t n = 0; n < pet->equipedactiveskill.size(); ++n)
      if (const auto& s = pet->equipedactiveskill[n]) {
        EXPECT_TRUE(s->equiped) << n;
        EXPECT_EQ(s->equipedSlot, static_cast<int>(n));
      }
  }
}

TEST_F(PetStatsTest, AnUpgradeShowsItsNewProficiency) {
  auto pet = loaded(record(30, 0, {saved(PetStats::kDefaultSkill, 0)}));
  pet->UpgradeSkill(pet->equipedactiveskill[0], true);
  frames(3);
  const auto shown = lines();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("has grown to"), std::string::npos) << shown[0];
}

TEST_F(PetStatsTest, ThePetBagIsOrderedEquippedThenLevelThenInnate) {
  struct Case {
    bool equippedA;
    int lvA, innateA;
    bool equippedB;
    int lvB, innateB;
    int expected;
  };
  // -1 puts the first pet ahead. An equipped pet of level 1 goes before an unequipped one of level
  // 50; then the level decides, 30 before 20 even against a better innate grade; the grade counts
  // only between equal levels.
  const Case cases[] = {
      {true, 1, 0, false, 50, 4, -1}, {false, 50, 4, true, 1, 0, 1}, {false, 30, 0, false, 20, 4, -1},
      {false, 20, 4, false, 30, 0, 1}, {true, 30, 3, true, 30, 1, -1}, {true, 30, 1, true, 30, 3, 1},
      {false, 30, 2, false, 30, 2, 0},
  };
  for (const Case& k : cases) {
    PetStats a, b;
    a.equiped = k.equippedA;
    a.lv = k.lvA;
    a.innate = k.innateA;
    b.equiped = k.equippedB;
    b.lv = k.lvB;
    b.innate = k.innateB;
    EXPECT_EQ(a.CompareTo(&b), k.expected);
  }
  PetStats a;
  EXPECT_EQ(a.CompareTo(nullptr), 1);
  // Two nulls count as equal, but a null against a pet is false for less, lessOrEqual and
  // greaterOrEqual alike. A caller therefore cannot take one comparison as the opposite of
  // another.
  EXPECT_TRUE(PetStats::greaterOrEqual(nullptr, nullptr));
  EXPECT_FALSE(PetStats::greaterOrEqual(nullptr, &a));
  EXPECT_FALSE(PetStats::less(nullptr, &a));
  EXPECT_FALSE(PetStats::lessOrEqual(nullptr, &a));
}

// ---- loading -------------------------------------------------------------------------

TEST_F(PetStatsTest, ASavedSkillListIsRepairedOnLoad) {
  struct Case {
    std::string name;
    int innate;
    std::vector<atkData> list;
    bool repaired;
    std::vector<int> lvReqs;  // of the slots in order
    std::vector<int> levels;  // the proficiency in each of those slots
  };
  // A repair needs one skill for level 0 and one for each twenty levels of the innate grade. In
  // the fifth row 6 and 10 both belong to level 20, so 6 stays, 10 is dropped and the open place
  // for 40 is filled at level 2. Dropping useless entries alone, as in the second row, does not
  // count as a repair.
  const Case cases[] = {
      {"nothing missing", 1, {saved(61, 1), saved(6, 0)}, false, {0, 20}, {1, 0}},
      {"index 0 and unknown skills are dropped", 0, {saved(0, 0), saved(999, 0), saved(61, 2)}, false, {0}, {2}},
      {"a missing requirement of 20 is filled at the third level", 1, {saved(61, 1)}, true, {0, 20}, {1, 2}},
      {"a missing bite is filled at its third level", 1, {saved(6, 0)}, true, {0, 20}, {2, 0}},
      {"a second skill of one requirement is dropped in a repair", 2, {saved(61, 0), saved(6, 0), saved(10, 1)}, true,
       {0, 20, 40}, {0, 0, 2}},
      {"an empty list gets every requirement", 2, {}, true, {0, 20, 40}, {2, 2, 2}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    PetStats pet;
    pet.innate = k.innate;
    // fixLoadSkill takes entries out of the list it is given, so it works on a copy of the row.
    std::vector<atkData> list = k.list;
    const bool repaired = pet.fixLoadSkill(list);
    EXPECT_EQ(repaired, k.repaired);
    EXPECT_TRUE(std::none_of(list.begin(), list.end(), [](const atkData& a) { return a.index == 0; }));
    // The two outcomes leave different work to the caller: after a repair the skills are already
    // added and in their slots, otherwise the cleaned list still has to go through loadSkill.
    if (!repaired) {
      EXPECT_EQ(pet.skillinv.size(), 0u) << "nothing is added without a repair";
      pet.loadSkill(list);
    }
    std::vector<int> reqs, levels;
    for (const auto& s : pet.equipedactiveskill)
      if (s) {
        reqs.push_back(lvReqOf(*s));
        levels.push_back(s->proficient);
      }
    if (repaired) {
      EXPECT_EQ(reqs, k.lvReqs);
      EXPECT_EQ(levels, k.levels);
    } else {
      // Without a repair the slot order is not part of the check, so the requirements are sorted
      // before they are compared.
      std::sort(reqs.begin(), reqs.end());
      EXPECT_EQ(reqs, k.lvReqs);
    }
  }
}

TEST_F(PetStatsTest, APetComesBackFromASaveSlotOnDisk) {
  auto player = CharacterStats::create<PlayerStats>();
  playerInitData init;
  init.setBasis("Hero", "Blue Cloud", bodyTraits(1));
  player->INIT(&init);
  PetStats made;
  made.initPetFromEnemy(*wildOf(kWolf, 25), *netOfRank(1, 20));
  // The caught pet is turned into its record and loaded into a second one, so the pet that is
  // saved has itself come from a record.
  auto pet = std::make_shared<PetStats>();
  pet->INIT(made.toPetData());
  pet->characterName = "Bao";
  pet->exp = 1234;
  pet->isDied = true;
  // The pet is put into the bag first and equipped from there into slot 0.
  player->Add(pet, false);
  player->Equip(pet, 0);
  // A kind the table does not have, and levels outside 1 ... 139.
  const petData lost = record(10, 0, {}, 999);
  const petData high = record(400, 0, {}, 3);
  const petData low = record(0, 0, {}, kWolf);

  PlayerStatsData data;
  player->ToSaveData(data);
  // The odd records are added straight to the save data, after the player has written its own, so
  // they reach the file without passing through a live pet.
  data.petData.push_back(lost);
  data.petData.push_back(high);
  data.petData.push_back(low);
  ASSERT_TRUE(StaticTool::SaveJson(data, "save0", "profile.json", true, false));
  PlayerStatsData read;
  ASSERT_TRUE(StaticTool::LoadJson(read, "save0", "profile.json", true, false));
  auto back = CharacterStats::create<PlayerStats>();
  // The capture starts before the load so that it covers both LoadFromData and LoadCache,
  // whichever of them logs a bad record.
  engine::LogCapture log;
  back->LoadFromData(read);
  ASSERT_TRUE(back->LoadCache());
  EXPECT_TRUE(log.contains("names no enemy kind 999")) << "the lost kind is named";
  EXPECT_TRUE(log.contains("saved at level 400")) << "the level is named";
  EXPECT_TRUE(log.contains("saved at level 0"));
  // Four records were written: the player's pet and three odd ones. Kind 999 is dropped, while the
  // two bad levels are corrected and kept.
  ASSERT_EQ(back->petInv.size(), 3u) << "the pet of no kind is left out";
  const auto order = back->petInv.sortedList();
  // The equipped pet sorts ahead of the others, so it comes first at level 25 even though another
  // pet is loaded at the top level.
  const PetStats& first = *order->at(0);
  EXPECT_EQ(first.index, kWolf);
  EXPECT_EQ(first.lv, 25);
  EXPECT_EQ(first.innate, pet->innate);
  EXPECT_EQ(first.exp, 1234);
  EXPECT_EQ(first.characterName, "Bao");
  EXPECT_TRUE(first.equiped);
  EXPECT_TRUE(first.isDied);
  // The equipped slot must hold the very object from the bag, not a second copy that could drift
  // apart from it.
  EXPECT_EQ(back->equipedPet[0].get(), &first);
  petData was, is;
  pet->allStats.writeBaseValues(was);
  first.allStats.writeBaseValues(is);
  EXPECT_FLOAT_EQ(is.str, was.str);
  EXPECT_FLOAT_EQ(is.spirit, was.spirit);
  // Pairs of skill and proficiency are compared without regard to slot, since the slot order after
  // loading is not part of this check. A multiset would still notice a skill that came back twice.
  std::multiset<std::pair<int, int>> slotted, slottedBack;
  for (const auto& s : pet->equipedactiveskill)
    if (s) slotted.insert({s->index, s->proficient});
  for (const auto& s : first.equipedactiveskill)
    if (s) slottedBack.insert({s->index, s->proficient});
  EXPECT_EQ(slottedBack, slotted);
  // Two empty sets would also be equal, so at least one skill must have been there to save.
  EXPECT_FALSE(slotted.empty());
  std::vector<int> levels;
  for (const auto& p : *order) levels.push_back(p->lv);
  std::sort(levels.begin(), levels.end());
  // Level 0 is raised to 1 and 400 is cut to the top level, while 25 comes back unchanged.
  EXPECT_EQ(levels, (std::vector<int>{1, 25, StaticTool::maxLv}));
}

}  // namespace
