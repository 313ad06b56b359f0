/*
 * Turns a pointer position into a stick vector of length 0 to 1 and moves the handle to match.
 * Pressing and dragging share one path, so a press deflects the stick at once, and releasing
 * centres it. The background and handle rectangles are found on first use as the first child and
 * that child's first child, unless they were assigned.
 */
#include "engine/ui/Joystick.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

RectTransform* firstChildRect(GameObject* object) {
  GameObject* first = object && object->childCount() > 0 ? object->child(0) : nullptr;
  return first ? first->get<RectTransform>() : nullptr;
}

}  // namespace

RectTransform* Joystick::backgroundRect() {
  if (!background) background = Handle<RectTransform>(firstChildRect(&gameObject()));
  return background.get();
}

RectTransform* Joystick::handleRect() {
  if (!handle) {
    RectTransform* back = backgroundRect();
    handle = Handle<RectTransform>(firstChildRect(back ? &back->gameObject() : nullptr));
  }
  return handle.get();
}

void Joystick::resetInput() {
  input_ = {};
  if (RectTransform* h = handleRect()) h->anchoredPosition = {};
}

Vec2 Joystick::screenPointToAnchoredPosition(Vec2 screen) {
  RectTransform* area = gameObject().get<RectTransform>();
  RectTransform* back = backgroundRect();
  if (!area || !back) return {};
  const Vec2 local = area->screenToLocal(screen);
  const Vec2 size = area->size();
  const Vec2 anchor{(back->anchorMin.x + back->anchorMax.x) * 0.5f, (back->anchorMin.y + back->anchorMax.y) * 0.5f};
  // Takes the anchor's offset from the pivot out of the local point. In a 200 x 100 area with a
  // centred pivot and a background anchored at (0, 0), local (10, 20) becomes (110, 70).
  return {local.x - (anchor.x - area->pivot.x) * size.x, local.y - (anchor.y - area->pivot.y) * size.y};
}

void Joystick::reanchor(Vec2 screen) {
  if (RectTransform* back = backgroundRect()) back->anchoredPosition = screenPointToAnchoredPosition(screen);
}

void Joystick::onPointerDown(const PointerEvent& e) { onDrag(e); }

void Joystick::onDrag(const PointerEvent& e) { follow(e.position); }

void Joystick::onPointerUp(const PointerEvent&) { resetInput(); }

void Joystick::follow(Vec2 screen) {
  RectTransform* back = backgroundRect();
  if (!back) return;
  const Rect area = back->canvasRect();
  const float radiusX = area.w * 0.5f;
  const float radiusY = area.h * 0.5f;
  // Both radii are divisors in the next step.
  if (radiusX <= 0.0f || radiusY <= 0.0f) return;
  const Vec2 pointer = back->screenToCanvas(screen);
  // With a radius of 50, a pointer 30 right and 40 up of the centre gives (0.6, 0.8).
  Vec2 v{(pointer.x - (area.x + radiusX)) / radiusX, (pointer.y - (area.y + radiusY)) / radiusY};
  // The unused axis is dropped before the length is taken, so it affects neither the dead zone nor
  // the limit.
  if (axisOptions == AxisOptions::horizontal) v.y = 0.0f;
  if (axisOptions == AxisOptions::vertical) v.x = 0.0f;
  const float length = std::sqrt(v.x * v.x + v.y * v.y);
  if (length < deadZone) {
    v = {};
  } else if (length > 1.0f) {
    // Scaling both parts keeps the direction: (2, 0) becomes (1, 0).
    v = {v.x / length, v.y / length};
  }
  input_ = v;
  if (RectTransform* h = handleRect()) {
    // The handle is placed in the background's own units, not the canvas units used for the
    // pointer.
    const Rect own = back->rect();
    h->anchoredPosition = {v.x * own.w * 0.5f * handleRange, v.y * own.h * 0.5f * handleRange};
  }
}

}  // namespace engine::ui
