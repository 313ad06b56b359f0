/*
 * Turns the running map event into a record that names characters by index, and fills a live task
 * from it again. The eventData constructor reads the task; loadInto first asks missingCharacter
 * whether a tournament can be restored whole, then writes to the task its caller provides. Indexes
 * are resolved through the current NpcManager, so the population has to be in place before a
 * tournament is loaded.
 */
#include "game/worldRecords.h"

#include <optional>

#include "engine/core/Log.h"
#include "model/CharacterStats.h"
#include "npc/NpcManager.h"
#include "world/TaskEventKinds.h"

namespace {

// Null entries are skipped, so the result can be shorter than the list given.
std::vector<std::int32_t> indexesOf(const std::vector<std::shared_ptr<CharacterStats>>& characters) {
  std::vector<std::int32_t> indexes;
  for (const auto& c : characters)
    if (c) indexes.push_back(c->index);
  return indexes;
}

// The records of the indexes; an index no character has is left out, with an
// error line.
std::vector<std::shared_ptr<CharacterStats>> charactersOf(const std::vector<std::int32_t>& indexes) {
  std::vector<std::shared_ptr<CharacterStats>> characters;
  const NpcManager* npcs = NpcManager::current();
  for (std::int32_t index : indexes) {
    std::shared_ptr<CharacterStats> c = npcs ? npcs->getChar(index) : nullptr;
    if (!c) {
      engine::Log::error("the saved event names character " + std::to_string(index) + ", who is not there");
      continue;
    }
    characters.push_back(std::move(c));
  }
  return characters;
}

// The first of the indexes that no character of the population has.
std::optional<std::int32_t> firstMissing(const std::vector<std::int32_t>& indexes) {
  // Without a population the first index of the list counts as missing; an empty list has none
  // missing. For indexes 4, 9, 7 with 4 alone present, the answer is 9.
  const NpcManager* npcs = NpcManager::current();
  for (std::int32_t index : indexes)
    if (!npcs || !npcs->getChar(index)) return index;
  return std::nullopt;
}

}  // namespace

eventData::eventData(bool isInEvent, const TaskEvent* task) : inEvent(isInEvent) {
  if (!task) return;
  justWon = task->justWon;
  stage = task->currentState;
  chosenLv = task->chosenLv;
  entered = task->entered;
  ownerIndex = task->ownerIndex;
  eType = task->eventType;
  currentRound = task->currentRound;
  if (eType == PlayerEvent::teamFightTournament) {
    if (const auto* tour = dynamic_cast<const taskTeamPvp*>(task)) {
      leader = indexesOf(tour->teamLeader);
      for (const teamPvpTeam& team : tour->sevenTeam) teamData.emplace_back(indexesOf(team.mem), team.nameIndex, team.player);
    }
  } else if (eType == PlayerEvent::pvpFightTournament) {
    // A duel tournament stores its fighters in `leader`, so the kind decides how that list is read
    // back.
    if (const auto* tour = dynamic_cast<const taskPvpTour*>(task)) leader = indexesOf(tour->participants);
  }
}

std::optional<std::int32_t> eventData::missingCharacter() const {
  if (eType == PlayerEvent::pvpFightTournament) return firstMissing(leader);
  if (eType != PlayerEvent::teamFightTournament) return std::nullopt;
  // Leaders are checked before team members, so a missing leader is the one reported.
  if (const std::optional<std::int32_t> gone = firstMissing(leader)) return gone;
  for (const teamPvpTeamData& team : teamData)
    if (const std::optional<std::int32_t> gone = firstMissing(team.mem)) return gone;
  return std::nullopt;
}

bool eventData::loadInto(TaskEvent& task) const {
  // A bracket missing a fighter or a team member would be odd: the saved tournament is dropped whole.
  if (const std::optional<std::int32_t> gone = missingCharacter()) {
    engine::Log::error("the saved tournament names character " + std::to_string(*gone) +
                       ", who is not in the population; the saved event is dropped");
    return false;
  }
  task.justWon = justWon;
  task.entered = entered;
  task.currentRound = currentRound;
  task.ownerIndex = ownerIndex;
  task.chosenLv = chosenLv;
  // The plain fields are set first, so the stage change works with the saved values. The
  // tournament lists follow it, so whatever it does to them is replaced by the saved ones.
  task.changeStage(stage);
  if (eType == PlayerEvent::teamFightTournament) {
    // The kind itself is not written to the task: the caller must supply one of the matching
    // class, or the cast fails and its lists stay as they are.
    if (auto* tour = dynamic_cast<taskTeamPvp*>(&task)) {
      tour->teamLeader = charactersOf(leader);
      // The teams are appended below, so those the task already holds have to go first.
      tour->sevenTeam.clear();
      for (const teamPvpTeamData& team : teamData)
        tour->sevenTeam.emplace_back(charactersOf(team.mem), team.nameIndex, team.player);
    }
  } else if (eType == PlayerEvent::pvpFightTournament) {
    if (auto* tour = dynamic_cast<taskPvpTour*>(&task)) tour->participants = charactersOf(leader);
  }
  return true;
}
