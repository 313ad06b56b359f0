/*
 * Checks how an actor takes hits, chooses targets, uses skills and acts in a team. The fighters
 * hang in the air as kinematic bodies with chosen stats, so that what changes comes from the calls
 * under test and not from falling. Outcomes are read from return values, from hp and ki in the
 * stats, from the floating texts that digits() lists and from the number of sounds taken out of
 * the pool. A frame is run before the texts are read. The two small subclasses record the
 * callbacks that the actor and its team make.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "actors/WalkerFixture.h"
#include "engine/core/Random.h"
#include "engine/core/StringTables.h"
#include "model/CharacterStats.h"
#include "model/attributeModifier.h"
#include "model/buffv2.h"
#include "npc/Team.h"
#include "skills/atk.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolTables.h"
#include "toolbox/auSObject.h"

using engine::GameObject;
using engine::Vec3;
using testing_support::FixedStats;
using testing_support::FixedStatsObject;
using testing_support::Walker;
using testing_support::WalkerOf;
using C = attributeCate;

namespace {

// Remembers the commands its team gives it and the kills and experience it shares in.
class InputMember : public Walker {
 public:
  // Kept in order of arrival, so a test can compare the whole history and also see that nothing
  // came.
  std::vector<NpcCommandState> commands;
  std::vector<std::int64_t> shared;
  int kills = 0;
  // Records without calling the base, so a command leaves the walker's own behaviour as it was.
  void changeNpcCommandState(NpcCommandState s) override { commands.push_back(s); }
  // Notes the amount first and then hands it on, so the normal handling of experience still runs.
  bool takeExp(std::int64_t exp, bool center) override {
    shared.push_back(exp);
    return Walker::takeExp(exp, center);
  }
  // Counts only kills reported through the team; a kill of the actor's own leaves the number
  // unchanged.
  void killedEnemy(StatsObject*, bool fromTeam) override { kills += fromTeam ? 1 : 0; }
};

// A skill that says whether it may be used, and counts what it does.
class TestSkill : public sequenceSkill {
 public:
  // "none" means that nothing stands in the way of use; the skill test treats another text as a
  // refusal.
  std::string condition = "none";
  int onHits = 0;
  std::string checkUseCondition(Controller2D&) override { return condition; }
  void onhitTrigger(engine::Transform*) override { ++onHits; }
};

class CombatInputTest : public testing_support::WalkerTest {
 protected:
  void SetUp() override {
    WalkerTest::SetUp();
    // A fixed seed makes dodge and crit rolls repeat from run to run.
    engine::Random::shared().seed(7);
  }
  // A walker in the air (no ground) with the given stats on top of the defaults.
  InputMember* fighter(float x, const std::map<C, float>& values = {}, const std::string& name = "fighter") {
    InputMember* m = walker<InputMember>({x, 10}, name);
    // A kinematic body is not moved by gravity or forces, so fighters stay at their x and y while
    // frames run.
    m->rb->setBodyType(engine::RigidbodyType2D::kinematicBody);
    auto stats = std::make_shared<FixedStats>();
    // Only the listed categories are replaced; the others keep what FixedStats starts with, such
    // as the 100 hp the tests count on.
    for (const auto& [category, value] : values) stats->values[category] = value;
    m->SetStats(stats);
    return m;
  }
  // Returns a reference to the stats in use, so tests also write levels and rewards through it.
  // The actor must have stats, as there is no null check.
  static Stats& statsOf(Controller2D* c) { return *c->getStats()->getStats(); }
  // The tests compare this count before and after a hit instead of relying on its absolute value.
  int soundsOut() const { return objectPool::sharedI->auPool->OutForDuty; }
};

// ---- Damage intake ---------------------------------------------------------------

TEST_F(CombatInputTest, AnImmuneActorOrOneInDialogTakesNothing) {
  InputMember* attacker = fighter(0);
  // Each round gets a fresh victim, so immunity and dialog are tested apart and not on top of each
  // other.
  for (const bool inDialog : {false, true}) {
    SCOPED_TRACE(inDialog);
    InputMember* victim = fighter(3, {}, inDialog ? "talking" : "immune");
    if (inDialog)
      victim->changeState(controlState::dialog);
    else
      victim->dmgImmune = true;
    const int before = soundsOut();
    const auto result = victim->takeDmgCombat(40, attacker->getStats(), {1, 1, 0}, "hit", {}, true);
    // The pair holds the experience earned and the hp drained for the attacker; a refused hit
    // yields neither.
    EXPECT_EQ(result, (parentController2D::dmgResult{0, 0.0f}));
    EXPECT_FLOAT_EQ(statsOf(victim).getcurrenthp(), 100);
    // The hit names a sound, so an unchanged count shows that the refusal comes before the sound
    // is played. A dodge, by contrast, does sound.
    EXPECT_EQ(soundsOut(), before);
    // A hit that is refused must not draw the victim's attention to the attacker either.
    EXPECT_EQ(victim->getTarget(), nullptr);
  }
}

TEST_F(CombatInputTest, ADodgedHitStillSoundsAndShowsDodge) {
  // No hit rate against a dodge rate of 100 brings about the dodge this test needs.
  InputMember* attacker = fighter(0, {{C::hitrate, 0}});
  InputMember* victim = fighter(3, {{C::dodgerate, 100}});
  const int before = soundsOut();
  const auto result = victim->takeDmgCombat(40, attacker->getStats(), {}, "hit", {}, true);
  EXPECT_EQ(result, (parentController2D::dmgResult{0, 0.0f}));
  EXPECT_EQ(soundsOut(), before + 1);
  EXPECT_FLOAT_EQ(statsOf(victim).getcurrenthp(), 100);
  frames(1);
  EXPECT_EQ(digits(), std::vector<std::string>{StaticTool::coloring(
                          StaticTool::sizing("Dodge", StaticTool::combatSize), StaticTool::goldColor)});
  // Without dodging allowed the same hit lands.
  victim->takeDmgCombat(40, attacker->getStats(), {}, "", {}, false);
  // The last argument, false here, rules out dodging. Everything else about the two actors is
  // unchanged, so the lost hp is down to that flag alone.
  EXPECT_LT(statsOf(victim).getcurrenthp(), 100);
}

TEST_F(CombatInputTest, ACritComesBeforeTheBuffsWhichComeBeforeDefence) {
  // The numbers are picked so that each stage leaves its own mark: 100 damage becomes 150 by the
  // crit, and the drain returns a tenth of what finally lands.
  InputMember* attacker = fighter(0, {{C::critrate, 200}, {C::critdmg, 150}, {C::drain, 10}});
  // Facing is the sign of the x scale, which later turns the push around.
  attacker->transform().setLocalScale({-1, 1, 1});  // facing left
  InputMember* victim = fighter(3, {{C::hp, 1000}, {C::def, 100}});
  statsOf(victim).setRewardExp(50);
  buffElement burn(buffEffectType::burn, buffType::everysec, attribute(1, "F2", attributeType::normalAttribute, -1),
                   attribute(3, "F0", attributeType::normalAttribute, -1), modifierSource::text("skill"));
  // The factor of 0.1 is scaled by the hit's damage when the buff is applied, so currentDmg tells
  // which stage of the calculation the buff saw.
  burn.modifier.push_back(std::make_shared<attributeModifier>(0.1f, C::hp, modifierType::flat, burn.source));

  const auto result = victim->takeDmgCombat(100, attacker->getStats(), {1, 0.5f, 0}, "", {burn}, true);

  const float afterCrit = 150;
  // 100 to the power of -0.15 is about 0.501, below the cap of 0.6. Adding 0.4 gives 0.901, and
  // 150 times that is 135.2, rounded up to 136, so 864 hp remain.
  const float afterDefence = std::ceil(afterCrit * (std::min(1 / std::pow(100.0f, 0.15f), 0.6f) + 0.4f));
  EXPECT_FLOAT_EQ(statsOf(victim).getcurrenthp(), 1000 - afterDefence);
  ASSERT_EQ(statsOf(victim).buffList.size(), 1u);
  // A tenth of 150 is 15. Had defence come first, the burn would be 13.6.
  EXPECT_FLOAT_EQ(statsOf(victim).buffList.front()->currentDmg, 0.1f * afterCrit);
  // The reward is the share of full hp taken: 136 / 1000 * 50 = 6.8, rounded up to 7.
  EXPECT_EQ(result.first, static_cast<std::int64_t>(std::ceil(afterDefence / 1000 * 50)));
  // The drain works on damage after defence: 10% of 136 is 13.6, rounded up to 14.
  EXPECT_FLOAT_EQ(result.second, std::ceil(afterDefence * 0.1f));
  // The push follows the attacker's facing; the attacker becomes the target.
  EXPECT_EQ(victim->dmgForce, (Vec3{-100, 400, 0}));
  EXPECT_EQ(victim->getTarget(), &attacker->transform());
  EXPECT_EQ(victim->targetType, attacker->controllerType);
  frames(1);
  EXPECT_EQ(digits(), std::vector<std::string>{StaticTool::coloring(
                          StaticTool::sizing("Crit-" + StaticTool::numBeautify(afterDefence, 4), StaticTool::combatSize),
                          StaticTool::critColor)});
}

// ---- Targets ---------------------------------------------------------------------

TEST_F(CombatInputTest, WhoMayTargetWhomByControllerType) {
  struct Case {
    int a, b;
    bool hostile;
  };
  InputMember* m = fighter(0);
  // Equal types are friendly for 0 and 3 but hostile for 2. The pairs 3 and 4, and 0 and 2, are
  // listed both ways round because the answer must not depend on who asks.
  for (const Case& c : std::vector<Case>{{3, 4, true}, {0, 0, false}, {2, 2, true}, {0, 3, false}, {2, 0, true},
                                         {3, 3, false}, {0, 2, true}, {4, 3, true}}) {
    SCOPED_TRACE(std::to_string(c.a) + " " + std::to_string(c.b));
    EXPECT_EQ(m->isTargetableControllerType(c.a, c.b), c.hostile);
  }
}

TEST_F(CombatInputTest, OnlyHostileValidOthersAreTargetsAndHitsGoOnlyToThem) {
  InputMember* self = fighter(0, {}, "self");
  InputMember* friendly = fighter(2, {}, "friend");
  InputMember* rival = fighter(4, {}, "rival");
  // Types 3 and 4 are hostile to each other and 3 is friendly to 3, as the table test above shows.
  self->controllerType = 3;
  friendly->controllerType = 3;
  rival->controllerType = 4;
  EXPECT_EQ(self->isTargetable(&rival->transform(), 4), &rival->transform());
  EXPECT_EQ(self->isTargetable(&friendly->transform(), 3), nullptr);
  // Passes the hostile type 4 for the actor itself, so the refusal cannot come from the types and
  // must come from its being the same actor.
  EXPECT_EQ(self->isTargetable(&self->transform(), 4), nullptr);
  EXPECT_TRUE(self->predicateCheckTarget(&rival->transform()));
  EXPECT_FALSE(self->predicateCheckTarget(&friendly->transform()));
  EXPECT_TRUE(self->hitSomeOneFromController(rival, 10, {}, "", {}, false));
  EXPECT_FALSE(self->hitSomeOneFromOtherSources(friendly, 10, {}, "", {}, true));
  // A missing target is answered with false, so callers may pass on a target that is no longer
  // there.
  EXPECT_FALSE(self->hitSomeOneFromOtherSources(nullptr, 10, {}, "", {}, true));
  // A target whose hurt box is gone is no target at all.
  EXPECT_FALSE(self->setTargetAlly(&self->transform()));
  // The rival itself stays active; losing the hurt box alone is enough to make it no target.
  rival->hurtBox()->setActive(false);
  EXPECT_FALSE(self->setTargetAlly(&rival->transform()));
  EXPECT_EQ(self->isTargetable(&rival->transform(), 4), nullptr);
  rival->hurtBox()->setActive(true);
  EXPECT_TRUE(self->setTargetAlly(&rival->transform()));
  // setTargetAlly also stores the target's type, so targetType follows the new target.
  EXPECT_EQ(self->targetType, 4);
  // The feet are taken to be the target's first child, so this depends on the order in which the
  // walker's children are built.
  EXPECT_EQ(self->currentTargetFeet.get(), rival->gameObject().child(0));
}

// ---- Skills ----------------------------------------------------------------------

TEST_F(CombatInputTest, AUsableSkillStartsTheSkillStateWithItsName) {
  InputMember* m = fighter(0);
  auto skill = std::make_shared<TestSkill>();
  skill->skillName = "skillnamenone";
  // A reason other than "none" must give back null and leave the actor idle.
  skill->condition = "noteless";
  EXPECT_EQ(m->skillPressed(skill), nullptr);
  EXPECT_EQ(m->currentState, controlState::idle);

  skill->condition = "none";
  skill->activating = true;  // switched on: in use
  // An accepted press returns the very skill that was passed in, while a refused one returns null.
  EXPECT_EQ(m->skillPressed(skill), skill);
  EXPECT_EQ(m->currentState, controlState::useskill);
  frames(1);
  // Exactly one text, although the skill was pressed twice: the refused press showed nothing.
  ASSERT_EQ(digits().size(), 1u);
  // Looks just for the rank colour, so the check does not depend on how the skill's name is looked
  // up.
  EXPECT_NE(digits().front().find(StaticTool::getStringRankColor(skill->proficient)), std::string::npos);

  // During a breakthrough the state stays.
  m->changeState(controlState::breakthrough);
  // The skill is still used and returned here; only the change to useskill is held back.
  EXPECT_EQ(m->skillPressed(skill), skill);
  EXPECT_EQ(m->currentState, controlState::breakthrough);
  // A slot without a skill, or out of range, uses nothing.
  EXPECT_EQ(m->skillPressed(0), nullptr);
  EXPECT_EQ(m->skillPressed(9), nullptr);
}

TEST_F(CombatInputTest, OnHitSkillsFireOnlyWhenTheirKiIsPaid) {
  InputMember* m = fighter(0, {{C::ki, 30}});
  auto first = std::make_shared<TestSkill>();
  auto second = std::make_shared<TestSkill>();
  m->addOnHitTriggerSkill(first);
  m->addOnHitTriggerSkill(second);
  // The cost of 20 ki belongs to the first skill only; the second has none of its own.
  m->addKiConsume(std::make_shared<kiConsumeSource>(20, first, kiConsumeType::onhit, sourceType::external));
  m->triggerOnHit(&m->transform());
  EXPECT_EQ(first->onHits, 1);
  EXPECT_EQ(second->onHits, 1);
  // 30 - 20 = 10, so the cost was taken once for the whole hit.
  EXPECT_FLOAT_EQ(statsOf(m).getcurrentki(), 10);
  m->triggerOnHit(&m->transform());  // 10 Ki left, 20 due
  EXPECT_EQ(first->onHits, 1);
  // The second skill stays silent too, although it costs nothing itself: if the ki due cannot be
  // paid, no on-hit skill fires and nothing is deducted.
  EXPECT_EQ(second->onHits, 1);
  EXPECT_FLOAT_EQ(statsOf(m).getcurrentki(), 10);
  // Ending the lists presses each running skill, which switches it off.
  first->activating = true;
  // The skill is found by its raw pointer, and the first one stays registered.
  m->removeOnHitTriggerSkill(second.get());
  EXPECT_EQ(m->onHitTriggerSkills.size(), 1u);
  m->turnOffAllSequence();
  EXPECT_FALSE(first->activating);
  EXPECT_TRUE(m->onHitTriggerSkills.empty());
}

// ---- Team commands ---------------------------------------------------------------

TEST_F(CombatInputTest, CommandsAreRefusedWithoutATeamOrAFocus) {
  InputMember* leader = fighter(0, {}, "leader");
  EXPECT_EQ(leader->orderNewCommand(NpcCommandState::idle, nullptr), "noteam");
  auto team = Team::create(*leader, -1);
  EXPECT_EQ(leader->team, team);
  // A team exists but has no members yet, so its leader does not count as being in a team and the
  // next order is refused like the first.
  EXPECT_FALSE(leader->isInTeam());
  EXPECT_EQ(leader->orderNewCommand(NpcCommandState::assemble, nullptr), "noteam");
  InputMember* member = fighter(2, {}, "member");
  EXPECT_EQ(team->addTeamMember(*member, false), Team::kPassed);
  // Adding the same member again is reported as such and does not use up another place.
  EXPECT_EQ(team->addTeamMember(*member, false), Team::kSameTeam);
  EXPECT_TRUE(leader->isInTeam());
  // With a member present the team check passes, so it is now the missing focus that stops the
  // order.
  EXPECT_EQ(leader->orderNewCommand(NpcCommandState::focusatk, nullptr), "notarget");
  frames(1);
  const auto gold = [](const std::string& text) {
    return StaticTool::coloring(StaticTool::sizing(text, StaticTool::combatSize), StaticTool::goldColor);
  };
  // The texts are listed with the newest first, so the refusal for the missing target, issued
  // last, leads.
  EXPECT_EQ(digits(), (std::vector<std::string>{gold("Choose a target first"), gold("No team to command"),
                                                 gold("No team to command")}));
  // A refused order must stop before it is passed on to anyone.
  EXPECT_TRUE(member->commands.empty());
}

TEST_F(CombatInputTest, AcceptedCommandsReachTheMembersAndNameTheFocus) {
  const auto gold = [](const std::string& text) {
    return StaticTool::coloring(StaticTool::sizing(text, StaticTool::combatSize), StaticTool::goldColor);
  };
  InputMember* leader = fighter(0, {}, "leader");
  InputMember* member = fighter(2, {}, "member");
  auto team = Team::create(*leader, 3);
  team->addTeamMember(*member, false);
  // Spreading out needs no focus, so a null target is accepted here, unlike with focusatk.
  EXPECT_EQ(leader->orderNewCommand(NpcCommandState::splitatk, nullptr), "none");
  EXPECT_EQ(member->commands, std::vector<NpcCommandState>{NpcCommandState::splitatk});
  frames(1);
  EXPECT_EQ(digits(), std::vector<std::string>{gold("Spread out and attack!")});
  // Lets the previous text run out, so the next check finds exactly one.
  frames(80);

  // A monster's name comes from the enemy table; a character's is its own.
  GameObject* wolf = GameObject::create("wolf");
  auto wolfStats = std::make_shared<FixedStats>();
  wolfStats->characterName = "greywolf";
  // The level picks the colour of the name in the text, here that of level 30.
  wolfStats->lv = 30;
  wolf->add<FixedStatsObject>()->stats = wolfStats;
  EXPECT_EQ(leader->orderNewCommand(NpcCommandState::focusatk, &wolf->transform()), "none");
  // The focus is kept on the team as the target's object, where the members can share it.
  EXPECT_EQ(team->commonTarget.get(), wolf);
  frames(1);
  // The test expects the table's fallback text for an entry it does not have, built by the same
  // helper instead of being spelled out.
  const std::string wolfName = engine::StringTables::missingText("enemy", "greywolf");
  EXPECT_EQ(digits(), std::vector<std::string>{gold(
                          "Everyone on " + StaticTool::coloring(wolfName, StaticTool::getStringLvColor(30)) + "!")});
  frames(80);

  GameObject* rivalObject = GameObject::create("rival");
  // Using CharacterStats instead of FixedStats is what makes the name appear as it is, without a
  // table lookup.
  auto rival = std::make_shared<CharacterStats>();
  rival->characterName = "Su Yue";
  rival->lv = 45;
  rivalObject->add<FixedStatsObject>()->stats = rival;
  leader->orderNewCommand(NpcCommandState::focusatk, &rivalObject->transform());
  frames(1);
  EXPECT_EQ(digits(), std::vector<std::string>{
                          gold("Everyone on " + StaticTool::coloring("Su Yue", StaticTool::getStringLvColor(45)) + "!")});
}

TEST_F(CombatInputTest, TeamsCapTheirSizeShareKillsAndExperienceAndHandOnTheLead) {
  InputMember* leader = fighter(0, {}, "leader");
  auto team = Team::create(*leader, -1);
  std::vector<InputMember*> members;
  for (int n = 0; n < 3; ++n) {
    members.push_back(fighter(2.0f + n, {}, "m" + std::to_string(n)));
    EXPECT_EQ(team->addTeamMember(*members.back(), false), Team::kPassed);
  }
  InputMember* extra = fighter(9, {}, "extra");
  // Three members and the leader make four, and a fifth actor is turned away.
  EXPECT_EQ(team->addTeamMember(*extra, false), Team::kTeamLimit);
  // A refused actor must not be left pointing at the team.
  EXPECT_EQ(extra->team, nullptr);

  team->getExpFromTeam(12, members[0]);
  EXPECT_TRUE(members[0]->shared.empty());
  // Each of the others gets the full 12, not a share of it; the actor who earned it is left out,
  // since it already has its own.
  EXPECT_EQ(members[1]->shared, std::vector<std::int64_t>{12});
  EXPECT_EQ(leader->shared, std::vector<std::int64_t>{12});
  team->justKillReportTeam(nullptr, leader);
  // The killer is skipped in the same way, as the report is meant for the others.
  EXPECT_EQ(leader->kills, 0);
  EXPECT_EQ(members[2]->kills, 1);

  // The highest level leads after the leader; of equal levels, the later one.
  statsOf(members[0]).lv = 20;
  statsOf(members[1]).lv = 30;
  statsOf(members[2]).lv = 30;
  team->removeMember(*leader);
  // Members 1 and 2 tie at level 30, and the later one wins over both the tie and the level 20
  // member.
  EXPECT_EQ(team->leaderController.get(), members[2]);
  EXPECT_EQ(leader->team, nullptr);
  // The count leaves out the leader: members 0 and 1 remain beneath the new one.
  EXPECT_EQ(team->memberCount(), 2);
  // A team left without members lets its leader go too.
  team->removeMember(*members[0]);
  team->removeMember(*members[1]);
  EXPECT_EQ(members[2]->team, nullptr);
  EXPECT_FALSE(team->isTeamValid());

  // Two teams of two do not merge; a team of two takes in a lone leader.
  InputMember* a = fighter(12, {}, "a");
  InputMember* b = fighter(13, {}, "b");
  InputMember* c = fighter(14, {}, "c");
  InputMember* d = fighter(15, {}, "d");
  auto first = Team::create(*a, -1);
  first->addTeamMember(*b, false);
  auto second = Team::create(*c, -1);
  second->addTeamMember(*d, false);
  // Two and two are refused at the limit, while the merge of two and one further down passes.
  EXPECT_EQ(first->concatTeam(*second), Team::kTeamLimit);
  EXPECT_EQ(first->concatTeam(*first), Team::kSameTeam);
  // Takes d out so that it can found a team of its own; an actor still in a team would not be the
  // lone leader this case needs.
  second->removeMember(*d);
  auto lone = Team::create(*d, -1);
  EXPECT_EQ(first->concatTeam(*lone), Team::kPassed);
  // Merging must also redirect the newcomer's own team pointer, or it would go on acting for its
  // old team.
  EXPECT_EQ(d->team, first);
  // Unlike memberCount, this count includes the leader: a, b and d.
  EXPECT_EQ(first->teamCount(), 3);
}

}  // namespace
