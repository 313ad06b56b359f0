#pragma once
// Residents of a flat map of the test's own, in the world with the game's
// own talks, and the player standing west of them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "model/CharacterStats.h"
#include "npc/NpcControllerv4.h"
#include "npc/NpcInteraction.h"
#include "npc/NpcManager.h"
#include "world/DialogManagerv2.h"
#include "world/PopulationFixture.h"
#include "world/TaskAssets.h"
#include "world/taskv2.h"

namespace npc_talk_test {

class NpcTalkTest : public world_test::PopulationTest {
 protected:
  // `count` residents (records 1 to count) on the map; the first `placed`
  // of them are brought onto it, standing at the meeting points 14, 20, 26...
  std::vector<NpcControllerv4*> residents(int count, int placed = -1) {
    enterWorld();
    makePopulation(count);
    if (placed < 0) placed = count;
    std::vector<float> xs;
    std::vector<int> present;
    for (int n = 0; n < placed; ++n) {
      xs.push_back(14.0f + 6.0f * static_cast<float>(n));
      present.push_back(n + 1);
    }
    own = writeMap(points("ALLYSPAWNPOINTS", xs) + "," + points("ALLY", {}));
    own->setAllyList(present);
    load(own);
    std::vector<NpcControllerv4*> found;
    if (!untilPopulated()) return found;
    // The tests direct the residents themselves: the NPC manager's own
    // meet-ups and farming stay off.
    if (NpcManager* director = NpcManager::current()) director->stopAssigningNPC();
    frames(60);
    for (const auto& h : spawner()->spawnedNpc)
      if (auto* n = dynamic_cast<NpcControllerv4*>(h.get())) found.push_back(n);
    return found;
  }

  DialogManagerv2& dialogs() { return *DialogManagerv2::ins; }
  CharacterStats& playerRecord() { return *player()->getAttachedStats(); }
  static CharacterStats& record(NpcControllerv4* n) { return *n->getAttachedStats(); }
  // The points of a toward b; 0 without a record.
  static int pointsOf(CharacterStats& a, const CharacterStats& b) {
    const relationship* r = a.findRecordAbout(b.index);
    return r ? r->relationshipPoint : 0;
  }
  // Both records at p toward each other.
  static void befriend(CharacterStats& a, CharacterStats& b, int p) {
    for (auto [x, y] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
      if (relationship* r = x->findRecordAbout(y->index))
        r->relationshipPoint = p;
      else
        x->addRelationshipWith(y, p, relationshipType::friend_, relationshipType::friend_);
    }
  }
  std::shared_ptr<taskv2> asset(const std::string& name) { return db->tasks->get(name); }
  // The line the talk on screen says first (its line 1).
  std::string firstLine() {
    const Dialog* d = dialogs().currentTask ? dialogs().currentTask->getDialog() : nullptr;
    return d ? d->getLine(1) : std::string();
  }
  // Frames (at most `limit`) until the test holds.
  template <class Test>
  bool until(Test test, int limit = 900) {
    for (int n = 0; n < limit; ++n) {
      if (test()) return true;
      frames(1);
    }
    return test();
  }

  std::shared_ptr<MapObject> own;
};

}  // namespace npc_talk_test
