// The map's characters take their records when the map's people are
// created, and the saved teams whose leaders are on the map come together.

#include <algorithm>
#include <exception>
#include <set>
#include <string>

#include "actors/CharacterControllerv1.h"
#include "characters/PlayerControllerv4.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "game/SaveLoadSystem.h"
#include "game/everythingDatabase.h"
#include "model/CharacterStats.h"
#include "npc/NpcManager.h"
#include "npc/NpcTemplate.h"
#include "npc/Team.h"
#include "ui/canvasManager.h"
#include "world/MapManager.h"
#include "world/MapObject.h"
#include "world/Spawner.h"

namespace {

// A new ally from the NPC template under the spawner's "ALLY", bound to the
// record: standing on the point `at` (a spawn point), or with its body at
// `at` when `bodyAt` (beside another character). None with an error line.
CharacterControllerv1* createAlly(const std::shared_ptr<CharacterStats>& record, engine::Vec3 at,
                                  const std::string& name, bool bodyAt = false) {
  everythingDatabase* db = everythingDatabase::i;
  Spawner* spawner = db ? db->spw.get() : nullptr;
  // Without a spawner the object is made with no parent. An object that comes without a character
  // controller counts as a failure as well.
  engine::GameObject* object =
      engine::TemplateRegistry::shared().instantiate(npcTemplate::kTemplate, spawner ? spawner->Areside.get() : nullptr);
  auto* npc = object ? object->get<CharacterControllerv1>() : nullptr;
  if (!npc) {
    engine::Log::error("The NPC template could not be made for the team member " + std::to_string(record->index));
    return nullptr;
  }
  object->name = name;
  npc->enterMapInit(at);
  // Binding the record puts a moving NPC at its spawn point: a member made
  // beside its leader is placed after it.
  npc->SetStats(record);
  object->transform().setPosition(bodyAt ? at : npc->spawnPoint);
  // Activated last, when name, record and position are set.
  npc->gameObject().setActive(true);
  return npc;
}

// A uniform child of the spawner's spawn points, else the current map's respawn point.
engine::Vec3 randomSpawnPoint() {
  everythingDatabase* db = everythingDatabase::i;
  const Spawner* spawner = db ? db->spw.get() : nullptr;
  engine::GameObject* points = spawner ? spawner->AspawnPointsParent.get() : nullptr;
  // The count is checked first so that the draw has something to choose from; 4 children give an
  // index from 0 to 3.
  if (points && points->childCount() > 0)
    return points->child(engine::Random::shared().range(0, points->childCount()))->transform().position();
  MapManager* maps = db ? db->map.get() : nullptr;
  const auto current = maps ? maps->getCurrentMap() : nullptr;
  if (!current) return {};
  return {current->respawnPoint[0], current->respawnPoint[1], current->respawnPoint[2]};
}

// Gives -1 both for no controller and for a controller without a record, so callers can compare
// the result without checking first.
std::int32_t indexOf(CharacterControllerv1* c) {
  const CharacterStats* stats = c ? c->getAttachedStats() : nullptr;
  return stats ? stats->index : -1;
}

}  // namespace

std::vector<CharacterControllerv1*> SaveLoadSystem::loadListNpcStats(
    const std::vector<int>& indices, const std::vector<CharacterControllerv1*>& controllers) {
  // Stays false through the binding and the team set-up, and turns true just before the return.
  fullyLoaded = false;
  everythingDatabase* db = everythingDatabase::i;
  NpcManager* manager = NpcManager::current();
  const bool eventMap = db && db->inEventMap;
  MapManager* maps = db ? db->map.get() : nullptr;
  const auto current = maps ? maps->getCurrentMap() : nullptr;
  // The player leaves the old team here and gets one again only through loadTeam, so on an event
  // map this call leaves the player without a team.
  if (PlayerControllerv4* p = db ? db->getPlayer() : nullptr) p->setTeam(nullptr);
  if (manager) {
    // teamInMap is built anew from teamTable, whose key is the leader's number. The player's team,
    // key 0, goes in first, and the order counts: loadTeam leaves a member named by two teams with
    // the earlier one.
    manager->teamInMap.clear();
    if (manager->teamTable)
      if (const auto own = manager->teamTable->find(0); own != manager->teamTable->end())
        manager->teamInMap.push_back(own->second);
  }

  // Copies, because loadTeam appends the members it creates to both lists while the arguments stay
  // as the caller gave them.
  std::vector<int> boundIndices = indices;
  std::vector<CharacterControllerv1*> bound = controllers;
  const size_t count = std::min(indices.size(), controllers.size());
  for (size_t k = 0; k < count; ++k) {
    CharacterControllerv1* character = controllers[k];
    // A missing controller is passed over without shifting the pairs: place k of one list still
    // belongs to place k of the other.
    if (!character) continue;
    std::shared_ptr<CharacterStats> record = manager ? manager->getChar(indices[k]) : nullptr;
    // A character without an NPC record is reported and not activated here, and no team of its
    // number is collected.
    if (!record || !record->isNpc) {
      engine::Log::error("No record for the character " + std::to_string(indices[k]) + " of \"" +
                         character->gameObject().name + "\"");
      continue;
    }
    if (manager && manager->teamTable)
      if (const auto led = manager->teamTable->find(record->index); led != manager->teamTable->end())
        manager->teamInMap.push_back(led->second);
    character->SetStats(record);
    if (current) record->currentMap = current->index;
    character->setTeam(nullptr);
    // A character waits inactive for its record.
    character->gameObject().setActive(true);
  }
  // loadTeam comes after the loop because it needs the records bound and teamInMap filled for the
  // whole map.
  if (!eventMap) loadTeam(boundIndices, bound);
  fullyLoaded = true;
  return bound;
}

void SaveLoadSystem::loadTeam(std::vector<int>& indices, std::vector<CharacterControllerv1*>& controllers) {
  everythingDatabase* db = everythingDatabase::i;
  NpcManager* manager = NpcManager::current();
  if (!manager) return;
  // An exception is reported and not passed on, so loadListNpcStats still reaches the line that
  // sets fullyLoaded again.
  try {
    if (indices.size() != controllers.size()) engine::Log::error("Team set-up: " + std::to_string(indices.size()) + " character numbers for " +
                         std::to_string(controllers.size()) + " characters on the map; the extra ones are left out");
    // The count is taken once, so controllerOf searches only the characters that were on the map
    // at the start; of two with the same number the first is found.
    const size_t count = std::min(indices.size(), controllers.size());
    const auto controllerOf = [&](int index) -> CharacterControllerv1* {
      for (size_t k = 0; k < count; ++k)
        if (indices[k] == index) return controllers[k];
      return nullptr;
    };
    // Created members are held here and join the lists after the loop, so controllerOf does not
    // find them. `seen` is what stops a later team from creating the same member again.
    std::vector<CharacterControllerv1*> created;
    std::vector<std::int32_t> corrupted;
    std::set<std::int32_t> seen;
    for (teamData& record : manager->teamInMap) {
      // A team without members is passed over but stays in teamInMap.
      if (record.teamMem.empty()) continue;
      std::set<std::int32_t> own;
      std::vector<std::int32_t> members;
      // Keeps the first mention of each member not yet taken by an earlier team. With team 0
      // holding 5, 7, 7 and team 12 holding 7, 9, the first keeps 5, 7 and the second only 9.
      for (std::int32_t m : record.teamMem)
        if (own.insert(m).second && !seen.count(m)) members.push_back(m);
      record.teamMem = members;
      seen.insert(members.begin(), members.end());
      // The leader counts as taken too, so no later team can list that character as a member.
      seen.insert(record.leader);

      // Leader 0 is the player, who comes from the central object and not from the map's list.
      CharacterControllerv1* leader = record.leader == 0 ? (db ? db->getPlayer() : nullptr) : controllerOf(record.leader);
      if (!leader) {
        corrupted.push_back(record.leader);
        continue;
      }
      std::vector<CharacterControllerv1*> team;
      for (std::int32_t m : members) {
        if (CharacterControllerv1* present = controllerOf(m)) {
          team.push_back(present);
          continue;
        }
        const std::shared_ptr<CharacterStats> stats = manager->getChar(m);
        // A member without a record, or one whose ally cannot be made, is left out, and the team
        // forms with the others.
        if (!stats) continue;
        CharacterControllerv1* made = createAlly(stats, randomSpawnPoint(), stats->characterName);
        if (!made) continue;
        created.push_back(made);
        team.push_back(made);
      }
      Team::create(*leader, std::vector<Controller2D*>(team.begin(), team.end()), record.teamNameIndex);
    }
    if (!corrupted.empty()) {
      engine::Log::error("Saved teams whose leader is not on the map were dropped: " + std::to_string(corrupted.size()));
      // The dropped teams are collected first and removed here, since erasing inside the loop over
      // teamInMap would invalidate its iterators. They leave teamTable as well, so the next map
      // entry does not pick them up again.
      std::erase_if(manager->teamInMap, [&corrupted](const teamData& t) {
        return std::find(corrupted.begin(), corrupted.end(), t.leader) != corrupted.end();
      });
      if (manager->teamTable)
        for (std::int32_t leader : corrupted) manager->teamTable->erase(leader);
    }
    if (canvasManager* ui = db ? db->canvas.get() : nullptr) {
      // The interface was reached through db, so db is not null here. A player without a team
      // passes null.
      const PlayerControllerv4* p = db->getPlayer();
      ui->updateTeamMem(p ? p->team.get() : nullptr);
    }
    // Both lists grow by the same entries in the same order. The number comes from the record that
    // createAlly bound.
    for (CharacterControllerv1* made : created) {
      controllers.push_back(made);
      indices.push_back(indexOf(made));
    }
  } catch (const std::exception& e) {
    if (db)
      db->ReportError(e, "loadTeam Failed");
    else
      engine::Log::error(std::string("loadTeam Failed: ") + e.what());
  }
}

void SaveLoadSystem::loadATeam(CharacterControllerv1& leader, const std::vector<int>& members, bool /*together*/,
                               bool newName, int nameIndex) {
  NpcManager* manager = NpcManager::current();
  if (const CharacterStats* stats = leader.getAttachedStats())
    leader.gameObject().name = "[LEAD] " + stats->characterName;
  engine::Random& random = engine::Random::shared();
  std::vector<CharacterControllerv1*> team;
  std::vector<CharacterControllerv1*> created;
  for (int m : members) {
    CharacterControllerv1* present = nullptr;
    if (manager)
      for (const auto& handle : manager->allInMapNpc)
        if (CharacterControllerv1* c = handle.get(); c && indexOf(c) == m) present = c;
    // A dead member on the map does not count as present: a new ally is made from the same
    // number's record and joins in its place.
    if (present && !present->IsDied()) {
      team.push_back(present);
      continue;
    }
    const std::shared_ptr<CharacterStats> stats = manager ? manager->getChar(m) : nullptr;
    if (!stats) continue;
    const engine::Vec3 at = leader.transform().position();
    // Whole steps beside the leader: x moves by -1 or 0 and y by 0, 1 or 2. A leader at (10, 5)
    // gets the member at x 9 or 10 and y 5 to 7, which can be the leader's own spot.
    const float dx = static_cast<float>(random.rangeInclusive(-1, 0));
    const float dy = static_cast<float>(random.rangeInclusive(0, 2));
    if (CharacterControllerv1* made = createAlly(stats, {at.x + dx, at.y + dy, at.z}, "[MEM] " + stats->characterName, true)) {
      team.push_back(made);
      created.push_back(made);
    }
  }
  // With newName the index is drawn from 0 to kNameCount - 1 and nameIndex is ignored; otherwise
  // nothing is drawn.
  const int name = newName ? random.range(0, Team::kNameCount) : nameIndex;
  Team::create(leader, std::vector<Controller2D*>(team.begin(), team.end()), name);
  // With nobody created the map's people are unchanged, and the reload is not needed.
  if (!manager || created.empty()) return;
  // The reload gets the whole list, the characters already on the map followed by the new ones.
  // Handles that no longer lead to a character are left out.
  std::vector<CharacterControllerv1*> everyone;
  for (const auto& handle : manager->allInMapNpc)
    if (CharacterControllerv1* c = handle.get()) everyone.push_back(c);
  everyone.insert(everyone.end(), created.begin(), created.end());
  manager->reloadNPCALL(everyone);
}
