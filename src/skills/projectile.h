#pragma once
// The pooled projectiles: handed out inactive by objectPool; a set-up call
// launches one, and it returns itself to its pool when it ends.
//
// A projectile never applies a hit at the moment of contact: it queues an
// effect action and a damage action on its launcher, which works them off
// later under its own time budget. The queued actions hold copies of what
// they need and check that launcher and target still exist when they run.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Animator.h"
#include "engine/render/Sprite.h"
#include "model/buffv2.h"
#include "toolbox/PoolableObject.h"

namespace engine {
class BoxCollider2D;
class Collider2D;
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace engine
class atk;
class parentController2D;

// The state of an animated projectile.
enum class projectileType { disable, shootDirection, fallingSwd, explode, loikiep };
// Where the hit effect shows: on the target, at the target's feet, or where
// the projectile was.
enum class explodePosType { center, feet, self };
// Which hit path of the launcher a hit takes.
enum class dealDmgType { other, controller };
// Who sounds a hit: the projectile at the hit point, or the target's hit handling.
enum class soundType { self, hurt };

class projectile : public PoolableObject {
 public:
  using effectAction = std::function<void(engine::Transform*)>;

  engine::Vec3 currentForce{};
  engine::Handle<parentController2D> owner;
  std::vector<engine::Handle<engine::GameObject>> targetList;
  std::shared_ptr<atk> currentSkill;
  // The hit effect: "" none, "-1" runs `explodeEf` on the target instead.
  std::string explodeAnim;
  effectAction explodeEf;
  float dmg = 0.0f;
  explodePosType exT = explodePosType::center;
  dealDmgType dType = dealDmgType::other;
  soundType sType = soundType::self;
  std::vector<buffElement> buffL;
  std::string sfx;

  // Clears the hit effect and the buffs and returns the projectile to its pool.
  virtual void setDisable();

  // Queues one hit on the launcher against the actor on `t`; false when
  // nothing was queued (launcher gone, no actor, or not hostile to it).
  bool dealDmgToTarget(engine::Transform* t);

  // Shows the hit effect on the target and, for `soundType::self`, sounds it.
  static void playExplodeAnim(engine::Transform* target, const std::string& effect, const effectAction& action,
                              explodePosType where, engine::Vec3 position, soundType who, const std::string& sound,
                              float volume);
  // Plays the sound at the position on a pooled emitter; nothing when none is free.
  static void playSound(engine::Vec3 position, const std::string& sound, float volume);
  // 1 at the player, falling to 0 at the longest attack range, never below 0
  // nor above 1; 1 while there is no player or no range to measure against.
  float getCurrentVolume() const;

 protected:
  // The set-up every launch starts with. False (and the projectile is back
  // in its pool) when the launcher is missing. With a skill the damage is the
  // launcher's damage at the skill's first attribute, else `damage`; a null
  // animation switches the animator off.
  bool setGeneral(parentController2D* launcher, std::shared_ptr<atk> skill, engine::Vec3 force,
                  const std::string& sound, const std::string* animation, const std::string& hitEffect, float damage);
  // Plays the animation state on the projectile's animator, or switches the
  // animator off for a null name.
  virtual void playAnimation(const std::string* animation) { (void)animation; }
};

// What a sprite projectile is doing: hovering by its owner (or flying home),
// or out at a target; and how it flies at one.
enum class objectType { idle = 0, atk = 1 };
enum class swordAtkType { idle = 0, missile = 1, straigth = 2 };

class swordBoxBody;

// A projectile that is only a sprite, with a bloom colour: no animator and no
// physics contact. It is the flying sword of the remote basic attack
// (hovering beside its owner, darting at a target, flying home), the homing
// sword of the sword skills and the plain to-target shot of enemy skills.
// Every flight is a routine on this object that moves the transform once
// per physics step; hits are queued through dealDmgToTarget.
class onlySpriteProjectile : public projectile {
 public:
  static constexpr float kMissileReach = 2.0f;
  static constexpr float kStraightReach = 1.0f;
  static constexpr float kShotReach = 1.0f;
  static constexpr float kShotSpeed = 35.0f;
  // Below this sum of squared channels a light colour counts as none.
  static constexpr float kNoColour = 1e-10f;

  engine::SpriteRenderer* sprite = nullptr;
  // The template's light object; hidden on return to the pool.
  engine::GameObject* li = nullptr;
  objectType currentState = objectType::idle;
  // A straight flight is under way (after its start delay).
  bool straightOn = false;
  float rotateSpeed = 0.6f;  // missile turn progress per second
  float spd = 30.0f;         // flight speed, units per second
  int layerDefault = 1000;   // sort order restored on return
  engine::Vec3 offset{};     // hover slot by the owner, x mirrored by facing
  swordAtkType currentSwordState = swordAtkType::idle;
  std::int32_t section = 0;  // sword-box section it was raised in
  bool away = false;         // out attacking
  engine::Color originColor = engine::Color::clear();
  bool rtable = false;       // flies home after its hit instead of vanishing
  // The sword box that counts this sword while it is out; a sword lost on
  // its way (disabled before it came home) is counted back through it.
  std::weak_ptr<swordBoxBody> box;

  void awake() override;
  void onDisable() override;

  // Activates with the picture, the launcher, the skill (its buffs go with
  // the hits) and the push; false (and back in the pool) without a launcher.
  bool setGeneral(parentController2D* launcher, std::shared_ptr<atk> skill, engine::Transform* target,
                  engine::SpritePtr picture, engine::Vec3 force);
  // A homing sword from `start` at the target, hitting once and vanishing.
  // With a hit-effect action that runs on the struck target instead of the
  // named effect.
  void setSword(parentController2D* launcher, std::shared_ptr<atk> skill, engine::Vec3 start,
                engine::Transform* target, engine::SpritePtr picture, engine::Color light, int order,
                const std::string& hitEffect, effectAction hitAction);
  // A sword of the sword box: flies to its slot by the owner and hovers there.
  void setIdleSword(parentController2D* launcher, std::shared_ptr<atk> skill, engine::Vec3 slot,
                    engine::SpritePtr picture, effectAction hitAction, std::int32_t ofSection);
  // Hovering (flying home first) or attacking the target with the damage;
  // always true.
  bool changeState(objectType state, engine::Transform* target, swordAtkType kind, bool returnable, float damage);
  // Starts the missile or straight flight at the target with the attack's
  // hit; nothing while the object is inactive.
  void changeAtkType(swordAtkType kind, engine::Transform* target);
  // A plain shot from the owner straight at the target at 35 units a second.
  void setEToTarget(parentController2D* launcher, engine::Transform* target, engine::SpritePtr picture,
                    const std::string& hitEffect, float damage, const std::string& sound, engine::Color light);
  // With lighting on: the bloom colour, remembering the template's own.
  void setLight(engine::Color colour);
  // Rotation about z: a random whole number of degrees, 0 to 179.
  void setInitRandomRotation();
  // Flies on while fading out over `duration` seconds, then goes back to the pool.
  void FadeOut(float duration);
  // Stops every flight, restores the template's look and returns to the pool.
  void setDisable() override;

  // The weapon pictures are drawn with the tip to the upper right; a sword
  // flies and hangs tip first along its down axis, so its picture is turned
  // by this much. Shots keep their picture as drawn.
  static constexpr float kSwordTilt = -135.0f;

  static bool hasColour(engine::Color c) { return c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a >= kNoColour; }

 private:
  using hitAction = std::function<void()>;
  engine::Routine missileFlight(engine::Handle<engine::GameObject> target, hitAction onArrival);
  engine::Routine straightFlight(engine::Handle<engine::GameObject> target, hitAction onArrival);
  engine::Routine hover();
  engine::Routine fading(float duration);
  engine::Routine shotFlight(engine::Handle<engine::GameObject> target);
  // What an attack does on arrival: the hit, then home or back to the pool.
  hitAction attackHit(engine::Handle<engine::GameObject> target);
  // Tells the box a sword out on its way will not come home.
  void leaveBox();
  // Whether the owner sees the target as gone or invalid.
  bool targetLost(engine::GameObject* target);
  engine::Vec3 aimPoint(const engine::GameObject& target, engine::Vec3 aim) const;
  void moveForward(float seconds);
  // Turns the picture (on its own child) by the angle.
  void tiltPicture(float degrees);
  // The bloom colour was remembered since the last return to the pool.
  bool lit_ = false;
};

// The animated projectile: flies straight, falls from the sky, explodes in
// place or strikes as tribulation lightning. Its clips call
// `triggerDisable`, `dealDmgLoiKiep` and `playEventSound`.
class projectilev2 : public projectile, public engine::AnimationEventReceiver {
 public:
  // Shoot-forward moves this far along its direction every physics step.
  static constexpr float kShootStep = 0.3f;
  static constexpr int kPierceCount = 3;
  static constexpr float kFallSpeed = 20.0f;
  static constexpr float kFallStartHeight = 10.0f;
  static constexpr float kGroundRay = 1.0f;
  static constexpr float kSweepHeight = 20.0f;
  static constexpr int kFlyingOrder = 1000;
  static constexpr int kParkedOrder = 10000;

  projectileType currentState = projectileType::disable;
  engine::BoxCollider2D* b2d = nullptr;
  engine::Animator* animator = nullptr;
  engine::BoxCollider2D* hitBox = nullptr;
  engine::SpriteRenderer* sprite = nullptr;
  engine::Vec3 des{};
  engine::Vec3 origin{};
  engine::Vec3 dir{};
  bool onetimehit = false;
  int targetHitCount = 0;
  engine::Vec3 targetF{};
  std::string eventSfx;

  void setShootDirection(parentController2D* launcher, std::shared_ptr<atk> skill, float range, engine::Vec2 direction,
                         const std::string& animation, const std::string& hitEffect, engine::Vec3 force,
                         const std::string& sound);
  void setFallingSword(parentController2D* launcher, std::shared_ptr<atk> skill, engine::Vec3 landingTarget,
                       const std::string& animation, const std::string& hitEffect, const std::string& groundHitAnim,
                       engine::Vec3 force, const std::string& sound);
  projectilev2* setExplode(parentController2D* launcher, std::shared_ptr<atk> skill, engine::Vec3 position,
                           const std::string& animation, const std::string& hitEffect, engine::Vec3 force,
                           const std::string& sound, explodePosType where);
  projectilev2* setEarthQuake(parentController2D* launcher, std::shared_ptr<atk> skill, engine::Vec3 position,
                              const std::string& animation, const std::string& hitEffect, engine::Vec3 force,
                              const std::string& sound);
  projectilev2* setObeliskSkill(parentController2D* launcher, std::shared_ptr<atk> skill, engine::Vec3 position,
                                const std::string& animation, const std::string& hitEffect, engine::Vec3 force,
                                const std::string& sound);
  void setloikiep(parentController2D* launcher, float damage, engine::Vec3 point, float size);
  projectilev2* setEventSfx(const std::string& sound);

  // End the old state, store the new one, start it.
  void changeState(projectileType next);
  // Stores the state with no start or end step.
  void setState(projectileType t) { currentState = t; }
  void triggerDisable() { changeState(projectileType::disable); }
  // Plays an animation state on the projectile as it stands (a prison's end).
  void playState(const std::string& animation) { playAnimation(&animation); }
  // The name older callers use for triggerDisable.
  void startDisable() { triggerDisable(); }
  void playEventSound();
  // The tribulation sweep: a box cast up the column over the strike point.
  void dealDmgLoiKiep();
  // The owner suffers `dmg` as a tribulation stroke.
  bool dealDmgToSelf();
  void setupHitTargetCount(int n);
  // One counted contact: true when the pierce count is used up.
  bool hitTargetCounting();

  bool onAnimationEvent(const engine::AnimationEvent& event) override;

  void awake() override;
  void fixedUpdate() override;
  void lateUpdate() override;
  void onTriggerEnter2D(engine::Collider2D& other) override;

 protected:
  void playAnimation(const std::string* animation) override;

 private:
  void endState(projectileType s);
  void startState(projectileType s);
  void shootForwarding();
  void faceOwner(parentController2D* launcher);
  projectilev2* explodeAt(engine::Vec3 position, explodePosType where);
  engine::Routine fallingRoutine(std::string groundHitAnim);
};
