/*
 * Shared helpers for bracket events: choosing opponents by level, putting buttons on the event
 * overlay, and sending the player into the next round. Maps are copied before they are scheduled
 * or given an opponent, so the source map keeps its own state. Helpers that reach the overlay do
 * nothing when there is none.
 */
#include "world/bracketRounds.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "game/everythingDatabase.h"
#include "model/CharacterStats.h"
#include "npc/NpcManager.h"
#include "panels/GameEventUI.h"
#include "world/MapObject.h"
#include "world/taskv2.h"

namespace bracketRounds {

std::vector<std::shared_ptr<CharacterStats>> population() {
  const NpcManager* manager = NpcManager::current();
  return manager ? manager->npcDatabase : std::vector<std::shared_ptr<CharacterStats>>{};
}

// The range is `low` up to but not including `high`. For 10 to 20, level 15 scores 0, level 20
// scores 1 and level 7 scores 3, so they sort in that order; equal scores keep their earlier
// order.
void nearestOutsideFirst(std::vector<std::shared_ptr<CharacterStats>>& pool, int low, int high) {
  const auto outside = [low, high](const CharacterStats& c) {
    if (c.lv < low) return low - c.lv;
    if (c.lv >= high) return c.lv - high + 1;
    return 0;
  };
  std::stable_sort(pool.begin(), pool.end(),
                   [&](const auto& a, const auto& b) { return outside(*a) < outside(*b); });
}

void onOverlay(const std::function<void(GameEventUI&)>& act) {
  if (GameEventUI* ui = GameEventUI::i) act(*ui);
}

void confirmOnOverlay() {
  onOverlay([](GameEventUI& ui) {
    const engine::Handle<GameEventUI> self(&ui);
    ui.addButton("confirm", [self] {
      if (GameEventUI* u = self.get()) u->confirmPressed();
    });
  });
}

std::shared_ptr<MapObject> openBracket(GameEventUI& ui, const MapObject& map) {
  auto copy = std::make_shared<MapObject>(map);
  ui.scheduleAnEvent(copy);
  ui.resetBracket();
  return copy;
}

engine::Routine offerEnter() {
  const engine::Handle<GameEventUI> overlay(GameEventUI::i);
  if (GameEventUI* ui = overlay.get()) ui->addButton("none", nullptr);
  co_await engine::nextFrame();
  // The overlay may have gone during the awaited frame, so it is looked up again.
  if (GameEventUI* now = overlay.get())
    now->addButton("enter", [overlay] {
      if (GameEventUI* u = overlay.get()) u->enterPressed();
    });
}

bool enterNextRound(TaskEvent& task, std::int32_t opponent, const std::string& what) {
  everythingDatabase* db = everythingDatabase::i;
  if (!db) return false;
  const std::shared_ptr<MapObject> host = db->setUpNextRound(static_cast<int>(task.eventType));
  if (!host) {
    engine::Log::error("No map hosts the " + what + "'s next round");
    return false;
  }
  auto copy = std::make_shared<MapObject>(*host);
  copy->setEventParticipant({opponent});
  // Set only once a host is found; both failing returns leave the task untouched.
  task.entered = true;
  db->EnterEventMap(std::move(copy));
  return true;
}

}  // namespace bracketRounds
