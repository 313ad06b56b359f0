/*
 * Gives a task its default behaviour and holds the bodies of three small kinds: the obelisk
 * purchase, the breakthrough talk and the shop list. A copy is cloned by the derived class and
 * then set up, so set-up may overwrite type fields that came with the copied content. In the
 * purchase, `getDict` works out the price and keeps it in `upgradeGold`, and a yes then charges
 * that kept amount, so the placeholders have to be read before the answer. The level comes from
 * the shared obelisk, or is 1 while there is none.
 */
#include "world/taskv2.h"

#include "npc/NpcControllerv4.h"

#include <algorithm>

#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "characters/obeliskController.h"
#include "engine/core/Log.h"
#include "model/Things.h"
#include "npc/NpcControllerv4.h"
#include "toolbox/StaticToolConstants.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolFormulas.h"
#include "toolbox/StaticToolTables.h"

// ---- Dialog -----------------------------------------------------------------------

std::string Dialog::getLine(int i) const {
  // The sign is tested before the cast, since -1 as a `size_t` would be a huge index.
  if (i < 0 || i >= getSize()) return {};
  return dialogL[static_cast<size_t>(i)];
}

void Dialog::print() const {
  for (const std::string& line : dialogL) engine::Log::info(line);
}

// ---- taskv2 -----------------------------------------------------------------------

std::shared_ptr<taskv2> taskv2::copy() const {
  std::shared_ptr<taskv2> fresh = cloneBare();
  fresh->setUp();
  return fresh;
}

void taskv2::action(parentController2D*, parentController2D*) {}
bool taskv2::needNewDict(int) const { return true; }

void taskv2::setUp() {
  // Replaces whatever the copied fields held; a class that must keep its asset's types overrides
  // this, as `taskNormal` does.
  interactiontype = interactionType::option;
  tasktype = TaskType::init;
}

TalkOutcome taskv2::forceTalk(parentController2D*, PlayerControllerv4*) { return {false, false}; }
TalkOutcome taskv2::endTaskTalkingYes(parentController2D*, PlayerControllerv4*) { return {true, true}; }
TalkOutcome taskv2::endTaskTalkingNo(parentController2D*, PlayerControllerv4*) { return {true, true}; }
void taskv2::rewarding(parentController2D*, PlayerControllerv4*) {}
TaskDict taskv2::getDict(int) const { return {}; }

// ---- taskBuy ----------------------------------------------------------------------

namespace {

int sharedObeliskLevel() { return obeliskController::ishared ? obeliskController::ishared->towerLv : 1; }

}  // namespace

void taskBuy::setUp() { interactiontype = interactionType::yesnotalk; }

const Dialog* taskBuy::getDialog() const {
  if (buyType != taskBuyType::upgradeObelisk) return nullptr;
  // Points into this task, so the result is good only while the task lives.
  return sharedObeliskLevel() >= StaticTool::maxLv ? &subDialog : &dialog;
}

// At tower level 1 the price is 70 times the reward gold of level 6.
std::int64_t taskBuy::priceFor(int towerLv) { return StaticTool::getEnemyRewardGold(towerLv + 5, false) * 70; }

TaskDict taskBuy::getDict(int) const {
  if (buyType != taskBuyType::upgradeObelisk) return {};
  const int towerLv = sharedObeliskLevel();
  upgradeGold = priceFor(towerLv);
  // The text is made from a float and may be rounded; the charge uses the exact integer.
  return {{"price", StaticTool::numBeautify(static_cast<float>(upgradeGold), 4)},
          {"lv", StaticTool::coloring(std::to_string(towerLv + 1), StaticTool::atkColor)}};
}

void taskBuy::upgradeObelisk(PlayerControllerv4* player) {
  if (!player || !player->stats) return;
  PlayerStats& stats = *player->stats;
  if (!stats.checkEnoughGold(upgradeGold)) {
    engine::Log::info("Not enough gold to upgrade the obelisk: " + std::to_string(upgradeGold) + " asked");
    return;
  }
  // The check above comes first, so a refused purchase leaves the gold, the stats and the tower
  // level as they were.
  stats.takeGold(-upgradeGold);
  stats.upgradeObelisk();
  if (obeliskController::ishared) obeliskController::ishared->towerLv += 1;
}

TalkOutcome taskBuy::endTaskTalkingYes(parentController2D*, PlayerControllerv4* player) {
  if (buyType == taskBuyType::upgradeObelisk) upgradeObelisk(player);
  return {true, true};
}

// ---- taskBreakthroughTalk ------------------------------------------------------------

void taskBreakthroughTalk::setUp() { interactiontype = interactionType::action; }

void taskBreakthroughTalk::action(parentController2D* speaker, parentController2D*) {
  // The cast gives null for a null speaker as well as for one that is no NPC.
  auto* npc = dynamic_cast<NpcControllerv4*>(speaker);
  if (!npc) return;
  switch (breakTalkType) {
    case breakthroughtalkType::confirm: npc->okBreakThrough(); break;
    case breakthroughtalkType::inform: npc->endBreakthroughMeetup(); break;
    case breakthroughtalkType::no: break;
  }
}

// ---- TaskShop ---------------------------------------------------------------------

std::vector<shopItem> TaskShop::getShopList() const {
  std::vector<shopItem> sorted = shopList;
  std::stable_sort(sorted.begin(), sorted.end(), [](const shopItem& a, const shopItem& b) {
    // An entry without an item counts as level 0: levels 5, none, 2 come out as none, 2, 5.
    const int la = a.item ? a.item->reqlv : 0;
    const int lb = b.item ? b.item->reqlv : 0;
    return la < lb;
  });
  return sorted;
}
