#pragma once
// A canvas: the root of a UI tree drawn in screen space over the world. A root
// canvas fills the screen and scales its units from a reference resolution; a
// nested canvas with override sorting draws (and takes the pointer) in its own
// place in the sorting order instead of inside its parent.
//
// A canvas group fades a subtree and can make it non-interactable or let the
// pointer pass through it.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
class Scene;
}

namespace engine::ui {

class RectTransform;

class Canvas : public Component {
 public:
  enum class ScaleMode { constantPixelSize, scaleWithScreenSize };

  ScaleMode scaleMode = ScaleMode::scaleWithScreenSize;
  Vec2 referenceResolution{1280.0f, 720.0f};
  // 0 follows the width, 1 the height, between them a blend.
  float matchWidthOrHeight = 0.5f;
  float constantScale = 1.0f;

  // The camera the canvas is drawn with; a screen-space canvas draws over
  // the whole window with or without one.
  Handle<Camera> worldCamera;

  int sortingOrder = 0;
  bool overrideSorting = false;
  std::string sortingLayerName = "Default";

  // The ordering of sorting layers by name; unknown names sort as "Default" (0).
  static void setSortingLayerOrder(const std::string& name, int order);
  static int sortingLayerOrder(const std::string& name);

  bool isRootCanvas() const;
  Canvas* parentCanvas() const;
  Canvas* rootCanvas();
  // Draws in its own place in the order: a root, or an override.
  bool sortsOnItsOwn() const { return isRootCanvas() || overrideSorting; }
  // A root, or a canvas with an enabled GraphicRaycaster.
  bool takesPointer() const;
  // The key canvases are sorted by: layer order, then order.
  int sortingLayerValue() const { return sortingLayerOrder(sortingLayerName); }

  // Screen pixels per canvas unit (of the root canvas).
  float scaleFactor() const;
  // The root canvas size in canvas units.
  Vec2 size() const;
  static Vec2 screenSize();

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  ~Canvas() override;

  // The enabled canvases of the scene, in the order they were added.
  static const std::vector<Canvas*>& enabledIn(const Scene* scene);

 private:
  RectTransform* ownRect() const;
  mutable Handle<RectTransform> rect_;
  struct ScaleKey {
    float values[5];
  };
  mutable ScaleKey scaleKey_{};
  mutable float scale_ = 1.0f;
  mutable bool scaleKnown_ = false;
};

// Lets the pointer hit the graphics of a nested canvas that sorts on its own
// (an overlay lifted above a dimmed screen). Root canvases take hits without one.
class GraphicRaycaster : public Component {};

class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  // When set, the groups above this one do not count.
  bool ignoreParentGroups = false;
  std::unique_ptr<Component> clone() const override { return std::make_unique<CanvasGroup>(*this); }
};

// The product of the canvas-group alphas from the object up, and whether the
// groups allow interaction and pointer hits there.
struct GroupState {
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};
GroupState groupStateOf(const GameObject& object);

}  // namespace engine::ui
