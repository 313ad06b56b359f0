// The first start over a data folder of an older release, whose three slots
// are enciphered: the game converts them before the title, the title shows
// their characters, and Enter continues the first where it stood.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "engine/ui/Widgets.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "game/MenuManager.h"
#include "game/SaveFile.h"
#include "game/SaveLoadSystem.h"
#include "game/SaveSlotSample.h"
#include "game/charForShow.h"
#include "game/everythingDatabase.h"
#include "support/GameWindowTest.h"
#include "support/TitleMenuSupport.h"
#include "world/MapManager.h"
#include "world/MapObject.h"

namespace {

namespace fs = std::filesystem;

struct storedCharacter {
  const char* slot;
  const char* name;
  int level;
  int map;
  float x;
};

class OlderReleaseSlotsTest : public testing_support::GameWindowTest {};

TEST_F(OlderReleaseSlotsTest, EncipheredSlotsShowOnTheTitleAndContinueWhereTheyStood) {
  // Start-up waits a frame before the conversions: the older files are in
  // place before it looks.
  const MapManager* maps = db()->gameObject().get<MapManager>();
  ASSERT_NE(maps, nullptr);
  const auto bridge = maps->getMap(1);
  ASSERT_NE(bridge, nullptr);
  const storedCharacter stored[] = {
      {"save0", "Mei", 42, bridge->index, bridge->respawnPoint[0] + 3.0f},
      {"save1", "Bai Lu", 7, MapManager::kDefaultMap, 0.0f},
      {"save2", "Old Chen", 88, MapManager::kDefaultMap, 0.0f},
  };
  for (const storedCharacter& c : stored) {
    PlayerStatsData player;
    player.charName = c.name;
    player.lv = c.level;
    player.appearance = std::make_shared<bodyTraits>(1, 1, 0, 2, 30, 30, 30);
    player.currentMap = c.map;
    const auto map = maps->getMap(c.map);
    player.currentPos[0] = c.map == bridge->index ? c.x : map->respawnPoint[0];
    player.currentPos[1] = map->respawnPoint[1];
    ASSERT_TRUE(SaveFile(player, {}, MapAndTimeSave{}, eventSaveData{}, {}).Save(c.slot));
    ASSERT_TRUE(save_sample::encipherSlot(c.slot));
    ASSERT_FALSE(SaveFile::readsPlain(c.slot));
  }

  engine::LogCapture log;
  untilTitle();
  for (const storedCharacter& c : stored) {
    EXPECT_TRUE(log.contains(std::string("✅ Successfully loaded save \"") + c.slot + "\"")) << c.slot;
    EXPECT_TRUE(SaveFile::readsPlain(c.slot)) << c.slot;
  }
  EXPECT_TRUE(log.contains("✅ Migration complete: Encryption"));
  EXPECT_TRUE(fs::exists(engine::DataFolder::path() / "Encid.fedi"));

  step(400);  // the intro's veil is gone
  testing_support::pressKeyOnce(engine, engine::Key::enter, [this] { step(1); });
  ASSERT_TRUE(testing_support::untilSlotsShown([this] { step(1); }));
  MenuManager* menu = testing_support::titleMenu();
  ASSERT_NE(menu, nullptr);
  step(5);
  keep("olderslots.png");
  for (int n = 0; n < 3; ++n) {
    charForShow* card = menu->saveSlot[static_cast<size_t>(n)].get();
    ASSERT_TRUE(card->getChar()) << n;
    EXPECT_FALSE(card->emptySlot->activeSelf()) << n;
    EXPECT_EQ(card->nametxt->text(), "Lv" + std::to_string(stored[n].level) + " " + stored[n].name);
  }

  // Enter on the first slot's "Enter the world" continues it where it stood.
  testing_support::pressKeyOnce(engine, engine::Key::enter, [this] { step(1); });
  untilLoaded();
  ASSERT_TRUE(loaded());
  keep("olderslotworld.png");
  EXPECT_EQ(db()->saveLoad->currentSave, "save0");
  ASSERT_NE(db()->map->currentMap, nullptr);
  EXPECT_EQ(db()->map->currentMap->index, bridge->index) << "on the map it stood on";
  ASSERT_NE(db()->getPlayer(), nullptr);
  EXPECT_NEAR(db()->getPlayer()->transform().position().x, stored[0].x, 1.0f) << "where it stood";
  EXPECT_EQ(db()->getPlayer()->stats->characterName, "Mei");

  // Its next save is plain as well.
  ASSERT_TRUE(db()->saveLoad->SaveGame(false));
  EXPECT_TRUE(SaveFile::readsPlain("save0"));
  ASSERT_TRUE(SaveFile::Load("save0"));
  EXPECT_EQ(SaveFile::Load("save0")->player.charName, "Mei");
}

}  // namespace
