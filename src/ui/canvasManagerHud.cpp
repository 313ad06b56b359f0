// The player's part of the HUD: the stick's holder with the player's
// buttons, the direction pad, and the health and Ki bars. The player's
// controller finds these objects by name and position and binds them; the
// HUD itself only lays them out and labels them.

#include <string>

#include "characters/FloatingJoystick.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Widgets.h"
#include "toolbox/StaticToolText.h"
#include "ui/canvasManager.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr float kBarWidth = 320.0f;
constexpr float kBarHeight = 22.0f;
constexpr int kBarFontSize = 15;
constexpr int kButtonFontSize = 15;
// A round control's label under it: its height, and how much wider than the circle.
constexpr float kLabelHeight = 20.0f;
constexpr float kLabelOverhang = 40.0f;

// A control as the controller expects it: the control, a frame as its child
// 0 and the button as the frame's child 0, labelled from the table "UI".
GameObject* control(GameObject& holder, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                    const std::string& labelKey, Color color) {
  GameObject* object = GameObject::create(name, &holder);
  engine::ui::placeAt(*object, anchor, position, size);
  GameObject* frame = GameObject::create("frame", object);
  engine::ui::rectOf(*frame).stretchToParent();
  engine::ui::Button* button = engine::ui::createButton(frame, "button", "", size, color);
  engine::ui::rectOf(button->gameObject()).stretchToParent();
  if (!labelKey.empty())
    if (GameObject* label = button->gameObject().child(0))
      if (auto* text = label->get<engine::ui::Text>()) {
        text->fontSize = kButtonFontSize;
        StaticTool::setLocalOnText("UI", labelKey, text);
      }
  return object;
}

// A round control's label stands under its circle, clear of the weapon's
// icon that fills the circle, centred and a little wider than it.
void labelUnderCircle(GameObject& controlObject) {
  GameObject* frame = controlObject.child(0);
  GameObject* button = frame ? frame->child(0) : nullptr;
  GameObject* label = button ? button->child(0) : nullptr;
  auto* text = label ? label->get<engine::ui::Text>() : nullptr;
  if (!text) return;
  engine::ui::RectTransform& rect = engine::ui::rectOf(*label);
  rect.setAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
  rect.pivot = {0.5f, 1.0f};
  rect.sizeDelta = {kLabelOverhang, kLabelHeight};
  rect.anchoredPosition = {0.0f, -1.0f};
  text->wrap = false;
  text->alignment = engine::ui::TextAnchor::upperCenter;
}

// One bar: a dark track named `trackName` with its fill (`fillName`, scaled
// along x from its left edge) and its text (`textName`) over it.
void bar(GameObject& canvas, const std::string& trackName, const std::string& fillName, const std::string& textName,
         float top, Color fill) {
  GameObject* track = GameObject::create(trackName, &canvas);
  engine::ui::RectTransform& trackRect = engine::ui::placeAt(*track, {0.0f, 1.0f}, {24.0f, top}, {kBarWidth, kBarHeight});
  trackRect.pivot = {0.0f, 1.0f};
  track->add<engine::ui::Image>()->color = Color(0.08f, 0.08f, 0.12f, 0.75f);
  GameObject* fillObject = GameObject::create(fillName, track);
  engine::ui::RectTransform& fillRect = engine::ui::rectOf(*fillObject);
  fillRect.stretchToParent();
  fillRect.pivot = {0.0f, 0.5f};
  fillObject->add<engine::ui::Image>()->color = fill;
  engine::ui::Text* text =
      engine::ui::createText(track, textName, "", kBarFontSize, engine::ui::TextAnchor::middleCenter);
  text->color = Color(0.97f, 0.96f, 0.92f);
}

void buildBars(GameObject& canvas) {
  bar(canvas, "HPBAR", "HPSLIDE", "HP", -18.0f, Color(0.78f, 0.16f, 0.16f));
  bar(canvas, "PlayerMpHolder", "MPSLIDE", "MP", -46.0f, Color(0.2f, 0.42f, 0.86f));
  engine::ui::Text* level =
      engine::ui::createText(&canvas, "ExpHolder", "", kBarFontSize, engine::ui::TextAnchor::upperLeft);
  engine::ui::RectTransform& rect = engine::ui::placeAt(level->gameObject(), {0.0f, 1.0f}, {24.0f, -74.0f}, {kBarWidth, 24.0f});
  rect.pivot = {0.0f, 1.0f};
  level->color = Color(0.96f, 0.9f, 0.62f);
}

// The team-command panel: four buttons in a column, labelled by the controller.
GameObject* teamPanel(GameObject& holder) {
  GameObject* panel = GameObject::create("teampanel", &holder);
  engine::ui::placeAt(*panel, {1.0f, 1.0f}, {-110.0f, -330.0f}, {200.0f, 200.0f});
  for (int n = 0; n < 4; ++n) {
    engine::ui::Button* button =
        engine::ui::createButton(panel, "command" + std::to_string(n), "", {190.0f, 42.0f}, Color::fromBytes(90, 80, 50));
    engine::ui::placeAt(button->gameObject(), {0.5f, 1.0f}, {0.0f, -24.0f - 48.0f * static_cast<float>(n)}, {190.0f, 42.0f});
  }
  // The keys of the panel, on a plate under the buttons.
  GameObject* plate = GameObject::create("keys", panel);
  engine::ui::placeAt(*plate, {0.5f, 1.0f}, {0.0f, -24.0f - 48.0f * 4.0f + 8.0f}, {190.0f, 26.0f});
  plate->add<engine::ui::Image>()->color = Color::fromBytes(20, 20, 28, 210);
  engine::ui::Text* keys = engine::ui::createText(plate, "text", "", 12, engine::ui::TextAnchor::middleCenter);
  engine::ui::rectOf(keys->gameObject()).stretchToParent();
  keys->color = Color(0.92f, 0.88f, 0.7f);
  StaticTool::setLocalOnText("UI", "teampanelkeys", keys);
  panel->setActive(false);
  return panel;
}

void buildButtons(GameObject& holder) {
  const Vec2 corner{1.0f, 0.0f};
  const Color plain = Color::fromBytes(60, 90, 130, 210);
  GameObject* remote = control(holder, "ATK2", corner, {-250.0f, 80.0f}, {84.0f, 84.0f}, "hudswap", plain);
  labelUnderCircle(*remote);
  remote->setActive(false);
  control(holder, "fly", corner, {-110.0f, 250.0f}, {110.0f, 48.0f}, "hudfly", plain)->setActive(false);
  control(holder, "cultivate", corner, {-240.0f, 250.0f}, {130.0f, 48.0f}, "hudcultivate", plain)->setActive(false);
  control(holder, "target", corner, {-250.0f, 180.0f}, {110.0f, 48.0f}, "hudtarget", plain);
  // Wide enough for its warning under the key: the strikes that follow can kill.
  control(holder, "breakthrough", {0.5f, 0.0f}, {0.0f, 140.0f}, {300.0f, 64.0f}, "hudbreakthrough",
          Color::fromBytes(170, 120, 40, 230))
      ->setActive(false);
  GameObject* dash = GameObject::create("dash", &holder);
  engine::ui::placeAt(*dash, corner, {-380.0f, 80.0f}, {64.0f, 64.0f});
  dash->add<engine::ui::Image>()->color = plain;
  dash->setActive(false);
  control(holder, "team", {1.0f, 1.0f}, {-80.0f, -130.0f}, {110.0f, 44.0f}, "hudteam", plain);
  teamPanel(holder);
  labelUnderCircle(
      *control(holder, "ATK", corner, {-110.0f, 100.0f}, {130.0f, 130.0f}, "hudattack", Color::fromBytes(150, 60, 50, 220)));
}

// Four arrows in a cross over the lower left, each an image inside its child.
GameObject* directionPad(GameObject& canvas) {
  GameObject* pad = GameObject::create("directpad", &canvas);
  engine::ui::placeAt(*pad, {0.0f, 0.0f}, {190.0f, 170.0f}, {210.0f, 210.0f});
  const struct {
    const char* name;
    Vec2 at;
  } arrows[] = {{"up", {0.0f, 70.0f}}, {"down", {0.0f, -70.0f}}, {"left", {-70.0f, 0.0f}}, {"right", {70.0f, 0.0f}}};
  for (const auto& a : arrows) {
    GameObject* arrow = GameObject::create(a.name, pad);
    engine::ui::placeAt(*arrow, {0.5f, 0.5f}, a.at, {66.0f, 66.0f});
    GameObject* image = GameObject::create("image", arrow);
    engine::ui::rectOf(*image).stretchToParent();
    image->add<engine::ui::Image>()->color = Color(0.85f, 0.88f, 0.95f, 0.55f);
  }
  pad->setActive(false);
  return pad;
}

}  // namespace

void canvasManager::buildPlayerHud() {
  GameObject& canvas = gameObject();
  FloatingJoystick* stick = FloatingJoystick::build(canvas);
  GameObject* holder = stick->gameObject().parent();
  buildButtons(*holder);
  UIJoystick = engine::Handle<GameObject>(holder);
  UIDirectPad = engine::Handle<GameObject>(directionPad(canvas));
  buildBars(canvas);
}

FloatingJoystick* canvasManager::floatingJoystick() const {
  GameObject* holder = UIJoystick.get();
  GameObject* stick = holder ? holder->child(0) : nullptr;
  return stick ? stick->get<FloatingJoystick>() : nullptr;
}

void canvasManager::setSkipable(bool skipable) {
  skipable_ = skipable;
  if (GameObject* holder = UIJoystick.get())
    if (GameObject* attack = holder->findChild("ATK")) attack->setActive(skipable);
}
