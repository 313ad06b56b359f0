/*
 * Runs the UI's two engine callbacks: the input hook lays out the canvases, finds the graphic
 * under the pointer and drives presses, drags, clicks and the wheel, while the draw pass lays out
 * again and paints. Painting and hit testing both go through Walk over sortedCanvases(), so a
 * graphic visited later is painted above earlier ones and also wins the hit. layoutAll() has to
 * run before pointerHit(), because it refreshes roots_ and layoutRevision_, which decide whether
 * the remembered hit still holds. Events go to a handler found by climbing from the hit object
 * towards its root canvas.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/Renderer.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PanelLoader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {
namespace {

UiSystem* g_ui = nullptr;

// No clip means unbounded, so the result is then b itself. Rects that do not meet give a
// zero-sized rect, not nullopt, which Walk::node needs to tell "nothing visible" from "no clip".
// For example {0, 0, 100, 50} with {80, 10, 60, 60} gives {80, 10, 20, 40}.
std::optional<Rect> intersect(const std::optional<Rect>& a, const Rect& b) {
  if (!a) return b;
  const float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
  const float x1 = std::min(a->x + a->w, b.x + b.w), y1 = std::min(a->y + a->h, b.y + b.h);
  return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool inside(const Rect& r, Vec2 p) { return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h; }

// Walks a canvas's tree in drawing order. Nested canvases that sort on their
// own are left for their own turn.
struct Walk {
  const Canvas& root;
  // Called for each graphic with the group alpha, whether hits pass, and the clip.
  std::function<void(Graphic&, float alpha, bool blocks, const std::optional<Rect>& clip)> visit;
  // May stay empty, as in raycast(); visit may not, since node() calls it without a test.
  std::function<void(const std::optional<Rect>& clip)> clipChanged;

  void run() {
    RectTransform* rect = root.gameObject().get<RectTransform>();
    if (!rect) return;
    // A nested canvas that sorts on its own is not reached by recursion from its parent, so the
    // alpha and blocking of the groups above it are fetched here. The clip does start afresh:
    // masks above such a canvas do not cut it.
    const GroupState above = root.gameObject().parent() ? groupStateOf(*root.gameObject().parent()) : GroupState{};
    node(*rect, above.alpha, above.blocksRaycasts, std::nullopt);
  }

  void node(RectTransform& rect, float alpha, bool blocks, std::optional<Rect> clip) {
    GameObject& object = rect.gameObject();
    if (!object.activeSelf()) return;
    const UiParts& parts = rect.parts();
    // The walk's own root is exempt, because it sorts on its own too and the walk would otherwise
    // end at its first node.
    if (&object != &root.gameObject())
      if (const Canvas* c = parts.canvas; c && c->enabled() && c->sortsOnItsOwn()) return;
    if (const CanvasGroup* g = parts.group; g && g->enabled()) {
      // Alphas multiply down the tree: 0.5 inside 0.5 shows at 0.25, or at 0.5 if the inner group
      // ignores its parents. Likewise one group that does not block lets hits through everything
      // below it, down to a group that ignores its parents.
      alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
      blocks = g->ignoreParentGroups ? g->blocksRaycasts : blocks && g->blocksRaycasts;
    }
    // Kept so the clip can be put back once this subtree is done; the siblings that follow must
    // not inherit this mask.
    const std::optional<Rect> outer = clip;
    if (const Mask* m = parts.mask; m && m->enabled()) clip = intersect(clip, rect.screenRect());
    // Nothing shows, and nothing takes the pointer, inside an empty clip.
    if (clip && (clip->w <= 0.0f || clip->h <= 0.0f)) return;
    if (clip != outer && clipChanged) clipChanged(clip);
    // An object's own graphics come before its children, so children lie on top of their parent.
    for (Graphic* g : parts.graphics)
      if (g->enabled()) visit(*g, alpha, blocks, clip);
    for (int i = 0; i < rect.childCount(); ++i)
      if (RectTransform* child = rect.childRect(i)) node(*child, alpha, blocks, clip);
    if (clip != outer && clipChanged) clipChanged(outer);
  }
};

// Strict comparisons: rects that only share an edge do not overlap, whereas inside() counts a
// point on the edge.
bool overlaps(const Rect& a, const Rect& b) { return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h; }

}  // namespace

UiSystem::UiSystem(Engine& engine, int drawOrder) : engine_(engine), panels_(std::make_unique<PanelLoader>()) {
  g_ui = this;
  inputHook_ = engine_.addInputHook(100, [this] { routePointer(engine_.input()); });
  drawPass_ = engine_.addDrawPass(drawOrder, [this](Renderer& renderer) { draw(renderer); });
}

UiSystem::~UiSystem() {
  // Both hooks capture this, so they must be gone before the object is. The global is cleared only
  // if a later UiSystem has not replaced it.
  engine_.removeHook(inputHook_);
  engine_.removeHook(drawPass_);
  if (g_ui == this) g_ui = nullptr;
}

UiSystem* UiSystem::current() { return g_ui; }

void UiSystem::playClickSound() const {
  if (clickSound_) clickSound_();
}

int UiSystem::sortingLayerOrder(const std::string& name) const {
  const auto it = layers_.find(name);
  return it == layers_.end() ? 0 : it->second;
}

std::vector<Canvas*> UiSystem::sortedCanvases() const {
  std::vector<Canvas*> canvases;
  for (Canvas* c : Canvas::enabledIn(&engine_.scene()))
    if (c->sortsOnItsOwn()) canvases.push_back(c);
  // The sorting layer outranks the order: layer 1 with order 0 comes after layer 0 with order 99.
  // Full ties keep the order in which enabledIn() lists them, so they do not swap from frame to
  // frame. Unregistered layer names count as 0.
  std::stable_sort(canvases.begin(), canvases.end(), [this](const Canvas* a, const Canvas* b) {
    const int la = sortingLayerOrder(a->sortingLayerName), lb = sortingLayerOrder(b->sortingLayerName);
    if (la != lb) return la < lb;
    return a->sortingOrder < b->sortingOrder;
  });
  return canvases;
}

// The reference points into trees_, so a later call that adds a record may invalidate it.
UiSystem::TreeRecord& UiSystem::recordOf(Canvas& canvas) {
  for (TreeRecord& record : trees_)
    if (record.canvas.get() == &canvas) return record;
  trees_.push_back({Handle<Component>(&canvas), {}, false});
  return trees_.back();
}

void UiSystem::layoutAll() {
  roots_.clear();
  for (Canvas* c : Canvas::enabledIn(&engine_.scene()))
    if (c->isRootCanvas()) roots_.push_back(c);
  // Catches a root that was added, removed or reordered, which the tree comparisons below would
  // not show for a removed one.
  bool changed = roots_ != lastRoots_;
  std::erase_if(trees_, [](const TreeRecord& record) { return !record.canvas; });
  for (Canvas* canvas : roots_) {
    TreeRecord& record = recordOf(*canvas);
    before_.record(*canvas);
    // Laid out from these very inputs last time, and that changed nothing.
    if (record.atRest && before_ == record.settled) continue;
    layoutTree(canvas->gameObject());
    after_.record(*canvas);
    // A pass may alter its own inputs, so one pass is not proof of rest. If the first pass changes
    // something, the next call lays out again; when that one changes nothing the tree is at rest,
    // and the third call skips it. The revision moves only if the result differs from the last
    // settled one, so the confirming pass leaves it alone.
    record.atRest = after_ == before_;
    if (!(after_ == record.settled)) changed = true;
    record.settled.swap(after_);
  }
  if (changed) ++layoutRevision_;
  lastRoots_ = roots_;
}

GameObject* UiSystem::pointerHit(Vec2 position) {
  // Every canvas that takes part must lie in a tree whose inputs are watched.
  bool watched = true;
  for (Canvas* canvas : sortedCanvases())
    if (std::find(roots_.begin(), roots_.end(), canvas->rootCanvas()) == roots_.end()) watched = false;
  PointerHit& last = pointerHit_;
  if (watched && last.known && last.position == position && last.revision == layoutRevision_) return last.object;
  // With an unwatched canvas in play, known is stored as false and the next call tests again,
  // since layoutRevision_ would not tell of changes in that tree.
  last = {watched, position, layoutRevision_, raycast(position)};
  return last.object;
}

void UiSystem::draw(Renderer& renderer) {
  layoutAll();
  const ReadOnlyLayoutPass pass;
  for (Canvas* canvas : sortedCanvases()) {
    Walk walk{*canvas, {}, {}};
    walk.clipChanged = [&](const std::optional<Rect>& clip) { renderer.setClip(clip ? &*clip : nullptr); };
    walk.visit = [&](Graphic& g, float alpha, bool, const std::optional<Rect>& clip) {
      RectTransform& rect = g.rectTransform();
      const UiParts& parts = rect.parts();
      // Only the mask's own picture is left out: the walk still clips to it and goes on to its
      // children.
      if (const Mask* m = parts.mask; m && m->enabled() && !m->showMaskGraphic) return;
      if (clip && !overlaps(*clip, rect.screenRect())) return;  // scrolled out of view
      DrawContext context{renderer, alpha};
      // The selectable may sit on an ancestor of the graphic it tints, as a toggle does above its
      // box. The nearest one that names this graphic as its target gives the tint.
      for (const RectTransform* r = &rect; r; r = r->parentRect())
        if (const Selectable* s = r->parts().selectable; s && s->targetGraphic.get() == &g) {
          context.tint = s->currentTint();
          break;
        }
      g.draw(context);
    };
    walk.run();
    renderer.setClip(nullptr);
  }
}

GameObject* UiSystem::raycast(Vec2 screen) const {
  const ReadOnlyLayoutPass pass;
  GameObject* top = nullptr;
  for (Canvas* canvas : sortedCanvases()) {
    if (!canvas->takesPointer()) continue;
    Walk walk{*canvas, {}, {}};
    walk.visit = [&](Graphic& g, float, bool blocks, const std::optional<Rect>& clip) {
      if (!g.raycastTarget || !blocks) return;
      if (clip && !inside(*clip, screen)) return;
      // Each later hit replaces the earlier one, so the last in drawing order is returned.
      if (g.rectTransform().containsScreenPoint(screen)) top = &g.gameObject();
    };
    walk.run();
  }
  return top;
}

// Finds the nearest enabled handler for the wanted kind of event, looking no further than the root
// canvas. Whether it accepts the pointer is left to the caller, so a handler that refuses still
// stops the search and the press does not pass to one above it.
UiSystem::Target UiSystem::handlerAbove(GameObject* object, Want want) {
  const RectTransform* start = object ? object->get<RectTransform>() : nullptr;
  for (const RectTransform* r = start; r; r = r->parentRect()) {
    const UiParts& parts = r->parts();
    for (const auto& [c, h] : parts.handlers) {
      if (c->isDestroying() || !c->enabled()) continue;
      const bool fits = want == Want::press ? h->handlesPress() : want == Want::drag ? h->handlesDrag() : h->handlesScroll();
      if (fits) return {Handle<Component>(c), h};
    }
    if (parts.canvas && parts.canvas->isRootCanvas()) break;
  }
  return {};
}

InputField* UiSystem::focusedField() const { return dynamic_cast<InputField*>(focused_.get()); }

void UiSystem::setFocusedField(InputField* field) {
  InputField* old = focusedField();
  // Stored before the old field is deactivated, so anything that runs from deactivate() already
  // sees the new focus.
  focused_ = Handle<Component>(field);
  if (old && old != field) old->deactivate();
}

void UiSystem::holdKeys(Component& holder) {
  // Removing first avoids duplicates and makes a repeated hold the latest: with A, B held, holding
  // A again gives B, A.
  releaseKeys(holder);
  keyHolders_.emplace_back(&holder);
}

void UiSystem::releaseKeys(const Component& holder) {
  std::erase_if(keyHolders_, [&holder](const Handle<Component>& h) { return !h || h.get() == &holder; });
}

Component* UiSystem::keyHolder() const {
  std::erase_if(keyHolders_, [](const Handle<Component>& h) { return !h; });
  return keyHolders_.empty() ? nullptr : keyHolders_.back().get();
}

void UiSystem::routePointer(Input& input) {
  // A focused text field takes every key of the frame, the one that ends the
  // edit too; so does a modal panel holding the keyboard.
  if (focusedField() || keyHolder()) input.claimKeys();
  layoutAll();
  // Touches that begin over the UI are the UI's until they end.
  for (int i = 0; i < input.rawTouchCount(); ++i)
    if (const Touch& t = input.rawTouch(i); t.phase == Touch::Phase::began && raycast(t.position))
      input.claimTouch(t.fingerId);
  Vec2 position = input.mousePosition();
  bool pressed = input.rawMouseButtonDown(0);
  bool released = input.rawMouseButtonUp(0);
  if (input.rawTouchCount() > 0) {
    const Touch& first = input.rawTouch(0);
    position = first.position;
    pressed = pressed || first.phase == Touch::Phase::began;
    released = released || first.phase == Touch::Phase::ended;
  }
  GameObject* hit = pointerHit(position);
  overUi_ = hit != nullptr;

  PointerEvent event{position, pressPosition_, position - lastPosition_, 0.0f};
  if (pressed) {
    pressing_ = true;
    dragging_ = false;
    pressPosition_ = position;
    event.pressPosition = position;
    // The pointer may have jumped here, as a new touch does, so the press carries no movement.
    event.delta = {};
    pressTarget_ = {};
    dragTarget_ = {};
    if (hit) {
      input.claimPointer();
      const Target press = handlerAbove(hit, Want::press);
      if (press.get() && press.handler->acceptsPointer()) pressTarget_ = press;
      const Target drag = handlerAbove(hit, Want::drag);
      if (drag.get() && drag.handler->acceptsPointer()) dragTarget_ = drag;
    }
    clickEligible_ = pressTarget_.get() != nullptr;
    // A press anywhere else, empty space included, ends the edit. This comes before onPointerDown,
    // so the old field has let go before a new one reacts.
    if (InputField* field = focusedField(); field && !(pressTarget_.component.get() == field)) field->deactivate();
    if (PointerHandler* h = pressTarget_.get()) h->onPointerDown(event);
  } else if (pressing_) {
    if (PointerHandler* d = dragTarget_.get()) {
      // With the default threshold of 5, moving from (100, 100) to (103, 104) is exactly 5 and
      // still a press; (104, 104) is about 5.7 and starts a drag.
      if (!dragging_ && Vec2::distance(position, pressPosition_) > dragThreshold) {
        dragging_ = true;
        // A drag taken by another handler, such as a list around a button, cancels the click; a
        // handler that takes both keeps it.
        if (!(dragTarget_ == pressTarget_)) clickEligible_ = false;
        d->onBeginDrag(event);
      }
      if (dragging_ && !(event.delta == Vec2{})) d->onDrag(event);
    }
  }
  // Not an else branch, so a press and release within one frame still make a click.
  if (released && pressing_) {
    pressing_ = false;
    if (pressTarget_.get() || dragTarget_.get()) input.claimPointer();
    if (PointerHandler* h = pressTarget_.get()) {
      h->onPointerUp(event);
      // Handlers are compared, not graphics: releasing over another child of the same button still
      // clicks.
      const Target under = hit ? handlerAbove(hit, Want::press) : Target{};
      if (clickEligible_ && under == pressTarget_ && h->acceptsPointer()) h->onPointerClick(event);
    }
    if (dragging_)
      if (PointerHandler* d = dragTarget_.get()) d->onEndDrag(event);
    dragging_ = false;
    pressTarget_ = {};
    dragTarget_ = {};
  }
  if (const float wheel = input.mouseWheel(); wheel != 0.0f && hit) {
    const Target scroll = handlerAbove(hit, Want::scroll);
    if (PointerHandler* h = scroll.get()) {
      event.scroll = wheel;
      h->onScroll(event);
    }
  }
  // Stays last, since the next frame's delta is measured from it.
  lastPosition_ = position;
}

}  // namespace engine::ui
