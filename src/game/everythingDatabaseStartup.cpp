// The central object's start-up: the one-time save conversions, the title,
// the sibling managers and the event wiring; and the services it keeps for
// the whole run: the language switch, the settings and control-layout
// events, the pointer, the error relay and the delayed action.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Scene.h"
#include "engine/core/StringTables.h"
#include "game/MigrateNewVersion.h"
#include "game/SaveLoadSystem.h"
#include "game/TutorialDetector.h"
#include "game/everythingDatabase.h"
#include "panels/notification.h"
#include "game/rewardAdTracking.h"
#include "npc/NpcManager.h"
#include "online/RemoteConfigManager.h"
#include "toolbox/StaticToolHelpers.h"
#include "ui/canvasManager.h"
#include "world/MapManager.h"
#include "world/SKYLAW.h"
#include "world/Spawner.h"
#include "world/worldTimer.h"

namespace {

// The table whose readiness marks the string tables as ready for a locale.
constexpr const char* kReadyTable = "UI";

// Runs one conversion as a routine of the central object and waits for it.
// A conversion that fails is logged and start-up goes on; the older slots it
// could not convert are added to `unconverted`.
engine::Routine runMigration(everythingDatabase& central, std::unique_ptr<MigrateNewVersion> migration,
                             std::vector<std::string>& unconverted) {
  // The coroutine owns the migration, so the object lives until its run has ended and can still be
  // asked for its slots afterwards. The list is only a reference and must outlive the wait, which
  // the caller ensures by awaiting this routine.
  if (!migration) co_return;
  const std::string context = migration->miName + " migration";
  engine::RoutineHandle run =
      central.startRoutine(StaticTool::WaitForTryCatchRoutine(migration->MigrateCoroutine(), context), migration->miName);
  auto ended = engine::waitFor(run);
  co_await ended;
  // Only a SaveFileMigrate keeps a list of slots; any other kind of migration adds nothing here.
  if (const auto* perCharacter = dynamic_cast<const SaveFileMigrate*>(migration.get()))
    unconverted.insert(unconverted.end(), perCharacter->unconvertedSlots().begin(),
                       perCharacter->unconvertedSlots().end());
}

// The player hears of older saves that stay as they were.
void tellUnconverted(canvasManager* ui, const std::vector<std::string>& names) {
  if (!ui || names.empty()) return;
  std::string joined;
  // The separator goes in front of every name but the first: "a" and "b" become "a, b".
  for (const std::string& name : names) joined += (joined.empty() ? "" : ", ") + name;
  ui->setNote([joined](notification& note) {
    note.setInform("oldslotnotconverted", {}, {}, engine::TextArguments{{"name", joined}});
  });
}

std::unique_ptr<MigrateNewVersion> makeGameMigration(const std::string& name, const std::string& folder,
                                                     const std::string& certificate) {
  // The name alone picks the class, and it must match exactly; every other name gets the
  // conversion that works slot by slot.
  if (name == "Encryption") return std::make_unique<EncryptionMigrate>(name, folder, certificate);
  return std::make_unique<SaveFileMigrate>(name, folder, certificate);
}

// The scene's main interface, active or not.
canvasManager* findCanvas() {
  engine::Scene* scene = engine::Scene::current();
  if (!scene) return nullptr;
  for (const auto& root : scene->roots()) {
    canvasManager* found = nullptr;
    root->findInTree([&found](engine::GameObject& o) {
      // The search stops at the first object for which this returns true, and the component is
      // kept in the captured variable so that it need not be looked up again.
      found = o.get<canvasManager>();
      return found != nullptr;
    });
    if (found) return found;
  }
  return nullptr;
}

// Takes the sibling when there is one, keeps what was set otherwise.
template <class T>
void takeSibling(engine::GameObject& object, engine::Handle<T>& field) {
  if (T* sibling = object.get<T>()) field = engine::Handle<T>(sibling);
}

// One frame at least, then every frame until the tables have a service.
engine::Routine waitForStringTables() {
  do {
    co_await engine::nextFrame();
  } while (!engine::StringTables::current());
}

engine::Routine languageSwitch(everythingDatabase& central, int index) {
  // The flag stays up for the whole switch, which spans several frames, and changeLanguage refuses
  // new requests while it is set.
  central.changeLanging = true;
  co_await waitForStringTables();
  if (engine::StringTables* tables = engine::StringTables::current()) {
    tables->selectLocale(index);
    // The choice is saved only once a table service has taken it; loadLanguage reads the same key
    // at a later start.
    StaticTool::savePlayPref("lan", index);
    const engine::AsyncOperation<bool> ready = tables->preloadTable(kReadyTable);
    // At least one frame passes even when the table is already loaded.
    do {
      co_await engine::nextFrame();
    } while (!ready.isDone());
  }
  // Listeners are told after the preload has finished, so they can fetch texts in the new locale.
  // The flag is still set at this point, so a listener that asks for another switch is ignored.
  everythingDatabase::languageChanged.raise();
  central.changeLanging = false;
  // The flag and the handle each block a new switch, so both are cleared. The waits above place
  // this at least a frame after changeLanguage stored the handle, which therefore cannot overwrite
  // the reset.
  central.languagecorotine = {};
}

}  // namespace

engine::Routine everythingDatabase::CheckNewUpdateUpgrade() {
  // A maker set beforehand replaces the standard one, and it may return null to skip a conversion.
  const MigrationMaker make = migrationMaker ? migrationMaker : MigrationMaker(makeGameMigration);
  std::vector<std::string> unconverted;
  // The conversions run strictly one after the other, and the title opens only when both have
  // ended, whether or not they succeeded.
  co_await runMigration(*this, make("SaveInChar", "char", "axfi.fedi"), unconverted);
  co_await runMigration(*this, make("Encryption", "", "Encid.fedi"), unconverted);
  engine::Log::info("Upgrade Finished");
  rewardAdTrack = std::make_shared<rewardAdTracking>();
  openMainMenu();
  // The note needs the interface that openMainMenu has just stored in canvas; without one, nothing
  // is shown.
  tellUnconverted(canvas.get(), unconverted);

  engine::GameObject& self = gameObject();
  // The handles are filled before the wiring below, which reads them. A manager that is absent
  // here and was not set earlier is simply left out of it.
  takeSibling(self, spw);
  takeSibling(self, map);
  takeSibling(self, saveLoad);
  takeSibling(self, npcManager);
  takeSibling(self, skylaw);
  takeSibling(self, WorldTime);
  takeSibling(self, tutorialD);

  // Each subscription made from here on needs its counterpart in unsubscribeStartup.
  if (worldTimer* clock = WorldTime.get()) clock->endAyear.subscribe(this, &everythingDatabase::resetAllEventDone);
  if (MapManager* maps = map.get()) {
    maps->startMapChange.subscribe(this, &everythingDatabase::enterLoadMap);
    maps->endMapChange.subscribe(this, &everythingDatabase::mapFullyLoaded);
    maps->endMapChange.subscribe(this, &everythingDatabase::changeWeatherHandler);
  }
  if (worldTimer* clock = WorldTime.get()) {
    clock->weatherChange.subscribe(this, &everythingDatabase::changeWeatherHandler);
    // A calendar set earlier is kept; otherwise the world clock serves as one.
    if (!calendar) calendar = engine::Handle<yearSource>(clock);
    // The clock is initialised after the subscriptions, so a weather change raised while it starts
    // already reaches the handler.
    clock->initWorldTimer();
  }
  if (RemoteConfigManager* config = self.get<RemoteConfigManager>()) config->initConfig();
  // Set last, so whoever reads the flag as true finds the managers taken and the events wired.
  startupDone = true;
}

void everythingDatabase::openMainMenu() {
  canvasManager* ui = findCanvas();
  // Without an interface, canvas stays as it was and start-up still goes on to the managers.
  if (!ui) {
    engine::Log::error("The first scene has no main interface: the title cannot open");
    return;
  }
  canvas = engine::Handle<canvasManager>(ui);
  ui->gameObject().dontDestroyOnLoad();
  ui->gameObject().setActive(true);
  startRoutine(ui->openINTRO(), "openINTRO");
  ui->openNonDependency(1);
}

void everythingDatabase::unsubscribeStartup() {
  if (worldTimer* clock = WorldTime.get()) {
    clock->endAyear.unsubscribe(this, &everythingDatabase::resetAllEventDone);
    clock->weatherChange.unsubscribe(this, &everythingDatabase::changeWeatherHandler);
  }
  // The clock on this object is asked as well, in case the WorldTime handle is empty or names
  // another one.
  if (worldTimer* clock = gameObject().get<worldTimer>())
    clock->weatherChange.unsubscribe(this, &everythingDatabase::changeWeatherHandler);
  if (MapManager* maps = map.get()) {
    maps->startMapChange.unsubscribe(this, &everythingDatabase::enterLoadMap);
    maps->endMapChange.unsubscribe(this, &everythingDatabase::mapFullyLoaded);
    maps->endMapChange.unsubscribe(this, &everythingDatabase::changeWeatherHandler);
  }
}

// With nothing saved, the default of -1 ends up as locale 0 in changeLanguage.
void everythingDatabase::loadLanguage() { changeLanguage(StaticTool::loadPlayPref("lan", -1)); }

void everythingDatabase::changeLanguage(int index) {
  // A request made during a switch is dropped, not queued: asking for 2 while 1 is loading leaves
  // 1 selected.
  if (changeLanging || languagecorotine.running()) return;
  languagecorotine = startRoutine(languageSwitch(*this, index < 0 ? 0 : index), "changeLanguage");
}

void everythingDatabase::changeSetting() {
  // Both values are read again before the event is raised, so listeners see the new settings.
  onBackGround = StaticTool::loadOnBackGround();
  onLight = StaticTool::loadOnLight();
  settingChanges.raise();
}

void everythingDatabase::setControllerT(int type) {
  // The choice is saved and announced even when no central object exists; only the live copy is
  // skipped.
  if (everythingDatabase* central = i) central->controllerType = type;
  StaticTool::savePlayPref("controllert", type);
  ControllerTypeChanged.raise();
}

void everythingDatabase::updatePointer() {
  const engine::Input* input = engine::Input::current();
  // On a touch device the position changes only while a finger is down, so after release it keeps
  // the last point touched.
  if (!input) return;
  if (onPc)
    pointerPos = input->mousePosition();
  else if (input->rawTouchCount() > 0)
    pointerPos = input->rawTouch(0).position;
}

engine::Routine everythingDatabase::waitBeforeDo(std::function<void()> m, waitType w, float s) {
  // The seconds count only for waitType::second; any other kind waits a single frame and ignores
  // them. The action is taken by value, so it survives the wait even if the caller's own copy is
  // gone.
  if (w == waitType::second)
    co_await engine::seconds(s);
  else
    co_await engine::nextFrame();
  if (m) m();
}

bool everythingDatabase::getFirstTimeDone() const {
  const SaveLoadSystem* saves = saveLoad.get();
  // Without a save system the answer is false, the same as for a record where it is not done.
  return saves && saves->topupD;
}

void everythingDatabase::ReportError(const std::string& error, const std::string& note) const {
  // The log entry is written first and does not depend on the interface, so errors from before the
  // title opens are still recorded.
  engine::Log::error(note + ": " + error);
  if (canvasManager* ui = canvas.get()) ui->setErrorNote(error, note);
}

void everythingDatabase::ReportError(const std::exception& e, const std::string& note) const {
  ReportError(std::string(e.what()), note);
}
