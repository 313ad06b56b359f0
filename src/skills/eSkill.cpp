/*
 * Runs monster skills as timed routines on their owner. activate() turns the target into a handle
 * and starts the virtual startSkill(); each derived skill passes a copy of itself to a free
 * routine here. That routine looks up owner and pool again for each shot, sets up a pooled
 * projectile and waits for the gap. A lost owner or pool ends the series, while an empty pool only
 * costs that one shot.
 */
#include "skills/eSkill.h"

#include <algorithm>

#include "actors/parentController2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "skills/lineProjectile.h"
#include "skills/projectile.h"
#include "toolbox/StaticToolConstants.h"
#include "game/objectPool.h"

namespace {

constexpr engine::Vec3 kForce{1.0f, 1.0f, 0.0f};
constexpr int kShotOrder = 1000;

// Called anew for each shot, so a target destroyed during a series becomes null instead of a
// dangling pointer.
engine::Transform* transformOf(const engine::Handle<engine::GameObject>& o) { return o ? &o->transform() : nullptr; }

}  // namespace

void eSkill::init(parentController2D* o) { owner = o; }

engine::RoutineHandle eSkill::activate(engine::Transform* target) {
  parentController2D* o = owner.get();
  if (!o || !o->gameObject().activeInHierarchy()) return {};
  // The routine belongs to the owner because the skill is plain data with nothing to run on. The
  // target travels as a handle since it may be destroyed before the last shot.
  return o->startRoutine(startSkill(target ? &target->gameObject() : nullptr), className());
}

engine::Routine eSkill::startSkill(engine::Handle<engine::GameObject>) { co_await engine::nextFrame(); }

// ---- eForward ---------------------------------------------------------------

engine::Vec3 eForward::blastPoint(const parentController2D& o) {
  const engine::Vec3 at = o.transform().position();
  const std::uint32_t ground = engine::LayerMask::getMask({"Ground", "PlatformGround", "BridgeGround"});
  // The ray has no length limit, so a high jump still puts the blast on the ground far below. The
  // result has z 0 whatever the owner's z.
  if (const engine::RaycastHit2D hit = engine::Physics2D::raycast({at.x, at.y}, {0.0f, -1.0f},
                                                                  engine::Physics2D::kInfinity, ground))
    return {hit.point.x, hit.point.y, 0.0f};
  // Nothing below (over a pit, in the air): it goes off where the owner stands.
  const engine::Transform* feet = o.getFeet();
  const engine::Vec3 there = feet ? feet->position() : at;
  return {there.x, there.y, 0.0f};
}

namespace {
// Taking the skill by value keeps the copy in the coroutine frame; a member coroutine would hold
// only a pointer to the skill.
engine::Routine blasts(eForward skill) {
  for (int n = 0; n < skill.obCount; ++n) {
    parentController2D* o = skill.owner.get();
    if (!o || !objectPool::sharedI) co_return;
    if (projectilev2* p = objectPool::sharedI->getProjectileInPool())
      p->setEventSfx(skill.atkSfx)
          ->setExplode(o, nullptr, eForward::blastPoint(*o), skill.projectileAnim, skill.explodeAnim, kForce, skill.sfx,
                       explodePosType::center);
    // Three blasts go off at about 0, 0.5 and 1 second; the wait after the last only delays the
    // routine's end.
    co_await engine::seconds(eSkill::kBlastGap);
  }
}
}  // namespace

engine::Routine eForward::startSkill(engine::Handle<engine::GameObject>) { return blasts(*this); }

// ---- eLineTarget --------------------------------------------------------------

namespace {
engine::Routine laser(eLineTarget skill, engine::Handle<engine::GameObject> target) {
  parentController2D* o = skill.owner.get();
  if (o && objectPool::sharedI)
    if (lineProjectile* beam = objectPool::sharedI->getLineObInPool())
      beam->setELaze(o, skill.explodeAnim, {&o->transform(), transformOf(target)}, kForce, skill.sfx,
                     eSkill::kLaserRange);
  co_await engine::nextFrame();
}
}  // namespace

engine::Routine eLineTarget::startSkill(engine::Handle<engine::GameObject> target) { return laser(*this, target); }

// ---- eOnlySprite --------------------------------------------------------------

engine::Vec3 eOnlySprite::shotStart(const parentController2D& o, int n) {
  const float side = o.transform().localScale().x > 0.0f ? 1.0f : -1.0f;
  // The clamp keeps the index within 0 to 15, so n = 20 uses the last point.
  const engine::Vec3 point = StaticTool::accompanyPos[static_cast<size_t>(std::clamp(n, 0, kMaxShots - 1))];
  // The side multiplies y as well as x: a point (1, 2, 0) becomes (-1, -2, 0) for an owner facing
  // left.
  return o.transform().position() + point * side;
}

namespace {
engine::Routine homingShots(eOnlySprite skill, engine::Handle<engine::GameObject> target) {
  // An obCount of 20 fires 16 shots, one per point; zero or less fires none.
  const int count = std::min(skill.obCount, static_cast<std::int32_t>(eSkill::kMaxShots));
  for (int n = 0; n < count; ++n) {
    parentController2D* o = skill.owner.get();
    if (!o || !objectPool::sharedI) co_return;
    if (onlySpriteProjectile* p = objectPool::sharedI->getOnlySpriteObInPool())
      p->setSword(o, nullptr, eOnlySprite::shotStart(*o, n), transformOf(target), skill.sprite, skill.c, kShotOrder,
                  skill.explodeAnim, nullptr);
    co_await engine::seconds(eSkill::kSpriteGap);
  }
}
}  // namespace

engine::Routine eOnlySprite::startSkill(engine::Handle<engine::GameObject> target) {
  return homingShots(*this, target);
}

// ---- eToTarget ----------------------------------------------------------------

namespace {
engine::Routine shots(eToTarget skill, engine::Handle<engine::GameObject> target) {
  for (int n = 0; n < skill.obCount; ++n) {
    parentController2D* o = skill.owner.get();
    if (!o || !objectPool::sharedI) co_return;
    if (onlySpriteProjectile* p = objectPool::sharedI->getOnlySpriteObInPool())
      p->setEToTarget(o, transformOf(target), skill.sprite, skill.explodeAnim, o->realDmgCalculate(1.0f), skill.sfx,
                      skill.color);
    co_await engine::seconds(eSkill::kShotGap);
  }
}
}  // namespace

engine::Routine eToTarget::startSkill(engine::Handle<engine::GameObject> target) { return shots(*this, target); }
