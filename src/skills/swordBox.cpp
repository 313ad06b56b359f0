// The flying-sword attack and its sword box: the swords raised around the
// wielder, sent at the target one by one and counted back home.

#include <algorithm>
#include <cmath>

#include "actors/Controller2D.h"
#include "actors/parentController2D.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "model/CharacterStats.h"
#include "model/Equipment.h"
#include "model/ItemDatabase.h"
#include "model/StatsObject.h"
#include "skills/atk.h"
#include "skills/projectile.h"
#include "skills/swordBoxBody.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolFormulas.h"
#include "game/objectPool.h"

namespace {

constexpr float kSendGap = 0.1f;

// The first weapon template: what the swords look like without a weapon.
std::shared_ptr<const Weapon> rankZeroWeapon() {
  const ItemDatabase* items = ItemDatabase::current();
  const equipmentIdentity first(ThingType::equipment, 0, equipmentType::Weapon);
  if (!items || !items->hasTemplate(first)) return nullptr;
  return std::dynamic_pointer_cast<const Weapon>(items->getItemRef(first));
}

// The weapon in equipment slot 0 of the owner's stats.
std::shared_ptr<const Weapon> weaponOf(parentController2D& owner) {
  StatsObject* holder = owner.getStats();
  const auto* stats = holder ? dynamic_cast<const CharacterStats*>(holder->getStats()) : nullptr;
  if (!stats) return nullptr;
  return std::dynamic_pointer_cast<const Weapon>(stats->equipment[0]);
}

engine::SpritePtr swordPicture(const Weapon* weapon) {
  if (weapon) return atk::getSwordSprite(*weapon);
  const std::shared_ptr<const Weapon> plain = rankZeroWeapon();
  return plain ? plain->getSprite() : nullptr;
}

}  // namespace

// ---- swordBoxBody ------------------------------------------------------------------

void swordBoxBody::setAvailable(bool on) {
  available = on;
  if (on) sentSwd = returnswd = 0;
}

void swordBoxBody::addSentSwd(const onlySpriteProjectile*) {
  if (activating) ++sentSwd;
}

void swordBoxBody::updateBox(const Weapon* weapon) {
  if (!activating) return;
  maxSwd = static_cast<std::int32_t>(sword.size());
  std::shared_ptr<const Weapon> plain;
  if (!weapon) {
    plain = rankZeroWeapon();
    weapon = plain.get();
  }
  const engine::Color colour = StaticTool::getStringSwdLvColor(weapon ? weapon->reqlv : 0);
  const engine::SpritePtr picture = weapon ? weapon->getCombatSprite() : nullptr;
  for (const auto& held : sword) {
    onlySpriteProjectile* s = held.get();
    if (!s || s->isInPool()) continue;
    s->setLight(colour);
    if (s->sprite && picture) s->sprite->sprite = picture;
  }
}

void swordBoxBody::setActivate(bool on) {
  activating = on;
  if (on) {
    setAvailable(true);
    return;
  }
  for (const auto& held : sword) {
    onlySpriteProjectile* s = held.get();
    if (!s) continue;
    if (!s->away) {
      s->setDisable();
    } else {
      // Out of an old set now: it is put away when it comes home, and no
      // longer counts for this box.
      s->box.reset();
    }
  }
}

void swordBoxBody::returned(onlySpriteProjectile& s, bool differentSection) {
  if (differentSection) {
    s.away = false;
    s.setDisable();
    return;
  }
  s.away = false;
  s.box.reset();
  // Only a volley under way counts its swords home.
  if (!available) ++returnswd;
  if (!activating) s.setDisable();
  settle();
}

void swordBoxBody::lost(const onlySpriteProjectile*) {
  if (!activating || available) return;
  ++returnswd;
  settle();
}

void swordBoxBody::settle() {
  if (!available && maxSwd == sentSwd && sentSwd == returnswd) setAvailable(true);
}

// ---- basicRemoteAtk ----------------------------------------------------------------

void basicRemoteAtk::setOwner(parentController2D& controller) {
  // The swords of a box given up go back to their pool.
  if (swordList && swordList->activating) disableAtk();
  owner = &controller;
  swordList = std::make_shared<swordBoxBody>();
}

bool basicRemoteAtk::isAvailable() const { return !swordList || swordList->isAvailable(); }

int basicRemoteAtk::swordCount() {
  const float count = skillAttributes.size() > 1 ? skillAttributes[1].value() : 0.0f;
  int n = 0;
  while (n < static_cast<int>(swordPos.size()) && static_cast<float>(n) < count) ++n;
  return n;
}

void basicRemoteAtk::enableAtk(parentController2D& wielder) {
  if (!swordList) swordList = std::make_shared<swordBoxBody>();
  // Raised twice: the first set is put away as an older section.
  if (swordList->activating) disableAtk();
  owner = &wielder;
  const std::shared_ptr<const Weapon> weapon = weaponOf(wielder);
  const engine::SpritePtr picture = swordPicture(weapon.get());
  engine::Handle<Controller2D> striker = dynamic_cast<Controller2D*>(&wielder);
  const projectile::effectAction flash = [striker](engine::Transform* struck) {
    if (Controller2D* c = striker.get()) c->hitEffect(struck);
  };
  std::vector<engine::Handle<onlySpriteProjectile>> raised;
  const int count = swordCount();
  for (int n = 0; n < count && objectPool::sharedI; ++n) {
    onlySpriteProjectile* s = objectPool::sharedI->getOnlySpriteObInPool();
    if (!s) break;
    s->setIdleSword(&wielder, nullptr, swordPos[static_cast<size_t>(n)], picture, flash, section);
    s->box = swordList;
    raised.emplace_back(s);
  }
  swordList->setUpSwordBox(std::move(raised));
  swordList->setActivate(true);
  swordList->updateBox(weapon.get());
}

void basicRemoteAtk::disableAtk() {
  ++section;
  if (swordList) swordList->setActivate(false);
}

void basicRemoteAtk::mapChanged(parentController2D& wielder) {
  if (!swordList) return;
  if (swordList->activating)
    enableAtk(wielder);
  else
    swordList->setAvailable(true);
}

void basicRemoteAtk::swordReturn(onlySpriteProjectile& sword, std::int32_t ofSection) {
  if (swordList)
    swordList->returned(sword, ofSection != section);
  else
    sword.setDisable();
}

void basicRemoteAtk::updateSwordBox(const Weapon* weapon) {
  if (swordList) swordList->updateBox(weapon);
}

void basicRemoteAtk::updateSwordBox(engine::SpritePtr picture) {
  if (!swordList || !picture) return;
  for (const auto& held : swordList->sword)
    if (onlySpriteProjectile* s = held.get(); s && s->sprite) s->sprite->sprite = picture;
}

namespace {

engine::Routine sendSwords(std::weak_ptr<basicRemoteAtk> held, engine::Handle<parentController2D> owner,
                           engine::Handle<engine::GameObject> target, float dmg) {
  std::shared_ptr<basicRemoteAtk> attack = held.lock();
  if (!attack || !attack->swordList) co_return;
  // The volley is the set raised now; a new set (the attack put away and
  // raised again) ends it.
  const std::shared_ptr<swordBoxBody> box = attack->swordList;
  const std::int32_t ofSection = attack->section;
  const size_t count = box->sword.size();
  attack.reset();
  for (size_t n = 0; n < count; ++n) {
    attack = held.lock();
    parentController2D* wielder = owner.get();
    if (!attack || !wielder || attack->section != ofSection || attack->swordList != box) co_return;
    attack.reset();
    onlySpriteProjectile* s = n < box->sword.size() ? box->sword[n].get() : nullptr;
    box->addSentSwd(s);
    if (!s || s->isInPool()) {
      // Gone before it could go: it counts as home.
      box->lost(s);
      continue;
    }
    engine::Transform* aim = target ? &target->transform() : nullptr;
    if (wielder->IsInvalidTarget(aim)) {
      if (engine::Transform* nearest =
              wielder->findTargetInRangeOf(&wielder->transform(), StaticTool::getMaxAtkRange(), 0)) {
        aim = nearest;
        target = &nearest->gameObject();
      }
    }
    s->changeState(objectType::atk, aim, swordAtkType::straigth, true, dmg);
    co_await engine::seconds(kSendGap);
  }
}

}  // namespace

engine::RoutineHandle basicRemoteAtk::startAtk(const std::shared_ptr<basicRemoteAtk>& self, parentController2D& owner,
                                               engine::Transform* target, float dmg) {
  if (!self || !self->swordList) return {};
  const swordBoxBody& box = *self->swordList;
  // Nothing to send, or a volley still out.
  if (!box.activating || !box.isAvailable() || box.sword.empty()) return {};
  // The counts start from zero: they were cleared when the box became available.
  self->swordList->setAvailable(false);
  const std::shared_ptr<swordBoxBody> held = self->swordList;
  engine::RoutineHandle sending =
      owner.startRoutine(sendSwords(self, &owner, target ? &target->gameObject() : nullptr, dmg), "sendSwords");
  // An owner that cannot run routines (switched off) sends nothing.
  if (!sending.running() && held->sentSwd == 0) held->setAvailable(true);
  return sending;
}
