#pragma once
// Stored templates: a resource path ("PLAYER", "Extension1/PET/petnet") names a
// factory that builds a scene object, and optional JSON data that goes with it.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

class TemplateRegistry {
 public:
  // Builds the object under the parent (null for a root) and returns it.
  using Factory = std::function<GameObject*(GameObject* parent)>;

  static TemplateRegistry& shared();

  void add(const std::string& path, Factory factory, nlohmann::json data = nullptr);
  bool has(const std::string& path) const;
  void remove(const std::string& path);
  void clear();

  // A new object from the template, or null (with a log line) when there is none.
  GameObject* instantiate(const std::string& path, GameObject* parent = nullptr) const;
  GameObject* instantiate(const std::string& path, GameObject* parent, Vec3 localPosition) const;
  // The template's data; null JSON when it has none.
  const nlohmann::json& data(const std::string& path) const;
  // Every path that starts with the prefix, in order.
  std::vector<std::string> pathsUnder(const std::string& prefix) const;

 private:
  struct Entry {
    Factory factory;
    nlohmann::json data;
  };
  std::map<std::string, Entry> entries_;
};

}  // namespace engine
