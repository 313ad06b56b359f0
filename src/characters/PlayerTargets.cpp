// How the player chooses what it acts on. The player never aims: its
// attacks go at the one current target, which every physics step keeps (a
// lost target, or one beyond the longest attack range, gives way to the
// nearest candidate within the current attack range) and marks with the
// marker hanging over it. The target button (or F) cycles through what is
// in reach, nearest first; a tap or a click picks what lies under it; a
// landed blow can pick the actor it struck.
//
// Mission boards and rune-stones are targets as things, not actors
// (`isSelectItem`): they count while they are active themselves, and the
// attack button uses them instead of attacking them.

#include <algorithm>

#include "characters/PlayerControllerv4.h"
#include "characters/targetMarkerPlace.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "game/everythingDatabase.h"
#include "skills/atk.h"
#include "toolbox/StaticToolFormulas.h"
#include "world/CameraOnload.h"

namespace {

// A struck view shakes this hard: a blow with its hit flash, any other hit.
constexpr float kShakeWithEffect = 8.0f;
constexpr float kShakePlain = 5.0f;
constexpr float kShakeSeconds = 0.1f;

bool isItemTarget(const engine::GameObject& o) {
  static const int panel = engine::LayerMask::nameToLayer("missionpanel");
  static const int stone = engine::LayerMask::nameToLayer("obelisk");
  return (panel >= 0 && o.layer == panel) || (stone >= 0 && o.layer == stone);
}

float distanceBetween(const engine::Transform& a, const engine::Transform& b) {
  return engine::Vec3::distance(a.position(), b.position());
}

void shakeView(float strength) {
  everythingDatabase* central = everythingDatabase::i;
  if (CameraOnload* rig = central ? central->camOnLoad.get() : nullptr) rig->shakeCam(strength, kShakeSeconds);
}

using ObjectList = std::vector<engine::Handle<engine::GameObject>>;

bool holds(const ObjectList& list, const engine::GameObject* o) {
  return std::any_of(list.begin(), list.end(), [o](const auto& h) { return h.get() == o; });
}

// Entries whose object is gone are dropped.
void dropGone(ObjectList& list) {
  list.erase(std::remove_if(list.begin(), list.end(), [](const auto& h) { return !h; }), list.end());
}

}  // namespace

// ---- Every physics step --------------------------------------------------------------

void PlayerControllerv4::keepTarget() {
  engine::Transform* t = getTarget();
  if (IsInvalidTarget(t) || distanceBetween(transform(), *t) >= StaticTool::getMaxAtkRange()) {
    findNearestTarget(seekType);
    return;
  }
  if (engine::GameObject* marker = arrow.get()) {
    const float above = t->gameObject().tag == "obelisk" ? kMarkerOverObelisk : kMarkerOverActor;
    marker->transform().setPosition(targetMarkerPlace(t->gameObject(), *marker, t->position() + engine::Vec3{0.0f, above, 0.0f}));
  }
}

void PlayerControllerv4::findNearestTarget(int mode) {
  const float range = getCurrentAtkRange();
  if (setTargetAlly(findTargetInRangeOf(&transform(), range, mode))) return;
  if (seekType == 1 && setTargetAlly(findTargetInRangeOf(&transform(), range, 2))) return;
  setTargetNull();
}

// ---- Taking and dropping a target ------------------------------------------------------

bool PlayerControllerv4::setTargetAlly(engine::Transform* o) {
  if (!o) return false;
  if (isItemTarget(o->gameObject())) {
    if (!o->gameObject().activeInHierarchy()) return false;
    isSelectItem = true;
    setTarget(o);
  } else {
    const bool wasItem = isSelectItem;
    isSelectItem = false;
    if (!CharacterControllerv1::setTargetAlly(o)) {
      isSelectItem = wasItem;
      return false;
    }
  }
  if (engine::GameObject* marker = arrow.get()) {
    marker->setActive(true);
    marker->transform().setPosition(kMarkerParking);
  }
  return true;
}

void PlayerControllerv4::setTargetNull() {
  CharacterControllerv1::setTargetNull();
  isSelectItem = false;
  if (engine::GameObject* marker = arrow.get()) marker->setActive(false);
}

bool PlayerControllerv4::IsInvalidTarget(engine::Transform* t) {
  if (!t) return true;
  const engine::GameObject* probe = isSelectItem ? &t->gameObject() : t->gameObject().child(1);
  return !probe || !probe->activeInHierarchy();
}

engine::Transform* PlayerControllerv4::isTargetable(engine::Transform* o, int type) {
  return isSelectItem ? nullptr : CharacterControllerv1::isTargetable(o, type);
}

engine::Transform* PlayerControllerv4::isSetTargetable(engine::Transform* o) {
  return isSelectItem ? nullptr : CharacterControllerv1::isSetTargetable(o);
}

// ---- Choosing by hand ------------------------------------------------------------------

bool PlayerControllerv4::changePrimeTarget(int) {
  const float longest = StaticTool::getMaxAtkRange();
  const float reach = longest / kCycleRangeDivisor;
  const engine::Transform& me = transform();
  // The objects of the selectable colliders in reach, the player's own left out.
  const auto inReach = [this, reach, &me] {
    std::vector<engine::GameObject*> found;
    for (engine::Collider2D* c : engine::Physics2D::overlapCircleAll(me.position().xy(), reach, selectableMask)) {
      engine::GameObject* o = &c->gameObject();
      if (o != &gameObject() && std::find(found.begin(), found.end(), o) == found.end()) found.push_back(o);
    }
    return found;
  };
  const auto startCycle = [&] {
    blackList.clear();
    if (engine::Transform* held = getTarget(); held && distanceBetween(me, *held) < longest)
      blackList.emplace_back(&held->gameObject());
    selectList.clear();
    for (engine::GameObject* o : inReach())
      if (!holds(blackList, o)) selectList.emplace_back(o);
  };
  const auto tryNearest = [&] {
    std::vector<engine::GameObject*> order;
    for (const auto& h : selectList) order.push_back(h.get());
    std::stable_sort(order.begin(), order.end(), [&me](const engine::GameObject* a, const engine::GameObject* b) {
      return distanceBetween(a->transform(), me) < distanceBetween(b->transform(), me);
    });
    for (engine::GameObject* o : order) {
      if (!setTargetAlly(&o->transform())) continue;
      selectList.erase(std::find_if(selectList.begin(), selectList.end(), [o](const auto& h) { return h.get() == o; }));
      blackList.emplace_back(o);
      return true;
    }
    return false;
  };

  dropGone(selectList);
  dropGone(blackList);
  if (selectList.empty()) {
    startCycle();
    return !selectList.empty() && tryNearest();
  }
  blackList.erase(std::remove_if(blackList.begin(), blackList.end(),
                                 [&](const auto& h) { return distanceBetween(h->transform(), me) >= longest; }),
                  blackList.end());
  for (engine::GameObject* o : inReach())
    if (!holds(selectList, o) && !holds(blackList, o)) selectList.emplace_back(o);
  // Only candidates that refuse are left in this cycle: the press is refused;
  // the cycle starts over once they are gone.
  return tryNearest();
}

void PlayerControllerv4::detectPrimeTarget() {
  const engine::Input* input = keyboard();
  if (!input || input->touchCount() < 1 || input->touch(0).phase != engine::Touch::Phase::began) return;
  const engine::Camera* eye = engine::Camera::main();
  if (!eye) return;
  const engine::Vec3 at = eye->screenToWorldPoint(input->touch(0).position);
  for (engine::Collider2D* c : engine::Physics2D::overlapCircleAll(at.xy(), kTouchRadius, selectableMask))
    if (&c->gameObject() != &gameObject() && setTargetAlly(&c->transform())) return;
}

void PlayerControllerv4::selectUnderPointer(engine::Vec2 screen) {
  const engine::Camera* eye = engine::Camera::main();
  if (!eye) return;
  const engine::Vec3 at = eye->screenToWorldPoint(screen);
  engine::Collider2D* hit = engine::Physics2D::overlapPoint(at.xy(), selectableMask);
  if (!hit || &hit->gameObject() == &gameObject()) return;
  setTargetAlly(&hit->transform());
}

// ---- Attacks and skills on the target ------------------------------------------------

bool PlayerControllerv4::remoteSwordsReady() const { return equipedRemoteAtk && equipedRemoteAtk->isAvailable(); }

bool PlayerControllerv4::evaluateEquipedAtk() {
  if (equipedAtkType == 0) return true;
  if (!remoteSwordsReady() || isSelectItem) return false;
  if (IsInvalidTarget(getTarget()) || !isTargetableControllerType(controllerType, targetType)) return false;
  return targetInAtkRange();
}

bool PlayerControllerv4::targetInAtkRange() {
  const engine::Transform* feetAt = getFeet();
  const engine::GameObject* aimed = target.get();
  const engine::GameObject* aimedFeet = aimed ? aimed->child(0) : nullptr;
  if (!feetAt || !aimedFeet) return false;
  return distanceBetween(*feetAt, aimedFeet->transform()) < getCurrentAtkRange();
}

bool PlayerControllerv4::checkSkillTarget(activeSkill&) {
  if (!isSelectItem && !IsInvalidTarget(getTarget()) && targetInSkillRange() &&
      isTargetableControllerType(controllerType, targetType))
    return true;
  setTargetNull();
  setTargetAlly(findTargetInRangeOf(&transform(), StaticTool::getMaxAtkRange(), 0));
  return !IsInvalidTarget(getTarget()) && isTargetableControllerType(controllerType, targetType);
}

// ---- Hits --------------------------------------------------------------------------------

bool PlayerControllerv4::hitSomeOneFromController(parentController2D* victim, float dmg, engine::Vec3 force,
                                                  const std::string& sfx, const std::vector<buffElement>& buffElements,
                                                  bool playHitEffect) {
  const bool landed =
      CharacterControllerv1::hitSomeOneFromController(victim, dmg, force, sfx, buffElements, playHitEffect);
  shakeView(playHitEffect ? kShakeWithEffect : kShakePlain);
  if (landed && !pvpPressed && victim) setTargetAlly(&victim->transform());
  return landed;
}

bool PlayerControllerv4::hitSomeOneFromOtherSources(parentController2D* victim, float dmg, engine::Vec3 force,
                                                    const std::string& sfx,
                                                    const std::vector<buffElement>& buffElements, bool dodgeAble) {
  const bool landed =
      CharacterControllerv1::hitSomeOneFromOtherSources(victim, dmg, force, sfx, buffElements, dodgeAble);
  shakeView(kShakePlain);
  if (landed && victim && IsInvalidTarget(getTarget())) setTargetAlly(&victim->transform());
  return landed;
}
