// The team tournament's rules: who may register, drawing the seven NPC
// teams, the draw that settles the matches the player's team does not
// fight, the next round's arena and the player's soul.

#include <algorithm>
#include <string>
#include <vector>

#include "characters/PlayerControllerv4.h"
#include "characters/soul.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "game/everythingDatabase.h"
#include "model/CharacterStats.h"
#include "npc/Team.h"
#include "toolbox/StaticToolConstants.h"
#include "world/CameraOnload.h"
#include "world/MapObject.h"
#include "world/TaskEventKinds.h"
#include "world/bracketRounds.h"

// The answer is "none" only for a team of exactly maxTeamCount. A missing database, player or team
// counts as not ready and gives "needteam".
std::string taskTeamPvp::checkEventSpecialRequirement() {
  const everythingDatabase* db = everythingDatabase::i;
  const PlayerControllerv4* player = db ? db->getPlayer() : nullptr;
  if (player && player->isInTeam() && player->team && player->team->teamCount() == StaticTool::maxTeamCount) return "none";
  return "needteam";
}

// Checks the team again at each talk while the stage is needteam, so a player who has filled the
// team since can register in the same talk. The returned pointer is to the task's own dialog and
// is valid only as long as the task lives.
const Dialog* taskTeamPvp::talkDialog() {
  if (currentState != eventStage::needteam) return TaskEvent::talkDialog();
  if (checkEventSpecialRequirement() == "none") changeStage(eventStage::openforregis);
  return &currentDialog;
}

// Works with two limits: levels inside the band are taken up to the full number wanted, others
// only up to kFewestCandidates. The result can still be too short, and the caller then calls the
// event off.
std::vector<std::shared_ptr<CharacterStats>> taskTeamPvp::drawCandidates(
    const std::vector<std::shared_ptr<CharacterStats>>& people, const std::vector<std::int32_t>& side,
    engine::Random& random) const {
  std::vector<std::shared_ptr<CharacterStats>> pool;
  for (const auto& record : people)
    if (record && record->isNpc && !record->isStaticNpc && record->index != 0 &&
        std::find(side.begin(), side.end(), record->index) == side.end())
      pool.push_back(record);
  std::shuffle(pool.begin(), pool.end(), random.generator());
  // One leader and maxTeamCount members for each team. With 7 teams and a maxTeamCount of 3, for
  // example, that is 21 + 7 = 28.
  const int wanted = StaticTool::maxTeamCount * npcTeamCount + npcTeamCount;
  // Exclusive, so a level equal to top counts as outside the band.
  const int top = chosenLv + kBand;
  std::vector<std::shared_ptr<CharacterStats>> drawn;
  for (auto it = pool.begin(); it != pool.end() && static_cast<int>(drawn.size()) < wanted;) {
    if ((*it)->lv >= chosenLv && (*it)->lv < top) {
      drawn.push_back(*it);
      it = pool.erase(it);
    } else {
      ++it;
    }
  }
  // Too few for seven teams: the nearest levels outside the band fill up.
  bracketRounds::nearestOutsideFirst(pool, chosenLv, top);
  for (size_t k = 0; k < pool.size() && static_cast<int>(drawn.size()) < kFewestCandidates; ++k) drawn.push_back(pool[k]);
  return drawn;
}

// The first npcTeamCount candidates become leaders and the rest are dealt out as members in turn.
// With 7 teams, candidate 0 leads slot 1, candidates 7 and 14 join slot 1, and candidate 13 joins
// slot 7.
void taskTeamPvp::buildField(const std::shared_ptr<CharacterStats>& player, std::vector<std::shared_ptr<CharacterStats>> members,
                             const std::vector<std::shared_ptr<CharacterStats>>& candidates, const std::vector<int>& names) {
  sevenTeam.clear();
  teamLeader.clear();
  // The player's team must go in first, since slot 0 is what the opponent lookup in slot 1 relies
  // on.
  sevenTeam.emplace_back(std::move(members), 0, true);
  for (size_t i = npcTeamCount; i < candidates.size(); ++i) {
    const size_t slot = i % npcTeamCount + 1;
    // Slots come up in rising order, so one append is enough. A team exists only once it gets a
    // member, so 7 teams need at least 14 candidates.
    if (slot >= sevenTeam.size()) sevenTeam.emplace_back(slot - 1 < names.size() ? names[slot - 1] : 0, false);
    sevenTeam[slot].mem.push_back(candidates[i]);
  }
  teamLeader.push_back(player);
  for (size_t i = 0; i < candidates.size() && i < static_cast<size_t>(npcTeamCount); ++i) teamLeader.push_back(candidates[i]);
}

// Goes by the team's player flag, which advance carries along with the team. After the player's
// team is knocked out the result is -1.
int taskTeamPvp::playerSlot() const {
  for (size_t k = 0; k < sevenTeam.size(); ++k)
    if (sevenTeam[k].player) return static_cast<int>(k);
  return -1;
}

// Unlike the duel tournament, winners receives slots here, and advance turns them into the next
// field.
std::vector<taskTeamPvp::match> taskTeamPvp::settleOthers(int playerPos, std::vector<int>& winners, engine::Random& random) const {
  std::vector<match> settled;
  for (int a = 0; a + 1 < static_cast<int>(teamLeader.size()); a += 2) {
    const int b = a + 1;
    if (a == playerPos || b == playerPos) continue;
    const auto& first = teamLeader[static_cast<size_t>(a)];
    const auto& second = teamLeader[static_cast<size_t>(b)];
    // Only the leaders' levels decide the match; the members have no influence. A missing leader
    // counts as level 0.
    const bool firstWins = random.value() <= firstWinChance(first ? first->lv : 0, second ? second->lv : 0);
    settled.push_back(firstWins ? match{a, b} : match{b, a});
    winners.push_back(settled.back().winner);
  }
  return settled;
}

// Winners {0, 3, 4, 6} leave four teams, with old slot 3 now in slot 1 as the next opponent. The
// order of winners sets the new pairs.
void taskTeamPvp::advance(const std::vector<int>& winners) {
  std::vector<std::shared_ptr<CharacterStats>> leaders;
  std::vector<teamPvpTeam> teams;
  for (int slot : winners) {
    // A bad slot is skipped for both lists together, otherwise leaders and teams would no longer
    // line up.
    if (slot < 0 || slot >= static_cast<int>(teamLeader.size()) || slot >= static_cast<int>(sevenTeam.size())) continue;
    leaders.push_back(teamLeader[static_cast<size_t>(slot)]);
    teams.push_back(sevenTeam[static_cast<size_t>(slot)]);
  }
  teamLeader = std::move(leaders);
  sevenTeam = std::move(teams);
}

TalkOutcome taskTeamPvp::endTaskTalkingYes(parentController2D*, PlayerControllerv4*) {
  everythingDatabase* db = everythingDatabase::i;
  // Slot 1 is read directly because the player's team, once it has won, stands in slot 0.
  if (!db || teamLeader.size() < 2 || !teamLeader[1]) {
    engine::Log::error("The team tournament's next round has no opposing team");
    return {true, true};
  }
  bracketRounds::enterNextRound(*this, teamLeader[1]->index, "team tournament");
  return {true, true};
}

void taskTeamPvp::playerStartDieHandler() {
  TaskEvent::playerStartDieHandler();
  everythingDatabase* db = everythingDatabase::i;
  PlayerControllerv4* player = db ? db->getPlayer() : nullptr;
  if (!player) return;
  // The template has to be registered before it can be instantiated by name.
  soul::registerTemplate();
  engine::GameObject* ghost = engine::TemplateRegistry::shared().instantiate(soul::kTemplate);
  if (!ghost) {
    engine::Log::error("The player's soul could not be made");
    return;
  }
  ghost->transform().setPosition(player->transform().position());
  // The camera follows the soul from here on. Without a rig the soul is still made and placed.
  if (CameraOnload* rig = db->camOnLoad.get()) rig->setPlayerCamtar(ghost);
}
