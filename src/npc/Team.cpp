/*
 * Keeps a team's membership, leadership, current command and fight flag, and passes kills and
 * experience around it. Characters own the team through their shared `team` pointer while the team
 * holds them by handles, so detaching the last character can destroy it; methods that detach
 * characters therefore hold a reference of their own. Membership changes generally run in one
 * order: alter the list, point the character at the team, then tell the population manager and
 * rebuild the records. The records and the team box are refreshed only while the player belongs to
 * the team. Commands go to the members and not to the leader, who gets the leader state instead.
 */
#include "npc/Team.h"

#include <algorithm>
#include <set>

#include "actors/CharacterControllerv1.h"
#include "characters/PlayerControllerv4.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/everythingDatabase.h"
#include "model/CharacterStats.h"
#include "model/CharacterStatsObject.h"
#include "model/ContentReader.h"
#include "model/Stats.h"
#include "model/StatsObject.h"
#include "npc/NpcControllerv4.h"
#include "npc/NpcManager.h"
#include "toolbox/StaticToolFormulas.h"
#include "ui/canvasManager.h"

namespace {

// Gives 0 for an actor without stats, so removeMember can compare candidates without a separate
// check.
int levelOf(Controller2D& c) {
  StatsObject* holder = c.getStats();
  Stats* stats = holder ? holder->getStats() : nullptr;
  return stats ? stats->lv : 0;
}

// The character index of the actor, -1 without one.
std::int32_t indexOf(Controller2D* c) {
  StatsObject* holder = c ? c->getStats() : nullptr;
  Stats* stats = holder ? holder->getStats() : nullptr;
  return stats ? stats->index : -1;
}

// The population's team table follows the change.
void tellTable(std::int32_t previousLeader, const Team* team, const char* action) {
  if (NpcManager* manager = NpcManager::current()) manager->modifyTeam(previousLeader, team, action);
}

void regroup() {
  if (NpcManager* manager = NpcManager::current()) manager->checkNpcGroup();
}

// Null unless the actor's stats holder is a CharacterStatsObject; callers skip such actors, so
// `stats` can be shorter than the team.
std::shared_ptr<CharacterStats> recordOf(Controller2D* c) {
  auto* held = c ? dynamic_cast<CharacterStatsObject*>(c->getStats()) : nullptr;
  return held ? held->stats : nullptr;
}

canvasManager* hud() { return everythingDatabase::i ? everythingDatabase::i->canvas.get() : nullptr; }

// A character that leaves (or a leader let go) may be sent to another map
// by the yearly move again, unless it belongs to its town.
void mayLeaveMap(Controller2D& c) {
  if (c.isStatic) return;
  if (auto* character = dynamic_cast<CharacterControllerv1*>(&c))
    if (CharacterStats* stats = character->getAttachedStats()) stats->stayInMap = false;
}

}  // namespace

// Looks for the keys team0 to team19 in the English "stat" table. An empty result means that all
// the names are there.
std::vector<std::string> Team::checkNames(const std::filesystem::path& contentFolder) {
  std::vector<std::string> faults;
  const std::set<std::string> keys = contentFiles::englishKeys(contentFolder, "stat");
  for (int n = 0; n < kNameCount; ++n) {
    const std::string key = "team" + std::to_string(n);
    if (keys.count(key)) continue;
    faults.push_back(contentFiles::englishTableFile("stat") + ": the team name \"" + key +
                     "\" is missing; teams of that number show the key");
    engine::Log::error(faults.back());
  }
  return faults;
}

std::shared_ptr<Team> Team::create(Controller2D& leader, int nameIndex) {
  // The constructor is private, so std::make_shared cannot reach it. The object must be owned by a
  // shared_ptr before shared_from_this is used.
  std::shared_ptr<Team> team(new Team());
  team->leaderController = &leader;
  team->teamNameIndex = nameIndex;
  team->havePlayer = leader.isPlayer;
  if (leader.isPlayer) team->player = &leader;
  if (auto record = recordOf(&leader)) team->stats.push_back(std::move(record));
  leader.setTeam(team);
  return team;
}

// Fills the whole member list before any character is given the team, because an NPC's setTeam
// does its joining work (staying in the map, dropping its job) only if the team is already valid,
// with a leader and at least one member.
std::shared_ptr<Team> Team::create(Controller2D& leader, const std::vector<Controller2D*>& members, int nameIndex) {
  std::shared_ptr<Team> team(new Team());
  team->leaderController = &leader;
  team->teamNameIndex = nameIndex;
  for (Controller2D* m : members) {
    if (!m || m == &leader || team->contains(m)) continue;
    if (StaticTool::isTeamFull(team->memberCount())) {
      engine::Log::error("A saved team led by " + std::to_string(indexOf(&leader)) +
                         " has more members than a team holds; " + std::to_string(indexOf(m)) + " is left out");
      continue;
    }
    team->teamMem.emplace_back(m);
  }
  leader.setTeam(team);
  for (const auto& m : team->teamMem)
    if (Controller2D* c = m.get()) c->setTeam(team);
  team->havePlayer = leader.isPlayer;
  if (leader.isPlayer) team->player = &leader;
  team->stats.clear();
  for (Controller2D* c : team->getAllTeam())
    if (auto record = recordOf(c)) team->stats.push_back(std::move(record));
  team->resetStats();
  // As at an NPC's set-up in a team: the leader leads, the members gather at it.
  leader.changeNpcCommandState(NpcCommandState::leader);
  // Comes after every setTeam: to assemble, an NPC finds its leader through its own `team` and
  // would get no target without it.
  for (const auto& m : team->teamMem)
    if (Controller2D* c = m.get()) c->changeNpcCommandState(NpcCommandState::assemble);
  // A separate pass, so that each member checks only once all of them have their command.
  for (const auto& m : team->teamMem)
    if (Controller2D* c = m.get()) c->checkEnterTeam();
  return team;
}

engine::Transform* Team::leader() const {
  Controller2D* c = leaderController.get();
  return c ? &c->transform() : nullptr;
}

void Team::checkPlayer(Controller2D& c) {
  if (havePlayer) return;
  if (c.isPlayer) {
    havePlayer = true;
    player = &c;
  } else {
    havePlayer = false;
  }
}

// Rebuilds the list in getAllTeam order, leader first; without the player it does nothing and
// leaves `stats` as it was.
void Team::resetStats() {
  if (!havePlayer) return;
  pruneGone();
  stats.clear();
  for (Controller2D* c : getAllTeam())
    if (auto record = recordOf(c)) stats.push_back(std::move(record));
  if (canvasManager* ui = hud()) ui->updateTeamMem(this);
}

void Team::statusChanged(int index) {
  if (!havePlayer) return;
  if (canvasManager* ui = hud()) ui->updateTeamStatus(index);
}

std::vector<Controller2D*> Team::getAllTeam() {
  std::vector<Controller2D*> all;
  if (Controller2D* c = leaderController.get()) all.push_back(c);
  for (const auto& m : teamMem)
    if (Controller2D* c = m.get()) all.push_back(c);
  return all;
}

void Team::setTeamController(int type) {
  for (Controller2D* c : getAllTeam()) c->setControllerType(type);
}

// Members count here by being present, whatever their health; health matters only for a leader
// left alone.
bool Team::teamFightable() {
  if (memberCount() > 0) return true;
  Controller2D* lead = leaderController.get();
  StatsObject* holder = lead ? lead->getStats() : nullptr;
  const Stats* s = holder ? holder->getStats() : nullptr;
  return s && s->getcurrenthp() > 0.0f;
}

void Team::tellPlayerState() {
  if (!havePlayer) return;
  if (auto* p = dynamic_cast<PlayerControllerv4*>(player.get())) p->evaluateTeamState();
}

void Team::startTeamFight() {
  inTeamFight = true;
  tellPlayerState();
}

// The flag drops before the player is told, and the player's own side is left alone.
void Team::endTeamFight() {
  inTeamFight = false;
  for (Controller2D* c : getAllTeam())
    if (!c->isPlayer) c->setControllerType(0);
  tellPlayerState();
}

// Drops handles whose character is gone. Code that tests teamMem.empty() or dereferences entries
// directly, as removeMember does, depends on this having run first.
void Team::pruneGone() {
  std::erase_if(teamMem, [](const engine::Handle<Controller2D>& m) { return !m; });
}

void Team::forEach(const std::function<void(Controller2D&)>& action) {
  pruneGone();
  // An action may change the list (a member leaving): walk a copy.
  const std::vector<engine::Handle<Controller2D>> members = teamMem;
  // Each handle is looked up again just before use, so a character destroyed by an earlier action
  // is skipped.
  for (const auto& m : members)
    if (Controller2D* c = m.get()) action(*c);
  if (Controller2D* leader = leaderController.get()) action(*leader);
}

bool Team::isLeader(const Controller2D* c) const { return c && leaderController.get() == c; }

bool Team::contains(const Controller2D* c) const {
  if (!c) return false;
  if (isLeader(c)) return true;
  return std::any_of(teamMem.begin(), teamMem.end(), [c](const auto& m) { return m.get() == c; });
}

int Team::memberCount() const {
  return static_cast<int>(std::count_if(teamMem.begin(), teamMem.end(), [](const auto& m) { return bool(m); }));
}

bool Team::isTeamValid() const { return leaderController && memberCount() > 0; }

// Members are handled from a copy of the list. One that is `urgent`, in the midst of a
// breakthrough, ignores the order and picks up the stored `command` when its meetup ends.
std::string Team::changeCommand(NpcCommandState t, engine::Transform* focus) {
  if (!isTeamValid()) return "noteam";
  if (t == NpcCommandState::focusatk && !focus) return "notarget";
  // Set before the members are told, since a focus attack reads commonTarget from the team at that
  // moment. A command without a focus clears the old target.
  commonTarget = focus ? &focus->gameObject() : nullptr;
  pruneGone();
  const std::vector<engine::Handle<Controller2D>> members = teamMem;
  for (const auto& m : members)
    if (Controller2D* c = m.get()) c->changeNpcCommandState(t);
  command = t;
  return "none";
}

// With updateNPCMAN false, only the list and the character's team change, and the caller must do
// the regrouping, table and record updates, as addRangeTeamMem does once for a whole batch.
std::string Team::addTeamMember(Controller2D& newM, bool updateNPCMAN) {
  const bool already = contains(&newM);
  if (!already) {
    pruneGone();
    if (StaticTool::isTeamFull(memberCount())) return kTeamLimit;
    teamMem.emplace_back(&newM);
    checkPlayer(newM);
    // Follows the insertion so that a first member already finds a valid team when its setTeam
    // checks.
    newM.setTeam(shared_from_this());
  }
  if (updateNPCMAN) {
    regroup();
    tellTable(indexOf(leaderController.get()), this, "addmember");
    if (!already) resetStats();
  }
  return already ? kSameTeam : kPassed;
}

void Team::addRangeTeamMem(const std::vector<Controller2D*>& list) {
  for (Controller2D* c : list)
    if (c) addTeamMember(*c, false);
  regroup();
  tellTable(indexOf(leaderController.get()), this, "addmember");
  resetStats();
}

std::string Team::concatTeam(Team& child) {
  if (&child == this) return kSameTeam;
  // Both counts include the leader: two teams of a leader and one member each add up to 4, which
  // is then compared with the limit. Refusing here leaves both teams untouched.
  if (teamCount() + child.teamCount() >= StaticTool::maxTeamCount) return kTeamLimit;
  // As its characters move over, they let go of the child team one by one; this reference keeps it
  // alive to the end of the call.
  const std::shared_ptr<Team> keepChild = child.shared_from_this();
  // Read before the handle is cleared below, because the disband notice needs the old leader's
  // index.
  const std::int32_t childLeader = indexOf(child.leaderController.get());
  Controller2D* incomingLeader = child.leaderController.get();
  std::vector<Controller2D*> incoming;
  for (const auto& m : child.teamMem)
    if (Controller2D* c = m.get()) incoming.push_back(c);
  // The child is left empty: its characters now refer to this team.
  child.teamMem.clear();
  child.leaderController = nullptr;
  child.stats.clear();
  if (incomingLeader) addTeamMember(*incomingLeader, false);
  addRangeTeamMem(incoming);
  tellTable(childLeader, nullptr, "disband");
  tellTable(indexOf(leaderController.get()), this, "addmember");
  return kPassed;
}

// Detaches the leader only if its `team` is still this one, so a leader who has already joined
// another team keeps that membership.
void Team::leaderLeaves() {
  Controller2D* leader = leaderController.get();
  if (!leader) return;
  // Keep this team alive until the call returns: the leader may hold the last reference.
  const std::shared_ptr<Team> keep = shared_from_this();
  mayLeaveMap(*leader);
  if (leader->team.get() == this) leader->setTeam(nullptr);
}

// Handles three cases: a leader with no members, which ends the team at once; a leader with
// members, where a successor is chosen; and an ordinary member. If nobody but a leader remains
// afterwards, that leader is let go too: when the leader of a pair leaves, the other is promoted
// and then released in the same call.
void Team::removeMember(Controller2D& mem) {
  const std::shared_ptr<Team> keep = shared_from_this();
  pruneGone();
  // Taken before leadership can change, since the table is told of the leader who was in place.
  const std::int32_t previousLeader = indexOf(leaderController.get());
  if (mem.isPlayer) {
    player = nullptr;
    havePlayer = false;
    tellTable(previousLeader, this, "disband");
  }
  if (isLeader(&mem)) {
    if (teamMem.empty()) {
      leaderLeaves();
      tellTable(previousLeader, this, "disband");
      regroup();
      return;
    }
    mayLeaveMap(mem);
    // The highest level leads; of equal levels, the later in the list.
    size_t next = 0;
    // With levels 5, 7, 7 the choice moves from index 0 to 1 and then, as >= accepts a tie, to 2.
    for (size_t n = 1; n < teamMem.size(); ++n)
      if (levelOf(*teamMem[n]) >= levelOf(*teamMem[next])) next = n;
    leaderController = teamMem[next];
    teamMem.erase(teamMem.begin() + static_cast<std::ptrdiff_t>(next));
    tellTable(previousLeader, this, "leaderchange");
    // The new leader no longer follows the one who left.
    if (Controller2D* lead = leaderController.get()) lead->changeNpcCommandState(NpcCommandState::leader);
    // Sends the members to the new leader, since their target was the old one. With no members
    // left the team is invalid and the call changes nothing.
    if (command == NpcCommandState::assemble) changeCommand(NpcCommandState::assemble, nullptr);
  } else {
    std::erase_if(teamMem, [&mem](const auto& m) { return m.get() == &mem; });
    tellTable(previousLeader, this, "memberremove");
  }
  if (auto* character = dynamic_cast<CharacterControllerv1*>(&mem)) {
    // The check skips a character whose `team` has already moved on, so its newer membership is
    // not undone.
    if (mem.team.get() == this) character->gotRemovedFromTeam();
  } else if (mem.team.get() == this) {
    mem.setTeam(nullptr);
  }
  if (teamMem.empty()) leaderLeaves();
  regroup();
  resetStats();
}

// Members are told first and the leader last; the source is left out, and a team without members
// passes nothing on.
void Team::justKillReportTeam(StatsObject* victim, const Controller2D* source) {
  if (!isTeamValid()) return;
  forEach([victim, source](Controller2D& c) {
    if (&c != source) c.killedEnemy(victim, true);
  });
}

void Team::getExpFromTeam(std::int64_t exp, const Controller2D* source) {
  if (!isTeamValid()) return;
  forEach([exp, source](Controller2D& c) {
    // Each receiver gets the full amount; it is not divided by the size of the team.
    if (&c != source) c.takeExp(exp, false);
  });
}
