/*
 * Sets up pooled projectiles, moves the animated kind and turns contacts into queued hits.
 * setGeneral loads launcher, damage, buffs and effects; the set-up methods of projectilev2 then
 * place the object and choose its state. From there a directional shot moves in fixedUpdate, a
 * falling sword in a routine, and blasts stay in place until an animation event ends them.
 * Contacts go through dealDmgToTarget, which hands the launcher an effect action and a damage
 * action. Entering the disable state wipes the object and returns it to the pool.
 */
#include "skills/projectile.h"

#include <algorithm>
#include <cmath>

#include "actors/parentController2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/everythingDatabase.h"
#include "skills/atk.h"
#include "skills/decoration.h"
#include "toolbox/StaticToolConstants.h"
#include "toolbox/StaticToolFormulas.h"
#include "toolbox/auSObject.h"
#include "game/objectPool.h"

namespace {

constexpr float kRadToDeg = 57.29578f;
constexpr int kHitEffectOrder = 1000;

float facing(const parentController2D* actor) { return actor->transform().localScale().x > 0.0f ? 1.0f : -1.0f; }

}  // namespace

// ---- projectile ------------------------------------------------------------

void projectile::setDisable() {
  // Hits already queued hold their own copies of the effect and buffs, so clearing these does not
  // change them.
  explodeAnim.clear();
  buffL.clear();
  if (!isInPool()) setAvailable();
}

// Common start of a launch. With no launcher the object has already gone back when this returns
// false, and the caller must not touch its state further. Each call replaces force, skill, sound,
// damage, buffs and effect, so nothing of these survives from an earlier use.
bool projectile::setGeneral(parentController2D* launcher, std::shared_ptr<atk> skill, engine::Vec3 force,
                            const std::string& sound, const std::string* animation, const std::string& hitEffect,
                            float damage) {
  gameObject().setActive(true);
  if (!launcher) {
    owner = {};
    setDisable();
    return false;
  }
  currentForce = force;
  currentSkill = std::move(skill);
  sfx = sound;
  // The skill's first attribute is the damage ratio and takes precedence; the `damage` argument
  // counts only without a skill or without attributes.
  if (currentSkill && !currentSkill->skillAttributes.empty())
    dmg = launcher->realDmgCalculate(currentSkill->skillAttributes.front().value());
  else
    dmg = damage;
  if (currentSkill)
    buffL = currentSkill->buffE;
  else
    buffL.clear();
  playAnimation(animation);
  owner = launcher;
  explodeAnim = hitEffect;
  return true;
}

// True means that a hit was queued, not that damage was done. The target must carry a controller
// of a type the launcher may hit.
bool projectile::dealDmgToTarget(engine::Transform* t) {
  parentController2D* launcher = owner.get();
  if (!launcher || !t) return false;
  auto* victim = t->gameObject().get<parentController2D>();
  if (!victim) return false;
  if (!launcher->isTargetableControllerType(victim->controllerType, launcher->controllerType)) return false;

  // The actions may run after this projectile is back in the pool, as a sword calls setDisable
  // right after its hit. Everything they need is therefore copied now, and actors are held by
  // handles.
  engine::Handle<parentController2D> by = launcher;
  engine::Handle<parentController2D> on = victim;
  engine::Handle<engine::GameObject> hitObject = &t->gameObject();
  const std::string effect = explodeAnim;
  const effectAction action = explodeEf;
  const explodePosType where = exT;
  const engine::Vec3 at = transform().position();
  const soundType who = sType;
  const float volume = getCurrentVolume();
  const float damage = dmg;
  const engine::Vec3 force = currentForce;
  const std::vector<buffElement> buffs = buffL;
  const std::string sound = sfx;
  // Only the `hurt` kind hands the sound on with the damage. For `self` playExplodeAnim plays it
  // at the projectile, so the two do not sound together.
  const std::string hitSound = who == soundType::hurt ? sfx : std::string();
  const dealDmgType path = dType;

  parentController2D::hitActions actions;
  // The effect needs only the struck object, so it still plays when the attacker is gone; the
  // damage action below needs both actors.
  actions.push_back([=] {
    if (engine::GameObject* o = hitObject.get())
      playExplodeAnim(&o->transform(), effect, action, where, at, who, sound, volume);
  });
  actions.push_back([=] {
    parentController2D* attacker = by.get();
    parentController2D* target = on.get();
    if (!attacker || !target) return;
    if (path == dealDmgType::other)
      attacker->hitSomeOneFromOtherSources(target, damage, force, hitSound, buffs, true);
    else
      attacker->hitSomeOneFromController(target, damage, force, "", buffs, false);
  });
  launcher->addHitFromOtherSources(std::move(actions));
  return true;
}

// Shows the hit in one of three ways: "-1" runs the action, another name plays a pooled
// decoration, an empty name shows nothing. The sound is independent of that choice, but without a
// target there is neither.
void projectile::playExplodeAnim(engine::Transform* target, const std::string& effect, const effectAction& action,
                                 explodePosType where, engine::Vec3 position, soundType who, const std::string& sound,
                                 float volume) {
  if (!target) return;
  if (effect == "-1") {
    if (action) action(target);
  } else if (!effect.empty() && objectPool::sharedI) {
    engine::Vec3 at = target->position();
    if (where == explodePosType::feet) {
      // The target's first child marks its feet; an actor without children uses its own position.
      // The sideways scatter keeps repeated hits from stacking exactly.
      const engine::GameObject* feet = target->gameObject().child(0);
      at = feet ? feet->transform().position() : at;
      at.x += engine::Random::shared().range(-1.0f, 1.0f);
    } else if (where == explodePosType::self) {
      // This is the position copied when the hit was queued, so a projectile that has moved or
      // been reused since does not shift the effect. The remaining kind, `center`, keeps the
      // target's position.
      at = position;
    }
    if (decoration* deco = objectPool::sharedI->getDecorationInPool())
      deco->decorationas(effect, at, target->localScale().x, kHitEffectOrder);
  }
  if (who == soundType::self) playSound(position, sound, volume);
}

void projectile::playSound(engine::Vec3 position, const std::string& sound, float volume) {
  if (sound.empty() || !objectPool::sharedI) return;
  if (auSObject* emitter = objectPool::sharedI->getAuSInPool()) emitter->playAudioAtPos(position, sound, volume);
}

// Falls off in a straight line with the distance to the player. With a reach of 20, a sound 5 away
// plays at 0.75, and one at 20 or farther is silent. Without a player, or with a reach that cannot
// be divided by, it is full volume.
float projectile::getCurrentVolume() const {
  const parentController2D* player = everythingDatabase::i ? everythingDatabase::i->player.get() : nullptr;
  const float reach = StaticTool::getMaxAtkRange() * StaticTool::sfxAudioVolumeRatio;
  if (!player || reach <= 0.0f) return 1.0f;
  const float d = engine::Vec3::distance(transform().position(), player->transform().position());
  return std::clamp(1.0f - d / reach, 0.0f, 1.0f);
}

// ---- projectilev2: set-up --------------------------------------------------

void projectilev2::awake() {
  if (!animator) animator = gameObject().get<engine::Animator>();
  if (!sprite) sprite = gameObject().get<engine::SpriteRenderer>();
}

void projectilev2::playAnimation(const std::string* animation) {
  if (!animator) return;
  // A null name switches the animator off, and the next launch with a name switches the same
  // pooled object on again.
  animator->setEnabled(animation != nullptr);
  if (animation) animator->playIfKnown(*animation);
}

// Needs a launcher that is not null. Only the sign of its scale is taken, so a large actor does
// not stretch the picture.
void projectilev2::faceOwner(parentController2D* launcher) {
  engine::Vec3 s = transform().localScale();
  s.x = facing(launcher);
  transform().setLocalScale(s);
}

// A straight flight that fixedUpdate carries on. `direction` is not normalised for the movement:
// its length scales both the step and the distance, and only the angle is independent of it.
void projectilev2::setShootDirection(parentController2D* launcher, std::shared_ptr<atk> skill, float range,
                                     engine::Vec2 direction, const std::string& animation,
                                     const std::string& hitEffect, engine::Vec3 force, const std::string& sound) {
  if (!setGeneral(launcher, std::move(skill), force, sound, &animation, hitEffect, 0.0f)) return;
  origin = launcher->transform().position();
  transform().setPosition(origin);
  engine::Vec3 s = transform().localScale();
  s.x = direction.x;
  transform().setLocalScale(s);
  const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
  const float angle = length > 0.0f ? std::atan2(direction.y / length, direction.x / length) * kRadToDeg : 0.0f;
  // A shot to the left is already mirrored by its negative x scale, so half a turn is added to
  // keep the picture upright. Direction (-1, 0) gives 180 + 180 = 360, no visible turn; (-1, 1)
  // gives 135 + 180 = 315, which is -45.
  transform().setLocalEulerAngles({0.0f, 0.0f, angle + (direction.x > 0.0f ? 0.0f : 180.0f)});
  // Only x decides where the flight ends. From x 3 with direction (-1, 0) and range 8 the limit is
  // -5, and the shot ends once it is left of that.
  des = {origin.x + direction.x * range, origin.y, origin.z};
  dir = engine::Vec3{direction.x, direction.y, 0.0f} * kShootStep;
  exT = explodePosType::self;
  changeState(projectileType::shootDirection);
}

void projectilev2::setFallingSword(parentController2D* launcher, std::shared_ptr<atk> skill,
                                   engine::Vec3 landingTarget, const std::string& animation,
                                   const std::string& hitEffect, const std::string& groundHitAnim, engine::Vec3 force,
                                   const std::string& sound) {
  if (!setGeneral(launcher, std::move(skill), force, sound, &animation, hitEffect, 0.0f)) return;
  faceOwner(launcher);
  targetF = landingTarget;
  const float bottom = StaticTool::mapCenter.y - StaticTool::mapExtend.y;
  const float top = StaticTool::mapCenter.y + StaticTool::mapExtend.y;
  // The start is kept inside the map: a landing at y 4 with a rise of 8 asks for 12, but on a map
  // from -10 to 10 the sword starts at 10. Ordering the bounds matters because std::clamp is
  // undefined when the lower one is greater.
  const float startY = std::clamp(landingTarget.y + kFallStartHeight, std::min(bottom, top), std::max(bottom, top));
  transform().setPosition({landingTarget.x, startY, 1.0f});
  exT = explodePosType::feet;
  // Leaving the disable state restores the flying sort order, so this must run while
  // `currentState` still holds the old state.
  endState(currentState);
  setState(projectileType::fallingSwd);
  startRoutine(fallingRoutine(groundHitAnim), "fallingSwd");
}

// The owner must be set already, since faceOwner reads it; setExplode calls this only after
// setGeneral succeeded. No timer is started: the blast lasts until its animation raises
// triggerDisable.
projectilev2* projectilev2::explodeAt(engine::Vec3 position, explodePosType where) {
  transform().setPosition(position);
  faceOwner(owner.get());
  exT = where;
  endState(currentState);
  setState(projectileType::explode);
  return this;
}

projectilev2* projectilev2::setExplode(parentController2D* launcher, std::shared_ptr<atk> skill, engine::Vec3 position,
                                       const std::string& animation, const std::string& hitEffect, engine::Vec3 force,
                                       const std::string& sound, explodePosType where) {
  if (!setGeneral(launcher, std::move(skill), force, sound, &animation, hitEffect, 0.0f)) return this;
  return explodeAt(position, where);
}

projectilev2* projectilev2::setEarthQuake(parentController2D* launcher, std::shared_ptr<atk> skill,
                                          engine::Vec3 position, const std::string& animation,
                                          const std::string& hitEffect, engine::Vec3 force, const std::string& sound) {
  // `center` shows the hit effect at the struck actor's own position, without the scatter used at
  // the feet.
  return setExplode(launcher, std::move(skill), position, animation, hitEffect, force, sound, explodePosType::center);
}

projectilev2* projectilev2::setObeliskSkill(parentController2D* launcher, std::shared_ptr<atk> skill,
                                            engine::Vec3 position, const std::string& animation,
                                            const std::string& hitEffect, engine::Vec3 force,
                                            const std::string& sound) {
  return setExplode(launcher, std::move(skill), position, animation, hitEffect, force, sound, explodePosType::center);
}

void projectilev2::setloikiep(parentController2D* launcher, float damage, engine::Vec3 point, float size) {
  static const std::string kAnimation = "loikiep";
  if (!setGeneral(launcher, nullptr, {}, "thunderspread", &kAnimation, "hitThunder", 0.0f)) return;
  // setGeneral has just written 0 here, as there is neither skill nor damage argument, so the real
  // value must come after it.
  dmg = damage;
  origin = point;
  transform().setPosition(origin);
  exT = explodePosType::feet;
  // The size widens the strike as well as the picture: dealDmgLoiKiep multiplies the box by this
  // scale.
  transform().setLocalScale({size, 1.0f, 1.0f});
  endState(currentState);
  setState(projectileType::loikiep);
}

projectilev2* projectilev2::setEventSfx(const std::string& sound) {
  eventSfx = sound;
  return this;
}

// ---- projectilev2: states --------------------------------------------------

void projectilev2::changeState(projectileType next) {
  endState(currentState);
  currentState = next;
  startState(next);
}

void projectilev2::endState(projectileType s) {
  if (s == projectileType::shootDirection) {
    onetimehit = false;
    targetHitCount = 0;
  } else if (s == projectileType::disable) {
    if (sprite) sprite->sortingOrder = kFlyingOrder;
  }
}

void projectilev2::startState(projectileType s) {
  if (s == projectileType::shootDirection) {
    setupHitTargetCount(kPierceCount);
  } else if (s == projectileType::disable) {
    // Ends a fall still under way; otherwise its routine would go on moving the parked object.
    stopAllRoutines();
    if (sprite) {
      sprite->sortingOrder = kParkedOrder;
      sprite->sprite = nullptr;
    }
    transform().setLocalScale({1.0f, 1.0f, 1.0f});
    transform().setLocalEulerAngles({});
    // Without an owner, late contacts and strike events return early. Giving the object back comes
    // last, when scale, rotation, skill and action are already reset.
    owner = {};
    currentSkill.reset();
    explodeEf = nullptr;
    setDisable();
  }
}

void projectilev2::setupHitTargetCount(int n) {
  targetHitCount = n;
  onetimehit = false;
}

// Counts one contact. From a count of 2 the first leaves 1 and the second reaches 0 and raises
// `onetimehit`, which shootForwarding reads to end the flight.
bool projectilev2::hitTargetCounting() {
  --targetHitCount;
  if (targetHitCount <= 0) onetimehit = true;
  return onetimehit;
}

void projectilev2::fixedUpdate() {
  if (currentState == projectileType::shootDirection) shootForwarding();
}

// One step per physics update; `dir` already holds the whole step and is not scaled by time. The
// last permitted hit does not stop the shot at once: the next call here moves it once more and
// then disables it.
void projectilev2::shootForwarding() {
  const engine::Vec3 at = transform().position() + dir;
  transform().setPosition(at);
  const bool pastRight = dir.x > 0.0f && at.x > des.x;
  const bool pastLeft = dir.x <= 0.0f && at.x < des.x;
  if (onetimehit || pastRight || pastLeft) changeState(projectileType::disable);
}

void projectilev2::lateUpdate() {
  if (currentState == projectileType::disable) {
    // Clears the picture again each frame, so one set after parking does not stay visible.
    if (sprite) sprite->sprite = nullptr;
  } else if (currentState == projectileType::loikiep) {
    // Pins the strike to its point against anything that moved it earlier in the frame; the damage
    // box is measured from the same `origin`.
    transform().setPosition(origin);
  }
}

// The name is taken by value because the coroutine outlives the call that started it, and a
// reference could dangle after the first wait.
engine::Routine projectilev2::fallingRoutine(std::string groundHitAnim) {
  const std::uint32_t ground = engine::LayerMask::getMask({"Ground", "PlatformGround", "IceGround", "BridgeGround"});
  while (true) {
    co_await engine::nextFixedStep();
    engine::Vec3 at = transform().position();
    at.y -= kFallSpeed * engine::Time::fixedDeltaTime();
    transform().setPosition(at);
    // Ground is ignored until the sword is below its landing height, so it passes through
    // platforms higher up.
    if (at.y >= targetF.y) continue;
    // The ray starts above the sword and ends at it, which finds a surface the last step has
    // already carried it through. Without a hit the sword keeps falling and tries again next step.
    const engine::RaycastHit2D hit =
        engine::Physics2D::raycast({at.x, at.y + kGroundRay}, {0.0f, -1.0f}, kGroundRay, ground);
    if (hit) {
      if (animator) animator->playIfKnown(groundHitAnim);
      // Only the movement ends here. The object stays in its state until the ground animation's
      // event disables it.
      co_return;
    }
  }
}

// ---- projectilev2: hits ----------------------------------------------------

void projectilev2::onTriggerEnter2D(engine::Collider2D& other) {
  parentController2D* launcher = owner.get();
  if (!launcher || currentState == projectileType::disable) return;
  // The collider sits on a child of the actor, so the controller is looked for on the parent. The
  // launcher's own boxes are skipped.
  engine::GameObject* parent = other.gameObject().parent();
  if (!parent || parent == &launcher->gameObject() || !parent->get<parentController2D>()) return;
  if (!launcher->predicateCheckTarget(&parent->transform())) return;
  hitTargetCounting();
  dealDmgToTarget(&parent->transform());
}

void projectilev2::playEventSound() { playSound(transform().position(), eventSfx, getCurrentVolume()); }

// Sweeps a box upward from the strike point and hits each actor whose hurt box it meets, the owner
// included. Hits on others are queued, while the owner's own damage is applied directly.
void projectilev2::dealDmgLoiKiep() {
  parentController2D* launcher = owner.get();
  if (!launcher || !b2d) return;
  // The box's world size: a strike is widened by its horizontal scale.
  const engine::Vec2 local = b2d->size();
  const engine::Vec3 scale = transform().lossyScale();
  // Absolute values keep the size positive when a parent or the object itself is mirrored.
  const engine::Vec2 size{local.x * std::abs(scale.x), local.y * std::abs(scale.y)};
  // The cast wants the box's centre, so half the height is added to stand it on the strike point:
  // with origin y 1 and height 2 the centre is 2 and the box covers 1 to 3.
  const engine::Vec2 start{origin.x, origin.y + size.y * 0.5f};
  const std::uint32_t boxes = engine::LayerMask::getMask({"AHurtBox", "EHurtBox"});
  const auto hits = engine::Physics2D::boxCastAll(start, size, 0.0f, {0.0f, 1.0f}, kSweepHeight, boxes);
  for (const engine::RaycastHit2D& hit : hits) {
    engine::GameObject* box = hit.gameObject();
    engine::GameObject* parent = box ? box->parent() : nullptr;
    // The owner is looked up again for each box, since damage done earlier in this loop may have
    // removed it.
    if (!parent || !owner) continue;
    if (parent == &owner->gameObject())
      dealDmgToSelf();
    else
      dealDmgToTarget(&parent->transform());
  }
}

bool projectilev2::dealDmgToSelf() {
  if (parentController2D* launcher = owner.get()) launcher->takeDmgLoiKiep(dmg);
  return true;
}

// Returns false only for a name it does not know. A triggerDisable that is ignored, because the
// object is parked or its flight loop merely came round, still counts as handled.
bool projectilev2::onAnimationEvent(const engine::AnimationEvent& event) {
  if (event.functionName == "triggerDisable") {
    // A flight's loop ends only a blast in place; flying and falling ones
    // end by their distance or their ground hit.
    const bool flying = currentState == projectileType::shootDirection || currentState == projectileType::fallingSwd;
    if (currentState != projectileType::disable && !(flying && event.stringParameter == "flight")) triggerDisable();
  } else if (event.functionName == "dealDmgLoiKiep") {
    dealDmgLoiKiep();
  } else if (event.functionName == "playEventSound") {
    playEventSound();
  } else {
    return false;
  }
  return true;
}
