/*
 * Runs the body of an actor: ground contact, the surface it stands on or sinks into, flight,
 * one-way ground and the per-second Ki cost. physicsStep drives it in a fixed order, refreshing
 * ground contact first, then the platform state, then the control state. Platform states are
 * entered and left through changePlatformState, whose end step undoes what the start step did to
 * gravity, friction, speed and collisions. Flight cuts across all of this through flyPressed,
 * which holds gravity at zero and lets the actor pass one-way ground. Work that spans frames, such
 * as mounting, hovering and the Ki drain, lives in routines that onDisable stops.
 */
#include "actors/Controller2D.h"

#include <algorithm>
#include <cmath>

#include "actors/CharacterController2D.h"
#include "actors/groundHeight.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/everythingDatabase.h"

namespace {

constexpr float kFeetDepth = 1.45f;
constexpr float kMountRiseSpeed = 10.0f;
constexpr float kHoverSeconds = 1.0f;

// The drawn width of an object's sprite, or 0 without one.
float spriteWidth(const engine::GameObject& object) {
  // The scale is taken as an absolute value because a mirrored object has a negative one: a sprite
  // 2 wide at scale -1.5 counts as 3.
  const auto* renderer = object.get<engine::SpriteRenderer>();
  if (!renderer || !renderer->sprite) return 0.0f;
  return renderer->sprite->size().x * std::abs(object.transform().lossyScale().x);
}

engine::Collider2D* colliderOf(const engine::Handle<engine::GameObject>& object) {
  engine::GameObject* o = object.get();
  return o ? o->get<engine::Collider2D>() : nullptr;
}

}  // namespace

// The callback captures this, so it must stay with the object it was built in. physicsStep resets
// the value, which keeps a distance from outliving its step.
Controller2D::Controller2D() : distanceToTarget({}, [this] { return setPathFindDistanceToTarget(); }) {}

Controller2D::~Controller2D() = default;

// ---- Set-up ----------------------------------------------------------------

void Controller2D::InitComponent() {
  // The order of the children matters: child 0 becomes the feet and child 2 carries the hit box.
  // Either may be absent, which leaves feet unchanged or hitB null.
  if (engine::GameObject* first = gameObject().child(0)) {
    first->transform().setLocalPosition({0.0f, -kFeetDepth, 0.0f});
    feet = first;
  }
  audioS = gameObject().get<engine::AudioSource>();
  rb = gameObject().get<engine::Rigidbody2D>();
  animator = gameObject().get<engine::Animator>();
  control = gameObject().get<CharacterController2D>();
  engine::GameObject* third = gameObject().child(2);
  hitB = third ? third->get<engine::BoxCollider2D>() : nullptr;
  hitMask = engine::LayerMask::getMask({"EHurtBox", "AHurtBox"});
  runSpdDefault = 45.0f;
  kiConsume = std::make_unique<allKiConsumeSource>();
  // The cost list was just replaced, so a drain started for the old one is stopped with it.
  kiDrain_.stop();
  ignoredGround.clear();
  onHitTriggerSkills.clear();
  onAtkSkillL.clear();
}

void Controller2D::SetStats(std::shared_ptr<Stats> s) {
  parentController2D::SetStats(std::move(s));
  statsSet = true;
}

void Controller2D::start() {
  // An actor nobody gave stats to has nothing to run on.
  if (!statsSet) gameObject().setActive(false);
}

void Controller2D::onDisable() {
  stopAllRoutines();
  unsubscribeSwitches();
  parentController2D::onDisable();
}

void Controller2D::enterMapInit(engine::Vec3 spawn) {
  // The spawn point is where the feet should be, while the position belongs to the body. With the
  // feet at -1.45, a spawn height of 3 becomes 4.45.
  const float feetHeight = feet ? feet->transform().localPosition().y : -kFeetDepth;
  spawnPoint = {spawn.x, spawn.y - feetHeight, spawn.z};
}

void Controller2D::onEnable() {
  engine::Vec3 p = transform().position();
  p.z = 0.0f;
  transform().setPosition(p);
  startRoutine(subscribeWhenReady(), "subscribeWhenReady");
  // The drain stopped with the object; only the next addition that finds no
  // other per-second cost starts it again.
  parentController2D::onEnable();
}

// ---- Physics and frame steps -----------------------------------------------

void Controller2D::physicsStep() {
  // Ground contact comes first because the platform states read onGround. Freezing skips only the
  // control state; ground and platform are still followed.
  GroundCheck();
  distanceToTarget.resetValue();
  checkNotIgnoreGround();
  if (control) m_FacingRight = control->m_FacingRight;
  doingPlatformState(currentPlatformState);
  if (!freezing) DoingCurrentState(currentState);
}

void Controller2D::setOnGround() { onGround = control && control->isOnGround; }

void Controller2D::probeGround() {
  if (!control) return;
  control->checkGround();
  setOnGround();
  checkMapBoundaries();
}

void Controller2D::update() {
  if (atkTransitionTimer) atkTransitionTimer->update();
  if (crouchTimer) crouchTimer->update();
  if (hitCoolDownTimer) hitCoolDownTimer->update();
}

// ---- Movement --------------------------------------------------------------

void Controller2D::move(float) {
  // The argument is ignored; the speed factor comes from the flags, and dashing wins over flying.
  // Flying under water gives 0.7 * 1.5 = 1.05, times the animator's speed.
  const float kind = dashPressed ? 1.3f : flyPressed ? 1.5f : 1.0f;
  flyDashRatio = underWaterSpdRatio * kind * getCurrentAnimatorSpd();
}

void Controller2D::setFlyPressed(bool s, bool start) {
  // Repeated calls with the same value do nothing, so the take-off and its animations are not
  // started again.
  if (s == flyPressed) return;
  flyPressed = s;
  if (!s) {
    jCount = 0;
    playAnim("mountofff", 3);
    return;
  }
  jumpPressed = false;
  crouchPressed = false;
  // With start the actor jumps first and mountRoutine takes over once the rise slows. Without it
  // the actor hangs in the air at once, as when it leaves water with no jumps to use.
  if (start) {
    flyStartJump = true;
    changeState(controlState::jump);
    playAnim("mounton", 3);
    startRoutine(mountRoutine(), "mount");
    return;
  }
  reassertFlying();
}

void Controller2D::reassertFlying() {
  if (rb) rb->setGravityScale(0.0f);
  playAnim("fly", 0);
  playAnim("mountstand", 3);
}

engine::Routine Controller2D::mountRoutine() {
  // The take-off jump rises first.
  while (rb && rb->velocity().y > kMountRiseSpeed) co_await engine::nextFrame();
  // Flight may have been switched off while the jump was still rising, so the flag is read again
  // before gravity is removed.
  if (flyPressed) {
    reassertFlying();
  } else {
    if (rb) rb->setGravityScale(defaultGravityScale);
    playAnim("mountofff", 3);
  }
}

void Controller2D::startFlyDelay() {
  flyDelay = true;
  startRoutine(flyDelayRoutine(), "flyDelay");
}

// The flag is checked every 0.1 seconds, so the delay lasts at least that long and ends once the
// rise is no faster than kMountRiseSpeed, or at the first check without a rigid body.
engine::Routine Controller2D::flyDelayRoutine() {
  while (flyDelay) {
    co_await engine::seconds(0.1f);
    if (!rb || rb->velocity().y <= kMountRiseSpeed) flyDelay = false;
  }
}

void Controller2D::setGravityScale(float gravity, bool isTakingDmg) {
  if (!rb) return;
  if (isTakingDmg || !flyPressed || flyStartJump) {
    rb->setGravityScale(gravity);
    return;
  }
  // Flying holds the actor where it is.
  if (rb->gravityScale() != 0.0f) {
    rb->setGravityScale(0.0f);
    rb->setVelocity({0.0f, 0.0f});
  }
}

void Controller2D::checkMapBoundaries() {
  if (isDied || !everythingDatabase::i) return;
  const engine::Vec2 rangeX = everythingDatabase::i->minMaxX;
  const engine::Vec2 rangeY = everythingDatabase::i->minMaxY;
  const engine::Vec3 at = transform().position();
  engine::Vec3 to = at;
  // An actor may stray up to kMapMargin past an edge; beyond that it is put back kMapReturn inside
  // it. The clamp needs a map at least twice kMapReturn wide, as its lower bound must not exceed
  // the upper.
  if (at.x <= rangeX.x - kMapMargin || at.x >= rangeX.y + kMapMargin)
    to.x = std::clamp(at.x, rangeX.x + kMapReturn, rangeX.y - kMapReturn);
  if (at.y <= rangeY.x - kMapMargin)
    to.y = rangeY.x + kMapReturn;
  else if (at.y >= rangeY.y + kMapMargin)
    to.y = rangeY.y - kMapReturn;
  if (to.x != at.x || to.y != at.y) transform().setPosition({to.x, to.y, 0.0f});
}

void Controller2D::resetPlatform() {
  // The contact is dropped before the state changes. Collisions with the listed grounds are then
  // switched on again before the list is emptied, since the list is the only record of them here.
  if (control) control->onContactPlatform.reset();
  changePlatformState(PlatformState::outOfAnyPlat);
  engine::Collider2D* body = bodyCollider();
  for (const auto& ground : ignoredGround)
    if (body && ground) engine::Physics2D::ignoreCollision(*body, *ground.get(), false);
  ignoredGround.clear();
  sagList.clear();
}

// ---- Platform states -------------------------------------------------------

void Controller2D::changePlatformState(PlatformState newS) {
  endPlatformState(currentPlatformState);
  // The new state is stored before its start step runs, because startBridge may set it back to
  // outOfAnyPlat when there is no bridge; storing it afterwards would overwrite that.
  currentPlatformState = newS;
  startPlatformState(newS);
}

void Controller2D::setBodyFriction(float friction) {
  if (engine::Collider2D* body = bodyCollider()) body->setSharedMaterial(engine::PhysicsMaterial2D{friction, 0.0f});
}

void Controller2D::startPlatformState(PlatformState s) {
  engine::Collider2D* body = bodyCollider();
  switch (s) {
    case PlatformState::outOfAnyPlat: break;
    case PlatformState::onBridge: startBridge(); break;
    case PlatformState::onIce: setBodyFriction(0.01f); break;
    case PlatformState::onSwamp:
      if (rb) rb->setGravityScale(0.5f);
      underWaterSpdRatio = 0.5f;
      // The collider is remembered so that restoreFallable can give back exactly the collision
      // switched off here, even after control has lost sight of the swamp.
      inFallablePlatform = control ? colliderOf(control->inSwampGround) : nullptr;
      if (body && inFallablePlatform) engine::Physics2D::ignoreCollision(*body, *inFallablePlatform.get(), true);
      break;
    case PlatformState::onWaterSuface:
      underWaterSpdRatio = 1.5f;
      if (currentState == controlState::idle) {
        changeAnimatorSpd(0.8f);
        playAnim("move");
      }
      break;
    case PlatformState::insideWater:
      underWaterSpdRatio = 0.7f;
      jCount = 0;
      playAnim("fall");
      if (rb) rb->setGravityScale(1.0f);
      inFallablePlatform = control ? colliderOf(control->inWaterGround) : nullptr;
      if (body && inFallablePlatform) engine::Physics2D::ignoreCollision(*body, *inFallablePlatform.get(), true);
      // The push takes the feet downwards, since doingInsideWater leaves this state as soon as
      // they are above the water's top.
      transform().translate({0.0f, -0.5f, 0.0f});
      break;
  }
}

void Controller2D::doingPlatformState(PlatformState s) {
  if (!control) return;
  switch (s) {
    case PlatformState::outOfAnyPlat:
      // Water is tested before swamp, then ice, then bridge. The other states mostly return to
      // outOfAnyPlat first, so stepping from ice onto a bridge takes two physics steps.
      if (control->inWaterGround)
        changePlatformState(PlatformState::onWaterSuface);
      else if (control->inSwampGround)
        changePlatformState(PlatformState::onSwamp);
      else if (onGround && control->getPlatformType() == platformType::ice)
        changePlatformState(PlatformState::onIce);
      else if (onGround && control->getPlatformType() == platformType::bridge)
        changePlatformState(PlatformState::onBridge);
      break;
    case PlatformState::onBridge:
      if (!onGround || control->getPlatformType() != platformType::bridge)
        changePlatformState(PlatformState::outOfAnyPlat);
      else
        sagPlank();
      break;
    case PlatformState::onIce:
      if (!onGround || control->getPlatformType() != platformType::ice) changePlatformState(PlatformState::outOfAnyPlat);
      break;
    case PlatformState::onSwamp:
      if (!control->inSwampGround) changePlatformState(PlatformState::outOfAnyPlat);
      break;
    case PlatformState::onWaterSuface:
      // The surface holds the actor only while it may walk on water and keeps moving; once it
      // idles after slowing down, it goes under.
      if (!control->inWaterGround)
        changePlatformState(PlatformState::outOfAnyPlat);
      else if (!canWalOnWater || (currentState == controlState::idle && startPlayIdleAfterSlowingDown))
        changePlatformState(PlatformState::insideWater);
      break;
    case PlatformState::insideWater: doingInsideWater(); break;
  }
}

void Controller2D::restoreFallable() {
  engine::Collider2D* body = bodyCollider();
  if (body && inFallablePlatform) engine::Physics2D::ignoreCollision(*body, *inFallablePlatform.get(), false);
  // Clearing the handle makes a second call do nothing.
  inFallablePlatform.reset();
}

void Controller2D::endPlatformState(PlatformState s) {
  switch (s) {
    case PlatformState::outOfAnyPlat: break;
    case PlatformState::onBridge: raiseAllPlanks(); break;
    case PlatformState::onIce: setBodyFriction(1.0f); break;
    case PlatformState::onSwamp:
      if (rb) rb->setGravityScale(defaultGravityScale);
      underWaterSpdRatio = 1.0f;
      changeAnimatorSpd(1.0f);
      restoreFallable();
      break;
    case PlatformState::onWaterSuface:
      underWaterSpdRatio = 1.0f;
      changeAnimatorSpd(1.0f);
      break;
    case PlatformState::insideWater:
      // The water holds the actor up again once it is out.
      restoreFallable();
      underWaterSpdRatio = 1.0f;
      if (rb) rb->setGravityScale(defaultGravityScale);
      break;
  }
}

void Controller2D::startBridge() {
  engine::GameObject* bridge = control ? control->onContactPlatform.get() : nullptr;
  if (!bridge) {
    // Nothing underfoot after all.
    currentPlatformState = PlatformState::outOfAnyPlat;
    return;
  }
  // Its drawn width, or the width of its collider when it has no picture.
  float width = spriteWidth(*bridge);
  if (width <= 0.0f) {
    const engine::Collider2D* c = bridge->get<engine::Collider2D>();
    const groundSpanX span = c ? groundSpan(*c) : groundSpanX{};
    width = span.right - span.left;
  }
  // The sprite is taken as centred on the position. A bridge at x = 10 that is 8 wide starts at 6;
  // with 4 planks and no plank picture, lenEach is 2 and bridgeLen, the last plank's index, is 3.
  bridgeLeftist = bridge->transform().position().x - width * 0.5f;
  const int planks = bridge->childCount();
  const engine::GameObject* first = bridge->child(0);
  lenEach = first && spriteWidth(*first) > 0.0f ? spriteWidth(*first) : (planks > 0 ? width / planks : width);
  bridgeLen = planks - 1;
  sagList.clear();
}

void Controller2D::raiseAllPlanks() {
  for (const auto& plank : sagList) {
    if (engine::GameObject* p = plank.get()) {
      engine::Vec3 local = p->transform().localPosition();
      local.y = 0.0f;
      p->transform().setLocalPosition(local);
    }
  }
  sagList.clear();
}

void Controller2D::sagPlank() {
  engine::GameObject* bridge = control->onContactPlatform.get();
  engine::Transform* feetAt = getFeet();
  if (!bridge || !feetAt || !(lenEach > 0.0f)) return;
  // On that bridge, feet at x = 11 give (11 - 6) / 2 = 2.5, so plank 2. Feet slightly past either
  // end are clamped to the end plank.
  const float along = (feetAt->position().x - bridgeLeftist) / lenEach;
  const int index = std::clamp(static_cast<int>(std::floor(along)), 0, std::max(bridgeLen, 0));
  engine::GameObject* plank = bridge->child(index);
  if (!plank) return;
  // The old plank goes up before the new one is examined. If it is the same plank, it reads as
  // level and is lowered again within this step.
  raiseAllPlanks();
  engine::Vec3 local = plank->transform().localPosition();
  // A plank that is not level, for example one another actor holds down, is neither lowered
  // further nor listed, so this actor won't raise it later.
  if (local.y == 0.0f) {
    local.y = -kPlankSag;
    plank->transform().setLocalPosition(local);
    sagList.emplace_back(plank);
  }
}

void Controller2D::doingInsideWater() {
  if (!control->inWaterGround) {
    // Leaving the state first restores gravity and speed, so the jump or flight that follows
    // starts from normal values.
    changePlatformState(PlatformState::outOfAnyPlat);
    if (inputY == 1.0f && !flyPressed) {
      if (jMax != 0)
        changeState(controlState::jump);
      else
        setFlyPressed(true, false);
    }
    return;
  }
  engine::Transform* feetAt = getFeet();
  engine::Collider2D* water = inFallablePlatform.get();
  // Feet above the top end the diving state even though the water is still in contact; the next
  // step can then pick onWaterSuface.
  if (feetAt && water && feetAt->position().y > groundTop(*water)) {
    changePlatformState(PlatformState::outOfAnyPlat);
    return;
  }
  if (!flyPressed) {
    transform().translate({0.0f, -kSinkSpeed * engine::Time::deltaTime(), 0.0f});
    return;
  }
  // The flag keeps a second hover routine from starting while one is counting.
  if (inputX == 0.0f && inputY == 0.0f && !isInBeforeSinking) startRoutine(hoverBeforeSinking(), "hoverBeforeSinking");
}

engine::Routine Controller2D::hoverBeforeSinking() {
  isInBeforeSinking = true;
  float waited = 0.0f;
  while (waited < kHoverSeconds) {
    co_await engine::nextFrame();
    // Any input or the end of flight cancels the wait. After a full second without either, flight
    // is reasserted and the flag is down, so an actor that stays idle under water begins another
    // wait.
    if (inputX != 0.0f || inputY != 0.0f || !flyPressed) {
      isInBeforeSinking = false;
      co_return;
    }
    waited += engine::Time::deltaTime();
  }
  isInBeforeSinking = false;
  reassertFlying();
}

// ---- One-way ground --------------------------------------------------------

void Controller2D::onTriggerStay2D(engine::Collider2D& other) { checkIgnoreGround(other); }

void Controller2D::checkIgnoreGround(engine::Collider2D& other) {
  static const std::uint32_t oneWayLayers = engine::LayerMask::getMask({"PlatformGround", "BridgeGround", "WaterGround"});
  if (!engine::LayerMask::contains(oneWayLayers, other.layer())) return;
  engine::Transform* feetAt = getFeet();
  engine::Collider2D* body = bodyCollider();
  if (!feetAt || !body || &other == body) return;
  const bool below = feetAt->position().y - groundTop(other) < kPassDepth;
  // Ground the feet are well above stays solid, unless the actor is flying, when all one-way
  // ground is let through.
  if (!below && !flyPressed) return;
  const bool listed = std::any_of(ignoredGround.begin(), ignoredGround.end(),
                                  [&](const engine::Handle<engine::Collider2D>& g) { return g.get() == &other; });
  // The trigger reports the same ground again and again while they overlap, so a ground already
  // listed must not be added twice.
  if (listed) return;
  engine::Physics2D::ignoreCollision(*body, other, true);
  ignoredGround.emplace_back(&other);
}

void Controller2D::checkNotIgnoreGround() {
  engine::Transform* feetAt = getFeet();
  engine::Collider2D* body = bodyCollider();
  // Walking backwards keeps the remaining indexes valid while entries are erased. Grounds that no
  // longer exist are dropped; the others stay ignored during flight.
  for (size_t n = ignoredGround.size(); n-- > 0;) {
    engine::Collider2D* ground = ignoredGround[n].get();
    if (!ground) {
      ignoredGround.erase(ignoredGround.begin() + static_cast<std::ptrdiff_t>(n));
      continue;
    }
    if (!feetAt || !body || flyPressed) continue;
    // This is the strict opposite of the test in checkIgnoreGround, so feet at exactly kPassDepth
    // neither add a ground nor release it.
    if (feetAt->position().y - groundTop(*ground) > kPassDepth) {
      engine::Physics2D::ignoreCollision(*body, *ground, false);
      ignoredGround.erase(ignoredGround.begin() + static_cast<std::ptrdiff_t>(n));
    }
  }
}

// ---- Ki --------------------------------------------------------------------

void Controller2D::startDrain() {
  // One drain per actor: a new one replaces a drain still waiting to notice
  // that its last entry went, so nothing is charged twice.
  kiDrain_.stop();
  kiDrain_ = startRoutine(kiConsumeIE(), "kiConsumeIE");
}

void Controller2D::addKiConsume(const kiConsumeRef& k) {
  if (!kiConsume) kiConsume = std::make_unique<allKiConsumeSource>();
  // A running drain needs no restart, because it adds up the costs afresh every second.
  if (kiConsume->addKiConsumeSource(k)) startDrain();
}

// The drain is not stopped here; kiConsumeIE sees shouldStop after its current wait.
// removeAllKiConsume stops it at once.
bool Controller2D::removeKiConsume(const kiConsumeRef& k) { return kiConsume && kiConsume->removekiConsume(k); }

bool Controller2D::removeKiConsumeSource(const void* s) { return kiConsume && kiConsume->removekiConsumeSource(s); }

void Controller2D::removeAllKiConsume() {
  if (kiConsume) kiConsume->removeAll();
  kiDrain_.stop();
}

engine::Routine Controller2D::kiConsumeIE() {
  while (kiConsume && !kiConsume->shouldStop) {
    const std::int32_t total = kiConsume->evsValue();
    // The whole sum is tried first, and -1 means it could not be paid. With 5 Ki and external
    // costs of 3 and then 4, the sum of 7 fails; the newer 4 is paid, the 3 no longer can be, and
    // its entry is removed.
    if (TakeKi(-static_cast<float>(total), false, false, true) == -1) {
      // Short of Ki: the latest entries are kept while each can still pay.
      for (size_t n = kiConsume->allKi.size(); n-- > 0;) {
        // Switching off a dash or flight may itself shorten the list, so the index is checked
        // again before use.
        if (!kiConsume || n >= kiConsume->allKi.size()) continue;
        const kiConsumeRef entry = kiConsume->allKi[n];
        if (!entry || entry->kType != kiConsumeType::evs) continue;
        switch (entry->sType) {
          case sourceType::external:
            if (TakeKi(-static_cast<float>(entry->kiConsume), false, false, true) == -1) removeKiConsume(entry);
            break;
          case sourceType::dash:
            setDashPress(false);
            removeKiConsume(entry);
            break;
          case sourceType::fly:
            // During a dialog the actor is not dropped from the air: the entry stays uncharged and
            // is looked at again a second later.
            if (currentState != controlState::dialog) {
              setFlyPressed(false, false);
              removeKiConsume(entry);
            }
            break;
        }
      }
    }
    // The wait comes after the charge, so the first payment is due as soon as the drain starts.
    co_await engine::seconds(1.0f);
  }
}

// ---- Targets and hooks -----------------------------------------------------

engine::Vec2 Controller2D::setPathFindDistanceToTarget() {
  engine::Transform* feetAt = getFeet();
  engine::GameObject* targetFeet = currentTargetFeet.get();
  // No valid target gives a zero vector, the same as standing exactly on it. Otherwise it points
  // from the target to this actor: feet at (2, 1) and a target at (5, 1) give (-3, 0).
  if (!feetAt || !targetFeet || !IsValidTarget(getTarget())) return {};
  return (feetAt->position() - targetFeet->transform().position()).xy();
}

void Controller2D::unImprison() {
  parentController2D::unImprison();
  // Passing false sends this through the flight check, so an actor released while flying stays in
  // the air.
  setGravityScale(defaultGravityScale, false);
}
