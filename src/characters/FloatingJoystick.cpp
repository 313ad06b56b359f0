/*
 * Builds and runs the on-screen movement stick, leaving the drag handling to the Joystick base.
 * build makes the object tree, start reads the saved control type and follows its changes, and the
 * pointer methods show the background while a finger is down. The mode kept in update decides
 * whether the stick jumps to the finger and whether it is drawn.
 */
#include "characters/FloatingJoystick.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/everythingDatabase.h"
#include "toolbox/StaticToolHelpers.h"

namespace {

constexpr float kShownAlpha = 0.5f;

void setImageAlpha(engine::ui::RectTransform* rect, float alpha) {
  if (!rect) return;
  if (auto* image = rect->gameObject().get<engine::ui::Image>()) image->setAlpha(alpha);
}

engine::ui::Image* addImage(engine::GameObject& object, const char* spritePath) {
  auto* image = object.add<engine::ui::Image>();
  image->setSprite(engine::SpriteLibrary::shared().sprite(spritePath));
  return image;
}

}  // namespace

FloatingJoystick* FloatingJoystick::build(engine::GameObject& canvas) {
  engine::GameObject* holder = engine::GameObject::create(kHolderName, &canvas);
  engine::ui::rectOf(*holder).stretchToParent();

  engine::GameObject* area = engine::GameObject::create("stick", holder);
  engine::ui::RectTransform& areaRect = engine::ui::rectOf(*area);
  // The touch area spans the lower left 45% by 60% of the canvas, 864 by 648 on one of 1920 by
  // 1080.
  areaRect.setAnchors({0.0f, 0.0f}, {0.45f, 0.6f});
  areaRect.setOffsetMin({0.0f, 0.0f});
  areaRect.setOffsetMax({0.0f, 0.0f});
  area->add<engine::ui::Image>()->color = engine::Color::clear();
  // The stick is added before its background and handle exist, so it cannot count on them until
  // build has finished.
  auto* stick = area->add<FloatingJoystick>();

  engine::GameObject* back = engine::GameObject::create("background", area);
  engine::ui::RectTransform& backRect = engine::ui::rectOf(*back);
  backRect.setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  backRect.sizeDelta = {200.0f, 200.0f};
  backRect.anchoredPosition = {190.0f, 170.0f};
  addImage(*back, "MAINSPRITESHEET/Official/UI/joystick");

  engine::GameObject* knob = engine::GameObject::create("handle", back);
  engine::ui::rectOf(*knob).sizeDelta = {90.0f, 90.0f};
  addImage(*knob, "MAINSPRITESHEET/Official/UI/joystickknob");
  return stick;
}

void FloatingJoystick::start() {
  updateControllerType();
  showBackground(false);
  // Unsubscribing first keeps a repeated start from registering the handler twice.
  everythingDatabase::ControllerTypeChanged.unsubscribe(this, &FloatingJoystick::updateControllerType);
  everythingDatabase::ControllerTypeChanged.subscribe(this, &FloatingJoystick::updateControllerType);
}

void FloatingJoystick::onDestroy() {
  // The event outlives this object and must not call it after its destruction.
  everythingDatabase::ControllerTypeChanged.unsubscribe(this, &FloatingJoystick::updateControllerType);
}

void FloatingJoystick::updateControllerType() {
  update = StaticTool::loadPlayPref("controllert", kFloating);
  // In direction pad mode the pictures turn fully transparent, though the objects remain.
  const float alpha = update == kDirectionPad ? 0.0f : kShownAlpha;
  setImageAlpha(backgroundRect(), alpha);
  setImageAlpha(handleRect(), alpha);
}

void FloatingJoystick::onPointerDown(const engine::ui::PointerEvent& e) {
  // Moves the stick before the base handles the press, so the base finds it in its new place.
  if (update == kFloating) reanchor(e.position);
  showBackground(true);
  Joystick::onPointerDown(e);
}

void FloatingJoystick::onPointerUp(const engine::ui::PointerEvent& e) {
  showBackground(false);
  Joystick::onPointerUp(e);
}

void FloatingJoystick::showBackground(bool shown) {
  // The handle is a child of the background and is hidden and shown with it.
  if (engine::ui::RectTransform* back = backgroundRect()) back->gameObject().setActive(shown);
}
