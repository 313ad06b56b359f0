// The two states a humanoid adds to the basic ones (the skill cast and the
// breakthrough), and the skill list kept in step with the stats.

#include "actors/CharacterControllerv1.h"
#include "actors/animatorOverride.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "model/CharacterStats.h"
#include "model/StatsObject.h"
#include "model/Things.h"
#include "skills/atk.h"
#include "toolbox/StaticToolConstants.h"

namespace {

constexpr int kBodyLayer = 0;
constexpr int kMountLayer = 3;

}  // namespace

// ---- Dispatch ------------------------------------------------------------------

bool CharacterControllerv1::StartNewState(controlState s) {
  // The base class gets the first chance, and true means the state was handled. The cases below
  // therefore matter only for states the base turns down. EndOldState and DoingCurrentState follow
  // the same pattern.
  if (BrainController::StartNewState(s)) return true;
  switch (s) {
    case controlState::breakthrough: startBreakThrough(); return true;
    case controlState::useskill: startSkill(); return true;
    default: return false;
  }
}

bool CharacterControllerv1::EndOldState(controlState s) {
  if (BrainController::EndOldState(s)) return true;
  switch (s) {
    case controlState::breakthrough: endBreakThrough(); return true;
    case controlState::useskill: endSkill(); return true;
    default: return false;
  }
}

bool CharacterControllerv1::DoingCurrentState(controlState s) {
  if (BrainController::DoingCurrentState(s)) return true;
  // The breakthrough has no work per step: it is started and ended here, but this method reports
  // it as not handled.
  if (s != controlState::useskill) return false;
  doingSkill();
  return true;
}

// ---- The skill state -------------------------------------------------------------

void CharacterControllerv1::setCastLegClip() {
  // Standing and flying share leg clip 0, while a cast in mid-air uses clip 1. On ice the velocity
  // is kept, so the caster goes on sliding; on other ground the cast stops the walk.
  if (onGround) {
    if (currentPlatformState != PlatformState::onIce) setVelocity0();
    if (overriddenAnimator) overriddenAnimator->changeLegAtkAnim(additionClip[0]);
  } else if (flyPressed) {
    if (overriddenAnimator) overriddenAnimator->changeLegAtkAnim(additionClip[0]);
    if (rb) rb->setGravityScale(0.0f);
  } else if (overriddenAnimator) {
    overriddenAnimator->changeLegAtkAnim(additionClip[1]);
  }
}

void CharacterControllerv1::startSkill() {
  // Both fields must be set before the first doingSkill. A leftover true would end the cast at
  // once, and a stale previousOnGround would make a cast begun on the ground look like a landing.
  doneUseSkill = false;
  previousOnGround = onGround;
  setCastLegClip();
  if (overriddenAnimator) overriddenAnimator->changeBodyAtkAnim(additionClip[2], additionClip[3]);
  // The clips are exchanged first, then the animator is rebound and evaluated with zero elapsed
  // time, and only then are the two states played, so they start from the new clips.
  if (animator) {
    animator->rebind();
    animator->advance(0.0f);
  }
  playAnim(mountState(), kMountLayer);
  playAnim("atk", kBodyLayer);
  // A cast still counting from an earlier skill must not end this one.
  castRoutine_.stop();
  castRoutine_ = startRoutine(delayUseSkill(), "delayUseSkill");
}

void CharacterControllerv1::doingSkill() {
  // Once the cast is done the next state is chosen by priority: falling, then moving or flying,
  // jumping, crouching, and last cultivating or idling. The flag can be raised while the step is
  // running, in which case the change happens one step later.
  if (doneUseSkill) {
    if (!onGround) {
      if (isPlayer) move(1.0f);
      changeState(controlState::fall);
    } else if (inputX != 0.0f || flyPressed) {
      changeState(controlState::move);
    } else if (jumpPressed) {
      changeState(controlState::jump);
    } else if (inputY == -1.0f && crouchPressed) {
      changeState(controlState::crouch);
    } else {
      changeState(cultivationPressed ? controlState::cultivate : controlState::idle);
    }
  } else if (flyPressed) {
    move(1.0f);
  } else if (onGround) {
    // Landing from a jump ends the cast at once.
    if (onGround != previousOnGround) doneUseSkill = true;
  } else if (isHit) {
    changeState(controlState::takedmg);
  } else if (atkPressed) {
    changeState(controlState::atk);
  } else if (dialogPressed) {
    changeState(controlState::dialog);
  }
  // Updated last, because the landing test above compares this step with the one before.
  previousOnGround = onGround;
}

// ---- The skill list --------------------------------------------------------------

void CharacterControllerv1::equipSkill(const std::shared_ptr<atk>& s, int slot) {
  CharacterStats* stats = getAttachedStats();
  if (!stats || !s) return;
  stats->Equip(s, slot);
  if (const auto active = std::dynamic_pointer_cast<activeSkill>(s)) active->setOwner(*this);
  // The slots are read back from the stats after Equip, not taken from s, so both cached attacks
  // match what is really worn. Slot 0 holds the melee attack and slot 1 the remote one; a skill of
  // another kind there leaves the cached pointer null. gotEquiped runs only when the melee attack
  // has changed.
  const auto melee = std::dynamic_pointer_cast<basicMeleeAtk>(stats->equipednormalatk[0]);
  if (melee && melee != equipedMeleeAtk) melee->gotEquiped(stats->getGender());
  equipedMeleeAtk = melee;
  equipedRemoteAtk = std::dynamic_pointer_cast<basicRemoteAtk>(stats->equipednormalatk[1]);
}

void CharacterControllerv1::unequipSkill(const std::shared_ptr<atk>& s) {
  if (CharacterStats* stats = getAttachedStats(); stats && s) stats->Unequip(s, s->equipedSlot);
}

std::shared_ptr<atk> CharacterControllerv1::upgradeSkill(std::shared_ptr<atk> a) {
  CharacterStats* stats = getAttachedStats();
  if (!stats || !a) return a;
  // Only a worn skill is worn again: a skill upgraded in the bag must not
  // push a worn one out of its slot.
  const bool worn = a->equiped;
  // The pointer is moved into UpgradeSkill, so a must not be read after this line; worn was taken
  // beforehand for that reason. The slot that comes back is the one the upgraded skill is put
  // into.
  auto [upgraded, slot] = stats->UpgradeSkill(std::move(a), true);
  if (upgraded && worn) equipSkill(upgraded, slot);
  return upgraded;
}

bool CharacterControllerv1::addSkill(const std::shared_ptr<atk>& a) {
  // The base class's answer is dropped: success means that the stats accepted the skill, and
  // without stats the result is false.
  BrainController::addSkill(a);
  CharacterStats* stats = getAttachedStats();
  return stats && stats->Add(a, true) != nullptr;
}

void CharacterControllerv1::ResetActiveSkill() {
  CharacterStats* stats = getAttachedStats();
  if (!stats) return;
  const auto actives = stats->equipedactiveskill;  // pressing a slot may change the slots
  for (int slot = 0; slot < StaticTool::equipedActiveSkillNum && slot < static_cast<int>(actives.size()); ++slot) {
    activeSkill* skill = actives[static_cast<size_t>(slot)].get();
    // A sequenceSkill that was off is left alone. One that was on is ended first, so that
    // skillPressed finds it off and switches it on instead of off. Other skills only have a
    // running cooldown started again.
    if (auto* toggled = dynamic_cast<sequenceSkill*>(skill)) {
      // Its effect and Ki cost were tied to stopped routines: switch it on anew.
      if (!toggled->activating) continue;
      toggled->endSkill();
      skillPressed(slot);
    } else if (auto* oneShot = dynamic_cast<activateSkill*>(skill); oneShot && oneShot->inCoolDown) {
      oneShot->startCoolDown(*this);
    }
  }
  // Items are copied like the skills above, and the loop is bounded by both the slot count and the
  // real size, so a short list is never read past its end.
  const auto items = stats->equipedItem;
  for (int slot = 0; slot < StaticTool::equipedItemNum && slot < static_cast<int>(items.size()); ++slot) {
    auto* usable = dynamic_cast<UseableItem*>(items[static_cast<size_t>(slot)].get());
    if (usable && usable->getIsInCoolDown()) usable->startCoolDown(this);
  }
  stats->resetBuff(getStats());
}
