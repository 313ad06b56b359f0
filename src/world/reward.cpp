/*
 * Clones items going into a reward and the skill coming out.
 */
#include "world/reward.h"

#include "model/Things.h"
#include "skills/atk.h"

rewardItem::rewardItem(const Things& thing) : item(thing.cloneObject()), amount(thing.amount) {}

rewardItem::rewardItem(const Things& thing, std::int64_t count) : item(thing.cloneObject()), amount(count) {
  // The copy's own amount must match the entry's.
  if (item) item->amount = count;
}

std::shared_ptr<atk> reward::getSkillReward() const { return skillReward ? skillReward->clone() : nullptr; }
