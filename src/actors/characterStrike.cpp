/*
 * Helpers for one blow and for ground probing that keep no state of a character themselves. For a
 * blow, blowColliders gathers what the hit box overlaps, contactVictim narrows a collider down to
 * an actor that may be hurt, and showImpact draws the result; none of them deals damage. For the
 * ground, the counter lives in the controller and groundCheck advances or resets it.
 */
#include "actors/characterStrike.h"

#include <algorithm>

#include "actors/CharacterController2D.h"
#include "actors/Controller2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "skills/decoration.h"
#include "toolbox/SwordHit.h"
#include "game/objectPool.h"

namespace characterStrike {

impactShown showImpact(int weaponLv, const std::string& impactAnim, engine::Vec3 point, float facing) {
  engine::Random& random = engine::Random::shared();
  const float dx = random.range(-1.5f, 1.5f);
  const float dy = random.range(0.0f, 0.8f);
  const engine::Vec3 at{point.x + dx, point.y + dy, point.z};
  impactShown shown;
  if (weaponLv == 0 || weaponLv == 1 || weaponLv == 3) shown.deco = decoration::decorationHit(impactAnim, at);
  // Level 0 has no sword-hit effect; leaving here also keeps the index below from becoming -1.
  if (weaponLv == 0 || !objectPool::sharedI) return shown;
  shown.flash = objectPool::sharedI->getSwordHitObject(weaponLv - 1);
  if (shown.flash) shown.flash->startAnim(nullptr, facing, at);
  return shown;
}

// Integer division: a requirement of 45 gives level 2 and "hit2", one of 19 gives level 0 and
// "hit0".
meleeHit meleeHitOf(int lvReq) {
  const int level = lvReq / 20;
  return {level, "hit" + std::to_string(level)};
}

std::vector<engine::Collider2D*> blowColliders(engine::Vec3 striker, const engine::BoxCollider2D& hitB,
                                               std::uint32_t mask, bool facingRight) {
  const engine::Vec2 offset = hitB.offset();
  // Only x is mirrored: a striker at x 10 with an offset of 1.5 gets a box centered on 11.5 facing
  // right and on 8.5 facing left.
  const engine::Vec2 center{striker.x + (facingRight ? offset.x : -offset.x), striker.y + offset.y};
  return engine::Physics2D::overlapBoxAll(center, hitB.size(), 0.0f, mask);
}

parentController2D* contactVictim(parentController2D& striker, engine::Collider2D& contact) {
  static const std::uint32_t hurtBoxes = engine::LayerMask::getMask({"AHurtBox", "EHurtBox"});
  if (!engine::LayerMask::contains(hurtBoxes, contact.gameObject().layer)) return nullptr;
  engine::GameObject* owner = contact.gameObject().parent();
  // The hurt box's parent is the actor, so the later tests run on it. A striker's own hurt box
  // ends here, which keeps a blow from hurting its owner.
  if (!owner || owner == &striker.gameObject()) return nullptr;
  if (striker.IsInvalidTarget(&owner->transform())) return nullptr;
  auto* victim = owner->get<parentController2D>();
  if (!victim) return nullptr;
  if (!striker.isTargetableControllerType(striker.getControllerType(), victim->getControllerType())) return nullptr;
  return victim;
}

std::int64_t teamShareOfOwnHit(std::int64_t exp) { return exp / 2; }

// 12 gives 2; 5 divides to 0 and is raised to 1.
std::int64_t teamShareOfOtherSource(std::int64_t exp) { return std::max<std::int64_t>(exp / 6, 1); }

bool groundCheckDue(int counter, engine::Vec2 velocity, int coolDown, int constSteps) {
  // Compares the squared speed, so the limit is a speed of 0.00001. With coolDown 3 and constSteps
  // 50, a moving body is due at counter 4 and a still one at 51.
  const bool moving = velocity.x * velocity.x + velocity.y * velocity.y >= 1e-10f;
  return (moving && counter > coolDown) || counter > constSteps;
}

void groundCheck(Controller2D& c) {
  // Without a rigid body the velocity counts as zero, so only the constSteps limit applies.
  const engine::Vec2 velocity = c.rb ? c.rb->velocity() : engine::Vec2{};
  if (!groundCheckDue(c.groundCheckCounter, velocity, c.groundCheckCoolDown, c.groundCheckConst)) {
    ++c.groundCheckCounter;
    return;
  }
  if (c.control) c.control->checkGround();
  c.groundCheckCounter = 0;
  c.setOnGround();
  c.checkMapBoundaries();
}

void drawGroundCheckSpacing(int& constSteps, int& coolDown) {
  engine::Random& random = engine::Random::shared();
  constSteps = random.rangeInclusive(30, 69);
  coolDown = random.rangeInclusive(2, 4);
}

}  // namespace characterStrike
