/*
 * Keeps settings in memory as one JSON object, read from disk once at construction. The getters
 * answer from that object and give the caller's default when a key is absent or its value can't be
 * used. The setters meet in store, which skips unchanged values and otherwise rewrites the whole
 * file through save. Getters note the keys they have complained about, and changing or deleting a
 * key clears its note, so a later bad value is logged again.
 */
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
    // A document such as [1, 2] parses without error, but storing by key into an array would throw
    // later, so it is treated like corrupt text.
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
  if (it == values_.end()) return fallback;
  if (!it->is_number()) {
    reportBadValue(key, "is not a number", std::to_string(fallback));
    return fallback;
  }
  // A hand-edited number too big for an int falls back instead of wrapping.
  const double value = it->get<double>();
  // The negated range test also catches NaN, for which both comparisons are false. Fractions are
  // cut toward zero: 2.9 gives 2.
  if (!(value >= INT_MIN && value <= INT_MAX)) {
    reportBadValue(key, "is out of range", std::to_string(fallback));
    return fallback;
  }
  return static_cast<int>(value);
}

float Preferences::getFloat(const std::string& key, float fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (!it->is_number()) {
    reportBadValue(key, "is not a number", nlohmann::json(fallback).dump());
    return fallback;
  }
  const double value = it->get<double>();
  if (!(std::abs(value) <= FLT_MAX)) {
    reportBadValue(key, "is out of range", nlohmann::json(fallback).dump());
    return fallback;
  }
  return static_cast<float>(value);
}

std::string Preferences::getString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (!it->is_string()) {
    reportBadValue(key, "is not a text", nlohmann::json(fallback).dump());
    return fallback;
  }
  return it->get<std::string>();
}

void Preferences::reportBadValue(const std::string& key, const std::string& problem, const std::string& fallback) const {
  if (!reported_.insert(key).second) return;
  // Invalid UTF-8 in the value is replaced here, because dump would otherwise throw in the middle
  // of reporting.
  std::string shown = values_.at(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (shown.size() > 40) {
    // 37 bytes plus three dots make 40. If a two-byte character fills bytes 36 and 37, the cut
    // moves back to 36 and drops it whole.
    size_t cut = 37;
    while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80) --cut;  // whole characters only
    shown = shown.substr(0, cut) + "...";
  }
  Log::error("❌ Preferences file " + file_.string() + ": \"" + key + "\" " + problem + " (" + shown +
             "), using the default " + fallback);
}

void Preferences::setInt(const std::string& key, int value) { store(key, value); }
void Preferences::setFloat(const std::string& key, float value) { store(key, value); }
void Preferences::setString(const std::string& key, const std::string& value) { store(key, value); }

bool Preferences::hasKey(const std::string& key) const { return values_.contains(key); }

void Preferences::deleteKey(const std::string& key) {
  reported_.erase(key);
  if (values_.erase(key) > 0) save();
}

void Preferences::deleteAll() {
  if (values_.empty()) return;
  values_ = nlohmann::json::object();
  reported_.clear();
  save();
}

void Preferences::store(const std::string& key, nlohmann::json value) {
  // The same value again leaves the file alone (settings panels store on every change of a slider).
  if (const auto it = values_.find(key); it != values_.end() && it->type() == value.type() && *it == value) return;
  reported_.erase(key);
  values_[key] = std::move(value);
  save();
}

bool Preferences::save() {
  // With an empty path the store lives in memory only, and that counts as success.
  if (file_.empty()) return true;
  return files::writeAtomically(file_, values_.dump(2));
}

}  // namespace engine
