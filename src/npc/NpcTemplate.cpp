#include "npc/NpcTemplate.h"

#include "actors/CharacterController2D.h"
#include "actors/humanoidBody.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "npc/NpcStatsObject.h"
#include "npc/NpcControllerv4.h"
#include "npc/NpcInteraction.h"
#include "engine/nav/PathSearcher.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolTables.h"

namespace npcTemplate {
namespace {

// As the player's figure: drawn this much larger than its sheets.
constexpr float kBarWidth = 1.6f;
constexpr float kBarHeight = 0.18f;
constexpr int kLabelOrder = 400;
constexpr int kBubbleOrder = 400;
constexpr int kBubbleTextOrder = 405;

engine::GameObject* child(engine::GameObject& root, const char* name, engine::Vec3 at = {}) {
  engine::GameObject* object = engine::GameObject::create(name, &root);
  object->transform().setLocalPosition(at);
  return object;
}

void makeBoxes(engine::GameObject& root) {
  engine::GameObject* hurt = child(root, "hurtbox");
  hurt->layer = engine::LayerMask::nameToLayerOrDefault("AHurtBox");
  auto* hurtBox = hurt->add<engine::BoxCollider2D>();
  hurtBox->setSize({0.8f, 2.4f});
  hurtBox->setTrigger(true);
  engine::GameObject* hit = child(root, "hitbox");
  auto* hitBox = hit->add<engine::BoxCollider2D>();
  hitBox->setSize({2.0f, 2.4f});
  hitBox->setOffset({1.2f, 0.0f});
  hitBox->setTrigger(true);
  hit->setActive(false);
}

void makeHpBar(engine::GameObject& root) {
  engine::GameObject* holder = child(root, "hpbar", {0.0f, 2.0f, 0.0f});
  engine::GameObject* bar = child(*holder, "bar", {-kBarWidth * 0.5f, 0.0f, 0.0f});
  engine::GameObject* fill = child(*bar, "fill", {kBarWidth * 0.5f, 0.0f, 0.0f});
  fill->transform().setLocalScale({kBarWidth, kBarHeight, 1.0f});
  auto* sprite = fill->add<engine::SpriteRenderer>();
  sprite->color = StaticTool::stringToColor(StaticTool::allyColor);
  sprite->sortingOrder = kLabelOrder;
  holder->setActive(false);
}

void makeBubble(engine::GameObject& root) {
  engine::GameObject* bubble = child(root, "talk", {0.0f, 2.6f, 0.0f});
  bubble->add<engine::SpriteRenderer>()->sortingOrder = kBubbleOrder;
  engine::GameObject* text = child(*bubble, "text");
  auto* label = text->add<engine::WorldText>();
  label->setFontSize(5.0f);
  label->setMaxWidth(6.0f);
  label->anchor = {0.5f, 0.0f};
  label->sortingOrder = kBubbleTextOrder;
  bubble->setActive(false);
}

engine::GameObject* makeNpc(engine::GameObject* parent) {
  engine::GameObject* root = engine::GameObject::create("NPC", parent);
  root->layer = engine::LayerMask::nameToLayerOrDefault("Player");
  child(*root, "feet");
  makeBoxes(*root);
  child(*root, "head mark", {0.0f, 1.8f, 0.0f});
  child(*root, "questmark", {0.0f, 3.2f, 0.0f})->setActive(false);
  child(*root, "buffs", {0.0f, 2.4f, 0.0f});
  child(*root, "effects");
  child(*root, "shadow", {0.0f, -1.45f, 0.0f})->add<engine::SpriteRenderer>();
  engine::GameObject* pickup = child(*root, "pickup");
  pickup->layer = engine::LayerMask::nameToLayerOrDefault("PetPickup");
  auto* reach = pickup->add<engine::BoxCollider2D>();
  reach->setSize({1.0f, 2.6f});
  reach->setTrigger(true);
  auto* name = child(*root, "name", {0.0f, 2.2f, 0.0f})->add<engine::WorldText>();
  name->setFontSize(4.0f);
  name->anchor = {0.5f, 0.0f};
  name->sortingOrder = kLabelOrder;
  child(*root, "levelup");
  makeHpBar(*root);
  makeBubble(*root);

  addHumanoidBody(*root);
  root->add<NpcStatsObject>();
  root->add<engine::PathSearcher>();
  root->add<NpcInteraction>();
  root->add<NpcControllerv4>();
  return root;
}

}  // namespace

void registerTemplate() {
  engine::TemplateRegistry& templates = engine::TemplateRegistry::shared();
  if (!templates.has(kTemplate)) templates.add(kTemplate, makeNpc);
}

void placeSceneNpcs(engine::GameObject* npcLayer) {
  if (!npcLayer) return;
  registerTemplate();
  for (int c = 0; c < npcLayer->childCount(); ++c) {
    engine::GameObject* point = npcLayer->child(c);
    if (point->getInChildren<NpcControllerv4>(true)) continue;
    engine::GameObject* npc = engine::TemplateRegistry::shared().instantiate(kTemplate, point);
    if (!npc) return;
    npc->name = point->name;
    auto* controller = npc->get<NpcControllerv4>();
    controller->isStatic = true;
    controller->enterMapInit(point->transform().position());
    npc->transform().setPosition(controller->spawnPoint);
  }
}

}  // namespace npcTemplate
