#pragma once
// The player's body on the map, driven by the keyboard: A/D or the arrow
// keys walk, W, the up arrow or Space jump. It moves over the platforms as
// every actor does (ice, swamp, water, bridges, the map's bounds), keeps the
// player's stats, stands where the map load puts it (its feet, child 0, at
// the arrival point) and says its self-talks in the bubble over its head.
// While a talk is on screen it stands still, and Space or a click (a tap)
// advances the talk instead of jumping.
//
// Children: 0 the feet point, 1 the alive marker, 2 the drawn figure, 3 the
// talk bubble (hidden between talks) with its text.

#include <memory>
#include <string>

#include "actors/Controller2D.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Rigidbody2D;
class WorldText;
}  // namespace engine
class PlayerStats;
class TaskSelf;

class PlayerControllerv4 : public Controller2D {
 public:
  static constexpr const char* kTemplate = "PLAYER";
  // The speed factor of a plain actor's walk, against which the platforms' slow-downs are measured.
  static constexpr float kPlainWalkRatio = 0.36f;
  static constexpr float kWalkSpeed = 7.0f;
  static constexpr float kJumpSpeed = 18.0f;

  std::shared_ptr<PlayerStats> stats;
  // The target marker, a fresh copy on every map.
  engine::Handle<engine::GameObject> targetMarker;
  // The last self-talk line shown.
  std::string lastSelfLine;
  // The text of the talk bubble.
  engine::Handle<engine::WorldText> talkLabel;

  void awake() override;
  void onDestroy() override;
  void update() override;
  void physicsStep() override;
  void GroundCheck() override;

  std::shared_ptr<PlayerStats> getAttachedStats() const { return stats; }
  engine::Rigidbody2D* body() const;
  // Puts the feet at the point and readies the body for the new map.
  void enterMapInit(engine::Vec3 point) override;
  void setTargetNull() { target = {}; }
  void setGravityScale(float scale);
  // The self-talk, said in the bubble (a floating line when there is no
  // dialog manager); none says nothing.
  void setSelfTask(const std::shared_ptr<TaskSelf>& task);
  // Unlocked moves (none yet).
  bool canFly() const { return false; }
  bool canWalkOnWater() const { return false; }
  // Map-change handlers: the body stops at the start and is free after.
  void resetAllState();
  void initState();

  // Registers the player's template (once).
  static void registerTemplate();

 private:
  void animate(float vx);
  bool inTalk() const;

  bool jumpQueued_ = false;
  bool frozen_ = false;
};
