// The NPC's decision layer: idle (with the roll to sit down and cultivate),
// atk (with the skill check), fleeing to a meeting point to recover, and
// the meet-up.

#include <cmath>

#include "engine/core/GameObject.h"
#include "game/everythingDatabase.h"
#include "model/CharacterStats.h"
#include "model/Stats.h"
#include "npc/NpcControllerv4.h"
#include "npc/NpcManager.h"
#include "skills/atk.h"
#include "toolbox/StaticToolConstants.h"
#include "toolbox/StaticToolFormulas.h"
#include "toolbox/Timer.h"

// Takes the three states this layer adds and passes the rest to the base class. A further state
// needs its case here, in DoingCurrentState and in EndOldState.
bool NpcControllerv4::StartNewState(BrainState c) {
  switch (c) {
    case BrainState::meetup: startMeetUp(); return true;
    case BrainState::fleetorecover: startFleeToRecover(); return true;
    // No work on entry, but the case keeps the state from reaching the base class.
    case BrainState::trybreakthrough: return true;
    default: return CharacterControllerv1::StartNewState(c);
  }
}

bool NpcControllerv4::DoingCurrentState(BrainState c) {
  switch (c) {
    case BrainState::meetup: doingMeetUp(); return true;
    case BrainState::fleetorecover: doingFleeToRecover(); return true;
    case BrainState::trybreakthrough: return true;
    default: return CharacterControllerv1::DoingCurrentState(c);
  }
}

bool NpcControllerv4::EndOldState(BrainState c) {
  switch (c) {
    case BrainState::meetup: endMeetUp(); return true;
    case BrainState::fleetorecover: endFleeToRecover(); return true;
    case BrainState::trybreakthrough: return true;
    default: return CharacterControllerv1::EndOldState(c);
  }
}

// Fleeing is for an NPC on its own: a pvp fight, an event map, a team fight or any command but
// noteam rules it out, however near death it is.
bool NpcControllerv4::recoveryNeeded() {
  CharacterStats* stats = getAttachedStats();
  if (!stats || !stats->checkAlmostDied() || pvpPressed) return false;
  if (everythingDatabase::i && everythingDatabase::i->isInEventMAP()) return false;
  return !isInTeamFight() && npcCurrentCommandType == NpcCommandState::noteam;
}

// ---- idle --------------------------------------------------------------------------

void NpcControllerv4::startBrainIdle() {
  BrainController::startBrainIdle();
  // Stops a roll left from an earlier idle, so that one at most is pending.
  roll_.stop();
  roll_ = startRoutine(cultivationRoll(), "cultivationRoll");
}

engine::Routine NpcControllerv4::cultivationRoll() {
  co_await engine::seconds(static_cast<float>(drawWhole(kRollWaitMin, kRollWaitMax)));
  disableSkill();
  // Both ends count, so the chance is (kRollCultivate + 1) in (kRollTop + 1): limits of 9 and 99
  // would give 10 in 100. An NPC with a job does not sit down by this roll.
  if (currentJob == NpcJobType::none && drawWhole(0, kRollTop) <= kRollCultivate) cultivationPressed = true;
}

void NpcControllerv4::doingBrainIdle() {
  // The first match wins: a meet-up goes before recovery, and recovery before a fight.
  if (meetupPressed) return BrainController::changeState(BrainState::meetup);
  if (recoveryNeeded()) return BrainController::changeState(BrainState::fleetorecover);
  engine::Transform* t = getTarget();
  // The NPC's own transform can be held as target but is nothing to fight.
  const bool fightableTarget = !IsInvalidTarget(t) && t != &transform() && targetFightable();
  if (farmPressed || pvpPressed || fightableTarget) BrainController::changeState(BrainState::atk);
}

// The roll belongs to standing about: it does not follow the NPC into a fight.
void NpcControllerv4::endBrainIdle() {
  roll_.stop();
  roll_ = {};
}

// ---- atk ---------------------------------------------------------------------------

void NpcControllerv4::doingBrainAtk() {
  // The target is checked first, so checkNpcSkill runs with one that is valid and fightable.
  // Recovery comes before a meet-up here, unlike in idle.
  if (IsInvalidTarget(getTarget()) || !targetFightable()) return BrainController::changeState(BrainState::idle);
  if (recoveryNeeded()) return BrainController::changeState(BrainState::fleetorecover);
  if (meetupPressed) return BrainController::changeState(BrainState::meetup);
  checkNpcSkill();
}

void NpcControllerv4::endBrainAtk() {
  if (farmPressed) changeJob(NpcJobType::none);
}

void NpcControllerv4::checkNpcSkill() {
  if (skillDelayTimer) return;
  if (BrainStats* stats = getBrainStats()) {
    engine::Transform* t = getTarget();
    for (const std::shared_ptr<activeSkill>& skill : stats->getEquipActiveSkill()) {
      if (!skill || !skill->isUseableOnTarget(t)) continue;
      if (dynamic_cast<activateSkill*>(skill.get())) {
        // The length of the offset: (3, 4) is 5 away. Skills of the sequenceSkill kind are pressed
        // without this range test.
        const engine::Vec2 d = distanceToTarget.Value();
        if (std::sqrt(d.x * d.x + d.y * d.y) < StaticTool::getMaxAtkRange()) skillPressed(skill);
      } else if (dynamic_cast<sequenceSkill*>(skill.get())) {
        skillPressed(skill);
      }
      // The first usable skill settles the check, even if it was out of range and not pressed.
      break;
    }
  }
  // The pause starts whether or not a skill was pressed.
  skillDelayTimer = std::make_unique<Timer>([this] { skillDelayTimer.reset(); }, kSkillPause);
}

// ---- fleeing to recover ----------------------------------------------------------

void NpcControllerv4::startFleeToRecover() {
  changeJob(NpcJobType::recover);
  const engine::Vec3 safe = npcManager ? npcManager->getSafePoint() : spawnPoint;
  // Must come before the routine starts: with followPoint off it would press cultivation on the
  // spot.
  setFollowPoint(true, safe);
  // Drawn once per flight, so doingFleeToRecover measures against one fixed goal.
  recoverRatio = drawRatio(kRecoverLow, kRecoverHigh);
  setTargetNull();
  toCulPointCo.stop();
  toCulPointCo = startRoutine(walkToCultivatePoint(), "toCulPointCo");
}

engine::Routine NpcControllerv4::walkToCultivatePoint() {
  while (followPoint) co_await engine::nextFrame();
  cultivationPressed = true;
}

void NpcControllerv4::doingFleeToRecover() {
  CharacterStats* stats = getAttachedStats();
  if (stats && stats->checkRecovered(recoverRatio)) BrainController::changeState(BrainState::idle);
}

void NpcControllerv4::endFleeToRecover() {
  // An early exit must not press cultivation later.
  toCulPointCo.stop();
  toCulPointCo = {};
  changeJob(NpcJobType::none);
}

// ---- meet-up -----------------------------------------------------------------------

void NpcControllerv4::startMeetUp() {
  // A meeting with the player starts no deciding routine here; between NPCs it takes meetupActive.
  if (!meetPlayer && meetupActive) {
    decidingCo.stop();
    decidingCo = startRoutine(npctalkdeciding(), "decidingCo");
  }
  // Holds until endMeetUp, which lifts it.
  dmgImmune = true;
}

void NpcControllerv4::doingMeetUp() {
  // A job cut short ends the meet-up; the NPC then stands about again.
  if (!meetupPressed || currentJob != NpcJobType::meetup) return BrainController::changeState(BrainState::idle);
  if (meetPlayer) return doingMeetUpWithPlayer();
  // The partner is another NPC: the two stand together until their talk ends.
}

void NpcControllerv4::endMeetUp() {
  dmgImmune = false;
  meetPlayer = false;
  // Left set, this would send doingBrainIdle straight back into the meet-up.
  meetupPressed = false;
  // A quarrel that became a duel keeps the duel's job.
  if (currentJob == NpcJobType::meetup) changeJob(NpcJobType::none);
  meetupActive = false;
}
