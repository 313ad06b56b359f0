/*
 * Builds panels from registered templates and counts the loads held on each address.
 * instantiateAsync posts the build to the current completion queue, or runs it at once when there
 * is none; a finished build raises the count and remembers the panel with its address.
 * releaseInstance uses that entry to destroy the panel and lower the count.
 */
#include "engine/ui/PanelLoader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"

namespace engine::ui {

AsyncOperation<Handle<GameObject>> PanelLoader::instantiateAsync(const std::string& address, GameObject* parent) {
  AsyncOperation<Handle<GameObject>> op;
  const bool hadParent = parent != nullptr;
  Handle<GameObject> parentHandle(parent);
  std::weak_ptr<bool> alive = alive_;
  auto build = [this, alive, op, address, hadParent, parentHandle] {
    // Must come before any member is touched: the queue may run this after the loader is gone,
    // when its pointer no longer leads to an object.
    if (alive.expired()) {
      op.fail("the panel loader is gone");
      return;
    }
    if (!TemplateRegistry::shared().has(address)) {
      Log::error("No panel template at address \"" + address + "\"");
      op.fail("no panel template at address " + address);
      return;
    }
    // hadParent tells a parent that has since died from none asked for, as the handle is empty in
    // both cases.
    if (hadParent && (!parentHandle || parentHandle->isDestroying())) {
      op.fail("the parent of panel " + address + " is gone");
      return;
    }
    GameObject* panel = TemplateRegistry::shared().instantiate(address, parentHandle.get());
    if (!panel) {
      op.fail("panel template " + address + " built nothing");
      return;
    }
    ++loads_[address];
    instances_.emplace_back(Handle<GameObject>(panel), address);
    op.complete(Handle<GameObject>(panel));
  };
  if (CompletionQueue* queue = CompletionQueue::current()) queue->post(std::move(build));
  else build();
  return op;
}

void PanelLoader::release(const std::string& address) {
  auto it = loads_.find(address);
  if (it == loads_.end() || it->second <= 0) {
    Log::warning("Released panel address \"" + address + "\" that holds no load");
    return;
  }
  if (--it->second == 0) loads_.erase(it);
}

bool PanelLoader::releaseInstance(GameObject* panel) {
  if (!panel) return false;
  // Forgets panels destroyed elsewhere; their loads stay counted until release is called.
  std::erase_if(instances_, [](const auto& entry) { return !entry.first; });
  for (auto it = instances_.begin(); it != instances_.end(); ++it) {
    if (it->first.get() != panel) continue;
    // Copied because the erase destroys the stored string, which release still needs.
    const std::string address = it->second;
    instances_.erase(it);
    GameObject::destroy(panel);
    release(address);
    return true;
  }
  return false;
}

int PanelLoader::loadCount(const std::string& address) const {
  const auto it = loads_.find(address);
  return it == loads_.end() ? 0 : it->second;
}

}  // namespace engine::ui
