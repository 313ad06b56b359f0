// The team command an NPC obeys on top of its own decisions: out of a team it
// has none, a leader leads, and a member gathers at its leader's side,
// farms, attacks the team's target, cultivates or breaks through as told.
// Also joining and leaving a team, the leader's farming order, the place an
// attacker takes around its target, and a member's breakthrough after the
// player's talk.

#include "actors/CharacterControllerv1.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "model/CharacterStats.h"
#include "npc/NpcControllerv4.h"
#include "npc/NpcManager.h"
#include "npc/Team.h"

namespace {

int levelOf(NpcControllerv4& n) {
  const CharacterStats* s = n.getAttachedStats();
  return s ? s->lv : 0;
}

}  // namespace

void NpcControllerv4::changeNpcCommandState(NpcCommandState newState) {
  if (urgent) return;
  npcCurrentCommandType = newState;
  switch (newState) {
    case NpcCommandState::noteam: team.reset(); break;
    case NpcCommandState::idle: setTargetNull(); break;
    case NpcCommandState::assemble:
      if (team)
        if (Controller2D* leader = team->leaderController.get(); leader && leader != this)
          setTargetAlly(&leader->transform());
      break;
    case NpcCommandState::splitatk: setPureFarm(nullptr); break;
    case NpcCommandState::focusatk:
      if (team)
        if (engine::GameObject* focus = team->commonTarget.get()) setTargetAlly(&focus->transform());
      break;
    case NpcCommandState::cultivate:
      setTargetNull();
      if (!isDied) {
        cultivationPressed = true;
        changeState(controlState::cultivate);
      }
      break;
    case NpcCommandState::leader: break;
    case NpcCommandState::splitOnce:
      if (farmPressed)
        changeNpcCommandState(NpcCommandState::idle);
      else
        setPureFarm(nullptr);
      break;
    case NpcCommandState::breakthrough:
      setTargetNull();
      lvbeforebreakthrough = levelOf(*this);
      break;
  }
}

void NpcControllerv4::doingNpcCommand() {
  const bool targetGone = IsInvalidTarget(getTarget());
  switch (npcCurrentCommandType) {
    case NpcCommandState::assemble:
      if (isInTeamFight() && !targetGone && targetInAtkRange()) changeNpcCommandState(NpcCommandState::idle);
      break;
    case NpcCommandState::splitatk:
      // The monster fell: look for the next one, unless a search is on.
      if (targetGone && !farmco) setPureFarm(nullptr);
      break;
    case NpcCommandState::focusatk:
    case NpcCommandState::splitOnce:
      if (targetGone) changeNpcCommandState(NpcCommandState::idle);
      break;
    case NpcCommandState::breakthrough:
      if (levelOf(*this) > lvbeforebreakthrough) changeNpcCommandState(NpcCommandState::cultivate);
      break;
    default: break;
  }
}

// ---- Joining and leaving -----------------------------------------------------------

void NpcControllerv4::setTeam(std::shared_ptr<Team> t) {
  CharacterControllerv1::setTeam(std::move(t));
  if (!team || !team->isTeamValid()) return;
  if (CharacterStats* stats = getAttachedStats()) stats->stayInMap = true;
  startEnterTeam();
  updateEnergyBar();
}

void NpcControllerv4::startEnterTeam() {
  if (currentJob != NpcJobType::none) changeJob(NpcJobType::none);
}

void NpcControllerv4::gotRemovedFromTeam() {
  CharacterControllerv1::gotRemovedFromTeam();
  if (!isStatic)
    if (CharacterStats* stats = getAttachedStats()) stats->stayInMap = false;
  setTargetNull();
  // Out of the team no order holds any more.
  changeNpcCommandState(NpcCommandState::noteam);
}

// ---- The leader's farming order ----------------------------------------------------

void NpcControllerv4::setPureFarmLeader(engine::Transform* target, bool targetAboss) {
  if (isDied || IsInvalidTarget(&transform())) return;
  if (targetAboss && target) {
    setTargetAlly(target);
    changeNpcCommandState(NpcCommandState::focusatk);
    orderNewCommand(NpcCommandState::focusatk, target);
    return;
  }
  setPureFarm(target);
  orderNewCommand(NpcCommandState::splitOnce, nullptr);
}

// ---- Places around a target --------------------------------------------------------

void NpcControllerv4::setRole(const Role& r) {
  role = r;
  if (r.isFlex) {
    changeAtkType(0);
    offsetToTarget = {};
    return;
  }
  changeAtkType(r.weapon);
  const float range = getCurrentAtkRange();
  const float x = range * (r.right ? 2.0f : -2.0f) * 0.8f;
  const float y = r.weapon == 1 ? drawRatio(-range, range) : 0.0f;
  offsetToTarget = {x, y, 0.0f};
}

void NpcControllerv4::unSetRole() {
  offsetToTarget = {};
  role.reset();
}

subTeamManager* NpcControllerv4::attackGroups() const {
  // Asked for afresh each time: an NPC let go after the manager (the game
  // closing) finds none instead of a stale one.
  NpcManager* manager = NpcManager::current();
  return manager ? &manager->steamManager : nullptr;
}

// ---- A member's breakthrough --------------------------------------------------------

void NpcControllerv4::okBreakThrough() {
  changeNpcCommandState(NpcCommandState::breakthrough);
  urgent = true;
  breakCo_.stop();
  breakCo_ = startRoutine(delayedBreakThrough(), "delayedBreakThrough");
}

engine::Routine NpcControllerv4::delayedBreakThrough() {
  co_await engine::seconds(kBreakSitDelay);
  cultivationPressed = true;
  co_await engine::seconds(kBreakPressDelay);
  breakthroughPressed = true;
}

void NpcControllerv4::endBreakthroughMeetup() {
  urgent = false;
  if (!team) return changeNpcCommandState(NpcCommandState::noteam);
  changeNpcCommandState(team->isLeader(this) ? NpcCommandState::leader : team->command);
}

void NpcControllerv4::afterSuccessBreakThrough() {
  CharacterControllerv1::afterSuccessBreakThrough();
  urgent = false;
  if (isInTeam()) {
    changeNpcCommandState(NpcCommandState::cultivate);
  } else {
    cultivationPressed = true;
    changeState(controlState::cultivate);
  }
}
