/*
 * Registers the enemy table with the central object, fills it from the content folder and answers
 * lookups by animation set, name, index or dropped material. The lookups return pointers into the
 * record vector, with null for no match, so a pointer must not be kept across another load. Skills
 * are handed out as clones, not as the stored templates.
 */
#include "characters/EnemyDatabase.h"

#include <algorithm>
#include <string>

#include "characters/EnemyContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/everythingDatabase.h"
#include "model/Things.h"
#include "model/thingIdentity.h"
#include "skills/eSkill.h"

// The registered link is tried first; searching the central object's components covers calls made
// before awake has set that link.
EnemyDatabase* EnemyDatabase::current() {
  everythingDatabase* central = everythingDatabase::i;
  if (!central) return nullptr;
  if (EnemyDatabase* table = central->enemyDatabase.get()) return table;
  return central->gameObject().get<EnemyDatabase>();
}

void EnemyDatabase::awake() {
  if (auto* central = gameObject().get<everythingDatabase>()) central->enemyDatabase = this;
}

void EnemyDatabase::onDestroy() {
  // The link is cleared only while it still points here, so a table destroyed late can't unhook
  // another that took its place.
  if (everythingDatabase::i && everythingDatabase::i->enemyDatabase.get() == this)
    everythingDatabase::i->enemyDatabase.reset();
}

std::vector<std::string> EnemyDatabase::load(const ItemDatabase& items, const std::filesystem::path& contentFolder) {
  std::vector<std::string> faults;
  enemyContent::table t = enemyContent::load(items, contentFolder, &faults);
  database = std::move(t.kinds);
  skillTemplates = std::move(t.skills);
  return faults;
}

const enemyData* EnemyDatabase::getEnemyData(const std::shared_ptr<engine::AnimatorOverrideController>& set) const {
  if (!set) return nullptr;
  const auto found = std::find_if(database.begin(), database.end(), [&](const enemyData& d) { return d.animator == set; });
  return found == database.end() ? nullptr : &*found;
}

const enemyData* EnemyDatabase::getEnemyData(const std::string& name) const {
  const auto found =
      std::find_if(database.begin(), database.end(), [&](const enemyData& d) { return d.enemyName == name; });
  return found == database.end() ? nullptr : &*found;
}

const enemyData* EnemyDatabase::getEnemyData(int index) const {
  if (index < 0 || index >= static_cast<int>(database.size())) {
    engine::Log::error("no enemy kind " + std::to_string(index) + " in a table of " + std::to_string(database.size()));
    return nullptr;
  }
  return &database[static_cast<size_t>(index)];
}

// Kinds that drop nothing, or whose item has no identity, are passed over.
const enemyData* EnemyDatabase::getEnemyData(const thingIdentity& material) const {
  const auto found = std::find_if(database.begin(), database.end(), [&](const enemyData& d) {
    const MaterialItem* item = d.dropItem();
    return item && item->getIdentity() && item->getIdentity()->Equals(&material);
  });
  return found == database.end() ? nullptr : &*found;
}

// A null set matches no record, not even one without an animator. A map already listed is not
// added twice, so repeated calls are harmless.
void EnemyDatabase::addMapToEnemyData(int mapIndex, const std::shared_ptr<engine::AnimatorOverrideController>& set) {
  for (enemyData& d : database) {
    if (!set || d.animator != set) continue;
    if (!d.location) d.location.emplace();
    if (std::find(d.location->begin(), d.location->end(), mapIndex) == d.location->end())
      d.location->push_back(mapIndex);
  }
}

std::shared_ptr<eSkill> EnemyDatabase::getSkill(const std::string& name) const {
  const auto found = skillTemplates.find(name);
  return found == skillTemplates.end() || !found->second ? nullptr : found->second->clone();
}
