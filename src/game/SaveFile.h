#pragma once
// One save slot: a folder directly under the data folder ("save0" ...)
// holding the player's record "profile.<stamp>.json", the world's record
// "world.<stamp>.json" (stamp: UTC "yyyyMMddHHmmssfff") and "manifest.json",
// which names the current pair. SaveFile is the slot's state in memory and
// the only code that names, writes, reads and prunes the slot's files.
//
// A save writes a new pair, then the manifest, then deletes every other
// ".json" of the folder. Each file goes through a temporary file that is
// synced and renamed into place, and a save never rewrites a file the current
// manifest names, so whenever the process stops, the manifest names a whole
// pair: a reader gets one complete save, never a mix. The record files are
// Base64 text of a gzip stream of the JSON; the manifest is plain JSON.
// Older releases enciphered the record files as well; `Load` reads that
// form when asked, so the conversion at start can rewrite such a slot.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "game/PlayerStatsData.h"
#include "game/worldRecords.h"
#include "npc/NpcStatsData.h"
#include "npc/teamData.h"
#include "toolbox/RecordJson.h"

// The names of the slot's current record files, without folder.
struct SaveManifest {
  std::string profileFile;
  std::string worldFile;
};
RECORD_JSON(SaveManifest, profileFile, worldFile)
RECORD_JSON_KEEPS_ORDER(SaveManifest)

class SaveFile {
 public:
  using clock = std::chrono::system_clock;
  using stampTime = std::chrono::sys_time<std::chrono::milliseconds>;
  // Deletes one file; false with the reason in `error` when it could not.
  using fileRemover = std::function<bool(const std::filesystem::path&, std::error_code&)>;

  static constexpr const char* manifestName = "manifest.json";

  // An empty slot to read into: a new player, no NPCs, an empty world.
  SaveFile() = default;
  SaveFile(PlayerStatsData player, std::vector<NpcStatsData> npc, MapAndTimeSave mapAndTime, eventSaveData eventSave,
           std::vector<teamData> teamD);

  // Writes the slot as of now. True when the new pair and the manifest were
  // all written; otherwise the error is logged, what this save wrote is
  // removed, and the slot still holds, and names, its previous save.
  bool Save(const std::string& saveFolder) const;
  // The same with the time given (the stamp's source).
  bool Save(const std::string& saveFolder, clock::time_point now) const;

  // The slot's save: the pair its manifest names. None, with an error line
  // and no file changed, when the name is refused or the manifest is missing
  // or unreadable, or when the profile it names is missing, empty or
  // unreadable. A world file that is missing or unreadable gives way to the
  // newest older world file of the folder that reads whole (an error line
  // names it); with none, the slot does not load.
  static std::optional<SaveFile> Load(const std::string& saveFolder);
  // How a slot's record files are stored: plain (this release's form), or
  // enciphered with the save cipher, as older releases wrote them. Reading
  // the enciphered form takes the cipher of the setting whether plain mode
  // (`StaticTool::OverrideEncryption`) is on or off, and leaves plain mode as
  // it was.
  enum class RecordForm { plain, enciphered };
  static std::optional<SaveFile> Load(const std::string& saveFolder, RecordForm form);
  // True when the slot needs no cipher to read: the profile its manifest
  // names is the Base64 text this release writes (told from its bytes, not
  // decoded), or the folder holds no record file at all. False for an older
  // release's enciphered save, and for files that cannot tell (no manifest,
  // no profile).
  static bool readsPlain(const std::string& saveFolder);
  // What the title shows of a slot: nothing there (no folder, or a folder
  // without any ".json"), a save that loads whole, or files that do not
  // load (kept as they are; the error line says why).
  enum class SlotState { empty, filled, damaged };
  static SlotState slotState(const std::string& saveFolder);
  // Why a save of the slot could not be written, as the player is told: the
  // disk has (next to) no room left, the slot or the data folder cannot take
  // files (a file in its place, no permission), or neither of these.
  enum class WriteFault { diskFull, notWritable, other };
  static WriteFault writeFault(const std::string& saveFolder);
  // The player's record alone, for the slot's preview; none for a slot
  // without folder or manifest, an unreadable manifest, or a missing or
  // empty profile. Never reads the world file.
  static std::optional<PlayerStatsData> LoadMini(const std::string& saveFolder);
  // Deletes the ".json" files directly in the slot folder that the current
  // save makes needless: every one that is no record file, the pair the
  // `replaced` manifest named, and record files older than that pair while
  // both its files are there. Never the pair the manifest names, the
  // manifest, or a record no whole save stands for (an older world that
  // stood in for a lost one). Nothing without a readable manifest. A file
  // that cannot be deleted is a warning; the rest go on. Without `replaced`
  // the current manifest stands for it.
  static void CleanupOldVersions(const std::string& saveFolder);
  static void CleanupOldVersions(const std::string& saveFolder, const fileRemover& remove);
  static void CleanupOldVersions(const std::string& saveFolder, const std::optional<SaveManifest>& replaced,
                                 const fileRemover& remove);

  // A slot folder name the slot operations accept: one plain folder name,
  // no separator, not "." or "..", nothing with "..".
  static bool isSlotName(const std::string& saveFolder);
  // The 17-digit stamp of the time; the time of a stamp (none for a text
  // that is not one).
  static std::string stampOf(stampTime t);
  static std::optional<stampTime> timeOfStamp(const std::string& stamp);
  // The stamp of a record file name ("profile.<stamp>.json"), if it has one.
  static std::optional<stampTime> stampOfFile(const std::string& fileName);

  // The world file's JSON text (what the record writer gives for the
  // container); false with the reason when a part cannot be written.
  bool worldText(std::string& text, std::string& error) const;

  // The player's record; not part of the world file.
  PlayerStatsData player;
  std::vector<NpcStatsData> npc;
  MapAndTimeSave mapAndTime;
  eventSaveData eventSave;
  std::vector<teamData> teamD;
};
// The world file: everything but the player.
RECORD_JSON(SaveFile, npc, mapAndTime, eventSave, teamD)
RECORD_JSON_KEEPS_ORDER(SaveFile)
