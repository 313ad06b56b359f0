#include "world/ObeliskScene.h"

#include <string>

#include "characters/obeliskController.h"
#include "engine/core/GameObject.h"
#include "engine/core/ChildObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/TileMap.h"
#include "engine/physics/TileMapScene.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "game/everythingDatabase.h"
#include "npc/speechBubble.h"
#include "world/TaskAssets.h"
#include "world/taskv2.h"

namespace {

constexpr const char* kPicture = "MAINSPRITESHEET/Official/Background/runestone";
// The stone's reach for clicks and target searches, standing on its point.
constexpr engine::Vec2 kBodySize{2.4f, 5.4f};
constexpr int kPictureOrder = 5;
constexpr int kLabelOrder = 400;
constexpr int kBubbleOrder = 400;
constexpr int kBubbleTextOrder = 405;
constexpr float kLabelSize = 3.6f;
constexpr float kBubbleTextSize = 4.6f;
constexpr float kBubbleTextWidth = 7.0f;
constexpr float kLabelHeight = 5.8f;

}  // namespace

void dressObelisk(engine::GameObject& grid) {
  engine::GameObject* stone = grid.findInTree([](engine::GameObject& o) {
    const auto* record = o.get<engine::TileMapObject>();
    return record && record->object.type == "obelisk";
  });
  if (!stone) return;
  const std::string taskName = stone->get<engine::TileMapObject>()->object.properties.getString("task");
  stone->name = obeliskController::kSceneName;
  stone->tag = "obelisk";
  const int layer = engine::LayerMask::nameToLayer("obelisk");
  if (layer >= 0) stone->layer = layer;
  auto* body = stone->add<engine::BoxCollider2D>();
  body->setSize(kBodySize);
  body->setOffset({0.0f, kBodySize.y * 0.5f});
  body->setTrigger(true);

  engine::createChild(*stone, "feet");
  engine::createChild(*stone, "hurtbox", {0.0f, kBodySize.y * 0.5f, 0.0f});
  auto* drawn = engine::createChild(*stone, "picture")->add<engine::SpriteRenderer>();
  drawn->sprite = engine::SpriteLibrary::shared().sprite(kPicture);
  drawn->sortingOrder = kPictureOrder;

  engine::GameObject* bubble = engine::createChild(*stone, "talk", {0.0f, kLabelHeight + 0.6f, 0.0f});
  engine::GameObject* nameObject = engine::createChild(*stone, "name", {0.0f, kLabelHeight, 0.0f});
  auto* name = nameObject->add<engine::WorldText>();
  name->setFontSize(kLabelSize);
  name->anchor = {0.5f, 0.0f};
  name->sortingOrder = kLabelOrder;
  auto* frame = bubble->add<speechBubble>();
  frame->sortingOrder = kBubbleOrder;
  frame->standOver = nameObject;
  auto* words = engine::createChild(*bubble, "text")->add<engine::WorldText>();
  words->setFontSize(kBubbleTextSize);
  words->setMaxWidth(kBubbleTextWidth);
  words->anchor = {0.5f, 0.0f};
  words->setColor(engine::Color(0.16f, 0.11f, 0.07f, 1.0f));
  words->sortingOrder = kBubbleTextOrder;
  bubble->setActive(false);

  auto* controller = stone->add<obeliskController>();
  controller->dialogBox = words;
  const everythingDatabase* db = everythingDatabase::i;
  if (db && db->tasks && !taskName.empty()) controller->obeliskMission = db->tasks->get(taskName);
  if (!controller->obeliskMission) engine::Log::error("The rune-stone of this map has no talk \"" + taskName + "\"");
  controller->updateName();
}

namespace obeliskScene {

std::vector<std::string> check(const engine::TileMap& tiles, const std::string& file, const TaskAssets* tasks) {
  std::vector<std::string> faults;
  int stones = 0;
  for (const engine::ObjectLayer& layer : tiles.objectLayers)
    for (const engine::TiledObject& o : layer.objects) {
      if (o.type != "obelisk") continue;
      const std::string where = file + ": rune-stone \"" + o.name + "\"";
      if (++stones == 2) faults.push_back(where + ": a map holds one rune-stone at most");
      const std::string task = o.properties.getString("task");
      if (task.empty()) {
        faults.push_back(where + ": no \"task\" names its talk");
        continue;
      }
      if (!tasks) continue;
      const std::shared_ptr<const taskv2> talk = tasks->stored(task);
      if (!talk) {
        faults.push_back(where + ": no task \"" + task + "\" in data/tasks");
        continue;
      }
      if (talk->linkedTasks.size() < 2 || !dynamic_cast<const obeliskTask*>(talk->linkedTasks[1].get()))
        faults.push_back(where + ": the second choice of \"" + task + "\" is no obeliskTask");
    }
  return faults;
}

}  // namespace obeliskScene
