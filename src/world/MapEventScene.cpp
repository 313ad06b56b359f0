/*
 * Turns the objects a map file places under MapBasis into the lists and lights of a
 * MapEventManager, and reports what is wrong with them. dress works on the live scene, reading the
 * record on a child and building an event, a light or a task slot from it; check walks the same
 * layer of the parsed file and returns messages without building anything. Both share the name
 * lookups, so a spelling means the same to either. Where dress carries on with a default or leaves
 * something out, check can name the fault.
 */
#include "world/MapEventScene.h"

#include <algorithm>
#include <optional>
#include <sstream>

#include "art/LightArt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/TileMap.h"
#include "engine/physics/TileMapScene.h"
#include "engine/render/ColourWash.h"
#include "toolbox/StaticToolFormulas.h"
#include "world/MapEventManager.h"
#include "world/MapObject.h"
#include "world/Port.h"
#include "world/TaskAssets.h"
#include "world/taskv2.h"

namespace mapEventScene {
namespace {

// Nothing given counts as no requirement, while an unknown word gives nullopt. check needs that
// difference to report a misspelling; standingEvent and addTaskSlot fold both into none.
std::optional<RequirementType> requirementNamed(const std::string& name) {
  if (name.empty() || name == "none") return RequirementType::none;
  if (name == "lv") return RequirementType::lv;
  if (name == "mainM") return RequirementType::mainM;
  if (name == "year") return RequirementType::year;
  if (name == "canfly") return RequirementType::canfly;
  if (name == "canwalkonwater") return RequirementType::canwalkonwater;
  return std::nullopt;
}

// Has no default, unlike requirementNamed: an empty name is nullopt too, and dress then drops the
// event.
std::optional<PlayerEvent> eventNamed(const std::string& name) {
  if (name == "hunt") return PlayerEvent::hunt;
  if (name == "pvpFightTournament") return PlayerEvent::pvpFightTournament;
  if (name == "teamFightTournament") return PlayerEvent::teamFightTournament;
  return std::nullopt;
}

// Keeps the order and drops items that are no number or too large for an int, so "1,x,3" gives 1
// and 3, and an empty text gives an empty list. stoi stops at the first character it cannot use:
// "4b" counts as 4.
std::vector<int> listOfInts(const std::string& text) {
  std::vector<int> out;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ','))
    try {
      out.push_back(std::stoi(item));
    } catch (const std::exception&) {
    }
  return out;
}

// The part shared by three event types; the caller adds the ports or the game event afterwards. An
// unknown requirement name becomes none here, so the event then stands without a requirement.
MapEvent standingEvent(const engine::TiledProperties& props, ActionType action) {
  MapEvent e;
  e.actionType = action;
  e.isPermernent = props.getBool("isPermernent", true);
  e.requirementType = requirementNamed(props.getString("requirementType")).value_or(RequirementType::none);
  e.lvReq = props.getInt("lvReq", 0);
  e.mainMissionReq = props.getInt("mainMissionReq", 0);
  return e;
}

// A wash of light over the whole map, off until the weather lights it.
engine::Handle<engine::GameObject> makeLight(engine::GameObject& basis, const std::string& kind, const engine::TileMap& map) {
  engine::GameObject* light = engine::GameObject::create(kind, &basis);
  auto* wash = light->add<engine::ColourWash>();
  wash->bands = art::ProceduralArt::lightBands(kind);
  wash->sortingOrder = kLightOrder;
  const engine::Rect area = map.bounds();
  // bounds gives a corner and a size, while the wash is placed by its middle: an area from x 10
  // with width 40 puts it at x 30.
  light->transform().setPosition({area.x + area.w * 0.5f, area.y + area.h * 0.5f, 0.0f});
  wash->size = {area.w, area.h};
  light->setActive(false);
  return engine::Handle<engine::GameObject>(light);
}

// Files the slot under its NPC: slots with the same npcIndex gather in one TaskForNpcInMap, in the
// order dress meets them. A null task list ends like an unknown name, in the error line.
void addTaskSlot(MapEventManager& manager, const engine::TiledProperties& props, const TaskAssets* tasks, const std::string& where) {
  const std::string name = props.getString("task");
  std::shared_ptr<taskv2> task = tasks ? tasks->get(name) : nullptr;
  if (!task) {
    engine::Log::error(where + ": task slot names no task \"" + name + "\"; the slot is left out");
    return;
  }
  subTaskInMap slot;
  slot.task = std::move(task);
  slot.requirement = requirementNamed(props.getString("requirementType")).value_or(RequirementType::none);
  slot.requireAmount = props.getInt("requireAmount", 0);
  const int index = props.getInt("npcIndex", -1);
  auto owner = std::find_if(manager.npcInMapTask.begin(), manager.npcInMapTask.end(),
                            [index](const TaskForNpcInMap& t) { return t.index == index; });
  if (owner == manager.npcInMapTask.end()) {
    manager.npcInMapTask.push_back(TaskForNpcInMap{index, {}});
    // push_back may move the vector's storage, which would leave the iterator from find_if
    // dangling, so the owner is taken afresh.
    owner = manager.npcInMapTask.end() - 1;
  }
  owner->subTasks.push_back(std::move(slot));
}

}  // namespace

// Without MapBasis the map gets no manager. The map's objects must already hang in the grid, since
// the events are read from the TileMapObject on the children.
void dress(engine::GameObject& grid, const engine::TileMap& map, const TaskAssets* tasks) {
  engine::GameObject* basis = grid.findChild("MapBasis");
  if (!basis) return;
  auto* manager = basis->add<MapEventManager>();
  engine::GameObject* ports = grid.findChild("PORT");
  const std::string file = map.name + ".tmj";
  // Taken before the loop because makeLight hangs new objects under MapBasis while it runs.
  const int count = basis->childCount();
  for (int n = 0; n < count; ++n) {
    const auto* record = basis->child(n)->get<engine::TileMapObject>();
    if (!record) continue;
    const engine::TiledObject& o = record->object;
    const engine::TiledProperties& props = o.properties;
    const std::string where = "Map " + file + ": MapBasis object \"" + o.name + "\"";
    if (o.type == "unlockMap") {
      MapEvent e = standingEvent(props, ActionType::unlockMap);
      // Ports are found by child name, so "1,3" looks for the children "1" and "3" of PORT. An
      // index without a child is passed over, and the event is stored even if no port is left.
      for (int index : listOfInts(props.getString("ports")))
        if (engine::GameObject* exit = ports ? ports->findChild(std::to_string(index)) : nullptr)
          e.unblockPort.emplace_back(exit->get<Port>());
      manager->realTimeEvent.push_back(std::move(e));
    } else if (o.type == "villedgeTaken") {
      manager->realTimeEvent.push_back(standingEvent(props, ActionType::villedgeTaken));
    } else if (o.type == "gameEvent") {
      MapEvent e = standingEvent(props, ActionType::GameEvent);
      const auto kind = eventNamed(props.getString("event"));
      if (!kind) {
        engine::Log::error(where + ": no game event \"" + props.getString("event") + "\"");
        continue;
      }
      e.gameEventType = *kind;
      manager->gameEvent.push_back(std::move(e));
    } else if (o.type == "light") {
      const std::string kind = props.getString("kind");
      if (kind == "day")
        manager->day = makeLight(*basis, kind, map);
      else if (kind == "night")
        manager->night = makeLight(*basis, kind, map);
      else
        engine::Log::error(where + ": a light is \"day\" or \"night\", not \"" + kind + "\"");
    } else if (o.type == "npcTask") {
      addTaskSlot(*manager, props, tasks, where);
    }
  }
}

// A file without a MapBasis layer gives no faults, not even for its lights; with the layer, both
// lights are demanded. One object can add several faults.
std::vector<std::string> check(const engine::TileMap& tiles, const MapObject& map, const std::string& file,
                               const TaskAssets* tasks) {
  std::vector<std::string> faults;
  const engine::ObjectLayer* layer = tiles.objectLayer("MapBasis");
  if (!layer) return faults;
  bool day = false, night = false;
  for (const engine::TiledObject& o : layer->objects) {
    const engine::TiledProperties& p = o.properties;
    const std::string where = file + ": MapBasis object \"" + o.name + "\"";
    // Read for every object but judged in the event and task branches, where nullopt marks a
    // misspelling.
    const auto requirement = requirementNamed(p.getString("requirementType"));
    if (o.type == "unlockMap" || o.type == "villedgeTaken") {
      if (!requirement) faults.push_back(where + ": no requirement \"" + p.getString("requirementType") + "\"");
      if (o.type == "villedgeTaken")
        for (const char* side : {"NPC", "ENEMY"}) {
          const engine::ObjectLayer* people = tiles.objectLayer(side);
          if (!people || people->objects.empty())
            faults.push_back(where + ": a village needs its people under \"NPC\" and its monsters under \"ENEMY\"; \"" +
                             side + "\" holds none");
        }
    } else if (o.type == "gameEvent") {
      const auto kind = eventNamed(p.getString("event"));
      if (!kind)
        faults.push_back(where + ": no game event \"" + p.getString("event") + "\"");
      else if (!StaticTool::fContains(map.Facilities, static_cast<int>(*kind)))
        faults.push_back(where + ": the map's record does not offer the event " + std::to_string(static_cast<int>(*kind)) +
                         " among its facilities");
    } else if (o.type == "light") {
      const std::string kind = p.getString("kind");
      if (kind == "day")
        day = true;
      else if (kind == "night")
        night = true;
      else
        faults.push_back(where + ": a light is \"day\" or \"night\", not \"" + kind + "\"");
    } else if (o.type == "npcTask") {
      const int npc = p.getInt("npcIndex", -1);
      if (std::find(map.npcAlly.begin(), map.npcAlly.end(), npc) == map.npcAlly.end())
        faults.push_back(where + ": npcIndex " + std::to_string(npc) + " is not one of the map's fixed NPCs");
      // Narrower than requirementNamed: canfly and canwalkonwater are known words, yet a task slot
      // may not use them.
      if (!requirement || (*requirement != RequirementType::none && *requirement != RequirementType::lv &&
                           *requirement != RequirementType::mainM && *requirement != RequirementType::year))
        faults.push_back(where + ": a task slot's requirement is lv, mainM, year or none, not \"" + p.getString("requirementType") +
                         "\"");
      if (tasks && !tasks->has(p.getString("task")))
        faults.push_back(where + ": no task \"" + p.getString("task") + "\" in data/tasks");
    } else {
      // dress passes over an unknown type without a word, so a misspelled type shows up here.
      faults.push_back(where + ": no kind of map event \"" + o.type + "\"");
    }
  }
  // Asked after the loop, since the lights may stand anywhere in the layer. If the sole day light
  // has a misspelled kind, the list gets two faults: one for the object and this one.
  if (!day) faults.push_back(file + ": MapBasis: no day light (an object of type \"light\", kind \"day\")");
  if (!night) faults.push_back(file + ": MapBasis: no night light (an object of type \"light\", kind \"night\")");
  return faults;
}

}  // namespace mapEventScene
