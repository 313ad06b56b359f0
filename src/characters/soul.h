#pragma once
// The ghost the player steers while its body lies dead in a team tournament:
// it floats (no gravity) at 10 units per second on each axis by the stick,
// turns to face where it goes and plays "soulMove" or "soulIdle".

#include "characters/ICustomInput.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class Rigidbody2D;
}  // namespace engine
class FloatingJoystick;

class soul : public engine::Component, public ICustomInput {
 public:
  static constexpr const char* kTemplate = "PLAYER/soul";
  static constexpr float kSpeed = 10.0f;
  // The stick's vertical axis counts beyond this either way.
  static constexpr float kVerticalThreshold = 0.3f;

  // Takes the stick (child 0 of the scene object "joystick"), its animator
  // and body; faces right.
  void awake() override;
  void update() override;
  void fixedUpdate() override;

  // The stick's axes as -1, 0 or 1, and the animation that goes with them.
  void getInputFromMobile() override;
  // The raw axes "Horizontal" and "Vertical".
  void getInputFromKeyBoard() override;
  virtual void Flip();
  // Turns when moving against the facing; true when it turned.
  bool checkFlip();

  // A ghost from a humanoid figure at half alpha with a floating body (once).
  static void registerTemplate();

  bool m_FacingRight = true;
  engine::Handle<FloatingJoystick> joystick;
  float inputX = 0.0f;
  float inputY = 0.0f;
  engine::Handle<engine::Rigidbody2D> rb;
  engine::Handle<engine::Animator> anim;

 private:
  FloatingJoystick* findJoystick();
};
