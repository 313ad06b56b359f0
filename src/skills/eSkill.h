#pragma once
// The monsters' skills: a family apart from the attack skills, with no
// level, Ki, cooldown or requirement. A skill is a small data object that,
// started at a target, sends a fixed series of projectiles from its owner:
//
//   eForward     blasts on the ground below the owner, one every 0.5 s
//   eLineTarget  one laser beam to the target
//   eOnlySprite  homing shots from the points around the owner, 0.5 s apart
//   eToTarget    straight shots at the target, 0.2 s apart
//
// Each enemy holds its own copies; `activate` starts an independent routine
// on the owner, so two activations overlap and both stop with the owner.
// The routines work on a copy of the skill, so a copy dropped meanwhile
// leaves nothing dangling.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Transform;
struct Sprite;
}  // namespace engine
class parentController2D;

class eSkill {
 public:
  // The blast, laser and shot pacing.
  static constexpr float kBlastGap = 0.5f;
  static constexpr float kSpriteGap = 0.5f;
  static constexpr float kShotGap = 0.2f;
  static constexpr float kLaserRange = 15.0f;
  // Points around the owner that homing shots start from.
  static constexpr int kMaxShots = 16;

  virtual ~eSkill() = default;

  std::string explodeAnim;
  std::string projectileAnim;
  std::shared_ptr<const engine::Sprite> sprite;
  // The animation state the enemy plays when it attacks with this skill.
  std::string actionAnim;
  // Carried with the data; nothing reads it.
  std::int32_t ExplodeType = 0;
  std::string sfx;
  engine::Handle<parentController2D> owner;

  // A copy of the whole skill, owner included.
  virtual std::shared_ptr<eSkill> clone() const { return std::make_shared<eSkill>(*this); }
  // The class name the skill data uses.
  virtual const char* className() const { return "eSkill"; }

  void init(parentController2D* o);
  // Starts `startSkill` as a routine on the owner; nothing (an empty handle)
  // when the owner or its object is gone or inactive.
  engine::RoutineHandle activate(engine::Transform* target);
  // The series of projectiles; the base waits one frame and ends.
  virtual engine::Routine startSkill(engine::Handle<engine::GameObject> target);
};

class eForward : public eSkill {
 public:
  std::int32_t obCount = 1;
  std::string atkSfx;

  std::shared_ptr<eSkill> clone() const override { return std::make_shared<eForward>(*this); }
  const char* className() const override { return "eForward"; }
  engine::Routine startSkill(engine::Handle<engine::GameObject> target) override;
  // Where a blast goes off: on the ground straight below the point, or at
  // the owner's feet when there is none below.
  static engine::Vec3 blastPoint(const parentController2D& owner);
};

class eLineTarget : public eSkill {
 public:
  std::shared_ptr<eSkill> clone() const override { return std::make_shared<eLineTarget>(*this); }
  const char* className() const override { return "eLineTarget"; }
  engine::Routine startSkill(engine::Handle<engine::GameObject> target) override;
};

class eOnlySprite : public eSkill {
 public:
  std::int32_t obCount = 1;
  engine::Color c = engine::Color::white();

  std::shared_ptr<eSkill> clone() const override { return std::make_shared<eOnlySprite>(*this); }
  const char* className() const override { return "eOnlySprite"; }
  engine::Routine startSkill(engine::Handle<engine::GameObject> target) override;
  // Where shot n starts: the owner's position plus its offset point, the
  // whole offset mirrored when the owner faces left.
  static engine::Vec3 shotStart(const parentController2D& owner, int n);
};

class eToTarget : public eSkill {
 public:
  std::int32_t obCount = 1;
  engine::Color color = engine::Color::white();

  std::shared_ptr<eSkill> clone() const override { return std::make_shared<eToTarget>(*this); }
  const char* className() const override { return "eToTarget"; }
  engine::Routine startSkill(engine::Handle<engine::GameObject> target) override;
};
