/*
 * Finds the ground under an actor's feet, classifies it by its layer, and moves and turns the
 * body. checkGround overlaps a small circle at the probe point, picks one collider from the result
 * and stores the finding in public fields that the controllers read. Water and swamp are also
 * remembered in handles of their own, which outlast a single check and are released once the probe
 * has risen far enough. awake must run first, since it sets the layer mask and the rigid body the
 * other methods use.
 */
#include "actors/CharacterController2D.h"

#include <vector>

#include "actors/groundHeight.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

// The collider belongs to the actor itself: on its object or below it.
bool ownCollider(const engine::Collider2D& collider, const engine::GameObject& self) {
  // Climbs from the collider's object through its parents, so colliders on child objects count as
  // the actor's own as well.
  for (const engine::GameObject* o = &collider.gameObject(); o; o = o->parent())
    if (o == &self) return true;
  return false;
}

// Measured from the liquid object's position, not its surface: with the liquid at y 2.0 the probe
// has to be above 2.4. The handle must be live, which the callers test first.
bool risenAbove(const engine::GameObject& probe, const engine::Handle<engine::GameObject>& liquid) {
  return probe.transform().position().y - liquid->transform().position().y > CharacterController2D::kLeaveLiquidHeight;
}

}  // namespace

void CharacterController2D::awake() {
  rb = gameObject().get<engine::Rigidbody2D>();
  m_WhatIsGround = engine::LayerMask::getMask(
      {"Ground", "PlatformGround", "WaterGround", "BridgeGround", "IceGround", "SwampGround"});
}

// Never returns null, as the actor's own object is the last resort; checkGround dereferences the
// result without a test.
engine::GameObject* CharacterController2D::probe() const {
  if (engine::GameObject* given = m_GroundCheck.get()) return given;
  engine::GameObject* feet = gameObject().child(0);
  return feet ? feet : &gameObject();
}

void CharacterController2D::checkGround() {
  const engine::GameObject& point = *probe();
  // Leaving water only drops the handle and the probing goes on. Leaving a swamp ends the call
  // below, so new ground is first looked for at the next check.
  if (inWaterGround && risenAbove(point, inWaterGround)) inWaterGround.reset();
  if (inSwampGround) {
    // Sinking through a swamp keeps the last finding until the feet are out of it.
    if (risenAbove(point, inSwampGround)) inSwampGround.reset();
    return;
  }
  // Read before isOnGround is overwritten; landing is the change from false to true, not every
  // check that finds ground.
  const bool wasGrounded = isOnGround;
  const std::vector<engine::Collider2D*> found =
      engine::Physics2D::overlapCircleAll(point.transform().position().xy(), kGroundedRadius, m_WhatIsGround);
  // Feet inside a pool or a swamp are in it, whatever they stand on below.
  // Otherwise solid ground is what they stand on, and a volume counts only
  // where nothing solid is in reach; so the finding never hangs on the order
  // the physics world lists the colliders in.
  const engine::Vec2 at = point.transform().position().xy();
  engine::Collider2D* ground = nullptr;
  engine::Collider2D* solid = nullptr;
  engine::Collider2D* volume = nullptr;
  for (engine::Collider2D* c : found) {
    if (ownCollider(*c, gameObject())) continue;
    if (!c->isTrigger()) {
      // The first solid collider is kept but the search goes on, because a later one may be a
      // volume that holds the feet, and that takes precedence.
      if (!solid) solid = c;
      continue;
    }
    // With the top at 3.0 the feet must be below 2.95: at 2.90 they are inside, at 2.97 they
    // merely stand at the surface and the volume stays a fallback.
    if (c->overlapPoint(at) && at.y < groundTop(*c) - kInsideDepth) {
      ground = c;
      break;
    }
    if (!volume) volume = c;
  }
  if (!ground) ground = solid ? solid : volume;
  // In the air the contact and the kind are cleared, but inWaterGround is left alone; only the
  // height test at the start of a check releases it.
  if (!ground) {
    onContactPlatform.reset();
    isOnGround = false;
    platType = 0;
    return;
  }
  engine::GameObject& object = ground->gameObject();
  isOnGround = true;
  onContactPlatform = &object;
  onHardGround = false;
  const std::string layer = engine::LayerMask::layerToName(object.layer);
  if (layer == "WaterGround") {
    platType = static_cast<std::int32_t>(platformType::water);
    inWaterGround = &object;
  } else if (layer == "PlatformGround") {
    platType = static_cast<std::int32_t>(platformType::platform);
  } else if (layer == "BridgeGround") {
    platType = static_cast<std::int32_t>(platformType::bridge);
  } else if (layer == "IceGround") {
    platType = static_cast<std::int32_t>(platformType::ice);
  } else if (layer == "SwampGround") {
    platType = static_cast<std::int32_t>(platformType::swamp);
    inSwampGround = &object;
  } else {
    // The mask holds six layers and five are handled above, so this is plain "Ground": the same
    // kind as a platform, told apart by onHardGround.
    platType = static_cast<std::int32_t>(platformType::platform);
    onHardGround = true;
  }
  // Raised last, so that listeners already see the new contact and ground kind.
  if (!wasGrounded) OnLandEvent.raise();
}

bool CharacterController2D::checkCrouchable() const {
  if (!onContactPlatform) return false;
  const auto kind = getPlatformType();
  return kind == platformType::platform || kind == platformType::bridge || kind == platformType::ice;
}

void CharacterController2D::Move(float move, float moveY) {
  // Both components are replaced, so a caller that wants to keep falling or rising has to pass the
  // present vertical speed in moveY.
  if (rb) rb->setVelocity({move, moveY});
  checkFlip(move);
}

bool CharacterController2D::checkFlip(float inputX) {
  if ((inputX > 0 && !m_FacingRight) || (inputX < 0 && m_FacingRight)) {
    Flip();
    return true;
  }
  return false;
}

void CharacterController2D::Flip() {
  // The flag and the sign of the x scale must change together, since checkFlip looks only at the
  // flag.
  m_FacingRight = !m_FacingRight;
  engine::Transform& t = transform();
  engine::Vec3 scale = t.localScale();
  scale.x = -scale.x;
  t.setLocalScale(scale);
}

// Mirroring the body mirrors what hangs below it; negating the label's x scale a second time
// cancels that and keeps the text readable.
void NpcController2D::Flip() {
  CharacterController2D::Flip();
  engine::GameObject* name = nameDisplay.get();
  if (!name) return;
  engine::Vec3 scale = name->transform().localScale();
  scale.x = -scale.x;
  name->transform().setLocalScale(scale);
  // The bar is given the label's scale instead of negating its own, so both end up with the same
  // size and direction.
  if (engine::GameObject* bar = hpBar.get()) bar->transform().setLocalScale(scale);
}
