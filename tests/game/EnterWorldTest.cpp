// The road into the world on the real first scene with real maps and
// physics, the engine stepped by hand: entering a scene (the player once, the
// camera rig, the rates), entering the world in its order, the map-load
// hooks, the weather's draws, the player's death and the NPCs' respawn, the
// start of a new character and its checks.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "characters/EnemyControllerv3.h"
#include "game/SaveLoadSystem.h"
#include "game/SceneTemplates.h"
#include "game/TutorialDetector.h"
#include "npc/NpcManager.h"
#include "npc/NpcStats.h"
#include "panels/RebornManager.h"
#include "panels/playerDieManager.h"
#include "support/EnterWorld.h"
#include "ui/canvasManager.h"
#include "world/CameraOnload.h"
#include "world/WorldFixture.h"
#include "world/taskv2.h"
#include "world/weatherState.h"
#include "world/worldTimer.h"

namespace {

using testing_support::enterNewCharacter;
using testing_support::enterWillowTown;

// Shortcuts over the world fixture. stats() dereferences the player unchecked, so it can be used
// only once a scene with a player has been entered.
class EnterWorldTest : public world_test::WorldTest {
 protected:
  PlayerStats& stats() { return *player()->stats; }
  SaveLoadSystem& saves() { return *db->saveLoad; }
  // Looks a dialog up by name under the interface canvas. One already being destroyed counts as
  // closed, though it may still hang in the tree.
  engine::GameObject* note(const char* name) {
    return db->canvas->gameObject().findInTree([name](engine::GameObject& o) { return o.name == name && !o.isDestroying(); });
  }
  // Walks each root's whole tree, so nested objects count as well; those being destroyed do not.
  int countOf(const std::string& name) {
    int n = 0;
    for (const auto& root : scene().roots())
      root->forEachInTree([&](engine::GameObject& o) { n += o.name == name && !o.isDestroying() ? 1 : 0; });
    return n;
  }
  // Turns seconds into frames at 50 a second. The added half rounds to the nearest: 3.4 s gives
  // 170 frames even if the product falls just short of 170.
  void frameFor(float seconds) { frames(static_cast<int>(seconds * 50.0f + 0.5f)); }
  // Loads a map by index and waits for it. A failed wait is recorded here but returns only from
  // this helper, not from the calling test.
  void loadAt(int index, engine::Vec3 at) {
    maps->LoadMap(maps->getMap(index), -1, 0, at, false);
    ASSERT_TRUE(untilLoaded());
  }
  // The player is in the world and stands still.
  void settle() {
    // Gives up quietly after 200 frames, 4 s, so callers that depend on the place check the
    // position afterwards.
    PlayerControllerv4* p = player();
    for (int n = 0; n < 200 && !(p->onGround && p->currentState == controlState::idle); ++n) frames(1);
  }
};

// ---- Entering a scene -----------------------------------------------------------------

TEST_F(EnterWorldTest, EnteringSetsTheRatesMakesOnePlayerAndWaitsForTheOldRigBeforeItsOwn) {
  // Both rates start away from the expected 80 and 1, so that entering has to set them.
  engine::Time::setTargetFrameRate(30);
  engine::Time::setTimeScale(0.5f);
  int replaced = 0;
  db->playerReplaced.subscribe(this, "count", [&replaced] { ++replaced; });
  // The rig of an earlier visit, not yet gone.
  engine::GameObject* standIn = scene().createObject(everythingDatabase::kCameraTemplate);
  standIn->dontDestroyOnLoad();
  // A handle, unlike a raw pointer, can be asked later whether the object still exists.
  const engine::Handle<engine::GameObject> old(standIn);
  enterWillowTown(*db);
  EXPECT_EQ(engine::Time::targetFrameRate(), 80);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(replaced, 1);
  frames(5);
  EXPECT_FALSE(db->camOnLoad) << "no rig while the old one stands";
  EXPECT_TRUE(scene().findObjectsOfType<CameraOnload>().empty());
  ASSERT_TRUE(old) << "the old rig outlives the map load";
  // With the old rig gone, two frames are enough for the waiting routine to make the new one.
  engine::GameObject::destroy(old.get());
  frames(2);
  ASSERT_TRUE(db->camOnLoad);
  engine::GameObject& rig = db->camOnLoad->gameObject();
  EXPECT_EQ(rig.name, "CAMERA");
  EXPECT_EQ(scene().findObjectsOfType<CameraOnload>().size(), 1u);
  ASSERT_NE(rig.child(3), nullptr);
  auto* surface = db->canvas->gameObject().get<engine::ui::Canvas>();
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->worldCamera.get(), rig.child(3)->get<engine::Camera>()) << "the interface draws with child 3";
  EXPECT_NE(surface->worldCamera.get(), engine::Camera::main()) << "the world still draws with the main camera";
  ASSERT_TRUE(untilLoaded());
  EXPECT_EQ(countOf(everythingDatabase::kVolumeTemplate), 1);

  PlayerControllerv4* first = player();
  // A second entry in the same process: the player object, the volume and their counts must stay
  // as they are, while the replaced event is raised again and the slot changes.
  enterNewCharacter(*db, "save1");
  ASSERT_TRUE(untilLoaded());
  EXPECT_EQ(player(), first);
  EXPECT_EQ(scene().findObjectsOfType<PlayerControllerv4>().size(), 1u);
  EXPECT_EQ(replaced, 2);
  EXPECT_EQ(countOf(everythingDatabase::kVolumeTemplate), 1) << "the volume is made once";
  EXPECT_EQ(saves().currentSave, "save1");
  // The handler refers to a local variable, so it has to be gone before the test returns.
  db->playerReplaced.unsubscribe(this, "count");
}

// ---- Entering the world -----------------------------------------------------------------

TEST_F(EnterWorldTest, EnteringTheWorldWakesTheManagersLoadsTheMapThenTheCalendarSettingsTutorialAndLaterTheBreakthrough) {
  enterWillowTown(*db);
  ASSERT_TRUE(untilLoaded());
  settle();
  // As a slot that was left in the wilds.
  stats().currentMap = 0;
  stats().currentPos = {12.0f, 3.0f, 0.0f};
  // The managers are switched off and a path target is set, so that the recorder below can tell
  // that entering really switched them on and cleared the target.
  saves().setEnabled(false);
  db->npcManager->setEnabled(false);
  db->WorldTime->setEnabled(false);
  maps->pathFindTarget = pathFindTarget(3, 4, MyObjectType::character);
  const int tutorialsBefore = db->tutorialD->started;

  std::vector<std::string> order;
  // The checks run inside the event, at the moment the map load begins; that is how the order of
  // the steps is seen and not just their end state.
  maps->startMapChange.subscribe(this, "record", [&] {
    order.push_back("LoadMap");
    EXPECT_TRUE(saves().enabled());
    EXPECT_TRUE(db->npcManager->enabled());
    ASSERT_TRUE(maps->pathFindTarget);
    EXPECT_EQ(maps->pathFindTarget->mapIndex, -1);
    EXPECT_EQ(maps->pathFindTarget->targetIndex, 0);
    EXPECT_EQ(maps->pathFindTarget->targetType, MyObjectType::none);
    EXPECT_FALSE(db->WorldTime->enabled()) << "the calendar after the load starts";
  });
  db->settingChanges.subscribe(this, "record", [&] {
    order.push_back("changeSetting");
    EXPECT_TRUE(db->WorldTime->enabled()) << "the calendar goes on before the settings";
    EXPECT_EQ(db->tutorialD->started, tutorialsBefore) << "the tutorial after the settings";
  });
  stats().breakthoughable = true;
  // Counts the breakthrough effects on the player. The number is compared with the one taken
  // before entering, so effects already there do not disturb it.
  const auto marks = [this] {
    return std::count_if(player()->followEffect.begin(), player()->followEffect.end(),
                         [](const auto& e) { return e.deName == "breakthrough"; });
  };
  const auto before = marks();
  const double entered = engine::Time::time();
  db->enterWorld();
  // No frame has run since enterWorld(), so both steps have to happen within the call, each once
  // and in this order.
  EXPECT_EQ(order, (std::vector<std::string>{"LoadMap", "changeSetting"}));
  EXPECT_FALSE(db->WorldTime->isRunning()) << "the calendar waits behind the loading screen";
  EXPECT_EQ(db->tutorialD->started, tutorialsBefore + 1);
  ASSERT_TRUE(untilLoaded());
  EXPECT_EQ(sceneName(), "map0");
  EXPECT_NEAR(feet().x, 12.0f, 0.5f) << "at the stored position";
  EXPECT_FALSE(db->inEventMap) << "no event flip";
  EXPECT_TRUE(db->WorldTime->isRunning()) << "and goes on once the map stands";
  maps->startMapChange.unsubscribe(this, "record");
  db->settingChanges.unsubscribe(this, "record");

  // The breakthrough check comes 10 s after the pools and the dialogs (there already).
  stats().breakthoughable = true;
  while (marks() == before && engine::Time::time() - entered < 11.0) frames(1);
  // The tolerance of 0.05 s is two and a half frames of 0.02 s.
  EXPECT_NEAR(engine::Time::time() - entered, 10.0, 0.05) << "checked once 10 s have passed, not before";
  EXPECT_EQ(marks(), before + 1) << "checked once 10 s have passed";
}

// ---- The map-load hooks ---------------------------------------------------------------------

TEST_F(EnterWorldTest, MapLoadedDropsDuringEveryLoadWhileEnteredGameStaysOnceTrue) {
  EXPECT_FALSE(db->enteredGame);
  enterWillowTown(*db);
  // Two frames in, the load is still under way, and neither flag may be up yet.
  frames(2);
  EXPECT_FALSE(db->mapLoaded);
  EXPECT_FALSE(db->enteredGame);
  ASSERT_TRUE(untilLoaded());
  EXPECT_TRUE(db->mapLoaded);
  EXPECT_TRUE(db->enteredGame);
  // Set before the load, since the result is looked up on the map that this load brings in.
  engine::Preferences::current()->setInt("background", 0);
  maps->LoadMap(maps->getMap(0), -1, 0, {12.0f, 3.0f, 0.0f}, false);
  frames(2);
  EXPECT_FALSE(db->mapLoaded);
  EXPECT_TRUE(db->enteredGame);
  // A routine waiting for the map runs once it stands.
  int ran = 0;
  // Started while the map is still loading, so the routine really has to wait.
  db->startRoutine(db->waitMapLoad([&ran] { ++ran; }), "test");
  // Leaves on the very frame the flag rises, which lets the next check see that the routine has
  // not run yet.
  for (int n = 0; n < 600 && !db->mapLoaded; ++n) frames(1);
  ASSERT_TRUE(db->mapLoaded);
  EXPECT_EQ(ran, 0) << "0.1 s after the map stands";
  frameFor(0.3f);
  EXPECT_EQ(ran, 1);
  ASSERT_TRUE(untilLoaded());
  engine::GameObject* grid = scene().find("Grid");
  ASSERT_NE(grid, nullptr);
  ASSERT_NE(grid->findChild("background"), nullptr);
  EXPECT_FALSE(grid->findChild("background")->activeSelf()) << "\"background\" 0 hides the map's background";
  EXPECT_FALSE(db->isInCity);
  EXPECT_EQ(player()->getSeekType(), 1) << "set during the load";
}

TEST_F(EnterWorldTest, TownsAreTheRespawnMapsOutsideARunningEventAndSetWhatThePlayerTargets) {
  enterWillowTown(*db);
  ASSERT_TRUE(untilLoaded());
  EXPECT_TRUE(db->isInCity);
  EXPECT_EQ(player()->getSeekType(), 2);
  struct Case {
    int map;
    bool inEventMap;
    int event;
    bool city;
  };
  // Each row is map, on an event map, event code, expected town. Maps 8, 9 and 15 are towns unless
  // both event values are set: {15, true, 0} and {9, false, 8} are still towns, {15, true, 1} is
  // not. Maps 0, 12 and 13 are none in the rows given here.
  const std::vector<Case> cases = {
      {15, false, 0, true}, {8, false, 0, true},  {9, false, 0, true},  {0, false, 0, false},
      {15, true, 1, false}, {8, true, 4, false},  {9, true, 2, false},  {0, true, 1, false},
      {15, true, 0, true},  {9, false, 8, true},  {13, false, 0, false}, {12, true, 1, false},
  };
  for (const Case& c : cases) {
    db->inEventMap = c.inEventMap;
    db->currentGameEvent = c.event;
    // Called directly, without a load, so that each row tests the rule alone.
    db->setIsInCity(*maps->getMap(c.map));
    EXPECT_EQ(db->isInCity, c.city) << c.map << " " << c.inEventMap << " " << c.event;
    EXPECT_EQ(player()->getSeekType(), c.city ? 2 : 1) << c.map << " " << c.inEventMap << " " << c.event;
  }
  db->inEventMap = false;
  db->currentGameEvent = 0;
}

// ---- Weather ------------------------------------------------------------------------------------

TEST_F(EnterWorldTest, TheRandomWeatherDrawsAnewOnEveryMapReadyAndCalendarChangeUnlessLocked) {
  enterWillowTown(*db);
  ASSERT_TRUE(untilLoaded());
  engine::Preferences::current()->setInt("weather", 4);
  // A fixed seed makes the draws the same on each run; 24 of them are enough here to meet all four
  // kinds of weather.
  engine::Random::shared().seed(61);
  std::set<int> seen;
  for (int n = 0; n < 24; ++n) {
    db->WorldTime->weatherChange.raise();
    seen.insert(db->currentWeather);
    EXPECT_EQ(db->canvas->shownWeather(), db->currentWeather) << "the HUD gets the code";
  }
  EXPECT_EQ(seen.size(), 4u) << "each change draws again";
  // Emptied, so that the second round has to reach the four kinds through the map event alone.
  seen.clear();
  for (int n = 0; n < 24; ++n) {
    maps->endMapChange.raise();
    seen.insert(db->currentWeather);
  }
  EXPECT_EQ(seen.size(), 4u) << "so does each map ready";
  // From here both events go on being raised as before, but neither may move the weather away from
  // night.
  db->changeWeather(static_cast<int>(weatherState::night), 1);
  for (int n = 0; n < 12; ++n) {
    db->WorldTime->weatherChange.raise();
    maps->endMapChange.raise();
    EXPECT_EQ(db->currentWeather, static_cast<int>(weatherState::night)) << "locked";
    EXPECT_EQ(db->canvas->shownWeather(), static_cast<int>(weatherState::night));
  }
  db->changeWeather(static_cast<int>(weatherState::sun), 2);
  engine::Preferences::current()->setInt("weather", 0);
}

// ---- Death -----------------------------------------------------------------------------------------

class EnterWorldDeathTest : public EnterWorldTest {
 protected:
  // Each death starts from a player who stands idle in a loaded town, with one counter on each end
  // of the fall.
  void SetUp() override {
    EnterWorldTest::SetUp();
    enterWillowTown(*db);
    ASSERT_TRUE(untilLoaded());
    settle();
    player()->playerDiedStart.subscribe(this, "count", [this] { ++started; });
    player()->playerDiedEnd.subscribe(this, "count", [this] { ++ended; });
  }
  void TearDown() override {
    // TearDown also runs when SetUp stopped early, and then there may be no player to unsubscribe
    // from.
    if (player()) {
      player()->playerDiedStart.unsubscribe(this, "count");
      player()->playerDiedEnd.unsubscribe(this, "count");
    }
    db->inEventMap = false;
    db->currentGameEvent = 0;
    // The event state goes before the base fixture is taken down, so that no task of a test stays
    // attached to the database.
    db->currentEventTask.reset();
    EnterWorldTest::TearDown();
  }
  int started = 0;
  int ended = 0;
};

TEST_F(EnterWorldDeathTest, AFallEndedByTheAnimationIsNotEndedAgainAndTheFlagIsCleared) {
  db->playerStartDie();
  EXPECT_EQ(started, 1);
  frameFor(1.0f);
  player()->endDiedFall();  // as the death animation's end
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(db->playerRebornCheck);
  // With the second before it this makes 4 s, past the 3.5 s at which the fallback looks at the
  // flag. It finds the fall ended, raises nothing, and clears the flag.
  frameFor(3.0f);
  EXPECT_EQ(ended, 1) << "the fallback finds the fall ended";
  EXPECT_FALSE(db->playerRebornCheck) << "cleared for the next death";
}

TEST_F(EnterWorldDeathTest, WithoutTheAnimationTheFallEndsAtThreeAndAHalfSeconds) {
  db->playerStartDie();
  // 3.4 s is 170 frames and the 0.2 s after it ten more, so the two checks close in on 3.5 s from
  // both sides.
  frameFor(3.4f);
  EXPECT_EQ(ended, 0);
  frameFor(0.2f);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(db->playerRebornCheck);
}

TEST_F(EnterWorldDeathTest, OffEventMapsTheRecordGoesHomeAndTheDeathScreenOpens) {
  // The death happens away from home, so that the return to map 15 shows in the record.
  loadAt(0, {30.0f, 3.0f, 0.0f});
  ASSERT_EQ(stats().currentInn, 15);
  db->playerStartDie();
  frameFor(3.6f);
  EXPECT_EQ(ended, 1);
  const auto home = maps->getMap(15);
  EXPECT_EQ(stats().currentMap, 15);
  EXPECT_EQ(stats().currentPos[0], home->respawnPoint[0]) << "at the home map's own respawn point";
  EXPECT_EQ(stats().currentPos[1], home->respawnPoint[1]);
  // The map manager has to agree with the record, not only the saved numbers.
  EXPECT_EQ(maps->currentMap, home);
  frames(2);
  EXPECT_NE(note(playerDieManager::kName), nullptr);
}

TEST_F(EnterWorldDeathTest, OnEventMapsTheEventTasksHandlersTakeTheDeath) {
  // Overrides both handlers without calling the base ones, so the event only counts and nothing
  // else of the base behaviour mixes in.
  struct RecordingEvent : TaskEvent {
    int starts = 0;
    int ends = 0;
    void playerStartDieHandler() override { ++starts; }
    void playerEndDieHandler() override { ++ends; }
  };
  auto task = std::make_shared<RecordingEvent>();
  // The map flag and the event code are set together, since an event counts as running only with
  // both.
  db->inEventMap = true;
  db->currentGameEvent = 1;
  db->currentEventTask = task;
  db->playerStartDie();
  EXPECT_EQ(task->starts, 1);
  EXPECT_EQ(started, 0) << "the player's own death start is the event's";
  frameFor(3.6f);
  EXPECT_EQ(task->ends, 1);
  EXPECT_EQ(ended, 0);
  EXPECT_EQ(stats().currentMap, stats().currentInn) << "the record still goes home";
  frames(2);
  EXPECT_EQ(note(playerDieManager::kName), nullptr) << "no death screen in an event";
}

TEST_F(EnterWorldDeathTest, TheBaseEventDeathLosesTheRoundAndStandsThePlayerUpAtTheRespawnPoint) {
  auto task = std::make_shared<TaskEvent>();
  // Starts as won, so that losing the round is a visible change.
  task->justWon = true;
  db->inEventMap = true;
  db->currentGameEvent = 1;
  db->currentEventTask = task;
  // Goes in through the player's own state change and not through playerStartDie(), so the link
  // between the two is tested as well.
  player()->changeState(controlState::died);
  frames(2);
  EXPECT_FALSE(task->justWon);
  frameFor(3.6f);
  ASSERT_TRUE(untilLoaded());
  EXPECT_FALSE(player()->isDied);
  EXPECT_EQ(note(playerDieManager::kName), nullptr);
}

// ---- Respawn and rebirth --------------------------------------------------------------------

TEST_F(EnterWorldTest, ADeadNpcGoesToOneOfTheThreeTownsDrawnEvenly) {
  enterWillowTown(*db);
  ASSERT_TRUE(untilLoaded());
  const auto record = CharacterStats::create<NpcStats>();
  // The number serves only to find this NPC again in the maps' ally lists.
  record->index = 42;
  CharacterStats& npc = *record;
  std::set<int> reached;
  engine::Random::shared().seed(61);
  for (int n = 0; n < 30; ++n) {
    const auto from = maps->getMap(0);
    npc.currentMap = 0;
    // Each round starts with the NPC listed on map 0, so that the move has something to take away.
    from->addAlly(npc.index);
    db->goBackToRespawnPoint(npc);
    const auto& towns = db->getCityMap();
    // Has to hold before the next lines, which use the drawn number to fetch a map.
    ASSERT_NE(std::find(towns.begin(), towns.end(), npc.currentMap), towns.end()) << npc.currentMap;
    const auto& here = maps->getMap(npc.currentMap)->getAllyList();
    EXPECT_NE(std::find(here.begin(), here.end(), npc.index), here.end());
    const auto& left = from->getAllyList();
    EXPECT_EQ(std::find(left.begin(), left.end(), npc.index), left.end());
    // Taken off the town's list again; otherwise an entry of an earlier round could pass for this
    // round's arrival.
    maps->getMap(npc.currentMap)->removeAlly(npc.index);
    reached.insert(npc.currentMap);
  }
  EXPECT_EQ(reached, (std::set<int>{8, 9, 15}));
}

TEST_F(EnterWorldTest, TheWayToRebirthLocksTheInterfaceAndOpensTheRebirthPanel) {
  enterWillowTown(*db);
  ASSERT_TRUE(untilLoaded());
  db->enterReincarnation();
  // The lock is there as soon as the call returns, while the panel is given a frame to appear.
  EXPECT_TRUE(db->canvas->onUIBool);
  frames(1);
  EXPECT_NE(note(RebornManager::kName), nullptr);
}

// ---- The start of a new character ---------------------------------------------------------

TEST_F(EnterWorldTest, ANewCharacterStartsOnTheStartingMapStandingAtItsStartAmongItsMonsters) {
  // The start itself is pinned first, because the rest of the test compares the player with these
  // numbers.
  ASSERT_TRUE(saves().initmap);
  EXPECT_EQ(saves().initmap->level, 0);
  EXPECT_EQ(saves().initpos, (engine::Vec2{-34.5f, -24.0f}));
  enterNewCharacter(*db);
  ASSERT_TRUE(untilLoaded());
  EXPECT_EQ(sceneName(), saves().initmap->sceneName);
  settle();
  EXPECT_NEAR(feet().x, -34.5f, 0.3f);
  EXPECT_NEAR(feet().y, -24.0f, 0.1f) << "the ground holds the start";
  // Gives the map a second to bring out its monsters before they are looked for.
  frameFor(1.0f);
  EXPECT_FALSE(scene().findObjectsOfType<EnemyControllerv3>().empty());
}

TEST_F(EnterWorldTest, ASavedMapThatNoMapHasEntersTheStartingMapWithAnErrorLine) {
  enterWillowTown(*db);
  ASSERT_TRUE(untilLoaded());
  // The start is map 1 and not the town the player stands in, so falling back to the start cannot
  // be mistaken for staying put.
  saves().initmap = maps->getMap(1);
  saves().initpos = {-34.5f, -24.0f};
  stats().currentMap = 99;
  engine::LogCapture log;
  db->loadWorld(false);
  ASSERT_TRUE(untilLoaded());
  // One line for the whole load, not one for each place that reads the number.
  EXPECT_EQ(log.count("The saved map 99 is no map of the world"), 1);
  EXPECT_EQ(sceneName(), "map1");
  EXPECT_EQ(stats().currentMap, 1);
  settle();
  EXPECT_NEAR(feet().x, -34.5f, 0.3f);
  EXPECT_NEAR(feet().y, -24.0f, 0.1f);
}

TEST_F(EnterWorldTest, TheStartIsCheckedAgainstItsMapAndABadOneFallsBackToTheTown) {
  const std::filesystem::path folder = engine::ContentFolder::path();
  const auto court = maps->getMap(1);
  // A null fault means that the start has to pass; otherwise it is a piece of the one message
  // expected.
  struct Case {
    const char* name;
    int level;
    bool monsters;
    engine::Vec2 at;
    const char* fault;
  };
  // Each bad row changes one thing about the good start, so one message is due. The ground lies at
  // -24: the point at -20 hangs 4 above it, the one at -25.5 is 1.5 below.
  const std::vector<Case> cases = {
      {"as the game has it", 0, true, {-34.5f, -24.0f}, nullptr},
      {"a map of level 5", 5, true, {-34.5f, -24.0f}, "is of level 5"},
      {"a map without monsters", 0, false, {-34.5f, -24.0f}, "has no monsters"},
      {"a point in the air", 0, true, {-34.5f, -20.0f}, "does not hold the start"},
      {"a point in the ground", 0, true, {-34.5f, -25.5f}, "does not hold the start"},
      {"a point off the map", 0, true, {12.0f, 3.0f}, "does not hold the start"},
  };
  for (const Case& c : cases) {
    // A copy, since the level and the monsters are changed here and the original belongs to the
    // loaded world.
    auto map = std::make_shared<MapObject>(*court);
    map->level = c.level;
    if (!c.monsters) map->setEnemyList({});
    const auto faults = startContent::check({map, c.at}, folder);
    if (!c.fault) {
      // The streamed text is evaluated only when the check fails, so front() is not called on an
      // empty list.
      EXPECT_TRUE(faults.empty()) << c.name << ": " << faults.front();
      continue;
    }
    ASSERT_EQ(faults.size(), 1u) << c.name;
    EXPECT_NE(faults.front().find(c.fault), std::string::npos) << c.name << ": " << faults.front();
    // rfind() with position 0 can match only at the very beginning, so this asks whether the
    // message starts with the file's name.
    EXPECT_EQ(faults.front().rfind("settings/start.json: ", 0), 0u) << faults.front();
  }
  // A start file that is missing: the town's respawn point, with the reasons.
  testing_support::TempFolder empty;
  engine::LogCapture log;
  std::vector<std::string> faults;
  // 15 is the map to fall back to; its respawn point then becomes the start position.
  const startContent::start fallback = startContent::load(empty.path(), maps->map, 15, &faults);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults.front().find("settings/start.json"), std::string::npos) << faults.front();
  EXPECT_EQ(fallback.initmap, maps->getMap(15));
  EXPECT_EQ(fallback.initpos, (engine::Vec2{maps->getMap(15)->respawnPoint[0], maps->getMap(15)->respawnPoint[1]}));
  EXPECT_TRUE(log.contains("A new character starts at map15"));
}

TEST_F(EnterWorldTest, TheThreeTemplatesAreThereAndAMissingOneIsNamed) {
  EXPECT_TRUE(sceneTemplates::check().empty());
  engine::TemplateRegistry::shared().remove(everythingDatabase::kVolumeTemplate);
  const auto faults = sceneTemplates::check();
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults.front().find("\"GlobalVolume\""), std::string::npos);
  // The registry is shared by the whole process, so the removed template has to be put back for
  // the tests that run after this one.
  sceneTemplates::registerAll();
  EXPECT_TRUE(sceneTemplates::check().empty());
}

}  // namespace
