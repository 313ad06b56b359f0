// Saves under faults in the running world (the real first scene, maps and
// physics, real files): a saved place far outside its map, a save that
// cannot be written and the way out after it, content that lost the
// templates of saved things, and a saved map that cannot be read.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/StringTables.h"
#include "engine/ui/Selectable.h"
#include "game/SaveFile.h"
#include "game/SaveLoadSystem.h"
#include "npc/NpcManager.h"
#include "panels/notification.h"
#include "support/EnglishText.h"
#include "support/TestSupport.h"
#include "toolbox/StaticToolFiles.h"
#include "ui/canvasManager.h"
#include "ui/quitQuestion.h"
#include "world/WorldFixture.h"

namespace {

using testing_support::en;

namespace fs = std::filesystem;

class SaveFaultsWorldTest : public world_test::WorldTest {
 protected:
  SaveLoadSystem& saves() { return *db->saveLoad; }
  // The texts of the notes on screen.
  std::vector<std::string> notes() {
    frames(3);
    std::vector<std::string> shown;
    db->canvas->noteHolder->forEachInTree([&shown](engine::GameObject& o) {
      if (const notification* n = o.get<notification>(); n && !o.isDestroying()) shown.push_back(n->shownText());
    });
    return shown;
  }
  bool noteShows(const std::string& key) {
    for (int n = 0; n < 20; ++n) {
      for (const std::string& text : notes())
        if (text == en(key)) return true;
    }
    return false;
  }
  notification* noteOf(const std::string& key) {
    notification* found = nullptr;
    db->canvas->noteHolder->forEachInTree([&](engine::GameObject& o) {
      if (notification* n = o.get<notification>(); n && !o.isDestroying() && n->shownText() == en(key)) found = n;
    });
    return found;
  }
  // Enters the stored slot as the title's "enterplay" does.
  void continueSlot(const std::string& slot = "save0") {
    db->enterScene(slot, nullptr, false);
    ASSERT_TRUE(untilLoaded());
  }
};

// A place of 1e8 (or one out of the map) in the save: the reader puts it in
// range with a line, and the map's respawn point takes the player in.
TEST_F(SaveFaultsWorldTest, APlaceFarOutsideTheMapEntersAtItsRespawnPoint) {
  const auto town = maps->getMap(MapManager::kDefaultMap);
  PlayerStatsData stored;
  stored.charName = "Far";
  stored.lv = 3;
  stored.appearance = std::make_shared<bodyTraits>();
  stored.currentMap = town->index;
  stored.currentPos[0] = 1.0e8f;
  stored.currentPos[1] = 1.0e8f;
  ASSERT_TRUE(SaveFile(stored, {}, MapAndTimeSave{}, eventSaveData{}, {}).Save("save0"));
  {
    engine::LogCapture log;
    continueSlot();
    const engine::Vec3 at = player()->transform().position();
    EXPECT_NEAR(at.x, town->respawnPoint[0], 2.0f);
    EXPECT_NEAR(at.y, town->respawnPoint[1], 3.0f);
    EXPECT_TRUE(log.contains("field \"currentPos.x\""));
    EXPECT_TRUE(log.contains("is outside the map"));
  }
  // Any place given to a map load outside its bounds, or not a number.
  for (const float far : {-3.0e4f, 5000.0f, std::nanf("")}) {
    engine::LogCapture log;
    maps->LoadMap(town, -1, 0, {far, 1.0f, 0.0f}, false);
    ASSERT_TRUE(untilLoaded()) << far;
    EXPECT_NEAR(player()->transform().position().x, town->respawnPoint[0], 2.0f) << far;
    EXPECT_TRUE(log.contains("is outside the map")) << far;
  }
}

TEST_F(SaveFaultsWorldTest, ASaveThatCannotBeWrittenIsToldAndLeavingAsksFirst) {
  enterWorld();
  ASSERT_TRUE(saves().SaveGame(true));
  const auto before = SaveFile::Load("save0");
  ASSERT_TRUE(before);
  // The slot's place taken by a file: nothing can be written there, as on a full disk.
  const fs::path slot = engine::DataFolder::path() / "save0";
  const fs::path kept = engine::DataFolder::path() / "kept-save0";
  fs::rename(slot, kept);
  ASSERT_TRUE(engine::files::writeAll(slot, "in the way"));

  EXPECT_FALSE(saves().SaveGame(true));
  EXPECT_TRUE(saves().lastSaveFailed());
  // The player is told at once, and why.
  std::string told = en("savefailed");
  told.replace(told.find("{reason}"), 8, en("savefailedfolder"));
  bool shown = false;
  for (int n = 0; n < 20 && !shown; ++n)
    for (const std::string& text : notes()) shown = shown || text == told;
  EXPECT_TRUE(shown) << told;
  EXPECT_EQ(SaveFile::writeFault("save0"), SaveFile::WriteFault::notWritable);

  quitQuestion::leave(*engine);
  EXPECT_TRUE(noteShows("quitunsaved"));
  EXPECT_FALSE(engine->quitRequested()) << "leaving waits for the answer";
  notification* question = noteOf("quitunsaved");
  ASSERT_NE(question, nullptr);
  question->allButtonParent->child(2)->get<engine::ui::Button>()->press();
  frames(2);
  EXPECT_TRUE(engine->quitRequested()) << "confirm leaves";

  // Nothing of the slot was touched, and once it can be written the next save goes through.
  fs::remove(slot);
  fs::rename(kept, slot);
  EXPECT_EQ(StaticTool::ToUtilityJson(SaveFile::Load("save0")->player), StaticTool::ToUtilityJson(before->player));
  EXPECT_EQ(SaveFile::writeFault("save0"), SaveFile::WriteFault::other);
  EXPECT_TRUE(saves().SaveGame(true));
  EXPECT_FALSE(saves().lastSaveFailed());
}

// Values that parse but cannot be are put in range as they are read, each
// with a line naming its field.
TEST_F(SaveFaultsWorldTest, ImpossibleValuesOfASaveAreClampedWithALineNamingTheField) {
  struct Case {
    const char* field;
    void (*set)(PlayerStatsData& p);
    bool (*fixed)(const PlayerStatsData& p);
  };
  const Case cases[] = {
      {"lv", [](PlayerStatsData& p) { p.lv = -5; }, [](const PlayerStatsData& p) { return p.lv == 1; }},
      {"lv", [](PlayerStatsData& p) { p.lv = 99999; }, [](const PlayerStatsData& p) { return p.lv == StaticTool::maxLv; }},
      {"currentHp", [](PlayerStatsData& p) { p.currentHp = -1; }, [](const PlayerStatsData& p) { return p.currentHp == 0; }},
      {"appearance.gender", [](PlayerStatsData& p) { p.appearance->gender = 7; },
       [](const PlayerStatsData& p) { return p.appearance->gender == 1; }},
      {"charName", [](PlayerStatsData& p) { p.charName.clear(); },
       [](const PlayerStatsData& p) { return p.charName.empty(); }},
      {"gold", [](PlayerStatsData& p) { p.gold = -100; }, [](const PlayerStatsData& p) { return p.gold == 0; }},
      {"currentPos.x", [](PlayerStatsData& p) { p.currentPos[0] = 1.0e8f; },
       [](const PlayerStatsData& p) { return std::abs(p.currentPos[0]) <= 1.0e5f; }},
  };
  for (const Case& c : cases) {
    PlayerStatsData player;
    player.charName = "Edited";
    player.lv = 12;
    player.appearance = std::make_shared<bodyTraits>();
    c.set(player);
    ASSERT_TRUE(SaveFile(player, {}, MapAndTimeSave{}, eventSaveData{}, {}).Save("save1"));
    engine::LogCapture log;
    const auto read = SaveFile::Load("save1");
    ASSERT_TRUE(read) << c.field;
    EXPECT_TRUE(c.fixed(read->player)) << c.field;
    EXPECT_TRUE(log.contains(std::string("field \"") + c.field + "\"")) << c.field;
  }
}

// ---- content that lost templates --------------------------------------------------------

// A copy of the game's content made of links, with some files left out or
// replaced.
void linkContent(const fs::path& from, const fs::path& to, const std::map<std::string, std::string>& changed,
                 const std::string& relative = "") {
  fs::create_directories(to);
  for (const auto& entry : fs::directory_iterator(from)) {
    const std::string name = (relative.empty() ? "" : relative + "/") + entry.path().filename().string();
    bool below = false;
    for (const auto& [path, bytes] : changed) below = below || path.starts_with(name + "/");
    const fs::path target = to / entry.path().filename();
    if (below) {
      linkContent(entry.path(), target, changed, name);
    } else if (const auto it = changed.find(name); it != changed.end()) {
      if (!it->second.empty()) engine::files::writeAll(target, it->second);
    } else {
      fs::create_symlink(entry.path(), target);
    }
  }
}

class ChangedContentTest : public SaveFaultsWorldTest {
 protected:
  void SetUp() override {
    previousContent_ = engine::ContentFolder::path();
    fs::remove_all(content.path());
    linkContent(previousContent_, content.path(), changes());
    engine::ContentFolder::set(content.path());
    SaveFaultsWorldTest::SetUp();
  }
  void TearDown() override {
    SaveFaultsWorldTest::TearDown();
    engine::ContentFolder::set(previousContent_);
  }
  // Content path -> its new bytes (empty: left out).
  virtual std::map<std::string, std::string> changes() const = 0;
  testing_support::TempFolder content;

 private:
  fs::path previousContent_;
};

// Things whose template file is gone stay in the save as they were, and the
// next save writes them back unchanged.
class MissingWeaponsTest : public ChangedContentTest {
  std::map<std::string, std::string> changes() const override {
    return {{"items/equipment/weapon.json", ""}, {"traits/innate.json", "[]"}};
  }
};

TEST_F(MissingWeaponsTest, ThingsAndTraitsWithoutTemplatesAreKeptAndWrittenBack) {
  // A saved character holding a sword and three traits that this content lacks.
  PlayerStatsData player;
  player.charName = "Keeper";
  player.lv = 20;
  player.appearance = std::make_shared<bodyTraits>();
  itemData sword;
  sword.thingT = 1;
  sword.subT = 0;
  sword.index = 3;
  sword.amount = 1;
  sword.equiped = true;
  sword.equipedSlot = 0;
  sword.equipmentAttribute.atype = {attributeCate::strength};
  sword.equipmentAttribute.mtype = {modifierType::flat};
  sword.equipmentAttribute.value = {12.5f};
  sword.equipmentAttribute.rankCate = 2;
  player.itemList = {sword};
  player.statsList.innateL = {{4, 10}, {7, 0}, {11, 3}};
  player.currentMap = MapManager::kDefaultMap;
  const auto town = maps->getMap(MapManager::kDefaultMap);
  player.currentPos[0] = town->respawnPoint[0];
  player.currentPos[1] = town->respawnPoint[1];
  ASSERT_TRUE(SaveFile(player, {}, MapAndTimeSave{}, eventSaveData{}, {}).Save("save0"));

  continueSlot();
  ASSERT_TRUE(saves().SaveGame(false));
  const auto written = SaveFile::Load("save0");
  ASSERT_TRUE(written);
  bool swordKept = false;
  for (const itemData& d : written->player.itemList)
    swordKept = swordKept || StaticTool::ToUtilityJson(d) == StaticTool::ToUtilityJson(sword);
  EXPECT_TRUE(swordKept) << "the sword is written back as it was read";
  std::vector<std::pair<int, int>> traits;
  for (const innateData& t : written->player.statsList.innateL) traits.emplace_back(t.innateIndex, t.accumulate);
  EXPECT_EQ(traits, (std::vector<std::pair<int, int>>{{4, 10}, {7, 0}, {11, 3}})) << "the three traits stay";
}

// The saved map cannot be read: the start map takes the player in, a note
// says why, and the slot keeps its map and place.
class BrokenMapTest : public ChangedContentTest {
  std::map<std::string, std::string> changes() const override { return {{"maps/map9.tmj", "{ broken"}}; }
};

TEST_F(BrokenMapTest, TheStartMapTakesThePlayerInAndTheSlotKeepsItsMap) {
  PlayerStatsData stored;
  stored.charName = "Traveller";
  stored.lv = 5;
  stored.appearance = std::make_shared<bodyTraits>();
  stored.currentMap = 9;
  stored.currentPos[0] = 12.0f;
  stored.currentPos[1] = -3.0f;
  ASSERT_TRUE(SaveFile(stored, {}, MapAndTimeSave{}, eventSaveData{}, {}).Save("save0"));

  continueSlot();
  ASSERT_TRUE(untilLoaded());
  const auto start = saves().initmap ? saves().initmap : maps->getMap(MapManager::kDefaultMap);
  ASSERT_NE(maps->currentMap, nullptr);
  EXPECT_EQ(maps->currentMap->index, start->index) << "the player stands on the start map";
  EXPECT_NEAR(player()->transform().position().x, start->respawnPoint[0], 2.0f);
  bool told = false;
  for (int n = 0; n < 20 && !told; ++n)
    for (const std::string& text : notes()) told = told || text.find(en("mapbroken").substr(0, 8)) == 0;
  EXPECT_TRUE(told) << "a note says the map could not be loaded";
  for (const std::string& text : notes()) EXPECT_EQ(text.find("STACK TRACE"), std::string::npos) << text;

  ASSERT_TRUE(saves().SaveGame(false));
  const auto written = SaveFile::Load("save0");
  ASSERT_TRUE(written);
  EXPECT_EQ(written->player.currentMap, 9) << "the slot keeps its map for when it is back";
  EXPECT_FLOAT_EQ(written->player.currentPos[0], 12.0f);
}

}  // namespace
