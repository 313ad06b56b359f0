// The sprite projectile: flying swords and plain shots, moved by routines
// once per physics step.

#include <algorithm>
#include <cmath>

#include "actors/CharacterControllerv1.h"
#include "actors/parentController2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "skills/atk.h"
#include "skills/projectile.h"
#include "skills/swordBoxBody.h"
#include "game/PoolSettings.h"

namespace {

constexpr float kRadToDeg = 57.29578f;
constexpr float kDegToRad = 0.01745329f;
const engine::Vec3 kSwordForce{1.0f, 1.0f, 0.0f};
const char* const kSwordHit = "swordhit";

// A horizontal scale of exactly 0 counts as facing left, so the result is never 0 and can be used
// as a multiplier.
float facingSign(const parentController2D& actor) { return actor.transform().localScale().x > 0.0f ? 1.0f : -1.0f; }

// Degrees anticlockwise from the positive x axis: a point straight above gives 90, one to the left
// 180. Two equal points give 0.
float degreesTowards(engine::Vec3 from, engine::Vec3 to) { return std::atan2(to.y - from.y, to.x - from.x) * kRadToDeg; }

// The shortest turn from one angle to another, blended by t in [0, 1]: what a
// spherical blend of two rotations about z comes to.
float blendAngle(float from, float to, float t) {
  // fmod keeps the sign of the difference, so the turn lies between -360 and 360 and one
  // correction is enough. From 350 to 10 the difference is -340, which becomes a turn of 20; at t
  // 0.5 the result is 360, the same heading as 0.
  float turn = std::fmod(to - from, 360.0f);
  if (turn > 180.0f) turn -= 360.0f;
  if (turn < -180.0f) turn += 360.0f;
  return from + turn * engine::clamp01(t);
}

float flatDistance(engine::Vec3 a, engine::Vec3 b) {
  const float dx = a.x - b.x, dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

void onlySpriteProjectile::awake() {
  if (!sprite) sprite = gameObject().getInChildren<engine::SpriteRenderer>();
  if (!li) li = gameObject().findChild("light");
}

// setDisable clears `away` before the object goes back to the pool, so a normal return does not
// report the loss a second time from here.
void onlySpriteProjectile::onDisable() {
  // Switched off by something else while out (its pool torn down, a scene
  // change): it will not come home.
  if (away) leaveBox();
  away = false;
}

// The link is dropped before the box is told. If `lost` leads back to this object, a second call
// finds no box and does nothing.
void onlySpriteProjectile::leaveBox() {
  const std::shared_ptr<swordBoxBody> held = box.lock();
  box.reset();
  if (held) held->lost(this);
}

// Shared set-up of the sword modes. On a null launcher the object is already given back when this
// returns false, so the caller must stop there. It leaves damage, hit effect, sound and flight to
// the caller.
bool onlySpriteProjectile::setGeneral(parentController2D* launcher, std::shared_ptr<atk> skill, engine::Transform*,
                                      engine::SpritePtr picture, engine::Vec3 force) {
  gameObject().setActive(true);
  if (!launcher) {
    owner = {};
    setDisable();
    return false;
  }
  if (sprite) sprite->sprite = std::move(picture);
  tiltPicture(kSwordTilt);
  owner = launcher;
  currentSkill = std::move(skill);
  currentForce = force;
  if (currentSkill)
    buffL = currentSkill->buffE;
  else
    buffL.clear();
  return true;
}

// One homing attack that ends in the pool. It starts the missile itself instead of going through
// changeState, so `away` is not raised and no box hears of its end.
void onlySpriteProjectile::setSword(parentController2D* launcher, std::shared_ptr<atk> skill, engine::Vec3 start,
                                    engine::Transform* target, engine::SpritePtr picture, engine::Color light,
                                    int order, const std::string& hitEffect, effectAction hitAction) {
  if (hasColour(light)) setLight(light);
  if (sprite) sprite->sortingOrder = order;
  if (!setGeneral(launcher, skill, nullptr, std::move(picture), kSwordForce)) return;
  if (hitAction) {
    // playExplodeAnim takes the name "-1" to mean that the action runs in place of a named
    // animation.
    explodeEf = std::move(hitAction);
    explodeAnim = "-1";
  } else {
    explodeAnim = hitEffect;
  }
  sfx = kSwordHit;
  // With `rtable` off, a missile that loses its target fades out instead of flying home.
  rtable = false;
  exT = explodePosType::self;
  dType = dealDmgType::other;
  sType = soundType::self;
  transform().setPosition(start);
  // `skill` is still filled here because setGeneral was given a copy, not a move. Without a skill
  // or attributes the launcher's damage counts at ratio 1.
  const float ratio = skill && !skill->skillAttributes.empty() ? skill->skillAttributes.front().value() : 1.0f;
  dmg = launcher->realDmgCalculate(ratio);
  setInitRandomRotation();
  engine::Handle<engine::GameObject> aim = target ? &target->gameObject() : nullptr;
  // The flight lasts many physics steps, and the sword or its target may be gone by then. The
  // callback therefore keeps handles and looks both up again on arrival.
  engine::Handle<onlySpriteProjectile> self = this;
  currentSwordState = swordAtkType::missile;
  startRoutine(missileFlight(aim, [self, aim] {
                 onlySpriteProjectile* s = self.get();
                 if (!s) return;
                 engine::GameObject* struck = aim.get();
                 // The hit must be queued before setDisable, which clears the effect name and the
                 // buffs that dealDmgToTarget copies.
                 s->dealDmgToTarget(struck ? &struck->transform() : nullptr);
                 s->setDisable();
               }),
               "missile");
}

// Puts a sword into its slot beside the owner. The slot is mirrored by the facing: with the owner
// at x 10 and a slot x of 0.5, the sword starts at 10.5 facing right and at 9.5 facing left.
void onlySpriteProjectile::setIdleSword(parentController2D* launcher, std::shared_ptr<atk> skill, engine::Vec3 slot,
                                        engine::SpritePtr picture, effectAction hitAction, std::int32_t ofSection) {
  stopAllRoutines();
  away = false;
  offset = slot;
  section = ofSection;
  sfx = kSwordHit;
  sType = soundType::self;
  exT = explodePosType::self;
  dType = dealDmgType::controller;
  explodeEf = std::move(hitAction);
  explodeAnim = "-1";
  if (launcher) {
    const engine::Vec3 at = launcher->transform().position();
    transform().setPosition({at.x + facingSign(*launcher) * slot.x, at.y + slot.y, at.z});
  }
  if (!setGeneral(launcher, std::move(skill), nullptr, std::move(picture), kSwordForce)) return;
  // setGeneral leaves the hit effect to the caller.
  explodeAnim = "-1";
  // Not returnable here means that arriving only starts the hover; the wielder is not told of a
  // returned sword.
  changeState(objectType::idle, &launcher->transform(), swordAtkType::straigth, false, 0.0f);
}

// Replaces whatever the sword is doing. Going idle ignores target, kind and damage and always
// heads for the owner; an attack takes all of them. A flight may call this from inside its own
// routine, which is then among the stopped ones, so it must return straight afterwards.
bool onlySpriteProjectile::changeState(objectType state, engine::Transform* target, swordAtkType kind,
                                       bool returnable, float damage) {
  // Flying home does not lower this flag here, so a sword lost on its way back is still reported
  // to its box.
  if (state == objectType::atk) away = true;
  currentState = state;
  stopAllRoutines();
  if (state == objectType::idle) {
    parentController2D* home = owner.get();
    if (!home) {
      setDisable();
      return true;
    }
    engine::Handle<onlySpriteProjectile> self = this;
    currentSwordState = swordAtkType::straigth;
    startRoutine(straightFlight(&home->gameObject(),
                                [self, returnable] {
                                  onlySpriteProjectile* s = self.get();
                                  if (!s) return;
                                  // The hover starts before the wielder hears of the return, so a
                                  // new order given in swordReturned replaces the hover rather
                                  // than being followed by it.
                                  s->startRoutine(s->hover(), "hover");
                                  if (!returnable) return;
                                  // An owner that is gone or of another class gives null here, and
                                  // the returning sword goes to the pool instead.
                                  auto* wielder = dynamic_cast<CharacterControllerv1*>(s->owner.get());
                                  if (wielder)
                                    wielder->swordReturned(*s, s->section);
                                  else
                                    s->setDisable();
                                }),
                 "home");
    return true;
  }
  dmg = damage;
  dType = dealDmgType::controller;
  rtable = returnable;
  changeAtkType(kind, target);
  return true;
}

void onlySpriteProjectile::changeAtkType(swordAtkType kind, engine::Transform* target) {
  // An inactive object gets no routine and keeps its former attack kind.
  if (!gameObject().activeInHierarchy()) return;
  currentSwordState = kind;
  engine::Handle<engine::GameObject> aim = target ? &target->gameObject() : nullptr;
  if (kind == swordAtkType::missile)
    startRoutine(missileFlight(aim, attackHit(aim)), "missile");
  else if (kind == swordAtkType::straigth)
    startRoutine(straightFlight(aim, attackHit(aim)), "straight");
}

// Builds what happens when an attack flight arrives: the hit is queued, then the sword flies home
// or goes to the pool. `rtable` is read on arrival, not when the callback is made.
onlySpriteProjectile::hitAction onlySpriteProjectile::attackHit(engine::Handle<engine::GameObject> target) {
  engine::Handle<onlySpriteProjectile> self = this;
  return [self, target] {
    onlySpriteProjectile* s = self.get();
    if (!s) return;
    engine::GameObject* struck = target.get();
    s->dealDmgToTarget(struck ? &struck->transform() : nullptr);
    if (s->rtable)
      s->changeState(objectType::idle, nullptr, swordAtkType::straigth, s->rtable, 0.0f);
    else
      s->setDisable();
  };
}

// A missing owner also counts as a lost target, because only the owner can judge who is valid.
bool onlySpriteProjectile::targetLost(engine::GameObject* target) {
  parentController2D* launcher = owner.get();
  return !target || !launcher || launcher->IsInvalidTarget(&target->transform());
}

// The offset's x follows the owner's facing. For a target at (5, 2), an offset of (1.2, -0.5) and
// an owner facing left, the point is (3.8, 1.5).
engine::Vec3 onlySpriteProjectile::aimPoint(const engine::GameObject& target, engine::Vec3 aim) const {
  const parentController2D* launcher = owner.get();
  const float side = launcher ? facingSign(*launcher) : 1.0f;
  const engine::Vec3 at = target.transform().position();
  return {at.x + side * aim.x, at.y + aim.y, at.z};
}

void onlySpriteProjectile::tiltPicture(float degrees) {
  // With the renderer on the object itself, a tilt would overwrite the rotation that steers the
  // flight, so only a child picture is tilted.
  if (!sprite || &sprite->gameObject() == &gameObject()) return;
  sprite->transform().setLocalEulerAngles({0.0f, 0.0f, degrees});
}

void onlySpriteProjectile::moveForward(float seconds) {
  // Forward is down the sprite's up axis.
  const float angle = transform().rotationZ() * kDegToRad;
  // At angle 0 this is (0, 1) and the sword moves down. That is why the flights add 90 to the
  // heading: a target to the right has heading 0, angle 90 gives up as (-1, 0), and the negated
  // step goes right.
  const engine::Vec3 up{-std::sin(angle), std::cos(angle), 0.0f};
  transform().translate(up * (-spd * seconds));
}

engine::Routine onlySpriteProjectile::missileFlight(engine::Handle<engine::GameObject> target, hitAction onArrival) {
  engine::Random& random = engine::Random::shared();
  // Drawn once per flight, so the sword keeps chasing the same spot on a moving target instead of
  // trembling between several.
  const engine::Vec3 aim{random.range(-1.5f, 1.5f), random.range(-1.5f, 1.5f), 0.0f};
  float turned = 0.0f;
  while (true) {
    co_await engine::nextFixedStep();
    if (!owner) {
      setDisable();
      co_return;
    }
    engine::GameObject* chased = target.get();
    if (targetLost(chased)) {
      if (rtable)
        changeState(objectType::idle, nullptr, swordAtkType::straigth, rtable, 0.0f);
      else
        FadeOut(random.range(0.5f, 1.0f));
      co_return;
    }
    const engine::Vec3 point = aimPoint(*chased, aim);
    if (flatDistance(transform().position(), point) < kMissileReach) {
      if (onArrival) onArrival();
      co_return;
    }
    const float step = engine::Time::fixedDeltaTime();
    const float wanted = degreesTowards(transform().position(), point) + 90.0f;
    transform().setEulerAngles({0.0f, 0.0f, blendAngle(transform().rotationZ(), wanted, turned)});
    // The blend factor grows with flight time, so the curve starts loose and tightens. The first
    // step keeps the starting angle; at a rotateSpeed of 1 and steps of 0.02 seconds the sword
    // points fully at its target after 50 steps.
    turned += step * rotateSpeed;
    moveForward(step);
  }
}

engine::Routine onlySpriteProjectile::straightFlight(engine::Handle<engine::GameObject> target, hitAction onArrival) {
  // A new flight raises `straightOn` only after these two steps. When one flight's arrival starts
  // another, the old guard has cleared the flag by then and cannot wipe out the new one.
  co_await engine::nextFixedStep();
  co_await engine::nextFixedStep();
  // Whatever ends the flight, it is no longer under way.
  struct underWay {
    // The destructor also runs when a suspended coroutine is destroyed, possibly after the
    // projectile itself is gone, hence a handle and not a plain pointer.
    engine::Handle<onlySpriteProjectile> self;
    ~underWay() {
      if (onlySpriteProjectile* s = self.get()) s->straightOn = false;
    }
  } flag{this};
  straightOn = true;
  engine::Random& random = engine::Random::shared();
  // x is never negative, so the point lies level with the target or beyond it in the direction the
  // owner faces.
  const engine::Vec3 aim{random.range(0.0f, 1.5f), random.range(-1.5f, 1.5f), 0.0f};
  while (true) {
    parentController2D* launcher = owner.get();
    if (!launcher) {
      setDisable();
      co_return;
    }
    engine::GameObject* chased = target.get();
    // The way home is never cut off: the owner is no target of its own.
    const bool homeward = chased == &launcher->gameObject();
    if (!homeward && targetLost(chased)) {
      if (rtable)
        changeState(objectType::idle, nullptr, swordAtkType::straigth, rtable, 0.0f);
      else
        setDisable();
      co_return;
    }
    if (!chased) {
      setDisable();
      co_return;
    }
    const engine::Vec3 point = aimPoint(*chased, aim);
    if (flatDistance(transform().position(), point) < kStraightReach) {
      // Cleared ahead of the callback, so code run on arrival already sees the flight as finished;
      // the guard would clear it only afterwards.
      straightOn = false;
      if (onArrival) onArrival();
      co_return;
    }
    transform().setEulerAngles({0.0f, 0.0f, degreesTowards(transform().position(), point) + 90.0f});
    moveForward(engine::Time::fixedDeltaTime());
    co_await engine::nextFixedStep();
  }
}

// Holds the sword in its slot, set anew each physics step from the owner's position and facing, so
// it changes sides when the owner turns. It ends by itself once the state is no longer idle.
engine::Routine onlySpriteProjectile::hover() {
  transform().setEulerAngles({});
  while (true) {
    co_await engine::nextFixedStep();
    if (currentState != objectType::idle) co_return;
    parentController2D* launcher = owner.get();
    if (!launcher || launcher->isDied) {
      setDisable();
      co_return;
    }
    const engine::Vec3 at = launcher->transform().position();
    transform().setPosition({at.x + facingSign(*launcher) * offset.x, at.y + offset.y, at.z});
  }
}

void onlySpriteProjectile::FadeOut(float duration) { startRoutine(fading(duration), "fade"); }

engine::Routine onlySpriteProjectile::fading(float duration) {
  const float startAlpha = sprite ? sprite->color.a : 1.0f;
  float elapsed = 0.0f;
  while (elapsed < duration) {
    const float step = engine::Time::deltaTime();
    elapsed += step;
    moveForward(step);
    if (sprite) sprite->color.a = engine::lerp(startAlpha, 0.0f, engine::clamp01(elapsed / duration));
    co_await engine::nextFrame();
  }
  setDisable();
}

// A plain shot without a skill: the damage comes ready from the caller. It relies on setDisable
// having left `dType` at `other` and the buffs empty after the previous use.
void onlySpriteProjectile::setEToTarget(parentController2D* launcher, engine::Transform* target,
                                        engine::SpritePtr picture, const std::string& hitEffect, float damage,
                                        const std::string& sound, engine::Color light) {
  if (hasColour(light)) setLight(light);
  gameObject().setActive(true);
  if (!launcher || !target) {
    owner = {};
    setDisable();
    return;
  }
  engine::Vec3 scale = transform().localScale();
  scale.x = launcher->transform().localScale().x;
  transform().setLocalScale(scale);
  sfx = sound;
  owner = launcher;
  if (sprite) sprite->sprite = std::move(picture);
  // The same pooled object may have been a sword before, whose tilt would otherwise remain.
  tiltPicture(0.0f);
  explodeAnim = hitEffect;
  targetList = {&target->gameObject()};
  dmg = damage;
  sType = soundType::self;
  // A pooled object keeps what its last use left; the shot sets its own.
  exT = explodePosType::self;
  currentForce = kSwordForce;
  transform().setPosition(launcher->transform().position());
  startRoutine(shotFlight(&target->gameObject()), "shot");
}

engine::Routine onlySpriteProjectile::shotFlight(engine::Handle<engine::GameObject> target) {
  while (true) {
    co_await engine::nextFixedStep();
    engine::GameObject* aim = target.get();
    if (!aim || !owner) {
      setDisable();
      co_return;
    }
    const engine::Vec3 at = transform().position();
    const engine::Vec3 to = aim->transform().position();
    const float left = flatDistance(at, to);
    if (left < kShotReach) {
      dealDmgToTarget(&aim->transform());
      setDisable();
      co_return;
    }
    // No 90 degrees are added here: the picture's right side leads, and the step below uses its
    // own direction instead of moveForward.
    transform().setEulerAngles({0.0f, 0.0f, degreesTowards(at, to)});
    const engine::Vec3 way{(to.x - at.x) / left, (to.y - at.y) / left, 0.0f};
    transform().translate(way * (kShotSpeed * engine::Time::fixedDeltaTime()));
  }
}

void onlySpriteProjectile::setLight(engine::Color colour) {
  if (!lightingEffectsOn() || !sprite) return;
  // The template's own colour, kept over later changes until the return.
  if (!lit_) originColor = sprite->material.getColor(engine::MaterialProperties::kBloomColor);
  lit_ = true;
  sprite->material.setColor(engine::MaterialProperties::kBloomColor, colour);
}

void onlySpriteProjectile::setInitRandomRotation() {
  transform().setEulerAngles({0.0f, 0.0f, static_cast<float>(engine::Random::shared().range(0, 180))});
}

// Everything a use changed is put back before the base call, which makes the object available
// again. A second call while it is in the pool does nothing.
void onlySpriteProjectile::setDisable() {
  if (isInPool()) return;
  stopAllRoutines();
  if (away) leaveBox();
  box.reset();
  away = false;
  if (li) li->setActive(false);
  if (sprite) {
    sprite->color = engine::Color::white();
    sprite->sortingOrder = layerDefault;
    // `originColor` holds a real value only after setLight has stored one, which `lit_` records.
    if (lit_) sprite->material.setColor(engine::MaterialProperties::kBloomColor, originColor);
  }
  lit_ = false;
  straightOn = false;
  currentState = objectType::idle;
  rtable = false;
  dType = dealDmgType::other;
  projectile::setDisable();
}
