// The toggled skills: switching on and off, their untimed buffs and Ki
// draw, the giant form, the elemental lines, the sword storm, the sword
// energy of each swing and the effects on each hit. Attacks run as routines
// on the owner; every pass checks that the skill is still on and that the
// owner still exists.

#include <memory>
#include <vector>

#include "actors/CharacterControllerv1.h"
#include "actors/Controller2D.h"
#include "actors/kiConsumeSource.h"
#include "characters/PetController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "game/everythingDatabase.h"
#include "model/CharacterStats.h"
#include "model/Equipment.h"
#include "model/ItemDatabase.h"
#include "model/StatsObject.h"
#include "model/buffv2.h"
#include "skills/atk.h"
#include "skills/decoration.h"
#include "skills/lineProjectile.h"
#include "skills/projectile.h"
#include "toolbox/StaticToolConstants.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolFormulas.h"
#include "game/objectPool.h"

namespace {

const engine::Vec3 kPush{1.0f, 1.0f, 0.0f};
// The lines and the sword storm both wait this long before their first pass, and check the skill
// only afterwards, so switching off within half a second means nothing is fired.
constexpr float kFirstPassDelay = 0.5f;
constexpr float kLinePeriod = 1.0f;
constexpr float kStormRange = 20.0f;
constexpr int kMaxTargets = 99;
constexpr int kEffectLayer = 1000;

// Only the sign of the x scale counts, so an actor scaled to 1.5 or -1.5 still gives 1 or -1 and
// its size does not stretch the offsets multiplied by this.
float facingOf(const parentController2D& actor) { return actor.transform().localScale().x > 0.0f ? 1.0f : -1.0f; }

int firstLayer() { return StaticTool::currentLayers.empty() ? kEffectLayer : StaticTool::currentLayers.front(); }

// A pooled decoration following the owner for as long as the skill is on.
engine::Handle<decoration> followingCircle(parentController2D& owner, const std::string& anim, engine::Vec3 at,
                                           int layer) {
  // Without a pool or a free decoration the handle stays empty. The skill then runs without its
  // circle, and endCircle accepts the empty handle.
  decoration* d = objectPool::sharedI ? objectPool::sharedI->getDecorationInPool() : nullptr;
  if (!d) return {};
  return d->decorationfollowas(anim, &owner.transform(), at, -1.0f, layer);
}

void endCircle(engine::Handle<decoration>& circle) {
  // The decoration may already be gone or back in its pool, so both are checked before disabling
  // it. The reset makes a second call do nothing.
  if (decoration* d = circle.get(); d && !d->isInPool()) d->disableOb();
  circle.reset();
}

// The weapon a sword storm takes its look from: the wielder's in slot 0, or
// the first weapon template (the rank-0 weapon) when it holds none.
std::shared_ptr<const Weapon> stormWeapon(parentController2D& owner) {
  parentController2D* wielder = &owner;
  // A pet has the storm look like its owner's weapon. If that owner no longer exists, wielder
  // becomes null and the search falls through to the template.
  if (auto* pet = dynamic_cast<PetController*>(&owner)) wielder = pet->owner.get();
  StatsObject* holder = wielder ? wielder->getStats() : nullptr;
  const auto* stats = holder ? dynamic_cast<const CharacterStats*>(holder->getStats()) : nullptr;
  if (stats)
    if (auto held = std::dynamic_pointer_cast<const Weapon>(stats->equipment[0])) return held;
  const ItemDatabase* items = ItemDatabase::current();
  const equipmentIdentity first(ThingType::equipment, 0, equipmentType::Weapon);
  if (!items || !items->hasTemplate(first)) return nullptr;
  // Null is a valid answer here and where no template exists: the storm then flies without a
  // picture and takes the colour for level 0.
  return std::dynamic_pointer_cast<const Weapon>(items->getItemRef(first));
}

// One pass of the lines: position 1 beams from the owner to the targets in
// turn, each from its own start by `accompanyPos`.
void sendLines(sequenceBuff& skill, parentController2D& owner, const std::string& explodeAnim, bool ice, int layer) {
  const std::vector<engine::Transform*> targets =
      owner.findAllTargetInRangeOf(&owner.transform(), StaticTool::getMaxAtkRange(), nullptr, kMaxTargets, 0);
  // A pass with nobody in range sends nothing, but the routine goes on and searches again one
  // period later. The check also keeps the modulo by targets.size() below from dividing by zero.
  if (targets.empty() || !objectPool::sharedI) return;
  // The value is cut to a whole number, so 3.9 gives three beams.
  const int count = static_cast<int>(skill.valueAt(1));
  const float s = owner.transform().localScale().x >= 0.0f ? 1.0f : -1.0f;
  const float prof = static_cast<float>(skill.proficient);
  const float dmg = owner.realDmgCalculate(skill.damageRatio());
  const std::shared_ptr<atk> self = skill.weak_from_this().lock();
  // Starts and targets wrap around separately: five beams at two targets go to targets 0, 1, 0, 1,
  // 0, while each takes the next entry of accompanyPos.
  for (int i = 0; i < count; ++i) {
    const engine::Vec3 p = StaticTool::accompanyPos[static_cast<size_t>(i) % StaticTool::accompanyPos.size()];
    // An offset from the owner, not a world position. An entry (0.5, 1, 0) at proficiency 2 facing
    // left gives (-1, 2, 0), and ice lifts that to (-1, 4, 0). Only x is mirrored.
    const engine::Vec3 start{s * p.x * prof, p.y * prof + (ice ? 2.0f : 0.0f), p.z * prof};
    const lineProjectile::targets ends{&owner.transform(), targets[static_cast<size_t>(i) % targets.size()]};
    lineProjectile* line = objectPool::sharedI->getLineObInPool();
    // With the pool used up the rest of this pass is dropped; the next pass tries afresh.
    if (!line) break;
    if (ice)
      line->setIce(&owner, self, explodeAnim, ends, start, dmg, kPush, skill.sfx, StaticTool::getMaxAtkRange(), layer);
    else
      line->setThunder(&owner, self, explodeAnim, ends, start, dmg, kPush, skill.sfx, layer);
  }
}

// The shared pointer keeps the skill alive while the routine is suspended. The owner is held only
// by handle, because it may be destroyed during a wait, and is looked up again on each pass.
engine::Routine linesRoutine(std::shared_ptr<sequenceSkill> self, engine::Handle<parentController2D> owner,
                             std::string explodeAnim, bool ice, int layer) {
  co_await engine::seconds(kFirstPassDelay);
  while (true) {
    parentController2D* user = owner.get();
    if (!self->activating || !user) co_return;
    // The cast is unchecked, so self must be a sequenceBuff, as both line skills that start this
    // routine are.
    sendLines(static_cast<sequenceBuff&>(*self), *user, explodeAnim, ice, layer);
    co_await engine::seconds(kLinePeriod);
  }
}

}  // namespace

// ---- sequenceSkill -----------------------------------------------------------------------

Controller2D* sequenceSkill::walker() const { return dynamic_cast<Controller2D*>(owner.get()); }

// This is the switch itself and not a mere query: each call that gets through turns the skill on
// or off. The owner is set first because activate and endSkill work through it.
std::string sequenceSkill::checkUseCondition(Controller2D& user) {
  setOwner(user);
  // Switching off never waits on the requirements, which may fail now.
  if (activating) {
    activate();
    return "none";
  }
  // Any answer other than "none" is a refusal; it goes back to the caller unchanged and the skill
  // stays off.
  const std::string answer = activeSkill::checkUseCondition(user);
  if (answer != "none") return answer;
  activate();
  return "none";
}

// Toggles: a call while the skill is on ends it. Both ways return true.
bool sequenceSkill::activate() {
  if (activating) {
    endSkill();
    return true;
  }
  // Set before any routine starts, because the periodic attacks end at the first pass that finds
  // it false.
  activating = true;
  const std::shared_ptr<sequenceSkill> self = shared();
  Controller2D* user = walker();
  switch (sType) {
    case 2:  // on each swing
      addBuff();
      // From here on each swing can reach the skill through startOnAtk. An owner that is not a
      // Controller2D gets the buff but no swing attack.
      if (user && self) user->addOnAtkSkill(self);
      break;
    case 1:  // every period
      // Leaves only the switch: this kind gets neither buff nor routine, yet its Ki source is
      // still added below.
      if (kType == 1) break;
      addBuff();
      // The routine runs on the owner, and the running check keeps a second attack loop from
      // starting beside the first.
      if (parentController2D* o = owner.get(); o && self && !periodic.value.running())
        periodic.value = o->startRoutine(periodicAtk(self), "periodicAtk");
      break;
    default: addBuff(); break;
  }
  // Done for every sType, but only when the owner is a Controller2D. The source carries the skill,
  // and endSkill removes it by the skill's address.
  if (user && self)
    user->addKiConsume(std::make_shared<kiConsumeSource>(kiConsume, self, static_cast<kiConsumeType>(kType),
                                                         sourceType::external));
  return true;
}

// The flag falls first, so a pass that still gets to run sees the skill as off. removeBuff is
// virtual, so subclasses undo their own extras through it; things kept outside the buff need an
// endSkill override that also calls this one.
void sequenceSkill::endSkill() {
  activating = false;
  periodic.value.stop();
  periodic.value = {};
  removeBuff();
  if (Controller2D* user = walker()) user->removeKiConsumeSource(static_cast<const atk*>(this));
}

// The default attacks do nothing but wait one frame. The co_await is also what makes the body a
// coroutine, so it cannot simply be left empty.
engine::Routine sequenceSkill::periodicAtk(std::shared_ptr<sequenceSkill>) { co_await engine::nextFrame(); }
engine::Routine sequenceSkill::onAtk(std::shared_ptr<sequenceSkill>) { co_await engine::nextFrame(); }

std::shared_ptr<buffv2> sequenceSkill::addBuff() {
  parentController2D* user = owner.get();
  if (!user) return nullptr;
  modifierList gains;
  for (const modifierRef& m : sStats.modifier)
    if (m) gains.push_back(std::make_shared<attributeModifier>(*m));
  const everythingDatabase* central = everythingDatabase::i;
  auto b = std::make_shared<buffv2>(std::move(gains), central ? central->getSkillSprite(*this) : nullptr,
                                    buffEffectType::buff);
  user->AddBuff(b);
  return b;
}

// No handle to the routine is kept, so a swing made while an earlier one is still firing starts
// another beside it.
void sequenceSkill::startOnAtk() {
  parentController2D* user = owner.get();
  const std::shared_ptr<sequenceSkill> self = shared();
  if (user && self && activating) user->startRoutine(onAtk(self), "onAtk");
}

// ---- sequenceBuff, sequenceOnhit ------------------------------------------------------------

std::shared_ptr<buffv2> sequenceBuff::addBuff() {
  // The very object handed to the owner is remembered, because removeBuff must name it again. It
  // is null when there was no owner.
  currentBuff.value = sequenceSkill::addBuff();
  return currentBuff.value;
}

void sequenceBuff::removeBuff() {
  if (parentController2D* user = owner.get(); user && currentBuff.value) user->removeBuff(currentBuff.value);
  // Dropped even when the owner is gone, so a repeated call finds nothing to remove.
  currentBuff.value.reset();
}

std::shared_ptr<buffv2> sequenceOnhit::addBuff() {
  // Registers for hits before the buff goes on; removeBuff takes both back. An owner that is not a
  // Controller2D gets only the buff.
  if (Controller2D* user = walker())
    if (const auto self = shared()) user->addOnHitTriggerSkill(self);
  return sequenceBuff::addBuff();
}

void sequenceOnhit::removeBuff() {
  if (Controller2D* user = walker()) user->removeOnHitTriggerSkill(this);
  sequenceBuff::removeBuff();
}

// ---- the giant form -----------------------------------------------------------------------------

std::shared_ptr<buffv2> GiantTransform::addBuff() {
  // The attack type is changed only for a CharacterControllerv1, while the scale changes for any
  // Controller2D. Other owners get just the buff.
  if (auto* character = dynamic_cast<CharacterControllerv1*>(owner.get())) character->changeAtkType(0);
  if (Controller2D* user = walker()) user->changeScale(bodyScale);
  return sequenceBuff::addBuff();
}

void GiantTransform::removeBuff() {
  if (Controller2D* user = walker()) user->changeScale(1.0f);
  sequenceBuff::removeBuff();
}

// ---- the elemental lines ----------------------------------------------------------------------

engine::Routine LineIce::periodicAtk(std::shared_ptr<sequenceSkill> self) {
  parentController2D* user = owner.get();
  if (!user) co_return;
  const int layer = firstLayer();
  // The circle moves closer as proficiency grows: x is -0.7 at 0, -0.35 at 1 and -0.1 at 6. The
  // added 1 avoids dividing by zero. It is drawn one layer below the beams.
  circle.value = followingCircle(*user, anim, {-0.7f / (static_cast<float>(proficient) + 1.0f), 2.0f, 0.0f}, layer - 1);
  // Awaiting the shared loop keeps this routine running as long as the loop does, which is what
  // the running check in activate relies on.
  co_await linesRoutine(std::move(self), user, explodeAnim, true, layer);
}

void LineIce::endSkill() {
  sequenceBuff::endSkill();
  // The circle is not part of the routine, so stopping the routine would leave it on show; it has
  // to be ended separately.
  endCircle(circle.value);
}

engine::Routine LineThunder::periodicAtk(std::shared_ptr<sequenceSkill> self) {
  parentController2D* user = owner.get();
  if (!user) co_return;
  const int layer = firstLayer();
  // Same rule as for ice with a wider start: x is -2 at proficiency 0, -1 at 1 and -0.5 at 3.
  circle.value = followingCircle(*user, anim, {-2.0f / (static_cast<float>(proficient) + 1.0f), 1.0f, 0.0f}, layer - 1);
  co_await linesRoutine(std::move(self), user, explodeAnim, false, layer);
}

void LineThunder::endSkill() {
  endCircle(circle.value);
  sequenceBuff::endSkill();
}

// ---- the sword storm ------------------------------------------------------------------------------

engine::Routine ThoudsandSword::periodicAtk(std::shared_ptr<sequenceSkill> self) {
  engine::Handle<parentController2D> held = owner;
  parentController2D* user = held.get();
  if (!user) co_return;
  const int layer = firstLayer();
  circle.value = followingCircle(*user, anim, {-0.7f / (static_cast<float>(proficient) + 1.0f), 0.0f, 0.0f}, layer - 1);
  co_await engine::seconds(kFirstPassDelay);
  // The plain pointer from before the wait may dangle by now, so the owner is read again through
  // the handle.
  user = held.get();
  if (!user) co_return;
  // The look is taken once and kept while the storm lasts.
  const std::shared_ptr<const Weapon> weapon = stormWeapon(*user);
  const engine::Color colour = StaticTool::getStringSwdLvColor(weapon ? weapon->reqlv : 0);
  const engine::SpritePtr picture = weapon ? atk::getSwordSprite(*weapon) : nullptr;
  const std::string explosion = user->impactAnim;
  engine::Handle<Controller2D> striker = walker();
  // Swords can strike long after the pass that sent them, so the action captures a handle and not
  // a pointer. Without a living Controller2D it does nothing.
  const projectile::effectAction flash = [striker](engine::Transform* struck) {
    if (Controller2D* c = striker.get()) c->hitEffect(struck);
  };
  while (true) {
    user = held.get();
    if (!self->activating || !user) co_return;
    const float f = facingOf(*user);
    const std::vector<engine::Transform*> targets =
        user->findAllTargetInRangeOf(&user->transform(), kStormRange, nullptr, kMaxTargets, 0);
    const int count = static_cast<int>(valueAt(1));
    const float prof = static_cast<float>(proficient);
    // The test for empty targets stands in the loop condition, so the modulo below never divides
    // by zero. More swords than targets go round again from the first.
    for (int i = 0; !targets.empty() && i < count && objectPool::sharedI; ++i) {
      const engine::Vec3 p = StaticTool::accompanyPos[static_cast<size_t>(i) % StaticTool::accompanyPos.size()];
      onlySpriteProjectile* sword = objectPool::sharedI->getOnlySpriteObInPool();
      if (!sword) break;
      // A world position, unlike the offset the beams get: the owner's position plus the scaled
      // entry. Facing right at proficiency 2, an entry (1, 2, 0) starts the sword 2 across and 4
      // up from the owner.
      const engine::Vec3 start = user->transform().position() + engine::Vec3{f * p.x * prof, f * p.y * prof, f * p.z * prof};
      sword->setSword(user, self, start, targets[static_cast<size_t>(i) % targets.size()], picture, colour, layer,
                      explosion, flash);
    }
    co_await engine::seconds(kPeriod);
  }
}

void ThoudsandSword::endSkill() {
  endCircle(circle.value);
  sequenceBuff::endSkill();
}

// ---- the sword energy -------------------------------------------------------------------------------

std::vector<engine::Vec2> swordKi::volley(int count, float facing) {
  std::vector<engine::Vec2> directions;
  int j = 0;
  for (int i = 0; i < count; ++i) {
    float b = 0.0f;
    if (j != 0 && i != 0) {
      b = up ? kSpread : -kSpread;
      up = !up;
    }
    j = (j + 1) % 3;
    directions.push_back({facing, b * facing});
  }
  return directions;
}

engine::Routine swordKi::onAtk(std::shared_ptr<sequenceSkill> self) {
  engine::Handle<parentController2D> held = owner;
  if (!held.get()) co_return;
  const float reach = valueAt(2);
  // The spread of each shot (facing right); it mirrors with the facing at each shot.
  const std::vector<engine::Vec2> spread = volley(static_cast<int>(valueAt(1)), 1.0f);
  for (const engine::Vec2& d : spread) {
    parentController2D* user = held.get();
    if (!user) co_return;
    const float f = facingOf(*user);
    if (auto* c = dynamic_cast<Controller2D*>(user)) c->playSoundExternal("swordslash", 1.0f, false, "sfx");
    // An empty pool costs only this shot; the slash still sounds and the wait still passes, so
    // later shots keep their rhythm.
    if (projectilev2* p = objectPool::sharedI ? objectPool::sharedI->getProjectileInPool() : nullptr)
      p->setShootDirection(user, self, reach, {f, d.y * f}, anim, explodeAnim, kPush, sfx);
    co_await engine::seconds(kShotSeconds);
  }
}

void swordKi::endSkill() {
  sequenceBuff::endSkill();
  // activate registered the skill for swings, and the base endSkill does not undo that.
  if (Controller2D* user = walker()) user->removeOnAtkSkill(this);
}

// ---- on each hit --------------------------------------------------------------------------------------

void onhitFire::onhitTrigger(engine::Transform* hit) {
  parentController2D* user = owner.get();
  if (!user || !hit) return;
  // Damage is fixed at the moment of the hit; later changes to the attacker's stats do not alter
  // the queued blow.
  const float dmg = user->realDmgCalculate(damageRatio());
  const float scale = user->transform().localScale().x;
  // Struck actor and attacker go into the queued actions as handles, since either may be destroyed
  // before they run. The names and buffs are copied, so the actions do not need the skill itself.
  engine::Handle<engine::GameObject> struck = &hit->gameObject();
  engine::Handle<parentController2D> attacker = user;
  const std::string flame = explodeAnim;
  const std::string sound = sfx;
  const std::vector<buffElement> buffs = buffE;
  engine::Vec3 jitter{};
  // With explodeP 0 the flame sits exactly on the target's first child. Any other value puts it on
  // the target itself, shifted by up to half a unit each way.
  if (explodeP != 0)
    jitter = {engine::Random::shared().range(-0.5f, 0.5f), engine::Random::shared().range(-0.5f, 0.5f), 0.0f};
  const bool atFirstChild = explodeP == 0;
  user->addHitFromOtherSources({
      [struck, flame, scale, jitter, atFirstChild] {
        engine::GameObject* o = struck.get();
        if (!o || !objectPool::sharedI) return;
        engine::Vec3 at;
        if (atFirstChild) {
          const engine::GameObject* first = o->child(0);
          // Only the flame is given up; the damage is a separate action and does not depend on it.
          if (!first) return;  // nowhere to show it
          at = first->transform().position();
        } else {
          at = o->transform().position() + jitter;
        }
        if (decoration* d = objectPool::sharedI->getDecorationInPool()) d->decorationas(flame, at, scale, kEffectLayer);
      },
      [attacker, struck, dmg, sound, buffs] {
        parentController2D* a = attacker.get();
        engine::GameObject* o = struck.get();
        parentController2D* victim = o ? o->get<parentController2D>() : nullptr;
        // Runs only when both sides still exist and the struck object carries a
        // parentController2D.
        if (a && victim) a->hitSomeOneFromOtherSources(victim, dmg, kPush, sound, buffs, true);
      },
  });
}

std::shared_ptr<buffv2> spreadThunder::addBuff() {
  if (parentController2D* user = owner.get()) {
    engine::GameObject* first = user->gameObject().child(0);
    decoration* d = objectPool::sharedI ? objectPool::sharedI->getDecorationInPool() : nullptr;
    // Follows the owner's first child, or the owner itself when it has none. The buff below is
    // added even if no decoration was free.
    if (d) roundEffect.value = d->decorationfollowas(anim, first ? &first->transform() : &user->transform(),
                                                     engine::Vec3{}, -1.0f, kEffectLayer);
  }
  return sequenceOnhit::addBuff();
}

void spreadThunder::removeBuff() {
  endCircle(roundEffect.value);
  sequenceOnhit::removeBuff();
}

void spreadThunder::onhitTrigger(engine::Transform* hit) {
  parentController2D* user = owner.get();
  if (!user || !hit || !objectPool::sharedI) return;
  // The struck target is kept out of the search because it already opens the chain; otherwise it
  // could appear twice in a row.
  const std::vector<engine::Transform*> excluded{hit};
  std::vector<engine::Transform*> chain{hit};
  for (engine::Transform* t :
       user->findAllTargetInRangeOf(&user->transform(), StaticTool::getMaxAtkRange(), &excluded, kMaxTargets, 0))
    chain.push_back(t);
  const int count = static_cast<int>(valueAt(1));
  lineProjectile::targets ends;
  // The chain always holds the struck target, so the modulo is never by zero. With four links and
  // a chain A, B, C the ends are A, B, C, A, and with nobody else near every link is A.
  for (int i = 0; i < count; ++i) ends.push_back(chain[static_cast<size_t>(i) % chain.size()]);
  // Checked before asking the pool, so a count of zero does not take out a line that would never
  // be launched.
  if (ends.empty()) return;
  lineProjectile* line = objectPool::sharedI->getLineObInPool();
  if (!line) return;
  const engine::Vec3 start{engine::Random::shared().range(-0.5f, 0.5f), engine::Random::shared().range(0.2f, 1.0f),
                           0.0f};
  line->setSpreadThunder(user, weak_from_this().lock(), explodeAnim, ends, start,
                         user->realDmgCalculate(damageRatio()), kPush, sfx);
}
