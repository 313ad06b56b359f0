#include "game/SaveLoadSystem.h"

#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "characters/PlayerStatsObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/everythingDatabase.h"
#include "ui/canvasManager.h"
#include "npc/NpcManager.h"
#include "npc/NpcStats.h"

namespace {

constexpr std::uint64_t kPopulationStream = 0x9e3779b97f4a7c15ull;

}  // namespace

void SaveLoadSystem::awake() {
  if (everythingDatabase* central = everythingDatabase::i) central->saveLoad = engine::Handle<SaveLoadSystem>(this);
}

void SaveLoadSystem::CreateNewChar(PlayerControllerv4& player, playerInitData* initData) {
  auto stats = CharacterStats::create<PlayerStats>();
  playerInitData drawn;
  stats->INIT(initData ? initData : &drawn);
  if (everythingDatabase* central = everythingDatabase::i) central->playerStats = stats;
  player.SetStats(stats);
  if (NpcManager* population = NpcManager::current()) {
    population->setPlayerRecord(stats);
    firstTimeEnter();
  }
}

void SaveLoadSystem::firstTimeEnter() {
  NpcManager* population = NpcManager::current();
  if (!population) return;
  // The population is drawn from a stream of its own (fixed by the game's
  // seed), so what the world draws afterwards does not hang on its size.
  engine::Random& random = engine::Random::shared();
  const std::mt19937_64 worldDraws = random.generator();
  random.generator().seed(random.seedValue() ^ kPopulationStream);
  population->charRelationShipInit();
  for (size_t n = 1; n < population->npcDatabase.size(); ++n)
    if (auto* npc = dynamic_cast<NpcStats*>(population->npcDatabase[n].get())) npc->INIT(nullptr);
  population->npcPositionInit();
  random.generator() = worldDraws;
  // The new world opens with its narration.
  if (const everythingDatabase* central = everythingDatabase::i)
    if (canvasManager* ui = central->canvas.get()) ui->playOpenDialogAfterLoad();
}
