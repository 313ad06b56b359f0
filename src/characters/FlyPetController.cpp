// The flying pet: no gravity ever, straight flight at its goal, its own
// reach around items, and the pick-up of the loot it reaches, which goes to
// the player whoever owns the pet.

#include <algorithm>
#include <cmath>

#include "actors/CharacterControllerv1.h"
#include "characters/PetController.h"
#include "characters/PlayerControllerv4.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/everythingDatabase.h"
#include "toolbox/Timer.h"
#include "world/DropItem.h"

namespace {

// Closer than this to its goal a flyer holds still.
constexpr float kArrived = 0.1f;
// Kept this far inside the map's bounds when placed over its owner.
constexpr float kBoundsMargin = 1.0f;

}  // namespace

void FlyPetController::setOwner(CharacterControllerv1& character) {
  PetController::setOwner(character);
  engine::Vec3 at = character.transform().position();
  at.y += kFlyAboveOwner;
  if (const everythingDatabase* central = everythingDatabase::i) {
    const engine::Vec2 x = central->minMaxX;
    const engine::Vec2 y = central->minMaxY;
    if (x.x + kBoundsMargin < x.y - kBoundsMargin) at.x = std::clamp(at.x, x.x + kBoundsMargin, x.y - kBoundsMargin);
    if (y.x + kBoundsMargin < y.y - kBoundsMargin) at.y = std::clamp(at.y, y.x + kBoundsMargin, y.y - kBoundsMargin);
  }
  transform().setPosition(at);
  if (rb) rb->setPosition(at.xy());
}

void FlyPetController::onEnable() {
  PetController::onEnable();
  flyPressed = true;
  if (statsSet) changeState(BrainState::wanderaroundowner);
}

void FlyPetController::physicsStep() {
  // Nothing pulls a flyer down while it lives; a change of gravity also
  // stops it where it is.
  if (rb && !isDied && rb->gravityScale() != 0.0f) {
    rb->setGravityScale(0.0f);
    rb->setVelocity({0.0f, 0.0f});
  }
  if (!isDied) flyPressed = true;
  PetController::physicsStep();
}

void FlyPetController::setFlyPressed(bool, bool) {
  flyPressed = true;
  playAnim("move");
}

void FlyPetController::startFall() { setFlyPressed(true, false); changeState(controlState::move); }

void FlyPetController::startAutoIdle() {
  inputX = 0.0f;
  inputY = 0.0f;
  PetController::startAutoIdle();
}

bool FlyPetController::targetInInteractionRange() {
  const engine::Vec2 d = distanceToTarget.Value();
  return std::fabs(d.x) < 2.0f * meleeAtkRange && std::fabs(d.y) < reachY(2.0f, 5.0f);
}

bool FlyPetController::targetOutInteractionRange() {
  const engine::Vec2 d = distanceToTarget.Value();
  return std::fabs(d.x) > 2.5f * meleeAtkRange || std::fabs(d.y) > reachY(3.0f, 8.0f);
}

bool FlyPetController::targetInCanInteractRange() {
  const engine::Vec2 d = distanceToTarget.Value();
  return std::fabs(d.x) <= 2.5f * meleeAtkRange && std::fabs(d.y) <= reachY(3.0f, 8.0f);
}

void FlyPetController::arrivedAtItem() {
  pickTimer = std::make_unique<Timer>([this] { pickTimer.reset(); }, pickCoolDown);
  PlayerControllerv4* player = everythingDatabase::i ? everythingDatabase::i->getPlayer() : nullptr;
  if (DropItem* item = drop.get(); item && player) item->pickedUp(player);
}

void FlyPetController::steerToGoal() {
  engine::Vec3 goal;
  if (!pathGoal(goal)) {
    inputX = 0.0f;
    inputY = 0.0f;
    return;
  }
  const engine::Transform* f = getFeet();
  const engine::Vec3 at = f ? f->position() : transform().position();
  const float dx = goal.x - at.x;
  const float dy = goal.y - at.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  if (length < kArrived) {
    inputX = 0.0f;
    inputY = 0.0f;
    return;
  }
  inputX = dx / length;
  inputY = dy / length;
}
