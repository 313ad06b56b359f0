// The character's hits, kills and contacts.

#include "actors/CharacterControllerv1.h"
#include "actors/characterStrike.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/everythingDatabase.h"
#include "model/CharacterStats.h"
#include "model/StatsObject.h"
#include "npc/Team.h"
#include "skills/atk.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolTables.h"
#include "toolbox/StaticToolText.h"
#include "toolbox/digitType.h"
#include "game/objectPool.h"
#include "world/MapEventManager.h"
#include "world/PlayerEvent.h"

namespace {

constexpr float kDigitSeconds = 0.3f;

// Without a database the answer is false, so hits and kills are then handled as on an ordinary
// map.
bool onEventMap() { return everythingDatabase::i && everythingDatabase::i->isInEventMAP(); }

}  // namespace

void CharacterControllerv1::shareExpWithTeam(std::int64_t share) {
  if (isInTeam() && share != 0) team->getExpFromTeam(share, this);
}

// The result tells whether experience was earned, not whether the blow landed: a hit that brings
// none still does its damage, drain and effects and returns false.
bool CharacterControllerv1::hitSomeOneFromController(parentController2D* victim, float dmg, engine::Vec3 force,
                                                     const std::string& sfx,
                                                     const std::vector<buffElement>& buffElements, bool playHitEffect) {
  // Combat status is set before the base decides, so even a refused hit puts the attacker in
  // combat.
  setInCombat(true, true, victim);
  if (!BrainController::hitSomeOneFromController(victim, dmg, force, sfx, buffElements, playHitEffect)) return false;
  // The victim works out both results: the experience the blow earned and the health drained,
  // which the next line credits to the attacker.
  const auto [exp, drain] = victim->takeDmgCombat(dmg, getStats(), force, sfx, buffElements, true);
  TakeHp(drain, false, false);
  if (playHitEffect) {
    // The effect is placed at the victim's first child and falls back to the victim itself when it
    // has none.
    engine::GameObject* point = victim->gameObject().child(0);
    hitEffect(point ? &point->transform() : &victim->transform());
  }
  triggerOnHit(&victim->transform());
  // On an event map the earned experience is dropped, for the attacker and for the team alike.
  if (exp == 0 || onEventMap()) return false;
  takeExp(exp, false);
  shareExpWithTeam(characterStrike::teamShareOfOwnHit(exp));
  return true;
}

// Follows the same order as a controller hit, but shows no impact and does not call triggerOnHit.
// The drained health is shown as a digit instead.
bool CharacterControllerv1::hitSomeOneFromOtherSources(parentController2D* victim, float dmg, engine::Vec3 force,
                                                       const std::string& sfx,
                                                       const std::vector<buffElement>& buffElements, bool dodgeAble) {
  setInCombat(true, false, victim);
  // Nobody to hit, or a side the character may not hit: no hit at all.
  if (!BrainController::hitSomeOneFromOtherSources(victim, dmg, force, sfx, buffElements, dodgeAble)) return false;
  const auto [exp, drain] = victim->takeDmgCombat(dmg, getStats(), force, sfx, buffElements, dodgeAble);
  TakeHp(drain, false, false);
  if (drain != 0.0f) {
    const std::string amount = " " + StaticTool::numBeautify(drain, 4);
    // The amount is captured by value, so the callback does not depend on a local of this method,
    // whenever the text arrives.
    StaticTool::setLocalOnText("combat", "drain", this, [this, amount](const std::string& text) {
      showDigit(StaticTool::coloring(StaticTool::sizing(text + amount, StaticTool::normalDmg), StaticTool::dmgColor),
                static_cast<int>(digitType::drain), kDigitSeconds);
    });
  }
  if (exp == 0) return false;
  takeExp(exp, false);
  if (isInTeam()) team->getExpFromTeam(characterStrike::teamShareOfOtherSource(exp), this);
  return true;
}

void CharacterControllerv1::hitEffect(engine::Transform* point) {
  if (!point) return;
  // Turning the body negates its x scale, so the sign passed here carries the side the attacker
  // faces.
  characterStrike::showImpact(weaponLv, impactAnim, point->position(), transform().localScale().x);
}

void CharacterControllerv1::setMeleeHitAtk(int lv) {
  // Both values are only stored here; hitEffect reads them at each later impact, so this must run
  // again when the weapon changes.
  const characterStrike::meleeHit hit = characterStrike::meleeHitOf(lv);
  weaponLv = hit.weaponLv;
  impactAnim = hit.impactAnim;
}

void CharacterControllerv1::killedEnemy(StatsObject* enemyStats, bool fromTeam) {
  Stats* victim = enemyStats ? enemyStats->getStats() : nullptr;
  // Skill points are twice the victim's level: a level 15 enemy gives 30. They are given on event
  // maps too, and for kills passed on by the team.
  if (CharacterStats* stats = getAttachedStats(); stats && victim) stats->takeSkillPoint(victim->lv * 2);
  forgetOpponent(enemyStats);
  if (!onEventMap()) {
    // Only the character's own kill is reported to the team; one that came from the team is not
    // sent back to it.
    if (fromTeam) return;
    if (isInTeam()) team->justKillReportTeam(enemyStats, this);
    return;
  }
  // From here on the map is an event map, where only the hunt keeps a score.
  if (!everythingDatabase::i || everythingDatabase::i->currentGameEvent != static_cast<int>(PlayerEvent::hunt)) return;
  if (!MapEventManager::i || !victim) return;
  const CharacterStats* stats = getAttachedStats();
  // A killer without character stats is recorded under index -1.
  const std::int32_t points = MapEventManager::i->recordKilledEnemy(stats ? stats->index : -1, victim->index);
  if (!objectPool::sharedI) return;
  engine::Vec3 at = transform().position();
  at.y += 2.0f;
  objectPool::sharedI->setDigitObjectInpool(std::to_string(points) + "pts", at, static_cast<int>(digitType::combat),
                                            kDigitSeconds);
}

void CharacterControllerv1::contact(engine::Collider2D& other) {
  parentController2D* victim = characterStrike::contactVictim(*this, other);
  // The emptiness check guards the read of the first attribute below, which supplies the base
  // damage of the blow.
  if (!victim || !equipedMeleeAtk || equipedMeleeAtk->skillAttributes.empty()) return;
  const float dmg = realDmgCalculate(equipedMeleeAtk->skillAttributes[0].value());
  hitSomeOneFromController(victim, dmg, currentAtkForce, currentNormalHitSound, {}, true);
}

// Every one of the character's colliders (capsule, hurt box, the attack's hit
// box) reports what it enters here. Only the hit box, while it is out during an
// attack, strikes: a body walking into a foe lands no blow.
void CharacterControllerv1::onTriggerEnter2D(engine::Collider2D& other) {
  if (currentState != controlState::atk || !hitB || !hitB->gameObject().activeInHierarchy()) return;
  const engine::Rect box = hitB->bounds();
  const engine::Rect hit = other.bounds();
  // The report does not say which collider entered, so the hit box's bounds are compared with the
  // other's. Touching edges count as a hit: a box from x 0 to 1 still strikes one that starts at
  // 1, because 1 > 1 is false.
  if (box.x > hit.x + hit.w || hit.x > box.x + box.w || box.y > hit.y + hit.h || hit.y > box.y + box.h) return;
  contact(other);
}
