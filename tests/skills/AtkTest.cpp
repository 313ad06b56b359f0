/*
 * Exercises skills from their stored definitions up to the texts a player reads. Most character
 * tests clone one level out of central->skillDatabase, give it to a CharacterStats through Add and
 * Equip, and read the outcome from the modifiers on the clone's skillAttributes. The same stored
 * levels serve as templates, so a test that changes a clone relies on the template staying as it
 * was. Saved records take a longer way, through a JSON file and toOb, before loadSkill puts them
 * on a character. The printing tests compare upgrade rows, headers and descriptions with values
 * from the same skills, and run a frame before they read a pending text.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"
#include "model/CharacterFixture.h"
#include "model/characterRecords.h"
#include "model/textLookup.h"
#include "skills/atk.h"
#include "skills/oneSkill.h"
#include "toolbox/NumberFormat.h"
#include "toolbox/StaticToolFiles.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolTables.h"

namespace {

using character_fixture::CharacterTest;
using character_fixture::ShippedContentTest;
using character_fixture::definition;

// A level copy of a fixture definition, flagged as asked.
std::shared_ptr<atk> copyOf(everythingDatabase& central, int index, int level, bool equipped) {
  // The tests write equiped, exp and modifiers into what they get here, so it has to be a clone;
  // written to the stored level, those changes would show in each later copy. Index and level are
  // not checked and must exist in the fixture.
  auto s = central.skillDatabase[static_cast<size_t>(index)]->skillOnLevel[static_cast<size_t>(level)]->clone();
  s->equiped = equipped;
  return s;
}

// The fixture's definitions: 0 melee (lvReq 0, 2 levels), 1 active (0, 3
// levels), 4 passive (0), 6 active (40).
TEST_F(CharacterTest, InventoryOrderOfSkills) {
  // A negative expected value means that the left skill is listed first.
  struct Case {
    const char* name;
    int left, leftLevel;
    bool leftEquipped;
    int right, rightLevel;
    bool rightEquipped;
    int expected;
  };
  // Apart from the definition index, all rows but the first two differ in a single key. The second
  // sets two keys against each other: by kind alone the basic would win, so the passive's -1
  // proves that the equipped flag is compared before the kind.
  const Case cases[] = {
      {"equal on all four keys", 1, 1, false, 1, 1, false, 0},
      {"an equipped passive before an unequipped basic", 4, 0, true, 0, 0, false, -1},
      {"an unequipped basic before an active", 0, 0, false, 1, 0, false, -1},
      {"an active before a passive", 1, 0, false, 4, 0, false, -1},
      {"a passive after an active", 4, 0, false, 1, 0, false, 1},
      {"the higher level requirement first", 6, 0, false, 1, 0, false, -1},
      {"the higher proficiency first", 1, 2, false, 1, 0, false, -1},
      {"the lower proficiency later", 1, 0, true, 1, 2, true, 1},
  };
  for (const Case& c : cases) {
    const auto a = copyOf(*central, c.left, c.leftLevel, c.leftEquipped);
    const auto b = copyOf(*central, c.right, c.rightLevel, c.rightEquipped);
    EXPECT_EQ(a->CompareTo(b.get()), c.expected) << c.name;
    // Swapping the operands must flip the sign exactly, because a sort needs both directions to
    // agree; for the equal row this is 0 against 0.
    EXPECT_EQ(b->CompareTo(a.get()), -c.expected) << c.name;
    EXPECT_EQ(atk::less(a.get(), b.get()), c.expected < 0) << c.name;
    EXPECT_EQ(atk::greater(a.get(), b.get()), c.expected > 0) << c.name;
    EXPECT_EQ(atk::lessOrEqual(a.get(), b.get()), c.expected <= 0) << c.name;
    EXPECT_EQ(atk::greaterOrEqual(a.get(), b.get()), c.expected >= 0) << c.name;
  }
  const auto some = copyOf(*central, 1, 0, false);
  // A missing right operand counts as smaller than a real skill, so CompareTo gives 1 and does not
  // read through the null pointer.
  EXPECT_EQ(some->CompareTo(nullptr), 1);
  EXPECT_TRUE(atk::greater(some.get(), nullptr));
  EXPECT_TRUE(atk::greaterOrEqual(some.get(), nullptr));
  // A missing left operand: only >=, and only against another missing one.
  for (const atk* right : {static_cast<const atk*>(some.get()), static_cast<const atk*>(nullptr)}) {
    // With a null on the left the operators are no longer each other's opposites: greater and
    // lessOrEqual are both false. Code that replaces one by the negation of the other changes the
    // result for null.
    EXPECT_FALSE(atk::greater(nullptr, right));
    EXPECT_FALSE(atk::less(nullptr, right));
    EXPECT_FALSE(atk::lessOrEqual(nullptr, right));
    EXPECT_EQ(atk::greaterOrEqual(nullptr, right), right == nullptr);
  }
}

// takeExp adds the amount, and once the sum reaches lvupExp it takes lvupExp off and returns true.
// Here 40 + 59 = 99 stays below 100, and one more point reaches it and leaves 0.
TEST_F(CharacterTest, ExperienceAndLevels) {
  auto skill = copyOf(*central, 1, 0, false);
  skill->lvupExp = 100;
  skill->exp = 40;
  EXPECT_FALSE(skill->takeExp(59));
  EXPECT_EQ(skill->exp, 99);
  EXPECT_TRUE(skill->takeExp(1)) << "exactly the missing amount";
  EXPECT_EQ(skill->exp, 0);
  // 0 + 250 - 100 leaves 150, which is still more than lvupExp. One call reports at most one
  // level, and the surplus stays in exp.
  EXPECT_TRUE(skill->takeExp(250)) << "two levels' worth";
  EXPECT_EQ(skill->exp, 150) << "only one lvupExp is taken off";

  EXPECT_TRUE(copyOf(*central, 1, 0, false)->islvupable());
  EXPECT_TRUE(copyOf(*central, 1, 1, false)->islvupable());
  // Definition 1 has three levels, counted from 0, so proficiency 2 has no level after it.
  EXPECT_FALSE(copyOf(*central, 1, 2, false)->islvupable()) << "the last level";
  EXPECT_EQ(central->skillDatabase[1]->getAtkByLv(3), nullptr);
  // getAtkByLv hands out the stored level itself, not a copy, and null past the end. A caller that
  // wants to change the result has to clone it.
  EXPECT_EQ(central->skillDatabase[1]->getAtkByLv(2), central->skillDatabase[1]->skillOnLevel[2]);
}

// The passive is equipped after the active skill, so its modifier has to reach a skill that is
// already in a slot. That gives the old copy one modifier before the upgrade, which makes a lost
// or doubled modifier on the new copy visible.
TEST_F(CharacterTest, AnUpgradedSkillIsAFreshCopyOfTheNextLevelInTheSameSlot) {
  CharacterStats c;
  c.allStats = allAttributes(10, 1, nullptr, nullptr);
  auto first = copyOf(*central, 1, 0, false);
  c.Add(first, false);
  c.Equip(first, 2);
  auto passive = copyOf(*central, 4, 0, false);
  c.Add(passive, false);
  c.Equip(passive, -1);
  ASSERT_EQ(first->skillAttributes[0].getModifiers().size(), 1u) << "the passive raised it";

  // UpgradeSkill returns the new skill together with the slot the old one held. The test equips it
  // there itself, so the checks on slot 2 and on the passive's modifier describe the state after
  // both calls.
  const auto [upgraded, slot] = c.UpgradeSkill(first, false);
  ASSERT_NE(upgraded, nullptr);
  EXPECT_EQ(slot, 2);
  c.Equip(upgraded, slot);
  EXPECT_EQ(c.equipedactiveskill[2], upgraded);
  EXPECT_NE(upgraded, central->skillDatabase[1]->skillOnLevel[1]) << "a copy, never the template";
  EXPECT_EQ(upgraded->proficient, 1);
  // Level 0 has a base value of 1, so 2 can only come from level 1. The base value is read because
  // value() would include the passive's gain.
  EXPECT_FLOAT_EQ(upgraded->skillAttributes[0].getBaseValue(), 2) << "the next level's own numbers";
  // A clone that shared its attributes with the template would pass the modifier on to it, and
  // each later copy of this level would start out already raised.
  EXPECT_TRUE(central->skillDatabase[1]->skillOnLevel[1]->skillAttributes[0].getModifiers().empty())
      << "the passive reached the copy, not the template";
  // Exactly one modifier: the passive is applied afresh to the new copy, and the one on the old
  // skill is not carried over on top of it.
  EXPECT_EQ(upgraded->skillAttributes[0].getModifiers().size(), 1u);
}

// The sword picture comes from the rank-0 weapon of the same band.
TEST_F(CharacterTest, SwordSpriteOfAWeaponIsThatOfItsPlainTemplate) {
  auto& weapons = items->equipmentFac.Weapon.database;
  for (size_t n = 0; n < weapons.size(); ++n) {
    // Each weapon gets a sprite object of its own, so the pointer comparison below tells exactly
    // which template the picture was taken from.
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = "weapon" + std::to_string(n);
    weapons[n]->itemSprite = sprite;
  }
  for (int n : {0, 1, 2, 4, 5}) {
    const auto& weapon = static_cast<const Equipment&>(*weapons[static_cast<size_t>(n)]);
    // The weapons of a band stand in rank order, so stepping back by the rank lands on its rank-0
    // entry: a rank-1 weapon at index 5 would lead to index 4. A change to the order of the
    // fixture's weapons breaks this sum.
    const auto expected = weapons[static_cast<size_t>(n - weapon.rank)]->itemSprite;
    EXPECT_EQ(atk::getSwordSprite(weapon), expected) << n;
  }
}

// Saved skills through a real record file in the data folder.
TEST_F(ShippedContentTest, SavedSkillsComeBackWithTheirFields) {
  // Three records go out: one with all its fields set, one whose index fits no definition, and one
  // whose level fits no level of its definition. The first must survive whole, the second must
  // vanish and the third must be corrected.
  std::vector<atkData> saved;
  auto swords = central->skillDatabase[3]->skillOnLevel[2]->clone();
  swords->equiped = true;
  swords->equipedSlot = 1;
  swords->exp = 77;
  saved.emplace_back(*swords);
  atkData pastTheEnd;
  // The size of the database is the smallest index that is out of range, so this catches a bounds
  // check that is off by one.
  pastTheEnd.index = static_cast<int>(central->skillDatabase.size());
  saved.push_back(pastTheEnd);
  atkData pastTheLastLevel;
  pastTheLastLevel.index = 5;
  pastTheLastLevel.level = 9;
  pastTheLastLevel.exp = 3;
  saved.push_back(pastTheLastLevel);
  ASSERT_TRUE(StaticTool::SaveJson(saved, "skills", "atk.json", true, false));

  std::vector<atkData> read;
  ASSERT_TRUE(StaticTool::LoadJson(read, "skills", "atk.json", true, false));
  ASSERT_EQ(read.size(), 3u);
  // The capture has to exist before toOb is called, since the message about the corrected level is
  // logged during that call.
  engine::LogCapture log;
  const auto back = read[0].toOb();
  ASSERT_NE(back, nullptr);
  // toOb has to rebuild the class that belongs to the definition; a plain atk with the right
  // numbers would lose the behaviour of the flying swords.
  EXPECT_NE(dynamic_cast<basicRemoteAtk*>(back.get()), nullptr);
  EXPECT_EQ(back->proficient, 2);
  EXPECT_TRUE(back->equiped);
  EXPECT_EQ(back->equipedSlot, 1);
  EXPECT_EQ(back->exp, 77);
  EXPECT_EQ(read[1].toOb(), nullptr) << "an index past the end is skipped";
  const auto clamped = read[2].toOb();
  ASSERT_NE(clamped, nullptr);
  // The last level is counted from the shipped data, so adding levels to definition 5 does not
  // break the test as long as level 9 stays out of range.
  const int last = static_cast<int>(central->skillDatabase[5]->skillOnLevel.size()) - 1;
  EXPECT_EQ(clamped->proficient, last) << "a level past the end loads at the last one";
  EXPECT_EQ(clamped->exp, 3);
  EXPECT_TRUE(log.contains("saved skill 5 has no level 9; it loads at level " + std::to_string(last)));

  CharacterStats c;
  c.allStats = allAttributes(10, 1, nullptr, nullptr);
  // loadSkill takes the same three records, the unusable one included. None of them is the melee
  // attack, definition 0, so it has to be added.
  c.loadSkill(read);
  EXPECT_EQ(c.skillinv.size(), 3u) << "the flying swords, the clamped skill and the melee attack added by the repair";
  // The swords return to the slot saved in equipedSlot, 1, and the added melee attack fills slot
  // 0.
  ASSERT_NE(c.equipednormalatk[1], nullptr);
  EXPECT_EQ(c.equipednormalatk[1]->index, 3);
  ASSERT_NE(c.equipednormalatk[0], nullptr);
  EXPECT_EQ(c.equipednormalatk[0]->index, 0);
}

// ---- passive skills on a real character --------------------------------------------

class PassiveTest : public CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    c.allStats = allAttributes(10, 1, nullptr, nullptr);
    // 8: an active with a damage ratio and a range; 9: an overall passive
    // raising damage ratios twice and the owner's strength; 10: a passive
    // reaching only definition 1.
    auto active = definition<activeSkill>(8, 0, 0, 1);
    // The definition already brings attribute 0, of the atk category with base value 1. The range
    // becomes attribute 1 and a second atk value attribute 2; the tests address them by these
    // positions.
    active->skillOnLevel[0]->skillAttributes.emplace_back(4.0f, attributeCate::range, "F2", attributeType::normalAttribute);
    active->skillOnLevel[0]->skillAttributes.emplace_back(2.0f, attributeCate::atk, "F2", attributeType::normalAttribute);
    auto overall = definition<passiveSkill>(9, 1, 0, 1);
    auto& stats = *std::static_pointer_cast<passiveSkill>(overall->skillOnLevel[0])->sStats;
    // The definition brings one atk modifier of 0.5 already, so this second one makes the passive
    // put two modifiers on each matching attribute.
    stats.sModifier.push_back(makeModifier(0.25f, attributeCate::atk, modifierType::flat));
    auto targeted = std::make_shared<oneSkill>();
    targeted->index = 10;
    targeted->type = 1;
    auto t = std::make_shared<passiveTarget>();
    t->index = 10;
    // A passiveTarget reaches the skills whose index is listed here, so definitions 2 and 8 must
    // stay untouched.
    t->targetSkill = {1};
    t->sStats = std::make_shared<skillStatsPassive>();
    t->sStats->sModifier.push_back(makeModifier(1.0f, attributeCate::atk, modifierType::flat));
    targeted->skillOnLevel.push_back(t);
    // The index of a skill is also its position in the database. These three land on 8, 9 and 10
    // only while the fixture ends at 7, so a definition added to the fixture means renumbering
    // them here.
    central->skillDatabase.push_back(active);
    central->skillDatabase.push_back(overall);
    central->skillDatabase.push_back(targeted);
  }
  // Puts a level-0 clone into the inventory without equipping it. The tests call Equip themselves,
  // because the order in which passives and other skills are equipped is what they examine.
  std::shared_ptr<atk> learn(int index) {
    auto s = central->skillDatabase[static_cast<size_t>(index)]->skillOnLevel[0]->clone();
    c.Add(s, false);
    return s;
  }
  // The value with modifiers applied, in contrast to getBaseValue().
  static float ratio(const std::shared_ptr<atk>& s) { return s->skillAttributes[0].value(); }
  CharacterStats c;
};

TEST_F(PassiveTest, OnlyMatchingCategoriesReceiveAndTheSourceTakesAllBack) {
  // Read before anything is equipped, so the gain of 7 can be measured against it.
  const float strength = c.allStats.getAttribute(attributeCate::strength);
  auto active = learn(8);
  c.Equip(active, -1);
  auto overall = learn(9);
  c.Equip(overall, -1);
  EXPECT_FLOAT_EQ(ratio(active), 1 + 0.5f + 0.25f);
  EXPECT_FLOAT_EQ(active->skillAttributes[1].value(), 4) << "the range is of another category";
  EXPECT_TRUE(active->skillAttributes[1].getModifiers().empty());
  EXPECT_FLOAT_EQ(c.allStats.getAttribute(attributeCate::strength), strength + 7) << "its stat modifier reached the owner";

  EXPECT_EQ(active->skillAttributes[2].getModifiers().size(), 2u) << "every attribute of the category receives";
  // Called directly on the skill, not through Unequip, to check the return value as well: true
  // when modifiers of that source were removed, false when none were left.
  EXPECT_TRUE(active->removePassiveBuff(*overall));
  EXPECT_TRUE(active->skillAttributes[0].getModifiers().empty()) << "both of its modifiers went";
  EXPECT_TRUE(active->skillAttributes[2].getModifiers().empty()) << "from every attribute";
  EXPECT_FLOAT_EQ(ratio(active), 1);
  EXPECT_FALSE(active->removePassiveBuff(*overall)) << "none left to take";
}

TEST_F(PassiveTest, UnequippingAnOverallPassiveRestoresEverySkillAlsoThoseEquippedAfterIt) {
  // The passive comes first, so the other three skills have to pick up its modifiers at the moment
  // they are equipped.
  auto overall = learn(9);
  c.Equip(overall, -1);
  auto melee = learn(0);
  c.Equip(melee, -1);
  auto active = learn(8);
  c.Equip(active, -1);
  auto later = learn(1);
  c.Equip(later, -1);
  // Base 1 plus the passive's 0.5 and 0.25. Without this check the empty modifier lists after
  // Unequip would prove nothing.
  EXPECT_FLOAT_EQ(ratio(active), 1.75f);
  EXPECT_FLOAT_EQ(ratio(later), 1.75f);
  c.Unequip(overall, 0);
  for (const auto& s : {melee, active, later}) {
    EXPECT_TRUE(s->skillAttributes[0].getModifiers().empty()) << s->index;
    EXPECT_FLOAT_EQ(ratio(s), s->skillAttributes[0].getBaseValue()) << s->index;
  }
  EXPECT_FLOAT_EQ(c.allStats.getAttribute(attributeCate::strength), c.allStats.getAttributeBaseValue(attributeCate::strength))
      << "its stat modifier left the owner";
}

TEST_F(PassiveTest, ATargetedPassiveSparesSkillsOutsideItsTargets) {
  // Both orders are covered: these two skills are equipped before the targeted passive,
  // laterSpared after it. The reached skill goes from 1 to 2 by the flat 1.0.
  auto reached = learn(1);
  c.Equip(reached, -1);
  auto spared = learn(8);
  c.Equip(spared, -1);
  auto targeted = learn(10);
  c.Equip(targeted, -1);
  EXPECT_FLOAT_EQ(ratio(reached), 2);
  EXPECT_FLOAT_EQ(ratio(spared), 1);
  auto laterSpared = learn(2);
  c.Equip(laterSpared, -1);
  EXPECT_TRUE(laterSpared->skillAttributes[0].getModifiers().empty());
}

// ---- printing -------------------------------------------------------------------------

// The texts of pending lookups once the frame has run.
class PrintTest : public ShippedContentTest {
 protected:
  // A lookup gets its result while a frame runs, so one frame passes before the first is read. An
  // unfinished one fails the expectation and yields a marker, which keeps the output in step with
  // the input.
  std::vector<std::string> texts(const textLookups& pending) {
    std::vector<std::string> out;
    frames(1);
    for (const auto& p : pending) {
      EXPECT_TRUE(p.isDone());
      out.push_back(p.isDone() ? p.result() : "<pending>");
    }
    return out;
  }
  std::string text(const engine::AsyncOperation<std::string>& pending) {
    frames(1);
    EXPECT_TRUE(pending.isDone());
    return pending.isDone() ? pending.result() : "<pending>";
  }
};

TEST_F(PrintTest, BasicAttackRowsShowFinalValuesAndTheChangeToTwoPlaces) {
  basicMeleeAtk now;
  now.skillAttributes.emplace_back(0.125f, attributeCate::sdmg, "F15", attributeType::normalAttribute);
  now.skillAttributes[0].addModifier(makeModifier(0.125f, attributeCate::sdmg, modifierType::flat));
  basicMeleeAtk next;
  next.skillAttributes.emplace_back(0.375f, attributeCate::sdmg, "F15", attributeType::normalAttribute);
  // The added attribute exists on the next level alone, so its row has to start from 0%.
  next.skillAttributes.push_back(attribute::skillPercent(0.125f, attributeCate::bratio, "F15"));
  const upgradeRows rows = now.getUpgradeStats(next);
  ASSERT_EQ(rows.size(), 2u) << "one row per attribute of the next level";
  // The damage ratio as the description shows a basic attack's: the final
  // value with the passive's gain times 100; the change 0.125 to two places,
  // halves to even, is 0.12.
  EXPECT_EQ(rows[0], (std::pair<std::string, std::string>{"25%", "12%"}));
  EXPECT_EQ(rows[1], (std::pair<std::string, std::string>{"0%", "12%"})) << "a percent row; the current level lacks it";
  // The header is built from the attributes of the next level, in the same order as the rows, so
  // that each title belongs to the row at its position.
  const auto header = texts(now.getUpgradeHeader(&next));
  EXPECT_EQ(header, (std::vector<std::string>{"Damage", "Effect chance"}));

  basicRemoteAtk swords;
  // This object has no attributes at all, so both titles of the flying swords come from the class
  // and not from its data.
  EXPECT_EQ(texts(swords.getUpgradeHeader(&swords)), (std::vector<std::string>{"Damage", "Swords"}));
}

TEST_F(PrintTest, ActiveRowsShowBaseValuesAndPercentRowsTimesAHundred) {
  activeBuff now;
  now.skillAttributes.emplace_back(1.25f, attributeCate::sdmg, "F2", attributeType::normalAttribute);
  // A gain of 5 that must not show: from base values the row reads (1 + 1.25) * 100 = 225%, with
  // the modifier it would read 725%. The change is (1.625 - 1.25) * 100 = 37.5%.
  now.skillAttributes[0].addModifier(makeModifier(5, attributeCate::sdmg, modifierType::flat));
  now.sStats.modifier.push_back(makeModifier(0.15f, attributeCate::def, modifierType::per));
  activeBuff next;
  next.skillAttributes.emplace_back(1.625f, attributeCate::sdmg, "F15", attributeType::normalAttribute);
  next.sStats.modifier.push_back(makeModifier(0.2f, attributeCate::def, modifierType::per));
  const upgradeRows rows = now.getUpgradeStats(next);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], (std::pair<std::string, std::string>{"225%", "37.5%"}))
      << "the damage ratio from base values as the description shows it: (1 + ratio) times 100";
  EXPECT_EQ(rows[1], (std::pair<std::string, std::string>{"15%", "5%"}));
  EXPECT_EQ(texts(now.getUpgradeHeader(&next)), (std::vector<std::string>{"Damage", "Defense"}));
}

// Every shipped skill's upgrade view shows its damage as its description
// does: the number beside "Damage" is the one the text names.
TEST_F(PrintTest, ShippedUpgradeRowsShowTheDamageTheDescriptionNames) {
  // Skills without a second level, a leading damage attribute or a dmg entry are skipped. The
  // count makes sure that the loop did not pass by skipping nearly everything.
  int checked = 0;
  for (const auto& definition : central->skillDatabase) {
    if (!definition || definition->skillOnLevel.size() < 2) continue;
    atk& now = *definition->skillOnLevel[0];
    atk& next = *definition->skillOnLevel[1];
    if (now.skillAttributes.empty() || now.skillAttributes[0].category() != attributeCate::sdmg) continue;
    const engine::TextArguments dict = now.getPrintSingleDict();
    const auto named = dict.find("dmg");
    if (named == dict.end()) continue;
    SCOPED_TRACE(now.skillName);
    const upgradeRows rows = now.getUpgradeStats(next);
    ASSERT_FALSE(rows.empty());
    const std::string& shown = rows[0].first;
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), '%');
    // The row ends in a percent sign that the dictionary entry lacks. It is cut off before
    // colouring, so "225%" is compared as a coloured "225".
    EXPECT_EQ(named->second, StaticTool::setSkillStatsColor(shown.substr(0, shown.size() - 1)))
        << "the description names " << named->second;
    ++checked;
  }
  EXPECT_GE(checked, 5);
}

TEST_F(PrintTest, DamageIsShownAsRatioPlusOneWithTheGainInTheHealthColour) {
  activeAtk skill;
  skill.kiConsume = 30;
  skill.coolDown = 4;
  skill.skillAttributes.emplace_back(0.5f, attributeCate::sdmg, "F2", attributeType::normalAttribute);
  EXPECT_EQ(skill.getPrintSingleDict().at("dmg"), StaticTool::setSkillStatsColor("150"));
  skill.skillAttributes[0].addModifier(makeModifier(0.25f, attributeCate::sdmg, modifierType::flat));
  const auto dict = skill.getPrintSingleDict();
  // (1 + 0.5 + 0.25) * 100 = 175, and the gain of 25 stands in its own colour inside the coloured
  // number, so the nesting order matters for the comparison.
  EXPECT_EQ(dict.at("dmg"), StaticTool::setSkillStatsColor("175" + StaticTool::coloring("(+25)", StaticTool::hpcolor)));
  EXPECT_EQ(dict.at("ki"), StaticTool::setSkillStatsColor(30));
  // The cooldown keeps one decimal even for a whole number of seconds, unlike the ki cost.
  EXPECT_EQ(dict.at("cooldown"), StaticTool::setSkillStatsColor("4.0"));

  basicMeleeAtk melee;
  melee.skillAttributes.emplace_back(0.3f, attributeCate::sdmg, "F2", attributeType::normalAttribute);
  EXPECT_EQ(melee.getPrintSingleDict().at("dmg"), StaticTool::setSkillStatsColor("30")) << "basic attacks show the ratio itself";
}

TEST_F(PrintTest, FlyingSwordsShowTheRatioTimesAHundredTheCountAndTheKi) {
  basicRemoteAtk swords;
  swords.kiConsume = 3;
  swords.skillAttributes.emplace_back(0.2f, attributeCate::sdmg, "F2", attributeType::normalAttribute);
  swords.skillAttributes.emplace_back(5.0f, attributeCate::shooter, "F0", attributeType::normalAttribute);
  engine::TextArguments plainDict = swords.getPrintSingleDict();
  EXPECT_EQ(plainDict.at("dmg"), StaticTool::setSkillStatsColor("20")) << "the ratio itself, not ratio + 1";
  EXPECT_EQ(plainDict.at("count"), StaticTool::setSkillStatsColor("5"));
  EXPECT_EQ(plainDict.at("ki"), StaticTool::setSkillStatsColor("3"));
  swords.skillAttributes[0].addModifier(makeModifier(0.05f, attributeCate::sdmg, modifierType::flat));
  swords.skillAttributes[1].addModifier(makeModifier(2, attributeCate::shooter, modifierType::flat));
  const engine::TextArguments gained = swords.getPrintSingleDict();
  // The total comes first and the gain in brackets after it: 20 + 5 gives 25 (+5), and the count 5
  // + 2 gives 7 (+2).
  EXPECT_EQ(gained.at("dmg"), StaticTool::setSkillStatsColor("25" + StaticTool::coloring("(+5)", StaticTool::hpcolor)));
  EXPECT_EQ(gained.at("count"), StaticTool::setSkillStatsColor("7" + StaticTool::coloring("(+2)", StaticTool::hpcolor)))
      << "the count is not multiplied";
}

TEST_F(PrintTest, PassiveRowsOnlyForUpgradableStatsNamedByTheirSub) {
  passiveSkill now;
  now.sStats = std::make_shared<skillStatsPassive>();
  now.sStats->modifier = {makeModifier(0.25f, attributeCate::def, modifierType::per),
                          makeModifier(3, attributeCate::critrate, modifierType::flat)};
  now.sStats->sModifier = {makeModifier(0.5f, attributeCate::sdmg, modifierType::flat)};
  // Each entry names the category, the list (0 for modifier, 1 for sModifier), the position in
  // that list, whether the stat can be upgraded, and a text key that may be empty. List and
  // position must match the two lists filled above.
  now.printStats = {{static_cast<int>(attributeCate::def), 0, 0, true, ""},
                    {static_cast<int>(attributeCate::critrate), 0, 1, false, ""},
                    {static_cast<int>(attributeCate::sdmg), 1, 0, true, "skilldmgup"}};
  // The copy needs modifiers of its own. If it shared them with now, the two assignments below
  // would change both levels and each difference would be zero.
  passiveSkill next(now);
  next.sStats->modifier[0]->value = 0.375f;
  next.sStats->sModifier[0]->value = 0.625f;

  EXPECT_EQ(texts(now.getUpgradeHeader(&next)), (std::vector<std::string>{"Defense", "Skill damage"}));
  const upgradeRows rows = now.getUpgradeStats(next);
  ASSERT_EQ(rows.size(), 2u) << "the critical rate is not upgradable";
  EXPECT_EQ(rows[0].first, now.sStats->modifier[0]->printSelf());
  EXPECT_EQ(rows[0].second, next.sStats->modifier[0]->printValue(0.12f)) << "0.125 to two places, halves to even";
  EXPECT_EQ(rows[1].second, next.sStats->sModifier[0]->printValue(0.12f));
  // The description lists every stat, upgradable or not.
  EXPECT_EQ(texts(now.printMultiple("ironbodydes")).size(), 4u);
  // One value for each entry of printStats, while printMultiple gives one text more than that.
  EXPECT_EQ(now.printMultipleValue().size(), 3u);
}

TEST_F(PrintTest, ThePrisonPassiveShowsItsExtraTimeAndOneRow) {
  // Looked up by name, so the test does not depend on where the shipped data places this skill.
  std::shared_ptr<oneSkill> found;
  for (const auto& each : central->skillDatabase)
    if (each->skillName == "thunderprisonart") found = each;
  ASSERT_NE(found, nullptr);
  const oneSkill& d = *found;
  auto art = std::dynamic_pointer_cast<thundermatrixB>(d.skillOnLevel[0]->clone());
  ASSERT_NE(art, nullptr);
  const std::string shown = text(art->printSingle(d.description));
  // The expected number is read from the modifier and formatted the same way, so a change to the
  // shipped value does not break the test.
  EXPECT_NE(shown.find(StaticTool::setSkillStatsColor(StaticTool::formatGeneral(art->sStats->sModifier[0]->value))),
            std::string::npos)
      << shown;
  EXPECT_EQ(shown.find("{buft0}"), std::string::npos);
  EXPECT_EQ(texts(art->getUpgradeHeader(d.skillOnLevel[1].get())), (std::vector<std::string>{"Prison time"}));
}

// Every shipped description fills all its placeholders.
TEST_F(PrintTest, EveryShippedDescriptionIsFilled) {
  // Stands outside the loops to collect the messages of all lookups; the check for missing texts
  // at the end depends on that.
  engine::LogCapture log;
  for (const auto& d : central->skillDatabase)
    for (const auto& level : d->skillOnLevel) {
      auto copy = level->clone();
      std::string shown;
      // printT decides which of the two functions suits a skill: one gives a single text, the
      // other a list, joined here so that both go through the same checks.
      if (copy->printT == printType::single) {
        shown = text(copy->printSingle(d->description));
      } else {
        for (const std::string& t : texts(copy->printMultiple(d->description))) shown += t + "\n";
      }
      // A brace left in the text is a placeholder that got no value.
      EXPECT_EQ(shown.find('{'), std::string::npos) << d->skillName << " level " << copy->proficient << ": " << shown;
      EXPECT_FALSE(shown.empty()) << d->skillName;
      // Setting this environment variable prints each finished text for reading; the checks are
      // the same without it.
      if (std::getenv("CULTIVATION_SHOW_SKILLS")) std::printf("%s: %s\n", d->skillName.c_str(), shown.c_str());
    }
  EXPECT_FALSE(log.contains("Missing text"));
}

}  // namespace
