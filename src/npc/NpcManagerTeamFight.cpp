// Team fights: two teams on fresh sides, first opponents handed out, idle
// fighters given new ones whenever a team changes or every 2 s, and the
// result (the two leaders as loser and winner) handed to the duel's end.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "actors/CharacterControllerv1.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/everythingDatabase.h"
#include "model/Stats.h"
#include "model/StatsObject.h"
#include "npc/NpcControllerv4.h"
#include "npc/NpcManager.h"
#include "npc/Team.h"
#include "toolbox/StaticToolFormulas.h"
#include "toolbox/StaticToolHelpers.h"
#include "world/DialogManagerv2.h"
#include "world/MapManager.h"

namespace {

// Idle fighters are looked at again this often while nothing changes.
constexpr float kRetargetEvery = 2.0f;

using Fighters = std::vector<engine::Handle<CharacterControllerv1>>;

float healthOf(CharacterControllerv1* c) {
  StatsObject* holder = c ? c->getStats() : nullptr;
  const Stats* s = holder ? holder->getStats() : nullptr;
  return s ? s->getcurrenthp() : 0.0f;
}

// The leader, then the members.
Fighters fightersOf(Team& team) {
  Fighters out;
  for (Controller2D* c : team.getAllTeam())
    if (auto* character = dynamic_cast<CharacterControllerv1*>(c)) out.emplace_back(character);
  return out;
}

bool hasNoTarget(CharacterControllerv1* c) { return c->IsInvalidTarget(c->getTarget()); }

float distanceBetween(const engine::Transform& a, const engine::Transform& b) {
  const engine::Vec3 p = a.position();
  const engine::Vec3 q = b.position();
  return std::hypot(p.x - q.x, p.y - q.y);
}

void setFormation(bool show) {
  everythingDatabase* central = everythingDatabase::i;
  if (MapManager* maps = central ? central->map.get() : nullptr) maps->setFormation(show);
}

}  // namespace

void NpcManager::setTeamFight(std::shared_ptr<Team> s, std::shared_ptr<Team> e,
                              const StaticTool::ControllerTypePair& sides) {
  if (!s || !e) return;
  cancelDecisions();
  isAssigning = false;
  const bool playerIn = s->containsPlayer() || e->containsPlayer();
  if (playerIn) setFormation(true);
  pt = std::move(s);
  et = std::move(e);
  if (et->containsPlayer() && !pt->containsPlayer()) std::swap(pt, et);
  pt->setTeamController(sides.x);
  et->setTeamController(sides.y);
  teamFightCo.stop();
  teamFightRuns_ = true;
  teamFightCo = startRoutine(teamFight(pt, et, playerIn), "teamFight");
}

namespace {

// The one of the attackers of `target` nearest to it (of two as near, the later).
CharacterControllerv1* nearestAttacker(const std::vector<engine::Handle<NpcControllerv4>>& attackers,
                                       const engine::Transform& target) {
  CharacterControllerv1* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (const auto& h : attackers) {
    NpcControllerv4* a = h.get();
    if (!a) continue;
    const float d = distanceBetween(a->transform(), target);
    if (d <= bestDistance) {
      bestDistance = d;
      best = a;
    }
  }
  return best;
}

// Every idle fighter of `idle` turns on the nearest of its attackers, or
// else on the q-th of `foes` (q its place among the idle ones).
void giveOpponents(subTeamManager& groups, const std::vector<CharacterControllerv1*>& idle, const Fighters& foes) {
  std::vector<CharacterControllerv1*> present;
  for (const auto& h : foes)
    if (CharacterControllerv1* c = h.get()) present.push_back(c);
  for (size_t q = 0; q < idle.size(); ++q) {
    CharacterControllerv1* fighter = idle[q];
    CharacterControllerv1* opponent = nullptr;
    if (const auto* attackers = groups.isTargetedBy(&fighter->transform()); attackers && !attackers->empty())
      opponent = nearestAttacker(*attackers, fighter->transform());
    if (!opponent && !present.empty()) opponent = present[q % present.size()];
    if (opponent) fighter->setTargetAlly(&opponent->transform());
  }
}

}  // namespace

engine::Routine NpcManager::teamFight(std::shared_ptr<Team> ours, std::shared_ptr<Team> theirs,
                                      bool playerInTeamFight) {
  // A fight does not start in the middle of a talk's transition.
  while (DialogManagerv2::ins && DialogManagerv2::ins->inTransit) co_await engine::nextFrame();
  ours->startTeamFight();
  theirs->startTeamFight();

  // First opponents, the healthiest first (equal health: team order).
  pController = fightersOf(*ours);
  eController = fightersOf(*theirs);
  const auto healthiest = [](const auto& a, const auto& b) { return healthOf(a.get()) > healthOf(b.get()); };
  std::stable_sort(pController.begin(), pController.end(), healthiest);
  std::stable_sort(eController.begin(), eController.end(), healthiest);
  const size_t n = pController.size();
  const size_t m = eController.size();
  // The player against a single enemy is left to find each other.
  if (n >= 1 && m >= 1 && (m >= 2 || !playerInTeamFight)) {
    for (size_t t = 0; t < m; ++t) {
      CharacterControllerv1* own = pController[t % n].get();
      CharacterControllerv1* other = eController[t].get();
      if (!own || !other) continue;
      auto* otherNpc = dynamic_cast<NpcControllerv4*>(other);
      if (own->isPlayer || !otherNpc) {
        other->setTargetAlly(&own->transform());
        continue;
      }
      const engine::Vec3 at = StaticTool::getRandomWalkablePosInScene();
      otherNpc->toCombatPoint(at, &own->transform());
      if (auto* ownNpc = dynamic_cast<NpcControllerv4*>(own))
        ownNpc->toCombatPoint(at, &other->transform());
      else
        own->setTargetAlly(&other->transform());
    }
  }

  int seenOurs = ours->teamCount();
  int seenTheirs = theirs->teamCount();
  while (ours->teamFightable() && theirs->teamFightable()) {
    float countdown = kRetargetEvery;
    bool over = false;
    while (true) {
      co_await engine::nextFrame();
      if (ours->teamCount() != seenOurs || theirs->teamCount() != seenTheirs) break;
      if (!ours->teamFightable() || !theirs->teamFightable()) {
        over = true;
        break;
      }
      countdown -= engine::Time::deltaTime();
      if (countdown < 0.0f) break;
    }
    if (over) break;

    // Re-targeting, a frame later.
    co_await engine::nextFrame();
    pController = fightersOf(*ours);
    eController = fightersOf(*theirs);
    seenOurs = ours->teamCount();
    seenTheirs = theirs->teamCount();
    std::vector<CharacterControllerv1*> idleEnemies;
    for (const auto& h : eController)
      if (CharacterControllerv1* c = h.get(); c && hasNoTarget(c)) idleEnemies.push_back(c);
    giveOpponents(steamManager, idleEnemies, pController);
    // Under assemble, focusatk and the other orders our fighters keep the
    // targets their command gives.
    const NpcCommandState order = ours->command;
    if (order == NpcCommandState::noteam || order == NpcCommandState::idle || order == NpcCommandState::splitatk) {
      std::vector<CharacterControllerv1*> idleOurs;
      for (const auto& h : pController)
        if (CharacterControllerv1* c = h.get(); c && !c->isPlayer && hasNoTarget(c)) idleOurs.push_back(c);
      giveOpponents(steamManager, idleOurs, eController);
    }
  }

  // The side with more members left wins; on equal counts the enemies win
  // while their leader lives.
  auto* ourLeader = dynamic_cast<CharacterControllerv1*>(ours->leaderController.get());
  auto* theirLeader = dynamic_cast<CharacterControllerv1*>(theirs->leaderController.get());
  const int ourMembers = ours->memberCount();
  const int theirMembers = theirs->memberCount();
  bool weLose = theirMembers > ourMembers;
  if (theirMembers == ourMembers) weLose = theirLeader && healthOf(theirLeader) > 0.0f;
  CharacterControllerv1* loser = weLose ? ourLeader : theirLeader;
  CharacterControllerv1* winner = weLose ? theirLeader : ourLeader;
  pvpEnd(loser, winner, false, false);
  // Whatever the duel's end did, both teams are out of the fight now, the
  // formation goes and the decisions start again.
  if (ours->inTeamFight) ours->endTeamFight();
  if (theirs->inTeamFight) theirs->endTeamFight();
  if (playerInTeamFight) setFormation(false);
  teamFightRuns_ = false;
  StartAssigningNPC();
}
