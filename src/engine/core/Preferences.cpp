#include "engine/core/Preferences.h"

#include <cfloat>
#include <climits>
#include <cmath>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
Preferences* g_current = nullptr;
}

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {
  const auto text = files::readAll(file_);
  if (!text) return;
  try {
    nlohmann::json parsed = nlohmann::json::parse(*text);
    if (!parsed.is_object()) throw std::runtime_error("not an object");
    values_ = std::move(parsed);
  } catch (const std::exception& e) {
    Log::error("❌ Preferences file " + file_.string() + " is unreadable, starting from defaults: " + e.what());
    values_ = nlohmann::json::object();
  }
}

Preferences::~Preferences() {
  if (g_current == this) g_current = nullptr;
}

Preferences* Preferences::current() { return g_current; }
void Preferences::makeCurrent() { g_current = this; }

int Preferences::getInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end() || !it->is_number()) return fallback;
  // A hand-edited number too big for an int falls back instead of wrapping.
  const double value = it->get<double>();
  if (!(value >= INT_MIN && value <= INT_MAX)) return fallback;
  return static_cast<int>(value);
}

float Preferences::getFloat(const std::string& key, float fallback) const {
  auto it = values_.find(key);
  if (it == values_.end() || !it->is_number()) return fallback;
  const double value = it->get<double>();
  if (!(std::abs(value) <= FLT_MAX)) return fallback;
  return static_cast<float>(value);
}

std::string Preferences::getString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  if (it == values_.end() || !it->is_string()) return fallback;
  return it->get<std::string>();
}

void Preferences::setInt(const std::string& key, int value) { store(key, value); }
void Preferences::setFloat(const std::string& key, float value) { store(key, value); }
void Preferences::setString(const std::string& key, const std::string& value) { store(key, value); }

bool Preferences::hasKey(const std::string& key) const { return values_.contains(key); }

void Preferences::deleteKey(const std::string& key) {
  if (values_.erase(key) > 0) save();
}

void Preferences::deleteAll() {
  values_ = nlohmann::json::object();
  save();
}

void Preferences::store(const std::string& key, nlohmann::json value) {
  values_[key] = std::move(value);
  save();
}

bool Preferences::save() {
  if (file_.empty()) return true;
  return files::writeAtomically(file_, values_.dump(2));
}

}  // namespace engine
