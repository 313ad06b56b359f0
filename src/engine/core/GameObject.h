#pragma once
// A scene object: name, tag, layer, active flag, a transform, ordered children
// (owned) and components (owned). Objects belong to the current scene.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
 public:
  // Creates an object in the current scene, under the parent if given.
  static GameObject* create(std::string name = "GameObject", GameObject* parent = nullptr);
  // Ends the object and its children at the end of the frame.
  static void destroy(GameObject* object);
  // A copy of a live object with its children and the components that can be
  // copied (see Component::clone), under the parent (a root when null), in
  // the original's scene. Its components wake as the copy becomes active,
  // after the whole tree is built; handles into the original tree point into
  // the copy.
  static GameObject* instantiate(const GameObject& original, GameObject* parent = nullptr);

  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void setActive(bool active);

  // Keeps the object (a root) through scene loads.
  void dontDestroyOnLoad();
  bool survivesSceneLoad() const { return persistent_; }

  // Hierarchy
  GameObject* parent() const { return parent_; }
  void setParent(GameObject* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  // The child at the index, or null when out of range.
  GameObject* child(int index) const;
  // The direct child with exactly this name, or null.
  GameObject* findChild(const std::string& childName) const;
  // Depth-first, this object first; stops at the first object the predicate accepts.
  GameObject* findInTree(const std::function<bool(GameObject&)>& predicate);
  void forEachInTree(const std::function<void(GameObject&)>& visit);
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void destroyChildren();

  // Components
  template <class T, class... Args>
  T* add(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    static_cast<Component*>(raw)->hearsContacts_ = Component::hasOwnContactHooks<T>();
    addComponent(std::move(component));
    return raw;
  }
  template <class T>
  T* get() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroying()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getAll() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroying()) out.push_back(t);
    return out;
  }
  // This object first, then its children depth-first.
  template <class T>
  T* getInChildren(bool includeInactive = false) {
    T* found = nullptr;
    findInTree([&](GameObject& o) {
      if (!includeInactive && !o.activeInHierarchy()) return false;
      found = o.get<T>();
      return found != nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> getAllInChildren(bool includeInactive = false) {
    std::vector<T*> out;
    forEachInTree([&](GameObject& o) {
      if (!includeInactive && !o.activeInHierarchy()) return;
      for (T* t : o.getAll<T>()) out.push_back(t);
    });
    return out;
  }
  // This object first, then up the parents.
  template <class T>
  T* getInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (T* t = o->get<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Changes whenever a component is added, starts going or is removed; unique
  // across objects, so a cache keyed on (object, revision) is never fooled by
  // a new object or component at an old address.
  std::uint64_t componentRevision() const { return revision_; }

 private:
  friend class Scene;
  friend class Component;

  GameObject(Scene& scene, std::string name);
  void addComponent(std::unique_ptr<Component> component);
  void activationChanged(bool nowActive);
  void markTreeDestroying();
  void runDestroyHooks();
  std::unique_ptr<GameObject> detachChild(GameObject* child);
  void removeDestroyedComponents();
  void componentsChanged();
  static GameObject* copyTree(const GameObject& original, GameObject* parent, CopyMap& map, bool root);

  Scene* scene_;
  Transform transform_;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool persistent_ = false;
  std::uint64_t revision_ = 0;
};

}  // namespace engine
