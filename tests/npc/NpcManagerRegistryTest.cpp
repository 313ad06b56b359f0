// The population's records and the lists of who stands in the map.

#include <gtest/gtest.h>

#include <stdexcept>

#include "actors/CharacterControllerv1.h"
#include "characters/PetController.h"
#include "engine/core/GameObject.h"
#include "game/everythingDatabase.h"
#include "model/CharacterStats.h"
#include "npc/NpcManager.h"
#include "npc/NpcStats.h"
#include "npc/Team.h"
#include "support/TestSupport.h"

namespace {

// Puts the database and the manager on one central object and sets a player. The records in
// `npcDatabase` stay empty until a test fills them.
class NpcManagerRegistryTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::GameObject* central = scene().createObject("central");
    db = central->add<everythingDatabase>();
    manager = central->add<NpcManager>();
    thePlayer = character("player");
    db->player = thePlayer;
  }
  CharacterControllerv1* character(const char* name) {
    return scene().createObject(name)->add<CharacterControllerv1>();
  }
  PetController* pet(const char* name) { return scene().createObject(name)->add<WalkPetController>(); }

  everythingDatabase* db = nullptr;
  NpcManager* manager = nullptr;
  CharacterControllerv1* thePlayer = nullptr;
};

// The index is the place in the vector, so 0 to 3 are found with four records. The place just
// behind the end and a negative one give null instead of failing.
TEST_F(NpcManagerRegistryTest, ARecordIsFoundByItsPlaceInThePopulation) {
  for (int n = 0; n < 4; ++n) {
    auto record = std::make_shared<NpcStats>();
    record->index = n;
    manager->npcDatabase.push_back(record);
  }
  for (int n = 0; n < 4; ++n) EXPECT_EQ(manager->getChar(n), manager->npcDatabase[static_cast<size_t>(n)]);
  EXPECT_EQ(manager->getChar(4), nullptr);
  EXPECT_EQ(manager->getChar(-1), nullptr);
}

TEST_F(NpcManagerRegistryTest, TheLookUpListsEveryCharacterAndItsPetsByTransform) {
  CharacterControllerv1* a = character("a");
  CharacterControllerv1* b = character("b");
  PetController* fox = pet("fox");
  b->equipedPetController.emplace_back(fox);
  manager->controllerDict[&a->transform()] = a;  // an old entry of another map
  // Given two characters, the look-up must hold three entries: `b`, its fox and the player. `a`
  // was put in beforehand and must be gone.
  manager->updateControllerDict({b, thePlayer});
  EXPECT_EQ(manager->controllerDict.size(), 3u);
  EXPECT_EQ(manager->controllerOf(&fox->transform()), fox);
  EXPECT_EQ(manager->controllerOf(&b->transform()), b);
  EXPECT_EQ(manager->controllerOf(&a->transform()), nullptr) << "the look-up starts anew";
}

TEST_F(NpcManagerRegistryTest, ATransformMetTwiceFails) {
  CharacterControllerv1* a = character("a");
  CharacterControllerv1* b = character("b");
  PetController* shared = pet("shared");
  a->equipedPetController.emplace_back(shared);
  b->equipedPetController.emplace_back(shared);
  // `a` and the pet go in, then `b`, and the pet's second appearance throws. In the next call the
  // character itself is the duplicate.
  EXPECT_THROW(manager->updateControllerDict({a, b}), std::runtime_error);
  EXPECT_THROW(manager->updateControllerDict({a, a}), std::runtime_error);
  // The second call cleared the look-up and entered `a` once before it threw, so that entry is
  // still there.
  EXPECT_EQ(manager->controllerOf(&a->transform()), a) << "what came before the fault stays";
}

TEST_F(NpcManagerRegistryTest, TheAvailableListHasThePlayerFirstThenTheFreeNonStaticCharacters) {
  CharacterControllerv1* loner = character("loner");
  CharacterControllerv1* keeper = character("keeper");
  keeper->isStatic = true;
  CharacterControllerv1* leader = character("leader");
  CharacterControllerv1* member = character("member");
  auto team = Team::create(*leader, -1);
  ASSERT_EQ(team->addTeamMember(*member, false), Team::kPassed);
  // Five characters enter. The keeper is left out as static and the member because another leads
  // its team; the loner and the leader stay. The player is put in front and then met again in the
  // list, which makes four entries.
  manager->enterMapResetPlayerList({loner, keeper, leader, member, thePlayer});
  EXPECT_EQ(manager->allInMapNpc.size(), 5u);
  std::vector<CharacterControllerv1*> available;
  for (const auto& h : manager->availableNpc) available.push_back(h.get());
  EXPECT_EQ(available, (std::vector<CharacterControllerv1*>{thePlayer, loner, leader, thePlayer}))
      << "the player first and, as a character of the map, once more";
  // The look-up by transform takes in the static and the led character too, and the player just
  // once.
  EXPECT_EQ(manager->controllerDict.size(), 5u);
}

}  // namespace
