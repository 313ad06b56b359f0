#include "toolbox/StaticToolCipher.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/core/ContentFolder.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace StaticTool {
namespace {

std::optional<CipherKey> g_key;
bool g_keyRead = false;

const char* environment(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

const std::string kShape = "must be 32 hexadecimal digits (16 bytes)";

CipherKeyResult fromEnvironment() {
  const char* key = environment(cipherKeyVariable);
  const char* iv = environment(cipherIvVariable);
  if (!key || !iv) {
    return {std::nullopt, std::string("Save cipher setting: ") + (key ? cipherIvVariable : cipherKeyVariable) +
                              " is not set; set both " + cipherKeyVariable + " and " + cipherIvVariable +
                              " or neither"};
  }
  const auto randoms = parseCipherBytes(key);
  if (!randoms) return {std::nullopt, std::string("Save cipher setting: ") + cipherKeyVariable + " " + kShape};
  const auto randomip = parseCipherBytes(iv);
  if (!randomip) return {std::nullopt, std::string("Save cipher setting: ") + cipherIvVariable + " " + kShape};
  return {CipherKey{*randoms, *randomip}, {}};
}

CipherKeyResult fromFile(const std::filesystem::path& file) {
  const std::string where = "Save cipher setting " + file.string();
  const auto text = engine::files::readAll(file);
  if (!text) {
    return {std::nullopt, where + " is missing: write \"randoms\" and \"randomip\" into it, or set " +
                              cipherKeyVariable + " and " + cipherIvVariable};
  }
  const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return {std::nullopt, where + " is not a JSON object"};
  CipherKey key;
  for (const auto& [field, bytes] : {std::pair{"randoms", &key.randoms}, std::pair{"randomip", &key.randomip}}) {
    const auto it = json.find(field);
    if (it == json.end()) return {std::nullopt, where + ": field \"" + field + "\" is missing"};
    const auto parsed = it->is_string() ? parseCipherBytes(it->get<std::string>()) : std::nullopt;
    if (!parsed) return {std::nullopt, where + ": field \"" + field + "\" " + kShape};
    *bytes = *parsed;
  }
  return {key, {}};
}

}  // namespace

std::optional<CipherBytes> parseCipherBytes(const std::string& hex) {
  CipherBytes bytes{};
  if (hex.size() != bytes.size() * 2) return std::nullopt;
  for (size_t n = 0; n < bytes.size(); ++n) {
    const int high = hexDigit(hex[2 * n]);
    const int low = hexDigit(hex[2 * n + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes[n] = static_cast<std::uint8_t>(high * 16 + low);
  }
  return bytes;
}

std::filesystem::path cipherSettingsFile() { return engine::ContentFolder::path() / "settings" / "cipher.json"; }

CipherKeyResult readCipherKey(const std::filesystem::path& settingsFile) {
  if (environment(cipherKeyVariable) || environment(cipherIvVariable)) return fromEnvironment();
  return fromFile(settingsFile);
}

const std::optional<CipherKey>& cipherKey() {
  if (!g_keyRead) {
    g_keyRead = true;
    CipherKeyResult result = readCipherKey(cipherSettingsFile());
    if (!result.ok()) engine::Log::error(result.error);
    g_key = result.key;
  }
  return g_key;
}

void resetCipherKey() {
  g_key.reset();
  g_keyRead = false;
}

}  // namespace StaticTool
