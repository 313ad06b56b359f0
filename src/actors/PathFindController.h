#pragma once
// The path-following layer of actors the game drives (NPCs and pets): a
// state machine over `AutoState` that, while path finding, asks the actor's
// path searcher for a fresh path many times a second and turns the path's
// next segment into the same horizontal and vertical input the player's
// controls give, so the control states move the actor. It also holds the
// range tests by which the decision layers judge a target close enough to
// attack or talk to. The player's controller keeps this layer in `none`.

#include <cstdint>

#include "actors/Controller2D.h"
#include "engine/nav/PathSearcher.h"

enum class AutoState : std::int32_t { autoIdle = 0, pathfind = 1, autoAtk = 2, none = 3 };

class PathFindController : public Controller2D {
 public:
  // The control-state machine of the layers below stays reachable by its own type.
  using Controller2D::changeState;
  using Controller2D::DoingCurrentState;
  using Controller2D::EndOldState;
  using Controller2D::StartNewState;

  AutoState autoState = AutoState::autoIdle;
  AutoState previousAutoState = AutoState::autoIdle;
  engine::Handle<engine::PathSearcher> pathSearcher;
  // The last path delivered without error, from the feet towards the goal.
  engine::Path path;
  bool hasPath = false;
  engine::Vec3 point{};
  bool followPoint = false;
  bool reachedEndOfPath = false;
  bool targetOffsetTrigger = false;
  float nextWaypointMax = 2.0f;
  std::int32_t currentWaypoint = 0;
  float pathfindSlow = 1.0f;
  engine::Vec3 offsetToTarget{};
  float pathfindingSpd = 0.01f;

  // ---- The layer's state machine ------------------------------------------
  virtual void changeState(AutoState newS);
  virtual bool StartNewState(AutoState c);
  virtual bool DoingCurrentState(AutoState c);
  virtual bool EndOldState(AutoState c);

  // ---- Path finding ----------------------------------------------------
  // Requests a path at once and then every `pathfindingSpd` seconds.
  virtual void startPathFind();
  // Stops the requests and lets go of the inputs.
  virtual void endPathFind();
  virtual void findingPathToTarget();
  // The searcher's answer: a path without error replaces the old one.
  virtual void OnPathComplete(const engine::Path& p);
  // Turns the current segment of the path into input.
  virtual void wayPointNav();
  virtual void setFollowPoint(bool b, engine::Vec3 pos);
  void setIsUseTargetOffset(bool t) { targetOffsetTrigger = t; }
  void setOffsetToTarget(engine::Vec3 v) { offsetToTarget = v; }
  virtual void doingPathFind() {}
  // Derived layers react to a reached target here; true when they changed state.
  virtual bool pathfindTargetNotNull() { return false; }

  virtual void startAutoIdle() {}
  virtual void doingAutoIdle() {}
  virtual void endAutoIdle() {}
  virtual void startAutoNone() {}
  virtual void doingAutoNone() {}
  virtual void endAutoNone() {}

  // ---- Distances and ranges ----------------------------------------------
  engine::Vec2 setPathFindDistanceToTarget() override;
  bool targetInAtkRange() override;
  bool targetInMeleeAtkRange();
  bool targetOutAtkRange();
  bool targetOutMeleeAtkRange();
  virtual bool targetInInteractionRange();
  virtual bool targetOutInteractionRange();
  virtual bool targetInCanInteractRange();

  // The control step, then the path-following state.
  void physicsStep() override;

 protected:
  // Where the path is asked for to: the point, or the target's feet (plus the
  // offset when it is on) raised by 0.5; false without a goal.
  bool pathGoal(engine::Vec3& goal);
};
