#pragma once
// The controller of a character or pet that moves over the 2D world: it runs
// the physics step, follows the platform the body stands in or on (ordinary
// ground, bridge, ice, swamp, water surface, under water), passes through
// one-way ground, flies on the mount, counts jumps, keeps the actor inside the
// map and pays the running Ki costs of switched-on skills. The body component
// (`CharacterController2D`) probes the ground and reports what it touches.
//
// The platform layer is a state machine of its own: each platform state has a
// start, a doing step (every physics step) and an end.

#include <cstdint>
#include <memory>
#include <vector>

#include "actors/FlagValue.h"
#include "actors/kiConsumeSource.h"
#include "actors/parentController2D.h"

class CharacterController2D;
namespace engine {
class BoxCollider2D;
}

enum class PlatformState : std::int32_t {
  outOfAnyPlat = 0,
  onBridge = 1,
  onIce = 2,
  onSwamp = 3,
  onWaterSuface = 4,
  insideWater = 5,
};

class Controller2D : public parentController2D {
 public:
  static constexpr float jumpForceDefault = 22.5f;
  static constexpr float jumpTimeCoolDown = 0.5f;
  static constexpr float skipgActivateTime = 0.2f;
  // Feet this far below one-way ground pass through it.
  static constexpr float kPassDepth = -0.3f;
  // How far a swamp or water lets an actor sink each second, and how far an
  // actor that leaves the map is put back inside it.
  static constexpr float kSinkSpeed = 0.5f;
  static constexpr float kMapMargin = 1.5f;
  static constexpr float kMapReturn = 6.0f;
  static constexpr float kPlankSag = 0.1f;

  Controller2D();
  ~Controller2D() override;

  // ---- Fields ------------------------------------------------------------
  bool jumpPressed = false;
  bool crouchPressed = false;
  bool flyPressed = false;
  bool dashPressed = false;
  bool onGround = false;
  int jCount = 0;
  int jMax = 5;
  engine::Vec3 spawnPoint{};
  int groundCheckConst = 20;
  int groundCheckCoolDown = 5;
  int groundCheckCounter = 0;
  CharacterController2D* control = nullptr;
  float flyDashRatio = 1.0f;
  float dashAnimRatio = 1.3f;
  std::vector<engine::Handle<engine::Collider2D>> ignoredGround;
  PlatformState currentPlatformState = PlatformState::outOfAnyPlat;
  float underWaterSpdRatio = 1.0f;
  bool flyDelay = false;
  bool canWalOnWater = false;
  float bridgeLeftist = 0.0f;
  float lenEach = 1.0f;
  int bridgeLen = 0;
  std::vector<engine::Handle<engine::GameObject>> sagList;
  bool isInBeforeSinking = false;
  engine::Handle<engine::Collider2D> inFallablePlatform;
  bool flyStartJump = false;
  // Set by the idle state once slowing down after a move has ended.
  bool startPlayIdleAfterSlowingDown = false;
  engine::AudioSource* audioS = nullptr;
  engine::BoxCollider2D* hitB = nullptr;
  std::uint32_t hitMask = 0;
  std::unique_ptr<Timer> atkTransitionTimer;
  std::unique_ptr<Timer> crouchTimer;
  std::unique_ptr<allKiConsumeSource> kiConsume;
  // The target's first child (its feet).
  engine::Handle<engine::GameObject> currentTargetFeet;
  // The offset from the feet to the target's feet, worked out at most once
  // per physics step and only when read.
  FlagValue<engine::Vec2> distanceToTarget;

  // ---- Set-up ------------------------------------------------------------
  // Takes the actor's parts: feet (first child, 1.45 below the centre),
  // audio source, body, animator, body component, hit box (third child); a
  // new Ki-cost set and no ignored ground.
  virtual void InitComponent();
  // Where the actor enters the map: the feet stand at `spawn`.
  virtual void enterMapInit(engine::Vec3 spawn);

  // ---- Physics step ------------------------------------------------------
  void physicsStep() override;
  // The ground check of the step; the character and pet controllers probe
  // with the body component here and call setOnGround and checkMapBoundaries.
  virtual void GroundCheck() {}
  void setOnGround();
  virtual void onLandEventTrigger() {}
  void update() override;

  // ---- Movement ----------------------------------------------------------
  int getJmax() const { return jMax; }
  void setJump(bool b) { jumpPressed = b; }
  void setDashPress(bool d) { dashPressed = d; }
  virtual engine::Vec3 getMoveVe() { return {1.0f, 0.0f, 0.0f}; }
  // Sets the speed factor of the movement; subclasses move the body with it.
  virtual void move(float ra);
  float getCurrentAnimatorSpd() { return getMoveSpd() / 100.0f; }
  // Mounts (with a take-off jump when `start`) or dismounts.
  virtual void setFlyPressed(bool s, bool start);
  // Sets the gravity unless the actor flies (a take-off jump or a hit still
  // lets gravity act).
  void setGravityScale(float gravity, bool isTakingDmg);
  // Puts an actor that left the map back inside it.
  void checkMapBoundaries();
  // No contacted platform, out of any platform, nothing ignored or sagging.
  void resetPlatform();
  // Marks a flying jump as still rising until the climb slows to 10.
  void startFlyDelay();

  // ---- Platform states ---------------------------------------------------
  void changePlatformState(PlatformState newS);
  void startPlatformState(PlatformState s);
  void doingPlatformState(PlatformState s);
  void endPlatformState(PlatformState s);

  // ---- One-way ground ----------------------------------------------------
  void checkIgnoreGround(engine::Collider2D& other);
  void checkNotIgnoreGround();
  void onTriggerStay2D(engine::Collider2D& other) override;

  // ---- Ki ----------------------------------------------------------------
  // Adds a running cost; the first per-second one starts the drain, which
  // pays at once and then every second.
  void addKiConsume(const kiConsumeRef& k);
  virtual bool removeKiConsume(const kiConsumeRef& k);
  bool removeKiConsumeSource(const void* s);
  // Forgets every running cost and stops the drain.
  void removeAllKiConsume();
  engine::Routine kiConsumeIE();
  bool kiDrainRunning() const { return kiDrain_.running(); }

  // ---- Targets -----------------------------------------------------------
  virtual engine::Vec2 setPathFindDistanceToTarget();

  // ---- States and hooks --------------------------------------------------
  void unImprison() override;

  // The basic states of a character or pet; the character controller gives
  // them their moves.
  void startIdle() override {}
  void doingIdle() override {}
  void endIdle() override {}
  void startAtk() override {}
  void doingAtk() override {}
  void endAtk() override {}
  void startHurt() override {}
  void doingHurt() override {}
  void endHurt() override {}
  void startDialog() override {}
  void doingDialog() override {}
  void endDialog() override {}

  void onEnable() override;

 private:
  void startBridge();
  void sagPlank();
  void raiseAllPlanks();
  void doingInsideWater();
  void reassertFlying();
  void setBodyFriction(float friction);
  void restoreFallable();
  // The lowest edge of a collider, where one-way ground is measured from.
  static float groundBase(const engine::Collider2D& c);
  engine::Routine mountRoutine();
  engine::Routine hoverBeforeSinking();
  engine::Routine flyDelayRoutine();
  void startDrain();

  engine::RoutineHandle kiDrain_;
};
