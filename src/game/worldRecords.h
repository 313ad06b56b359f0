#pragma once
// The saved forms of the world beside its characters: the chest shop's price
// steps, the yearly shop's stock, the NPCs living on each map, the calendar
// as a day count, the teams, and the map event the player is in.
//
// Written like the character records: members in field order, enumerations
// as their numbers, nothing as null.

#include <cstdint>
#include <optional>
#include <vector>

#include "model/characterRecords.h"
#include "npc/teamData.h"
#include "toolbox/RecordJson.h"
#include "world/MapObject.h"
#include "world/PlayerEvent.h"
#include "world/taskv2.h"

RECORD_JSON(mapObjectData, index, allyInMap)
RECORD_JSON_KEEPS_ORDER(mapObjectData)
RECORD_JSON_KEEPS_ORDER(teamData)

// How one price step of a chest is paid: by watching adverts, with gold, or
// through the store.
enum class premiumType : std::int32_t { ad = 0, gold = 1, iap = 2 };

struct premiumCost {
  premiumType pType = premiumType::ad;
  std::int64_t amount = 0;
  std::int64_t currentAmount = 0;
};
RECORD_JSON(premiumCost, pType, amount, currentAmount)
RECORD_JSON_KEEPS_ORDER(premiumCost)

// The price steps of one chest.
struct chestPriceData {
  std::vector<premiumCost> cost;
};
RECORD_JSON(chestPriceData, cost)
RECORD_JSON_KEEPS_ORDER(chestPriceData)

// The yearly shop's stock and the year it was made for.
struct anualShopData {
  std::vector<itemData> data;
  std::int32_t currentYear = 0;
};
RECORD_JSON(anualShopData, data, currentYear)
RECORD_JSON_KEEPS_ORDER(anualShopData)

// Maps, calendar and shops. `time` is the calendar as a day count (see
// WorldTime::toSave).
struct MapAndTimeSave {
  MapAndTimeSave() = default;
  MapAndTimeSave(bool firstTopup, anualShopData yearly, std::vector<mapObjectData> maps, std::int64_t days,
                 std::vector<chestPriceData> chests)
      : chestD(std::move(chests)), anual(std::move(yearly)), mapData(std::move(maps)), time(days),
        firstTimeTopup(firstTopup) {}

  std::vector<chestPriceData> chestD;
  anualShopData anual;
  std::vector<mapObjectData> mapData;
  std::int64_t time = 0;
  bool firstTimeTopup = false;
};
RECORD_JSON(MapAndTimeSave, chestD, anual, mapData, time, firstTimeTopup)
RECORD_JSON_KEEPS_ORDER(MapAndTimeSave)

// One team of a team tournament: member NPC indices, name, the player's team.
struct teamPvpTeamData {
  teamPvpTeamData() = default;
  teamPvpTeamData(std::vector<std::int32_t> members, std::int32_t name, bool isPlayer)
      : mem(std::move(members)), nameIndex(name), player(isPlayer) {}

  std::vector<std::int32_t> mem;
  std::int32_t nameIndex = 0;
  bool player = false;
};
RECORD_JSON(teamPvpTeamData, mem, nameIndex, player)
RECORD_JSON_KEEPS_ORDER(teamPvpTeamData)

class TaskEvent;

// The map event the player is in: the referee, the tournament's leaders or
// fighters and its teams (by character index), the kind, the round, the
// stage, the chosen level, and whether the player is in a round and won the
// last one.
struct eventData {
  eventData() = default;
  // With no task only the flag is kept.
  eventData(bool isInEvent, const TaskEvent* task);
  // Sets the task's fields, then its stage through its stage change (so the
  // stage's lines and outcome are taken); a tournament gets its leaders,
  // fighters and teams back from the NPC records. A duel tournament that
  // names a character the population does not hold is not restored (an
  // error line, the task untouched): false, and the caller drops the saved
  // event.
  [[nodiscard]] bool loadInto(TaskEvent& task) const;
  // The first character index of a saved tournament (a duel's fighters, a
  // team tournament's leaders and members) that the population does not
  // hold; none when it holds them all (or for other events).
  std::optional<std::int32_t> missingCharacter() const;

  bool inEvent = false;
  std::int32_t ownerIndex = 0;
  std::vector<std::int32_t> leader;
  std::vector<teamPvpTeamData> teamData;
  PlayerEvent eType = PlayerEvent::none;
  std::int32_t currentRound = 0;
  eventStage stage = eventStage::notyet;
  std::int32_t chosenLv = 0;
  bool entered = false;
  bool justWon = false;
};
RECORD_JSON(eventData, inEvent, ownerIndex, leader, teamData, eType, currentRound, stage, chosenLv, entered, justWon)
RECORD_JSON_KEEPS_ORDER(eventData)

// The running event and the events already held this year.
struct eventSaveData {
  eventSaveData() = default;
  eventSaveData(::eventData running, std::vector<std::int32_t> done)
      : eventData(std::move(running)), doneEventData(std::move(done)) {}

  ::eventData eventData;
  std::vector<std::int32_t> doneEventData;
};
RECORD_JSON(eventSaveData, eventData, doneEventData)
RECORD_JSON_KEEPS_ORDER(eventSaveData)
