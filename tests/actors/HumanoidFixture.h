#pragma once
// Humanoid characters on real physics: the character controller with the
// drawn figure's rig, animator and clips, character stats with exactly the
// values a test gives, and a melee combo of the figure's attack clips.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "actors/CharacterControllerv1.h"
#include "actors/WalkerFixture.h"
#include "art/HumanoidArt.h"
#include "model/CharacterStats.h"
#include "model/CharacterStatsObject.h"
#include "skills/atk.h"

namespace testing_support {

// Character stats whose attributes are exactly the given values (the pet
// attribute set has every category an actor reads); 100 health and Ki, no
// defence, no crits, no dodging, attack speed 1 (500 points) unless given.
class FixedCharacterStats : public CharacterStats {
 public:
  std::map<attributeCate, float> values = {{attributeCate::hp, 100.0f},      {attributeCate::ki, 100.0f},
                                          {attributeCate::def, 0.0f},       {attributeCate::critrate, 0.0f},
                                          {attributeCate::critresist, 0.0f}, {attributeCate::dodgerate, 0.0f},
                                          {attributeCate::hitrate, 100.0f},  {attributeCate::atk, 10.0f},
                                          {attributeCate::atkspd, 500.0f}};
  void initStats() override {
    petData zero;
    allStats = allAttributes(1, 0, &zero);
    for (const auto& [category, value] : values) {
      if (attribute* a = allStats.getAttributeLit(category)) {
        a->removeAllModifier();
        a->updateBaseValueBaseAttribute(value);
      }
    }
    currentHp = allStats.getAttribute(attributeCate::hp);
    currentKi = allStats.getAttribute(attributeCate::ki);
    lvupexp = 1000000;
  }
};

// A character that walks by its input.
class TestCharacter : public CharacterControllerv1 {
 public:
  int hurt = 0;
  void move(float ra) override {
    CharacterControllerv1::move(ra);
    if (control && rb) control->Move(inputX * 8.0f * flyDashRatio, rb->velocity().y);
  }
  // A blow makes it reel unless it is recovering from the last one.
  void handleDieHit(StatsObject*) override {
    ++hurt;
    if (!hitCoolDownTimer) isHit = true;
  }
};

// A melee combo of the figure's attack clips, steps 0 to n - 1.
inline std::shared_ptr<basicMeleeAtk> figureCombo(int steps) {
  auto melee = std::make_shared<basicMeleeAtk>();
  melee->skillAttributes.emplace_back(0.0f, attributeCate::sdmg, "F2", attributeType::normalAttribute);
  for (int n = 0; n < steps; ++n) {
    comboSpecs step;
    ::combo& c = step.combo;
    c.sound = c.fsound = "swing" + std::to_string(n);
    c.hitSound = c.fhitSound = "hit" + std::to_string(n);
    c.atk = c.fatk = "atk" + std::to_string(n);
    c.swordAtk = c.fswordAtk = "satk" + std::to_string(n);
    c.hitForce = {0.2f * static_cast<float>(n + 1), 0.1f, 0.0f};
    melee->combo.push_back(step);
  }
  melee->fcombo = melee->combo;
  return melee;
}

class HumanoidTest : public WalkerTest {
 protected:
  // A humanoid laid out as the character templates are, feet at `feetAt`.
  template <class C = TestCharacter>
  C* humanoid(engine::Vec2 feetAt, const std::string& name = "character", bool male = true,
              const std::map<attributeCate, float>& values = {}, int steps = 3, const std::string& hurtLayer = "AHurtBox") {
    engine::GameObject* object = body(feetAt, name);
    engine::GameObject* hurt = engine::GameObject::create("hurtbox", object);
    hurt->layer = engine::LayerMask::nameToLayer(hurtLayer);
    auto* hurtBox = hurt->add<engine::BoxCollider2D>();
    hurtBox->setSize({0.8f, 2.4f});
    hurtBox->setTrigger(true);
    engine::GameObject* hit = engine::GameObject::create("hitbox", object);
    auto* hitBox = hit->add<engine::BoxCollider2D>();
    hitBox->setSize({2.0f, 2.4f});
    hitBox->setOffset({1.2f, 0.0f});
    hitBox->setTrigger(true);
    hit->setActive(false);
    engine::GameObject* head = engine::GameObject::create("head mark", object);
    head->transform().setLocalPosition({0.0f, 1.8f, 0.0f});
    auto* sense = object->add<engine::BoxCollider2D>();
    sense->setSize({0.9f, 3.0f});
    sense->setTrigger(true);
    object->add<CharacterController2D>();
    art::HumanoidArt::buildRig(*object, male, 1, 1, 1, 1);
    object->add<CharacterStatsObject>();
    auto* c = object->template add<C>();
    c->onHead = head;
    auto stats = std::make_shared<FixedCharacterStats>();
    stats->appearance->gender = male ? 1 : 0;
    stats->characterName = name;
    for (const auto& [category, value] : values) stats->values[category] = value;
    if (steps > 0) stats->equipednormalatk[0] = figureCombo(steps);
    c->SetStats(stats);
    c->rb->setGravityScale(parentController2D::defaultGravityScale);
    return c;
  }
  static CharacterStats& statsOf(CharacterControllerv1* c) { return *c->getAttachedStats(); }
};

}  // namespace testing_support
