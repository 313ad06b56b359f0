#include "characters/FloatingJoystick.h"

#include "engine/core/GameObject.h"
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

}  // namespace

void FloatingJoystick::start() {
  updateControllerType();
  showBackground(false);
  everythingDatabase::ControllerTypeChanged.unsubscribe(this, &FloatingJoystick::updateControllerType);
  everythingDatabase::ControllerTypeChanged.subscribe(this, &FloatingJoystick::updateControllerType);
}

void FloatingJoystick::onDestroy() {
  everythingDatabase::ControllerTypeChanged.unsubscribe(this, &FloatingJoystick::updateControllerType);
}

void FloatingJoystick::updateControllerType() {
  update = StaticTool::loadPlayPref("controllert", kFloating);
  const float alpha = update == kDirectionPad ? 0.0f : kShownAlpha;
  setImageAlpha(backgroundRect(), alpha);
  setImageAlpha(handleRect(), alpha);
}

void FloatingJoystick::onPointerDown(const engine::ui::PointerEvent& e) {
  if (update == kFloating) reanchor(e.position);
  showBackground(true);
  Joystick::onPointerDown(e);
}

void FloatingJoystick::onPointerUp(const engine::ui::PointerEvent& e) {
  showBackground(false);
  Joystick::onPointerUp(e);
}

void FloatingJoystick::showBackground(bool shown) {
  if (engine::ui::RectTransform* back = backgroundRect()) back->gameObject().setActive(shown);
}
