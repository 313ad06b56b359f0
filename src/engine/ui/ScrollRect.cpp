/*
 * Scrolls a content rectangle inside a view by rewriting its anchored position, and keeps
 * scrollbars in step with it. Nothing stores the scroll position: it is measured from the two
 * canvas rectangles each time it is asked for. Drags and wheel steps pass through moveContent(),
 * which clamps and then calls changed(); setting a normalized position ends in changed() too. That
 * call updates the bars silently and tells listeners only if the position differs from the last
 * one reported. A bar moved by the pointer notifies its listener, which sets the view's position
 * on that bar's axis.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

// How far the content can move along an axis: its size beyond the view's.
float travel(float contentSize, float viewSize) { return std::max(0.0f, contentSize - viewSize); }

}  // namespace

void Scrollbar::setValue(float v) { apply(v, true); }

void Scrollbar::setValueWithoutNotify(float v) { apply(v, false); }

// The handle is laid out again even when the value is unchanged; only the callback depends on a
// real change after clamping to 0..1.
void Scrollbar::apply(float v, bool notify) {
  v = clamp01(v);
  const bool moved = v != value_;
  value_ = v;
  updateHandle();
  if (moved && notify) onValueChanged.invoke(v);
}

void Scrollbar::setSize(float s) {
  size_ = clamp01(s);
  updateHandle();
}

// The handle is placed by its anchors alone, as fractions of its parent. The value covers the room
// the handle leaves free: with size 0.2, value 0.5 gives 0.4 to 0.6 and value 1 gives 0.8 to 1.0,
// so it stays within the bar.
void Scrollbar::updateHandle() {
  RectTransform* handle = handleRect.get();
  if (!handle) return;
  const float lo = value_ * (1.0f - size_);
  if (vertical) {
    handle->anchorMin = {0.0f, lo};
    handle->anchorMax = {1.0f, lo + size_};
  } else {
    handle->anchorMin = {lo, 0.0f};
    handle->anchorMax = {lo + size_, 1.0f};
  }
}

void Scrollbar::setFromPointer(Vec2 screen) {
  RectTransform& rect = rectOf(gameObject());
  const Vec2 extent = rect.size();
  const Vec2 local = rect.screenToLocal(screen);
  const float length = vertical ? extent.y : extent.x;
  // A handle that fills the bar has no room to move, and the division by 1 - size_ below would be
  // by zero.
  if (length <= 0.0f || size_ >= 1.0f) return;
  // The local point is measured from the pivot; adding the pivot's share of the extent measures it
  // from the low edge instead.
  const float t = vertical ? (local.y + extent.y * rect.pivot.y) / length : (local.x + extent.x * rect.pivot.x) / length;
  // Centres the handle on the pointer: with size 0.2, t 0.5 gives 0.4 / 0.8 = 0.5. Within half a
  // handle of either end the result leaves 0..1 and apply() clamps it.
  setValue((t - size_ * 0.5f) / (1.0f - size_));
}

void Scrollbar::onPointerDown(const PointerEvent& e) {
  Selectable::onPointerDown(e);
  if (isInteractable()) setFromPointer(e.position);
}

void Scrollbar::onDrag(const PointerEvent& e) {
  if (isInteractable()) setFromPointer(e.position);
}

void ScrollRect::setVerticalScrollbar(Scrollbar* bar) {
  verticalBar_ = bar;
  if (!bar) return;
  bar->vertical = true;
  // The listener lives in the bar, so it holds a handle, not a raw pointer, and does nothing once
  // this view is gone.
  Handle<ScrollRect> self(this);
  bar->onValueChanged.addListener([self](float v) {
    if (self) self->setVerticalNormalizedPosition(v);
  });
  syncBars();
}

void ScrollRect::setHorizontalScrollbar(Scrollbar* bar) {
  horizontalBar_ = bar;
  if (!bar) return;
  bar->vertical = false;
  Handle<ScrollRect> self(this);
  bar->onValueChanged.addListener([self](float v) {
    if (self) self->setHorizontalNormalizedPosition(v);
  });
  syncBars();
}

void ScrollRect::syncBars() {
  const RectTransform* c = content.get();
  const RectTransform* v = viewRect();
  if (!c || !v) return;
  const Vec2 cs = c->size(), vs = v->size();
  const Vec2 at = normalizedPosition();
  if (Scrollbar* bar = verticalBar_.get()) {
    // Content 400 high in a view 100 high gives a handle of 0.25; content that fits, or has no
    // height, gives a full bar.
    bar->setSize(cs.y > 0.0f ? std::min(1.0f, vs.y / cs.y) : 1.0f);
    // Must not notify: the bar's listener sets the view's position, which leads back here through
    // changed().
    bar->setValueWithoutNotify(at.y);
  }
  if (Scrollbar* bar = horizontalBar_.get()) {
    bar->setSize(cs.x > 0.0f ? std::min(1.0f, vs.x / cs.x) : 1.0f);
    bar->setValueWithoutNotify(at.x);
  }
}

void ScrollRect::changed() {
  const Vec2 now = normalizedPosition();
  syncBars();
  if (now == lastPosition_) return;
  // Stored before the listeners run, so one that sets the position again is compared with the
  // value being reported now.
  lastPosition_ = now;
  onValueChanged.invoke(now);
}

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport.get()) return v;
  return gameObject().get<RectTransform>();
}

// Position along an axis: how far the content's low edge sits below the
// view's low edge, as a fraction of the travel.
Vec2 ScrollRect::normalizedPosition() const {
  const RectTransform* c = content.get();
  const RectTransform* v = viewRect();
  if (!c || !v) return {0.0f, 1.0f};
  const Rect cr = c->canvasRect();
  const Rect vr = v->canvasRect();
  // With a view at y 0, 100 high, and content 400 high, the travel is 300: a content low edge at
  // -300 gives y 1, at -150 gives 0.5. An axis without travel reports its origin, x 0 or y 1.
  const float tx = travel(cr.w, vr.w), ty = travel(cr.h, vr.h);
  const float x = tx > 0.0f ? clamp01((vr.x - cr.x) / tx) : 0.0f;
  const float y = ty > 0.0f ? clamp01((vr.y - cr.y) / ty) : 1.0f;
  return {x, y};
}

// Inverse of normalizedPosition(): finds where the content's low edge should be and shifts by the
// difference. An axis without travel is left where it is.
void ScrollRect::setNormalizedPosition(Vec2 position) {
  RectTransform* c = content.get();
  const RectTransform* v = viewRect();
  if (!c || !v) return;
  const Rect cr = c->canvasRect();
  const Rect vr = v->canvasRect();
  const float tx = travel(cr.w, vr.w), ty = travel(cr.h, vr.h);
  Vec2 delta{};
  if (tx > 0.0f) delta.x = (vr.x - clamp01(position.x) * tx) - cr.x;
  if (ty > 0.0f) delta.y = (vr.y - clamp01(position.y) * ty) - cr.y;
  // The shift is in canvas units but anchoredPosition is in the parent's frame, so it is divided
  // by the parent's scale; a zero scale skips the axis.
  const Vec2 scale = c->parentRect() ? c->parentRect()->childMap().scale : Vec2{1.0f, 1.0f};
  if (scale.x != 0.0f) c->anchoredPosition.x += delta.x / scale.x;
  if (scale.y != 0.0f) c->anchoredPosition.y += delta.y / scale.y;
  changed();
}

void ScrollRect::setHorizontalNormalizedPosition(float x) { setNormalizedPosition({x, normalizedPosition().y}); }

void ScrollRect::setVerticalNormalizedPosition(float y) { setNormalizedPosition({normalizedPosition().x, y}); }

void ScrollRect::resetPosition() {
  if (RectTransform* c = content.get()) c->anchoredPosition = {};
  dragging_ = false;
  // Lies outside the 0..1 that normalizedPosition() returns, so the comparison in changed() cannot
  // match.
  lastPosition_ = {-1.0f, -1.0f};  // always reported
  changed();
}

void ScrollRect::moveContent(Vec2 delta) {
  RectTransform* c = content.get();
  if (!c) return;
  if (!horizontal) delta.x = 0.0f;
  if (!vertical) delta.y = 0.0f;
  c->anchoredPosition += delta;
  // Clamped before changed(), so bars and listeners see the final position and not an overshoot.
  clampContent();
  changed();
}

// Keeps the content covering the view where it is larger, and at its origin edge where smaller.
void ScrollRect::clampContent() {
  RectTransform* c = content.get();
  const RectTransform* v = viewRect();
  if (!c || !v) return;
  const Rect cr = c->canvasRect();
  const Rect vr = v->canvasRect();
  const Vec2 scale = c->parentRect() ? c->parentRect()->childMap().scale : Vec2{1.0f, 1.0f};
  Vec2 fix{};
  // Larger content may show no gap at either edge. With the view at x 0 and the content's left
  // edge dragged to 20, the fix is -20. Being wider than the view, it can have a gap on one side
  // at most.
  if (cr.w > vr.w) {
    if (cr.x > vr.x) fix.x = vr.x - cr.x;
    else if (cr.x + cr.w < vr.x + vr.w) fix.x = vr.x + vr.w - (cr.x + cr.w);
  } else {
    fix.x = vr.x - cr.x;  // smaller than the view: rests at the left
  }
  if (cr.h > vr.h) {
    if (cr.y + cr.h < vr.y + vr.h) fix.y = vr.y + vr.h - (cr.y + cr.h);
    else if (cr.y > vr.y) fix.y = vr.y - cr.y;
  } else {
    fix.y = vr.y + vr.h - (cr.y + cr.h);  // smaller than the view: rests at the top
  }
  if (scale.x != 0.0f) c->anchoredPosition.x += fix.x / scale.x;
  if (scale.y != 0.0f) c->anchoredPosition.y += fix.y / scale.y;
}

void ScrollRect::onBeginDrag(const PointerEvent&) { dragging_ = true; }

void ScrollRect::onDrag(const PointerEvent& e) {
  // stopMovement() and resetPosition() clear the flag, so the rest of a drag under way is ignored
  // until another begins.
  if (!dragging_) return;
  const RectTransform* c = content.get();
  const Canvas* root = c ? c->rootCanvas() : nullptr;
  // Turns screen pixels into canvas units: at factor 2 a 10 pixel drag moves the content by 5.
  const float s = root ? root->scaleFactor() : 1.0f;
  // Screen y grows downwards, canvas y upwards.
  moveContent({e.delta.x / s, -e.delta.y / s});
}

void ScrollRect::onScroll(const PointerEvent& e) {
  // A wheel step up lowers the content and so shows what is above. The wheel moves one axis only,
  // the vertical one when both are enabled.
  if (vertical) moveContent({0.0f, -e.scroll * scrollSensitivity});
  else if (horizontal) moveContent({e.scroll * scrollSensitivity, 0.0f});
}

}  // namespace engine::ui
