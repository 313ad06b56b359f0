// Damaged slots in the running game (a window under the dummy driver, real
// files in a temp data folder): the title reads a damaged slot as damaged,
// a new character there asks first and keeps the old files aside, byte for
// byte; a slot damaged after the title read it ends its loading on the title
// with the "loadfailed" note.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/StringTables.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/MenuManager.h"
#include "game/SaveFile.h"
#include "game/SaveLoadSystem.h"
#include "game/charForShow.h"
#include "game/everythingDatabase.h"
#include "panels/notification.h"
#include "support/EnglishText.h"
#include "support/GameWindowTest.h"
#include "support/TestSupport.h"
#include "support/TitleMenuSupport.h"
#include "ui/canvasManager.h"
#include "world/MapManager.h"

namespace {

using testing_support::en;

namespace fs = std::filesystem;
using testing_support::titleMenu;

// Stores a complete, loadable slot straight through SaveFile, with no running world behind it and
// empty lists for all but the player. The ASSERT returns from this helper only: a failed store
// marks the test as failed, but the caller still goes on.
void storeFaultSlot(const std::string& folder, const std::string& name) {
  PlayerStatsData player;
  player.charName = name;
  player.lv = 9;
  player.appearance = std::make_shared<bodyTraits>(bodyTraits(1, 1, 1, 1, 0, 0, 0));
  ASSERT_TRUE(SaveFile(player, {}, MapAndTimeSave{}, eventSaveData{}, {}).Save(folder));
}

// Takes a snapshot that can be compared with ==. The key is the bare file name without its folder,
// so a slot folder that was renamed still compares equal to its earlier snapshot. A file that
// cannot be read keeps its entry under a marker text instead of dropping out of the map.
std::map<std::string, std::string> filesOf(const fs::path& folder) {
  std::map<std::string, std::string> all;
  for (const auto& entry : fs::directory_iterator(folder))
    all[entry.path().filename().string()] = engine::files::readAll(entry.path()).value_or("<unreadable>");
  return all;
}

class SaveFaultsWindowTest : public testing_support::GameWindowTest {
 protected:
  fs::path slot(const std::string& name) const { return engine::DataFolder::path() / name; }
  // The world file's name is taken from the manifest, not assumed: the cut runs from "world." to
  // the closing quote of that JSON string. A manifest that is absent or names no world file throws
  // here and so fails the test.
  std::string worldFileOf(const std::string& name) const {
    const std::string manifest = engine::files::readAll(slot(name) / "manifest.json").value();
    const auto at = manifest.find("world.");
    return manifest.substr(at, manifest.find('"', at) - at);
  }
  // Brings the title up on its slots tab. What the cards should show must already be on disk
  // before this call. Returns null when there is no menu or the slots never appear, so callers
  // assert on the result first.
  MenuManager* slots() {
    untilTitle();
    step(2);
    MenuManager* m = titleMenu();
    if (!m) return nullptr;
    m->changeTab(MenuManager::kSlotsTab);
    return testing_support::untilSlotsShown([this] { step(1); }) ? m : nullptr;
  }
  // Looks for a note for up to 30 frames, stepping before each look so that a press made just
  // before has a frame to take effect. Returns null if none came.
  notification* shownNote() {
    notification* note = nullptr;
    for (int n = 0; n < 30 && !note; ++n) {
      step(1);
      note = everythingDatabase::i->canvas->noteHolder->getInChildren<notification>();
    }
    step(3);
    return note;
  }
  std::string buttonLabel(MenuManager& m, int child) {
    step(2);
    return m.ButtonPanel->child(child)->child(0)->get<engine::ui::Text>()->text();
  }
};

TEST_F(SaveFaultsWindowTest, ADamagedSlotReadsAsDamagedAndANewCharacterThereAsksFirstAndKeepsItsFilesAside) {
  storeFaultSlot("save0", "Lost");
  storeFaultSlot("save1", "Kept");
  // Only the world file is overwritten. The manifest still names it, so the slot counts as
  // occupied but unreadable, not as empty.
  ASSERT_TRUE(engine::files::writeAll(slot("save0") / worldFileOf("save0"), "@@@ damaged @@@"));
  // Taken after the damage, so it holds the garbage bytes too; it is the reference for the checks
  // before the answer, after it, and in the folder set aside.
  const auto damagedFiles = filesOf(slot("save0"));

  MenuManager* m = slots();
  ASSERT_NE(m, nullptr);
  charForShow* card = m->saveSlot[0].get();
  EXPECT_TRUE(card->damaged);
  EXPECT_TRUE(card->damagedSlot->activeSelf()) << "the damaged sign, not the empty marker";
  EXPECT_FALSE(card->emptySlot->activeSelf());
  step(2);
  EXPECT_EQ(card->damagedSlot->child(1)->get<engine::ui::Text>()->text(), en("slotdamaged"));
  EXPECT_TRUE(m->saveSlot[1]->getChar()) << "the other slot loads";
  EXPECT_FALSE(m->saveSlot[1]->damagedSlot->activeSelf());
  EXPECT_TRUE(m->saveSlot[2]->emptySlot->activeSelf());

  // A new character there asks first; cancelling keeps everything.
  EXPECT_EQ(buttonLabel(*m, 1), en("addchar"));
  m->ButtonPanel->child(1)->get<engine::ui::Button>()->press();
  notification* question = shownNote();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->shownText(), en("slotdamagedask"));
  EXPECT_EQ(m->currentTab, MenuManager::kSlotsTab) << "nothing happens before the answer";
  EXPECT_EQ(filesOf(slot("save0")), damagedFiles);
  // Child 2 of the button row is the answer that goes on; it leads to the creation tab within a
  // few frames.
  question->allButtonParent->child(2)->get<engine::ui::Button>()->press();
  for (int n = 0; n < 10 && m->currentTab != MenuManager::kCreationTab; ++n) step(1);
  ASSERT_EQ(m->currentTab, MenuManager::kCreationTab);
  EXPECT_EQ(filesOf(slot("save0")), damagedFiles) << "the files move only when the character is made";

  step(1);
  ASSERT_TRUE(testing_support::finishCreation("Newcomer"));
  everythingDatabase* db = everythingDatabase::i;
  for (int n = 0; n < 600 && !(db->mapLoaded && db->saveLoad && db->saveLoad->isInWorld()); ++n) step(1);
  ASSERT_TRUE(db->mapLoaded);
  // The end of the set-aside folder's name is not known in advance, so the folder is found by its
  // prefix.
  fs::path aside;
  for (const auto& entry : fs::directory_iterator(engine::DataFolder::path()))
    if (entry.path().filename().string().starts_with("save0.broken-")) aside = entry.path();
  ASSERT_FALSE(aside.empty()) << "the old files are kept beside the slot";
  EXPECT_EQ(filesOf(aside), damagedFiles) << "byte for byte";
  // The new character has taken over the slot name that was freed, and the neighbouring slot is as
  // it was.
  EXPECT_EQ(SaveFile::slotState("save0"), SaveFile::SlotState::filled);
  EXPECT_EQ(SaveFile::LoadMini("save0")->charName, "Newcomer");
  EXPECT_EQ(SaveFile::LoadMini("save1")->charName, "Kept");
}

TEST_F(SaveFaultsWindowTest, ASlotDamagedAfterTheTitleReadItEndsItsLoadingOnTheTitleWithTheNote) {
  storeFaultSlot("save0", "Soon lost");
  MenuManager* m = slots();
  ASSERT_NE(m, nullptr);
  ASSERT_TRUE(m->saveSlot[0]->getChar());
  ASSERT_TRUE(engine::files::writeAll(slot("save0") / worldFileOf("save0"), "@@@ damaged @@@"));
  const auto damagedFiles = filesOf(slot("save0"));
  // The card still holds the character read before the damage, so here the same button that offers
  // a new character on a damaged slot starts loading.
  m->ButtonPanel->child(1)->get<engine::ui::Button>()->press();
  everythingDatabase* db = everythingDatabase::i;
  // The menu is looked up afresh each frame and not through m, which was fetched before the
  // loading began.
  MenuManager* again = nullptr;
  for (int n = 0; n < 100 && !again; ++n) {
    step(1);
    again = titleMenu();
  }
  ASSERT_NE(again, nullptr) << "the title comes back";
  notification* note = shownNote();
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->shownText(), en("loadfailed"));
  // A failed load must leave no half-entered state: no loading image, no player, no world, and the
  // damaged files untouched.
  EXPECT_FALSE(db->canvas->transitionImg->activeSelf()) << "the loading screen is gone";
  EXPECT_EQ(db->getPlayer(), nullptr);
  EXPECT_FALSE(db->saveLoad->isInWorld());
  EXPECT_EQ(filesOf(slot("save0")), damagedFiles);
}

}  // namespace
