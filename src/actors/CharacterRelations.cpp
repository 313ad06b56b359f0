// The character's social side: jobs from the NPC manager, teams,
// relationships (the player is told of changes to theirs), duels, and the
// blow that decides between losing a duel and dying.

#include "actors/CharacterControllerv1.h"
#include "engine/core/GameObject.h"
#include "game/everythingDatabase.h"
#include "model/CharacterStats.h"
#include "model/StatsObject.h"
#include "npc/NpcManager.h"
#include "npc/Team.h"

namespace {

// No damage is taken for this long after a friendly duel.
constexpr float kProtectSeconds = 5.0f;

}  // namespace

// ---- Teams -------------------------------------------------------------------

std::string CharacterControllerv1::setTeamupJoin(CharacterControllerv1& leader, CharacterControllerv1& newMem,
                                                 bool concat) {
  // A player leader keeps the team they already have, and a newcomer whose own team is led by
  // someone else is refused before anything is created. An NPC leader gets a newly created team on
  // each call instead, with a name index from the database, or -1 when there is no database.
  if (leader.isPlayer) {
    if (newMem.team && !newMem.team->isLeader(&leader)) return "npcinteam";
    if (!team) {
      team = Team::create(leader, -1);
    }
  } else {
    const int nameIndex = everythingDatabase::i ? everythingDatabase::i->getTeamIndex(false) : -1;
    team = Team::create(leader, nameIndex);
  }
  std::string result;
  // Only a newcomer from a different team counts as a merge, and it needs concat. Without it the
  // answer is "npcinteam". A newcomer with no team, or already in this one, goes to addTeamMember.
  if (newMem.team && newMem.team != team) {
    if (!concat) return "npcinteam";
    result = team->concatTeam(*newMem.team);
  } else {
    result = team->addTeamMember(newMem, true);
  }
  // The result is a code that callers can compare with Team::kPassed; on any other value the
  // members' bars are left as they were.
  if (result == Team::kPassed) team->forEach([](Controller2D& c) { c.updateEnergyBar(); });
  return result;
}

void CharacterControllerv1::removeTeamMember(CharacterControllerv1& m) {
  if (team) team->removeMember(m);
}

void CharacterControllerv1::gotRemovedFromTeam() {
  updateEnergyBar();
  team.reset();
}

// ---- Relationships -------------------------------------------------------------

relationship* CharacterControllerv1::getRelationShipOf(CharacterStats& other) {
  CharacterStats* stats = getAttachedStats();
  return stats ? stats->getRelationShipOf(other) : nullptr;
}

// A character without attached stats reports 0, which a caller can't tell from a relationship that
// stands at 0.
int CharacterControllerv1::getRelationShipPointOf(const CharacterStats& other) {
  CharacterStats* stats = getAttachedStats();
  return stats ? stats->getRelationshipPointOf(other) : 0;
}

void CharacterControllerv1::modifyRelationshipPointOfBothThisAnd(CharacterStats& other, int points) {
  CharacterStats* stats = getAttachedStats();
  if (!stats) return;
  other.modifyRelationshipPointOfBoth(*stats, points, relationshipType::friend_, relationshipType::friend_);
  printRelationshipModify(other, points);
  checkRelationWithPlayer({&other, stats});
}

// The victim's lover is looked up by rel.charIndex. If there is no manager, no such character or
// no stats on this side, nothing changes and nothing is printed. The number shown to the player is
// the one setHostile returns.
void CharacterControllerv1::justKilledTheirLover(const relationship& rel, int victimIndex) {
  CharacterStats* stats = getAttachedStats();
  NpcManager* manager = NpcManager::current();
  std::shared_ptr<CharacterStats> other = manager ? manager->getChar(rel.charIndex) : nullptr;
  if (!stats || !other) return;
  const int change = other->setHostile(stats, victimIndex, rel.getType(), rel.relationshipPoint);
  printRelationshipModify(*other, change);
  checkRelationWithPlayer({stats, other.get()});
}

void CharacterControllerv1::checkRelationWithPlayer(const std::vector<CharacterStats*>& list) {
  for (const CharacterStats* s : list) {
    // The list holds both sides of a change. The first entry that is not an NPC triggers one
    // refresh and ends the loop, so a change between two NPCs refreshes nothing.
    if (!s || s->isNpc) continue;
    parentController2D* player = everythingDatabase::i ? everythingDatabase::i->player.get() : nullptr;
    if (auto* character = dynamic_cast<CharacterControllerv1*>(player)) character->invokeUpdateEmoPoint();
    return;
  }
}

// ---- Duels ---------------------------------------------------------------------

void CharacterControllerv1::pvpPrepare(CharacterControllerv1& opponent, bool forFun) {
  pvpForFun = forFun;
  // A friendly duel is fought at full health and Ki, with the old values kept for afterwards. A
  // fighter who enters with 40 of 100 health fights with 100 and leaves with 40. The saving has to
  // come before the refill. A serious duel saves nothing.
  if (forFun) {
    if (StatsObject* holder = getStats(); holder && holder->getStats()) {
      Stats& stats = *holder->getStats();
      pvpSavedHp = stats.getcurrenthp();
      pvpSavedKi = stats.getcurrentki();
      stats.setcurrenthp(stats.gethp());
      stats.setcurrentki(stats.getki());
    }
    updateEnergyBar();
  }
  setTargetAlly(&opponent.transform());
  pvpTarget = &opponent;
  pvpPressed = true;
}

void CharacterControllerv1::pvpOff() {
  pvpPressed = false;
  setControllerType(0);
  // A serious duel ends here with no refund and no protection. pvpForFun is not cleared, so it
  // still describes the last duel after pvpPressed has gone off.
  if (!pvpForFun) return;
  // The immunity goes on before the routines start, because protectTime is what takes it off again
  // on an active character.
  dmgImmune = true;
  buffPurify();
  if (gameObject().activeInHierarchy()) {
    startRoutine(resetHp(), "resetHp");
    startRoutine(protectTime(), "protectTime");
  } else {
    // Nothing runs on an inactive character: it gets its health back now.
    if (StatsObject* holder = getStats(); holder && holder->getStats()) {
      holder->getStats()->setcurrenthp(pvpSavedHp);
      holder->getStats()->setcurrentki(pvpSavedKi);
    }
    dmgImmune = false;
  }
}

// pvpOff can be called from the middle of handleDieHit. Waiting one frame lets that blow be
// handled to its end before the saved health and Ki go back.
engine::Routine CharacterControllerv1::resetHp() {
  co_await engine::nextFrame();
  if (StatsObject* holder = getStats(); holder && holder->getStats()) {
    holder->getStats()->setcurrenthp(pvpSavedHp);
    holder->getStats()->setcurrentki(pvpSavedKi);
  }
  updateEnergyBar();
}

engine::Routine CharacterControllerv1::protectTime() {
  co_await engine::seconds(kProtectSeconds);
  dmgImmune = false;
}

// ---- The blow that kills -------------------------------------------------------

void CharacterControllerv1::handleDieHit(StatsObject* attackerStats) {
  // A blow that did not kill just raises isHit, and not even that while hitCoolDownTimer exists or
  // during a breakthrough.
  if (!isDied) {
    const bool recovering = hitCoolDownTimer != nullptr;
    if (!recovering && currentState != controlState::breakthrough) isHit = true;
    return;
  }
  // Further blows on a character already in the died state stop here, so its killer is not
  // credited twice.
  if (currentState == controlState::died) return;
  if ((pvpPressed && pvpForFun) || dmgImmune) {
    // The character loses the duel instead of its life.
    isDied = false;
    CharacterControllerv1* opponent = pvpTarget.get();
    if (NpcManager* manager = NpcManager::current()) {
      manager->pvpEnd(this, opponent, pvpForFun, false);
    } else {
      pvpOff();
      if (opponent) opponent->pvpOff();
    }
  } else {
    // pvpPressed stays on after a death in a serious duel; endDiedFall closes that duel once the
    // fall is over.
    changeState(controlState::died);
  }
  // This point is reached after a lost friendly duel as well as after a death, so killedEnemy runs
  // for both.
  if (!attackerStats) return;
  if (auto* killer = attackerStats->gameObject().get<parentController2D>()) killer->killedEnemy(getStats(), false);
}

void CharacterControllerv1::endDiedFall() {
  BrainController::endDiedFall();
  // Friendly duels were already closed in handleDieHit, so only a serious one is still open when
  // the body has fallen.
  if (!pvpPressed || pvpForFun) return;
  CharacterControllerv1* opponent = pvpTarget.get();
  if (NpcManager* manager = NpcManager::current()) {
    manager->pvpEnd(this, opponent, false, false);
  } else {
    pvpOff();
    if (opponent) opponent->pvpOff();
  }
}
