// The NPC manager as the director of the NPCs present, on real characters in
// a real physics world with the engine's clock stepped by hand: the timed
// decisions and what stops them, farming, meet-ups and their meeting points,
// duels and their ends, the yearly move over the maps, the rune-stone
// gathering and team fights.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/HumanoidFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/nav/PathSearcher.h"
#include "engine/physics/Rigidbody2D.h"
#include "model/CharacterStats.h"
#include "npc/NpcCommandState.h"
#include "npc/NpcControllerv4.h"
#include "npc/NpcInteraction.h"
#include "npc/NpcManager.h"
#include "npc/NpcStats.h"
#include "npc/Team.h"
#include "toolbox/StaticToolConstants.h"
#include "toolbox/StaticToolFormulas.h"
#include "toolbox/Timer.h"
#include "ui/canvasManager.h"
#include "world/DialogManagerv2.h"
#include "world/MapManager.h"
#include "world/MapObject.h"
#include "world/PlayerEvent.h"
#include "world/Spawner.h"
#include "world/taskv2.h"

namespace {

// The manager with the draws a test gives (an empty script draws the bottom
// of the range), whose timed decisions only note when they run (a test calls
// the manager's own ones by name), and which notes who lost and won each duel
// it ended.
class Director : public NpcManager {
 public:
  // Scripted whole draws, taken from the front. Values a test leaves over stay queued for the next
  // draw, so tests assign a new list instead of appending to the old one.
  std::deque<int> wholes;
  // Where a fractional draw lands in its range: 0 gives the low end, 1 the high end.
  float ratio = 0.0f;
  // Run times by decision name, read from the engine's running clock, so a test subtracts the
  // moment at which it started the schedule.
  std::map<std::string, std::vector<double>> calls;
  // The loser comes first and the winner second, in the argument order of pvpEnd.
  std::vector<std::pair<CharacterControllerv1*, CharacterControllerv1*>> ended;

  // The base body is left out here. A test that wants the real decision calls
  // director->NpcManager::npcNormalBrain(), because the qualified name bypasses this override. The
  // two overrides below work the same way.
  void npcNormalBrain() override {
    calls[kNormalBrain].push_back(engine::Time::time());
  }
  void npcEnemyKillSubBrain() override {
    calls[kFarmBrain].push_back(engine::Time::time());
  }
  void npcEnemyKillBrain() override {
    calls[kHuntBrain].push_back(engine::Time::time());
  }
  // Unlike the decisions above, this notes the pair and then runs the manager's own end, so sides,
  // jobs and relations still change.
  void pvpEnd(CharacterControllerv1* lost, CharacterControllerv1* win, bool forfun, bool forceStop) override {
    ended.emplace_back(lost, win);
    NpcManager::pvpEnd(lost, win, forfun, forceStop);
  }

 protected:
  // A scripted value is clamped into the range asked for. With {1} queued and a range of 0 to 0
  // the draw gives 0 and uses the entry up, and the draw after it falls back to its own low end.
  int drawWhole(int low, int high) override {
    if (wholes.empty()) return low;
    const int next = wholes.front();
    wholes.pop_front();
    return std::clamp(next, low, high);
  }
  float drawRatio(float low, float high) override { return low + (high - low) * ratio; }
};

// An NPC that never sits down of its own accord.
class Resident : public NpcControllerv4 {
 protected:
  // Whole draws give the top of their range and fractions the bottom, so the NPC's own choices
  // repeat from run to run and the director's script alone varies a test.
  int drawWhole(int, int high) override { return high; }
  float drawRatio(float low, float) override { return low; }
};

// Holds one director on the object of central, plus helpers that build characters, teams and
// ground. Tests then either call a manager method directly or step the clock and look at what
// changed.
class NpcDirectorTest : public testing_support::HumanoidTest {
 protected:
  // The base set-up has to come first, because the director is attached to the object of central,
  // which this class inherits.
  void SetUp() override {
    HumanoidTest::SetUp();
    StaticTool::resetRunState();
    director = central->gameObject().add<Director>();
    // Set after resetRunState, so that the reset cannot undo it.
    StaticTool::camBounds = {18.0f, 10.0f};
  }
  // StaticTool's state is static and outlives a test, so it is cleared here as well as in SetUp,
  // before the base takes its part down.
  void TearDown() override {
    StaticTool::resetRunState();
    HumanoidTest::TearDown();
  }
  // Makes an NPC that is ready to be given work. The manager is set before enterMapInit, and
  // availability comes last, once the stats are filled in. A test that needs a busy NPC switches
  // availability off afterwards.
  Resident* npc(float x, const std::string& name = "npc", int lv = 1, float y = 0.0f) {
    Resident* n = humanoid<Resident>({x, y}, name);
    n->npcManager = director;
    n->enterMapInit({x, y, 0.0f});
    n->placeFeetAt({x, y, 0.0f});
    statsOf(n).isNpc = true;
    statsOf(n).lv = lv;
    // Numbers run from 1 within a test, since thePlayer takes 0, so no two characters made by
    // these helpers share an index.
    statsOf(n).index = ++lastIndex;
    n->setAvailable(true);
    return n;
  }
  // A plain test character marked as the player and registered on central. It has no NPC
  // controller, which is why tests read its isAvailableForManager field where they call
  // IsAvailable() on an NPC.
  testing_support::TestCharacter* thePlayer(float x, int lv = 1, float y = 0.0f) {
    auto* p = humanoid({x, y}, "player");
    p->isPlayer = true;
    p->setAvailable(true);
    statsOf(p).lv = lv;
    statsOf(p).index = 0;
    central->player = p;
    return p;
  }
  // The characters present: the player (when given) first and again in its
  // place, as the manager lists them.
  void present(const std::vector<CharacterControllerv1*>& list) {
    // The list is replaced, not extended: a second call has to name again the characters that are
    // still meant to be present.
    director->allInMapNpc.clear();
    for (CharacterControllerv1* c : list) director->allInMapNpc.emplace_back(c);
    // Regroups from the list just written, which fills availableNpc. Characters should therefore
    // have their availability set before present is called.
    director->checkNpcGroup();
  }
  // The members exclude the leader, who is passed to Team::create. Both the leader and the members
  // then hold the team, so a caller may drop the returned pointer.
  std::shared_ptr<Team> teamOf(Controller2D* leader, const std::vector<Controller2D*>& members) {
    std::shared_ptr<Team> t = Team::create(*leader, 1);
    for (Controller2D* m : members) t->addTeamMember(*m, false);
    return t;
  }
  // One unit high and centred at -0.5, the ground has its top at y = 0, the default height of
  // npc() and thePlayer().
  void floor() { ground("Ground", {0, -0.5f}, {120, 1}, "floor"); }
  // Converts seconds to steps of 0.02 s. Adding 0.5 before the cast rounds to the nearest step:
  // 0.1 s gives 5 steps even if the division comes out slightly below 5.
  void run(float seconds) { steps(static_cast<int>(seconds / 0.02f + 0.5f)); }
  static std::shared_ptr<TaskNpcStart> aTalk() {
    auto t = std::make_shared<TaskNpcStart>();
    t->setUp();
    return t;
  }

  // Belongs to the object of central; the fixture keeps a plain pointer and does not delete it.
  Director* director = nullptr;
  int lastIndex = 0;
};

// ---- The timed decisions --------------------------------------------------------

TEST_F(NpcDirectorTest, TheDecisionsKeepTheirScheduleByMap) {
  // Expected run times in seconds after the start, one list for each decision.
  struct Case {
    const char* name;
    bool city;
    std::int32_t event;
    std::vector<double> normal;
    std::vector<double> farm;
    std::vector<double> hunt;
  };
  // In the wild the meet-up decision first runs at 2 s and then every 20 s, and farming at 5 s and
  // then every 10 s. A city stretches meet-ups to every 40 s and has no farming. A hunt runs its
  // own decision from 1 s every 3 s, and an auction schedules nothing. The lists stop where the
  // next run would fall after the 50 s window, such as 52 s for the hunt.
  const std::vector<Case> cases = {
      {"wild", false, 0, {2, 22, 42}, {5, 15, 25, 35, 45}, {}},
      {"city", true, 0, {2, 42}, {}, {}},
      {"hunt", false, static_cast<std::int32_t>(PlayerEvent::hunt), {}, {}, {1, 4, 7, 10, 13, 16, 19, 22, 25, 28, 31, 34, 37, 40, 43, 46, 49}},
      {"auction", true, static_cast<std::int32_t>(PlayerEvent::auction), {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Ends the schedule of the previous case before its notes are cleared and the map flags
    // change; otherwise old timers would add their runs to this case.
    director->stopAssigningNPC();
    director->calls.clear();
    central->isInCity = c.city;
    central->inEventMap = c.event != 0;
    central->currentGameEvent = c.event;
    // The clock runs on from case to case, so times are measured from here.
    const double from = engine::Time::time();
    director->StartAssigningNPC();
    // A second start (a panel and a talk closing together) keeps one schedule.
    director->StartAssigningNPC();
    // Holds for the auction too: the manager counts as assigning even where no decision is
    // scheduled.
    EXPECT_TRUE(director->isAssigning);
    run(50.0f);
    for (const auto& [name, expected] : {std::pair{NpcManager::kNormalBrain, c.normal},
                                         std::pair{NpcManager::kFarmBrain, c.farm},
                                         std::pair{NpcManager::kHuntBrain, c.hunt}}) {
      SCOPED_TRACE(name);
      // Indexing the map creates an empty list for a decision that did not run, so "no runs" is
      // compared like any other count.
      const std::vector<double>& seen = director->calls[name];
      ASSERT_EQ(seen.size(), expected.size());
      // The tolerance of 0.03 s allows for one step of 0.02 s either way. The size check above
      // keeps both indexes in range.
      for (size_t n = 0; n < seen.size(); ++n) EXPECT_NEAR(seen[n] - from, expected[n], 0.03);
    }
  }
}

TEST_F(NpcDirectorTest, NoDecisionsRunInRuneStoneModeWithAPanelOrTalkOpenOrInATeamFight) {
  floor();
  auto* dialogs = engine::GameObject::create("dialogs")->add<DialogManagerv2>();
  auto* ui = engine::GameObject::create("canvas")->add<canvasManager>();
  central->canvas = ui;
  Resident* a = npc(-20.0f, "a");
  Resident* b = npc(20.0f, "b");
  // The team fight's two stand still: it lasts as long as the test wants.
  a->freezing = b->freezing = true;
  // Each entry switches one obstacle on and off. The same start call is tried in both states,
  // which shows that this obstacle alone held the decisions back. The cast to void gives both
  // branches of the rune-stone entry the same type.
  const std::vector<std::pair<const char*, std::function<void(bool)>>> blockers = {
      {"rune-stone", [this](bool on) { on ? director->setInObelisk() : void(director->inObelisk = false); }},
      {"panel", [ui](bool on) { ui->onUIBool = on; }},
      {"talk", [dialogs](bool on) { dialogs->isOnDialog = on; }},
      {"team fight", [&](bool on) {
         if (on) director->setTeamFight(Team::create(*a, 1), Team::create(*b, 2), {3, 4});
         else director->teamFightCo.stop();
       }},
  };
  for (const auto& [name, block] : blockers) {
    SCOPED_TRACE(name);
    // The round before ended with the schedule running, so it has to be stopped for isAssigning to
    // start out false.
    director->stopAssigningNPC();
    director->calls.clear();
    block(true);
    director->StartAssigningNPC();
    EXPECT_FALSE(director->isAssigning);
    // Long enough for the first meet-up decision at 2 s and the first farming one at 5 s, had they
    // been scheduled.
    run(12.0f);
    EXPECT_TRUE(director->calls.empty());
    block(false);
    director->StartAssigningNPC();
    EXPECT_TRUE(director->isAssigning);
  }
}

// ---- Farming ------------------------------------------------------------------------

TEST_F(NpcDirectorTest, FreeNpcsFarmOnDrawsAboveFortyAndTeamsNowAndThenOnABoss) {
  floor();
  testing_support::TestCharacter* player = thePlayer(0.0f);
  Resident* low = npc(-6.0f, "low");
  Resident* high = npc(-3.0f, "high");
  Resident* top = npc(3.0f, "top");
  present({player, low, high, top});
  // One draw for each NPC in the order of the list: 40 leaves low idle, while 41 and 99 send high
  // and top. The player takes no draw, so three values serve four characters.
  director->wholes = {40, 41, 99};
  director->NpcManager::npcEnemyKillSubBrain();
  EXPECT_EQ(low->currentJob, NpcJobType::none);
  EXPECT_TRUE(low->IsAvailable());
  EXPECT_EQ(high->currentJob, NpcJobType::farm);
  EXPECT_EQ(top->currentJob, NpcJobType::farm);
  EXPECT_FALSE(high->IsAvailable());
  EXPECT_TRUE(player->isAvailableForManager) << "the player is never sent";

  // A team leader: below 80 the team farms on its own (each member finds a
  // monster once), from 80 on the whole team falls on an active boss.
  auto* spawner = engine::GameObject::create("spawner")->add<Spawner>();
  // The manager reaches the active bosses through the spawner on central, so the boss added to
  // bossL below becomes a possible target.
  central->spw = spawner;
  testing_support::Walker* boss = walker({12.0f, 0.0f}, "boss", "EHurtBox");
  boss->controllerType = 2;
  // A kinematic body is not moved by gravity or collisions, so the boss keeps its place during the
  // test.
  boss->rb->setBodyType(engine::RigidbodyType2D::kinematicBody);
  spawner->bossL.emplace_back(&boss->gameObject());
  // The two values sit on either side of the limit: 79 is the highest draw that still splits the
  // team, 80 the lowest that sends it to the boss.
  for (const auto& [draw, onBoss] : {std::pair{79, false}, std::pair{80, true}}) {
    SCOPED_TRACE(draw);
    Resident* leader = npc(6.0f, "leader");
    Resident* member = npc(8.0f, "member");
    auto t = teamOf(leader, {member});
    director->wholes = {draw};
    // Called directly, so the single scripted value goes to the team's choice and is not spent on
    // the draw of whether to farm at all.
    director->handleFarm(*leader);
    // On a boss the order goes through the team's command and the leader's target. Otherwise the
    // leader takes a farm job and the member gets splitOnce as its own command.
    if (onBoss) {
      EXPECT_EQ(t->command, NpcCommandState::focusatk);
      EXPECT_EQ(leader->getTarget(), &boss->transform());
    } else {
      EXPECT_EQ(leader->currentJob, NpcJobType::farm);
      EXPECT_EQ(member->npcCurrentCommandType, NpcCommandState::splitOnce);
    }
    engine::GameObject::destroy(&leader->gameObject());
    engine::GameObject::destroy(&member->gameObject());
    // Gives the destruction a frame to take effect before the next round makes a pair with the
    // same names.
    steps(1);
  }
}

// ---- Meet-ups -----------------------------------------------------------------------

TEST_F(NpcDirectorTest, OneCandidateMakesNoMeetUpAndTwoMakeOne) {
  floor();
  Resident* a = npc(-4.0f, "a");
  present({a});
  // With a single candidate the decision must leave it available; an NPC marked busy without a
  // partner would have no meet-up to free it again.
  director->NpcManager::npcNormalBrain();
  EXPECT_TRUE(director->busyPairs.empty());
  EXPECT_TRUE(a->IsAvailable());
  Resident* b = npc(4.0f, "b");
  present({a, b});
  director->NpcManager::npcNormalBrain();
  ASSERT_EQ(director->busyPairs.size(), 1u);
  EXPECT_FALSE(a->IsAvailable());
  EXPECT_FALSE(b->IsAvailable());
  // The number links a character to its entry in busyPairs, so it has to be the same on both
  // partners and on the entry. Tests that build a pair by hand set it themselves.
  EXPECT_EQ(a->pairIndex, director->busyPairs[0].pairIndex);
  EXPECT_EQ(b->pairIndex, director->busyPairs[0].pairIndex);
}

TEST_F(NpcDirectorTest, ThePlayerPartnersOnlyAnNpcAtMostTenLevelsAboveWhileNoPauseRunsAndInteractIsOn) {
  floor();
  struct Case {
    int npcLv;
    bool pause;
    float interact;
    bool partners;
  };
  // The player is level 20, so 30 is the last level allowed and 31 is one too many. An interact
  // ratio of 0 switches the player off as a partner, while 0.01 is already enough to keep the
  // player in.
  const std::vector<Case> cases = {
      {30, false, 0.5f, true}, {31, false, 0.5f, false}, {5, true, 0.5f, false},
      {5, false, 0.0f, false}, {5, false, 0.01f, true},
  };
  testing_support::TestCharacter* player = thePlayer(0.0f, 20);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.npcLv) + (c.pause ? " paused " : " ") + std::to_string(c.interact));
    Resident* n = npc(5.0f, "asker", c.npcLv);
    present({player, n});
    player->setAvailable(true);
    // The asker is taken out of the choice after the list is built, which leaves the player as the
    // one possible partner.
    n->setAvailable(false);
    // Removes the pair that a successful case left behind, so the size check below counts this
    // case alone.
    director->busyPairs.clear();
    director->interactRatio = c.interact;
    // The pause is the mere presence of a running timer, and null means no pause. Its 100 s cannot
    // run out here, since the clock moves one step per case.
    director->playerAskTimer = c.pause ? std::make_unique<Timer>([] {}, 100.0f) : nullptr;
    EXPECT_EQ(director->assignForMeetUpTask(*n), c.partners);
    EXPECT_EQ(director->busyPairs.size(), c.partners ? 1u : 0u);
    // Finding a partner also reserves it: the player becomes unavailable at once, before any walk
    // or talk starts.
    EXPECT_EQ(player->isAvailableForManager, !c.partners);
    engine::GameObject::destroy(&n->gameObject());
    steps(1);
  }
}

TEST_F(NpcDirectorTest, ThePlayerStandsTwiceInThePartnerDraw) {
  floor();
  testing_support::TestCharacter* player = thePlayer(0.0f, 20);
  Resident* asker = npc(4.0f, "asker");
  Resident* other = npc(8.0f, "other");
  // The player is passed last on purpose, to show that the grouping itself puts the player at the
  // front.
  present({asker, other, player});
  // The list: the player, the asker, the other, the player again.
  ASSERT_EQ(director->availableNpc.size(), 4u);
  // Must be above 0, or the player would not be a candidate at all.
  director->interactRatio = 0.5f;
  asker->setAvailable(false);
  // Of (player, other, player) the last is drawn.
  director->wholes = {2};
  ASSERT_TRUE(director->assignForMeetUpTask(*asker));
  EXPECT_EQ(director->busyPairs.back().b.get(), player);
  // The NPC that was not drawn stays free for another pair.
  EXPECT_TRUE(other->IsAvailable());
}

TEST_F(NpcDirectorTest, MeetingPointsSkipNumberedSpawnsAndGoRoundTheFirstLast) {
  // The manager finds this object by its name and reads its children as meeting points.
  engine::GameObject* points = engine::GameObject::create("ALLYSPAWNPOINTS");
  // The child named "3" is a numbered spawn and is left out, so its x of 9 must not turn up among
  // the points below.
  for (const auto& [name, x] : {std::pair{"east", 5.0f}, std::pair{"3", 9.0f}, std::pair{"west", 20.0f}}) {
    engine::GameObject* p = engine::GameObject::create(name, points);
    p->transform().setPosition({x, 1.0f, 0.0f});
  }
  // Collects the points that exist at this moment, so it has to run after the children are made
  // and again after they are gone.
  director->setupSafePoint();
  std::vector<float> xs;
  // With the points at 5 and 20 collected in that order, the position moves on before it is read:
  // the first call gives the second point, 20, the next wraps round to 5, and the third gives 20
  // again.
  for (int n = 0; n < 3; ++n) xs.push_back(director->getSafePoint().x);
  EXPECT_EQ(xs, (std::vector<float>{20.0f, 5.0f, 20.0f}));
  // Without any meeting point: the map's respawn point.
  engine::GameObject::destroy(points);
  // The destroyed points need this frame to disappear; otherwise the next setupSafePoint could
  // collect them again.
  steps(1);
  director->setupSafePoint();
  auto* maps = engine::GameObject::create("maps")->add<MapManager>();
  central->map = maps;
  auto here = std::make_shared<MapObject>();
  here->respawnPoint = {7.0f, 2.0f, 0.0f};
  // The map is set after setupSafePoint has run, so the fallback reads the respawn point when a
  // point is asked for.
  maps->setCurrentMap(here);
  const engine::Vec3 p = director->getSafePoint();
  EXPECT_FLOAT_EQ(p.x, 7.0f);
  EXPECT_FLOAT_EQ(p.y, 2.0f);
}

TEST_F(NpcDirectorTest, TwoNpcsWalkToPointsOnEitherSideOfTheMeetingPoint) {
  floor();
  engine::GameObject* points = engine::GameObject::create("ALLYSPAWNPOINTS");
  engine::GameObject::create("spot", points)->transform().setPosition({4.0f, 0.0f, 0.0f});
  director->setupSafePoint();
  Resident* a = npc(-40.0f, "a");
  Resident* b = npc(40.0f, "b");
  // Enters the pair in busyPairs and starts the routine that waits and then sends both on their
  // way.
  director->addPairIndex(*a, *b);
  ASSERT_EQ(director->busyPairs.size(), 1u);
  // Set by hand in place of StartAssigningNPC, which would start the decision schedule as well.
  director->isAssigning = true;
  // The routine waits 10 × the drawn fraction, at least 0.1 s.
  steps(3);
  // Three steps are 0.06 s, still inside the minimum wait. The ratio is 0 here, so 10 × 0 is
  // raised to 0.1 s.
  EXPECT_FALSE(director->busyPairs[0].assigned);
  run(0.1f);
  ASSERT_EQ(director->busyPairs.size(), 1u);
  EXPECT_TRUE(director->busyPairs[0].assigned);
  EXPECT_EQ(a->currentJob, NpcJobType::meetup);
  EXPECT_EQ(b->currentJob, NpcJobType::meetup);
  // One side of a pair is the active one. Here it is a, the first of the two passed to
  // addPairIndex.
  EXPECT_TRUE(a->meetupActive);
  EXPECT_FALSE(b->meetupActive);
  // The targets lie 0.3 to either side of the point at 4. The NPC coming from the left goes to the
  // far side, 4.3, and the one from the right to 3.7.
  EXPECT_NEAR(a->point.x, 4.3f, 1e-4f);
  EXPECT_NEAR(b->point.x, 3.7f, 1e-4f);
}

TEST_F(NpcDirectorTest, AMeetUpWhoseCharactersLeftFreesWhoIsLeft) {
  floor();
  Resident* a = npc(-6.0f, "a");
  Resident* b = npc(9.0f, "b");
  // addPairIndex is called directly, so the test marks both busy itself, as choosing a partner
  // would have done.
  a->setAvailable(false);
  b->setAvailable(false);
  director->isAssigning = true;
  director->addPairIndex(*a, *b);
  // Happens before the wait is over, so the routine finds one partner missing when it wakes.
  b->gameObject().setActive(false);
  run(0.2f);
  EXPECT_TRUE(director->busyPairs.empty());
  EXPECT_TRUE(a->IsAvailable());
  EXPECT_EQ(a->currentJob, NpcJobType::none);
  // -1 stands for no pair.
  EXPECT_EQ(a->pairIndex, -1);
}

TEST_F(NpcDirectorTest, ATalkForThePlayerStartsThePauseAndTheWalkAndNoneFreesBoth) {
  loadTestMap();
  testing_support::TestCharacter* player = thePlayer(4.0f, 1, 2.1f);
  Resident* a = npc(16.0f, "a", 1, 2.1f);
  // On this map the NPC finds its way to the player with a path search, so it needs the component.
  a->pathSearcher = a->gameObject().add<engine::PathSearcher>();
  settle(a);
  present({player, a});
  // The length of the pause that follows once a talk has been arranged with the player.
  director->playerInteractTimer = 120.0f;
  // The round without a talk comes first because it expects no pause timer, and the round with a
  // talk leaves one behind.
  for (bool withTalk : {false, true}) {
    SCOPED_TRACE(withTalk);
    central->npcStartTaskDatabase.clear();
    if (withTalk)
      for (int kind = 0; kind < 5; ++kind) central->npcStartTaskDatabase.push_back(aTalk());
    player->setAvailable(false);
    a->setAvailable(false);
    a->pairIndex = player->pairIndex = 20;
    // Entered by hand as not yet assigned and passed straight to handleMeetUp, which skips the
    // routine's wait.
    director->busyPairs = {busyPair{false, a, player, 20}};
    director->handleMeetUp(director->busyPairs[0]);
    if (!withTalk) {
      // Without a talk to offer, the pair is dropped, both are freed and no pause starts, so the
      // player can be asked again right away.
      EXPECT_TRUE(director->busyPairs.empty());
      EXPECT_TRUE(player->isAvailableForManager);
      EXPECT_TRUE(a->IsAvailable());
      EXPECT_EQ(director->playerAskTimer, nullptr);
      continue;
    }
    ASSERT_NE(director->playerAskTimer, nullptr);
    EXPECT_FLOAT_EQ(director->playerAskTimer->timer, 120.0f);
    EXPECT_EQ(a->currentJob, NpcJobType::meetup);
    EXPECT_TRUE(a->meetPlayer);
    EXPECT_NE(a->meetupTask, nullptr);
    EXPECT_FALSE(player->isAvailableForManager);
    EXPECT_EQ(a->getTarget(), &player->transform());
    // It walks up to the player; there the meet-up is over and both are free.
    for (int s = 0; s < 600 && a->currentJob == NpcJobType::meetup; ++s) steps(1);
    // The loop above ends after 600 steps, or 12 s, at the latest. An NPC that got stuck on the
    // way therefore fails here instead of hanging the test.
    EXPECT_LT(std::fabs(a->transform().position().x - player->transform().position().x), a->interactRange + 1.0f);
    EXPECT_EQ(a->currentJob, NpcJobType::none);
    EXPECT_TRUE(player->isAvailableForManager);
    EXPECT_TRUE(director->busyPairs.empty());
  }
}

TEST_F(NpcDirectorTest, BreakingOffFreesBothSidesAndThePlayer) {
  floor();
  testing_support::TestCharacter* player = thePlayer(0.0f);
  Resident* a = npc(-8.0f, "a");
  Resident* b = npc(8.0f, "b");
  director->setupSafePoint();
  director->busyPairs = {busyPair{true, a, b, 4}};
  a->setMeetUp({0, 0, 0}, &b->transform(), true);
  // The last argument marks the active side; b is the passive one.
  b->setMeetUp({0, 0, 0}, &a->transform(), false);
  a->pairIndex = b->pairIndex = 4;
  // The passive partner breaks off, and the active one is freed with it: either side can end the
  // meet-up.
  b->JobInterupted("test");
  EXPECT_TRUE(director->busyPairs.empty());
  EXPECT_EQ(a->currentJob, NpcJobType::none);
  EXPECT_EQ(b->currentJob, NpcJobType::none);
  EXPECT_TRUE(a->IsAvailable());

  // The five entries share one talk object, which will do because a single talk is arranged here.
  central->npcStartTaskDatabase.assign(5, aTalk());
  a->pairIndex = player->pairIndex = 5;
  director->busyPairs = {busyPair{false, a, player, 5}};
  director->handleMeetUp(director->busyPairs[0]);
  // Makes sure the player was really reserved; otherwise the check for being freed further down
  // would pass without proving anything.
  ASSERT_FALSE(player->isAvailableForManager);
  a->JobInterupted("Got Attacked by someone");
  EXPECT_TRUE(director->busyPairs.empty());
  EXPECT_TRUE(player->isAvailableForManager);
  EXPECT_TRUE(a->IsAvailable());
}

// ---- Duels ------------------------------------------------------------------------

TEST_F(NpcDirectorTest, EveryDuelTakesFreshSidesAndThePlayerTheFirst) {
  floor();
  testing_support::TestCharacter* player = thePlayer(0.0f);
  Resident* a = npc(-4.0f, "a");
  Resident* b = npc(4.0f, "b");
  // The first duel takes sides 3 and 4, in argument order.
  director->setPvpFight(*a, *b, true);
  EXPECT_EQ(a->controllerType, 3);
  EXPECT_EQ(b->controllerType, 4);
  EXPECT_EQ(a->currentJob, NpcJobType::pvp);
  EXPECT_TRUE(a->pvpPressed);
  EXPECT_EQ(a->getTarget(), &b->transform());
  EXPECT_EQ(director->fighter0.get(), a);
  EXPECT_EQ(director->fighter1.get(), b);
  // Both arguments are NPCs and the duel is for fun. The loser's side goes back to 0 and its job
  // is cleared, so it can be sent out again.
  director->pvpEnd(a, b, true, false);
  EXPECT_EQ(a->controllerType, 0);
  EXPECT_EQ(a->currentJob, NpcJobType::none);
  // The numbers go on to 5 and 6 although the first duel is over. The player is passed second but
  // still gets the lower one, 5.
  director->setPvpFight(*a, *player, true);
  EXPECT_EQ(player->controllerType, 5);
  EXPECT_EQ(a->controllerType, 6);
}

TEST_F(NpcDirectorTest, ADuelForFunMovesTheRelations) {
  floor();
  testing_support::TestCharacter* player = thePlayer(0.0f);
  Resident* a = npc(-4.0f, "a");
  Resident* b = npc(4.0f, "b");
  a->interaction = a->gameObject().add<NpcInteraction>();
  // The NPC tells the player the outcome in a one-line talk.
  auto* dialogs = scene().createObject("DialogManager")->add<DialogManagerv2>();
  director->setPvpFight(*a, *b, true);
  director->pvpEnd(b, a, true, false);
  // A duel for fun between NPCs brings both closer by 2, the loser as well as the winner.
  EXPECT_EQ(a->getRelationShipPointOf(statsOf(b)), 2);
  EXPECT_EQ(b->getRelationShipPointOf(statsOf(a)), 2);
  // With the player: 2 × a draw of 1 to 4, whoever wins.
  int total = 0;
  // The winner alternates while the draw rises, so the running total goes 2, 6, 12, 20. A gain
  // that depended on who won would break that series.
  for (const auto& [draw, npcWins] : {std::pair{1, true}, std::pair{2, false}, std::pair{3, true}, std::pair{4, false}}) {
    SCOPED_TRACE(draw);
    // Ending a duel clears both fighters, so each round has to set up a new one.
    director->setPvpFight(*a, *player, true);
    director->wholes = {draw};
    if (npcWins)
      director->pvpEnd(player, a, true, false);
    else
      director->pvpEnd(a, player, true, false);
    total += 2 * draw;
    EXPECT_EQ(player->getRelationShipPointOf(statsOf(a)), total);
    EXPECT_EQ(a->getRelationShipPointOf(statsOf(player)), total);
    EXPECT_EQ(player->controllerType, 0);
    // The talk opens in the frames after the duel's end, not inside the call.
    steps(2);
    ASSERT_TRUE(dialogs->isOnDialog);
    EXPECT_EQ(dialogs->owner.get(), a);
    ASSERT_NE(dialogs->currentTask, nullptr);
    // The result is told from the NPC's side: pvpWin means that the NPC won and the player lost.
    EXPECT_EQ(dialogs->currentTask->getDialog()->getLine(1), npcWins ? "pvpWin" : "pvpLost");
    // Closes the talk, so that an open talk in the next round can come only from that round's
    // duel.
    dialogs->endTalking();
  }
}

TEST_F(NpcDirectorTest, ALoneNpcInASeriousDuelWithATeamLeadsANewTeamIntoATeamFight) {
  floor();
  Resident* lone = npc(-10.0f, "lone");
  Resident* leader = npc(8.0f, "leader");
  Resident* member = npc(10.0f, "member");
  auto theirs = teamOf(leader, {member});
  // The opponent passed is an ordinary member, not the leader; its whole team is still drawn into
  // the fight.
  director->setPvpFight(*lone, *member, false);
  ASSERT_NE(lone->team, nullptr);
  EXPECT_TRUE(lone->team->isLeader(lone));
  // memberCount leaves out the leader, so a team of one counts 0.
  EXPECT_EQ(lone->team->memberCount(), 0);
  // The team that already existed takes the pt place and the newly made one et, although the lone
  // NPC was the first argument. The sides below follow: 3 for the whole of pt and 4 for et.
  EXPECT_EQ(director->pt, theirs);
  EXPECT_EQ(director->et, lone->team);
  EXPECT_EQ(leader->controllerType, 3);
  EXPECT_EQ(member->controllerType, 3);
  EXPECT_EQ(lone->controllerType, 4);
  EXPECT_TRUE(theirs->inTeamFight);
  EXPECT_FALSE(director->isAssigning);
}

TEST_F(NpcDirectorTest, ASeriousDuelOnAnEventMapOnlyEndsTheEvent) {
  floor();
  testing_support::TestCharacter* player = thePlayer(0.0f);
  Resident* a = npc(4.0f, "a");
  central->inEventMap = true;
  central->currentGameEvent = static_cast<std::int32_t>(PlayerEvent::pvpFightTournament);
  director->setPvpFight(*a, *player, false);
  // Starts after the duel is set up, so the count covers the messages of its end alone.
  engine::LogCapture log;
  // No manager for the event is set up in this test, so the call logs that and returns with the
  // duel's state and the relations untouched.
  director->pvpEnd(player, a, false, false);
  EXPECT_EQ(log.count("A duel of an event map ended without its map event manager"), 1);
  EXPECT_TRUE(a->pvpPressed) << "the event ends the duel";
  EXPECT_EQ(player->getRelationShipPointOf(statsOf(a)), 0);
}

TEST_F(NpcDirectorTest, TheWinnerOfASeriousDuelBetweenNpcsLeavesIt) {
  floor();
  Resident* a = npc(-4.0f, "a");
  Resident* b = npc(4.0f, "b");
  // Neither fighter has a team, so a serious duel stays between the two and does not grow into a
  // team fight.
  director->setPvpFight(*a, *b, false);
  ASSERT_TRUE(b->pvpPressed);
  director->pvpEnd(a, b, false, false);
  EXPECT_FALSE(a->pvpPressed);
  EXPECT_FALSE(b->pvpPressed);
  // The winner is put back to side 0 without a job, just like a loser; left on its duel side it
  // would go on counting as an opponent.
  EXPECT_EQ(b->controllerType, 0);
  EXPECT_EQ(b->currentJob, NpcJobType::none);
}

// ---- The yearly move --------------------------------------------------------------

class YearlyMoveTest : public NpcDirectorTest {
 protected:
  // Maps 0 and 1 wild (levels 10 and 30), 2 a town (level 1), 3 wild (level 60).
  void world(const std::vector<int>& staticCounts = {0, 0, 0, 0}) {
    // The position in this list is the map's index, which residents use as currentMap and tests
    // pass to on().
    const std::vector<int> levels = {10, 30, 1, 60};
    for (size_t m = 0; m < levels.size(); ++m) {
      auto map = std::make_shared<MapObject>();
      map->index = static_cast<int>(m);
      map->level = levels[m];
      map->staticNpcCount = staticCounts[m];
      director->map.push_back(map);
    }
    central->mapWithPlayerRespawn = {2};
    maps = engine::GameObject::create("maps")->add<MapManager>();
    central->map = maps;
    // Entry 0 is the player's, which matches the index that thePlayer gives. Residents therefore
    // start at 1.
    director->npcDatabase = {CharacterStats::create<NpcStats>()};
  }
  // The reference points into an object owned by npcDatabase and stays valid as long as the
  // database keeps that entry.
  NpcStats& resident(int lv, int where) {
    auto s = CharacterStats::create<NpcStats>();
    // Taken before the push, so the index equals the entry's position in npcDatabase. The map
    // lists hold these numbers.
    s->index = static_cast<int>(director->npcDatabase.size());
    s->lv = lv;
    // Sets the resident's own record only; the map's list is not touched, and a test that needs it
    // calls setAllyList.
    s->currentMap = where;
    director->npcDatabase.push_back(s);
    return *s;
  }
  std::vector<std::int32_t> on(int m) { return director->map[static_cast<size_t>(m)]->getAllyList(); }
  MapManager* maps = nullptr;
};

TEST_F(YearlyMoveTest, ThePlayersMapKeepsItsResidentsOnceAndTheOthersGoByLevel) {
  world();
  NpcStats& stayer = resident(5, 1);
  NpcStats& mover = resident(25, 0);
  NpcStats& fixedOne = resident(1, 2);
  fixedOne.isStaticNpc = true;
  director->map[1]->setAllyList({stayer.index});
  director->map[2]->setAllyList({fixedOne.index});
  // Map 1 becomes the player's map, so the stayer keeps its place there and the mover makes no
  // draw for it.
  maps->setCurrentMap(director->map[1]);
  const int playerAge = director->npcDatabase[0]->age;
  // The mover draws for maps 0, 2 and 3: r = 9 (lv + 10), 0 (lv + 5), 9;
  // maps 0 and 2 suit (3 is at 60), and the second of them is picked.
  director->wholes = {9, 0, 9, 1};
  // The mover is level 25, so it reaches 35 for map 0 (level 10) and 30 for map 2 (level 1), while
  // 35 falls short of map 3 (level 60). The final draw of 1 takes the second suiting map, the
  // town.
  director->npcDistribute();
  EXPECT_EQ(on(1), (std::vector<std::int32_t>{stayer.index}));
  // The static NPC is listed again on its town, after the mover.
  EXPECT_EQ(on(2), (std::vector<std::int32_t>{mover.index, fixedOne.index}));
  // The lists are rebuilt by the move, so the mover is gone from map 0.
  EXPECT_TRUE(on(0).empty());
  EXPECT_EQ(mover.currentMap, 2);
  // One move adds a year to residents whether they stay or go, while the player's entry keeps its
  // age.
  EXPECT_EQ(stayer.age, 1);
  EXPECT_EQ(mover.age, 1);
  EXPECT_EQ(director->npcDatabase[0]->age, playerAge);
}

TEST_F(YearlyMoveTest, TheReachIsFiveOrTenLevelsByTheDraw) {
  world();
  maps->setCurrentMap(director->map[2]);
  for (const auto& [draw, reaches] : {std::pair{4, false}, std::pair{5, true}}) {
    SCOPED_TRACE(draw);
    // Drops the resident of the previous round and keeps the player's entry, so the new one gets
    // index 1 again.
    director->npcDatabase.resize(1);
    // Level 22: map 1 (30) is 8 above it; map 0 (10) is always in reach.
    NpcStats& n = resident(22, 3);
    // Draws for maps 0, 1 and 3, then the pick. A 4 gives 22 + 5 = 27, below 30, so map 0 alone
    // suits and the pick of 1 is clamped to 0. A 5 gives 22 + 10 = 32, so maps 0 and 1 suit and
    // the pick of 1 is map 1.
    director->wholes = {9, draw, 0, 1};
    director->npcDistribute();
    EXPECT_EQ(n.currentMap, reaches ? 1 : 0);
  }
}

TEST_F(YearlyMoveTest, FullMapsCountTheirStaticNpcsAndAnNpcWithNoOpenMapStays) {
  // Map 0 holds 5 with its 3 static NPCs; map 1 is closed by its own 5.
  world({3, 5, 0, 0});
  maps->setCurrentMap(director->map[2]);
  std::vector<NpcStats*> many;
  // With no script each reach is the short one, 12 + 5 = 17, which covers map 0 at level 10.
  for (int n = 0; n < 4; ++n) many.push_back(&resident(12, 3));
  // Every draw picks the first suiting map: map 0 takes two, then none is left.
  director->npcDistribute();
  // Five places less three static NPCs leave two.
  EXPECT_EQ(on(0).size(), 2u);
  EXPECT_EQ(many[0]->currentMap, 0);
  EXPECT_EQ(many[1]->currentMap, 0);
  EXPECT_EQ(many[2]->currentMap, 3) << "no open map of its level: it stays";
  EXPECT_EQ(many[3]->currentMap, 3);
  // Staying takes no level test: two NPCs of level 12 are listed again on a map of level 60.
  EXPECT_EQ(on(3).size(), 2u);
  EXPECT_TRUE(on(1).empty()) << "a map full of static NPCs is not open";
}

// ---- The rune-stone ----------------------------------------------------------------

TEST_F(NpcDirectorTest, ARuneStoneGathersTheFreeNpcsOutsideThePlayersTeam) {
  floor();
  // The manager finds the gathering place by this name.
  engine::GameObject::create("gatherPoint")->transform().setPosition({15.0f, 0.0f, 0.0f});
  testing_support::TestCharacter* player = thePlayer(0.0f);
  Resident* idle = npc(-6.0f, "idle");
  Resident* farming = npc(-3.0f, "farming");
  Resident* fixedOne = npc(3.0f, "fixed");
  fixedOne->isStatic = true;
  Resident* mate = npc(6.0f, "mate");
  teamOf(player, {mate});
  // A farm job without a given target makes this NPC busy. The gathering is expected to take it
  // off that job.
  farming->setPureFarm(nullptr);
  present({player, idle, farming, fixedOne, mate});
  // Started first, so that there is a running schedule for the rune-stone to stop.
  director->StartAssigningNPC();
  director->setInObelisk();
  EXPECT_TRUE(director->inObelisk);
  EXPECT_FALSE(director->isAssigning);
  EXPECT_FALSE(director->isInvoking(NpcManager::kNormalBrain));
  for (Resident* goes : {idle, farming}) {
    SCOPED_TRACE(goes->gameObject().name);
    EXPECT_TRUE(goes->followPoint);
    EXPECT_FLOAT_EQ(goes->point.x, 15.0f);
  }
  // The farm job is dropped before the walk, so it cannot pull the NPC away from the gathering.
  EXPECT_EQ(farming->currentJob, NpcJobType::none);
  EXPECT_FALSE(fixedOne->followPoint);
  EXPECT_FALSE(mate->followPoint);
  // Leaving the mode starts the decisions again by itself; the test makes no start call of its
  // own.
  director->setOffObelisk();
  EXPECT_FALSE(director->inObelisk);
  EXPECT_TRUE(director->isAssigning);
  EXPECT_TRUE(director->isInvoking(NpcManager::kNormalBrain));
}

// ---- Team fights ---------------------------------------------------------------------

TEST_F(NpcDirectorTest, ThePlayerAgainstOneEnemyIsFoundWithinTwoSeconds) {
  floor();
  testing_support::TestCharacter* player = thePlayer(0.0f);
  Resident* mate = npc(2.0f, "mate");
  Resident* enemy = npc(30.0f, "enemy");
  auto ours = teamOf(player, {mate});
  // The enemy's team is passed first, yet the player's team ends up as pt with the first side, 7.
  director->setTeamFight(Team::create(*enemy, 2), ours, {7, 8});
  EXPECT_EQ(director->pt, ours);
  EXPECT_EQ(player->controllerType, 7);
  EXPECT_EQ(enemy->controllerType, 8);
  // Stops short of the routine's check at 2 s; the next 1.1 s carry the clock past it.
  run(1.0f);
  EXPECT_EQ(enemy->getTarget(), nullptr) << "no first opponents";
  run(1.1f);
  EXPECT_EQ(enemy->getTarget(), &player->transform());
}

TEST_F(NpcDirectorTest, AMemberLeavingReTargetsTheNextFrame) {
  floor();
  testing_support::TestCharacter* player = thePlayer(0.0f);
  Resident* mate = npc(2.0f, "mate");
  Resident* other = npc(-2.0f, "other");
  Resident* enemy = npc(40.0f, "enemy");
  auto ours = teamOf(player, {mate, other});
  director->setTeamFight(ours, Team::create(*enemy, 2), {7, 8});
  // Well before the check at 2 s, so a target that appears after the member leaves can come only
  // from the leaving.
  run(0.5f);
  ASSERT_EQ(enemy->getTarget(), nullptr);
  ours->removeMember(*other);
  steps(2);
  EXPECT_EQ(enemy->getTarget(), &player->transform());
}

TEST_F(NpcDirectorTest, OurIdleFightersAreGivenOpponentsOnlyUnderLooseCommands) {
  floor();
  struct Case {
    NpcCommandState command;
    bool given;
  };
  // Under assemble and focusatk the team has orders that a newly given opponent would override, so
  // its idle members are left alone.
  const std::vector<Case> cases = {{NpcCommandState::assemble, false}, {NpcCommandState::focusatk, false},
                                   {NpcCommandState::idle, true},      {NpcCommandState::splitatk, true},
                                   {NpcCommandState::noteam, true}};
  testing_support::TestCharacter* player = thePlayer(0.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(commandName(c.command));
    Resident* mate = npc(2.0f, "mate");
    Resident* enemy = npc(50.0f, "enemy");
    auto ours = teamOf(player, {mate});
    // The member stands without a target; the routine reads the team's command.
    mate->changeNpcCommandState(NpcCommandState::idle);
    // Written straight into the field after the member was set to idle, so that the member's own
    // state does not change with it.
    ours->command = c.command;
    director->setTeamFight(ours, Team::create(*enemy, 2), {7, 8});
    // Carries the fight past the routine's check at 2 s, when idle fighters are given opponents.
    run(2.1f);
    EXPECT_EQ(mate->getTarget() == &enemy->transform(), c.given);
    // The routine is stopped before its fighters are destroyed, so it does not run on with
    // characters that are gone.
    director->teamFightCo.stop();
    ours->removeMember(*mate);
    engine::GameObject::destroy(&mate->gameObject());
    engine::GameObject::destroy(&enemy->gameObject());
    // The player lasts through the loop, so the old team and any target are cleared by hand before
    // the next case builds a new team around the same player.
    player->team.reset();
    player->setTargetNull();
    steps(1);
  }
}

TEST_F(NpcDirectorTest, TheSideWithMoreMembersWinsAndOnEqualCountsTheEnemyWhileItsLeaderLives) {
  floor();
  struct Case {
    const char* name;
    bool withMember;
    bool ourLeaderFalls;
    bool theirLeaderFalls;
    bool weLose;
  };
  // Without the extra member the counts are equal at 0, and the state of their leader decides:
  // alive, they win; fallen, they lose even if our leader fell too. With the member we have 1
  // against 0.
  const std::vector<Case> cases = {
      {"our leader falls, theirs lives", false, true, false, true},
      {"both leaders fall", false, true, true, false},
      {"their leader falls", false, false, true, false},
      {"we keep a member", true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    director->ended.clear();
    Resident* ourLeader = npc(-30.0f, "ours");
    Resident* theirLeader = npc(30.0f, "theirs");
    auto ours = c.withMember ? teamOf(ourLeader, {npc(-32.0f, "member")}) : Team::create(*ourLeader, 1);
    auto theirs = Team::create(*theirLeader, 2);
    director->setTeamFight(ours, theirs, {9, 10});
    // Lets the fight begin with both leaders alive, so that a fall is seen during the fight.
    steps(1);
    if (c.ourLeaderFalls) statsOf(ourLeader).setcurrenthp(0.0f);
    if (c.theirLeaderFalls) statsOf(theirLeader).setcurrenthp(0.0f);
    steps(2);
    // Checked with ASSERT because the lines below read entry 0. It also shows that the fight was
    // ended once and not again in a later frame.
    ASSERT_EQ(director->ended.size(), 1u);
    // The leaders stand for their teams in the result, even when the leader has fallen or a member
    // carried the win.
    EXPECT_EQ(director->ended[0].first, c.weLose ? ourLeader : theirLeader);
    EXPECT_EQ(director->ended[0].second, c.weLose ? theirLeader : ourLeader);
    // Both teams are out of the fight, back on side 0, and the decisions run.
    EXPECT_FALSE(ours->inTeamFight);
    EXPECT_FALSE(theirs->inTeamFight);
    EXPECT_EQ(ourLeader->controllerType, 0);
    EXPECT_EQ(theirLeader->controllerType, 0);
    EXPECT_TRUE(director->isAssigning);
    // getAllTeam includes the leader, so this removes the extra member as well and the next case
    // starts with an empty field.
    for (Controller2D* gone : ours->getAllTeam()) engine::GameObject::destroy(&gone->gameObject());
    engine::GameObject::destroy(&theirLeader->gameObject());
    steps(1);
  }
}

}  // namespace
