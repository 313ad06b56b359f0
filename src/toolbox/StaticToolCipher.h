#pragma once
// The key and initialisation vector of the save cipher (AES-128-CBC). They are
// a setting, never part of the program: the environment variables
// CULTIVATION_SAVE_KEY and CULTIVATION_SAVE_IV (32 hexadecimal digits each)
// win over the settings file "settings/cipher.json" of the content folder,
// which holds the same two values as "randoms" and "randomip". The values are
// never logged or put into an error text.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace StaticTool {

using CipherBytes = std::array<std::uint8_t, 16>;

struct CipherKey {
  CipherBytes randoms{};   // the key
  CipherBytes randomip{};  // the initialisation vector
};

struct CipherKeyResult {
  std::optional<CipherKey> key;
  std::string error;  // why there is no key; empty when there is one
  bool ok() const { return key.has_value(); }
};

inline constexpr const char* cipherKeyVariable = "CULTIVATION_SAVE_KEY";
inline constexpr const char* cipherIvVariable = "CULTIVATION_SAVE_IV";

// "settings/cipher.json" in the content folder.
std::filesystem::path cipherSettingsFile();

// Reads the two values: from the environment when either variable is set
// (then both must be), else from the file. Logs nothing.
CipherKeyResult readCipherKey(const std::filesystem::path& settingsFile);

// The save cipher's key and IV, read once from the setting and kept. When the
// setting is missing or malformed this logs one error line and gives nothing;
// callers then cannot encipher or decipher.
const std::optional<CipherKey>& cipherKey();
// Forgets the kept key, so the next `cipherKey` reads the setting again.
void resetCipherKey();

// 32 hexadecimal digits (either case) to 16 bytes; nothing for any other text.
std::optional<CipherBytes> parseCipherBytes(const std::string& hex);

}  // namespace StaticTool
