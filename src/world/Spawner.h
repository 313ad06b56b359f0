#pragma once
// Fills a freshly loaded map with its people and readies its monsters. The
// map manager starts it near the end of every load (`spawnAllNpc`). It
// creates an NPC from the NPC template under "ALLY" for every resident of the
// map (or every participant of a running event), places them at the spawn
// points under "ALLYSPAWNPOINTS" in turn (at the map's respawn point when it
// has none), pairs the NPCs the scene carries under "NPC" with the map's
// `npcAlly` list, hands everyone their records and registers them with the
// NPC manager. The monsters stand under "ENEMY": each points at an entry of
// the map's enemy list by its `mapIndex`; they are sorted into common
// enemies and bosses (a name holding "boss" in any case), set up from their
// entry and put at their start points. A killed common enemy is queued on the
// respawn queue beside it (spawnEnemy) and comes back 5 s later.
//
// A named object the map lacks is waited for kLookupTimeout seconds, then
// reported and done without; a monster whose `mapIndex` lies outside the
// list stays inactive with an error line.

#include <memory>
#include <string>
#include <vector>

#include "model/enemyData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class CharacterControllerv1;
class EnemyControllerv3;
class MapEventManager;
class MapObject;
class Things;
class spawnEnemy;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class Spawner : public engine::Component {
 public:
  static constexpr float kLookupTimeout = 5.0f;
  static constexpr float kEnemyDelay = 0.1f;
  static constexpr const char* kTrainingCourt = "atrainingcourt";
  // The training court's monsters stand at the player's level or up to this far below it.
  static constexpr int kCourtLevelBelow = 2;
  static constexpr int kCourtLevelAbove = 0;
  // The player's level the court's loot follows at most.
  static constexpr int kCourtDropLevelCap = 80;

  // Start positions of the map's monsters, in child order.
  std::vector<engine::Vec3> ePos;
  // "ALLY", "ENEMY" and "ALLYSPAWNPOINTS" of the current map.
  engine::Handle<engine::GameObject> Areside;
  engine::Handle<engine::GameObject> EspawnPointsParent;
  engine::Handle<engine::GameObject> AspawnPointsParent;
  // The respawn queue on the same object.
  engine::Handle<::spawnEnemy> spawn;
  // The records the monsters' `mapIndex` points into: the map's enemy list,
  // or an obelisk's while its rounds run.
  std::vector<enemyData> enemyDataL;
  engine::Handle<MapEventManager> mapEM;
  // Raised once the map's people and monsters are ready.
  engine::Event<> allyLoaded;
  // The common monsters and the bosses of the map.
  std::vector<engine::Handle<engine::GameObject>> enemyL;
  std::vector<engine::Handle<engine::GameObject>> bossL;
  // The characters created or bound by the last population, in index order,
  // with their character indices.
  std::vector<engine::Handle<CharacterControllerv1>> spawnedNpc;
  std::vector<int> spawnedIndex;

  // Starts the population of the map now standing (once per load).
  void spawnAllNpc();
  // The monster died (or was caught): a common one is queued for rebirth, an
  // obelisk's leaves its list. Returns its loot, or none.
  std::shared_ptr<Things> getKilledEnemyIndex(EnemyControllerv3& enemy);
  // The kill booked with the central object's spawner; a monster outside
  // any map population (no spawner) rolls its loot from its own record.
  static std::shared_ptr<Things> bookKill(EnemyControllerv3& enemy);
  // A random common monster (boss) that stands active in the map, or none.
  engine::Transform* getActiveEnemyTarget() const;
  engine::Transform* getActiveBossTarget() const;
  // Forgets the monsters and their records (the end of an obelisk round).
  void resetEnemyList();
  // Brings the monster back now.
  void spawnEnemy(EnemyControllerv3& enemy);
  // Moves that child of "ENEMY".
  void setFixedSpwPoint(int childIndex, engine::Vec3 position);
  // True while the population of a map is under way.
  bool isPopulating() const { return population_.running(); }

  // The training court's monster levels for a player of that level: the
  // level plus a draw of -2 to 3, kept within 1 and the top level.
  static int courtLevel(int playerLevel, int draw);

  void awake() override;
  void onEnable() override;
  void onDisable() override;

 private:
  engine::Routine SpawnEnemyStart();
  engine::Routine lookUp(std::string name, engine::Handle<engine::GameObject>* found);
  std::vector<CharacterControllerv1*> createPeople(MapObject& map, std::vector<int>& indices);
  CharacterControllerv1* createNpc(int index, const std::string& name, engine::Vec3 at);
  engine::Vec3 spawnPoint(int k, const MapObject& map) const;
  void registerPeople(std::vector<CharacterControllerv1*> people);
  void readyEnemies(MapObject& map);
  void readyEnemy(EnemyControllerv3& enemy, const std::string& mapFile);
  void levelTrainingCourt(MapObject& map) const;
  void mapChangeStarts();

  engine::RoutineHandle population_;
};
