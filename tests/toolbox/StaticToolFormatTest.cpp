/*
 * These tests pin down the text and colour functions of StaticTool with fixed input and output
 * tables. Numbers go in as floats and come back as short text with a coloured unit letter. Levels
 * and ranks come back as colours, colour codes or string keys. Most cases depend on their
 * arguments alone, so they run as plain tests without an engine. The sword colour reads a central
 * object from the scene, so its test runs on a fixture that provides one.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/everythingDatabase.h"
#include "support/TestSupport.h"
#include "toolbox/NumberFormat.h"
#include "toolbox/StaticToolFormat.h"

namespace {

using namespace StaticTool;

// Builds the coloured unit letter as numBeautify is expected to write it, so that a table row
// needs just the letter and its colour.
std::string suffix(const char* letter, const char* colour) {
  return std::string("<color=") + colour + ">" + letter + "</color>";
}

TEST(StaticToolFormatTest, NumBeautifyBands) {
  struct Case {
    float value;
    int stage;
    std::string text;
  };
  // The stage caps the largest unit: 1 allows K, 2 M, 3 B and 4 T, so 3e8 reads 300000K at stage 1
  // but 300M at stage 2. Units start at 100000, which is why 99999 stays plain, and stage 0 uses
  // none. Plain numbers keep at most four decimals, so 0.00004 becomes 0 while 0.00005 rounds up
  // to 0.0001.
  const Case cases[] = {
      {123456.0f, 1, "123" + suffix("K", "#FFED00")},
      {99999.0f, 4, "99999"},
      {2.5f, 4, "2.5"},
      {3e8f, 1, "300000" + suffix("K", "#FFED00")},
      {100000.0f, 1, "100" + suffix("K", "#FFED00")},
      {3e8f, 2, "300" + suffix("M", "#00F2FF")},
      {2.5e11f, 3, "250" + suffix("B", "#6DFFFF")},
      {2.5e14f, 4, "250" + suffix("T", "#FF00D2")},
      {2.5e14f, 5, "250000" + suffix("B", "#6DFFFF")},  // only stage 4 reaches T
      {2.5e14f, 3, "250000" + suffix("B", "#6DFFFF")},
      {123456.0f, 0, "123456"},
      {0.0f, 4, "0"},
      {0.00004f, 1, "0"},
      {0.00005f, 1, "0.0001"},
      {1.23456f, 1, "1.2346"},
      {12345.678f, 1, "12345.68"},  // seven significant digits first
      {-1.5f, 4, "-1.5"},
      {-123456.0f, 4, "-123456"},  // the bands are for numbers at least their threshold
  };
  for (const Case& c : cases) EXPECT_EQ(numBeautify(c.value, c.stage), c.text) << c.value << " stage " << c.stage;
}

TEST(StaticToolFormatTest, GeneralNumberFormat) {
  struct Case {
    float value;
    const char* text;
  };
  // The text has as few digits as still identify the float. 123456789 is not representable as a
  // float, so its eight significant digits are padded with a zero. Very small and very large
  // values switch to an exponent of at least two digits.
  const Case cases[] = {
      {1.5f, "1.5"},   {0.1f, "0.1"},       {100.0f, "100"},          {-2.25f, "-2.25"},
      {0.0001f, "0.0001"}, {0.00001f, "1E-05"}, {123456789.0f, "123456790"}, {1e10f, "1E+10"},
      {3.3333333f, "3.3333333"}, {0.0f, "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(formatGeneral(c.value), c.text) << c.value;
  // A float, an int and a text all end up in the same red tag.
  EXPECT_EQ(setSkillStatsColor(1.5f), "<color=#FF0042>1.5</color>");
  EXPECT_EQ(setSkillStatsColor(12), "<color=#FF0042>12</color>");
  EXPECT_EQ(setSkillStatsColor("fire"), "<color=#FF0042>fire</color>");
}

TEST(StaticToolFormatTest, RichTextWrappers) {
  EXPECT_EQ(coloring("gold", "#e6cc80"), "<color=#e6cc80>gold</color>");
  EXPECT_EQ(sizing("big", 10), "<size=10>big</size>");
}

TEST(StaticToolFormatTest, LevelColoursAndWords) {
  struct Case {
    int level;
    const char* colour;
    int subLevel;
    const char* realmKey;
    const char* subKey;
    int itemLevel;
  };
  // A realm spans 20 levels and a sub level 5. Level 59 is realm 59 / 20 = 2, and its remainder 19
  // / 5 gives sub level 3. The item level is the start of the realm, 40 here, but it stops at 80,
  // so levels 100 and 139 still give 80.
  const Case cases[] = {
      {0, "#A59263", 0, "lv0", "slv0", 0},     {19, "#A59263", 3, "lv0", "slv3", 0},
      {20, "#00FF00", 0, "lv1", "slv0", 20},   {24, "#00FF00", 0, "lv1", "slv0", 20},
      {25, "#00FF00", 1, "lv1", "slv1", 20},   {39, "#00FF00", 3, "lv1", "slv3", 20},
      {45, "#4169E1", 1, "lv2", "slv1", 40},   {59, "#4169E1", 3, "lv2", "slv3", 40},
      {60, "#FFFF00", 0, "lv3", "slv0", 60},   {80, "#FFA500", 0, "lv4", "slv0", 80},
      {100, "#CC2200", 0, "lv5", "slv0", 80},  {139, "#00F2FF", 3, "lv6", "slv3", 80},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(getStringLvColor(c.level), c.colour) << c.level;
    EXPECT_EQ(getSubLv(c.level), c.subLevel) << c.level;
    EXPECT_EQ(getLvString(c.level), c.realmKey) << c.level;
    EXPECT_EQ(getSubLvString(c.level), c.subKey) << c.level;
    EXPECT_EQ(getItemLv(c.level), c.itemLevel) << c.level;
    // The sub level doubles as an index into rankColor, so its range of 0 to 3 must stay inside
    // that table.
    EXPECT_EQ(getSubLvColorString(c.level), rankColor[static_cast<size_t>(c.subLevel)]) << c.level;
  }
  EXPECT_EQ(getlv(45), "LV:45");
  EXPECT_EQ(getItemLv(-5), 0);
}

TEST(StaticToolFormatTest, RankColoursAndIndexesPastTheEnd) {
  // Rank -1 has a colour of its own, white. Other negative ranks fall back to the first colour,
  // and ranks past 7 to the last.
  EXPECT_EQ(getStringRankColor(-1), "#FFFFFF");
  EXPECT_EQ(getStringRankColor(0), "#A59263");
  EXPECT_EQ(getStringRankColor(7), "#4CFF00");
  EXPECT_EQ(getStringRankColor(8), "#4CFF00");
  EXPECT_EQ(getStringRankColor(-3), "#A59263");
  // Level 140 would be realm 7, which has no colour, so it keeps the colour of realm 6.
  EXPECT_EQ(getStringLvColor(140), "#00F2FF");
  EXPECT_EQ(getStringLvColor(5000), "#00F2FF");
  EXPECT_EQ(getStringLvColor(-40), "#A59263");
  EXPECT_EQ(getRankColor(3), engine::Color::fromBytes(0xFF, 0xED, 0x00));
  EXPECT_EQ(getRankColor(99), engine::Color::fromBytes(0x4C, 0xFF, 0x00));
  EXPECT_EQ(getLvColor(45), engine::Color::fromBytes(0x41, 0x69, 0xE1));
}

// Returns the modifier index as its rank, which makes it visible that the overload asks the
// equipment for the rank instead of using the index directly as a colour.
struct FakeEquipment {
  int getModifierRank(int modifier) const { return modifier; }
};

TEST(StaticToolFormatTest, EquipmentRankText) {
  const std::vector<std::string> words = {"Low", "Mid", "High", "Top"};
  EXPECT_EQ(getEquipmentColor("Strength +5 ", 2, words), "<color=#9726df>Strength +5 (High)</color>");
  EXPECT_EQ(getEquipmentColor("Speed ", FakeEquipment{}, 1, words), "<color=#5b6ee1>Speed (Mid)</color>");
  // Rank 9 is past both the colours and the words, and each falls back to its last entry. An empty
  // word list leaves the brackets empty instead of being indexed.
  EXPECT_EQ(getEquipmentColor("Hit ", 9, words), "<color=#4CFF00>Hit (Top)</color>");
  EXPECT_EQ(getEquipmentColor("Hit ", 0, {}), "<color=#A59263>Hit ()</color>");
}

TEST(StaticToolFormatTest, ColourTexts) {
  EXPECT_EQ(stringToColor("#5b6ee1"), engine::Color::fromBytes(0x5B, 0x6E, 0xE1, 0xFF));
  EXPECT_EQ(stringToColor("#FF000080"), engine::Color::fromBytes(0xFF, 0x00, 0x00, 0x80));
  // A valid text is a # followed by exactly six or eight hex digits. Anything else, even one
  // trailing space, gives white, and six digits mean full opacity.
  for (const char* bad : {"", "#", "#FFF", "FF0000", "#GG0000", "#FF00001", "#FF0000 "})
    EXPECT_EQ(stringToColor(bad), engine::Color::white()) << bad;
}

class SwordColourTest : public testing_support::EngineTest {};

TEST_F(SwordColourTest, TheSwordColourOfARealmComesFromTheCentralObject) {
  EXPECT_EQ(getStringSwdLvColor(30), engine::Color::white());  // no central object yet
  everythingDatabase* central = scene().createObject("everythingDatabase")->add<everythingDatabase>();
  // With three colours for seven realms, level 39 is realm 1 and takes the second, while level 139
  // is realm 6 and takes the last one.
  central->SwordColors = {engine::Color::red(), engine::Color::green(), engine::Color::blue()};
  EXPECT_EQ(getStringSwdLvColor(0), engine::Color::red());
  EXPECT_EQ(getStringSwdLvColor(39), engine::Color::green());
  EXPECT_EQ(getStringSwdLvColor(139), engine::Color::blue());
}

}  // namespace
