/*
 * Pins down how the character records are written as JSON, read back, and turned into live game
 * objects. Most tests fill a record, pass it through ToUtilityJson, and either compare the exact
 * text or read it into a second record with FromUtilityJson and compare the members. Member order
 * counts as part of the stored form, so the expected texts and key lists fail if a field is moved
 * or renamed. Other tests cover rules the records apply themselves: tower level limits, hostility,
 * relatives, free point spreading and trait drawing. Tests that need item or trait tables, or the
 * shared tower controller, run on fixtures; the rest use bare records.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "characters/PetStats.h"
#include "characters/obeliskController.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/PlayerStatsData.h"
#include "model/CharacterFixture.h"
#include "model/characterRecords.h"
#include "model/propertiesData.h"
#include "npc/NpcStatsData.h"
#include "toolbox/StaticToolFiles.h"
#include "toolbox/StaticToolFormulas.h"

namespace {

using character_fixture::CharacterTest;
using RT = relationshipType;

// The member names of a JSON object text, in the order they stand.
std::vector<std::string> keysInOrder(const std::string& text) {
  // The text is parsed as ordered_json because plain nlohmann::json sorts its keys, which would
  // hide a moved field. Only the outermost names are collected; nested objects are checked by
  // dumping them and calling this again.
  std::vector<std::string> keys;
  // The parsed value needs a name of its own: items() only refers to it, so looping over a
  // temporary could leave the loop reading a destroyed object.
  const auto ordered = nlohmann::ordered_json::parse(text);
  for (const auto& [key, value] : ordered.items()) keys.push_back(key);
  return keys;
}

// Any null anywhere in the text.
bool holdsNull(const nlohmann::json& j) {
  // Recurses through arrays and objects alike, since iterating an nlohmann object yields its
  // values. A null several levels down is therefore found, and a scalar ends the descent.
  if (j.is_null()) return true;
  if (j.is_structured())
    for (const auto& member : j)
      if (holdsNull(member)) return true;
  return false;
}

// Compares whole texts, so names, order, number format and the numeric value of each enum are all
// fixed. Renumbering an enum would change what existing stored text means, and shows up here.
TEST(CharacterRecordsTest, GoldenJsonOfTheSmallRecords) {
  EXPECT_EQ(StaticTool::ToUtilityJson(bodyTraits(1, 2, 1, 3, 20, 40, 60)),
            R"({"hair":1,"acces":2,"gender":1,"eyes":3,"armorLv":20,"pantsLv":40,"swordLv":60})");
  // With a single argument only the gender is set; the other traits stay 0 and are still written
  // out.
  EXPECT_EQ(StaticTool::ToUtilityJson(bodyTraits(1)),
            R"({"hair":0,"acces":0,"gender":1,"eyes":0,"armorLv":0,"pantsLv":0,"swordLv":0})");

  atkData skill;
  skill.index = 3;
  skill.level = 2;
  skill.exp = 150;
  skill.equipedSlot = 1;
  skill.equiped = true;
  EXPECT_EQ(StaticTool::ToUtilityJson(skill), R"({"index":3,"level":2,"exp":150,"equipedSlot":1,"equiped":true})");

  relationship kin(7, -20, RT::sibling);
  // The relation starts as sibling and is not yet hostile, so this first hostility takes over the
  // type: parent is written as 0, with 4 as the source. The points change by 0 and stay at -20.
  kin.setHostile(RT::parent, 4, 0, false);
  EXPECT_EQ(StaticTool::ToUtilityJson(kin),
            R"({"charIndex":7,"relationshipPoint":-20,"relationshipType":0,"hostile":true,"hosTileSource":4,"isCulprit":false})");

  // The constructor takes map index, tower level, then round, while the JSON puts round before
  // towerLv. The distinct values 8, 12 and 3 would expose a swap.
  propertiesData obelisk(propertyType::obelisk, 8, 12, 3);
  EXPECT_EQ(StaticTool::ToUtilityJson(obelisk), R"({"mapindex":8,"round":3,"towerLv":12,"pType":0})");
  EXPECT_EQ(StaticTool::ToUtilityJson(playercontrolStats(true)),
            R"({"jcout":5,"canfly":true,"canRemote":true,"canCul":true,"canWalkOnWater":true})");
}

// Gives the item tests one equipment with known values, built on the item database that the base
// fixture provides.
class ItemRecordTest : public CharacterTest {
 protected:
  std::shared_ptr<Equipment> rolledWeapon() {
    auto weapon = std::dynamic_pointer_cast<Equipment>(items->getItem(equipmentIdentity(ThingType::equipment, 4, equipmentType::Weapon)));
    // Assigning the whole list replaces whatever modifiers the item came with, so the expected
    // text rests only on these two. One is flat and one is a percentage, which makes their order
    // and kinds distinguishable.
    weapon->statsModifier = {makeModifier(5, attributeCate::strength, modifierType::flat),
                             makeModifier(0.25f, attributeCate::hp, modifierType::per)};
    weapon->rankCate = 2;
    weapon->equiped = true;
    weapon->equipedSlot = 0;
    return weapon;
  }
};

TEST_F(ItemRecordTest, GoldenJsonOfAnEquipmentAndAPill) {
  EXPECT_EQ(StaticTool::ToUtilityJson(itemData(*rolledWeapon())),
            R"({"thingT":1,"subT":0,"index":4,"amount":1,"equiped":true,"equipedSlot":0,)"
            R"("equipmentAttribute":{"atype":[0,7],"mtype":[0,1],"value":[5.0,0.25],"rankCate":2}})");
  auto pill = items->getItem(consumableIdentity(ThingType::consumable, 1, consumableType::bill));
  ASSERT_NE(pill, nullptr);
  pill->amount = 3;
  // An item that is no equipment still writes the equipmentAttribute block, with empty lists and
  // rank 0, so the stored shape is the same for both families.
  EXPECT_EQ(StaticTool::ToUtilityJson(itemData(*pill)),
            R"({"thingT":0,"subT":0,"index":1,"amount":3,"equiped":false,"equipedSlot":0,)"
            R"("equipmentAttribute":{"atype":[],"mtype":[],"value":[],"rankCate":0}})");
}

TEST_F(ItemRecordTest, AnItemComesBackWithItsModifiersInOrder) {
  const auto weapon = rolledWeapon();
  weapon->amount = 1;
  itemData saved;
  ASSERT_TRUE(StaticTool::FromUtilityJson(StaticTool::ToUtilityJson(itemData(*weapon)), saved));
  const auto back = std::dynamic_pointer_cast<Equipment>(saved.toOb());
  ASSERT_NE(back, nullptr);
  // toOb must build a separate object; were it to return the weapon itself, the comparisons below
  // would pass without proving anything was restored.
  EXPECT_NE(back, weapon);
  EXPECT_EQ(back->rankCate, 2);
  EXPECT_TRUE(back->equiped);
  EXPECT_EQ(back->equipedSlot, 0);
  EXPECT_EQ(back->amount, 1);
  ASSERT_EQ(back->statsModifier.size(), 2u);
  EXPECT_EQ(back->statsModifier[0]->cType, attributeCate::strength);
  EXPECT_EQ(back->statsModifier[0]->mtype, modifierType::flat);
  EXPECT_FLOAT_EQ(back->statsModifier[0]->value, 5);
  EXPECT_EQ(back->statsModifier[1]->cType, attributeCate::hp);
  EXPECT_EQ(back->statsModifier[1]->mtype, modifierType::per);
  EXPECT_FLOAT_EQ(back->statsModifier[1]->value, 0.25f);

  // A consumable takes the same way back without the JSON step, and keeps its amount and slot
  // although it has no modifiers.
  auto food = items->getItem(consumableIdentity(ThingType::consumable, 2, consumableType::food));
  food->amount = 9;
  food->equiped = true;
  food->equipedSlot = 3;
  const auto meal = itemData(*food).toOb();
  ASSERT_NE(meal, nullptr);
  EXPECT_EQ(meal->amount, 9);
  EXPECT_TRUE(meal->equiped);
  EXPECT_EQ(meal->equipedSlot, 3);
}

TEST_F(ItemRecordTest, AnIdentityTheDatabaseLacksGivesNothing) {
  itemData gone = itemData(*rolledWeapon());
  // Both a missing index within a known family and an unknown family number give a null pointer,
  // so callers of toOb have to check the result.
  gone.index = 999;
  EXPECT_EQ(gone.toOb(), nullptr);
  itemData wrongFamily;
  wrongFamily.thingT = 7;
  EXPECT_EQ(wrongFamily.toOb(), nullptr);
}

TEST_F(ItemRecordTest, UnequalModifierListsLoadTheShortest) {
  itemData damaged = itemData(*rolledWeapon());
  // Leaves two types and two kinds but only one value. Loading stops at the shortest list, so the
  // strength modifier survives and the hp one, now without a value, is dropped with a log message.
  damaged.equipmentAttribute.value.pop_back();
  // The capture has to exist before toOb runs, because the message is logged during that call.
  engine::LogCapture log;
  const auto back = std::dynamic_pointer_cast<Equipment>(damaged.toOb());
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->statsModifier.size(), 1u);
  EXPECT_EQ(back->statsModifier[0]->cType, attributeCate::strength);
  EXPECT_TRUE(log.contains("differ in length"));
}

TEST(CharacterRecordsTest, ControlsNewAndAll) {
  const playercontrolStats none;
  // A default record allows nothing and has 0 jumps, while one built with false has 1 jump and the
  // same four abilities off. The two are not interchangeable.
  EXPECT_EQ(none.jcout, 0);
  EXPECT_FALSE(none.canfly || none.canRemote || none.canCul || none.canWalkOnWater);
  const playercontrolStats all(true);
  EXPECT_EQ(all.jcout, 5);
  EXPECT_TRUE(all.canfly && all.canRemote && all.canCul && all.canWalkOnWater);
  const playercontrolStats notAll(false);
  EXPECT_EQ(notAll.jcout, 1);
  EXPECT_FALSE(notAll.canfly || notAll.canRemote || notAll.canCul || notAll.canWalkOnWater);
  // The saved jump count does not decide the jumps.
  EXPECT_EQ(all.getJcout(19), 1);
}

class TowerTest : public testing_support::EngineTest {};

TEST_F(TowerTest, LevelsAreHeldWithinOneAndTheHighest) {
  // The controller must exist and be registered as the shared one before the loop, since initTower
  // and upgradeTower pass the level and round on to it.
  auto* shared = engine::GameObject::create(obeliskController::kSceneName)->add<obeliskController>();
  ASSERT_EQ(obeliskController::ishared, shared);
  struct Case {
    int level;
    bool upgrade;
    int expected;
  };
  // Levels are held between 1 and 139. Initialising turns 0 and -5 into 1 and 200 into 139;
  // upgrading adds one first, so 49 becomes 50, 0 becomes 1, and 139 stays where it is.
  const Case cases[] = {{0, false, 1}, {200, false, 139}, {50, false, 50}, {-5, false, 1},
                        {49, true, 50}, {139, true, 139}, {0, true, 1}};
  for (const Case& c : cases) {
    propertiesData p(propertyType::obelisk, 8, c.level, 6);
    if (c.upgrade) {
      p.upgradeTower();
    } else {
      p.initTower();
    }
    EXPECT_EQ(p.towerLv, c.expected) << c.level << (c.upgrade ? " upgraded" : "");
    EXPECT_EQ(shared->towerLv, c.expected) << c.level;
    EXPECT_EQ(shared->round, 6);
  }
}

// A culprit turns hostile but keeps its type and gains no source. Otherwise the first hostility
// always sets type and source, and a later one does so only if its type has a lower enum value
// than the current one. Thus sibling replaces friend_, while friend_ does not replace lover.
TEST(CharacterRecordsTest, HostilityAsATable) {
  struct Case {
    const char* name;
    bool startHostile;
    RT startType;
    RT type;
    bool culprit;
    RT expectedType;
    int expectedSource;
    bool expectedCulprit;
  };
  const Case cases[] = {
      {"culprit", false, RT::friend_, RT::parent, true, RT::friend_, -1, true},
      {"first hostility", false, RT::friend_, RT::friend_, false, RT::friend_, 3, false},
      {"first hostility of a farther type", false, RT::parent, RT::friend_, false, RT::friend_, 3, false},
      {"a lower type replaces", true, RT::friend_, RT::sibling, false, RT::sibling, 3, false},
      {"a higher type is kept", true, RT::lover, RT::friend_, false, RT::lover, -1, false},
      {"an equal type is kept", true, RT::lover, RT::lover, false, RT::lover, -1, false},
  };
  for (const Case& c : cases) {
    // Starts from 10 points and no source, which reads as -1. Each case then adds -25, so the
    // points end at -15 even where the type and source are left alone.
    relationship r(9, 10, c.startType);
    r.hostile = c.startHostile;
    r.setHostile(c.type, 3, -25, c.culprit);
    EXPECT_TRUE(r.hostile) << c.name;
    EXPECT_EQ(r.relationshipPoint, -15) << c.name;
    EXPECT_EQ(r.getType(), c.expectedType) << c.name;
    EXPECT_EQ(r.hosTileSource, c.expectedSource) << c.name;
    EXPECT_EQ(r.isCulprit, c.expectedCulprit) << c.name;
    // A relative counts as killed exactly when a source was recorded, so the culprit case and the
    // two kept types answer false.
    EXPECT_EQ(r.isRelativesKilled(), c.expectedSource != -1) << c.name;
  }
}

// A relation read from its stored form is the one that wrote it; members the
// file lacks keep their defaults.
TEST(CharacterRecordsTest, ARelationReadsBackFromItsStoredForm) {
  const std::string stored =
      R"({"charIndex":7,"relationshipPoint":-20,"relationshipType":0,"hostile":true,"hosTileSource":4,"isCulprit":true})";
  relationship read;
  ASSERT_TRUE(StaticTool::FromUtilityJson(stored, read));
  // The expected relation is filled in member by member instead of through setHostile, so this
  // test depends on reading alone and not on the hostility rules.
  relationship kin(7, -20, RT::parent);
  kin.hostile = true;
  kin.hosTileSource = 4;
  kin.isCulprit = true;
  EXPECT_EQ(read, kin);
  EXPECT_EQ(StaticTool::ToUtilityJson(read), stored);

  relationship partial;
  // Type 2 is children. The points, hostility, source and culprit flag are absent from the text
  // and must equal those of a freshly constructed relation.
  ASSERT_TRUE(StaticTool::FromUtilityJson(R"({"charIndex":3,"relationshipType":2})", partial));
  EXPECT_EQ(partial, relationship(3, 0, RT::children));
  relationship wrong;
  engine::LogCapture log;
  // A text value where the enum's number belongs makes the read report failure by returning false;
  // the exception does not reach the caller.
  EXPECT_FALSE(StaticTool::FromUtilityJson(R"({"relationshipType":"parent"})", wrong));
}

TEST(CharacterRecordsTest, RelativesByTypeOrByPoints) {
  // Parent, lover, children and sibling are relatives whatever the points, even lover at -80. For
  // friend_ and none the points decide: friend_ fails at 49 and passes at 50.
  const std::tuple<RT, int, bool> cases[] = {{RT::parent, 0, true},   {RT::lover, -80, true}, {RT::children, 0, true},
                                             {RT::sibling, 0, true},  {RT::friend_, 49, false},
                                             {RT::friend_, 50, true}, {RT::none, 120, true},  {RT::none, 0, false}};
  for (const auto& [type, points, expected] : cases)
    EXPECT_EQ(relationship(1, points, type).isRelatives(), expected) << static_cast<int>(type) << " " << points;
}

TEST(CharacterRecordsTest, HistoryLinesComeBackAsTheirKind) {
  history h;
  h.init();
  h.addLine(std::make_shared<historyLine>(dateTime{3, 4, 5}));
  // init has already put an origin line at the front and addLine appended behind it. Overwriting
  // the front date with fixed numbers keeps the expected text independent of the date init chose.
  h.allLine.front()->time = dateTime{1, 2, 3};
  history read;
  ASSERT_TRUE(StaticTool::FromUtilityJson(StaticTool::ToUtilityJson(h), read));
  ASSERT_EQ(read.allLine.size(), 2u);
  // The kind stored with each line selects the class to create on reading, so the dynamic type is
  // checked and not just the date.
  EXPECT_NE(dynamic_cast<originLine*>(read.allLine[0].get()), nullptr);
  EXPECT_EQ(read.allLine[0]->time.currentDay, 3);
  EXPECT_EQ(read.allLine[1]->kind(), "date");
  EXPECT_EQ(read.allLine[1]->time.currentYear, 3);
  EXPECT_EQ(read.allLine[1]->time.currentMonth, 4);
  EXPECT_EQ(read.allLine[1]->time.currentDay, 5);
  EXPECT_EQ(StaticTool::ToUtilityJson(h),
            R"({"allLine":[{"kind":"origin","year":1,"month":2,"day":3},{"kind":"date","year":3,"month":4,"day":5}]})");

  // A history read from text is never left without lines: a missing list and an empty one both
  // yield a single origin line.
  for (const char* empty : {"{}", R"({"allLine":[]})"}) {
    history none;
    ASSERT_TRUE(StaticTool::FromUtilityJson(empty, none)) << empty;
    ASSERT_EQ(none.allLine.size(), 1u) << empty;
    EXPECT_NE(dynamic_cast<originLine*>(none.allLine[0].get()), nullptr) << empty;
  }
  history odd;
  engine::LogCapture log;
  // An unknown kind does not fail the read or lose the line. The date is kept, here year 9, and
  // the kind is reported in the log.
  ASSERT_TRUE(StaticTool::FromUtilityJson(R"({"allLine":[{"kind":"war","year":9}]})", odd));
  ASSERT_EQ(odd.allLine.size(), 1u);
  EXPECT_EQ(odd.allLine[0]->time.currentYear, 9);
  EXPECT_TRUE(log.contains("unknown kind \"war\""));
}

TEST(CharacterRecordsTest, TheCacheDropsItsPartsAndGivesThemBack) {
  statsData stats;
  stats.str = 7;
  stats.innateL = {{3, 1}};
  itemData item;
  item.index = 5;
  atkData skill;
  skill.index = 2;
  petData pet;
  pet.petName = "Bao";
  buffData buff;
  buff.remainTime = 40;
  // The constructor packs its arguments into text and leaves the part members empty, so the cache
  // holds the data once. loadCache parses that text and returns the filled parts.
  CharCache cache(stats, {item}, {skill}, {pet}, {buff});
  EXPECT_FALSE(cache.empty());
  EXPECT_TRUE(cache.cacheInventory.empty() && cache.cacheSkill.empty() && cache.cachePet.empty() &&
              cache.cacheBuff.empty());
  EXPECT_FLOAT_EQ(cache.cacheStats.str, 0);
  const auto back = cache.loadCache();
  ASSERT_TRUE(back);
  EXPECT_FLOAT_EQ(back->cacheStats.str, 7);
  ASSERT_EQ(back->cacheStats.innateL.size(), 1u);
  EXPECT_EQ(back->cacheStats.innateL[0].innateIndex, 3);
  ASSERT_EQ(back->cacheInventory.size(), 1u);
  EXPECT_EQ(back->cacheInventory[0].index, 5);
  ASSERT_EQ(back->cacheSkill.size(), 1u);
  EXPECT_EQ(back->cacheSkill[0].index, 2);
  ASSERT_EQ(back->cachePet.size(), 1u);
  EXPECT_EQ(back->cachePet[0].petName, "Bao");
  ASSERT_EQ(back->cacheBuff.size(), 1u);
  EXPECT_EQ(back->cacheBuff[0].remainTime, 40);
  // The text places buffs before pets, although the constructor takes pets before buffs.
  EXPECT_EQ(keysInOrder(cache.text()),
            (std::vector<std::string>{"cacheStats", "cacheInventory", "cacheSkill", "cacheBuff", "cachePet"}));

  const CharCache empty;
  engine::LogCapture log;
  EXPECT_FALSE(empty.loadCache());
  EXPECT_TRUE(log.contains("Cache is empty, cannot load"));
}

TEST_F(CharacterTest, ANewStatsRecordSpreadsTheFreePointsAndDrawsTraits) {
  bool sawFew = false, sawMany = false;
  // Seeding the shared generator makes each draw repeatable. Sixty seeds are used so that both the
  // smallest trait count, 4, and the largest, 10, turn up; a changed drawing order may need other
  // seeds.
  for (std::uint64_t seed = 1; seed <= 60; ++seed) {
    engine::Random::shared().seed(seed);
    statsData st;
    // These two are set to non-default values beforehand, to show that initNew resets them.
    st.year = 12;
    st.isStatic = true;
    // Runs through levels 1 to 50: seed 1 gives level 2, seed 49 gives 50, seed 50 wraps round to
    // 1.
    const int level = static_cast<int>(seed % 50) + 1;
    st.initNew(level);
    const float each = static_cast<float>(StaticTool::getFreePointUpToThisLevel(level)) / 6.0f;
    for (float v : {st.str, st.speed, st.en, st.hit, st.accurate, st.spirit}) EXPECT_FLOAT_EQ(v, each) << level;
    EXPECT_EQ(st.year, 0);
    EXPECT_FALSE(st.isStatic);
    EXPECT_GE(st.innateL.size(), 4u);
    EXPECT_LE(st.innateL.size(), 10u);
    sawFew |= st.innateL.size() == 4;
    sawMany |= st.innateL.size() == 10;
    for (const innateData& t : st.innateL) {
      EXPECT_GE(t.innateIndex, 0);
      // Each drawn index must fall inside the trait table, otherwise getInnateTrait would have
      // nothing to return for it.
      EXPECT_LT(t.innateIndex, static_cast<int>(central->allInnate.size()));
    }
  }
  EXPECT_TRUE(sawFew && sawMany) << "both ends of the count are drawn";
  // The division is a float one: level 11's 70 points give 11.67 each.
  statsData odd;
  odd.initNew(11);
  EXPECT_EQ(StaticTool::getFreePointUpToThisLevel(11), 70);
  EXPECT_FLOAT_EQ(odd.str, 70.0f / 6.0f);
}

TEST_F(CharacterTest, ASavedTraitIsTheGamesTraitWithItsAccumulation) {
  const auto t = innateData(6, 2).getInnateTrait();
  ASSERT_TRUE(t);
  EXPECT_EQ(t->traitName, "trait6");
  EXPECT_EQ(t->accumulate, 2);
  engine::LogCapture log;
  // An index beyond the table gives an empty result, so it must be tested before use.
  EXPECT_FALSE(innateData(99, 0).getInnateTrait());
}

TEST_F(CharacterTest, APetKeepsItsEquippedSkills) {
  PetStats pet;
  petData saved;
  saved.petIndex = 12;
  saved.lv = 30;
  saved.innate = 2;
  saved.exp = 77;
  saved.petName = "Bao";
  saved.equiped = true;
  saved.str = 14;
  atkData first;
  first.index = 1;
  first.level = 2;
  atkData second;
  second.index = 6;
  // List order decides the slot: the first skill goes to slot 0 and the second to slot 1. The
  // stored level arrives as the live skill's proficient value, and toPetData writes the skills
  // back in the same order.
  saved.atkData = {first, second};
  pet.INIT(saved);
  ASSERT_NE(pet.equipedactiveskill[0], nullptr);
  EXPECT_EQ(pet.equipedactiveskill[0]->index, 1);
  EXPECT_EQ(pet.equipedactiveskill[0]->proficient, 2);
  ASSERT_NE(pet.equipedactiveskill[1], nullptr);
  EXPECT_EQ(pet.equipedactiveskill[1]->index, 6);
  const petData back = pet.toPetData();
  EXPECT_EQ(keysInOrder(StaticTool::ToUtilityJson(back)),
            (std::vector<std::string>{"petIndex", "lv", "innate", "exp", "atkData", "equiped", "isDied", "str", "speed",
                                      "en", "hit", "accurate", "spirit", "petName"}));
  ASSERT_EQ(back.atkData.size(), 2u);
  EXPECT_EQ(back.atkData[1].index, 6);
  EXPECT_EQ(back.petName, "Bao");
  EXPECT_FLOAT_EQ(back.str, 14);
}

TEST(CharacterRecordsTest, ANewPlayerRecordInFieldOrderWithNoNulls) {
  PlayerStatsData record;
  record.charName = "Lan";
  // Only the first component is set; the position is an array in memory but is stored as an object
  // with x, y and z.
  record.currentPos[0] = 1.5f;
  const std::string text = StaticTool::ToUtilityJson(record);
  EXPECT_EQ(keysInOrder(text),
            (std::vector<std::string>{"charName",     "title",        "currentHp",   "currentKi",      "innate",
                                      "lv",           "exp",          "freePoint",   "gen",            "age",
                                      "rebornKi",     "rebornNum",    "yearMinus",   "justDied",       "stayInMap",
                                      "isStaticNpc",  "currentMap",   "isNpc",       "teamIndex",      "gold",
                                      "ownmerit",     "gold1",        "daoPoint",    "index",          "lvupexp",
                                      "currentPos",   "relationshipInfo", "history", "statsList",      "appearance",
                                      "itemList",     "atkList",      "buffData",    "petData",        "Merit",
                                      "currentMainM", "currentInn",   "teamName",    "tutorialSection", "ChargedGem",
                                      "EarnGem",      "UsedGem",      "properties",  "playerControlData", "taskdata",
                                      "tutorialIndex"}));
  // Plain json sorts its keys, so the dumps below, such as the one of Merit, check contents and
  // not the stored order. Where order matters the text is parsed as ordered_json.
  const auto json = nlohmann::json::parse(text);
  EXPECT_FALSE(holdsNull(json));
  EXPECT_EQ(json["currentPos"].dump(), R"({"x":1.5,"y":0.0,"z":0.0})");
  EXPECT_EQ(json["relationshipInfo"], nlohmann::json::array());
  // A new record writes an empty history, whereas reading that same text into a history adds an
  // origin line, so the two forms differ after a round trip.
  EXPECT_EQ(json["history"].dump(), R"({"allLine":[]})");
  EXPECT_EQ(json["appearance"]["gender"], 0);
  EXPECT_EQ(json["Merit"].dump(), R"({"doneProperties":false,"merit":[],"totalMerit":0})");
  EXPECT_EQ(json["playerControlData"]["jcout"], 0);
  EXPECT_EQ(json["title"], "");
  EXPECT_EQ(keysInOrder(nlohmann::ordered_json::parse(text)["statsList"].dump()),
            (std::vector<std::string>{"str", "speed", "en", "hit", "accurate", "spirit", "year", "isStatic", "innateL"}));
}

// The NPC's four own fields follow Merit at the end, while the text opens with charName just as
// the player record does.
TEST(CharacterRecordsTest, ANewNpcRecordEndsWithTheNpcsOwnFields) {
  NpcStatsData record;
  record.talkData.give = true;
  record.skillPoint = 3;
  const std::string text = StaticTool::ToUtilityJson(record);
  const auto keys = keysInOrder(text);
  ASSERT_GE(keys.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(keys.end() - 5, keys.end()),
            (std::vector<std::string>{"Merit", "breakWaitYear", "mainElement", "talkData", "skillPoint"}));
  EXPECT_EQ(keys.front(), "charName");
  const auto json = nlohmann::json::parse(text);
  EXPECT_FALSE(holdsNull(json));
  // Parsed in order because pvp comes before give in storage; sorted keys would put give first.
  EXPECT_EQ(nlohmann::ordered_json::parse(text)["talkData"].dump(), R"({"pvp":false,"give":true})");
  EXPECT_EQ(json["skillPoint"], 3);
  EXPECT_EQ(json["mainElement"], 0);
  NpcStatsData back;
  ASSERT_TRUE(StaticTool::FromUtilityJson(text, back));
  EXPECT_TRUE(back.talkData.give);
  EXPECT_FALSE(back.talkData.pvp);
  EXPECT_EQ(back.skillPoint, 3);
  talkWithPlayerData talk{true, true};
  talk.reset();
  EXPECT_FALSE(talk.pvp || talk.give);
}

// The record files write the same ordered text.
class OrderedFileTest : public testing_support::EngineTest {};

TEST_F(OrderedFileTest, TheSavedFileKeepsTheFieldOrder) {
  // Mostly distinct numbers make two exchanged fields visible, both in the file text and in the
  // comparison after loading.
  const bodyTraits look(4, 5, 1, 2, 0, 0, 9);
  ASSERT_TRUE(StaticTool::SaveJson(look, "save0", "look.json", false, false));
  // Reads the file directly instead of through LoadJson, so a mistake made alike in saving and
  // loading could not cancel out. The file must hold exactly the ToUtilityJson text.
  std::ifstream in(engine::DataFolder::path() / "save0" / "look.json");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, StaticTool::ToUtilityJson(look));
  bodyTraits read;
  ASSERT_TRUE(StaticTool::LoadJson(read, "save0", "look.json", false, false));
  EXPECT_EQ(read, look);
}

}  // namespace
