/*
 * Launches pooled sprite projectiles on two kinds of flight. A set-up function fills in the hit
 * data and starts a routine, which moves the sprite once per fixed step until it is within reach,
 * deals the damage and resets the sprite through `finish`. The routines read their handles again
 * after each wait, since the projectile, its launcher or the target may vanish in between. A sword
 * that loses its target flies on and fades out, while a straight shot ends at once.
 */
#include "skills/spriteShots.h"

#include <algorithm>
#include <cmath>

#include "actors/parentController2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/everythingDatabase.h"
#include "skills/atk.h"
#include "skills/projectile.h"

namespace spriteShots {
namespace {

constexpr float kRadToDeg = 57.29578f;
constexpr float kDegToRad = 0.01745329f;

// Alpha counts as well: opaque black sums to 1 and is present, while all zeros is not.
bool present(engine::Color c) { return c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a >= 1e-10f; }

engine::SpriteRenderer* drawnOf(onlySpriteProjectile& p) { return p.gameObject().get<engine::SpriteRenderer>(); }

void setLight(onlySpriteProjectile& p, engine::Color light) {
  if (!present(light)) return;
  // Without a database the light counts as switched on.
  if (everythingDatabase::i && !everythingDatabase::i->lightOn) return;
  if (engine::SpriteRenderer* drawn = drawnOf(p)) drawn->material.setColor(engine::MaterialProperties::kBloomColor, light);
}

// Back to the pool as it came out: white, opaque, no glow, upright.
void finish(onlySpriteProjectile& p) {
  if (engine::SpriteRenderer* drawn = drawnOf(p)) {
    drawn->color = engine::Color::white();
    drawn->sortingOrder = kDefaultOrder;
    // `setLight` leaves the bloom alone for an absent colour, so a glow not cleared here would
    // show on the next launch that has none.
    drawn->material.setColor(engine::MaterialProperties::kBloomColor, engine::Color(0, 0, 0, 0));
  }
  p.transform().setLocalEulerAngles({});
  p.transform().setLocalScale({1.0f, 1.0f, 1.0f});
  p.targetList.clear();
  p.setDisable();
}

// A target that still exists but is not active in the hierarchy counts as gone too.
bool gone(const engine::Handle<engine::GameObject>& o) { return !o || !o->activeInHierarchy(); }

// The sprite's up axis turned by its z rotation; flights move along its opposite.
engine::Vec3 down(const engine::Transform& t) {
  // At 0 degrees this gives (0, -1), at 90 degrees (1, 0).
  const float a = t.localEulerAngles().z * kDegToRad;
  return {std::sin(a), -std::cos(a), 0.0f};
}

float turnToward(float from, float to, float t) {
  // Takes the shorter way round: from 350 to 10 the difference of -340 becomes 20, and t = 0.5
  // gives 360. The result is not wrapped back below 360.
  float delta = std::fmod(to - from, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  if (delta < -180.0f) delta += 360.0f;
  return from + delta * std::clamp(t, 0.0f, 1.0f);
}

engine::Routine fade(engine::Handle<onlySpriteProjectile> shot, float duration) {
  float elapsed = 0.0f;
  // The fade scales the alpha the sprite has at this moment, so a half-transparent sprite does not
  // jump to opaque.
  const float startAlpha = shot && drawnOf(*shot) ? drawnOf(*shot)->color.a : 1.0f;
  while (onlySpriteProjectile* p = shot.get()) {
    // Tested before the division by `duration` below, so a duration of zero ends here.
    if (elapsed >= duration) {
      finish(*p);
      co_return;
    }
    const float dt = engine::Time::deltaTime();
    elapsed += dt;
    p->transform().setPosition(p->transform().position() + down(p->transform()) * (kSwordSpeed * dt));
    if (engine::SpriteRenderer* drawn = drawnOf(*p))
      drawn->color.a = startAlpha * (1.0f - std::clamp(elapsed / duration, 0.0f, 1.0f));
    co_await engine::nextFrame();
  }
}

engine::Routine missile(engine::Handle<onlySpriteProjectile> shot, engine::Handle<engine::GameObject> target) {
  engine::Random& random = engine::Random::shared();
  // Drawn once per flight, so swords sent at the same target head for different points, up to 1.5
  // off its position on each axis.
  const engine::Vec2 aimOffset{random.range(-1.5f, 1.5f), random.range(-1.5f, 1.5f)};
  float progress = 0.0f;
  while (true) {
    // Waiting comes first, so the sword does not move before the set-up function has finished.
    co_await engine::nextFixedStep();
    onlySpriteProjectile* p = shot.get();
    if (!p) co_return;
    parentController2D* launcher = p->owner.get();
    if (!launcher) {
      finish(*p);
      co_return;
    }
    engine::GameObject* aim = target.get();
    // Past this test `aim` is not null. The launcher can also refuse a target that is still
    // active.
    if (gone(target) || launcher->IsInvalidTarget(aim ? &aim->transform() : nullptr)) {
      // The fade takes over the movement and the return to the pool, so this routine must end here
      // or both would move the sprite.
      p->startRoutine(fade(shot, random.range(0.5f, 1.0f)), "fade");
      co_return;
    }
    // Mirrors the aim offset with the launcher's facing, read from the sign of its x scale.
    const float side = launcher->transform().localScale().x > 0.0f ? 1.0f : -1.0f;
    const engine::Vec3 at = p->transform().position();
    const engine::Vec3 point = aim->transform().position() + engine::Vec3{aimOffset.x * side, aimOffset.y, 0.0f};
    const engine::Vec3 gap = point - at;
    if (gap.length() < kSwordReach) {
      p->dealDmgToTarget(&aim->transform());
      finish(*p);
      co_return;
    }
    // The 90 degrees make up for flying along the sprite's down axis: a target straight to the
    // right has angle 0, and a rotation of 90 makes `down` give (1, 0).
    const float wanted = std::atan2(gap.y, gap.x) * kRadToDeg + 90.0f;
    const float now = p->transform().localEulerAngles().z;
    p->transform().setLocalEulerAngles({0.0f, 0.0f, turnToward(now, wanted, progress)});
    const float dt = engine::Time::fixedDeltaTime();
    // `progress` is the share of the remaining angle turned in one step. It starts at 0, so the
    // sword first keeps its launch heading; after half a second it is 0.3, and from about 1.7
    // seconds on the sword points straight at its aim.
    progress += dt * kTurnRate;
    p->transform().setPosition(at + down(p->transform()) * (kSwordSpeed * dt));
  }
}

engine::Routine straight(engine::Handle<onlySpriteProjectile> shot, engine::Handle<engine::GameObject> target) {
  while (true) {
    co_await engine::nextFixedStep();
    onlySpriteProjectile* p = shot.get();
    if (!p) co_return;
    if (gone(target) || !p->owner) {
      finish(*p);
      co_return;
    }
    const engine::Vec3 at = p->transform().position();
    const engine::Vec3 gap = target->transform().position() - at;
    const float distance = gap.length();
    if (distance < kShotReach) {
      p->dealDmgToTarget(&target->transform());
      finish(*p);
      co_return;
    }
    // The shot's x axis faces the target, so no 90 degrees are added here; the movement below does
    // not depend on the rotation.
    p->transform().setLocalEulerAngles({0.0f, 0.0f, std::atan2(gap.y, gap.x) * kRadToDeg});
    // `distance` is at least kShotReach here, so the division is defined. At distance 10 a step of
    // 0.02 seconds moves the shot 0.7.
    p->transform().setPosition(at + gap * (kShotSpeed * engine::Time::fixedDeltaTime() / distance));
  }
}

void dress(onlySpriteProjectile& p, std::shared_ptr<const engine::Sprite> sprite) {
  // A null sprite is assigned too, so the picture of an earlier launch does not stay.
  if (engine::SpriteRenderer* drawn = drawnOf(p)) drawn->sprite = std::move(sprite);
}

}  // namespace

void setSword(onlySpriteProjectile& p, parentController2D* owner, std::shared_ptr<atk> skill, engine::Vec3 start,
              engine::Transform* target, std::shared_ptr<const engine::Sprite> sprite, engine::Color light,
              int sortOrder, const std::string& hitEffect) {
  // Has to come before startRoutine, as an object that is switched off runs no routines.
  p.gameObject().setActive(true);
  setLight(p, light);
  if (engine::SpriteRenderer* drawn = drawnOf(p)) drawn->sortingOrder = sortOrder;
  dress(p, std::move(sprite));
  p.owner = owner;
  p.currentSkill = std::move(skill);
  p.currentForce = {1.0f, 1.0f, 0.0f};
  // Without a skill the list is emptied, or a reused projectile would carry the buffs of its last
  // launch.
  p.buffL = p.currentSkill ? p.currentSkill->buffE : std::vector<buffElement>{};
  p.explodeAnim = hitEffect;
  p.explodeEf = nullptr;
  p.sfx = "swordhit";
  p.exT = explodePosType::self;
  p.dType = dealDmgType::other;
  p.sType = soundType::self;
  p.transform().setPosition(start);
  const float ratio = p.currentSkill && !p.currentSkill->skillAttributes.empty()
                          ? p.currentSkill->skillAttributes.front().value()
                          : 1.0f;
  // Fixed at launch: later changes to the owner's stats do not alter a sword in flight.
  p.dmg = owner ? owner->realDmgCalculate(ratio) : 0.0f;
  // The sword sets off downward, to the right or upward, wherever the target is, and then curves
  // toward it.
  p.transform().setLocalEulerAngles({0.0f, 0.0f, static_cast<float>(engine::Random::shared().range(0, 180))});
  if (!owner) {
    finish(p);
    return;
  }
  // A null target is accepted: the sword then starts to fade at the first fixed step.
  p.startRoutine(missile(&p, target ? &target->gameObject() : nullptr), "missile");
}

void setEToTarget(onlySpriteProjectile& p, parentController2D* owner, engine::Transform* target,
                  std::shared_ptr<const engine::Sprite> sprite, const std::string& hitEffect, float damage,
                  const std::string& sound, engine::Color light) {
  setLight(p, light);
  p.gameObject().setActive(true);
  engine::Vec3 scale = p.transform().localScale();
  // Copies the owner's x scale, sign included, so the shot is mirrored with its owner.
  scale.x = owner ? owner->transform().localScale().x : 1.0f;
  p.transform().setLocalScale(scale);
  p.sfx = sound;
  p.owner = owner;
  dress(p, std::move(sprite));
  p.explodeAnim = hitEffect;
  p.explodeEf = nullptr;
  p.targetList = {target ? &target->gameObject() : nullptr};
  // Taken as given; unlike the sword's, this damage is not worked out from the owner here.
  p.dmg = damage;
  p.sType = soundType::self;
  p.dType = dealDmgType::other;
  // Placed on the struck actor and pushed a little, whatever the sprite did last.
  p.exT = explodePosType::self;
  p.currentForce = {1.0f, 1.0f, 0.0f};
  if (!owner) {
    finish(p);
    return;
  }
  p.transform().setPosition(owner->transform().position());
  // With a null target the shot is put away at the first fixed step, without a hit.
  p.startRoutine(straight(&p, target ? &target->gameObject() : nullptr), "toTarget");
}

}  // namespace spriteShots
