#include "model/statsData.h"

#include "engine/core/Random.h"
#include "game/everythingDatabase.h"
#include "model/innateTrait.h"
#include "toolbox/StaticToolFormulas.h"

innateData::innateData(const innateTrait& t) : innateIndex(t.index), accumulate(t.accumulate) {}

std::optional<innateTrait> innateData::getInnateTrait() const {
  const everythingDatabase* central = everythingDatabase::i;
  std::optional<innateTrait> t = central ? central->getInnate(innateIndex) : std::nullopt;
  if (t) t->accumulate = accumulate;
  return t;
}

void statsData::initNew(int level) {
  const float each = static_cast<float>(StaticTool::getFreePointUpToThisLevel(level)) / 6.0f;
  str = speed = en = hit = accurate = spirit = each;
  year = 0;
  isStatic = false;
  innateL.clear();
  const everythingDatabase* central = everythingDatabase::i;
  engine::Random& random = engine::Random::shared();
  const int count = random.rangeInclusive(4, 10);
  if (!central || central->allInnate.empty()) return;
  const int last = static_cast<int>(central->allInnate.size()) - 1;
  for (int n = 0; n < count; ++n)
    innateL.emplace_back(central->allInnate[static_cast<size_t>(random.rangeInclusive(0, last))]);
}
