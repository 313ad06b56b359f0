#pragma once
// The one-time conversions of older save layouts, run at start-up before the
// title opens, one after the other (the central object waits for each).
//
// A conversion works on one folder under the data folder and leaves a
// marker file there once it is done, so it never runs twice:
//
//   folder missing        -> "Save folder does not exist: ...", nothing runs
//   no marker             -> the body; the marker and "✅ Migration complete"
//                            only when it finished and left nothing behind,
//                            otherwise "❌" and the next start tries again
//   marker (even empty)   -> AffectOnAlreadyMigrated, "<name> already migrated"
//
// Every file a conversion writes goes through a temporary file that replaces
// the old one, and the marker comes last: a process killed at any moment
// leaves the older files or the converted ones, and the next start redoes
// what was not finished.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Routine.h"

class MigrateNewVersion {
 public:
  // `folder` is taken under the data folder; empty means the data folder itself.
  MigrateNewVersion(std::string name, const std::string& folder, std::string certificate);
  virtual ~MigrateNewVersion() = default;
  MigrateNewVersion(const MigrateNewVersion&) = delete;
  MigrateNewVersion& operator=(const MigrateNewVersion&) = delete;

  // The whole conversion (decide, run, mark, log); the caller runs it as a
  // routine of the central object and waits for it.
  virtual engine::Routine MigrateCoroutine();
  // The body that converts the data; the base has nothing to convert.
  virtual engine::Routine DoTheMigrationCoroutine();
  // What must still happen on every start once the conversion has run.
  virtual engine::Routine AffectOnAlreadyMigrated();

  // True while the marker file is missing.
  bool NeedsMigration() const;
  // Writes the marker ("migrated") through a temporary file and logs it.
  // False, with an error line, when it could not be written.
  bool MarkMigration() const;

  std::filesystem::path markerPath() const { return migrateFolder / certificateName; }

  std::string certificateName;
  std::filesystem::path migrateFolder;
  std::string miName;

 protected:
  // A body that ends with something it could not convert says so here: the
  // conversion is then not marked done and runs again at the next start.
  void leftUnconverted(std::string what);

 private:
  std::vector<std::string> unconverted_;
};

// The per-character layout under "char".
class SaveFileMigrate : public MigrateNewVersion {
 public:
  using MigrateNewVersion::MigrateNewVersion;
  // No reader of the per-character layout yet: one frame, nothing converted,
  // nothing marked.
  engine::Routine MigrateCoroutine() override;
};

// Enciphered slots to plain ones: every slot folder of the data folder
// ("save" and digits, any letter case) whose save an older release
// enciphered is read through the cipher and saved again plain; plain mode
// is then switched on for the run.
class EncryptionMigrate : public MigrateNewVersion {
 public:
  using MigrateNewVersion::MigrateNewVersion;
  engine::Routine DoTheMigrationCoroutine() override;
  // Switches plain mode on.
  engine::Routine AffectOnAlreadyMigrated() override;

  // "save" followed by one or more digits, ignoring letter case.
  static bool isSlotFolder(const std::string& name);
};
