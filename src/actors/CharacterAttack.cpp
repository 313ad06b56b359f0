// The attack state of a humanoid: the melee combo step by step, and the body
// animation of a flying-sword attack.

#include <algorithm>
#include <cmath>

#include "actors/CharacterController2D.h"
#include "actors/CharacterControllerv1.h"
#include "actors/animatorOverride.h"
#include "actors/characterStrike.h"
#include "actors/groundHeight.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animation.h"
#include "engine/render/Animator.h"
#include "model/CharacterStats.h"
#include "skills/atk.h"
#include "skills/projectile.h"
#include "toolbox/routineObject.h"

namespace {

// The attack clips play on layer 0; the legs (layer 2) follow them.
constexpr int kBodyLayer = 0;
constexpr int kLegLayer = 2;
constexpr int kMountLayer = 3;

}  // namespace

// Builds the clip's path from gender, kind and name: gender 1 with a sword clip "x" gives
// "Male/BodyClips/atk/sword/x" under the animation folder. Gender 0 or missing stats use the
// Female folder, and an empty name gives null.
engine::AnimationClipPtr CharacterControllerv1::comboClip(const std::string& name, bool swordClip) const {
  if (name.empty()) return nullptr;
  const CharacterStats* stats = const_cast<CharacterControllerv1*>(this)->getAttachedStats();
  const std::string folder = std::string(kAnimationFolder) + (stats && stats->getGender() != 0 ? "Male" : "Female");
  return engine::AnimationLibrary::shared().clip(folder + (swordClip ? "/BodyClips/atk/sword/" : "/BodyClips/atk/") + name);
}

void CharacterControllerv1::setStepClips(const std::string& bodyClip, const std::string& swordClip) {
  if (overriddenAnimator) overriddenAnimator->changeBodyAtkAnim(comboClip(bodyClip, false), comboClip(swordClip, true));
}

const char* CharacterControllerv1::mountState() const { return flyPressed ? "mountstand" : "mountofff"; }

// The pause between steps in seconds, shorter for faster attackers: speed 2 gives 0.125. A speed
// of zero or less falls back to 0.25 instead of dividing by it.
float CharacterControllerv1::stepPause() {
  const float speed = getAtkSpd();
  return speed > 0.0f ? 0.25f / speed : 0.25f;
}

// ---- Melee -------------------------------------------------------------------

void CharacterControllerv1::startAtk() {
  // Type 1 is the flying-sword attack: it turns to the target, starts the body routine, sends the
  // swords and returns, so none of the melee setup below applies to it.
  if (equipedAtkType == 1) {
    engine::Transform* t = getTarget();
    engine::Transform* feetAt = getFeet();
    if (t && feetAt && control) {
      const bool rightOfTarget = feetAt->position().x > t->position().x;
      if (m_FacingRight == rightOfTarget) control->Flip();
    }
    startRoutine(delayRemoteAtk(), "delayRemoteAtk");
    startRemoteAtk(0);
    return;
  }
  // On ice the actor keeps sliding while it strikes.
  if (currentPlatformState != PlatformState::onIce) setVelocity0();
  if (overriddenAnimator) {
    if (onGround) {
      overriddenAnimator->changeLegAtkAnim(additionClip[0]);
    } else {
      // Clip 0 serves for legs that stand, on the ground or while flying, and clip 1 for legs in
      // the air.
      overriddenAnimator->changeLegAtkAnim(flyPressed ? additionClip[0] : additionClip[1]);
      // Hangs in the air while striking.
      if (rb) rb->setGravityScale(0.0f);
    }
  } else if (!onGround && rb) {
    rb->setGravityScale(0.0f);
  }
  changeAnimatorSpd(getAtkSpd() * 0.4f);
  // Stays false until the pause after the first step is over, which keeps doingAtk from leaving on
  // input before then.
  changeStateAble = false;
  // Starting values for doingAtk, which swaps the leg clips only when one of these changes.
  previousOnGround = onGround;
  previousFlyPressed = flyPressed;
  atkStart();
}

void CharacterControllerv1::evalueForceEndAtk() {
  changeState(inputX != 0.0f ? controlState::move : controlState::idle);
}

// Plays one step of the combo. startAtk calls it first and the timer at the end of enterATK calls
// it again, so the combo goes on while attack is pressed. The frame check must come before
// currentStep is used.
void CharacterControllerv1::atkStart() {
  if (!atkPressed || !equipedMeleeAtk || !equipedMeleeAtk->thereAreFrame()) {
    evalueForceEndAtk();
    return;
  }
  const ::combo& step = equipedMeleeAtk->currentStep()->combo;
  // Every step swings and hits with its own sounds.
  currentNormalSwingSound = step.getSound();
  currentNormalHitSound = step.getHitSound();
  // A step without a wind-up clip strikes at once; the others play it for one stepPause first.
  if (step.getStart().empty()) {
    setStepClips(step.getAtk(), step.getSwordAtk());
    startStepRoutine(step.hitForce);
    return;
  }
  setStepClips(step.getStart(), step.getSwordStart());
  if (animator) {
    animator->rebind();
    animator->advance(0.0f);
  }
  playAnim(mountState(), kMountLayer);
  playAnim("atk", kBodyLayer);
  // Copied out of the step because the timer's action runs later, when the current step may be
  // another one.
  const std::string atkClip = step.getAtk();
  const std::string swordClip = step.getSwordAtk();
  const engine::Vec3 force = step.hitForce;
  atkTransitionTimer = std::make_unique<Timer>(
      [this, atkClip, swordClip, force] {
        // Clearing the timer ends this action's captures: copy them first.
        CharacterControllerv1* self = this;
        const std::string body = atkClip, sword = swordClip;
        const engine::Vec3 push = force;
        self->atkTransitionTimer.reset();
        // The attack may have been left during the wind-up; then no strike follows.
        if (self->currentState != controlState::atk) return;
        self->setStepClips(body, sword);
        self->startStepRoutine(push);
      },
      stepPause());
}

void CharacterControllerv1::startStepRoutine(engine::Vec3 force) {
  // The routine gets this holder so that it can take itself off atkAnimCheckList when its strike
  // is done.
  auto holder = std::make_shared<routineObject>();
  startBoxedRoutine(*this, atkAnimCheckList, holder, enterATK(force, holder));
}

// The strike itself: it starts the clips, waits until the leg layer has played through, shows the
// end clip if there is one, moves the combo on and sets the timer for the next step.
engine::Routine CharacterControllerv1::enterATK(engine::Vec3 force, std::shared_ptr<routineObject> holder) {
  if (animator) {
    animator->rebind();
    animator->advance(0.0f);
  }
  playAnim(mountState(), kMountLayer);
  playAnim("atk", kBodyLayer);
  // While this is set, doingAtk makes no input or hurt change, so the loop below has to watch
  // isHit itself.
  inCriticalAtk = true;
  currentAtkForce = force;
  // The end clips are read before the first wait, while the current step is still the one being
  // played.
  const comboSpecs* playing = equipedMeleeAtk ? equipedMeleeAtk->currentStep() : nullptr;
  const std::string endClip = playing ? playing->combo.getEnd() : "";
  const std::string swordEndClip = playing ? playing->combo.getSwordEnd() : "";
  co_await engine::endOfFrame();
  // A normalized time of 1.0 means the clip has played once. Without an animator the wait ends at
  // once.
  while (animator && animator->normalizedTime(kLegLayer) < 1.0f) {
    if (isHit) {
      // The hurt state takes over.
      inCriticalAtk = false;
      // Leaves before the combo moves on and before a new timer is set. With inCriticalAtk
      // cleared, the next doingAtk sees the hit and changes state.
      co_return;
    }
    co_await engine::nextFrame();
  }
  // A step without an end clip holds its last pose through the pause.
  if (!endClip.empty()) {
    setStepClips(endClip, swordEndClip);
    playAnim("atk", kBodyLayer);
  }
  // Moved on before the pause, so that atkStart finds the next step when the timer fires.
  if (equipedMeleeAtk) equipedMeleeAtk->nextCombo();
  holder->removeFrom(atkAnimCheckList);
  atkTransitionTimer = std::make_unique<Timer>(
      [this] {
        // As in atkStart, the pointer is copied because the reset destroys the lambda that holds
        // it.
        CharacterControllerv1* self = this;
        // From here on, input can break the combo in any pause or wind-up, but not during a
        // strike.
        self->changeStateAble = true;
        self->atkTransitionTimer.reset();
        self->atkStart();
      },
      stepPause());
  inCriticalAtk = false;
}

// Called by an event in the attack clip, so the blow lands at the frame marked there. It plays the
// swing, strikes what the hit box covers, then pays Ki for the skills that start on an attack.
void CharacterControllerv1::triggerOnAtk() {
  if (audioS) playSound(audioS, currentNormalSwingSound, getAtkSpd(), false, "combo");
  if (hitB) {
    const std::vector<engine::Collider2D*> struck =
        characterStrike::blowColliders(transform().position(), *hitB, hitMask, m_FacingRight);
    // A contact may end the fight (and objects with it): hold them by handle.
    std::vector<engine::Handle<engine::Collider2D>> held(struck.begin(), struck.end());
    for (const auto& c : held)
      if (engine::Collider2D* alive = c.get()) contact(*alive);
  }
  const std::int32_t cost = kiConsume ? kiConsume->onAtkValue() : 0;
  // Without enough Ki (-1) the skills do not start, but the blow above has already landed.
  if (TakeKi(-static_cast<float>(cost), false, false, true) == -1) return;
  // A copy, so a skill that changes the list while starting does not disturb the loop.
  const auto skills = onAtkSkillL;
  for (const auto& s : skills)
    if (s) s->startOnAtk();
}

// Returns true for the event handled here and passes the others to the base.
bool CharacterControllerv1::onAnimationEvent(const engine::AnimationEvent& event) {
  if (event.functionName == "triggerOnAtk") {
    triggerOnAtk();
    return true;
  }
  return BrainController::onAnimationEvent(event);
}

// Lowers the actor until its feet touch the ground: feet at 2.3 over ground at 2.0 move it down by
// 0.3. It never lifts the actor, and it does nothing when no ground or platform is found.
void CharacterControllerv1::setDownOnGround() {
  engine::Transform* feetAt = getFeet();
  if (!feetAt || !control) return;
  const engine::Vec3 at = feetAt->position();
  float drop = 0.0f;
  if (control->onHardGround) {
    // Looks only one unit down, so ground further below is ignored.
    const engine::RaycastHit2D hit = engine::Physics2D::raycast(at.xy(), {0.0f, -1.0f}, 1.0f,
                                                                 engine::LayerMask::getMask({"Ground"}));
    if (!hit) return;
    drop = at.y - hit.point.y;
  } else {
    engine::GameObject* platform = control->onContactPlatform.get();
    const engine::Collider2D* c = platform ? platform->get<engine::Collider2D>() : nullptr;
    if (!c) return;
    // Measured from the platform's top, where the feet stand.
    drop = at.y - groundTop(*c);
  }
  if (drop > 0.0f) transform().translate({0.0f, -drop, 0.0f});
}

void CharacterControllerv1::doingAtk() {
  // Dialog is tested first, so it can interrupt even a strike in progress.
  if (dialogPressed) {
    changeState(controlState::dialog);
    return;
  }
  if (onGround != previousOnGround) {
    previousOnGround = onGround;
    if (!onGround) {
      if (overriddenAnimator) overriddenAnimator->changeLegAtkAnim(additionClip[1]);
    } else if (!flyPressed) {
      setDownOnGround();
      if (overriddenAnimator) overriddenAnimator->changeLegAtkAnim(additionClip[0]);
    }
  }
  if (flyPressed != previousFlyPressed) {
    previousFlyPressed = flyPressed;
    if (overriddenAnimator) overriddenAnimator->changeLegAtkAnim(flyPressed ? additionClip[0] : additionClip[1]);
  }
  // A slow sink while striking in the air.
  if (!onGround && !flyPressed && rb) rb->setVelocity({0.0f, -1.0f});
  // The flying-sword attack ends when delayRemoteAtk clears atkPressed; until then a hit moves it
  // to the hurt state.
  if (equipedAtkType == 1) {
    if (!atkPressed)
      evalueForceEndAtk();
    else if (isHit)
      changeState(controlState::takedmg);
    return;
  }
  if (inCriticalAtk) return;
  if (isHit) {
    changeState(controlState::takedmg);
    return;
  }
  if (!changeStateAble) return;
  // The order sets the priority when several inputs are held. While flying, only movement is
  // looked at, so jump and crouch do nothing.
  if (cultivationPressed) {
    changeState(controlState::cultivate);
  } else if (flyPressed) {
    if (inputX != 0.0f || inputY != 0.0f) changeState(controlState::move);
  } else if (jumpPressed) {
    changeState(controlState::jump);
  } else if (crouchPressed) {
    changeState(controlState::crouch);
  } else if (inputX != 0.0f) {
    changeState(controlState::move);
  }
}

void CharacterControllerv1::endAtk() {
  changeAnimatorSpd(1.0f);
  // No step routine acts after the attack state was left.
  const std::vector<engine::RoutineHandle> running = atkAnimCheckList;
  // The list is copied and emptied before the routines stop, so nothing done while stopping can
  // alter the vector being walked.
  atkAnimCheckList.clear();
  for (engine::RoutineHandle h : running) h.stop();
  // Undoes the zero gravity that the attack sets in the air.
  setGravityScale(defaultGravityScale, false);
  // A timer left running would call atkStart after the state has ended.
  atkTransitionTimer.reset();
  inCriticalAtk = false;
  if (equipedMeleeAtk) {
    // A combo with steps is handed to waitNextCombo, and one without is ended.
    if (equipedMeleeAtk->thereAreFrame())
      basicMeleeAtk::waitNextCombo(equipedMeleeAtk, *this);
    else
      equipedMeleeAtk->endskill(true);
  }
  atkPressed = false;
}

// ---- Flying swords ---------------------------------------------------------------

engine::Routine CharacterControllerv1::delayRemoteAtk() {
  if (!flyPressed && onGround && inputX != 0.0f) {
    // Walking off: the swords already sent fly on.
    atkPressed = false;
    changeState(controlState::idle);
    co_return;
  }
  if (onGround) {
    if (currentPlatformState != PlatformState::onIce) setVelocity0();
    if (overriddenAnimator) overriddenAnimator->changeLegAtkAnim(additionClip[0]);
  } else {
    if (overriddenAnimator) overriddenAnimator->changeLegAtkAnim(flyPressed ? additionClip[0] : additionClip[1]);
    if (rb) rb->setGravityScale(0.0f);
  }
  // The sword is hidden while it flies.
  if (overriddenAnimator) overriddenAnimator->changeBodyAtkAnim(additionClip[2], additionClip[3]);
  if (animator) {
    animator->rebind();
    animator->advance(0.0f);
  }
  playAnim(mountState(), kMountLayer);
  co_await engine::nextFrame();
  playAnim("atk", kBodyLayer);
  while (animator && animator->normalizedTime(kBodyLayer) < 1.0f) {
    if (isHit) {
      atkPressed = false;
      co_return;
    }
    co_await engine::nextFrame();
  }
  // endAtk stops only the routines in atkAnimCheckList, and this one is not among them, so it can
  // outlast the attack state. The state then current is entered again.
  if (currentState != controlState::atk) changeState(currentState);
  atkPressed = false;
}

void CharacterControllerv1::startRemoteAtk(int) {
  // The damage comes from the first skill attribute, so without one no sword is sent.
  if (!equipedRemoteAtk || equipedRemoteAtk->skillAttributes.empty()) return;
  const float dmg = realDmgCalculate(equipedRemoteAtk->skillAttributes[0].value());
  basicRemoteAtk::startAtk(equipedRemoteAtk, *this, getTarget(), dmg);
}

void CharacterControllerv1::changeAtkType(int t) {
  if (t == equipedAtkType) return;
  // The type is 0 or 1, so when t differs, toggling reaches it: from 0, (0 + 1) % 2 = 1.
  equipedAtkType = (equipedAtkType + 1) % 2;
  forceChangeAtkType(equipedAtkType);
}

bool CharacterControllerv1::changeAtkType() {
  equipedAtkType = (equipedAtkType + 1) % 2;
  forceChangeAtkType(equipedAtkType);
  return true;
}

// The argument is ignored: equipedAtkType decides, so callers set it first.
void CharacterControllerv1::forceChangeAtkType(int) {
  if (equipedAtkType == 1)
    enableRemote();
  else
    disableRemote();
}

void CharacterControllerv1::updateSwordBox(std::shared_ptr<const engine::Sprite> weapon) {
  if (equipedRemoteAtk) equipedRemoteAtk->updateSwordBox(std::move(weapon));
}

void CharacterControllerv1::updateSwordBox(const Weapon* weapon) {
  if (equipedRemoteAtk) equipedRemoteAtk->updateSwordBox(weapon);
}

void CharacterControllerv1::enableRemote() {
  if (equipedRemoteAtk) equipedRemoteAtk->enableAtk(*this);
}

void CharacterControllerv1::disableRemote() {
  if (equipedRemoteAtk) equipedRemoteAtk->disableAtk();
}

// If the remote attack was taken off while a sword was out, there is nothing to return to and the
// sword is disabled.
void CharacterControllerv1::swordReturned(onlySpriteProjectile& sword, std::int32_t ofSection) {
  if (equipedRemoteAtk)
    equipedRemoteAtk->swordReturn(sword, ofSection);
  else
    sword.setDisable();
}
