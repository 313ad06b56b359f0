/*
 * Checks how a piece of equipment gets its modifiers, either rolled at random or parsed from text,
 * and how it rounds, orders, copies, ranks and prints them. Both ways need setAttributeRange
 * first, because the ranges say which attributes may appear and how large they get. The results
 * land in statsModifier, sorted by category and tagged with the piece as their source, and
 * rankCate is set along with them.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/everythingDatabase.h"
#include "model/ItemDatabase.h"
#include "support/ItemDatabaseFixture.h"
#include "support/TestSupport.h"

namespace {

using C = attributeCate;
using TT = ThingType;

// The order matters to the text tests, where the first number of an attribute line is a position
// in this list: 0 is atk, 1 hp, 2 critrate and 3 strength.
std::vector<EquipmentAttributeRange> ranges() {
  return {{10, 40, C::atk, modifierType::flat},
          {0.02f, 0.05f, C::hp, modifierType::per},
          {0.2f, 0.9f, C::critrate, modifierType::flat},
          {5, 20, C::strength, modifierType::flat}};
}

TEST(Equipment, RandomAttributesByRank) {
  // A fixed seed makes the rolls repeatable, so the check on the seen counts cannot fail by
  // chance.
  engine::Random::shared().seed(11);
  // rank -> (most attributes, rank category by count)
  const std::map<int, std::pair<int, std::vector<int>>> rules = {
      {0, {4, {0, 0, 0, 0, 0}}},
      {1, {6, {0, 0, 0, 1, 1, 2, 3}}},
      {2, {7, {0, 0, 0, 1, 1, 2, 2, 3}}},
      {3, {8, {0, 0, 0, 1, 1, 2, 2, 3, 3}}},
  };
  for (const auto& [rank, rule] : rules) {
    std::set<size_t> counts;
    for (int n = 0; n < 400; ++n) {
      Weapon w;
      w.rank = rank;
      w.setAttributeRange(ranges());
      w.setRandomAttributes(0);
      const size_t count = w.statsModifier.size();
      counts.insert(count);
      ASSERT_GE(count, 1u);
      ASSERT_LE(count, static_cast<size_t>(rule.first));
      // The number of modifiers is the position in the rule's list: a rank 1 weapon with five
      // modifiers reads entry 5, category 2. Entry 0 is padding, since a roll gives at least one.
      EXPECT_EQ(w.rankCate, rule.second[count]) << rank << " " << count;
      // Equal neighbours are allowed: up to eight modifiers come from four ranges, so a category
      // can repeat.
      for (size_t k = 1; k < count; ++k)
        EXPECT_LE(static_cast<int>(w.statsModifier[k - 1]->cType), static_cast<int>(w.statsModifier[k]->cType));
      for (const modifierRef& m : w.statsModifier) {
        EXPECT_TRUE(m->source.sameObject(w.source()));
        // Flat values above 1 must be whole numbers. Critrate is flat too, but its range ends at
        // 0.9, so its fraction is kept and skipped here.
        if (m->mtype == modifierType::flat && m->value > 1) {
          EXPECT_EQ(m->value, std::round(m->value));
        }
      }
    }
    // Counts lie between 1 and the maximum, so a set of that size means that each possible count
    // came up in the 400 rolls.
    EXPECT_EQ(counts.size(), static_cast<size_t>(rule.first)) << rank;
  }
  // Rank 4 has no rule: nothing is rolled and the category set beforehand stays.
  Weapon beyond;
  beyond.rank = 4;
  beyond.rankCate = 2;
  beyond.setAttributeRange(ranges());
  beyond.setRandomAttributes(0);
  EXPECT_TRUE(beyond.isNotSetUp());
  EXPECT_EQ(beyond.rankCate, 2);
}

TEST(Equipment, RolledValuesAreRoundedByType) {
  engine::Random::shared().seed(5);
  Ring r;
  r.rank = 3;
  // Equal minimum and maximum fix each value before rounding, so whichever attributes are drawn,
  // just the rounding shows: 12.6 becomes 13, while 0.7 and 3.25 stay.
  r.setAttributeRange({{12.6f, 12.6f, C::atk, modifierType::flat},
                       {0.7f, 0.7f, C::critrate, modifierType::flat},
                       {3.25f, 3.25f, C::hp, modifierType::per}});
  r.setRandomAttributes(0);
  for (const modifierRef& m : r.statsModifier) {
    const float expected = m->cType == C::atk ? 13 : (m->cType == C::critrate ? 0.7f : 3.25f);
    EXPECT_FLOAT_EQ(m->value, expected) << attributeCateName(m->cType);
  }
}

TEST(Equipment, CopiesOwnTheirModifiers) {
  Weapon w;
  w.rank = 1;
  w.setAttributeRange(ranges());
  w.setRandomAttributes(0);
  auto copy = std::dynamic_pointer_cast<Weapon>(w.cloneObject());
  ASSERT_EQ(copy->statsModifier.size(), w.statsModifier.size());
  for (size_t n = 0; n < w.statsModifier.size(); ++n) {
    EXPECT_NE(copy->statsModifier[n], w.statsModifier[n]);
    EXPECT_TRUE(copy->statsModifier[n]->source.sameObject(copy->source()));
    EXPECT_FLOAT_EQ(copy->statsModifier[n]->value, w.statsModifier[n]->value);
  }
}

TEST(Equipment, RanksAndTexts) {
  Weapon w;
  w.setAttributeRange(ranges());
  EXPECT_EQ(w.getModifierRank(attributeModifier(40, C::atk, modifierType::flat, {})), 3);
  EXPECT_EQ(w.getModifierRank(attributeModifier(17.5f, C::atk, modifierType::flat, {})), 1);
  // The ranges list atk as flat only, so a percent atk modifier matches none of them and ranks 0.
  EXPECT_EQ(w.getModifierRank(attributeModifier(17.5f, C::atk, modifierType::per, {})), 0);
  EXPECT_FLOAT_EQ(w.getMaxModifierValueOf(attributeModifier(1, C::hp, modifierType::per, {})), 0.05f);
  w.rankCate = 2;
  EXPECT_EQ(w.getRankCateString(), "t2");
  w.rank = 3;
  for (int n = 0; n < 5; ++n) w.statsModifier.push_back(makeModifier(1, C::atk, modifierType::flat));
  // The text is the count of modifiers over the most that the rank allows, 8 for rank 3 and 6 for
  // rank 1. An unknown rank shows 0.
  EXPECT_EQ(w.getCompareCateNumToMax(), "(5/8 ");
  w.rank = 1;
  w.statsModifier.resize(3);
  EXPECT_EQ(w.getCompareCateNumToMax(), "(3/6 ");
  w.rank = 9;
  EXPECT_EQ(w.getCompareCateNumToMax(), "(3/0 ");
  const auto names = w.printRange();
  ASSERT_EQ(names.size(), 4u);
  EXPECT_EQ(names[2].result(), "critrate");
}

class EquipmentTextTest : public testing_support::ItemDatabaseTest {
 protected:
  void SetUp() override {
    ItemDatabaseTest::SetUp();
    // Fills positions 0 to 19, which makes 20 the first index past the end in the malformed texts.
    for (int n = 0; n < 20; ++n) addWeapon(n)->setAttributeRange(ranges());
  }
};

TEST_F(EquipmentTextTest, BuildsThePieceOfTheExample) {
  // Line one is type 0 (weapon) and position 12, line two the number of attributes. Then "0 100"
  // is 100 % of 40 atk and "3 50" is 50 % of 20 strength.
  auto piece = Equipment::CreateEquipmentFromString("0 12\n2\n0 100\n3 50");
  ASSERT_TRUE(piece);
  EXPECT_EQ(piece->itemName, "weapon12");
  EXPECT_EQ(piece->rankCate, 3);
  ASSERT_EQ(piece->statsModifier.size(), 2u);
  EXPECT_EQ(piece->statsModifier[0]->cType, C::strength);  // ordered by category
  EXPECT_FLOAT_EQ(piece->statsModifier[0]->value, 10);
  EXPECT_EQ(piece->statsModifier[1]->cType, C::atk);
  EXPECT_FLOAT_EQ(piece->statsModifier[1]->value, 40);
  EXPECT_TRUE(piece->statsModifier[1]->source.sameObject(piece->source()));
}

TEST_F(EquipmentTextTest, AttributeLinesClampToTheRange) {
  Weapon w;
  w.setAttributeRange(ranges());
  // A carriage return before the line break is accepted, and text after the announced three lines
  // is ignored.
  ASSERT_TRUE(w.setAttributesFromString("3\r\n0 50\n0 10\n1 80\nextra line"));
  ASSERT_EQ(w.statsModifier.size(), 3u);
  EXPECT_FLOAT_EQ(w.statsModifier[0]->value, 0.04f);  // hp comes first: 80 % of 0.05
  EXPECT_FLOAT_EQ(w.statsModifier[1]->value, 20);     // 50 % of 40
  EXPECT_FLOAT_EQ(w.statsModifier[2]->value, 10);     // 10 % of 40 is below the minimum
  EXPECT_EQ(w.rankCate, 3);
}

TEST_F(EquipmentTextTest, MalformedTextsWarnAndGiveNothing) {
  struct Case {
    const char* text;
    const char* warning;
  };
  // The texts fail at successive stages: number of lines, type and position, lookup of the
  // template, attribute count, attribute line. Type 6 is one past the six slots, while "3 0" is
  // well formed but names a list to which no piece was added.
  const Case cases[] = {
      {"0 12", "Input too short."},
      {"\n\n", "Input too short."},
      {"weapon 12\n1\n0 50", "Invalid equipment type index or format."},
      {"6 1\n1\n0 50", "Invalid equipment type index or format."},
      {"0\n1\n0 50", "Invalid equipment type index or format."},
      {"0 20\n1\n0 50", "Failed to create equipment."},
      {"0 -1\n1\n0 50", "Failed to create equipment."},
      {"3 0\n1\n0 50", "Failed to create equipment."},
      {"0 1\nmany\n0 50", "Invalid attribute count"},
      {"0 1\n1\n0 lots", "Invalid attribute line"},
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    EXPECT_EQ(Equipment::CreateEquipmentFromString(c.text), nullptr) << c.text;
    EXPECT_TRUE(log.contains(c.warning)) << c.text;
  }
  engine::LogCapture log;
  // A range index that does not exist costs just its own line: the piece is still built, with one
  // modifier instead of two.
  auto piece = Equipment::CreateEquipmentFromString("0 1\n2\n9 50\n1 50");
  ASSERT_TRUE(piece);
  EXPECT_TRUE(log.contains("Invalid index 9 in attributeRange."));
  EXPECT_EQ(piece->statsModifier.size(), 1u);
  Weapon w;
  EXPECT_FALSE(w.setAttributesFromString(""));
  EXPECT_TRUE(log.contains("Input is empty."));
}

}  // namespace
