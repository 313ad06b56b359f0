#include "characters/obeliskController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/WorldText.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolTables.h"
#include "toolbox/StaticToolText.h"
#include "toolbox/StaticToolFormulas.h"
#include "world/reward.h"
#include "world/taskv2.h"

obeliskController* obeliskController::ishared = nullptr;

namespace {

// The name label's place among the stone's children.
constexpr int kNameChild = 4;

}  // namespace

void obeliskController::awake() { ishared = this; }

void obeliskController::start() {
  linkTalk();
  updateName();
}

void obeliskController::onDestroy() {
  if (ishared == this) ishared = nullptr;
}

void obeliskController::linkTalk() {
  // The talk's second choice is the offer of the next round.
  if (!obeliskMission || obeliskMission->linkedTasks.size() < 2) return;
  std::shared_ptr<taskv2>& linked = obeliskMission->linkedTasks[1];
  if (!dynamic_cast<const obeliskTask*>(linked.get())) return;
  // The offer is this tower's own: the asset it came from stays as it was.
  linked = linked->copy();
  static_cast<obeliskTask&>(*linked).obelisk = this;
}

void obeliskController::setObelisk(std::int32_t nextRound, std::int32_t level) {
  round = nextRound;
  towerLv = level;
  updateName();
}

void obeliskController::updateName() {
  engine::GameObject& self = gameObject();
  engine::GameObject* label = self.childCount() > kNameChild ? self.child(kNameChild) : nullptr;
  engine::WorldText* text = label ? label->get<engine::WorldText>() : nullptr;
  if (!text) return;
  const std::string level = StaticTool::coloring("Lv" + std::to_string(towerLv), StaticTool::getStringLvColor(towerLv));
  const engine::Handle<engine::WorldText> shown(text);
  StaticTool::setLocalOnText("UI", "runestone", this, [shown, level](const std::string& name) {
    if (engine::WorldText* t = shown.get()) t->setText(level + " " + StaticTool::coloring(name, StaticTool::hpcolor));
  });
}

std::int32_t obeliskController::calculateLv() {
  lv = round * 2 + 5;
  return lv;
}

std::int32_t obeliskController::calculateAmount() {
  enemyCount = calculateLv() * 5 + 10;
  return enemyCount;
}

::reward obeliskController::calculateReward() {
  ::reward prize;
  prize.gold = enemyCount * StaticTool::getEnemyRewardGold(lv, false) / 5;
  prize.exp = enemyCount * StaticTool::getEnemyRewardExp(lv, false) / 2;
  if (win) win->reward = std::make_unique<::reward>(prize);
  return prize;
}

void obeliskController::startObelisk() {
  calculateAmount();
  calculateReward();
  engine::Log::info("The rune-stone's defence round " + std::to_string(round + 1) + " (" + std::to_string(enemyCount) +
                    " attackers of level " + std::to_string(lv) +
                    ") was asked for; rune-stone defence rounds are not in the game yet");
}
