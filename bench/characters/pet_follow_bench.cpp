// Pets following their owners over the test map: owners walk back and
// forth, each with one pet (walkers and flyers by turns) that wanders after
// it, asks for paths and steers along them or flies straight. Reported per
// physics step (one engine step of one fixed step), with the owners alone
// and with their pets; the difference is what the pets cost.

#include <benchmark/benchmark.h>

#include "support/BenchMain.h"

#include <memory>
#include <vector>

#include "support/BenchFolder.h"
#include "actors/CharacterController2D.h"
#include "actors/CharacterControllerv1.h"
#include "art/HumanoidArt.h"
#include "characters/EnemyDatabase.h"
#include "characters/PetController.h"
#include "characters/PetStats.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TileMap.h"
#include "engine/physics/TileMapScene.h"
#include "game/PoolTemplates.h"
#include "game/everythingDatabase.h"
#include "model/CharacterStats.h"
#include "model/CharacterStatsObject.h"
#include "model/ItemContent.h"
#include "model/ItemDatabase.h"
#include "model/petData.h"
#include "toolbox/StaticToolConstants.h"

namespace {

// An owner's stats: level 1 with every attribute a character reads.
class ownerStats : public CharacterStats {
 public:
  // The attributes have to be worked out first, since health and ki are then read from them. The
  // owner therefore starts with both at the full value of its attributes.
  void initStats() override {
    // Lives only for this call; its address is passed to allAttributes as the pet's share, with
    // nothing filled in beyond the defaults.
    petData zero;
    allStats = allAttributes(1, 0, &zero);
    currentHp = allStats.getAttribute(attributeCate::hp);
    currentKi = allStats.getAttribute(attributeCate::ki);
  }
};

// Walks by its input.
class walkingOwner : public CharacterControllerv1 {
 public:
  // The base move runs first and the walk is applied after it, so this velocity is the last one
  // set here. Input of 1 or -1 gives 6 units a second sideways, while the vertical speed is passed
  // back unchanged to let falling go on.
  void move(float ra) override {
    CharacterControllerv1::move(ra);
    if (control && rb) control->Move(inputX * 6.0f, rb->velocity().y);
  }
};

engine::EngineOptions benchOptions() {
  engine::EngineOptions options;
  options.dataFolder = bench_support::freshDataFolder("bench");
  options.logToFile = false;
  return options;
}

// Builds one owner from the ground up: body, child objects, rig, stats object, then the controller
// that receives the stats. The parity of n picks the rig's variant and the first direction, so
// neighbours set off opposite ways.
walkingOwner* owner(float x, float feetY, int n) {
  engine::GameObject* object = engine::GameObject::create("owner");
  object->layer = engine::LayerMask::nameToLayer("Player");
  object->transform().setPosition({x, feetY + 1.45f});
  // Undoes the 1.45 added to the root: with feetY = 2.5 the root is at 3.95 and this child at 2.5
  // again.
  engine::GameObject::create("feet", object)->transform().setLocalPosition({0.0f, -1.45f, 0.0f});
  engine::GameObject* hurt = engine::GameObject::create("hurtbox", object);
  hurt->layer = engine::LayerMask::nameToLayer("AHurtBox");
  auto* hurtBox = hurt->add<engine::BoxCollider2D>();
  hurtBox->setSize({0.8f, 2.4f});
  hurtBox->setTrigger(true);
  engine::GameObject* hit = engine::GameObject::create("hitbox", object);
  hit->add<engine::BoxCollider2D>()->setTrigger(true);
  // Switched off from the start; nothing in this benchmark switches it on.
  hit->setActive(false);
  engine::GameObject::create("head mark", object)->transform().setLocalPosition({0.0f, 1.8f, 0.0f});
  auto* rb = object->add<engine::Rigidbody2D>();
  rb->setFreezeRotation(true);
  object->add<engine::CapsuleCollider2D>()->setSize({0.8f, 2.9f});
  object->add<CharacterController2D>();
  art::HumanoidArt::buildRig(*object, n % 2 == 0, 1, 1, 1, 1);
  object->add<CharacterStatsObject>();
  auto* o = object->add<walkingOwner>();
  // The name is filled in before the stats are handed to the controller.
  auto stats = std::make_shared<ownerStats>();
  stats->characterName = "owner";
  o->SetStats(stats);
  rb->setGravityScale(parentController2D::defaultGravityScale);
  o->inputX = n % 2 ? 1.0f : -1.0f;
  return o;
}

// Both cases run the same map, databases and owners, and differ only in the pets, so that
// subtracting one time from the other leaves the pets' cost.
void BM_PetsFollowingTheirOwners(benchmark::State& state) {
  engine::Engine engine(benchOptions());
  auto map = engine::TileMap::load(engine::TileMap::pathOf("testmap"));
  if (!map) {
    state.SkipWithError("the test map did not load");
    return;
  }
  engine::instantiateTileMap(std::make_shared<const engine::TileMap>(std::move(*map)));
  buildPools(engine.scene());
  engine::GameObject* centralObject = engine::GameObject::create("everythingDatabase");
  auto* central = centralObject->add<everythingDatabase>();
  central->minMaxX = {0, 48};
  central->minMaxY = {0, 20};
  auto* items = centralObject->add<ItemDatabase>();
  itemContent::load(*items, engine::ContentFolder::path());
  auto* table = centralObject->add<EnemyDatabase>();
  table->load(*items, engine::ContentFolder::path());
  StaticTool::camBounds = {17.8f, 10.0f};
  const int players = engine::LayerMask::nameToLayer("Player");
  // Owners share a row and walk in opposite directions. Without this they would run into one
  // another and stand blocked instead of crossing the map.
  engine::Physics2D::ignoreLayerCollision(players, players);
  const enemyData* walker = table->getEnemyData("wolf");
  const enemyData* flyer = table->getEnemyData("bat");
  // Checked before the loop, which reads the index of one or the other without a further test.
  if (!walker || !flyer) {
    state.SkipWithError("a kind is missing from the enemy table");
    return;
  }
  const int count = static_cast<int>(state.range(0));
  const bool withPets = state.range(1) != 0;
  std::vector<walkingOwner*> owners;
  for (int n = 0; n < count; ++n) {
    // Owners stand one unit apart from x = 2, so 30 of them reach x = 31; the 41st would share the
    // first one's place.
    walkingOwner* o = owner(2.0f + static_cast<float>(n % 40), 2.5f, n);
    owners.push_back(o);
    if (!withPets) continue;
    petData record;
    record.lv = 5;
    record.innate = 1;
    // Odd owners get the flyer and even ones the walker: 15 of each among 30.
    record.petIndex = (n % 2 ? flyer : walker)->index;
    auto pet = std::make_shared<PetStats>();
    pet->INIT(record);
    // The pet joins the owner's attached stats before it is equipped. Both calls get the same
    // shared record.
    o->getAttachedStats()->Add(pet, true);
    o->equipPet(pet);
  }
  // A second of simulated time passes before the timing starts, so landing after the spawn is not
  // measured.
  for (int n = 0; n < 50; ++n) engine.step(0.02f);  // settle
  // Counts timed steps only. A turn comes every 150 of them, which is 3 seconds or up to 18 units
  // of open ground at 6 units a second, far enough for a pet to have to follow.
  int step = 0;
  for (auto _ : state) {
    if (++step % 150 == 0)
      for (walkingOwner* o : owners) o->inputX = -o->inputX;
    engine.step(0.02f);
  }
  // Counted from the controllers themselves after the run, not from the argument, so the counter
  // shows how many pets were really out: 30 if each owner has one, 0 for owners alone.
  int pets = 0;
  for (walkingOwner* o : owners) pets += static_cast<int>(o->equipedPetController.size());
  state.counters["pets"] = static_cast<double>(pets);
}
// 30 owners walking alone, and the same 30 each with a pet.
BENCHMARK(BM_PetsFollowingTheirOwners)->Args({30, 0})->Args({30, 1})->Unit(benchmark::kMicrosecond);

}  // namespace

// The budget is for the difference between the two cases, not for either alone: at most 1,000 on
// the microsecond scale they print in.
CULTIVATION_BENCH_MAIN("30 pets following their owners add under 1 ms to a physics step");
