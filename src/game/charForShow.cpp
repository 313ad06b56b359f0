/*
 * Builds and drives a character preview card made of stacked UI images. create lays out the object
 * tree and stores handles to it, setStats chooses between the dressed figure, the empty marker and
 * the damaged sign, and disPlayChar and changeCloth pick the sprite sheets. After each animation
 * step lateUpdate reads the frame number that the animator left on every part's hidden renderer
 * and shows the sprite of that number from the card's sheet. An image and its hidden renderer must
 * therefore stay on the same object.
 */
#include "game/charForShow.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/everythingDatabase.h"
#include "game/figureFrames.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolText.h"
#include "toolbox/StaticToolHelpers.h"

namespace {

// Integer division by this turns a level into a grade: 19 gives 0, 20 gives 1 and 45 gives 2.
constexpr int kLevelsPerGrade = 20;
constexpr int kNameSize = 18;
constexpr const char* kGlowSprite = "MAINSPRITESHEET/Official/UI/SoftGlow";

// One layer of the figure: an image filling the figure box, and a hidden
// sprite renderer that takes the animator's placeholder.
engine::ui::Image* figurePart(engine::GameObject& figure, const char* name) {
  engine::GameObject* object = engine::GameObject::create(name, &figure);
  engine::ui::RectTransform& rect = engine::ui::rectOf(*object);
  rect.stretchToParent();
  auto* image = object->add<engine::ui::Image>();
  image->preserveAspect = true;
  image->raycastTarget = false;
  image->setEnabled(false);  // nothing to show until the first frame's sprite
  // Disabled so that the placeholder itself is not drawn; placeholderFrame still reads its frame
  // number.
  object->add<engine::SpriteRenderer>()->setEnabled(false);
  return image;
}

// The part shows the sheet's frame n; a frame the sheet lacks shows nothing
// (an image without a sprite would draw a plain box).
void show(engine::ui::Image* part, const engine::SpriteSheet& sheet, int n) {
  // This runs as a callback of figureFrames::swap, and a part whose handle is empty arrives here
  // as null.
  if (!part) return;
  part->sprite = figureFrames::frameOf(sheet, n);
  part->setEnabled(part->sprite != nullptr);
}

// Switches the whole object, not the image component, because show controls the component's
// enabled flag on every swap. Children follow, so hiding the sword also hides its light.
void setShown(engine::ui::Image* part, bool shown) {
  if (part) part->gameObject().setActive(shown);
}

}  // namespace

charForShow* charForShow::create(engine::GameObject& parent, const std::string& name) {
  engine::GameObject* root = engine::GameObject::create(name, &parent);
  engine::ui::rectOf(*root).stretchToParent();
  auto* card = root->add<charForShow>();
  engine::ui::Image* background = engine::ui::createPanel(root, "backGround", card->onDeselectColor);
  card->backGround = background;

  // The figure in the upper part of the card, drawn back to front.
  engine::GameObject* figure = engine::GameObject::create("figure", root);
  engine::ui::RectTransform& figureRect = engine::ui::rectOf(*figure);
  // The figure box starts where the name strip ends, so this 0.18 and the one in the name's
  // anchors must change together. On a card 300 high the name gets 54 and the figure the 254 - 8
  // above it, less its margin.
  figureRect.setAnchors({0.0f, 0.18f}, {1.0f, 1.0f});
  figureRect.sizeDelta = {-16.0f, -16.0f};
  // Creation order is drawing order: the leg lies behind the body and the sword in front of the
  // other parts. Moving one of these lines changes what covers what.
  card->leg = figurePart(*figure, "leg");
  card->body = figurePart(*figure, "body");
  card->acess = figurePart(*figure, "acess");
  card->head = figurePart(*figure, "head");
  card->eyes = figurePart(*figure, "eyes");
  card->hair = figurePart(*figure, "hair");
  card->sword = figurePart(*figure, "sword");
  engine::ui::Image* light = engine::ui::createPanel(&card->sword->gameObject(), "light", engine::Color::white());
  light->raycastTarget = false;
  light->sprite = engine::SpriteLibrary::shared().sprite(kGlowSprite);
  engine::ui::RectTransform& lightRect = engine::ui::rectOf(light->gameObject());
  lightRect.setAnchors({0.54f, 0.22f}, {0.86f, 0.82f});
  lightRect.sizeDelta = {0.0f, 0.0f};
  light->gameObject().setSiblingIndex(0);
  card->swordLight = light;
  card->anim = figure->add<engine::Animator>();

  engine::ui::Text* name_ = engine::ui::createText(root, "nametxt", "", kNameSize, engine::ui::TextAnchor::middleCenter);
  engine::ui::RectTransform& nameRect = engine::ui::rectOf(name_->gameObject());
  nameRect.setAnchors({0.0f, 0.0f}, {1.0f, 0.18f});
  nameRect.sizeDelta = {-8.0f, 0.0f};
  name_->color = engine::Color(0.96f, 0.92f, 0.8f);
  name_->raycastTarget = false;
  card->nametxt = name_;

  // The marker stays active when create returns, because a new card is empty. The damaged sign is
  // switched off at the end of its setup and waits for setStats.
  engine::GameObject* empty = engine::GameObject::create("emptySlot", root);
  engine::ui::RectTransform& emptyRect = engine::ui::rectOf(*empty);
  emptyRect.setAnchors({0.3f, 0.35f}, {0.7f, 0.75f});
  emptyRect.sizeDelta = {0.0f, 0.0f};
  auto* marker = empty->add<engine::ui::Image>();
  marker->color = engine::Color(1.0f, 1.0f, 1.0f, 0.12f);
  marker->raycastTarget = false;
  engine::ui::Text* plus = engine::ui::createText(empty, "plus", "+", 64, engine::ui::TextAnchor::middleCenter);
  plus->color = engine::Color(1.0f, 1.0f, 1.0f, 0.5f);
  plus->raycastTarget = false;
  card->emptySlot = empty;

  // A slot whose files do not load: a warning sign and the line under it.
  engine::GameObject* damaged = engine::GameObject::create("damagedSlot", root);
  engine::ui::RectTransform& damagedRect = engine::ui::rectOf(*damaged);
  damagedRect.setAnchors({0.08f, 0.22f}, {0.92f, 0.8f});
  damagedRect.sizeDelta = {0.0f, 0.0f};
  auto* frame = damaged->add<engine::ui::Image>();
  frame->color = engine::Color(0.55f, 0.16f, 0.12f, 0.35f);
  frame->raycastTarget = false;
  engine::ui::Text* sign = engine::ui::createText(damaged, "sign", "!", 56, engine::ui::TextAnchor::middleCenter);
  engine::ui::rectOf(sign->gameObject()).setAnchors({0.0f, 0.5f}, {1.0f, 1.0f});
  sign->color = engine::Color(1.0f, 0.62f, 0.4f);
  sign->raycastTarget = false;
  engine::ui::Text* line = engine::ui::createText(damaged, "line", "", kNameSize, engine::ui::TextAnchor::middleCenter);
  engine::ui::RectTransform& lineRect = engine::ui::rectOf(line->gameObject());
  lineRect.setAnchors({0.0f, 0.0f}, {1.0f, 0.5f});
  lineRect.sizeDelta = {-12.0f, 0.0f};
  line->color = engine::Color(0.96f, 0.86f, 0.78f);
  line->raycastTarget = false;
  StaticTool::setLocalOnText("UI", "slotdamaged", line);
  damaged->setActive(false);
  card->damagedSlot = damaged;
  return card;
}

// Reuses create, then replaces its stretched rectangle. Both anchors meet at the centre, so
// sizeDelta is the size itself: {240, 320} gives a card 240 by 320.
charForShow* charForShow::build(engine::GameObject& parent, const std::string& name, engine::Vec2 size) {
  charForShow* card = create(parent, name);
  engine::ui::RectTransform& rect = engine::ui::rectOf(card->gameObject());
  rect.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect.sizeDelta = size;
  return card;
}

void charForShow::setStats(const std::string& slot, std::optional<PlayerStatsData> s, bool damagedFiles) {
  saveString = slot;
  bodys = std::move(s);
  // A loaded character outranks the flag, so damaged stays false when there is one. The test reads
  // bodys and must come after the assignment above. As a result just one of figure, empty marker
  // and damaged sign is switched on.
  damaged = damagedFiles && !bodys;
  if (engine::GameObject* marker = damagedSlot.get()) marker->setActive(damaged);
  if (bodys) {
    if (engine::ui::Text* name = nametxt.get()) name->setText("Lv" + std::to_string(bodys->lv) + " " + bodys->charName);
    // A stored character without an appearance is dressed from a default bodyTraits.
    disPlayChar(bodys->appearance ? *bodys->appearance : bodyTraits());
    return;
  }
  // Stops the sprite swap for a slot card, whose sheets may still be those of the character shown
  // before.
  allSet = false;
  showFigure(false);
  if (engine::GameObject* marker = emptySlot.get()) marker->setActive(!damaged);
}

void charForShow::showFigure(bool shown) {
  for (engine::ui::Image* part : {body.get(), sword.get(), leg.get(), head.get(), acess.get()}) setShown(part, shown);
  for (engine::ui::Image* part : {hair.get(), eyes.get()}) setShown(part, shown);
  // The name goes with the figure, so an emptied slot does not keep showing the previous
  // character's name.
  if (engine::ui::Text* name = nametxt.get()) name->gameObject().setActive(shown);
}

void charForShow::disPlayChar(const bodyTraits& cloth) {
  showFigure(true);
  if (engine::GameObject* marker = emptySlot.get()) marker->setActive(false);
  // This assigns Body, Leg and Sword, and the lines below assign the other four sheets. allSet
  // comes last, when all seven belong to the same looks.
  changeCloth(cloth.gender, cloth.armorLv, cloth.pantsLv, cloth.swordLv);
  const bool male = cloth.gender == 1;
  Head = everythingDatabase::getHead(male);
  Eyes = everythingDatabase::getFace(cloth.eyes, male, 0);
  Hair = everythingDatabase::getFace(cloth.hair, male, 1);
  Access = everythingDatabase::getFace(cloth.acces, male, 2);
  allSet = true;
}

void charForShow::changeCloth(int gender, int armorLv, int pantsLv, int swordLv) {
  if (engine::ui::Image* light = swordLight.get()) {
    const bool lit = StaticTool::loadOnLight();
    light->gameObject().setActive(lit);
    if (lit) {
      engine::Color glow = StaticTool::stringToColor(StaticTool::getStringLvColor(swordLv));
      // The alpha is fixed after the colour lookup, so the glow has the same translucency at every
      // sword level.
      glow.a = 0.6f;
      light->color = glow;
    }
  }
  gender_ = gender;
  // Every value other than 1 is treated as female, here and in disPlayChar.
  const bool male = gender == 1;
  controllerPath = std::string(kShowControllerFolder) + (male ? "Male" : "Female") + "/show";
  // The animator gets its own copy of the controller object, so cards do not share the one held by
  // the library. If the library has no controller for the path, the animator keeps the one it had.
  if (engine::Animator* animator = anim.get())
    if (engine::AnimatorControllerPtr shown = engine::AnimationLibrary::shared().controller(controllerPath))
      animator->setController(std::make_shared<engine::AnimatorController>(*shown));
  // The last argument picks the kind of sheet: 0 body, 1 legs, 2 sword. Armour of level 45 asks
  // for grade 45 / 20 = 2.
  Body = everythingDatabase::getDressed(armorLv / kLevelsPerGrade, male, 0);
  Leg = everythingDatabase::getDressed(pantsLv / kLevelsPerGrade, male, 1);
  Sword = everythingDatabase::getDressed(swordLv / kLevelsPerGrade, male, 2);
}

// The codes match the last argument of getFace in disPlayChar. A replaced sheet shows from the
// next swap and lasts until disPlayChar assigns the sheets again.
void charForShow::changeAppearance(int type, engine::SpriteSheet sprites) {
  switch (type) {
    case 0: Eyes = std::move(sprites); break;
    case 1: Hair = std::move(sprites); break;
    case 2: Access = std::move(sprites); break;
    default: break;
  }
}

bool charForShow::setOnSelected() {
  if (engine::ui::Image* background = backGround.get()) background->color = onSelectColor;
  if (engine::Animator* animator = anim.get(); animator && animator->controller()) animator->playIfKnown("forShowIdle");
  // This asks about the stored character, not about what is on screen. A card dressed through
  // disPlayChar alone returns true, and so does a damaged slot; the damaged field tells that one
  // from an empty slot.
  return !bodys.has_value();
}

void charForShow::setOffSelected() {
  if (engine::ui::Image* background = backGround.get()) background->color = onDeselectColor;
  if (engine::Animator* animator = anim.get(); animator && animator->controller()) animator->playIfKnown("none");
}

int charForShow::placeholderFrame(const engine::ui::Image* part) {
  if (!part) return -1;
  const auto* placeholder = part->gameObject().get<engine::SpriteRenderer>();
  return placeholder ? placeholder->frameNumber() : -1;
}

void charForShow::lateUpdate() {
  // An onDisplay card swaps even before allSet is true, using whatever sheets it holds at that
  // moment.
  if (!onDisplay && !allSet) return;
  figureFrames::parts<engine::ui::Image> p;
  p.body = body.get();
  p.leg = leg.get();
  p.sword = sword.get();
  p.head = head.get();
  p.eyes = eyes.get();
  p.hair = hair.get();
  p.access = acess.get();
  // The pointers are matched by position and all have the same type, so exchanging two would
  // compile and dress the wrong parts. They refer to the card's own sheets, which avoids copying
  // seven sheets per frame.
  const figureFrames::sets from{&Body, &Leg, &Sword, &Head, &Eyes, &Hair, &Access};
  figureFrames::swap(p, from, placeholderFrame, show, true);
}
