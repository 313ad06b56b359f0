#pragma once
// The game's clock, on the central game object for the whole run: one game
// day passes per second of game time, 30 days a month, 12 months a year. It
// raises `endAday` every day, `endAmonth` every 30 days, `weatherChange` at
// the starts of months 3, 6, 9 and 12 and after every map load, and
// `endAyear` every 12 months; at a year's end in the order day, month, year.
//
// The clock stands still while a map loads, while a dialog is open, while a
// map event runs and while the interface holds the world still (the
// character menu, a panel). Every restart begins a fresh second, so the part of a
// second that had passed before a stop is lost.

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "world/WorldTime.h"
#include "world/yearSource.h"

class DialogManagerv2;
class MapManager;

class worldTimer : public yearSource {
 public:
  WorldTime time;
  engine::Event<> endAyear;
  engine::Event<> endAmonth;
  engine::Event<> endAday;
  engine::Event<> weatherChange;

  std::int32_t getYear() const { return time.getYear(); }
  std::int32_t getMonth() const { return time.getMonth(); }
  std::int32_t getDay() const { return time.getDay(); }
  std::int32_t getCurrentYear() const override { return getYear(); }
  bool isRunning() const { return tick_.running(); }

  // Hooks the clock to the map changes and the dialogs once they exist; the
  // clock itself does not start here.
  void initWorldTimer();
  // Starts the clock afresh, unless a dialog is open, a map event runs or a
  // map is loading.
  void continueTimer();
  void stopTimer();
  // A new map stands: the weather is chosen again.
  void mapChanged();
  // Takes a loaded date and shows it.
  void loadTime(WorldTime loaded);

  void awake() override;
  void onDestroy() override;

 private:
  engine::Routine TimePassing();
  engine::Routine waitForResource();
  // One day: the events of its end, in order.
  void passOneDay();
  void unsubscribeAll();

  engine::RoutineHandle tick_;
  engine::Handle<MapManager> maps_;
  engine::Handle<DialogManagerv2> dialogs_;
};
