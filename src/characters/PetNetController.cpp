/*
 * Flies a thrown net at an enemy, holds the enemy for a moment and then rolls for the catch.
 * setTarget aims and activates the net, fixedUpdate moves it until it arrives, and the catching
 * routine decides the outcome and destroys it. The found flag marks the flight as over, so one
 * throw starts at most one routine.
 */
#include "characters/PetNetController.h"

#include <algorithm>
#include <cmath>

#include "actors/CharacterControllerv1.h"
#include "characters/EnemyControllerv3.h"
#include "characters/PetStats.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "model/CharacterStats.h"
#include "model/textLookup.h"
#include "toolbox/UIObjectPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/SpriteRenderer.h"
#include "model/PetNet.h"

void PetNetController::registerTemplate() {
  engine::TemplateRegistry& templates = engine::TemplateRegistry::shared();
  if (templates.has(kTemplate)) return;
  templates.add(kTemplate, [](engine::GameObject* parent) {
    engine::GameObject* thrown = engine::GameObject::create("petnet", parent);
    thrown->add<engine::SpriteRenderer>();
    thrown->add<PetNetController>();
    // Stays inactive until setTarget has filled in thrower and target; an active net without them
    // would destroy itself on its first fixed step.
    thrown->setActive(false);
    return thrown;
  });
}

void PetNetController::setTarget(CharacterControllerv1& owner, EnemyControllerv3& e, std::shared_ptr<PetNet> n) {
  transform().setPosition(owner.transform().position());
  if (auto* picture = gameObject().get<engine::SpriteRenderer>()) {
    picture->sprite = n ? n->getSprite() : nullptr;
    picture->sortingOrder = kSortOrder;
  }
  found = false;
  net = std::move(n);
  thrower = &owner;
  target = &e.gameObject();
  enemy = &e;
  gameObject().setActive(true);
}

// Lost health adds up to maxInterval, rounded up, and each level the thrower lacks takes one off;
// a higher level earns nothing. Rate 30, interval 20, health 0.25 and levels 10 against 14 give 30
// + 15 - 4 = 41. The result is not clamped and can be negative.
float PetNetController::catchChance(float catchRate, float maxInterval, float enemyHpRatio, int throwerLv, int enemyLv) {
  float chance = catchRate + std::ceil((1.0f - std::clamp(enemyHpRatio, 0.0f, 1.0f)) * maxInterval);
  if (throwerLv < enemyLv) chance -= static_cast<float>(enemyLv - throwerLv);
  return chance;
}

void PetNetController::fixedUpdate() {
  if (found) return;
  CharacterControllerv1* owner = thrower.get();
  engine::GameObject* aimed = target.get();
  if (!owner || !aimed || owner->IsInvalidTarget(&aimed->transform())) {
    found = true;
    engine::GameObject::destroy(&gameObject());
    return;
  }
  const engine::Vec3 at = transform().position();
  const engine::Vec3 goal = aimed->transform().position();
  if (std::abs(at.x - goal.x) < kArrival && std::abs(at.y - goal.y) < kArrival) {
    found = true;
    startRoutine(catching(), "catching");
    return;
  }
  const engine::Vec2 way{goal.x - at.x, goal.y - at.y};
  const float length = std::sqrt(way.x * way.x + way.y * way.y);
  const float step = kFlightSpeed * engine::Time::fixedDeltaTime();
  // The last step lands exactly on the goal instead of overshooting, and this case also keeps a
  // zero length out of the division.
  const float t = length <= step ? 1.0f : step / length;
  transform().setPosition({at.x + way.x * t, at.y + way.y * t, at.z});
}

engine::Routine PetNetController::catching() {
  if (EnemyControllerv3* e = enemy.get()) e->setBeingCaught(true);
  co_await engine::seconds(kHoldSeconds);
  const int drawn = roll ? roll() : engine::Random::shared().rangeInclusive(0, kMaxRoll);
  // Looked up after the wait, since enemy and thrower can vanish during it.
  EnemyControllerv3* e = enemy.get();
  EnemyStats* wild = e ? e->getEnemyStats() : nullptr;
  CharacterControllerv1* owner = thrower.get();
  const CharacterStats* ownerStats = owner ? owner->getAttachedStats() : nullptr;
  // A target that died or turned invalid while held is not rolled for.
  const bool stillThere = e && owner && !owner->IsInvalidTarget(&e->transform());
  if (stillThere && wild && net) {
    // Without owner stats the enemy's own level stands in, so no level penalty applies.
    const float chance = catchChance(net->catchRate, net->maxInterval, wild->gethpratio(),
                                     ownerStats ? ownerStats->lv : wild->lv, wild->lv);
    if (isCaught(chance, drawn)) {
      auto pet = std::make_shared<PetStats>();
      pet->initPetFromEnemy(*wild, *net);
      // A bag filled while the net held the enemy frees it: no pet is lost.
      const bool taken = owner && owner->addPet(pet);
      e->setCatchResult(taken);
    } else {
      // The callback captures nothing of the net, which may be destroyed before the text arrives.
      lookupText("UI", "catchfailed").onCompleted([](const auto& line) {
        if (UIObjectPool::sharedI) UIObjectPool::sharedI->addUILine(line.result(), engine::Vec3{}, "none");
      });
      e->setCatchResult(false);
    }
  } else if (e) {
    // No roll took place, so the enemy is just released.
    e->setBeingCaught(false);
  }
  engine::GameObject::destroy(&gameObject());
}
