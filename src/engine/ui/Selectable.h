#pragma once
// Pointer-driven widgets. The UI system finds the top-most graphic under the
// pointer and hands the press to the nearest object up the chain that handles
// pointers: buttons, toggles, sliders, input fields, scroll views, or a
// `PointerEvents` component with plain callbacks (press-and-hold buttons, the
// on-screen stick).

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine::ui {

class Graphic;
class RectTransform;

struct PointerEvent {
  Vec2 position;       // screen pixels
  Vec2 pressPosition;  // where the press began
  Vec2 delta;          // screen pixels moved since the last event
  float scroll = 0.0f; // wheel steps, positive up
};

// What an object does with the pointer. Every handler returns whether it
// handles that kind of event at all, so the system can look further up.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual bool handlesPress() const { return false; }
  virtual bool handlesDrag() const { return false; }
  virtual bool handlesScroll() const { return false; }
  // False while it should not react (not interactable).
  virtual bool acceptsPointer() const { return true; }

  virtual void onPointerDown(const PointerEvent&) {}
  virtual void onPointerUp(const PointerEvent&) {}
  virtual void onPointerClick(const PointerEvent&) {}
  virtual void onBeginDrag(const PointerEvent&) {}
  virtual void onDrag(const PointerEvent&) {}
  virtual void onEndDrag(const PointerEvent&) {}
  virtual void onScroll(const PointerEvent&) {}
};

// A list of callbacks: add one, remove all, or replace all with one. A
// listener added with an owner goes with the owner: once the owner is
// destroyed it is never called again.
template <class... Args>
class Listeners {
 public:
  using Fn = std::function<void(Args...)>;
  Listeners() = default;
  // Listeners added at run time belong to one widget: a copy starts with none.
  Listeners(const Listeners& /*other*/) {}
  Listeners& operator=(const Listeners&) = delete;
  void addListener(Fn fn) { add(std::move(fn), nullptr); }
  void addListener(const Object& owner, Fn fn) { add(std::move(fn), owner.aliveToken()); }
  void removeAllListeners() { entries_.clear(); }
  void setListener(Fn fn) { removeAllListeners(); addListener(std::move(fn)); }
  void setListener(const Object& owner, Fn fn) { removeAllListeners(); addListener(owner, std::move(fn)); }
  int listenerCount() const {
    prune();
    return static_cast<int>(entries_.size());
  }
  // Calls a snapshot, so a listener may change the list.
  void invoke(Args... args) const {
    prune();
    if (entries_.empty()) return;
    const std::vector<Entry> snapshot = entries_;
    for (const Entry& e : snapshot)
      if (e.live()) e.fn(args...);
  }

 private:
  struct Entry {
    Fn fn;
    std::shared_ptr<bool> ownerAlive;  // null: kept until removed
    bool live() const { return !ownerAlive || *ownerAlive; }
  };
  void add(Fn fn, std::shared_ptr<bool> ownerAlive) {
    if (fn) entries_.push_back({std::move(fn), std::move(ownerAlive)});
  }
  void prune() const {
    std::erase_if(entries_, [](const Entry& e) { return !e.live(); });
  }
  mutable std::vector<Entry> entries_;
};

// Plain callbacks for each pointer event.
class PointerEvents : public Component, public PointerHandler {
 public:
  Listeners<const PointerEvent&> pointerDown, pointerUp, click, beginDrag, drag, endDrag;

  bool handlesPress() const override { return true; }
  bool handlesDrag() const override { return drag.listenerCount() + beginDrag.listenerCount() + endDrag.listenerCount() > 0; }
  void onPointerDown(const PointerEvent& e) override { pointerDown.invoke(e); }
  void onPointerUp(const PointerEvent& e) override { pointerUp.invoke(e); }
  void onPointerClick(const PointerEvent& e) override { click.invoke(e); }
  void onBeginDrag(const PointerEvent& e) override { beginDrag.invoke(e); }
  void onDrag(const PointerEvent& e) override { drag.invoke(e); }
  void onEndDrag(const PointerEvent& e) override { endDrag.invoke(e); }
};

// A widget that can be made non-interactable; it then ignores the pointer and
// tints its target graphic with the disabled colour.
class Selectable : public Component, public PointerHandler {
 public:
  bool interactable = true;
  Handle<Graphic> targetGraphic;
  Color normalColor = Color::white();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  // Interactable here and in every canvas group above.
  bool isInteractable() const;
  bool acceptsPointer() const override { return isInteractable(); }
  bool handlesPress() const override { return true; }
  void onPointerDown(const PointerEvent&) override { pressed_ = true; }
  void onPointerUp(const PointerEvent&) override { pressed_ = false; }
  bool isPressed() const { return pressed_; }
  // The tint the target graphic is drawn with now.
  Color currentTint() const;

  void awake() override;
  void remapCopied(const CopyMap& map) override;

 public:
  Selectable() = default;

 protected:
  Selectable(const Selectable& other)
      : Component(other), PointerHandler(other), interactable(other.interactable), targetGraphic(other.targetGraphic),
        normalColor(other.normalColor), pressedColor(other.pressedColor), disabledColor(other.disabledColor) {}

 private:
  bool pressed_ = false;
};

class Button : public Selectable {
 public:
  Listeners<> onClick;
  Listeners<> onPointerDownListeners;
  Listeners<> onPointerUpListeners;

  // Plays the system's click sound on every click (added once however often asked).
  void addClickSound() { clickSound_ = true; }
  void removeClickSound() { clickSound_ = false; }
  bool hasClickSound() const { return clickSound_; }

  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void onPointerClick(const PointerEvent& e) override;
  // As a click would, for keyboard and scripted presses.
  void press();
  std::unique_ptr<Component> clone() const override { return std::make_unique<Button>(*this); }

 private:
  bool clickSound_ = false;
};

class ToggleGroup;

class Toggle : public Selectable {
 public:
  Listeners<bool> onValueChanged;
  // Shown while on (a tick mark).
  Handle<GameObject> graphic;

  bool isOn() const { return isOn_; }
  void setIsOn(bool on);
  void setIsOnWithoutNotify(bool on);
  void setGroup(ToggleGroup* group);
  ToggleGroup* group() const { return group_.get(); }

  void onPointerClick(const PointerEvent& e) override;
  void onDestroy() override;

 private:
  friend class ToggleGroup;
  void apply(bool on, bool notify);
  bool isOn_ = false;
  Handle<ToggleGroup> group_;
};

// At most one toggle of the group is on (exactly one unless switching off is allowed).
class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;
  const std::vector<Handle<Toggle>>& toggles() const { return toggles_; }
  Toggle* activeToggle() const;

 private:
  friend class Toggle;
  void add(Toggle& toggle);
  void remove(Toggle& toggle);
  void turnedOn(Toggle& toggle);
  bool mayTurnOff(const Toggle& toggle) const;
  std::vector<Handle<Toggle>> toggles_;
};

// A value between `minValue` and `maxValue` set by pressing or dragging along
// its rectangle; the fill rectangle's right anchor and the handle follow it.
class Slider : public Selectable {
 public:
  enum class Direction { leftToRight, rightToLeft, bottomToTop, topToBottom };

  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  Direction direction = Direction::leftToRight;
  Handle<RectTransform> fillRect;
  Handle<RectTransform> handleRect;
  Listeners<float> onValueChanged;

  float value() const { return value_; }
  void setValue(float v);
  void setValueWithoutNotify(float v);
  float normalizedValue() const;
  void setNormalizedValue(float t);

  bool handlesDrag() const override { return true; }
  void onPointerDown(const PointerEvent& e) override;
  void onBeginDrag(const PointerEvent&) override {}
  void onDrag(const PointerEvent& e) override;
  void start() override { updateVisuals(); }

 private:
  void setFromPointer(Vec2 screen);
  void apply(float v, bool notify);
  void updateVisuals();
  float value_ = 0.0f;
};

}  // namespace engine::ui
