// The NPC's jobs: taking and leaving them, a job cut short, walking to a
// meeting point, farming monsters, a team fight's combat point, and what
// the NPC does when something hits it.

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/everythingDatabase.h"
#include "npc/NpcControllerv4.h"
#include "npc/NpcManager.h"
#include "npc/Team.h"
#include "world/Spawner.h"

// ---- Taking and leaving jobs -------------------------------------------------------

void NpcControllerv4::leaveOldJob() {
  // Reads currentJob, so it has to run before the new job is stored. Taking the same job again
  // also passes through here and starts it from a clean state.
  switch (currentJob) {
    case NpcJobType::meetup:
      // Only the leading NPC ends the pair with the manager, so that the two partners do not both
      // report it.
      if (meetupActive && npcManager) npcManager->endMeetUp(pairIndex);
      currentMeetUpReservation.stop();
      currentMeetUpReservation = {};
      followPoint = false;
      meetupPressed = false;
      setTargetNull();
      break;
    case NpcJobType::farm:
      followPoint = false;
      farmPressed = false;
      break;
    case NpcJobType::recover: followPoint = false; break;
    case NpcJobType::pvp:
      followPoint = false;
      setTargetNull();
      break;
    case NpcJobType::none: break;
  }
}

// Any job makes the NPC unavailable to the manager; going back to none frees it and clears the
// target, whatever the old job was.
void NpcControllerv4::changeJob(NpcJobType j) {
  leaveOldJob();
  currentJob = j;
  if (j == NpcJobType::none) {
    setTargetNull();
    isAvailableForManager = true;
  } else {
    isAvailableForManager = false;
  }
}

// For a meet-up the manager is told first, while the job and its pair are still in place; the job
// change then clears them. Other jobs are simply dropped.
void NpcControllerv4::JobInterupted(const std::string& cause) {
  if (currentJob == NpcJobType::meetup) {
    engine::Log::info("[INTERUPTED MEETUP]: " + cause);
    decidingCo.stop();
    decidingCo = {};
    if (npcManager) npcManager->assignedNpcGotInterupted(*this, pairIndex);
  }
  changeJob(NpcJobType::none);
}

// ---- Meet-ups ----------------------------------------------------------------------

void NpcControllerv4::meetupCancelConfirm(bool isPassiveCancel) {
  currentMeetUpReservation.stop();
  currentMeetUpReservation = {};
  // An active cancel stops just the walk and leaves the job to the caller. A passive one also
  // stops the decision routine and drops the job.
  if (!isPassiveCancel) return;
  decidingCo.stop();
  decidingCo = {};
  changeJob(NpcJobType::none);
}

void NpcControllerv4::setMeetUp(engine::Vec3 at, engine::Transform* partner, bool leads) {
  meetupActive = leads;
  // Comes before the walk is started, because leaving the old job may clear followPoint and stop
  // the reservation routine.
  changeJob(NpcJobType::meetup);
  currentMeetUpReservation.stop();
  // The partner is held by handle, since the walk lasts many frames and the partner may be gone
  // before it ends.
  engine::Handle<engine::GameObject> other(partner ? &partner->gameObject() : nullptr);
  currentMeetUpReservation = startRoutine(walkToMeetingPoint(at, other), "currentMeetUpReservation");
}

// Walks to the point, then waits for the partner to come within kMeetDistance. The leader alone
// completes the meeting, for both sides; the other NPC's routine ends without marking itself ready
// and relies on the leader's call.
engine::Routine NpcControllerv4::walkToMeetingPoint(engine::Vec3 at, engine::Handle<engine::GameObject> partner) {
  setTargetNull();
  setFollowPoint(true, at);
  while (followPoint) co_await engine::nextFrame();
  setVelocity0();
  placeFeetAt(at);
  float allowance = kMeetWait;
  const auto apart = [this, &partner] {
    engine::GameObject* other = partner.get();
    // A vanished partner counts as just too far away, so the wait runs out and the meet-up is
    // interrupted in the usual way.
    if (!other) return kMeetDistance + 1.0f;
    const engine::Vec3 a = transform().position();
    const engine::Vec3 b = other->transform().position();
    return std::hypot(a.x - b.x, a.y - b.y);
  };
  while (apart() > kMeetDistance) {
    co_await engine::seconds(kMeetStep);
    allowance -= kMeetStep;
    // Zero still passes: an allowance worth two steps is given up after the third.
    if (allowance < 0.0f) {
      JobInterupted("Exceed meeting time");
      co_return;
    }
  }
  if (!meetupActive) co_return;
  engine::GameObject* other = partner.get();
  auto* mate = other ? other->get<NpcControllerv4>() : nullptr;
  if (mate) mate->setmeetupPressed(&transform());
  meetupReady(other ? &other->transform() : nullptr);
}

void NpcControllerv4::setmeetupPressed(engine::Transform* partner) {
  // Stops this NPC's own wait, so that it cannot time out and interrupt a meeting that has already
  // happened.
  currentMeetUpReservation.stop();
  currentMeetUpReservation = {};
  meetupReady(partner);
}

void NpcControllerv4::meetupReady(engine::Transform* partner) {
  setTargetAlly(partner);
  meetupPressed = true;
}

// ---- Farming -----------------------------------------------------------------------

void NpcControllerv4::setPureFarm(engine::Transform* given, bool /*targetAboss*/) {
  // A dead NPC, or one that would itself be an invalid target, keeps its present job and target.
  if (isDied || IsInvalidTarget(&transform())) return;
  changeJob(NpcJobType::farm);
  setTargetNull();
  // Leaving a job does not stop a running search, so the old one is stopped here before a new one
  // starts.
  farmco.stop();
  farmco = startRoutine(farmSearch(engine::Handle<engine::GameObject>(given ? &given->gameObject() : nullptr)),
                        "farmco");
}

engine::Routine NpcControllerv4::farmSearch(engine::Handle<engine::GameObject> given) {
  // A given target is taken at once and farmPressed is set without looking at the result; the
  // search below sets it only when the target was accepted.
  if (engine::GameObject* t = given.get()) {
    setTargetAlly(&t->transform());
    farmPressed = true;
    co_return;
  }
  while (currentJob == NpcJobType::farm) {
    engine::Transform* found = findFarmTarget();
    // The enemy found is held by handle over the pause, because it may die or be removed
    // meanwhile. The job is checked again after the pause for the same reason: it may have
    // changed.
    engine::Handle<engine::GameObject> pick(found ? &found->gameObject() : nullptr);
    co_await engine::seconds(kFarmRetry);
    if (currentJob != NpcJobType::farm) co_return;
    if (engine::GameObject* t = pick.get(); t && setTargetAlly(&t->transform())) {
      farmPressed = true;
      co_return;
    }
  }
}

engine::Transform* NpcControllerv4::findFarmTarget() {
  const Spawner* spawner = everythingDatabase::i ? everythingDatabase::i->spw.get() : nullptr;
  return spawner ? spawner->getActiveEnemyTarget() : nullptr;
}

// ---- A team fight's combat point ---------------------------------------------------

void NpcControllerv4::toCombatPoint(engine::Vec3 at, engine::Transform* opponent) {
  // The job is left as it is and the routine's handle is not kept, so this walk cannot be stopped
  // through a member as the farm search can.
  startRoutine(combatPoint(at, engine::Handle<engine::GameObject>(opponent ? &opponent->gameObject() : nullptr)),
               "toCombatPoint");
}

engine::Routine NpcControllerv4::combatPoint(engine::Vec3 at, engine::Handle<engine::GameObject> opponent) {
  // The old target is dropped for the walk, and the opponent becomes the target once followPoint
  // is cleared. Leaving a job clears it too, which also ends the wait.
  setTargetNull();
  setFollowPoint(true, at);
  while (followPoint) co_await engine::nextFrame();
  if (engine::GameObject* o = opponent.get()) setTargetAlly(&o->transform());
}

// ---- Hits --------------------------------------------------------------------------

void NpcControllerv4::takeDmgSetTarget(engine::Transform* hitter) {
  // An NPC that already has a valid target does not switch to the new hitter.
  if (!IsInvalidTarget(getTarget())) return;
  // The interruption sets the job to none, which is what lets a busy NPC outside a team reach the
  // last branch and turn on the hitter.
  if (!IsAvailable()) JobInterupted("Got Attacked by someone");
  if (isInTeam()) {
    // A team member answers on its own in two cases: ordered to split and attack while no team
    // fight is on, or assembling in a team without the player. Under other orders the hit gives it
    // no target here.
    const bool split = !team->isInTeamFight() && npcCurrentCommandType == NpcCommandState::splitatk;
    const bool assembling = npcCurrentCommandType == NpcCommandState::assemble && !team->havePlayer;
    if (split || assembling) {
      setPureFarm(hitter);
      setAvailable(false);
    }
    return;
  }
  if (currentJob == NpcJobType::none) {
    setAvailable(false);
    setPureFarm(hitter);
  }
}
