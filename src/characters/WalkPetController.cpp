// The walking pet: it walks the map's paths and rides its cloud to climb,
// gets off on the ground, and climbs onto the cloud at once when key P is
// pressed.

#include "actors/CharacterControllerv1.h"
#include "characters/PetController.h"
#include "characters/PetStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

void WalkPetController::setRiding(bool on) {
  if (on == riding) return;
  riding = on;
  flyPressed = on;
  if (engine::SpriteRenderer* cloud = cloudSprite.get()) cloud->setEnabled(on);
  if (on) {
    if (rb) rb->setGravityScale(0.0f);
    playAnim("idle");
  } else if (rb) {
    rb->setGravityScale(defaultGravityScale);
  }
}

void WalkPetController::setFlyPressed(bool s, bool) { setRiding(s); }

void WalkPetController::update() {
  PetController::update();
  if (const engine::Input* input = engine::Input::current(); input && input->getKeyDown(engine::Key::p))
    setRiding(true);
}

void WalkPetController::startFall() {
  // It comes down on its cloud.
  setRiding(true);
  playAnim("idle");
  const engine::Transform* f = getFeet();
  fallPos = f ? f->position().y : transform().position().y;
  changeState(controlState::move);
  if (rb) rb->setGravityScale(defaultGravityScale);
}

void WalkPetController::startAutoIdle() {
  PetController::startAutoIdle();
  if (riding && rb) rb->setGravityScale(defaultGravityScale);
}

void WalkPetController::setUpEnemyData(const PetStats& pet) {
  PetController::setUpEnemyData(pet);
  const CharacterControllerv1* master = owner.get();
  if (engine::SpriteRenderer* cloud = cloudSprite.get(); cloud && master)
    cloud->sortingOrder = master->GetMinSortingOrder() - 1;
}

void WalkPetController::steerToGoal() {
  if (hasPath && !path.vectorPath.empty()) {
    wayPointNav();
    wayPointNav();
  }
  // No path, or one walked to its end short of the goal (it ends at the
  // graph's node nearest the goal): the last stretch straight.
  if (inputX == 0.0f && inputY == 0.0f) steerStraight();
  if (inputY != 1.0f && onGround && riding) setRiding(false);
  if (inputY == 1.0f && !riding) setRiding(true);
  crouchPressed = checkCrouchable();
}
