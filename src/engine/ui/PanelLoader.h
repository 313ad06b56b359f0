#pragma once
// Panels built from templates by address: the factory registered under the
// address (TemplateRegistry) builds the panel under its parent at the next
// frame, and the result comes through an AsyncOperation. Each load holds the
// address until it is released.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Completion.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class PanelLoader {
 public:
  // Fails (at the next frame, with a log line) when nothing is registered at
  // the address or when the parent is gone by then.
  AsyncOperation<Handle<GameObject>> instantiateAsync(const std::string& address, GameObject* parent = nullptr);
  // Drops one load of the address.
  void release(const std::string& address);
  // Destroys a panel made here and drops its load.
  bool releaseInstance(GameObject* panel);
  int loadCount(const std::string& address) const;

 private:
  std::map<std::string, int> loads_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // pending builds outlive the loader safely
  std::vector<std::pair<Handle<GameObject>, std::string>> instances_;
};

}  // namespace engine::ui
