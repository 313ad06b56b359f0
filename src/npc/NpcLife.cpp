// The NPC's life: level-ups with their glow, sitting down to cultivate,
// death with the storage ring it leaves, and the sale of spare gear.

#include "engine/core/GameObject.h"
#include "game/everythingDatabase.h"
#include "model/CharacterStats.h"
#include "model/Things.h"
#include "npc/NpcControllerv4.h"
#include "npc/NpcManager.h"
#include "npc/Team.h"
#include "skills/decoration.h"
#include "toolbox/auSObject.h"
#include "game/objectPool.h"
#include "ui/canvasManager.h"
#include "world/DropItem.h"

// ---- Experience --------------------------------------------------------------------

bool NpcControllerv4::takeExp(std::int64_t exp, bool /*center*/) {
  CharacterStats* stats = getAttachedStats();
  const int levelBefore = stats ? stats->lv : 0;
  if (!CharacterControllerv1::takeExp(exp, false)) return false;
  if (stats && stats->lv != levelBefore) {
    if (auSObject* emitter = objectPool::sharedI ? objectPool::sharedI->getAuSInPool() : nullptr)
      emitter->playAudioAtPos(transform().position(), "breakthrough", currentSfxVolume);
    if (decoration* glow = objectPool::sharedI ? objectPool::sharedI->getDecorationInPool() : nullptr) {
      engine::Transform* feetAt = getFeet();
      glow->decorationfollowas("LevelUp", feetAt ? feetAt : &transform(), 0.0f, 0.0f, 0.0f, kLevelUpOrder);
    }
    // The player's team box shows the new level.
    if (team) team->statusChanged(stats->teamIndex);
    updateEnergyBar();
  }
  checkBreakthroughInform();
  return true;
}

// ---- Cultivating -------------------------------------------------------------------

void NpcControllerv4::startCultivate() {
  // Alone and on no side, a cultivating NPC is left in peace.
  if (!isInTeam() && controllerType == 0) dmgImmune = true;
  CharacterControllerv1::startCultivate();
}

void NpcControllerv4::endCultivate() {
  dmgImmune = false;
  CharacterControllerv1::endCultivate();
}

// ---- Death -------------------------------------------------------------------------

void NpcControllerv4::startDie() {
  if (team) removeTeamMember(*this);
  if (npcManager) npcManager->removePlayerFromMap(*this);
  CharacterStats* stats = getAttachedStats();
  everythingDatabase* db = everythingDatabase::i;
  if (stats && db) db->goBackToRespawnPoint(*stats);
  if (!db || !db->isInEventMAP()) dropBelongings();
  if (engine::GameObject* holder = gameObject().child(11)) holder->setActive(false);
  if (!IsAvailable()) JobInterupted("DIED");
  CharacterControllerv1::startDie();
}

// The drop is taken from its pool before anything is packed: with the pool
// empty the NPC keeps its belongings.
void NpcControllerv4::dropBelongings() {
  CharacterStats* stats = getAttachedStats();
  DropItem* drop = objectPool::sharedI ? objectPool::sharedI->getDropItemInPool() : nullptr;
  if (!stats || !drop) return;
  std::shared_ptr<Things> ring = stats->toStoreRing();
  if (!ring) {
    drop->setDisable();
    return;
  }
  engine::Transform* feetAt = getFeet();
  drop->initDropItem(feetAt ? feetAt->position() : transform().position(), dmgForce.x > 0.0f ? 1.0f : -1.0f, ring);
}

// ---- Selling -----------------------------------------------------------------------

engine::Routine NpcControllerv4::sellItems() {
  while (true) {
    co_await engine::seconds(static_cast<float>(drawWhole(kSellWaitMin, kSellWaitMax)));
    const canvasManager* ui = everythingDatabase::i ? everythingDatabase::i->canvas.get() : nullptr;
    if (ui && ui->onUIBool) continue;
    if (CharacterStats* stats = getAttachedStats()) stats->QuickSell();
  }
}
