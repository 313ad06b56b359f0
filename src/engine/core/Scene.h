#pragma once
// The world of scene objects: roots, the registry of components walked every
// frame, deferred destruction, lookups, and scene loads by name.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The scene new objects go into.
  static Scene* current();
  void makeCurrent();

  GameObject* createObject(std::string name, GameObject* parent = nullptr);

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  // Frame phases, called by the engine loop.
  void runPendingStarts();
  void runFixedUpdate();
  void runUpdate();
  void runLateUpdate();
  // Deletes what was destroyed during the frame.
  void flushDestroyed();

  // Lookups over active objects.
  GameObject* find(const std::string& objectName) const;
  GameObject* findWithTag(const std::string& tag) const;
  std::vector<GameObject*> findAllWithTag(const std::string& tag) const;
  template <class T>
  T* findObjectOfType() const {
    for (Component* c : components_)
      if (auto* t = dynamic_cast<T*>(c); t && c->isActiveAndEnabled()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> findObjectsOfType() const {
    std::vector<T*> out;
    for (Component* c : components_)
      if (auto* t = dynamic_cast<T*>(c); t && c->isActiveAndEnabled()) out.push_back(t);
    return out;
  }
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

  // Scene loads: a builder fills a freshly cleared scene. Objects marked to
  // survive scene loads stay.
  using Builder = std::function<void(Scene&)>;
  void registerScene(const std::string& sceneName, Builder builder);
  bool hasScene(const std::string& sceneName) const;
  // Replaces every non-surviving root with the named scene's objects now.
  bool loadNow(const std::string& sceneName);
  // Destroys everything, survivors too.
  void clear();

  int componentCount() const;

 private:
  friend class GameObject;
  friend class Component;

  void registerComponent(Component& component);
  void unregisterComponent(Component& component);
  void adoptRoot(std::unique_ptr<GameObject> object);
  std::unique_ptr<GameObject> detachRoot(GameObject* object);
  void queueDestroy(GameObject* object);
  void queueDestroy(Component* component);
  template <class Fn>
  void forEachLive(Fn&& fn);

  std::string name_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<Component*> components_;  // registry walked each frame; holes are compacted
  std::vector<Component*> pendingStart_;
  std::vector<Handle<GameObject>> destroyQueue_;
  std::vector<Handle<Component>> componentDestroyQueue_;
  std::map<std::string, Builder> builders_;
  bool hasHoles_ = false;
};

}  // namespace engine
