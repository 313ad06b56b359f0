/*
 * Builds an NPC's object tree in code and offers the builder as a template that can be
 * instantiated by name. makeNpc creates the children in a fixed order, because the header's index
 * constants and the controller find the parts by position; inserting, removing or reordering a
 * child shifts those after it. The drawn body follows the indexed children, and the components on
 * the root come last. placeSceneNpcs makes sure the template is registered, then puts one static
 * NPC under each suitable point of a map's layer and starts it at that point.
 */
#include "npc/NpcTemplate.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "actors/CharacterController2D.h"
#include "actors/humanoidBody.h"
#include "engine/core/GameObject.h"
#include "engine/core/ChildObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "npc/NpcStatsObject.h"
#include "npc/NpcControllerv4.h"
#include "npc/NpcForShow.h"
#include "npc/NpcInteraction.h"
#include "npc/labelStack.h"
#include "npc/speechBubble.h"
#include "engine/nav/PathSearcher.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolTables.h"

namespace npcTemplate {
namespace {

// As the player's figure: drawn this much larger than its sheets.
constexpr float kBarWidth = 1.6f;
constexpr float kBarHeight = 0.18f;
constexpr int kLabelOrder = 400;
// The name label's words, as large as a monster's.
constexpr float kLabelSize = 3.6f;
// The frame sorts level with the label and hp bar (400), and the text five higher (405), so the
// words draw over their own frame.
constexpr int kBubbleOrder = 400;
constexpr int kBubbleTextOrder = 405;
// The bubble's words: a little larger than the label, wrapped at this width.
constexpr float kBubbleTextSize = 4.6f;
constexpr float kBubbleTextWidth = 6.0f;

// Adds two children, the hurt box and then the hit box, which take places 1 and 2 because makeNpc
// has created only the feet before the call.
void makeBoxes(engine::GameObject& root) {
  engine::GameObject* hurt = engine::createChild(root, "hurtbox");
  hurt->layer = engine::LayerMask::nameToLayerOrDefault("AHurtBox");
  auto* hurtBox = hurt->add<engine::BoxCollider2D>();
  hurtBox->setSize({0.8f, 2.4f});
  hurtBox->setTrigger(true);
  engine::GameObject* hit = engine::createChild(root, "hitbox");
  auto* hitBox = hit->add<engine::BoxCollider2D>();
  hitBox->setSize({2.0f, 2.4f});
  // With width 2.0 centred at 1.2, the box spans x 0.2 to 2.2, so it lies to one side of the
  // figure, while the hurt box spans -0.4 to 0.4.
  hitBox->setOffset({1.2f, 0.0f});
  hitBox->setTrigger(true);
  hit->setActive(false);
}

// A white square of one unit with its pivot on the left edge: the bar grows
// from the left as its x scale does.
engine::SpritePtr barSquare() {
  // Made on the first call and shared by all bars; the square is white so that each renderer's
  // color alone decides the shade.
  static const engine::SpritePtr square = [] {
    auto texture = std::make_shared<engine::Texture>(1, 1, std::vector<std::uint32_t>{0xFFFFFFFFu});
    return engine::makeSprite("npcbar", texture, 1.0f, {0.0f, 0.5f});
  }();
  return square;
}

// The bar object keeps scale 1 and its child holds the size, so scaling the bar's x by a health
// fraction is enough. At 0.5 the fill shrinks from 1.6 to 0.8 wide and covers -0.8 to 0 of the
// holder, its left edge staying put.
void makeHpBar(engine::GameObject& root) {
  engine::GameObject* holder = engine::createChild(root, "hpbar", {0.0f, 2.0f, 0.0f});
  engine::GameObject* bar = engine::createChild(*holder, "bar", {-kBarWidth * 0.5f, 0.0f, 0.0f});
  engine::GameObject* fill = engine::createChild(*bar, "fill");
  fill->transform().setLocalScale({kBarWidth, kBarHeight, 1.0f});
  auto* sprite = fill->add<engine::SpriteRenderer>();
  sprite->sprite = barSquare();
  sprite->color = StaticTool::stringToColor(StaticTool::allyColor);
  sprite->sortingOrder = kLabelOrder;
  // Made after the bar so that it becomes the holder's child 1; its order of 399 keeps it behind
  // the fill at 400.
  engine::GameObject* back = engine::createChild(*holder, "back", {-kBarWidth * 0.5f, 0.0f, 0.0f});
  back->transform().setLocalScale({kBarWidth, kBarHeight, 1.0f});
  auto* dark = back->add<engine::SpriteRenderer>();
  dark->sprite = barSquare();
  dark->color = engine::Color(0.08f, 0.08f, 0.1f, 0.8f);
  dark->sortingOrder = kLabelOrder - 1;
  holder->setActive(false);
}

// Needs the name object to exist already, since the frame keeps a pointer to it; that is why
// makeNpc calls this after creating the label.
void makeBubble(engine::GameObject& root, engine::GameObject& name) {
  engine::GameObject* bubble = engine::createChild(root, "talk", {0.0f, 2.6f, 0.0f});
  auto* frame = bubble->add<speechBubble>();
  frame->sortingOrder = kBubbleOrder;
  frame->standOver = &name;
  engine::GameObject* text = engine::createChild(*bubble, "text");
  auto* label = text->add<engine::WorldText>();
  label->setFontSize(kBubbleTextSize);
  label->setMaxWidth(kBubbleTextWidth);
  label->anchor = {0.5f, 0.0f};
  label->setColor(engine::Color(0.16f, 0.11f, 0.07f, 1.0f));
  label->sortingOrder = kBubbleTextOrder;
  bubble->setActive(false);
}

engine::GameObject* makeNpc(engine::GameObject* parent) {
  engine::GameObject* root = engine::GameObject::create("NPC", parent);
  root->layer = engine::LayerMask::nameToLayerOrDefault("Player");
  engine::createChild(*root, "feet");
  makeBoxes(*root);
  engine::createChild(*root, "head mark", {0.0f, 1.8f, 0.0f});
  engine::createChild(*root, "questmark")->setActive(false);
  engine::createChild(*root, "buffs", {0.0f, 2.4f, 0.0f});
  engine::createChild(*root, "effects");
  engine::createChild(*root, "shadow", {0.0f, -1.45f, 0.0f})->add<engine::SpriteRenderer>();
  engine::GameObject* pickup = engine::createChild(*root, "pickup");
  pickup->layer = engine::LayerMask::nameToLayerOrDefault("PetPickup");
  auto* reach = pickup->add<engine::BoxCollider2D>();
  reach->setSize({1.0f, 2.6f});
  reach->setTrigger(true);
  engine::GameObject* nameObject = engine::createChild(*root, "name", {0.0f, 2.2f, 0.0f});
  auto* name = nameObject->add<engine::WorldText>();
  name->setFontSize(kLabelSize);
  name->anchor = {0.5f, 0.0f};
  name->sortingOrder = kLabelOrder;
  nameObject->add<labelStack>();
  engine::createChild(*root, "levelup");
  makeHpBar(*root);
  makeBubble(*root, *nameObject);

  // The body's parts are appended only now, behind the speech bubble at place 12, so their number
  // cannot disturb the fixed places.
  addHumanoidBody(*root);
  root->add<NpcStatsObject>();
  root->add<engine::PathSearcher>();
  root->add<NpcInteraction>();
  // Added last, when the children and the other components of the root are all present.
  root->add<NpcControllerv4>();
  return root;
}

}  // namespace

void registerTemplate() {
  engine::TemplateRegistry& templates = engine::TemplateRegistry::shared();
  // The check makes repeated calls harmless, which placeSceneNpcs relies on, as it registers on
  // every call.
  if (!templates.has(kTemplate)) templates.add(kTemplate, makeNpc);
}

void placeSceneNpcs(engine::GameObject* npcLayer) {
  if (!npcLayer) return;
  registerTemplate();
  // New NPCs go under the point and not under the layer, so the child count and indices stay
  // steady during the loop.
  for (int c = 0; c < npcLayer->childCount(); ++c) {
    engine::GameObject* point = npcLayer->child(c);
    // A point that already carries an NPC is passed over, so a second call for the same layer does
    // not double it.
    if (point->getInChildren<NpcControllerv4>(true) || NpcForShow::isFigurePoint(*point)) continue;
    engine::GameObject* npc = engine::TemplateRegistry::shared().instantiate(kTemplate, point);
    // Ends the whole pass, since every later point would ask for the same template.
    if (!npc) return;
    npc->name = point->name;
    auto* controller = npc->get<NpcControllerv4>();
    // Being static keeps stayInMap from being cleared when the NPC leaves a team.
    controller->isStatic = true;
    controller->enterMapInit(point->transform().position());
    npc->transform().setPosition(controller->spawnPoint);
  }
}

}  // namespace npcTemplate
