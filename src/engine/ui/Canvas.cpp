/*
 * Works out where a canvas sits in the UI tree, how many screen pixels one of its units covers,
 * and what the canvas groups above an object allow. Parent lookups climb the rect transforms and
 * so decide whether a canvas is a root; the scale and the size build on that answer, with nested
 * canvases passing the question to their root. Enabled canvases are kept in one registry and read
 * per scene. Sorting layer orders live in the current UiSystem, so setting one without a system
 * does nothing.
 */
#include "engine/ui/Canvas.h"

#include <cmath>
#include <cstring>

#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

void Canvas::setSortingLayerOrder(const std::string& name, int order) {
  if (UiSystem* ui = UiSystem::current()) ui->setSortingLayerOrder(name, order);
}

int Canvas::sortingLayerOrder(const std::string& name) {
  const UiSystem* ui = UiSystem::current();
  return ui ? ui->sortingLayerOrder(name) : 0;
}

RectTransform* Canvas::ownRect() const {
  if (!rect_ || rect_->isDestroying()) rect_ = gameObject().get<RectTransform>();
  return rect_.get();
}

Canvas* Canvas::parentCanvas() const {
  GameObject* parent = gameObject().parent();
  if (!parent) return nullptr;
  if (const RectTransform* own = ownRect()) {
    // Starts at the parent's rect, so a canvas never finds itself.
    for (const RectTransform* r = own->parentRect(); r; r = r->parentRect())
      if (Canvas* c = r->parts().canvas) return c;
    // A parent without a rect transform: fall back to the plain search above it.
    const RectTransform* top = own;
    while (top->parentRect()) top = top->parentRect();
    GameObject* above = top->gameObject().parent();
    return above ? above->getInParent<Canvas>() : nullptr;
  }
  return parent->getInParent<Canvas>();
}

bool Canvas::isRootCanvas() const { return parentCanvas() == nullptr; }

Canvas* Canvas::rootCanvas() {
  Canvas* c = this;
  while (Canvas* up = c->parentCanvas()) c = up;
  return c;
}

Vec2 Canvas::screenSize() { return Camera::screenSize(); }

float Canvas::scaleFactor() const {
  // The root passes this test itself, so the recursion goes one level deep.
  if (!isRootCanvas()) return const_cast<Canvas*>(this)->rootCanvas()->scaleFactor();
  if (scaleMode == ScaleMode::constantPixelSize) return constantScale > 0.0f ? constantScale : 1.0f;
  const Vec2 screen = screenSize();
  // A zero side would mean a division by zero or the logarithm of zero below.
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) return 1.0f;
  // Asked for by every rectangle on screen: kept while its inputs stay.
  const ScaleKey key{{screen.x, screen.y, referenceResolution.x, referenceResolution.y, matchWidthOrHeight}};
  // The scale mode needs no place in the key, since the constant mode has already returned.
  if (scaleKnown_ && std::memcmp(&key, &scaleKey_, sizeof key) == 0) return scale_;
  // A blend in log space, so halving one side and doubling the other cancel out.
  const float logW = std::log2(screen.x / referenceResolution.x);
  const float logH = std::log2(screen.y / referenceResolution.y);
  // On a 2560 x 720 screen with a 1280 x 720 reference, logW is 1 and logH is 0, so a match of 0.5
  // gives 2^0.5, about 1.41.
  scale_ = std::exp2(logW + (logH - logW) * clamp01(matchWidthOrHeight));
  scaleKey_ = key;
  scaleKnown_ = true;
  return scale_;
}

Vec2 Canvas::size() const {
  const Vec2 screen = screenSize();
  const float s = scaleFactor();
  return {screen.x / s, screen.y / s};
}

void Canvas::awake() { rect_ = &rectOf(gameObject()); }

namespace {
Registry<Canvas>& canvases() {
  static Registry<Canvas> registry;
  return registry;
}
}  // namespace

const std::vector<Canvas*>& Canvas::enabledIn(const Scene* scene) { return canvases().live(scene); }
Canvas::~Canvas() { canvases().remove(this); }
void Canvas::onEnable() { canvases().add(this); }
void Canvas::onDisable() { canvases().remove(this); }

bool Canvas::takesPointer() const {
  if (isRootCanvas()) return true;
  const GraphicRaycaster* caster = gameObject().get<GraphicRaycaster>();
  return caster && caster->enabled();
}

GroupState groupStateOf(const GameObject& object) {
  GroupState state;
  for (const GameObject* o = &object; o; o = o->parent()) {
    const UiParts* parts = partsOf(*o);
    const CanvasGroup* group = parts ? parts->group : o->get<CanvasGroup>();
    // A disabled group is skipped whole, its ignoreParentGroups included.
    if (!group || !group->enabled()) continue;
    state.alpha *= group->alpha;
    state.interactable = state.interactable && group->interactable;
    state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
    // The group's own values have been counted by now: two nested alphas of 0.5 give 0.25, but 0.5
    // if the inner group stops here.
    if (group->ignoreParentGroups) break;
  }
  return state;
}

}  // namespace engine::ui
