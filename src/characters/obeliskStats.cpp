#include "characters/obeliskStats.h"

#include <utility>

#include "model/attribute.h"

namespace {

// The obelisk growth rule gives a stone about the health of five attackers of
// its own level, while a round sends 35 or more of them at once, each striking
// it about once a second: a stone of the round's level would fall in seconds.
// Its health is this many times the rule's, so a stone left alone holds out
// through much of the wave (and still falls), and one whose defender fights
// the wave down outlasts it.
constexpr float kHealthShare = 250.0f;

}  // namespace

void obeliskStats::initStats() {
  allStats = allAttributes(lv);
  if (attribute* hp = allStats.getAttributeLit(attributeCate::hp))
    hp->updateBaseValueOnLvInnate(attributeCate::hp, lv, 0, updateBaseValueType::obelisk, kHealthShare);
}

Stats* obeliskStatsObject::getStats() { return stats.get(); }

void obeliskStatsObject::setStats(std::shared_ptr<Stats> s) {
  stats = std::dynamic_pointer_cast<obeliskStats>(std::move(s));
  resethpmp();
}

void obeliskStatsObject::resethpmp() {
  if (stats) stats->setcurrenthp(stats->gethp());
}
