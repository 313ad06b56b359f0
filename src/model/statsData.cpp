/*
 * Converts innate traits between saved and game form and fills in a new character; both the trait
 * lookup and the draw depend on the current centralServices.
 */
#include "model/statsData.h"

#include "engine/core/Random.h"
#include "model/centralServices.h"
#include "model/innateTrait.h"
#include "toolbox/StaticToolFormulas.h"

innateData::innateData(const innateTrait& t) : innateIndex(t.index), accumulate(t.accumulate) {}

std::optional<innateTrait> innateData::getInnateTrait() const {
  const centralServices* central = centralServices::current();
  std::optional<innateTrait> t = central ? central->getInnate(innateIndex) : std::nullopt;
  // The template's own accumulation gives way to the saved one.
  if (t) t->accumulate = accumulate;
  return t;
}

void statsData::initNew(int level) {
  // Float division keeps fractions: 20 points give about 3.33 each.
  const float each = static_cast<float>(StaticTool::getFreePointUpToThisLevel(level)) / 6.0f;
  str = speed = en = hit = accurate = spirit = each;
  year = 0;
  isStatic = false;
  innateL.clear();
  const centralServices* central = centralServices::current();
  engine::Random& random = engine::Random::shared();
  const int count = random.rangeInclusive(4, 10);
  // Without templates the attributes are set and innateL stays empty; past this check last is at
  // least 0.
  if (!central || central->innateTemplates().empty()) return;
  const std::vector<innateTrait>& templates = central->innateTemplates();
  const int last = static_cast<int>(templates.size()) - 1;
  for (int n = 0; n < count; ++n)
    innateL.emplace_back(templates[static_cast<size_t>(random.rangeInclusive(0, last))]);
}
