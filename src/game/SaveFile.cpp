#include "game/SaveFile.h"

#include "engine/core/WallClock.h"

#include <cstdio>
#include <exception>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "toolbox/StaticToolFiles.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* profilePrefix = "profile.";
constexpr const char* worldPrefix = "world.";
constexpr const char* recordSuffix = ".json";
constexpr std::size_t stampDigits = 17;

// Current record files are never enciphered.
constexpr bool compressed = true;
constexpr bool enciphered = false;

bool isPlainFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

fs::path slotPath(const std::string& saveFolder) { return engine::DataFolder::path() / saveFolder; }

void failedLoad(const std::string& saveFolder, const std::string& why) {
  engine::Log::error("❌ Failed to LOAD save \"" + saveFolder + "\": " + why);
}

// The slot's manifest, or none with the reason.
std::optional<SaveManifest> readManifest(const std::string& saveFolder, std::string& why) {
  const fs::path file = slotPath(saveFolder) / SaveFile::manifestName;
  std::error_code ec;
  if (!fs::exists(file, ec)) {
    why = "there is no manifest";
    return std::nullopt;
  }
  const auto text = engine::files::readAll(file, StaticTool::maxRecordBytes(), why);
  if (!text) return std::nullopt;
  try {
    const nlohmann::json json = nlohmann::json::parse(*text);
    SaveManifest manifest;
    StaticTool::readValue(json, manifest);
    if (!isPlainFileName(manifest.profileFile) || !isPlainFileName(manifest.worldFile)) {
      why = "the manifest names no plain file names";
      return std::nullopt;
    }
    return manifest;
  } catch (const std::exception& e) {
    why = std::string("the manifest cannot be read: ") + e.what();
    return std::nullopt;
  }
}

bool removeWithFilesystem(const fs::path& file, std::error_code& error) { return fs::remove(file, error); }

// The compact JSON of one part, or false with the reason.
template <class T>
bool appendJson(std::string& text, const char* name, const T& part, std::string& error) {
  std::string piece;
  if (!StaticTool::detail::toJsonText(part, piece, error)) return false;
  text += '"';
  text += name;
  text += "\":";
  text += piece;
  return true;
}

}  // namespace

// The world file's text, built one NPC at a time: the same text as the
// record writer's, without holding the whole world as one JSON tree.
bool SaveFile::worldText(std::string& text, std::string& error) const {
  text = "{\"npc\":[";
  for (std::size_t n = 0; n < npc.size(); ++n) {
    std::string one;
    if (!StaticTool::detail::toJsonText(npc[n], one, error)) return false;
    if (n > 0) text += ',';
    text += one;
  }
  text += "],";
  if (!appendJson(text, "mapAndTime", mapAndTime, error)) return false;
  text += ',';
  if (!appendJson(text, "eventSave", eventSave, error)) return false;
  text += ',';
  if (!appendJson(text, "teamD", teamD, error)) return false;
  text += '}';
  return true;
}

SaveFile::SaveFile(PlayerStatsData player_, std::vector<NpcStatsData> npc_, MapAndTimeSave mapAndTime_,
                   eventSaveData eventSave_, std::vector<teamData> teamD_)
    : player(std::move(player_)),
      npc(std::move(npc_)),
      mapAndTime(std::move(mapAndTime_)),
      eventSave(std::move(eventSave_)),
      teamD(std::move(teamD_)) {}

// ---- names and stamps -----------------------------------------------------------------

bool SaveFile::isSlotName(const std::string& saveFolder) {
  return isPlainFileName(saveFolder) && saveFolder.find("..") == std::string::npos;
}

std::string SaveFile::stampOf(stampTime t) { return engine::WallClock::stampOf(t.time_since_epoch().count()); }

std::optional<SaveFile::stampTime> SaveFile::timeOfStamp(const std::string& stamp) {
  using namespace std::chrono;
  if (stamp.size() != stampDigits || stamp.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  const auto part = [&](std::size_t at, std::size_t n) { return std::stoi(stamp.substr(at, n)); };
  const year_month_day date{year{part(0, 4)}, month{static_cast<unsigned>(part(4, 2))},
                            day{static_cast<unsigned>(part(6, 2))}};
  const int h = part(8, 2), m = part(10, 2), s = part(12, 2), ms = part(14, 3);
  if (!date.ok() || h > 23 || m > 59 || s > 59) return std::nullopt;
  return sys_days{date} + hours{h} + minutes{m} + seconds{s} + milliseconds{ms};
}

std::optional<SaveFile::stampTime> SaveFile::stampOfFile(const std::string& fileName) {
  for (const std::string prefix : {profilePrefix, worldPrefix}) {
    const std::size_t length = prefix.size() + stampDigits + std::string(recordSuffix).size();
    if (fileName.size() == length && fileName.starts_with(prefix) && fileName.ends_with(recordSuffix))
      return timeOfStamp(fileName.substr(prefix.size(), stampDigits));
  }
  return std::nullopt;
}

// ---- saving -------------------------------------------------------------------------------

bool SaveFile::Save(const std::string& saveFolder) const { return Save(saveFolder, clock::now()); }

bool SaveFile::Save(const std::string& saveFolder, clock::time_point now) const {
  if (!isSlotName(saveFolder)) {
    engine::Log::error("Failed to save: \"" + saveFolder + "\" is not a save slot folder");
    return false;
  }
  std::error_code ec;
  fs::create_directories(slotPath(saveFolder), ec);

  // A stamp not later than the current manifest's (the same millisecond, a
  // clock set back) would rewrite the files the manifest names.
  stampTime stamp = std::chrono::floor<std::chrono::milliseconds>(now);
  std::string ignored;
  if (const auto current = readManifest(saveFolder, ignored)) {
    for (const std::string& name : {current->profileFile, current->worldFile})
      if (const auto named = stampOfFile(name); named && *named >= stamp) stamp = *named + std::chrono::milliseconds(1);
  }
  const std::string text = stampOf(stamp);

  SaveManifest manifest{profilePrefix + text + recordSuffix, worldPrefix + text + recordSuffix};
  const bool profileSaved = StaticTool::SaveJson(player, saveFolder, manifest.profileFile, compressed, enciphered);
  bool worldSaved = false;
  if (profileSaved) {
    std::string world, error;
    if (worldText(world, error)) {
      worldSaved = StaticTool::detail::saveText(world, saveFolder, manifest.worldFile, compressed, enciphered, nullptr);
    } else {
      StaticTool::detail::reportSaveFailure(saveFolder, manifest.worldFile, error);
    }
  }
  if (!profileSaved || !worldSaved) {
    engine::Log::error("Save of \"" + saveFolder + "\" stopped: the " + (profileSaved ? "world" : "profile") +
                       " file was not written; the previous save stays");
    return false;
  }
  if (!StaticTool::SaveJson(manifest, saveFolder, manifestName, false, false)) {
    engine::Log::error("Save of \"" + saveFolder + "\" stopped: the manifest was not written; the previous save stays");
    return false;
  }
  CleanupOldVersions(saveFolder);
  engine::Log::info("ALL SAVED AND CLEANED");
  return true;
}

// ---- loading -------------------------------------------------------------------------------

std::optional<SaveFile> SaveFile::Load(const std::string& saveFolder) {
  if (!isSlotName(saveFolder)) {
    failedLoad(saveFolder, "not a save slot folder");
    return std::nullopt;
  }
  std::string why;
  const auto manifest = readManifest(saveFolder, why);
  if (!manifest) {
    failedLoad(saveFolder, why);
    return std::nullopt;
  }
  std::error_code ec;
  const fs::path folder = slotPath(saveFolder);
  if (!fs::exists(folder / manifest->profileFile, ec)) {
    failedLoad(saveFolder, "the profile \"" + manifest->profileFile + "\" is missing");
    return std::nullopt;
  }
  SaveFile loaded;
  PlayerStatsData profile;
  if (!StaticTool::LoadJson(profile, saveFolder, manifest->profileFile, compressed, enciphered)) {
    failedLoad(saveFolder, "the profile \"" + manifest->profileFile + "\" is empty or unreadable");
    return std::nullopt;
  }
  if (!fs::exists(folder / manifest->worldFile, ec)) {
    engine::Log::error("Save \"" + saveFolder + "\": the world file \"" + manifest->worldFile +
                       "\" is missing; the world starts empty");
  } else if (!StaticTool::LoadJson(loaded, saveFolder, manifest->worldFile, compressed, enciphered)) {
    failedLoad(saveFolder, "the world file \"" + manifest->worldFile + "\" is empty or unreadable");
    return std::nullopt;
  }
  loaded.player = std::move(profile);
  return loaded;
}

std::optional<PlayerStatsData> SaveFile::LoadMini(const std::string& saveFolder) {
  if (!isSlotName(saveFolder)) return std::nullopt;
  std::error_code ec;
  if (!fs::is_directory(slotPath(saveFolder), ec)) return std::nullopt;
  std::string why;
  const auto manifest = readManifest(saveFolder, why);
  if (!manifest) return std::nullopt;
  PlayerStatsData profile;
  if (!StaticTool::LoadJson(profile, saveFolder, manifest->profileFile, compressed, enciphered)) return std::nullopt;
  return profile;
}

// ---- clean-up -------------------------------------------------------------------------------

void SaveFile::CleanupOldVersions(const std::string& saveFolder) { CleanupOldVersions(saveFolder, removeWithFilesystem); }

void SaveFile::CleanupOldVersions(const std::string& saveFolder, const fileRemover& remove) {
  if (!isSlotName(saveFolder)) return;
  std::string why;
  const auto manifest = readManifest(saveFolder, why);
  if (!manifest) return;
  const std::set<std::string> keep = {manifest->profileFile, manifest->worldFile, manifestName};
  std::error_code ec;
  std::vector<fs::path> stale;
  for (fs::directory_iterator it(slotPath(saveFolder), ec), end; !ec && it != end; it.increment(ec)) {
    const fs::file_status status = it->symlink_status(ec);
    if (ec) break;
    if (!fs::is_regular_file(status) && !fs::is_symlink(status)) continue;
    const std::string name = it->path().filename().string();
    if (name.ends_with(recordSuffix) && !keep.contains(name)) stale.push_back(it->path());
  }
  if (ec) engine::Log::warning("Failed to list save folder '" + saveFolder + "': " + ec.message());
  for (const fs::path& file : stale) {
    std::error_code removeError;
    if (!remove(file, removeError) || removeError)
      engine::Log::warning("Failed to delete old save file '" + file.filename().string() +
                           "': " + (removeError ? removeError.message() : std::string("it is not there")));
  }
}
