#include "game/charForShow.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/PlayerStatsData.h"
#include "game/everythingDatabase.h"
#include "toolbox/StaticToolFormat.h"

namespace {

constexpr int kNameSize = 15;
constexpr float kLightAlpha = 0.35f;
constexpr const char* kShowController = "MAINANIMATION/OfficialANIM/Animator/forShow/";

// A part image filling the figure, with the hidden renderer the animator keys.
engine::ui::Image* partImage(engine::GameObject& figure, const char* name) {
  engine::GameObject* object = engine::GameObject::create(name, &figure);
  engine::ui::rectOf(*object).stretchToParent();
  auto* image = object->add<engine::ui::Image>();
  image->raycastTarget = false;
  image->color = engine::Color::clear();
  object->add<engine::SpriteRenderer>()->setEnabled(false);
  return image;
}

}  // namespace

charForShow* charForShow::build(engine::GameObject& parent, const std::string& name, engine::Vec2 size) {
  engine::GameObject* root = engine::GameObject::create(name, &parent);
  engine::ui::rectOf(*root).sizeDelta = size;
  auto* card = root->add<charForShow>();
  engine::ui::Image* background = engine::ui::createPanel(root, "backGround", card->onDeselectColor);
  card->backGround = engine::Handle<engine::ui::Image>(background);
  // A square figure over the middle of the card, above the name.
  engine::GameObject* figure = engine::GameObject::create("figure", root);
  engine::ui::RectTransform& figureRect = engine::ui::rectOf(*figure);
  const float side = std::min(size.x, size.y - 30.0f);
  figureRect.sizeDelta = {side, side};
  figureRect.anchoredPosition = {0.0f, 12.0f};
  // Drawing order of the humanoid: legs, body, accessory, head, eyes, hair, sword.
  card->leg = engine::Handle<engine::ui::Image>(partImage(*figure, "leg"));
  card->body = engine::Handle<engine::ui::Image>(partImage(*figure, "body"));
  card->acess = engine::Handle<engine::ui::Image>(partImage(*figure, "acess"));
  card->head = engine::Handle<engine::ui::Image>(partImage(*figure, "head"));
  card->eyes = engine::Handle<engine::ui::Image>(partImage(*figure, "eyes"));
  card->hair = engine::Handle<engine::ui::Image>(partImage(*figure, "hair"));
  engine::ui::Image* swordImage = partImage(*figure, "sword");
  card->sword = engine::Handle<engine::ui::Image>(swordImage);
  engine::ui::Image* light = engine::ui::createPanel(&swordImage->gameObject(), "light", engine::Color::clear());
  light->raycastTarget = false;
  card->anim = engine::Handle<engine::Animator>(figure->add<engine::Animator>());
  engine::ui::Text* label = engine::ui::createText(root, "nametxt", "", kNameSize, engine::ui::TextAnchor::lowerCenter);
  engine::ui::rectOf(label->gameObject()).sizeDelta = {-8.0f, -8.0f};
  label->color = engine::Color(0.96f, 0.94f, 0.88f);
  card->nametxt = engine::Handle<engine::ui::Text>(label);
  engine::ui::Text* empty = engine::ui::createText(root, "emptySlot", "+", 48, engine::ui::TextAnchor::middleCenter);
  empty->color = engine::Color(0.8f, 0.78f, 0.7f, 0.8f);
  card->emptySlot = engine::Handle<engine::GameObject>(&empty->gameObject());
  card->showParts(false);
  return card;
}

void charForShow::showParts(bool shown) {
  for (const auto* part : {&body, &sword, &leg, &head, &acess, &hair, &eyes})
    if (engine::ui::Image* image = part->get()) image->gameObject().setActive(shown);
  if (engine::ui::Text* label = nametxt.get()) label->gameObject().setActive(shown);
  if (engine::GameObject* marker = emptySlot.get()) marker->setActive(!shown);
}

void charForShow::setStats(const std::string& slot, std::shared_ptr<PlayerStatsData> s) {
  saveString = slot;
  bodys = std::move(s);
  if (!bodys) {
    allSet = false;
    showParts(false);
    return;
  }
  disPlayChar(bodys->appearance ? *bodys->appearance : bodyTraits());
  if (engine::ui::Text* label = nametxt.get()) label->setText("Lv" + std::to_string(bodys->lv) + " " + bodys->charName);
}

void charForShow::disPlayChar(const bodyTraits& cloth) {
  showParts(true);
  changeCloth(cloth.gender, cloth.armorLv, cloth.pantsLv, cloth.swordLv);
  const bool male = cloth.gender == 1;
  Head = everythingDatabase::getHead(male);
  Eyes = everythingDatabase::getFace(cloth.eyes, male, 0);
  Hair = everythingDatabase::getFace(cloth.hair, male, 1);
  Access = everythingDatabase::getFace(cloth.acces, male, 2);
  allSet = true;
}

void charForShow::changeCloth(int gender, int armorLv, int pantsLv, int swordLv) {
  gender_ = gender;
  const bool male = gender == 1;
  if (engine::ui::Image* blade = sword.get())
    if (engine::GameObject* glow = blade->gameObject().child(0))
      if (auto* light = glow->get<engine::ui::Image>()) {
        const bool on = !everythingDatabase::i || everythingDatabase::i->lightOn;
        glow->setActive(on);
        engine::Color c = StaticTool::getLvColor(swordLv);
        c.a = kLightAlpha;
        light->color = c;
      }
  if (engine::Animator* animator = anim.get()) {
    const std::string path = std::string(kShowController) + (male ? "Male" : "Female") + "/show";
    if (auto controller = engine::AnimationLibrary::shared().controller(path)) animator->setController(controller);
  }
  Body = everythingDatabase::getDressed(armorLv / 20, male, 0);
  Leg = everythingDatabase::getDressed(pantsLv / 20, male, 1);
  Sword = everythingDatabase::getDressed(swordLv / 20, male, 2);
}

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
  if (engine::Animator* animator = anim.get(); animator && animator->controller()) animator->play("forShowIdle");
  return !bodys;
}

void charForShow::setOffSelected() {
  if (engine::ui::Image* background = backGround.get()) background->color = onDeselectColor;
  if (engine::Animator* animator = anim.get(); animator && animator->controller()) animator->play("none");
}

int charForShow::frameOf(const engine::Handle<engine::ui::Image>& image) {
  const engine::ui::Image* shown = image.get();
  const auto* placeholder = shown ? shown->gameObject().get<engine::SpriteRenderer>() : nullptr;
  return placeholder ? placeholder->frameNumber() : -1;
}

void charForShow::swapSprite(const engine::Handle<engine::ui::Image>& image, const engine::SpriteSheet& sheet, int n) {
  engine::ui::Image* shown = image.get();
  if (!shown || n < 0 || n >= static_cast<int>(sheet.size())) return;
  shown->sprite = sheet[static_cast<size_t>(n)];
  shown->color = engine::Color::white();
}

void charForShow::lateUpdate() {
  if (!onDisplay && !allSet) return;
  swapSprite(body, Body, frameOf(body));
  swapSprite(leg, Leg, frameOf(leg));
  swapSprite(sword, Sword, frameOf(sword));
  // The head's frame gives the face parts theirs.
  const int n = frameOf(head);
  swapSprite(head, Head, n);
  swapSprite(acess, Access, n);
  swapSprite(hair, Hair, n);
  swapSprite(eyes, Eyes, n);
}
