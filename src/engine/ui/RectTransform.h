#pragma once
// The layout rectangle of a UI object, relative to its parent's rectangle:
// anchors (fractions of the parent), a pivot (fraction of itself), the
// position of the pivot from the anchors and the size beyond the anchors.
//
// Canvas units, y up, origin at the bottom-left of the root canvas. The
// object's Transform local scale scales it (and its children) about its pivot;
// a bar drawn "by x scale" is an image whose scale x is the fraction.

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
}

namespace engine::ui {

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class Image;
class LayoutElement;
class LayoutGroup;
class Mask;
class PointerHandler;
class Selectable;
class Text;

// The UI components of one object, found once and found again only when its
// components change (its component revision moves): the layout, hit test and
// draw walks read them every frame.
struct UiParts {
  Canvas* canvas = nullptr;
  CanvasGroup* group = nullptr;
  Mask* mask = nullptr;
  LayoutGroup* layoutGroup = nullptr;
  ContentSizeFitter* fitter = nullptr;
  LayoutElement* element = nullptr;
  Selectable* selectable = nullptr;
  Text* text = nullptr;
  Image* image = nullptr;
  std::vector<Graphic*> graphics;
  std::vector<std::pair<Component*, PointerHandler*>> handlers;
};

// x' = x * scale + offset, per axis: how an object's frame maps to the canvas.
struct AxisMap {
  Vec2 scale{1.0f, 1.0f};
  Vec2 offset{};

  Vec2 apply(Vec2 p) const { return {p.x * scale.x + offset.x, p.y * scale.y + offset.y}; }
  Vec2 invert(Vec2 p) const;
  Rect apply(const Rect& r) const;
  // This map after scaling about a point by the factors.
  AxisMap scaledAbout(Vec2 point, Vec2 factors) const;
};

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{100.0f, 100.0f};

  // Lower-left and upper-right corners from the anchor corners.
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;
  void setOffsetMin(Vec2 value);
  void setOffsetMax(Vec2 value);
  // Fills the parent: anchors 0..1, no offsets.
  void stretchToParent();
  void setAnchors(Vec2 min, Vec2 max) { anchorMin = min; anchorMax = max; }
  // Sets the size along the axes while keeping the anchors.
  void setSize(Vec2 size);
  void copyFrom(const RectTransform& other);
  std::unique_ptr<Component> clone() const override { return std::make_unique<RectTransform>(*this); }

  RectTransform* parentRect() const;
  // The rectangle in the frame of the parent (canvas units, unscaled by this object).
  Rect rect() const;
  Vec2 size() const { const Rect r = rect(); return {r.w, r.h}; }
  // Where the pivot is, in the parent's frame.
  Vec2 pivotPoint() const;
  // Maps this object's frame (the frame its children's rectangles are in) to the canvas.
  AxisMap childMap() const;
  // The pivot on the root canvas; setting it moves the anchored position.
  Vec2 position() const;
  void setPosition(Vec2 canvasPoint);
  // The rectangle on the root canvas, after every scale up the chain.
  Rect canvasRect() const;
  // The rectangle on screen, in pixels (origin top-left).
  Rect screenRect() const;

  Canvas* canvas() const;      // nearest canvas up the chain
  Canvas* rootCanvas() const;  // top-most canvas up the chain

  // Screen pixels <-> root-canvas units.
  Vec2 screenToCanvas(Vec2 screen) const;
  Vec2 canvasToScreen(Vec2 canvasPoint) const;
  // A screen point relative to this object's pivot, in its own unscaled units.
  Vec2 screenToLocal(Vec2 screen) const;
  bool containsScreenPoint(Vec2 screen) const;

  const UiParts& parts() const;
  // The rect transform of child `index`, or null when it has none.
  RectTransform* childRect(int index) const;
  int childCount() const;

 private:
  // The rectangle, the map to the canvas and the root canvas, kept from the
  // last time they were asked for: the inputs they came from (this object's
  // fields and scale, the parent's rectangle and map, or the canvas size on a
  // root canvas) are compared bit for bit on every call, up the chain, so a
  // write to any field anywhere above shows at once; the values are computed
  // exactly as they would be without the cache.
  struct GeometryKey {
    float values[21];
  };
  struct Geometry {
    Rect rect;
    AxisMap childMap;
    Canvas* root = nullptr;
  };
  const Geometry& geometry() const;
  Rect referenceRect() const;
  bool isRootCanvasRect() const;

  mutable GeometryKey geometryKey_{};
  mutable Geometry geometry_;
  mutable bool geometryKnown_ = false;
  mutable std::uint64_t checkedInPass_ = 0;

  // Keyed on the objects' component revisions, so they never hold a
  // component that was removed since.
  mutable UiParts parts_;
  mutable std::uint64_t partsRevision_ = 0;
  mutable const GameObject* cachedParent_ = nullptr;
  mutable std::uint64_t cachedParentRevision_ = 0;
  mutable RectTransform* cachedParentRect_ = nullptr;
  mutable std::vector<std::pair<const GameObject*, Handle<RectTransform>>> childRects_;
};

// While one lives, no layout input is written (the UI's drawing and hit-test
// walks hold one): each rectangle is checked against its inputs once in it and
// then taken as it is. Passes may nest; the outermost one counts.
class ReadOnlyLayoutPass {
 public:
  ReadOnlyLayoutPass();
  ~ReadOnlyLayoutPass();
  ReadOnlyLayoutPass(const ReadOnlyLayoutPass&) = delete;
  ReadOnlyLayoutPass& operator=(const ReadOnlyLayoutPass&) = delete;
};

// The UI components of an object with a rect transform; null without one.
const UiParts* partsOf(const GameObject& object);

// Free helpers in the shapes the game calls them.
namespace rect_utility {
Vec2 worldToScreenPoint(const Camera* camera, Vec3 world);
// The screen point relative to the pivot of the rectangle; false when the canvas is missing.
bool screenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screen, Vec2& local);
bool rectangleContainsScreenPoint(const RectTransform& rect, Vec2 screen);
}  // namespace rect_utility

// A RectTransform on the object, added when missing.
RectTransform& rectOf(GameObject& object);
// Places the object's rect between two anchors of its parent, sizeDelta
// beyond them and its pivot at position from them.
RectTransform& placeBetween(GameObject& object, Vec2 anchorMin, Vec2 anchorMax, Vec2 sizeDelta = {}, Vec2 position = {});
// Places the object's rect at one anchor point of its parent: its pivot at
// position from the anchor, of the given size.
RectTransform& placeAt(GameObject& object, Vec2 anchor, Vec2 position, Vec2 size);

}  // namespace engine::ui
