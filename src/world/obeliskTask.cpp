// The rune-stone's talk: what its next round brings, the starting level, and
// the start of a round.

#include <algorithm>
#include <cmath>

#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "characters/obeliskController.h"
#include "engine/core/Log.h"
#include "game/everythingDatabase.h"
#include "model/propertiesData.h"
#include "toolbox/StaticToolConstants.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolTables.h"
#include "world/reward.h"
#include "world/taskv2.h"

namespace {

// A round is offered at four fifths of its attackers' level, which is where
// they start (they come at 0.6 to 0.8 of it).
constexpr double kShownLevelShare = 0.8;
// Level button i starts the rune-stone again at this many rounds × i.
constexpr int kRoundsPerBand = 20;

std::string lit(const std::string& value) { return StaticTool::coloring(value, StaticTool::atkColor); }

}  // namespace

TaskDict obeliskTask::getDict(int) const {
  obeliskController* stone = obelisk.get();
  if (!stone) return {};
  const int shown = std::clamp(static_cast<int>(std::ceil(stone->calculateLv() * kShownLevelShare)), 0, StaticTool::maxLv);
  const int count = stone->calculateAmount();
  const ::reward prize = stone->calculateReward();
  return {{"round", lit(std::to_string(stone->round + 1))},
          {"enemylv", lit(std::to_string(shown))},
          {"num", lit(std::to_string(count))},
          {"gold", lit(std::to_string(prize.gold))},
          {"exp", lit(std::to_string(prize.exp))}};
}

void obeliskTask::setDificulty(int dif) {
  const everythingDatabase* db = everythingDatabase::i;
  PlayerControllerv4* player = db ? db->getPlayer() : nullptr;
  propertiesData* record = player ? player->getCurrentObelisk() : nullptr;
  if (!record || !player->stats) {
    engine::Log::warning("A starting level was chosen, but the player owns no rune-stone on this map");
    return;
  }
  record->round = dif * kRoundsPerBand;
  player->stats->loadObelisk();
}

TalkOutcome obeliskTask::endTaskTalkingYes(parentController2D*, PlayerControllerv4*) {
  if (obeliskController* stone = obelisk.get()) stone->startObelisk();
  return {true, true};
}
