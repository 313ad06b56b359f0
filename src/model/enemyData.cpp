/*
 * Copies monster kinds and turns one random number into at most one piece of loot. The roll
 * without arguments draws that number and passes it to the other overload, which tests it against
 * rising thresholds, so the first band that fits wins. Amounts come from further draws on the same
 * generator.
 */
#include "model/enemyData.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "model/ItemDatabase.h"
#include "model/Things.h"
#include "toolbox/StaticToolFormulas.h"

namespace {

// The loot thresholds of r in [0, 100]; all but the material band are five
// times wider for a boss.
constexpr float kGold1Below = 0.005f;
constexpr float kEquipmentBelow = 0.5f;
constexpr float kConsumableBelow = 2.0f;
constexpr float kMaterialBelow = 40.0f;
constexpr float kGoldBelow = 70.0f;
constexpr float kBossWidth = 5.0f;
constexpr int kGold1Rank = 3;

}  // namespace

enemyData::enemyData(const enemyData& other, bool forObelisk)
    : animator(other.animator),
      index(other.index),
      lv(other.lv),
      atkRatio(other.atkRatio),
      hpRatio(other.hpRatio),
      enemyName(other.enemyName) {
  // A plain copy stops here with the defaults: no skills, no picture and not a boss, even when the
  // source is one.
  if (!forObelisk) return;
  avatar = other.avatar;
  eskill = other.eskill;
  isBoss = other.isBoss;
  eType = other.eType;
  petControl = PetControlData{};
  petControl.canNotbePet = true;
}

const MaterialItem* enemyData::dropItem() const { return drop && drop->item ? drop->item.get() : nullptr; }

std::shared_ptr<Things> enemyData::getDropItem() const {
  const ItemDatabase* items = ItemDatabase::current();
  if (!items) return nullptr;
  engine::Random& random = engine::Random::shared();
  return getDropItem(random.range(0.0f, 100.0f), random, *items);
}

std::shared_ptr<Things> enemyData::getDropItem(float r, engine::Random& random, const ItemDatabase& items) const {
  // At r = 1.2 a normal kind gives a consumable, but a boss gives equipment, since that band now
  // ends at 2.5.
  const float a = isBoss ? kBossWidth : 1.0f;
  if (r < kGold1Below * a) {
    std::shared_ptr<Things> gold1 = items.getGold1();
    if (gold1) {
      gold1->rank = kGold1Rank;
      gold1->amount = random.range(1, 4);
    }
    return gold1;
  }
  if (r < kEquipmentBelow * a) return items.getDropEquipment();
  if (r < kConsumableBelow * a) return items.getDropConsumable();
  // Without a material, r falls through to the gold band.
  if (r < kMaterialBelow && dropItem()) {
    std::shared_ptr<Things> material = drop->item->cloneObject();
    material->amount = random.range(1, 5);
    return material;
  }
  // For a boss this bound is 350, so the remaining rolls all end in gold.
  if (r < kGoldBelow * a) {
    std::shared_ptr<Things> gold = items.getGold();
    if (gold) {
      gold->rank = -1;
      // A draw of 0 is raised to 1, which makes 1 the likeliest multiplier.
      const std::int64_t m = std::clamp(random.range(0, 4), 1, 4);
      gold->amount = StaticTool::getEnemyRewardGold(lv, isBoss) * m;
    }
    return gold;
  }
  return nullptr;
}
