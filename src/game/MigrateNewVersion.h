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

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Routine.h"
#include "game/PlayerStatsData.h"
#include "game/oldSaveRecords.h"
#include "game/worldRecords.h"
#include "npc/NpcStatsData.h"
#include "toolbox/StaticToolHelpers.h"
#include "world/MapObject.h"
#include "world/WorldTime.h"

class CharacterStats;
class NpcStats;
class PlayerStats;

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

// The per-character layout of older releases under "char": every old slot
// folder ("char/save<N>", any name ending in "save" and digits) becomes a
// slot of that name directly under the data folder, once. Each old folder
// holds its own marker; it is written only once its new slot is saved (or
// when there is nothing to convert), so a failed or cut-off conversion
// writes no slot and runs again at the next start, and a process killed at
// any moment leaves the old tree whole and the new slot whole or absent.
// A new-layout slot that already has a save is never written over.
class SaveFileMigrate : public MigrateNewVersion {
 public:
  using MigrateNewVersion::MigrateNewVersion;
  using MigrateNewVersion::MarkMigration;
  using MigrateNewVersion::NeedsMigration;
  using OnNpcs = std::function<void(std::vector<NpcStatsData>)>;
  using OnMaps = std::function<void(std::vector<mapObjectData>)>;
  using OnChests = std::function<void(std::vector<chestPriceData>)>;
  template <class T>
  using On = std::function<void(T)>;

  engine::Routine MigrateCoroutine() override;

  // True while "<folder>/axfi.fedi" is missing.
  static bool NeedsMigration(const std::filesystem::path& folderPath);
  // Writes that marker ("migrated") and logs "Migrated <folder>"; false, with
  // an error line, when it could not be written.
  static bool MarkMigration(const std::filesystem::path& folderPath);
  // Runs the routine; a failure logs "❌ Migration failed for <context>: <error>"
  // and ends it, noted in `outcome`.
  static engine::Routine RunWithCatch(engine::Routine routine, std::string contextName,
                                      std::shared_ptr<StaticTool::RoutineOutcome> outcome = {});
  // Converts the old slot "char/<saveName>" into the slot "<saveName>". Throws
  // when any part cannot be read or the new slot cannot be saved.
  engine::Routine MigrateSaveFile(std::string saveName);
  // Fills the record from the character's folder "<folder>/<stats.index>";
  // the stats object takes the old "Cscriptable.txt" first.
  void MigrateCharacter(PlayerStatsData& data, PlayerStats& stats, const std::filesystem::path& folderPath, int index);
  void MigrateCharacter(NpcStatsData& data, NpcStats& stats, const std::filesystem::path& folderPath, int index);

  // The step routines, each handing its result to the callback.
  engine::Routine MigrateNpcDatabase(std::vector<std::shared_ptr<CharacterStats>> database,
                                     std::filesystem::path folder, OnNpcs callback);
  engine::Routine MigrateMap(std::vector<std::shared_ptr<MapObject>> maps, std::vector<NpcStatsData> residents,
                             OnMaps callback);
  engine::Routine MigrateChest(std::filesystem::path folder, OnChests callback);
  engine::Routine MigrateAnual(std::filesystem::path folder, On<anualShopData> callback);
  engine::Routine MigrateTime(std::filesystem::path folder, On<WorldTime> callback);
  engine::Routine MigrateTopup(std::filesystem::path folder, On<firstTimeTopUp> callback);
  engine::Routine MigrateEvent(std::filesystem::path folder, On<eventData> callback);
  engine::Routine MigrateDoneEvent(std::filesystem::path folder, On<std::vector<std::int32_t>> callback);

  // The first run of digits in the file name without its extension; -1 for none.
  static int GetIndexFromFilename(const std::filesystem::path& path);
  // An old slot folder: "save" and digits at the end of the name.
  static bool isOldSlotFolder(const std::string& name);
  // The old slots of this run that could not be converted.
  const std::vector<std::string>& unconvertedSlots() const { return unconverted_; }

 private:
  std::vector<std::string> unconverted_;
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
