/*
 * Covers what changes in a character over time: relationships, experience and breakthroughs, free
 * points, the rebirth bonus, and the way into the cache and the save file and back. The
 * relationship tests need no world, only characters with distinct indices. The others use
 * ProgressTest, whose atLevel prepares a plain character, or build NPCs with INIT. UnloadCache
 * packs the live lists into the cache text and LoadCache unpacks them, while ToSaveData and
 * LoadFromData carry the same content through a record.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Random.h"
#include "model/CharacterFixture.h"
#include "npc/NpcStats.h"
#include "world/yearSource.h"
#include "toolbox/StaticToolFiles.h"
#include "toolbox/StaticToolFormulas.h"
#include "toolbox/StaticToolTables.h"

namespace {

using character_fixture::CharacterTest;
using RT = relationshipType;

// Relationship records name the other character by index, so the characters of a test need
// different ones.
CharacterStats& withIndex(CharacterStats& c, int i) {
  c.index = i;
  return c;
}

TEST(RelationshipTest, AStrangerGetsFriendRecordsOnBothSides) {
  CharacterStats a, b;
  withIndex(a, 1);
  withIndex(b, 2);
  // Asking is enough to create the records, one here and its mirror in b. Asking again below
  // returns the same record and adds none.
  relationship* r = a.getRelationShipOf(b);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->charIndex, 2);
  EXPECT_EQ(r->getType(), RT::friend_);
  EXPECT_EQ(r->relationshipPoint, 0);
  ASSERT_EQ(b.getRelationshipInfo().size(), 1u);
  EXPECT_EQ(b.getRelationshipInfo()[0].charIndex, 1);
  EXPECT_EQ(a.getRelationShipOf(b), r);
  EXPECT_EQ(a.getRelationshipInfo().size(), 1u);
  // The player has index 0; a holds no record of it, which reads as 0 points.
  EXPECT_EQ(a.getRelationshipPointWithPlayer(), 0);
  EXPECT_EQ(a.addRelationshipWith(nullptr, 1, RT::friend_, RT::friend_), nullptr);
}

TEST(RelationshipTest, BothSidesMoveTogether) {
  CharacterStats a, b;
  withIndex(a, 1);
  withIndex(b, 2);
  a.getRelationshipInfo().emplace_back(2, 30, RT::friend_);
  b.getRelationshipInfo().emplace_back(1, 20, RT::friend_);
  // The caller's side decides: 30 + 10 = 40 is written to both, and b's own 20 plays no part.
  a.modifyRelationshipPointOfBoth(b, 10, RT::friend_, RT::friend_);
  EXPECT_EQ(a.getRelationshipPointOf(b), 40);
  EXPECT_EQ(b.getRelationshipPointOf(a), 40);

  // Only one side had a record: a new pair with the given types.
  CharacterStats c;
  withIndex(c, 3);
  c.getRelationshipInfo().emplace_back(1, 5, RT::friend_);
  // c has a record of a, but a has none of c, so the half pair is not used: a new record is
  // appended on both sides, and c's old one stays beside it.
  c.modifyRelationshipPointOfBoth(a, 7, RT::parent, RT::children);
  EXPECT_EQ(c.getRelationshipInfo().size(), 2u);
  EXPECT_EQ(c.getRelationshipInfo().back().getType(), RT::parent);
  EXPECT_EQ(a.getRelationshipInfo().back().getType(), RT::children);

  a.INITCharRelationShip(a, 10, RT::friend_, RT::friend_);
  EXPECT_EQ(a.getRelationshipInfo().size(), 2u) << "no record about oneself";
}

TEST(RelationshipTest, HostilityTowardsACulprit) {
  // changes says whether the culprit becomes an enemy: a lover, or a friend with 50 points, is
  // spared.
  struct Case {
    const char* name;
    RT existingType;
    int existingPoints;
    bool changes;
  };
  const Case cases[] = {{"lover", RT::lover, 0, false}, {"fifty points", RT::friend_, 50, false},
                        {"plain friend", RT::friend_, 10, true}};
  for (const Case& k : cases) {
    CharacterStats mourner, culprit;
    withIndex(mourner, 1);
    withIndex(culprit, 9);
    mourner.addRelationshipWith(&culprit, k.existingPoints, k.existingType, RT::friend_);
    // After the culprit come the index kept as the source of the hostility, the mourner's relation
    // to that source, and the points to take. The return value is the change really made, -30 or
    // 0.
    const int change = mourner.setHostile(&culprit, 4, RT::friend_, 30);
    EXPECT_EQ(change, k.changes ? -30 : 0) << k.name;
    const relationship& mine = mourner.getRelationshipInfo()[0];
    // Both records have to agree with the return value: for the plain friend 10 - 30 = -20 with
    // isCulprit set on the other side, for the friend with fifty points still 50 and no flag.
    EXPECT_EQ(mine.hostile, k.changes) << k.name;
    EXPECT_EQ(mine.relationshipPoint, k.existingPoints - (k.changes ? 30 : 0)) << k.name;
    const relationship& theirs = culprit.getRelationshipInfo()[0];
    EXPECT_EQ(theirs.isCulprit, k.changes) << k.name;
  }
  CharacterStats lonely;
  EXPECT_EQ(lonely.setHostile(nullptr, 1, RT::friend_, 5), 0);
}

TEST(RelationshipTest, FriendThenParentAndTheReverse) {
  {
    CharacterStats m, killer;
    withIndex(m, 1);
    withIndex(killer, 9);
    // No record exists yet, so the first call creates the pair at 0 and takes 10. A parent
    // outranks a friend: the second call replaces type and source and takes another 10, on both
    // sides.
    EXPECT_EQ(m.setHostile(&killer, 4, RT::friend_, 10), -10);
    EXPECT_EQ(m.setHostile(&killer, 5, RT::parent, 10), -10);
    const relationship& r = m.getRelationshipInfo()[0];
    EXPECT_EQ(r.getType(), RT::parent);
    EXPECT_EQ(r.hosTileSource, 5);
    EXPECT_EQ(r.relationshipPoint, -20);
    EXPECT_EQ(killer.getRelationshipInfo()[0].relationshipPoint, -20);
    EXPECT_TRUE(killer.getRelationshipInfo()[0].isCulprit);
  }
  {
    CharacterStats m, killer;
    withIndex(m, 1);
    withIndex(killer, 9);
    EXPECT_EQ(m.setHostile(&killer, 5, RT::parent, 10), -10);
    // In this order the weaker reason changes nothing: 0 comes back, and source 5 and the -10
    // stay.
    EXPECT_EQ(m.setHostile(&killer, 4, RT::friend_, 10), 0) << "a parent's record counts as a relative's";
    EXPECT_EQ(m.getRelationshipInfo()[0].hosTileSource, 5);
    EXPECT_EQ(m.getRelationshipInfo()[0].relationshipPoint, -10);
  }
}

class ProgressTest : public CharacterTest {
 protected:
  // The experience bar has to match the level, since TakeExp measures against lvupexp. freePoint
  // and currentHp are left alone; tests that depend on them set or read them on their own.
  void atLevel(int level) {
    c.lv = level;
    c.innate = 1;
    c.allStats = allAttributes(level, 1, nullptr, nullptr);
    c.setLvupExp(level);
    c.exp = 0;
  }
  CharacterStats c;
};

TEST_F(ProgressTest, WaitsAtABreakthroughLevelAndLosesTheSurplus) {
  atLevel(9);
  // Level 9 waits for a breakthrough: true reports that state, and the extra 500 is dropped
  // instead of carried over.
  EXPECT_TRUE(c.TakeExp(c.lvupexp + 500));
  EXPECT_EQ(c.lv, 9);
  EXPECT_EQ(c.exp, c.lvupexp);
  EXPECT_TRUE(c.breakthoughable);
}

TEST_F(ProgressTest, OneGainClimbsSeveralLevels) {
  atLevel(5);
  const std::int64_t three = StaticTool::getLvUpExpBasedOnLevel(5) + StaticTool::getLvUpExpBasedOnLevel(6) +
                             StaticTool::getLvUpExpBasedOnLevel(7);
  const int points = c.freePoint;
  // Starts at full health, so that after the climb current health must again equal the maximum,
  // which has grown.
  c.currentHp = c.gethp();
  // Pays for levels 5, 6 and 7 exactly, and the 3 left over begin level 8. No breakthrough level
  // lies on the way, so the answer is false.
  EXPECT_FALSE(c.TakeExp(three + 3));
  EXPECT_EQ(c.lv, 8);
  EXPECT_EQ(c.exp, 3);
  EXPECT_EQ(c.lvupexp, StaticTool::getLvUpExpBasedOnLevel(8));
  EXPECT_EQ(c.freePoint, points + StaticTool::getFreePointBasedOnNextLevel(6) + StaticTool::getFreePointBasedOnNextLevel(7) +
                             StaticTool::getFreePointBasedOnNextLevel(8));
  EXPECT_FLOAT_EQ(c.currentHp, c.gethp()) << "health grows with its maximum";
}

// The waiting flag is not saved; it is worked out again when the stats are
// attached, so a character saved while waiting is still ready afterwards.
TEST_F(ProgressTest, ReadinessForABreakthroughIsWorkedOutFromLevelAndExperience) {
  // fullBar sets exp to lvupexp, otherwise it is one short; noBar makes lvupexp 0. In the last row
  // exp 0 equals a bar of 0 and still must not count as full. Levels 9 and 19 can be ready, 8 and
  // 10 cannot.
  struct Case {
    int level;
    bool fullBar;
    bool noBar;
    bool ready;
  };
  const Case cases[] = {{9, true, false, true},  {19, true, false, true}, {9, false, false, false},
                        {8, true, false, false}, {10, true, false, false}, {9, true, true, false}};
  for (const Case& k : cases) {
    atLevel(k.level);
    if (k.noBar) c.lvupexp = 0;
    c.exp = k.fullBar ? c.lvupexp : c.lvupexp - 1;
    // Starts from the wrong answer, so a check that leaves the flag untouched fails.
    c.breakthoughable = !k.ready;
    c.checkBreakthroughable();
    EXPECT_EQ(c.breakthoughable, k.ready) << "level " << k.level << " full " << k.fullBar << " no bar " << k.noBar;
  }
}

TEST_F(ProgressTest, TopLevelOnlyFillsTheBar) {
  atLevel(StaticTool::maxLv);
  // Starting from 1 shows that BreakThrough itself fills the bar, although the level cannot rise.
  c.exp = 1;
  c.BreakThrough();
  EXPECT_EQ(c.lv, StaticTool::maxLv);
  EXPECT_EQ(c.exp, c.lvupexp);
}

TEST_F(ProgressTest, ExperienceIsClamped) {
  atLevel(9);
  c.TakeExp(c.lvupexp);
  ASSERT_TRUE(c.breakthoughable);
  // A loss of ten bars stops at 0 and also ends the waiting.
  EXPECT_FALSE(c.TakeExp(-c.lvupexp * 10));
  EXPECT_EQ(c.exp, 0);
  EXPECT_FALSE(c.breakthoughable);
  // max - 1 plus max does not fit into 64 bits, and signed overflow is undefined in C++, so the
  // limit has to apply before the addition, not to its result.
  c.exp = std::numeric_limits<std::int64_t>::max() - 1;
  c.TakeExp(std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(c.exp, c.lvupexp) << "no overflow; it waits at the breakthrough";
}

TEST_F(ProgressTest, FreePointsRaiseTheBaseAttributes) {
  atLevel(12);
  c.freePoint = 10;
  const attributeCate order[] = {attributeCate::strength, attributeCate::endurance, attributeCate::speed,
                                 attributeCate::hitpoint, attributeCate::accurate,  attributeCate::spirit};
  modifierList spent;
  float before[6];
  for (int n = 0; n < 6; ++n) {
    before[n] = c.allStats.getAttributeBaseValue(order[n]);
    // The list runs opposite to order: n = 0 puts 4 on spirit, n = 5 puts 6 on strength, and the
    // rest get 0. The points must therefore be matched by attribute and not by position.
    spent.push_back(makeModifier(n == 0 ? 4.0f : (n == 5 ? 6.0f : 0.0f), order[5 - n], modifierType::flat));
  }
  c.saveFreePointStat(spent, 10);
  EXPECT_FLOAT_EQ(c.allStats.getAttributeBaseValue(attributeCate::spirit), before[5] + 4);
  EXPECT_FLOAT_EQ(c.allStats.getAttributeBaseValue(attributeCate::strength), before[0] + 6);
  EXPECT_FLOAT_EQ(c.allStats.getAttributeBaseValue(attributeCate::speed), before[2]);
  EXPECT_EQ(c.freePoint, 0);
}

TEST_F(ProgressTest, RebirthKiGivesTwoAttackModifiers) {
  c.rebornKi = 100;
  // A cache with empty lists is enough for LoadCache to succeed; the bonus comes from the rebornKi
  // set on the character.
  c.cache = CharCache(statsData{}, {}, {}, {}, {});
  ASSERT_TRUE(c.LoadCache());
  ASSERT_EQ(c.rebornModifier.size(), 2u);
  for (const auto& m : c.rebornModifier) {
    // The formula gives a percentage and the modifier holds a fraction, so 5 would become 0.05.
    EXPECT_FLOAT_EQ(m->value, StaticTool::GetRebornBuffFromInKi(100) / 100.0f);
    EXPECT_EQ(m->cType, attributeCate::atk);
    EXPECT_EQ(m->mtype, modifierType::per);
  }
  CharacterStats none;
  none.cache = CharCache(statsData{}, {}, {}, {}, {});
  ASSERT_TRUE(none.LoadCache());
  EXPECT_TRUE(none.rebornModifier.empty());
}

// A reborn character made by INIT has its rebirth bonus at once, exactly as
// after a reload: the same two modifiers, added once.
TEST_F(ProgressTest, ARebornCharacterBuiltByInitHasItsRebirthBonusOnce) {
  auto npc = CharacterStats::create<NpcStats>();
  npc->index = 4;
  // Has to be set before INIT, which works the bonus out from it.
  npc->rebornKi = 10000;
  engine::Random::shared().seed(5);
  npc->INIT(nullptr);
  ASSERT_EQ(npc->rebornModifier.size(), 2u);
  const float bonus = StaticTool::GetRebornBuffFromInKi(10000) / 100.0f;
  // Counts on the attribute itself, by source name: a modifier applied twice would show here,
  // while rebornModifier alone could still hold two.
  int onAttack = 0;
  for (const auto& m : npc->allStats.getAttributeLit(attributeCate::atk)->getModifiers())
    onAttack += m && m->source.isText() && m->source.characters() == StaticTool::rebornKiSourceName;
  EXPECT_EQ(onAttack, 2);
  EXPECT_FLOAT_EQ(npc->rebornModifier[0]->value, bonus);
  const float attack = npc->getatk();

  npc->UnloadCache();
  ASSERT_TRUE(npc->LoadCache());
  EXPECT_FLOAT_EQ(npc->getatk(), attack) << "a reload gives the same attack, so creation applied it exactly once";

  auto plain = CharacterStats::create<NpcStats>();
  plain->index = 5;
  plain->INIT(nullptr);
  EXPECT_TRUE(plain->rebornModifier.empty());
}

// The calendar's stand-in: a fixed year.
class fixedYear : public yearSource {
 public:
  std::int32_t getCurrentYear() const override { return year; }
  std::int32_t year = 0;
};

TEST_F(ProgressTest, CachedAndSavedStatsCarryTheCalendarsYear) {
  // Reads the year as a save made at this moment would carry it.
  const auto storedYear = [](CharacterStats& c) {
    CharacterStatsData record;
    c.ToSaveData(record);
    return record.statsList.year;
  };
  auto npc = CharacterStats::create<NpcStats>();
  npc->index = 4;
  npc->INIT(nullptr);
  EXPECT_EQ(storedYear(*npc), 0) << "no calendar yet";

  auto* calendar = engine::GameObject::create("calendar")->add<fixedYear>();
  calendar->year = 37;
  // The year is taken when the data is written, so it follows the calendar, 37 and later 38, with
  // nothing changed on the character.
  central->calendar = calendar;
  EXPECT_EQ(storedYear(*npc), 37);
  calendar->year = 38;
  // Unloading writes the cache, which is stamped with the year of that moment.
  npc->UnloadCache();
  const auto cached = npc->cache.loadCache();
  ASSERT_TRUE(cached);
  EXPECT_EQ(cached->cacheStats.year, 38);

  // The frame lets the destruction take effect. central->calendar is not reset here, so
  // currentYear has to notice on its own that the object is gone.
  engine::GameObject::destroy(&calendar->gameObject());
  frames(1);
  EXPECT_EQ(central->currentYear(), 0) << "a calendar that is gone reads as none";
}

// Two roads to a level give different free points: levelling up adds each
// new level's rate (6 for levels 2 to 9, 10 for 10 to 19, 20 from 20), while
// a new character counts every finished decade at the rate of its first
// level (10 × 6 for the first). So levelling from 1 to 10 gives 64 and being
// made at 10 gives 60; at 21 the two are 194 and 180.
TEST_F(ProgressTest, FreePointsOfLevellingUpAndOfBeingMadeAtALevel) {
  atLevel(1);
  c.freePoint = StaticTool::getFreePointUpToThisLevel(1);
  EXPECT_EQ(c.freePoint, 6);
  // One BreakThrough on a full bar gives one level. target must not exceed StaticTool::maxLv,
  // where the level stops rising and this loop would not end.
  const auto levelTo = [&](int target) {
    while (c.lv < target) {
      c.exp = c.lvupexp;
      c.BreakThrough();
    }
  };
  levelTo(10);
  // 6 at level 1, 8 * 6 for levels 2 to 9 and 10 for level 10 make 64.
  EXPECT_EQ(c.freePoint, 64);
  EXPECT_EQ(StaticTool::getFreePointUpToThisLevel(10), 60);
  levelTo(21);
  // 64 + 9 * 10 for levels 11 to 19 + 2 * 20 for levels 20 and 21 = 194.
  EXPECT_EQ(c.freePoint, 194);

  bool madeAt21 = false;
  for (std::uint64_t seed = 1; seed <= 300 && !madeAt21; ++seed) {
    engine::Random::shared().seed(seed);
    // The character build itself (an NPC's own steps may spend points).
    auto npc = CharacterStats::create<CharacterStats>();
    npc->index = 4;
    // Tier 1 makes levels 21 to 29, so seeds are tried until one gives 21.
    npc->gen = 1;
    npc->INIT(nullptr);
    if (npc->lv != 21) continue;
    // 10 * 6 + 10 * 10 for the two finished decades + 20 for level 21 = 180.
    EXPECT_EQ(npc->freePoint, 180);
    madeAt21 = true;
  }
  EXPECT_TRUE(madeAt21) << "no seed made a level-21 NPC";
}

TEST_F(ProgressTest, CacheLoadsOnceAndUnloadsOnce) {
  auto npc = CharacterStats::create<NpcStats>();
  npc->index = 4;
  npc->INIT(nullptr);
  // Taken before initStats, which must neither reload a character that is already loaded nor write
  // to its cache.
  const std::string emptyCache = npc->cache.text();
  npc->initStats();
  EXPECT_TRUE(npc->getIsCacheLoaded()) << "a character made by INIT is handed over as it is";
  EXPECT_EQ(npc->cache.text(), emptyCache);
  npc->UnloadCache();
  EXPECT_FALSE(npc->getIsCacheLoaded());
  const std::string stored = npc->cache.text();
  EXPECT_FALSE(stored.empty());
  EXPECT_TRUE(npc->inventory.elements().empty());
  // The lists are empty by now; a second unload that was not skipped would pack them over the
  // stored content.
  npc->UnloadCache();
  EXPECT_EQ(npc->cache.text(), stored);

  CharacterStatsData a;
  // Saving an unloaded character takes the content from its cache and leaves it unloaded.
  // Comparing as json covers the fields that are written out.
  npc->ToSaveData(a);
  const auto decoded = npc->cache.loadCache();
  ASSERT_TRUE(decoded);
  EXPECT_EQ(nlohmann::json(a.itemList), nlohmann::json(decoded->cacheInventory));
  EXPECT_EQ(nlohmann::json(a.atkList), nlohmann::json(decoded->cacheSkill));
  EXPECT_EQ(nlohmann::json(a.statsList), nlohmann::json(decoded->cacheStats));
  EXPECT_FALSE(npc->getIsCacheLoaded());

  // The character is unloaded this time, so the same call does load it.
  npc->initStats();
  EXPECT_TRUE(npc->getIsCacheLoaded());
  EXPECT_FALSE(npc->inventory.elements().empty());
}

TEST_F(ProgressTest, AnNpcSurvivesASaveFile) {
  engine::Random::shared().seed(77);
  auto npc = CharacterStats::create<NpcStats>();
  npc->index = 6;
  npc->gen = 1;
  npc->INIT(nullptr);
  // A food buff from the inventory.
  std::shared_ptr<food> meal;
  // Stops at the first food; without any, meal ends up null, which the ASSERT catches.
  for (const auto& t : npc->inventory.elements())
    if ((meal = std::dynamic_pointer_cast<food>(t))) break;
  ASSERT_NE(meal, nullptr);
  // 42 differs from the fixture's 60, so the timer checked at the end shows that the changed value
  // was saved, not the template's.
  meal->setDuration(42);
  npc->buffList.push_back(meal->getBuff());
  // Index 0 is the player, whose record getRelationshipPointWithPlayer reads after loading.
  npc->getRelationshipInfo().emplace_back(0, 12, RT::friend_);

  CharacterStatsData record;
  npc->ToSaveData(record);
  ASSERT_TRUE(StaticTool::SaveJson(record, "slot", "npc.json", true, false));
  CharacterStatsData read;
  ASSERT_TRUE(StaticTool::LoadJson(read, "slot", "npc.json", true, false));

  auto back = CharacterStats::create<NpcStats>();
  back->index = 6;
  // LoadFromData alone leaves the character unloaded; the inventory, skills and attributes
  // compared below are there after LoadCache.
  back->LoadFromData(read);
  EXPECT_FALSE(back->getIsCacheLoaded());
  ASSERT_TRUE(back->LoadCache());
  EXPECT_EQ(back->lv, npc->lv);
  EXPECT_EQ(back->gold, npc->gold);
  EXPECT_EQ(back->getRelationshipPointWithPlayer(), 12);
  // Comparing the totals of each category reveals a modifier that was lost or applied twice on the
  // way, whatever it came from.
  for (attributeCate cat : npc->allStats.categories())
    EXPECT_FLOAT_EQ(back->allStats.getAttribute(cat), npc->allStats.getAttribute(cat)) << attributeCateName(cat);
  // Asserted first, since the loop uses one counter for both lists. Comparing by position also
  // requires that loading keeps the order.
  ASSERT_EQ(back->inventory.size(), npc->inventory.size());
  for (size_t n = 0; n < npc->inventory.size(); ++n) {
    const Things& a = *npc->inventory.elements()[n];
    const Things& b = *back->inventory.elements()[n];
    EXPECT_TRUE(thingIdentity::same(a.getIdentity(), b.getIdentity())) << n;
    EXPECT_EQ(a.amount, b.amount) << n;
    EXPECT_EQ(a.equiped, b.equiped) << n;
    EXPECT_EQ(a.equipedSlot, b.equipedSlot) << n;
    if (const auto* pa = dynamic_cast<const Equipment*>(&a)) {
      // The reference cast throws std::bad_cast if the loaded item is not equipment, so a wrong
      // type cannot pass unnoticed.
      const auto& pb = dynamic_cast<const Equipment&>(b);
      ASSERT_EQ(pa->statsModifier.size(), pb.statsModifier.size()) << n;
      for (size_t k = 0; k < pa->statsModifier.size(); ++k)
        EXPECT_FLOAT_EQ(pa->statsModifier[k]->value, pb.statsModifier[k]->value);
    }
  }
  ASSERT_EQ(back->skillinv.size(), npc->skillinv.size());
  for (size_t n = 0; n < npc->skillinv.size(); ++n) {
    EXPECT_EQ(back->skillinv.elements()[n]->index, npc->skillinv.elements()[n]->index);
    EXPECT_EQ(back->skillinv.elements()[n]->proficient, npc->skillinv.elements()[n]->proficient);
  }
  // Only whether a slot is filled is compared: loaded skills are objects of their own, so their
  // pointers differ.
  for (size_t slot = 0; slot < npc->equipedactiveskill.size(); ++slot)
    EXPECT_EQ(back->equipedactiveskill[slot] != nullptr, npc->equipedactiveskill[slot] != nullptr) << slot;
  ASSERT_EQ(back->buffList.size(), 1u);
  EXPECT_FLOAT_EQ(back->buffList[0]->getTimer(), 42);
}

}  // namespace
