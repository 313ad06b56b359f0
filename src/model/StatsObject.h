#pragma once
// The component that binds an actor's scene object to its stats and turns
// incoming damage into health loss, experience and drain. Buff countdowns run
// as its routines.

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "model/buffOwner.h"

class Stats;
class EnemyStats;

namespace engine {
class Transform;
}

class StatsObject : public engine::Component, public buffOwner {
 public:
  virtual void resethpmp();
  virtual void takeDmgSetTarget(engine::Transform* /*hitter*/) {}
  virtual std::int64_t getKilledSkillPoint();
  virtual float getDrainRatio();
  virtual std::int64_t getExp(float dmg);
  virtual bool takeExp(std::int64_t exp);
  virtual float getcurrenthp();
  virtual void setcurrenthp(float n);
  virtual float gethpratio();
  virtual float getkiratio();
  virtual int modifyCurrentki(float dmg);
  virtual Stats* getStats() { return nullptr; }
  virtual void setStats(std::shared_ptr<Stats> /*stats*/) {}

  float getdef();
  float gethp();
  float getatk();
  float getki();
  float gethprecover();
  float getkirecover();
  float getatkspd();
  float getspd();
  float getcritrate();
  float getcritdmg();
  float gethit();
  float getdodge();
  float getcurrentki();
  void setcurrentki(float n);
  bool modifyCurrenthp(float dmg);

  // The damage left after defence.
  float takeDmgCombat(float dmg);
  float getDefRatio();

  // The actor's buff operations: those of another component of this object
  // that provides them (the actor's controller), else this component's own.
  buffOwner& buffActor();
  void removeBuff(const std::shared_ptr<buffv2>& b) override;
  void BuffApply(buffv2& b) override;
};

class EnemyStatsObject : public StatsObject {
 public:
  // Health only: monsters have no Ki to fill.
  void resethpmp() override;
  float getDrainRatio() override { return 0; }
  Stats* getStats() override;
  // Keeps enemy stats only; anything else leaves none.
  void setStats(std::shared_ptr<Stats> s) override;

  std::shared_ptr<EnemyStats> stats;
};
