/*
 * Implements the state changes behind pressable widgets: tint, click, on/off and ranged value.
 * Pointer handlers and public setters meet in one function per widget, press() for buttons and
 * apply() for toggles and sliders, which checks or limits the request, updates the visuals and
 * then calls listeners. Toggles and their group call each other: the group can refuse a
 * switch-off, and a toggle coming on makes the group turn off the rest. Both sides hold handles,
 * which are tested before use because either may be destroyed first.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

// The copy constructor takes over the source's handle, so it is passed through the map to refer to
// the copy's own graphic.
void Selectable::remapCopied(const CopyMap& map) { targetGraphic = map.remap(targetGraphic); }

bool Selectable::isInteractable() const { return interactable && groupStateOf(gameObject()).interactable; }

Color Selectable::currentTint() const {
  // Disabled wins over pressed, so a widget disabled while held down shows the disabled colour.
  if (!isInteractable()) return disabledColor;
  return pressed_ ? pressedColor : normalColor;
}

void Selectable::awake() {
  // Only a fallback: a graphic assigned earlier is kept.
  if (!targetGraphic) targetGraphic = gameObject().get<Graphic>();
}

void Button::onPointerDown(const PointerEvent& e) {
  // The base runs first, so isPressed() is already true when the listeners are called.
  Selectable::onPointerDown(e);
  onPointerDownListeners.invoke();
}

void Button::onPointerUp(const PointerEvent& e) {
  Selectable::onPointerUp(e);
  onPointerUpListeners.invoke();
}

void Button::onPointerClick(const PointerEvent&) { press(); }

void Button::press() {
  // Checked here because scripts call press() directly, without the pointer system's own test.
  if (!isActiveAndEnabled() || !isInteractable()) return;
  if (clickSound_)
    if (const UiSystem* ui = UiSystem::current()) ui->playClickSound();
  onClick.invoke();
}

void Toggle::setIsOn(bool on) { apply(on, true); }

void Toggle::setIsOnWithoutNotify(bool on) { apply(on, false); }

void Toggle::apply(bool on, bool notify) {
  // A refused switch-off returns before anything is touched, so the mark, the state and the
  // listeners stay as they were.
  if (!on && group_ && !group_->mayTurnOff(*this)) return;
  const bool changed = on != isOn_;
  isOn_ = on;
  if (GameObject* mark = graphic.get()) mark->setActive(on);
  // Runs after isOn_ is set and before this toggle reports, so the others have gone off by the
  // time its listeners run. Those others notify their own listeners even when notify is false
  // here.
  if (on && group_) group_->turnedOn(*this);
  if (changed && notify) onValueChanged.invoke(on);
}

void Toggle::setGroup(ToggleGroup* group) {
  // Leaves the old group first. A toggle that is already on then turns off the others in the new
  // group; a null group just leaves it ungrouped.
  if (group_) group_->remove(*this);
  group_ = group;
  if (group) {
    group->add(*this);
    if (isOn_) group->turnedOn(*this);
  }
}

void Toggle::onPointerClick(const PointerEvent&) {
  if (isInteractable()) setIsOn(!isOn_);
}

void Toggle::onDestroy() {
  if (group_) group_->remove(*this);
}

Toggle* ToggleGroup::activeToggle() const {
  for (const auto& t : toggles_)
    if (t && t->isOn()) return t.get();
  return nullptr;
}

void ToggleGroup::add(Toggle& toggle) {
  if (std::none_of(toggles_.begin(), toggles_.end(), [&](const Handle<Toggle>& t) { return t.get() == &toggle; }))
    toggles_.emplace_back(&toggle);
}

void ToggleGroup::remove(Toggle& toggle) {
  // Also drops handles whose toggle no longer exists.
  std::erase_if(toggles_, [&](const Handle<Toggle>& t) { return !t || t.get() == &toggle; });
}

void ToggleGroup::turnedOn(Toggle& toggle) {
  // Listeners called below may add or remove toggles, which would invalidate iteration over
  // toggles_ itself.
  const std::vector<Handle<Toggle>> snapshot = toggles_;
  for (const auto& t : snapshot)
    if (t && t.get() != &toggle && t->isOn()) {
      // State and mark are written directly, before the callback, so the listener already sees
      // this toggle as off.
      t->isOn_ = false;
      if (GameObject* mark = t->graphic.get()) mark->setActive(false);
      t->onValueChanged.invoke(false);
    }
}

bool ToggleGroup::mayTurnOff(const Toggle& toggle) const {
  if (allowSwitchOff) return true;
  // With only A on, A may not go off; if B is on as well, it may.
  return std::any_of(toggles_.begin(), toggles_.end(), [&](const Handle<Toggle>& t) { return t && t.get() != &toggle && t->isOn(); });
}

float Slider::normalizedValue() const {
  // Equal bounds would divide by zero. Reversed bounds work: from 10 to 0, the value 7.5 gives
  // -2.5 / -10 = 0.25.
  if (maxValue == minValue) return 0.0f;
  return clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::setNormalizedValue(float t) { setValue(lerp(minValue, maxValue, clamp01(t))); }

void Slider::setValue(float v) { apply(v, true); }

void Slider::setValueWithoutNotify(float v) { apply(v, false); }

void Slider::apply(float v, bool notify) {
  // std::clamp needs its low bound first, and minValue may be the greater one.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  const bool changed = v != value_;
  value_ = v;
  updateVisuals();
  if (changed && notify) onValueChanged.invoke(v);
}

// Moves only anchors, so the offsets of the fill and handle are kept. At t 0.25 from right to
// left, the fill spans 0.75 to 1 and the handle sits at 0.75.
void Slider::updateVisuals() {
  const float t = normalizedValue();
  const bool horizontal = direction == Direction::leftToRight || direction == Direction::rightToLeft;
  const bool reversed = direction == Direction::rightToLeft || direction == Direction::topToBottom;
  if (RectTransform* fill = fillRect.get()) {
    if (horizontal) {
      fill->anchorMin = {reversed ? 1.0f - t : 0.0f, 0.0f};
      fill->anchorMax = {reversed ? 1.0f : t, 1.0f};
    } else {
      fill->anchorMin = {0.0f, reversed ? 1.0f - t : 0.0f};
      fill->anchorMax = {1.0f, reversed ? 1.0f : t};
    }
  }
  if (RectTransform* handle = handleRect.get()) {
    const float at = reversed ? 1.0f - t : t;
    if (horizontal) {
      handle->anchorMin = {at, 0.0f};
      handle->anchorMax = {at, 1.0f};
    } else {
      handle->anchorMin = {0.0f, at};
      handle->anchorMax = {1.0f, at};
    }
  }
}

void Slider::setFromPointer(Vec2 screen) {
  RectTransform& rect = rectOf(gameObject());
  const Vec2 size = rect.size();
  const Vec2 local = rect.screenToLocal(screen);
  const bool horizontal = direction == Direction::leftToRight || direction == Direction::rightToLeft;
  const float extent = horizontal ? size.x : size.y;
  if (extent <= 0.0f) return;
  // Shifts the point from pivot-relative to edge-relative: 200 wide with pivot 0.5, a local x of
  // -50 gives 50 / 200 = 0.25, which right to left becomes 0.75. Points past the ends are clamped
  // in setNormalizedValue().
  float t = horizontal ? (local.x + size.x * rect.pivot.x) / size.x : (local.y + size.y * rect.pivot.y) / size.y;
  if (direction == Direction::rightToLeft || direction == Direction::topToBottom) t = 1.0f - t;
  setNormalizedValue(t);
}

void Slider::onPointerDown(const PointerEvent& e) {
  Selectable::onPointerDown(e);
  setFromPointer(e.position);
}

void Slider::onDrag(const PointerEvent& e) {
  // Tested on each move, since the slider can be disabled while a drag is under way.
  if (isInteractable()) setFromPointer(e.position);
}

}  // namespace engine::ui
