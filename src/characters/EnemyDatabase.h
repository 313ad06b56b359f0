#pragma once
// The table of every monster kind, in table order: a kind's index is its
// identity for the maps, the missions and the pets. It sits beside the
// central game object and registers itself there when it wakes.

#include <vector>

#include "characters/enemyData.h"
#include "engine/core/Component.h"

class EnemyDatabase : public engine::Component {
 public:
  std::vector<enemyData> database;

  // The table beside the central game object, or null.
  static EnemyDatabase* current();

  const std::vector<enemyData>& getDatabase() const { return database; }
  // The kind at that index; null, with an error line, outside the table.
  const enemyData* getEnemyData(int index) const;

  void awake() override;
  void onDestroy() override;
};
