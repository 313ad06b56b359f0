// The player's target: kept or replaced every physics step, the marker over
// it, cycling with the target button, touch and click selection, and what
// the attack and the skills make of it. Real physics in the real town, with
// the training court's dummies as targets.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "characters/PlayerControllerv4.h"
#include "characters/EnemyControllerv3.h"
#include "characters/TrainingCourt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "npc/labelStack.h"
#include "npc/speechBubble.h"
#include "skills/atk.h"
#include "skills/swordBoxBody.h"
#include "toolbox/StaticToolFormulas.h"
#include "world/CameraOnload.h"
#include "world/WorldFixture.h"

namespace {

// An actor of the ordinary side with a body: a valid target that the
// player's own search (modes 0 and 1) passes over.
class bystander : public Controller2D {};

// Shared ground for the tests below: an idle player standing in the entered town and helpers that
// place targets at measured distances. The tests call the player's targeting methods or a single
// physics step directly, so a result can be tied to one call.
class PlayerTargetingTest : public world_test::WorldTest {
 protected:
  void SetUp() override {
    // The base set-up and enterWorld() come first, since player() is read from the entered world.
    // A failed ASSERT in SetUp makes googletest skip the test body, so the tests can use p without
    // checking it again.
    WorldTest::SetUp();
    enterWorld();
    p = player();
    ASSERT_NE(p, nullptr);
    // Waits at most 200 frames for the player to land and come to rest. Dummies are placed from
    // feet(), so a player still falling would give them a wrong height.
    for (int n = 0; n < 200 && !(p->onGround && p->currentState == controlState::idle); ++n) frames(1);
    longest = StaticTool::getMaxAtkRange();
    // The fixed distances below lean on this bound: 5.0 must lie inside the longest range, and 4.0
    // must lie inside the target button's reach of longest / 1.5, which is above 4 once longest is
    // above 6.
    ASSERT_GT(longest, 6.0f);
    p->seekType = 0;
    // The town's mission board stands out of these searches: each test
    // places the boards and stones it looks for.
    if (engine::GameObject* board = scene().find("MissionPanel")) board->setActive(false);
  }

  // A dummy with its feet `dx` right of the player's, on the same height.
  trainingCourtDummy* dummyAt(float dx, const std::string& name = "dummy") {
    // Measured from the feet and not from the transform, so the dummy stands on the player's
    // ground; boards and bystanders are placed from the transform instead.
    const engine::Vec3 at = feet() + engine::Vec3{dx, 0.0f, 0.0f};
    return trainingCourtDummy::build(scene(), name, at, false);
  }
  // A board or stone of the layer, `dx` right of the player.
  engine::GameObject* thingAt(float dx, const char* layer, const char* tag) {
    // Builds an object without children, so it has no body to be tested by. Selection has to
    // recognise it as a board or stone and test the object itself.
    engine::GameObject* o = scene().createObject(tag);
    o->layer = engine::LayerMask::nameToLayer(layer);
    o->tag = tag;
    o->transform().setPosition(p->transform().position() + engine::Vec3{dx, 0.0f, 0.0f});
    auto* box = o->add<engine::BoxCollider2D>();
    box->setSize({1.0f, 1.0f});
    box->setTrigger(true);
    return o;
  }
  // The order of creation matters: "feet" becomes child 0 and "body" child 1, and child 1 is where
  // targeting looks for an actor's body. Swapping the two would make the bystander an invalid
  // target.
  engine::GameObject* bystanderAt(float dx) {
    engine::GameObject* o = scene().createObject("bystander");
    o->transform().setPosition(p->transform().position() + engine::Vec3{dx, 0.0f, 0.0f});
    scene().createObject("feet", o);
    engine::GameObject* body = scene().createObject("body", o);
    body->layer = engine::LayerMask::nameToLayer("AHurtBox");
    auto* box = body->add<engine::BoxCollider2D>();
    box->setSize({0.9f, 2.8f});
    box->setTrigger(true);
    auto* actor = o->add<bystander>();
    actor->statsSet = true;
    actor->setEnabled(false);
    return o;
  }
  // Null when no target is held, so tests can compare the result with nullptr directly.
  engine::GameObject* targetObject() const { return p->target.get(); }
  engine::GameObject& marker() const { return *p->arrow; }
  // One physics step of the player alone.
  void step() { p->physicsStep(); }

  PlayerControllerv4* p = nullptr;
  // The longest attack range, read once in SetUp; tests derive from it the distances that must
  // fall inside or outside.
  float longest = 0.0f;
};

// ---- Re-targeting ------------------------------------------------------------------------

TEST_F(PlayerTargetingTest, AFarTargetGivesWayToTheNearestWithinTheCurrentRange) {
  // A row with kept set needs a nearX above 0, because the check then dereferences the near dummy.
  // The two rows at 5.0 differ in attack type alone: the same dummy is out of reach for melee and
  // in reach for remote.
  const struct {
    const char* name;
    int atkType;
    float nearX;  // 0: no near dummy
    bool kept;    // a target is held afterwards
  } cases[] = {
      {"melee, a dummy in melee reach", 0, 2.0f, true},
      {"melee, the near dummy beyond melee reach", 0, 5.0f, false},
      {"remote, a dummy within the longest range", 1, 5.0f, true},
      {"nothing near", 0, 0.0f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    p->equipedAtkType = c.atkType;
    // Two units past the longest range, so the held target is too far for either attack type and
    // the step has to let it go.
    trainingCourtDummy* far = dummyAt(longest + 2.0f, "far");
    trainingCourtDummy* near = c.nearX > 0.0f ? dummyAt(c.nearX, "near") : nullptr;
    frames(1);
    // Taking a target does not test its distance: the far dummy is accepted here and dropped by
    // the step that follows.
    ASSERT_TRUE(p->setTargetAlly(&far->transform()));
    EXPECT_TRUE(marker().activeSelf());
    step();
    if (c.kept) {
      EXPECT_EQ(targetObject(), &near->gameObject());
      EXPECT_TRUE(marker().activeSelf());
    } else {
      EXPECT_EQ(targetObject(), nullptr);
      EXPECT_FALSE(marker().activeSelf()) << "with nothing near the marker hides";
    }
    engine::GameObject::destroy(&far->gameObject());
    if (near) engine::GameObject::destroy(&near->gameObject());
    // Leaves no target or marker behind for the next row, which places its dummies at similar
    // distances.
    p->setTargetNull();
    frames(1);
  }
}

TEST_F(PlayerTargetingTest, TheMarkerStandsSevenAboveAnObeliskAndTwoAndAHalfAboveAnythingElse) {
  trainingCourtDummy* dummy = dummyAt(2.0f);
  frames(1);
  // Taking the target and placing the marker are separate: setTargetAlly() parks the marker, and
  // the physics step moves it over the target. A dummy at 2.0 is within melee reach, so that step
  // keeps it.
  ASSERT_TRUE(p->setTargetAlly(&dummy->transform()));
  EXPECT_EQ(marker().transform().position(), PlayerControllerv4::kMarkerParking) << "parked until the next step";
  step();
  // Exact equality works because no frame runs between the step and the check, so the dummy cannot
  // have moved since the marker was placed.
  EXPECT_EQ(marker().transform().position(), dummy->transform().position() + engine::Vec3(0.0f, 2.5f, 0.0f));

  engine::GameObject* stone = thingAt(3.0f, "obelisk", "obelisk");
  // The stone replaces the dummy without a call to setTargetNull(), and isSelectItem records that
  // the target is now a thing and not an actor.
  ASSERT_TRUE(p->setTargetAlly(&stone->transform()));
  EXPECT_TRUE(p->isSelectItem);
  step();
  EXPECT_EQ(targetObject(), stone);
  EXPECT_EQ(marker().transform().position(), stone->transform().position() + engine::Vec3(0.0f, 7.0f, 0.0f));
}

TEST_F(PlayerTargetingTest, SeekTypeOneSearchesAgainWithModeTwo) {
  // The remote type gives the search the longest range, which is above 6, so the bystander at 4.0
  // is within it and a null result comes from the mode, not the distance.
  p->equipedAtkType = 1;
  engine::GameObject* other = bystanderAt(4.0f);
  frames(1);
  p->seekType = 0;
  p->findNearestTarget(p->seekType);
  EXPECT_EQ(targetObject(), nullptr) << "mode 0 passes over an actor of the ordinary side";
  // The field is changed together with the argument, so both name the same mode during the search.
  p->seekType = 1;
  p->findNearestTarget(p->seekType);
  EXPECT_EQ(targetObject(), other) << "mode 1 found nothing: mode 2 takes any valid actor";
}

// ---- Taking a target -----------------------------------------------------------------------

TEST_F(PlayerTargetingTest, BoardsAndStonesCountOnlyWhileActiveAndARefusedActorKeepsTheKindOfTarget) {
  engine::GameObject* board = thingAt(2.0f, "missionpanel", "subMissionPanel");
  frames(1);
  // Being inactive is the sole difference between the refused call and the accepted one after it.
  board->setActive(false);
  EXPECT_FALSE(p->setTargetAlly(&board->transform()));
  board->setActive(true);
  ASSERT_TRUE(p->setTargetAlly(&board->transform()));
  EXPECT_TRUE(p->isSelectItem);
  EXPECT_EQ(marker().transform().position(), PlayerControllerv4::kMarkerParking);
  EXPECT_FALSE(p->IsInvalidTarget(&board->transform())) << "a chosen board is tested itself (it has no body)";
  // Mode 2 takes any valid actor, yet the board still gives null here: it can be held as a target
  // without passing the actor test.
  EXPECT_EQ(p->isTargetable(&board->transform(), 2), nullptr);

  // An actor whose body is gone is refused; the board stays the kind of target.
  trainingCourtDummy* fallen = dummyAt(3.0f);
  frames(1);
  // Switching off child 1 takes the body away while the dummy itself stays active.
  fallen->gameObject().child(1)->setActive(false);
  EXPECT_FALSE(p->setTargetAlly(&fallen->transform()));
  // A refusal must leave both the target and its kind alone. Were isSelectItem cleared before the
  // refusal, the board still held would be tested as an actor, by a child it does not have.
  EXPECT_TRUE(p->isSelectItem);
  EXPECT_EQ(targetObject(), board);
  EXPECT_FALSE(p->setTargetAlly(&p->transform())) << "never the player itself";
  EXPECT_FALSE(p->setTargetAlly(nullptr));

  trainingCourtDummy* standing = dummyAt(4.0f);
  frames(1);
  ASSERT_TRUE(p->setTargetAlly(&standing->transform()));
  // An accepted actor clears the flag that the board had set, so from here on the target is tested
  // by its body again.
  EXPECT_FALSE(p->isSelectItem);
  EXPECT_EQ(p->targetType, 2);
  standing->gameObject().child(1)->setActive(false);
  EXPECT_TRUE(p->IsInvalidTarget(&standing->transform())) << "an actor is tested by its body, child 1";
  p->setTargetNull();
  EXPECT_EQ(targetObject(), nullptr);
  EXPECT_FALSE(marker().activeSelf());
}

// ---- Cycling --------------------------------------------------------------------------------

TEST_F(PlayerTargetingTest, TheTargetButtonVisitsNearestFirstAndANewCycleSkipsTheCurrentTarget) {
  // Far from the marker's reach of the automatic search: remote, so the step keeps them.
  p->equipedAtkType = 1;
  // The button reaches less far than the remote attack. With a longest range of 9 the reach is 6:
  // a stands at 1.8, b at 3 on the left, c at 4.8, and beyond at 7.2, inside the attack range but
  // outside the cycle.
  const float reach = longest / 1.5f;
  trainingCourtDummy* a = dummyAt(reach * 0.3f, "a");
  trainingCourtDummy* b = dummyAt(-reach * 0.5f, "b");
  trainingCourtDummy* c = dummyAt(reach * 0.8f, "c");
  trainingCourtDummy* beyond = dummyAt(reach * 1.2f, "beyond");
  frames(1);
  // With the remote type a frame may already have picked a target. A new cycle skips the held
  // target, so without this line the first press could pass over a.
  p->setTargetNull();
  // Uses EXPECT because googletest's ASSERT macros return without a value and cannot stand in a
  // lambda that returns one.
  const auto press = [this] {
    EXPECT_TRUE(p->changePrimeTarget(0));
    return targetObject();
  };
  EXPECT_EQ(press(), &a->gameObject());
  // Distance alone sets the order, not the side: b is to the left at half the reach and comes
  // before c on the right.
  EXPECT_EQ(press(), &b->gameObject());
  EXPECT_EQ(press(), &c->gameObject());
  // A new cycle: everything in reach again except the target held now.
  EXPECT_EQ(press(), &a->gameObject());
  // The held target was c when the new cycle began, so a and b follow in order of distance as
  // before.
  EXPECT_EQ(press(), &b->gameObject());
  EXPECT_NE(targetObject(), &beyond->gameObject());
}

TEST_F(PlayerTargetingTest, ACycleWithOnlyRefusingCandidatesLeftRefusesThePress) {
  p->equipedAtkType = 1;
  trainingCourtDummy* a = dummyAt(2.0f, "a");
  // Stands between a and b, so after a it is the next candidate by distance.
  engine::GameObject* stone = thingAt(3.0f, "obelisk", "obelisk");
  trainingCourtDummy* b = dummyAt(4.0f, "b");
  frames(1);
  p->setTargetNull();
  ASSERT_TRUE(p->changePrimeTarget(0));
  EXPECT_EQ(targetObject(), &a->gameObject());
  // Switched off after the first press has begun the cycle, so the stone is refused when its turn
  // comes and the press goes on to b.
  stone->setActive(false);
  ASSERT_TRUE(p->changePrimeTarget(0));
  EXPECT_EQ(targetObject(), &b->gameObject()) << "the stone that went out is passed over";
  // Only the stone is left in this cycle and it refuses: the press is
  // refused and the target stays.
  EXPECT_FALSE(p->changePrimeTarget(0));
  EXPECT_EQ(targetObject(), &b->gameObject());
  // A second refusal shows that a refused press neither uses up the stone nor starts a new cycle.
  EXPECT_FALSE(p->changePrimeTarget(0));
  // Once the stone is gone the next press starts a new cycle.
  engine::GameObject::destroy(stone);
  frames(1);
  ASSERT_TRUE(p->changePrimeTarget(0));
  // b is held when the new cycle begins and is left out of it, so a is the nearest candidate.
  EXPECT_EQ(targetObject(), &a->gameObject());
}

TEST_F(PlayerTargetingTest, ATouchPicksOnlyWhenItHasJustBegunAndAClickPicks) {
  trainingCourtDummy* dummy = dummyAt(3.0f);
  frames(1);
  const engine::Camera* eye = engine::Camera::main();
  ASSERT_NE(eye, nullptr);
  // Computed once for both the touch and the click. No frame runs in between, so neither the
  // camera nor the dummy can move away from this point.
  const engine::Vec2 screen = eye->worldToScreenPoint(dummy->transform().position());
  engine::Input& input = engine->input();

  p->setTargetNull();
  // Same finger and same point as the touch below; the phase alone differs, so the phase decides
  // the result.
  input.setTouches({engine::Touch{1, screen, engine::Touch::Phase::stationary}});
  p->detectPrimeTarget();
  EXPECT_EQ(targetObject(), nullptr) << "a touch held since an earlier frame selects nothing";
  input.setTouches({engine::Touch{1, screen, engine::Touch::Phase::began}});
  p->detectPrimeTarget();
  EXPECT_EQ(targetObject(), &dummy->gameObject());
  // Takes the touch away before the mouse part, so a later selection can come from the click
  // alone.
  input.setTouches({});

  p->setTargetNull();
  input.setMousePosition(eye->worldToScreenPoint(p->transform().position()));
  input.pressMouse(0);
  p->getInputFromKeyBoard();
  EXPECT_EQ(targetObject(), nullptr) << "a click on the player selects nothing";
  input.releaseAll();
  // Begins a new input frame after the release, so the second press counts as a fresh click and
  // not as the first one still held.
  input.beginFrame();
  input.setMousePosition(screen);
  input.pressMouse(0);
  p->getInputFromKeyBoard();
  EXPECT_EQ(targetObject(), &dummy->gameObject());
  input.releaseAll();
}

// ---- Attacks and skills on the target ----------------------------------------------------

TEST_F(PlayerTargetingTest, TheAttackStartsAccordingToTheTarget) {
  trainingCourtDummy* near = dummyAt(3.0f, "near");
  engine::GameObject* board = thingAt(2.0f, "missionpanel", "subMissionPanel");
  frames(1);
  // Melee comes first and without a target, to set it apart from the remote attack, which has
  // conditions on its target.
  p->equipedAtkType = 0;
  p->setTargetNull();
  EXPECT_TRUE(p->evaluateEquipedAtk()) << "the swing starts even without a target";

  p->equipedAtkType = 1;
  // The character may or may not own swords at this point, so the check for having none runs when
  // it applies and is passed over otherwise.
  const bool haveSwords = static_cast<bool>(p->equipedRemoteAtk);
  ASSERT_TRUE(p->setTargetAlly(&near->transform()));
  if (!haveSwords) {
    EXPECT_FALSE(p->evaluateEquipedAtk()) << "no flying swords at all";
  }
  p->getRemoteAtk();
  ASSERT_TRUE(p->equipedRemoteAtk);
  p->forceChangeAtkType(1);
  frames(1);
  // Taken again because a frame has passed since the last call, and its physics step may have
  // changed the target.
  ASSERT_TRUE(p->setTargetAlly(&near->transform()));
  EXPECT_TRUE(p->targetInAtkRange());
  EXPECT_EQ(p->evaluateEquipedAtk(), p->equipedRemoteAtk->isAvailable());
  // Pins the answer above to true. Otherwise the refusals below could come from unavailable swords
  // and would prove nothing about the target.
  ASSERT_TRUE(p->equipedRemoteAtk->isAvailable());

  ASSERT_TRUE(p->setTargetAlly(&board->transform()));
  EXPECT_FALSE(p->evaluateEquipedAtk()) << "no sword is sent at a board";

  ASSERT_TRUE(p->setTargetAlly(&near->transform()));
  near->controllerType = 0;
  // targetType is the player's own record of the target's side, filled when the target is taken,
  // so it is changed along with the dummy's controllerType.
  p->targetType = 0;
  EXPECT_FALSE(p->evaluateEquipedAtk()) << "a friendly target";
  // Each condition is put back before the next is broken, so a refusal has one cause at a time.
  near->controllerType = 2;
  p->targetType = 2;
  near->gameObject().child(1)->setActive(false);
  EXPECT_FALSE(p->evaluateEquipedAtk()) << "an invalid target";
  near->gameObject().child(1)->setActive(true);
  p->equipedRemoteAtk->swordList->setAvailable(false);
  EXPECT_FALSE(p->evaluateEquipedAtk()) << "a volley is still out";
}

TEST_F(PlayerTargetingTest, ASkillKeepsAHostileActorInRangeElseLooksWithModeZero) {
  activeSkill skill;
  trainingCourtDummy* near = dummyAt(3.0f, "near");
  engine::GameObject* board = thingAt(2.0f, "missionpanel", "subMissionPanel");
  frames(1);
  ASSERT_TRUE(p->setTargetAlly(&near->transform()));
  EXPECT_TRUE(p->checkSkillTarget(skill));
  EXPECT_EQ(targetObject(), &near->gameObject());

  // The board is nearer than the dummy, 2.0 against 3.0, yet the search that replaces it returns
  // the dummy, because boards are not actors.
  ASSERT_TRUE(p->setTargetAlly(&board->transform()));
  EXPECT_TRUE(p->checkSkillTarget(skill)) << "a board gives way to the nearest actor";
  EXPECT_EQ(targetObject(), &near->gameObject());
  EXPECT_FALSE(p->isSelectItem);

  // The held target turns invalid and the search finds no other actor, so the skill is refused and
  // the target is cleared, not left on the fallen dummy.
  near->gameObject().child(1)->setActive(false);
  EXPECT_FALSE(p->checkSkillTarget(skill));
  EXPECT_EQ(targetObject(), nullptr);
}

// ---- Hits -------------------------------------------------------------------------------------

TEST_F(PlayerTargetingTest, HitsShakeTheViewAndALandedBlowPicksItsVictim) {
  CameraOnload* rig = db->camOnLoad.get();
  ASSERT_NE(rig, nullptr);
  // The noise is set some time after the map has loaded, so the wait is bounded at 400 frames and
  // the ASSERT after it reports a rig that never got it.
  for (int n = 0; n < 400 && !rig->perlin; ++n) frames(1);
  ASSERT_TRUE(rig->perlin) << "the rig shakes through its noise once the map's set-up ended";
  trainingCourtDummy* struck = dummyAt(2.0f, "struck");
  trainingCourtDummy* other = dummyAt(-2.0f, "other");
  frames(1);
  // The shake is 8 for a blow with its flash and 5 otherwise. A blow picks its victim except in a
  // duel; a projectile does so when the held target has become invalid.
  const struct {
    const char* name;
    bool controller, effect, duel, targetInvalid;
    float shake;
    bool picks;
  } cases[] = {
      {"blow with its flash", true, true, false, false, 8.0f, true},
      {"blow without", true, false, false, false, 5.0f, true},
      {"blow in a duel", true, true, true, false, 8.0f, false},
      {"projectile, target valid", false, false, false, false, 5.0f, false},
      {"projectile, target invalid", false, false, false, true, 5.0f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row starts with the other dummy held, so a pick shows up as a change of target.
    ASSERT_TRUE(p->setTargetAlly(&other->transform()));
    // Must come after the target is taken, since setTargetAlly() refuses an actor whose body is
    // off.
    if (c.targetInvalid) other->gameObject().child(1)->setActive(false);
    p->pvpPressed = c.duel;
    // Cleared so that the values read below come from this hit and not from the previous row.
    rig->startingIntensity = rig->shakeTimerTotal = 0.0f;
    const bool landed =
        c.controller ? p->hitSomeOneFromController(struck, 10.0f, {}, "", {}, c.effect)
                     : p->hitSomeOneFromOtherSources(struck, 10.0f, {}, "", {}, true);
    EXPECT_TRUE(landed) << "a dummy teaches something with every blow";
    EXPECT_FLOAT_EQ(rig->startingIntensity, c.shake);
    EXPECT_FLOAT_EQ(rig->shakeTimerTotal, 0.1f);
    EXPECT_EQ(targetObject(), c.picks ? &struck->gameObject() : &other->gameObject());
    // The next row takes this dummy as target again, which would be refused with its body still
    // off.
    other->gameObject().child(1)->setActive(true);
    p->pvpPressed = false;
  }
}

}  // namespace

namespace {

// ---- The training court -------------------------------------------------------------------

TEST_F(PlayerTargetingTest, TheTrainingCourtHasItsMonstersAndTeachesTheSwords) {
  const auto court = maps->getMap(trainingCourtDummy::kCourtMap);
  ASSERT_TRUE(court);
  // Checked before entering, so that canRemote() being true afterwards shows that the court gave
  // the swords.
  ASSERT_FALSE(p->canRemote()) << "a new character has no flying swords";
  const auto& r = court->respawnPoint;
  maps->LoadMap(court, -1, 0, engine::Vec3{r[0], r[1], r[2]}, false);
  ASSERT_TRUE(untilLoaded());
  frames(5);
  EXPECT_TRUE(scene().findObjectsOfType<trainingCourtDummy>().empty()) << "the dummies left the court";
  const std::vector<EnemyControllerv3*> monsters = scene().findObjectsOfType<EnemyControllerv3>();
  ASSERT_EQ(monsters.size(), 4u);
  for (EnemyControllerv3* m : monsters) {
    // They stand on the court's ground, as monsters of the court's list.
    EXPECT_NEAR(m->getFeet()->position().y, feet().y, 0.5f) << m->gameObject().name;
    EXPECT_EQ(m->controllerType, 2);
    EXPECT_FALSE(m->enemySkill.empty());
  }
  EXPECT_TRUE(p->canRemote());
  ASSERT_TRUE(p->equipedRemoteAtk);
  // With the swords raised the nearest monster becomes the target and the marker hangs over it.
  p->changeAtkType();
  frames(3);
  // min_element returns the end iterator for an empty list, which must not be dereferenced; the
  // ASSERT on four monsters rules that out.
  const auto nearest = *std::min_element(monsters.begin(), monsters.end(), [&](EnemyControllerv3* a, EnemyControllerv3* b) {
    return engine::Vec3::distance(a->transform().position(), p->transform().position()) <
           engine::Vec3::distance(b->transform().position(), p->transform().position());
  });
  ASSERT_EQ(targetObject(), &nearest->gameObject());
  // Straight over it, 2.5 up or higher: clear of the monster's name label.
  const engine::Vec3 at = marker().transform().position();
  const engine::Vec3 over = nearest->transform().position();
  EXPECT_NEAR(at.x, over.x, 0.5f);
  // Half a unit of slack below, while the upper bound leaves 1.5 for lifting the marker clear of
  // the label: over a monster at height 0 it must be at 2.0 or more and under 4.0.
  EXPECT_GE(at.y, over.y + 2.5f - 0.5f);
  EXPECT_LT(at.y, over.y + 2.5f + 1.5f) << "not far over the label";
  ASSERT_TRUE(nearest->nameDisplay);
  const engine::Rect label = nearest->nameDisplay->worldBounds();
  const engine::Rect drawn = marker().get<engine::SpriteRenderer>()->worldBounds();
  // Compares the marker's lower edge with the label's upper edge; touching is allowed.
  EXPECT_GE(drawn.y, label.y + label.h) << "the marker hides the monster's name";

  // A resident's label over the marker does not lift it: it still points at the monster.
  engine::GameObject* resident = scene().createObject("residentLabel");
  auto* words = resident->add<engine::WorldText>();
  words->setText("Lv 9 Someone\n(Bond: 0)");
  resident->add<labelStack>();
  // Centred on the drawn marker, so the two rectangles overlap unless something moves one of them.
  resident->transform().setPosition({drawn.x + drawn.w * 0.5f, drawn.y + drawn.h * 0.5f, 0.0f});
  frames(3);
  // An ASSERT, because an unchanged marker height means something only if the resident's label
  // really covers its place.
  ASSERT_TRUE(speechBubble::overlaps(words->worldBounds(), drawn)) << "the resident's label stands on the marker's place";
  EXPECT_NEAR(marker().transform().position().y, at.y, 1e-3f) << "the marker stays over the monster's own name";
}

TEST_F(PlayerTargetingTest, MonsterLabelsOnOneSpotStandApartFromEachOtherAndFromAResidentsLabel) {
  const auto court = maps->getMap(trainingCourtDummy::kCourtMap);
  ASSERT_TRUE(court);
  const auto& r = court->respawnPoint;
  maps->LoadMap(court, -1, 0, engine::Vec3{r[0], r[1], r[2]}, false);
  ASSERT_TRUE(untilLoaded());
  frames(5);
  const std::vector<EnemyControllerv3*> monsters = scene().findObjectsOfType<EnemyControllerv3>();
  ASSERT_GE(monsters.size(), 2u);
  // A resident's label where the monsters' realms float.
  const engine::Vec3 spot = monsters[0]->transform().position();
  engine::GameObject* resident = scene().createObject("residentLabel");
  auto* words = resident->add<engine::WorldText>();
  words->setText("Lv 9 Someone\n(Bond: 0)");
  words->anchor = {0.5f, 0.0f};
  resident->add<labelStack>();
  // With all monsters on one point their labels would fall on each other unless something spreads
  // them.
  for (EnemyControllerv3* m : monsters) m->transform().setPosition(spot);
  ASSERT_TRUE(monsters[0]->nameDisplay);
  resident->transform().setPosition(monsters[0]->nameDisplay->transform().position());
  // The frames give the labels time to move apart before their bounds are read.
  frames(2);
  std::vector<std::pair<std::string, engine::Rect>> labels{{"the resident", words->worldBounds()}};
  for (EnemyControllerv3* m : monsters) {
    ASSERT_TRUE(m->nameDisplay);
    // An empty label could have an empty rectangle, which would pass the overlap check without
    // showing anything.
    ASSERT_FALSE(m->nameDisplay->text().empty());
    labels.emplace_back(m->gameObject().name, m->nameDisplay->worldBounds());
  }
  // Starting b after a compares each pair once and no label with itself: four monsters and the
  // resident make 5 labels and 10 pairs.
  for (size_t a = 0; a < labels.size(); ++a)
    for (size_t b = a + 1; b < labels.size(); ++b)
      EXPECT_FALSE(speechBubble::overlaps(labels[a].second, labels[b].second))
          << labels[a].first << "'s label crosses " << labels[b].first << "'s";
}

}  // namespace
