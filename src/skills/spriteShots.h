#pragma once
// The two flights of a pooled sprite projectile that the monsters' skills
// send: a homing sword that turns toward its target like a missile, and a
// straight shot that flies at its target. Both queue their hit on the
// launcher and send the sprite back to its pool when they end.

#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Transform;
struct Sprite;
}  // namespace engine
class atk;
class onlySpriteProjectile;
class parentController2D;

namespace spriteShots {

inline constexpr float kSwordSpeed = 30.0f;
inline constexpr float kTurnRate = 0.6f;
inline constexpr float kSwordReach = 2.0f;
inline constexpr float kShotSpeed = 35.0f;
inline constexpr float kShotReach = 1.0f;
inline constexpr int kDefaultOrder = 1000;

// A homing sword from `start` at the target, with the launcher's damage at
// the skill's first number (ratio 1 without a skill). A light colour whose
// squared channels sum below 1e-10 leaves the bloom alone.
void setSword(onlySpriteProjectile& p, parentController2D* owner, std::shared_ptr<atk> skill, engine::Vec3 start,
              engine::Transform* target, std::shared_ptr<const engine::Sprite> sprite, engine::Color light,
              int sortOrder, const std::string& hitEffect);
// A straight shot from the owner at the target carrying `damage`.
void setEToTarget(onlySpriteProjectile& p, parentController2D* owner, engine::Transform* target,
                  std::shared_ptr<const engine::Sprite> sprite, const std::string& hitEffect, float damage,
                  const std::string& sound, engine::Color light);

}  // namespace spriteShots
