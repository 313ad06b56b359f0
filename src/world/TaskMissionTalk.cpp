// Missions: the lines, their placeholder values, accepting and handing in.
#include <algorithm>

#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "model/enemyData.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "model/CharacterStats.h"
#include "model/ItemDatabase.h"
#include "model/Things.h"
#include "npc/NpcControllerv4.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolTables.h"
#include "toolbox/StaticToolText.h"
#include "world/MapObject.h"
#include "world/TaskMission.h"
#include "world/missionLinks.h"

namespace {

using DictPtr = std::shared_ptr<TaskDict>;

// A character without an appearance counts as gender 0.
std::string genderOf(const CharacterStats& c) { return std::to_string(c.appearance ? c.appearance->gender : 0); }

// "Lv12 " (or only " " on a level-0 map when `levelAlways` is off), then the map's name.
std::string mapPrefix(const MapObject& m, bool levelAlways) {
  return (levelAlways || m.level != 0 ? "Lv" + std::to_string(m.level) : std::string()) + " ";
}

// Writes the "unknown" text of table "UI" as the location, so that a
// caller waiting for it never waits for ever.
void unknownLocation(const DictPtr& dict) {
  // The callback holds its own share of the dictionary, which therefore outlives the caller if the
  // text comes late.
  StaticTool::setLocalOnText("UI", "unknown", [dict](const std::string& text) { (*dict)["location"] = text; });
}

// The maps' names, each as "Lv<level> <name>" in its level's colour followed
// by `after`, joined by `between` into "location" once every name is back.
void fillLocation(const DictPtr& dict, const std::vector<std::int32_t>& mapIndexes, const std::string& after,
                  const std::string& between, bool levelAlways) {
  // Indexes without a map are dropped first, so that the count below covers only names that are
  // really looked up.
  std::vector<std::shared_ptr<MapObject>> found;
  for (std::int32_t index : mapIndexes)
    if (std::shared_ptr<MapObject> m = missionLinks::map(index)) found.push_back(std::move(m));
  if (found.empty()) {
    unknownLocation(dict);
    return;
  }
  // Shared by the callbacks of one call. Each writes its own slot of `parts`, so the names keep
  // the order of the maps whatever order the answers come in.
  struct pending {
    std::vector<std::string> parts;
    size_t missing = 0;
  };
  auto names = std::make_shared<pending>();
  names->parts.resize(found.size());
  // The full count is set before the first lookup: counting up inside the loop would let a
  // callback that answers at once reach 0 and write an incomplete location.
  names->missing = found.size();
  for (size_t n = 0; n < found.size(); ++n) {
    const MapObject& m = *found[n];
    const std::string prefix = mapPrefix(m, levelAlways);
    const std::string colour = StaticTool::getStringLvColor(m.level);
    StaticTool::setLocalOnText("map", m.mapName, [dict, names, n, prefix, colour, after, between](const std::string& text) {
      names->parts[n] = StaticTool::coloring(prefix + text, colour) + after;
      // Only the last name to arrive writes "location", so its presence in the dictionary means
      // that the whole list is ready. Colouring aside, maps A and B of levels 3 and 5 joined by ",
      // " read "Lv3 A, Lv5 B".
      if (--names->missing != 0) return;
      std::string joined;
      for (size_t k = 0; k < names->parts.size(); ++k) joined += (k ? between : std::string()) + names->parts[k];
      (*dict)["location"] = joined;
    });
  }
}

void fillKillEnemy(const DictPtr& dict, const killpickSubMission& s) {
  const enemyData* kind = missionLinks::enemy(s.targetIndex);
  // Both keys are still filled for an unknown kind, since "wait" is already "true" and the caller
  // needs "target" and "location" to go on.
  if (!kind) {
    engine::Log::error("A mission hunts enemy " + std::to_string(s.targetIndex) + ", which the enemy table lacks");
    (*dict)["target"] = "x" + std::to_string(s.targetAmount);
    unknownLocation(dict);
    return;
  }
  const std::string amount = "x" + std::to_string(s.targetAmount);
  StaticTool::setLocalOnText("enemy", kind->enemyName, [dict, amount](const std::string& text) {
    (*dict)["target"] = StaticTool::coloring(text, StaticTool::atkColor) + amount;
  });
  // A kind without homes passes an empty list, which ends in the "unknown" text.
  fillLocation(dict, kind->location.value_or(std::vector<std::int32_t>{}), "", ", ", true);
}

// Works like fillKillEnemy, but the location comes from the item database's maps for the material,
// and both the amount and each map name carry a trailing comma.
void fillPick(const DictPtr& dict, const killpickSubMission& s) {
  const std::shared_ptr<Things> material = s.getTargetMaterial();
  const std::string amount = "x" + std::to_string(s.targetAmount) + ", ";
  if (!material) {
    (*dict)["target"] = amount;
    unknownLocation(dict);
    return;
  }
  StaticTool::setLocalOnText("Item", material->itemName, [dict, amount](const std::string& text) {
    (*dict)["target"] += StaticTool::coloring(text, StaticTool::atkColor) + amount;
  });
  const ItemDatabase* items = missionLinks::items();
  const std::vector<std::int32_t>* where = items ? items->getMapOfThing(s.targetMaterial()) : nullptr;
  fillLocation(dict, where ? *where : std::vector<std::int32_t>{}, ", ", " ", true);
}

// The target is pinned to the mission's map: it stays there, and moves
// there from wherever it lived, so the guide finds it where it points.
void pinCharacter(CharacterStats& target, std::int32_t mapIndex) {
  // The old home is left while currentMap still names it; the assignment at the end would lose
  // track of where to remove the character from.
  if (target.currentMap != mapIndex)
    if (std::shared_ptr<MapObject> from = missionLinks::map(target.currentMap)) from->removeAlly(target.index);
  if (std::shared_ptr<MapObject> to = missionLinks::map(mapIndex)) {
    const std::vector<std::int32_t>& residents = to->getAllyList();
    // Lines can be filled more than once, so the character is added only when it is not yet among
    // the residents.
    if (std::find(residents.begin(), residents.end(), target.index) == residents.end()) to->addAlly(target.index);
  }
  target.stayInMap = true;
  target.currentMap = mapIndex;
}

void fillKillCharacter(const DictPtr& dict, const killpickSubMission& s) {
  const std::shared_ptr<CharacterStats> target = missionLinks::character(s.targetIndex);
  if (!target) {
    engine::Log::error("A mission names character " + std::to_string(s.targetIndex) + ", who is not in the population");
    (*dict)["target"] = "";
    unknownLocation(dict);
    return;
  }
  (*dict)["target"] = target->characterName;
  (*dict)["pronounce"] = genderOf(*target);
  // Filling this line changes the world and not just the text: the character is moved before its
  // location is given, so the map named is the one where it now lives.
  pinCharacter(*target, s.mapIndex);
  fillLocation(dict, {s.mapIndex}, "", ", ", true);
}

// "wait" is set before the lookups start. Each of the three fillers then sees to both "target" and
// "location", also when its record is missing; a new kind has to do the same or the caller waits
// on.
void fillSubMission(const DictPtr& dict, const killpickSubMission& s) {
  (*dict)["wait"] = "true";
  switch (s.subMType) {
    case killpickSubType::killEnemy: fillKillEnemy(dict, s); return;
    case killpickSubType::pick: fillPick(dict, s); return;
    case killpickSubType::killCharacter: fillKillCharacter(dict, s); return;
  }
}

}  // namespace

// The pointer leads into this mission, so it is good only while the mission lives. The made-up
// talk is rebuilt, with a new random line where one is drawn, on each call that needs it; callers
// should fetch it once per talk.
const Dialog* TaskMission::getDialog() const {
  if (interactiontype != interactionType::reward) return &dialog;
  if (completeDialog.getSize() > 0) return &completeDialog;
  // The list opens with an empty entry and the thanks follow as the second one; a delivery keeps
  // the empty entry alone.
  std::vector<std::string> lines{""};
  switch (mType) {
    case MissionType::lv: lines.push_back("completelv" + std::to_string(engine::Random::shared().range(0, 2))); break;
    case MissionType::killpick:
      lines.push_back("completemission" + std::to_string(engine::Random::shared().range(0, 5)));
      break;
    case MissionType::delivery: break;
    default: lines.push_back("completem"); break;
  }
  madeCompleteDialog_.setList(std::move(lines));
  return &madeCompleteDialog_;
}

bool TaskMission::needNewDict(int line) const { return line >= missionDialogStartLine; }

// This is a copy of what is known at the return. Names that arrive later go into the shared map of
// fillDict and do not reach it, so a caller that has to wait needs fillDict.
TaskDict TaskMission::getDict(int line) const { return *fillDict(line); }

std::shared_ptr<TaskDict> TaskMission::fillDict(int line) const {
  auto dict = std::make_shared<TaskDict>();
  const int k = line - missionDialogStartLine;
  if (mType != MissionType::delivery && needNewDict(line) && k < static_cast<int>(kpSetting.subMission.size())) {
    if (mType == MissionType::killpick) fillSubMission(dict, kpSetting.subMission[static_cast<size_t>(k)]);
    return dict;
  }
  (*dict)["wait"] = "false";
  const std::shared_ptr<CharacterStats> giver = getDistributor();
  const std::shared_ptr<CharacterStats> receiver = getRewardGiver();
  (*dict)["owner"] = StaticTool::coloring(giver ? giver->characterName : std::string(), StaticTool::atkColor);
  (*dict)["ownerpronounce"] = giver ? genderOf(*giver) : "0";
  (*dict)["target"] = StaticTool::coloring(receiver ? receiver->characterName : std::string(), StaticTool::atkColor);
  (*dict)["pronounce"] = receiver ? genderOf(*receiver) : "0";
  // The receiver's name is already in, so the wait is for the location alone. It is read from
  // currentMap at this moment, and a level-0 map is shown without its level.
  if (mType == MissionType::delivery) {
    (*dict)["wait"] = "true";
    if (receiver)
      fillLocation(dict, {receiver->currentMap}, "", ", ", false);
    else
      unknownLocation(dict);
  }
  return dict;
}

TalkOutcome TaskMission::endTaskTalkingYes(parentController2D* speaker, PlayerControllerv4* player) {
  // Only an NpcControllerv4 has an offer to withdraw; for another speaker, or none, the cast gives
  // null and the step is skipped.
  if (auto* npc = dynamic_cast<NpcControllerv4*>(speaker)) npc->RemoveMission(*this);
  taken = true;
  if (player) {
    // The player shares this very object when a shared_ptr owns it, so progress is kept in one
    // place. Otherwise a copy is handed over, made after `taken` is set.
    std::shared_ptr<TaskMission> self = std::dynamic_pointer_cast<TaskMission>(weak_from_this().lock());
    if (!self) self = std::static_pointer_cast<TaskMission>(copy());
    player->takeTask(self);
  }
  return {true, true};
}

void TaskMission::rewarding(parentController2D* speaker, PlayerControllerv4* player) {
  // Set before takeReward below is given the reward, and also when there is no player.
  reward.rewardGiver = getRewardGiver();
  auto* npc = dynamic_cast<NpcControllerv4*>(speaker);
  if (npc) npc->RemoveMission(*this);
  if (!player) return;
  if (mType == MissionType::killpick)
    for (killpickSubMission& s : kpSetting.subMission) {
      if (s.subMType != killpickSubType::pick) continue;
      // The progress starts again from 0 even if no stack is found to take from.
      s.resetSubMission();
      // The material serves as the pattern to find the player's own stack by; targetAmount is
      // taken from that stack, not everything held.
      if (std::shared_ptr<Things> material = s.getTargetMaterial())
        if (player->stats)
          if (std::shared_ptr<Things> stack = player->stats->findStack(*material))
            player->removeItem(stack, s.targetAmount, true);
    }
  // Comes last, once the materials have been given up. `npc` is null here when the speaker is not
  // an NpcControllerv4.
  player->takeReward(*this, reward, npc);
}
