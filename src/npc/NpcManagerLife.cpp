// Start-up of the manager and its hooks to the calendar, the map changes,
// the dialogue, the interface and the player.
#include "characters/PlayerControllerv4.h"
#include "engine/core/GameObject.h"
#include "game/everythingDatabase.h"
#include "npc/NpcManager.h"
#include "npc/Team.h"
#include "toolbox/Timer.h"
#include "ui/canvasManager.h"
#include "world/DialogManagerv2.h"
#include "world/MapManager.h"
#include "world/worldTimer.h"

void NpcManager::awake() {
  if (auto* central = gameObject().get<everythingDatabase>()) central->npcManager = this;
}

void NpcManager::onDestroy() {
  if (everythingDatabase::i && everythingDatabase::i->npcManager.get() == this) everythingDatabase::i->npcManager.reset();
}

void NpcManager::hearYearEnd() {
  // Subscribing twice keeps one subscription.
  if (worldTimer* clock = gameObject().get<worldTimer>()) clock->endAyear.subscribe(this, &NpcManager::npcDistribute);
}

void NpcManager::onEnable() {
  hearYearEnd();
  if (MapManager* maps = gameObject().get<MapManager>(); maps && map.empty()) map = maps->map;
  startRoutine(waitForResource(), "waitForResource");
}

// The start comes after every component of the central object was added, so
// a calendar added after the manager is found here.
void NpcManager::start() { hearYearEnd(); }

void NpcManager::onDisable() {
  if (worldTimer* clock = gameObject().get<worldTimer>()) clock->endAyear.unsubscribe(this, &NpcManager::npcDistribute);
  unsubscribeWorld();
}

// The pause between two approaches to the player runs by the physics step.
void NpcManager::fixedUpdate() {
  if (playerAskTimer) playerAskTimer->update();
}

engine::Routine NpcManager::waitForResource() {
  while (!DialogManagerv2::ins) co_await engine::nextFrame();
  while (!mapListed_) co_await engine::seconds(0.1f);
  subscribeWorld();
  StartAssigningNPC();
}

void NpcManager::subscribeWorld() {
  everythingDatabase* central = everythingDatabase::i;
  if (PlayerControllerv4* player = central ? central->getPlayer() : nullptr) {
    player->playerDiedEnd.subscribe(this, &NpcManager::playerDied);
    player->onPvp.subscribe(this, &NpcManager::stopAssigningNPC);
    player->offPvp.subscribe(this, &NpcManager::StartAssigningNPC);
  }
  if (DialogManagerv2* dialog = DialogManagerv2::ins) {
    dialog->onDialog.subscribe(this, &NpcManager::stopAssigningNPC);
    dialog->offDialog.subscribe(this, &NpcManager::StartAssigningNPC);
  }
  if (canvasManager* ui = central ? central->canvas.get() : nullptr) {
    ui->onUI.subscribe(this, &NpcManager::stopAssigningNPC);
    ui->offUI.subscribe(this, &NpcManager::StartAssigningNPC);
  }
  if (MapManager* maps = gameObject().get<MapManager>()) {
    maps->startMapChange.subscribe(this, &NpcManager::emptyBusyPairs);
    maps->startMapChange.subscribe(this, &NpcManager::MapChangeStart);
    maps->endMapChange.subscribe(this, &NpcManager::MapChangeEnd);
  }
  subscribed_ = true;
}

void NpcManager::unsubscribeWorld() {
  if (!subscribed_) return;
  subscribed_ = false;
  everythingDatabase* central = everythingDatabase::i;
  if (PlayerControllerv4* player = central ? central->getPlayer() : nullptr) {
    player->playerDiedEnd.unsubscribe(this, &NpcManager::playerDied);
    player->onPvp.unsubscribe(this, &NpcManager::stopAssigningNPC);
    player->offPvp.unsubscribe(this, &NpcManager::StartAssigningNPC);
  }
  if (DialogManagerv2* dialog = DialogManagerv2::ins) {
    dialog->onDialog.unsubscribe(this, &NpcManager::stopAssigningNPC);
    dialog->offDialog.unsubscribe(this, &NpcManager::StartAssigningNPC);
  }
  if (canvasManager* ui = central ? central->canvas.get() : nullptr) {
    ui->onUI.unsubscribe(this, &NpcManager::stopAssigningNPC);
    ui->offUI.unsubscribe(this, &NpcManager::StartAssigningNPC);
  }
  if (MapManager* maps = gameObject().get<MapManager>()) {
    maps->startMapChange.unsubscribe(this, &NpcManager::emptyBusyPairs);
    maps->startMapChange.unsubscribe(this, &NpcManager::MapChangeStart);
    maps->endMapChange.unsubscribe(this, &NpcManager::MapChangeEnd);
  }
}

void NpcManager::MapChangeStart() {
  stopAssigningNPC();
  teamInMap.clear();
  // A team fight does not follow the player to the next map: its teams
  // (the player's goes along) leave it.
  if (teamFightCo.running()) {
    teamFightCo.stop();
    for (const std::shared_ptr<Team>& side : {pt, et})
      if (side && side->inTeamFight) side->endTeamFight();
  }
  teamFightRuns_ = false;
}

void NpcManager::MapChangeEnd() {
  setupSafePoint();
  StartAssigningNPC();
}
