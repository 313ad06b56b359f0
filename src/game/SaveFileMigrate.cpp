// The conversion of older releases' per-character save trees ("char/save<N>")
// into this release's slots.

#include <algorithm>
#include <exception>
#include <optional>
#include <regex>
#include <stdexcept>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "characters/PlayerStats.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "game/MigrateNewVersion.h"
#include "game/SaveFile.h"
#include "model/Equipment.h"
#include "model/Things.h"
#include "npc/NpcStats.h"
#include "toolbox/StaticToolFiles.h"
#include "world/MapContent.h"

namespace fs = std::filesystem;

namespace {

// Turns each old "save<N>" folder under migrateFolder into a slot of this release.
// MigrateCoroutine lists the folders, skips the marked ones and runs MigrateSaveFile for the
// others through RunWithCatch, so one failing slot does not stop the next. MigrateSaveFile gathers
// everything in memory, step by step, each step handing its result over through a callback, and
// writes once at the very end. The NPC step has to run before the map step, which sorts the
// converted NPCs onto their maps. An absent old file leaves a fresh record, while a damaged one
// throws and ends that slot, except for chests, which are skipped singly.
constexpr const char* kOldMarker = "axfi.fedi";
constexpr const char* kMarkerText = "migrated";
// Spread over frames: a pause before each NPC and each chest, one before the maps.
constexpr float kNpcPause = 0.02f;
constexpr float kChestPause = 0.02f;
constexpr float kMapPause = 0.05f;
// An old world held some eighty characters; a folder numbered far beyond
// any population is damage, not a character to make records up to.
constexpr int kMostCharacters = 1000;

// A file of the old tree that is there but does not read: the slot is not
// converted (what it held would be lost).
struct damagedOldFile : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Tells a caller whether the record was filled. An empty file counts as absent, the same as a
// missing one, so a caller with a fallback value keeps it in both cases.
enum class OldRead { absent, read };

// The JSON of an old record file (enciphered, not compressed); none for a
// missing or empty file; throws for one that does not decipher or parse.
std::optional<nlohmann::json> oldJson(const fs::path& file) {
  std::string text;
  const auto read = StaticTool::detail::loadText(file, false, true, nullptr, text);
  // Missing and empty are ordinary results here; any other outcome but ok is damage and throws, so
  // that a slot is not converted with that content silently left out.
  if (read == StaticTool::detail::TextRead::missing || read == StaticTool::detail::TextRead::empty) return std::nullopt;
  if (read != StaticTool::detail::TextRead::ok) throw damagedOldFile(file.string() + " cannot be read");
  if (text.empty()) return std::nullopt;
  // The nesting depth is checked before the parser sees the text; the reason in why goes into the
  // exception beside the file name.
  std::string why;
  if (!StaticTool::detail::nestingWithinLimit(text, why)) throw damagedOldFile(file.string() + ": " + why);
  try {
    return nlohmann::json::parse(text);
  } catch (const std::exception& e) {
    // Parser errors are rethrown as damagedOldFile, so they carry the file's path and MigrateChest
    // can catch this one type.
    throw damagedOldFile(file.string() + ": " + e.what());
  }
}

// Reads the old file into a fresh record; a missing or empty file leaves it as made.
template <class T>
OldRead readOld(const fs::path& file, T& record) {
  const std::optional<nlohmann::json> json = oldJson(file);
  if (!json) return OldRead::absent;
  try {
    // The fields are read into a copy that replaces the record only when the whole read has
    // succeeded; a throw halfway leaves the caller's record as it was.
    T filled = record;
    StaticTool::readValue(*json, filled);
    record = std::move(filled);
  } catch (const std::exception& e) {
    throw damagedOldFile(file.string() + ": " + e.what());
  }
  return OldRead::read;
}

// Fills a shared part of the stats. Without the field the pointer stays as it is; with it a new
// object is read first and swapped in afterwards, so neither a failed read nor a successful one
// alters the object p pointed to before.
template <class T>
void readShared(const nlohmann::json& j, const char* name, std::shared_ptr<T>& p) {
  if (j.find(name) == j.end()) return;
  auto read = std::make_shared<T>();
  StaticTool::readField(j, name, *read);
  p = std::move(read);
}

// "Cscriptable.txt": the stats fields an old release wrote, each by name.
// The character's index is its folder, not a field.
void readOldStats(const nlohmann::json& j, CharacterStats& s) {
  StaticTool::requireObject(j, "CharacterStats");
// The macro argument serves as both the JSON key and the member name. Renaming a member of
// CharacterStats therefore also changes the key looked up in old files, and the old value would no
// longer be found.
#define OLD_STAT(f) StaticTool::readField(j, #f, s.f);
  OLD_STAT(characterName) OLD_STAT(lv) OLD_STAT(innate) OLD_STAT(currentHp) OLD_STAT(currentKi)
  OLD_STAT(canBreakThrough) OLD_STAT(rewardexp) OLD_STAT(exp) OLD_STAT(lvupexp) OLD_STAT(freePoint) OLD_STAT(gen)
  OLD_STAT(age) OLD_STAT(rebornKi) OLD_STAT(rebornNum) OLD_STAT(yearMinus) OLD_STAT(justDied) OLD_STAT(stayInMap)
  OLD_STAT(isStaticNpc) OLD_STAT(currentMap) OLD_STAT(isNpc) OLD_STAT(teamIndex) OLD_STAT(gold) OLD_STAT(ownmerit)
  OLD_STAT(gold1) OLD_STAT(daoPoint) OLD_STAT(title) OLD_STAT(breakthoughable)
  if (const auto pos = j.find("currentPos"); pos != j.end()) {
    // The position is an object with x, y and z in the old file but an array in the stats, so the
    // three are read one by one into elements 0, 1 and 2.
    StaticTool::requireObject(*pos, "currentPos");
    StaticTool::readField(*pos, "x", s.currentPos[0]);
    StaticTool::readField(*pos, "y", s.currentPos[1]);
    StaticTool::readField(*pos, "z", s.currentPos[2]);
  }
  readShared(j, "appearance", s.appearance);
  readShared(j, "history", s.history);
  readShared(j, "Merit", s.Merit);
  // The pointer form of dynamic_cast gives null for another type, so one function serves both
  // kinds of character and the extra fields are read just for the kind that has them.
  if (auto* player = dynamic_cast<PlayerStats*>(&s)) {
    PlayerStats& p = *player;
#define OLD_PLAYER(f) StaticTool::readField(j, #f, p.f);
    OLD_PLAYER(currentMainM) OLD_PLAYER(currentInn) OLD_PLAYER(teamName) OLD_PLAYER(tutorialSection)
    OLD_PLAYER(properties) OLD_PLAYER(playerControlData) OLD_PLAYER(justReborn) OLD_PLAYER(UpdateCCD)
#undef OLD_PLAYER
  }
  if (auto* npc = dynamic_cast<NpcStats*>(&s)) {
    NpcStats& n = *npc;
#define OLD_NPC(f) StaticTool::readField(j, #f, n.f);
    OLD_NPC(breakWaitYear) OLD_NPC(mainElement) OLD_NPC(talkData) OLD_NPC(skillPoint)
#undef OLD_NPC
  }
#undef OLD_STAT
}

// Unlike readOld this fills the caller's stats directly, so a throw can leave them half read. That
// does no harm as long as the exception ends the slot's conversion, because the database holding
// them is dropped with it.
void readOldStatsFile(const fs::path& file, CharacterStats& stats) {
  const std::optional<nlohmann::json> json = oldJson(file);
  if (!json) return;
  try {
    readOldStats(*json, stats);
  } catch (const std::exception& e) {
    throw damagedOldFile(file.string() + ": " + e.what());
  }
}

// "time.png": the calendar as the old release wrote it.
void readOldTime(const fs::path& file, WorldTime& time) {
  const std::optional<nlohmann::json> json = oldJson(file);
  if (!json) return;
  try {
    // The date sits in a nested "time" object beside currentTime. Both go into a local calendar
    // first, so the caller's one changes only after everything has been read.
    WorldTime read;
    StaticTool::requireObject(*json, "WorldTime");
    if (const auto date = json->find("time"); date != json->end()) {
      StaticTool::requireObject(*date, "time");
      StaticTool::readField(*date, "currentYear", read.time.currentYear);
      StaticTool::readField(*date, "currentMonth", read.time.currentMonth);
      StaticTool::readField(*date, "currentDay", read.time.currentDay);
    }
    StaticTool::readField(*json, "currentTime", read.currentTime);
    time = read;
  } catch (const std::exception& e) {
    throw damagedOldFile(file.string() + ": " + e.what());
  }
}

// The characters of the old tree: "0" the player, then one NPC per index up
// to the highest numbered folder, each knowing its index.
std::vector<std::shared_ptr<CharacterStats>> oldDatabase(const fs::path& folder) {
  // Stays -1 when no numbered folder is found, which gives an empty database; MigrateSaveFile
  // takes that as nothing to convert.
  int highest = -1;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code kind;
    if (!it->is_directory(kind)) continue;
    const std::string name = it->path().filename().string();
    // Only names made wholly of digits count, such as "12" but not "12a". The limit of six
    // characters keeps the value at 999999 or less, so std::stoi cannot overflow.
    if (name.empty() || name.size() > 6 || name.find_first_not_of("0123456789") != std::string::npos) continue;
    highest = std::max(highest, std::stoi(name));
  }
  // A listing that breaks off must not pass for a smaller population, since the characters not
  // reached would be missing from the new slot.
  if (ec) throw std::runtime_error(folder.string() + " cannot be listed: " + ec.message());
  // The highest number decides how many records are made, so it is bounded before the loop: 999 is
  // accepted, 1000 is refused.
  if (highest >= kMostCharacters)
    throw std::runtime_error(folder.string() + " holds a character folder numbered " + std::to_string(highest) +
                             ", beyond any population of the game");
  std::vector<std::shared_ptr<CharacterStats>> database;
  if (highest < 0) return database;
  // Entry 0 is made as PlayerStats and the later ones as NpcStats. MigrateSaveFile and
  // MigrateNpcDatabase cast by position and rely on this.
  auto player = CharacterStats::create<PlayerStats>();
  player->index = 0;
  database.push_back(player);
  // Gaps are filled so that position and index stay equal. With folders 0, 1 and 3 the database
  // has four entries, and entry 2 is a new NPC record announced by the warning.
  for (int n = 1; n <= highest; ++n) {
    if (!fs::is_directory(folder / std::to_string(n), ec))
      engine::Log::warning("The old save " + folder.string() + " has no folder for character " + std::to_string(n) +
                           "; it is converted with what a new record holds");
    auto npc = CharacterStats::create<NpcStats>();
    npc->index = n;
    database.push_back(npc);
  }
  return database;
}

// Sells, for an NPC, each unequipped equipment piece of its level band or
// below whose rank is the lowest; the gold goes to its purse.
void sellOff(CharacterStatsData& data) {
  std::int64_t earned = 0;
  // The predicate also adds up the price of what it erases, so each return of true must go with
  // exactly one addition to earned.
  std::erase_if(data.itemList, [&](const itemData& record) {
    const std::shared_ptr<Things> item = record.toOb();
    const thingIdentity* id = item ? item->getIdentity() : nullptr;
    if (!id || id->tType != ThingType::equipment || record.equiped) return false;
    // Integer division makes bands of twenty levels. An NPC of level 45 is in band 2, so a piece
    // requiring level 59 (band 2) may be sold and one requiring level 60 (band 3) is kept.
    if (item->reqlv / 20 > data.lv / 20) return false;
    const auto* piece = dynamic_cast<const Equipment*>(item.get());
    if (item->rank > 0 && (!piece || piece->rankCate > 0)) return false;
    earned += item->sellprice;
    return true;
  });
  data.gold += earned;
}

// Builds the save record of one character from the files in its folder. The common fields are
// copied first; the last part, chosen at compile time by S, then adds or replaces what differs
// between player and NPC.
template <class Data, class S>
void copyCharacter(Data& data, S& stats, const fs::path& folderPath, int index) {
  // The folder comes from stats.index while the record gets the index argument. Both callers pass
  // the position in the database, which oldDatabase made equal to stats.index.
  const fs::path folder = folderPath / std::to_string(stats.index);
  readOldStatsFile(folder / "Cscriptable.txt", stats);
  IAList ia;
  readOld(folder / "IAin.txt", ia);
  InGameRelationShipData relations;
  readOld(folder / "InGame", relations);
  petSaveData pets;
  readOld(folder / "pet.txt", pets);

  data.index = index;
  data.appearance = stats.appearance;
  data.rebornKi = stats.rebornKi;
  data.title = stats.title;
  data.currentHp = stats.currentHp;
  data.currentKi = stats.currentKi;
  data.innate = stats.innate;
  data.lv = stats.lv;
  data.exp = stats.exp;
  data.freePoint = stats.freePoint;
  data.gen = stats.gen;
  data.age = stats.age;
  data.rebornNum = stats.rebornNum;
  data.yearMinus = stats.yearMinus;
  data.stayInMap = stats.stayInMap;
  data.isStaticNpc = stats.isStaticNpc;
  data.currentMap = stats.currentMap;
  data.isNpc = stats.isNpc;
  data.teamIndex = stats.teamIndex;
  data.gold = stats.gold;
  data.ownmerit = stats.ownmerit;
  data.gold1 = stats.gold1;
  data.daoPoint = stats.daoPoint;
  std::copy(stats.currentPos.begin(), stats.currentPos.end(), data.currentPos);
  data.Merit = stats.Merit;
  data.history = stats.history;
  data.charName = stats.characterName;
  // The flag is read from the old stats but not carried over: a converted character starts with it
  // cleared.
  data.justDied = false;
  data.petData = pets.petData;
  data.relationshipInfo = std::make_shared<std::vector<relationship>>(relations.relationshipData);
  data.statsList = ia.statsData;
  data.itemList = ia.itemData;
  data.atkList = ia.atkData;
  data.buffData = ia.buffData;

  // This has to be a compile-time choice, because each branch uses members that belong to its own
  // kind of stats and record.
  if constexpr (std::is_same_v<S, NpcStats>) {
    // Needs the item list, gold and level set above, and comes before the profile replaces data.lv
    // below: the selling band follows the level in "Cscriptable.txt". Moving it down would sell by
    // the level in "pos" instead.
    sellOff(data);
    NpcInGameSelfProfile profile;
    readOld(folder / "pos", profile);
    // For an NPC the level, map, age, talk data and stay flag in "pos" take precedence over what
    // was set from the stats file.
    data.lv = profile.lv;
    data.currentMap = profile.mapIndex;
    data.talkData = profile.talkData;
    data.stayInMap = profile.reMainInMap;
    data.age = profile.age;
    data.breakWaitYear = stats.breakWaitYear;
    data.mainElement = stats.mainElement;
  } else {
    // Where the player stood; without the file its stats' own place stands.
    PlayerPosition position;
    // The return value matters: the place is replaced only if the file was really read, since
    // otherwise a fresh PlayerPosition would overwrite the place from the stats.
    if (readOld(folder / "playerpos.txt", position) == OldRead::read) {
      std::copy(position.currentPosInMap.begin(), position.currentPosInMap.end(), data.currentPos);
      data.currentMap = position.mapObjectIndex;
    }
    data.currentMainM = stats.currentMainM;
    data.currentInn = stats.currentInn;
    data.teamName = stats.teamName;
    data.tutorialSection = stats.tutorialSection;
    data.properties = stats.properties;
    data.playerControlData = stats.playerControlData;
    data.taskdata = ia.taskdata;
  }
}

std::string positionText(const std::array<float, 3>& p) {
  return "(" + std::to_string(p[0]) + ", " + std::to_string(p[1]) + ", " + std::to_string(p[2]) + ")";
}

}  // namespace

// ---- folders and markers -------------------------------------------------------------------

bool SaveFileMigrate::isOldSlotFolder(const std::string& name) {
  // The pattern is tied only to the end of the name and searched for, so "save3" and "autosave3"
  // match while "save3old" does not. MigrateSaveFile applies the stricter SaveFile::isSlotName
  // later.
  static const std::regex pattern("save\\d+$");
  return std::regex_search(name, pattern);
}

// Gives the first run of digits in the name without its extension: "cc12.cDa" gives 12 and "a3b7"
// gives 3. A name without digits, or with a number too large for int, gives -1.
int SaveFileMigrate::GetIndexFromFilename(const fs::path& path) {
  const std::string stem = path.stem().string();
  const auto first = stem.find_first_of("0123456789");
  if (first == std::string::npos) return -1;
  const auto last = stem.find_first_not_of("0123456789", first);
  const std::string digits = stem.substr(first, last == std::string::npos ? std::string::npos : last - first);
  try {
    return std::stoi(digits);
  } catch (const std::exception&) {
    return -1;  // more digits than a number holds
  }
}

// Only the marker's presence counts, not its content. symlink_status does not follow links, so a
// marker that is a link with a missing target still counts as present. If the status cannot be
// read, the folder is taken as not yet migrated.
bool SaveFileMigrate::NeedsMigration(const fs::path& folderPath) {
  std::error_code ec;
  return !fs::exists(fs::symlink_status(folderPath / kOldMarker, ec));
}

bool SaveFileMigrate::MarkMigration(const fs::path& folderPath) {
  std::string why;
  if (!engine::files::writeAtomically(folderPath / kOldMarker, kMarkerText, why)) {
    engine::Log::error("❌ The marker of " + folderPath.string() + " could not be written: " + why);
    return false;
  }
  engine::Log::info("Migrated " + folderPath.string());
  return true;
}

// Awaits the routine and turns an exception into a log entry and, if given, a filled outcome, so
// the awaiting loop carries on. finished is set on both paths; failed tells them apart.
engine::Routine SaveFileMigrate::RunWithCatch(engine::Routine routine, std::string contextName,
                                              std::shared_ptr<StaticTool::RoutineOutcome> outcome) {
  std::exception_ptr error;
  try {
    co_await std::move(routine);
  } catch (...) {
    error = std::current_exception();
  }
  if (error) {
    const std::string message = engine::describeFailure(error);
    engine::Log::error("❌ Migration failed for " + contextName + ": " + message);
    if (outcome) {
      outcome->failed = true;
      outcome->error = message;
    }
  }
  if (outcome) outcome->finished = true;
}

// ---- the whole conversion ----------------------------------------------------------------

engine::Routine SaveFileMigrate::MigrateCoroutine() {
  co_await engine::nextFrame();
  // The list describes the latest run only, so names from an earlier run are dropped before
  // anything can return.
  unconverted_.clear();
  std::error_code ec;
  if (!fs::is_directory(migrateFolder, ec)) {
    engine::Log::warning("Save folder does not exist: " + migrateFolder.string());
    co_return;
  }
  // The names are collected before any conversion starts, so the directory walk is over before
  // markers are written and frames pass.
  std::vector<std::string> names;
  for (fs::directory_iterator it(migrateFolder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code kind;
    if (it->is_directory(kind) && isOldSlotFolder(it->path().filename().string()))
      names.push_back(it->path().filename().string());
  }
  // A listing error is only logged here; the folders found before it are still converted.
  if (ec) engine::Log::error("❌ " + migrateFolder.string() + " cannot be listed: " + ec.message());

  for (const std::string& name : names) {
    engine::Log::info("Found save folder: " + name);
    const fs::path folder = migrateFolder / name;
    if (!NeedsMigration(folder)) {
      engine::Log::info("✅ Already migrated: " + name);
      continue;
    }
    engine::Log::info("⏩ Migrating " + name + "...");
    const auto outcome = std::make_shared<StaticTool::RoutineOutcome>();
    engine::Routine guarded = RunWithCatch(MigrateSaveFile(name), name, outcome);
    co_await std::move(guarded);
    if (outcome->failed) {
      // Nothing written, nothing marked: the old tree stays, the next start tries again.
      engine::Log::error("❌ " + name + " was not converted; its older files are kept and the next start tries again");
      unconverted_.push_back(name);
      continue;
    }
    // Reached whenever MigrateSaveFile did not throw, including its early returns for an existing
    // slot or a tree without characters. If the marker cannot be written after a save, the next
    // start finds the slot's manifest and does not convert over it.
    MarkMigration(folder);
    engine::Log::info("✅ Migration complete: " + name);
  }
}

// Converts one slot. Returning early counts as done, throwing counts as failed and leaves the
// folder unmarked. The name is taken by value because the routine goes on over many frames and
// needs its own copy.
engine::Routine SaveFileMigrate::MigrateSaveFile(std::string saveName) {
  const fs::path old = migrateFolder / saveName;
  engine::Log::info("Starting...");
  if (!SaveFile::isSlotName(saveName)) throw std::runtime_error("\"" + saveName + "\" is no slot name");
  // A slot of this release under the same name holds a save: it is never
  // written over (a conversion cut off after its save, or a newer game).
  std::error_code ec;
  if (fs::exists(engine::DataFolder::path() / saveName / SaveFile::manifestName, ec)) {
    engine::Log::warning("The slot \"" + saveName + "\" already holds a save of this release; the older files in " +
                         old.string() + " are kept and not converted");
    co_return;
  }
  std::vector<std::shared_ptr<CharacterStats>> database = oldDatabase(old);
  if (database.empty()) {
    engine::Log::info("The old save " + old.string() + " holds no character; there is nothing to convert");
    co_return;
  }
  co_await engine::nextFrame();

  // The player.
  PlayerStatsData player;
  // The cast is not checked because oldDatabase puts a PlayerStats first in any database that is
  // not empty.
  auto* playerStats = dynamic_cast<PlayerStats*>(database.front().get());
  MigrateCharacter(player, *playerStats, old, 0);
  // The later of the two position files; without it the earlier one stands.
  PlayerPosition stood;
  // The player's place has three sources, later ones winning: the stats file, then "playerpos.txt"
  // in copyCharacter, then this "playerpos" without extension.
  if (readOld(old / "0" / "playerpos", stood) == OldRead::read) {
    engine::Log::info(std::to_string(stood.mapObjectIndex) + " " + positionText(stood.currentPosInMap));
    std::copy(stood.currentPosInMap.begin(), stood.currentPosInMap.end(), player.currentPos);
    player.currentMap = stood.mapObjectIndex;
  }
  co_await engine::nextFrame();

  std::vector<NpcStatsData> npcs;
  // The callback writes into a local by reference. That holds because the step is awaited before
  // this routine goes on, so npcs outlives it; the same goes for the steps below.
  engine::Routine npcStep = MigrateNpcDatabase(database, old, [&npcs](std::vector<NpcStatsData> got) { npcs = std::move(got); });
  co_await std::move(npcStep);
  co_await engine::nextFrame();

  std::vector<mapObjectData> maps;
  // The maps come from this release's content, not the old tree. The NPC list is passed as a copy,
  // since it is still needed for the save at the end.
  engine::Routine mapStep = MigrateMap(mapContent::load(engine::ContentFolder::path()), npcs,
                                       [&maps](std::vector<mapObjectData> got) { maps = std::move(got); });
  co_await std::move(mapStep);
  co_await engine::nextFrame();

  std::vector<chestPriceData> chests;
  engine::Routine chestStep = MigrateChest(old, [&chests](std::vector<chestPriceData> got) { chests = std::move(got); });
  co_await std::move(chestStep);
  co_await engine::nextFrame();

  anualShopData yearly;
  engine::Routine yearlyStep = MigrateAnual(old, [&yearly](anualShopData got) { yearly = std::move(got); });
  co_await std::move(yearlyStep);
  co_await engine::nextFrame();

  WorldTime calendar;
  engine::Routine timeStep = MigrateTime(old, [&calendar](WorldTime got) { calendar = got; });
  co_await std::move(timeStep);
  co_await engine::nextFrame();

  firstTimeTopUp topup;
  engine::Routine topupStep = MigrateTopup(old, [&topup](firstTimeTopUp got) { topup = got; });
  co_await std::move(topupStep);
  co_await engine::nextFrame();

  // Moves yearly, maps and chests away, so all steps that fill them must be finished by now and
  // none of the three may be used afterwards.
  MapAndTimeSave world(topup.done, std::move(yearly), std::move(maps), calendar.toSave(), std::move(chests));
  co_await engine::nextFrame();

  eventData running;
  engine::Routine eventStep = MigrateEvent(old, [&running](eventData got) { running = std::move(got); });
  co_await std::move(eventStep);
  co_await engine::nextFrame();

  std::vector<std::int32_t> done;
  engine::Routine doneStep = MigrateDoneEvent(old, [&done](std::vector<std::int32_t> got) { done = std::move(got); });
  co_await std::move(doneStep);
  co_await engine::nextFrame();

  eventSaveData events(std::move(running), std::move(done));
  co_await engine::nextFrame();

  std::vector<teamData> teams;
  for (std::size_t i = 0; i < database.size(); ++i) {
    teamData team;
    readOld(old / std::to_string(i) / "team", team);
    // A team is taken only from its leader's folder, so it enters the save once. If folders 3 and
    // 5 both hold a team led by 3, it is added at i = 3 and passed over at i = 5.
    if (team.leader == static_cast<std::int32_t>(i)) teams.push_back(std::move(team));
  }
  // The first write of the conversion follows this line. An exception from any step above leaves
  // no part of a new slot behind.
  const SaveFile save(std::move(player), std::move(npcs), std::move(world), std::move(events), std::move(teams));
  // A failed save has to throw: a plain return would let MigrateCoroutine mark the old folder as
  // migrated.
  if (!save.Save(saveName)) throw std::runtime_error("the new slot \"" + saveName + "\" could not be saved");
}

// ---- one character -------------------------------------------------------------------------

void SaveFileMigrate::MigrateCharacter(PlayerStatsData& data, PlayerStats& stats, const fs::path& folderPath,
                                       int index) {
  copyCharacter(data, stats, folderPath, index);
}

void SaveFileMigrate::MigrateCharacter(NpcStatsData& data, NpcStats& stats, const fs::path& folderPath, int index) {
  copyCharacter(data, stats, folderPath, index);
}

// ---- the steps ---------------------------------------------------------------------------

engine::Routine SaveFileMigrate::MigrateNpcDatabase(std::vector<std::shared_ptr<CharacterStats>> database,
                                                    fs::path folder, OnNpcs callback) {
  // With an empty database the callback is not called, so the caller's list keeps what it had.
  if (database.empty()) {
    engine::Log::warning("Database is null or empty.");
    co_return;
  }
  std::vector<NpcStatsData> npcs;
  // Starts at 1 because entry 0 is the player, so character n ends up at position n - 1 of the
  // result.
  for (std::size_t n = 1; n < database.size(); ++n) {
    co_await engine::seconds(kNpcPause);
    auto* npc = dynamic_cast<NpcStats*>(database[n].get());
    if (!npc) throw std::runtime_error("character " + std::to_string(n) + " is no NPC");
    NpcStatsData record;
    MigrateCharacter(record, *npc, folder, static_cast<int>(n));
    npcs.push_back(std::move(record));
  }
  // Called once, after the last NPC. If a character throws, no partial list is handed over and the
  // exception passes on to the caller.
  callback(std::move(npcs));
}

// The maps of this release, each with the converted NPCs that live on it
// (a resident of a map that no longer exists, or one that stays in a town
// by itself, is on no list).
engine::Routine SaveFileMigrate::MigrateMap(std::vector<std::shared_ptr<MapObject>> maps,
                                            std::vector<NpcStatsData> residents, OnMaps callback) {
  co_await engine::seconds(kMapPause);
  std::vector<mapObjectData> records;
  for (const auto& map : maps) {
    if (!map) continue;
    mapObjectData record;
    record.index = map->index;
    // An NPC with index 7 and currentMap 3 is listed on the map whose index is 3, unless
    // isStaticNpc is set. Here currentMap is the value from "pos", while isStaticNpc comes from
    // the stats file.
    for (const NpcStatsData& npc : residents)
      if (npc.currentMap == map->index && !npc.isStaticNpc) record.allyInMap.push_back(npc.index);
    records.push_back(std::move(record));
  }
  callback(std::move(records));
}

engine::Routine SaveFileMigrate::MigrateChest(fs::path folder, OnChests callback) {
  // Matches the name without its extension; the extension check below is case-sensitive, so
  // "cc2.cDa" is taken and "cc2.cda" is not.
  static const std::regex chestName("^cc\\d+$");
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& file = it->path();
    if (file.extension() == ".cDa" && std::regex_match(file.stem().string(), chestName)) files.push_back(file);
  }
  // Directory order is unspecified and text order would put cc10 before cc2, so the files are
  // sorted by number. Files with equal numbers, such as cc1 and cc01, keep the order in which they
  // were listed.
  std::stable_sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
    return GetIndexFromFilename(a) < GetIndexFromFilename(b);
  });
  std::vector<chestPriceData> chests;
  for (const fs::path& file : files) {
    co_await engine::seconds(kChestPause);
    const int n = GetIndexFromFilename(file);
    chestPriceData chest;
    bool loaded = false;
    // Here a damaged file is caught instead of ending the slot: that chest is left out with a log
    // entry and the rest of the save is still converted.
    try {
      loaded = readOld(file, chest) == OldRead::read;
    } catch (const damagedOldFile& e) {
      engine::Log::error(e.what());
    }
    if (loaded) {
      chests.push_back(std::move(chest));
      engine::Log::info("✅ Loaded chest cc" + std::to_string(n));
    } else {
      engine::Log::warning("❌ Failed to load chest cc" + std::to_string(n));
    }
  }
  callback(std::move(chests));
}

engine::Routine SaveFileMigrate::MigrateAnual(fs::path folder, On<anualShopData> callback) {
  anualShopData yearly;
  // The result is not checked: without the file the callback receives the record as it was made.
  // The time, top-up and event steps do the same.
  readOld(folder / "anual", yearly);
  callback(std::move(yearly));
  // Nothing is awaited in this step; the co_return is what makes the function a coroutine and lets
  // it return a Routine like the longer steps.
  co_return;
}

engine::Routine SaveFileMigrate::MigrateTime(fs::path folder, On<WorldTime> callback) {
  WorldTime calendar;
  readOldTime(folder / "time.png", calendar);
  callback(calendar);
  co_return;
}

engine::Routine SaveFileMigrate::MigrateTopup(fs::path folder, On<firstTimeTopUp> callback) {
  firstTimeTopUp topup;
  readOld(folder / "FirstTimeTopUp", topup);
  callback(topup);
  co_return;
}

engine::Routine SaveFileMigrate::MigrateEvent(fs::path folder, On<eventData> callback) {
  eventData running;
  readOld(folder / "map" / "event", running);
  callback(std::move(running));
  co_return;
}

engine::Routine SaveFileMigrate::MigrateDoneEvent(fs::path folder, On<std::vector<std::int32_t>> callback) {
  doneEventData done;
  // Reads the same "map/event" file as MigrateEvent, but into a record that takes the list of
  // finished events from it.
  readOld(folder / "map" / "event", done);
  callback(std::move(done.done));
  co_return;
}
