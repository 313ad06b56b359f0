#pragma once
// A leader with up to three members who travel and fight under one command.
// The team lives while its characters refer to it (each holds it in `team`);
// it refers back to them by safe handles, so a character that is gone simply
// drops out of its lists.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "npc/NpcCommandState.h"

class CharacterStats;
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
  // Teams formed by NPCs are named "team0" to "team19" of the table "stat".
  static constexpr int kNameCount = 20;
  // One error line (also logged) for each team name the English "stat"
  // table lacks; such a team shows its key instead.
  static std::vector<std::string> checkNames(const std::filesystem::path& contentFolder);

  // A new team of the leader alone, under the command assemble; the leader's
  // `team` becomes it. `nameIndex` -1 is a team without a generated name.
  static std::shared_ptr<Team> create(Controller2D& leader, int nameIndex);
  // A saved team brought back: the leader and the members (the leader, a
  // repeat or a member past the limit is left out with an error line), each
  // member joined; the UI list is refreshed, the leader leads and the
  // members gather at it, and every member checks whether it has a
  // breakthrough to tell of.
  static std::shared_ptr<Team> create(Controller2D& leader, const std::vector<Controller2D*>& members, int nameIndex);

  std::vector<engine::Handle<Controller2D>> teamMem;  // the members, not the leader
  // The leader's record, then the members' (kept only with the player).
  std::vector<std::shared_ptr<CharacterStats>> stats;
  engine::Handle<Controller2D> leaderController;
  engine::Handle<Controller2D> player;
  bool havePlayer = false;
  bool inTeamFight = false;
  NpcCommandState command = NpcCommandState::assemble;
  engine::Handle<engine::GameObject> commonTarget;
  int teamNameIndex = -1;

  // The "stat" key of the team's name.
  std::string getTeamName() const { return "team" + std::to_string(teamNameIndex); }

  // The leader's transform, or null.
  engine::Transform* leader() const;
  // Takes note of the player joining: once set, havePlayer stays.
  void checkPlayer(Controller2D& c);
  // With the player: the records of the leader and members again, and the
  // team box redrawn.
  void resetStats();
  // With the player: that row of the team box is brought up to date.
  void statusChanged(int index);
  // The leader, then the members.
  std::vector<Controller2D*> getAllTeam();
  // Every character of the team takes the side.
  void setTeamController(int type);
  // The action on every member, then on the leader.
  void forEach(const std::function<void(Controller2D&)>& action);
  bool isLeader(const Controller2D* c) const;
  bool contains(const Controller2D* c) const;
  int memberCount() const;
  int teamCount() const { return memberCount() + 1; }
  // A leader and at least one member.
  bool isTeamValid() const;
  bool isInTeamFight() const { return isTeamValid() && inTeamFight; }
  bool containsPlayer() const { return havePlayer; }
  // A member is left, or the leader still has health.
  bool teamFightable();
  void startTeamFight();
  // The fight is over: every NPC of the team is back on side 0.
  void endTeamFight();

  // Applies a command: "noteam" for an invalid team, "notarget" for a focus
  // attack without a focus, otherwise every member takes it and "none".
  std::string changeCommand(NpcCommandState t, engine::Transform* focus);
  // "sameteam", "teamlimit" or "passed".
  std::string addTeamMember(Controller2D& newM, bool updateNPCMAN);
  // Each of them joins; the table and the UI follow once.
  void addRangeTeamMem(const std::vector<Controller2D*>& list);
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
  // The leader is let go (a non-static one may leave the map again).
  void leaderLeaves();
  void tellPlayerState();
};
