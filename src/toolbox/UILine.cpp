/*
 * setline fills in and places a pooled line and gives it a countdown, which fixedUpdate advances.
 * While time is left each step raises the anchors; the first step below zero restores them and
 * deactivates the object. onDisable then returns the line to the pool, whichever way it was
 * switched off.
 */
#include "toolbox/UILine.h"

#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "toolbox/Timer.h"
#include "toolbox/UIObjectPool.h"

UILine::UILine() = default;
UILine::~UILine() = default;

void UILine::awake() {
  if (!rect) rect = gameObject().get<engine::ui::RectTransform>();
  if (!linetxt) linetxt = gameObject().get<engine::ui::Text>();
  if (!anim) anim = gameObject().get<engine::Animator>();
  if (rect) {
    // The template's anchors, saved before any rise moves them; finish and onDisable both restore
    // from here.
    min = rect->anchorMin;
    max = rect->anchorMax;
  }
}

void UILine::setline(const ALINE& s, engine::Vec3 anchor, float timer, float speed) {
  gameObject().setActive(true);
  spd = speed;
  if (linetxt) linetxt->setText(s.line);
  if (anim) anim->playIfKnown(s.anim);
  placeAt(anchor);
  createCount(timer);
}

void UILine::createCount(float timer) {
  count = std::make_unique<TimerEveryFrame>([this] { rise(); }, [this] { finish(); }, timer);
}

void UILine::fixedUpdate() {
  // The last call runs finish, which destroys this timer from inside its own update, so `count`
  // must not be used after this call.
  if (count) count->update();
}

void UILine::rise() {
  if (!rect) return;
  // Both anchors move by the same amount, which keeps their distance: a step of 0.02 at speed 3.5
  // adds 0.007.
  const float step = engine::Time::deltaTime() * 0.1f * spd;
  rect->anchorMin.y += step;
  rect->anchorMax.y += step;
}

void UILine::finish() {
  // Cleared before disableOb, so that onDisable finds no countdown and does not restore the
  // anchors again.
  count.reset();
  if (rect) {
    rect->anchorMin = min;
    rect->anchorMax = max;
  }
  disableOb();
}

void UILine::disableOb() {
  gameObject().setActive(false);
  transform().setLocalPosition({0.0f, 0.0f, 0.0f});
  if (rect) rect->anchoredPosition = {};
}

void UILine::setAvailable() {
  // The pool may already be gone or on its way out; the line is then not returned.
  if (!canReturn() || !UIObjectPool::sharedI || UIObjectPool::sharedI->isDestroying()) return;
  UIObjectPool::sharedI->setAvailable(this, PoolType::uiline);
}

// Switched off before its time was up (with a closing panel, say): the rise
// is undone too, so the next notice starts from the template's anchors.
void UILine::onDisable() {
  if (count) {
    count.reset();
    if (rect) {
      rect->anchorMin = min;
      rect->anchorMax = max;
    }
  }
  if (!isInPool()) setAvailable();
}

engine::Vec3 UILine::worldPositionOf(const engine::GameObject& object) {
  const auto* r = object.get<engine::ui::RectTransform>();
  if (!r || !r->rootCanvas()) return object.transform().position();
  const engine::Rect box = r->canvasRect();
  const engine::Vec2 screen = r->canvasToScreen({box.x + box.w * 0.5f, box.y + box.h * 0.5f});
  const engine::Camera* camera = engine::Camera::main();
  return camera ? camera->screenToWorldPoint(screen) : engine::Vec3(screen);
}

// The rectangle's pivot goes to the screen point of the world position.
void UILine::placeAt(engine::Vec3 world) {
  if (!rect || !rect->rootCanvas()) {
    transform().setPosition(world);
    return;
  }
  const engine::Vec2 screen = engine::ui::rect_utility::worldToScreenPoint(engine::Camera::main(), world);
  const engine::Vec2 target = rect->screenToCanvas(screen);
  // With the offset at zero, the pivot shows where the anchors alone put the rectangle. The
  // difference to the target, taken in the parent's coordinates, is the offset needed: target 300
  // and pivot 120 give 180.
  rect->anchoredPosition = {};
  const engine::Vec2 at = rect->pivotPoint();
  const engine::ui::RectTransform* parentRect = rect->parentRect();
  const engine::Vec2 inParent = parentRect ? parentRect->childMap().invert(target) : target;
  rect->anchoredPosition = inParent - at;
}
