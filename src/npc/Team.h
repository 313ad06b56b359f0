#pragma once
// A leader with up to three members who travel and fight under one command.
// The team lives while its characters refer to it (each holds it in `team`);
// it refers back to them by safe handles, so a character that is gone simply
// drops out of its lists.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "npc/NpcCommandState.h"

class Controller2D;
class StatsObject;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class Team : public std::enable_shared_from_this<Team> {
 public:
  // Replies of the membership operations.
  static constexpr const char* kPassed = "passed";
  static constexpr const char* kSameTeam = "sameteam";
  static constexpr const char* kTeamLimit = "teamlimit";

  // A new team of the leader alone, under the command assemble; the leader's
  // `team` becomes it. `nameIndex` -1 is a team without a generated name.
  static std::shared_ptr<Team> create(Controller2D& leader, int nameIndex);

  std::vector<engine::Handle<Controller2D>> teamMem;  // the members, not the leader
  engine::Handle<Controller2D> leaderController;
  bool havePlayer = false;
  bool inTeamFight = false;
  NpcCommandState command = NpcCommandState::assemble;
  engine::Handle<engine::GameObject> commonTarget;
  int teamNameIndex = -1;

  // The "stat" key of the team's name.
  std::string getTeamName() const { return "team" + std::to_string(teamNameIndex); }

  // The action on every member, then on the leader.
  void forEach(const std::function<void(Controller2D&)>& action);
  bool isLeader(const Controller2D* c) const;
  bool contains(const Controller2D* c) const;
  int memberCount() const;
  int teamCount() const { return memberCount() + 1; }
  // A leader and at least one member.
  bool isTeamValid() const;
  bool isInTeamFight() const { return isTeamValid() && inTeamFight; }
  void startTeamFight() { inTeamFight = true; }
  void endTeamFight() { inTeamFight = false; }

  // Applies a command: "noteam" for an invalid team, "notarget" for a focus
  // attack without a focus, otherwise every member takes it and "none".
  std::string changeCommand(NpcCommandState t, engine::Transform* focus);
  // "sameteam", "teamlimit" or "passed".
  std::string addTeamMember(Controller2D& newM, bool updateNPCMAN);
  // Takes in the other team's leader and members: "sameteam", "teamlimit" or
  // "passed". The other team is left empty.
  std::string concatTeam(Team& child);
  // Removes a member (or the leader, whose place the highest-level member
  // takes); a team left without members lets its leader go too.
  void removeMember(Controller2D& mem);

  // In a valid team, every character except the source counts the kill.
  void justKillReportTeam(StatsObject* victim, const Controller2D* source);
  // In a valid team, every character except the source takes the experience.
  void getExpFromTeam(std::int64_t exp, const Controller2D* source);

 private:
  Team() = default;
  void pruneGone();
  void leaderLeaves();
};
