/*
 * Turns seconds of game time into calendar days and raises the events at the end of each day,
 * month and year. A routine waits for the map manager and then for the dialog manager, and hooks
 * the stop and continue handlers to their events. Those handlers share one ticking routine,
 * `tick_`, which is stopped before it is started again, so two never count at once. Both managers
 * are kept as handles so that destruction can take the hooks off.
 */
#include "world/worldTimer.h"

#include "engine/core/GameObject.h"
#include "game/everythingDatabase.h"
#include "toolbox/StaticToolConstants.h"
#include "ui/canvasManager.h"
#include "world/DialogManagerv2.h"
#include "world/MapManager.h"

namespace {

MapManager* mapManager() {
  const everythingDatabase* central = everythingDatabase::i;
  return central ? central->map.get() : nullptr;
}

// Without a central object or a canvas the world counts as not held, so the clock can run without
// an interface.
bool worldHeld() {
  const everythingDatabase* central = everythingDatabase::i;
  const canvasManager* ui = central ? central->canvas.get() : nullptr;
  return ui && ui->getUIOn();
}

}  // namespace

void worldTimer::awake() {
  // The records that stamp the year read it through the central object.
  if (everythingDatabase* central = everythingDatabase::i) central->calendar = engine::Handle<yearSource>(this);
}

void worldTimer::onDestroy() {
  stopTimer();
  unsubscribeAll();
}

void worldTimer::initWorldTimer() { startRoutine(waitForResource(), "waitForResource"); }

engine::Routine worldTimer::waitForResource() {
  while (!mapManager()) co_await engine::nextFrame();
  MapManager* maps = mapManager();
  maps_ = engine::Handle<MapManager>(maps);
  // Each handler is taken off before it is put on, so a second `initWorldTimer` does not leave it
  // subscribed twice.
  maps->startMapChange.unsubscribe(this, &worldTimer::stopTimer);
  maps->startMapChange.subscribe(this, &worldTimer::stopTimer);
  maps->endMapChange.unsubscribe(this, &worldTimer::continueTimer);
  maps->endMapChange.subscribe(this, &worldTimer::continueTimer);
  maps->endMapChange.unsubscribe(this, &worldTimer::mapChanged);
  maps->endMapChange.subscribe(this, &worldTimer::mapChanged);

  while (!DialogManagerv2::ins) co_await engine::nextFrame();
  DialogManagerv2* dialogs = DialogManagerv2::ins;
  dialogs_ = engine::Handle<DialogManagerv2>(dialogs);
  dialogs->onDialog.unsubscribe(this, &worldTimer::stopTimer);
  dialogs->onDialog.subscribe(this, &worldTimer::stopTimer);
  dialogs->offDialog.unsubscribe(this, &worldTimer::continueTimer);
  dialogs->offDialog.subscribe(this, &worldTimer::continueTimer);
}

void worldTimer::unsubscribeAll() {
  // A handle is still empty if destruction comes while `waitForResource` is waiting for that
  // manager.
  if (MapManager* maps = maps_.get()) {
    maps->startMapChange.unsubscribe(this, &worldTimer::stopTimer);
    maps->endMapChange.unsubscribe(this, &worldTimer::continueTimer);
    maps->endMapChange.unsubscribe(this, &worldTimer::mapChanged);
  }
  if (DialogManagerv2* dialogs = dialogs_.get()) {
    dialogs->onDialog.unsubscribe(this, &worldTimer::stopTimer);
    dialogs->offDialog.unsubscribe(this, &worldTimer::continueTimer);
  }
  maps_.reset();
  dialogs_.reset();
}

void worldTimer::continueTimer() {
  // Asked here too, because a map change can end while a dialog is still open.
  if (DialogManagerv2::ins && DialogManagerv2::ins->isOnDialog) return;
  if (const everythingDatabase* central = everythingDatabase::i; central && central->currentGameEvent != 0) return;
  // Nor behind the loading screen: the map's end of loading starts it.
  if (const everythingDatabase* central = everythingDatabase::i; central && !central->mapLoaded)
    if (const MapManager* maps = central->map.get(); maps && maps->isLoading()) return;
  stopTimer();
  tick_ = startRoutine(TimePassing(), "TimePassing");
}

void worldTimer::stopTimer() { tick_.stop(); }

void worldTimer::mapChanged() { weatherChange.raise(); }

void worldTimer::loadTime(WorldTime loaded) {
  time = loaded;
  if (const everythingDatabase* central = everythingDatabase::i)
    if (canvasManager* ui = central->canvas.get()) ui->updateTimeUI();
}

engine::Routine worldTimer::TimePassing() {
  if (!StaticTool::timePassing) co_return;
  while (true) {
    // The hold is looked at only once the second is over, so a panel opened and closed within it
    // delays nothing.
    co_await engine::seconds(1.0f);
    // The interface holds the world still (the character menu, a panel, the
    // death note): the calendar with it. Afterwards a fresh second begins.
    if (worldHeld()) {
      co_await engine::until([] { return !worldHeld(); });
      continue;
    }
    passOneDay();
  }
}

void worldTimer::passOneDay() {
  time.currentTime += 1.0f;
  if (time.checkNextDay()) endAday.raise();
  // Weather and year are checked only at a month's end; on other days `endAday` is the only event
  // that can be raised.
  if (!time.checkNextMonth()) return;
  endAmonth.raise();
  if (time.checkWeatherChange()) weatherChange.raise();
  if (time.checkNextyear()) endAyear.raise();
}
