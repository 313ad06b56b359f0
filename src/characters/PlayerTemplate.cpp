// The player's object, as the template "PLAYERCC" builds it: a humanoid body
// on the "Player" layer with its feet, hurt box, hit box and head mark, the
// talk bubble over the head, and the drawn figure's parts, all under the
// character controller's components.

#include "actors/humanoidBody.h"
#include "actors/CharacterController2D.h"
#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStatsObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"

namespace {

// The drawn figure is smaller than the body the controllers expect (feet
// 1.45 below the centre): its parts are drawn this much larger.
constexpr int kTalkOrder = 405;

engine::GameObject* makeTalkBubble(engine::GameObject& root) {
  engine::GameObject* bubble = engine::GameObject::create("talk", &root);
  bubble->transform().setLocalPosition({0.0f, 2.2f, 0.0f});
  bubble->add<engine::SpriteRenderer>();
  engine::GameObject* text = engine::GameObject::create("text", bubble);
  auto* label = text->add<engine::WorldText>();
  label->setFontSize(5.0f);
  label->setMaxWidth(6.0f);
  label->anchor = {0.5f, 0.0f};
  label->sortingOrder = kTalkOrder;
  bubble->setActive(false);
  return bubble;
}

engine::GameObject* makePlayer(engine::GameObject* parent) {
  engine::GameObject* root = engine::GameObject::create("Player", parent);
  root->tag = "Player";
  root->layer = engine::LayerMask::nameToLayerOrDefault("Player");
  engine::GameObject::create("feet", root);
  engine::GameObject* hurt = engine::GameObject::create("hurtbox", root);
  hurt->layer = engine::LayerMask::nameToLayerOrDefault("AHurtBox");
  auto* hurtBox = hurt->add<engine::BoxCollider2D>();
  hurtBox->setSize({0.8f, 2.4f});
  hurtBox->setTrigger(true);
  engine::GameObject* hit = engine::GameObject::create("hitbox", root);
  auto* hitBox = hit->add<engine::BoxCollider2D>();
  hitBox->setSize({2.0f, 2.4f});
  hitBox->setOffset({1.2f, 0.0f});
  hitBox->setTrigger(true);
  hit->setActive(false);
  engine::GameObject* head = engine::GameObject::create("head mark", root);
  head->transform().setLocalPosition({0.0f, 1.8f, 0.0f});
  makeTalkBubble(*root);

  addHumanoidBody(*root);
  root->add<PlayerStatsObject>();
  root->add<PlayerControllerv4>();
  return root;
}

}  // namespace

void PlayerControllerv4::registerTemplate() {
  engine::TemplateRegistry& templates = engine::TemplateRegistry::shared();
  if (!templates.has(kTemplate)) templates.add(kTemplate, makePlayer);
}
