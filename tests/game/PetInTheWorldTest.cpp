// A pet in the running game: the test panel equips the first caught pet,
// which stands by the player in town, follows it to another map, fights the
// monster the player strikes, and (a flyer) brings the loot it reaches.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "characters/EnemyControllerv3.h"
#include "characters/EnemyDatabase.h"
#include "characters/PetController.h"
#include "characters/PetStats.h"
#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Selectable.h"
#include "game/SaveLoadSystem.h"
#include "game/objectPool.h"
#include "model/ItemDatabase.h"
#include "model/Things.h"
#include "model/thingIdentity.h"
#include "toolbox/Timer.h"
#include "ui/canvasManager.h"
#include "world/DropItem.h"
#include "world/MapManager.h"
#include "world/WorldFixture.h"

namespace {

// Each test starts in the loaded world. caught() puts a pet in the bag without a throw, the
// cheatpet button equips it, and getEquipedPet() gives the controller that acts in the scene. That
// controller is fetched again after a map change or a continue, while the PetStats behind it stays
// the same object across a map change.
class PetInTheWorldTest : public world_test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    enterWorld();
    frames(30);
  }
  PlayerStats& stats() { return *player()->stats; }
  void pressCheat(const std::string& key) {
    engine::GameObject* button = db->canvas->gameObject().findInTree(
        [&key](engine::GameObject& o) { return o.name == key && o.parent() && o.parent()->name == "CHEAT"; });
    ASSERT_NE(button, nullptr) << key;
    button->get<engine::ui::Button>()->onClick.invoke();
  }
  // A caught pet of the named kind in the bag.
  std::shared_ptr<PetStats> caught(const std::string& kind) {
    // The pet is built from a petData record through INIT, with its kind taken from the enemy
    // database. ASSERT cannot be used in a function that returns a value, so an unknown kind is
    // reported here and gives null for the test to stop on.
    const enemyData* record = db->enemyDatabase->getEnemyData(kind);
    EXPECT_NE(record, nullptr) << kind;
    if (!record) return nullptr;
    petData saved;
    saved.lv = 5;
    saved.innate = 1;
    saved.petIndex = record->index;
    auto pet = std::make_shared<PetStats>();
    pet->INIT(saved);
    player()->addPet(pet);
    return pet;
  }
  // Only x counts, so a pet high above the player still reads as close; the follow test compares
  // heights on its own.
  float distanceToPlayer(const PetController* pet) const {
    const engine::Vec3 a = pet->transform().position();
    const engine::Vec3 b = player()->transform().position();
    return std::fabs(a.x - b.x);
  }
};

TEST_F(PetInTheWorldTest, TheTestPanelEquipsTheFirstCaughtPetWhichFollowsThePlayerToAnotherMap) {
  // With no pet caught the button must equip nothing, which shows that the pet after the second
  // press is the caught one.
  pressCheat("cheatpet");
  EXPECT_EQ(player()->getEquipedPet(), nullptr) << "no pet caught yet";
  auto wolf = caught("wolf");
  ASSERT_NE(wolf, nullptr);
  pressCheat("cheatpet");
  PetController* pet = player()->getEquipedPet();
  ASSERT_NE(pet, nullptr);
  EXPECT_NE(dynamic_cast<WalkPetController*>(pet), nullptr);
  EXPECT_TRUE(wolf->equiped);
  frames(200);
  EXPECT_LT(distanceToPlayer(pet), 5.0f) << "it stays by the player";
  EXPECT_FALSE(pet->isDied);
  // The player steps away along the street: the pet catches up.
  const engine::Vec3 at = player()->transform().position();
  const engine::Vec3 away{at.x + 12.0f, at.y + 0.5f, at.z};
  // Transform and rigid body are both moved so that neither keeps the old place. The pet was less
  // than 5 away and the player jumps 12, so the gap is over 7 until the pet moves, and a gap under
  // 5 afterwards shows that it followed.
  player()->transform().setPosition(away);
  player()->rb->setPosition(away.xy());
  frames(300);
  EXPECT_EQ(player()->getEquipedPet(), pet);
  EXPECT_LT(distanceToPlayer(pet), 5.0f) << "it caught up";

  maps->LoadMap(maps->getMap(1), -1, 0, {12.0f, 3.0f, 0.0f}, false);
  ASSERT_TRUE(untilLoaded());
  frames(100);
  PetController* again = player()->getEquipedPet();
  ASSERT_NE(again, nullptr) << "the pet comes along";

  // The stats object is compared, not the controller, since the controller may be a new one on the
  // new map.
  EXPECT_EQ(again->getPetStats(), wolf.get());
  EXPECT_LT(distanceToPlayer(again), 10.0f);

  // Saved and continued: the pet is there again, on the ground by the player.
  ASSERT_TRUE(db->saveLoad->SaveGame(true));
  db->enterScene("save0", nullptr, false);
  ASSERT_TRUE(untilLoaded());
  frames(150);
  again = player()->getEquipedPet();
  ASSERT_NE(again, nullptr) << "the equipped pet comes back with the slot";
  {
    const engine::Vec3 at2 = player()->transform().position();
    const engine::Vec3 away2{at2.x - 8.0f, at2.y + 0.5f, at2.z};
    player()->transform().setPosition(away2);
    player()->rb->setPosition(away2.xy());
  }
  frames(200);
  EXPECT_LT(distanceToPlayer(again), 5.0f) << "it follows after the continue too";
  // Heights are compared at the feet, because the x distance above would also pass for a pet
  // hanging in the air.
  EXPECT_LT(std::fabs(again->getFeet()->position().y - feet().y), 0.5f) << "down on the ground";
}

TEST_F(PetInTheWorldTest, AFlyerBringsTheLootItReachesToThePlayer) {
  auto bat = caught("bat");
  ASSERT_NE(bat, nullptr);
  pressCheat("cheatpet");
  // The cast gives null both for no pet and for a pet that does not fly.
  auto* flyer = dynamic_cast<FlyPetController*>(player()->getEquipedPet());
  ASSERT_NE(flyer, nullptr);
  frames(100);
  DropItem* drop = objectPool::sharedI->getDropItemInPool();
  ASSERT_NE(drop, nullptr);
  std::shared_ptr<Things> thing =
      db->itemDatabase->getItem(materialIdentity(ThingType::material, 0, materialType::material));
  ASSERT_NE(thing, nullptr);
  thing->amount = 1;
  const engine::Vec3 at = player()->transform().position();
  // This counts bag entries, not amounts, so the material has to take an entry of its own for the
  // check of one more to hold.
  const size_t before = stats().inventory.elements().size();
  drop->initDropItem({at.x + 6.0f, at.y + 1.0f, 0.0f}, 1.0f, thing);
  bool paused = false;
  for (int n = 0; n < 600 && !drop->picked; ++n) {
    frames(1);
    paused = paused || flyer->pickTimer != nullptr;
  }
  EXPECT_TRUE(drop->picked);
  EXPECT_TRUE(paused || flyer->pickTimer != nullptr) << "a pause after the pick-up";
  EXPECT_EQ(stats().inventory.elements().size(), before + 1) << "the player has it";
}


TEST_F(PetInTheWorldTest, WhenThePlayerStrikesAMonsterThePetFightsItWithItsSkills) {
  auto wolf = caught("wolf");
  ASSERT_NE(wolf, nullptr);
  pressCheat("cheatpet");
  maps->LoadMap(maps->getMap(1), -1, 0, {12.0f, 3.0f, 0.0f}, false);
  ASSERT_TRUE(untilLoaded());
  frames(60);
  PetController* pet = player()->getEquipedPet();
  ASSERT_NE(pet, nullptr);
  EnemyControllerv3* foe = nullptr;
  float best = 1e9f;
  for (EnemyControllerv3* e : scene().findObjectsOfType<EnemyControllerv3>()) {
    if (!e->gameObject().activeInHierarchy() || player()->IsInvalidTarget(&e->transform())) continue;
    const float d = std::fabs(e->transform().position().x - player()->transform().position().x);
    if (d < best) {
      best = d;
      foe = e;
    }
  }
  ASSERT_NE(foe, nullptr) << "the map has monsters";
  // The player's blow lands: the pet joins in.
  player()->hitSomeOneFromController(foe, 1.0f, {}, "", {}, false);
  // No frame runs between the blow and these two checks, so the pet must take up the target within
  // the call itself.
  EXPECT_TRUE(pet->forceBrainkAtk);
  EXPECT_EQ(pet->getTarget(), &foe->transform());
  bool chose = false, cast = false;
  for (int n = 0; n < 600 && !cast; ++n) {
    frames(1);
    // Both signs may last only a short while, so they are looked for after each frame. The loop
    // ends at the first useskill state, so the brain state below is read in that same frame.
    chose = chose || pet->skillDelayTimer != nullptr;
    cast = pet->currentState == controlState::useskill;
  }
  EXPECT_EQ(pet->currentBrainState, BrainState::atk);
  EXPECT_TRUE(chose) << "a skill choice within a few seconds";
  EXPECT_TRUE(cast) << "and a skill used on the monster";
}

}  // namespace
