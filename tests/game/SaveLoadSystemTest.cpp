/*
 * Tests the save and load cycle in a headless engine: when a save is written or refused, how a new
 * character reaches the disk, how a slot comes back after a restart, and what becomes of a damaged
 * slot. The shared fixture starts the first scene and borrows pointers to the central objects.
 * Tests then either stand in the world by flags alone or really load the map, and judge the
 * outcome by the slot's files, the log and the live objects. The second fixture enters the map
 * first and hands saved teams to the characters spawned there.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "actors/CharacterControllerv1.h"
#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/BeginScene.h"
#include "game/SaveFile.h"
#include "game/SaveLoadSystem.h"
#include "game/everythingDatabase.h"
#include "model/ItemDatabase.h"
#include "model/Things.h"
#include "npc/NpcControllerv4.h"
#include "npc/NpcManager.h"
#include "npc/NpcStats.h"
#include "npc/Team.h"
#include "panels/notification.h"
#include "support/KeyTap.h"
#include "support/StartupSupport.h"
#include "support/TestSupport.h"
#include "ui/canvasManager.h"
#include "world/MapManager.h"
#include "world/MapObject.h"
#include "world/Spawner.h"

namespace {

namespace fs = std::filesystem;

class SaveLoadSystemTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    begin();
  }
  // The first scene in a fresh engine over the same data folder.
  void begin() {
    // Start-up spreads over several frames, so the pointers are fetched only after
    // untilStartedUp() reports success. A failing ASSERT_ leaves just this helper, not the test
    // that called it.
    registerScenes(scene());
    ASSERT_TRUE(scene().loadNow(kBeginScene));
    ASSERT_TRUE(testing_support::untilStartedUp([this] { frames(1); }));
    db = everythingDatabase::i;
    ASSERT_NE(db, nullptr);
    saves = db->saveLoad.get();
    ASSERT_NE(saves, nullptr);
    manager = NpcManager::current();
    ASSERT_NE(manager, nullptr);
  }
  // The game stops and starts again (the slot stays on disk).
  void restart() {
    // The old engine is destroyed before the new one is built; a plain assignment would construct
    // the second while the first still lived. Until begin() has run, db, saves and manager still
    // point into the old engine and must not be used.
    engine.reset();
    engine = std::make_unique<engine::Engine>(testing_support::headlessOptions(folder.path()));
    begin();
  }
  // Goes the whole way into the world: enterScene() starts it, and the frames run here let the
  // load routines finish. Whether a new world is made or a slot is loaded depends on what the slot
  // holds at this moment.
  void enter() {
    db->enterScene();
    // All three conditions are needed together, as the map flag, the map's own loading state and
    // the save system's world state are separate. The limit of 900 frames turns a stuck load into
    // a failed assertion instead of an endless loop.
    for (int n = 0; n < 900 && !(db->mapLoaded && !db->map->isLoading() && saves->isInWorld()); ++n) frames(1);
    ASSERT_TRUE(db->mapLoaded);
    ASSERT_TRUE(saves->isInWorld());
    // Spawning goes on after the map stands, so tests that read the spawned characters need this
    // second wait. It ends after 200 frames at the latest and is not asserted.
    for (int n = 0; n < 200 && db->spw->isPopulating(); ++n) frames(1);
  }
  fs::path slot(const std::string& name = "save0") const { return folder.path() / name; }
  std::set<std::string> filesIn(const fs::path& dir) const {
    std::set<std::string> names;
    // With the error code given, a folder that cannot be opened yields an empty set instead of an
    // exception.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) names.insert(entry.path().filename().string());
    return names;
  }
  std::string manifestText() const {
    // An unreadable manifest gives a fixed text, so a comparison of before and after also works
    // for a slot that has none.
    return engine::files::readAll(slot() / SaveFile::manifestName).value_or("<none>");
  }
  // Pretends the world stands without loading a map.
  void standInWorld() {
    // An unforced save is refused until the world is entered. With these two states set, the
    // schedule and the window events can be tested without the cost of a map load.
    saves->enterWorld();
    db->mapLoaded = true;
  }
  void sendWindowEvent(Uint8 kind) {
    // The braces zero the whole event, so fields not set here hold no chance values. handleEvent()
    // is called directly, which lets a test check the saves right after it, with no frame between.
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = kind;
    engine->handleEvent(event);
  }

  // Borrowed from the running engine, which owns them; begin() renews all three after a restart.
  everythingDatabase* db = nullptr;
  SaveLoadSystem* saves = nullptr;
  NpcManager* manager = nullptr;
};

// ---- when it saves ----------------------------------------------------------------------------

TEST_F(SaveLoadSystemTest, OnlyAForcedSaveWritesBeforeTheWorldAndNoneOnARunningEventsMap) {
  // The folder check shows that a refused save leaves nothing behind, not even an empty slot.
  EXPECT_FALSE(saves->SaveGame(false));
  EXPECT_FALSE(fs::exists(slot()));
  EXPECT_TRUE(saves->SaveGame(true));
  EXPECT_TRUE(SaveFile::LoadMini("save0").has_value());

  // The text of the manifest is the witness for the refusals below: a save that slipped through
  // would have to leave it byte for byte the same to go unnoticed.
  const std::string before = manifestText();
  db->inEventMap = true;
  db->currentGameEvent = 1;
  EXPECT_FALSE(saves->SaveGame(true));
  // From here on the world stands, so the next refusal comes from the running event and not from
  // the missing world.
  standInWorld();
  EXPECT_FALSE(saves->SaveGame(false));
  EXPECT_EQ(manifestText(), before);
  // Only the event's number is cleared; inEventMap stays true. The two together block a save, the
  // map flag alone does not.
  db->currentGameEvent = 0;
  EXPECT_TRUE(saves->SaveGame(false)) << "an event map without its event is saved";
}

TEST_F(SaveLoadSystemTest, TheScheduleSavesEveryThreeMinutesAndPauseFocusAndQuitSaveOnce) {
  standInWorld();
  engine::LogCapture log;
  // Counts finished saves by their closing log line. The count runs on through the whole test, so
  // each check expects the former number plus the saves since.
  const auto saved = [&log] { return log.count("ALL SAVED AND CLEANED"); };
  const float third = 1.0f / 3.0f;
  // Three frames make a second: 3 * 179 = 537 frames bring the clock to 179 s, one second short of
  // the schedule.
  frames(3 * 179, third);
  EXPECT_EQ(saved(), 0) << "not at 179 s";
  // Four frames add 1.33 s, to about 180.33 s. The one frame beyond the full second keeps rounding
  // in the sum of thirds from deciding the result.
  frames(3 * 1 + 1, third);
  EXPECT_EQ(saved(), 1) << "at 180 s";
  // Now at about 359.33 s, still before the second mark; the next four frames pass 360 s.
  frames(3 * 179, third);
  EXPECT_EQ(saved(), 1);
  frames(3 * 1 + 1, third);
  EXPECT_EQ(saved(), 2) << "at 360 s";
  // Enabling again starts no second schedule.
  saves->setEnabled(false);
  saves->setEnabled(true);
  // These 541 frames last about 180.33 s. A second schedule started by the enabling would come due
  // in the same stretch and raise the count to 4.
  frames(3 * 180 + 1, third);
  EXPECT_EQ(saved(), 3);

  sendWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  EXPECT_EQ(saved(), 4) << "minimised";
  // The count rises by one over both events together, so restoring the window writes nothing and
  // only the loss of focus does.
  sendWindowEvent(SDL_WINDOWEVENT_RESTORED);
  sendWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  EXPECT_EQ(saved(), 5) << "focus lost";
  sendWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_EQ(saved(), 5) << "coming back saves nothing";
  engine->quit();
  engine->quit();
  EXPECT_EQ(saved(), 6) << "quit, once";
}

TEST_F(SaveLoadSystemTest, AfterAReturnToTheTitleNothingWritesIntoTheSlot) {
  standInWorld();
  ASSERT_TRUE(saves->SaveGame(false));
  // Leaving the world must silence each of the triggers used below: the loss of focus, the
  // schedule and the quit. The log capture starts after the good save, so that one is not counted.
  saves->leaveWorld();
  const std::string before = manifestText();
  engine::LogCapture log;
  sendWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  // 543 frames are 181 s, enough for the schedule to come due if it were still running.
  frames(3 * 181, 1.0f / 3.0f);
  engine->quit();
  EXPECT_FALSE(log.contains("ALL SAVED AND CLEANED"));
  EXPECT_EQ(manifestText(), before);
}

// ---- a new character, and the way back in -------------------------------------------------------

TEST_F(SaveLoadSystemTest, ANewCharactersFirstSaveHoldsTheStartAndLaterOnesThePlayersPlace) {
  // Set before entering, because the forced first save takes the starting point from here.
  saves->initpos = {-34.5f, -24.0f};
  engine::LogCapture log;
  enter();
  EXPECT_EQ(log.count("ALL SAVED AND CLEANED"), 1) << "the new world is saved once, forced";
  // The first save holds the whole new world, the player on the start map.
  const auto first = SaveFile::Load("save0");
  ASSERT_TRUE(first);
  ASSERT_NE(saves->initmap, nullptr);
  EXPECT_EQ(first->player.currentMap, saves->initmap->index);
  EXPECT_FLOAT_EQ(first->player.currentPos[0], -34.5f);
  EXPECT_FLOAT_EQ(first->player.currentPos[1], -24.0f);
  // The saved list leaves out entry 0 of the database, which is the player and is stored apart.
  // Saved NPC n therefore belongs to database entry n + 1.
  EXPECT_EQ(first->npc.size(), manager->npcDatabase.size() - 1);
  // Starts at 1 to pass over the player. An NPC breaks the rule only when it is fully loaded, not
  // static and on another map than the start map.
  for (size_t n = 1; n < manager->npcDatabase.size(); ++n)
    EXPECT_FALSE(manager->npcDatabase[n]->getIsCacheLoaded() && !manager->npcDatabase[n]->isStaticNpc &&
                 manager->npcDatabase[n]->currentMap != saves->initmap->index)
        << "NPCs away from the start map keep only their cache: " << n;

  PlayerControllerv4* p = db->getPlayer();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->stats.get(), manager->getChar(0).get()) << "the player is bound to entry 0";
  EXPECT_EQ(db->canvas->player.get(), p);
  EXPECT_TRUE(p->gameObject().activeSelf());

  // Moves the player by the transform alone, so the save has to read the place from the live
  // object and not from the stored start.
  p->transform().setPosition({3.25f, 1.5f, 0.0f});
  ASSERT_TRUE(saves->SaveGame(false));
  const auto later = SaveFile::LoadMini("save0");
  ASSERT_TRUE(later);
  EXPECT_EQ(later->currentMap, db->map->getCurrentMap()->index);
  EXPECT_FLOAT_EQ(later->currentPos[0], 3.25f);
  EXPECT_FLOAT_EQ(later->currentPos[1], 1.5f);
}

TEST_F(SaveLoadSystemTest, TheFirstSaveOfANewWorldStoresTheStartingPoint) {
  saves->initpos = {-34.5f, -24.0f};
  saves->newlycreatedChar = true;
  // A place that must not reach the disk: while newlycreatedChar is set, the save writes initmap
  // and initpos instead. initpos has two coordinates, and the third is stored as 0.
  db->getStats(0)->currentPos = {7.0f, 7.0f, 7.0f};
  ASSERT_TRUE(saves->SaveGame(true));
  EXPECT_FALSE(saves->newlycreatedChar);
  const auto profile = SaveFile::LoadMini("save0");
  ASSERT_TRUE(profile);
  EXPECT_EQ(profile->currentMap, saves->initmap->index);
  EXPECT_FLOAT_EQ(profile->currentPos[0], -34.5f);
  EXPECT_FLOAT_EQ(profile->currentPos[1], -24.0f);
  EXPECT_FLOAT_EQ(profile->currentPos[2], 0.0f);
}

TEST_F(SaveLoadSystemTest, AGameStartedAgainGoesOnFromItsSlot) {
  enter();
  auto player = db->getPlayer()->stats;
  player->gold = 4321;
  player->characterName = "Saved Hero";
  // The values to compare are copied out now, since restart() destroys the objects they are read
  // from.
  const std::string name = player->characterName;
  const std::string npcName = manager->getChar(7)->characterName;
  const int npcLevel = manager->getChar(7)->lv;
  db->doneYearEvent = {2, 4};
  // One chest with a single price of 50 gold. After the reload, chest 0 must exist with this
  // amount and chest 1 must be absent.
  saves->chestData = {chestPriceData{{premiumCost{premiumType::gold, 50, 1}}}};
  saves->topupD = true;
  ASSERT_TRUE(saves->SaveGame(false));
  const auto residents = db->map->getMap(3)->getAllyList();

  restart();
  // Proves that the old value did not survive the restart in memory, so finding 4321 later can
  // only come from the slot.
  ASSERT_NE(db->getStats(0)->gold, 4321) << "a fresh start holds no one yet";
  engine::LogCapture log;
  enter();
  EXPECT_FALSE(log.contains("ALL SAVED AND CLEANED")) << "a loaded slot is not made anew";
  EXPECT_EQ(db->getPlayer()->stats->characterName, name);
  EXPECT_EQ(db->getPlayer()->stats->gold, 4321);
  EXPECT_EQ(manager->getChar(7)->characterName, npcName);
  EXPECT_EQ(manager->getChar(7)->lv, npcLevel);
  EXPECT_EQ(db->doneYearEvent, (std::vector<std::int32_t>{2, 4}));
  EXPECT_EQ(db->map->getMap(3)->getAllyList(), residents);
  ASSERT_TRUE(saves->loadChest(0));
  EXPECT_EQ(saves->loadChest(0)->front().amount, 50);
  EXPECT_FALSE(saves->loadChest(1));
  EXPECT_TRUE(saves->loadFirstTime());
}

// ---- the mends ----------------------------------------------------------------------------------------

TEST_F(SaveLoadSystemTest, ASlotThatCannotBeReadBringsTheTitleBackAndKeepsItsFiles) {
  ASSERT_TRUE(saves->SaveGame(true));
  ASSERT_TRUE(SaveFile::LoadMini("save0"));
  // The world file goes bad after the title showed the slot as filled.
  const auto manifest = SaveFile::Load("save0");
  ASSERT_TRUE(manifest);
  // rfind with position 0 matches only at the start of the name, so just the world file is spoilt
  // while manifest and profile stay good.
  for (const std::string& name : filesIn(slot()))
    if (name.rfind("world.", 0) == 0) engine::files::writeAll(slot() / name, "not a save");
  // Taken after the damage: the comparison at the end asks that the failed load leaves even the
  // spoilt bytes as they were.
  std::map<std::string, std::string> before;
  for (const std::string& name : filesIn(slot())) before[name] = engine::files::readAll(slot() / name).value_or("");

  engine::LogCapture log;
  // enter() is not used here, as it asserts that the world stands, which this load must not reach.
  db->enterScene();
  frames(5);
  EXPECT_TRUE(log.contains("❌ Failed to LOAD save \"save0\": "));
  EXPECT_FALSE(db->player) << "the way in is undone";
  EXPECT_FALSE(saves->isInWorld());
  ASSERT_TRUE(db->canvas->noteHolder);
  ASSERT_GE(db->canvas->noteHolder->childCount(), 1) << "a note tells of it";
  EXPECT_NE(db->canvas->noteHolder->child(0)->get<notification>(), nullptr);
  std::map<std::string, std::string> after;
  for (const std::string& name : filesIn(slot())) after[name] = engine::files::readAll(slot() / name).value_or("");
  EXPECT_EQ(after, before);
  // With the way in undone, an unforced save is refused, so the kept files are not overwritten by
  // an empty game.
  EXPECT_FALSE(saves->SaveGame(false));
}

TEST_F(SaveLoadSystemTest, AManifestDeletedAfterThePreviewFailsTheLoadInsteadOfWaiting) {
  ASSERT_TRUE(saves->SaveGame(true));
  // The preview fills saveDisplay[0] from the slot. The manifest is removed only afterwards, so
  // the load starts from a display that still says the slot is filled.
  engine::RoutineHandle preview = saves->startRoutine(saves->LoadSaveDisplay());
  frames(5);
  ASSERT_FALSE(preview.running());
  ASSERT_TRUE(saves->saveDisplay[0]);
  fs::remove(slot() / SaveFile::manifestName);
  engine::LogCapture log;
  bool done = false;
  engine::RoutineHandle load = saves->startRoutine(saves->LoadGame([&done] { done = true; }));
  // A load that waited for the missing manifest would still be running here. It has to end by
  // itself, without calling the function given for success.
  frames(2);
  EXPECT_FALSE(load.running());
  EXPECT_FALSE(done);
  EXPECT_TRUE(log.contains("❌ Failed to LOAD save \"save0\": there is no manifest"));
}

TEST_F(SaveLoadSystemTest, AnNpcListOfAnotherLengthLoadsTheCommonPartAndStartsTheRestAnew) {
  // Builds a new world's characters without a map load, giving gatherSave() a complete set to
  // collect.
  engine::RoutineHandle building = saves->startRoutine(saves->firstTimeEnter());
  for (int n = 0; n < 400 && building.running(); ++n) frames(1);
  SaveFile save = saves->gatherSave();
  // Saved entry 4 is character 5, because the saved list has no entry for the player.
  const std::string kept = save.npc[4].charName;
  // The save is now one NPC shorter than the database, so the last database entry has no saved
  // partner.
  save.npc.pop_back();
  // Residents go by the stored map index, not by the list's order.
  std::reverse(save.mapAndTime.mapData.begin(), save.mapAndTime.mapData.end());
  // After the reversal the front record is the one that stood last. Its residents must reach the
  // map with its stored index; loading by position would give them to the first map.
  save.mapAndTime.mapData.front().allyInMap = {11, 12};
  const int lastIndex = save.mapAndTime.mapData.front().index;
  auto& last = manager->npcDatabase.back();
  // Both values are spoilt after the save was gathered. The name can return only from the save,
  // and an age above 0 only from starting the surplus NPC anew.
  last->age = 0;
  manager->getChar(5)->characterName = "someone else";
  engine::LogCapture log;
  saves->applySave(save);
  EXPECT_EQ(log.count("the common " + std::to_string(save.npc.size()) + " load"), 1);
  EXPECT_EQ(manager->getChar(5)->characterName, kept);
  EXPECT_GT(last->age, 0) << "the surplus NPC starts as a new one";
  EXPECT_EQ(db->map->getMap(lastIndex)->getAllyList(), (std::vector<std::int32_t>{11, 12}));
}

TEST_F(SaveLoadSystemTest, ASlotWithoutAReadableSaveIsMovedAsideBeforeANewWorld) {
  fs::create_directories(slot());
  // Neither file can serve as a save, yet the slot is not empty. Its content must be kept beside
  // the slot, not deleted.
  engine::files::writeAll(slot() / "manifest.json", "{ broken");
  engine::files::writeAll(slot() / "profile.x.json", "old bytes");
  engine::LogCapture log;
  enter();
  std::vector<fs::path> aside;
  for (const auto& entry : fs::directory_iterator(folder.path()))
    if (entry.path().filename().string().rfind("save0.broken-", 0) == 0) aside.push_back(entry.path());
  ASSERT_EQ(aside.size(), 1u);
  // The name ends in a suffix of 17 characters after the fixed prefix.
  EXPECT_EQ(aside.front().filename().string().size(), std::string("save0.broken-").size() + 17);
  EXPECT_EQ(engine::files::readAll(aside.front() / "profile.x.json").value_or(""), "old bytes");
  EXPECT_TRUE(SaveFile::LoadMini("save0")) << "the new world has its own save";
}

TEST_F(SaveLoadSystemTest, ASlotHoldingASaveRefusesANewCharacter) {
  ASSERT_TRUE(saves->SaveGame(true));
  const std::string before = manifestText();
  engine::LogCapture log;
  saves->CreateNewChar(nullptr);
  frames(3);
  EXPECT_TRUE(log.contains("is refused: the slot holds a save"));
  EXPECT_EQ(manifestText(), before);
}

TEST_F(SaveLoadSystemTest, ShopStateHeldHereIsSavedBeforeAnyShopOpened) {
  ItemDatabase* items = db->itemDatabase.get();
  ASSERT_NE(items, nullptr);
  const auto sword = items->getDefaultRing();
  ASSERT_TRUE(sword);
  // The null entry must vanish on the way: two items are handed over and one is expected in the
  // file.
  saves->saveAnual({sword, nullptr}, 7);
  // The second chest exists but has no prices. It has to stay in the list, or the chests behind it
  // would change their numbers.
  saves->saveChest({{premiumCost{premiumType::ad, 3, 1}}, {}});
  ASSERT_TRUE(saves->SaveGame(true));
  const auto loaded = SaveFile::Load("save0");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->mapAndTime.anual.currentYear, 7);
  ASSERT_EQ(loaded->mapAndTime.anual.data.size(), 1u);
  ASSERT_EQ(loaded->mapAndTime.chestD.size(), 2u);
  EXPECT_EQ(loaded->mapAndTime.chestD[0].cost.front().amount, 3);

  // An item that no longer exists is left out of the stock.
  itemData unknown = saves->anualData.data.front();
  // The unknown item is a copy of a good one with an index the item list does not have, so nothing
  // but the index can be the cause of its omission.
  unknown.index = 99999;
  saves->anualData.data.push_back(unknown);
  const auto [stock, year] = saves->loadAnual();
  EXPECT_EQ(stock.size(), 1u);
  EXPECT_EQ(year, 7);
  saves->anualData = {};
  EXPECT_TRUE(saves->loadAnual().first.empty());
  // A chest without prices gives an empty list, while a number past the end or below zero gives no
  // list at all. Callers have to tell the two apart.
  EXPECT_EQ(saves->loadChest(1)->size(), 0u);
  EXPECT_FALSE(saves->loadChest(2));
  EXPECT_FALSE(saves->loadChest(-1));
}

TEST_F(SaveLoadSystemTest, ThePreviewShowsTheFilledSlotAndKeepsTheSlotInUse) {
  // Fills only the middle slot, then selects another. The preview visits all three slots and must
  // leave the selection as it found it.
  saves->currentSave = "save1";
  ASSERT_TRUE(saves->SaveGame(true));
  saves->currentSave = "save2";
  engine::RoutineHandle preview = saves->startRoutine(saves->LoadSaveDisplay());
  frames(5);
  ASSERT_FALSE(preview.running());
  // The display has one place per slot, filled or not, and the place matches the number in the
  // slot's name: save1 is at 1.
  ASSERT_EQ(saves->saveDisplay.size(), 3u);
  EXPECT_FALSE(saves->saveDisplay[0]);
  ASSERT_TRUE(saves->saveDisplay[1]);
  EXPECT_EQ(saves->saveDisplay[1]->charName, db->getStats(0)->characterName);
  EXPECT_FALSE(saves->saveDisplay[2]);
  ASSERT_EQ(saves->saveStatsDisplay.size(), 3u);
  EXPECT_EQ(saves->saveStatsDisplay[1]->getGender(), db->getStats(0)->getGender());
  EXPECT_EQ(saves->currentSave, "save2");
}

// ---- teams on the map ---------------------------------------------------------------------------------

class SaveLoadTeamTest : public SaveLoadSystemTest {
 protected:
  // Enters the real map and notes who is on it. The tests use indices[0] to indices[3], hence the
  // demand for four characters, and two more who are not on the map.
  void SetUp() override {
    SaveLoadSystemTest::SetUp();
    enter();
    // The two lists run in parallel: controllers[k] is the character whose number is indices[k].
    // loadTeam() takes them as such a pair.
    indices = db->spw->spawnedIndex;
    for (const auto& h : db->spw->spawnedNpc) controllers.push_back(h.get());
    ASSERT_GE(indices.size(), 4u);
    std::set<int> here(indices.begin(), indices.end());
    // Begins at 1, since entry 0 is the player, and stops at the first two numbers not found on
    // the map.
    for (int n = 1; n < static_cast<int>(manager->npcDatabase.size()) && absent.size() < 2; ++n)
      if (!here.count(n)) absent.push_back(n);
    ASSERT_EQ(absent.size(), 2u);
  }
  CharacterControllerv1* controllerOf(int index) const {
    // Knows only the characters noted in SetUp(); one made later by a test gives nullptr.
    for (size_t k = 0; k < indices.size(); ++k)
      if (indices[k] == index) return controllers[k];
    return nullptr;
  }
  // The default name 3 is what the test of saved teams expects to find on each team formed.
  static teamData team(std::int32_t leader, std::vector<std::int32_t> members, std::int32_t name = 3) {
    teamData t;
    t.leader = leader;
    t.teamMem = std::move(members);
    t.teamNameIndex = name;
    return t;
  }

  std::vector<int> indices;
  std::vector<CharacterControllerv1*> controllers;
  std::vector<int> absent;
};

TEST_F(SaveLoadTeamTest, SavedTeamsComeTogetherOnTheMap) {
  const int a = indices[0], b = indices[1], c = indices[2], d = indices[3];
  struct Case {
    const char* what;
    std::vector<teamData> teams;
    // Per team led by its leader: the member indices expected, or none for a corrupted team.
    std::vector<std::pair<int, std::vector<int>>> expected;
    bool corrupted;
  };
  // Each row gives the saved teams, then the members expected per leader in their order. In the
  // second row b is claimed twice: the team of a comes first and keeps it, so d is left with c
  // alone.
  const std::vector<Case> cases = {
      {"a doubled member counts once", {team(a, {b, b, c})}, {{a, {b, c}}}, false},
      {"a member of an earlier team is dropped from a later one",
       {team(a, {b}), team(d, {b, c})},
       {{a, {b}}, {d, {c}}},
       false},
      {"a leader away from the map", {team(absent[0], {b}), team(a, {c})}, {{a, {c}}}, true},
      {"a member away from the map is made", {team(a, {absent[1]})}, {{a, {absent[1]}}}, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // The rows share one map, so the teams of the row before are dissolved first.
    for (CharacterControllerv1* ctl : controllers) ctl->setTeam(nullptr);
    // Replaces the table with an empty one. A saved team is entered twice, by its leader's number
    // in teamTable and in order in teamInMap, and a dropped team must leave both.
    manager->teamTable.emplace();
    for (const teamData& t : k.teams) (*manager->teamTable)[t.leader] = t;
    manager->teamInMap = k.teams;
    // loadTeam() may append to both lists when it makes a missing member, so it gets copies and
    // the fixture's lists stay as they were.
    std::vector<int> idx = indices;
    std::vector<CharacterControllerv1*> ctls = controllers;
    engine::LogCapture log;
    saves->loadTeam(idx, ctls);
    EXPECT_EQ(log.contains("Saved teams whose leader is not on the map were dropped"), k.corrupted);
    if (k.corrupted) {
      EXPECT_FALSE(manager->teamTable->count(absent[0]));
      EXPECT_TRUE(std::none_of(manager->teamInMap.begin(), manager->teamInMap.end(),
                               [this](const teamData& t) { return t.leader == absent[0]; }));
    }
    for (const auto& [leader, members] : k.expected) {
      // The position found in idx also serves for ctls, which holds only if loadTeam() kept the
      // two lists in step.
      size_t at = std::find(idx.begin(), idx.end(), leader) - idx.begin();
      ASSERT_LT(at, idx.size());
      const std::shared_ptr<Team> formed = ctls[at]->team;
      ASSERT_TRUE(formed) << leader;
      EXPECT_EQ(formed->teamNameIndex, 3);
      // teamMem lists the members without the leader, and the comparison also checks their order.
      std::vector<int> got;
      for (const auto& m : formed->teamMem) got.push_back(dynamic_cast<CharacterControllerv1*>(m.get())->getAttachedStats()->index);
      EXPECT_EQ(got, members) << leader;
    }
    // Chosen by a word in the row's description, so rewording that text would skip these checks.
    if (std::string(k.what).find("made") != std::string::npos) {
      EXPECT_EQ(idx.size(), indices.size() + 1) << "the new member joins the map's list";
      EXPECT_EQ(idx.back(), absent[1]);
      EXPECT_TRUE(ctls.back()->gameObject().activeInHierarchy());
      // Takes the made character off the map again, and the frame lets the destruction go through
      // before the check below.
      engine::GameObject::destroy(&ctls.back()->gameObject());
      frames(1);
    }
  }
  engine::LogCapture log;
  // One number fewer than controllers, which breaks the pairing of the two lists; a message must
  // report it.
  std::vector<int> shorter(indices.begin(), indices.end() - 1);
  manager->teamInMap.clear();
  std::vector<CharacterControllerv1*> ctls = controllers;
  saves->loadTeam(shorter, ctls);
  EXPECT_TRUE(log.contains("character numbers for"));
}

TEST_F(SaveLoadTeamTest, ATeamFormedOnTheSpotMakesItsMissingMembersBesideTheLeader) {
  CharacterControllerv1* leader = controllers[0];
  // Taken before the team is formed, as the places of the new members are measured from here.
  const engine::Vec3 at = leader->transform().position();
  const int present = indices[1];
  // One member is on the map and two are not. The order asked for is kept, so place 0 is the
  // present one and places 1 and 2 are absent[0] and absent[1].
  saves->loadATeam(*leader, {present, absent[0], absent[1]}, false, false, 9);
  EXPECT_EQ(leader->gameObject().name, "[LEAD] " + leader->getAttachedStats()->characterName);
  ASSERT_TRUE(leader->team);
  EXPECT_EQ(leader->team->teamNameIndex, 9);
  ASSERT_EQ(leader->team->teamMem.size(), 3u);
  EXPECT_EQ(leader->team->teamMem[0].get(), controllerOf(present)) << "the one on the map is used";
  for (size_t k = 1; k < 3; ++k) {
    auto* made = dynamic_cast<CharacterControllerv1*>(leader->team->teamMem[k].get());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name, "[MEM] " + made->getAttachedStats()->characterName);
    EXPECT_EQ(made->getAttachedStats()->index, absent[k - 1]);
    const engine::Vec3 p = made->transform().position();
    // A made member stands in the leader's column or one to the left, and level with the leader or
    // up to two above. The exact comparison works because no frame has moved anyone yet.
    EXPECT_TRUE(p.x == at.x || p.x == at.x - 1.0f) << p.x;
    EXPECT_TRUE(p.y == at.y || p.y == at.y + 1.0f || p.y == at.y + 2.0f) << p.y;
    const auto& listed = manager->allInMapNpc;
    EXPECT_TRUE(std::any_of(listed.begin(), listed.end(), [made](const auto& h) { return h.get() == made; }));
  }
  // A new name is drawn only when asked for.
  CharacterControllerv1* other = controllers[2];
  std::set<int> names;
  // One draw could return the old name 9 by chance, so twelve are made and at least two different
  // names are asked for.
  for (int n = 0; n < 12; ++n) {
    other->setTeam(nullptr);
    saves->loadATeam(*other, {indices[3]}, true, true, 9);
    names.insert(other->team->teamNameIndex);
  }
  EXPECT_GT(names.size(), 1u);
  for (int name : names) EXPECT_TRUE(name >= 0 && name < 20) << name;
}

TEST_F(SaveLoadTeamTest, ARebuiltTeamFollowsItsLeader) {
  const int a = indices[0], b = indices[1], c = indices[2];
  for (CharacterControllerv1* ctl : controllers) ctl->setTeam(nullptr);
  manager->teamTable.emplace();
  (*manager->teamTable)[a] = team(a, {b, c});
  manager->teamInMap = {team(a, {b, c})};
  // Every number is on the map in this test, so the fixture's own controllerOf() can find the
  // leader and the members afterwards.
  std::vector<int> idx = indices;
  std::vector<CharacterControllerv1*> ctls = controllers;
  saves->loadTeam(idx, ctls);
  auto* leader = dynamic_cast<NpcControllerv4*>(controllerOf(a));
  ASSERT_NE(leader, nullptr);
  ASSERT_TRUE(leader->isInTeam());
  EXPECT_EQ(leader->npcCurrentCommandType, NpcCommandState::leader);
  for (int m : {b, c}) {
    auto* member = dynamic_cast<NpcControllerv4*>(controllerOf(m));
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->team, leader->team);
    EXPECT_EQ(member->npcCurrentCommandType, NpcCommandState::assemble);
    // Compares addresses: the target is the leader's own transform, so the member follows the
    // leader as it moves and does not head for a fixed point.
    EXPECT_EQ(member->getTarget(), &leader->transform()) << "a rebuilt member walks to its leader";
    EXPECT_TRUE(member->getAttachedStats()->stayInMap);
  }
}

// The test panel and the HUD's team orders, by keys alone.
TEST_F(SaveLoadTeamTest, TheTestPanelTakesTheNearestResidentWhoThenObeysTheTeamOrders) {
  PlayerControllerv4* player = db->getPlayer();
  ASSERT_NE(player, nullptr);
  for (CharacterControllerv1* ctl : controllers) ctl->setTeam(nullptr);
  NpcControllerv4* nearest = nullptr;
  // Larger than any distance on the map, so the first resident who qualifies replaces it.
  float best = 1e9f;
  const engine::Vec3 at = player->transform().position();
  for (const auto& h : manager->allInMapNpc) {
    auto* npc = dynamic_cast<NpcControllerv4*>(h.get());
    // The dead, the inactive and anyone who is not an NPC are passed over; the failed cast gives
    // nullptr.
    if (!npc || npc->IsDied() || !npc->gameObject().activeInHierarchy()) continue;
    const engine::Vec3 p = npc->transform().position();
    // The distance is the sum of both axes, not the straight line: a resident at (3, 3) counts as
    // 6 and loses to one at (5, 0), who counts as 5.
    const float d = std::fabs(p.x - at.x) + std::fabs(p.y - at.y);
    if (d < best) {
      best = d;
      nearest = npc;
    }
  }
  ASSERT_NE(nearest, nullptr);
  const auto tap = [this](engine::Key key) { testing_support::tapKey(*engine, key); };
  tap(engine::Key::f1);
  ASSERT_TRUE(db->toggleC) << "F1 opens the test panel";
  tap(engine::Key::f4);
  ASSERT_TRUE(player->team);
  EXPECT_TRUE(player->team->isLeader(player));
  EXPECT_EQ(nearest->team, player->team);
  EXPECT_EQ(nearest->npcCurrentCommandType, NpcCommandState::assemble);
  EXPECT_EQ(nearest->getTarget(), &player->transform()) << "the newcomer follows the player";
  frames(5);
  canvasManager* ui = db->canvas.get();
  ASSERT_NE(ui, nullptr);
  ASSERT_EQ(ui->teamStats.size(), 1u) << "the newcomer shows in the team box";
  EXPECT_EQ(ui->teamStats[0].get(), nearest->getAttachedStats());
  engine::GameObject* button = player->teamCommandButton.get();
  engine::GameObject* panel = player->teamCommandPanel.get();
  ASSERT_TRUE(button && panel);
  EXPECT_TRUE(button->activeInHierarchy());

  struct Order {
    engine::Key key;
    NpcCommandState command;
  };
  // Each order differs from the one in force, as the newcomer starts with assemble, so every step
  // shows a real change. Ending on assemble sets up the check without a target, which expects that
  // command to stay.
  for (const Order& o : {Order{engine::Key::alpha3, NpcCommandState::cultivate},
                         Order{engine::Key::alpha2, NpcCommandState::splitatk},
                         Order{engine::Key::alpha4, NpcCommandState::assemble}}) {
    SCOPED_TRACE(commandName(o.command));
    tap(engine::Key::y);
    ASSERT_TRUE(panel->activeSelf());
    tap(o.key);
    EXPECT_FALSE(panel->activeSelf()) << "an order closes the panel";
    EXPECT_EQ(nearest->npcCurrentCommandType, o.command);
    EXPECT_EQ(player->team->command, o.command);
  }
  // All on the target: without a target the team is told there is none.
  player->setTargetNull();
  tap(engine::Key::y);
  tap(engine::Key::alpha1);
  EXPECT_EQ(nearest->npcCurrentCommandType, NpcCommandState::assemble);
  // Escape closes the panel and asks nothing.
  tap(engine::Key::y);
  ASSERT_TRUE(panel->activeSelf());
  tap(engine::Key::escape);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(ui->getUIOn()) << "no question to leave the game comes up";
  // Pressed again, it passes over the one already in and takes the next nearest.
  tap(engine::Key::f4);
  EXPECT_EQ(player->team->memberCount(), 2) << "the next nearest resident joins";
}


}  // namespace
