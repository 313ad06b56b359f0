// The basic control states of a character or pet: idle, move, jump, fall,
// crouch, hurt, dialog and cultivate. Each doing step decides the
// transitions; the first test that applies wins.

#include <algorithm>

#include "actors/CharacterController2D.h"
#include "actors/Controller2D.h"
#include "actors/groundHeight.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "model/StatsObject.h"
#include "skills/decoration.h"
#include "game/objectPool.h"

namespace {

// A jump at or below this rise turns into a somersault; below kFallRise it falls.
constexpr float kScrollRise = 10.0f;
// Both limits are compared with the body's upward speed, not with a height, and strictly below. At
// a rise of 12 the jump clip keeps playing, at 8 the somersault starts, and at 4 the state becomes
// fall.
constexpr float kFallRise = 5.0f;
// A fall longer than this onto firm ground ends in a landing crouch.
constexpr float kLandingDrop = 5.0f;
// While this runs, doingCrouch() returns at once, so the actor can't act.
constexpr float kLandingCrouchSeconds = 0.3f;
// The wait between crouching on a one-way platform and dropping through it.
constexpr float kCrouchDropSeconds = 0.2f;
// Deeper than the 0.3 at which OneWayCollider2d starts letting feet pass, so feet that stood level
// with the platform's top are let through after the shift.
constexpr float kCrouchDropDepth = 0.5f;
// The least time spent in the hurt state unless a dialog cuts it short.
constexpr float kHurtSeconds = 0.3f;
constexpr float kHitCoolDownSeconds = 1.0f;
constexpr int kSmokeOrder = 1000;

// Any other type ends a long fall without the landing crouch and can't be dropped through by
// crouching.
bool firmGround(platformType t) {
  return t == platformType::platform || t == platformType::bridge || t == platformType::ice;
}

}  // namespace

// ---- Dispatch --------------------------------------------------------------

bool Controller2D::StartNewState(controlState s) {
  // The parent gets the first go, and a state it takes never reaches the switch. States without a
  // case below, such as idle and dialog, are handled only if the parent takes them; false means
  // that neither layer did.
  if (parentController2D::StartNewState(s)) return true;
  switch (s) {
    case controlState::move: startMove(); return true;
    case controlState::jump: startJump(); return true;
    case controlState::fall: startFall(); return true;
    case controlState::crouch: startCrouch(); return true;
    case controlState::cultivate: startCultivate(); return true;
    default: return false;
  }
}

// The three dispatchers need matching cases. A state with a start but no end case here would leave
// its sound, timer or repeating call running after the change.
bool Controller2D::DoingCurrentState(controlState s) {
  if (parentController2D::DoingCurrentState(s)) return true;
  switch (s) {
    case controlState::move: doingMove(); return true;
    case controlState::jump: doingJump(); return true;
    case controlState::fall: doingFall(); return true;
    case controlState::crouch: doingCrouch(); return true;
    case controlState::cultivate: doingCultivate(); return true;
    default: return false;
  }
}

bool Controller2D::EndOldState(controlState s) {
  if (parentController2D::EndOldState(s)) return true;
  switch (s) {
    case controlState::move: endMove(); return true;
    case controlState::jump: endJump(); return true;
    case controlState::fall: endFall(); return true;
    case controlState::crouch: endCrouch(); return true;
    case controlState::cultivate: endCultivate(); return true;
    default: return false;
  }
}

// ---- Helpers ---------------------------------------------------------------

void Controller2D::stopSound() {
  if (audioS) audioS->stop();
}

// Plays on the same source that stopSound() silences, which is how a state's end step stops the
// loop its start step began.
void Controller2D::playSoundExternal(const std::string& track, float spd, bool isLoop, const std::string& sType) {
  playSound(audioS, track, spd, isLoop, sType);
}

// The sign of x carries the facing, so a size of 1.5 facing left gives -1.5, 1.5. Code that reads
// localScale().x, such as moveSmoke(), gets the direction from it.
void Controller2D::changeScale(float i) { transform().setLocalScale({m_FacingRight ? i : -i, i, 0.0f}); }

// Without a pool, a free decoration or feet, the effect is left out and the movement goes on.
void Controller2D::moveSmoke() {
  decoration* smoke = objectPool::sharedI ? objectPool::sharedI->getDecorationInPool() : nullptr;
  engine::Transform* feetAt = getFeet();
  if (!smoke || !feetAt) return;
  const char* name = "movesmoke";
  if (currentPlatformState == PlatformState::onWaterSuface || currentPlatformState == PlatformState::insideWater)
    name = "moveWater";
  else if (currentPlatformState == PlatformState::onSwamp)
    name = "moveWasteWater";
  smoke->decorationas(name, feetAt->position(), transform().localScale().x, kSmokeOrder);
}

namespace {

// Takes the feet and facing as arguments so that both the jump and the landing can use it.
void puffAt(engine::Transform* feetAt, const char* name, float facing) {
  decoration* puff = objectPool::sharedI ? objectPool::sharedI->getDecorationInPool() : nullptr;
  if (puff && feetAt) puff->decorationas(name, feetAt->position(), facing, kSmokeOrder);
}

}  // namespace

bool Controller2D::checkCrouchable() {
  return onGround && control && control->checkCrouchable() && currentPlatformState != PlatformState::insideWater &&
         inputY < 0.0f;
}

// In a jump the flag makes the next doingJump() change to fall. If the actor is already falling,
// the somersault clip is still the one startFall() left running, so the fall clip has to be
// started here.
void Controller2D::doneScrolling() {
  doneScroll = true;
  if (currentState == controlState::fall) playAnim("fall");
}

bool Controller2D::onAnimationEvent(const engine::AnimationEvent& event) {
  if (event.functionName != "doneScrolling") return false;
  doneScrolling();
  return true;
}

// Walks backwards so that erasing an entry doesn't shift those still to be visited. The handle is
// copied before its entry is erased, and the index is checked against the size on each pass, so
// the loop stays in bounds even if disabling an effect shortens the list.
void Controller2D::removeFollowEffect(const std::string& name) {
  for (size_t n = followEffect.size(); n-- > 0;) {
    if (n >= followEffect.size() || followEffect[n].deName != name) continue;
    const engine::Handle<decoration> effect = followEffect[n].dec;
    followEffect.erase(followEffect.begin() + static_cast<std::ptrdiff_t>(n));
    // An effect whose clip already ended went back to its pool by itself.
    if (decoration* d = effect.get(); d && !d->isInPool()) d->disableOb();
  }
}

// Waits a second, then picks the state from where the actor really is. An actor already in a
// dialog keeps its state, but its energy bar is still refreshed.
engine::Routine Controller2D::enterSceneinitState() {
  co_await engine::seconds(1.0f);
  if (currentState != controlState::dialog) {
    // The ground is tested afresh before onGround is read to choose between idle, flight and fall.
    if (control) control->checkGround();
    setOnGround();
    if (onGround) {
      changeState(controlState::idle);
    } else if (flyPressed) {
      // Take to the air again as it was.
      flyPressed = false;
      // The flag was cleared just above so that this call turns flying on from off, not on from
      // on.
      setFlyPressed(true, false);
    } else {
      changeState(controlState::fall);
    }
  }
  updateEnergyBar();
}

// ---- Idle ------------------------------------------------------------------

void Controller2D::startIdle() {
  // For a flying actor idle means hovering, so it skips the slowing down, which belongs to
  // walking.
  if (flyPressed) {
    setVelocity0();
    playSoundExternal("flyidle", 1.0f, true, "move");
    playAnim("idle");
    return;
  }
  // After a move, or on the water surface, the move clip and sound carry on slower for a while,
  // and doingIdle() switches to the idle clip when the timer runs out.
  shouldSlowingDown =
      previousState == controlState::move || currentPlatformState == PlatformState::onWaterSuface;
  // On ice the velocity is kept, so the actor slides on.
  if (currentPlatformState != PlatformState::onIce) setVelocity0();
  if (shouldSlowingDown) {
    slowingDownTimer = fixedSlowingDownTimer;
    changeAnimatorSpd(0.8f);
    playSoundExternal("move", 0.6f * getMoveSoundSpd(), true, "move");
    playAnim("move");
  } else {
    playAnim("idle");
  }
}

void Controller2D::doingIdle() {
  if (isHit) return changeState(controlState::takedmg);
  if (atkPressed) return changeState(controlState::atk);
  if (cultivationPressed) return changeState(controlState::cultivate);
  if (dialogPressed) return changeState(controlState::dialog);
  if (breakthroughPressed) return changeState(controlState::breakthrough);
  // A flying actor returns here in either case, so the ground test below can't turn a hover into a
  // fall.
  if (flyPressed) {
    if (inputX != 0.0f || inputY != 0.0f) changeState(controlState::move);
    return;
  }
  if (jumpPressed) return changeState(controlState::jump);
  if (!onGround) return changeState(controlState::fall);
  // Needs the input fully down as well as the press; an inputY of -0.7 doesn't crouch.
  if (inputY == -1.0f && crouchPressed) return changeState(controlState::crouch);
  if (inputX != 0.0f) return changeState(controlState::move);
  // The second flag makes the switch to the idle clip happen once; without it the clip would
  // restart at each step after the timer ran out.
  if (shouldSlowingDown && !startPlayIdleAfterSlowingDown) {
    slowingDownTimer -= engine::Time::deltaTime();
    if (slowingDownTimer < 0.0f) {
      changeAnimatorSpd(1.0f);
      startPlayIdleAfterSlowingDown = true;
      playAnim("idle");
      stopSound();
    }
  }
}

// The state can be left in the middle of slowing down, so the speed of 0.8 and the move sound must
// be undone here or they would carry over into the next state.
void Controller2D::endIdle() {
  stopSound();
  changeAnimatorSpd(1.0f);
  startPlayIdleAfterSlowingDown = false;
}

// ---- Move ------------------------------------------------------------------

void Controller2D::startMove() {
  // Flight has no clip of its own here: the idle clip plays, and the loop's speed follows the
  // actor's speed stat when there is one.
  if (flyPressed) {
    StatsObject* s = getStats();
    playSoundExternal("fly", s ? s->getspd() : 1.0f, true, "move");
    playAnim("idle");
  } else {
    playAnim("move");
    playSoundExternal("move", getMoveSoundSpd(), true, "move");
    // On ice the old velocity stays, so starting to walk doesn't cancel a slide.
    if (currentPlatformState != PlatformState::onIce) {
      setVelocity0();
      changeAnimatorSpd(getCurrentAnimatorSpd() * 1.2f);
    }
    if (dashPressed) changeAnimatorSpd(underWaterSpdRatio * 1.8f * getCurrentAnimatorSpd() * 1.2f);
  }
  setGravityScale(defaultGravityScale, false);
}

void Controller2D::doingMove() {
  if (isHit) return changeState(controlState::takedmg);
  if (dialogPressed) return changeState(controlState::dialog);
  if (cultivationPressed) return changeState(controlState::cultivate);
  if (atkPressed) return changeState(controlState::atk);
  if (flyPressed) {
    // Touching hard ground ends the flight unless the input is fully up: an inputY of 0.5 lands,
    // while 1 lifts off. The state stays move for this step, and the next one goes through the
    // walking tests.
    if (onGround && control && control->onHardGround && inputY != 1.0f)
      setFlyPressed(false, false);
    else if (inputX != 0.0f || inputY != 0.0f)
      move(1.0f);
    else
      changeState(controlState::idle);
    return;
  }
  if (jumpPressed) return changeState(controlState::jump);
  if (inputX != 0.0f) {
    // Tested before crouching, so walking off an edge with down held falls.
    if (!onGround) return changeState(controlState::fall);
    if (inputY == -1.0f && crouchPressed) return changeState(controlState::crouch);
    return move(1.0f);
  }
  changeState(onGround ? controlState::idle : controlState::fall);
}

void Controller2D::endMove() {
  stopSound();
  changeAnimatorSpd(getCurrentAnimatorSpd() * (dashPressed ? underWaterSpdRatio : 1.0f));
}

// ---- Jump ------------------------------------------------------------------

void Controller2D::startJump() {
  // Uses up the press, so one press gives one jump; doingJump() takes a later press as the next
  // jump in the air.
  jumpPressed = false;
  // The velocity is replaced, not added to, so a jump in mid-air gets the same upward speed as one
  // from the ground. With inputX at 1 the sideways speed is 3, or 2 inside water. A body with no
  // gravity keeps its velocity.
  if (rb && rb->gravityScale() != 0.0f) {
    const float along = currentPlatformState == PlatformState::insideWater ? 2.0f : 3.0f;
    rb->setVelocity({inputX * along, jumpForceDefault});
  }
  if (flyPressed) startFlyDelay();
  ++jCount;
  // The first jump plays jump1 with the jump clip, the second jump3 with the jump2 clip, and the
  // third jump2 with the jump clip again.
  const bool odd = jCount % 2 == 1;
  playSoundExternal(jCount == 1 ? "jump1" : odd ? "jump2" : "jump3", 1.5f, false, "move");
  playAnim(odd ? "jump" : "jump2");
  if (currentPlatformState != PlatformState::onSwamp)
    puffAt(getFeet(), jCount == 1 ? "landsmoke" : "moveWater", transform().localScale().x);
}

void Controller2D::doingJump() {
  setGravityScale(defaultGravityScale, false);
  const float rise = rb ? rb->velocity().y : 0.0f;
  // The check on the running state keeps the somersault from restarting at every step.
  if (rise < kScrollRise && !flyPressed && animator && !animator->isInState("scroll", 0)) playAnim("scroll", 0);
  if (dialogPressed) return changeState(controlState::dialog);
  // A press in the fast part of the rise has to wait: at 12 it is passed over, and if it is still
  // set at 9 it starts the next jump.
  if (jumpPressed && rise < kScrollRise && !flyPressed) return changeState(controlState::jump);
  if (flyPressed) {
    // A jump into flight holds this state until the delay from startFlyDelay() is over, and hits
    // and attacks are not looked at meanwhile.
    if (!flyDelay) changeState(controlState::move);
    return;
  }
  if (isHit) return changeState(controlState::takedmg);
  if (atkPressed) return changeState(controlState::atk);
  if (doneScroll || rise < kFallRise) return changeState(controlState::fall);
  move(1.0f);
}

void Controller2D::endJump() {
  stopSound();
  flyStartJump = false;
  // A press still waiting is dropped, so it can't start a jump from the next state.
  jumpPressed = false;
}

// ---- Fall ------------------------------------------------------------------

void Controller2D::startFall() {
  setGravityScale(defaultGravityScale, false);
  playSoundExternal("fall", 1.0f, true, "move");
  // After a jump the somersault clip plays on, and doneScrolling() brings in the fall clip later.
  // From other states there is no somersault to wait for, so the flag is set at once.
  if (previousState != controlState::jump) {
    playAnim("fall");
    doneScroll = true;
  }
  const engine::Transform* feetAt = getFeet();
  // The height doingFall() measures the drop from, taken at the feet so that both ends of the
  // measurement match.
  fallPos = feetAt ? feetAt->position().y : transform().position().y;
}

void Controller2D::doingFall() {
  if (atkPressed) return changeState(controlState::atk);
  if (dialogPressed) return changeState(controlState::dialog);
  if (isHit) return changeState(controlState::takedmg);
  if (flyPressed) return changeState(controlState::move);
  if (onGround) {
    const engine::Transform* feetAt = getFeet();
    const float dropped = fallPos - (feetAt ? feetAt->position().y : transform().position().y);
    // From a height of 12, landing at 6 is a drop of 6 and crouches, while landing at 8 is a drop
    // of 4 and goes straight to move or idle. A landing in mid-somersault never crouches.
    if (doneScroll && dropped > kLandingDrop && control && firmGround(control->getPlatformType())) {
      puffAt(getFeet(), "landsmoke", transform().localScale().x);
      landingcrouch = true;
      return changeState(controlState::crouch);
    }
    return changeState(inputX != 0.0f ? controlState::move : controlState::idle);
  }
  if (!jumpPressed) return move(1.0f);  // steering in the air
  changeState(controlState::jump);
}

void Controller2D::endFall() {
  // Left true, it would make the first step of the next jump change to fall at once.
  doneScroll = false;
  stopSound();
}

// ---- Crouch ----------------------------------------------------------------

void Controller2D::startCrouch() {
  // A landing or a drop is already under way and is left to finish.
  if (crouchTimer) return;
  if (currentPlatformState != PlatformState::onIce) setVelocity0();
  if (landingcrouch) {
    playAnim("land");
    // Until the callback clears landingcrouch, doingCrouch() does nothing, so this timer is what
    // ends the landing.
    crouchTimer = std::make_unique<Timer>(
        [this] {
          crouchTimer.reset();
          landingcrouch = false;
        },
        kLandingCrouchSeconds);
    return;
  }
  // Crouching again from a crouch, to drop through another platform, doesn't replay the clip.
  if (previousState != controlState::crouch) playAnim("crouch");
  // The press is used up here, so each further drop needs a new one.
  crouchPressed = false;
  // Hard ground and types that are not firm only get the crouch itself, with no drop.
  if (!control || control->onHardGround || !firmGround(control->getPlatformType())) return;
  // A one-way platform: after a moment the actor drops through it.
  crouchTimer = std::make_unique<Timer>(
      [this] {
        crouchTimer.reset();
        engine::GameObject* platform = control ? control->onContactPlatform.get() : nullptr;
        // The shift comes before the collider checks, so it happens even when the platform has no
        // collider to ignore.
        transform().translate({0.0f, -kCrouchDropDepth, 0.0f});
        engine::Collider2D* body = bodyCollider();
        engine::Collider2D* ground = platform ? platform->get<engine::Collider2D>() : nullptr;
        if (!body || !ground) return;
        const bool listed = std::any_of(ignoredGround.begin(), ignoredGround.end(),
                                        [ground](const engine::Handle<engine::Collider2D>& g) { return g.get() == ground; });
        if (listed) return;
        engine::Physics2D::ignoreCollision(*body, *ground, true);
        ignoredGround.emplace_back(ground);
      },
      kCrouchDropSeconds);
}

void Controller2D::doingCrouch() {
  if (landingcrouch) return;
  if (isHit) return changeState(controlState::takedmg);
  if (jumpPressed) return changeState(controlState::jump);
  if (atkPressed) return changeState(controlState::atk);
  // Both tests are needed: a downward speed while still standing on something is not a fall.
  if (rb && rb->velocity().y < 0.0f && !onGround) return changeState(controlState::fall);
  // Only purely sideways input walks off. With inputX at 1 and inputY at -1 the crouch holds; with
  // inputY at -0.7 the next test goes to idle.
  if ((inputX != 0.0f && inputY == 0.0f) || flyPressed) return changeState(controlState::move);
  if (inputY != -1.0f) return changeState(controlState::idle);
  if (!crouchTimer && crouchPressed && control && !control->onHardGround) changeState(controlState::crouch);
}

void Controller2D::endCrouch() {
  stopSound();
  // startCrouch() returns at once while a timer exists, so one left behind would block the next
  // crouch.
  crouchTimer.reset();
  crouchPressed = false;
  inputY = 0.0f;
}

// ---- Hurt ------------------------------------------------------------------

void Controller2D::startHurt() {
  // The same timer serves twice: here it measures the hurt state, and endHurt() then replaces it
  // with the longer cool-down.
  hitCoolDownTimer = std::make_unique<Timer>([this] { hitCoolDownTimer.reset(); }, kHurtSeconds);
  isHit = false;
  playAnim("hit");
  setGravityScale(defaultGravityScale, true);
  // Stopped before the push, so the knock-back doesn't depend on how fast the actor was moving.
  setVelocity0();
  if (rb) rb->addForce({dmgForce.x, dmgForce.y});
}

void Controller2D::doingHurt() {
  if (dialogPressed) return changeState(controlState::dialog);
  if (hitCoolDownTimer) return;  // still reeling
  if (onGround) {
    // An actor knocked onto hard ground stops flying and goes on as a walker.
    if (flyPressed && control && control->onHardGround) setFlyPressed(false, false);
    if (jumpPressed) return changeState(controlState::jump);
    return changeState(inputX != 0.0f ? controlState::move : controlState::idle);
  }
  changeState(flyPressed ? controlState::move : controlState::fall);
}

void Controller2D::endHurt() {
  // A hit taken while reeling is dropped.
  isHit = false;
  // No new hurt state for a moment after this one.
  hitCoolDownTimer = std::make_unique<Timer>([this] { hitCoolDownTimer.reset(); }, kHitCoolDownSeconds);
  setGravityScale(defaultGravityScale, false);
}

// ---- Dialog ----------------------------------------------------------------

void Controller2D::startDialog() {
  // Must be read before the branch below, which may turn flying on to hold an actor in the air
  // during the talk.
  beforeDilogFlyPressed = flyPressed;
  setVelocity0();
  if (onGround)
    playAnim("idle");
  else if (!flyPressed)
    setFlyPressed(true, false);
}

void Controller2D::doingDialog() {
  // Idle is only the way out: its own tests move an actor in the air on to fall at the next step.
  if (!dialogPressed) return changeState(controlState::idle);
  if (!flyPressed && onGround && animator && !animator->isInState("idle", 0)) playAnim("idle");
}

void Controller2D::endDialog() {}

// ---- Cultivate -------------------------------------------------------------

void Controller2D::startCultivate() {
  // The first recovery comes after a full second, so a shorter stay gives none. endCultivate()
  // cancels the call by this same name.
  invokeRepeating("cultivateRecover", 1.0f, 1.0f, [this] { cultivateRecover(); });
  setVelocity0();
  decoration* aura = objectPool::sharedI ? objectPool::sharedI->getDecorationInPool() : nullptr;
  if (aura) {
    engine::Transform* feetAt = getFeet();
    aura->decorationfollowas("cultivatingef", feetAt ? feetAt : &transform(), 0.0f, 0.0f, 0.0f, maxLayer);
    // Listed under the name endCultivate() uses to find and remove the aura.
    followEffect.push_back({"cultivate", engine::Handle<decoration>(aura)});
  }
  playAnim("cultivate");
  // Without flight, doingCultivate() would send an actor in the air to fall at its first step.
  if (!onGround && !flyPressed) setFlyPressed(true, false);
}

void Controller2D::doingCultivate() {
  if (atkPressed) return changeState(controlState::atk);
  if (dialogPressed) return changeState(controlState::dialog);
  if (breakthroughPressed) return changeState(controlState::breakthrough);
  // While hovering, any direction ends the session, and the ground tests below don't apply.
  if (flyPressed) {
    if (inputX != 0.0f || inputY != 0.0f) changeState(controlState::move);
    return;
  }
  if (jumpPressed) return changeState(controlState::jump);
  if (!onGround) return changeState(controlState::fall);
  if (inputY == -1.0f && crouchPressed) return changeState(controlState::crouch);
  if (inputX != 0.0f) changeState(controlState::move);
}

void Controller2D::endCultivate() {
  if (engine::GameObject* box = hurtBox()) box->setActive(true);
  // Left set, it would make doingIdle() start cultivating again at once.
  cultivationPressed = false;
  cancelInvoke("cultivateRecover");
  removeFollowEffect("cultivate");
}
