/*
 * Holds killed monsters back for a fixed time and then calls reborn on them, with one timer per
 * kill. addEnemy appends a timer, update advances the unfinished ones, and a finished timer
 * empties its slot and moves havePassed on, so the slots before havePassed are spent. A map
 * change, heard through MapManager, drops the queue and shuts it until the change ends.
 */
#include "world/spawnEnemy.h"

#include "characters/EnemyControllerv3.h"
#include "engine/core/GameObject.h"
#include "game/everythingDatabase.h"
#include "toolbox/StaticToolConstants.h"
#include "toolbox/Timer.h"
#include "world/MapManager.h"
#include "world/Spawner.h"

spawnEnemy::spawnEnemy() = default;
spawnEnemy::~spawnEnemy() = default;

void spawnEnemy::awake() {
  enemySqw = gameObject().get<Spawner>();
  takeOrder = true;
}

// The map manager is beside the queue; it may wake after it.
void spawnEnemy::start() {
  subscribe(true);
  setEnabled(false);
}

void spawnEnemy::onDestroy() { subscribe(false); }

void spawnEnemy::subscribe(bool on) {
  auto* maps = gameObject().get<MapManager>();
  if (!maps && everythingDatabase::i) maps = everythingDatabase::i->map.get();
  if (!maps) return;
  if (on) {
    maps->startMapChange.subscribe(this, &spawnEnemy::startChangeMap);
    maps->endMapChange.subscribe(this, &spawnEnemy::endChangeMap);
  } else {
    maps->startMapChange.unsubscribe(this, &spawnEnemy::startChangeMap);
    maps->endMapChange.unsubscribe(this, &spawnEnemy::endChangeMap);
  }
}

void spawnEnemy::startChangeMap() {
  needSpawn.clear();
  takeOrder = false;
  havePassed = 0;
  doneTasktimes = 0;
}

void spawnEnemy::endChangeMap() { takeOrder = true; }

void spawnEnemy::addEnemy(EnemyControllerv3& enemy) {
  if (!takeOrder) return;
  const engine::Handle<EnemyControllerv3> who(&enemy);
  needSpawn.push_back(std::make_unique<Timer>(
      [this, who] {
        if (EnemyControllerv3* e = who.get()) e->reborn();
        // The timers share one cooldown and are walked in queue order, so the one that fires sits
        // at havePassed.
        needSpawn[static_cast<size_t>(havePassed)].reset();
        ++havePassed;
      },
      StaticTool::enemyRespawnCooldown));
  ++doneTasktimes;
}

void spawnEnemy::update() {
  // With 3 queued and 3 back, both counters return to 0 and the spent slots go, so the next kill
  // takes slot 0.
  if (havePassed == doneTasktimes) {
    havePassed = 0;
    doneTasktimes = 0;
    needSpawn.clear();
    setEnabled(false);
    return;
  }
  // A rebirth may queue again (a monster killed as it stands up): walk by
  // index against the live bound.
  for (int n = havePassed; n < doneTasktimes && n < static_cast<int>(needSpawn.size()); ++n)
    if (Timer* t = needSpawn[static_cast<size_t>(n)].get()) t->update();
}
