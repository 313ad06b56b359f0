#include "world/MapEnemies.h"

#include <algorithm>
#include <cctype>

#include "characters/EnemyControllerv3.h"
#include "characters/EnemyDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TileMap.h"
#include "engine/physics/TileMapScene.h"
#include "engine/render/Animation.h"
#include "engine/render/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "model/StatsObject.h"
#include "world/MapContent.h"
#include "world/MapObject.h"

namespace mapEnemies {
namespace {

constexpr int kBodyOrder = 210;
constexpr int kLabelOrder = 400;
constexpr float kBarWidth = 1.4f;
constexpr float kBarHeight = 0.15f;
// Share of the picture the body's box covers.
constexpr float kBoxWidthShare = 0.55f;
constexpr float kBoxHeightShare = 0.6f;

int layerNamed(const char* name) {
  const int layer = engine::LayerMask::nameToLayer(name);
  return layer < 0 ? 0 : layer;
}

engine::GameObject* part(engine::GameObject& root, const char* name, engine::Vec3 at) {
  engine::GameObject* object = engine::GameObject::create(name, &root);
  object->transform().setLocalPosition(at);
  return object;
}

// The picture's size and how far its bottom lies below its pivot.
struct figureMeasure {
  engine::Vec2 size{2.0f, 2.0f};
  float bottom = -0.6f;
};

figureMeasure measure(const enemyData& kind) {
  figureMeasure m;
  if (const engine::Sprite* s = kind.avatar.get(); s && s->pixelsPerUnit > 0.0f) {
    m.size = s->size();
    m.bottom = -s->pivot.y * m.size.y + s->borderBottom / s->pixelsPerUnit;
  }
  return m;
}

}  // namespace

bool namesBoss(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name.find("boss") != std::string::npos;
}

std::vector<std::string> linkEnemyLists(const std::vector<std::shared_ptr<MapObject>>& maps, EnemyDatabase& table) {
  std::vector<std::string> faults;
  for (const auto& map : maps) {
    if (!map) continue;
    for (size_t k = 0; k < map->enemy.size(); ++k) {
      enemyData& entry = map->enemy[k];
      const enemyData* kind = table.getEnemyData(entry.enemyName);
      if (!kind) {
        faults.push_back(std::string(mapContent::kWorldFile) + ": entry " + std::to_string(map->index) +
                         ", field \"enemy\"[" + std::to_string(k) + "]: \"" + entry.enemyName +
                         "\" is no kind of the enemy table");
        continue;
      }
      enemyData linked = *kind;
      linked.lv = entry.lv;
      linked.isBoss = entry.isBoss;
      entry = std::move(linked);
      table.addMapToEnemyData(map->index, entry.animator);
    }
  }
  return faults;
}

std::vector<std::string> checkEnemyPoints(const engine::TileMap& tiles, const MapObject& map, const std::string& file) {
  std::vector<std::string> faults;
  const engine::ObjectLayer* layer = tiles.objectLayer("ENEMY");
  if (!layer) return faults;
  const int listed = static_cast<int>(map.enemy.size());
  for (size_t k = 0; k < layer->objects.size(); ++k) {
    const engine::TiledObject& o = layer->objects[k];
    const std::string where = file + ": ENEMY.objects[" + std::to_string(k) + "] \"" + o.name + "\"";
    if (!o.properties.has("mapIndex")) {
      faults.push_back(where + ": needs the property \"mapIndex\"");
      continue;
    }
    const int index = o.properties.getInt("mapIndex", -1);
    if (index < 0 || index >= listed) {
      faults.push_back(where + ": mapIndex " + std::to_string(index) + " is outside the map's enemy list of " +
                       std::to_string(listed));
      continue;
    }
    if (map.enemy[static_cast<size_t>(index)].isBoss != namesBoss(o.name))
      faults.push_back(where + ": a boss's point is named with \"Boss\", and only a boss's (entry " +
                       std::to_string(index) + ")");
  }
  return faults;
}

EnemyControllerv3* buildMonster(engine::GameObject& object, const enemyData& kind, int mapIndex) {
  const figureMeasure m = measure(kind);
  const engine::Vec3 feetAt = object.transform().position();
  object.layer = layerNamed("Enemy");
  object.transform().setPosition({feetAt.x, feetAt.y - m.bottom, feetAt.z});
  part(object, "feet", {0.0f, m.bottom, 0.0f});
  const engine::Vec2 box{m.size.x * kBoxWidthShare, m.size.y * kBoxHeightShare};
  const engine::Vec2 boxOffset{0.0f, m.bottom + box.y * 0.5f};
  engine::GameObject* hurt = part(object, "hurtbox", {});
  hurt->layer = layerNamed("EHurtBox");
  auto* hurtBox = hurt->add<engine::BoxCollider2D>();
  hurtBox->setSize(box);
  hurtBox->setOffset(boxOffset);
  hurtBox->setTrigger(true);
  engine::GameObject* second = part(object, "reach", {});
  auto* reach = second->add<engine::BoxCollider2D>();
  reach->setSize({box.x * 2.0f, box.y});
  reach->setOffset(boxOffset);
  reach->setTrigger(true);
  const float top = m.bottom + m.size.y;
  auto* label = part(object, "name", {0.0f, top + 0.5f, 0.0f})->add<engine::WorldText>();
  label->setFontSize(4.0f);
  label->sortingOrder = kLabelOrder;
  engine::GameObject* holder = part(object, "hpbar", {0.0f, top + 0.2f, 0.0f});
  engine::GameObject* fill = part(*holder, "fill", {-kBarWidth * 0.5f, 0.0f, 0.0f});
  engine::GameObject* drawn = part(*fill, "bar", {kBarWidth * 0.5f, 0.0f, 0.0f});
  drawn->transform().setLocalScale({kBarWidth, kBarHeight, 1.0f});
  drawn->add<engine::SpriteRenderer>()->sortingOrder = kLabelOrder;
  holder->setActive(false);

  auto* sprite = object.add<engine::SpriteRenderer>();
  sprite->sprite = kind.avatar;
  sprite->sortingOrder = kBodyOrder;
  auto* animator = object.add<engine::Animator>();
  if (kind.animator) {
    animator->setController(kind.animator->baseController());
    animator->setOverrideController(kind.animator);
  }
  auto* body = object.add<engine::Rigidbody2D>();
  body->setFreezeRotation(true);
  auto* collider = object.add<engine::BoxCollider2D>();
  collider->setSize(box);
  collider->setOffset(boxOffset);
  object.add<EnemyStatsObject>();
  auto* enemy = object.add<EnemyControllerv3>();
  enemy->mapIndex = mapIndex;
  enemy->feet = object.child(0);
  enemy->onHead = object.child(3);
  enemy->rb = body;
  enemy->animator = animator;
  return enemy;
}

// Monsters walk through the characters and one another; they stand on the
// ground layers only. Their hurt boxes and reach boxes still meet everyone.
void ignoreMonsterPushes() {
  const int monsters = layerNamed("Enemy");
  for (const char* other : {"Enemy", "Player", "Default"})
    engine::Physics2D::ignoreLayerCollision(monsters, layerNamed(other));
}

void dressEnemies(engine::GameObject& grid, const MapObject* map) {
  engine::GameObject* points = grid.findChild("ENEMY");
  if (!points) return;
  ignoreMonsterPushes();
  const EnemyDatabase* table = EnemyDatabase::current();
  for (int c = 0; c < points->childCount(); ++c) {
    engine::GameObject* point = points->child(c);
    const auto* record = point->get<engine::TileMapObject>();
    if (!record || point->get<EnemyControllerv3>()) continue;
    const engine::TiledProperties& props = record->object.properties;
    const int mapIndex = props.getInt("mapIndex", -1);
    enemyData kind;
    if (map && mapIndex >= 0 && mapIndex < static_cast<int>(map->enemy.size()))
      kind = map->enemy[static_cast<size_t>(mapIndex)];
    else if (const enemyData* named = table ? table->getEnemyData(point->name) : nullptr)
      kind = *named;
    EnemyControllerv3* enemy = buildMonster(*point, kind, mapIndex);
    const engine::Vec3 at = point->transform().position();
    enemy->originalPos = at;
    enemy->leftbound = {at.x - props.getFloat("left", kPatrol), at.y, at.z};
    enemy->rightbound = {at.x + props.getFloat("right", kPatrol), at.y, at.z};
  }
}

}  // namespace mapEnemies
