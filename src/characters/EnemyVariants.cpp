/*
 * Gives the special swimmers, shooters, chargers, chasers and standing monsters their behaviour by
 * overriding steps of two cooperating state machines. The monster state (wander, pathfind,
 * monsteratk) decides what to do and leaves its wishes in fields such as inputX, veclocity and
 * atkPressed; the control state (idle, move, atk, takedmg) reads them and moves, bites or
 * flinches. A non-null atkCoolDown means the monster is resting, and the timer's callback empties
 * the pointer to end the rest. Targets come from trigger contacts and are dropped through
 * setTargetNull, so targets are tested with IsInvalidTarget or for null before use.
 */
#include "characters/EnemyVariants.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "model/StatsObject.h"
#include "model/buffv2.h"

namespace {

// Zero counts as negative, so the result is a usable direction even for a distance of 0.
float signOf(float v) { return v > 0.0f ? 1.0f : -1.0f; }

int layerNamed(const char* name) { return engine::LayerMask::nameToLayer(name); }

bool onLayer(const engine::Collider2D& c, const char* name) { return c.layer() == layerNamed(name); }

// The touched collider sits on a child object while the controller sits on its parent, hence the
// step up. Gives null for a collider without a parent or whose parent has no controller.
parentController2D* victimOf(engine::Collider2D& other) {
  engine::GameObject* owner = other.gameObject().parent();
  return owner ? owner->get<parentController2D>() : nullptr;
}

}  // namespace

// ---- The flying chaser -----------------------------------------------------------

void FlyingEnemyChaseController::startUp() {
  FlyingEnemyController::startUp();
  moveSpd = static_cast<float>(engine::Random::shared().range(8, 14));
}

// A newly felt player replaces the current target. Contacts on other layers go on to the base
// flyer.
void FlyingEnemyChaseController::onTriggerEnter2D(engine::Collider2D& other) {
  if (onLayer(other, "Player")) {
    setTarget(&other.gameObject().transform());
    return;
  }
  FlyingEnemyController::onTriggerEnter2D(other);
}

// The object leaving must be the target itself, so a second player's exit does not end the chase
// of the first.
void FlyingEnemyChaseController::onTriggerExit2D(engine::Collider2D& other) {
  if (onLayer(other, "Player") && target.get() == &other.gameObject()) setTargetNull();
}

void FlyingEnemyChaseController::startwander() {
  if (!obeliskMode()) setInputX(m_FacingRight ? 1.0f : -1.0f);
}

// Holds its last heading while hit. The heading is taken from inputX after keepingBoundaries, so a
// turn made there counts in the same step.
void FlyingEnemyChaseController::wandering() {
  if (isHit) return;
  if (!IsInvalidTarget(getTarget())) {
    changeMonsterState(monsterState::pathfind);
    return;
  }
  keepingBoundaries();
  veclocity = {inputX, 0.0f, 0.0f};
}

void FlyingEnemyChaseController::startpathfind() {
  changeAnimatorSpd(3.0f);
  // A random height around the target, from 1.5 below to 1 above, drawn anew for each chase;
  // pathfinding aims at this point and not at the target's own position.
  offset = {0.0f, engine::Random::shared().range(-1.5f, 1.0f), 0.0f};
}

void FlyingEnemyChaseController::endpathfind() {
  atkPressed = false;
  changeAnimatorSpd(1.0f);
}

// Scales the way to unit length so that doingMove's speed does not depend on the distance: (3, 4,
// 0) has length 5 and becomes (0.6, 0.8, 0). A zero way gives a zero heading instead of a division
// by zero.
void FlyingEnemyChaseController::headFor(engine::Vec3 d) {
  if (m_FacingRight == (veclocity.x < 0.0f)) Flip();
  const float length = d.length();
  veclocity = length > 0.0f ? d / length : engine::Vec3{};
}

// With a target it flies to the offset point and, within 0.5 of it, snaps there and attacks.
// Without one it flies to originalPos, snaps there, and wanders on the following call because
// isBackToOrigin is then set. That flag stays set until startmonsteratk clears it, so an attack is
// what makes the next flight home necessary.
void FlyingEnemyChaseController::pathfinding() {
  const engine::Vec3 at = transform().position();
  if (engine::Transform* t = getTarget(); !IsInvalidTarget(t)) {
    const engine::Vec3 aim = t->position() + offset;
    const engine::Vec3 d = aim - at;
    if (d.length() < kArrive) {
      veclocity = {};
      transform().setPosition(aim);
      changeMonsterState(monsterState::monsteratk);
      return;
    }
    headFor(d);
    return;
  }
  if (isBackToOrigin) {
    changeMonsterState(monsterState::wander);
    return;
  }
  const engine::Vec3 d = originalPos - at;
  if (d.length() < kArrive) {
    transform().setPosition(originalPos);
    isBackToOrigin = true;
    return;
  }
  headFor(d);
}

void FlyingEnemyChaseController::startmonsteratk() {
  setInputX(0.0f);
  isBackToOrigin = false;
  atkPressed = true;
}

void FlyingEnemyChaseController::monsteratking() {
  engine::Transform* t = getTarget();
  if (IsInvalidTarget(t)) {
    changeMonsterState(monsterState::pathfind);
    return;
  }
  // Without a cooldown the bite asked for has not begun yet, so it waits. Once the rest is
  // running, the next bite is requested ahead of time and the distance decides between staying and
  // chasing: a target 1.4 away is kept, one 1.6 away is pursued.
  if (!atkCoolDown) return;
  atkPressed = true;
  if (engine::Vec3::distance(t->position(), transform().position()) > kKeepBiting)
    changeMonsterState(monsterState::pathfind);
}

// The order sets the priority: a ready attack beats a flinch, and a flinch beats moving. A request
// made during the cooldown falls through and stays pending.
void FlyingEnemyChaseController::doingIdle() {
  if (atkPressed && !atkCoolDown)
    changeState(controlState::atk);
  else if (isHit)
    changeState(controlState::takedmg);
  else if (veclocity.length() > 0.0f)
    changeState(controlState::move);
}

void FlyingEnemyChaseController::startMove() { FlyingEnemyController::startMove(); }

void FlyingEnemyChaseController::doingMove() {
  if (atkPressed && !atkCoolDown) {
    changeState(controlState::atk);
  } else if (isHit) {
    changeState(controlState::takedmg);
  } else if (isVisible) {
    // The position is written directly, not through the rigid body, and just while isVisible
    // holds; otherwise the flyer stays where it is. As a doing step this runs twice per physics
    // step, which counts when tuning moveSpd.
    transform().setPosition(transform().position() + veclocity * (moveSpd * engine::Time::deltaTime()));
  }
}

void FlyingEnemyChaseController::startAtk() {
  playAnim("atk");
  // The rest starts before the target is checked, so an attack whose target has vanished still
  // costs the full cooldown.
  atkCoolDown = std::make_unique<Timer>([this] { atkCoolDown.reset(); }, enemyCoolDown);
  engine::Transform* t = getTarget();
  if (IsInvalidTarget(t)) return;
  // A bite: a direct hit, no skill.
  if (parentController2D* victim = t->gameObject().get<parentController2D>()) {
    StatsObject* s = getStats();
    hitSomeOneFromController(victim, s ? s->getatk() : 0.0f, {1.0f, 1.0f, 1.0f}, firstSkillSound(), {}, true);
  }
}

// Leaves on its first run, since startAtk has already dealt the hit.
void FlyingEnemyChaseController::doingAtk() {
  changeState(IsInvalidTarget(getTarget()) ? controlState::move : controlState::idle);
}

void FlyingEnemyChaseController::endAtk() { atkPressed = false; }

// ---- Swimmers ----------------------------------------------------------------------

void SwimmingEnemy::reborn() {
  WalkingEnemyController::reborn();
  // Comes after the base reborn so that zero gravity has the last word and the swimmer keeps its
  // depth.
  if (rb) rb->setGravityScale(0.0f);
}

void SwimmingEnemy::startDie() {
  // Frees the vertical axis while it dies; endDiedFall freezes it again.
  if (rb) rb->setConstraints(engine::freezeRotation);
  WalkingEnemyController::startDie();
}

void SwimmingEnemy::endDiedFall() {
  if (rb) rb->setConstraints(engine::freezePositionY | engine::freezeRotation);
  WalkingEnemyController::endDiedFall();
}

// A ready attack may break off the flinch; otherwise it lasts until hitCoolDownTimer is gone.
void SwimmingEnemy::doingHurt() {
  if (atkPressed && !atkCoolDown)
    changeState(controlState::atk);
  else if (!hitCoolDownTimer)
    changeState(controlState::idle);
}

void SwimmingEnemy::measureReach() {
  const engine::Transform* own = getFeet();
  const engine::Vec3 from = own ? own->position() : transform().position();
  const std::uint32_t water = engine::LayerMask::getMask({"WaterGround"});
  const engine::RaycastHit2D surface =
      engine::Physics2D::raycast(from.xy(), {0.0f, 1.0f}, engine::Physics2D::kInfinity, water);
  const float ownY = transform().position().y;
  // The reach is the height from the monster to the surface plus 6. At y = -3 under a surface at y
  // = 2 it is 5 + 6 = 11; if the ray finds no water, ownY cancels out and 6 remains. Both
  // detection rays in wandering use it, and it is the height of SwimmingUpEnemy's leap.
  meleeAtkRange = (surface ? surface.point.y : ownY) - ownY + kAboveSurface;
}

void SwimmingEnemy::startUp() {
  WalkingEnemyController::startUp();
  changeMonsterState(monsterState::wander);
  measureReach();
  // A first rest of 0 to 6 s keeps swimmers that start together from striking in unison.
  const float first = engine::Random::shared().range(0.0f, 2.0f) * 3.0f;
  atkCoolDown = std::make_unique<Timer>([this] { atkCoolDown.reset(); }, first);
}

void SwimmingEnemy::startwander() {
  if (!obeliskMode()) setInputX(m_FacingRight ? 1.0f : -1.0f);
}

// Looks up and ahead for prey; with nothing in sight it still strikes about
// every 3 s once its cooldown is over.
void SwimmingEnemy::wandering() {
  const engine::Transform* own = getFeet();
  const engine::Vec2 from = (own ? own->position() : transform().position()).xy();
  const float ahead = transform().localScale().x > 0.0f ? 1.0f : -1.0f;
  const bool upHit = static_cast<bool>(engine::Physics2D::raycast(from, {0.0f, 1.0f}, meleeAtkRange, targetMask));
  const bool aheadHit = static_cast<bool>(engine::Physics2D::raycast(from, {ahead, 0.0f}, meleeAtkRange, targetMask));
  // randCheck tells two kinds of rest apart, as both use atkCoolDown. At 0 a running timer is the
  // rest after an attack; 2 means the 3 s wait for a strike without prey; 1 means that wait has
  // ended and the strike is due.
  const bool cooling = atkCoolDown != nullptr;
  // Prey above cuts the 3 s wait short but not the rest after an attack. The timer is emptied here
  // because the control states refuse to attack while it exists.
  if (upHit && (!cooling || randCheck == 2)) {
    randCheck = 0;
    atkCoolDown.reset();
    changeMonsterState(monsterState::monsteratk);
  } else if (!aheadHit) {
    if (cooling) {
      keepingBoundaries();
    } else if (randCheck == 1) {
      randCheck = 0;
      changeMonsterState(monsterState::monsteratk);
    } else if (randCheck == 0) {
      randCheck = 2;
      // With no prey and no rest running, the wait begins: randCheck goes 0, 2, then 1 after 3 s,
      // and the next call without prey ahead strikes. Meanwhile the timer counts as cooling, so
      // the swimmer keeps patrolling.
      atkCoolDown = std::make_unique<Timer>(
          [this] {
            atkCoolDown.reset();
            randCheck = 1;
          },
          3.0f);
    }
  } else if (cooling && randCheck != 2) {
    keepingBoundaries();
  } else {
    changeMonsterState(monsterState::monsteratk);
  }
}

// ---- The forward swimmer -----------------------------------------------------------

void swimingFowardEnemy::startmonsteratk() { atkPressed = true; }

void swimingFowardEnemy::monsteratking() {
  // endAtk clears atkPressed, which is how the end of the dash reaches the monster state.
  if (!atkPressed) {
    changeMonsterState(monsterState::wander);
    return;
  }
  // Near the end of its stretch it turns and wanders. Leaving this state clears atkPressed through
  // endmonsteratk, and doingAtk then stops the dash.
  if (distanceToBoundAhead() < kTurnAt) {
    Flip();
    changeMonsterState(monsterState::wander);
  }
}

void swimingFowardEnemy::endmonsteratk() { atkPressed = false; }

void swimingFowardEnemy::startAtk() {
  timeslice = 0.0f;
  done = false;
  playAnim("move");
  moveSpd = kDashSpd;
  changeAnimatorSpd(2.0f);
}

void swimingFowardEnemy::doingAtk() {
  // Time is counted six times as fast, so the default duration of 3 is used up after 0.5 s of
  // summed delta time. The step runs twice per physics step, which halves that again to about 0.25
  // s.
  timeslice += engine::Time::deltaTime() * 6.0f;
  if (done || timeslice > duration || !atkPressed) {
    changeState(controlState::move);
    return;
  }
  // The velocity is set, not added to, so the double run does not make the dash faster.
  if (rb) rb->setVelocity({inputX * kWalkScale * engine::Time::deltaTime() * moveSpd, rb->velocity().y});
}

void swimingFowardEnemy::endAtk() {
  moveSpd = kCruiseSpd;
  changeAnimatorSpd(1.0f);
  // Forgets a hit taken during the dash, so no flinch follows it. The rest below is 2 to 4 s.
  isHit = false;
  atkPressed = false;
  const float rest = 2.0f * engine::Random::shared().range(1.0f, 2.0f);
  atkCoolDown = std::make_unique<Timer>([this] { atkCoolDown.reset(); }, rest);
}

// Bites whenever it touches a hurt box, dashing or cruising. Setting done ends a running dash at
// its next doing step; outside a dash it has no effect, because startAtk resets it.
void swimingFowardEnemy::onTriggerEnter2D(engine::Collider2D& other) {
  if (isDied || !onLayer(other, "AHurtBox")) return;
  parentController2D* victim = victimOf(other);
  if (!victim || victim == this || !firstContactThisStep(*victim)) return;
  done = true;
  StatsObject* s = getStats();
  hitSomeOneFromController(victim, s ? s->getatk() : 0.0f, {1.0f, 1.0f, 1.0f}, "bite", {}, true);
}

// ---- The leaping swimmer -----------------------------------------------------------

void SwimmingUpEnemy::startmonsteratk() { atkPressed = true; }

void SwimmingUpEnemy::monsteratking() {
  if (!atkPressed) changeMonsterState(monsterState::wander);
}

void SwimmingUpEnemy::endmonsteratk() { atkPressed = false; }

// Moves transform and rigid body together so that the two do not disagree about where the monster
// is.
void SwimmingUpEnemy::placeAt(engine::Vec3 p) {
  transform().setPosition(p);
  if (rb) rb->setPosition(p.xy());
}

void SwimmingUpEnemy::startAtk() {
  timeslice = 0.0f;
  done = false;
  // The vertical axis must be free for the leap; endAtk freezes it again.
  if (rb) rb->setConstraints(engine::freezeRotation);
  playAnim("atk");
  atkPos = transform().position();
  // The top of the leap: from y = -3 with a reach of 11 it is y = 8, 6 above a surface at y = 2.
  atkDes = atkPos + engine::Vec3{0.0f, meleeAtkRange, 0.0f};
}

// Runs the leap as two legs, up and then down, with done marking the second. Unhurt, the default
// duration of 3 takes 0.3 s of summed delta time going up (rate 10) and 1 s coming down (rate 3).
// A hit starts a 0.7 s timer during which the leap crawls at rate 0.5; its callback clears isHit
// and the normal pace returns.
void SwimmingUpEnemy::doingAtk() {
  const float dt = engine::Time::deltaTime();
  if (!isHit) {
    timeslice += dt * (done ? 3.0f : 10.0f);
  } else if (hitCoolDownTimer) {
    timeslice += dt * kHitLeapRate;
  } else {
    hitCoolDownTimer = std::make_unique<Timer>(
        [this] {
          hitCoolDownTimer.reset();
          isHit = false;
        },
        kHitHold);
  }
  // A duration of zero or less finishes the leg at once instead of dividing by zero.
  const float t = duration > 0.0f ? timeslice / duration : 1.0f;
  if (t >= 1.0f) {
    placeAt(atkDes);
    if (done) {
      changeState(controlState::move);
      return;
    }
    done = true;
    // Swapping the ends turns the finished rise into the fall, so the same code brings the swimmer
    // back to the exact height it left.
    std::swap(atkPos, atkDes);
    timeslice = 0.0f;
    return;
  }
  const float c = std::clamp(t, 0.0f, 1.0f);
  // Eases in and out, slow at both ends of the leg: a quarter of the time covers about 0.16 of the
  // way, half the time 0.5.
  const float s = 3.0f * c * c - 2.0f * c * c * c;
  placeAt(atkPos + (atkDes - atkPos) * s);
}

void SwimmingUpEnemy::endAtk() {
  if (rb) {
    rb->setVelocity({0.0f, 0.0f});
    rb->setConstraints(engine::freezePositionY | engine::freezeRotation);
  }
  playAnim("idle");
  isHit = false;
  atkPressed = false;
  const float rest = 2.0f * engine::Random::shared().range(1.0f, 2.0f);
  atkCoolDown = std::make_unique<Timer>([this] { atkCoolDown.reset(); }, rest);
}

void SwimmingUpEnemy::startHurt() { SwimmingEnemy::startHurt(); }

void SwimmingUpEnemy::doingHurt() {
  if (!atkCoolDown || !hitCoolDownTimer) changeState(controlState::move);
}

// Unlike the forward swimmer's bite, this one leaves done alone, as it would turn the rise into a
// fall halfway.
void SwimmingUpEnemy::onTriggerEnter2D(engine::Collider2D& other) {
  if (isDied || !onLayer(other, "AHurtBox")) return;
  parentController2D* victim = victimOf(other);
  if (!victim || victim == this || !firstContactThisStep(*victim)) return;
  StatsObject* s = getStats();
  hitSomeOneFromController(victim, s ? s->getatk() : 0.0f, {1.0f, 1.0f, 1.0f}, "bite", {}, true);
}

// ---- Shooting and charging walkers ---------------------------------------------------

void WalkingShootEnemyController::onTriggerEnter2D(engine::Collider2D& other) {
  if (onLayer(other, "Player")) {
    // The first player felt stays the target; a later one does not replace it.
    if (!target) setTarget(&other.gameObject().transform());
    return;
  }
  WalkingEnemyController::onTriggerEnter2D(other);
}

void WalkingShootEnemyController::onTriggerExit2D(engine::Collider2D& other) {
  if (onLayer(other, "Player")) setTargetNull();
}

// A pass-through: this kind does not walk towards its target, so it attacks or goes back to
// wandering at once.
void WalkingShootEnemyController::pathfinding() {
  changeMonsterState(IsInvalidTarget(getTarget()) ? monsterState::wander : monsterState::monsteratk);
}

void WalkingShootEnemyController::monsteratking() {
  if (!IsInvalidTarget(getTarget())) {
    const float dx = distanceToTarget.x;
    if (m_FacingRight != (dx > 1.0f)) {
      Flip();
      return;
    }
    if (std::abs(dx) <= meleeAtkRange && std::abs(distanceToTarget.y) <= kHeightReach) {
      // Rewritten on each call in reach, so the request is withdrawn while the cooldown runs. Out
      // of reach, the target is dropped and it wanders.
      atkPressed = !atkCoolDown;
      return;
    }
    setTargetNull();
  }
  changeMonsterState(monsterState::wander);
}

void WalkingActiveAtkController::startUp() {
  WalkingShootEnemyController::startUp();
  runTimeGroundLayer = engine::LayerMask::getMask({"Ground", "PlatformGround", "BridgeGround"});
}

void WalkingActiveAtkController::startpathfind() {
  changeAnimatorSpd(2.0f);
  // endpathfind must undo this exactly once, which spedUp ensures. A moveSpd of 20 becomes 320 and
  // then 20 again; 16 is a power of two, so repeated chases add no rounding drift.
  moveSpd *= kChaseSpeedUp;
  spedUp = true;
  setInputX(0.0f);
}

void WalkingActiveAtkController::endpathfind() {
  changeAnimatorSpd(1.0f);
  if (spedUp) moveSpd *= 1.0f / kChaseSpeedUp;
  spedUp = false;
}

void WalkingActiveAtkController::pathfinding() {
  const float x = transform().position().x;
  if (!IsInvalidTarget(getTarget())) {
    const float dx = distanceToTarget.x;
    // With a meleeAtkRange of 4, a target closer than 4 is attacked and one from 4 to 6 is
    // charged, provided the monster is within its bounds. Farther off, more than yOffset above or
    // below, or with the monster outside its bounds, the target is dropped.
    if (std::abs(distanceToTarget.y) <= yOffset && std::abs(dx) <= 1.5f * meleeAtkRange) {
      if (std::abs(dx) < meleeAtkRange) {
        changeMonsterState(monsterState::monsteratk);
        return;
      }
      if (x >= leftbound.x && x <= rightbound.x) {
        inputX = signOf(dx);
        return;
      }
    }
    setTargetNull();
    changeMonsterState(monsterState::wander);
    return;
  }
  if (isBackOrigin) {
    changeMonsterState(monsterState::wander);
    return;
  }
  // Walks back to its post and snaps onto it within 0.5, so stopping short does not shift the post
  // over time.
  const float d = originalPos.x - x;
  if (std::abs(d) >= 0.5f) {
    inputX = signOf(d);
    if (m_FacingRight != (d > 0.0f)) Flip();
    return;
  }
  transform().setPosition(originalPos);
  if (rb) rb->setPosition(originalPos.xy());
  isBackOrigin = true;
  changeMonsterState(monsterState::wander);
}

void WalkingActiveAtkController::startmonsteratk() {
  setInputX(0.0f);
  // Having attacked, it may have left its post, so the next pathfind without a target walks home.
  isBackOrigin = false;
}

void WalkingActiveAtkController::monsteratking() {
  if (IsInvalidTarget(getTarget())) {
    changeMonsterState(monsterState::pathfind);
    return;
  }
  checkFlip();
  if (std::abs(distanceToTarget.y) > yOffset) {
    // The target goes first, so that pathfind takes the way home and does not resume the charge.
    setTargetNull();
    changeMonsterState(monsterState::pathfind);
    return;
  }
  // The attack starts below meleeAtkRange but holds up to 1.5 times that, so a target hovering at
  // the edge does not flip the state back and forth.
  if (std::abs(distanceToTarget.x) <= 1.5f * meleeAtkRange) {
    if (!atkCoolDown) atkPressed = true;
    return;
  }
  changeMonsterState(monsterState::pathfind);
}

// ---- The standing family -----------------------------------------------------------

void StandingEnemyController::pathfinding() {
  if (IsInvalidTarget(getTarget())) {
    changeMonsterState(monsterState::wander);
    return;
  }
  // With a meleeAtkRange of 4, a target within 4 sideways is attacked, one farther off but within
  // 8 is waited for, and one beyond 8 is forgotten; the next call then goes to wander.
  if (distanceToTarget.length() > 2.0f * meleeAtkRange) {
    setTargetNull();
    return;
  }
  if (std::abs(distanceToTarget.x) < meleeAtkRange) changeMonsterState(monsterState::monsteratk);
}

void StandingEnemyController::wandering() {
  if (target) {
    changeMonsterState(monsterState::monsteratk);
    return;
  }
  countdown -= engine::Time::deltaTime();
  if (countdown < 0.0f) {
    countdown = kTurnEvery;
    Flip();
  }
}

// Plays out death over 1.5 s. The body box goes off once 0.8 s or less remain, about 0.7 s in; it
// is looked up anew and switched off again on the later frames, which changes nothing. endDiedFall
// runs last.
engine::Routine StandingEnemyController::diedTimer() {
  float left = 1.5f;
  while (left > 0.0f) {
    co_await engine::endOfFrame();
    left -= engine::Time::deltaTime();
    if (left <= kColliderOffAt)
      if (engine::BoxCollider2D* box = bodyBox()) box->setEnabled(false);
  }
  endDiedFall();
}

void standingShootEnemy::startUp() {
  StandingEnemyController::startUp();
  const float first = engine::Random::shared().range(0.0f, 2.0f) * 3.0f;
  atkCoolDown = std::make_unique<Timer>([this] { atkCoolDown.reset(); }, first);
}

void standingShootEnemy::wandering() {
  // The cooldown alone decides: it goes into its attack state with or without a target.
  if (!atkCoolDown) changeMonsterState(monsterState::monsteratk);
}

// With a target it stays in this state and keeps facing it; without one it waits for a pending
// attack to finish before wandering.
void standingShootEnemy::monsteratking() {
  if (target)
    checkFlip();
  else if (!atkPressed)
    changeMonsterState(monsterState::wander);
}

void StandingStillEnemy::startUp() {
  StandingEnemyController::startUp();
  changeMonsterState(monsterState::wander);
}

void StandingStillEnemy::startwander() { changeState(controlState::idle); }

// Being hit is the one way out of idle here, so this kind neither walks nor attacks from it.
void StandingStillEnemy::doingIdle() {
  if (isHit) changeState(controlState::takedmg);
}

void StandingStillEnemy::doingHurt() {
  if (!hitCoolDownTimer) changeState(controlState::idle);
}

void StandingStillEnemy::wandering() {
  engine::Transform* t = getTarget();
  if (IsInvalidTarget(t)) return;
  if (engine::Vec3::distance(t->position(), transform().position()) > kFaceWithin) {
    setTargetNull();
    return;
  }
  // Turns when the target is behind it. A target at exactly the same x counts as being on the
  // right.
  if (m_FacingRight == (t->position().x < transform().position().x)) Flip();
}
