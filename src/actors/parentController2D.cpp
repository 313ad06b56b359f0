/*
 * The common ground of all actors: a state machine driven by the physics step, with stats,
 * targeting, damage, death, buffs and sound around it. Damage runs from takeDmgCombat through
 * rollCritical and realDmgAffectHp to TakeHp, which changes the health held by the stats object;
 * at zero only isDied is set. Damage from buffs takes a detour through the dealer's hit queue,
 * which a routine empties within a time budget per frame. Several targeting and hit methods just
 * answer null or false here, so an actor using them as they stand finds and strikes nobody.
 */
#include "actors/parentController2D.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "game/everythingDatabase.h"
#include "model/Stats.h"
#include "model/StatsObject.h"
#include "model/buffv2.h"
#include "skills/decoration.h"
#include "toolbox/SoundManager.h"
#include "toolbox/StaticToolConstants.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolFormulas.h"
#include "toolbox/StaticToolTables.h"
#include "toolbox/StaticToolText.h"
#include "toolbox/auSObject.h"
#include "toolbox/digitType.h"
#include "game/objectPool.h"

namespace {

constexpr float kDigitSeconds = 0.3f;

engine::Transform* transformOf(const engine::Handle<engine::GameObject>& object) {
  engine::GameObject* o = object.get();
  return o ? &o->transform() : nullptr;
}

}  // namespace

// realClock measures how long queued hits take within one frame, so it reads real time since
// startup.
parentController2D::parentController2D() : realClock([] { return engine::Time::realtimeSinceStartup(); }) {}

parentController2D::~parentController2D() = default;

// ---- State machine ---------------------------------------------------------

void parentController2D::changeState(controlState newS) {
  // The old state ends while currentState still names it. Entering the same state again runs its
  // end and start but leaves previousState alone: idle, atk, atk ends with previousState at idle.
  EndOldState(currentState);
  if (newS != currentState) previousState = currentState;
  currentState = newS;
  StartNewState(newS);
}

void parentController2D::endDie() { isDied = false; }

void parentController2D::physicsStep() { DoingCurrentState(currentState); }

void parentController2D::fixedUpdate() { physicsStep(); }

// Returns whether the state has a start here; move, jump and fall, for example, give false.
bool parentController2D::StartNewState(controlState s) {
  switch (s) {
    case controlState::idle: startIdle(); return true;
    case controlState::atk: startAtk(); return true;
    case controlState::takedmg: startHurt(); return true;
    case controlState::died: startDie(); return true;
    case controlState::dialog: startDialog(); return true;
    default: return false;
  }
}

// died has no step of its own and gives false, because the diedTimer routine moves the body
// instead.
bool parentController2D::DoingCurrentState(controlState s) {
  switch (s) {
    case controlState::idle: doingIdle(); return true;
    case controlState::atk: doingAtk(); return true;
    case controlState::takedmg: doingHurt(); return true;
    case controlState::dialog: doingDialog(); return true;
    default: return false;
  }
}

bool parentController2D::EndOldState(controlState s) {
  switch (s) {
    case controlState::idle: endIdle(); return true;
    case controlState::atk: endAtk(); return true;
    case controlState::takedmg: endHurt(); return true;
    // While isDied is set TakeHp refuses nearly every change, so leaving the state has to clear
    // it.
    case controlState::died: isDied = false; return true;
    case controlState::dialog: endDialog(); return true;
    default: return false;
  }
}

// ---- Stats -----------------------------------------------------------------

void parentController2D::SetStats(std::shared_ptr<Stats> s) {
  // Hits still queued under the old stats are dropped first, even when s is null, so they are not
  // dealt with the new ones.
  ApplyHitQueue.clear();
  if (!s) return;
  s->initStats();
  if (StatsObject* holder = getStats()) holder->setStats(std::move(s));
}

float parentController2D::getAtkSpd() {
  StatsObject* s = getStats();
  return s ? s->getatkspd() : 0.0f;
}

float parentController2D::getMoveSpd() {
  StatsObject* s = getStats();
  // A base of 5 with a speed stat of 0.25 gives 5 * 1.25 * 0.8 = 5. Without stats the bonus is 0
  // and the actor still moves at 0.8 of its base.
  return runSpdDefault * ((s ? s->getspd() : 0.0f) + 1.0f) * 0.8f;
}

float parentController2D::getMoveSoundSpd() {
  StatsObject* s = getStats();
  // The factor of getMoveSpd without the base speed, divided by 1.5: a stat of 0.5 gives 0.8.
  return ((s ? s->getspd() : 0.0f) + 1.0f) * 0.8f / 1.5f;
}

// ---- Accessors -------------------------------------------------------------

engine::Transform* parentController2D::getFeet() const { return transformOf(feet); }

engine::Transform* parentController2D::getTarget() const { return transformOf(target); }

void parentController2D::setVelocity0() {
  if (rb) rb->setVelocity({0.0f, 0.0f});
}

void parentController2D::changeAnimatorSpd(float spd) {
  if (animator) animator->speed = spd;
}

void parentController2D::playAnim(const std::string& anim, int layer) {
  if (animator) animator->play(anim, layer);
}

// The first collider that is not a trigger counts as the solid body; the death routine switches it
// off and on again.
engine::Collider2D* parentController2D::bodyCollider() const {
  for (engine::Collider2D* c : gameObject().getAll<engine::Collider2D>())
    if (!c->isTrigger()) return c;
  return nullptr;
}

// Found by position, not by name: child 1 is the hurt box here and in IsValidTarget, and child 0
// anchors effects in showEffect. Changing the order of the children breaks all three.
engine::GameObject* parentController2D::hurtBox() const { return gameObject().child(1); }

// ---- Targeting -------------------------------------------------------------

engine::Transform* parentController2D::setTarget(engine::Transform*) { return nullptr; }

void parentController2D::killedEnemy(StatsObject*, bool) {}

engine::Transform* parentController2D::isTargetable(engine::Transform*, int) { return nullptr; }

bool parentController2D::isTargetableControllerType(int, int) { return false; }

// Side 2 is hostile to everyone, itself included, and side 0 only to side 2; other sides fight
// when they differ. So (2, 2) and (1, 3) are hostile, (0, 1) and (1, 1) are not.
bool parentController2D::hostileSides(int a, int b) { return a == 2 || b == 2 || (a != 0 && b != 0 && a != b); }

void parentController2D::targetEqualTo(engine::Transform* t, int) { setTarget(t); }

bool parentController2D::IsValidTarget(engine::Transform* t) {
  if (!t) return false;
  // An active hurt box is what makes an actor a valid target; startDie switches it off, which ends
  // the targeting.
  const engine::GameObject* box = t->gameObject().child(1);
  return box && box->activeInHierarchy();
}

bool parentController2D::IsInvalidTarget(engine::Transform* t) { return !IsValidTarget(t); }

bool parentController2D::predicateCheckTarget(engine::Transform*) { return false; }

bool parentController2D::checkValidEnemyChar(engine::Transform*, int) { return false; }

engine::Transform* parentController2D::findTargetInRangeOf(engine::Transform* center, float range, int seekTypes) {
  const auto found = findAllTargetInRangeOf(center, range, nullptr, 1, seekTypes);
  return found.empty() ? nullptr : found.front();
}

// Collects up to maxTarget targets, nearest first. seekType 0 takes hurt boxes that pass
// predicateCheckTarget, 2 tests them with IsValidTarget instead, and any value but 0 also admits
// the "missionpanel" layer without a test. A maxTarget below 1 counts as 1.
std::vector<engine::Transform*> parentController2D::findAllTargetInRangeOf(
    engine::Transform* center, float range, const std::vector<engine::Transform*>* excluded, int maxTarget,
    int seekType) {
  std::vector<engine::Transform*> out;
  if (!center) return out;
  const std::uint32_t hurtMask = engine::LayerMask::getMask({"EHurtBox", "AHurtBox"});
  const std::uint32_t mask = seekType != 0 ? hurtMask | engine::LayerMask::getMask({"missionpanel"}) : hurtMask;
  const engine::Vec3 origin = center->position();
  std::vector<engine::Collider2D*> colliders = engine::Physics2D::overlapCircleAll(origin.xy(), range, mask);
  std::vector<std::pair<float, engine::Collider2D*>> byDistance;
  byDistance.reserve(colliders.size());
  for (engine::Collider2D* c : colliders)
    byDistance.emplace_back(engine::Vec3::distance(c->transform().position(), origin), c);
  // The distance runs to the collider's position, not to its nearest edge. The stable sort leaves
  // equal distances in the order of the physics query.
  std::stable_sort(byDistance.begin(), byDistance.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  const size_t limit = static_cast<size_t>(std::max(maxTarget, 1));
  for (const auto& [distance, c] : byDistance) {
    engine::Transform* candidate = nullptr;
    if (engine::LayerMask::contains(hurtMask, c->layer())) {
      engine::GameObject* owner = c->gameObject().parent();
      // A hurt box stands for its parent, so one without a parent is no target, and the actor at
      // the center does not find itself.
      if (!owner || &owner->transform() == center) continue;
      engine::Transform* t = &owner->transform();
      const bool accepted = seekType == 2 ? IsValidTarget(t) : predicateCheckTarget(t);
      if (!accepted) continue;
      candidate = t;
    } else {
      candidate = &c->transform();
    }
    // An actor with several hurt-box colliders is still one target.
    if (std::find(out.begin(), out.end(), candidate) != out.end()) continue;
    // Skipped candidates do not count toward the limit: with the nearest one excluded and
    // maxTarget 2, the second and third nearest are returned.
    if (excluded && std::find(excluded->begin(), excluded->end(), candidate) != excluded->end()) continue;
    out.push_back(candidate);
    if (out.size() >= limit) break;
  }
  return out;
}

// ---- Damage ----------------------------------------------------------------

float parentController2D::realDmgCalculate(float ratio) {
  StatsObject* s = getStats();
  // The ratio is a bonus on top of the attack: 0.5 with an attack of 200 gives 300.
  return (ratio + 1.0f) * (s ? s->getatk() : 0.0f);
}

void parentController2D::realDmgAffectHp(float& dmg) {
  StatsObject* s = getStats();
  if (!s) return;
  // dmg is a reference, so the caller gets back the amount really taken. With 30 health left, 50
  // becomes 30 and 0.2 becomes 1; with 0.4 left, 1 becomes 0.4.
  dmg = s->takeDmgCombat(dmg);
  // At least 1, at most what is left (nothing when nothing is left).
  dmg = std::min(std::max(dmg, 1.0f), std::max(s->getcurrenthp(), 0.0f));
  TakeHp(-dmg, true, false);
  // Set after TakeHp, which would refuse the change if the flag were already up. The died state is
  // not entered here.
  if (s->getcurrenthp() <= 0.0f) isDied = true;
}

bool parentController2D::checkDodge(StatsObject* attacker, bool dodgeAble) {
  if (!dodgeAble) return false;
  StatsObject* own = getStats();
  const float hit = attacker ? attacker->gethit() : 0.0f;
  const float dodge = own ? own->getdodge() : 0.0f;
  const int r = engine::Random::shared().rangeInclusive(0, 100);
  // With hit 90 and dodge 20 the margin is 70, so rolls of 71 to 100 dodge, 30 of 101 values. A
  // margin of 100 or more is never dodged, one below 0 always.
  return hit - dodge < static_cast<float>(r);
}

bool parentController2D::hitSomeOneFromOtherSources(parentController2D* victim, float dmg, engine::Vec3 force,
                                                    const std::string& sfx, const std::vector<buffElement>&, bool) {
  if (!victim) return false;
  // The dealer's own stats go along as the attacker's, so its critical rate applies to this hit
  // too.
  victim->takeDmgCombat(dmg, getStats(), force, sfx, {}, true);
  return true;
}

bool parentController2D::hitSomeOneFromController(parentController2D*, float, engine::Vec3, const std::string&,
                                                  const std::vector<buffElement>&, bool) {
  return false;
}

bool parentController2D::rollCritical(StatsObject* attackerStats, float& dmg) {
  StatsObject* own = getStats();
  const float critRate = attackerStats ? attackerStats->getcritrate() : 0.0f;
  const float resist = own && own->getStats() ? own->getStats()->getcritresist() : 0.0f;
  // Rates are percentages: a rate of 30 against a resistance of 10 gives a chance of 0.2. A
  // resistance above the rate gives 0 and no critical hit.
  const float chance = std::clamp(critRate - resist, 0.0f, 100.0f) / 100.0f;
  const bool crit = engine::Random::shared().value() < chance;
  // The critical damage is a percentage of the hit: 150 turns 40 into 60.
  if (crit) dmg = dmg * attackerStats->getcritdmg() / 100.0f;
  return crit;
}

void parentController2D::playHitSound(const std::string& hitsfx) {
  // An empty sound name makes the hit silent.
  if (hitsfx.empty() || !objectPool::sharedI) return;
  if (auSObject* emitter = objectPool::sharedI->getAuSInPool())
    emitter->playAudioAtPos(transform().position(), hitsfx, currentSfxVolume);
}

void parentController2D::showDmgDigit(bool crit, float dmg) {
  const std::string amount = "-" + StaticTool::numBeautify(dmg, 4);
  if (!crit) {
    showDigit(StaticTool::coloring(amount, StaticTool::dmgColor), static_cast<int>(digitType::dmg), kDigitSeconds);
    return;
  }
  // The callback holds its own copy of amount, so the digit is right however late the text
  // arrives.
  StaticTool::setLocalOnText("combat", "crit", this, [this, amount](const std::string& text) {
    showDigit(StaticTool::coloring(StaticTool::sizing(text + amount, StaticTool::combatSize), StaticTool::critColor),
              static_cast<int>(digitType::crit), kDigitSeconds);
  });
}

parentController2D::dmgResult parentController2D::takeDmgCombat(float dmg, StatsObject* attackerStats, engine::Vec3,
                                                                 const std::string& hitsfx,
                                                                 const std::vector<buffElement>&, bool) {
  playHitSound(hitsfx);
  // The order matters: the critical roll scales dmg before health is touched, and the digit comes
  // last because realDmgAffectHp has by then cut dmg to what was taken.
  const bool crit = rollCritical(attackerStats, dmg);
  realDmgAffectHp(dmg);
  showDmgDigit(crit, dmg);
  return {0, 0.0f};
}

void parentController2D::showDigit(const std::string& text, int kind, float seconds) {
  engine::GameObject* head = onHead.get();
  if (!head || !objectPool::sharedI) return;
  objectPool::sharedI->setDigitObjectInpool(text, head->transform().position(), kind, seconds);
}

void parentController2D::takeDmgLoiKiep(float dmg) {
  StatsObject* s = getStats();
  if (!s || isDied || dmg <= 0.0f) return;
  // Unlike realDmgAffectHp, this goes past the stats' takeDmgCombat and has no minimum of 1: 50
  // against 30 health takes 30, and 0.5 stays 0.5.
  const float taken = std::min(dmg, std::max(s->getcurrenthp(), 0.0f));
  if (taken > 0.0f) TakeHp(-taken, true, false);
  showDigit(StaticTool::coloring("-" + StaticTool::numBeautify(taken, 4), StaticTool::dmgColor),
            static_cast<int>(digitType::dmg), kDigitSeconds);
  if (s->getcurrenthp() <= 0.0f) isDied = true;
}

void parentController2D::takeDmgSetTarget(engine::Transform* hitter) {
  // A target that is still valid is kept; the hitter is taken on only when there is none or its
  // hurt box is off.
  if (IsInvalidTarget(getTarget())) setTarget(hitter);
}

void parentController2D::takeSkillAtk(const std::vector<buffElement>& buffElements, float dmg) {
  StatsObject* holder = getStats();
  Stats* stats = holder ? holder->getStats() : nullptr;
  if (!stats) return;
  for (const buffElement& element : buffElements) {
    // Each element rolls for itself, so one attack can add several buffs or none. At a chance of
    // 0.3 a roll of 0.25 passes and one of 0.4 does not.
    const float r = engine::Random::shared().value();
    attribute chance = element.ratio;
    if (!(r <= chance.value())) continue;
    if (!stats->checkBuffQulify(element.eType, element.bType)) continue;
    attribute duration = element.duration;
    auto b = std::make_shared<buffv2>(element.modifier, element.minorBuff, element.eType,
                                      static_cast<std::int32_t>(duration.value()),
                                      everythingDatabase::getOtherSourceBuffSprite(element.eType),
                                      element.bType == buffType::everysec);
    b->setOrigin(this);
    // A burn deals a share of the skill's damage: a modifier value of 0.1 with dmg 200 gives 20.
    // buffApplyConsicutive queues no hit while currentDmg is 0.
    if (element.eType == buffEffectType::burn && !element.modifier.empty() && element.modifier.front())
      b->currentDmg = element.modifier.front()->value * dmg;
    AddBuff(std::move(b));
  }
}

// ---- Death -----------------------------------------------------------------

void parentController2D::startDie() {
  isDied = true;
  if (engine::GameObject* box = hurtBox()) box->setActive(false);
  playAnim("hit");
  if (rb) {
    // imprison may have left gravity at 0, and the body must come down again after the upward
    // push.
    rb->setGravityScale(defaultGravityScale);
    rb->setSharedMaterial(engine::PhysicsMaterial2D{0.0f, 0.6f});
    rb->addForce({0.0f, 800.0f});
  }
  if (gameObject().activeInHierarchy()) startRoutine(diedTimer(), "diedTimer");
}

engine::Routine parentController2D::diedTimer() {
  float timer = 1.5f;
  // Slides backwards, slowing down, for 0.7 s.
  while (timer > 0.8f) {
    const float dt = engine::Time::deltaTime();
    // The sign of the x scale turns the slide against the facing. At a step of 0.02 and scale 1
    // the speed starts at 0.02 * -200 * 1.5 = -6 and nears -3.2 as timer falls to 0.8. The
    // vertical speed is kept, so the push from startDie plays out.
    if (rb) rb->setVelocity({dt * (transform().localScale().x * -200.0f) * timer, rb->velocity().y});
    timer -= dt;
    co_await engine::endOfFrame();
  }
  // With the solid collider off, the body drops through the ground for the remaining 0.8 s.
  if (engine::Collider2D* body = bodyCollider()) body->setEnabled(false);
  while (timer > 0.0f) {
    timer -= engine::Time::deltaTime();
    co_await engine::endOfFrame();
  }
  co_await engine::nextFrame();
  endDiedFall();
}

void parentController2D::endDiedFall() {
  // The object goes inactive first, so the collider comes back without the figure touching
  // anything. Collider and material are restored for the actor's next use.
  gameObject().setActive(false);
  if (engine::Collider2D* body = bodyCollider()) body->setEnabled(true);
  if (rb) rb->setSharedMaterial(std::nullopt);
}

// ---- Health and Ki ---------------------------------------------------------

bool parentController2D::TakeHp(float hp, bool, bool) {
  // A dead actor accepts only a change of exactly 1, so damage and ordinary healing leave it
  // alone.
  if (hp == 0.0f || (isDied && hp != 1.0f)) return false;
  StatsObject* s = getStats();
  return s ? s->modifyCurrenthp(hp) : false;
}

int parentController2D::TakeKi(float ki, bool, bool, bool) {
  if (ki == 0.0f) return 0;
  StatsObject* s = getStats();
  // -1 tells that there are no stats to take Ki from, as opposed to 0 for a request of nothing.
  return s ? s->modifyCurrentki(ki) : -1;
}

// ---- Buffs and status effects ----------------------------------------------

void parentController2D::AddBuff(std::shared_ptr<buffv2> b) {
  StatsObject* holder = getStats();
  Stats* stats = holder ? holder->getStats() : nullptr;
  if (!stats || !b) return;
  // A buff the stats refuse ends here, so it neither holds the actor nor shows an effect.
  if (!stats->addBuff(b, holder)) return;
  const float duration = static_cast<float>(b->duration);
  switch (b->bEffect) {
    case buffEffectType::freeze: freeze(duration); break;
    case buffEffectType::slowThunder: {
      const float ratio = !b->statsModifiers.empty() && b->statsModifiers.front() ? b->statsModifiers.front()->value : 0;
      thunderSlowed(duration, ratio);
      break;
    }
    case buffEffectType::burn: onfire(duration); break;
    case buffEffectType::imprison: imprison(duration); break;
    case buffEffectType::buff: break;
  }
}

void parentController2D::removeBuff(const std::shared_ptr<buffv2>& b) {
  StatsObject* holder = getStats();
  Stats* stats = holder ? holder->getStats() : nullptr;
  if (!stats || !b) return;
  stats->removeBuff(b, holder);
  // Only these two kinds leave something to undo, the disabled animator and the zero gravity. Burn
  // and thunder effects merely show a decoration with its own duration.
  if (b->bEffect == buffEffectType::imprison) unImprison();
  if (b->bEffect == buffEffectType::freeze) unFreeze();
}

std::vector<std::shared_ptr<buffv2>>* parentController2D::getBuffL() {
  StatsObject* holder = getStats();
  Stats* stats = holder ? holder->getStats() : nullptr;
  // This is the stats' own list, not a copy, so adding or removing buffs while walking it
  // invalidates the walk.
  return stats ? &stats->buffList : nullptr;
}

void parentController2D::buffPurify() {
  std::vector<std::shared_ptr<buffv2>>* list = getBuffL();
  if (!list) return;
  // Removing changes the list: walk a copy, in list order.
  const std::vector<std::shared_ptr<buffv2>> snapshot = *list;
  for (const auto& b : snapshot)
    if (b && b->isNegative) removeBuff(b);
}

void parentController2D::BuffApply(buffv2& b) { buffApplyConsicutive(b, b.getOrigin(), b.currentDmg); }

void parentController2D::buffApplyConsicutive(buffv2& b, engine::Component* origin, float currentDmg) {
  if (b.minorStats) {
    // The buff's health and Ki changes act on its bearer at once; only its damage has to wait in a
    // queue.
    if (b.minorStats->hp != 0.0f) TakeHp(b.minorStats->hp, false, false);
    if (b.minorStats->ki != 0.0f) TakeKi(b.minorStats->ki, false, false, true);
  }
  // The cast gives null for a missing origin and for one that is no actor; such a buff deals no
  // damage.
  auto* dealer = dynamic_cast<parentController2D*>(origin);
  if (currentDmg == 0.0f || !dealer) return;
  // The hit waits in the dealer's queue: either side may be gone by its turn.
  engine::Handle<parentController2D> from(dealer);
  engine::Handle<parentController2D> victim(this);
  // Copied because the queued action runs after this call and must not refer back to the buff.
  const std::string sound = b.soundEf;
  dealer->addHitFromOtherSources({[from, victim, currentDmg, sound] {
    parentController2D* attacker = from.get();
    parentController2D* struck = victim.get();
    if (attacker && struck) attacker->hitSomeOneFromOtherSources(struck, currentDmg, {}, sound, {}, true);
  }});
}

void parentController2D::showEffect(const std::string& name, float duration) {
  if (!objectPool::sharedI) return;
  decoration* effect = objectPool::sharedI->getDecorationInPool();
  if (!effect) return;
  // Without a child 0 the effect follows the actor itself. It is drawn one above maxLayer.
  engine::GameObject* anchor = gameObject().child(0);
  effect->decorationfollowas(name, anchor ? &anchor->transform() : &transform(), engine::Vec3{}, duration,
                             maxLayer + 1);
}

void parentController2D::freeze(float t) {
  imprison(t);
  showEffect("freezeice", t);
}

void parentController2D::unFreeze() { unImprison(); }

// The duration is not used: the hold lasts until unImprison, which removeBuff calls when the buff
// goes.
void parentController2D::imprison(float) {
  if (animator) animator->setEnabled(false);
  freezing = true;
  if (rb) {
    rb->setGravityScale(0.0f);
    rb->setVelocity({0.0f, 0.0f});
  }
}

void parentController2D::unImprison() {
  freezing = false;
  // Gravity returns to defaultGravityScale, not to whatever it was before the hold.
  if (rb) rb->setGravityScale(defaultGravityScale);
  if (animator) animator->setEnabled(true);
}

void parentController2D::onfire(float t) { showEffect("onfire", t); }

void parentController2D::thunderSlowed(float t, float) { showEffect("thunderslowed", t); }

// ---- Hits from other sources -----------------------------------------------

double parentController2D::hitQueueBudgetFor(hitQueueClass c) {
  // Seconds of real time per frame: 15 ms for the player, 5 ms for NPCs and pets, half a
  // millisecond for others.
  switch (c) {
    case hitQueueClass::player: return 0.015;
    case hitQueueClass::npc:
    case hitQueueClass::pet: return 0.005;
    case hitQueueClass::other: return 0.0005;
  }
  return 0.0005;
}

void parentController2D::addHitFromOtherSources(hitActions actions) {
  ApplyHitQueue.push_back(std::move(actions));
  // One routine at a time empties the queue. On an inactive object the hits stay queued until a
  // later call finds it active, unless onDisable clears them first.
  if (!ApplyHitRoutine.running() && gameObject().activeInHierarchy())
    ApplyHitRoutine = startRoutine(FlushHitFromOtherSource(), "FlushHitFromOtherSource");
}

engine::Routine parentController2D::FlushHitFromOtherSource() {
  const double budget = hitQueueBudget();
  while (true) {
    if (ApplyHitQueue.empty()) {
      // The handle is emptied before the routine ends, so the next queued hit starts a new one.
      ApplyHitRoutine = {};
      co_return;
    }
    // The budget is tested before each hit, so at least one is applied per frame.
    const double began = realClock();
    // The budget stops new hits, not a running one: with 5 ms and hits of 2 ms each, hits start at
    // 0, 2 and 4 ms and the fourth waits for the next frame.
    while (!ApplyHitQueue.empty() && realClock() - began < budget) {
      // Taken out of the queue before it runs, because an action can change the queue, for
      // instance by disabling this actor.
      hitActions hit = std::move(ApplyHitQueue.front());
      ApplyHitQueue.pop_front();
      for (const auto& action : hit)
        if (action) action();
    }
    co_await engine::nextFrame();
  }
}

// ---- Sound and language ----------------------------------------------------

void parentController2D::calCulateCurrentVolume() {
  if (!everythingDatabase::i) return;
  parentController2D* player = everythingDatabase::i->player.get();
  if (!player) return;
  const float d = engine::Vec3::distance(transform().position(), player->transform().position());
  // Falls evenly with the distance to the player: 0.5 at half of kHearingDistance, 0 at its end
  // and negative beyond.
  currentVolume = 1.0f - d / kHearingDistance;
  const float reach = StaticTool::getMaxAtkRange() * StaticTool::sfxAudioVolumeRatio;
  // The volume of hits has its own reach, tied to the longest attack range; the test avoids a
  // division by zero.
  currentSfxVolume = reach > 0.0f ? 1.0f - d / reach : 0.0f;
}

void parentController2D::playSound(engine::AudioSource* source, const std::string& track, float spd, bool isLoop,
                                   const std::string& sType) {
  // At 0.1 or less nothing is started, which means from nine tenths of kHearingDistance outward.
  if (currentVolume <= 0.1f || !source || !SoundManager::i) return;
  SoundManager::i->playSfx(track, *source, spd, isLoop, sType);
}

void parentController2D::LanguageChanged() { updateName(""); }

void parentController2D::onEnable() {
  // onDisable leaves the subscription in place, so enabling the object again would otherwise
  // subscribe it twice and update the name twice per change.
  everythingDatabase::languageChanged.unsubscribe(this, &parentController2D::LanguageChanged);
  everythingDatabase::languageChanged.subscribe(this, &parentController2D::LanguageChanged);
}

void parentController2D::onDisable() {
  // Waiting hits are dropped with the routine, so nothing queued before the actor was disabled
  // lands after it returns.
  ApplyHitRoutine.stop();
  ApplyHitRoutine = {};
  ApplyHitQueue.clear();
}

void parentController2D::onDestroy() {
  // The event is static and outlives the actor; without this it would go on calling a destroyed
  // object.
  everythingDatabase::languageChanged.unsubscribe(this, &parentController2D::LanguageChanged);
}
