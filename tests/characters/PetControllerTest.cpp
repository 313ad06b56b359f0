// Pets beside their owners on real physics: set-up and placing, the fit of
// colliders and labels to the kind's picture, combat with the owner's foes,
// the search for loot, the skill choice, experience, death, and the walking
// pet's cloud.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "actors/GearFixture.h"
#include "actors/stillController.h"
#include "characters/PetController.h"
#include "characters/PetStats.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "game/everythingDatabase.h"
#include "game/objectPool.h"
#include "model/CharacterStats.h"
#include "model/Things.h"
#include "skills/atk.h"
#include "toolbox/StaticToolConstants.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolFormulas.h"
#include "toolbox/Timer.h"
#include "world/DropItem.h"

namespace {

using testing_support::GearTest;
using testing_support::TestCharacter;

// A foe that pays a fixed amount of experience for every hit.
class payingFoe : public stillController {
 public:
  // Handed back as the experience of the hit, whatever damage was asked for.
  std::int64_t pays = 0;
  // Lets a test tell a hit that never arrived from one that paid nothing.
  int hits = 0;
  // Looks for the stats on the same game object, so the actor must carry a FixedStatsObject.
  StatsObject* getStats() override { return gameObject().get<testing_support::FixedStatsObject>(); }
  // Touches no health, so the same foe can be hit again and again and pay an exact amount.
  dmgResult takeDmgCombat(float, StatsObject*, engine::Vec3, const std::string&, const std::vector<buffElement>&,
                          bool) override {
    ++hits;
    return {pays, 0.0f};
  }
};

// A one-shot skill that records its slot when pressed.
class slotSkill : public activateSkill {
 public:
  slotSkill(int slot, std::vector<int>* log) : slot_(slot), log_(log) { skillName = "skillnamenone"; }
  // The press is logged while the condition is being asked, so the log shows which slot was
  // chosen, whatever follows from the answer.
  std::string checkUseCondition(Controller2D&) override {
    log_->push_back(slot_);
    return "none";
  }
  // Accepts any target that is not null, which leaves distance as the thing that can hold the
  // press back.
  bool isUseableOnTarget(engine::Transform* t) const override { return t != nullptr; }

 private:
  int slot_;
  std::vector<int>* log_;
};

// A switched skill that records its slot when pressed.
class slotSequence : public sequenceSkill {
 public:
  slotSequence(int slot, std::vector<int>* log) : slot_(slot), log_(log) {}
  // Logs in the same way as slotSkill. What differs is the base class, and the pet's range rule
  // depends on that.
  std::string checkUseCondition(Controller2D&) override {
    log_->push_back(slot_);
    return "noteless";
  }

 private:
  int slot_;
  std::vector<int>* log_;
};

// The using line lets a test call drawPickRan directly and sample it without running the brain.
class probePet : public WalkPetController {
 public:
  using PetController::drawPickRan;
};

// Gives each test an owner at the origin, with helpers that tame a pet, equip it and lay loot on
// the floor. Kinds added by a test land in enemies->database in the order of the calls, so the
// first is entry 0.
class PetControllerTest : public GearTest {
 protected:
  void SetUp() override {
    GearTest::SetUp();
    // A fixed seed makes wandering and random waits the same on each run.
    engine::Random::shared().seed(11);
    // The camera bounds are static and shared between tests, so the old value is kept for TearDown
    // to put back.
    savedBounds = StaticTool::camBounds;
    StaticTool::camBounds = {17.8f, 10.0f};
    // Characters walk through one another, as on every map.
    const int characters = engine::LayerMask::nameToLayer("Player");
    engine::Physics2D::ignoreLayerCollision(characters, characters);
    c = humanoid({0, 0}, "Owner");
    stats = &statsOf(c);
  }
  // Makes a pet of the given kind and puts it into the owner's bag without equipping it. The
  // caller shares ownership of the stats with the bag.
  std::shared_ptr<PetStats> tamed(const enemyData& kind, int lv = 3) {
    petData record;
    record.lv = lv;
    record.innate = 1;
    record.petIndex = kind.index;
    auto pet = std::make_shared<PetStats>();
    pet->INIT(record);
    // Set far above the small amounts the tests pay, so that gained experience can be read as a
    // plain difference without a level-up in between.
    pet->lvupexp = 1000000;
    stats->Add(pet, true);
    return pet;
  }
  // Tames a pet, equips it and returns its controller as Kind. The result is null if the pet is of
  // another controller class, so callers assert it first. Equipping a second pet replaces the
  // first, whose pointer must then no longer be used.
  template <class Kind = PetController>
  Kind* equipped(const enemyData& kind, int lv = 3) {
    c->equipPet(tamed(kind, lv));
    return dynamic_cast<Kind*>(c->getEquipedPet());
  }
  // A dropped item resting on the floor at x.
  DropItem* dropAt(float x) {
    DropItem* d = objectPool::sharedI->getDropItemInPool();
    auto thing = std::make_shared<Things>();
    thing->itemName = "stone";
    d->initDropItem({x, 2.0f, 0.0f}, 1.0f, thing);
    // Stops as soon as the item has landed, and after 100 steps at the latest, so an item that
    // never lands cannot hang the test.
    for (int n = 0; n < 100 && d->isFalling; ++n) steps(1);
    // The fall may carry the item sideways. Its x is put back while the height it came to rest at
    // is kept.
    d->transform().setPosition({x, d->transform().position().y, 0.0f});
    return d;
  }
  // Reads a child's place relative to the pet, so the result does not depend on where the pet has
  // wandered.
  static engine::Vec3 local(PetController* p, int childIndex) {
    return p->gameObject().child(childIndex)->transform().localPosition();
  }
  void TearDown() override {
    StaticTool::camBounds = savedBounds;
    GearTest::TearDown();
  }
  TestCharacter* c = nullptr;
  CharacterStats* stats = nullptr;
  engine::Vec2 savedBounds{};
};

// ---- Set-up -------------------------------------------------------------------------

TEST_F(PetControllerTest, AFlyerStartsOverItsOwnerInsideTheMapAndSetStatsPutsItBeside) {
  addKind("bat", 10, true, true);
  // The templates must be known before instantiate is called by name below.
  PetController::registerTemplates();
  // The first ceiling is far out of reach. The second lies 2 above the owner, low enough that the
  // usual starting height has to be cut back.
  for (const float top : {1000.0f, c->transform().position().y + 2.0f}) {
    const engine::Vec3 at = c->transform().position();
    // Set before the owner is given, because setOwner places the pet within these limits.
    central->minMaxY = {-10.0f, top};
    engine::GameObject* made = engine::TemplateRegistry::shared().instantiate(PetController::kFlyTemplate, petParent);
    auto* flyer = made->get<FlyPetController>();
    ASSERT_NE(flyer, nullptr);
    flyer->setOwner(*c);
    // The repeated call must leave the pet at the same place as a single one.
    flyer->setOwner(*c);
    EXPECT_FLOAT_EQ(flyer->transform().position().x, at.x);
    if (top > 100.0f)
      EXPECT_FLOAT_EQ(flyer->transform().position().y, at.y + PetController::kFlyAboveOwner);
    else
      EXPECT_LT(flyer->transform().position().y, top) << "kept inside the map";
    // SetStats moves the flyer from its starting height down to 1 above the owner, under either
    // ceiling.
    flyer->SetStats(tamed(enemies->database[0]));
    EXPECT_FLOAT_EQ(flyer->transform().position().x, at.x);
    EXPECT_NEAR(flyer->transform().position().y, at.y + 1.0f, 1e-4f);
    engine::GameObject::destroy(made);
    // Lets the destruction take effect before the next ceiling is tried.
    frames(1);
  }
  // Each event is held once, however often the owner was set, and let go
  // when the pet is switched off.
  engine::GameObject* made = engine::TemplateRegistry::shared().instantiate(PetController::kWalkTemplate, petParent);
  auto* walker = made->get<WalkPetController>();
  // The owner may already have listeners, so the counts are compared with this one rather than
  // with zero.
  const size_t before = c->enterCombat.count();
  walker->setOwner(*c);
  walker->setOwner(*c);
  walker->SetStats(tamed(enemies->database[0]));
  EXPECT_EQ(c->enterCombat.count(), before + 1);
  EXPECT_EQ(c->leftCombat.count(), before + 1);
  EXPECT_EQ(c->controllerTypeChanged.count(), before + 1);
  // Switching the object off must take the pet's handlers off the owner, or the events would go on
  // reaching a pet that is switched off.
  made->setActive(false);
  EXPECT_EQ(c->enterCombat.count(), before);
  EXPECT_EQ(c->controllerTypeChanged.count(), before);
}

// The borders are in pixels too, and they are the empty margin around the figure. Dividing by ppu
// turns all of them into world units.
struct borderCase {
  float width, height, ppu;  // picture in pixels
  float left, bottom, right, top;
};

// Works out the expected box from the picture and its margins, then compares it with the collider
// and the children hung around it. The flyer and the walker have different children, so an index
// such as 8 means a pickup box on one and the cloud on the other.
TEST_F(PetControllerTest, TheBoxLabelsAndFeetFitThePictureOfTheKind) {
  addKind("bat", 10, true, true);
  addKind("wolf", 10);
  const borderCase cases[] = {
      {100, 100, 100, 0, 0, 0, 0},
      {64, 48, 16, 4, 6, 10, 2},
      {200, 120, 50, 20, 0, 0, 30},
  };
  FlyPetController* flyer = equipped<FlyPetController>(enemies->database[0]);
  ASSERT_NE(flyer, nullptr);
  // Owner and pet in one test: the walker replaces the flyer, so fit both first.
  for (const borderCase& k : cases) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->rect = {0, 0, static_cast<int>(k.width), static_cast<int>(k.height)};
    sprite->pixelsPerUnit = k.ppu;
    sprite->borderLeft = k.left;
    sprite->borderBottom = k.bottom;
    sprite->borderRight = k.right;
    sprite->borderTop = k.top;
    const float ex = k.width / k.ppu / 2.0f, ey = k.height / k.ppu / 2.0f;
    // This is half the height, while w is the full width. For 64x48 at 16 with margins 4, 6, 10, 2
    // the height is 3 - 0.5 = 2.5, so h is 1.25, and w is 4 - 0.875 = 3.125.
    const float h = (2.0f * ey - (k.bottom + k.top) / k.ppu) / 2.0f;
    const float w = 2.0f * ex - (k.left + k.right) / k.ppu;
    // Uneven margins shift the centre by half their difference. In the same case ox is -6 / 32 =
    // -0.1875 and oy is 4 / 32 = 0.125.
    const float ox = (k.left - k.right) / (2.0f * k.ppu), oy = (k.bottom - k.top) / (2.0f * k.ppu);
    SCOPED_TRACE(testing::Message() << k.width << "x" << k.height << " at " << k.ppu);

    engine::BoxCollider2D* box = flyer->resetBorder(sprite.get());
    ASSERT_NE(box, nullptr);
    EXPECT_FLOAT_EQ(box->size().x, w);
    EXPECT_FLOAT_EQ(box->size().y, 2.0f * h);
    EXPECT_FLOAT_EQ(box->offset().x, ox);
    EXPECT_FLOAT_EQ(box->offset().y, oy);
    EXPECT_FLOAT_EQ(flyer->yWanderOffset, 0.2f * h);
    EXPECT_FLOAT_EQ(local(flyer, 7).x, ox);
    // Measured from the top edge of the box, not of the picture: 0.125 + 1.25 + 0.3 = 1.675 in the
    // second case.
    EXPECT_FLOAT_EQ(local(flyer, 7).y, oy + h + 0.3f);
    EXPECT_FLOAT_EQ(local(flyer, 2).y, oy + h + 2.0f);
    EXPECT_FLOAT_EQ(local(flyer, 0).x, ox);
    // This child sits on the lower edge of the box, at 0.125 - 1.25 = -1.125 in the second case.
    EXPECT_FLOAT_EQ(local(flyer, 0).y, oy - h);
    auto* pickup = flyer->gameObject().child(8)->get<engine::BoxCollider2D>();
    EXPECT_FLOAT_EQ(pickup->size().x, w);
    EXPECT_FLOAT_EQ(pickup->offset().y, oy);
  }
  WalkPetController* walker = equipped<WalkPetController>(enemies->database[1]);
  ASSERT_NE(walker, nullptr);
  for (const borderCase& k : cases) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->rect = {0, 0, static_cast<int>(k.width), static_cast<int>(k.height)};
    sprite->pixelsPerUnit = k.ppu;
    sprite->borderLeft = k.left;
    sprite->borderBottom = k.bottom;
    sprite->borderRight = k.right;
    sprite->borderTop = k.top;
    const float h = (k.height / k.ppu - (k.bottom + k.top) / k.ppu) / 2.0f;
    const float w = k.width / k.ppu - (k.left + k.right) / k.ppu;
    const float ox = (k.left - k.right) / (2.0f * k.ppu), oy = (k.bottom - k.top) / (2.0f * k.ppu);
    SCOPED_TRACE(testing::Message() << k.width << "x" << k.height << " at " << k.ppu);
    engine::BoxCollider2D* box = walker->resetBorder(sprite.get());
    auto* circle = walker->gameObject().child(6)->get<engine::CircleCollider2D>();
    ASSERT_NE(circle, nullptr);
    EXPECT_FLOAT_EQ(circle->offset().x, ox);
    EXPECT_FLOAT_EQ(circle->offset().y, oy);
    // The radius reaches from the centre of the box to a corner, so the circle encloses the whole
    // box. With w 3.125 and h 1.25 it is about 2.0.
    EXPECT_NEAR(circle->radius(), std::sqrt(w * w / 4.0f + h * h), 1e-5f);
    auto* second = walker->gameObject().child(9)->get<engine::BoxCollider2D>();
    EXPECT_FLOAT_EQ(second->size().x, box->size().x);
    EXPECT_FLOAT_EQ(second->offset().y, oy);
    // Compared in world coordinates: the cloud is centred under the box and level with the feet.
    const engine::Vec3 cloud = walker->gameObject().child(8)->transform().position();
    EXPECT_FLOAT_EQ(cloud.x, walker->transform().position().x + ox);
    EXPECT_FLOAT_EQ(cloud.y, walker->getFeet()->position().y);
  }
}

TEST_F(PetControllerTest, SortOrdersStandAroundTheOwnersAndAMountShowsItsTwoParts) {
  enemyData wolf = addKind("wolf", 10);
  enemyData boar = addKind("boar", 10);
  // Changed in the database after boar was copied from it, so the copy does not carry the flag.
  // The mount is therefore equipped from the database entry.
  enemies->database[1].petControl.canRideOn = true;
  const int lowest = c->GetMinSortingOrder();
  const int highest = c->GetMaxSortingOrder();
  WalkPetController* plain = equipped<WalkPetController>(wolf);
  ASSERT_NE(plain, nullptr);
  // Pet and cloud both stand below the owner's lowest part, with the cloud one step above the pet.
  EXPECT_EQ(plain->gameObject().get<engine::SpriteRenderer>()->sortingOrder, lowest - 2);
  EXPECT_EQ(plain->cloudSprite->sortingOrder, lowest - 1);
  EXPECT_FALSE(plain->gameObject().child(3)->activeSelf());
  EXPECT_FALSE(plain->gameObject().child(4)->activeSelf());
  EXPECT_TRUE(plain->gameObject().get<engine::SpriteRenderer>()->enabled());

  WalkPetController* mount = equipped<WalkPetController>(enemies->database[1]);
  ASSERT_NE(mount, nullptr);
  EXPECT_TRUE(mount->gameObject().child(3)->activeSelf());
  EXPECT_TRUE(mount->gameObject().child(4)->activeSelf());
  // A mount is drawn by its two parts, so its own picture is off. One part stands below all of the
  // owner's orders and the other above them, which puts the rider in between.
  EXPECT_FALSE(mount->gameObject().get<engine::SpriteRenderer>()->enabled());
  EXPECT_EQ(mount->gameObject().child(3)->get<engine::SpriteRenderer>()->sortingOrder, lowest - 1);
  EXPECT_EQ(mount->gameObject().child(4)->get<engine::SpriteRenderer>()->sortingOrder, highest + 1);
  (void)boar;
}

// ---- Combat --------------------------------------------------------------------------

TEST_F(PetControllerTest, TheOwnersCombatMakesThePetFightOnlyAFoeThatStillLives) {
  const enemyData wolf = addKind("wolf", 10);
  PetController* p = equipped(wolf);
  ASSERT_NE(p, nullptr);
  // In combat with nobody around: the pet keeps wandering.
  c->enterCombat.raise();
  // The event alone is not enough: without a living foe the pet is not forced to attack.
  EXPECT_FALSE(p->forceBrainkAtk);
  steps(3);
  EXPECT_EQ(p->currentBrainState, BrainState::wanderaroundowner);

  EnemyControllerv3* dead = monster(wolf, 6.0f);
  EnemyControllerv3* live = monster(wolf, 9.0f);
  // A switched-off hurt box is what marks this foe as fallen. It is entered first, so taking
  // simply the first entry would pick the wrong one.
  dead->hurtBox()->setActive(false);
  c->setInCombat(true, true, dead);
  c->setInCombat(true, true, live);
  EXPECT_TRUE(p->forceBrainkAtk);
  EXPECT_EQ(p->getTarget(), &live->transform()) << "the first entry that lives";
  // The event sets the flag and the target, and the brain changes its state in the step that
  // follows.
  steps(1);
  EXPECT_EQ(p->currentBrainState, BrainState::atk);
  c->leftCombat.raise();
  steps(1);
  EXPECT_FALSE(p->forceBrainkAtk);
  EXPECT_EQ(p->currentBrainState, BrainState::wanderaroundowner);

  // An item is never a foe, on either side.
  EXPECT_FALSE(p->isTargetableControllerType(PetController::kItemSide, 2));
  EXPECT_FALSE(p->isTargetableControllerType(2, PetController::kItemSide));
  // The control case: sides 0 and 2 do fight, so the two refusals above come from the item side.
  EXPECT_TRUE(p->isTargetableControllerType(0, 2));
  DropItem* d = dropAt(3.0f);
  EXPECT_TRUE(p->setTargetAlly(&d->transform()));
  // Taking an item as target also sets the side and the drop flag, which is how the pet tells loot
  // from a foe.
  EXPECT_EQ(p->targetType, PetController::kItemSide);
  EXPECT_TRUE(p->isDrop);
  EXPECT_TRUE(p->targetItemPickable());
}

TEST_F(PetControllerTest, InAttackWithoutAFoeThePetSeeksLootAHundredStepsThenTheOwnersNearestFoe) {
  const enemyData wolf = addKind("wolf", 10);
  PetController* p = equipped(wolf);
  ASSERT_NE(p, nullptr);
  EnemyControllerv3* near = monster(wolf, 5.0f);
  monster(wolf, 12.0f);
  // Forced by hand, without telling the pet of any foe, so that it attacks with nobody chosen.
  p->forceBrainkAtk = true;
  p->changeState(BrainState::atk);
  // The brain is called directly and no physics runs, so the distances stay as they were set and
  // the calls can be counted exactly.
  for (int n = 0; n < PetController::kCountdownFind; ++n) {
    p->doingBrainAtk();
    EXPECT_NE(p->getTarget(), &near->transform()) << n;
  }
  // The counter stands at its limit after the loop. The next call sets it back to 0 and takes the
  // foe at 5 rather than the one at 12.
  EXPECT_EQ(p->currentcoundownfind, PetController::kCountdownFind);
  p->doingBrainAtk();
  EXPECT_EQ(p->currentcoundownfind, 0);
  EXPECT_EQ(p->getTarget(), &near->transform());
}

TEST_F(PetControllerTest, OnlyAKindThatPicksUpLooksForLootWhileWandering) {
  const enemyData wolf = addKind("wolf", 10);
  const enemyData slime = addKind("slime", 10);
  // Set on the database entry, as the copy in slime was made before. The wolf keeps its setting,
  // and the same item lies there for both pets.
  enemies->database[1].petControl.canPickup = true;
  dropAt(4.0f);
  PetController* keeper = equipped(wolf);
  ASSERT_NE(keeper, nullptr);
  // 120 calls are more than twice the longest wait of 49, so a pet that searched at all would have
  // done so by now.
  for (int n = 0; n < 120; ++n) keeper->doingBrainWander();
  EXPECT_EQ(keeper->currentBrainState, BrainState::wanderaroundowner);
  EXPECT_EQ(keeper->waitPickup, 0) << "never counted";
  EXPECT_EQ(keeper->getTarget(), &c->transform());

  PetController* fetcher = equipped(enemies->database[1]);
  ASSERT_NE(fetcher, nullptr);
  // 60 calls are enough, since a wait is at most 49. The loop ends once the pet leaves its
  // wandering.
  for (int n = 0; n < 60 && fetcher->currentBrainState == BrainState::wanderaroundowner; ++n)
    fetcher->doingBrainWander();
  EXPECT_EQ(fetcher->currentBrainState, BrainState::pickup);
  EXPECT_TRUE(fetcher->isDrop);
  EXPECT_GE(fetcher->pickRan, PetController::kPickRanMin);
  EXPECT_LE(fetcher->pickRan, PetController::kPickRanMax);
  (void)slime;

  // The wait between searches is drawn in 10 ... 49.
  engine::GameObject* object = engine::GameObject::create("probe");
  auto* probe = object->add<probePet>();
  // Both start outside the expected range, so the first draw replaces them.
  int low = 100, high = 0;
  // With 40 possible values, 2000 draws make it all but certain that both ends turn up, and the
  // fixed seed repeats the result.
  for (int n = 0; n < 2000; ++n) {
    const int r = probe->drawPickRan();
    low = std::min(low, r);
    high = std::max(high, r);
  }
  EXPECT_EQ(low, 10);
  EXPECT_EQ(high, 49);
}

// ---- Skills -----------------------------------------------------------------------------

TEST_F(PetControllerTest, TheSkillSearchStartsAfterTheLastChoiceAndWrapsOverAnEmptySlot) {
  const enemyData wolf = addKind("wolf", 10);
  PetController* p = equipped(wolf);
  ASSERT_NE(p, nullptr);
  EnemyControllerv3* foe = monster(wolf, 4.0f);
  ASSERT_TRUE(p->setTargetAlly(&foe->transform()));
  std::vector<int> pressed;
  BrainStats* brain = p->getBrainStats();
  ASSERT_EQ(brain->equipedactiveskill.size(), 5u);
  for (int slot = 0; slot < 4; ++slot) brain->equipedactiveskill[slot] = std::make_shared<slotSkill>(slot, &pressed);
  // The empty last slot forces the search to wrap round.
  brain->equipedactiveskill[4] = nullptr;
  for (int choice = 0; choice < 6; ++choice) {
    p->distanceToTarget.resetValue();
    p->checkNpcSkill();
    ASSERT_NE(p->skillDelayTimer, nullptr);
    p->checkNpcSkill();  // within 1.8 s: no choice
    // Just short of the delay the timer must still exist. The next 0.02 s carry it past the end,
    // and it clears itself so that a new choice can be made.
    p->skillDelayTimer->advance(PetController::kSkillDelay - 0.01f);
    ASSERT_NE(p->skillDelayTimer, nullptr);
    p->skillDelayTimer->advance(0.02f);
    EXPECT_EQ(p->skillDelayTimer, nullptr);
  }
  // The search begins at slot 1, the one after index 0. The fourth choice begins at the empty slot
  // 4 and wraps to 0, the fifth presses 0 again and the sixth 1. The second call in each round
  // adds no entry.
  EXPECT_EQ(pressed, (std::vector<int>{1, 2, 3, 0, 0, 1}));
  frames(1);
  const auto shown = digits();
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown.back().find(StaticTool::getStringRankColor(0)), std::string::npos) << shown.back();
}

TEST_F(PetControllerTest, AOneShotSkillIsPressedOnlyInRangeAndASwitchedOneAlways) {
  const enemyData wolf = addKind("wolf", 10);
  PetController* p = equipped(wolf);
  ASSERT_NE(p, nullptr);
  // 10 beyond the greatest attack range, so the foe is a valid target that is out of reach.
  EnemyControllerv3* far = monster(wolf, StaticTool::getMaxAtkRange() + 10.0f);
  ASSERT_TRUE(p->setTargetAlly(&far->transform()));
  std::vector<int> pressed;
  BrainStats* brain = p->getBrainStats();
  // Cleared first, so that a skill the pet brought along cannot be chosen instead of slot 1.
  for (auto& slot : brain->equipedactiveskill) slot = nullptr;
  brain->equipedactiveskill[1] = std::make_shared<slotSkill>(1, &pressed);
  p->distanceToTarget.resetValue();
  p->checkNpcSkill();
  EXPECT_TRUE(pressed.empty()) << "out of range";
  EXPECT_NE(p->skillDelayTimer, nullptr) << "the choice was made all the same";
  // Ends the delay by hand, as the next choice would otherwise be skipped.
  p->skillDelayTimer.reset();
  brain->equipedactiveskill[1] = std::make_shared<slotSequence>(1, &pressed);
  // Back to 0, so the next search starts at slot 1 again and finds the switched skill there.
  p->useSkillIndex = 0;
  p->checkNpcSkill();
  EXPECT_EQ(pressed, std::vector<int>{1});
}

// ---- Experience and kills ------------------------------------------------------------------

TEST_F(PetControllerTest, TheOwnerTakesAFifthOfThePetsExperienceRoundedToEven) {
  // The pet keeps the full amount and the owner's share comes on top: for 15 the pet gets 15 and
  // the owner 3.
  const enemyData wolf = addKind("wolf", 10);
  PetController* p = equipped(wolf);
  ASSERT_NE(p, nullptr);
  PetStats* pet = p->getPetStats();
  payingFoe* foe = actor<payingFoe>({3.0f, 1.45f}, {}, "foe");
  // Side 2 makes it a foe of the pet. Side 0, set further down, makes it a friend.
  foe->setControllerType(2);
  struct expCase {
    std::int64_t earned, ownerGets;
    bool landed;
  };
  // 13 gives 2.6 and rounds to 3, while 12 gives 2.4 and rounds to 2. A fifth of a whole number
  // never ends in .5, so these cases go to the nearest number. A hit that pays 0 is reported as
  // not landed.
  for (const expCase k : {expCase{15, 3, true}, expCase{13, 3, true}, expCase{12, 2, true}, expCase{0, 0, false},
                          expCase{5, 1, true}, expCase{25, 5, true}}) {
    const std::int64_t petBefore = pet->exp, ownerBefore = stats->exp;
    foe->pays = k.earned;
    EXPECT_EQ(p->hitSomeOneFromOtherSources(foe, 10.0f, {}, "", {}, true), k.landed) << k.earned;
    EXPECT_EQ(pet->exp - petBefore, k.earned);
    EXPECT_EQ(stats->exp - ownerBefore, k.ownerGets) << k.earned;
  }
  EXPECT_EQ(PetController::ownerShareOf(10), 2);
  EXPECT_EQ(PetController::ownerShareOf(2), 0) << "0.4";
  EXPECT_EQ(PetController::ownerShareOf(-5), -1);
  // A friend is not hit at all.
  foe->setControllerType(0);
  const int hits = foe->hits;
  EXPECT_FALSE(p->hitSomeOneFromController(foe, 10.0f, {}, "", {}, false));
  // The count shows that the friend was never struck, rather than struck for nothing.
  EXPECT_EQ(foe->hits, hits);
}

TEST_F(PetControllerTest, APetsKillIsItsOwnersKill) {
  const enemyData wolf = addKind("wolf", 10);
  PetController* p = equipped(wolf);
  ASSERT_NE(p, nullptr);
  EnemyControllerv3* victim = monster(wolf, 4.0f);
  const int pointsBefore = stats->getskillPoint();
  // Reported straight to the pet, without a fight. The owner's skill points must rise by twice the
  // victim's level.
  p->killedEnemy(victim->getStats(), false);
  EXPECT_EQ(stats->getskillPoint() - pointsBefore, 2 * victim->getStats()->getStats()->lv);
}

// ---- Death -------------------------------------------------------------------------------

TEST_F(PetControllerTest, ALethalHitKillsThePetOnceAndItGoesBackToTheBag) {
  const enemyData wolf = addKind("wolf", 10);
  auto pet = tamed(wolf);
  c->equipPet(pet);
  PetController* p = c->getEquipedPet();
  ASSERT_NE(p, nullptr);
  steps(30);
  TestCharacter* killer = humanoid({6, 0}, "Killer");
  killer->setControllerType(3);
  const int pointsBefore = statsOf(killer).getskillPoint();
  // The handle turns empty when the pet is destroyed, so it can be asked safely in the loop below,
  // where the plain pointer could not.
  const engine::Handle<PetController> held(p);
  // Ten times the health left, to kill with a single hit despite any reduction.
  const float lethal = p->getStats()->getcurrenthp() * 10.0f;
  p->takeDmgCombat(lethal, killer->getStats(), {}, "", {}, false);
  EXPECT_EQ(p->currentState, controlState::died);
  // No frame has passed, so the fallen pet still exists and can be struck. This hit must not count
  // as a second kill.
  p->takeDmgCombat(lethal, killer->getStats(), {}, "", {}, false);
  // The pet is of level 3, so one kill pays 6 points and two would pay 12.
  EXPECT_EQ(statsOf(killer).getskillPoint() - pointsBefore, 2 * pet->lv) << "one kill, with the pet's stats";
  // Waits up to 200 frames of 0.02 s, which is 4 seconds, for the fallen pet to be removed.
  for (int n = 0; n < 200 && held; ++n) frames(1, 0.02f);
  EXPECT_FALSE(held) << "the fallen pet is gone";
  EXPECT_FALSE(pet->equiped);
  EXPECT_EQ(stats->petInv.size(), 1u) << "it stays in the bag";
  EXPECT_TRUE(c->equipedPetController.empty());
}

// ---- Walking pets ------------------------------------------------------------------------------

TEST_F(PetControllerTest, AWalkerRidesItsCloudToClimbAndLeavesItOnTheGround) {
  const enemyData wolf = addKind("wolf", 10);
  WalkPetController* w = equipped<WalkPetController>(wolf);
  ASSERT_NE(w, nullptr);
  steps(60);
  ASSERT_TRUE(w->onGround);
  EXPECT_TRUE(w->riding) << "made in the air, it came down on its cloud";
  // Riding by itself leaves gravity on. It is the climb further down that sets it to 0.
  EXPECT_FLOAT_EQ(w->rb->gravityScale(), parentController2D::defaultGravityScale);
  // Taken off the cloud first, so that the next ride can come from the path alone.
  w->setRiding(false);
  EXPECT_FALSE(w->cloudSprite->enabled());
  // A path straight up: it rides.
  w->hasPath = true;
  w->path.vectorPath = {w->getFeet()->position(), w->getFeet()->position() + engine::Vec3{0.0f, 5.0f, 0.0f}};
  w->currentWaypoint = 0;
  w->followPoint = true;
  // The goal lies 20 above the feet, beyond the end of the 5 high path, so the pet has not arrived
  // when the path is followed.
  w->point = w->getFeet()->position() + engine::Vec3{0.0f, 20.0f, 0.0f};
  w->distanceToTarget.resetValue();
  w->doingPathFind();
  EXPECT_TRUE(w->riding);
  EXPECT_TRUE(w->cloudSprite->enabled());
  EXPECT_FLOAT_EQ(w->rb->gravityScale(), 0.0f);
  // On the ground without the climb it gets off.
  w->path.vectorPath = {w->getFeet()->position(), w->getFeet()->position() + engine::Vec3{3.0f, 0.0f, 0.0f}};
  w->currentWaypoint = 0;
  // Set by hand, because no physics step runs here to find the ground.
  w->onGround = true;
  w->doingPathFind();
  EXPECT_EQ(w->inputY, 0.0f);
  EXPECT_FALSE(w->riding);
  EXPECT_FLOAT_EQ(w->rb->gravityScale(), parentController2D::defaultGravityScale);
  EXPECT_FALSE(w->cloudSprite->enabled());
  // Key P lifts every walker onto its cloud.
  auto pending = std::make_shared<bool>(true);
  // The hook may run on later frames too, so the flag lets it press the key once. The lambda
  // shares ownership of the flag, which therefore outlives this test body.
  engine->addInputHook(0, [pending, this] {
    if (*pending) engine->input().press(engine::Key::p);
    *pending = false;
  });
  frames(1);
  // Released again so that the key does not stay held.
  engine->input().release(engine::Key::p);
  EXPECT_TRUE(w->riding);
}

TEST_F(PetControllerTest, TheLabelIsTheOwnersNameTheLevelAndTheKindInTheColour) {
  const enemyData wolf = addKind("wolf", 10);
  PetController* p = equipped(wolf, 7);
  ASSERT_NE(p, nullptr);
  c->updatePetName("#ff0000");
  frames(2);
  // The two names are coloured and the level between them is not. The kind appears by its display
  // name, Grey Wolf, not by the key wolf.
  EXPECT_EQ(p->nameDisplay->text(),
            StaticTool::coloring("Owner", "#ff0000") + "\nLV7 " + StaticTool::coloring("Grey Wolf", "#ff0000"));
  p->updateName("");
  frames(2);
  EXPECT_EQ(p->currentDependentColor, "#ff0000") << "an empty colour keeps the last";
}

// ---- Fetching ---------------------------------------------------------------------------------------

TEST_F(PetControllerTest, AWalkerNeverTakesLoot) {
  const enemyData wolf = addKind("wolf", 10);
  // Without this flag the pet would not search for loot at all, and the test would show nothing
  // about taking it.
  enemies->database[0].petControl.canPickup = true;
  WalkPetController* w = equipped<WalkPetController>(enemies->database[0]);
  ASSERT_NE(w, nullptr);
  const size_t held = stats->inventory.elements().size();
  DropItem* d = dropAt(3.0f);
  // The direct call is refused, and the steps below check the same through the brain.
  EXPECT_FALSE(w->pickUpItem(d));
  for (int n = 0; n < 400; ++n) steps(1);
  EXPECT_EQ(w->currentBrainState, BrainState::pickup) << "it went for the item";
  // After 400 steps the item is still on the floor and the owner's inventory has not grown,
  // although the pet is still in its pickup state.
  EXPECT_FALSE(d->picked);
  EXPECT_EQ(stats->inventory.elements().size(), held);
  (void)wolf;
}

}  // namespace
