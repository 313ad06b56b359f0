// The enemy's physics step and its two state machines: the monster state
// (where to go, when to attack) and the control states it plays out.

#include <cmath>

#include "characters/EnemyControllerv3.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"

namespace {

constexpr int kLabelChild = 3;
constexpr int kBarChild = 4;
constexpr float kGroundCheckRadius = 0.3f;
constexpr int kGroundLayer = 8;

float signOf(float v) { return v > 0.0f ? 1.0f : -1.0f; }

// Reverses the sign instead of setting a fixed one, so a second call restores the scale and the
// size is kept.
void negateX(engine::GameObject* o) {
  if (!o) return;
  engine::Vec3 scale = o->transform().localScale();
  scale.x = -scale.x;
  o->transform().setLocalScale(scale);
}

}  // namespace

// ---- The physics step ----------------------------------------------------------

void EnemyControllerv3::physicsStep() {
  // Counted before the freezing test, so the step number advances for a frozen enemy too.
  ++physicsSteps_;
  calCulateCurrentVolume();
  // A frozen enemy hangs without gravity, and neither state machine advances below this point.
  if (freezing) {
    if (rb) rb->setGravityScale(0.0f);
    return;
  }
  parentController2D::physicsStep();
  // Without a valid target the old distance stays in place, which is why pathfinding and
  // monsteratking test the target before they read it.
  if (!IsInvalidTarget(getTarget())) {
    const engine::GameObject* theirs = targetFeet.get();
    const engine::Transform* own = getFeet();
    if (theirs && own) distanceToTarget = theirs->transform().position() - own->position();
  }
  // The control state runs before the monster state, so an attack press or input set by the switch
  // below is acted on in the next physics step.
  DoingCurrentState(currentState);
  switch (currentMonsterState) {
    case monsterState::pathfind: pathfinding(); break;
    case monsterState::monsteratk: monsteratking(); break;
    case monsterState::wander: wandering(); break;
    case monsterState::idle: monsterIdling(); break;
  }
}

// The old state's end hook runs before the new state is stored, and the start hook after. The
// order matters for input: leaving wander zeroes it, and only then may the next state set its own.
void EnemyControllerv3::changeMonsterState(monsterState s) {
  switch (currentMonsterState) {
    case monsterState::pathfind: endpathfind(); break;
    case monsterState::wander: endwander(); break;
    case monsterState::monsteratk: endmonsteratk(); break;
    case monsterState::idle: break;
  }
  currentMonsterState = s;
  switch (s) {
    case monsterState::pathfind: startpathfind(); break;
    case monsterState::monsteratk: startmonsteratk(); break;
    case monsterState::wander: startwander(); break;
    case monsterState::idle: changeState(controlState::idle); break;
  }
}

// ---- Movement helpers ----------------------------------------------------------

void EnemyControllerv3::setInputX(float x) { inputX = x; }

// The body's negative x scale would mirror its children too, so the label and the bar holder are
// negated as well: -1 times -1 is 1, and the text still reads forwards. The input is reversed so
// that a walking enemy goes on in the direction it now faces.
void EnemyControllerv3::Flip() {
  m_FacingRight = !m_FacingRight;
  negateX(gameObject().childCount() > kLabelChild ? gameObject().child(kLabelChild) : nullptr);
  negateX(gameObject().childCount() > kBarChild ? gameObject().child(kBarChild) : nullptr);
  inputX = -inputX;
  negateX(&gameObject());
}

// The dead zone stops an enemy from turning back and forth while it overlaps its target. Facing
// right with the target at -0.8, the sum is 0.2 and nothing happens; at -1.2 it is -0.2 and the
// enemy turns.
void EnemyControllerv3::checkFlip() {
  const float dx = distanceToTarget.x;
  if ((m_FacingRight && dx + kFlipDeadZone < 0.0f) || (!m_FacingRight && dx - kFlipDeadZone > 0.0f)) Flip();
}

float EnemyControllerv3::boundAhead() const { return m_FacingRight ? rightbound.x : leftbound.x; }

float EnemyControllerv3::distanceToBoundAhead() const {
  const engine::Transform* own = getFeet();
  const float x = own ? own->position().x : transform().position().x;
  return std::abs(boundAhead() - x);
}

// With the right bound at 10 and the feet at 9.6, the distance 0.4 is under the margin, so the
// enemy turns. From then on the distance is measured to the left bound, which keeps it from
// turning again at once.
void EnemyControllerv3::keepingBoundaries() {
  if (distanceToBoundAhead() >= kBoundMargin) return;
  setTargetNull();
  Flip();
}

void EnemyControllerv3::playAnim(const std::string& anim) {
  currentAnim = anim;
  parentController2D::playAnim(anim);
}

// The enemy's own object is skipped, so its body never counts as ground. Without feet the answer
// is false.
bool EnemyControllerv3::checkGround() const {
  const engine::Transform* own = getFeet();
  if (!own) return false;
  for (engine::Collider2D* c : engine::Physics2D::overlapCircleAll(own->position().xy(), kGroundCheckRadius,
                                                                   1u << kGroundLayer))
    if (&c->gameObject() != &gameObject()) return true;
  return false;
}

// ---- Monster states ------------------------------------------------------------

void EnemyControllerv3::startwander() {
  if (!obeliskMode()) setInputX(m_FacingRight ? 1.0f : -1.0f);
}

// In obelisk mode this state is only a junction: it leaves at once, to the chase or to idle, where
// the obelisk becomes the target.
void EnemyControllerv3::wandering() {
  const bool valid = !IsInvalidTarget(getTarget());
  if (obeliskMode()) {
    changeMonsterState(valid ? monsterState::pathfind : monsterState::idle);
    return;
  }
  if (valid) {
    changeMonsterState(monsterState::pathfind);
    return;
  }
  // Set again on every step because startIdle zeroes the input, and a patrol would otherwise stay
  // halted after an attack or a hurt.
  setInputX(m_FacingRight ? 1.0f : -1.0f);
  keepingBoundaries();
}

void EnemyControllerv3::endwander() { setInputX(0.0f); }

void EnemyControllerv3::startpathfind() {}

void EnemyControllerv3::pathfinding() {
  if (IsInvalidTarget(getTarget())) {
    changeMonsterState(monsterState::wander);
    return;
  }
  const float dx = distanceToTarget.x;
  if (obeliskMode()) {
    if (std::abs(dx) <= meleeAtkRange)
      changeMonsterState(monsterState::monsteratk);
    else
      setInputX(signOf(dx));
    checkFlip();
    return;
  }
  // Giving up uses the full distance, height included, while attacking looks at the horizontal
  // part alone. With a melee range of 3, a target more than 6 away is dropped and one within 3
  // sideways is attacked. The change to wander is left to the check at the top on the next step.
  if (distanceToTarget.length() > 2.0f * meleeAtkRange) {
    setTargetNull();
    return;
  }
  if (std::abs(dx) <= meleeAtkRange)
    changeMonsterState(monsterState::monsteratk);
  else
    setInputX(signOf(dx));
  // Comes last so that it overrides the walking input: near the bound the enemy halts but keeps
  // its target.
  if (distanceToBoundAhead() < kBoundMargin) setInputX(0.0f);
}

void EnemyControllerv3::endpathfind() {}

void EnemyControllerv3::startmonsteratk() { setInputX(0.0f); }

// The press is worked out afresh on each step. Lowering it first means that no early return leaves
// an old press behind.
void EnemyControllerv3::monsteratking() {
  atkPressed = false;
  if (IsInvalidTarget(getTarget())) {
    changeMonsterState(obeliskMode() ? monsterState::idle : monsterState::wander);
    return;
  }
  checkFlip();
  if (std::abs(distanceToTarget.x) <= meleeAtkRange) {
    atkPressed = !atkCoolDown;
    return;
  }
  // An obelisk attacker doesn't follow a target that steps out of reach; it turns back to the
  // obelisk.
  if (obeliskMode()) setTarget(obeliskTransform());
  changeMonsterState(monsterState::pathfind);
}

void EnemyControllerv3::endmonsteratk() { atkPressed = false; }

void EnemyControllerv3::monsterIdling() {
  if (obeliskMode()) {
    setTarget(obeliskTransform());
    changeMonsterState(monsterState::pathfind);
    return;
  }
  if (!IsInvalidTarget(getTarget())) changeMonsterState(monsterState::wander);
}

// ---- Control states ------------------------------------------------------------

void EnemyControllerv3::startIdle() {
  playAnim("idle");
  setInputX(0.0f);
  // Only the sideways speed is cleared, so an enemy in the air keeps falling.
  if (rb) rb->setVelocity({0.0f, rb->velocity().y});
}

// A ready attack goes before a hit, and a hit before walking. When both are pending the attack
// plays, and endAtk then clears the hit, so no hurt follows it.
void EnemyControllerv3::doingIdle() {
  if (atkPressed && !atkCoolDown)
    changeState(controlState::atk);
  else if (isHit)
    changeState(controlState::takedmg);
  else if (inputX != 0.0f)
    changeState(controlState::move);
}

void EnemyControllerv3::endIdle() {}

void EnemyControllerv3::startAtk() {
  atkPressed = false;
  setVelocity0();
  playAnim("atk");
  atkI = startRoutine(atkAnimCheck(target), "atkAnimCheck");
}

// A cooldown timer is what ends the attack; until one exists the state goes on.
void EnemyControllerv3::doingAtk() {
  if (atkCoolDown) changeState(controlState::idle);
}

// Stopping the check here keeps an interrupted swing from landing later.
void EnemyControllerv3::endAtk() {
  isHit = false;
  stopRoutine(atkI);
  atkI = {};
  atkPressed = false;
}

void EnemyControllerv3::startHurt() {
  playAnim("hit");
  // The timer empties its own pointer when it runs out, and doingHurt reads the empty pointer as
  // the end of the hurt.
  hitCoolDownTimer = std::make_unique<Timer>([this] { hitCoolDownTimer.reset(); }, kHurtSeconds);
  // Speed is cleared before the push, so the knockback doesn't depend on how the enemy was moving.
  // A damage force of (0.5, 1) with the default (300, 600) pushes with (150, 600).
  setVelocity0();
  if (!beingCaught && rb)
    rb->addForce({dmgForce.x * enemyDefaultForce.x, dmgForce.y * enemyDefaultForce.y});
}

// While a net is at work there is no way out of the state from here. Otherwise a ready attack may
// cut the hurt short, which is why endHurt drops the timer itself.
void EnemyControllerv3::doingHurt() {
  if (beingCaught) return;
  if (atkPressed && !atkCoolDown)
    changeState(controlState::atk);
  else if (!hitCoolDownTimer)
    changeState(controlState::idle);
}

void EnemyControllerv3::endHurt() {
  hitCoolDownTimer.reset();
  isHit = false;
}
