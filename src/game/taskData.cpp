/*
 * Converts held missions and their rewards between live objects and saved records, and those
 * records to and from JSON. Saving goes from TaskMission through taskData, with rewardData and
 * rewardItemData nested in it, to JSON; loading runs the other way and ends in toTaskMission. That
 * last step takes main missions from the central object's main line and reward givers from the
 * current NpcManager, so both must be filled before it runs.
 */
#include "game/taskData.h"

#include "engine/core/Log.h"
#include "game/everythingDatabase.h"
#include "model/CharacterStats.h"
#include "model/Things.h"
#include "npc/NpcManager.h"
#include "skills/atk.h"

namespace {

// An optional part: the record, or an empty object when there is none.
template <class Json, class T>
void writeOptional(Json& j, const char* name, const std::optional<T>& part) {
  if (part) {
    StaticTool::writeField(j, name, *part);
  } else {
    j[name] = Json::object();
  }
}

// An object without any of the record's own members (empty, or an older
// writer's {"instanceID": n}) is none.
template <class T>
void readOptional(const nlohmann::json& j, const char* name, const char* member, std::optional<T>& part) {
  const auto found = j.find(name);
  // A missing name leaves the part as it was, whereas an object without the marker member clears
  // it.
  if (found == j.end()) return;
  if (found->is_object() && !found->contains(member)) {
    part.reset();
    return;
  }
  // Only a fresh value is filled, so nothing of an earlier part survives in members the JSON
  // lacks. A value that is not an object also gets here and is left to readField.
  T read{};
  StaticTool::readField(j, name, read);
  part = std::move(read);
}

}  // namespace

// ---- reward ---------------------------------------------------------------------------

template <StaticTool::jsonKind Json>
void to_json(Json& j, const rewardItemData& d) {
  j = Json::object();
  writeOptional(j, "item", d.item);
  StaticTool::writeField(j, "amount", d.amount);
}
RECORD_JSON_BY_HAND_WRITERS(rewardItemData)

void from_json(const nlohmann::json& j, rewardItemData& d) {
  StaticTool::requireObject(j, "rewardItemData");
  // The marker is "thingT": {"instanceID": 5} lacks it and loads as no item, while the amount
  // beside it is still read.
  readOptional(j, "item", "thingT", d.item);
  StaticTool::readField(j, "amount", d.amount);
}

template <StaticTool::jsonKind Json>
void to_json(Json& j, const rewardData& d) {
  j = Json::object();
  // With a Json type that keeps insertion order, the order of these calls is the order in the
  // saved text, so moving a line changes the output.
  StaticTool::writeField(j, "gold", d.gold);
  StaticTool::writeField(j, "exp", d.exp);
  StaticTool::writeField(j, "emoPoint", d.emoPoint);
  StaticTool::writeField(j, "rewardItems", d.rewardItems);
  StaticTool::writeField(j, "equipSkill", d.equipSkill);
  writeOptional(j, "skillReward", d.skillReward);
  StaticTool::writeField(j, "rewardGiver", d.rewardGiver);
  writeOptional(j, "controllerReward", d.controllerReward);
}
RECORD_JSON_BY_HAND_WRITERS(rewardData)

void from_json(const nlohmann::json& j, rewardData& d) {
  StaticTool::requireObject(j, "rewardData");
  StaticTool::readField(j, "gold", d.gold);
  StaticTool::readField(j, "exp", d.exp);
  StaticTool::readField(j, "emoPoint", d.emoPoint);
  StaticTool::readField(j, "rewardItems", d.rewardItems);
  StaticTool::readField(j, "equipSkill", d.equipSkill);
  readOptional(j, "skillReward", "index", d.skillReward);
  // A giver written as an object number means nothing after a restart.
  if (const auto giver = j.find("rewardGiver"); giver != j.end() && giver->is_object()) {
    d.rewardGiver = -1;
  } else {
    StaticTool::readField(j, "rewardGiver", d.rewardGiver);
  }
  // The marker has to be a member that the record's own writer puts out. If "jcout" were renamed
  // in playercontrolStats alone, saved control changes would load as none.
  readOptional(j, "controllerReward", "jcout", d.controllerReward);
}

rewardData::rewardData(const ::reward& r)
    : gold(r.gold), exp(r.exp), emoPoint(r.emoPoint), equipSkill(r.equipSkill), controllerReward(r.controllerReward) {
  // An entry without an item keeps its place and its amount in the record; toReward is where it is
  // dropped.
  for (const rewardItem& each : r.rewardItems)
    rewardItems.push_back({each.item ? std::optional<itemData>(itemData(*each.item)) : std::nullopt, each.amount});
  if (r.skillReward) skillReward = atkData(*r.skillReward);
  // Just the index is kept, so the record does not hold the character; without a giver the default
  // -1 stays.
  if (r.rewardGiver) rewardGiver = r.rewardGiver->index;
}

::reward rewardData::toReward() const {
  ::reward r;
  r.gold = gold;
  r.exp = exp;
  r.emoPoint = emoPoint;
  r.equipSkill = equipSkill;
  r.controllerReward = controllerReward;
  for (const rewardItemData& each : rewardItems) {
    std::shared_ptr<Things> item = each.item ? each.item->toOb() : nullptr;
    // An item that cannot be rebuilt takes its amount with it, so the live list can be shorter
    // than the saved one.
    if (!item) continue;
    rewardItem back;
    back.item = std::move(item);
    back.amount = each.amount;
    r.rewardItems.push_back(std::move(back));
  }
  if (skillReward) r.skillReward = skillReward->toOb();
  // A negative index means no giver and is not looked up; without an NpcManager the giver is left
  // unset as well.
  if (rewardGiver >= 0)
    if (const NpcManager* npcs = NpcManager::current()) r.rewardGiver = npcs->getChar(rewardGiver);
  return r;
}

// ---- taskData ---------------------------------------------------------------------------

taskData::taskData(const TaskMission& t)
    : missionMAINTYPE(t.missionMAINTYPE), index(t.index), level(t.level), taken(t.taken), kpSetting(t.kpSetting) {
  // A main mission's talk and reward come back from the main line, so the members below keep their
  // defaults and the optional ones stay empty.
  if (t.getIsmain()) return;
  interactiontype = t.interactiontype;
  tasktype = t.tasktype;
  mType = t.mType;
  dialog = t.dialog;
  taskRewardDistributor = t.taskRewardDistributor;
  reward = rewardData(t.reward);
  taskDistributor = t.taskDistributor;
  isCompleted = t.getIsCompleted();
  missionDialogStartLine = t.missionDialogStartLine;
  targetLv = t.targetLv;
}

std::shared_ptr<TaskMission> taskData::toTaskMission() const {
  if (missionMAINTYPE == 1) {
    const everythingDatabase* central = everythingDatabase::i;
    // The conditional yields a temporary copy of the list, which the reference keeps alive to the
    // end of the block; the missions in it are still the shared ones. Without a central object the
    // list is empty, so the check below refuses every index. With three missions, 0 to 2 pass
    // while -1 and 3 are refused.
    const auto& line = central ? central->MainMissionDatabase : std::vector<std::shared_ptr<TaskMission>>{};
    if (index < 0 || index >= static_cast<int>(line.size()) || !line[static_cast<size_t>(index)]) {
      engine::Log::error("a held main mission " + std::to_string(index) + " is past the main line (" +
                         std::to_string(line.size()) + " missions); it is dropped");
      return nullptr;
    }
    // The progress goes on a copy because the list's entry is shared: writing to it would change
    // the main line itself.
    auto main = std::dynamic_pointer_cast<TaskMission>(line[static_cast<size_t>(index)]->copy());
    if (!main) return nullptr;
    // Replaces the copied progress as a whole, with an empty setting when none was saved.
    main->kpSetting = kpSetting.value_or(killPickSetting{});
    main->taken = taken;
    return main;
  }
  auto t = std::make_shared<TaskMission>();
  t->interactiontype = interactiontype;
  t->tasktype = tasktype;
  t->missionMAINTYPE = missionMAINTYPE;
  t->index = index;
  t->level = level;
  t->taken = taken;
  t->mType = mType;
  t->dialog = dialog.value_or(Dialog({"", ""}));
  t->taskRewardDistributor = taskRewardDistributor;
  t->reward = reward ? reward->toReward() : ::reward();
  t->missionDialogStartLine = missionDialogStartLine;
  t->kpSetting = kpSetting.value_or(killPickSetting{});
  t->targetLv = targetLv;
  return t;
}

namespace {

// A held mission's members under their saved names, in their saved order.
constexpr auto taskFields = [](auto& d, auto&& visit) {
  // One list serves both directions: to_json passes a const record with a writing visitor, and
  // from_json uses the same list to read. A member added here is saved and loaded under the same
  // name.
  visit("interactiontype", d.interactiontype);
  visit("tasktype", d.tasktype);
  visit("missionMAINTYPE", d.missionMAINTYPE);
  visit("index", d.index);
  visit("level", d.level);
  visit("taken", d.taken);
  visit("mType", d.mType);
  visit("dialog", d.dialog);
  visit("taskRewardDistributor", d.taskRewardDistributor);
  visit("reward", d.reward);
  visit("taskDistributor", d.taskDistributor);
  visit("isCompleted", d.isCompleted);
  visit("missionDialogStartLine", d.missionDialogStartLine);
  visit("kpSetting", d.kpSetting);
  visit("targetLv", d.targetLv);
};

// A part that is none is written as its default.
template <class T>
const T& orDefault(const T& field) {
  return field;
}
// An optional picks this overload as the more specialised one. It returns by value, since a
// reference to the default would dangle. The empty reward of a main mission is thus written as a
// full default record with rewardGiver -1, not as an empty object.
template <class T>
T orDefault(const std::optional<T>& part) {
  return part.value_or(T{});
}

}  // namespace

template <StaticTool::jsonKind Json>
void to_json(Json& j, const taskData& d) {
  j = Json::object();
  taskFields(d, [&j](const char* name, const auto& field) { StaticTool::writeField(j, name, orDefault(field)); });
}
RECORD_JSON_BY_HAND_WRITERS(taskData)

void from_json(const nlohmann::json& j, taskData& d) { StaticTool::readFields(j, "taskData", d, taskFields); }
