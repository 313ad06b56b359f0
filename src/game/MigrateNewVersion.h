#pragma once
// The one-time conversions of older save layouts, run at start-up before the
// title opens, one after the other (the central object waits for each).
//
// For now neither conversion has older files to read: each ends after one
// frame. The encryption conversion then switches the toolbox's plain mode on
// (what it does on every start once it has run), so no record file is ever
// enciphered.

#include <filesystem>
#include <string>

#include "engine/core/Routine.h"

class MigrateNewVersion {
 public:
  // `folder` is taken under the data folder; empty means the data folder itself.
  MigrateNewVersion(std::string name, const std::string& folder, std::string certificate);
  virtual ~MigrateNewVersion() = default;
  MigrateNewVersion(const MigrateNewVersion&) = delete;
  MigrateNewVersion& operator=(const MigrateNewVersion&) = delete;

  // The whole conversion; the caller runs it as a routine of the central object.
  virtual engine::Routine MigrateCoroutine();
  // What must still happen on every start once the conversion has run.
  virtual engine::Routine AffectOnAlreadyMigrated();

  std::string certificateName;
  std::filesystem::path migrateFolder;
  std::string miName;
};

// The per-character layout under "char".
class SaveFileMigrate : public MigrateNewVersion {
 public:
  using MigrateNewVersion::MigrateNewVersion;
};

// Enciphered slots to plain ones.
class EncryptionMigrate : public MigrateNewVersion {
 public:
  using MigrateNewVersion::MigrateNewVersion;
  // Switches plain mode on.
  engine::Routine AffectOnAlreadyMigrated() override;
};
