/*
 * Adds a move state to the enemy controller and adapts it for flyers. The three state hooks take
 * over only the move state and pass the others to the base, so a new state needs no change here.
 * Flyers reuse the walking and change only rebirth and death.
 */
#include "characters/WalkingEnemyController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"

// ---- Walking -------------------------------------------------------------------

bool WalkingEnemyController::StartNewState(controlState s) {
  if (s != controlState::move) return EnemyControllerv3::StartNewState(s);
  startMove();
  return true;
}

bool WalkingEnemyController::DoingCurrentState(controlState s) {
  if (s != controlState::move) return EnemyControllerv3::DoingCurrentState(s);
  doingMove();
  return true;
}

bool WalkingEnemyController::EndOldState(controlState s) {
  if (s != controlState::move) return EnemyControllerv3::EndOldState(s);
  endMove();
  return true;
}

void WalkingEnemyController::startMove() {
  playAnim("move");
  inputX = m_FacingRight ? 1.0f : -1.0f;
}

void WalkingEnemyController::doingMove() {
  // The order is the priority: attack, then hurt, then idle. Velocity is set only in a step that
  // changes no state.
  if (atkPressed && !atkCoolDown) {
    changeState(controlState::atk);
  } else if (isHit) {
    changeState(controlState::takedmg);
  } else if (inputX == 0.0f) {
    changeState(controlState::idle);
  } else if (rb) {
    // The vertical speed is kept so that falling goes on. With inputX 1, a step of 0.02 and
    // moveSpd 5 the horizontal speed is 1 × 10 × 0.02 × 5 = 1.
    if (isVisible)
      rb->setVelocity({inputX * kWalkScale * engine::Time::deltaTime() * moveSpd, rb->velocity().y});
    else
      rb->setVelocity({0.0f, 0.0f});
  }
}

void WalkingEnemyController::doingHurt() {
  if (!obeliskMode()) {
    engine::Vec3 at = transform().position();
    // std::clamp needs its lower limit first, so the bounds are sorted and may be given in either
    // order.
    const float clamped = std::clamp(at.x, std::min(leftbound.x, rightbound.x), std::max(leftbound.x, rightbound.x));
    if (clamped != at.x) {
      at.x = clamped;
      transform().setPosition(at);
      // The body is moved along with the transform, so the two agree on the position.
      if (rb) rb->setPosition(at.xy());
    }
  }
  EnemyControllerv3::doingHurt();
}

// ---- Flying --------------------------------------------------------------------

void FlyingEnemyController::reborn() {
  EnemyControllerv3::reborn();
  // Set after the base's rebirth, so zero gravity is the value that stays.
  if (rb) rb->setGravityScale(0.0f);
}

void FlyingEnemyController::startDie() {
  // Position is left unfrozen, so the body can drop; endDiedFall then fixes its height where it
  // came down.
  if (rb) rb->setConstraints(engine::freezeRotation);
  EnemyControllerv3::startDie();
}

void FlyingEnemyController::endDiedFall() {
  if (rb) rb->setConstraints(engine::freezePositionY | engine::freezeRotation);
  EnemyControllerv3::endDiedFall();
}
