#pragma once
// The camera rig "CAMERA", made once when the game starts and kept across
// map loads: child 0 the camera ("Main Camera"), child 1 the follow camera
// on the player, child 2 the follow camera for whatever a talk points at,
// child 3 the camera the interface draws with. On every map load it confines
// both follow cameras to the map's "CAMRESTRAINS" shape, measures the view
// and the map for everyone (camBounds, mapCenter, mapExtend) and snaps the
// main follow camera onto the player.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class FollowCamera;
class GameObject;
}  // namespace engine

class CameraOnload : public engine::Component {
 public:
  static constexpr const char* kTemplate = "CAMERA";
  // Half the visible height, in world units.
  static constexpr float kOrthographicSize = 7.0f;

  bool isSet = false;
  bool isMoving = false;
  engine::Handle<engine::FollowCamera> vcamMain;
  engine::Handle<engine::FollowCamera> vcamNpc;

  // The one-time set-up, then the per-map one.
  engine::Routine WaitforResource();
  engine::Routine resetCamStateCo();
  void resetCamState();
  bool getDoneMoving() const { return !isMoving; }
  void setPlayerCamtar(engine::GameObject* target);
  void shakeCam(float intensity, float time);

  // Registers the rig's template under kTemplate (once).
  static void registerTemplate();
};
