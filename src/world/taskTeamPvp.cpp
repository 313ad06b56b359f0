// The team tournament on the event overlay: the field of eight teams on
// the bracket before the first round, the player's match marked after each
// round and the other matches of the round settled one by one.

#include <functional>
#include <string>
#include <vector>

#include "actors/CharacterControllerv1.h"
#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/SaveLoadSystem.h"
#include "game/everythingDatabase.h"
#include "model/CharacterStats.h"
#include "npc/NpcManager.h"
#include "npc/Team.h"
#include "panels/GameEventUI.h"
#include "world/MapObject.h"
#include "world/TaskEventKinds.h"
#include "world/bracketRounds.h"

using bracketRounds::confirmOnOverlay;
using bracketRounds::kMatchWaitLeast;
using bracketRounds::kMatchWaitMost;
using bracketRounds::onOverlay;
using bracketRounds::population;

namespace {

// The player's team mates' records (the player left out); none outside a team.
std::vector<std::shared_ptr<CharacterStats>> playersMates(PlayerControllerv4& player) {
  std::vector<std::shared_ptr<CharacterStats>> mates;
  // An empty list is a normal answer here; whether a full team is required is decided by
  // checkEventSpecialRequirement.
  if (!player.isInTeam() || !player.team) return mates;
  const NpcManager* manager = NpcManager::current();
  for (Controller2D* c : player.team->getAllTeam()) {
    // The team lists general controllers, and those that are not characters have no stats to offer
    // and are passed over.
    auto* character = dynamic_cast<CharacterControllerv1*>(c);
    const CharacterStats* stats = character ? character->getAttachedStats() : nullptr;
    if (!stats || stats->index == 0) continue;
    // The manager's shared record is kept instead of the raw stats pointer, so the field can own
    // it. A mate the manager does not know is left out.
    if (std::shared_ptr<CharacterStats> record = manager ? manager->getChar(stats->index) : nullptr)
      mates.push_back(std::move(record));
  }
  return mates;
}

// Leader and team are matched by slot, so both lists must keep the same order. The loop stops at
// the shorter one.
void writeField(GameEventUI& ui, const taskTeamPvp& task) {
  for (size_t k = 0; k < task.teamLeader.size() && k < task.sevenTeam.size(); ++k)
    if (task.teamLeader[k]) ui.addTeamCompetitor(*task.teamLeader[k], task.sevenTeam[k], static_cast<int>(k));
}

}  // namespace

// Builds the field only after the base start-up, and offers the way in last, once the map copy
// knows the opponent.
engine::Routine taskTeamPvp::EventStartingUp(std::shared_ptr<MapObject> map) {
  const std::shared_ptr<taskv2> keep = shared_from_this();
  co_await TaskEvent::EventStartingUp(map);
  const engine::Handle<GameEventUI> overlay(GameEventUI::i);
  GameEventUI* ui = overlay.get();
  everythingDatabase* db = everythingDatabase::i;
  if (!ui || !map || !db) co_return;
  const auto copy = bracketRounds::openBracket(*ui, *map);

  PlayerControllerv4* player = db->getPlayer();
  const auto me = player ? std::static_pointer_cast<CharacterStats>(player->getAttachedStats()) : nullptr;
  std::vector<std::shared_ptr<CharacterStats>> mates;
  if (player) mates = playersMates(*player);
  // Starts with the player's index 0 and adds the mates, so that drawCandidates cannot place any
  // of them in an opposing team.
  std::vector<std::int32_t> side{0};
  for (const auto& m : mates) side.push_back(m->index);
  const auto candidates = drawCandidates(population(), side, engine::Random::shared());
  // Checked before team names are taken and the field is built, so a tournament that is called off
  // leaves both untouched.
  if (static_cast<int>(candidates.size()) < kFewestCandidates || !me) {
    engine::Log::error("The team tournament finds " + std::to_string(candidates.size()) + " NPCs for its " +
                       std::to_string(kFewestCandidates) + " places at least; it is called off");
    db->endEvent(false);
    co_return;
  }
  std::vector<int> names;
  // One name per NPC team, in slot order: names[0] goes to the team in slot 1.
  for (int k = 0; k < npcTeamCount; ++k) names.push_back(db->getTeamIndex(false));
  buildField(me, std::move(mates), candidates, names);
  // buildField puts the player in slot 0, so the first opponent is the leader in slot 1. This must
  // follow the build, which fills teamLeader.
  copy->setEventParticipant({teamLeader[1]->index});
  ui->initTournamentBracket();
  ui->openTournamentBracket();
  writeField(*ui, *this);
  co_await bracketRounds::offerEnter();
}

// Shows the player's match on the field as it stood during the round. delayTeamResult replaces
// that field, so the marking has to come first.
void taskTeamPvp::showDelayResult(bool isWin) {
  GameEventUI* ui = GameEventUI::i;
  const int p = playerSlot();
  if (!ui || p < 0 || partnerOf(p) >= static_cast<int>(teamLeader.size())) {
    engine::Log::error("The team tournament's bracket does not hold the player's team; the round's result is shown plainly");
    confirmOnOverlay();
    return;
  }
  ui->setRound(currentRound);
  // The teams are written again because the overlay may have been reopened since the round began.
  writeField(*ui, *this);
  ui->showBracket();
  const int q = partnerOf(p);
  ui->endMatch(isWin ? p : q, isWin ? q : p);
  // Holds slots, not records. Being first in the list, this winner moves to slot 0 in the next
  // round.
  std::vector<int> winners{isWin ? p : q};
  if (isThereNextRound()) {
    if (everythingDatabase* db = everythingDatabase::i)
      db->startRoutine(delayTeamResult(p, std::move(winners)), "delayTeamResult");
  } else {
    confirmOnOverlay();
  }
}

// Takes winners by value, because the coroutine outlives the call that started it and settleOthers
// adds to the list.
engine::Routine taskTeamPvp::delayTeamResult(int playerPos, std::vector<int> winners) {
  const std::shared_ptr<taskv2> keep = shared_from_this();
  onOverlay([](GameEventUI& ui) {
    ui.addButton("none", nullptr);
    ui.disableTeamBracket();
  });
  engine::Random& random = engine::Random::shared();
  const std::vector<match> settled = settleOthers(playerPos, winners, random);
  // The field moves on and is saved before the first wait, so the results are fixed while the
  // overlay still reveals them one by one.
  advance(winners);
  if (everythingDatabase* db = everythingDatabase::i)
    if (SaveLoadSystem* saves = db->saveLoad.get()) saves->saveCurrentEvent();
  for (const match& m : settled) {
    co_await engine::seconds(random.range(kMatchWaitLeast, kMatchWaitMost));
    // These slots belong to the old round, which is why the matches are marked before toNextRound.
    onOverlay([m](GameEventUI& ui) { ui.endMatch(m.winner, m.loser); });
  }
  onOverlay([this](GameEventUI& ui) {
    ui.toNextRound();
    writeField(ui, *this);
  });
  confirmOnOverlay();
}

