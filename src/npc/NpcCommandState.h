#pragma once
// The commands a team leader gives its members, in their stored order.

#include <cstdint>
#include <string>

enum class NpcCommandState : std::int32_t {
  noteam = 0,
  idle = 1,
  assemble = 2,
  splitatk = 3,
  focusatk = 4,
  cultivate = 5,
  leader = 6,
  splitOnce = 7,
  breakthrough = 8,
};

// The command's name, which is also its key in the "combat" table.
std::string commandName(NpcCommandState s);
