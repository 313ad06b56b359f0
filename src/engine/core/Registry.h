#pragma once
// The enabled components of one kind (cameras, lights, canvases), kept as
// they are enabled and disabled, so the frame never scans the whole scene for
// them. `live` gives what Scene::findObjectsOfType would: the active and
// enabled ones of the scene, in the order they were added to it.
//
// A component lists itself in onEnable and unlists itself in onDisable and
// its destructor. The list `live` gives is kept until its next call.

#include <algorithm>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

class Scene;

template <class T>
class Registry {
 public:
  void add(T* item) {
    if (std::find(items_.begin(), items_.end(), item) != items_.end()) return;
    items_.push_back(item);
    sorted_ = false;
  }
  void remove(T* item) { std::erase(items_, item); }

  const std::vector<T*>& live(const Scene* scene) {
    if (!sorted_) {
      std::stable_sort(items_.begin(), items_.end(),
                       [](const T* a, const T* b) { return a->sceneOrder() < b->sceneOrder(); });
      sorted_ = true;
    }
    out_.clear();
    for (T* item : items_)
      if (item->isActiveAndEnabled() && &item->gameObject().scene() == scene) out_.push_back(item);
    return out_;
  }

 private:
  std::vector<T*> items_;
  std::vector<T*> out_;
  bool sorted_ = true;
};

}  // namespace engine
