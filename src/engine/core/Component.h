#pragma once
// A behaviour attached to a scene object. The scene calls the hooks in the
// usual order: awake when first active, onEnable, start before the first
// update, then update / fixedUpdate / lateUpdate every frame, onDisable when
// it or its object stops being active, onDestroy when it goes.

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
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

  // Ends this component at the end of the frame.
  void destroySelf();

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
  int sceneIndex_ = -1;
};

}  // namespace engine
