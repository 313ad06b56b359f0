#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/StringTables.h"
#include "engine/core/Templates.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Widgets.h"
#include "game/BeginScene.h"
#include "game/MigrateNewVersion.h"
#include "game/SaveLoadSystem.h"
#include "game/TutorialDetector.h"
#include "game/everythingDatabase.h"
#include "game/rewardAdTracking.h"
#include "npc/NpcManager.h"
#include "online/RemoteConfigManager.h"
#include "support/TestSupport.h"
#include "toolbox/StaticToolConstants.h"
#include "ui/canvasManager.h"
#include "world/MapManager.h"
#include "world/SKYLAW.h"
#include "world/Spawner.h"
#include "world/worldTimer.h"

namespace {

using Lines = std::vector<std::string>;

// A conversion that takes three frames and tells the recorder when it starts and ends.
class SlowMigration : public MigrateNewVersion {
 public:
  // The record is held by reference and must outlive the conversion; the fixture owns it.
  SlowMigration(Lines& record, const std::string& name, const std::string& folder, const std::string& certificate,
                std::function<void()> atStart)
      : MigrateNewVersion(name, folder, certificate), record_(record), atStart_(std::move(atStart)) {}
  engine::Routine MigrateCoroutine() override {
    record_.push_back("start " + miName);
    // Called after the start line is recorded, so a check made in the hook already finds that
    // line.
    if (atStart_) atStart_();
    // Giving up control for three frames makes overlap visible: if the next conversion did not
    // wait, its start would be recorded before this end.
    for (int n = 0; n < 3; ++n) co_await engine::nextFrame();
    record_.push_back("end " + miName);
  }

 private:
  Lines& record_;
  std::function<void()> atStart_;
};

// Records the moment the remote configuration is set up.
class RecordingConfig : public RemoteConfigManager {
 public:
  std::function<void()> atInit;
  int inits = 0;
  // Replaces the real set-up entirely. The count serves finishStartup() as the sign that start-up
  // has got this far.
  void initConfig() override {
    ++inits;
    if (atInit) atInit();
  }
};

constexpr const char* kWeatherProbe = "TEST/startupweather";

// Start-up uses static state, the shared template registry and the run state of StaticTool, so
// both are cleaned around each test and none depends on the one before.
class StartupTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    StaticTool::resetRunState();
    // Stands in for a weather effect. Each time one is created, it notes whether the map already
    // counted as loaded at that moment.
    engine::TemplateRegistry::shared().add(kWeatherProbe, [this](engine::GameObject* parent) {
      weatherSeen.push_back(everythingDatabase::i && everythingDatabase::i->mapLoaded);
      return engine::GameObject::create("weatherprobe", parent);
    });
  }
  void TearDown() override {
    // The registered function captures this fixture, so it has to leave the shared registry before
    // the fixture is gone.
    engine::TemplateRegistry::shared().remove(kWeatherProbe);
    EngineTest::TearDown();
    StaticTool::resetRunState();
  }

  // The first scene's central object with its siblings, woken after the
  // test's stand-ins are in place.
  everythingDatabase* build(bool withClock = true) {
    canvasObject = scene().createObject("Canvas");
    ui = canvasObject->add<canvasManager>();
    central = scene().createObject("everythingDatabase");
    central->setActive(false);
    db = central->add<everythingDatabase>();
    central->add<SaveLoadSystem>();
    maps = central->add<MapManager>();
    central->add<Spawner>();
    if (withClock) clock = central->add<worldTimer>();
    central->add<SKYLAW>();
    central->add<NpcManager>();
    central->add<TutorialDetector>();
    config = central->add<RecordingConfig>();
    db->weatherPres = {kWeatherProbe};
    db->migrationMaker = [this](const std::string& name, const std::string& folder, const std::string& certificate) {
      // Notes each conversion as "name [folder] certificate" when it is made, which is a different
      // moment from when it starts to run.
      made.push_back(name + " [" + folder + "] " + certificate);
      return std::make_unique<SlowMigration>(record, name, folder, certificate, [this, name] {
        // The hook is looked up when the conversion starts, not here, and fires for the second
        // conversion only.
        if (name == "Encryption") atEncryptionStart();
      });
    };
    central->setActive(true);
    return db;
  }

  // Steps until start-up has set up the remote configuration.
  void finishStartup() {
    // Needs build() first, since config is null until then. The limit of 40 frames leaves ample
    // room for two conversions of three frames each, and the check for exactly 1 also catches a
    // second set-up.
    for (int n = 0; n < 40 && config->inits == 0; ++n) frames(1);
    ASSERT_EQ(config->inits, 1);
  }

  // Starts as a function that does nothing, because it is called without a check and an empty
  // std::function would throw.
  std::function<void()> atEncryptionStart = [] {};
  engine::GameObject* canvasObject = nullptr;
  canvasManager* ui = nullptr;
  engine::GameObject* central = nullptr;
  everythingDatabase* db = nullptr;
  MapManager* maps = nullptr;
  worldTimer* clock = nullptr;
  RecordingConfig* config = nullptr;
  Lines record;
  Lines made;
  std::vector<bool> weatherSeen;
};

TEST_F(StartupTest, ASecondCentralObjectDestroysItselfAndStartsNothing) {
  build();
  finishStartup();
  // Opened after the first start-up has finished, so its own closing line is not captured.
  engine::LogCapture log;
  engine::GameObject* second = scene().createObject("everythingDatabase");
  everythingDatabase* copy = second->add<everythingDatabase>();
  int secondMade = 0;
  // Would show a conversion begun by the second object. The pointer to that object is not used
  // after the frames below, as the object destroys itself.
  copy->migrationMaker = [&secondMade](const std::string& n, const std::string& f, const std::string& c) {
    ++secondMade;
    return std::make_unique<MigrateNewVersion>(n, f, c);
  };
  frames(10);
  EXPECT_EQ(everythingDatabase::i, db);
  EXPECT_EQ(secondMade, 0);
  EXPECT_EQ(made.size(), 2u);
  EXPECT_FALSE(log.contains("Upgrade Finished"));
  EXPECT_EQ(scene().find("everythingDatabase"), central);
}

TEST_F(StartupTest, ConversionsRunInTurnBeforeTheTitleTheWiringTheCalendarAndTheConfiguration) {
  engine::LogCapture log;
  // At the second conversion's start, nothing after the conversions has happened.
  atEncryptionStart = [&] {
    EXPECT_EQ(record, (Lines{"start SaveInChar", "end SaveInChar", "start Encryption"}));
    EXPECT_FALSE(log.contains("Upgrade Finished"));
    EXPECT_FALSE(db->rewardAdTrack);
    EXPECT_FALSE(db->canvas);
    EXPECT_FALSE(db->map || db->spw || db->WorldTime || db->tutorialD);
    EXPECT_FALSE(maps->startMapChange.has(db) || maps->endMapChange.has(db));
    EXPECT_FALSE(clock->weatherChange.has(db) || clock->endAyear.has(db));
  };
  build();
  // When the configuration is set up, everything before it stands.
  config->atInit = [&] {
    EXPECT_EQ(record, (Lines{"start SaveInChar", "end SaveInChar", "start Encryption", "end Encryption"}));
    EXPECT_EQ(log.count("Upgrade Finished"), 1);
    EXPECT_TRUE(db->rewardAdTrack);
    EXPECT_EQ(db->canvas.get(), ui);
    EXPECT_TRUE(canvasObject->survivesSceneLoad());
    EXPECT_EQ(ui->getNonDependentAddressOnPanelType(1), ui->mainMenu);
    EXPECT_EQ(db->map.get(), maps);
    EXPECT_EQ(db->WorldTime.get(), clock);
    EXPECT_TRUE(db->spw && db->saveLoad && db->npcManager && db->skylaw && db->tutorialD);
    EXPECT_TRUE(clock->endAyear.has(db));
    EXPECT_TRUE(maps->startMapChange.has(db));
    EXPECT_TRUE(clock->weatherChange.has(db));
    EXPECT_TRUE(maps->startMapChange.has(clock)) << "the calendar was set up";
    EXPECT_FALSE(clock->isRunning());
  };
  // Right after waking, only the first conversion has been made; the second is created when the
  // first has ended.
  EXPECT_EQ(made, (Lines{"SaveInChar [char] axfi.fedi"}));
  finishStartup();
  EXPECT_EQ(made, (Lines{"SaveInChar [char] axfi.fedi", "Encryption [] Encid.fedi"}));
  EXPECT_FALSE(clock->isRunning()) << "the calendar starts with the world";
  frames(1);
  EXPECT_NE(canvasObject->findInTree([](engine::GameObject& o) { return o.name == "MainMenu"; }), nullptr)
      << "the title is open";

  // The map's end runs mapFullyLoaded before the weather.
  maps->endMapChange.raise();
  ASSERT_FALSE(weatherSeen.empty());
  EXPECT_TRUE(weatherSeen.front());
  // The year's end forgets the events held.
  db->doneYearEvent = {1, 2};
  clock->endAyear.raise();
  EXPECT_TRUE(db->doneYearEvent.empty());
}

TEST_F(StartupTest, TheGameOwnConversionsWorkOnCharAndTheDataFolderAndSwitchPlainModeOn) {
  const SaveFileMigrate layout("SaveInChar", "char", "axfi.fedi");
  const EncryptionMigrate cipher("Encryption", "", "Encid.fedi");
  EXPECT_EQ(layout.migrateFolder, engine::DataFolder::path() / "char");
  EXPECT_EQ(cipher.migrateFolder, engine::DataFolder::path());
  EXPECT_EQ(cipher.certificateName, "Encid.fedi");

  scene().createObject("Canvas")->add<canvasManager>();
  everythingDatabase* central = scene().createObject("everythingDatabase")->add<everythingDatabase>();
  EXPECT_FALSE(StaticTool::OverrideEncryption);
  // The advert relay is set only after the conversions, so its presence tells that they are done.
  for (int n = 0; n < 10 && !central->rewardAdTrack; ++n) frames(1);
  EXPECT_TRUE(central->rewardAdTrack);
  EXPECT_TRUE(StaticTool::OverrideEncryption) << "no record file is enciphered";
}

TEST_F(StartupTest, LanguageFirstStartAndTwoSwitchesInOneFrame) {
  const std::filesystem::path root = folder.path() / "loc";
  std::filesystem::create_directories(root / "en");
  std::filesystem::create_directories(root / "xx");
  // The order in this list gives the index: en is 0 and xx is 1. Each stream is a temporary that
  // closes at the end of its line, so the files are complete before the tables read them.
  std::ofstream(root / "locales.json") << R"([{"code":"en","name":"English"},{"code":"xx","name":"Other"}])";
  std::ofstream(root / "en" / "UI.json") << R"({"confirm":"OK"})";
  std::ofstream(root / "xx" / "UI.json") << R"({"confirm":"Ja"})";
  engine::StringTables tables(root);
  tables.makeCurrent();
  int changes = 0;
  everythingDatabase::languageChanged.subscribe(this, "count", [&changes] { ++changes; });

  build();
  finishStartup();
  EXPECT_EQ(tables.localeIndex(), 0);
  // The fallback -9 is no locale, which tells a stored 0 from nothing stored.
  EXPECT_EQ(engine->preferences().getInt("lan", -9), 0) << "a first start stores locale 0";
  EXPECT_EQ(changes, 1);

  // The first request of the frame wins: the locale ends at 1 and the change is announced once,
  // taking the count from 1 to 2.
  db->changeLanguage(1);
  db->changeLanguage(0);  // the same frame: dropped
  frames(5);
  EXPECT_EQ(tables.localeIndex(), 1);
  EXPECT_EQ(engine->preferences().getInt("lan", -9), 1);
  EXPECT_EQ(changes, 2);

  db->changeLanguage(-1);
  frames(5);
  EXPECT_EQ(tables.localeIndex(), 0) << "-1 means 0";
  EXPECT_EQ(engine->preferences().getInt("lan", -9), 0);
  // The event is static and the handler refers to a local counter, so it must be removed before
  // the test returns.
  everythingDatabase::languageChanged.unsubscribe(this, "count");
}

TEST_F(StartupTest, TheAdvertRelay) {
  struct Case {
    const char* name;
    bool online;
    RewardedAds::completion outcome;
    const char* answer;
    int shown;
    int runs;
  };
  // Columns: online or not, how the advert ends, the answer to the request, adverts shown, rewards
  // run. Only an advert watched to its end pays out, and offline none is shown.
  const Case cases[] = {
      {"offline", false, RewardedAds::completion::completed, "needinternet", 0, 0},
      {"watched", true, RewardedAds::completion::completed, "none", 1, 1},
      {"skipped", true, RewardedAds::completion::skipped, "none", 1, 0},
      {"unknown", true, RewardedAds::completion::unknown, "none", 1, 0},
  };
  for (const Case& c : cases) {
    const auto relay = std::make_shared<rewardAdTracking>();
    relay->isOnline = [&c] { return c.online; };
    relay->ads.outcome = c.outcome;
    int runs = 0;
    EXPECT_EQ(relay->setRewardAd([&runs] { ++runs; }), c.answer) << c.name;
    if (!c.online) {
      EXPECT_FALSE(relay->reward) << "an offline request keeps nothing";
    }
    frames(2);
    EXPECT_EQ(relay->ads.shown, c.shown) << c.name;
    EXPECT_EQ(runs, c.runs) << c.name;
    EXPECT_FALSE(relay->reward) << c.name << ": dropped after the advert";
    // A late or repeated confirmation must not pay twice, so the count has to stay the same.
    relay->setIsOk();
    EXPECT_EQ(runs, c.runs) << c.name << ": nothing left to run";
  }
}

TEST_F(StartupTest, WaitBeforeDoRunsAfterAFrameOrAfterSecondsOfGameTime) {
  build();
  int framed = 0;
  int timed = 0;
  // The 100 seconds are ignored here, as the wait of this kind lasts one frame whatever the number
  // says.
  db->startRoutine(everythingDatabase::waitBeforeDo([&framed] { ++framed; }, waitType::frame, 100.0f));
  db->startRoutine(everythingDatabase::waitBeforeDo([&timed] { ++timed; }, waitType::second, 2.0f));
  EXPECT_EQ(framed, 0);
  frames(1, 0.1f);
  EXPECT_EQ(framed, 1);
  frames(18, 0.1f);  // 1.9 s in all
  EXPECT_EQ(timed, 0);
  // Brings the time to about 2.1 s. Two frames are used since a sum of 0.1 steps may fall just
  // short of 2.
  frames(2, 0.1f);
  EXPECT_EQ(timed, 1);
  EXPECT_EQ(framed, 1);
}

TEST_F(StartupTest, ControlLayoutCountersSettingsDesktopAndPointer) {
  // Stored before build(), because the central object reads the counters as it wakes.
  for (const auto& [key, value] : {std::pair{"teamName", 4}, {"askposindex", 5}, {"askintroindex", 6}})
    engine->preferences().setInt(key, value);
  build();
  EXPECT_EQ(db->teamNameIndex, 4);
  EXPECT_EQ(db->askIndexPos, 5);
  EXPECT_EQ(db->askIntroPos, 6);
  EXPECT_EQ(db->askIndexNegative, 0) << "absent: 0";
  EXPECT_EQ(db->controllerType, -1);
  EXPECT_TRUE(db->onPc);

  int layouts = 0;
  everythingDatabase::ControllerTypeChanged.subscribe(this, "count", [&layouts] { ++layouts; });
  everythingDatabase::setControllerT(1);
  EXPECT_EQ(engine->preferences().getInt("controllert", -1), 1);
  EXPECT_EQ(db->controllerType, 1);
  EXPECT_EQ(layouts, 1);
  everythingDatabase::ControllerTypeChanged.unsubscribe(this, "count");

  int settings = 0;
  db->settingChanges.subscribe(this, "count", [&settings] { ++settings; });
  struct Case {
    int background;  // -1: not stored
    int light;
    bool onBackground;
    bool onLight;
  };
  // A setting never stored counts as on, 0 is off and 1 is on. The second and third rows differ in
  // both values, so mixing up the two keys would fail.
  for (const Case& c : {Case{-1, -1, true, true}, Case{0, 1, false, true}, Case{1, 0, true, false}}) {
    // Clears the values of the row before, without which -1 would not mean absent.
    engine->preferences().deleteAll();
    if (c.background >= 0) engine->preferences().setInt("background", c.background);
    if (c.light >= 0) engine->preferences().setInt("light", c.light);
    db->changeSetting();
    EXPECT_EQ(db->onBackGround, c.onBackground);
    EXPECT_EQ(db->onLight, c.onLight);
  }
  EXPECT_EQ(settings, 3);

  engine->input().setMousePosition({120.0f, 45.0f});
  db->updatePointer();
  EXPECT_EQ(db->getCurrentPointerPos().x, 120.0f);
  EXPECT_EQ(db->getCurrentPointerPos().y, 45.0f);
}

TEST_F(StartupTest, ErrorsReachTheReportAndAGoneCentralObjectHearsNoWeather) {
  // The calendar stands apart, so it outlives the central object.
  worldTimer* apart = scene().createObject("calendar")->add<worldTimer>();
  build(false);
  // Given before the first frame, so that start-up finds this calendar and subscribes to it in
  // place of a sibling.
  db->WorldTime = apart;
  finishStartup();
  db->ReportError(std::runtime_error("the file is gone"), "Map 3 could not be loaded");
  db->ReportError("a second fault", "Again");
  const std::string report = ui->errorReportText();
  // Position 0 means that the report begins with this entry: first the description, then the
  // error's own text, then the trace.
  EXPECT_EQ(report.find("Map 3 could not be loaded\nthe file is gone\n====== STACK TRACE:"), 0u) << report;
  EXPECT_NE(report.find("Again\na second fault\n====== STACK TRACE:"), std::string::npos) << "reports accumulate";

  ASSERT_TRUE(apart->weatherChange.has(db));
  // Only the central object goes and the calendar stays. Its event must no longer reach the
  // destroyed object, and no subscriber may remain after the raise.
  engine::GameObject::destroy(central);
  frames(1);
  EXPECT_EQ(everythingDatabase::i, nullptr);
  weatherSeen.clear();
  apart->weatherChange.raise();
  EXPECT_TRUE(weatherSeen.empty());
  EXPECT_EQ(apart->weatherChange.count(), 0u);
}

TEST_F(StartupTest, TheCheatPanelHidesItsButtonsButItsToggle) {
  build();
  engine::GameObject* panel = scene().createObject("CHEAT");
  engine::ui::Button* buttons[3];
  // The order of creation matters: child 0 is taken as the toggle and stays visible, so the panel
  // can be opened again.
  for (int n = 0; n < 3; ++n) buttons[n] = engine::ui::createButton(panel, "b" + std::to_string(n), "", {10, 10}, {});
  db->toggleCheat(false);
  EXPECT_FALSE(db->toggleC);
  EXPECT_TRUE(panel->child(0)->activeSelf());
  EXPECT_FALSE(panel->child(1)->activeSelf() || panel->child(2)->activeSelf());
  db->toggleCheat(true);
  EXPECT_TRUE(db->toggleC);
  for (int n = 0; n < 3; ++n) EXPECT_TRUE(panel->child(n)->activeSelf()) << n;

  int first = 0;
  int second = 0;
  buttons[1]->onClick.addListener([&first] { ++first; });
  buttons[1]->onClick.addListener([&first] { ++first; });
  // Replaces the listeners instead of joining them. The two added before must not run, and a
  // single call remains.
  everythingDatabase::addCheatButton(*buttons[1], [&second] { ++second; });
  EXPECT_EQ(buttons[1]->onClick.listenerCount(), 1);
  buttons[1]->onClick.invoke();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(StartupTest, TheFirstSceneStartsUpBeforeTheTitleShows) {
  engine::LogCapture log;
  registerScenes(scene());
  ASSERT_TRUE(scene().loadNow(kBeginScene));
  everythingDatabase* central = everythingDatabase::i;
  // Loading the scene already creates the central object, but its start-up needs frames, so the
  // canvas is not wired yet.
  ASSERT_NE(central, nullptr);
  EXPECT_FALSE(central->canvas) << "no title before the conversions end";
  frames(10);
  ASSERT_TRUE(central->canvas);
  engine::GameObject& canvas = central->canvas->gameObject();
  EXPECT_NE(canvas.findInTree([](engine::GameObject& o) { return o.name == "MainMenu"; }), nullptr);
  EXPECT_EQ(log.count("Upgrade Finished"), 1);
#ifndef NDEBUG
  // Checked only in builds without NDEBUG. The toggle is clicked through its listener, which also
  // shows that the scene connected it.
  engine::GameObject* cheat = canvas.findChild("CHEAT");
  ASSERT_NE(cheat, nullptr);
  ASSERT_EQ(cheat->childCount(), 6) << "the toggle and the gold, level, team, net and pet buttons";
  EXPECT_TRUE(cheat->child(0)->activeSelf());
  for (int n = 1; n < 6; ++n) EXPECT_FALSE(cheat->child(n)->activeSelf()) << n;
  cheat->child(0)->get<engine::ui::Button>()->onClick.invoke();
  for (int n = 1; n < 6; ++n) EXPECT_TRUE(cheat->child(n)->activeSelf()) << "the toggle opens the test buttons";
#endif
}

}  // namespace
