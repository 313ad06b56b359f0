/*
 * Exercises how a CharacterStats learns, equips, unequips, loads and upgrades skills. The fixture
 * gives it a fresh attribute set, and learn() clones a level out of the central skill database
 * into its inventory, so a test works on copies and not on the shared definitions. Equip with slot
 * -1 leaves the choice of slot to the stats object, and an equipped passive changes both the
 * attribute set and the values of learned skills. Tests that need many skills first append
 * definitions from position 8 on and then learn them by position.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "model/CharacterFixture.h"
#include "engine/ui/Graphic.h"
#include "game/PoolTemplates.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/UILine.h"
#include "toolbox/UIObjectPool.h"

namespace {

using character_fixture::CharacterTest;
using character_fixture::definition;

class SkillsTest : public CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    c.allStats = allAttributes(10, 1, nullptr, nullptr);
  }
  // A learned copy of the first level of a definition.
  std::shared_ptr<atk> learn(int index, int level = 0) {
    // Both numbers index vectors without a bounds check, so the definition must already be in the
    // database and have that level.
    auto s = central->skillDatabase[static_cast<size_t>(index)]->skillOnLevel[static_cast<size_t>(level)]->clone();
    c.Add(s, false);
    return s;
  }
  CharacterStats c;
};

TEST_F(SkillsTest, ASecondCopyIsRefused) {
  learn(1);
  engine::LogCapture log;
  // Taken from another level than the learned copy, yet it counts as the same skill: Add returns
  // null and the inventory stays at one entry.
  auto again = central->skillDatabase[1]->skillOnLevel[2]->clone();
  EXPECT_EQ(c.Add(again, false), nullptr);
  EXPECT_TRUE(log.contains("FAILED ADDED SKILL"));
  EXPECT_EQ(c.skillinv.size(), 1u);
  EXPECT_FALSE(c.checkLearnable(*again));
}

TEST_F(SkillsTest, FullPassiveSlotsReplaceSlotZero) {
  for (int n = 0; n < 9; ++n) central->skillDatabase.push_back(definition<passiveSkill>(8 + n, 1, 0, 1));
  const float base = c.allStats.getAttribute(attributeCate::strength);
  std::vector<std::shared_ptr<atk>> passives;
  for (int n = 0; n < 8; ++n) {
    passives.push_back(learn(8 + n));
    c.Equip(passives.back(), -1);
  }
  EXPECT_FLOAT_EQ(c.allStats.getAttribute(attributeCate::strength), base + 8 * 7);
  // Position 16 is the last of the nine appended definitions. With eight slots taken, slot 0 is
  // freed for it: 7 strength leaves and 7 arrives, so the total stays 56 above base.
  auto ninth = learn(16);
  c.Equip(ninth, -1);
  EXPECT_EQ(c.equipedpassiveskill[0], ninth);
  EXPECT_FALSE(passives[0]->equiped);
  EXPECT_FLOAT_EQ(c.allStats.getAttribute(attributeCate::strength), base + 8 * 7)
      << "the replaced passive's modifiers left the set";
}

TEST_F(SkillsTest, PassiveSkillModifiersReachSkillsAndLeaveWithIt) {
  auto melee = learn(0);
  auto active = learn(1);
  c.Equip(active, -1);
  auto passive = learn(4);
  c.Equip(passive, -1);
  EXPECT_FLOAT_EQ(active->skillAttributes[0].value(), 1.5f);
  EXPECT_FLOAT_EQ(melee->skillAttributes[0].value(), 1.5f);
  auto later = learn(2);
  c.Equip(later, -1);
  EXPECT_FLOAT_EQ(later->skillAttributes[0].value(), 1.5f) << "an equipped passive reaches a newly equipped skill";
  c.Unequip(passive, 0);
  EXPECT_FLOAT_EQ(active->skillAttributes[0].value(), 1.0f);
  EXPECT_FLOAT_EQ(later->skillAttributes[0].value(), 1.0f);
  EXPECT_EQ(c.equipedpassiveskill[0], nullptr);
}

TEST_F(SkillsTest, ActiveSlotRules) {
  auto first = learn(2);  // ultimate
  auto plain = learn(1);
  c.Equip(plain, -1);
  c.Equip(first, -1);
  EXPECT_EQ(c.equipedactiveskill[1], first);
  auto second = learn(7);  // another ultimate
  c.Equip(second, -1);
  EXPECT_EQ(c.equipedactiveskill[1], second) << "a second ultimate takes the first one's slot";
  EXPECT_FALSE(first->equiped);
  EXPECT_EQ(c.equipedactiveskill[2], nullptr);

  // The getter's index is one below the slot: -1 reads slot 0, 0 reads slot 1, 1 reads the empty
  // slot 2, and 3 would be slot 4, past the four slots, which gives null.
  const struct {
    int index;
    std::shared_ptr<atk> expected;
  } reads[] = {{-1, plain}, {0, second}, {1, nullptr}, {3, nullptr}};
  for (const auto& r : reads) EXPECT_EQ(c.getequipedactiveskill(r.index), r.expected) << r.index;
  // Two skills are equipped here, so the 4 is the number of slots.
  EXPECT_EQ(c.getEquipedAcctiveSkillCount(), 4);
}

TEST_F(SkillsTest, AFifthActiveSkillReplacesSlotZero) {
  for (int n = 0; n < 5; ++n) central->skillDatabase.push_back(definition<activeSkill>(8 + n, 0, 0, 1));
  std::vector<std::shared_ptr<atk>> actives;
  for (int n = 0; n < 5; ++n) {
    actives.push_back(learn(8 + n));
    c.Equip(actives.back(), -1);
  }
  EXPECT_EQ(c.equipedactiveskill[0], actives[4]);
  EXPECT_EQ(actives[4]->equipedSlot, 0);
  EXPECT_FALSE(actives[0]->equiped);
}

TEST_F(SkillsTest, LoadSkillWithoutMeleeEquipsDefinitionZero) {
  atkData ranged;
  ranged.index = 3;
  ranged.equiped = true;
  atkData missing;
  missing.index = 40;
  // Index 40 has no definition and is dropped, which leaves the ranged entry plus the melee one
  // that was added.
  c.loadSkill({ranged, missing});
  ASSERT_NE(c.equipednormalatk[0], nullptr);
  EXPECT_EQ(c.equipednormalatk[0]->index, 0);
  EXPECT_EQ(c.equipednormalatk[0]->proficient, 0);
  ASSERT_NE(c.equipednormalatk[1], nullptr);
  EXPECT_EQ(c.equipednormalatk[1]->index, 3);
  EXPECT_EQ(c.skillinv.size(), 2u);
}

TEST_F(SkillsTest, UpgradeOfAnUnequippedSkillPostsTheLine) {
  buildPools(scene());
  ASSERT_NE(UIObjectPool::sharedI, nullptr);
  auto skill = learn(1);
  // The inventory holds the returned object afterwards, so a caller must go on with that pointer.
  // The slot is -1 for a skill that is not equipped.
  const auto [upgraded, slot] = c.UpgradeSkill(skill, false);
  EXPECT_EQ(slot, -1);
  ASSERT_NE(upgraded, nullptr);
  EXPECT_EQ(upgraded->proficient, 1);
  EXPECT_FALSE(upgraded->equiped);
  EXPECT_EQ(c.skillinv.size(), 1u);
  EXPECT_EQ(c.skillinv.elements().front(), upgraded);
  // The line is queued first and needs a few frames to become active in the pool.
  frames(3);
  // The name (no "skill1" text in the table, so its key), the proficiency
  // name of the new level, each in its colour, in the "skillimproved" line.
  std::vector<std::string> shown;
  for (const auto& [index, handle] : UIObjectPool::sharedI->uiPool->pool)
    if (UILine* line = handle.get(); line && line->gameObject().activeSelf()) shown.push_back(line->linetxt->text());
  ASSERT_EQ(shown.size(), 1u) << "the upgrade line went to the centre queue and is on screen";
  EXPECT_EQ(shown.front(), StaticTool::coloring("skill1", StaticTool::getStringLvColor(0)) + " has grown to " +
                               StaticTool::coloring("Layer 2", StaticTool::getStringRankColor(1)));
  EXPECT_EQ(shown.front().find("skillpro"), std::string::npos);

  c.Equip(upgraded, 2);
  EXPECT_EQ(c.UpgradeSkill(upgraded, true).second, 2);
}

TEST_F(SkillsTest, SkillPoints) {
  c.takeSkillPoint(3);
  c.takeSkillPoint(-5);
  EXPECT_EQ(c.getskillPoint(), -2);
}

}  // namespace
