/*
 * Runs a second state machine beside the control states and steps it after them in each physics
 * step. Entering path finding starts a repeating request; the searcher answers later through
 * OnPathComplete(), and wayPointNav() turns the stored path into inputX and inputY.
 * doingPathFind() is empty at this level, so a derived class has to call wayPointNav() from its
 * own step. The range tests share the cached distanceToTarget, which setPathFindDistanceToTarget()
 * works out.
 */
#include "actors/PathFindController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "toolbox/StaticToolFormulas.h"

namespace {

// Starting and cancelling the repeating request must use the same name.
constexpr const char* kRequestCall = "findingPathToTarget";
// Shorter segments have no direction.
constexpr float kShortestSegment = 0.00001f;

}  // namespace

// ---- State machine -----------------------------------------------------------

void PathFindController::changeState(AutoState newS) {
  // Changing to the current state still ends and restarts it, but previousAutoState keeps the last
  // different state.
  EndOldState(autoState);
  if (newS != autoState) previousAutoState = autoState;
  autoState = newS;
  StartNewState(newS);
}

// autoAtk has no case in these three switches, so it gives false unless a derived class handles
// it.
bool PathFindController::StartNewState(AutoState c) {
  switch (c) {
    case AutoState::autoIdle: startAutoIdle(); return true;
    case AutoState::pathfind: startPathFind(); return true;
    case AutoState::none: startAutoNone(); return true;
    default: return false;
  }
}

bool PathFindController::DoingCurrentState(AutoState c) {
  switch (c) {
    case AutoState::autoIdle: doingAutoIdle(); return true;
    case AutoState::pathfind: doingPathFind(); return true;
    case AutoState::none: doingAutoNone(); return true;
    default: return false;
  }
}

bool PathFindController::EndOldState(AutoState c) {
  switch (c) {
    case AutoState::autoIdle: endAutoIdle(); return true;
    case AutoState::pathfind: endPathFind(); return true;
    case AutoState::none: endAutoNone(); return true;
    default: return false;
  }
}

void PathFindController::physicsStep() {
  Controller2D::physicsStep();
  DoingCurrentState(autoState);
}

// ---- Path finding ------------------------------------------------------------

void PathFindController::startPathFind() {
  // Cancelled first so that a restart can't leave two repeating requests running.
  cancelInvoke(kRequestCall);
  findingPathToTarget();
  invokeRepeating(kRequestCall, pathfindingSpd, pathfindingSpd, [this] { findingPathToTarget(); });
}

void PathFindController::endPathFind() {
  cancelInvoke(kRequestCall);
  pathfindSlow = 1.0f;
  // Without this the actor would keep walking in the last direction the path gave.
  inputX = 0.0f;
  inputY = 0.0f;
  targetOffsetTrigger = false;
}

bool PathFindController::pathGoal(engine::Vec3& goal) {
  // A fixed point is used as it is, without the offset or the lift. Target feet at height 1 with
  // an offset of 2 to the right give a goal 2 to the right at height 1.5.
  if (followPoint) {
    goal = point;
    return true;
  }
  engine::Transform* t = getTarget();
  if (IsInvalidTarget(t)) return false;
  const engine::GameObject* targetFeet = t->gameObject().child(0);
  goal = targetFeet ? targetFeet->transform().position() : t->position();
  if (targetOffsetTrigger) goal = goal + offsetToTarget;
  goal.y += 0.5f;
  return true;
}

void PathFindController::findingPathToTarget() {
  engine::PathSearcher* searcher = pathSearcher.get();
  // The timer fires far faster than a search may take, so a request is skipped while the last one
  // is still running.
  if (!searcher || !searcher->isDone() || reachedEndOfPath) return;
  engine::Vec3 goal;
  if (!pathGoal(goal)) return;
  const engine::Transform* feetAt = getFeet();
  const engine::Vec3 from = feetAt ? feetAt->position() : transform().position();
  // The answer comes later: this actor may be gone by then.
  searcher->startPath(from, goal, [self = engine::Handle<PathFindController>(this)](const engine::Path& p) {
    if (PathFindController* me = self.get()) me->OnPathComplete(p);
  });
}

void PathFindController::OnPathComplete(const engine::Path& p) {
  if (p.error) return;  // the old path stays
  path = p;
  hasPath = true;
  // A new path starts at the feet, so following begins again from its first segment.
  currentWaypoint = 0;
}

void PathFindController::wayPointNav() {
  const auto& points = path.vectorPath;
  // The size is made signed before 1 is taken off, so an empty path gives -1 and stops here. With
  // 4 points, indices 0 to 2 start a segment and 3 is the end.
  if (currentWaypoint < 0 || currentWaypoint >= static_cast<std::int32_t>(points.size()) - 1) {
    inputX = 0.0f;
    inputY = 0.0f;
    return;
  }
  reachedEndOfPath = false;
  const engine::Vec3 from = points[static_cast<size_t>(currentWaypoint)];
  const engine::Vec3 to = points[static_cast<size_t>(currentWaypoint) + 1];
  const engine::Vec3 segment = to - from;
  const float length = std::sqrt(segment.x * segment.x + segment.y * segment.y + segment.z * segment.z);
  // Divided, not multiplied by the inverse, so a level segment gives exactly 1.
  const engine::Vec3 direction = length < kShortestSegment
                                     ? engine::Vec3{}
                                     : engine::Vec3{segment.x / length, segment.y / length, segment.z / length};
  // Only an exactly level segment walks; a slope or an upright one steers up or down.
  inputX = std::trunc(direction.x);
  // A segment of 3 across and 4 up has the direction 0.6, 0.8: inputX is cut to 0 and inputY is
  // 0.8. A level one to the right gives 1 and 0.
  inputY = direction.y;
  const engine::Transform* feetAt = getFeet();
  const engine::Vec3 at = feetAt ? feetAt->position() : transform().position();
  const float along = inputX == 1.0f ? std::fabs(at.x - from.x) : std::fabs(at.y - from.y);
  if (along > nextWaypointMax) ++currentWaypoint;
}

void PathFindController::setFollowPoint(bool b, engine::Vec3 pos) {
  point = pos;
  followPoint = b;
}

// ---- Distances and ranges ----------------------------------------------------

engine::Vec2 PathFindController::setPathFindDistanceToTarget() {
  const engine::Transform* feetAt = getFeet();
  const engine::Vec3 at = feetAt ? feetAt->position() : transform().position();
  if (followPoint) return (at - point).xy();
  engine::Transform* t = getTarget();
  // Without a valid target the distance is zero, which the range tests read as very close, so a
  // short distance alone doesn't prove there is a target.
  if (IsInvalidTarget(t)) return {};
  const engine::GameObject* targetFeet = t->gameObject().child(0);
  return (at - (targetFeet ? targetFeet->transform().position() : t->position())).xy();
}

bool PathFindController::targetInAtkRange() {
  if (equipedAtkType != 1) return targetInMeleeAtkRange();
  const engine::Vec2 d = distanceToTarget.Value();
  // Two thirds of the range, while targetOutAtkRange() uses all of it. With a range of 9 the
  // target is in below 6 and out above 9; between them neither holds, so small movements don't
  // flip the decision.
  return std::sqrt(d.x * d.x + d.y * d.y) < 2.0f * getCurrentAtkRange() / 3.0f;
}

bool PathFindController::targetInMeleeAtkRange() {
  const engine::Vec2 d = distanceToTarget.Value();
  // Width and height are tested apart, as a box. With a meleeAtkRange of 1 the target is in within
  // 0.8 across and out beyond 1.5.
  return std::fabs(d.x) < 0.8f * meleeAtkRange && std::fabs(d.y) < 1.3f;
}

bool PathFindController::targetOutAtkRange() {
  if (equipedAtkType != 1) return targetOutMeleeAtkRange();
  const engine::Vec2 d = distanceToTarget.Value();
  return std::sqrt(d.x * d.x + d.y * d.y) > getCurrentAtkRange();
}

bool PathFindController::targetOutMeleeAtkRange() {
  const engine::Vec2 d = distanceToTarget.Value();
  return std::fabs(d.x) > 1.5f * meleeAtkRange || std::fabs(d.y) > 2.0f;
}

bool PathFindController::targetInInteractionRange() {
  const engine::Vec2 d = distanceToTarget.Value();
  // With a meleeAtkRange of 2 this holds below 4 across, and the out test holds above 5.
  return std::fabs(d.x) < 2.0f * meleeAtkRange && std::fabs(d.y) < 2.5f;
}

bool PathFindController::targetOutInteractionRange() {
  const engine::Vec2 d = distanceToTarget.Value();
  return std::fabs(d.x) > 2.5f * meleeAtkRange || std::fabs(d.y) > 4.0f;
}

bool PathFindController::targetInCanInteractRange() {
  const engine::Vec2 d = distanceToTarget.Value();
  // Uses the limits of targetOutInteractionRange() from the inside, so it still holds in the gap
  // where the narrower in test has already failed.
  return std::fabs(d.x) < 2.5f * meleeAtkRange && std::fabs(d.y) < 4.0f;
}
