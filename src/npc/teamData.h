#pragma once
// The saved form of one team: its leader and members by character index and
// the number of its name.

#include <cstdint>
#include <vector>

#include "toolbox/RecordJson.h"

class Team;

struct teamData {
  std::vector<std::int32_t> teamMem;
  std::int32_t leader = -1;
  std::int32_t teamNameIndex = -1;

  teamData() = default;
  // The team's leader, its members in order (those still present) and its name.
  explicit teamData(const Team& team);
  // A leader and at least one member.
  bool isValid() const { return leader >= 0 && !teamMem.empty(); }
};
RECORD_JSON(teamData, teamMem, leader, teamNameIndex)
