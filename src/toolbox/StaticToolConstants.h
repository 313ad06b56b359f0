#pragma once
// The game's built-in tuning: switches, attribute caps, growth tables, ages,
// prices, slot counts, story gates, relationship thresholds, dialog variant
// counts, timings and positions. Everything here is fixed for the run except
// the few run-time statics at the end, which `resetRunState` puts back to
// their starting values.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

enum class attributeCate : std::int32_t;

// Whether loading a slot reads the local save file.
enum class PlayMode : std::int32_t { Offline = 0, Online = 1 };

namespace StaticTool {

// ---- Switches -------------------------------------------------------------

// When true, save files are written and read without the cipher layer. The
// encryption migration turns it on at start-up.
inline bool OverrideEncryption = false;
inline constexpr ::PlayMode PlayMode = ::PlayMode::Offline;
// Developer switches; the developer report flags any that differs from these.
inline constexpr bool noEventCoolDown = false;
inline constexpr bool missionAutoComplete = false;
// When false the calendar does not move (a developer may turn it off for a run).
inline bool timePassing = true;
// When true each rain and snow sky carries a bar of sliders for its
// intensities, shown and hidden with the key H.
inline bool weatherSettingsBar = false;
// When true the key 9 turns every NPC of the map to side 1 with the player as
// its target.
inline bool npcTurnKey = false;
inline constexpr std::int64_t initGold = 0;
inline constexpr std::int64_t initGold1 = 0;
inline constexpr int initDao = 0;

// ---- Attribute caps ---------------------------------------------------------

inline constexpr float spdLimit = 750;
inline constexpr float critLimit = 250;
inline constexpr float critRLimit = 200;
inline constexpr float hitLimit = 200;
inline constexpr float dodgeLimit = 140;
inline constexpr float atkcoolLimit = 90;

// ---- Value of a category an attribute set does not hold ---------------------

inline constexpr int defaultAttributeCount = 33;
// By category value: 3, except atkcooldown (21), critresist (22),
// critdmgresist (23), drain (24), bratio (31) and bduration (32), which are 0.
inline constexpr std::array<float, defaultAttributeCount> defaultAttributeValues = {
    3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3,  // strength .. atkspd
    3, 3, 3, 3,                                         // critrate .. dodgerate
    0, 0, 0, 0,                                         // atkcooldown, critresist, critdmgresist, drain
    3, 3, 3, 3, 3, 3,                                   // endStats .. range
    0, 0,                                               // bratio, bduration
};
// The value for one category; 0 for a value outside the enumeration.
float defaultAttribute(attributeCate category);

// ---- Pet base attributes, by innate tier 0..4 -------------------------------

inline constexpr std::array<float, 5> petMinBaseAt = {20, 60, 220, 700, 1400};
inline constexpr std::array<float, 5> petMaxBaseAt = {50, 200, 500, 1200, 2500};

// ---- How base attributes feed derived ones ----------------------------------

inline constexpr float strToAtk = 3;
inline constexpr float strToCritDmg = 0.005f;
inline constexpr float agToAtkspd = 0.1f;
inline constexpr float agToSpd = 0.0012f;
inline constexpr float agTodod = 0.001f;
inline constexpr float enToHp = 10;
inline constexpr float enToDef = 1;
inline constexpr float enToHpRec = 0.2f;
inline constexpr float enToResist = 0.2f;
inline constexpr float hitToCultivateSpd = 2;
inline constexpr float hitToCritRate = 0.001f;
inline constexpr float hitToCritDmg = 0.002f;
inline constexpr float hitToAtk = 1;
inline constexpr float acToHitRate = 0.001f;
inline constexpr float acToCritresit = 0.001f;
inline constexpr float acToReact = 1;
inline constexpr float spiToKi = 10;
inline constexpr float spiToKiRec = 0.2f;
inline constexpr float spiToCoolDown = 0.002f;

// ---- Innate tier 0..4: growth of hp, ki, atk, def and cultivation speed -----

inline constexpr std::array<float, 5> InnateRatio = {1, 1.2f, 1.5f, 1.8f, 2.2f};

// ---- Growth by level bracket (level div 20) ---------------------------------

inline constexpr std::array<float, 10> ArateLevel = {1, 2, 4.5f, 9, 22, 55, 80, 130, 250, 520};
inline constexpr std::array<float, 10> HrateLevel = {2, 2.8f, 7, 15, 40, 60, 80, 120, 300, 500};
inline constexpr std::array<float, 10> DrateLevel = {2, 4, 9, 14, 22, 34, 50, 70, 95, 120};
inline constexpr std::array<float, 10> KrateLevel = {2, 3, 9, 20, 45, 120, 180, 250, 800, 2000};
inline constexpr std::array<float, 10> ArateEnemyLevel = {1.3f, 2.5f, 4.5f, 12, 25, 40, 65, 90, 180, 320};
inline constexpr std::array<float, 10> HrateEnemyLevel = {2, 20, 85, 300, 1500, 1850, 2450, 3550, 5000, 6500};
inline constexpr std::array<float, 10> DrateEnemyLevel = {2, 10, 15, 30, 300, 800, 2000, 5500, 10000, 200000};
inline constexpr std::array<float, 8> innateRatioEnemy = {0.75f, 1.3f, 1.7f, 2.2f, 2.7f, 3.3f, 3.7f, 4.5f};
inline constexpr std::array<float, 8> innateRatioObelisk = {4, 5, 6, 7, 7.6f, 8, 8.6f, 9.2f};
inline constexpr std::array<float, 9> toBossHp = {5, 5.2f, 5.5f, 5.7f, 6, 7.2f, 7.5f, 8, 9};
inline constexpr std::array<float, 9> toBossAtk = {1.4f, 1.5f, 1.65f, 1.9f, 2.3f, 2.8f, 3.1f, 3.3f, 3.7f};
inline constexpr std::array<float, 9> toBossDef = {10, 20, 30, 50, 100, 120, 300, 800, 2000};

// ---- Defence root: damage taken is 1 / d^(1 / defRoot[k]) ------------------

inline constexpr std::array<float, 9> defRoot = {60, 55, 50, 45, 40, 35, 30, 25, 20};

// ---- Levels and life --------------------------------------------------------

inline constexpr int maxLv = 139;
inline constexpr int maxItemLv = 80;
// Lifespan added by each completed ten levels.
inline constexpr std::array<std::int64_t, 16> ageLimit = {20,   60,   100,  200,  300,  500,  600,  800,
                                                          1000, 1500, 1800, 2400, 3500, 4400, 5200, 6000};
inline constexpr std::array<int, 4> lvToLearnSkill = {20, 40, 60, 80};

// ---- Prices and currencies --------------------------------------------------

// Gold price of a cosmetic change of gender, eyes, hair and accessory. A
// gender change costs all four.
inline constexpr std::array<std::int64_t, 4> surgeryPrice = {500000, 5000, 200000, 100000};
inline constexpr std::int64_t refreshGold1 = 1;
inline constexpr int rebornGold1 = 2;

// ---- Slots and group sizes --------------------------------------------------

inline constexpr int equipedActiveSkillNum = 4;
inline constexpr int equipedNormalSkillNum = 2;
inline constexpr int equipedPassiveSkillNum = 8;
inline constexpr int equipedItemNum = 4;
inline constexpr int equipedEquipmentNum = 6;
inline constexpr int maxTeamCount = 4;
inline constexpr int defaultInvSlot = 50;
inline constexpr int defaultTaskSlot = 15;
inline constexpr int clothCount = 5;

// ---- Main-mission progress that unlocks a movement ability ------------------

inline constexpr int cultivateMission = 18;
inline constexpr int flyMission = 24;
inline constexpr int walkonWaterMission = 30;
inline constexpr int remoteMission = 41;
inline constexpr int jumpM0 = 20;
inline constexpr int jumpM1 = 32;
inline constexpr int jumpM2 = 46;

// ---- Relationship thresholds (points between an NPC and the player) ---------

inline constexpr int teamup = 60;
inline constexpr int pvp = 20;
inline constexpr int pk = -70;
inline constexpr int itemAskWarn = -30;
inline constexpr int negAsk = 50;
inline constexpr int stealFromRelativePoint = 50;
inline constexpr int pvpForFunPoint = 2;

// ---- Numbers of localized variants of each kind of NPC line -----------------

inline constexpr int introAskCount = 23;
inline constexpr int positiveAskCount = 12;
inline constexpr int negativeAskCount = 8;
inline constexpr int idleSpamCount = 8;
inline constexpr int farmSpamCount = 3;
inline constexpr int pvpSpamCount = 2;
inline constexpr int pkSpamCount = 2;
inline constexpr int teamSpamCount = 2;
inline constexpr int fleetSpamCount = 2;
inline constexpr int cultivateSpamCount = 2;
inline constexpr int findatkSpamCount = 1;

// ---- Timings, sizes and sound -----------------------------------------------

inline constexpr float enemyRespawnCooldown = 5;
inline constexpr float skillPopupsDuration = 1.2f;
inline constexpr float commandPopupsDuration = 1.2f;
inline constexpr int combatSize = 8;
inline constexpr int normalDmg = 6;
inline constexpr float charAudioVolumeRatio = 0.6f;
inline constexpr float sfxAudioVolumeRatio = 1;
// The tutorial sections a new player character still has to see: 0 to 30.
inline constexpr std::array<int, 31> tutorialSection = [] {
  std::array<int, 31> sections{};
  for (int n = 0; n < 31; ++n) sections[n] = n;
  return sections;
}();

// ---- Offsets of summoned sprites and swords around their owner --------------

inline constexpr std::array<engine::Vec3, 16> accompanyPos = {{
    {-1.65f, 0, 0}, {0.15f, 0, 0},    {-0.75f, 0.9f, 0},  {-0.75f, -0.9f, 0},
    {-0.3f, -0.45f, 0}, {-1.2f, -0.45f, 0}, {-1.2f, 0.45f, 0}, {-0.3f, 0.45f, 0},
    {-1, 0, 0},     {0, 0, 0},        {-0.5f, 0.45f, 0},  {-0.5f, -0.45f, 0},
    {-0.2f, -0.2f, 0}, {-1.3f, -0.2f, 0}, {1.2f, 0.45f, 0}, {-0.1f, 0.8f, 0},
}};

// ---- Equipment roll base, by item rank 0..3 ---------------------------------

inline constexpr std::array<float, 4> baseN = {0.1f, 0.2f, 0.3f, 0.4f};

// ---- Older tuning values that nothing reads any more -----------------------

inline constexpr bool isCheatOn = false;
inline constexpr bool isTestingGamePlay = true;
inline constexpr bool fixerror = false;
inline constexpr int testName = 0;
inline constexpr float subMissionExpRatio = 1.2f;
inline constexpr float mainMissionExpRatio = 1.5f;
inline constexpr int detailSize = 10;
inline constexpr float potionCoolDown = 0;
inline constexpr float enemyCoolDown = 2.125f;
inline constexpr int bodyScount = 30;
inline constexpr int legScount = 11;
inline constexpr int swordScount = 23;
inline constexpr int lvCount = 5;
inline constexpr int rankCount = 4;
inline constexpr float atkspeedDelta = 0.5f;
inline constexpr float billhpinit = 20;
inline constexpr float billkiinit = 30;
inline constexpr float billexpinit = 10;

// ---- Run-time state ---------------------------------------------------------

// The next free pair of duel side numbers (see getPvpControllerType).
inline int pvpControllerTyp = 3;
// Drawing orders of an NPC's four sprite layers, from these at every map load.
inline constexpr std::array<int, 4> initialLayers = {212, 214, 216, 299};
inline std::vector<int> currentLayers(initialLayers.begin(), initialLayers.end());
// Centre and half extents of the current map's camera-restraint shape.
inline engine::Vec3 mapCenter{};
inline engine::Vec2 mapExtend{};
// Full width and height of the camera view; the height is the longest attack range.
inline engine::Vec2 camBounds{};

// Puts every run-time static back to its value at the start of a run.
void resetRunState();

// ---- Small readers of the tables ------------------------------------------

// The level bracket of the growth tables: level div 20.
constexpr int levelBracket(int lv) { return lv / 20; }

// The entry at `index`, clamped to the table: a level or tier past the end
// reads the last entry, below zero the first.
template <typename T, std::size_t N>
constexpr T tableAt(const std::array<T, N>& table, int index) {
  if (index < 0) return table.front();
  if (static_cast<std::size_t>(index) >= N) return table.back();
  return table[static_cast<std::size_t>(index)];
}

}  // namespace StaticTool
