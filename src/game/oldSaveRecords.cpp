/*
 * Turns live character objects into the plain records of a save and back: the pets into a list,
 * the player's position to and from JSON, and the player's stats to and from a flat record.
 * PlayerData's constructor and ApplyTo expand the same field list, so a field added there is
 * copied in both directions.
 */
#include "game/oldSaveRecords.h"

#include "characters/PetStats.h"
#include "characters/PlayerStats.h"
#include "engine/core/Log.h"
#include "model/buffv2.h"
#include "world/TaskMission.h"

petSaveData::petSaveData(const std::vector<std::shared_ptr<PetStats>>& pets) {
  // Null pets are left out, so the record can be shorter than the list and its positions need not
  // match.
  for (const auto& pet : pets)
    if (pet) petData.push_back(pet->toPetData());
}

// ---- PlayerPosition: the position as an object {x, y, z} ---------------------------

template <StaticTool::jsonKind Json>
void to_json(Json& j, const PlayerPosition& p) {
  j = Json::object();
  Json pos = Json::object();
  pos["x"] = p.currentPosInMap[0];
  pos["y"] = p.currentPosInMap[1];
  pos["z"] = p.currentPosInMap[2];
  j["currentPosInMap"] = std::move(pos);
  j["mapObjectIndex"] = p.mapObjectIndex;
}
RECORD_JSON_BY_HAND_WRITERS(PlayerPosition)

void from_json(const nlohmann::json& j, PlayerPosition& p) {
  StaticTool::requireObject(j, "PlayerPosition");
  // A record without currentPosInMap leaves the position p already holds; one that has it must
  // hold an object.
  if (const auto pos = j.find("currentPosInMap"); pos != j.end()) {
    StaticTool::requireObject(*pos, "currentPosInMap");
    StaticTool::readField(*pos, "x", p.currentPosInMap[0]);
    StaticTool::readField(*pos, "y", p.currentPosInMap[1]);
    StaticTool::readField(*pos, "z", p.currentPosInMap[2]);
  }
  StaticTool::readField(j, "mapObjectIndex", p.mapObjectIndex);
}

// ---- PlayerData ---------------------------------------------------------------------

// The fields the flat record shares with the player's stats, by name and type.
#define PLAYER_DATA_SHARED_FIELDS(X)                                                                             \
  X(characterName) X(lv) X(innate) X(age) X(canBreakThrough) X(currentHp) X(currentKi) X(index) X(buffList)      \
  X(freePoint) X(lvupexp) X(rebornKi) X(rebornNum) X(yearMinus) X(justDied) X(stayInMap) X(appearance)           \
  X(isStaticNpc) X(currentMap) X(isNpc) X(gen) X(breakthoughable) X(gold) X(ownmerit) X(gold1) X(daoPoint)       \
  X(teamName) X(teamIndex) X(taskinv) X(tutorialSection) X(properties) X(playerControlData) X(Merit) X(UpdateCCD) \
  X(justReborn)

namespace {
// Copies a field only when both sides have it with the same type; the
// build checks the list above against the two classes.
template <class To, class From>
void copyShared(To& to, const From& from) {
  // Without this check an assignment between, say, float and int would compile and quietly lose
  // the fraction in a save.
  static_assert(std::is_same_v<To, From>, "a shared field differs in type");
  to = from;
}
}  // namespace

PlayerData::PlayerData(const PlayerStats* stats) {
  // Without stats the record keeps its default values.
  if (!stats) return;
// Expands once for each listed name, so X(lv) becomes copyShared(lv, stats->lv).
#define PD_FROM(f) copyShared(f, stats->f);
  PLAYER_DATA_SHARED_FIELDS(PD_FROM)
#undef PD_FROM
}

// Writes the listed fields over the target's; whatever isn't in the list keeps its value. A null
// target is logged and nothing is written.
void PlayerData::ApplyTo(PlayerStats* target) const {
  if (!target) {
    engine::Log::error("PlayerStats target is null!");
    return;
  }
#define PD_TO(f) copyShared(target->f, f);
  PLAYER_DATA_SHARED_FIELDS(PD_TO)
#undef PD_TO
}
