#pragma once
// The enemy table: every monster kind's record in table order, and the
// monsters' skill templates by name. It lives on the central object and is
// reached as everythingDatabase::i->enemyDatabase; its content comes from
// data/enemies/ (see EnemyContent.h) and nothing adds or removes records
// later.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/enemyData.h"
#include "engine/core/Component.h"

namespace engine {
class AnimatorOverrideController;
}
class ItemDatabase;
class thingIdentity;

class EnemyDatabase : public engine::Component {
 public:
  // The skill an enemy whose kind has none gets a copy of.
  static constexpr const char* defaultSkillPath = "ENEMY/0.0.1/toTarget";

  std::vector<enemyData> database;
  std::map<std::string, std::shared_ptr<eSkill>> skillTemplates;

  // The table beside the central game object, or null.
  static EnemyDatabase* current();

  void awake() override;
  void onDestroy() override;

  // Reads the table and the skill templates from the content folder, with
  // the drops' materials from `items`. On a fault (logged) both stay empty;
  // the faults are returned.
  std::vector<std::string> load(const ItemDatabase& items, const std::filesystem::path& contentFolder);

  const std::vector<enemyData>& getDatabase() const { return database; }
  // The first record with this very animation set.
  const enemyData* getEnemyData(const std::shared_ptr<engine::AnimatorOverrideController>& set) const;
  // The first record with this name key.
  const enemyData* getEnemyData(const std::string& name) const;
  const enemyData* getEnemyData(const char* name) const { return getEnemyData(std::string(name)); }
  // The record at the index; none, with an error line, outside the table
  // (saved pets name their kind by index, and a save may outlive a kind).
  const enemyData* getEnemyData(int index) const;
  // The first kind that drops the material of that identity.
  const enemyData* getEnemyData(const thingIdentity& material) const;
  // Every record with this animation set lives on the map too.
  void addMapToEnemyData(int mapIndex, const std::shared_ptr<engine::AnimatorOverrideController>& set);
  // A fresh copy of the named skill template; none when unknown.
  std::shared_ptr<eSkill> getSkill(const std::string& name) const;
  // A fresh copy of the default skill.
  std::shared_ptr<eSkill> getDefaultSkill() const { return getSkill(defaultSkillPath); }
};
