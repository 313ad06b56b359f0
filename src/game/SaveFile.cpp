#include "game/SaveFile.h"

#include "engine/core/WallClock.h"

#include <unistd.h>

#include <cstdio>
#include <exception>
#include <algorithm>
#include <functional>
#include <set>
#include <system_error>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/Codecs.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "toolbox/StaticToolFiles.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* profilePrefix = "profile.";
constexpr const char* worldPrefix = "world.";
constexpr const char* recordSuffix = ".json";
constexpr std::size_t stampDigits = 17;
// A manifest names two files: a few hundred bytes. Anything near this is damage.
constexpr std::size_t maxManifestBytes = 64u * 1024;

// Current record files are never enciphered; only older slots are read
// through the cipher, to be converted.
constexpr bool compressed = true;
constexpr bool enciphered = false;
constexpr std::string_view base64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";

// Plain mode held off while an older release's files are read, and put back
// as it was after: plain mode tells how this release writes and reads its own
// records, not how an older slot was written. (It is on once the conversion
// of an earlier start in the run has finished; a slot that start could not
// read is read again at the next, back at the title.)
class CipherInForce {
 public:
  explicit CipherInForce(bool wanted) : before_(StaticTool::OverrideEncryption) {
    if (wanted) StaticTool::OverrideEncryption = false;
  }
  ~CipherInForce() { StaticTool::OverrideEncryption = before_; }
  CipherInForce(const CipherInForce&) = delete;
  CipherInForce& operator=(const CipherInForce&) = delete;

 private:
  bool before_;
};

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
  const auto text = engine::files::readAll(file, maxManifestBytes, why);
  if (!text) return std::nullopt;
  if (!StaticTool::detail::nestingWithinLimit(*text, why)) {
    why = "the manifest cannot be read: " + why;
    return std::nullopt;
  }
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

// A record file that is there and holds bytes (not read through).
bool presentFile(const fs::path& file) {
  std::error_code ec;
  return fs::is_regular_file(file, ec) && fs::file_size(file, ec) > 0 && !ec;
}

// The world record files of the folder older than `named`, newest first (a
// newer one belongs to a save that never finished).
std::vector<std::string> olderWorldFiles(const fs::path& folder, const std::string& named) {
  const auto namedStamp = SaveFile::stampOfFile(named);
  std::vector<std::pair<SaveFile::stampTime, std::string>> found;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name == named || !name.starts_with(worldPrefix)) continue;
    if (const auto stamp = SaveFile::stampOfFile(name); stamp && (!namedStamp || *stamp < *namedStamp))
      found.emplace_back(*stamp, name);
  }
  std::sort(found.begin(), found.end(), std::greater<>());
  std::vector<std::string> names;
  for (auto& [stamp, name] : found) names.push_back(std::move(name));
  return names;
}

// Removes what a save that stopped half way wrote; the manifest never named it.
void removeUnnamed(const std::string& saveFolder, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    std::error_code ec;
    fs::remove(slotPath(saveFolder) / name, ec);
    if (ec)
      engine::Log::warning("Failed to remove the unfinished save file '" + name + "': " + ec.message());
  }
}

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
// record writer's, without holding the whole world as one JSON tree. The
// NPCs' texts are built on a few threads at once (each reads its own NPCs
// only), then joined in order.
bool SaveFile::worldText(std::string& text, std::string& error) const {
  std::vector<std::string> texts(npc.size());
  const std::size_t threads =
      std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4) * (npc.size() >= 8 ? 1 : 0);
  std::vector<std::string> errors(std::max<std::size_t>(threads, 1));
  const auto build = [&](std::size_t first, std::size_t step, std::string& why) {
    try {
      for (std::size_t n = first; n < npc.size(); n += step)
        if (!StaticTool::detail::toJsonText(npc[n], texts[n], why)) return;
    } catch (...) {
      why = "the NPCs' text could not be built";
    }
  };
  if (threads <= 1) {
    build(0, 1, errors[0]);
  } else {
    std::vector<std::thread> workers;
    for (std::size_t t = 1; t < threads; ++t) {
      try {
        workers.emplace_back(build, t, threads, std::ref(errors[t]));
      } catch (const std::system_error&) {
        build(t, threads, errors[t]);  // no thread to be had: done here
      }
    }
    build(0, threads, errors[0]);
    for (std::thread& worker : workers) worker.join();
  }
  for (const std::string& why : errors)
    if (!why.empty()) {
      error = why;
      return false;
    }
  std::size_t length = 16;
  for (const std::string& one : texts) length += one.size() + 1;
  text.clear();
  text.reserve(length);
  text += "{\"npc\":[";
  for (std::size_t n = 0; n < texts.size(); ++n) {
    if (n > 0) text += ',';
    text += texts[n];
    std::string().swap(texts[n]);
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
  const std::optional<SaveManifest> current = readManifest(saveFolder, ignored);
  if (current) {
    for (const std::string& name : {current->profileFile, current->worldFile})
      if (const auto named = stampOfFile(name); named && *named >= stamp) stamp = *named + std::chrono::milliseconds(1);
  }
  const std::string text = stampOf(stamp);

  SaveManifest manifest{profilePrefix + text + recordSuffix, worldPrefix + text + recordSuffix};
  // The world is built, packed and written (each file synced on its own) on
  // a thread of its own while the profile is: the waits for the disk overlap.
  StaticTool::maxRecordBytes();  // the setting read once, before two threads ask for it
  bool worldSaved = false;
  const auto writeWorld = [&] {
    try {
      std::string world, error;
      if (worldText(world, error)) {
        worldSaved = StaticTool::detail::saveText(world, saveFolder, manifest.worldFile, compressed, enciphered, nullptr);
      } else {
        StaticTool::detail::reportSaveFailure(saveFolder, manifest.worldFile, error);
      }
    } catch (...) {
      StaticTool::detail::reportSaveFailure(saveFolder, manifest.worldFile, "the world's text could not be built");
    }
  };
  std::thread worldWriter;
  try {
    worldWriter = std::thread(writeWorld);
  } catch (const std::system_error&) {
    writeWorld();  // no thread to be had: one after the other
  }
  const bool profileSaved = StaticTool::SaveJson(player, saveFolder, manifest.profileFile, compressed, enciphered);
  if (worldWriter.joinable()) worldWriter.join();
  if (!profileSaved || !worldSaved) {
    if (profileSaved) removeUnnamed(saveFolder, {manifest.profileFile});
    if (worldSaved) removeUnnamed(saveFolder, {manifest.worldFile});
    engine::Log::error("Save of \"" + saveFolder + "\" stopped: the " + (profileSaved ? "world" : "profile") +
                       " file was not written; the previous save stays");
    return false;
  }
  if (!StaticTool::SaveJson(manifest, saveFolder, manifestName, false, false)) {
    removeUnnamed(saveFolder, {manifest.profileFile, manifest.worldFile});
    engine::Log::error("Save of \"" + saveFolder + "\" stopped: the manifest was not written; the previous save stays");
    return false;
  }
  CleanupOldVersions(saveFolder, current, removeWithFilesystem);
  engine::Log::info("ALL SAVED AND CLEANED");
  return true;
}

// ---- loading -------------------------------------------------------------------------------

std::optional<SaveFile> SaveFile::Load(const std::string& saveFolder) { return Load(saveFolder, RecordForm::plain); }

std::optional<SaveFile> SaveFile::Load(const std::string& saveFolder, RecordForm form) {
  const bool useCipher = form == RecordForm::enciphered;
  const CipherInForce cipherInForce(useCipher);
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
  if (!StaticTool::LoadJson(profile, saveFolder, manifest->profileFile, compressed, useCipher)) {
    failedLoad(saveFolder, "the profile \"" + manifest->profileFile + "\" is empty or unreadable");
    return std::nullopt;
  }
  if (!StaticTool::LoadJson(loaded, saveFolder, manifest->worldFile, compressed, useCipher)) {
    // A world file lost or damaged after its save: the newest older world
    // that reads whole stands in (the one the previous manifest named).
    bool found = false;
    for (const std::string& older : olderWorldFiles(folder, manifest->worldFile)) {
      SaveFile candidate;
      if (!StaticTool::LoadJson(candidate, saveFolder, older, compressed, useCipher)) continue;
      engine::Log::error("Save \"" + saveFolder + "\": the world file \"" + manifest->worldFile +
                         "\" is missing or unreadable; the older world file \"" + older + "\" is loaded");
      loaded = std::move(candidate);
      found = true;
      break;
    }
    if (!found) {
      failedLoad(saveFolder, "the world file \"" + manifest->worldFile + "\" is missing, empty or unreadable");
      return std::nullopt;
    }
  }
  loaded.player = std::move(profile);
  return loaded;
}

bool SaveFile::readsPlain(const std::string& saveFolder) {
  if (!isSlotName(saveFolder)) return false;
  const fs::path folder = slotPath(saveFolder);
  std::error_code ec;
  bool anyRecord = false;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == recordSuffix) anyRecord = true;
  if (ec) return false;
  if (!anyRecord) return true;
  std::string why;
  const auto manifest = readManifest(saveFolder, why);
  if (!manifest) return false;
  const auto bytes = engine::files::readAll(folder / manifest->profileFile, StaticTool::maxRecordBytes(), why);
  if (!bytes || bytes->empty()) return false;
  // Cipher bytes are spread over all 256 values: a few dozen of them all
  // inside the Base64 alphabet do not happen.
  const std::string_view text = engine::codecs::stripUtf8Bom(*bytes);
  return !text.empty() && text.find_first_not_of(base64Alphabet) == std::string_view::npos;
}

SaveFile::SlotState SaveFile::slotState(const std::string& saveFolder) {
  if (!isSlotName(saveFolder)) return SlotState::damaged;
  const fs::path folder = slotPath(saveFolder);
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(folder, ec);
  if (ec || status.type() == fs::file_type::not_found) return SlotState::empty;
  if (!fs::is_directory(status)) {
    engine::Log::error("❌ Save slot \"" + saveFolder + "\" is not a folder; it is kept as it is");
    return SlotState::damaged;
  }
  // A folder with no record of any save (nothing, or a left-over temporary
  // file) holds nothing to lose.
  bool anyRecord = false;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == recordSuffix) anyRecord = true;
  if (ec) {
    engine::Log::error("❌ Save slot \"" + saveFolder + "\" cannot be listed: " + ec.message());
    return SlotState::damaged;
  }
  if (!anyRecord) return SlotState::empty;
  return Load(saveFolder) ? SlotState::filled : SlotState::damaged;
}

SaveFile::WriteFault SaveFile::writeFault(const std::string& saveFolder) {
  // Less room than a save of a full world takes counts as a full disk.
  constexpr std::uintmax_t roomForASave = 4u * 1024 * 1024;
  std::error_code ec;
  const fs::path data = engine::DataFolder::path();
  if (const fs::space_info space = fs::space(data, ec); !ec && space.available < roomForASave)
    return WriteFault::diskFull;
  const fs::path folder = slotPath(saveFolder);
  if (fs::exists(fs::symlink_status(folder, ec)) && !fs::is_directory(folder, ec)) return WriteFault::notWritable;
  const fs::path probed = fs::is_directory(folder, ec) ? folder : data;
  if (::access(probed.c_str(), W_OK | X_OK) != 0) return WriteFault::notWritable;
  return WriteFault::other;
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

void SaveFile::CleanupOldVersions(const std::string& saveFolder) {
  CleanupOldVersions(saveFolder, removeWithFilesystem);
}

void SaveFile::CleanupOldVersions(const std::string& saveFolder, const fileRemover& remove) {
  std::string why;
  CleanupOldVersions(saveFolder, isSlotName(saveFolder) ? readManifest(saveFolder, why) : std::nullopt, remove);
}

void SaveFile::CleanupOldVersions(const std::string& saveFolder, const std::optional<SaveManifest>& replaced,
                                  const fileRemover& remove) {
  if (!isSlotName(saveFolder)) return;
  std::string why;
  const auto manifest = readManifest(saveFolder, why);
  if (!manifest) return;
  const fs::path folder = slotPath(saveFolder);
  const std::set<std::string> keep = {manifest->profileFile, manifest->worldFile, manifestName};
  // Record files go only when a whole save stands for them: the pair the
  // replaced manifest named, and files older than that pair while both its
  // files are there. An older world that stood in for a lost one stays.
  std::set<std::string> replacedNames;
  std::optional<stampTime> supersededBefore;
  if (replaced) {
    replacedNames = {replaced->profileFile, replaced->worldFile};
    const auto profileStamp = stampOfFile(replaced->profileFile);
    const auto worldStamp = stampOfFile(replaced->worldFile);
    if (profileStamp && worldStamp && presentFile(folder / replaced->profileFile) &&
        presentFile(folder / replaced->worldFile))
      supersededBefore = std::min(*profileStamp, *worldStamp);
  }
  const auto goes = [&](const std::string& name) {
    if (!name.ends_with(recordSuffix) || keep.contains(name)) return false;
    const auto stamp = stampOfFile(name);
    if (!stamp) return true;
    return replacedNames.contains(name) || (supersededBefore && *stamp < *supersededBefore);
  };
  std::error_code ec;
  std::vector<fs::path> stale;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::file_status status = it->symlink_status(ec);
    if (ec) break;
    if (!fs::is_regular_file(status) && !fs::is_symlink(status)) continue;
    if (goes(it->path().filename().string())) stale.push_back(it->path());
  }
  if (ec) engine::Log::warning("Failed to list save folder '" + saveFolder + "': " + ec.message());
  for (const fs::path& file : stale) {
    std::error_code removeError;
    if (!remove(file, removeError) || removeError)
      engine::Log::warning("Failed to delete old save file '" + file.filename().string() +
                           "': " + (removeError ? removeError.message() : std::string("it is not there")));
  }
}
