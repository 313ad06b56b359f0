#pragma once
// The kinds of monster beyond the plain walker and flyer: each is the enemy
// controller with some monster states, control states, contacts and its
// start-up replaced. Remember that the control state's doing step runs twice
// every physics step, so per-step amounts below act twice.
//
//   FlyingEnemyChaseController  flies at a player it feels, bites on contact, flies home
//   swimingFowardEnemy          swims its stretch, dashes forward and bites
//   SwimmingUpEnemy             leaps straight up out of the water
//   WalkingShootEnemyController holds its post and shoots at a player it feels
//   WalkingActiveAtkController  charges a player it feels and walks back to its post
//   StandingEnemyController     stands, turns every 4 s, attacks in reach
//   standingShootEnemy          stands and faces its target
//   StandingStillEnemy          stands idle, faces a near target and flinches
//   bosswalkEnemy, bossstandingEnemy (EnemyBosses.h)

#include <cstdint>
#include <string>

#include "characters/WalkingEnemyController.h"

namespace engine {
class Collider2D;
}

class FlyingEnemyChaseController : public FlyingEnemyController {
 public:
  static constexpr float kArrive = 0.5f;
  static constexpr float kKeepBiting = 1.5f;

  engine::Vec3 offset{};
  engine::Vec3 veclocity{};
  bool isBackToOrigin = false;

  void onTriggerEnter2D(engine::Collider2D& other) override;
  void onTriggerExit2D(engine::Collider2D& other) override;
  void startwander() override;
  void wandering() override;
  void startpathfind() override;
  void pathfinding() override;
  void endpathfind() override;
  void startmonsteratk() override;
  void monsteratking() override;
  void doingIdle() override;
  void startMove() override;
  void doingMove() override;
  void startAtk() override;
  void doingAtk() override;
  void endAtk() override;

 protected:
  void startUp() override;

 private:
  // Turns to fly the new way (the test reads the old heading).
  void headFor(engine::Vec3 d);
};

class SwimmingEnemy : public WalkingEnemyController {
 public:
  // Ray length above the water's surface.
  static constexpr float kAboveSurface = 6.0f;

  float timeslice = 0.0f;
  float duration = 3.0f;
  bool done = false;
  // The layers a swimmer sees its prey on (the scene's choice).
  std::uint32_t targetMask = 0;
  int randCheck = 0;

  void reborn() override;
  void startDie() override;
  void endDiedFall() override;
  void doingHurt() override;
  void startwander() override;
  void wandering() override;
  void endwander() override {}

 protected:
  void startUp() override;
  // Reach of the detection rays: the water's surface above, plus 6.
  void measureReach();
};

class swimingFowardEnemy : public SwimmingEnemy {
 public:
  static constexpr float kDashSpd = 80.0f;
  static constexpr float kCruiseSpd = 20.0f;
  static constexpr float kTurnAt = 0.6f;

  void startmonsteratk() override;
  void monsteratking() override;
  void endmonsteratk() override;
  void startAtk() override;
  void doingAtk() override;
  void endAtk() override;
  void onTriggerEnter2D(engine::Collider2D& other) override;
};

class SwimmingUpEnemy : public SwimmingEnemy {
 public:
  static constexpr float kHitLeapRate = 0.5f;
  static constexpr float kHitHold = 0.7f;

  engine::Vec3 atkPos{};
  engine::Vec3 atkDes{};

  void startmonsteratk() override;
  void monsteratking() override;
  void endmonsteratk() override;
  void startAtk() override;
  void doingAtk() override;
  void endAtk() override;
  void startHurt() override;
  void doingHurt() override;
  void onTriggerEnter2D(engine::Collider2D& other) override;

 private:
  void placeAt(engine::Vec3 p);
};

class WalkingShootEnemyController : public WalkingEnemyController {
 public:
  static constexpr float kHeightReach = 1.5f;

  void onTriggerEnter2D(engine::Collider2D& other) override;
  void onTriggerExit2D(engine::Collider2D& other) override;
  void pathfinding() override;
  void monsteratking() override;
};

class WalkingActiveAtkController : public WalkingShootEnemyController {
 public:
  static constexpr float kChaseSpeedUp = 16.0f;

  std::uint32_t runTimeGroundLayer = 0;
  float yOffset = 10.0f;
  bool isBackOrigin = false;
  // The chase's speed-up is under way (the first state change at start-up
  // leaves a pathfind that never sped up).
  bool spedUp = false;

  void onTriggerExit2D(engine::Collider2D&) override {}
  void startpathfind() override;
  void pathfinding() override;
  void endpathfind() override;
  void startmonsteratk() override;
  void monsteratking() override;

 protected:
  void startUp() override;
};

class StandingEnemyController : public EnemyControllerv3 {
 public:
  static constexpr float kTurnEvery = 4.0f;
  static constexpr float kColliderOffAt = 0.8f;

  float countdown = kTurnEvery;

  void setInputX(float) override { inputX = 0.0f; }
  void pathfinding() override;
  void wandering() override;
  engine::Routine diedTimer() override;
};

class standingShootEnemy : public StandingEnemyController {
 public:
  void wandering() override;
  void monsteratking() override;

 protected:
  void startUp() override;
};

class StandingStillEnemy : public StandingEnemyController {
 public:
  static constexpr float kFaceWithin = 5.0f;

  void startwander() override;
  void wandering() override;
  void doingIdle() override;
  void doingHurt() override;

 protected:
  void startUp() override;
};
