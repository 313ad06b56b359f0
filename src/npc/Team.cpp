#include "npc/Team.h"

#include <algorithm>

#include "actors/Controller2D.h"
#include "engine/core/GameObject.h"
#include "model/Stats.h"
#include "model/StatsObject.h"
#include "npc/NpcManager.h"
#include "toolbox/StaticToolFormulas.h"

namespace {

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

}  // namespace

std::shared_ptr<Team> Team::create(Controller2D& leader, int nameIndex) {
  std::shared_ptr<Team> team(new Team());
  team->leaderController = &leader;
  team->teamNameIndex = nameIndex;
  team->havePlayer = leader.isPlayer;
  leader.setTeam(team);
  return team;
}

void Team::pruneGone() {
  std::erase_if(teamMem, [](const engine::Handle<Controller2D>& m) { return !m; });
}

void Team::forEach(const std::function<void(Controller2D&)>& action) {
  pruneGone();
  // An action may change the list (a member leaving): walk a copy.
  const std::vector<engine::Handle<Controller2D>> members = teamMem;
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

std::string Team::changeCommand(NpcCommandState t, engine::Transform* focus) {
  if (!isTeamValid()) return "noteam";
  if (t == NpcCommandState::focusatk && !focus) return "notarget";
  commonTarget = focus ? &focus->gameObject() : nullptr;
  pruneGone();
  const std::vector<engine::Handle<Controller2D>> members = teamMem;
  for (const auto& m : members)
    if (Controller2D* c = m.get()) c->changeNpcCommandState(t);
  command = t;
  return "none";
}

std::string Team::addTeamMember(Controller2D& newM, bool updateNPCMAN) {
  const bool already = contains(&newM);
  if (!already) {
    pruneGone();
    if (StaticTool::isTeamFull(memberCount())) return kTeamLimit;
    teamMem.emplace_back(&newM);
    if (newM.isPlayer) havePlayer = true;
    newM.setTeam(shared_from_this());
  }
  if (updateNPCMAN) {
    regroup();
    tellTable(indexOf(leaderController.get()), this, "addmember");
  }
  return already ? kSameTeam : kPassed;
}

std::string Team::concatTeam(Team& child) {
  if (&child == this) return kSameTeam;
  if (teamCount() + child.teamCount() >= StaticTool::maxTeamCount) return kTeamLimit;
  // The child's characters come over; the child keeps a reference to this
  // team through them only.
  const std::int32_t childLeader = indexOf(child.leaderController.get());
  std::vector<engine::Handle<Controller2D>> incoming;
  if (child.leaderController) incoming.push_back(child.leaderController);
  for (const auto& m : child.teamMem)
    if (m) incoming.push_back(m);
  child.teamMem.clear();
  child.leaderController = nullptr;
  for (const auto& m : incoming)
    if (Controller2D* c = m.get()) addTeamMember(*c, false);
  regroup();
  tellTable(childLeader, nullptr, "disband");
  tellTable(indexOf(leaderController.get()), this, "addmember");
  return kPassed;
}

void Team::leaderLeaves() {
  if (Controller2D* leader = leaderController.get()) {
    // Keep this team alive until the call returns: the leader may hold the last reference.
    const std::shared_ptr<Team> keep = shared_from_this();
    if (leader->team.get() == this) leader->setTeam(nullptr);
  }
}

void Team::removeMember(Controller2D& mem) {
  const std::shared_ptr<Team> keep = shared_from_this();
  pruneGone();
  const std::int32_t previousLeader = indexOf(leaderController.get());
  if (mem.isPlayer) {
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
    // The highest level leads; of equal levels, the later in the list.
    size_t next = 0;
    for (size_t n = 1; n < teamMem.size(); ++n)
      if (levelOf(*teamMem[n]) >= levelOf(*teamMem[next])) next = n;
    leaderController = teamMem[next];
    teamMem.erase(teamMem.begin() + static_cast<std::ptrdiff_t>(next));
    if (mem.team.get() == this) mem.setTeam(nullptr);
    tellTable(previousLeader, this, "leaderchange");
    if (command == NpcCommandState::assemble) changeCommand(NpcCommandState::assemble, nullptr);
  } else {
    std::erase_if(teamMem, [&mem](const auto& m) { return m.get() == &mem; });
    if (mem.team.get() == this) mem.setTeam(nullptr);
    tellTable(previousLeader, this, "memberremove");
  }
  if (teamMem.empty()) leaderLeaves();
  regroup();
}

void Team::justKillReportTeam(StatsObject* victim, const Controller2D* source) {
  if (!isTeamValid()) return;
  forEach([victim, source](Controller2D& c) {
    if (&c != source) c.killedEnemy(victim, true);
  });
}

void Team::getExpFromTeam(std::int64_t exp, const Controller2D* source) {
  if (!isTeamValid()) return;
  forEach([exp, source](Controller2D& c) {
    if (&c != source) c.takeExp(exp, false);
  });
}
