#pragma once
// The hunt and the tournament events, with what a saved running event keeps of them: the
// duel tournament's fighters, and the team tournament's leaders and teams,
// in bracket order (slots 2k and 2k + 1 meet in a round).

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "world/taskv2.h"

class CharacterStats;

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

// The hunt: the points each kind of monster is worth in it.
class taskHunt : public taskClone<taskHunt, TaskEvent> {
 public:
  std::string className() const override { return "taskHunt"; }
  void setUp() override {
    TaskEvent::setUp();
    eventType = PlayerEvent::hunt;
  }
  // (enemy index, points); the last entry of a kind counts.
  std::vector<std::pair<std::int32_t, std::int32_t>> lookupPoint;
};

class taskPvpTour : public taskClone<taskPvpTour, TaskEvent> {
 public:
  static constexpr int totalNpcInTour = 7;
  std::string className() const override { return "taskPvpTour"; }
  void setUp() override {
    TaskEvent::setUp();
    eventType = PlayerEvent::pvpFightTournament;
  }
  std::vector<std::shared_ptr<CharacterStats>> participants;
};

class taskTeamPvp : public taskClone<taskTeamPvp, TaskEvent> {
 public:
  static constexpr int npcTeamCount = 7;
  std::string className() const override { return "taskTeamPvp"; }
  void setUp() override {
    TaskEvent::setUp();
    eventType = PlayerEvent::teamFightTournament;
  }
  std::vector<std::shared_ptr<CharacterStats>> teamLeader;
  std::vector<teamPvpTeam> sevenTeam;
};
