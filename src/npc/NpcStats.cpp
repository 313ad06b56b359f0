// Creation, levels, age and the save record of an NPC.
#include "npc/NpcStats.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/everythingDatabase.h"
#include "npc/NpcStatsData.h"
#include "skills/atk.h"
#include "skills/oneSkill.h"
#include "toolbox/StaticToolConstants.h"
#include "toolbox/StaticToolFormulas.h"
#include "toolbox/StaticToolHelpers.h"

namespace {

// The upper bound is left out, so the kind is 0 or 1; the draw of a skill in BreakThrough relies
// on the same rule to stay inside its list.
int drawKind() { return engine::Random::shared().range(0, 2); }

std::int64_t roundedDivision(std::int64_t value, double by) {
  return static_cast<std::int64_t>(std::nearbyint(static_cast<double>(value) / by));
}

}  // namespace

void NpcStats::INIT(playerInitData* pI) {
  // The base build comes first because the spread below spends freePoint and the age is drawn from
  // lv.
  CharacterStats::INIT(pI);
  talkData = talkWithPlayerData();
  autoDistribute(drawKind());
  initAge(lv);
}

void NpcStats::autoDistribute(int type) {
  const int points = freePoint;
  std::vector<float> shares = StaticTool::GenerateRandomFloats(6);
  // Sorted from large to small, so that share n goes to order[n] and the two largest land on
  // strength and endurance.
  std::sort(shares.begin(), shares.end(), std::greater<float>());
  const attributeCate first = type == 1 ? attributeCate::endurance : attributeCate::strength;
  const attributeCate second = type == 1 ? attributeCate::strength : attributeCate::endurance;
  const attributeCate order[] = {first, second, attributeCate::spirit, attributeCate::speed, attributeCate::hitpoint,
                                 attributeCate::accurate};
  for (size_t n = 0; n < shares.size(); ++n) {
    // With 10 free points a share of 0.31 makes 3.1 and gives 4, while a share of 0.24 makes 2.4
    // and gives 3. With no free points the product is 0 and nothing is added.
    const float given = std::ceil(shares[n] * static_cast<float>(points));
    if (given <= 0.0f) continue;
    allStats.updateBaseStats(order[n], allStats.getAttributeBaseValue(order[n]) + given);
  }
  freePoint = 0;
}

void NpcStats::initAge(int i) {
  const std::int64_t span = StaticTool::getAgeLimit(i);
  const std::int64_t a = roundedDivision(span, 5.5);
  const std::int64_t b = roundedDivision(span, 4.5);
  // The division drops the remainder before squaring: level 45 gives 2 * 2 = 4, so the age lies
  // between 4 + 90 + a and 4 + 135 + b.
  const std::int64_t c = static_cast<std::int64_t>(i / 20) * (i / 20);
  const std::int64_t low = c + 2 * static_cast<std::int64_t>(i) + a;
  const std::int64_t high = c + 3 * static_cast<std::int64_t>(i) + b;
  age = engine::Random::shared().rangeInclusive(static_cast<int>(low), static_cast<int>(high));
}

void NpcStats::BreakThrough() {
  const int next = lv + 1;
  // Returning here skips the base level-up, the spread and the reset of the wait.
  if (next > StaticTool::maxLv) {
    exp = lvupexp;
    return;
  }
  const auto& learnAt = StaticTool::lvToLearnSkill;
  // The skill is chosen before the base level-up, so the level is compared through next while lv
  // still holds the old one.
  if (std::find(learnAt.begin(), learnAt.end(), next) != learnAt.end()) {
    std::vector<std::shared_ptr<oneSkill>> fitting;
    if (const everythingDatabase* central = everythingDatabase::i)
      for (const auto& definition : central->skillDatabase)
        if (definition && definition->lvReq == next && definition->skillelement == mainElement &&
            !definition->skillOnLevel.empty() && definition->skillOnLevel.front())
          fitting.push_back(definition);
    // A missing skill is only logged; the level-up goes on without it.
    if (fitting.empty()) {
      engine::Log::warning("no skill of element " + std::to_string(mainElement) + " at level " + std::to_string(next) +
                           " for " + characterName);
    } else {
      const auto& chosen = fitting[static_cast<size_t>(engine::Random::shared().range(0, static_cast<int>(fitting.size())))];
      // The NPC receives a clone, so its skill does not share state with the definition in the
      // database.
      Add(chosen->skillOnLevel.front()->clone(), false);
    }
  }
  // The spread follows the base level-up, so free points granted by it are spent at once.
  CharacterStats::BreakThrough();
  autoDistribute(drawKind());
  breakWaitYear = 0;
}

void NpcStats::setBreakThroughWait() {
  if (!breakthoughable) breakWaitYear = 0;
}

void NpcStats::ToSaveData(CharacterStatsData& record) {
  CharacterStats::ToSaveData(record);
  auto* own = dynamic_cast<NpcStatsData*>(&record);
  // A record of another kind still gets the character part, which was written above.
  if (!own) return;
  own->breakWaitYear = breakWaitYear;
  own->mainElement = mainElement;
  own->talkData = talkData;
  own->skillPoint = skillPoint;
}

void NpcStats::LoadFromData(const CharacterStatsData& record) {
  CharacterStats::LoadFromData(record);
  const auto* own = dynamic_cast<const NpcStatsData*>(&record);
  if (!own) return;
  breakWaitYear = own->breakWaitYear;
  mainElement = own->mainElement;
  talkData = own->talkData;
  skillPoint = own->skillPoint;
}
