/*
 * Keeps the tree of scene objects: who owns whom, which objects are active, and how components are
 * copied, woken and destroyed. A parent owns its children and the scene owns the roots, so moving
 * an object hands its owning pointer from one list to another. Activity combines an object's own
 * flag with those of its ancestors, and callbacks run when that combined state changes.
 * Destruction is in stages: the tree is marked at once and queued with the scene, while destroy
 * hooks and removal are separate steps. Copying builds an inactive tree, redirects its references,
 * then activates it.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {
// Shared by all objects, so a revision number is not given out twice and a new object never
// repeats the number of an earlier one.
std::uint64_t g_lastRevision = 0;
}

GameObject::GameObject(Scene& scene, std::string objectName)
    : name(std::move(objectName)), scene_(&scene), transform_(*this), revision_(++g_lastRevision) {}

// Gives the object a fresh revision whenever its component list changes or its tree is marked for
// destruction, so a remembered number shows whether anything changed.
void GameObject::componentsChanged() { revision_ = ++g_lastRevision; }

GameObject::~GameObject() {
  // Children go while this object's own components still exist.
  children_.clear();
  // Components go last-added first, as they were built on each other.
  while (!components_.empty()) components_.pop_back();
}

// A given parent decides the scene; the current scene matters only for a new root. Without either
// the result is null, which callers must expect.
GameObject* GameObject::create(std::string objectName, GameObject* parent) {
  Scene* scene = parent ? &parent->scene() : Scene::current();
  if (!scene) {
    Log::error("GameObject::create(\"" + objectName + "\") without a current scene");
    return nullptr;
  }
  return scene->createObject(std::move(objectName), parent);
}

GameObject* GameObject::instantiate(const GameObject& original, GameObject* parent) {
  if (original.isDestroying()) {
    Log::warning("instantiate: \"" + original.name + "\" is being destroyed");
    return nullptr;
  }
  CopyMap map;
  GameObject* copy = copyTree(original, parent, map, true);
  // Runs after the whole tree is copied, because a component may refer to an object or component
  // that was copied later than itself; the map is complete only now.
  copy->forEachInTree([&](GameObject& o) {
    for (const auto& c : o.components_) c->remapCopied(map);
  });
  // The copied components wake here, with their references already redirected. If the original was
  // switched off, the copy already has that state and nothing runs.
  copy->setActive(original.activeSelf_);
  return copy;
}

GameObject* GameObject::copyTree(const GameObject& original, GameObject* parent, CopyMap& map, bool root) {
  GameObject* copy = original.scene_->createObject(original.name, parent);
  copy->tag = original.tag;
  copy->layer = original.layer;
  // The root stays inactive while it is built, so nothing wakes half made.
  copy->activeSelf_ = root ? false : original.activeSelf_;
  // Local values are copied, so the copy keeps its offset, not its place in the world. An original
  // at local x 1 under a parent at 5 lands at 1 under a parent at the origin.
  copy->transform_.setLocalPosition(original.transform_.localPosition());
  copy->transform_.setLocalEulerAngles(original.transform_.localEulerAngles());
  copy->transform_.setLocalScale(original.transform_.localScale());
  map.add(original, *copy);
  for (const auto& c : original.components_) {
    if (c->isDestroying()) continue;
    std::unique_ptr<Component> cloned = c->clone();
    if (!cloned) {
      Log::warning("instantiate: a " + std::string(typeid(*c).name()) + " of \"" + original.name +
                   "\" cannot be copied and is left out");
      continue;
    }
    map.add(*c, *cloned);
    copy->addComponent(std::move(cloned));
  }
  for (const auto& child : original.children_)
    if (!child->isDestroying()) copyTree(*child, copy, map, false);
  return copy;
}

// Null and objects already marked are ignored, so an object is not queued twice. After the call
// isDestroying holds for the whole tree, though the objects still exist.
void GameObject::destroy(GameObject* object) {
  if (!object || object->isDestroying()) return;
  object->markTreeDestroying();
  object->scene().queueDestroy(object);
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  const bool was = activeInHierarchy();
  activeSelf_ = active;
  const bool now = activeInHierarchy();
  // Under an inactive parent, switching a child on changes only its flag: was and now are both
  // false. Its callbacks run once the parent becomes active and activationChanged reaches it.
  if (was != now) activationChanged(now);
}

void GameObject::activationChanged(bool nowActive) {
  // Callbacks can do away with this very object, so the handle is checked after each component
  // before the members are touched again. Indexed loops are used because callbacks may also add to
  // the lists.
  Handle<GameObject> self(this);
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->isDestroying()) continue;
    if (nowActive) {
      c->runAwake();
      // Asked again because runAwake may have disabled the component or deactivated the object.
      if (c->enabled_ && activeInHierarchy()) c->runEnable();
    } else if (c->enabled_) {
      c->runDisable();
    }
    if (!self) return;
  }
  for (size_t i = 0; i < children_.size(); ++i) {
    GameObject* child = children_[i].get();
    // A child with its own flag off was inactive before and stays so, and its subtree with it.
    if (child->activeSelf_) child->activationChanged(nowActive);
  }
}

void GameObject::dontDestroyOnLoad() {
  if (parent_) {
    Log::warning("dontDestroyOnLoad only works for root objects: \"" + name + "\"");
    return;
  }
  persistent_ = true;
}

void GameObject::setParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // Starts at newParent itself, so making an object its own parent is refused as well.
  for (const GameObject* p = newParent; p; p = p->parent_)
    if (p == this) {
      Log::error("setParent would make \"" + name + "\" its own ancestor");
      return;
    }
  // Read before the move, because these values are worked out through the parent that is about to
  // change.
  const Vec3 worldPosition = transform_.position();
  const Vec3 worldEuler = transform_.eulerAngles();
  const Vec3 worldScale = transform_.lossyScale();
  const bool wasActive = activeInHierarchy();

  // From here until it is handed on below, this local pointer is the sole owner of the object.
  std::unique_ptr<GameObject> self = parent_ ? parent_->detachChild(this) : scene_->detachRoot(this);
  parent_ = newParent;
  transform_.parentChanged();
  if (newParent) {
    newParent->children_.push_back(std::move(self));
  } else {
    scene_->adoptRoot(std::move(self));
  }
  if (worldPositionStays) {
    transform_.setPosition(worldPosition);
    transform_.setEulerAngles(worldEuler);
    const Vec3 parentScale = newParent ? newParent->transform().lossyScale() : Vec3{1, 1, 1};
    // Local scale is world scale over parent scale: 6 under a parent of 2 gives 3. A parent scale
    // of 0 has no quotient, so the world value is kept.
    auto div = [](float a, float b) { return b == 0.0f ? a : a / b; };
    transform_.setLocalScale({div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y),
                              div(worldScale.z, parentScale.z)});
  }
  const bool nowActive = activeInHierarchy();
  if (wasActive != nowActive) activationChanged(nowActive);
}

// Hands ownership to the caller and leaves the child's parent_ untouched; setParent updates it.
// Null when the object is not a direct child.
std::unique_ptr<GameObject> GameObject::detachChild(GameObject* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  std::unique_ptr<GameObject> out = std::move(*it);
  children_.erase(it);
  return out;
}

GameObject* GameObject::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)].get();
}

// Looks at direct children only and gives the first match, passing over those being destroyed.
GameObject* GameObject::findChild(const std::string& childName) const {
  for (const auto& c : children_)
    if (c->name == childName && !c->isDestroying()) return c.get();
  return nullptr;
}

// Tests an object before its descendants, depth first. Objects being destroyed are offered too, so
// the predicate must reject them if they are unwanted.
GameObject* GameObject::findInTree(const std::function<bool(GameObject&)>& predicate) {
  if (predicate(*this)) return this;
  for (size_t i = 0; i < children_.size(); ++i)
    if (GameObject* found = children_[i]->findInTree(predicate)) return found;
  return nullptr;
}

void GameObject::forEachInTree(const std::function<void(GameObject&)>& visit) {
  visit(*this);
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->forEachInTree(visit);
}

int GameObject::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

void GameObject::setSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  const int from = siblingIndex();
  if (from < 0) return;
  // The index is meant as the final position. Moving A to 2 in A B C D first leaves B C D, then
  // inserts at 2 to give B C A D. A found object means the list is not empty, so the clamp range
  // is valid.
  const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  std::unique_ptr<GameObject> self = std::move(list[static_cast<size_t>(from)]);
  list.erase(list.begin() + from);
  list.insert(list.begin() + to, std::move(self));
}

void GameObject::destroyChildren() {
  // Relies on destroy only marking and queueing; removing children here would upset the loop.
  for (const auto& c : children_) destroy(c.get());
}

// The component must not be null. It is attached, listed and registered before it wakes, so
// runAwake can already find its object and its siblings.
void GameObject::addComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->attach(*this);
  components_.push_back(std::move(component));
  componentsChanged();
  scene_->registerComponent(*raw);
  // A component added to an object on its way out is marked as well and is never woken here.
  if (isDestroying()) {
    raw->markDestroying();
    return;
  }
  if (activeInHierarchy()) {
    Handle<Component> alive(raw);
    raw->runAwake();
    if (alive && raw->enabled_ && activeInHierarchy()) raw->runEnable();
  }
}

void GameObject::markTreeDestroying() {
  markDestroying();
  componentsChanged();
  for (const auto& c : components_) c->markDestroying();
  for (const auto& c : children_) c->markTreeDestroying();
}

// Runs an object's own hooks before those of its children and frees nothing itself. Indexing keeps
// the loops valid if a hook adds to the lists.
void GameObject::runDestroyHooks() {
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->runDestroy();
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->runDestroyHooks();
}

void GameObject::removeDestroyedComponents() {
  // Goes by destroyCalled_, not by the destroying mark, so a component that is merely marked
  // stays. The revision moves only if something was removed.
  if (std::erase_if(components_, [](const std::unique_ptr<Component>& c) { return c->destroyCalled_; }) > 0)
    componentsChanged();
}

}  // namespace engine
