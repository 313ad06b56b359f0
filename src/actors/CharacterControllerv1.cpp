/*
 * Sets up a humanoid from its stats and adds the humanoid's share to the map change, the frame,
 * the physics step, death and disabling. SetStats is the centre: it takes the basic attacks from
 * the stats, loads the animator, gathers the renderers and then the sheets, each step using what
 * the earlier ones stored. The overrides call the base version and place their own work before or
 * after it where the order matters. Opponents remembered from earlier fights are dropped on
 * set-up, on a map change and on a change of controller type.
 */
#include "actors/CharacterControllerv1.h"

#include <algorithm>

#include "actors/CharacterController2D.h"
#include "actors/animatorOverride.h"
#include "actors/characterStrike.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Animation.h"
#include "model/CharacterStats.h"
#include "model/StatsObject.h"
#include "skills/atk.h"

namespace {

// Gender 0 and absent stats both give the "Female" folder, so there is always a folder to load
// from.
std::string genderFolder(const CharacterStats* stats) {
  return stats && stats->getGender() != 0 ? "Male" : "Female";
}

}  // namespace

CharacterControllerv1::CharacterControllerv1() : combatStatus(static_cast<engine::Component&>(*this)) {
  leaveCombatCooldown = 5.0f;
  interactRange = 5.0f;
  foodBuffRemaining = -1.0f;
}

CharacterControllerv1::~CharacterControllerv1() = default;

// ---- Stats and set-up ------------------------------------------------------

StatsObject* CharacterControllerv1::getStats() { return gameObject().get<StatsObject>(); }

// Null both without a stats holder and when the stats are of another kind, so callers have to test
// the result.
CharacterStats* CharacterControllerv1::getAttachedStats() {
  StatsObject* holder = getStats();
  return holder ? dynamic_cast<CharacterStats*>(holder->getStats()) : nullptr;
}

void CharacterControllerv1::SetStats(std::shared_ptr<Stats> s) {
  BrainController::SetStats(std::move(s));
  canWalOnWater = true;
  CharacterStats* stats = getAttachedStats();
  // The casts double as a check: an empty slot, or one holding the wrong kind of attack, leaves
  // the pointer null and the character without that attack.
  equipedMeleeAtk = stats ? std::dynamic_pointer_cast<basicMeleeAtk>(stats->equipednormalatk[0]) : nullptr;
  equipedRemoteAtk = stats ? std::dynamic_pointer_cast<basicRemoteAtk>(stats->equipednormalatk[1]) : nullptr;
  // stats needs no test of its own here, because the attack can only be non-null when the stats
  // were found.
  if (equipedMeleeAtk) equipedMeleeAtk->gotEquiped(stats->getGender());
  LoadAnimator();
  InitComponent();
  characterStrike::drawGroundCheckSpacing(groundCheckConst, groundCheckCoolDown);
  // The level requirement of the weapon worn in slot 0 decides the impact; without one the weapon
  // level of the stats is used.
  if (stats) setMeleeHitAtk(stats->equipment[0] ? stats->equipment[0]->reqlv : stats->getWeaponLv());
  // Every learned skill knows whose it is; the flying swords in use get theirs
  // below, once the weapon's look is known.
  if (stats)
    for (const std::shared_ptr<atk>& learned : stats->skillinv.elements())
      if (learned && learned != equipedRemoteAtk) learned->setOwner(*this);
  SheetInit();
  getSwordSkin();
  // The flying swords take the look of the weapon in slot 0.
  if (equipedRemoteAtk) {
    equipedRemoteAtk->setOwner(*this);
    // The idle swords are only brought out when flying swords are the attack type in use.
    if (equipedAtkType == 1) enableRemote();
  }
}

void CharacterControllerv1::LoadAnimator() {
  const std::string folder = std::string(kAnimationFolder) + genderFolder(getAttachedStats());
  engine::AnimationLibrary& clips = engine::AnimationLibrary::shared();
  engine::Animator* drawn = gameObject().get<engine::Animator>();
  if (drawn) {
    // The library's controller is shared, so the character gets a copy of its own; changes made to
    // it do not reach others of the same gender.
    if (engine::AnimatorControllerPtr loaded = clips.controller(folder + "A"))
      drawn->setController(std::make_shared<engine::AnimatorController>(*loaded));
  }
  additionClip[0] = clips.clip(folder + "/LegClips/legatk");
  additionClip[1] = clips.clip(folder + "/LegClips/legatkfly");
  additionClip[2] = clips.clip(folder + "/BodyClips/atk/atk10");
  additionClip[3] = clips.clip(folder + "/BodyClips/atk/sword/sworddisable");
  overriddenAnimator = gameObject().get<animatorOverride>();
  // An existing override component is reused, so loading the animator again does not stack a
  // second one; init then starts it afresh on the new controller.
  if (!overriddenAnimator) overriddenAnimator = gameObject().add<animatorOverride>();
  overriddenAnimator->setEnabled(true);
  overriddenAnimator->init();
}

void CharacterControllerv1::SheetInit() {
  if (const CharacterStats* stats = getAttachedStats()) loadSheets(*stats);
}

void CharacterControllerv1::InitComponent() {
  BrainController::InitComponent();
  if (auto* capsule = gameObject().get<engine::CapsuleCollider2D>()) {
    capsule->setOffset({0.0f, 0.0f});
    // Puts the feet at the lower end of the centred capsule: a height of 1.8 gives a local y of
    // -0.9. The ground probe uses this same first child when it is given no point of its own.
    if (engine::GameObject* first = gameObject().child(0))
      first->transform().setLocalPosition({0.0f, -capsule->size().y * 0.5f, 0.0f});
  }
  forgetOpponents();
  // Handles of combo steps from before the set-up are forgotten, so the list starts empty for the
  // new body.
  atkAnimCheckList.clear();
  takeRenderers(gameObject());
  orderRenderers();
  isAvailableForManager = true;
}

void CharacterControllerv1::enterMapInit(engine::Vec3 spawn) {
  // The old target belongs to the map being left, so it is cleared before the base sets up the new
  // one.
  target = {};
  BrainController::enterMapInit(spawn);
  forgetOpponents();
  // A volley out on the old map never comes home: the swords are raised anew.
  if (equipedRemoteAtk) equipedRemoteAtk->mapChanged(*this);
}

void CharacterControllerv1::setControllerType(int t) {
  controllerType = t;
  // Raised after the field is set, so listeners that read controllerType see the new value; the
  // opponents are forgotten only after they have run.
  controllerTypeChanged.raise(t);
  forgetOpponents();
}

// ---- Steps -------------------------------------------------------------------

void CharacterControllerv1::physicsStep() {
  const bool standing = currentState == controlState::idle || currentState == controlState::move ||
                        currentState == controlState::fall;
  // The jump count starts again only in a standing state; touching the ground during an attack,
  // say, does not reset it. This comes before the base step, which thus already works with the
  // count of 0.
  if (standing && onGround) jCount = 0;
  BrainController::physicsStep();
}

void CharacterControllerv1::GroundCheck() { characterStrike::groundCheck(*this); }

void CharacterControllerv1::update() {
  BrainController::update();
  // Runs after the base update, so the leave-combat count takes in whatever that update did to the
  // combat status.
  updateCombatTimer();
}

void CharacterControllerv1::lateUpdate() {
  reskin();
}

// ---- Death and lifetime ------------------------------------------------------

void CharacterControllerv1::startDie() {
  BrainController::startDie();
  // The flying swords are put away on death, after the base has entered its own death handling.
  disableRemote();
}

void CharacterControllerv1::onDisable() {
  BrainController::onDisable();
  // The automatic use starts again when the switches are next applied.
  autoFoodC.stop();
  // The handle is emptied as well as stopped, so it no longer refers to the ended routine.
  autoFoodC = {};
}
