#pragma once
// What an NPC has done with the player this year: a duel, a gift. Both are
// forgotten at every year's end.

#include "toolbox/RecordJson.h"

struct talkWithPlayerData {
  bool pvp = false;
  bool give = false;

  void reset() {
    pvp = false;
    give = false;
  }
};
RECORD_JSON(talkWithPlayerData, pvp, give)
RECORD_JSON_KEEPS_ORDER(talkWithPlayerData)
