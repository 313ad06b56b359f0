#include "game/SaveLoadSystem.h"

#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "characters/PlayerStatsObject.h"
#include "engine/core/GameObject.h"
#include "game/everythingDatabase.h"

void SaveLoadSystem::awake() {
  if (everythingDatabase* central = everythingDatabase::i) central->saveLoad = engine::Handle<SaveLoadSystem>(this);
}

void SaveLoadSystem::CreateNewChar(PlayerControllerv4& player, playerInitData* initData) {
  auto stats = CharacterStats::create<PlayerStats>();
  playerInitData drawn;
  stats->INIT(initData ? initData : &drawn);
  if (everythingDatabase* central = everythingDatabase::i) central->playerStats = stats;
  player.SetStats(stats);
}
