// The NPC's side of a duel: entering it as its job and leaving it, and the
// revenge its friends take on whoever killed it in a serious one.

#include <memory>
#include <vector>

#include "characters/PlayerControllerv4.h"
#include "engine/core/Log.h"
#include "game/everythingDatabase.h"
#include "model/CharacterStats.h"
#include "npc/NpcControllerv4.h"
#include "toolbox/StaticToolConstants.h"
#include "world/TaskSelf.h"
#include "world/taskv2.h"

namespace {

everythingDatabase* central() { return everythingDatabase::i; }

}  // namespace

// Changing the job has to precede the base call: leaving a meet-up or an earlier duel clears the
// target, and so would wipe one set for this opponent. The check at the end only logs; the NPC
// stays in the pvp job either way.
void NpcControllerv4::pvpPrepare(CharacterControllerv1& opponent, bool forFun) {
  BrainController::changeState(BrainState::idle);
  changeJob(NpcJobType::pvp);
  CharacterControllerv1::pvpPrepare(opponent, forFun);
  if (IsInvalidTarget(getTarget())) engine::Log::error("SO WRONGGGGGGGG");
}

void NpcControllerv4::pvpOff() {
  // Dropping the job afterwards stops any walk to a point, clears the target and frees the NPC for
  // the manager.
  CharacterControllerv1::pvpOff();
  changeJob(NpcJobType::none);
}

void NpcControllerv4::gotkilledInformRelatives(CharacterControllerv1* tar) {
  CharacterStats* stats = getAttachedStats();
  if (!stats) return;
  const std::vector<relationship> relations = stats->getRelationshipInfo();
  const relationship* avenger = nullptr;
  // Starts below zero so that a friend of level 0 still counts.
  int topLevel = -1;
  for (const relationship& r : relations) {
    if (r.relationshipPoint <= StaticTool::negAsk) continue;
    const std::shared_ptr<CharacterStats> who = central() ? central()->getStats(r.charIndex) : nullptr;
    if (who && who->lv > topLevel) topLevel = who->lv;
  }
  // The second pass takes the first friend at the top level, so ties go to list order: levels 12,
  // 30, 30 name the second entry. The pointer aims into the local copy of the relations and must
  // not outlive this call.
  for (const relationship& r : relations) {
    if (r.relationshipPoint <= StaticTool::negAsk) continue;
    const std::shared_ptr<CharacterStats> who = central() ? central()->getStats(r.charIndex) : nullptr;
    if (who && who->lv == topLevel) {
      avenger = &r;
      break;
    }
  }
  const CharacterStats* killer = tar ? tar->getAttachedStats() : nullptr;
  if (tar)
    for (const relationship& r : relations)
      if (r.relationshipPoint > StaticTool::negAsk && (!killer || r.charIndex != killer->index))
        tar->justKilledTheirLover(r, stats->index);
  // No one loved the dead enough to avenge it: nobody is named.
  auto* player = dynamic_cast<PlayerControllerv4*>(tar);
  // A killer that is no player, or no killer at all, also stops here, after the friends have been
  // told.
  if (!player || !avenger) return;
  auto notice = std::make_shared<TaskSelf>(selfTaskType::cantenter);
  notice->dialog = Dialog({"", "pklost"});
  std::shared_ptr<CharacterStats> dead = central() ? central()->getStats(stats->index) : nullptr;
  notice->setPkLost(dead, *avenger);
  player->setSelfTask(notice);
}
