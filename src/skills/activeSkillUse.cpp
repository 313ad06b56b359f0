// What the one-shot skills do when they are used: the blasts, the sword
// rain, the thunder prison, the pet's shot, the rune-stone's skill and the
// timed buff. Projectiles come from the shared pools and carry the skill, so
// their hits deal the owner's damage at the skill's ratio with its buffs.
// The routines run on the owner and stop with it.

#include <memory>

#include "actors/Controller2D.h"
#include "characters/obeliskController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteLibrary.h"
#include "game/everythingDatabase.h"
#include "model/buffv2.h"
#include "skills/atk.h"
#include "skills/oneSkill.h"
#include "skills/projectile.h"
#include "game/objectPool.h"

namespace {

const engine::Vec3 kPush{1.0f, 1.0f, 0.0f};
const engine::Vec3 kNoPush{0.0f, 0.0f, 0.0f};
const engine::Vec3 kRainPush{1.0f, 0.0f, 0.0f};

projectilev2* freeProjectile() { return objectPool::sharedI ? objectPool::sharedI->getProjectileInPool() : nullptr; }

// The rune-stone's blast strikes the whole of the stone's firing box (from
// its left half-width to its sweep on the right); the pooled blast gets its
// own box back once it is spent.
engine::Routine restoreBlastBox(engine::Handle<projectilev2> shot, engine::Vec2 size, engine::Vec2 offset) {
  co_await engine::nextFrame();
  while (projectilev2* p = shot.get()) {
    if (p->currentState == projectileType::disable || !p->gameObject().activeInHierarchy()) break;
    co_await engine::nextFrame();
  }
  if (projectilev2* p = shot.get())
    if (p->hitBox) {
      p->hitBox->setSize(size);
      p->hitBox->setOffset(offset);
    }
}

// The feet (first child) of an actor, or the actor itself without them.
engine::Vec3 feetOf(const engine::Transform& t) {
  const engine::GameObject* first = t.gameObject().child(0);
  return first ? first->transform().position() : t.position();
}

// A blast placed on the owner: at its feet for the quakes, on its body otherwise.
bool blastOnOwner(activeAtk& skill, const std::shared_ptr<atk>& self, bool atFeet, const std::string& eventSound) {
  parentController2D* user = skill.owner.get();
  if (!user) return false;
  if (projectilev2* p = freeProjectile()) {
    if (atFeet) {
      p->setEventSfx(eventSound);
      p->setEarthQuake(user, self, feetOf(user->transform()), skill.anim, skill.explodeAnim, kPush, skill.sfx);
      if (!p->isInPool()) p->playEventSound();
    } else {
      p->setExplode(user, self, user->transform().position(), skill.anim, skill.explodeAnim, kPush, skill.sfx,
                    explodePosType::center);
    }
  }
  skill.endSkill();
  return true;
}

engine::Routine swordRain(std::shared_ptr<fallingSwd> skill, engine::Handle<parentController2D> owner,
                          engine::Vec3 aim) {
  const int count = static_cast<int>(skill->valueAt(1));
  for (int i = 0; i < count; ++i) {
    parentController2D* user = owner.get();
    if (!user) co_return;
    auto* walker = dynamic_cast<Controller2D*>(user);
    engine::Transform* target = user->getTarget();
    const bool seen = target && (walker ? walker->isSetTargetable(target) != nullptr : user->IsValidTarget(target));
    if (seen) aim = target->position();
    if (projectilev2* p = freeProjectile()) {
      const float spread = engine::Random::shared().range(-fallingSwd::kSpread, fallingSwd::kSpread);
      p->setFallingSword(user, skill, {aim.x + spread, aim.y, aim.z}, skill->anim, skill->explodeAnim,
                         skill->hitGroundAnim, kRainPush, skill->sfx);
    }
    co_await engine::seconds(fallingSwd::kDropSeconds);
  }
}

// The prison's own hit, queued on the owner: imprisons for position 1's
// seconds, never dodged, no push.
void queuePrisonHit(thunderMatrix& skill, parentController2D& user, engine::GameObject& target) {
  const float dmg = user.realDmgCalculate(skill.damageRatio());
  attribute duration = skill.skillAttributes.size() > 1 ? skill.skillAttributes[1]
                                                        : attribute(0.0f, attributeCate::bduration, "F2",
                                                                    attributeType::normalAttribute);
  buffElement prison(buffEffectType::imprison, buffType::instant,
                     attribute(1.0f, attributeCate::bratio, "F2", attributeType::normalAttribute), duration,
                     modifierSource::of(&skill));
  engine::Handle<parentController2D> attacker = &user;
  engine::Handle<parentController2D> victim = target.get<parentController2D>();
  const std::string sound = skill.sfx;
  user.addHitFromOtherSources({[attacker, victim, dmg, sound, prison] {
    parentController2D* a = attacker.get();
    parentController2D* v = victim.get();
    if (!a || !v) return;
    a->hitSomeOneFromOtherSources(v, dmg, kNoPush, sound, {prison}, false);
  }});
}

engine::Routine thunderPrison(std::shared_ptr<thunderMatrix> skill, engine::Handle<parentController2D> owner,
                              engine::Handle<engine::GameObject> target) {
  parentController2D* user = owner.get();
  engine::GameObject* aimed = target.get();
  if (!user || !aimed) co_return;
  queuePrisonHit(*skill, *user, *aimed);
  engine::Handle<projectilev2> cage;
  if (projectilev2* p = freeProjectile()) {
    p->setExplode(user, skill, feetOf(aimed->transform()), skill->anim, skill->explodeAnim, kNoPush, skill->sfx,
                  explodePosType::center);
    cage = p;
  }
  // The cage is ours while it still carries this skill (a pooled object may
  // be out again for someone else).
  const auto ours = [&cage, &skill]() -> projectilev2* {
    projectilev2* p = cage.get();
    return p && !p->isInPool() && p->currentSkill.get() == skill.get() ? p : nullptr;
  };
  co_await engine::seconds(thunderMatrix::kEndAnimDelay);
  if (projectilev2* p = ours()) p->playState(skill->endAnim);
  co_await engine::seconds(static_cast<float>(skill->time));
  if (projectilev2* p = ours()) p->triggerDisable();
}

}  // namespace

// ---- blasts ---------------------------------------------------------------------------

bool Earthquake::activate() { return blastOnOwner(*this, self(), true, "earthsurge"); }
bool earthWave::activate() { return blastOnOwner(*this, self(), true, "earthwall"); }
bool iceMatrix::activate() { return blastOnOwner(*this, self(), false, ""); }

bool fireHand::activate() {
  parentController2D* user = owner.get();
  engine::Transform* target = searchTarget();
  if (!user || !target) return false;
  endSkill();
  if (projectilev2* p = freeProjectile())
    p->setExplode(user, self(), feetOf(*target), anim, explodeAnim, kNoPush, sfx, explodePosType::feet);
  return true;
}

bool fallingIce::activate() {
  parentController2D* user = owner.get();
  if (!user) return false;
  const std::vector<engine::Transform*> targets =
      user->findAllTargetInRangeOf(&user->transform(), kSearchRange, nullptr, kMaxTargets, 0);
  if (targets.empty()) return false;
  const std::shared_ptr<atk> shared = self();
  for (engine::Transform* t : targets)
    if (projectilev2* p = freeProjectile())
      p->setExplode(user, shared, feetOf(*t), anim, explodeAnim, kNoPush, sfx, explodePosType::feet);
  endSkill();
  return true;
}

// ---- sword rain and thunder prison ---------------------------------------------------

bool fallingSwd::activate() {
  parentController2D* user = owner.get();
  if (!user) return false;
  auto shared = std::static_pointer_cast<fallingSwd>(self());
  if (shared) user->startRoutine(swordRain(shared, user, user->transform().position()), "fallingSwd");
  endSkill();
  return true;
}

bool thunderMatrix::activate() {
  parentController2D* user = owner.get();
  engine::Transform* target = searchTarget();
  if (!user || !target) return false;
  auto shared = std::static_pointer_cast<thunderMatrix>(self());
  if (shared) user->startRoutine(thunderPrison(shared, user, &target->gameObject()), "thunderMatrix");
  endSkill();
  return true;
}

// ---- the pet's shot and the rune-stone's skill ---------------------------------------

bool petDefaultSkill::activate() {
  parentController2D* user = owner.get();
  engine::Transform* target = searchTarget();
  if (!user || !target) return false;
  endSkill();
  if (onlySpriteProjectile* shot = objectPool::sharedI ? objectPool::sharedI->getOnlySpriteObInPool() : nullptr)
    shot->setSword(user, nullptr, user->transform().position(), target,
                   engine::SpriteLibrary::shared().sprite(projectileSprite), c, 1000, explodeAnim, {});
  return true;
}

void obeliskSkill::setObelisk(obeliskController& stone) { obeOwner = &stone; }

bool obeliskSkill::activate() {
  obeliskController* stone = obeOwner.get();
  parentController2D* user = owner.get();
  if (!stone || !user) return false;
  const engine::GameObject* second = stone->gameObject().child(1);
  const engine::Vec3 at = second ? second->transform().position() : stone->transform().position();
  projectilev2* p = freeProjectile();
  if (!p) return true;
  engine::BoxCollider2D* box = p->hitBox;
  const engine::Vec2 size = box ? box->size() : engine::Vec2{};
  const engine::Vec2 offset = box ? box->offset() : engine::Vec2{};
  if (box) {
    box->setSize({obeliskController::kRangeWidth + obeliskController::kRangeSweep, obeliskController::kRangeHeight});
    box->setOffset({obeliskController::kRangeSweep * 0.5f, 0.0f});
  }
  p->setObeliskSkill(user, self(), at, anim, explodeAnim, kPush, sfx);
  if (box) stone->startRoutine(restoreBlastBox(engine::Handle<projectilev2>(p), size, offset), "restoreBlastBox");
  return true;
}

// ---- the timed buff ---------------------------------------------------------------------

bool activeBuff::activate() {
  parentController2D* user = owner.get();
  if (!user) return false;
  // The buff's modifiers are its own objects: it takes them off again by identity.
  modifierList gains;
  for (const modifierRef& m : sStats.modifier)
    if (m) gains.push_back(std::make_shared<attributeModifier>(*m));
  const everythingDatabase* central = everythingDatabase::i;
  engine::SpritePtr icon = central ? central->getSkillSprite(*this) : nullptr;
  user->AddBuff(std::make_shared<buffv2>(std::move(gains), sStats.minor, buffEffectType::buff, buffduration,
                                         std::move(icon), false));
  endSkill();
  return true;
}
