#pragma once
// The map's monsters until the map population takes them over: the enemy
// points under a map's "ENEMY" object become monsters of the kinds its
// record lists, each readied from its record on the map's first frame, and a
// killed one stands again at its starting point 5 s after its death.
//
// Enemy point properties: "mapIndex" (the entry of the map's enemy list) and
// "leftbound", "rightbound" (the ends of its patrol stretch, in tiles from
// the map's left edge; 6 either side of the point when absent).

#include <memory>
#include <optional>
#include <vector>

#include "characters/enemyData.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}
class EnemyControllerv3;
class EnemyDatabase;
class Things;

namespace enemyPopulation {

inline constexpr float kDefaultPatrol = 6.0f;
// The map whose monsters stand already.
inline constexpr const char* kCourtName = "atrainingcourt";

// Sits on "ENEMY": the map's linked records and the rebirth queue.
class mapEnemies : public engine::Component {
 public:
  struct waiting {
    engine::Handle<EnemyControllerv3> enemy;
    float left = 0.0f;
  };
  // The map's enemy list, each entry completed from the enemy table.
  std::vector<enemyData> records;
  std::vector<waiting> queue;

  void start() override;
  void update() override;
  // Readies every monster under this object from its record.
  void readyAll();
  // The monster comes back after the respawn time.
  void addEnemy(EnemyControllerv3& enemy);
  const enemyData* recordOf(int mapIndex) const;
};

// A map record completed from the table record of the same name (its
// animations, skills, loot, picture and the table's index); the map's level
// and boss flag stay. None when the table has no such kind.
std::optional<enemyData> linked(const enemyData& mapRecord, const EnemyDatabase& table);
// Makes every enemy point under `parent` a monster of the map's list.
void dress(engine::GameObject& parent, const std::vector<enemyData>& mapList);
// A monster's death is booked: a map monster is queued to come back, and
// the loot rolled from its record is the answer (none for nothing).
std::shared_ptr<Things> bookKill(EnemyControllerv3& enemy);

}  // namespace enemyPopulation
