// The first start over a data folder of an older release that kept its
// slots as per-character trees under "char": the game converts them before
// the title, the title shows their characters, a tree that does not read
// is named to the player and kept, and Enter continues a converted slot on
// its map where it stood.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/StringTables.h"
#include "engine/ui/Widgets.h"
#include "game/MenuManager.h"
#include "game/OldTreeSample.h"
#include "game/SaveFile.h"
#include "game/SaveLoadSystem.h"
#include "game/charForShow.h"
#include "game/everythingDatabase.h"
#include "panels/notification.h"
#include "support/GameWindowTest.h"
#include "support/TitleMenuSupport.h"
#include "ui/canvasManager.h"
#include "world/MapManager.h"
#include "world/MapObject.h"

namespace {

namespace fs = std::filesystem;

class OlderTreeSlotsTest : public testing_support::GameWindowTest {};

TEST_F(OlderTreeSlotsTest, OldTreesShowOnTheTitleAndContinueOnTheirMap) {
  const MapManager* maps = db()->gameObject().get<MapManager>();
  ASSERT_NE(maps, nullptr);
  const auto bridge = maps->getMap(1);
  ASSERT_NE(bridge, nullptr);
  const fs::path trees = engine::DataFolder::path() / "char";
  const float x = bridge->respawnPoint[0] + 3.0f;
  ASSERT_TRUE(old_tree::writePlayer(trees / "save0", "Mei", 42, bridge->index, x, bridge->respawnPoint[1]));
  ASSERT_TRUE(old_tree::writeNpc(trees / "save0", 1, "Lan", 40, bridge->index));
  const auto home = maps->getMap(MapManager::kDefaultMap);
  ASSERT_TRUE(old_tree::writePlayer(trees / "save1", "Bai Lu", 7, home->index, home->respawnPoint[0],
                                    home->respawnPoint[1]));
  // save2's player does not read: nothing is written for it.
  fs::create_directories(trees / "save2" / "0");
  ASSERT_TRUE(engine::files::writeAll(trees / "save2" / "0" / "Cscriptable.txt", "cut short"));

  engine::LogCapture log;
  untilTitle();
  EXPECT_TRUE(log.contains("✅ Migration complete: save0"));
  EXPECT_TRUE(log.contains("✅ Migration complete: save1"));
  EXPECT_TRUE(log.contains("❌ Migration failed for save2: "));
  EXPECT_FALSE(fs::exists(engine::DataFolder::path() / "save2"));
  EXPECT_FALSE(fs::exists(trees / "save2" / "axfi.fedi")) << "tried again at the next start";

  // The player is told.
  notification* note = nullptr;
  for (int n = 0; n < 60 && !note; ++n) {
    step(1);
    note = db()->canvas->noteHolder->getInChildren<notification>();
  }
  ASSERT_NE(note, nullptr);
  step(400);  // the intro's veil is gone; the note stands over the title
  engine::StringTables::current()->loadNow("UI");
  std::string told = engine::StringTables::current()->findEntry("UI", "oldslotnotconverted").value_or("?");
  told.replace(told.find("{name}"), 6, "save2");
  EXPECT_EQ(note->shownText(), told);
  keep("oldtreenote.png");
  testing_support::pressKeyOnce(engine, engine::Key::enter, [this] { step(1); });
  step(5);
  EXPECT_EQ(db()->canvas->noteHolder->getInChildren<notification>(), nullptr) << "Enter closes the note";

  testing_support::pressKeyOnce(engine, engine::Key::enter, [this] { step(1); });
  ASSERT_TRUE(testing_support::untilSlotsShown([this] { step(1); }));
  MenuManager* menu = testing_support::titleMenu();
  ASSERT_NE(menu, nullptr);
  step(5);
  keep("oldtreeslots.png");
  EXPECT_EQ(menu->saveSlot[0]->nametxt->text(), "Lv42 Mei");
  EXPECT_EQ(menu->saveSlot[1]->nametxt->text(), "Lv7 Bai Lu");
  EXPECT_TRUE(menu->saveSlot[2]->emptySlot->activeSelf());

  testing_support::pressKeyOnce(engine, engine::Key::enter, [this] { step(1); });
  untilLoaded();
  ASSERT_TRUE(loaded());
  keep("oldtreeworld.png");
  EXPECT_EQ(db()->saveLoad->currentSave, "save0");
  ASSERT_NE(db()->map->currentMap, nullptr);
  EXPECT_EQ(db()->map->currentMap->index, bridge->index) << "on its map";
  ASSERT_NE(db()->getPlayer(), nullptr);
  EXPECT_NEAR(db()->getPlayer()->transform().position().x, x, 1.0f) << "where it stood";
  EXPECT_EQ(db()->getPlayer()->stats->characterName, "Mei");
  ASSERT_TRUE(db()->saveLoad->SaveGame(false));
  EXPECT_EQ(SaveFile::Load("save0")->player.charName, "Mei");
}

}  // namespace
