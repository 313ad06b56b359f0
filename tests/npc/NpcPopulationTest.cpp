// The population file of a new world and its checks.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <set>

#include "engine/core/ContentFolder.h"
#include "model/CharacterFixture.h"
#include "npc/NpcPopulation.h"
#include "npc/NpcStats.h"
#include "world/MapContent.h"
#include "world/MapObject.h"

namespace {

using character_fixture::ShippedContentTest;

// Population text goes through the loader and comes back as a list of faults and a list of
// character records, and the tests compare both with what a valid or broken population should
// give. loadFrom writes the text into a temporary content folder and loads it with the skill
// database of the shared fixture. smallPopulation supplies the smallest valid list, which the
// tests then break one field at a time. The town checks need a second step, because they compare
// loaded records with maps, so the records have to load without faults first.
class NpcPopulationTest : public ShippedContentTest {
 protected:
  std::vector<std::string> loadFrom(const std::string& text, std::vector<std::shared_ptr<CharacterStats>>* out = nullptr) {
    const auto dir = folder.path() / "content";
    std::filesystem::create_directories(dir / "npc");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // load opens the file.
    std::ofstream(dir / npcPopulation::populationFile) << text;
    std::vector<std::string> faults;
    auto records = npcPopulation::load(dir, central->skillDatabase, &faults);
    if (out) *out = records;
    // Loading is all or nothing: one fault in the file means no records come back, not even those
    // of the valid entries.
    if (!faults.empty()) {
      EXPECT_TRUE(records.empty());
    }
    return faults;
  }
};

TEST_F(NpcPopulationTest, TheShippedPopulationLoadsAndFitsTheTowns) {
  std::vector<std::string> faults;
  const auto records = npcPopulation::load(engine::ContentFolder::path(), central->skillDatabase, &faults);
  ASSERT_TRUE(faults.empty()) << faults.front();
  ASSERT_EQ(records.size(), 81u);
  EXPECT_EQ(records[0]->index, 0);
  EXPECT_FALSE(records[0]->isNpc);

  std::map<std::string, int> families;
  std::set<std::pair<int, int>> nonStaticKinds;  // (generation, gender)
  int statics = 0;
  // Entry 0 is the player, who is a plain character and would fail the cast to NpcStats.
  for (size_t n = 1; n < records.size(); ++n) {
    const auto* npc = dynamic_cast<const NpcStats*>(records[n].get());
    ASSERT_TRUE(npc) << "entry " << n;
    EXPECT_TRUE(npc->isNpc);
    EXPECT_GE(npc->mainElement, 1);
    EXPECT_LE(npc->mainElement, 4);
    // The family is the first word of the name, so "Wu Son" counts for "Wu". A name without a
    // space would count as a family of its own.
    families[npc->characterName.substr(0, npc->characterName.find(' '))] += 1;
    if (npc->isStaticNpc) ++statics;
    else nonStaticKinds.insert({npc->gen, npc->getGender()});
  }
  for (const auto& [family, members] : families) {
    EXPECT_GE(members, 3) << family;
    EXPECT_LE(members, 6) << family;
  }
  // Gender 1 is a man and 0 a woman. Each of the eight pairs needs someone who is not static,
  // which is stricter than the loader, where a static man is enough as a father.
  for (int gen = 1; gen <= 4; ++gen)
    for (int gender : {0, 1}) EXPECT_TRUE(nonStaticKinds.count({gen, gender})) << gen << " " << gender;
  EXPECT_EQ(statics, 9);

  const auto maps = mapContent::load(engine::ContentFolder::path());
  ASSERT_FALSE(maps.empty());
  EXPECT_TRUE(npcPopulation::checkTowns(records, maps, central->mapWithPlayerRespawn).empty());
  // Three towns with three static NPCs each account for the nine counted above. The town number is
  // used as the position in the map list.
  for (int town : {15, 8, 9}) {
    EXPECT_EQ(maps[static_cast<size_t>(town)]->npcAlly.size(), 3u);
    EXPECT_EQ(maps[static_cast<size_t>(town)]->staticNpcCount, 3);
  }
}

// The player and a man and a woman in each generation from 1 to 4.
nlohmann::json smallPopulation() {
  nlohmann::json list = nlohmann::json::array();
  list.push_back({{"index", 0}, {"characterName", ""}, {"gen", 0}, {"gender", 1}});
  for (int gen = 1; gen <= 4; ++gen)
    for (int gender : {1, 0}) {
      // The size before the push is the position of the new entry, so index and position agree, as
      // the loader demands.
      const int index = static_cast<int>(list.size());
      list.push_back({{"index", index},
                      {"characterName", "Fam" + std::to_string(gen) + " Given" + std::to_string(gender)},
                      {"gen", gen},
                      {"gender", gender},
                      {"mainElement", 1 + index % 4}});
    }
  return list;
}

TEST_F(NpcPopulationTest, FaultsNameTheFileAndTheEntry) {
  struct Case {
    std::function<void(nlohmann::json&)> change;
    std::string expected;
  };
  // In the small population the man of generation g is entry 2g - 1 and the woman entry 2g, so
  // entries 5 and 6 are the couple of generation 3.
  const std::vector<Case> cases = {
      {[](nlohmann::json&) {}, ""},
      {[](nlohmann::json& l) { l[1]["index"] = 2; }, "entry 1, field \"index\""},
      {[](nlohmann::json& l) { l[3]["characterName"] = "Single"; }, "entry 3, field \"characterName\""},
      {[](nlohmann::json& l) { l[3]["characterName"] = "Three Word Name"; }, "field \"characterName\""},
      {[](nlohmann::json& l) { l[2]["gen"] = 5; }, "entry 2, field \"gen\""},
      {[](nlohmann::json& l) { l[2]["gender"] = 2; }, "field \"gender\""},
      {[](nlohmann::json& l) { l[4]["mainElement"] = 0; }, "entry 4, field \"mainElement\""},
      {[](nlohmann::json& l) { l[0]["isStaticNpc"] = true; }, "entry 0, field \"isStaticNpc\""},
      // Generation 3 has no woman who may be a mother, or no man at all.
      {[](nlohmann::json& l) { l[6]["isStaticNpc"] = true; }, "generation 3"},
      {[](nlohmann::json& l) { l[5]["gender"] = 0; }, "needs a man"},
      // A static man may still be a father.
      {[](nlohmann::json& l) { l[5]["isStaticNpc"] = true; }, ""},
      {[](nlohmann::json& l) { l = nlohmann::json::array(); }, "needs entry 0"},
      {[](nlohmann::json& l) { l = nlohmann::json::object(); }, "npc/population.json"},
  };
  for (size_t n = 0; n < cases.size(); ++n) {
    SCOPED_TRACE("case " + std::to_string(n));
    nlohmann::json list = smallPopulation();
    // The change gets the whole list by reference, so a case can also replace it with an empty
    // array or an object.
    cases[n].change(list);
    const auto faults = loadFrom(list.dump());
    if (cases[n].expected.empty()) {
      EXPECT_TRUE(faults.empty()) << faults.front();
      continue;
    }
    // Exactly one fault is expected even where a change has a second effect: moving entry 2 to
    // generation 5 also leaves generation 1 without a woman, yet only the bad field is reported.
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("npc/population.json"), std::string::npos) << faults[0];
    EXPECT_NE(faults[0].find(cases[n].expected), std::string::npos) << faults[0];
  }
}

TEST_F(NpcPopulationTest, AMissingFileIsOneFaultAndNoPopulation) {
  std::vector<std::string> faults;
  EXPECT_TRUE(npcPopulation::load(folder.path() / "nowhere", central->skillDatabase, &faults).empty());
  EXPECT_EQ(faults.size(), 1u);
}

TEST_F(NpcPopulationTest, ASkillMissingForAnElementAndLevelIsAFault) {
  // Entries 2 and 6 both have element 3 (1 + 2 % 4 and 1 + 6 % 4), but the gap in the skills is
  // reported once, not once for each NPC.
  std::erase_if(central->skillDatabase, [](const auto& d) { return d && d->skillelement == 3 && d->lvReq == 60; });
  const auto faults = loadFrom(smallPopulation().dump());
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults[0].find("level 60"), std::string::npos) << faults[0];
}

TEST_F(NpcPopulationTest, TheTownsMustListTheirStaticNpcs) {
  std::vector<std::shared_ptr<CharacterStats>> records;
  nlohmann::json list = smallPopulation();
  // Both static entries are men, so every generation keeps a woman who may be a mother and the
  // list still loads.
  list[1]["isStaticNpc"] = true;
  list[3]["isStaticNpc"] = true;
  list[3]["characterName"] = "Wu Son";
  ASSERT_TRUE(loadFrom(list.dump(), &records).empty());
  std::vector<std::shared_ptr<MapObject>> maps;
  for (int n = 0; n < 3; ++n) {
    maps.push_back(std::make_shared<MapObject>());
    maps.back()->index = n;
  }
  maps[1]->npcAlly = {1};
  maps[1]->staticNpcCount = 1;
  maps[2]->npcAlly = {3};
  maps[2]->staticNpcCount = 1;
  EXPECT_TRUE(npcPopulation::checkTowns(records, maps, {1, 2}).empty());
  // Two separate faults: map 2 now counts two static NPCs but lists one, and map 0 names entry 2,
  // who is not static. Map 0 is reported first.
  maps[2]->staticNpcCount = 2;
  maps[0]->npcAlly = {2};
  const auto faults = npcPopulation::checkTowns(records, maps, {1, 2});
  ASSERT_EQ(faults.size(), 2u);
  EXPECT_NE(faults[0].find("names no static NPC"), std::string::npos);
  EXPECT_NE(faults[1].find("staticNpcCount"), std::string::npos);
  // Count and list of map 2 agree again at zero, so the one fault left is that no town lists the
  // static entry 3.
  maps[2]->npcAlly.clear();
  maps[2]->staticNpcCount = 0;
  maps[0]->npcAlly.clear();
  const auto unlisted = npcPopulation::checkTowns(records, maps, {1, 2});
  ASSERT_EQ(unlisted.size(), 1u);
  EXPECT_NE(unlisted[0].find("Wu Son"), std::string::npos);
}

}  // namespace
