// The NPC's path-following layer: it stands while it has nowhere to go,
// walks (jumping, flying and dropping through platforms as the path asks)
// toward its follow point or target, and attacks a target it may fight once
// it is within attack range.

#include <cmath>

#include "actors/CharacterController2D.h"
#include "engine/core/GameObject.h"
#include "npc/NpcControllerv4.h"
#include "skills/atk.h"
#include "skills/swordBoxBody.h"

bool NpcControllerv4::StartNewState(AutoState c) {
  if (c == AutoState::autoAtk) {
    startAutoAtk();
    return true;
  }
  return CharacterControllerv1::StartNewState(c);
}

bool NpcControllerv4::DoingCurrentState(AutoState c) {
  if (c == AutoState::autoAtk) {
    doingAutoAtk();
    return true;
  }
  return CharacterControllerv1::DoingCurrentState(c);
}

bool NpcControllerv4::EndOldState(AutoState c) {
  if (c == AutoState::autoAtk) {
    endAutoAtk();
    return true;
  }
  return CharacterControllerv1::EndOldState(c);
}

// ---- autoIdle ------------------------------------------------------------------

void NpcControllerv4::startAutoIdle() {
  atkPressed = false;
  setVelocity0();
}

void NpcControllerv4::doingAutoIdle() {
  inputX = 0.0f;
  inputY = 0.0f;
  const bool valid = !IsInvalidTarget(getTarget());
  if (!valid && !followPoint) return;
  if (valid && !followPoint && targetFightable()) return changeState(AutoState::autoAtk);
  // A follow point is always walked to: the walk itself tells when it is reached.
  if (followPoint || targetOutInteractionRange()) changeState(AutoState::pathfind);
}

// ---- autoAtk -------------------------------------------------------------------

void NpcControllerv4::doingAutoAtk() {
  engine::Transform* t = getTarget();
  if (IsInvalidTarget(t)) {
    setTargetNull();
    return changeState(AutoState::autoIdle);
  }
  const float dx = transform().position().x - t->position().x;
  if (control && control->m_FacingRight == (dx > 0.0f)) control->Flip();
  if (targetOutAtkRange()) return changeState(AutoState::pathfind);
  atkPressed = evaluateEquipedAtk();
}

void NpcControllerv4::endAutoAtk() { atkPressed = false; }

bool NpcControllerv4::evaluateEquipedAtk() {
  if (equipedAtkType == 0) return true;
  return equipedRemoteAtk && equipedRemoteAtk->swordList && equipedRemoteAtk->swordList->isAvailable();
}

// ---- pathfind --------------------------------------------------------------------

void NpcControllerv4::doingPathFind() {
  const engine::Vec2 d = distanceToTarget.Value();
  if (followPoint) {
    pathfindSlow = std::fabs(d.y) < kSlowHeight && inputX == 0.0f ? kSlowNear : 1.0f;
    if (targetInInteractionRange()) {
      followPoint = false;
      placeFeetAt(point);
      point = {};
      return changeState(AutoState::autoIdle);
    }
  } else {
    if (IsInvalidTarget(getTarget())) {
      setTargetNull();
      changeState(AutoState::autoIdle);
      done = true;
      return;
    }
    if (pathfindTargetNotNull()) return;
  }
  if (hasPath && !path.vectorPath.empty()) {
    wayPointNav();
    if (inputY == 1.0f) {
      if (onGround || jCount < jMax)
        jumpPressed = true;
      else
        setFlyPressed(true, true);
    }
    if (std::fabs(inputX) == 1.0f && onGround && flyPressed) setFlyPressed(false, false);
    crouchPressed = checkCrouchable();
  } else if (inputX == 0.0f && inputY == 0.0f) {
    inputY = d.y > 0.0f ? -1.0f : 1.0f;
  }
}

bool NpcControllerv4::pathfindTargetNotNull() {
  const engine::Vec2 d = distanceToTarget.Value();
  if (role) {
    // Keep to the side of the target that the place names: aim beside it
    // until the NPC stands on that side, far enough out.
    const bool onItsSide = role->right == (d.x > 0.0f);
    if (!onItsSide)
      targetOffsetTrigger = true;
    else if (role->right == (d.x >= 0.5f * offsetToTarget.x))
      targetOffsetTrigger = false;
  }
  pathfindSlow = std::fabs(d.y) < kSlowHeight && inputX == 0.0f ? kSlowNear : 1.0f;
  const bool fightable = targetFightable();
  if (fightable && targetInAtkRange()) {
    changeState(AutoState::autoAtk);
    return true;
  }
  if (!fightable && targetInInteractionRange()) {
    changeState(AutoState::autoIdle);
    return true;
  }
  return false;
}
