// Missions: sameness, progress and completion.
#include "world/TaskMission.h"

#include <algorithm>
#include <limits>

#include "characters/PlayerStats.h"
#include "model/enemyData.h"
#include "model/ItemDatabase.h"
#include "model/Things.h"
#include "toolbox/StaticToolConstants.h"
#include "ui/canvasManager.h"
#include "world/missionLinks.h"

namespace {

// Hashes are 32-bit and wrap as they grow.
std::int32_t wrap(std::int64_t value) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(value)); }

// Saturates at both ends: an amount above the 32-bit maximum is kept as that maximum instead of
// wrapping to a negative number, and a negative amount becomes 0.
std::int32_t held(std::int64_t amount) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(amount, 0, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

// ---- sub-missions -----------------------------------------------------------------

materialIdentity killpickSubMission::targetMaterial() const {
  return materialIdentity(ThingType::material, targetIndex, materialType::material);
}

std::shared_ptr<Things> killpickSubMission::getTargetMaterial() const {
  const ItemDatabase* items = missionLinks::items();
  return items ? items->getItem(targetMaterial()) : nullptr;
}

// Kills are judged by currentAmount alone and ignore `amount`; only picks go on below the switch.
bool killpickSubMission::isCompleted(std::int64_t amount) const {
  switch (subMType) {
    case killpickSubType::killEnemy:
    case killpickSubType::killCharacter: return currentAmount >= targetAmount;
    case killpickSubType::pick: break;
  }
  // -1 is reserved as the request to look in the bag. Any other amount is compared in 64 bits and
  // leaves currentAmount as it is.
  if (amount != -1) return amount >= targetAmount;
  const PlayerStats* player = missionLinks::playerStats();
  // Outside a game there is no bag to look in: the last count stands.
  if (!player) return currentAmount >= targetAmount;
  const std::shared_ptr<Things> material = getTargetMaterial();
  const std::shared_ptr<Things> stack = player && material ? player->findStack(*material) : nullptr;
  // Without a stack even a target of 0 is not completed.
  if (!stack) return false;
  currentAmount = held(stack->amount);
  return currentAmount >= targetAmount;
}

bool killpickSubMission::addProgress(std::int64_t amount) {
  std::string table;
  std::string key;
  if (subMType == killpickSubType::killEnemy) {
    // Summed in 64 bits, then capped at the target: at 4 of 5, an amount of 3 gives 5. A negative
    // target acts as a cap of 0.
    currentAmount = held(std::min<std::int64_t>(static_cast<std::int64_t>(currentAmount) + amount, std::max(targetAmount, 0)));
    table = "enemy";
    if (const enemyData* kind = missionLinks::enemy(targetIndex)) key = kind->enemyName;
  } else if (subMType == killpickSubType::pick) {
    // Picks are not capped at the target: holding 7 with a target of 5 records 7.
    currentAmount = held(amount);
    table = "Item";
    if (const std::shared_ptr<Things> material = getTargetMaterial()) key = material->itemName;
  }
  // A pick is judged by the amount handed in, so the bag is searched here only when that amount is
  // -1.
  const bool completed = isCompleted(amount);
  if (canvasManager* ui = missionLinks::canvas())
    ui->playMissionProgessAnim(table, key, currentAmount, targetAmount, completed);
  return completed;
}

// ---- the sub-mission list -----------------------------------------------------------

bool killPickSetting::isCompleted() const {
  if (StaticTool::missionAutoComplete) return true;
  // The search ends at the first unfinished sub-mission, so the held amounts of picks after it are
  // not brought up to date by this call.
  return std::all_of(subMission.begin(), subMission.end(), [](const killpickSubMission& s) { return s.isCompleted(-1); });
}

bool killPickSetting::checkComplete(const taskCheck& c) {
  bool result = true;
  for (killpickSubMission& s : subMission) {
    if (s.subMType != c.subT || s.targetIndex != c.targetIdentity) continue;
    // addProgress stands left of the && so that it runs for each matching sub-mission; with
    // `result` first, one unfinished match would keep the later ones from advancing. A kill counts
    // as 1 whatever c.amount holds.
    if (s.subMType == killpickSubType::killEnemy) result = s.addProgress(1) && result;
    if (s.subMType == killpickSubType::pick && c.targetItemT == ThingType::material)
      result = s.addProgress(c.amount) && result;
  }
  return result;
}

bool operator==(const killPickSetting& a, const killPickSetting& b) {
  return std::equal(a.subMission.begin(), a.subMission.end(), b.subMission.begin(), b.subMission.end(),
                    [](const killpickSubMission& x, const killpickSubMission& y) {
                      // Amounts, map and progress are left out, so a list stays equal to its
                      // earlier self while it advances. hashCode must keep to these same two
                      // fields.
                      return x.subMType == y.subMType && x.targetIndex == y.targetIndex;
                    });
}

std::int32_t killPickSetting::hashCode() const {
  std::int64_t h = static_cast<std::int64_t>(subMission.size()) + 391;
  // Wrapping at each step keeps the next product well inside 64 bits. One killEnemy entry with
  // target 7 gives 392, then 392 * 23 + 0 = 9016, then 9016 * 23 + 7 = 207375.
  for (const killpickSubMission& s : subMission) {
    h = wrap(h * 23 + static_cast<std::int32_t>(s.subMType));
    h = wrap(h * 23 + s.targetIndex);
  }
  return wrap(h);
}

// ---- the mission --------------------------------------------------------------------

std::shared_ptr<CharacterStats> TaskMission::getDistributor() const { return missionLinks::character(taskDistributor); }

std::shared_ptr<CharacterStats> TaskMission::getRewardGiver() const {
  return missionLinks::character(taskRewardDistributor);
}

bool TaskMission::getIsCompleted() const {
  const PlayerStats* player = missionLinks::playerStats();
  switch (mType) {
    case MissionType::delivery:
    case MissionType::endgame: return true;
    case MissionType::killpick: return kpSetting.isCompleted();
    case MissionType::lv: return player && player->lv >= targetLv;
    // targetLv is a round here, where the case above reads it as a player level. One obelisk of
    // that round or a higher one is enough.
    case MissionType::obelisk:
      return player && std::any_of(player->properties.begin(), player->properties.end(), [this](const propertiesData& p) {
               return p.pType == propertyType::obelisk && p.round >= targetLv;
             });
    case MissionType::smain:
    case MissionType::reward: return false;
  }
  return false;
}

bool TaskMission::same(const TaskMission* a, const TaskMission* b) {
  if (!a || !b) return a == b;
  return *a == *b;
}

// Built from the two fields operator== compares, so equal missions hash alike. Index 3 gives 9062
// with missionMAINTYPE 0 and 9063 with 1.
std::int32_t TaskMission::hashCode() const {
  return wrap(static_cast<std::int64_t>(missionMAINTYPE) + static_cast<std::int64_t>(index) * 23 + 8993);
}
