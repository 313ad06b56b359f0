#pragma once
// A behaviour attached to a scene object. The scene calls the hooks in the
// usual order: awake when first active, onEnable, start before the first
// update, then update / fixedUpdate / lateUpdate every frame, onDisable when
// it or its object stops being active, onDestroy when it goes.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Component;

// While an object tree is copied: each original object and component to its
// copy, so copied components can point at the copies of what the originals
// pointed at (a button's target graphic on the same object).
class CopyMap {
 public:
  void add(const Object& original, Object& copy) { pairs_.emplace_back(&original, &copy); }
  template <class T>
  Handle<T> remap(const Handle<T>& original) const {
    const Object* target = original.get();
    for (const auto& [from, to] : pairs_)
      if (from == target)
        if (T* copied = dynamic_cast<T*>(to)) return Handle<T>(copied);
    return original;  // outside the copied tree: the same target
  }

 private:
  std::vector<std::pair<const Object*, Object*>> pairs_;
};
class Collider2D;
struct Collision2D;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Routines run on this component's object. A routine cannot start while the
  // object is inactive (an empty handle comes back), and every routine of the
  // component stops when it is disabled, deactivated or destroyed.
  RoutineHandle startRoutine(Routine routine, std::string name = {});
  void stopRoutine(RoutineHandle& handle);
  void stopAllRoutines();

  // Delayed and repeating calls, on this component's routines (so they stop
  // with it): `call` runs once `delay` scaled seconds from now, and with
  // invokeRepeating again every `rate` seconds after that, on a fixed
  // schedule (at most once a frame). Calls are known by name; starting one
  // under a name that runs already adds another.
  RoutineHandle invoke(std::string name, float delay, std::function<void()> call);
  RoutineHandle invokeRepeating(std::string name, float delay, float rate, std::function<void()> call);
  void cancelInvoke();
  void cancelInvoke(std::string_view name);
  bool isInvoking() const;
  bool isInvoking(std::string_view name) const;

  // Ends this component at the end of the frame.
  void destroySelf();
  // Where it stands in its scene's registry: components added earlier come first.
  int sceneOrder() const { return sceneIndex_; }

  // Copying (GameObject::instantiate): a component that can be copied gives
  // a fresh copy of its settings; without one it is left out of the copy.
  virtual std::unique_ptr<Component> clone() const { return nullptr; }
  // After the whole tree is copied: point handles at the copies.
  virtual void remapCopied(const CopyMap& /*map*/) {}

  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void fixedUpdate() {}
  virtual void lateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

  // Contacts, raised by the physics world.
  virtual void onTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void onTriggerStay2D(Collider2D& /*other*/) {}
  virtual void onTriggerExit2D(Collider2D& /*other*/) {}
  virtual void onCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void onCollisionStay2D(const Collision2D& /*collision*/) {}
  virtual void onCollisionExit2D(const Collision2D& /*collision*/) {}
  // Whether the physics world calls the contact hooks above: false only for a
  // component added as a class known to keep all six as they are here (empty),
  // so the world skips it without changing what anyone hears.
  bool hearsContacts() const { return hearsContacts_; }

  // True when `T` (or a class between it and Component) may have its own
  // contact hooks; a hook that cannot be looked up from outside counts as own.
  template <class T>
  static constexpr bool hasOwnContactHooks() {
    if constexpr (requires {
                    &T::onTriggerEnter2D;
                    &T::onTriggerStay2D;
                    &T::onTriggerExit2D;
                    &T::onCollisionEnter2D;
                    &T::onCollisionStay2D;
                    &T::onCollisionExit2D;
                  }) {
      using Trigger = void (Component::*)(Collider2D&);
      using Collision = void (Component::*)(const Collision2D&);
      return !(std::is_same_v<decltype(&T::onTriggerEnter2D), Trigger> &&
               std::is_same_v<decltype(&T::onTriggerStay2D), Trigger> &&
               std::is_same_v<decltype(&T::onTriggerExit2D), Trigger> &&
               std::is_same_v<decltype(&T::onCollisionEnter2D), Collision> &&
               std::is_same_v<decltype(&T::onCollisionStay2D), Collision> &&
               std::is_same_v<decltype(&T::onCollisionExit2D), Collision>);
    } else {
      return true;
    }
  }

 protected:
  // Settings only: the copy is not attached, awoken or started.
  Component(const Component& other) : Object(other), enabled_(other.enabled_), hearsContacts_(other.hearsContacts_) {}

 private:
  friend class GameObject;
  friend class Scene;

  void attach(GameObject& owner) { owner_ = &owner; }
  void runAwake();
  void runEnable();
  void runDisable();
  void runDestroy();

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // onEnable ran and onDisable has not yet
  bool destroyCalled_ = false;
  bool hearsContacts_ = true;
  int sceneIndex_ = -1;
};

}  // namespace engine
