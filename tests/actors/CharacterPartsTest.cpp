/*
 * Tests the pieces a fighting character is put together from, with only as much of a character
 * around them as each needs. The numeric rules of strikes run as plain tests, while whatever needs
 * game objects runs in a fixture that builds them in SetUp and then steps time or calls the piece
 * directly. Combat timing is counted in frames of 0.02 s and checked a little before and a little
 * after each limit, not on it. Blows and ground checks ask the physics world, so transforms are
 * synced before they run. The look and the hunt need no time at all: a test sets the state, makes
 * one call and reads the result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "actors/CharacterController2D.h"
#include "actors/Controller2D.h"
#include "actors/characterLook.h"
#include "actors/characterStrike.h"
#include "actors/combatStatus.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "skills/decoration.h"
#include "actors/ActorFixture.h"
#include "support/PoolFixture.h"
#include "toolbox/StaticToolHelpers.h"
#include "toolbox/SwordHit.h"
#include "game/objectPool.h"
#include "world/MapEventManager.h"
#include "world/TaskEventKinds.h"
#include "game/everythingDatabase.h"
#include "model/CharacterStats.h"

namespace {

using testing_support::ActorPhysicsTest;
using testing_support::RecordingActor;

// ---- Combat status ----------------------------------------------------------

// A character's combat status on a component of its own, its count advanced
// every frame as the character advances it.
class CombatHolder : public engine::Component, public combatStatus {
 public:
  // Component has to stay first in the base list. Bases are constructed in that order, and
  // combatStatus is handed a reference to the Component part of this same object.
  CombatHolder() : combatStatus(static_cast<engine::Component&>(*this)) {}
  void update() override { updateCombatTimer(); }
  int entered = 0;
  int left = 0;
  void awake() override {
    // Both subscriptions use the same owner and key, which works because they sit on two separate
    // events. The counters show how often each event fired, which the inCombat flag alone could
    // not.
    enterCombat.subscribe(this, "count", [this] { ++entered; });
    leftCombat.subscribe(this, "count", [this] { ++left; });
  }
};

class CombatStatusTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    holder = engine::GameObject::create("character")->add<CombatHolder>();
  }
  // Frames of 0.02 s until `seconds` of game time have passed.
  void run(float seconds) { frames(static_cast<int>(std::lround(seconds / 0.02f))); }
  CombatHolder* holder = nullptr;
};

TEST_F(CombatStatusTest, OwnHitsKeepCombatUntilFiveSecondsAfterTheLastAndLeavingIsToldFiveSecondsLater) {
  // Hits land at 0, 1, 2, 3 and 4 s and each is followed by a second of frames, so the clock
  // stands at 5 s when the loop ends. The later runs add to that: 3.9 gives 8.9 s, 0.2 gives 9.1
  // s, 4.8 gives 13.9 s and 0.2 gives 14.1 s.
  for (int hit = 0; hit < 5; ++hit) {
    holder->setInCombat(true, true, nullptr);
    run(1.0f);
  }
  // Entering is told for each hit, also for those that find the character already in combat.
  EXPECT_EQ(holder->entered, 5);
  // The last hit came at 4 s: combat holds until 9 s.
  run(3.9f);
  EXPECT_TRUE(holder->inCombat) << "at 8.9 s";
  run(0.2f);
  EXPECT_FALSE(holder->inCombat) << "at 9.1 s";
  // The end of the count leaves a null timer, not a stopped one, so code that reads the timer has
  // to expect null out of combat.
  EXPECT_EQ(holder->inCombatTimer, nullptr);
  run(4.8f);
  EXPECT_EQ(holder->left, 0) << "at 13.9 s";
  run(0.2f);
  EXPECT_EQ(holder->left, 1) << "at 14.1 s";
  // Two further five-second spans pass here, so a notice that repeated itself would show up as a
  // second count.
  run(10.0f);
  EXPECT_EQ(holder->left, 1) << "told once";
}

// The first hit ends combat at 5 s and its notice would be due at 10 s. The second hit comes at
// 7.1 s, so at 11.1 s that moment has passed while combat still holds until 12.1 s. The second
// hit's own notice is due at 17.1 s, and the last check is made at 17.3 s.
TEST_F(CombatStatusTest, AHitBetweenLeavingAndItsNoticeKeepsTheNoticeBack) {
  holder->setInCombat(true, true, nullptr);
  run(5.1f);
  ASSERT_FALSE(holder->inCombat);
  run(2.0f);
  holder->setInCombat(true, true, nullptr);
  run(4.0f);
  EXPECT_EQ(holder->left, 0) << "the first notice found the character in combat again";
  EXPECT_TRUE(holder->inCombat);
  run(6.2f);
  EXPECT_EQ(holder->left, 1) << "10 s after the second hit";
}

TEST_F(CombatStatusTest, AHitFromAnotherSourceStartsCombatButDoesNotProlongIt) {
  holder->setInCombat(true, true, nullptr);
  run(3.0f);
  // At 3 s into the own hit's count. Had this hit restarted the count, combat would hold until 8
  // s; the check at 5.1 s tells the two apart.
  holder->setInCombat(true, false, nullptr);
  EXPECT_EQ(holder->entered, 2) << "every hit tells";
  run(2.1f);
  EXPECT_FALSE(holder->inCombat) << "still 5 s after the own hit";
  // Out of combat, another source's hit starts a count of its own.
  holder->setInCombat(true, false, nullptr);
  EXPECT_TRUE(holder->inCombat);
  run(3.0f);
  // Another source's hit does not prolong a count that another source began either: this one comes
  // 3 s in, and combat is still over at 5.1 s.
  holder->setInCombat(true, false, nullptr);
  run(2.1f);
  EXPECT_FALSE(holder->inCombat) << "5 s after the first of them";
}

TEST_F(CombatStatusTest, OpponentsAreKeptOncePerStatsAndForgottenWhenCombatEnds) {
  // Each opponent gets a stats object of its own, since the entries are told apart and looked up
  // by stats, not by actor.
  auto makeOpponent = [](const std::string& name) {
    engine::GameObject* o = engine::GameObject::create(name);
    o->add<testing_support::FixedStatsObject>();
    return o->add<RecordingActor>();
  };
  RecordingActor* a = makeOpponent("a");
  RecordingActor* b = makeOpponent("b");
  // Three hits but two entries: the second hit on the same opponent adds nothing.
  holder->setInCombat(true, true, a);
  holder->setInCombat(true, true, a);
  holder->setInCombat(true, true, b);
  ASSERT_EQ(holder->attackedEinCombat.size(), 2u);
  EXPECT_EQ(holder->opponentOf(a->getStats()), a);
  holder->forgetOpponent(a->getStats());
  EXPECT_EQ(holder->opponentOf(a->getStats()), nullptr);
  EXPECT_EQ(holder->opponentOf(b->getStats()), b);
  // The frame after destroy lets the destruction take effect, so b's entry no longer leads to a
  // live actor. Forgetting null stats then matches that entry and clears it.
  engine::GameObject::destroy(&b->gameObject());
  frames(1);
  holder->forgetOpponent(nullptr);
  EXPECT_TRUE(holder->attackedEinCombat.empty()) << "a gone opponent's entry goes";
  holder->setInCombat(true, true, a);
  run(5.1f);
  EXPECT_TRUE(holder->attackedEinCombat.empty());
}

// ---- Team shares and the ground check -----------------------------------------

TEST(CharacterStrikeRules, TheTeamsShareOfTheExperience) {
  struct Case {
    std::int64_t exp, own, other;
  };
  // The rows fit half the experience for an own hit and a sixth for another source, both rounded
  // down, with the sixth never below 1. So 13 gives 6 and 2, while 1 gives 0 for the own hit and
  // still 1 for the other.
  for (const Case c : {Case{7, 3, 1}, Case{1, 0, 1}, Case{12, 6, 2}, Case{13, 6, 2}, Case{600, 300, 100}}) {
    EXPECT_EQ(characterStrike::teamShareOfOwnHit(c.exp), c.own) << c.exp;
    EXPECT_EQ(characterStrike::teamShareOfOtherSource(c.exp), c.other) << c.exp;
  }
}

TEST(CharacterStrikeRules, TheGroundIsProbedSoonerWhileMoving) {
  struct Case {
    int counter;
    engine::Vec2 velocity;
    bool due;
  };
  // With spacings of 3 while moving and 40 while still, the counter has to exceed its spacing: 40
  // is not yet due for a still character, 41 is. A speed of 1e-6 counts as standing still and 1e-4
  // as moving, whichever its direction, so falling slowly also shortens the spacing.
  const Case cases[] = {{3, {0, 0}, false},     {41, {0, 0}, true},        {40, {0, 0}, false},
                        {4, {0.5f, 0}, true},   {3, {0.5f, 0}, false},      {4, {0, 1e-6f}, false},
                        {4, {0, -1e-4f}, true}};
  for (const Case& c : cases)
    EXPECT_EQ(characterStrike::groundCheckDue(c.counter, c.velocity, 3, 40), c.due)
        << c.counter << " " << c.velocity.x << "," << c.velocity.y;
}

TEST(CharacterStrikeRules, TheGroundCheckSpacingIsDrawnInItsRanges) {
  // The fixed seed makes the draws the same on each run, so the checks below that the end values
  // turn up cannot fail by chance now and then.
  engine::Random::shared().seed(7);
  // Sized so that the largest allowed draws, 69 and 4, are still valid indexes. The range checks
  // in the loop are ASSERTs because a value outside would index past the end.
  std::vector<int> seenConst(70, 0), seenCool(5, 0);
  for (int n = 0; n < 3000; ++n) {
    // Starting at -1, outside both ranges, makes a value that was never written fail the range
    // check.
    int constSteps = -1, coolDown = -1;
    characterStrike::drawGroundCheckSpacing(constSteps, coolDown);
    ASSERT_GE(constSteps, 30);
    ASSERT_LE(constSteps, 69);
    ASSERT_GE(coolDown, 2);
    ASSERT_LE(coolDown, 4);
    ++seenConst[static_cast<size_t>(constSteps)];
    ++seenCool[static_cast<size_t>(coolDown)];
  }
  EXPECT_GT(seenConst[30], 0);
  EXPECT_GT(seenConst[69], 0);
  // The product is above zero only if 2, 3 and 4 each came up. The three counts add up to 3000, so
  // it is at most 1000 * 1000 * 1000, which fits an int.
  EXPECT_GT(seenCool[2] * seenCool[3] * seenCool[4], 0);
}

TEST(CharacterStrikeRules, AWeaponsLevelRequirementGivesItsImpact) {
  // These cases fit one impact level per 20 levels of requirement, rounded down: 39 / 20 gives 1
  // and 60 / 20 gives 3. The same number ends the animation's name.
  EXPECT_EQ(characterStrike::meleeHitOf(0).weaponLv, 0);
  EXPECT_EQ(characterStrike::meleeHitOf(0).impactAnim, "hit0");
  EXPECT_EQ(characterStrike::meleeHitOf(39).weaponLv, 1);
  EXPECT_EQ(characterStrike::meleeHitOf(60).impactAnim, "hit3");
}

// A character's probe: the counter counts up between probes, and a probe
// finds the ground and puts the character back inside the map.
class GroundProbe : public Controller2D {};

class CharacterGroundCheckTest : public ActorPhysicsTest {};

TEST_F(CharacterGroundCheckTest, AStillCharacterProbesOnceTheCounterPassesItsSpacing) {
  ground("Ground", {0, -0.5f}, {20, 1});
  engine::GameObject* object = body({0, 0});
  object->add<CharacterController2D>();
  auto* c = object->add<GroundProbe>();
  c->InitComponent();
  // A kinematic body is not pulled by gravity, so its velocity stays zero and the spacing for a
  // still character applies.
  c->rb->setBodyType(engine::RigidbodyType2D::kinematicBody);
  // Fixed values replace the random spacing, so that the calls can be counted.
  c->groundCheckConst = 3;
  c->groundCheckCoolDown = 1;
  // Brings the positions set on the transforms into the physics world; without it the probe could
  // miss the ground just placed.
  engine::Physics2D::syncTransforms();
  // The counter is compared before it is raised. The four calls see 0, 1, 2 and 3, none above 3,
  // and leave it at 4; the fifth sees 4, probes and sets it back to 0. Until then onGround stays
  // false although the ground is there.
  for (int step = 0; step < 4; ++step) {
    characterStrike::groundCheck(*c);
    EXPECT_FALSE(c->onGround) << "step " << step;
  }
  EXPECT_EQ(c->groundCheckCounter, 4);
  characterStrike::groundCheck(*c);
  EXPECT_TRUE(c->onGround);
  EXPECT_EQ(c->groundCheckCounter, 0);
}

// ---- Impact effects ----------------------------------------------------------------

class ImpactTest : public testing_support::ObjectPoolTest {};

TEST_F(ImpactTest, TheWeaponLevelChoosesTheDecorationAndTheSwordHitEffect) {
  struct Case {
    int weaponLv;
    bool deco;
    const char* flash;  // the sword-hit effect's class, or none
  };
  // The decoration comes with levels 0, 1 and 3 and the sword-hit effect with 1 to 4, so the two
  // are independent: level 0 has only the first, levels 2 and 4 only the second, and from 5 up
  // there is neither. Callers have to expect null in either place.
  const Case cases[] = {{0, true, nullptr},  {1, true, "shine"}, {2, false, "fire"},
                        {3, true, "ice"},    {4, false, "diamond"}, {5, false, nullptr}, {9, false, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.weaponLv);
    const engine::Vec3 point{10, 2, 0};
    const characterStrike::impactShown shown = characterStrike::showImpact(c.weaponLv, "hit0", point, -1.0f);
    EXPECT_EQ(shown.deco != nullptr, c.deco);
    if (shown.deco) {
      const engine::Vec3 at = shown.deco->transform().position();
      // The decoration is scattered about the point of impact (10, 2): up to 1.5 to either side
      // and from 0 to 0.8 above it, never below.
      EXPECT_GE(at.x, 8.5f);
      EXPECT_LE(at.x, 11.5f);
      EXPECT_GE(at.y, 2.0f);
      EXPECT_LE(at.y, 2.8f);
      EXPECT_TRUE(shown.deco->gameObject().activeSelf());
    }
    // An effect of a class not listed here becomes "other", which matches no row, so it cannot
    // pass for a missing effect.
    const std::string flash = !shown.flash                                   ? ""
                              : dynamic_cast<SwordHitShine*>(shown.flash)   ? "shine"
                              : dynamic_cast<SwordHitFire*>(shown.flash)    ? "fire"
                              : dynamic_cast<SwordHitIce*>(shown.flash)     ? "ice"
                              : dynamic_cast<SwordHitDiamond*>(shown.flash) ? "diamond"
                                                                            : "other";
    // A null flash is turned into an empty string first, because building a std::string from a
    // null pointer is undefined.
    EXPECT_EQ(flash, c.flash ? c.flash : "");
    if (shown.flash && shown.deco) {
      EXPECT_EQ(shown.flash->transform().position(), shown.deco->transform().position()) << "one point for both";
    }
  }
}

TEST_F(ImpactTest, WithLightingOffOnlyTheDecorationShows) {
  StaticTool::savePlayPref("light", 0);
  // The four levels that show a sword-hit effect while lighting is on. The decoration does not
  // depend on the setting and still follows the level.
  for (const int level : {1, 2, 3, 4}) {
    const characterStrike::impactShown shown = characterStrike::showImpact(level, "hit1", {}, 1.0f);
    EXPECT_EQ(shown.flash, nullptr) << level;
    EXPECT_EQ(shown.deco != nullptr, level == 1 || level == 3) << level;
  }
}

// ---- The blow's box ------------------------------------------------------------------

// An actor that takes sides as characters do: 2 is everybody's enemy, two
// different non-zero sides are enemies.
class SideTakingActor : public RecordingActor {
 public:
  // The rule is the same both ways round: 3 against 4 is hostile, 3 against 3 and 0 against 4 are
  // not, 0 against 2 is. It also makes 2 hostile to 2, which the test of the striker's own hurt
  // box relies on.
  bool isTargetableControllerType(int i, int j) override { return i == 2 || j == 2 || (i != 0 && j != 0 && i != j); }
};

class BlowTest : public ActorPhysicsTest {
 protected:
  void SetUp() override {
    ActorPhysicsTest::SetUp();
    striker = actor<SideTakingActor>({0, 0}, {}, "striker");
    striker->controllerType = 3;
    // The striker's hit box reaches 1.5 ahead of it.
    engine::GameObject* hitObject = engine::GameObject::create("hitbox", &striker->gameObject());
    hitB = hitObject->add<engine::BoxCollider2D>();
    // Two units wide and centred 1.5 ahead, the box covers x from 0.5 to 2.5 and y from -1 to 1
    // around a striker at the origin. Facing left it covers -2.5 to -0.5.
    hitB->setSize({2.0f, 2.0f});
    hitB->setOffset({1.5f, 0.0f});
    hitB->setTrigger(true);
    // The hit box's object stays inactive in all these tests and blows still find their victims:
    // the collider only lends its size and offset to the search and need not be live in the
    // physics world.
    hitObject->setActive(false);
  }
  // Who a blow facing that way would hurt, by name.
  std::vector<std::string> struck(bool facingRight) {
    // Actors placed or switched off since the last physics step are only seen by the search after
    // this sync.
    engine::Physics2D::syncTransforms();
    std::vector<std::string> names;
    // Both hurt-box layers are searched whatever side the striker is on. Who really counts as a
    // victim is left to contactVictim, which returns null for a collider that is not to be hurt.
    const std::uint32_t mask = engine::LayerMask::getMask({"EHurtBox", "AHurtBox"});
    for (engine::Collider2D* c : characterStrike::blowColliders(striker->transform().position(), *hitB, mask, facingRight))
      if (parentController2D* victim = characterStrike::contactVictim(*striker, *c)) names.push_back(victim->gameObject().name);
    // The search promises no order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    return names;
  }
  SideTakingActor* striker = nullptr;
  engine::BoxCollider2D* hitB = nullptr;
};

TEST_F(BlowTest, TheBoxLandsAheadOfTheStrikerAndHurtsOnlyEnemies) {
  SideTakingActor* enemyRight = actor<SideTakingActor>({1.6f, 0}, {}, "enemyRight");
  enemyRight->controllerType = 4;
  SideTakingActor* monsterLeft = actor<SideTakingActor>({-1.6f, 0}, {}, "monsterLeft");
  monsterLeft->controllerType = 2;
  // This friend and the peaceful actor after it stand inside the box, so only their sides keep
  // them out of the result. The far one is an enemy and is kept out by distance alone, 5.0 against
  // a reach of 2.5.
  SideTakingActor* friendRight = actor<SideTakingActor>({1.2f, 0.3f}, {}, "friendRight");
  friendRight->controllerType = 3;
  SideTakingActor* peacefulRight = actor<SideTakingActor>({2.0f, -0.2f}, {}, "peacefulRight");
  peacefulRight->controllerType = 0;
  SideTakingActor* farRight = actor<SideTakingActor>({5.0f, 0}, {}, "farRight");
  farRight->controllerType = 4;
  // A dead enemy (its hurt box off) is no target.
  SideTakingActor* deadRight = actor<SideTakingActor>({1.0f, 0}, {}, "deadRight");
  deadRight->controllerType = 4;
  // Addresses the hurt box by its place among the actor's children, so it depends on the order in
  // which the fixture adds them.
  deadRight->gameObject().child(1)->setActive(false);
  // Something else on a hurt-box layer that is no actor.
  engine::GameObject* prop = engine::GameObject::create("prop");
  // Inside the box and on a searched layer, so the search does return this collider and
  // contactVictim has to cope with finding no actor above it.
  prop->transform().setPosition({1.5f, 0, 0});
  engine::GameObject* propBox = engine::GameObject::create("box", prop);
  propBox->layer = engine::LayerMask::nameToLayer("EHurtBox");
  propBox->add<engine::BoxCollider2D>()->setTrigger(true);

  EXPECT_EQ(struck(true), std::vector<std::string>{"enemyRight"});
  EXPECT_EQ(struck(false), std::vector<std::string>{"monsterLeft"}) << "mirrored when facing left";
  // A peaceful striker hurts only monsters.
  striker->controllerType = 0;
  EXPECT_TRUE(struck(true).empty());
  EXPECT_EQ(struck(false), std::vector<std::string>{"monsterLeft"});
}

TEST_F(BlowTest, TheStrikersOwnHurtBoxIsNeverStruck) {
  // With no offset the box lies right on the striker, and side 2 is hostile even to itself.
  // Neither distance nor the side rule can spare the striker here, so leaving itself out must be a
  // check of its own.
  hitB->setOffset({0.0f, 0.0f});
  striker->controllerType = 2;
  EXPECT_TRUE(struck(true).empty());
}

// ---- The look -------------------------------------------------------------------

engine::SpriteSheet numberedSheet(const std::string& tag, int frames) {
  // A sprite's name is its frame number, which is how a shown frame is found again in another
  // sheet. The tag's length is stored as pixelsPerUnit, so "head" gives 4 and "shared." gives 7.
  // Each call makes new sprites, and comparing the pointers tells whose sheet a sprite is from.
  engine::SpriteSheet sheet;
  for (int n = 0; n < frames; ++n) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = std::to_string(n);
    sprite->pixelsPerUnit = static_cast<float>(tag.size());  // tells the sheets apart
    sheet.push_back(sprite);
  }
  return sheet;
}

class CharacterLookTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    root = engine::GameObject::create("character");
    // The renderers are collected from the finished tree, so the children, including the trail
    // nested under the mount, have to exist before takeRenderers is called.
    for (const char* name : {"leg", "body", "acess", "head", "eyes", "hair", "sword", "mount"}) {
      auto* r = engine::GameObject::create(name, root)->add<engine::SpriteRenderer>();
      r->sortingOrder = 10;
    }
    engine::GameObject::create("trail", root->findChild("mount"))->add<engine::SpriteRenderer>();
    look.takeRenderers(*root);
    look.Body = numberedSheet("b", 40);
    look.Leg = numberedSheet("le", 40);
    look.Sword = numberedSheet("swo", 40);
    look.Head = numberedSheet("head", 40);
    look.Eyes = numberedSheet("eyes5", 40);
    look.Hair = numberedSheet("hair66", 40);
    look.Access = numberedSheet("acess77", 40);
  }
  // The frame the animation shows on a part: a sprite of the shared sheet.
  void show(engine::SpriteRenderer* part, int frame) {
    // A sheet of frame + 1 sprites ends with the one named after the frame: for frame 12 it holds
    // 13 sprites and the last is "12". It is never one of the look's own sprites, so a part left
    // alone can be told from a reskinned one.
    part->sprite = numberedSheet("shared.", frame + 1).back();
  }
  static float sheetOf(const engine::SpriteRenderer* part) { return part->sprite ? part->sprite->pixelsPerUnit : 0; }

  engine::GameObject* root = nullptr;
  characterLook look;
};

TEST_F(CharacterLookTest, EachPartTakesItsOwnSheetsSpriteOfTheFrameItShows) {
  show(look.body, 12);
  show(look.leg, 13);
  show(look.head, 12);
  show(look.eyes, 3);  // the face follows the head's frame
  show(look.mount, 30);
  look.sword->sprite = nullptr;  // no sword showing
  // The hair shows nothing but still gets frame 12, as it follows the head like the other face
  // parts. The sword follows itself, so an empty sword stays empty.
  look.hair->sprite = nullptr;
  look.reskin();
  EXPECT_EQ(look.body->sprite, look.Body[12]);
  EXPECT_EQ(look.leg->sprite, look.Leg[13]);
  EXPECT_EQ(look.head->sprite, look.Head[12]);
  EXPECT_EQ(look.eyes->sprite, look.Eyes[12]);
  EXPECT_EQ(look.hair->sprite, look.Hair[12]);
  EXPECT_EQ(look.acess->sprite, look.Access[12]);
  EXPECT_EQ(look.mount->sprite, look.Sword[30]) << "the sword under the feet is the equipped one";
  EXPECT_EQ(look.sword->sprite, nullptr);
  // Again the same frame: nothing changes.
  look.reskin();
  // The body now shows its own sheet's sprite, which is also named "12", so reskinning a second
  // time finds the same one.
  EXPECT_EQ(look.body->sprite, look.Body[12]);
}

TEST_F(CharacterLookTest, AFrameTheSheetLacksKeepsTheSpriteShown) {
  show(look.body, 55);
  const engine::SpritePtr shown = look.body->sprite;
  // The head's sheet now ends at frame 4, so frame 7 cannot be replaced. The eyes still take their
  // frame 7, because they go by the number the head shows and not by whether the head was
  // reskinned.
  look.Head.resize(5);
  show(look.head, 7);
  auto unnamed = std::make_shared<engine::Sprite>();
  // A name that is no frame number leads to no frame, and the sprite stays.
  unnamed->name = "sword-glow";
  look.sword->sprite = unnamed;
  look.reskin();
  EXPECT_EQ(look.body->sprite, shown);
  EXPECT_FLOAT_EQ(sheetOf(look.head), 7.0f) << "kept the shared sheet's frame";
  EXPECT_EQ(look.eyes->sprite, look.Eyes[7]) << "the face parts have the frame";
  EXPECT_EQ(look.sword->sprite, unnamed);
  // An empty sheet is treated like one that lacks the frame.
  look.Body.clear();
  look.reskin();
  EXPECT_EQ(look.body->sprite, shown);
}

TEST_F(CharacterLookTest, TheFaceAndTheMountAreDrawnByTheBodyAndTheHead) {
  // Starting values 10 apart show which part each result came from: 21 is the body's plus one, 31
  // the head's plus one, 29 the head's minus one, and the trail lies one below the mount.
  look.body->sortingOrder = 20;
  look.head->sortingOrder = 30;
  look.sword->sortingOrder = 40;
  look.orderRenderers();
  EXPECT_EQ(look.acess->sortingOrder, 21);
  EXPECT_EQ(look.hair->sortingOrder, 31);
  EXPECT_EQ(look.eyes->sortingOrder, 31);
  EXPECT_EQ(look.mount->sortingOrder, 29);
  EXPECT_EQ(root->findChild("mount")->child(0)->get<engine::SpriteRenderer>()->sortingOrder, 28);
  EXPECT_EQ(look.GetMaxSortingOrder(), 40);
  EXPECT_EQ(look.GetMinSortingOrder(), 28);
}

// ---- The hunt --------------------------------------------------------------------

class HuntTest : public testing_support::EngineTest {};

TEST_F(HuntTest, AHuntKillEarnsThePointsOfTheEnemysKind) {
  auto* central = engine::GameObject::create("everythingDatabase")->add<everythingDatabase>();
  auto hunt = std::make_shared<taskHunt>();
  // Kind 4 is listed twice with different points, to settle which entry counts.
  hunt->lookupPoint = {{4, 10}, {7, 25}, {4, 12}};
  central->currentEventTask = hunt;
  auto* manager = engine::GameObject::create("MapBasis")->add<MapEventManager>();
  auto record = [](int index) {
    auto r = std::make_shared<CharacterStats>();
    r->index = index;
    return DashBoardRow(r);
  };
  manager->dbTable = {record(0), record(31)};
  // The row starts at 5, so the 30 expected below shows that the 25 points are added and do not
  // overwrite the score.
  manager->dbTable[1].addPoint(5);
  EXPECT_EQ(manager->recordKilledEnemy(0, 4), 12) << "the last entry of the kind";
  EXPECT_EQ(manager->recordKilledEnemy(31, 7), 25);
  EXPECT_EQ(manager->recordKilledEnemy(0, 9), 0);
  EXPECT_EQ(manager->recordKilledEnemy(99, 7), 25) << "no row: the points are still told";
  EXPECT_EQ(manager->dbTable[0].point, 12);
  EXPECT_EQ(manager->dbTable[1].point, 30) << "a killer with no row scores for no one";
  // A plain TaskEvent carries no points table, so the kind that earned 12 before now earns
  // nothing.
  central->currentEventTask = std::make_shared<TaskEvent>();
  EXPECT_EQ(manager->recordKilledEnemy(0, 4), 0) << "outside a hunt no kind is worth points";
}

}  // namespace
