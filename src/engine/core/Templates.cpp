/*
 * Keeps factories and their JSON data in one ordered map by path, and builds scene objects by
 * running the factory found there. A path must be added before it is used: an unknown path, or one
 * with an empty factory, logs an error and gives null.
 */
#include "engine/core/Templates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

TemplateRegistry& TemplateRegistry::shared() {
  static TemplateRegistry instance;
  return instance;
}

// Adding a path again replaces both its factory and its data.
void TemplateRegistry::add(const std::string& path, Factory factory, nlohmann::json data) {
  entries_[path] = Entry{std::move(factory), std::move(data)};
}

bool TemplateRegistry::has(const std::string& path) const { return entries_.count(path) > 0; }
void TemplateRegistry::remove(const std::string& path) { entries_.erase(path); }
void TemplateRegistry::clear() { entries_.clear(); }

GameObject* TemplateRegistry::instantiate(const std::string& path, GameObject* parent) const {
  auto it = entries_.find(path);
  if (it == entries_.end() || !it->second.factory) {
    Log::error("No template at \"" + path + "\"");
    return nullptr;
  }
  return it->second.factory(parent);
}

GameObject* TemplateRegistry::instantiate(const std::string& path, GameObject* parent, Vec3 localPosition) const {
  GameObject* object = instantiate(path, parent);
  // Set after the factory returns, so code run by the factory does not see this position yet.
  if (object) object->transform().setLocalPosition(localPosition);
  return object;
}

const nlohmann::json& TemplateRegistry::data(const std::string& path) const {
  // Gives unknown paths something lasting to refer to, as the result is a reference.
  static const nlohmann::json none;
  auto it = entries_.find(path);
  return it == entries_.end() ? none : it->second.data;
}

std::vector<std::string> TemplateRegistry::pathsUnder(const std::string& prefix) const {
  std::vector<std::string> out;
  // Sorted order puts paths with a common prefix next to each other, so the walk stops at the
  // first mismatch. An empty prefix gives every path.
  for (auto it = entries_.lower_bound(prefix); it != entries_.end() && it->first.rfind(prefix, 0) == 0; ++it)
    out.push_back(it->first);
  return out;
}

}  // namespace engine
