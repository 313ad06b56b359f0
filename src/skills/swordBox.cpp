// The flying-sword attack's sword box: the idle swords resting around the
// wielder, sent at the target one by one and coming back after the hit.

#include <algorithm>
#include <cmath>

#include "actors/Controller2D.h"
#include "actors/parentController2D.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "skills/atk.h"
#include "skills/projectile.h"
#include "toolbox/StaticToolFormulas.h"
#include "toolbox/objectPool.h"

namespace {

constexpr float kSwordSpeed = 30.0f;
constexpr float kSendGap = 0.1f;

int swordCount(basicRemoteAtk& a) {
  const float n = a.skillAttributes.size() > 1 ? a.skillAttributes[1].value() : 1.0f;
  return std::clamp(static_cast<int>(n), 1, basicRemoteAtk::maxSwords);
}

void putAway(onlySpriteProjectile& sword) { sword.setDisable(); }

}  // namespace

void basicRemoteAtk::enableAtk(parentController2D& owner) {
  disableAtk();
  ++section;
  swordBoxOn = true;
  if (!objectPool::sharedI) return;
  for (int n = 0; n < swordCount(*this); ++n) {
    onlySpriteProjectile* sword = objectPool::sharedI->getOnlySpriteObInPool();
    if (!sword) break;
    sword->gameObject().setActive(true);
    if (auto* drawn = sword->gameObject().get<engine::SpriteRenderer>()) {
      drawn->sprite = swordSprite;
      drawn->sortingOrder = owner.maxLayer + 1;
    }
    idleSwords.emplace_back(sword);
  }
  placeIdleSwords(owner);
}

void basicRemoteAtk::disableAtk() {
  ++section;
  swordBoxOn = false;
  swordBoxBusy = false;
  for (const auto& held : idleSwords)
    if (onlySpriteProjectile* sword = held.get()) putAway(*sword);
  idleSwords.clear();
}

void basicRemoteAtk::placeIdleSwords(const parentController2D& owner) const {
  const engine::Vec3 at = owner.transform().position();
  const float side = owner.m_FacingRight ? 1.0f : -1.0f;
  for (size_t n = 0; n < idleSwords.size(); ++n) {
    onlySpriteProjectile* sword = idleSwords[n].get();
    if (!sword || sword->flying() || swordPos.empty()) continue;
    const engine::Vec3 rest = swordPos[n % swordPos.size()];
    // They rest behind the wielder.
    sword->transform().setPosition({at.x + rest.x * side, at.y + rest.y, at.z});
  }
}

void basicRemoteAtk::updateSwordBox(std::shared_ptr<const engine::Sprite> weapon) {
  swordSprite = std::move(weapon);
  for (const auto& held : idleSwords)
    if (onlySpriteProjectile* sword = held.get())
      if (auto* drawn = sword->gameObject().get<engine::SpriteRenderer>()) drawn->sprite = swordSprite;
}

void basicRemoteAtk::swordReturn(onlySpriteProjectile& sword, std::int32_t ofSection) {
  outSwords = std::max(outSwords - 1, 0);
  if (ofSection != section) {
    putAway(sword);
    return;
  }
  idleSwords.emplace_back(&sword);
  if (outSwords == 0) swordBoxBusy = false;
}

namespace {

engine::Routine sendSwords(std::weak_ptr<basicRemoteAtk> held, engine::Handle<parentController2D> owner,
                           engine::Handle<engine::GameObject> target, float dmg, size_t count) {
  // Only the swords idle at the start go; those that come back meanwhile rest.
  for (size_t sent = 0;; ++sent) {
    std::shared_ptr<basicRemoteAtk> box = held.lock();
    parentController2D* wielder = owner.get();
    if (!box || !wielder || box->idleSwords.empty() || sent >= count) {
      if (box && box->outSwords == 0) box->swordBoxBusy = false;
      co_return;
    }
    engine::Transform* aim = target ? &target->transform() : nullptr;
    if (wielder->IsInvalidTarget(aim)) {
      aim = wielder->findTargetInRangeOf(&wielder->transform(), StaticTool::getMaxAtkRange(), 0);
      if (aim) target = &aim->gameObject();
    }
    if (!aim) {
      box->swordBoxBusy = box->outSwords > 0;
      co_return;
    }
    engine::Handle<onlySpriteProjectile> sword = box->idleSwords.front();
    box->idleSwords.erase(box->idleSwords.begin());
    if (onlySpriteProjectile* flying = sword.get()) {
      ++box->outSwords;
      const std::int32_t ofSection = box->section;
      engine::Handle<engine::GameObject> victim = target;
      auto back = [held, sword, ofSection] {
        std::shared_ptr<basicRemoteAtk> home = held.lock();
        onlySpriteProjectile* s = sword.get();
        if (home && s) home->swordReturn(*s, ofSection);
        else if (s) s->setDisable();
      };
      flying->flyTo(
          victim, kSwordSpeed,
          [owner, victim, dmg, back] {
            parentController2D* striker = owner.get();
            engine::GameObject* struck = victim.get();
            auto* hurt = struck ? struck->get<parentController2D>() : nullptr;
            if (striker && hurt) {
              striker->hitSomeOneFromController(hurt, dmg, {0.1f, 0.0f, 0.0f}, "swordhit", {}, false);
              if (auto* character = dynamic_cast<Controller2D*>(striker)) {
                engine::GameObject* point = struck->child(0);
                character->hitEffect(point ? &point->transform() : &struck->transform());
              }
            }
            back();
          },
          back);
    }
    box.reset();
    co_await engine::seconds(kSendGap);
  }
}

}  // namespace

engine::RoutineHandle basicRemoteAtk::startAtk(const std::shared_ptr<basicRemoteAtk>& self, parentController2D& owner,
                                               engine::Transform* target, float dmg) {
  if (!self || !self->swordBoxOn) return {};
  self->swordBoxBusy = true;
  return owner.startRoutine(
      sendSwords(self, &owner, target ? &target->gameObject() : nullptr, dmg, self->idleSwords.size()), "sendSwords");
}
