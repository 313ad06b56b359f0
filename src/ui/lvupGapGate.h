#pragma once
// When the level-up gap panel may open. The panel holds the screen, and
// every actor holds still with it: opened in the middle of a fight it would
// stop the fight, and opened while a menu, a note or a talk is up it would
// stand over or under it. So a breakthrough's panel waits while the player
// fights or something else holds the screen: its rows are kept here and the
// panel opens once the way is clear. A later breakthrough replaces the one
// kept, as it rewrites a panel already shown; a kept one whose level is no
// longer the player's (a new life) is dropped.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "ui/canvasManager.h"

class lvupGapGate : public engine::Component {
 public:
  // The gate on the interface's object, made on first use.
  static lvupGapGate& of(canvasManager& ui);
  // Whether a breakthrough's panel must wait now: the player is in combat
  // or dead, or a panel, a menu, a note, a talk, the blocker or the map
  // transition holds the screen. A gap panel already shown never waits.
  static bool mustWait(const canvasManager& ui);
  // Keeps the rows of the player's breakthrough to `level` (replacing any
  // kept) until the way is clear, then opens the panel with them.
  void hold(std::vector<canvasManager::lvupRow> rows, std::shared_ptr<CharacterStats> player, int level);
  // Forgets what is kept: a newer panel opened at once.
  void drop();
  bool holding() const { return static_cast<bool>(wait_); }
  void onDisable() override { drop(); }

 private:
  engine::Routine openWhenClear();

  std::vector<canvasManager::lvupRow> rows_;
  std::weak_ptr<CharacterStats> player_;
  int level_ = 0;
  engine::RoutineHandle wait_;
};

// Opens the gap panel at once with the rows (the panel already built).
void openLvupGap(canvasManager& ui, std::vector<canvasManager::lvupRow> rows);
