#pragma once
// An exit of a map: a trigger line under the scene object "PORT". Walking
// into it takes the player to the linked map, arriving at the exit of the
// same index there, unless a map event keeps it closed; then the player is
// put back at this exit's spawn point and told why.

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}
class MapObject;
class TaskSelf;

class Port : public engine::Component {
 public:
  std::int32_t index = 0;
  std::shared_ptr<MapObject> linkMapOb;
  // Where the player stands when arriving through, or put back at, this exit.
  engine::Handle<engine::GameObject> spwPoint;
  bool isBlock = false;

  void start() override;
  // Whether this exit has already sent the player on (the player's body and
  // feet touch it one after another; one step loads one map).
  bool hasSentPlayer() const { return sent_; }
  // Sends the player on through an open exit, once; false while a map
  // change runs or after it went.
  bool sendPlayer();
  void onTriggerEnter2D(engine::Collider2D& other) override;
  // A player still against an open exit once a map change is over goes
  // through: walking on from an arrival while the loading screen lifts
  // leads on when it has lifted, never twice.
  void onTriggerStay2D(engine::Collider2D& other) override;

  // The position of the spawn point (the exit's own when it has none).
  engine::Vec3 spawnPosition() const;
  // Why the exit is closed, as the self-talk to show (none when no standing
  // event explains it).
  std::shared_ptr<TaskSelf> blockedTalk() const;

 private:
  bool sent_ = false;
};
