/*
 * Applies gains and losses to health and Ki within the maximums of the attribute set, works out
 * cultivation speed and manages the buff list. A buff's modifiers enter allStats in addBuff and
 * leave in removeBuff, so they can shift the maximums that later changes are held to. For an
 * enemy, init and the innate value come before initStats, which builds the attributes from them.
 */
#include "model/Stats.h"

#include <algorithm>
#include <cmath>

#include "model/enemyData.h"
#include "engine/core/Log.h"
#include "model/StatsObject.h"
#include "toolbox/StaticToolFormulas.h"

namespace {

float ratio(float current, float maximum) {
  // Written as a negation so that a NaN maximum also gives 0.
  if (!(maximum > 0)) return 0;
  return std::clamp(current / maximum, 0.0f, 1.0f);
}

float within(float v, float maximum) { return std::max(std::min(v, maximum), 0.0f); }

}  // namespace

float Stats::gethpratio() { return ratio(currentHp, gethp()); }
float Stats::getkiratio() { return ratio(currentKi, getki()); }

bool Stats::modifyCurrenthp(float dmg) {
  const float maximum = gethp();
  if (dmg > 0 && currentHp == maximum) return false;
  currentHp = within(currentHp + dmg, maximum);
  return true;
}

int Stats::modifyCurrentki(float dmg) {
  const float maximum = getki();
  // A cost is paid in full or not at all: 30 with 20 left returns -1 and keeps the 20, while a
  // health loss is cut off at 0.
  if (dmg < 0 && currentKi < -dmg) return -1;
  if (dmg > 0 && currentKi == maximum) return 0;
  currentKi = within(currentKi + dmg, maximum);
  return 1;
}

std::int64_t Stats::getCulSpd() { return getCulSpd(allStats.getAttribute(attributeCate::cultivateSpd)); }

std::int64_t Stats::getCulSpd(float a) {
  const auto& table = StaticTool::InnateRatio;
  // An innate value outside the table is logged and moved to the nearest end, so the lookup stays
  // in bounds.
  size_t at = static_cast<size_t>(std::clamp<std::int32_t>(innate, 0, static_cast<std::int32_t>(table.size()) - 1));
  if (static_cast<std::int32_t>(at) != innate)
    engine::Log::error("innate value " + std::to_string(innate) + " has no innate ratio; using " + std::to_string(at));
  const float r = table[at];
  const float level = static_cast<float>(lv);
  // With a ratio of 2 at level 10 the base is (4 + 1) * 100 = 500; an attribute of 20 makes the
  // speed 520.
  const float base = std::nearbyint((r * r + 1.0f) * (level * level));
  return static_cast<std::int64_t>(std::nearbyint(a + base));
}

std::shared_ptr<buffv2> Stats::addBuff(std::shared_ptr<buffv2> b, StatsObject* c) {
  if (!b || !c) return nullptr;
  // The buff is in the list before its countdown's first pass, which removes
  // a buff that has no time left at once.
  buffList.push_back(b);
  // The modifiers also go on before the countdown, or a buff removed in that first pass would
  // leave them behind.
  allStats.addListModifier(b->statsModifiers);
  b->startCountDownEffect(c, false);
  return b;
}

void Stats::removeBuff(const std::shared_ptr<buffv2>& b, StatsObject*) {
  if (!b) return;
  b->endCountDownEffect();
  const auto found = std::find(buffList.begin(), buffList.end(), b);
  if (found != buffList.end()) buffList.erase(found);
  allStats.removeListModifier(b->statsModifiers);
}

bool Stats::checkBuffQulify(buffEffectType b, buffType tb) const {
  const bool everySec = tb == buffType::everysec;
  return std::none_of(buffList.begin(), buffList.end(),
                      [&](const std::shared_ptr<buffv2>& each) { return each && each->checkEqual(b, everySec); });
}

void BrainStats::Equip(std::shared_ptr<atk>, int) {}
void BrainStats::Unequip(std::shared_ptr<atk>, int) {}
std::shared_ptr<atk> BrainStats::Add(std::shared_ptr<atk>, bool) { return nullptr; }
std::pair<std::shared_ptr<atk>, int> BrainStats::UpgradeSkill(std::shared_ptr<atk>, bool) { return {nullptr, -1}; }
bool BrainStats::TakeExp(std::int64_t) { return false; }
void BrainStats::setLvupExp(int) {}

void EnemyStats::initStats() { allStats = allAttributes(lv, innate, isBoss); }

void EnemyStats::init(const enemyData& i) {
  lv = i.lv;
  index = i.index;
  characterName = i.enemyName;
  rewardexp = StaticTool::getEnemyRewardExp(i.lv, i.isBoss);
  isBoss = i.isBoss;
}
