/*
 * Tests what characters do to one another: duels, blows, teams, relationship points and shared
 * jobs. Each test makes its characters through one helper that gives them an index, then sets up a
 * state and delivers the blow or call that changes it. Duelist counts two notices on their way,
 * which shows who was told of what. Duels need pvpPrepare on both sides first and hostile
 * controller types after it, and how they end depends on the flag given there. State shared
 * between characters lives in the fixture's central and manager objects, so some tests fill these
 * before they act.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "actors/GearFixture.h"
#include "engine/core/Log.h"
#include "game/everythingDatabase.h"
#include "model/StatsObject.h"
#include "npc/Team.h"

namespace {

using testing_support::GearTest;

// A character that counts the kills it is told of and the player's
// relationship-view refreshes.
class Duelist : public CharacterControllerv1 {
 public:
  int kills = 0;
  int emoRefreshes = 0;
  // Counts and then passes the kill on, so its usual consequences still happen. The refresh below
  // is only counted and the base method is not called.
  void killedEnemy(StatsObject* enemyStats, bool fromTeam) override {
    ++kills;
    CharacterControllerv1::killedEnemy(enemyStats, fromTeam);
  }
  void invokeUpdateEmoPoint() override { ++emoRefreshes; }
};

class CharacterRelationsTest : public GearTest {
 protected:
  // The index is how relationship records name a character, so the characters of one test need
  // different ones. They are NPCs unless a test says otherwise.
  Duelist* character(float x, const std::string& name, int index, bool npc = true) {
    auto* d = humanoid<Duelist>({x, 0}, name);
    statsOf(d).index = index;
    statsOf(d).isNpc = npc;
    return d;
  }
  // A blow of the attacker that takes the victim's whole health.
  static void killingBlow(Duelist* attacker, Duelist* victim) {
    // Maximum health is 100 in these tests, so 10000 kills in one blow.
    victim->takeDmgCombat(10000.0f, attacker->getStats(), {}, "", {}, false);
  }
  // Adding 0.5 before the cast rounds to the nearest step, so a quotient just below a whole number
  // does not lose one.
  void run(float seconds) { steps(static_cast<int>(seconds / 0.02f + 0.5f)); }
};

// ---- Duels ---------------------------------------------------------------------

TEST_F(CharacterRelationsTest, AFriendlyDuelFillsHealthAndGivesItBackAfterWithFiveSecondsOfProtection) {
  Duelist* a = character(0, "a", 1);
  Duelist* b = character(3, "b", 2);
  settle(a);
  // Preparing the duel has to remember 30 and 20 before it fills both values to 100, as these are
  // what the character gets back. Hence they are set first.
  statsOf(a).setcurrenthp(30);
  statsOf(a).setcurrentki(20);
  a->pvpPrepare(*b, true);
  b->pvpPrepare(*a, true);
  EXPECT_FLOAT_EQ(statsOf(a).getcurrenthp(), 100);
  EXPECT_FLOAT_EQ(statsOf(a).getcurrentki(), 100);
  EXPECT_TRUE(a->getpvpPressed());
  EXPECT_EQ(a->pvpTarget.get(), b);
  EXPECT_EQ(a->target.get(), &b->gameObject());
  a->setControllerType(3);
  b->setControllerType(4);

  // The duel is closed inside the blow: the pressed flags, the controller types and the protection
  // are checked with no step in between. The old health and Ki are checked one frame later.
  killingBlow(b, a);
  EXPECT_FALSE(a->isDied) << "a friendly duel is never lost by death";
  EXPECT_NE(a->currentState, controlState::died);
  EXPECT_EQ(b->kills, 1) << "the blow still counts as a kill";
  EXPECT_FALSE(a->getpvpPressed());
  EXPECT_FALSE(b->getpvpPressed());
  EXPECT_EQ(a->getControllerType(), 0);
  EXPECT_EQ(b->getControllerType(), 0);
  EXPECT_TRUE(a->dmgImmune);
  frames(1);
  EXPECT_FLOAT_EQ(statsOf(a).getcurrenthp(), 30);
  EXPECT_FLOAT_EQ(statsOf(a).getcurrentki(), 20);
  // No damage for 5 s.
  run(4.8f);
  // At about 4.8 s the blow reports no damage. The same blow after 5.2 s takes health from 30 to
  // 20, which shows that the protection made the difference.
  EXPECT_EQ(a->takeDmgCombat(10.0f, b->getStats(), {}, "", {}, false).second, 0.0f);
  EXPECT_FLOAT_EQ(statsOf(a).getcurrenthp(), 30);
  run(0.4f);
  EXPECT_FALSE(a->dmgImmune);
  a->takeDmgCombat(10.0f, b->getStats(), {}, "", {}, false);
  EXPECT_FLOAT_EQ(statsOf(a).getcurrenthp(), 20);
}

TEST_F(CharacterRelationsTest, ASeriousDuelEndsThroughTheDeathFallNotTheBlow) {
  Duelist* a = character(0, "a", 1);
  Duelist* b = character(3, "b", 2);
  settle(a);
  a->pvpPrepare(*b, false);
  b->pvpPrepare(*a, false);
  a->setControllerType(3);
  b->setControllerType(4);
  EXPECT_FLOAT_EQ(statsOf(a).getcurrenthp(), 100);
  // Here the blow only starts the death. The duel is closed once the fall is over and the loser's
  // object has been switched off, which the 2 s below leave time for.
  killingBlow(b, a);
  EXPECT_EQ(a->currentState, controlState::died);
  EXPECT_EQ(b->kills, 1);
  EXPECT_TRUE(a->getpvpPressed()) << "the duel is still on while the loser falls";
  EXPECT_TRUE(b->getpvpPressed());
  run(2.0f);
  EXPECT_FALSE(a->gameObject().activeSelf());
  EXPECT_FALSE(a->getpvpPressed());
  EXPECT_FALSE(b->getpvpPressed());
  EXPECT_EQ(b->getControllerType(), 0);
  EXPECT_FALSE(b->dmgImmune) << "only a friendly duel protects after";
}

TEST_F(CharacterRelationsTest, ABlowOnTheDeadIsIgnoredAndALiveCharacterReelsUnlessRecovering) {
  Duelist* a = character(0, "a", 1);
  Duelist* b = character(3, "b", 2);
  settle(a);
  a->setControllerType(3);
  b->setControllerType(4);
  a->takeDmgCombat(5.0f, b->getStats(), {}, "", {}, false);
  EXPECT_TRUE(a->isHit);
  // Cleared by hand, so that the next blow would show if it made the character reel again. No time
  // is stepped, so the 1 s timer cannot run out in between.
  a->isHit = false;
  a->hitCoolDownTimer = std::make_unique<Timer>([] {}, 1.0f);
  a->takeDmgCombat(5.0f, b->getStats(), {}, "", {}, false);
  EXPECT_FALSE(a->isHit) << "still recovering from the last blow";
  a->hitCoolDownTimer.reset();
  killingBlow(b, a);
  ASSERT_EQ(a->currentState, controlState::died);
  EXPECT_EQ(b->kills, 1);
  // Called directly, past takeDmgCombat, so the method itself has to notice that the character is
  // already dead.
  a->handleDieHit(b->getStats());
  EXPECT_EQ(b->kills, 1) << "a blow on the dead counts nothing";
}

// ---- Teams -----------------------------------------------------------------------

TEST_F(CharacterRelationsTest, AnNpcLedJoinAlwaysMakesANewTeamWithANewName) {
  Duelist* leader = character(0, "leader", 1);
  Duelist* newcomer = character(3, "newcomer", 2);
  // Holding the old team keeps it alive, so the new one cannot be given the same address and the
  // comparison of pointers stays meaningful.
  const std::shared_ptr<Team> old = Team::create(*leader, 7);
  // The shared counter gives the new team its number and then moves on: the team gets 4 and the
  // next one would get 5.
  central->teamNameIndex = 4;
  EXPECT_EQ(leader->setTeamupJoin(*leader, *newcomer, false), "passed");
  ASSERT_NE(leader->team, nullptr);
  EXPECT_NE(leader->team, old);
  EXPECT_EQ(leader->team->teamNameIndex, 4);
  EXPECT_EQ(central->teamNameIndex, 5);
  EXPECT_EQ(newcomer->team, leader->team);
  EXPECT_TRUE(leader->team->isLeader(leader));
  EXPECT_TRUE(leader->team->contains(newcomer));
}

TEST_F(CharacterRelationsTest, APlayerLedJoinRefusesANewcomerOfAnotherTeamUnlessTheTeamsJoin) {
  Duelist* player = character(0, "player", 0, false);
  player->isPlayer = true;
  Duelist* npc = character(3, "npc", 2);
  Duelist* friendOfNpc = character(6, "friend", 3);
  // The NPC must already have a team when the player asks, as that is the ground for the refusal.
  Team::create(*npc, 2)->addTeamMember(*friendOfNpc, true);
  EXPECT_EQ(player->setTeamupJoin(*player, *npc, false), "npcinteam");
  EXPECT_EQ(player->team, nullptr) << "refused before a team is made";

  Duelist* loner = character(9, "loner", 4);
  EXPECT_EQ(player->setTeamupJoin(*player, *loner, false), "passed");
  ASSERT_NE(player->team, nullptr);
  // A player's team is marked with -1 instead of a number from the shared counter.
  EXPECT_EQ(player->team->teamNameIndex, -1);
  // The refusal also holds once the player has a team, so it depends on the newcomer's team alone.
  EXPECT_EQ(player->setTeamupJoin(*player, *npc, false), "npcinteam");
  player->removeTeamMember(*loner);
  // Holds both if the team was given up with its last member and if the player is left in it
  // alone.
  EXPECT_FALSE(player->team && player->team->contains(loner));
}

// ---- Relationships -----------------------------------------------------------------

TEST_F(CharacterRelationsTest, ThePlayerHearsOfChangesToItsOwnRelationshipsOnly) {
  Duelist* player = character(0, "player", 0, false);
  central->player = engine::Handle<parentController2D>(player);
  Duelist* a = character(3, "a", 1);
  Duelist* b = character(6, "b", 2);
  // One call changes the records on both sides, so neither character has to repeat it.
  a->modifyRelationshipPointOfBothThisAnd(statsOf(b), 6);
  EXPECT_EQ(a->getRelationShipPointOf(statsOf(b)), 6);
  EXPECT_EQ(b->getRelationShipPointOf(statsOf(a)), 6);
  EXPECT_EQ(player->emoRefreshes, 0) << "two NPCs: nothing to tell";
  // The change is made from the NPC's side, yet the player is told, and once only although two
  // records change.
  a->modifyRelationshipPointOfBothThisAnd(statsOf(player), -3);
  EXPECT_EQ(player->emoRefreshes, 1);
  EXPECT_EQ(player->getRelationShipPointOf(statsOf(a)), -3);
}

TEST_F(CharacterRelationsTest, KillingALoverTurnsTheOtherSideHostile) {
  Duelist* killer = character(0, "killer", 1);
  Duelist* widow = character(3, "widow", 2);
  // The killer is handed only a relationship that names index 2. Registering the widow with the
  // manager is what lets her be found by that index.
  manager->addToDict(*widow);
  const relationship toWidow(2, 60, relationshipType::lover);
  killer->justKilledTheirLover(toWidow, 9);
  const relationship* record = statsOf(widow).findRecordAbout(1);
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(record->hostile);
  // The points change sign, so the closer the bond was, the deeper the hostility: 60 becomes -60.
  // The second argument of the call, 9, is kept as the source.
  EXPECT_EQ(record->relationshipPoint, -60);
  EXPECT_EQ(record->hosTileSource, 9);
}

// ---- Jobs -------------------------------------------------------------------------

TEST_F(CharacterRelationsTest, AnInterruptedJobIsLoggedAndItsPairingFreed) {
  Duelist* a = character(0, "a", 1);
  Duelist* b = character(4, "b", 2);
  // The manager's current value becomes the pair's index, so both characters get 3.
  manager->pairIndex = 3;
  manager->addPairIndex(*a, *b);
  ASSERT_EQ(a->pairIndex, 3);
  std::vector<std::string> logged;
  const int sink = engine::Log::addSink([&](engine::LogLevel, const std::string& line) { logged.emplace_back(line); });
  a->JobInterupted("breakThroughing");
  // The sink writes to a local vector by reference, so it has to be removed before the test ends,
  // or later log lines would go to a vector that is gone.
  engine::Log::removeSink(sink);
  EXPECT_EQ(std::count(logged.begin(), logged.end(), "[INTERUPTED MEETUP]: breakThroughing"), 1);
  // Only one of the two was interrupted, but the pair is freed as a whole: no entry stays behind
  // and both indexes return to -1.
  EXPECT_TRUE(manager->busyPairs.empty());
  EXPECT_EQ(a->pairIndex, -1);
  EXPECT_EQ(b->pairIndex, -1);
}

}  // namespace
