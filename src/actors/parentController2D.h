#pragma once
// The root of every actor in the world (player, NPCs, pets, enemies,
// obelisks): a component on the actor's object holding the control-state
// machine, the actor's side and target, the intake of damage, health and Ki
// changes, timed buffs with their status effects, the queue of hits from
// other sources, the death sequence and the loudness of the actor's sounds.
//
// The actor's object is laid out by its template: child 0 the feet, child 1
// the hurt box (a target is valid while it is active), child 2 the hit box.
//
// States follow the state pattern: each has a start, a doing step (every
// physics step) and an end; `StartNewState`, `DoingCurrentState` and
// `EndOldState` answer true for the states a class handles, so subclasses
// handle the rest after calling the base.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/controlState.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "model/buffOwner.h"
#include "toolbox/Timer.h"

namespace engine {
class Animator;
class AudioSource;
class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;
}  // namespace engine
class Stats;
class StatsObject;
class buffElement;
class buffv2;

// Whose hits an actor works off how quickly: the flush budget per frame.
enum class hitQueueClass { player, npc, pet, other };

class parentController2D : public engine::Component, public buffOwner {
 public:
  // One queued hit: actions run in order when its turn comes.
  using hitActions = std::vector<std::function<void()>>;
  // (experience earned by the attacker, health drained).
  using dmgResult = std::pair<std::int64_t, float>;

  static constexpr float timeDelta = 0.25f;
  static constexpr float atkSpdDefault = 1.0f;
  // The gravity scale every actor returns to.
  static inline float defaultGravityScale = 6.0f;
  // Own sounds fall silent this far from the player (where the volume is 0.1).
  static constexpr float kHearingDistance = 15.0f;

  parentController2D();
  ~parentController2D() override;

  // ---- Fields ------------------------------------------------------------
  float TESTSPEED = 0.0f;
  engine::Animator* animator = nullptr;
  engine::Rigidbody2D* rb = nullptr;
  engine::Handle<engine::GameObject> target;
  engine::Handle<engine::GameObject> feet;
  engine::Handle<engine::GameObject> onHead;
  controlState currentState = controlState::idle;
  controlState previousState = controlState::idle;
  int controllerType = 0;
  int targetType = 0;
  float meleeAtkRange = 3.0f;
  bool isDied = false;
  float inputX = 0.0f;
  float inputY = 0.0f;
  bool atkPressed = false;
  bool endAtkFrame = false;
  bool isHit = false;
  bool takeHit = false;
  bool m_FacingRight = true;
  float currentVolume = 1.0f;
  float currentSfxVolume = 1.0f;
  float runSpdDefault = 45.0f;
  std::unique_ptr<Timer> hitCoolDownTimer;
  engine::Vec3 dmgForce{};
  engine::Vec3 defaultForce{100.0f, 800.0f, 0.0f};
  std::string impactAnim;
  int weaponLv = 0;
  std::deque<hitActions> ApplyHitQueue;
  engine::RoutineHandle ApplyHitRoutine;
  bool freezing = false;
  int maxLayer = 0;

  // ---- State machine -----------------------------------------------------
  virtual void changeState(controlState newS);
  virtual void endDie();
  // Every physics step: the doing step of the current state. Controller2D
  // runs its platform layer around it.
  virtual void physicsStep();
  virtual bool DoingCurrentState(controlState s);
  virtual bool EndOldState(controlState s);
  virtual bool StartNewState(controlState s);

  // ---- Stats -------------------------------------------------------------
  // The actor's stats component; every concrete actor gives one.
  virtual StatsObject* getStats() { return nullptr; }
  // Empties the hit queue, builds the stats' attribute set and hands the
  // stats to the stats component.
  virtual void SetStats(std::shared_ptr<Stats> s);
  virtual float getAtkSpd();
  virtual float getMoveSpd();
  float getMoveSoundSpd();

  // ---- Accessors ---------------------------------------------------------
  engine::Transform* getFeet() const;
  bool getIsDied() const { return isDied; }
  bool IsDied() const { return isDied; }
  virtual void setIsDied(bool d) { isDied = d; }
  int getControllerType() const { return controllerType; }
  virtual void setControllerType(int t) { controllerType = t; }
  engine::Transform* getTarget() const;
  void SetInputX(int a) { inputX = static_cast<float>(a); }
  void SetInputY(int a) { inputY = static_cast<float>(a); }
  void setVelocity0();
  void changeAnimatorSpd(float spd);
  virtual void calCulateCurrentVolume();
  float GetSfxVolume() const { return currentSfxVolume; }
  // Plays a state of the animator on a layer (-1: the first layer that has it).
  void playAnim(const std::string& anim, int layer = -1);
  // The body's solid collider: the first collider of the object that is not a trigger.
  engine::Collider2D* bodyCollider() const;
  // The actor's hurt box (its second child), or null.
  engine::GameObject* hurtBox() const;

  // ---- Targeting ---------------------------------------------------------
  virtual engine::Transform* setTarget(engine::Transform* t);
  virtual void killedEnemy(StatsObject* enemyStats, bool fromTeam);
  virtual engine::Transform* isTargetable(engine::Transform* t, int type);
  virtual bool isTargetableControllerType(int a, int b);
  // The game's rule of sides: side 2 is everyone's foe, and two other
  // non-zero sides are foes when they differ.
  static bool hostileSides(int a, int b);
  virtual void targetEqualTo(engine::Transform* t, int type);
  virtual bool IsInvalidTarget(engine::Transform* t);
  virtual bool IsValidTarget(engine::Transform* t);
  virtual bool predicateCheckTarget(engine::Transform* t);
  virtual bool checkValidEnemyChar(engine::Transform* t, int type);
  // The nearest actor around the centre that the search accepts, or null.
  engine::Transform* findTargetInRangeOf(engine::Transform* center, float range, int seekTypes);
  // Actors around the centre, nearest first; seek type 2 takes valid
  // targets, others what predicateCheckTarget accepts, and seek types other
  // than 0 take mission panels too. At most `maxTarget` (at least 1).
  std::vector<engine::Transform*> findAllTargetInRangeOf(engine::Transform* center, float range,
                                                         const std::vector<engine::Transform*>* excluded,
                                                         int maxTarget, int seekType);

  // ---- Damage ------------------------------------------------------------
  virtual float realDmgCalculate(float ratio);
  // Reduces the damage by defence, clamps it to [1, current health], takes it
  // and marks the actor dead at 0 health.
  void realDmgAffectHp(float& dmg);
  // Whether the hit is dodged (never when dodging is not allowed).
  bool checkDodge(StatsObject* attacker, bool dodgeAble);
  // Whether the hit is critical: by the attacker's crit rate less this
  // actor's resistance. A critical hit's damage is multiplied by the
  // attacker's crit damage.
  bool rollCritical(StatsObject* attackerStats, float& dmg);
  // The hit's sound at the actor, when it names one.
  void playHitSound(const std::string& hitsfx);
  // The damage's floating digit: the crit text with the amount, or the amount.
  void showDmgDigit(bool crit, float dmg);
  virtual bool hitSomeOneFromOtherSources(parentController2D* victim, float dmg, engine::Vec3 force,
                                          const std::string& sfx, const std::vector<buffElement>& buffElements,
                                          bool dodgeAble);
  virtual bool hitSomeOneFromController(parentController2D* victim, float dmg, engine::Vec3 force,
                                        const std::string& sfx, const std::vector<buffElement>& buffElements,
                                        bool playHitEffect);
  virtual dmgResult takeDmgCombat(float dmg, StatsObject* attackerStats, engine::Vec3 force, const std::string& hitsfx,
                                  const std::vector<buffElement>& buffElements, bool dodgeAble);
  virtual void takeDmgSetTarget(engine::Transform* hitter);
  virtual void takeSkillAtk(const std::vector<buffElement>& buffElements, float dmg);
  // One stroke of tribulation lightning: the damage comes off the health
  // (never below 0) with its digit, and the actor is dead at 0. Characters
  // that go through a tribulation add their own response.
  virtual void takeDmgLoiKiep(float dmg);
  virtual void startDie();

  // ---- The states every actor has ----------------------------------------
  virtual void startIdle() = 0;
  virtual void doingIdle() = 0;
  virtual void endIdle() = 0;
  virtual void startAtk() = 0;
  virtual void doingAtk() = 0;
  virtual void endAtk() = 0;
  virtual void startHurt() = 0;
  virtual void doingHurt() = 0;
  virtual void endHurt() = 0;
  virtual void startDialog() = 0;
  virtual void doingDialog() = 0;
  virtual void endDialog() = 0;

  // ---- Death, health, Ki and buffs ---------------------------------------
  virtual void endDiedFall();
  virtual engine::Routine diedTimer();
  virtual void updateEnergyBar() {}
  // False without effect for 0, or for anything but +1 on a dead actor;
  // false too for a gain at full health.
  virtual bool TakeHp(float hp, bool display, bool center);
  // 0 for 0 or a gain at full Ki, -1 for a cost above the current Ki
  // (nothing taken), else 1.
  virtual int TakeKi(float ki, bool display, bool center, bool spawnAnim);
  void BuffApply(buffv2& b) override;
  virtual void buffApplyConsicutive(buffv2& b, engine::Component* origin, float currentDmg);
  virtual void AddBuff(std::shared_ptr<buffv2> b);
  virtual void onfire(float t);
  virtual void unOnFire() {}
  virtual void unFreeze();
  virtual void unImprison();
  virtual void imprison(float t);
  virtual void freeze(float t);
  virtual void thunderSlowed(float t, float ratio);
  virtual void unThunderSlowed() {}
  void removeBuff(const std::shared_ptr<buffv2>& b) override;
  // The stats' buff list (empty without stats).
  std::vector<std::shared_ptr<buffv2>>* getBuffL();
  // Removes every harmful buff.
  void buffPurify();

  // ---- Hits from other sources -------------------------------------------
  // Queues a hit; starts working the queue off if the actor is active.
  void addHitFromOtherSources(hitActions actions);
  engine::Routine FlushHitFromOtherSource();
  // Real seconds of hits worked off per frame.
  virtual double hitQueueBudget() const { return hitQueueBudgetFor(hitQueueClass::other); }
  static double hitQueueBudgetFor(hitQueueClass c);

  // ---- Sound and language ------------------------------------------------
  // Plays the track on the source while the actor is within hearing of the player.
  void playSound(engine::AudioSource* source, const std::string& track, float spd, bool isLoop,
                 const std::string& sType);
  virtual void LanguageChanged();
  virtual void updateName(const std::string& /*colour*/) {}

  void fixedUpdate() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 protected:
  // The real-time clock of the hit budget (tests give a fake one).
  std::function<double()> realClock;
  // A floating digit of that kind at the head mark, while the mark exists.
  void showDigit(const std::string& text, int kind, float seconds);

 private:
  void showEffect(const std::string& name, float duration);
};
