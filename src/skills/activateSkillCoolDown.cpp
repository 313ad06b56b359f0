// Using an active skill: the requirement test, the Ki payment and the
// cooldown of the one-shot skills.

#include <algorithm>
#include <cmath>

#include "actors/CharacterControllerv1.h"
#include "actors/Controller2D.h"
#include "characters/PetController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "model/Stats.h"
#include "model/StatsObject.h"
#include "skills/atk.h"
#include "toolbox/StaticToolConstants.h"
#include "toolbox/StaticToolFormulas.h"

namespace {

constexpr float kMaxReduction = 90.0f;
constexpr float kSameGroundHeight = 2.0f;

// The actor whose `atkcooldown` shortens the owner's cooldowns: a pet's
// owning character, no monster, any other actor itself.
parentController2D* reducingActor(parentController2D* owner) {
  if (!owner) return nullptr;
  if (auto* pet = dynamic_cast<PetController*>(owner)) return pet->owner.get();
  StatsObject* held = owner->getStats();
  Stats* stats = held ? held->getStats() : nullptr;
  if (!stats || dynamic_cast<EnemyStats*>(stats)) return nullptr;
  return owner;
}

// Counts down in whole ticks, so a cooldown of 4 s frees the skill after
// 4 s; the skill may be dropped meanwhile (`alive` then expires).
engine::Routine coolDownRoutine(activateSkill* skill, std::weak_ptr<char> alive) {
  constexpr float tick = activateSkill::kCoolDownTick;
  skill->inCoolDown = true;
  while (skill->currentCoolDown > tick * 0.5f) {
    co_await engine::seconds(tick);
    if (alive.expired()) co_return;
    skill->currentCoolDown = std::max(0.0f, skill->currentCoolDown - tick);
  }
  skill->currentCoolDown = 0.0f;
  skill->inCoolDown = false;
}

}  // namespace

// ---- activeSkill -------------------------------------------------------------------

void activeSkill::setOwner(parentController2D& controller) { owner = &controller; }
parentController2D* activeSkill::getOwner() const { return owner.get(); }

float activeSkill::valueAt(int position, float fallback) {
  if (position < 0 || position >= static_cast<int>(skillAttributes.size())) return fallback;
  return skillAttributes[static_cast<size_t>(position)].value();
}

float activeSkill::damageRatio() { return valueAt(0); }

std::string activeSkill::checkUseCondition(Controller2D& user) {
  if (usereq & useRequirement::needTarget) return user.checkSkillTarget(*this) ? "none" : "needtarget";
  if (!(usereq & (useRequirement::needInRange | useRequirement::needSameGround))) return "none";
  // Measured now, against the target held at this moment.
  user.distanceToTarget.resetValue();
  const engine::Vec2 offset = user.distanceToTarget.Value();
  if (usereq & useRequirement::needInRange)
    return std::hypot(offset.x, offset.y) > static_cast<float>(range) ? "notinrange" : "none";
  return std::fabs(offset.y) > kSameGroundHeight ? "notsameground" : "none";
}

// ---- activateSkill -----------------------------------------------------------------

std::string activateSkill::checkUseCondition(Controller2D& user) {
  setOwner(user);
  if (inCoolDown) return "noteless";
  if (user.TakeKi(-static_cast<float>(kiConsume), false, false, true) == -1) return "noteless";
  const std::string answer = activeSkill::checkUseCondition(user);
  if (answer != "none") return answer;
  if (activate()) return "none";
  // Nothing to act on: the press is refused and costs nothing.
  if (kiConsume > 0) user.TakeKi(static_cast<float>(kiConsume), false, false, false);
  return "needtarget";
}

bool activateSkill::isUseableOnTarget(engine::Transform* target) const {
  const parentController2D* user = owner.get();
  if (!target || !user) return false;
  return engine::Vec3::distance(target->position(), user->transform().position()) < StaticTool::getMaxAtkRange();
}

engine::Transform* activateSkill::searchTarget() const {
  parentController2D* user = owner.get();
  if (!user) return nullptr;
  if (engine::Transform* held = user->getTarget(); held && user->IsValidTarget(held)) return held;
  return user->findTargetInRangeOf(&user->transform(), kSearchRange, 0);
}

float activateSkill::getCooldown() const {
  parentController2D* reducer = reducingActor(owner.get());
  StatsObject* held = reducer ? reducer->getStats() : nullptr;
  Stats* stats = held ? held->getStats() : nullptr;
  if (!stats) return coolDown;
  const float r = std::clamp(stats->allStats.getAttribute(attributeCate::atkcooldown), 0.0f, kMaxReduction);
  return coolDown * (1.0f - r / 100.0f);
}

void activateSkill::endSkill() {
  currentCoolDown = getCooldown();
  startCoolDown();
}

void activateSkill::startCoolDown() {
  coolDownCo_.value.stop();
  parentController2D* user = owner.get();
  if (!user || !user->isActiveAndEnabled()) {
    // An owner that is switched off keeps no cooldown.
    inCoolDown = false;
    currentCoolDown = 0.0f;
    return;
  }
  coolDownCo_.value = user->startRoutine(coolDownRoutine(this, token_.alive), "coolDown");
}

void activateSkill::startCoolDown(Controller2D& user) {
  setOwner(user);
  startCoolDown();
}
