#pragma once
// Monsters on real physics: the shipped enemy and item tables beside the
// central object, the scene-wide pools, and monsters built as the map's
// enemy points are, with foes to fight them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/WalkerFixture.h"
#include "characters/EnemyControllerv3.h"
#include "characters/EnemyDatabase.h"
#include "characters/EnemyTemplate.h"
#include "characters/WalkingEnemyController.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "model/ItemContent.h"
#include "model/ItemDatabase.h"
#include "skills/eSkill.h"
#include "support/PoolFixture.h"
#include "toolbox/StaticToolConstants.h"

namespace testing_support {

// A monster's skill that only notes each start in a shared log.
class loggedSkill : public eSkill {
 public:
  std::string name;
  std::vector<std::string>* log = nullptr;
  std::shared_ptr<eSkill> clone() const override { return std::make_shared<loggedSkill>(*this); }
  engine::Routine startSkill(engine::Handle<engine::GameObject>) override {
    if (log) log->push_back(name);
    co_await engine::nextFrame();
  }
};

// A foe of the monsters that counts its kills.
class Striker : public RecordingActor {
 public:
  int kills = 0;
  // What the last hit taken came with.
  std::string lastSound;
  size_t lastBuffs = 0;
  void killedEnemy(StatsObject*, bool) override { ++kills; }
  dmgResult takeDmgCombat(float dmg, StatsObject* attackerStats, engine::Vec3 force, const std::string& hitsfx,
                          const std::vector<buffElement>& buffElements, bool dodgeAble) override {
    lastSound = hitsfx;
    lastBuffs = buffElements.size();
    return RecordingActor::takeDmgCombat(dmg, attackerStats, force, hitsfx, buffElements, dodgeAble);
  }
};

class EnemyTest : public WalkerTest {
 protected:
  void SetUp() override {
    WalkerTest::SetUp();
    items = central->gameObject().add<ItemDatabase>();
    ASSERT_TRUE(itemContent::load(*items, engine::ContentFolder::path()).empty());
    items->resetMapItemDrop(10, -1);
    table = central->gameObject().add<EnemyDatabase>();
    ASSERT_TRUE(table->load(*items, engine::ContentFolder::path()).empty());
    StaticTool::camBounds = {17.8f, 10.0f};
    ground("Ground", {0.0f, -0.5f}, {200.0f, 1.0f}, "floor");
  }
  void TearDown() override {
    StaticTool::camBounds = {};
    WalkerTest::TearDown();
  }

  // The table's record of that kind, at the level.
  enemyData kind(const std::string& name, int lv = 5) const {
    const enemyData* k = table->getEnemyData(name);
    EXPECT_NE(k, nullptr) << name;
    enemyData out = k ? *k : enemyData{};
    out.lv = lv;
    return out;
  }
  // A monster of the kind set up from the record, its feet at `feetAt`,
  // patrolling 8 either side, seen by the camera; of the kind's own class
  // unless one is named.
  EnemyControllerv3* monster(const enemyData& record, engine::Vec2 feetAt, const std::string& name = "monster",
                             const std::string& className = {}) {
    engine::GameObject* object = engine::GameObject::create(name);
    object->transform().setPosition(feetAt);
    EnemyControllerv3* e = enemyTemplate::build(*object, record, className);
    e->originalPos = object->transform().position();
    e->leftbound = {feetAt.x - 8.0f, 0.0f, 0.0f};
    e->rightbound = {feetAt.x + 8.0f, 0.0f, 0.0f};
    e->normalSetup(record);
    e->isVisible = true;
    return e;
  }
  // A foe with the given stats, its feet at `feetAt`, on the ordinary side,
  // its hurt box on "AHurtBox".
  Striker* foe(engine::Vec2 feetAt, const std::map<attributeCate, float>& values = {}, const std::string& name = "foe") {
    Striker* s = actor<Striker>({feetAt.x, feetAt.y + kFeetDepth}, values, name);
    s->gameObject().child(1)->layer = engine::LayerMask::nameToLayer("AHurtBox");
    return s;
  }
  std::shared_ptr<eSkill> logged(const std::string& name) {
    auto s = std::make_shared<loggedSkill>();
    s->name = name;
    s->log = &log;
    s->sfx = name + "sound";
    return s;
  }
  static float hp(parentController2D* a) { return a->getStats()->getcurrenthp(); }
  static float maxHp(parentController2D* a) { return a->getStats()->gethp(); }

  ItemDatabase* items = nullptr;
  EnemyDatabase* table = nullptr;
  // The starts of the logged skills, in order.
  std::vector<std::string> log;
};

}  // namespace testing_support
