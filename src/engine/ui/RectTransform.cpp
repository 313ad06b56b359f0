/*
 * Works out where a UI rectangle lies from its anchors, pivot, position and size delta, and
 * converts points between local, canvas and screen space. geometry() is the centre of it: it asks
 * the parent first, recomputes only when its inputs differ from a stored key, and feeds rect(),
 * childMap() and rootCanvas(). An AxisMap carries a scale and an offset per axis, so scale is
 * inherited but rotation plays no part. parts() and the parent and child lookups keep caches of
 * their own.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cstring>

#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {
namespace {

// The read-only pass in force (0: none) and how deeply passes are nested.
struct ReadOnlyPasses {
  std::uint64_t current = 0;
  // Keeps counting from pass to pass, so a new pass does not match the number an earlier one left
  // in checkedInPass_.
  std::uint64_t last = 0;
  int depth = 0;
};
ReadOnlyPasses g_passes;

}  // namespace

// Only the outermost pass takes a new number; nested ones share it. Until it ends, geometry()
// reuses what it has already checked, so nothing a rectangle depends on may change meanwhile.
ReadOnlyLayoutPass::ReadOnlyLayoutPass() {
  if (g_passes.depth++ == 0) g_passes.current = ++g_passes.last;
}

ReadOnlyLayoutPass::~ReadOnlyLayoutPass() {
  if (--g_passes.depth == 0) g_passes.current = 0;
}

// A zero scale is swapped for a tiny one to keep the division from giving infinity or NaN.
Vec2 AxisMap::invert(Vec2 p) const {
  const float sx = scale.x != 0.0f ? scale.x : 1e-6f;
  const float sy = scale.y != 0.0f ? scale.y : 1e-6f;
  return {(p.x - offset.x) / sx, (p.y - offset.y) / sy};
}

// A negative scale swaps the corners, hence the min and abs: x 10 and width 20 under scale -1
// become x -30 and width 20.
Rect AxisMap::apply(const Rect& r) const {
  const Vec2 a = apply(Vec2{r.x, r.y});
  const Vec2 b = apply(Vec2{r.x + r.w, r.y + r.h});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

AxisMap AxisMap::scaledAbout(Vec2 point, Vec2 factors) const {
  // p -> point + (p - point) * factors, then this map.
  AxisMap inner{factors, {point.x * (1.0f - factors.x), point.y * (1.0f - factors.y)}};
  // Scaling by 2 about 10 has the inner offset 10 * (1 - 2) = -10, which leaves the point itself
  // in place: 2 * 10 - 10 = 10.
  return {{scale.x * inner.scale.x, scale.y * inner.scale.y},
          {scale.x * inner.offset.x + offset.x, scale.y * inner.offset.y + offset.y}};
}

Vec2 RectTransform::offsetMin() const {
  const Rect ref = referenceRect();
  const Rect r = rect();
  return {r.x - (ref.x + ref.w * anchorMin.x), r.y - (ref.y + ref.h * anchorMin.y)};
}

Vec2 RectTransform::offsetMax() const {
  const Rect ref = referenceRect();
  const Rect r = rect();
  return {r.x + r.w - (ref.x + ref.w * anchorMax.x), r.y + r.h - (ref.y + ref.h * anchorMax.y)};
}

// Moves the lower-left corner while the upper-right one stays. With a centred pivot, moving x by
// 10 takes 10 off the width and shifts the pivot by 5, so the right edge does not move.
void RectTransform::setOffsetMin(Vec2 value) {
  const Vec2 change = value - offsetMin();
  sizeDelta -= change;
  anchoredPosition += Vec2{change.x * (1.0f - pivot.x), change.y * (1.0f - pivot.y)};
}

// Here the lower-left corner stays: a width grown by 10 needs the pivot moved by 10 * pivot.x.
void RectTransform::setOffsetMax(Vec2 value) {
  const Vec2 change = value - offsetMax();
  sizeDelta += change;
  anchoredPosition += Vec2{change.x * pivot.x, change.y * pivot.y};
}

void RectTransform::stretchToParent() {
  anchorMin = {0.0f, 0.0f};
  anchorMax = {1.0f, 1.0f};
  anchoredPosition = {};
  sizeDelta = {};
}

// sizeDelta is what is added to the span between the anchors. In a reference 400 wide with x
// anchors at 0 and 0.5, a width of 250 needs a delta of 50.
void RectTransform::setSize(Vec2 size) {
  const Rect ref = referenceRect();
  sizeDelta = {size.x - ref.w * (anchorMax.x - anchorMin.x), size.y - ref.h * (anchorMax.y - anchorMin.y)};
}

void RectTransform::copyFrom(const RectTransform& other) {
  anchorMin = other.anchorMin;
  anchorMax = other.anchorMax;
  pivot = other.pivot;
  anchoredPosition = other.anchoredPosition;
  sizeDelta = other.sizeDelta;
  transform().setLocalScale(other.transform().localScale());
  transform().setLocalEulerAngles(other.transform().localEulerAngles());
}

const UiParts& RectTransform::parts() const {
  const GameObject& object = gameObject();
  // Scanning the components takes many casts, so the result is kept until the object's component
  // revision changes.
  if (object.componentRevision() == partsRevision_) return parts_;
  const auto& components = object.components();
  parts_ = {};
  partsRevision_ = object.componentRevision();
  for (const auto& owned : components) {
    Component* c = owned.get();
    if (c->isDestroying()) continue;
    // The first component of a kind takes its slot and later ones are passed over, while graphics
    // and handlers collect them all. The tests are independent, so one component may fill several
    // slots.
    if (auto* x = dynamic_cast<Canvas*>(c)) parts_.canvas = parts_.canvas ? parts_.canvas : x;
    if (auto* x = dynamic_cast<CanvasGroup*>(c)) parts_.group = parts_.group ? parts_.group : x;
    if (auto* x = dynamic_cast<Mask*>(c)) parts_.mask = parts_.mask ? parts_.mask : x;
    if (auto* x = dynamic_cast<LayoutGroup*>(c)) parts_.layoutGroup = parts_.layoutGroup ? parts_.layoutGroup : x;
    if (auto* x = dynamic_cast<ContentSizeFitter*>(c)) parts_.fitter = parts_.fitter ? parts_.fitter : x;
    if (auto* x = dynamic_cast<LayoutElement*>(c)) parts_.element = parts_.element ? parts_.element : x;
    if (auto* x = dynamic_cast<Selectable*>(c)) parts_.selectable = parts_.selectable ? parts_.selectable : x;
    if (auto* x = dynamic_cast<Text*>(c)) parts_.text = parts_.text ? parts_.text : x;
    if (auto* x = dynamic_cast<Image*>(c)) parts_.image = parts_.image ? parts_.image : x;
    if (auto* x = dynamic_cast<Graphic*>(c)) parts_.graphics.push_back(x);
    if (auto* x = dynamic_cast<PointerHandler*>(c)) parts_.handlers.emplace_back(c, x);
  }
  return parts_;
}

RectTransform* RectTransform::parentRect() const {
  const GameObject* parent = gameObject().parent();
  if (!parent) return nullptr;
  // The revision is compared as well as the pointer, since the same parent may gain or lose its
  // RectTransform.
  if (parent != cachedParent_ || parent->componentRevision() != cachedParentRevision_) {
    cachedParent_ = parent;
    cachedParentRevision_ = parent->componentRevision();
    cachedParentRect_ = parent->get<RectTransform>();
  }
  return cachedParentRect_;
}

int RectTransform::childCount() const { return gameObject().childCount(); }

RectTransform* RectTransform::childRect(int index) const {
  const GameObject* child = gameObject().child(index);
  if (!child) return nullptr;
  const size_t i = static_cast<size_t>(index);
  if (childRects_.size() <= i) childRects_.resize(i + 1);
  auto& [object, rect] = childRects_[i];
  // Looks again when another child now sits at this index or the kept rectangle is missing or
  // being destroyed. A child without a RectTransform is therefore looked up on each call.
  if (object != child || !rect || rect->isDestroying()) {
    object = child;
    rect = child->get<RectTransform>();
  }
  return rect.get();
}

const UiParts* partsOf(const GameObject& object) {
  const RectTransform* rect = object.get<RectTransform>();
  return rect ? &rect->parts() : nullptr;
}

bool RectTransform::isRootCanvasRect() const {
  const Canvas* own = parts().canvas;
  return own && own->isRootCanvas();
}

Rect RectTransform::referenceRect() const {
  // A root canvas is measured against its own size, even when its object has a parent.
  if (const Canvas* own = parts().canvas; own && own->isRootCanvas()) {
    const Vec2 size = own->size();
    return {0.0f, 0.0f, size.x, size.y};
  }
  if (const RectTransform* parent = parentRect()) return parent->rect();
  return {};
}

const RectTransform::Geometry& RectTransform::geometry() const {
  // Within a read-only pass one check per rectangle is enough. Outside one, each call goes up
  // through the parents and compares keys.
  if (g_passes.current != 0 && checkedInPass_ == g_passes.current) return geometry_;
  const RectTransform* parent = parentRect();
  Canvas* own = parts().canvas;
  const bool root = own && own->isRootCanvas();
  Rect ref{};
  AxisMap above{};
  Canvas* top = nullptr;
  if (parent) {
    // The parent is brought up to date first, so a change further up reaches this rectangle's key
    // through ref and above.
    const Geometry& g = parent->geometry();
    above = g.childMap;
    top = g.root;
    if (!root) ref = g.rect;
  }
  if (root) {
    const Vec2 size = own->size();
    ref = {0.0f, 0.0f, size.x, size.y};
  }
  if (own) top = own->rootCanvas();
  const Vec3 s = transform().localScale();
  // Holds each value the calculation below reads. A new input must be added here too, or changing
  // it would leave the old rectangle in place.
  const GeometryKey key{{anchorMin.x, anchorMin.y, anchorMax.x, anchorMax.y, pivot.x, pivot.y, anchoredPosition.x,
                         anchoredPosition.y, sizeDelta.x, sizeDelta.y, s.x, s.y, root ? 1.0f : 0.0f, ref.x, ref.y, ref.w,
                         ref.h, above.scale.x, above.scale.y, above.offset.x, above.offset.y}};
  // Compares bytes rather than numbers: a NaN matches itself and forces no rebuild, and a changed
  // sign of zero costs just one extra.
  if (!geometryKnown_ || std::memcmp(&key, &geometryKey_, sizeof key) != 0) {
    Rect r = ref;
    if (!root) {
      const Vec2 lo{ref.x + ref.w * anchorMin.x, ref.y + ref.h * anchorMin.y};
      const Vec2 hi{ref.x + ref.w * anchorMax.x, ref.y + ref.h * anchorMax.y};
      const Vec2 size{hi.x - lo.x + sizeDelta.x, hi.y - lo.y + sizeDelta.y};
      // With x anchors 0 and 1 in a parent 200 wide, a delta of -20, a centred pivot and position
      // 0, the width is 180 and the pivot lies at 100, so the rectangle starts at 10.
      const Vec2 pivotAt{lo.x + (hi.x - lo.x) * pivot.x + anchoredPosition.x,
                         lo.y + (hi.y - lo.y) * pivot.y + anchoredPosition.y};
      r = {pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};
    }
    const Vec2 pivotAt{r.x + r.w * pivot.x, r.y + r.h * pivot.y};
    geometry_.rect = r;
    // The rectangle itself stays unscaled; the object's own scale goes into this map, which
    // canvasRect applies as well.
    geometry_.childMap = above.scaledAbout(pivotAt, {s.x, s.y});
    geometryKey_ = key;
    geometryKnown_ = true;
  }
  // Set on each full check because the root canvas is not in the key and can change while the
  // numbers stay equal.
  geometry_.root = top;
  checkedInPass_ = g_passes.current;
  return geometry_;
}

Rect RectTransform::rect() const { return geometry().rect; }

Vec2 RectTransform::pivotPoint() const {
  const Rect r = rect();
  return {r.x + r.w * pivot.x, r.y + r.h * pivot.y};
}

AxisMap RectTransform::childMap() const { return geometry().childMap; }

Rect RectTransform::canvasRect() const { return childMap().apply(rect()); }

Vec2 RectTransform::position() const {
  const RectTransform* parent = parentRect();
  // The parent's map is enough, because the object's own scale works about the pivot and does not
  // move it.
  return parent ? parent->childMap().apply(pivotPoint()) : pivotPoint();
}

void RectTransform::setPosition(Vec2 canvasPoint) {
  const RectTransform* parent = parentRect();
  const AxisMap above = parent ? parent->childMap() : AxisMap{};
  // Taken back into the parent's space, where anchoredPosition is measured, so the difference can
  // be added as it is.
  const Vec2 local = above.invert(canvasPoint);
  anchoredPosition += local - pivotPoint();
}

Rect RectTransform::screenRect() const {
  const Rect r = canvasRect();
  // Canvas y runs up and screen y runs down, so the canvas's top-left corner gives the screen
  // rectangle's origin.
  const Vec2 a = canvasToScreen({r.x, r.y + r.h});
  const Vec2 b = canvasToScreen({r.x + r.w, r.y});
  return {a.x, a.y, b.x - a.x, b.y - a.y};
}

Canvas* RectTransform::canvas() const {
  for (const RectTransform* r = this; r; r = r->parentRect())
    if (Canvas* c = r->parts().canvas) return c;
  return nullptr;
}

Canvas* RectTransform::rootCanvas() const { return geometry().root; }

Vec2 RectTransform::screenToCanvas(Vec2 screen) const {
  const Canvas* root = rootCanvas();
  const float s = root ? root->scaleFactor() : 1.0f;
  const float h = Canvas::screenSize().y;
  // On a screen 1000 high with scale factor 2, the point (200, 300) becomes (100, 350).
  return {screen.x / s, (h - screen.y) / s};
}

Vec2 RectTransform::canvasToScreen(Vec2 p) const {
  const Canvas* root = rootCanvas();
  const float s = root ? root->scaleFactor() : 1.0f;
  const float h = Canvas::screenSize().y;
  return {p.x * s, h - p.y * s};
}

Vec2 RectTransform::screenToLocal(Vec2 screen) const {
  // Measured from the pivot in the rectangle's own unscaled units, so (0, 0) is the pivot.
  return childMap().invert(screenToCanvas(screen)) - pivotPoint();
}

bool RectTransform::containsScreenPoint(Vec2 screen) const {
  const Rect r = canvasRect();
  const Vec2 p = screenToCanvas(screen);
  // The edges count as inside, so a point on a border shared by two rectangles is in both.
  return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h;
}

namespace rect_utility {

Vec2 worldToScreenPoint(const Camera* camera, Vec3 world) {
  if (!camera) return world.xy();
  return camera->worldToScreenPoint(world);
}

bool screenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screen, Vec2& local) {
  // On failure local keeps the value the caller gave it.
  if (!rect.rootCanvas()) return false;
  local = rect.screenToLocal(screen);
  return true;
}

bool rectangleContainsScreenPoint(const RectTransform& rect, Vec2 screen) { return rect.containsScreenPoint(screen); }

}  // namespace rect_utility

RectTransform& rectOf(GameObject& object) {
  if (RectTransform* r = object.get<RectTransform>()) return *r;
  return *object.add<RectTransform>();
}

RectTransform& placeBetween(GameObject& object, Vec2 anchorMin, Vec2 anchorMax, Vec2 sizeDelta, Vec2 position) {
  RectTransform& rect = rectOf(object);
  rect.setAnchors(anchorMin, anchorMax);
  rect.sizeDelta = sizeDelta;
  rect.anchoredPosition = position;
  return rect;
}

RectTransform& placeAt(GameObject& object, Vec2 anchor, Vec2 position, Vec2 size) {
  // Equal anchors leave no span between them, so the size passes as the size delta unchanged.
  return placeBetween(object, anchor, anchor, size, position);
}

}  // namespace engine::ui
