/*
 * Keeps the central game object that other systems reach through the static pointer i: content
 * tables, setting flags, and lookups for characters, skills, items and the year. awake claims i or
 * destroys the duplicate, and the later lifecycle methods act only for the instance that holds it.
 * loadContent fills the tables in order of dependency, since later loads take earlier tables as
 * input. Several lookups answer a missing entry with null or an empty optional, so their callers
 * must test the result.
 */
#include "game/everythingDatabase.h"

#include <algorithm>

#include "characters/EnemyDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/render/SpriteLibrary.h"
#include "game/ConversationContent.h"
#include "ui/RealmNarrationContent.h"
#include "model/InnateContent.h"
#include "model/ItemContent.h"
#include "model/ItemDatabase.h"
#include "model/buffv2.h"
#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "game/SaveLoadSystem.h"
#include "npc/NpcManager.h"
#include "npc/NpcControllerv4.h"
#include "npc/Team.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "skills/atk.h"
#include "ui/canvasManager.h"
#include "world/CameraOnload.h"
#include "world/MapManager.h"
#include "world/MapObject.h"
#include "world/Spawner.h"
#include "game/MainMissions.h"
#include "world/MissionContent.h"
#include "world/TaskAssets.h"
#include "world/TaskSelf.h"
#include "skills/oneSkill.h"
#include "skills/skillContent.h"
#include "world/SKYLAW.h"
#include "world/WeatherTemplates.h"
#include "world/worldTimer.h"
#include "world/yearSource.h"
#include "toolbox/StaticToolHelpers.h"

everythingDatabase* everythingDatabase::i = nullptr;
engine::Event<> everythingDatabase::languageChanged;
engine::Event<> everythingDatabase::ControllerTypeChanged;

void everythingDatabase::awake() {
  // The first instance wins. A later one destroys its whole object and returns before it touches
  // the settings, the routine or i.
  if (i && i != this) {
    engine::GameObject::destroy(&gameObject());
    return;
  }
  i = this;
  // Paired with stopAnswering in onDestroy; both are reached only by the instance that holds i.
  answer(this);
  loadLanguage();
  gameObject().dontDestroyOnLoad();
#if defined(__ANDROID__) || defined(__APPLE__) && defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE
  onPc = false;
#else
  onPc = true;
#endif
  controllerType = StaticTool::loadPlayPref("controllert", -1);
  loadSettingFlags();
  startRoutine(CheckNewUpdateUpgrade(), "CheckNewUpdateUpgrade");
}

void everythingDatabase::onEnable() {
  if (i != this) return;
  teamNameIndex = StaticTool::loadPlayPref("teamName", 0);
  askIndexPos = StaticTool::loadPlayPref("askposindex", 0);
  askIntroPos = StaticTool::loadPlayPref("askintroindex", 0);
  askIndexNegative = StaticTool::loadPlayPref("asknegindex", 0);
}

void everythingDatabase::onDestroy() {
  // A duplicate being destroyed must leave i alone, otherwise its removal would cut off the
  // surviving instance.
  if (i != this) return;
  unsubscribeStartup();
  stopAnswering(this);
  i = nullptr;
}

void everythingDatabase::start() {
  if (i != this) return;
  WeatherTemplates::registerAll();
  if (weatherPres.empty()) weatherPres = WeatherTemplates::paths();
  // A calendar assigned before start is kept. Otherwise the clock on this same object is used, and
  // without one currentYear answers 0.
  if (!calendar)
    if (worldTimer* clock = gameObject().get<worldTimer>()) calendar = engine::Handle<yearSource>(clock);
}

// A fresh TaskSelf is made when the tasks are not loaded, the name is not found or the entry has
// another type, so the result is never null.
std::shared_ptr<TaskSelf> everythingDatabase::getTaskSelf(selfTaskType kind) const {
  if (tasks)
    if (auto copy = std::dynamic_pointer_cast<TaskSelf>(tasks->get(TaskSelf::nameOf(kind)))) return copy;
  return std::make_shared<TaskSelf>(kind);
}

// The population is asked first. The player controller steps in only for index 0, when there is no
// manager or it has no such record; any other index without a record gives null.
std::shared_ptr<CharacterStats> everythingDatabase::getStats(int index) const {
  if (const NpcManager* population = npcManager.get())
    if (auto record = population->getChar(index)) return record;
  const PlayerControllerv4* p = getPlayer();
  if (index == 0 && p) return p->getAttachedStats();
  return nullptr;
}

// The cast gives null both when no player is set and when the object is of another class.
PlayerControllerv4* everythingDatabase::getPlayer() const { return dynamic_cast<PlayerControllerv4*>(player.get()); }

std::optional<innateTrait> everythingDatabase::getInnate(int index) const {
  if (index < 0 || index >= static_cast<int>(allInnate.size())) {
    engine::Log::error("no innate trait has the index " + std::to_string(index));
    return std::nullopt;
  }
  // The caller gets its own innateTrait object, not a reference into the table. With 10 traits,
  // index 9 is the last valid one and 10 gives an empty optional.
  return innateTrait(allInnate[static_cast<size_t>(index)]);
}

// The order is a chain of dependencies: items need the skills, main missions need the tasks,
// enemies need the items, and the last mission check needs tasks, enemies and items. Moving a load
// ahead of its source would hand it an empty or outdated table. Faults are collected along the
// way, so one bad table does not hide the faults of the next.
std::vector<std::string> everythingDatabase::loadContent(ItemDatabase& items, const std::filesystem::path& contentFolder) {
  std::vector<std::string> faults;
  skillDatabase = skillContent::load(contentFolder, &faults);
  for (std::string& f : itemContent::load(items, contentFolder, skillDatabase)) faults.push_back(std::move(f));
  allInnate = innateContent::load(contentFolder, &faults);
  conversationContent::talks talks = conversationContent::load(contentFolder, &faults);
  positiveConversation = std::move(talks.positive);
  negativeConversation = std::move(talks.negative);
  tasks = std::make_shared<TaskAssets>(TaskAssets::load(contentFolder, &faults));
  MainMissionDatabase = mainMissions::load(*tasks);
  for (std::string& f : mainMissions::check(*tasks)) {
    // Logging comes before the move, because a moved-from string has unspecified content.
    engine::Log::error(f);
    faults.push_back(std::move(f));
  }
  for (std::string& f : loadNpcTalks(contentFolder)) {
    engine::Log::error(f);
    faults.push_back(std::move(f));
  }
  for (std::string& f : Team::checkNames(contentFolder)) faults.push_back(std::move(f));
  for (std::string& f : NpcControllerv4::checkLabelLines(contentFolder)) faults.push_back(std::move(f));
  realmNarration = realmNarrationContent::load(contentFolder, &faults);
  // The mission check sits inside this block because it compares the tasks with the enemies just
  // loaded.
  if (EnemyDatabase* enemies = enemyDatabase.get()) {
    for (std::string& f : enemies->load(items, contentFolder)) faults.push_back(std::move(f));
    for (std::string& f : missionContent::check(*tasks, enemies->database, items, -1)) {
      engine::Log::error(f);
      faults.push_back(std::move(f));
    }
  }
  return faults;
}

void everythingDatabase::loadSettingFlags() {
  const engine::Preferences* prefs = engine::Preferences::current();
  if (!prefs) return;
  // The light counts any non-zero number as on, the other flags only exactly 1: a stored 2 gives
  // lightOn true but dmgpopup false. A key that was never stored counts as on.
  lightOn = prefs->getInt("light", 1) != 0;
  dmgpopup = prefs->getInt("dmgpop", 1) == 1;
  drainpopup = prefs->getInt("drainpop", 1) == 1;
  reactpopup = prefs->getInt("reactpop", 1) == 1;
  criton = prefs->getInt("criton", 1) == 1;
  dodgeon = prefs->getInt("dodgeon", 1) == 1;
  expon = prefs->getInt("expon", 1) == 1;
}

// Returns the current index and, unless tmp is set, moves on to the next, wrapping at the end. If
// kNameCount were 10, index 9 would be returned and 0 stored; with tmp it would stay 9.
int everythingDatabase::getTeamIndex(bool tmp) {
  // A stored number from an older or edited file may lie outside the range.
  if (teamNameIndex < 0 || teamNameIndex >= Team::kNameCount) teamNameIndex = 0;
  const int current = teamNameIndex;
  if (!tmp) teamNameIndex = (teamNameIndex + 1) % Team::kNameCount;
  // Written even with tmp, so an index reset to 0 above is stored as well.
  if (engine::Preferences* prefs = engine::Preferences::current()) prefs->setInt("teamName", teamNameIndex);
  return current;
}

std::vector<engine::Color> everythingDatabase::defaultSwordColors() {
  // Realms 0-6: pale steel, jade, azure, gold, amber, crimson, celestial cyan.
  return {
      engine::Color::fromBytes(0xC8, 0xC8, 0xD2), engine::Color::fromBytes(0x5C, 0xFF, 0x8A),
      engine::Color::fromBytes(0x4F, 0x8B, 0xFF), engine::Color::fromBytes(0xFF, 0xE0, 0x3A),
      engine::Color::fromBytes(0xFF, 0x9A, 0x1F), engine::Color::fromBytes(0xFF, 0x33, 0x22),
      engine::Color::fromBytes(0x40, 0xF6, 0xFF),
  };
}

std::shared_ptr<oneSkill> everythingDatabase::getOneSkill(int index) const {
  if (index < 0 || index >= static_cast<int>(skillDatabase.size())) return nullptr;
  return skillDatabase[static_cast<size_t>(index)];
}

// Unlike the lookup by number, this falls back to the first skill when the index is out of range
// or its entry is null.
std::shared_ptr<oneSkill> everythingDatabase::getOneSkill(const atk& a) const {
  if (auto found = getOneSkill(a.index)) return found;
  return skillDatabase.empty() ? nullptr : skillDatabase.front();
}

// A null pointer is answered with the first skill too, or with null when the table is empty.
std::shared_ptr<oneSkill> everythingDatabase::getOneSkill(const atk* a) const {
  if (a) return getOneSkill(*a);
  return skillDatabase.empty() ? nullptr : skillDatabase.front();
}

const std::vector<innateTrait>& everythingDatabase::innateTemplates() const { return allInnate; }

// The handle is preferred; while it is empty, the component is looked up on this object instead.
ItemDatabase* everythingDatabase::items() const {
  if (ItemDatabase* database = itemDatabase.get()) return database;
  return gameObject().get<ItemDatabase>();
}

void everythingDatabase::itemDatabaseAwoke(ItemDatabase& database) {
  // Objects are compared by address, so a database on another object cannot take over the handle.
  if (&database.gameObject() == &gameObject()) itemDatabase = &database;
}

void everythingDatabase::itemDatabaseGone(const ItemDatabase& database) {
  // Only the database that is currently held clears the handle; the end of another one changes
  // nothing.
  if (itemDatabase.get() == &database) itemDatabase.reset();
}

const std::vector<std::shared_ptr<oneSkill>>& everythingDatabase::skillDefinitions() const { return skillDatabase; }

const std::vector<engine::Color>& everythingDatabase::swordColors() const { return SwordColors; }

// The stats are held weakly here: lock gives null once they are gone, and otherwise keeps them
// alive for as long as the caller holds the result.
std::shared_ptr<Stats> everythingDatabase::playerStatsNow() const { return playerStats.lock(); }

// Unlike getStats, this has no fallback to the player for index 0.
std::shared_ptr<CharacterStats> everythingDatabase::characterOf(int index) const {
  const NpcManager* npcs = NpcManager::current();
  return npcs ? npcs->getChar(index) : nullptr;
}

std::int32_t everythingDatabase::currentYear() const {
  const yearSource* clock = calendar.get();
  return clock ? clock->getCurrentYear() : 0;
}

std::shared_ptr<const engine::Sprite> everythingDatabase::getOtherSourceBuffSprite(buffEffectType b) {
  // The initial name covers a value that matches no case, so the path below always ends in a file
  // name.
  const char* name = "buff";
  switch (b) {
    case buffEffectType::buff: name = "buff"; break;
    case buffEffectType::freeze: name = "freeze"; break;
    case buffEffectType::slowThunder: name = "thunder"; break;
    case buffEffectType::burn: name = "burn"; break;
    case buffEffectType::imprison: name = "stun"; break;
  }
  return engine::SpriteLibrary::shared().sprite(std::string("MAINSPRITESHEET/Official/Buff/") + name);
}

std::shared_ptr<const engine::Sprite> everythingDatabase::getSkillSprite(const atk& a) const {
  // An index outside the table yields the first skill's icon, because getOneSkill falls back to
  // it. Null is left for an empty table or a skill without an icon.
  const auto definition = getOneSkill(a);
  return definition ? definition->icon : nullptr;
}
