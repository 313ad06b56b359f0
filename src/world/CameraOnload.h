#pragma once
// The camera rig "CAMERA", made once when the game starts and kept across
// map loads: child 0 the camera ("Main Camera") with the camera brain, child
// 1 the follow camera on the player (with the shake noise), child 2 the
// follow camera for whatever a talk or a scene points at, child 3 the camera
// the interface draws with.
//
// The first map load runs the one-time set-up (the dialog hooks, the two
// follow cameras, the noise); every load confines both follow cameras to the
// map's "CAMRESTRAINS" shape, measures the view and the map for everyone
// (camBounds, mapCenter, mapExtend), snaps the main follow camera onto the
// player, waits for the camera to settle and shows the map's name banner.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class CameraNoise;
class FollowCamera;
class GameObject;
}  // namespace engine

class CameraOnload : public engine::Component {
 public:
  static constexpr const char* kTemplate = "CAMERA";
  // Half the visible height, in world units.
  static constexpr float kOrthographicSize = 7.0f;
  // The settle check: how long it waits at most, how often it looks and how
  // little the camera may move between two looks to count as resting.
  static constexpr float kSettleAllowance = 2.0f;
  static constexpr float kCheckStep = 0.01f;
  static constexpr float kRestingMove = 0.1f;
  // After the camera rests, the banner waits this long.
  static constexpr float kHeaderDelay = 0.5f;
  // The map's name stands this share of half the view above the camera's
  // middle: in the upper band of the screen, clear of the world's own words
  // and of the lines that rise from the middle.
  static constexpr float kBannerRise = 0.55f;
  // A dialog that ends gives the view back to the player after this long.
  static constexpr float kReturnDelay = 0.1f;
  // A move is over once the camera moves no more than this between two looks.
  static constexpr float kTransitDone = 0.00001f;

  bool isSet = false;
  bool isMoving = false;
  engine::Handle<engine::FollowCamera> vcamMain;
  engine::Handle<engine::FollowCamera> vcamNpc;
  engine::Handle<engine::CameraNoise> perlin;
  float shakeTimer = 0.0f;
  float shakeTimerTotal = 0.0f;
  float startingIntensity = 0.0f;

  // Starts the one-time set-up.
  void initCam();
  engine::Routine WaitforResource();
  // The set-up of a new map; a set-up still running for the previous map stops.
  void resetCamState();
  engine::Routine resetCamStateCo();
  bool getDoneMoving() const { return !isMoving; }
  // What the main follow camera follows (the player, or a living team mate).
  void setPlayerCamtar(engine::GameObject* target);
  // Ends once the camera rests (or after kSettleAllowance seconds).
  engine::Routine checkMovement();

  // The dialog opened: the view turns to its speaker.
  void dialogOn();
  // The NPC camera follows the target and shows; a pending return is off.
  void setFollowTarget(engine::GameObject* target);
  // Back to the main follow camera after kReturnDelay.
  void resetCamToPlayer();
  // Ends once the camera has stopped moving.
  engine::Routine checkCamDoneTransit();

  // Shakes the view: the noise starts at `intensity` and fades to nothing
  // over `time` seconds. Nothing without the noise.
  void shakeCam(float intensity, float time);

  // Where the camera is now.
  engine::Vec3 cameraPosition() const;
  // Where the map's name banner stands: over the camera's middle, in the upper band.
  engine::Vec3 bannerPosition() const;
  // The new map's name is still to come or still shown: its set-up runs or
  // its banner stands.
  bool namingMap() const { return setUp_.running() || perMap_.running() || static_cast<bool>(banner_); }

  void onEnable() override;
  void onDisable() override;
  void update() override;

  // Registers the rig's template under kTemplate (once).
  static void registerTemplate();

 private:
  engine::Routine returnToPlayer();
  void showHeader();
  void subscribeDialogs();
  void unsubscribeDialogs();
  void showMain(bool main);

  engine::RoutineHandle returning_;
  engine::RoutineHandle perMap_;
  engine::RoutineHandle setUp_;
  engine::Handle<engine::GameObject> banner_;
};
