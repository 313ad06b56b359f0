#pragma once
// The body component of every walking actor: it probes the ground under the
// feet and says what kind of ground it is, sets the body's velocity and keeps
// the sprite facing the way it moves. The actor controllers build their
// platform states on what it reports.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Rigidbody2D;
}  // namespace engine

// The kinds of ground the probe tells apart.
enum class platformType : std::int32_t { none = 0, platform = 1, bridge = 2, water = 3, ice = 4, swamp = 5 };

class CharacterController2D : public engine::Component {
 public:
  // The probe's reach around the probe point, and how far above a liquid the
  // probe point must rise before the actor counts as out of it.
  static constexpr float kGroundedRadius = 0.4f;
  static constexpr float kLeaveLiquidHeight = 0.4f;
  // How deep below its top the probe point must be to count as inside a volume.
  static constexpr float kInsideDepth = 0.05f;

  // "Ground", "PlatformGround", "WaterGround", "BridgeGround", "IceGround", "SwampGround".
  std::uint32_t m_WhatIsGround = 0;
  // The probe point; the object's first child (its feet) when none is given.
  engine::Handle<engine::GameObject> m_GroundCheck;
  bool isOnGround = false;
  engine::Handle<engine::GameObject> onContactPlatform;
  std::int32_t platType = 0;
  engine::Handle<engine::GameObject> inWaterGround;
  engine::Handle<engine::GameObject> inSwampGround;
  engine::Rigidbody2D* rb = nullptr;
  bool m_FacingRight = true;
  // Raised when the actor lands.
  engine::Event<> OnLandEvent;
  // The ground found is on the plain "Ground" layer.
  bool onHardGround = false;

  void awake() override;

  virtual void checkGround();
  // Ground is in contact and it is a platform or solid ground, a bridge or ice.
  bool checkCrouchable() const;
  // Sets the body's velocity, then turns the body to the horizontal direction.
  void Move(float move, float moveY);
  // Turns when the input points against the facing; 0 never turns.
  bool checkFlip(float inputX);
  virtual void Flip();

  platformType getPlatformType() const { return static_cast<platformType>(platType); }
  // Where the probe is made.
  engine::GameObject* probe() const;
};

// The body component of NPCs: keeps the name label and health bar readable
// when the body turns around.
class NpcController2D : public CharacterController2D {
 public:
  engine::Handle<engine::GameObject> hpBar;
  engine::Handle<engine::GameObject> nameDisplay;

  void Flip() override;
};
