/*
 * Checks how merit is gathered per band of 20 levels and per defended obelisk, how it adds up, and
 * how merit and history lines turn into coloured text. The counting tests work on plain objects.
 * The text tests first write a tiny English string table to disk and load it, so that printing
 * finishes at once and its result can be read without running frames.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/StringTables.h"
#include "model/PlayerMerit.h"
#include "model/Stats.h"
#include "model/historyLine.h"
#include "model/propertiesData.h"
#include "support/TestSupport.h"

namespace {

// The result is read straight away, so the operation must already be done; the text fixture
// ensures this by loading its tables beforehand.
std::string textOf(const engine::AsyncOperation<std::string>& op) {
  EXPECT_TRUE(op.isDone());
  return op.result();
}

propertyRecords obeliskAt(int map, int round) {
  propertiesData p;
  p.mapindex = map;
  p.round = round;
  return {p};
}

TEST(PlayerMerit, KillsCountPerLevelBand) {
  PlayerMerit m;
  m.addEnemy(25);
  m.addEnemy(38);
  ASSERT_EQ(m.merit.size(), 1u);
  // The line keeps the level of the first kill, 25, while 38 merely raises its amount, as both
  // fall in band 1 (20 to 39).
  EXPECT_EQ(m.merit[0]->lv, 25);
  EXPECT_EQ(m.merit[0]->amount, 2);
  m.addEnemy(40);
  ASSERT_EQ(m.merit.size(), 2u);
  EXPECT_EQ(m.merit[1]->lv, 40);
  // A kill in band 1 is worth 81 and one in band 2 is worth 256, so the total is 162 + 256 = 418.
  EXPECT_EQ(m.getTotalMerit({}), 81 * 2 + 256);
}

TEST(PlayerMerit, ObeliskLinesReadTheirRoundAndSurviveWipeOut) {
  const propertyRecords props = obeliskAt(3, 10);
  PlayerMerit m(props);
  EXPECT_TRUE(m.doneProperties);
  m.addEnemy(5);
  m.addEnemy(70);
  // One obelisk line from the constructor plus one line for each of the two kill bands; wipeOut
  // later removes the kills and keeps the obelisk.
  ASSERT_EQ(m.merit.size(), 3u);
  EXPECT_EQ(m.getTotalMerit(props), 316 + 16 + 625);
  EXPECT_EQ(m.getTotalMerit({}), 16 + 625);  // no such property: nothing for the obelisk
  m.wipeOut();
  ASSERT_EQ(m.merit.size(), 1u);
  EXPECT_EQ(m.merit[0]->mType, meritType::properties);
  EXPECT_EQ(m.merit[0]->mapIndex, 3);
}

TEST(PlayerMerit, InitDictKeepsTheLaterLineOfABand) {
  PlayerMerit m;
  m.merit.push_back(std::make_shared<MeritLine>(meritType::kill, 21, 1));
  m.merit.push_back(std::make_shared<MeritLine>(meritType::kill, 30, 1));
  // Lines pushed by hand are unknown to the lookup until it is rebuilt here. Levels 21 and 30
  // share the key of band 1, so the kill at 22 goes to the second line.
  m.initDict();
  m.addEnemy(22);
  EXPECT_EQ(m.merit[0]->amount, 1);
  EXPECT_EQ(m.merit[1]->amount, 2);
  EXPECT_EQ(PlayerMerit::killKey(19), "kill0");
  EXPECT_EQ(PlayerMerit::killKey(20), "kill1");
}

class MeritTextTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    const auto root = folder.path() / "loc";
    std::filesystem::create_directories(root / "en");
    write(root / "locales.json", R"([{"code":"en","name":"English"}])");
    write(root / "en" / "UI.json",
          R"({"killmerit":"Slew {amount} {lv}: {merit}","defendobeliskmerit":"Held round {stage}: {merit}"})");
    write(root / "en" / "stat.json", R"({"lv1":"Condensing"})");
    write(root / "en" / "timeline.json", R"({"year":"Year","month":"Month","day":"Day","cborn":"{name} was born"})");
    tables = std::make_unique<engine::StringTables>(root);
    tables->makeCurrent();
    for (const char* t : {"UI", "stat", "timeline"}) tables->loadNow(t);
  }
  void TearDown() override {
    // Releases the tables before the base fixture is taken down, the reverse of the order in
    // SetUp.
    tables.reset();
    EngineTest::TearDown();
  }
  static void write(const std::filesystem::path& p, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // tables read it.
    std::ofstream(p) << text;
  }
  std::unique_ptr<engine::StringTables> tables;
};

TEST_F(MeritTextTest, MeritLinesAndTab) {
  PlayerMerit m(obeliskAt(2, 3));
  m.addEnemy(25);
  m.addEnemy(26);
  m.merit.push_back(std::make_shared<MeritLine>(meritType::kill, 0, 0));  // worth nothing
  const propertyRecords props = obeliskAt(2, 3);
  EXPECT_EQ(textOf(m.merit[1]->printMeritLine(props)),
            "Slew <color=#FF0042>2</color> <color=#00FF00>(Lv20-40)Condensing</color>: <color=#FF0042>162</color>");
  EXPECT_EQ(textOf(m.merit[0]->printMeritLine(props)), "Held round 3: <color=#FF0042>16</color>");
  EXPECT_EQ(textOf(m.merit[2]->printMeritLine(props)), "");
  // The line worth nothing prints as empty text and leaves no blank row in the joined output; the
  // others end with a line break.
  EXPECT_EQ(textOf(m.print(props)),
            "Held round 3: <color=#FF0042>16</color>\n"
            "Slew <color=#FF0042>2</color> <color=#00FF00>(Lv20-40)Condensing</color>: <color=#FF0042>162</color>\n");
}

TEST_F(MeritTextTest, HistoryLines) {
  Stats s;
  s.characterName = "Lan";
  s.lv = 45;
  EXPECT_EQ(textOf(originLine().printLine(s)), "\t<color=#4169E1>Lan</color> was born\n");
  EXPECT_EQ(textOf(historyLine(dateTime{12, 3, 30}).printLine(s)), "Year: 12 Month: 3 Day: 30:\n");
}

}  // namespace
