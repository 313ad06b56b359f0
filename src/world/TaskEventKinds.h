#pragma once
// The hunt and the tournament events, with what a saved running event keeps of them: the
// duel tournament's fighters, and the team tournament's leaders and teams,
// in bracket order (slots 2k and 2k + 1 meet in a round).

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "world/taskv2.h"

namespace engine {
class Random;
}
class CharacterStats;
struct enemyData;

// One team of a team tournament: its members without the leader, which name
// it shows, and whether it is the player's.
struct teamPvpTeam {
  teamPvpTeam() = default;
  teamPvpTeam(std::int32_t name, bool isPlayer) : nameIndex(name), player(isPlayer) {}
  teamPvpTeam(std::vector<std::shared_ptr<CharacterStats>> members, std::int32_t name, bool isPlayer)
      : mem(std::move(members)), nameIndex(name), player(isPlayer) {}

  std::vector<std::shared_ptr<CharacterStats>> mem;
  std::int32_t nameIndex = 0;
  bool player = false;
};

// The hunt: the player and a few rivals hunt the monsters of a hunt map for
// points. Registration readies the round on the event overlay: a copy of a
// hunt map with a drawn level for each monster kind, each kind's worth, and
// the rivals, who enter the copy as its people (taskHunt.cpp).
class taskHunt : public taskClone<taskHunt, TaskEvent> {
 public:
  // The rivals drawn: 4 to 6, or all who qualify when fewer do.
  static constexpr int kFewestRivals = 4;
  static constexpr int kMostRivals = 6;

  std::string className() const override { return "taskHunt"; }
  void setUp() override {
    TaskEvent::setUp();
    eventType = PlayerEvent::hunt;
  }
  std::string checkEventSpecialRequirement() override { return "none"; }
  engine::Routine EventStartingUp(std::shared_ptr<MapObject> map) override;
  // The round's state is saved first, then the result shows once the map stands.
  void handlingEndRound(bool isWin) override;
  // The next round: a fresh copy of a hunt map, with nobody in it yet.
  TalkOutcome endTaskTalkingYes(parentController2D* speaker, PlayerControllerv4* player) override;

  // One kill of a monster at `level` in a hunt at `chosen`: 40 at the chosen
  // level, 5 more or less for each level above or below.
  static std::int32_t pointsFor(int level, int chosen) { return 5 * (level - chosen) + 40; }
  // Copies of the map's kinds with their levels drawn from chosenLv - 3 to
  // chosenLv + enemyLvOffset - 1; `lookupPoint` becomes their worth.
  std::vector<enemyData> drawEnemies(const std::vector<enemyData>& kinds, engine::Random& random);
  // NPCs (not the fixed ones) of level chosenLv to chosenLv + enemyLvOffset:
  // a random 4, 5 or 6 of them, or all when fewer qualify.
  std::vector<std::shared_ptr<CharacterStats>> pickRivals(const std::vector<std::shared_ptr<CharacterStats>>& population,
                                                          engine::Random& random) const;
  // The worth of a kind in this round: the last entry for it, 0 without one.
  std::int32_t pointsOf(std::int32_t enemyIndex) const;

  // (enemy index, points); the last entry of a kind counts.
  std::vector<std::pair<std::int32_t, std::int32_t>> lookupPoint;
};

// The duel tournament: a knock-out bracket of the player and seven NPCs,
// three rounds of duels. The player fights its own match on the arena; the
// other matches of a round are settled by a draw weighted by the fighters'
// levels, shown one by one on the bracket (taskPvpTour.cpp).
class taskPvpTour : public taskClone<taskPvpTour, TaskEvent> {
 public:
  static constexpr int totalNpcInTour = 7;
  // The fill-up band above the field's own band ends this far above chosenLv.
  static constexpr int kFillBand = 20;

  std::string className() const override { return "taskPvpTour"; }
  void setUp() override {
    TaskEvent::setUp();
    eventType = PlayerEvent::pvpFightTournament;
  }
  std::string checkEventSpecialRequirement() override { return "none"; }
  engine::Routine EventStartingUp(std::shared_ptr<MapObject> map) override;
  // The next round: an arena copy holding the player's next opponent.
  TalkOutcome endTaskTalkingYes(parentController2D* speaker, PlayerControllerv4* player) override;
  // The player's match is marked; the rest of the round is settled, or at
  // the end "confirm" hands the player to the referee.
  void showDelayResult(bool isWin) override;
  engine::Routine delayResult(int playerPos, std::vector<int> winners, std::vector<int> winnerTeams) override;

  // The partner of slot p: the other fighter of its pair.
  static int partnerOf(int p) { return p % 2 == 0 ? p + 1 : p - 1; }
  // The chance that the first fighter of a pair wins, by its level minus the
  // second's: one half, 10 points more for each level ahead, certain at 5.
  static float firstWinChance(int levelDifference);
  // Seven NPCs (not the fixed ones) of level chosenLv up to chosenLv +
  // enemyLvOffset; short of seven, from chosenLv + enemyLvOffset up to
  // chosenLv + 20; still short, those of the nearest levels outside both
  // bands, so that the bracket holds eight whenever the world has seven NPCs.
  std::vector<std::shared_ptr<CharacterStats>> drawField(const std::vector<std::shared_ptr<CharacterStats>>& population,
                                                         engine::Random& random) const;
  // The player's slot in `participants`, or -1.
  int playerSlot() const;
  // A match settled by the draw: (winner slot, loser slot).
  struct match {
    int winner = 0;
    int loser = 0;
  };
  // Settles every pair but the player's; `winners` (the player's match
  // winner first) gets the winners in pair order.
  std::vector<match> settleOthers(int playerPos, std::vector<std::shared_ptr<CharacterStats>>& winners, engine::Random& random) const;

  std::vector<std::shared_ptr<CharacterStats>> participants;
};

class taskTeamPvp : public taskClone<taskTeamPvp, TaskEvent> {
 public:
  // The team tournament: a knock-out bracket of eight teams, the player's
  // and seven NPC teams of a leader and four members each (above the limit
  // of four a team of the player has). Only a player in a full team may
  // register. The player's team fights its matches on the arena; the other
  // matches of a round are settled by a draw weighted by the leaders'
  // levels (taskTeamPvp.cpp). A dead player watches the rest as a soul.
  static constexpr int npcTeamCount = 7;
  // Candidates come from chosenLv up to this many levels above it.
  static constexpr int kBand = 60;
  // Each NPC team needs its leader and at least one member.
  static constexpr int kFewestCandidates = 2 * npcTeamCount;
  // The first team of a pair wins this often when its leader is of a higher
  // level, and the rest of the time otherwise.
  static constexpr float kStrongerLeaderChance = 0.6f;

  std::string className() const override { return "taskTeamPvp"; }
  void setUp() override {
    TaskEvent::setUp();
    eventType = PlayerEvent::teamFightTournament;
  }
  // "none" for a player in a team of maxTeamCount, leader included; else
  // "needteam".
  std::string checkEventSpecialRequirement() override;
  // A player sent away for a team opens registration once the team is full.
  const Dialog* talkDialog() override;
  // The next round: an arena copy holding the next opposing leader.
  TalkOutcome endTaskTalkingYes(parentController2D* speaker, PlayerControllerv4* player) override;
  // The field of eight teams drawn and written on the bracket; the arena copy
  // holds slot 1's leader.
  engine::Routine EventStartingUp(std::shared_ptr<MapObject> map) override;
  // The player's match is marked; the rest of the round is settled, or at
  // the end "confirm" hands the player to the referee.
  void showDelayResult(bool isWin) override;
  // Settles the other pairs, keeps the winners' leaders and teams, saves the
  // running event and marks the matches one by one.
  engine::Routine delayTeamResult(int playerPos, std::vector<int> winners);
  // A death ends neither the fight nor the event.
  void playerEndDieHandler() override {}
  // The player's soul rises where it fell, and the camera follows it.
  void playerStartDieHandler() override;
  void loadTask() override {}

  // The partner of slot p: the other team of its pair.
  static int partnerOf(int p) { return p % 2 == 0 ? p + 1 : p - 1; }
  // The chance that the first team of a pair wins, by the leaders' levels.
  static float firstWinChance(int firstLeaderLv, int secondLeaderLv) {
    return firstLeaderLv > secondLeaderLv ? kStrongerLeaderChance : 1.0f - kStrongerLeaderChance;
  }
  // NPCs (not the fixed ones) outside the player's side (its indexes) of
  // level chosenLv up to chosenLv + kBand, maxTeamCount x 7 + 7 of them in
  // random order; with fewer than kFewestCandidates the nearest levels
  // outside the band fill up to that.
  std::vector<std::shared_ptr<CharacterStats>> drawCandidates(const std::vector<std::shared_ptr<CharacterStats>>& people,
                                                              const std::vector<std::int32_t>& side,
                                                              engine::Random& random) const;
  // The field: slot 0 is the player's team (name 0) led by the player; the
  // first seven candidates lead slots 1 to 7, and candidate i from the
  // eighth on joins slot (i mod 7) + 1. Slot s takes names[s - 1].
  void buildField(const std::shared_ptr<CharacterStats>& player, std::vector<std::shared_ptr<CharacterStats>> members,
                  const std::vector<std::shared_ptr<CharacterStats>>& candidates, const std::vector<int>& names);
  // The player's team's slot, or -1.
  int playerSlot() const;
  // A match settled by the draw: (winner slot, loser slot).
  struct match {
    int winner = 0;
    int loser = 0;
  };
  // Settles every pair but the player's; their winners' slots go to
  // `winners` (which holds the player's match winner first) in pair order.
  std::vector<match> settleOthers(int playerPos, std::vector<int>& winners, engine::Random& random) const;
  // The leaders and teams of the winners' slots, in that order, make the
  // next round's bracket.
  void advance(const std::vector<int>& winners);

  std::vector<std::shared_ptr<CharacterStats>> teamLeader;
  std::vector<teamPvpTeam> sevenTeam;
};
