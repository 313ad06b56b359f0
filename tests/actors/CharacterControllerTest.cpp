/*
 * Tests the character controller in a running scene: the timing of the melee combo, who a blow may
 * hurt, how experience and kills are shared, the dressing of the figure and the flying swords.
 * Most tests create characters, let them settle, set the inputs and then change the state by hand.
 * Physics steps of 0.02 s then drive the attack routines, and the tests read the state, the combo
 * index and the stats between steps. Two characters with different controllerType values are
 * opponents here, and equal values make them friends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "actors/HumanoidFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "model/StatsObject.h"
#include "npc/Team.h"
#include "skills/projectile.h"
#include "skills/swordBoxBody.h"
#include "game/objectPool.h"
#include "world/MapEventManager.h"
#include "world/TaskEventKinds.h"
#include "model/CharacterStats.h"
#include "world/PlayerEvent.h"

namespace {

using testing_support::HumanoidTest;
using testing_support::TestCharacter;

class CharacterControllerTest : public HumanoidTest {
 protected:
  void SetUp() override {
    HumanoidTest::SetUp();
    ground("Ground", {0, -0.5f}, {80, 1}, "floor");
  }
  // Frames of 0.02 s until `seconds` of game time have passed.
  void run(float seconds) { steps(static_cast<int>(std::lround(seconds / 0.02f))); }
  // Holds the attack input and starts the attack state.
  static void swing(CharacterControllerv1* c) {
    // The input has to be held before the state starts, since the chain goes on to its next step
    // only while it is.
    c->atkPressed = true;
    c->changeState(controlState::atk);
  }
};

// ---- The combo -------------------------------------------------------------------

TEST_F(CharacterControllerTest, AtAttackSpeedTwoTheAnimatorPlaysAtPointEightAndStepsPauseAnEighthOfASecond) {
  TestCharacter* c = humanoid({0, 0}, "swordsman", true, {{attributeCate::atkspd, 1000.0f}});
  settle(c);
  swing(c);
  EXPECT_FLOAT_EQ(c->animator->speed, 0.8f);
  EXPECT_TRUE(c->inCriticalAtk) << "the first step has no start clip: its blow plays at once";
  // Time each blow's end and the next step's start while the input is held.
  std::vector<float> blowEnds, stepStarts;
  // Starts as true because the first blow is already playing, so the loop sees its end as a
  // change.
  bool was = true;
  float clock = 0.0f;
  for (int n = 0; n < 400 && c->currentState == controlState::atk; ++n) {
    steps(1);
    clock += 0.02f;
    if (was && !c->inCriticalAtk) blowEnds.push_back(clock);
    if (!was && c->inCriticalAtk) stepStarts.push_back(clock);
    was = c->inCriticalAtk;
  }
  ASSERT_EQ(blowEnds.size(), 3u) << "three steps";
  // There are three ends but only two starts, because the first blow began before the loop. Start
  // n therefore follows end n, and their difference is the pause between two steps.
  ASSERT_EQ(stepStarts.size(), 2u);
  // The blow is looked at once a step, so a measured pause can be off by one step of 0.02 s. The
  // tolerance is set just above that.
  for (size_t n = 0; n < stepStarts.size(); ++n)
    EXPECT_NEAR(stepStarts[n] - blowEnds[n], 0.125f, 0.021f) << "pause " << n;
  EXPECT_NE(c->currentState, controlState::atk) << "the chain ended";
  // The attack's slower playing speed must not leak into the states that follow.
  EXPECT_FLOAT_EQ(c->animator->speed, 1.0f);
  EXPECT_EQ(c->equipedMeleeAtk->currentAtkFrame, 0) << "a finished chain starts over";
}

TEST_F(CharacterControllerTest, ReleasingTheAttackMidBlowDoesNotCutItShort) {
  TestCharacter* c = humanoid({0, 0});
  settle(c);
  swing(c);
  steps(2);
  ASSERT_TRUE(c->inCriticalAtk);
  c->atkPressed = false;
  // The released input and the walk would both end the attack, but neither may do so until the
  // blow has been played.
  c->inputX = 1.0f;  // and walking away
  int blowSteps = 0;
  while (c->inCriticalAtk && blowSteps < 200) {
    steps(1);
    ++blowSteps;
    if (c->inCriticalAtk) {
      ASSERT_EQ(c->currentState, controlState::atk) << "cut at step " << blowSteps;
    }
  }
  // Makes sure the loop really watched a blow, and did not pass because the blow was over at once.
  EXPECT_GT(blowSteps, 5);
  EXPECT_EQ(c->currentState, controlState::atk) << "the pause after the blow";
  // Longer than the pause after the blow, at whose end the inputs are looked at again.
  run(0.3f);
  EXPECT_EQ(c->currentState, controlState::move) << "then the attack ends into the walk";
  EXPECT_EQ(c->equipedMeleeAtk->currentAtkFrame, 1) << "the chain waits at its second step";
  // A broken-off chain keeps its place for a while, so a quick new attack would go on from the
  // second step. After this wait it is back at 0.
  run(3.1f);
  EXPECT_EQ(c->equipedMeleeAtk->currentAtkFrame, 0) << "and starts over after its wait";
}

TEST_F(CharacterControllerTest, LeavingTheAttackStopsEveryStepRoutine) {
  TestCharacter* c = humanoid({0, 0});
  settle(c);
  swing(c);
  steps(2);
  ASSERT_FALSE(c->atkAnimCheckList.empty());
  // A copy is needed because leaving the state empties the list, and only these handles can then
  // show that the routines have stopped.
  const std::vector<engine::RoutineHandle> running = c->atkAnimCheckList;
  c->changeState(controlState::idle);
  EXPECT_TRUE(c->atkAnimCheckList.empty());
  for (const engine::RoutineHandle& h : running) EXPECT_FALSE(h.running());
  EXPECT_FALSE(c->inCriticalAtk);
  EXPECT_EQ(c->atkTransitionTimer, nullptr);
  EXPECT_FALSE(c->atkPressed);
  // A step routine still running would use this second to move the chain on or change the state.
  run(1.0f);
  EXPECT_EQ(c->equipedMeleeAtk->currentAtkFrame, 0) << "no step moved the chain on after the state was left";
  EXPECT_EQ(c->currentState, controlState::idle);
}

TEST_F(CharacterControllerTest, AHitDuringTheBlowEndsItForTheHurtState) {
  TestCharacter* c = humanoid({0, 0});
  settle(c);
  swing(c);
  steps(2);
  // A hit, unlike a released input, may cut a blow short.
  c->isHit = true;
  steps(2);
  EXPECT_EQ(c->currentState, controlState::takedmg);
  EXPECT_FALSE(c->inCriticalAtk);
}

// ---- Blows ---------------------------------------------------------------------

TEST_F(CharacterControllerTest, TheComboHurtsTheEnemyInFrontAndNeverAFriend) {
  TestCharacter* c = humanoid({0, 0}, "swordsman", true, {{attributeCate::atk, 10.0f}});
  c->controllerType = 3;
  TestCharacter* enemy = humanoid({1.2f, 0}, "enemy", false, {}, 0, "EHurtBox");
  enemy->controllerType = 4;
  TestCharacter* behind = humanoid({-1.2f, 0}, "behind", false, {}, 0, "EHurtBox");
  behind->controllerType = 4;
  // The friend stands nearer than the enemy and on the same side of the swordsman, so the blow
  // reaches past it and distance is not what spares it.
  TestCharacter* mate = humanoid({1.0f, 0}, "mate", false, {}, 0);
  mate->controllerType = 3;
  settle(c);
  swing(c);
  // The blow already begun is still played to its end, but no second step follows. That is why
  // exactly one hit is expected.
  c->atkPressed = false;  // one step only
  run(1.0f);
  EXPECT_LT(statsOf(enemy).currentHp, 100.0f) << "the blow landed";
  EXPECT_EQ(enemy->hurt, 1);
  EXPECT_EQ(behind->hurt, 0);
  EXPECT_EQ(mate->hurt, 0);
  EXPECT_TRUE(c->inCombat);
  EXPECT_EQ(c->opponentOf(enemy->getStats()), enemy);
}

TEST_F(CharacterControllerTest, WalkingThroughAFoeStrikesNothingTheComboStrikesIt) {
  TestCharacter* c = humanoid({-4.0f, 0}, "walker", true, {{attributeCate::atk, 10.0f}});
  c->controllerType = 3;
  TestCharacter* foe = humanoid({0.0f, 0}, "foe", false, {}, 0, "EHurtBox");
  foe->controllerType = 4;
  // Keeps the foe in its place, so that the distances below hold.
  foe->rb->setBodyType(engine::RigidbodyType2D::kinematicBody);
  // Characters walk through one another, as on the maps.
  const int characters = engine::LayerMask::nameToLayer("Player");
  ASSERT_GE(characters, 0);
  c->gameObject().layer = characters;
  foe->gameObject().layer = characters;
  // The layer rule belongs to the physics engine and not to one character, so its former setting
  // is remembered and put back at the end.
  const bool collided = !engine::Physics2D::getIgnoreLayerCollision(characters, characters);
  engine::Physics2D::ignoreLayerCollision(characters, characters);
  settle(c);
  // Through the foe and out the other side: capsule, hurt box and trigger
  // box all pass over its hurt box.
  c->inputX = 1.0f;
  c->changeState(controlState::move);
  // Ends once the walker is well past the foe at x = 0, or after 200 steps if something holds it
  // up.
  for (int n = 0; n < 200 && c->transform().position().x < 4.0f; ++n) steps(1);
  c->inputX = 0.0f;
  run(0.5f);
  ASSERT_GT(c->transform().position().x, 2.0f) << "walked through";
  EXPECT_EQ(foe->hurt, 0);
  EXPECT_FLOAT_EQ(statsOf(foe).currentHp, 100.0f) << "a body walking through lands no blow";
  EXPECT_FALSE(c->inCombat);
  EXPECT_EQ(statsOf(c).exp, 0);

  // Turned round, the same character's combo lands.
  c->transform().setPosition(foe->transform().position() + engine::Vec3{-1.2f, 0.0f, 0.0f});
  // The walker now stands 1.2 to the left of the foe. It must face right for the swing to go
  // towards it.
  ASSERT_TRUE(c->m_FacingRight);
  run(0.2f);
  swing(c);
  c->atkPressed = false;
  run(1.0f);
  EXPECT_EQ(foe->hurt, 1);
  EXPECT_LT(statsOf(foe).currentHp, 100.0f);
  EXPECT_TRUE(c->inCombat);
  if (collided) engine::Physics2D::ignoreLayerCollision(characters, characters, false);
}

// ---- Experience, team and kills ----------------------------------------------------------

class CharacterRewardsTest : public CharacterControllerTest {
 protected:
  // Gives the hitter a mate and an opponent of another controllerType. Both the team and the kill
  // tests start from these three.
  void SetUp() override {
    CharacterControllerTest::SetUp();
    hitter = humanoid({0, 0}, "hitter");
    hitter->controllerType = 3;
    mate = humanoid({-6, 0}, "mate");
    victim = actor<testing_support::RecordingActor>({8, 2}, {{attributeCate::hp, 100.0f}}, "victim");
    victim->controllerType = 4;
    // 10 damage of 100 health is a tenth of the reward.
    victim->getStats()->getStats()->setRewardExp(70);
  }
  std::int64_t expOf(CharacterControllerv1* c) { return statsOf(c).exp; }
  TestCharacter* hitter = nullptr;
  TestCharacter* mate = nullptr;
  testing_support::RecordingActor* victim = nullptr;
};

// The base actor takes no experience-bearing hits: a side-taking one does.
TEST_F(CharacterRewardsTest, OwnHitsShareHalfWithTheTeamOtherSourcesASixthAtLeastOne) {
  TestCharacter* target = humanoid({8, 0}, "target", false, {}, 0, "EHurtBox");
  target->controllerType = 4;
  target->getStats()->getStats()->setRewardExp(70);
  std::shared_ptr<Team> team = Team::create(*hitter, -1);
  ASSERT_EQ(team->addTeamMember(*mate, false), Team::kPassed);
  ASSERT_TRUE(hitter->isInTeam());
  EXPECT_TRUE(hitter->hitSomeOneFromController(target, 10.0f, {}, "", {}, false));
  // A tenth of the 70 is 7. The hitter keeps all of it, and the mate receives half on top, rounded
  // down to 3.
  EXPECT_EQ(expOf(hitter), 7);
  EXPECT_EQ(expOf(mate), 3);
  EXPECT_TRUE(hitter->hitSomeOneFromOtherSources(target, 10.0f, {}, "", {}, true));
  // The second hit gives the hitter 7 more. The mate's sixth of 7 rounds down to 1, so its total
  // goes from 3 to 4.
  EXPECT_EQ(expOf(hitter), 14);
  EXPECT_EQ(expOf(mate), 4) << "one sixth of 7, at least 1";
}

TEST_F(CharacterRewardsTest, OnAnEventMapOnlyHitsFromOtherSourcesEarnExperience) {
  TestCharacter* target = humanoid({8, 0}, "target", false, {}, 0, "EHurtBox");
  target->controllerType = 4;
  target->getStats()->getStats()->setRewardExp(70);
  central->inEventMap = true;
  central->currentGameEvent = static_cast<int>(PlayerEvent::hunt);
  // The result says whether experience was earned, not whether the hit landed: it is false here
  // although the target loses health.
  EXPECT_FALSE(hitter->hitSomeOneFromController(target, 10.0f, {}, "", {}, false));
  EXPECT_EQ(expOf(hitter), 0);
  EXPECT_LT(statsOf(target).currentHp, 100.0f) << "the hit itself was dealt";
  EXPECT_TRUE(hitter->hitSomeOneFromOtherSources(target, 10.0f, {}, "", {}, true));
  EXPECT_EQ(expOf(hitter), 7);
}

TEST_F(CharacterRewardsTest, AHitThatEarnsNothingGivesTheTeamNothing) {
  TestCharacter* target = humanoid({8, 0}, "target", false, {}, 0, "EHurtBox");
  target->controllerType = 4;  // no reward experience
  std::shared_ptr<Team> team = Team::create(*hitter, -1);
  team->addTeamMember(*mate, false);
  // The team's least share of 1 applies only if the hitter earned something. With no reward to
  // give, the mate stays at 0 for both kinds of hit.
  EXPECT_FALSE(hitter->hitSomeOneFromController(target, 10.0f, {}, "", {}, false));
  EXPECT_FALSE(hitter->hitSomeOneFromOtherSources(target, 10.0f, {}, "", {}, true));
  EXPECT_EQ(expOf(mate), 0);
}

TEST_F(CharacterRewardsTest, AHitFromAnotherSourceOnNobodyOrAFriendHitsNobody) {
  TestCharacter* friendly = humanoid({8, 0}, "friend", false, {}, 0);
  friendly->controllerType = 3;
  // The target may be null. That counts as hitting nobody, just like a friend.
  EXPECT_FALSE(hitter->hitSomeOneFromOtherSources(nullptr, 10.0f, {}, "", {}, true));
  EXPECT_FALSE(hitter->hitSomeOneFromOtherSources(friendly, 10.0f, {}, "", {}, true));
  EXPECT_FLOAT_EQ(statsOf(friendly).currentHp, 100.0f);
  EXPECT_EQ(friendly->hurt, 0);
}

TEST_F(CharacterRewardsTest, KillsGiveSkillPointsAndOnAHuntThePointsFloatOverTheKiller) {
  victim->getStats()->getStats()->lv = 12;
  // The two indices are looked up later: 31 finds the killer's row on the score table, and 4 finds
  // the points the victim is worth.
  statsOf(hitter).index = 31;
  victim->getStats()->getStats()->index = 4;
  // Makes the victim a current opponent first, so that its removal by the kill can be seen.
  hitter->setInCombat(true, true, victim);
  hitter->killedEnemy(victim->getStats(), false);
  // Two skill points for each level of the victim: 12 * 2 = 24.
  EXPECT_EQ(statsOf(hitter).daoPoint, 24);
  EXPECT_EQ(hitter->opponentOf(victim->getStats()), nullptr);
  EXPECT_TRUE(digits().empty()) << "no points outside a hunt";

  auto* events = engine::GameObject::create("MapBasis")->add<MapEventManager>();
  auto hunt = std::make_shared<taskHunt>();
  // A victim with index 4 is worth 15 points on this hunt.
  hunt->lookupPoint = {{4, 15}};
  central->currentEventTask = hunt;
  auto row = std::make_shared<CharacterStats>();
  row->index = 31;
  events->dbTable = {DashBoardRow(row)};
  central->inEventMap = true;
  central->currentGameEvent = static_cast<int>(PlayerEvent::hunt);
  hitter->killedEnemy(victim->getStats(), false);
  // The same victim is counted again, so the skill points go from 24 to 48. The hunt's 15 points
  // are kept apart, in the table.
  EXPECT_EQ(statsOf(hitter).daoPoint, 48);
  EXPECT_EQ(events->dbTable[0].point, 15);
  frames(1);
  EXPECT_EQ(digits(), std::vector<std::string>{"15pts"});
}

TEST_F(CharacterRewardsTest, AKillIsToldToTheTeamUnlessTheTeamToldIt) {
  std::shared_ptr<Team> team = Team::create(*hitter, -1);
  team->addTeamMember(*mate, false);
  victim->getStats()->getStats()->lv = 5;
  hitter->killedEnemy(victim->getStats(), false);
  EXPECT_EQ(statsOf(hitter).daoPoint, 10);
  EXPECT_EQ(statsOf(mate).daoPoint, 10) << "the mate counted the kill too";
  // The true flag marks news that came from the team. It counts for the receiver but is not passed
  // on, which keeps a kill from being told back and forth.
  mate->killedEnemy(victim->getStats(), true);
  EXPECT_EQ(statsOf(mate).daoPoint, 20);
  EXPECT_EQ(statsOf(hitter).daoPoint, 10) << "a kill the team told goes no further";
}

// ---- Set-up, steps and the look ---------------------------------------------------

TEST_F(CharacterControllerTest, SettingTheStatsEquipsTheBasicAttacksAndSpreadsTheGroundChecks) {
  TestCharacter* c = humanoid({0, 0}, "lady", false);
  ASSERT_NE(c->equipedMeleeAtk, nullptr);
  EXPECT_EQ(c->equipedMeleeAtk->finalCombo.size(), 3u);
  EXPECT_EQ(c->equipedMeleeAtk->gender, 0);
  // These values differ from character to character, so only their ranges are checked: 30 to 69
  // and 2 to 4. The spread keeps many characters from probing the ground on the same step.
  EXPECT_GE(c->groundCheckConst, 30);
  EXPECT_LE(c->groundCheckConst, 69);
  EXPECT_GE(c->groundCheckCoolDown, 2);
  EXPECT_LE(c->groundCheckCoolDown, 4);
  ASSERT_NE(c->additionClip[1], nullptr);
  EXPECT_NE(c->overriddenAnimator, nullptr);
  EXPECT_TRUE(c->isAvailableForManager);
  // The mount is drawn one place behind the head, whatever order the head was given.
  EXPECT_EQ(c->mount->sortingOrder, c->head->sortingOrder - 1);
  EXPECT_FALSE(c->Body.empty());
}

TEST_F(CharacterControllerTest, TheLateFrameReskinsTheFigureFromItsOwnSheets) {
  TestCharacter* c = humanoid({0, 0});
  // Another outfit's sheets: after each frame the parts show their sprites.
  c->Body = everythingDatabase::getDressed(4, true, 0);
  frames(3);
  const int frame = c->body->frameNumber();
  // The frame is used as an index below, where a negative number would turn into a huge one.
  ASSERT_GE(frame, 0);
  EXPECT_EQ(c->body->sprite, c->Body[static_cast<size_t>(frame)]);
  // With one sprite left, a higher frame number has no match on the sheet. The part must then
  // still show a sprite and not read past the end.
  c->Body.resize(1);  // a sheet too short for the frame shown
  frames(3);
  EXPECT_NE(c->body->sprite, nullptr);
}

TEST_F(CharacterControllerTest, ChangingSidesIsToldAndForgetsTheOpponents) {
  TestCharacter* c = humanoid({0, 0});
  TestCharacter* other = humanoid({5, 0}, "other");
  int told = -1;
  c->controllerTypeChanged.subscribe(c, "test", [&told](int t) { told = t; });
  // Gives the character an opponent before the change, so that the emptied list means something.
  c->setInCombat(true, true, other);
  c->setControllerType(5);
  EXPECT_EQ(told, 5);
  EXPECT_EQ(c->controllerType, 5);
  EXPECT_TRUE(c->attackedEinCombat.empty());
}

TEST_F(CharacterControllerTest, ChangingToTheSameAttackTypeChangesNothing) {
  TestCharacter* c = humanoid({0, 0});
  c->changeAtkType(0);
  EXPECT_EQ(c->equipedAtkType, 0);
  c->changeAtkType(1);
  EXPECT_EQ(c->equipedAtkType, 1);
  c->changeAtkType(1);
  EXPECT_EQ(c->equipedAtkType, 1);
  // Without an argument the call switches to the other type, here from 1 back to 0.
  EXPECT_TRUE(c->changeAtkType());
  EXPECT_EQ(c->equipedAtkType, 0);
}

// ---- Flying swords -------------------------------------------------------------

TEST_F(CharacterControllerTest, FlyingSwordsRestAroundTheWielderAndFlyOneByOneAtTheTarget) {
  TestCharacter* c = humanoid({0, 0}, "swordsman", true, {{attributeCate::atk, 10.0f}});
  c->controllerType = 3;
  auto swords = std::make_shared<basicRemoteAtk>();
  swords->skillAttributes.emplace_back(0.0f, attributeCate::sdmg, "F2", attributeType::normalAttribute);
  // The shooter value sets the number of swords, three here and two in the next test.
  swords->skillAttributes.emplace_back(3.0f, attributeCate::shooter, "F0", attributeType::normalAttribute);
  c->equipedRemoteAtk = swords;
  TestCharacter* enemy = humanoid({6, 0}, "enemy", false, {}, 0, "EHurtBox");
  enemy->controllerType = 4;
  settle(c);
  // The remote attack must be equipped by now, because switching to type 1 is what lays out its
  // swords.
  c->changeAtkType(1);
  ASSERT_NE(swords->swordList, nullptr);
  const swordBoxBody& box = *swords->swordList;
  ASSERT_EQ(box.sword.size(), 3u);
  // These handles are copied so that the same swords can be recognised after a repeated call and
  // still be checked once the box has been put away.
  const std::vector<engine::Handle<onlySpriteProjectile>> first = box.sword;
  c->changeAtkType(1);
  EXPECT_EQ(swords->swordList->sword, first) << "the same type again does not redo the idle swords";
  run(0.5f);
  const engine::Vec3 rest = first[0]->transform().position();
  EXPECT_LT(rest.x, c->transform().position().x) << "they rest behind the wielder";
  c->setTarget(&enemy->transform());
  c->atkPressed = true;
  c->changeState(controlState::atk);
  steps(1);
  EXPECT_EQ(box.sentSwd, 1) << "the first sword at once";
  EXPECT_FALSE(box.isAvailable());
  // Five steps of 0.02 s make the 0.1 s between one sword and the next.
  steps(5);
  EXPECT_EQ(box.sentSwd, 2) << "the second 0.1 s later";
  run(1.5f);
  // Each of the three swords hits once, and by now they have also had time to fly back.
  EXPECT_EQ(enemy->hurt, 3);
  EXPECT_TRUE(box.isAvailable()) << "every sword is home";
  for (const auto& s : first) EXPECT_FALSE(s->away);
  EXPECT_NE(c->currentState, controlState::atk) << "the body animation ended the attack";
  c->changeAtkType(0);
  // A handle may already be empty by then, which counts as put away just like a sword lying in its
  // pool.
  for (const auto& s : first) EXPECT_TRUE(!s || s->isInPool()) << "put away";
}

TEST_F(CharacterControllerTest, SwordsInFlightWhenTheBoxIsPutAwayGoBackToTheirPool) {
  TestCharacter* c = humanoid({0, 0});
  c->controllerType = 3;
  auto swords = std::make_shared<basicRemoteAtk>();
  swords->skillAttributes.emplace_back(0.0f, attributeCate::sdmg, "F2", attributeType::normalAttribute);
  swords->skillAttributes.emplace_back(2.0f, attributeCate::shooter, "F0", attributeType::normalAttribute);
  c->equipedRemoteAtk = swords;
  // At 12 away the swords are still in the air when the box is put away below.
  TestCharacter* enemy = humanoid({12, 0}, "enemy", false, {}, 0, "EHurtBox");
  enemy->controllerType = 4;
  settle(c);
  c->changeAtkType(1);
  const std::vector<engine::Handle<onlySpriteProjectile>> all = swords->swordList->sword;
  c->setTarget(&enemy->transform());
  c->atkPressed = true;
  c->changeState(controlState::atk);
  // The first sword leaves on the first step and the second five steps later, so after seven steps
  // both are on their way.
  steps(7);
  c->changeAtkType(0);
  run(1.5f);
  EXPECT_EQ(enemy->hurt, 2) << "the swords already sent fly on";
  for (const auto& s : all) EXPECT_TRUE(!s || s->isInPool()) << "put away when they came home";
}

}  // namespace
