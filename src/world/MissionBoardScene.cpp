/*
 * Turns the map file's mission board object into a clickable board and gives it the missions
 * stored for that map. A map without such an object is left as it is.
 */
#include "world/MissionBoardScene.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/TileMapScene.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "game/everythingDatabase.h"
#include "panels/questMarks.h"
#include "world/TaskAssets.h"
#include "world/TaskMission.h"
#include "world/subMissionManager.h"

namespace {

constexpr const char* kPicture = "MAINSPRITESHEET/Official/Background/missionboard";
// The board's reach for clicks and target searches, standing on its point.
constexpr engine::Vec2 kBodySize{2.6f, 3.0f};

}  // namespace

void dressMissionBoard(engine::GameObject& grid, int mapIndex) {
  engine::GameObject* board = grid.findInTree([](engine::GameObject& o) {
    const auto* record = o.get<engine::TileMapObject>();
    return record && record->object.type == "missionboard";
  });
  if (!board) return;
  board->name = "MissionPanel";
  board->tag = "subMissionPanel";
  const int layer = engine::LayerMask::nameToLayer("missionpanel");
  // An unknown layer name leaves the board on the layer it already had.
  if (layer >= 0) board->layer = layer;
  auto* body = board->add<engine::BoxCollider2D>();
  body->setSize(kBodySize);
  // Raising the box by half its height, 1.5, makes it reach from the board's point up to 3.
  body->setOffset({0.0f, kBodySize.y * 0.5f});
  body->setTrigger(true);

  // Made before the picture so that the mark becomes the first child.
  questMarks::make(*board);
  engine::GameObject* picture = engine::GameObject::create("picture", board);
  auto* drawn = picture->add<engine::SpriteRenderer>();
  drawn->sprite = engine::SpriteLibrary::shared().sprite(kPicture);
  drawn->sortingOrder = 5;

  auto* manager = board->add<subMissionManager>();
  // Without the database or its tasks the manager is still added, but no list is set.
  if (everythingDatabase::i && everythingDatabase::i->tasks)
    manager->setTaskList(everythingDatabase::i->tasks->boardMissions(mapIndex));
}
