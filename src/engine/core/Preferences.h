#pragma once
// Stored preferences: key to integer, float or string, kept as JSON in the data
// folder and written to disk at every change (storing a value a key already
// has writes nothing). A stored value of the wrong type or out of range gives
// the caller's default, with one error line per key.

#include <filesystem>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class Preferences {
 public:
  // Reads the file; a corrupt file is logged and the store starts empty. The
  // file is left alone until a value is stored.
  explicit Preferences(std::filesystem::path file);
  ~Preferences();
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  // The store the game uses; the engine makes one in the data folder.
  static Preferences* current();
  void makeCurrent();

  int getInt(const std::string& key, int fallback = 0) const;
  float getFloat(const std::string& key, float fallback = 0.0f) const;
  std::string getString(const std::string& key, const std::string& fallback = {}) const;
  void setInt(const std::string& key, int value);
  void setFloat(const std::string& key, float value);
  void setString(const std::string& key, const std::string& value);
  bool hasKey(const std::string& key) const;
  void deleteKey(const std::string& key);
  void deleteAll();
  // Writes now; false when the write failed.
  bool save();

  const std::filesystem::path& file() const { return file_; }

 private:
  void store(const std::string& key, nlohmann::json value);
  // Logs, once per key, that the stored value was not used.
  void reportBadValue(const std::string& key, const std::string& problem, const std::string& fallback) const;

  std::filesystem::path file_;
  nlohmann::json values_ = nlohmann::json::object();
  mutable std::set<std::string> reported_;
};

}  // namespace engine
