// The detail texts of a mission (what it asks, how far it is, what it pays
// and whom to see once done) and a related character (its
// name, and in the tooltip the map it is on), and the shown pet's skills.
// Each writes into the detail box it found when it started.

#include <memory>
#include <string>
#include <utility>

#include "characters/PetStats.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/everythingDatabase.h"
#include "model/CharacterStats.h"
#include "model/Things.h"
#include "model/characterRecords.h"
#include "npc/NpcManager.h"
#include "panels/TooltipScreenSpaceUI.h"
#include "skills/atk.h"
#include "toolbox/StaticToolPrint.h"
#include "toolbox/StaticToolText.h"
#include "ui/canvasManager.h"
#include "ui/detailText.h"
#include "world/MapManager.h"
#include "world/MapObject.h"
#include "world/TaskMission.h"
#include "characters/PlayerControllerv4.h"
#include "game/playercontrolStats.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolTables.h"
#include "ui/missionTab.h"

using detailText::allDone;
using detailText::append;
using detailText::lookup;
using detailText::replace;

namespace {

// A lookup that is already complete with an empty string. It stands in for a lesson or skill that
// a reward lacks, so allDone can wait on a fixed set of three without being held up by the absent
// one.
lookup nothing() {
  lookup none;
  none.complete("");
  return none;
}

}  // namespace

namespace {

// The lesson a main mission's next step teaches, by the control it unlocks;
// empty when it unlocks none.
std::string lessonOf(const playercontrolStats& c, const PlayerControllerv4* player) {
  // The order of these tests is the priority: a reward that sets several controls teaches only the
  // first one found here, with jumps ahead of the rest.
  if (c.jcout > 0) {
    // The key follows the player's present jump count, not the size of jcout: 1 gives levi0, 2
    // gives levi1 and any other count, 0 included, gives levi2. With no player the count is taken
    // as 1.
    const int jumps = player ? player->jumpCount() : 1;
    return "levi" + std::to_string(jumps == 1 ? 0 : jumps == 2 ? 1 : 2);
  }
  if (c.canRemote) return "canremote";
  if (c.canfly) return "canfly";
  if (c.canCul) return "cancul";
  if (c.canWalkOnWater) return "canwalkonwater";
  return "";
}

// The values of a line once a waiting one holds every entry of `needed`.
engine::Routine filledDict(std::shared_ptr<const TaskMission> t, int line, std::vector<std::string> needed,
                           std::shared_ptr<TaskDict> into) {
  // The dictionary is shared with whoever is still filling it, so the condition below looks at the
  // live entries on each check. The caller gets its values through `into`.
  const std::shared_ptr<TaskDict> dict = t->fillDict(line);
  // A dictionary whose "wait" is absent or not "true" passes at once, even if a needed key is
  // missing. With "wait" at "true" and needed {target, location}, having only target keeps the
  // routine waiting. Once both are there it goes on, whatever "wait" still says.
  auto ready = engine::until([dict, needed] {
    const auto wait = dict->find("wait");
    if (wait == dict->end() || wait->second != "true") return true;
    for (const std::string& key : needed)
      if (!dict->count(key)) return false;
    return true;
  });
  // The copy has to follow this wait; taken earlier it would lack the entries that arrive during
  // it.
  co_await ready;
  *into = *dict;
}

// Every entry goes over, "wait" included, as an argument under its own name.
StaticTool::TextArguments argumentsOf(const TaskDict& d) {
  StaticTool::TextArguments out;
  for (const auto& [name, value] : d) out[name] = value;
  return out;
}

}  // namespace

// The mission is held by value, so it stays alive over the many waits below. Each section waits
// for its own texts before it appends, which keeps the sections in the order of the code however
// late a lookup completes. The closing line is therefore the last thing written.
engine::Routine canvasManager::printTaskMission(std::shared_ptr<TaskMission> t) {
  if (!t || getCurrentPanel() == -1) co_return;
  const engine::Handle<engine::ui::Text> box = currentInfoText;
  // Clearing comes before the first wait, so the former mission's text goes at once. From here on
  // the box is only appended to.
  replace(box, "");
  const bool isMain = t->getIsmain();
  const lookup title = isMain ? StaticTool::getLocalAsync("TASK", t->dialog.getLine(0), argumentsOf(t->getDict(-1)))
                              : StaticTool::getLocalAsync(missionTab::titleTable(*t), t->dialog.getLine(0));
  // These lookups are all started before the one wait below, and their results are read only after
  // it. The words for progress, rewards and closing are thus at hand for the later sections.
  const lookup detail = StaticTool::getLocalAsync("TASK", "detail");
  const lookup progress = StaticTool::getLocalAsync("TASK", "progress");
  const lookup rewardWord = StaticTool::getLocalAsync("TASK", "reward");
  const lookup missionWord = StaticTool::getLocalAsync("TASK", "mission");
  const lookup closing = StaticTool::getLocalAsync("TASK", "giantruan");
  const lookup expWord = StaticTool::getLocalAsync("stat", "exp");
  {
    auto ready = allDone({title, detail, progress, rewardWord, missionWord, closing, expWord});
    co_await ready;
  }
  // A main title is shown bare. Another mission of level 12 titled "Herbs" reads "Lv12 Herbs", the
  // whole of it in that level's colour.
  const std::string shownTitle =
      isMain ? title.result()
             : StaticTool::coloring("Lv" + std::to_string(t->level) + " " + title.result(),
                                    StaticTool::getStringLvColor(t->level));
  append(box, missionWord.result() + ": " + shownTitle + "\n" + detail.result() + ":\n");

  switch (t->getMissionType()) {
    case MissionType::delivery: {
      auto values = std::make_shared<TaskDict>();
      const std::vector<std::string> needed{"location"};
      co_await filledDict(t, 1, needed, values);
      const lookup line = StaticTool::getLocalAsync("TASK", "deliverytodes", argumentsOf(*values));
      auto ready = allDone({line});
      co_await ready;
      append(box, line.result() + "\n");
      break;
    }
    case MissionType::killpick: {
      const std::vector<std::string> needed{"target", "location"};
      int line = t->missionDialogStartLine;
      for (const killpickSubMission& sub : t->kpSetting.subMission) {
        auto values = std::make_shared<TaskDict>();
        co_await filledDict(t, line, needed, values);
        const lookup objective = StaticTool::getLocalAsync("TASK", t->dialog.getLine(line), argumentsOf(*values));
        auto ready = allDone({objective});
        co_await ready;
        // The amounts are read here, after both waits, so the count shown is the one at the moment
        // of writing, such as "3/10".
        append(box, objective.result() + "\n" + progress.result() + ": " + std::to_string(sub.currentAmount) + "/" +
                        std::to_string(sub.targetAmount) + "\n");
        ++line;
      }
      break;
    }
    case MissionType::lv: {
      const lookup realm = StaticTool::getLocalAsync("stat", StaticTool::getLvString(t->level));
      const lookup stage = StaticTool::getLocalAsync("stat", StaticTool::getSubLvString(t->level));
      {
        auto ready = allDone({realm, stage});
        co_await ready;
      }
      const std::string lv = "(" + std::to_string(t->level) + ")" +
                             StaticTool::coloring(realm.result(), StaticTool::getStringLvColor(t->level)) + "- " +
                             StaticTool::coloring(stage.result(), StaticTool::getSubLvColorString(t->level));
      // This lookup can't join the pair above, because its argument is built from their results.
      const lookup line = StaticTool::getLocalAsync("TASK", "lvdes", StaticTool::TextArguments{{"lv", lv}});
      auto ready = allDone({line});
      co_await ready;
      append(box, line.result() + "\n");
      break;
    }
    case MissionType::obelisk: {
      // The round comes from targetLv, while the title and the lv case use the mission's level.
      const std::string round = StaticTool::coloring(std::to_string(t->targetLv), StaticTool::atkColor);
      const lookup line = StaticTool::getLocalAsync("TASK", "obeliskbrief", StaticTool::TextArguments{{"round", round}});
      auto ready = allDone({line});
      co_await ready;
      append(box, line.result() + "\n");
      break;
    }
    default: break;  // the story's own steps say nothing here
  }

  // The reward word is written even when both amounts are zero; a zero amount adds nothing after
  // it.
  std::string rewards = rewardWord.result() + ": ";
  if (t->reward.gold != 0)
    rewards += StaticTool::getTextSprite("gold") + "x" +
               StaticTool::coloring(StaticTool::numBeautify(static_cast<float>(t->reward.gold), 4), StaticTool::goldColor) +
               ", ";
  if (t->reward.exp != 0)
    rewards += expWord.result() + "x" +
               StaticTool::coloring(StaticTool::numBeautify(static_cast<float>(t->reward.exp), 4), StaticTool::expColor);
  append(box, rewards);

  // A main mission tells what its next step teaches.
  const auto next = isMain ? std::dynamic_pointer_cast<TaskMission>(t->getContinueTask()) : nullptr;
  // The cast leaves next null when the following task is of another kind, and next is also null
  // for a mission that isn't main. In both cases no lesson is printed.
  if (next && next->getMissionType() == MissionType::reward) {
    // This reference points into next, which the local shared pointer keeps alive over the wait
    // below.
    const ::reward& r = next->reward;
    everythingDatabase* db = everythingDatabase::i;
    const std::string lesson = r.controllerReward ? lessonOf(*r.controllerReward, db ? db->getPlayer() : nullptr) : "";
    const lookup learn = StaticTool::getLocalAsync("UI", "learn");
    const lookup lessonText = lesson.empty() ? nothing() : StaticTool::getLocalAsync("UI", lesson);
    const lookup skillName = r.skillReward ? StaticTool::getLocalAsync("skill", r.skillReward->skillName) : nothing();
    auto ready = allDone({learn, lessonText, skillName});
    co_await ready;
    if (!lesson.empty())
      append(box, "\n" + learn.result() + " " + StaticTool::coloring(lessonText.result(), StaticTool::dmgColor));
    if (r.skillReward)
      append(box, "\n" + learn.result() + " " + StaticTool::coloring(skillName.result(), StaticTool::hpcolor));
  }

  if (t->getIsCompleted()) {
    // Both values are shared with the callback, so it may answer at once or after this function
    // has suspended. It sets known last, so the wait can't end on a half-filled giver.
    auto giver = std::make_shared<std::pair<std::string, std::vector<std::int32_t>>>();
    auto known = std::make_shared<bool>(false);
    t->getRewardGiverAndMap([giver, known](const std::string& name, const std::vector<std::int32_t>& maps) {
      giver->first = name;
      giver->second = maps;
      *known = true;
    });
    {
      auto ready = engine::until([known] { return *known; });
      co_await ready;
    }
    everythingDatabase* db = everythingDatabase::i;
    MapManager* mapsOf = db ? db->map.get() : nullptr;
    // The two lists grow together. If the giver is on maps 4, 9 and 7 and 9 isn't found, both hold
    // entries for 4 and 7 only, so names[k] and levels[k] still speak of the same map.
    std::vector<lookup> names;
    std::vector<int> levels;
    for (const std::int32_t index : giver->second) {
      const std::shared_ptr<MapObject> m = mapsOf ? mapsOf->getMap(index) : nullptr;
      if (!m) continue;
      names.push_back(StaticTool::getLocalAsync("map", m->mapName));
      levels.push_back(m->level);
    }
    {
      auto ready = allDone(names);
      co_await ready;
    }
    // With no map found this stays empty, and the line is still printed with an empty location.
    std::string where;
    for (size_t k = 0; k < names.size(); ++k) {
      if (k) where += ", ";
      where += StaticTool::coloring(names[k].result(), StaticTool::getStringLvColor(levels[k]));
    }
    const lookup line = StaticTool::getLocalAsync("TASK", "findgiver",
                                                  StaticTool::TextArguments{{"name", giver->first}, {"location", where}});
    auto ready = allDone({line});
    co_await ready;
    append(box, "\n" + line.result());
  }
  append(box, "\n" + closing.result());
}

// There are two early ends. An unknown character leaves the detail box as it was, while a
// character without a known map gets the name written but no tooltip.
engine::Routine canvasManager::printCharRelationship(std::shared_ptr<const relationship> r) {
  const engine::Handle<engine::ui::Text> box = currentInfoText;
  everythingDatabase* db = everythingDatabase::i;
  NpcManager* people = db ? db->npcManager.get() : nullptr;
  const std::shared_ptr<CharacterStats> other = r && people ? people->getChar(r->charIndex) : nullptr;
  if (!other) co_return;
  replace(box, StaticTool::charNameText(*other));
  // db needs no test here, since other could only have been found through it.
  MapManager* maps = db->map.get();
  const std::shared_ptr<MapObject> where = maps ? maps->getMap(other->currentMap) : nullptr;
  if (!where) co_return;
  const lookup mapName = StaticTool::getLocalAsync("map", where->mapName);
  const lookup nowIn = StaticTool::getLocalAsync("map", "currentmaptxt");
  auto ready = allDone({mapName, nowIn});
  co_await ready;
  mapTooltip_ = mapTooltip(nowIn.result(), mapName.result(), where->level);
  // Pinned beside the detail box, where the keyboard's player looks.
  engine::ui::Text* shown = box.get();
  // The box may have gone during the wait, so its handle is read afresh. Without a box or a parent
  // the tooltip is still shown, but with no rectangle to stand beside.
  engine::GameObject* holder = shown ? shown->gameObject().parent() : nullptr;
  if (TooltipScreenSpaceUI* tip = TooltipScreenSpaceUI::i)
    tip->ShowTooltip(mapTooltip_, holder ? &engine::ui::rectOf(*holder) : nullptr);
}

// The list is rebuilt from nothing on each call, so having no pet leaves it empty.
void canvasManager::setPETSKILL() {
  petSkills_.clear();
  if (!targetPet) return;
  for (const auto& skill : targetPet->equipedactiveskill) {
    if (!skill) continue;
    // The separator depends on the text so far and not on the slot number. Slots of empty, "bite",
    // empty, "howl" give "bite, howl", with no comma for the gaps.
    if (!petSkills_.empty()) petSkills_ += ", ";
    petSkills_ += skill->skillName;
  }
}
