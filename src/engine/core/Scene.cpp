/*
 * Owns the root objects and keeps a flat list of components that the frame phases walk in the
 * order they were registered. Destruction is deferred: objects and components are queued as
 * handles, and flushDestroyed runs their hooks and then deletes them. Components that leave the
 * list in the meantime only blank their slot, so a walk in progress keeps its positions. Loading a
 * scene queues the roots that don't survive, flushes them, and then lets the registered builder
 * fill the scene.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {
Scene* g_currentScene = nullptr;
}

Scene::Scene() {
  if (!g_currentScene) g_currentScene = this;
}

Scene::~Scene() {
  // Runs before the current pointer is reset, so destroy hooks still find the current scene.
  clear();
  if (g_currentScene == this) g_currentScene = nullptr;
}

Scene* Scene::current() { return g_currentScene; }
void Scene::makeCurrent() { g_currentScene = this; }

GameObject* Scene::createObject(std::string objectName, GameObject* parent) {
  std::unique_ptr<GameObject> object(new GameObject(*this, std::move(objectName)));
  GameObject* raw = object.get();
  if (parent) {
    raw->parent_ = parent;
    parent->children_.push_back(std::move(object));
  } else {
    roots_.push_back(std::move(object));
  }
  return raw;
}

void Scene::registerComponent(Component& component) {
  component.sceneIndex_ = static_cast<int>(components_.size());
  components_.push_back(&component);
}

void Scene::unregisterComponent(Component& component) {
  const int index = component.sceneIndex_;
  // The slot is checked before it is blanked, so an index that no longer matches can't wipe
  // another component's entry.
  if (index >= 0 && index < static_cast<int>(components_.size()) && components_[static_cast<size_t>(index)] == &component) {
    components_[static_cast<size_t>(index)] = nullptr;
    hasHoles_ = true;
  }
  component.sceneIndex_ = -1;
  // Blanked rather than erased, because runPendingStarts may be partway through this list.
  std::replace(pendingStart_.begin(), pendingStart_.end(), &component, static_cast<Component*>(nullptr));
}

void Scene::adoptRoot(std::unique_ptr<GameObject> object) { roots_.push_back(std::move(object)); }

std::unique_ptr<GameObject> Scene::detachRoot(GameObject* object) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == object; });
  if (it == roots_.end()) return nullptr;
  std::unique_ptr<GameObject> out = std::move(*it);
  roots_.erase(it);
  return out;
}

void Scene::queueDestroy(GameObject* object) { destroyQueue_.emplace_back(object); }
void Scene::queueDestroy(Component* component) { componentDestroyQueue_.emplace_back(component); }

// The count is taken up front, so components added during a pass wait for the next one. Access is
// by index because an addition may reallocate the list.
template <class Fn>
void Scene::forEachLive(Fn&& fn) {
  const size_t count = components_.size();
  for (size_t i = 0; i < count && i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c && c->isActiveAndEnabled()) fn(*c);
  }
}

void Scene::runPendingStarts() {
  // Starts may add components that start in the same pass.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i];
    // An entry that is not active and enabled now is skipped, and the clear after the loop drops
    // it, so it has to be queued again to start.
    if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
    // Set before the call, so a duplicate entry in the list can't start the component twice.
    c->started_ = true;
    c->start();
  }
  pendingStart_.clear();
}

void Scene::runFixedUpdate() {
  forEachLive([](Component& c) {
    if (c.started_) c.fixedUpdate();
  });
}

void Scene::runUpdate() {
  forEachLive([](Component& c) {
    if (c.started_) c.update();
  });
}

void Scene::runLateUpdate() {
  forEachLive([](Component& c) {
    if (c.started_) c.lateUpdate();
  });
}

void Scene::flushDestroyed() {
  // Hooks may destroy more; keep going until nothing is queued.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    std::vector<Handle<Component>> components;
    // The queue is swapped out so that hooks can add to it without disturbing this loop; the outer
    // loop picks up what they add.
    components.swap(componentDestroyQueue_);
    for (auto& handle : components) {
      Component* c = handle.get();
      if (!c) continue;
      c->runDestroy();
      if (c->owner_) c->owner_->removeDestroyedComponents();
    }
    std::vector<Handle<GameObject>> objects;
    objects.swap(destroyQueue_);
    // Every queued object's hooks run before any object in the batch is deleted, so a hook can
    // still reach the others.
    for (auto& handle : objects) {
      if (GameObject* o = handle.get()) o->runDestroyHooks();
    }
    for (auto& handle : objects) {
      GameObject* o = handle.get();
      // Deleting a parent takes its children along, so a child queued in the same batch may be
      // gone by now.
      if (!o) continue;
      std::unique_ptr<GameObject> owned = o->parent_ ? o->parent_->detachChild(o) : detachRoot(o);
      owned.reset();
    }
  }
  if (hasHoles_) {
    std::erase(components_, nullptr);
    // Later entries move down: with A, a hole and C, C goes from index 2 to 1. Without
    // renumbering, unregisterComponent would miss its slot.
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->sceneIndex_ = static_cast<int>(i);
    hasHoles_ = false;
  }
}

GameObject* Scene::find(const std::string& objectName) const {
  for (const auto& root : roots_) {
    // Nothing below an inactive root can be active in the hierarchy, so the whole tree is skipped.
    if (!root->activeSelf()) continue;
    GameObject* found = root->findInTree([&](GameObject& o) {
      return o.name == objectName && o.activeInHierarchy() && !o.isDestroying();
    });
    if (found) return found;
  }
  return nullptr;
}

GameObject* Scene::findWithTag(const std::string& tag) const {
  for (const auto& root : roots_) {
    GameObject* found = root->findInTree([&](GameObject& o) {
      return o.tag == tag && o.activeInHierarchy() && !o.isDestroying();
    });
    if (found) return found;
  }
  return nullptr;
}

std::vector<GameObject*> Scene::findAllWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  for (const auto& root : roots_)
    root->forEachInTree([&](GameObject& o) {
      if (o.tag == tag && o.activeInHierarchy() && !o.isDestroying()) out.push_back(&o);
    });
  return out;
}

void Scene::registerScene(const std::string& sceneName, Builder builder) { builders_[sceneName] = std::move(builder); }

bool Scene::hasScene(const std::string& sceneName) const { return builders_.count(sceneName) > 0; }

bool Scene::loadNow(const std::string& sceneName) {
  auto it = builders_.find(sceneName);
  // An unknown name is refused before anything is destroyed, leaving the present scene as it was.
  if (it == builders_.end()) {
    Log::error("Scene \"" + sceneName + "\" is not registered");
    return false;
  }
  for (const auto& root : roots_)
    if (!root->survivesSceneLoad()) GameObject::destroy(root.get());
  // The old objects must be gone before the builder runs, or its lookups could meet them.
  flushDestroyed();
  name_ = sceneName;
  // A copy is called, because a builder that registers its own name again would replace the stored
  // function while it runs.
  const Builder builder = it->second;
  builder(*this);
  return true;
}

void Scene::clear() {
  for (const auto& root : roots_) GameObject::destroy(root.get());
  flushDestroyed();
}

int Scene::componentCount() const {
  // Blanked slots stay in the list until the next flush and must not be counted.
  return static_cast<int>(std::count_if(components_.begin(), components_.end(), [](Component* c) { return c != nullptr; }));
}

}  // namespace engine
