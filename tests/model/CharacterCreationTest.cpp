/*
 * Builds new characters through INIT and checks what they start with: level, gear, skills, gold
 * and traits. Player tests fill a playerInitData and pass it in, while NPC tests set index and gen
 * on the object and pass null. INIT draws from the shared random generator, so tests that depend
 * on a draw seed it first and loop over several seeds. Expected values come from the hand-made
 * world of CharacterTest or, for ShippedContentTest, from the loaded game content. The last two
 * tests leave INIT aside and call createNewChar and the life rules directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "characters/PlayerStats.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "model/CharacterFixture.h"
#include "model/centralServices.h"
#include "npc/NpcStats.h"
#include "toolbox/StaticToolFormulas.h"

namespace {

using character_fixture::CharacterTest;
using character_fixture::ShippedContentTest;

// Counts filled slots, not distinct skills: a null slot adds 0 and a filled one adds 1.
int countEquipped(const CharacterStats& c) {
  int n = 0;
  for (const auto& s : c.equipedactiveskill) n += s != nullptr;
  return n;
}
// Looks at the learned skills, equipped or not, so it can exceed countEquipped when two of them
// compete for one slot.
int countLearnedActives(const CharacterStats& c) {
  int n = 0;
  for (const auto& s : c.skillinv.elements()) n += std::dynamic_pointer_cast<activeSkill>(s) != nullptr;
  return n;
}
int countPassives(const CharacterStats& c) {
  int n = 0;
  for (const auto& s : c.equipedpassiveskill) n += s != nullptr;
  return n;
}

TEST_F(CharacterTest, PlayerStartsAtLevelOneWithPlainGear) {
  auto player = CharacterStats::create<PlayerStats>();
  playerInitData init;
  init.resetInitData();
  bodyTraits look;
  // The fixture's piece() defaults to gender 0, so with 1 an armour picked without regard to the
  // look can show up in the gender check below.
  look.gender = 1;
  init.setBasis("Hero", look);
  player->INIT(&init);

  EXPECT_EQ(player->lv, 1);
  EXPECT_EQ(player->age, 6);
  EXPECT_EQ(player->characterName, "Hero");
  EXPECT_TRUE(player->getIsCacheLoaded());
  // The null check is an ASSERT because the lines after it, and the level checks further down,
  // dereference these pieces.
  for (int slot = 0; slot < 3; ++slot) {
    ASSERT_NE(player->equipment[slot], nullptr) << slot;
    EXPECT_EQ(player->equipment[slot]->rank, 0);
    EXPECT_TRUE(player->equipment[slot]->equiped);
  }
  for (int slot = 3; slot < 6; ++slot) EXPECT_EQ(player->equipment[slot], nullptr) << slot;
  EXPECT_EQ(static_cast<Armor&>(*player->equipment[1]).gender, 1);
  EXPECT_EQ(player->getWeaponLv(), player->equipment[0]->reqlv);
  EXPECT_EQ(player->getArmorLv(), player->equipment[1]->reqlv);
  EXPECT_EQ(player->getPantsLv(), player->equipment[2]->reqlv);

  // The melee attack is learned and flagged; one active skill; no passive.
  ASSERT_FALSE(player->skillinv.elements().empty());
  EXPECT_NE(std::dynamic_pointer_cast<basicMeleeAtk>(player->skillinv.elements().front()), nullptr);
  EXPECT_TRUE(player->skillinv.elements().front()->equiped);
  EXPECT_EQ(countEquipped(*player), 1);
  EXPECT_EQ(countPassives(*player), 0);

  // Food is summed over its stacks, so it does not matter how the ten or more are split; bills are
  // counted by stack, whatever their amount.
  int foodAmount = 0;
  int billStacks = 0;
  for (const auto& t : player->inventory.elements()) {
    if (auto f = std::dynamic_pointer_cast<food>(t)) foodAmount += static_cast<int>(f->amount);
    if (auto b = std::dynamic_pointer_cast<bill>(t)) {
      ++billStacks;
      // The bound of 4 * 27 = 108 is for health bills; another bill counts as a stack with its
      // amount left unchecked.
      if (b->billT == billType::hp) {
        EXPECT_LE(b->amount, 4 * 27) << "factor 2, rank 0: at most 27 a draw, four draws";
      }
    }
  }
  EXPECT_GE(foodAmount, 10);
  EXPECT_GE(billStacks, 2);
}

// The same start with the skills the game ships: the sword combo learned
// and worn, one active skill a level-1 character may hold, equipped, no
// passive, and every learned skill a level of its shipped definition.
TEST_F(ShippedContentTest, APlayerBuiltFromTheShippedContentLearnsItsStartingSkills) {
  // Draws 0 to 4 use seeds 40 to 44 and alternate the gender 0, 1, 0, 1, 0. Reseeding in each pass
  // makes a failing draw repeatable from its number alone.
  for (int draw = 0; draw < 5; ++draw) {
    SCOPED_TRACE(draw);
    engine::Random::shared().seed(static_cast<std::uint32_t>(40 + draw));
    auto player = CharacterStats::create<PlayerStats>();
    playerInitData init;
    init.resetInitData();
    bodyTraits look;
    look.gender = draw % 2;
    init.setBasis("Hero", look);
    player->INIT(&init);

    ASSERT_FALSE(player->skillinv.elements().empty());
    const auto melee = std::dynamic_pointer_cast<basicMeleeAtk>(player->skillinv.elements().front());
    ASSERT_NE(melee, nullptr);
    EXPECT_EQ(melee->skillName, "swordcombo");
    EXPECT_TRUE(melee->equiped);
    EXPECT_EQ(countEquipped(*player), 1);
    EXPECT_EQ(countLearnedActives(*player), 1);
    EXPECT_EQ(countPassives(*player), 0);
    // The definition is looked up from the learned skill itself, so null would mean a skill the
    // loaded content does not know. Sharing the name of the first skillOnLevel entry means it was
    // learned at its lowest level.
    for (const auto& learned : player->skillinv.elements()) {
      ASSERT_NE(learned, nullptr);
      const auto definition = central->getOneSkill(*learned);
      ASSERT_NE(definition, nullptr) << learned->skillName << " is a shipped skill";
      EXPECT_LE(definition->lvReq, 1) << learned->skillName;
      ASSERT_FALSE(definition->skillOnLevel.empty());
      EXPECT_EQ(learned->skillName, definition->skillOnLevel.front()->skillName);
      EXPECT_EQ(std::dynamic_pointer_cast<passiveSkill>(learned), nullptr) << learned->skillName;
    }
    for (const auto& equipped : player->equipedactiveskill)
      if (equipped) {
        // std::find compares shared pointers, so the slot must hold the very object in skillinv;
        // an equal copy would fail.
        const auto& learned = player->skillinv.elements();
        EXPECT_NE(std::find(learned.begin(), learned.end(), equipped), learned.end()) << equipped->skillName;
      }
  }
}

// The pets' own bite is among the shipped actives a level-1 character could
// draw; it deals nothing in a character's hands, so no start ever holds it.
TEST_F(ShippedContentTest, NoNewCharacterStartsWithThePetsSkill) {
  // Proves the precondition first: if the content no longer offered this skill at level 1 or
  // below, the loop further down would pass without testing anything.
  bool petsSkillShipped = false;
  for (const auto& definition : central->skillDatabase)
    if (definition && !definition->skillOnLevel.empty() &&
        dynamic_cast<const petDefaultSkill*>(definition->skillOnLevel.front().get()))
      petsSkillShipped = definition->lvReq <= 1;
  ASSERT_TRUE(petsSkillShipped) << "the case this test guards";
  // About one start in eight drew it: forty starts all but surely meet it.
  for (int draw = 0; draw < 40; ++draw) {
    // At one chance in eight, forty misses in a row have a probability of (7/8)^40, about 0.5
    // percent. The fixed seeds 700 to 739 keep the draws repeatable.
    SCOPED_TRACE(draw);
    engine::Random::shared().seed(static_cast<std::uint32_t>(700 + draw));
    auto player = CharacterStats::create<PlayerStats>();
    playerInitData init;
    init.resetInitData();
    init.setBasis("Hero", bodyTraits{});
    player->INIT(&init);
    // Leaving the pet skill out must not leave the character short: it still gets one active.
    EXPECT_EQ(countLearnedActives(*player), 1);
    for (const auto& learned : player->skillinv.elements())
      EXPECT_EQ(std::dynamic_pointer_cast<petDefaultSkill>(learned), nullptr) << learned->skillName;
  }
}

// Gold of a new NPC by level: lv^3 * 100, times 2 * (lv / 20) + 1.
TEST_F(CharacterTest, NpcGoldLevelAndSkillsFollowItsTier) {
  // One row per tier. The level of tier gen runs from gen * 20 + 1 to gen * 20 + 9; rings tells
  // whether slots 3 to 5 are filled, all three or none.
  struct Case {
    int gen;
    int lowest, highest;
    int actives, passives;
    bool rings;
  };
  const Case cases[] = {{0, 1, 9, 1, 0, false}, {1, 21, 29, 2, 2, true}, {2, 41, 49, 3, 4, true}};
  for (const Case& c : cases) {
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
      engine::Random::shared().seed(seed);
      auto npc = CharacterStats::create<NpcStats>();
      npc->index = 5;
      npc->gen = c.gen;
      // The tier has to be on the object before INIT, which derives the level from it.
      npc->INIT(nullptr);
      SCOPED_TRACE("gen " + std::to_string(c.gen) + " seed " + std::to_string(seed));
      EXPECT_TRUE(npc->isNpc);
      EXPECT_GE(npc->lv, c.lowest);
      EXPECT_LE(npc->lv, c.highest);
      const std::int64_t l = npc->lv;
      // Integer division sets the factor: level 25 gives 25 / 20 = 1, so 15625 * 100 * 3 =
      // 4687500.
      EXPECT_EQ(npc->gold, l * l * l * 100 * (2 * (l / 20) + 1));
      // Two ultimates share one slot, so the learned ones are counted.
      EXPECT_EQ(countLearnedActives(*npc), c.actives);
      EXPECT_LE(countEquipped(*npc), c.actives);
      // The fixture defines two passives, so the 4 in the last row is compared as 2.
      EXPECT_EQ(countPassives(*npc), std::min(c.passives, 2));
      for (int slot = 3; slot < 6; ++slot) EXPECT_EQ(npc->equipment[slot] != nullptr, c.rings) << slot;
      EXPECT_EQ(npc->innateTraits.size(), 3u);
      EXPECT_EQ(npc->equipednormalatk[0], nullptr) << "basic attacks are only flagged until the skills load";
    }
  }
}

TEST_F(CharacterTest, NpcGoldOfNamedLevels) {
  // The level-9 and level-45 figures, from new NPCs that land on those levels.
  const std::map<int, std::int64_t> named = {{9, 72900}, {45, 45562500}};
  for (const auto& [level, gold] : named) {
    bool found = false;
    for (std::uint64_t seed = 1; seed <= 300 && !found; ++seed) {
      engine::Random::shared().seed(seed);
      auto npc = CharacterStats::create<NpcStats>();
      npc->index = 7;
      // Picks the tier whose range holds the level: 9 / 20 = 0 covers 1 to 9, 45 / 20 = 2 covers
      // 41 to 49.
      npc->gen = level / 20;
      npc->INIT(nullptr);
      // INIT chooses the level at random within the tier, so seeds are tried until one lands on
      // the wanted level; the flag catches a search that never did.
      if (npc->lv != level) continue;
      EXPECT_EQ(npc->gold, gold) << "level " << level;
      found = true;
    }
    EXPECT_TRUE(found) << "no seed made a level-" << level << " NPC";
  }
}

// Above level 55 or so lv^3 * 100 no longer fits a float exactly; the start
// gold is the float's value, not the exact product.
TEST_F(CharacterTest, NpcGoldOfTheHighestTierIsWorkedOutInSinglePrecision) {
  // Only lv^3 * 100 is rounded; the factor 2 * 5 + 1 = 11 comes afterwards in whole numbers. Level
  // 101: 103030100 lies between two floats 8 apart and becomes 103030096, which times 11 is
  // 1133331056. Level 102: 106120800 is a multiple of 8, so its figure is exact.
  const std::map<int, std::int64_t> goldByLevel = {
      {101, 1133331056}, {102, 1167328800}, {103, 1201999744}, {104, 1237350400}, {105, 1273387456},
      {106, 1310117600}, {107, 1347547344}, {108, 1385683200}, {109, 1424531856}};
  std::set<int> levels;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    engine::Random::shared().seed(seed);
    auto npc = CharacterStats::create<NpcStats>();
    npc->index = 7;
    npc->gen = 5;
    npc->INIT(nullptr);
    // Holds the level to 101 to 109 and keeps at() below from throwing.
    ASSERT_EQ(goldByLevel.count(npc->lv), 1u) << npc->lv;
    EXPECT_EQ(npc->gold, goldByLevel.at(npc->lv)) << "level " << npc->lv;
    levels.insert(npc->lv);
  }
  // The even levels in the table have exact products, so a run that met only those would also pass
  // with integer arithmetic.
  EXPECT_TRUE(levels.count(101) || levels.count(103) || levels.count(105)) << "a level whose product a float rounds";
}

TEST_F(CharacterTest, NpcRanksVaryOnlyFromLevel21) {
  std::set<int> ranksLow, ranksHigh;
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    engine::Random::shared().seed(seed);
    // Seeded once for both tiers: the second NPC continues the random sequence where the first one
    // left it.
    for (int gen : {0, 1}) {
      auto npc = CharacterStats::create<NpcStats>();
      npc->index = 3;
      npc->gen = gen;
      npc->INIT(nullptr);
      for (const auto& e : npc->equipment)
        if (e) (gen == 0 ? ranksLow : ranksHigh).insert(e->rank);
    }
  }
  // The fixture has ranks 0 to 2 in every band, so a single rank in the low tier is not for lack
  // of others. The high tier must show all three within the twelve seeds.
  EXPECT_EQ(ranksLow, std::set<int>{0});
  EXPECT_EQ(ranksHigh, (std::set<int>{0, 1, 2}));
}

namespace {

// Takes the central object's answers to the data layers away, as when there
// is no central object, and gives them back.
class servicesAway : public centralServices {
 public:
  // Returns the object that was answering; the caller must pass it to giveBack, or the services
  // stay away.
  static centralServices* takeAway() {
    centralServices* was = current();
    answer(nullptr);
    return was;
  }
  static void giveBack(centralServices* was) { answer(was); }
};

}  // namespace

TEST_F(CharacterTest, InitWithoutCentralObjectChangesNothing) {
  // Both ways to the central object have to be cut, the static pointer i and the services' answer.
  // They are restored before the expectations, so the rest of the test and the teardown find the
  // world whole.
  everythingDatabase* saved = everythingDatabase::i;
  everythingDatabase::i = nullptr;
  centralServices* answering = servicesAway::takeAway();
  auto npc = CharacterStats::create<NpcStats>();
  // A marker: 33 is in none of the tier ranges used here (1 to 9, 21 to 29, 41 to 49), so it
  // remains only if INIT left the level alone.
  npc->lv = 33;
  npc->INIT(nullptr);
  servicesAway::giveBack(answering);
  everythingDatabase::i = saved;
  EXPECT_EQ(npc->lv, 33);
  EXPECT_FALSE(npc->getIsCacheLoaded());
}

TEST_F(CharacterTest, RebirthMergesRepeatedTraits) {
  // The same traits 3, 3, 7 go in both times. Without rebirth the three entries stay; with it the
  // second 3 folds into the first.
  for (bool reborn : {false, true}) {
    playerInitData init;
    init.reborn = reborn;
    init.innate = 2;
    init.finalInnate = {*central->getInnate(3), *central->getInnate(3), *central->getInnate(7)};
    CharacterStats c;
    c.createNewChar(init);
    EXPECT_EQ(c.innate, 2);
    if (!reborn) {
      EXPECT_EQ(c.innateTraits.size(), 3u);
      continue;
    }
    ASSERT_EQ(c.innateTraits.size(), 2u);
    EXPECT_EQ(c.innateTraits.elements()[0]->index, 3);
    // accumulate counts the extra copies: 1 for the doubled trait 3, 0 for the single trait 7.
    EXPECT_EQ(c.innateTraits.elements()[0]->accumulate, 1);
    EXPECT_EQ(c.innateTraits.elements()[1]->accumulate, 0);
  }
}

TEST_F(CharacterTest, LifeRules) {
  CharacterStats c;
  c.lv = 25;
  c.yearMinus = 5;
  // -1 asks for the character's own level, 25 here, while 3 is used as given. yearMinus is taken
  // off in both cases.
  EXPECT_EQ(c.getMaxAge(-1), StaticTool::getAgeLimit(25) - 5);
  EXPECT_EQ(c.getMaxAge(3), StaticTool::getAgeLimit(3) - 5);
  c.ownmerit = 40;
  c.takeMerit(-1000);
  // 40 - 1000 would be -960; merit stops at 0.
  EXPECT_EQ(c.getMerit(), 0);
  c.isStaticNpc = true;
  EXPECT_TRUE(c.isStayInMap());
}

}  // namespace
