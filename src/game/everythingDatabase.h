#pragma once
// The central game object: the one route by which every part reaches the
// databases, managers, the player and the main UI. Lives for the whole run.

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/npcConversation.h"
#include "model/centralServices.h"
#include "model/innateTrait.h"
#include "world/taskv2.h"

namespace engine {
class GameObject;
struct Sprite;
}  // namespace engine
class ItemDatabase;
class EnemyDatabase;
class NpcManager;
class SaveLoadSystem;
class CameraOnload;
class CharacterStats;
class MapManager;
class MapObject;
class PlayerControllerv4;
class Spawner;
class Stats;
class parentController2D;
enum class buffEffectType : std::int32_t;
class TaskSelf;
class TaskMission;
class NpcControllerv4;
class TaskAssets;
class canvasManager;
enum class selfTaskType : std::int32_t;
class atk;
class oneSkill;
class yearSource;
class SKYLAW;
class worldTimer;
class TutorialDetector;
class MigrateNewVersion;
class rewardAdTracking;
class TaskNpcStart;
class CharacterControllerv1;
class TaskEvent;
struct eventData;
struct playerInitData;
namespace engine::ui {
class Button;
}

// The kinds of talk an NPC starts with the player, as indexes of
// everythingDatabase::npcStartTaskDatabase.
enum class npcStartTaskDataType : std::int32_t { intro = 0, ask = 1, pvp = 2, foritem = 3, pk = 4, thisisnotdone = 5 };

// How long waitBeforeDo waits: one frame, or a number of seconds of game time.
enum class waitType : std::int32_t { frame = 0, second = 1 };

class everythingDatabase : public engine::Component, public centralServices {
 public:
  static everythingDatabase* i;
  // Raised after the player changed the display language; panels and actors
  // that show text look it up again.
  static engine::Event<> languageChanged;
  // Raised after the control layout ("controllert": 0 floating stick, 1
  // direction pad) changed; the on-screen stick redraws itself.
  static engine::Event<> ControllerTypeChanged;
  // Stores the control layout as "controllert", keeps it in the central
  // object's controllerType and raises ControllerTypeChanged.
  static void setControllerT(int type);
  // The control layout, from "controllert" (-1 while never chosen).
  int controllerType = -1;

  // ---- Start-up (everythingDatabaseStartup.cpp) -----------------------------
  // Creates a one-time save conversion by name, folder and marker file; empty
  // means the game's own two. Tests put stand-ins here before the object wakes.
  using MigrationMaker =
      std::function<std::unique_ptr<MigrateNewVersion>(const std::string& name, const std::string& folder,
                                                       const std::string& certificate)>;
  MigrationMaker migrationMaker;
  // The conversions of older saves, then the title, the sibling managers, the
  // event wiring, the calendar and the remote configuration, in that order.
  engine::Routine CheckNewUpdateUpgrade();
  // Start-up has run to its end.
  bool startupDone = false;
  // Finds the main interface, plays the intro under the title and opens the title.
  void openMainMenu();
  // The reward-advert relay, made at start-up.
  std::shared_ptr<rewardAdTracking> rewardAdTrack;

  // The stored language ("lan", -1 when never stored) is switched to.
  void loadLanguage();
  // Switches to the locale at that position of the locale list (-1 means 0);
  // asked for while a switch runs, it is dropped.
  void changeLanguage(int index);
  bool changeLanging = false;
  engine::RoutineHandle languagecorotine;

  // Re-reads "background" and "light" (each on unless 0) and raises settingChanges.
  void changeSetting();
  bool onBackGround = true;
  bool onLight = true;
  engine::Event<> settingChanges;
  // Raised when the player moves on in the main missions.
  engine::Event<> MainMissionProgressMade;

  // The mouse position on desktop, else the first touch's, in window pixels.
  void updatePointer();
  engine::Vec2 getCurrentPointerPos() const { return pointerPos; }
  engine::Vec2 pointerPos{};

  // Runs the action after one frame (waitType::frame, whatever `s`), or after
  // `s` seconds of game time (waitType::second). The caller starts the routine.
  static engine::Routine waitBeforeDo(std::function<void()> m, waitType w, float s);
  // The save system's first top-up flag.
  bool getFirstTimeDone() const;

  // The map events already held this year; the year's end clears them.
  std::vector<std::int32_t> doneYearEvent;
  void resetAllEventDone() { doneYearEvent.clear(); }

  // ---- The developer test panel (everythingDatabaseCheat.cpp) --------------
  // Open: every child of the scene object "CHEAT" but the first (its own
  // toggle) shows.
  bool toggleC = false;
  void toggleCheat(bool c);
  // The button does `a` when clicked, and nothing else.
  static void addCheatButton(engine::ui::Button& b, std::function<void()> a);
  void initCheat() {}
  // The panel, closed, under the interface: its toggle, a gold and a level button.
  static engine::GameObject* buildCheatPanel(engine::GameObject& canvas);

  // One sword colour per realm of 20 levels, indexed by level / 20.
  std::vector<engine::Color> SwordColors = defaultSwordColors();

  // True on desktop systems (anything that is neither Android nor iOS).
  bool onPc = true;

  // Settings read by the pools and effects: lighting, and which floating
  // digits show (damage, drain, reaction, critical, dodge, experience).
  bool lightOn = true;
  // The weather setting as the settings show it (0 to 4, 4 random), from
  // "weather", and the background setting, from "background".
  int weatherOn = 0;
  bool backOn = true;
  bool dmgpopup = true;
  bool drainpopup = true;
  bool reactpopup = true;
  bool criton = true;
  bool dodgeon = true;
  bool expon = true;

  // The item database on this object (it registers itself when it wakes).
  engine::Handle<ItemDatabase> itemDatabase;
  // The save system beside this object (it registers itself when it wakes).
  engine::Handle<SaveLoadSystem> saveLoad;
  // The enemy table and the NPC manager beside this object (each registers
  // itself when it wakes).
  engine::Handle<EnemyDatabase> enemyDatabase;
  engine::Handle<NpcManager> npcManager;
  // The calendar and the tutorial watcher beside this object (from start-up on).
  engine::Handle<worldTimer> WorldTime;
  engine::Handle<TutorialDetector> tutorialD;

  // The innate-trait templates in template-index order; the first 30 are
  // the ones offered to a new character.
  std::vector<innateTrait> allInnate;
  // A character's copy of the template at `index`; none, with an error line,
  // when no template has that index.
  std::optional<innateTrait> getInnate(int index) const override;
  const std::vector<innateTrait>& innateTemplates() const override;
  // Reads the skill definitions into skillDatabase, the item templates into
  // `items`, the innate traits into allInnate, the small talk into the two
  // conversation lists and, when this object carries
  // the enemy table, the monster kinds from the content folder; a
  // faulty file is logged and its list left empty. Returns the faults.
  std::vector<std::string> loadContent(ItemDatabase& items, const std::filesystem::path& contentFolder);
  // The skill definitions in index order.
  std::vector<std::shared_ptr<oneSkill>> skillDatabase;
  // The main missions in order: entry k is the main mission numbered k.
  std::vector<std::shared_ptr<TaskMission>> MainMissionDatabase;
  // The player's stats, for whoever measures against the player.
  std::weak_ptr<Stats> playerStats;
  // The player's controller, once the player is in the world.
  engine::Handle<parentController2D> player;
  // The current map's x and y ranges, as (min, max) pairs; actors that leave
  // them are put back inside.
  engine::Vec2 minMaxX{-1000.0f, 1000.0f};
  engine::Vec2 minMaxY{-1000.0f, 1000.0f};
  // The icon of a status effect that a hit put on an actor.
  static std::shared_ptr<const engine::Sprite> getOtherSourceBuffSprite(buffEffectType b);
  // The definition at the index, or none past the end.
  std::shared_ptr<oneSkill> getOneSkill(int index) const override;
  // The definition of the skill; the first one when the skill's is missing.
  std::shared_ptr<oneSkill> getOneSkill(const atk& a) const override;
  // The same for a skill that may be absent: none gives the first definition.
  std::shared_ptr<oneSkill> getOneSkill(const atk* a) const;
  // The icon of the skill's definition.
  std::shared_ptr<const engine::Sprite> getSkillSprite(const atk& a) const;

  // The calendar, once it runs; its year stamps the saved records.
  engine::Handle<yearSource> calendar;
  // The calendar's current year; 0 while there is no calendar.
  std::int32_t currentYear() const override;

  // What the data layers ask (centralServices).
  ItemDatabase* items() const override;
  void itemDatabaseAwoke(ItemDatabase& database) override;
  void itemDatabaseGone(const ItemDatabase& database) override;
  const std::vector<std::shared_ptr<oneSkill>>& skillDefinitions() const override;
  const std::vector<engine::Color>& swordColors() const override;
  std::shared_ptr<Stats> playerStatsNow() const override;
  std::shared_ptr<CharacterStats> characterOf(int index) const override;

  // ---- The world ----------------------------------------------------------
  // The managers beside this object, the player and the main interface.
  engine::Handle<MapManager> map;
  engine::Handle<Spawner> spw;
  engine::Handle<CameraOnload> camOnLoad;
  engine::Handle<canvasManager> canvas;
  // The player's controller as the player's own (none before the world is entered).
  PlayerControllerv4* getPlayer() const;
  // The maps where the player can come back to life.
  std::vector<std::int32_t> mapWithPlayerRespawn{15, 8, 9};
  // The current map is a town (outside events).
  bool isInCity = false;
  // The player is on an event map; flipped by the map loads that enter or leave one.
  bool inEventMap = false;
  // The running map event (a PlayerEvent bit), none 0.
  std::int32_t currentGameEvent = 0;
  // On an event map while a map event runs.
  bool isInEventMAP() const { return inEventMap && currentGameEvent != 0; }
  // Set once the first map stands; the map-loaded flag drops during every load.
  bool enteredGame = false;
  bool mapLoaded = false;

  // ---- The player's death and rebirth (everythingDatabasePlayerLife.cpp) ----
  // The death fall has already ended during the current death.
  bool playerRebornCheck = false;
  // The player starts dying: outside a running map event its playerDiedStart
  // is raised; a wait of kDeathWait seconds then ends the fall itself unless
  // it ended on its own.
  void playerStartDie();
  // The fall has ended: the player's record moves home (its inn map at that
  // map's respawn point) and, outside a running map event, the death note opens.
  void playerEndDie();
  // One frame later the current map loads again with the player at its respawn point.
  void teleportToSpwPoint();
  // Old age: the HUD is locked and the rebirth note opens.
  void enterReincarnation();
  static constexpr float kDeathWait = 3.5f;

  // During every load: the town flag for the map (a respawn map outside a
  // running map event) and the player's target kind (2 in a town, else 1).
  void setIsInCity(const MapObject& m);
  // The self-talk of a kind, a fresh copy.
  // A fresh copy of the self-talk of that kind.
  std::shared_ptr<TaskSelf> getTaskSelf(selfTaskType kind) const;
  // The task assets of data/tasks.
  std::shared_ptr<TaskAssets> tasks;
  // Tells of a fault the game goes on after: an error line, and the main
  // interface's error report with the context and the message.
  void ReportError(const std::string& error, const std::string& note) const;
  void ReportError(const std::exception& e, const std::string& note) const;
  // The player's progress in the main mission (everythingDatabaseMissions.cpp).
  int getCurrentMainMissionProgress() const;
  // Hands the tasks of the world's NPCs out again after a mission changed.
  void RedistributeTASKs();
  // The main line goes on after the mission handed in at the NPC.
  void nextMainMission(NpcControllerv4* npc, TaskMission* mission);
  // The nearest map with the facility (a mapFacilities bit), or -1; every
  // map with it, in index order.
  int getMapWithFacility(int facility) const;
  std::vector<int> getAllMapWithFacility(int facility) const;
  // The record of a character by its index (0 the player); none when unknown.
  std::shared_ptr<CharacterStats> getStats(int index) const;

  // ---- Entering the world (everythingDatabaseEnter.cpp) ----------------------
  // The stored templates of the player, the camera rig and the global
  // post-processing volume.
  static constexpr const char* kPlayerTemplate = "PLAYERCC";
  static constexpr const char* kCameraTemplate = "CAMERA";
  static constexpr const char* kVolumeTemplate = "GlobalVolume";
  static constexpr int kFrameRate = 80;
  // The waits of the way in: the wait after the pools stand before the
  // breakthrough check, and the step waitMapLoad looks at the map with.
  static constexpr float kBreakthroughCheckDelay = 10.0f;
  static constexpr float kMapLoadStep = 0.1f;
  // Enters the game with the save slot's folder ("save0".."save2") and, for
  // a new character, its creation data (none for a saved one): 80 frames a
  // second at time scale 1, the player (once), the camera rig, the global
  // volume, the HUD; then the save system creates the character or loads
  // the slot, and calls enterWorld back. `reborn` is not read: a rebirth
  // travels in the creation data.
  // The title's way in: the slot in use goes on from its save, or a new
  // character of drawn looks begins in it.
  void enterScene();
  void enterScene(const std::string& saveString, std::shared_ptr<playerInitData> d, bool reborn);
  // Creates the player from its template unless there is one; raises
  // playerReplaced every time.
  void CreatePlayerController();
  // The save system and the NPC manager wake, the guide target is cleared,
  // the player's map loads, the calendar goes on, the settings apply, the
  // tutorial starts and, 10 s after the pools and the dialogs stand, the
  // player is checked for a breakthrough.
  void enterWorld();
  // Loads the player's current map at its stored position; a map index no
  // map has sends the player to the starting map's start, with an error line.
  void loadWorld(bool eventChanged);
  // Handlers of the map changes.
  void enterLoadMap();
  void mapFullyLoaded();
  // Creates the camera rig once no old one is left; the interface draws
  // with the camera of its fourth child.
  engine::Routine initCam();
  // Runs the action once a map stands (looked at every 0.1 s), 0.1 s later.
  engine::Routine waitMapLoad(std::function<void()> a);
  // Waits for the pools and the dialogs, then 10 s, then the breakthrough check.
  engine::Routine waitForPool();
  engine::RoutineHandle poolWait;
  // The global post-processing volume, once made.
  engine::Handle<engine::GameObject> globalVolume;
  // The maps where the player comes back to life.
  const std::vector<std::int32_t>& getCityMap() const { return mapWithPlayerRespawn; }
  // A dead NPC's record goes to a random one of the respawn maps: its
  // current map changes and it moves from its old map's residents to the
  // new one's (everythingDatabaseNpcLife.cpp).
  void goBackToRespawnPoint(CharacterStats& s);
  // The running map event's task; none when no event runs.
  std::shared_ptr<TaskEvent> currentEventTask;

  // ---- Map events (everythingDatabaseEvents.cpp) ------------------------------
  // The referee of the running event, by character index (-1: none).
  std::int32_t currentRefereeIndex = -1;
  // Sets the running event (none 0): while one runs every exit of the map is
  // blocked; with none they open and MainMissionProgressMade is raised.
  void changeGameEvent(int e);
  // Starts event n (a PlayerEvent bit) for the task: an auction runs at
  // once and counts as held; any other locks the exits and readies a map of
  // its kind for the task, with the referee kept to answer afterwards.
  void SetUpEvent(int referee, std::shared_ptr<TaskEvent> taskEvent, int n);
  // One of the maps that host event n, drawn at random; none without one.
  std::shared_ptr<MapObject> setUpNextRound(int n) const;
  // Saves and takes the player onto the event map, at a spawn point of its people.
  void EnterEventMap(std::shared_ptr<MapObject> chosenM);
  // The round on the event map is over: the task learns the result, the
  // player goes back to the saved world, and the task shows the result.
  void endRound(bool isWin);
  // Brings the player back from the event map: the save written on the way
  // in is loaded again, and with it the world as it was.
  void cleanupEvent();
  // Ends the running event: it counts as held this year, the exits open,
  // the calendar runs, and the NPCs' tasks are dealt again. A second end
  // while no event runs does nothing.
  void endEvent(bool isAuction);
  // The referee of the running event answers the player with the event's talk.
  void refereeStart();
  // Event e was not yet held this year.
  bool isEventActivatable(int e) const;
  // Hands the task to the NPC of the current map with that index; the task
  // of the running event's kind goes as the running task itself.
  void distributeATask(std::shared_ptr<taskv2> t, int npcI, bool isLoadEvent, const eventData* d);
  // Deals the main missions: the player's held ones (the highest is the
  // progress) to their NPCs, else the current one to its giver when the giver
  // lives on this map, or straight to the player when it lives elsewhere.
  void distributingMainTask();

  // ---- The sky ------------------------------------------------------------
  // The tribulation beside this object.
  engine::Handle<SKYLAW> skylaw;
  // The weather templates by weatherState (sun, rain, night, cloud).
  std::vector<std::string> weatherPres;
  // The weatherState shown now, and its object in the current map.
  int currentWeather = 0;
  engine::Handle<engine::GameObject> currentWeatherOb;
  // How many locks hold the weather (0: unlocked). A tribulation locks it to
  // rain for its strikes; each lock is released once.
  int weatherForce = 0;
  // Raised when the player's object is replaced; the weather reads it again.
  engine::Event<> playerReplaced;
  // The stored "weather" (0 sun, 1 rain, 2 night, 3 cloud; 4 draws one: 8-10
  // sun, 4-7 cloud, 0-1 night, 2-3 rain), set unless the weather is locked.
  // Runs when a map stands and when the calendar turns the season.
  void changeWeather();
  // The weather a random draw of 0 to 10 gives.
  static int weatherOfDraw(int draw);
  // The same, as the handler of the map's and the calendar's events.
  void changeWeatherHandler() { changeWeather(); }
  // force 1: set and take a lock; 2: give back a lock and set once no lock
  // is left; 0: set only while unlocked; any other: drop every lock and set.
  void changeWeather(int weather, int force);
  // Gives back one lock without changing the sky (a test abandoned by a map change).
  void releaseWeatherLock();
  bool weatherLocked() const { return weatherForce > 0; }

  // The rotating number of generated team names, kept in "teamName", and
  // of the NPCs' opening questions ("askposindex", "asknegindex", "askintroindex").
  int teamNameIndex = 0;
  int askIndexPos = 0;
  int askIndexNegative = 0;
  int askIntroPos = 0;

  void awake() override;
  void onEnable() override;
  void start() override;
  void onDestroy() override;

  // Reads the setting flags from the stored preferences: "light" (on unless
  // 0) and "dmgpop", "drainpop", "reactpop", "criton", "dodgeon", "expon" (on
  // when 1); each defaults to on.
  void loadSettingFlags();

  // The look's sprite sheets and paths (getDressed, getFace, getHead and
  // their paths) are the services' own.

  // The current team-name number; unless `tmp`, the number then advances by
  // one modulo 20. Either way it is stored under "teamName".
  int getTeamIndex(bool tmp);

  // ---- Lookups of talk and text (everythingDatabaseLookups.cpp) -------------
  // The NPCs' small talk (data/npc/conversations.json).
  std::vector<npcConversation> positiveConversation;
  std::vector<npcConversation> negativeConversation;
  // The narration of each new realm the player reaches, index realm - 1
  // (data/ui/realmNarration.json).
  std::vector<Dialog> realmNarration;
  // The talks an NPC starts with the player, by npcStartTaskDataType, and the
  // NPCs' answer talks, by answer kind (npcInteractStartType). Empty entries
  // are kinds without a talk. Filled from data/tasks by the asset names below.
  std::vector<std::shared_ptr<TaskNpcStart>> npcStartTaskDatabase;
  std::vector<std::shared_ptr<taskv2>> npcStartAnswerTaskDatabase;
  static const std::vector<std::string>& npcStartTaskNames();
  static const std::vector<std::string>& npcStartAnswerNames();
  // Fills the two lists from the task assets; a missing or ill-made talk the
  // NPCs need, or a numbered line absent from the English tables of the
  // folder, is a fault naming it (everythingDatabaseTalks.cpp).
  std::vector<std::string> loadNpcTalks(const std::filesystem::path& contentFolder);
  // The numbered lines of the NPCs' talks in the table ("TASK" or "conversation").
  static std::vector<std::string> talkLineKeys(const std::string& table);

  // Keys of the NPCs' floating lines (table "noncanvasdialog"): the kind's
  // prefix and a number drawn below the kind's count.
  static std::string getIdleString();
  static std::string getfarmDialog();
  static std::string getpvpDialog();
  static std::string getpkDialog();
  static std::string getTeamFightString();
  static std::string getfleetrecover();
  static std::string getCultivate();
  // With even odds an idle line, else a "findatk" line.
  static std::string getfindatk();
  // The lines of a random talk: a negative one when `negative`, else a
  // positive one; none when the list is empty.
  std::vector<std::string> getNpcConversation(bool negative) const;

  // The kinds of talk an NPC with these points toward the player may start,
  // in the order ask, intro, pvp, pk, foritem.
  static std::vector<npcStartTaskDataType> npcStartCandidates(int points, bool inCity);
  // The talk the NPC starts with the player: a kind drawn among the
  // candidates, a fresh copy of its template prepared for the two and their
  // relationship. None when that kind has no template.
  std::shared_ptr<TaskNpcStart> getNpcStartTaskv2(CharacterStats& npc, CharacterStats& player);
  std::shared_ptr<TaskNpcStart> getNpcStartTaskv2(CharacterControllerv1& npc, CharacterControllerv1& player);
  // The answer talk of that kind, and the template of an NPC-started kind;
  // none past the end.
  std::shared_ptr<taskv2> getNpcStartTask(int answerKind) const;
  std::shared_ptr<TaskNpcStart> getNpcStartTask(npcStartTaskDataType kind) const;

  // A team-name number drawn from 0 to 19.
  static int getRandomTeamIndex();
  // The player's team name; empty without a player.
  std::string getPlayerTeamName() const;
  // The rotating numbers of the NPCs' opening questions: each gives its
  // current value, then advances modulo its count and is stored at once
  // ("askposindex", "askintroindex", "asknegindex").
  int getAskPosIndex();
  int getaskIntroIndex();
  int getAskNeIndex();

  static std::vector<engine::Color> defaultSwordColors();

 private:
  // Takes back the handlers that start-up subscribed.
  void unsubscribeStartup();
};
