#pragma once
// Humanoids with what their gear, bag, pets and duels reach: the item and
// enemy tables and the NPC manager on the central object, the scene object
// "PET", monsters to aim at, and the lines the player is shown.

#include <memory>
#include <string>
#include <vector>

#include "actors/HumanoidFixture.h"
#include "characters/EnemyControllerv3.h"
#include "characters/EnemyDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "model/ItemDatabase.h"
#include "npc/NpcManager.h"
#include "toolbox/UILine.h"
#include "toolbox/UIObjectPool.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Graphic.h"

namespace testing_support {

class GearTest : public HumanoidTest {
 protected:
  void SetUp() override {
    HumanoidTest::SetUp();
    ground("Ground", {0, -0.5f}, {80, 1}, "floor");
    items = central->gameObject().add<ItemDatabase>();
    enemies = central->gameObject().add<EnemyDatabase>();
    manager = central->gameObject().add<NpcManager>();
    petParent = engine::GameObject::create("PET");
  }

  // A kind of monster in the enemy table, at the next index.
  enemyData addKind(const std::string& name, int lv, bool tameable = true, bool flies = false) {
    enemyData kind;
    kind.index = static_cast<int>(enemies->database.size());
    kind.lv = lv;
    kind.enemyName = name;
    kind.petControl.canNotbePet = !tameable;
    kind.petControl.canFly = flies;
    enemies->database.push_back(kind);
    return kind;
  }
  // A monster of the kind standing at x, its hurt box (child 1) active.
  EnemyControllerv3* monster(const enemyData& kind, float x) {
    engine::GameObject* object = engine::GameObject::create(kind.enemyName);
    object->transform().setPosition({x, 1.45f, 0.0f});
    engine::GameObject::create("feet", object)->transform().setLocalPosition({0.0f, -1.45f, 0.0f});
    engine::GameObject* hurt = engine::GameObject::create("hurtbox", object);
    hurt->layer = engine::LayerMask::nameToLayer("EHurtBox");
    hurt->add<engine::BoxCollider2D>()->setTrigger(true);
    auto* enemy = object->add<EnemyControllerv3>();
    enemy->normalSetup(kind);
    return enemy;
  }

  // The texts of the on-screen lines out now.
  static std::vector<std::string> lines() {
    std::vector<std::string> shown;
    if (!UIObjectPool::sharedI) return shown;
    for (const auto& [index, handle] : UIObjectPool::sharedI->uiPool->pool)
      if (UILine* line = handle.get(); line && line->gameObject().activeSelf()) shown.push_back(line->linetxt->text());
    return shown;
  }

  ItemDatabase* items = nullptr;
  EnemyDatabase* enemies = nullptr;
  NpcManager* manager = nullptr;
  engine::GameObject* petParent = nullptr;
};

}  // namespace testing_support
