// How the player chooses what it acts on: a tap or click on an actor, a
// mission board or a rune-stone; the target button (or F) cycling through
// what is in reach, nearest first; the nearest target when the attack
// button finds none; and the marker hanging over the target.

#include <algorithm>

#include "characters/PlayerControllerv4.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "toolbox/StaticToolFormulas.h"

namespace {

// The marker hangs this far above a rune-stone, and this far above anything else.
constexpr float kMarkerOverObelisk = 7.0f;
constexpr float kMarkerOverActor = 2.5f;
// Cycling looks this much closer than the longest attack range.
constexpr float kCycleRangeDivisor = 1.5f;

// Mission boards and rune-stones are chosen as things, not actors.
bool isItemTarget(const engine::GameObject& o) {
  static const int panel = engine::LayerMask::nameToLayer("missionpanel");
  static const int stone = engine::LayerMask::nameToLayer("obelisk");
  return (panel >= 0 && o.layer == panel) || (stone >= 0 && o.layer == stone);
}

float distanceBetween(const engine::Transform* a, const engine::Transform* b) {
  return a && b ? engine::Vec3::distance(a->position(), b->position()) : 0.0f;
}

}  // namespace

void PlayerControllerv4::detectPrimeTarget() {
  const engine::Input* input = keyboard();
  if (input)
    for (int n = 0; n < input->touchCount(); ++n)
      if (const engine::Touch& touch = input->touch(n); touch.phase == engine::Touch::Phase::began)
        selectUnderPointer(touch.position);
  engine::Transform* t = getTarget();
  if (t && (IsInvalidTarget(t) || distanceBetween(getFeet(), t) > StaticTool::getMaxAtkRange())) {
    setTargetNull();
    t = nullptr;
  }
  engine::GameObject* marker = arrow.get();
  if (!marker) return;
  marker->setActive(t != nullptr);
  if (!t) return;
  const float above = t->gameObject().tag == "obelisk" ? kMarkerOverObelisk : kMarkerOverActor;
  marker->transform().setPosition(t->position() + engine::Vec3{0.0f, above, 0.0f});
}

void PlayerControllerv4::selectUnderPointer(engine::Vec2 screen) {
  const engine::Camera* eye = engine::Camera::main();
  if (!eye) return;
  const engine::Vec3 at = eye->screenToWorldPoint(screen);
  engine::Collider2D* hit = engine::Physics2D::overlapPoint(at.xy(), selectableMask);
  if (!hit) return;
  engine::GameObject* chosen = &hit->gameObject();
  // A hurt box stands for its actor.
  if (!chosen->get<parentController2D>() && chosen->parent() && chosen->parent()->get<parentController2D>())
    chosen = chosen->parent();
  if (chosen == &gameObject()) return;
  setTargetAlly(&chosen->transform());
}

void PlayerControllerv4::changePrimeTarget(int mode) {
  const float range = StaticTool::getMaxAtkRange() / kCycleRangeDivisor;
  std::vector<engine::Transform*> visited;
  for (const auto& v : blackList)
    if (engine::GameObject* o = v.get()) visited.push_back(&o->transform());
  std::vector<engine::Transform*> found = findAllTargetInRangeOf(&transform(), range, &visited, 8, mode);
  if (found.empty()) {
    // A new round: everything in reach again but the target held now.
    blackList.clear();
    visited.clear();
    if (engine::Transform* held = getTarget()) visited.push_back(held);
    found = findAllTargetInRangeOf(&transform(), range, &visited, 8, mode);
  }
  selectList.clear();
  for (engine::Transform* t : found) selectList.emplace_back(&t->gameObject());
  for (engine::Transform* t : found)
    if (setTargetAlly(t)) {
      blackList.emplace_back(&t->gameObject());
      return;
    }
}

void PlayerControllerv4::findNearestTarget(int mode) {
  if (engine::Transform* nearest = findTargetInRangeOf(&transform(), StaticTool::getMaxAtkRange(), mode))
    setTargetAlly(nearest);
}

bool PlayerControllerv4::evaluateEquipedAtk() {
  if (equipedAtkType == 0) return true;
  engine::Transform* t = getTarget();
  if (!equipedRemoteAtk || isSelectItem || IsInvalidTarget(t)) return false;
  if (!isTargetableControllerType(controllerType, targetType)) return false;
  return targetInAtkRange();
}

bool PlayerControllerv4::setTargetAlly(engine::Transform* o) {
  if (!o || &o->gameObject() == &gameObject()) return false;
  if (isItemTarget(o->gameObject())) {
    if (!o->gameObject().activeInHierarchy()) return false;
    setTarget(o);
    targetType = 0;
    isSelectItem = true;
    return true;
  }
  const bool wasItem = isSelectItem;
  isSelectItem = false;
  if (Controller2D::setTargetAlly(o)) return true;
  isSelectItem = wasItem;
  return false;
}

bool PlayerControllerv4::IsInvalidTarget(engine::Transform* t) {
  if (t && isItemTarget(t->gameObject())) return !t->gameObject().activeInHierarchy();
  return CharacterControllerv1::IsInvalidTarget(t);
}

void PlayerControllerv4::setTargetNull() {
  CharacterControllerv1::setTargetNull();
  isSelectItem = false;
}
