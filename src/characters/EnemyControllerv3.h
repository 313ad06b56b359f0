#pragma once
// A monster on the map: an actor straight on the root of the controller
// chain, set up from its kind's record with a fresh copy of enemy stats. For
// now it stands where it is put; it can be targeted, hit, netted and killed.

#include "actors/stillController.h"
#include "characters/enemyData.h"

class EnemyStats;
class EnemyStatsObject;

class EnemyControllerv3 : public stillController {
 public:
  // The record the enemy was set up from.
  enemyData enemyDa;
  // A capture net is at work on this enemy.
  bool beingCaught = false;

  // Fresh enemy stats from the record, handed to the controller.
  void normalSetup(const enemyData& data);
  StatsObject* getStats() override;
  EnemyStats* getEnemyStats();

};
