#pragma once
// Walking actors on real physics: a character or pet controller that probes
// the ground every step and walks by its input, with an animator whose
// states are those of the character's machine, the scene-wide pools and the
// central game object. Optionally on the real test map.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/ActorFixture.h"
#include "actors/ActorShowcase.h"
#include "engine/core/Templates.h"
#include "actors/CharacterController2D.h"
#include "actors/Controller2D.h"
#include "engine/physics/TileMap.h"
#include "engine/physics/TileMapScene.h"
#include "engine/render/Animation.h"
#include "engine/render/Animator.h"
#include "game/everythingDatabase.h"
#include "engine/render/WorldText.h"
#include "panels/dmgPopUp.h"
#include "skills/decoration.h"
#include "game/PoolTemplates.h"
#include "game/objectPool.h"

namespace testing_support {

// Walks at 8 units a second by its input; `moves` counts its move steps.
template <class Base = Controller2D>
class WalkerOf : public Base {
 public:
  int moves = 0;
  StatsObject* getStats() override { return this->gameObject().template get<FixedStatsObject>(); }
  void GroundCheck() override { this->probeGround(); }
  void move(float ra) override {
    Base::move(ra);
    ++moves;
    if (this->control && this->rb)
      this->control->Move(this->inputX * 8.0f * this->flyDashRatio, this->rb->velocity().y);
  }
};
using Walker = WalkerOf<>;

// An animator machine of named layers, each with its states (the first is
// the default) and a half-second clip per state.
struct MachineLayer {
  std::string name;
  std::vector<std::string> states;
};
inline engine::AnimatorControllerPtr layeredMachine(const std::vector<MachineLayer>& layers) {
  auto controller = std::make_shared<engine::AnimatorController>();
  for (const MachineLayer& spec : layers) {
    engine::AnimatorLayer l;
    l.name = spec.name;
    for (const auto& state : spec.states) {
      if (!controller->clip(state)) {
        auto clip = std::make_shared<engine::AnimationClip>();
        clip->name = state;
        clip->length = 0.5f;
        controller->addClip(clip);
      }
      l.states.push_back({state, state});
    }
    l.defaultState = spec.states.front();
    controller->layers.push_back(l);
  }
  return controller;
}

// The character machine's layers: the body on 0, the mount on 3.
inline engine::AnimatorControllerPtr characterMachine() {
  return layeredMachine({{"Body", {"idle", "move", "fall", "jump", "jump2", "scroll", "crouch", "land", "fly", "hit",
                                   "cultivate", "atk"}},
                         {"Leg", {"legidle"}},
                         {"Sword", {"swordidle"}},
                         {"Mount", {"mountnone", "mounton", "mountstand", "mountofff"}}});
}

class WalkerTest : public ActorPhysicsTest {
 protected:
  void SetUp() override {
    ActorPhysicsTest::SetUp();
    ActorShowcase::useEffectDecorations();
    buildPools(scene());
    central = engine::GameObject::create("everythingDatabase")->add<everythingDatabase>();
  }
  void TearDown() override {
    ActorPhysicsTest::TearDown();
    engine::TemplateRegistry::shared().remove("POOL/decoration");  // the plain one again for others
    registerPoolTemplates();
  }
  // A fresh scene with the pools and the central object again.
  void freshScene() {
    scene().clear();
    buildPools(scene());
    central = engine::GameObject::create("everythingDatabase")->add<everythingDatabase>();
  }

  void loadTestMap() {
    auto map = engine::TileMap::load(engine::TileMap::pathOf("testmap"));
    ASSERT_TRUE(map);
    mapRoot = engine::instantiateTileMap(std::make_shared<const engine::TileMap>(std::move(*map)));
    central->minMaxX = {0, 48};
    central->minMaxY = {0, 20};
  }
  engine::GameObject* mapObject(const std::string& layer, const std::string& name) {
    return mapRoot->findChild(layer)->findChild(name);
  }

  // A walker laid out as the character templates are, feet at `feetAt`.
  template <class W = Walker>
  W* walker(engine::Vec2 feetAt, const std::string& name = "walker", const std::string& hurtLayer = "AHurtBox") {
    engine::GameObject* object = body(feetAt, name);
    engine::GameObject* hurt = engine::GameObject::create("hurtbox", object);
    hurt->layer = engine::LayerMask::nameToLayer(hurtLayer);
    auto* hurtBox = hurt->add<engine::BoxCollider2D>();
    hurtBox->setSize({0.8f, 2.0f});
    hurtBox->setTrigger(true);
    engine::GameObject::create("hitbox", object)->add<engine::BoxCollider2D>()->setTrigger(true);
    engine::GameObject* head = engine::GameObject::create("head", object);
    head->transform().setLocalPosition({0.0f, 1.6f, 0.0f});
    auto* sense = object->add<engine::BoxCollider2D>();  // feels one-way ground
    sense->setSize({0.9f, 3.0f});
    sense->setTrigger(true);
    object->add<CharacterController2D>();
    object->add<engine::Animator>()->setController(characterMachine());
    object->add<FixedStatsObject>();
    auto* w = object->template add<W>();
    w->InitComponent();
    w->onHead = head;
    w->SetStats(std::make_shared<FixedStats>());
    w->rb->setGravityScale(parentController2D::defaultGravityScale);
    return w;
  }
  // A flat floor of plain "Ground" whose top is at 0, and a one-way platform
  // whose top is at `platformTop` over x 10 to 14.
  void floorAndPlatform(float platformTop = 4.0f) {
    ground("Ground", {0, -0.5f}, {60, 1}, "floor");
    engine::GameObject* p = ground("PlatformGround", {12, platformTop - 0.25f}, {4, 0.5f}, "platform");
    p->get<engine::BoxCollider2D>()->setOneWay(true);
  }
  static float feetY(Controller2D* w) { return w->getFeet()->position().y; }
  template <class W>
  void stepUntil(W* w, controlState s, int limit = 300) {
    for (int n = 0; n < limit && w->currentState != s; ++n) steps(1);
  }
  void settle(Controller2D* w, int limit = 200) {
    for (int n = 0; n < limit && !(w->onGround && w->currentState == controlState::idle); ++n) steps(1);
    steps(25);  // and comes to rest
  }

  // The animations of the pooled decorations out now.
  std::vector<std::string> decorationsShown() const {
    std::vector<std::string> out;
    for (const auto& [index, d] : objectPool::sharedI->decoPool->pool)
      if (d && !d->isInPool() && d->anim) out.push_back(d->anim->currentStateName(0));
    return out;
  }
  bool showing(const std::string& name) const {
    const auto shown = decorationsShown();
    return std::find(shown.begin(), shown.end(), name) != shown.end();
  }
  // The texts of the floating digits out now.
  std::vector<std::string> digits() const {
    std::vector<std::string> out;
    for (const auto& [index, digit] : objectPool::sharedI->dpPool->pool)
      if (digit && !digit->isInPool() && digit->txt) out.push_back(digit->txt->text());
    return out;
  }
  static std::string animation(Controller2D* w, int layer = 0) { return w->animator->currentStateName(layer); }

  everythingDatabase* central = nullptr;
  engine::GameObject* mapRoot = nullptr;
};

}  // namespace testing_support
