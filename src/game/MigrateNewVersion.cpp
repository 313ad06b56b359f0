#include "game/MigrateNewVersion.h"

#include <cctype>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "game/SaveFile.h"
#include "toolbox/StaticToolConstants.h"
#include "toolbox/StaticToolHelpers.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kMarkerText = "migrated";

std::string joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
  return text;
}

// The names of the folder's sub-folders, in the order the file system gives
// them; none, with the reason, when it cannot be listed.
std::optional<std::vector<std::string>> subFolders(const fs::path& folder, std::string& why) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code kind;
    if (it->is_directory(kind)) names.push_back(it->path().filename().string());
  }
  if (ec) {
    why = ec.message();
    return std::nullopt;
  }
  return names;
}

// An older release's save, read through the cipher. Nothing, with the
// reason logged, when it does not read whole.
std::optional<SaveFile> loadEnciphered(const std::string& name) {
  try {
    return SaveFile::Load(name, SaveFile::RecordForm::enciphered);
  } catch (const std::exception& e) {
    engine::Log::error("❌ Failed to LOAD save \"" + name + "\": " + e.what());
  }
  return std::nullopt;
}

bool savePlain(const SaveFile& save, const std::string& name) {
  try {
    return save.Save(name);
  } catch (const std::exception& e) {
    engine::Log::error("❌ Failed to SAVE migrated data for \"" + name + "\": " + e.what());
  }
  return false;
}

}  // namespace

// ---- the framework ----------------------------------------------------------------------

MigrateNewVersion::MigrateNewVersion(std::string name, const std::string& folder, std::string certificate)
    : certificateName(std::move(certificate)), miName(std::move(name)) {
  const fs::path data = engine::DataFolder::path();
  migrateFolder = folder.empty() ? data : data / folder;
}

bool MigrateNewVersion::NeedsMigration() const {
  std::error_code ec;
  return !fs::exists(fs::symlink_status(markerPath(), ec));
}

bool MigrateNewVersion::MarkMigration() const {
  std::string why;
  if (!engine::files::writeAtomically(markerPath(), kMarkerText, why)) {
    engine::Log::error("❌ " + miName + " migration could not write its marker " + markerPath().string() + ": " + why +
                       "; it runs again at the next start");
    return false;
  }
  engine::Log::info(miName + " Migrated on" + migrateFolder.string() + " With " + certificateName);
  return true;
}

void MigrateNewVersion::leftUnconverted(std::string what) { unconverted_.push_back(std::move(what)); }

engine::Routine MigrateNewVersion::MigrateCoroutine() {
  // One frame first: the first scene's other objects finish their own
  // set-up before a conversion decides anything, as start-up expects.
  co_await engine::nextFrame();
  std::error_code ec;
  if (!fs::is_directory(migrateFolder, ec)) {
    engine::Log::warning("Save folder does not exist: " + migrateFolder.string());
    co_return;
  }
  const std::string context = "❌ " + miName + " migration";
  if (!NeedsMigration()) {
    engine::Routine guarded = StaticTool::WaitForTryCatchRoutine(AffectOnAlreadyMigrated(), context);
    co_await std::move(guarded);
    engine::Log::info(miName + " already migrated");
    co_return;
  }

  engine::Log::info("⏩ Starting migration: " + miName);
  unconverted_.clear();
  const auto outcome = std::make_shared<StaticTool::RoutineOutcome>();
  engine::Routine guarded = StaticTool::WaitForTryCatchRoutine(DoTheMigrationCoroutine(), context, outcome);
  co_await std::move(guarded);
  // Marked only when the body ran to its end and left nothing behind: a slot
  // left enciphered would be lost once the game reads every save plain.
  if (outcome->failed) {
    engine::Log::error("❌ " + miName + " migration stopped; it is not marked done and runs again at the next start");
    co_return;
  }
  if (!unconverted_.empty()) {
    engine::Log::error("❌ " + miName + " migration left " + joined(unconverted_) +
                       " unconverted; it is not marked done and runs again at the next start");
    co_return;
  }
  if (!MarkMigration()) co_return;
  engine::Log::info("✅ Migration complete: " + miName);
}

engine::Routine MigrateNewVersion::DoTheMigrationCoroutine() { co_return; }

engine::Routine MigrateNewVersion::AffectOnAlreadyMigrated() { co_return; }

// ---- enciphered slots ---------------------------------------------------------------------

bool EncryptionMigrate::isSlotFolder(const std::string& name) {
  constexpr std::string_view prefix = "save";
  if (name.size() <= prefix.size()) return false;
  for (std::size_t n = 0; n < prefix.size(); ++n)
    if (std::tolower(static_cast<unsigned char>(name[n])) != prefix[n]) return false;
  for (std::size_t n = prefix.size(); n < name.size(); ++n)
    if (name[n] < '0' || name[n] > '9') return false;
  return true;
}

engine::Routine EncryptionMigrate::DoTheMigrationCoroutine() {
  std::string why;
  const std::optional<std::vector<std::string>> folders = subFolders(migrateFolder, why);
  if (!folders) {
    engine::Log::error("❌ " + miName + ": the data folder cannot be listed: " + why);
    leftUnconverted("the data folder");
    co_return;
  }

  // Every enciphered save is read before plain mode goes on (the cipher is
  // skipped once it is), then each is written again plain.
  std::map<std::string, SaveFile> loaded;
  for (const std::string& name : *folders) {
    if (!isSlotFolder(name)) {
      engine::Log::info(name + "-> Continue");
      continue;
    }
    if (SaveFile::readsPlain(name)) {
      // Converted by an earlier run that was cut off, or never enciphered.
      engine::Log::info("✅ Save \"" + name + "\" is plain already");
    } else if (std::optional<SaveFile> save = loadEnciphered(name)) {
      engine::Log::info("✅ Successfully loaded save \"" + name + "\"");
      loaded.emplace(name, std::move(*save));
    } else {
      leftUnconverted(name);  // its files stay as they are
    }
    co_await engine::nextFrame();
  }

  StaticTool::OverrideEncryption = true;
  for (const auto& [name, save] : loaded) {
    // A new plain pair and manifest replace the enciphered ones; a save cut
    // short leaves the manifest naming the enciphered pair.
    if (!savePlain(save, name)) {
      engine::Log::error("❌ Failed to SAVE migrated data for \"" + name + "\": its enciphered save stays as it was");
      leftUnconverted(name);
    }
    co_await engine::nextFrame();
  }
}

engine::Routine EncryptionMigrate::AffectOnAlreadyMigrated() {
  StaticTool::OverrideEncryption = true;
  co_return;
}
