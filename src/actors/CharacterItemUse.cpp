// Using a consumable: pills work at once, food gives its timed buff.

#include <algorithm>

#include "actors/CharacterControllerv1.h"
#include "model/CharacterStats.h"
#include "model/Things.h"
#include "model/buffv2.h"
#include "skills/decoration.h"
#include "toolbox/StaticToolConstants.h"
#include "toolbox/objectPool.h"

namespace {

constexpr int kEffectOrder = 1000;

// Compares addresses, not contents: an equal item held as another object does not count as being
// in a slot.
bool inQuickSlot(const CharacterStats& stats, const Item* item) {
  return std::any_of(stats.equipedItem.begin(), stats.equipedItem.end(),
                     [item](const std::shared_ptr<Item>& held) { return held.get() == item; });
}

}  // namespace

// An index of -1 means no quick slot was used; 0 and up names a slot. Success returns "none", and
// any other text is the reason why nothing was used up.
std::string CharacterControllerv1::useItem(std::shared_ptr<Item> x, std::int64_t amount, int index) {
  CharacterStats* stats = getAttachedStats();
  if (!stats) return "noitem";
  // The slot is consulted only when no item was passed. An empty slot leaves x null and ends in
  // "noitem".
  if (!x && index >= 0 && index < StaticTool::equipedItemNum) x = stats->equipedItem[static_cast<size_t>(index)];
  if (!x) return "noitem";
  const bool shown = index == -1 && isPlayer;
  if (auto pill = std::dynamic_pointer_cast<bill>(x)) {
    // The cooldown holds back uses from a slot only; with index -1 the pill works even while it is
    // cooling down.
    if (index != -1 && pill->getIsInCoolDown()) return "incooldown";
    const std::string anim = pill->getAnim();
    decoration* effect = !anim.empty() && objectPool::sharedI ? objectPool::sharedI->getDecorationInPool() : nullptr;
    if (effect) {
      engine::Transform* feetAt = getFeet();
      effect->decorationfollowas(anim, feetAt ? feetAt : &transform(), 0.0f, 0.0f, 0.0f, kEffectOrder);
    }
    // Gains scale with the amount: three pills of 30 health restore 90 in one call. Experience is
    // multiplied by the integer amount instead of this float.
    const float n = static_cast<float>(amount);
    TakeHp(pill->minor.hp * n, true, shown);
    TakeKi(pill->minor.ki * n, true, shown, true);
    takeExp(pill->minor.exp * amount, true);
    if (inQuickSlot(*stats, pill.get())) pill->endUse(this);
  } else if (auto meal = std::dynamic_pointer_cast<food>(x)) {
    // A new meal replaces the buff of the last one.
    if (auto* buffs = getBuffL()) {
      // The loop walks a copy, so removing buffs from the live list cannot invalidate its
      // iterators.
      const auto held = *buffs;
      for (auto it = held.rbegin(); it != held.rend(); ++it)
        if (*it && std::dynamic_pointer_cast<food>((*it)->item)) removeBuff(*it);
    }
    AddBuff(meal->getBuff());
    userJustUseFood = true;
  } else {
    return "cannotuse";
  }
  // Removal comes last, so each early return above leaves the stack untouched.
  stats->Remove(x, amount);
  return "none";
}
