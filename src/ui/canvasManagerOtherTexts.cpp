// The detail texts of a mission (its title) and a related character (its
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

using detailText::allDone;
using detailText::lookup;
using detailText::replace;

namespace {

lookup nothing() {
  lookup none;
  none.complete("");
  return none;
}

engine::Routine writeLookup(engine::Handle<engine::ui::Text> box, lookup text) {
  auto ready = allDone({text});
  co_await ready;
  replace(box, text.result());
}

}  // namespace

engine::Routine canvasManager::printTaskMission(std::shared_ptr<TaskMission> t) {
  if (!t) return writeLookup(currentInfoText, nothing());
  return writeLookup(currentInfoText, StaticTool::getLocalAsync("TASK", t->dialog.getLine(0), t->getDict(-1)));
}

engine::Routine canvasManager::printCharRelationship(std::shared_ptr<const relationship> r) {
  const engine::Handle<engine::ui::Text> box = currentInfoText;
  everythingDatabase* db = everythingDatabase::i;
  NpcManager* people = db ? db->npcManager.get() : nullptr;
  const std::shared_ptr<CharacterStats> other = r && people ? people->getChar(r->charIndex) : nullptr;
  if (!other) co_return;
  replace(box, StaticTool::charNameText(*other));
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
  engine::GameObject* holder = shown ? shown->gameObject().parent() : nullptr;
  if (TooltipScreenSpaceUI* tip = TooltipScreenSpaceUI::i)
    tip->ShowTooltip(mapTooltip_, holder ? &engine::ui::rectOf(*holder) : nullptr);
}

void canvasManager::setPETSKILL() {
  petSkills_.clear();
  if (!targetPet) return;
  for (const auto& skill : targetPet->equipedactiveskill) {
    if (!skill) continue;
    if (!petSkills_.empty()) petSkills_ += ", ";
    petSkills_ += skill->skillName;
  }
}
