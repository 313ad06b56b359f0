// The table of teams that outlives map changes, keyed by each team's leader.
#include "engine/core/Log.h"
#include "npc/NpcManager.h"
#include "npc/Team.h"

// Files the record under its leader, replacing an earlier one of the same leader. Invalid records
// are ignored.
void NpcManager::addTeam(const teamData& record) {
  if (!record.isValid()) return;
  if (!teamTable) teamTable.emplace();
  (*teamTable)[record.leader] = record;
}

// previousIndex is the key the team was filed under so far. When the lead passes from 4 to 7,
// "leaderchange" erases entry 4 and the new record goes in under 7. A null team just erases the
// old entry.
void NpcManager::modifyTeam(std::int32_t previousIndex, const Team* team, const std::string& action) {
  if (!teamTable) teamTable.emplace();
  if (!team) {
    teamTable->erase(previousIndex);
    return;
  }
  const teamData record(*team);
  if (action == "leaderchange" || action == "disband") teamTable->erase(previousIndex);
  if (action == "disband") return;
  if (record.isValid()) (*teamTable)[record.leader] = record;
  else teamTable->erase(previousIndex);
}

void NpcManager::LoadAllTeam(const std::vector<teamData>& list) {
  teamTable.emplace();
  // npcDatabase must be filled before the teams are loaded: with 50 records, only indices 0 to 49
  // are accepted. One unknown member drops the whole team.
  const int population = static_cast<int>(npcDatabase.size());
  const auto known = [population](std::int32_t index) { return index >= 0 && index < population; };
  for (const teamData& record : list) {
    bool whole = known(record.leader);
    for (std::int32_t member : record.teamMem) whole = whole && known(member);
    if (!whole) {
      engine::Log::error("a saved team led by " + std::to_string(record.leader) +
                         " names a character outside the population; it is dropped");
      continue;
    }
    addTeam(record);
  }
}

std::vector<teamData> NpcManager::getAllValidTeam() const {
  std::vector<teamData> valid;
  if (!teamTable) return valid;
  for (const auto& [leader, record] : *teamTable)
    if (record.isValid()) valid.push_back(record);
  return valid;
}
