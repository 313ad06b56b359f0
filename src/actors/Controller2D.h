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
#include <string>
#include <vector>

#include "actors/FlagValue.h"
#include "actors/kiConsumeSource.h"
#include "actors/parentController2D.h"
#include "engine/render/Animator.h"
#include "npc/NpcCommandState.h"

class BrainStats;
class CharacterController2D;
class Team;
class activeSkill;
class atk;
class decoration;
class sequenceSkill;
namespace engine {
class BoxCollider2D;
}

// A pooled decoration that follows the actor, known by name.
struct deType {
  std::string deName;
  engine::Handle<decoration> dec;
};

enum class PlatformState : std::int32_t {
  outOfAnyPlat = 0,
  onBridge = 1,
  onIce = 2,
  onSwamp = 3,
  onWaterSuface = 4,
  insideWater = 5,
};

class Controller2D : public parentController2D, public engine::AnimationEventReceiver {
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

  // Inputs and flags of the basic control states.
  bool pvpPressed = false;
  bool dialogPressed = false;
  bool breakthroughPressed = false;
  bool cultivationPressed = false;
  bool isCultivating = false;
  bool shouldSlowingDown = false;
  bool doneScroll = false;
  bool landingcrouch = false;
  float fixedSlowingDownTimer = 0.5f;
  float slowingDownTimer = 0.0f;
  float fallPos = 0.0f;
  bool beforeDilogFlyPressed = false;
  bool doneUseSkill = false;
  std::vector<deType> followEffect;
  // Stats were given; an actor started without them switches itself off.
  bool statsSet = false;

  // Combat, targets and team.
  int equipedAtkType = 0;  // 0 melee, 1 remote
  std::vector<engine::Handle<engine::GameObject>> targetList;
  bool addingKiSource = false;
  bool dmgImmune = false;
  std::shared_ptr<Team> team;
  bool isPlayer = false;
  bool isStatic = false;
  bool pvpForFun = false;
  bool isAvailableForManager = false;
  float pvpSavedHp = 0.0f;
  float pvpSavedKi = 0.0f;
  int pairIndex = -1;
  engine::Vec3 currentAtkForce{};
  std::vector<std::shared_ptr<sequenceSkill>> onAtkSkillL;
  std::vector<std::shared_ptr<sequenceSkill>> onHitTriggerSkills;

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
  // with the body component here (probeGround, every step or less often).
  virtual void GroundCheck() {}
  void setOnGround();
  // Probes the ground through the body component now, then sets the ground
  // flag and keeps the actor inside the map. Nothing without a body component.
  void probeGround();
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

  // ---- Basic control states ----------------------------------------------
  // The base states plus move, jump, fall, crouch and cultivate.
  bool StartNewState(controlState s) override;
  bool DoingCurrentState(controlState s) override;
  bool EndOldState(controlState s) override;

  void startIdle() override;
  void doingIdle() override;
  void endIdle() override;
  virtual void startMove();
  virtual void doingMove();
  virtual void endMove();
  virtual void startJump();
  virtual void doingJump();
  virtual void endJump();
  virtual void startFall();
  virtual void doingFall();
  virtual void endFall();
  virtual void startCrouch();
  virtual void doingCrouch();
  virtual void endCrouch();
  void startHurt() override;
  void doingHurt() override;
  void endHurt() override;
  void startDialog() override;
  void doingDialog() override;
  void endDialog() override;
  virtual void startCultivate();
  virtual void doingCultivate();
  virtual void endCultivate();
  // The attack state belongs to the character controller.
  void startAtk() override {}
  void doingAtk() override {}
  void endAtk() override {}
  // One tick of recovery while cultivating; the decision layer gives it.
  virtual void cultivateRecover() {}

  void stopSound();
  virtual void playSoundExternal(const std::string& track, float spd, bool isLoop, const std::string& sType);
  // Local scale (i, i, 0), mirrored when facing left.
  void changeScale(float i);
  // A puff at the feet by the ground underfoot.
  void moveSmoke();
  // On the ground, the ground lets the actor crouch, not under water, and down held.
  bool checkCrouchable();
  // The somersault animation ended.
  void doneScrolling();
  // Events of the actor's clips by name ("doneScrolling"); subclasses take
  // their own first and hand the rest here.
  bool onAnimationEvent(const engine::AnimationEvent& event) override;
  // Ends and forgets every follow effect of that name.
  void removeFollowEffect(const std::string& name);
  // After entering a scene: 1 s later, the starting state by the ground underfoot.
  engine::Routine enterSceneinitState();

  // ---- Targets -----------------------------------------------------------
  engine::Transform* setTarget(engine::Transform* o) override;
  void targetEqualTo(engine::Transform* t, int type) override;
  // Takes a valid other actor as target, with its side; false otherwise.
  virtual bool setTargetAlly(engine::Transform* o);
  virtual engine::Transform* isSetTargetable(engine::Transform* o);
  engine::Transform* isTargetable(engine::Transform* o, int type) override;
  bool isTargetableControllerType(int i, int j) override;
  bool checkValidEnemyChar(engine::Transform* t, int type) override;
  bool predicateCheckTarget(engine::Transform* t) override;
  virtual void setFollowedAlly(engine::Transform* /*t*/) {}
  virtual void setTargetNull() {}
  // The controller type of the actor at `t` (0 when it has none).
  static int controllerTypeOf(engine::Transform* t);

  // ---- Attack and skills -------------------------------------------------
  bool setAtkPressed(bool t) { return atkPressed = t; }
  int getAtkType() const { return equipedAtkType; }
  float getCurrentAtkRange() const;
  virtual bool targetInAtkRange() { return false; }
  virtual bool evaluateEquipedAtk() { return false; }
  bool targetInSkillRange();
  virtual bool checkSkillTarget(activeSkill& s);
  // The skill's answer to a press ("none" when it was used); the actor
  // becomes the skill's owner first.
  virtual std::string checkSkillPressed(activeSkill& s);
  // Uses the skill when its condition allows; the skill in use, or null.
  std::shared_ptr<activeSkill> skillPressed(const std::shared_ptr<activeSkill>& s);
  std::shared_ptr<activeSkill> skillPressed(int slot);
  engine::Routine delayUseSkill();
  void disableSkill();
  void addOnAtkSkill(const std::shared_ptr<sequenceSkill>& s);
  void removeOnAtkSkill(const sequenceSkill* s);
  void removeAllOnAtk();
  void addOnHitTriggerSkill(const std::shared_ptr<sequenceSkill>& s);
  void removeOnHitTriggerSkill(const sequenceSkill* s);
  void removeAllOnHit();
  void turnOffAllSequence();
  // Pays the on-hit Ki and fires every on-hit skill on the target.
  void triggerOnHit(engine::Transform* target);
  const std::string& GetImpactAnim() const { return impactAnim; }
  virtual void hitEffect(engine::Transform* /*target*/) {}
  virtual void handleDieHit(StatsObject* /*attackerStats*/) {}
  virtual void checkBreakthroughInform() {}
  virtual void meetupCancelConfirm(bool /*passive*/) {}
  // The skill-list hooks; the character controller keeps its stats in step.
  virtual std::shared_ptr<atk> upgradeSkill(std::shared_ptr<atk> a) { return a; }
  virtual void equipSkill(const std::shared_ptr<atk>& /*a*/, int /*slot*/) {}
  virtual void unequipSkill(const std::shared_ptr<atk>& /*a*/) {}
  virtual bool addSkill(const std::shared_ptr<atk>& /*a*/) { return false; }
  virtual bool takeExp(std::int64_t exp, bool center);
  // Restarts the countdown of every buff held (after loading).
  void loadBuff();
  BrainStats* getBrainStats();

  // ---- Damage ------------------------------------------------------------
  float realDmgCalculate(float ratio) override;
  bool hitSomeOneFromController(parentController2D* victim, float dmg, engine::Vec3 force, const std::string& sfx,
                                const std::vector<buffElement>& buffElements, bool playHitEffect) override;
  bool hitSomeOneFromOtherSources(parentController2D* victim, float dmg, engine::Vec3 force, const std::string& sfx,
                                  const std::vector<buffElement>& buffElements, bool dodgeAble) override;
  dmgResult takeDmgCombat(float dmg, StatsObject* attackerStats, engine::Vec3 force, const std::string& hitsfx,
                          const std::vector<buffElement>& buffElements, bool dodgeAble) override;
  void takeDmgSetTarget(engine::Transform* hitter) override;
  void endDiedFall() override;

  // ---- Team --------------------------------------------------------------
  bool isInTeam() const;
  bool isInTeamFight() const;
  virtual void setTeam(std::shared_ptr<Team> t) { team = std::move(t); }
  void leaderSetTeam(std::shared_ptr<Team> t);
  virtual void checkEnterTeam() {}
  virtual void startEnterTeam() {}
  virtual void changeNpcCommandState(NpcCommandState /*s*/) {}
  // Gives the team a command and shows the answer over the actor.
  std::string orderNewCommand(NpcCommandState t, engine::Transform* focus);

  // ---- Dialog and panel switches -----------------------------------------
  void dialogEventSubcriberOn();
  void dialogEventSubcriberOff();
  void UIEventSubcriberOn();
  void UIEventSubcriberOff();
  engine::Routine subscribeWhenReady();
  void unsubscribeSwitches();

  // Stats given: the actor may run.
  void SetStats(std::shared_ptr<Stats> s) override;
  void start() override;
  void onEnable() override;
  void onDisable() override;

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
