/*
 * Holds back a level-up panel until the screen is clear. hold() stores the rows and starts one
 * waiting routine, which polls mustWait() and then hands the rows to openLvupGap(); drop() cancels
 * both. Rows, player and level are members, so the routine uses whatever was stored last.
 */
#include "ui/lvupGapGate.h"

#include <utility>

#include "characters/PlayerControllerv4.h"
#include "engine/core/GameObject.h"
#include "model/CharacterStats.h"
#include "world/DialogManagerv2.h"

namespace {

bool anyChildShown(const engine::GameObject* holder) {
  if (!holder) return false;
  for (int n = 0; n < holder->childCount(); ++n) {
    const engine::GameObject* child = holder->child(n);
    if (child->activeInHierarchy() && !child->isDestroying()) return true;
  }
  return false;
}

}  // namespace

lvupGapGate& lvupGapGate::of(canvasManager& ui) {
  engine::GameObject& host = ui.gameObject();
  if (lvupGapGate* gate = host.get<lvupGapGate>()) return *gate;
  return *host.add<lvupGapGate>();
}

bool lvupGapGate::mustWait(const canvasManager& ui) {
  // Comes first: a shown panel holds the screen itself, and the tests below could make its own
  // update wait.
  if (ui.lvupGapShown()) return false;
  if (const PlayerControllerv4* player = ui.player.get())
    if (player->inCombat || player->isDied) return true;
  if (ui.onUIBool) return true;
  if (DialogManagerv2::ins && DialogManagerv2::ins->isOnDialog) return true;
  if (const engine::GameObject* blocker = ui.DontTouchPanel.get(); blocker && blocker->activeSelf()) return true;
  return ui.transitionShown() || anyChildShown(ui.noteHolder.get());
}

void lvupGapGate::hold(std::vector<canvasManager::lvupRow> rows, std::shared_ptr<CharacterStats> player, int level) {
  rows_ = std::move(rows);
  player_ = player;
  level_ = level;
  // A wait already running is kept and finds the new values: hold() for level 5, then 6, opens
  // once, with the rows of 6.
  if (!wait_) wait_ = startRoutine(openWhenClear(), "lvupGapGate");
}

void lvupGapGate::drop() {
  wait_.stop();
  rows_.clear();
}

engine::Routine lvupGapGate::openWhenClear() {
  canvasManager* ui = gameObject().get<canvasManager>();
  if (!ui) co_return;
  auto clear = engine::until([ui] { return !mustWait(*ui); });
  co_await clear;
  std::vector<canvasManager::lvupRow> rows = std::move(rows_);
  rows_.clear();
  // The weak pointer does not keep the stats alive during the wait. Rows held for level 7 are
  // discarded if lv is 8 by now.
  const std::shared_ptr<CharacterStats> kept = player_.lock();
  // The life it was kept for is over, or the player is another one now.
  if (!kept || kept != ui->playerStats || kept->lv != level_) co_return;
  openLvupGap(*ui, std::move(rows));
}
