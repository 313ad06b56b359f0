// The enemy's fighting: whom it may target, the hits it deals and takes, its
// attack check and skills, and its death with the loot it leaves.

#include <algorithm>
#include <cmath>

#include "characters/EnemyControllerv3.h"
#include "characters/EnemyDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Animator.h"
#include "game/everythingDatabase.h"
#include "model/Stats.h"
#include "model/StatsObject.h"
#include "npc/NpcManager.h"
#include "skills/decoration.h"
#include "skills/eSkill.h"
#include "toolbox/StaticToolConstants.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolTables.h"
#include "toolbox/StaticToolText.h"
#include "toolbox/digitType.h"
#include "game/objectPool.h"
#include "world/DropItem.h"
#include "world/Spawner.h"

namespace {

constexpr float kDigitSeconds = 0.3f;
constexpr int kHitEffectOrder = 1000;
constexpr int kEnemySide = 2;

parentController2D* controllerOf(engine::Transform* t) {
  return t ? t->gameObject().get<parentController2D>() : nullptr;
}

}  // namespace

// ---- Targeting ---------------------------------------------------------------

engine::Transform* EnemyControllerv3::setTarget(engine::Transform* t) {
  // A refusal returns null but leaves the current target as it was; setTargetNull is what clears
  // it.
  if (!feet || IsInvalidTarget(t)) return nullptr;
  if (const parentController2D* other = controllerOf(t); other && other->controllerType == kEnemySide) return nullptr;
  target = &t->gameObject();
  targetFeet = t->gameObject().childCount() > 0 ? t->gameObject().child(0) : nullptr;
  // Without feet on both sides the last measured distance stays, and isInAtkRange goes on using
  // it.
  if (const engine::Transform* own = getFeet(); own && targetFeet)
    distanceToTarget = targetFeet->transform().position() - own->position();
  return t;
}

void EnemyControllerv3::setTargetNull() {
  target = nullptr;
  targetFeet = nullptr;
}

engine::Transform* EnemyControllerv3::obeliskTransform() const {
  engine::GameObject* stone = obelisk.get();
  return stone ? &stone->transform() : nullptr;
}

// The base check decides except in obelisk mode, where a target it rejects still passes while the
// stone is active. Null and an object named "OBELISK" get no such pardon.
bool EnemyControllerv3::IsInvalidTarget(engine::Transform* t) {
  const bool invalid = parentController2D::IsInvalidTarget(t);
  if (!obeliskMode() || !invalid || !t || t->gameObject().name == "OBELISK") return invalid;
  // An obelisk attacker keeps whatever it has while the obelisk stands.
  const engine::GameObject* stone = obelisk.get();
  return !(stone && stone->activeInHierarchy());
}

engine::Transform* EnemyControllerv3::isTargetable(engine::Transform* t, int) {
  if (IsInvalidTarget(t)) return nullptr;
  static const int playerLayer = engine::LayerMask::nameToLayer("Player");
  return t->gameObject().layer == playerLayer ? t : nullptr;
}

bool EnemyControllerv3::isTargetableControllerType(int a, int b) { return !(a == kEnemySide && b == kEnemySide); }

// Without a manager, or for a transform it does not list, the answer is no.
bool EnemyControllerv3::predicateCheckTarget(engine::Transform* t) {
  const NpcManager* manager = NpcManager::current();
  const parentController2D* listed = manager ? manager->controllerOf(t) : nullptr;
  return listed && listed->controllerType != kEnemySide;
}

bool EnemyControllerv3::checkValidEnemyChar(engine::Transform*, int type) { return type != kEnemySide; }

// Only the horizontal distance counts, and a target exactly at the range is within it.
bool EnemyControllerv3::isInAtkRange() const { return std::abs(distanceToTarget.x) <= meleeAtkRange; }

// ---- Hits dealt ----------------------------------------------------------------

float EnemyControllerv3::realDmgCalculate(float ratio) {
  StatsObject* s = getStats();
  const float spread = engine::Random::shared().range(-kAtkSpread, kAtkSpread);
  // With attack 50, ratio 0 and a roll of 0.1 the hit is 1.1 * 50 = 55. Missing stats count as
  // attack 0, so the floor of 1 applies.
  return std::max(1.0f, (1.0f + ratio + spread) * (s ? s->getatk() : 0.0f));
}

std::string EnemyControllerv3::firstSkillSound() const {
  return !enemySkill.empty() && enemySkill.front() ? enemySkill.front()->sfx : std::string();
}

void EnemyControllerv3::hitEffect(engine::Vec3 at) {
  if (!objectPool::sharedI) return;
  if (decoration* shown = objectPool::sharedI->getDecorationInPool())
    shown->decorationas("hit2", at, transform().localScale().x, kHitEffectOrder);
}

// An enemy's hit is always its own roll of about its attack, with its first
// skill's sound and no buffs, whatever the hit handed in.
bool EnemyControllerv3::hitSomeOneFromController(parentController2D* victim, float, engine::Vec3 force,
                                                 const std::string&, const std::vector<buffElement>&, bool flag) {
  if (!victim) return false;
  hitEffect(victim->transform().position());
  victim->takeDmgCombat(realDmgCalculate(0.0f), getStats(), force, firstSkillSound(), {}, flag);
  // True means the hit was delivered, even if the victim dodged it.
  return true;
}

bool EnemyControllerv3::hitSomeOneFromOtherSources(parentController2D* victim, float dmg, engine::Vec3 force,
                                                   const std::string& sfx, const std::vector<buffElement>& buffElements,
                                                   bool) {
  return hitSomeOneFromController(victim, dmg, force, sfx, buffElements, true);
}

void EnemyControllerv3::onTriggerEnter2D(engine::Collider2D& other) {
  static const int hurtLayer = engine::LayerMask::nameToLayer("AHurtBox");
  // A body that lies dead strikes nobody.
  if (isDied || other.layer() != hurtLayer) return;
  // The collider touched is a hurt box, a child object; the controller sits on its parent.
  engine::GameObject* owner = other.gameObject().parent();
  parentController2D* victim = owner ? owner->get<parentController2D>() : nullptr;
  // firstContactThisStep must stay last in this test because it records the victim as struck.
  if (!victim || victim == this || !firstContactThisStep(*victim)) return;
  StatsObject* s = getStats();
  hitSomeOneFromController(victim, s ? s->getatk() : 0.0f, {1.0f, 1.0f, 1.0f}, firstSkillSound(), {}, true);
}

// Several overlaps with the same victim in one physics step count as one hit. The last victim and
// step are remembered, so the next step can strike again.
bool EnemyControllerv3::firstContactThisStep(parentController2D& victim) {
  if (lastContactStep_ == physicsSteps_ && lastContactVictim_.get() == &victim) return false;
  lastContactStep_ = physicsSteps_;
  lastContactVictim_ = &victim;
  return true;
}

void EnemyControllerv3::killedEnemy(StatsObject* enemyStats, bool) {
  if (!enemyStats) return;
  if (target && target.get() == &enemyStats->gameObject()) setTargetNull();
}

// ---- The attack ----------------------------------------------------------------

engine::Routine EnemyControllerv3::atkAnimCheck(engine::Handle<engine::GameObject> t) {
  co_await engine::endOfFrame();
  endAtkFrame = false;
  // On screen the skill waits for the attack animation to play out; off screen a fixed wait
  // replaces it, so the attack does not depend on the animator.
  if (isVisible) {
    while (animator && animator->enabled() && animator->normalizedTime(0) < 1.0f) co_await engine::nextFrame();
    co_await engine::endOfFrame();
  } else {
    co_await engine::seconds(kOffScreenAtkWait);
    co_await engine::endOfFrame();
  }
  // The target is looked up only after the wait. If it is gone, activateAtk gets null and fires
  // nothing, yet the attack still ends and the cooldown starts.
  engine::GameObject* aimed = t.get();
  activateAtk(aimed ? &aimed->transform() : nullptr);
  endAtkFrame = true;
  // The pointer doubles as the flag: holding a timer means the enemy is cooling down, empty means
  // it may attack again.
  atkCoolDown = std::make_unique<Timer>([this] { atkCoolDown.reset(); }, enemyCoolDown);
}

// The first skill fires twice in every attack: once on its own, then again
// with the whole list. Empty entries are passed over, and with none left the
// kind's default skill fires instead.
void EnemyControllerv3::activateAtk(engine::Transform* t) {
  if (!gameObject().activeInHierarchy() || !enabled() || !t) return;
  // A separate list of owners, so the skills stay alive and the loop stays valid even if
  // `enemySkill` changes while they fire.
  std::vector<std::shared_ptr<eSkill>> firing;
  for (const auto& s : enemySkill)
    if (s) firing.push_back(s);
  if (firing.empty()) {
    const EnemyDatabase* table = EnemyDatabase::current();
    std::shared_ptr<eSkill> fallback = table ? table->getDefaultSkill() : nullptr;
    // With no table, or no default in it, a plain eToTarget stands in. Either one is bound to this
    // enemy by init before it fires.
    if (!fallback) fallback = std::make_shared<eToTarget>();
    fallback->init(this);
    firing.push_back(std::move(fallback));
  }
  // For {empty, A, B} the order is A, A, B.
  firing.front()->activate(t);
  for (const auto& s : firing) s->activate(t);
}

// ---- Hits taken ----------------------------------------------------------------

parentController2D::dmgResult EnemyControllerv3::takeDmgCombat(float dmg, StatsObject* attackerStats,
                                                               engine::Vec3 force, const std::string& hitsfx,
                                                               const std::vector<buffElement>& buffElements,
                                                               bool dodgeAble) {
  engine::Transform* hitter = attackerStats ? &attackerStats->transform() : nullptr;
  // Turns to face the hitter, before the dodge is decided. At x 5 facing right with the hitter at
  // x 3, both sides are true and it flips; facing left, they differ and it stays.
  if (hitter && m_FacingRight == (transform().position().x > hitter->position().x)) Flip();
  const bool dodged = checkDodge(attackerStats, dodgeAble);
  playHitSound(hitsfx);
  if (dodged) {
    StaticTool::setLocalOnText("combat", "dodge", this, [this](const std::string& text) {
      showDigit(StaticTool::coloring(StaticTool::sizing(text, StaticTool::combatSize), StaticTool::goldColor),
                static_cast<int>(digitType::dodge), kDigitSeconds);
    });
    // A dodge leaves health, buffs and target untouched and yields neither experience nor drain.
    return {0, 0.0f};
  }
  StatsObject* own = getStats();
  const bool crit = rollCritical(attackerStats, dmg);
  takeSkillAtk(buffElements, dmg);
  realDmgAffectHp(dmg);
  const float facing = hitter ? hitter->localScale().x : 1.0f;
  // The push follows the way the hitter faces. It has to be set before the change to the died
  // state, since startDie reads its sign to choose the side the loot flies to.
  dmgForce = {force.x * facing, force.y, force.z};
  takeDmgSetTarget(hitter);
  showDmgDigit(crit, dmg);
  if (!isDied) {
    // Only a survivor is marked as hit. For a dead enemy the state check lets the death and the
    // killer's notice happen once, however many hits follow.
    isHit = true;
  } else if (currentState != controlState::died) {
    changeState(controlState::died);
    if (parentController2D* killer = controllerOf(hitter)) killer->killedEnemy(own, false);
  }
  const std::int64_t exp = own ? own->getExp(dmg) : 0;
  // Drain rounds up: 25 damage at a ratio of 0.05 is 1.25 and gives 2.
  const float drain = attackerStats ? std::ceil(dmg * attackerStats->getDrainRatio()) : 0.0f;
  return {exp, drain};
}

void EnemyControllerv3::takeDmgSetTarget(engine::Transform* hitter) {
  if (!obeliskMode()) {
    // A hitter is taken only when there is no valid target, so an enemy in a fight is not pulled
    // away by each new hit.
    if (IsInvalidTarget(getTarget())) setTarget(hitter);
    return;
  }
  engine::Transform* stone = obeliskTransform();
  const engine::Transform* own = getFeet();
  if (!stone || getTarget() != stone || hitter == stone || !own) return;
  // On its way to the obelisk it turns on whoever hits it, not once it is there.
  if (std::abs(stone->position().x - own->position().x) > meleeAtkRange) setTarget(hitter);
}

// ---- Death ---------------------------------------------------------------------

void EnemyControllerv3::startDie() {
  buffPurify();
  showBar(false);
  // The kill is booked on every death, in event maps too; only the drop is left out there.
  std::shared_ptr<Things> loot = Spawner::bookKill(*this);
  const bool eventMap = everythingDatabase::i && everythingDatabase::i->isInEventMAP();
  if (!eventMap && loot && objectPool::sharedI)
    if (DropItem* drop = objectPool::sharedI->getDropItemInPool()) {
      const engine::Transform* at = getFeet();
      // Loot lands at the feet, or at the body's own position without them. A push of exactly zero
      // counts as leftward.
      drop->initDropItem(at ? at->position() : transform().position(), dmgForce.x > 0.0f ? 1 : -1, std::move(loot));
    }
  parentController2D::startDie();
}

void EnemyControllerv3::endDiedFall() {
  if (obeliskMode()) {
    // Obelisk attackers are destroyed once the fall ends, so they never reach the base class's
    // handling of a fallen body.
    engine::GameObject::destroy(&gameObject());
    return;
  }
  // The body stays for the base class to handle, so its hurt box is switched off first and it
  // takes no more contact hits.
  if (engine::GameObject* hurt = hurtBox()) hurt->setActive(false);
  parentController2D::endDiedFall();
}
