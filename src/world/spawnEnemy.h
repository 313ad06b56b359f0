#pragma once
// The respawn queue beside the spawner: each killed common monster gets a
// timer of StaticTool::enemyRespawnCooldown seconds, advanced every frame
// while the queue is enabled; the monsters come back in the order they
// died. The queue takes no kills while a map changes and forgets the
// waiting ones when a change begins; it disables itself once every queued
// monster is back.

#include <memory>
#include <vector>

#include "engine/core/Component.h"

class EnemyControllerv3;
class Spawner;
class Timer;

class spawnEnemy : public engine::Component {
 public:
  spawnEnemy();
  ~spawnEnemy() override;

  engine::Handle<Spawner> enemySqw;
  // One timer per queued monster; an entry becomes none once used.
  std::vector<std::unique_ptr<Timer>> needSpawn;
  // How many queued monsters have come back, and how many were queued.
  int havePassed = 0;
  int doneTasktimes = 0;
  // The queue accepts monsters.
  bool takeOrder = true;

  // Queues a rebirth (only while `takeOrder`).
  void addEnemy(EnemyControllerv3& enemy);
  void startChangeMap();
  void endChangeMap();

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  void subscribe(bool on);
};
