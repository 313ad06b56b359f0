/*
 * Prepares the choices for a new character: random base attributes, a random offer of traits, and
 * the traits picked from it. A reset discards earlier picks and rebuilds the attributes together,
 * so no modifier outlives its trait. Adding or removing a pick updates the trait list and the
 * attributes in step.
 */
#include "model/playerInitData.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "model/centralServices.h"

namespace {

constexpr int offeredTraitCount = 30;
constexpr int drawnTraitCount = 6;

constexpr attributeCate baseOrder[] = {attributeCate::strength, attributeCate::endurance, attributeCate::speed,
                                       attributeCate::hitpoint, attributeCate::accurate,  attributeCate::spirit};

}  // namespace

playerInitData::playerInitData() { resetInitData(); }

int playerInitData::rankOfDraw(int r) {
  // Of the 101 possible draws, 2 give rank 4, 2 give rank 3, 26 give rank 2, 20 give rank 1 and 51
  // give rank 0.
  if (r <= 1) return 4;
  if (r <= 3) return 3;
  if (r <= 29) return 2;
  if (r <= 49) return 1;
  return 0;
}

void playerInitData::resetInitData() {
  finalInnate.clear();
  engine::Random& random = engine::Random::shared();
  attri = allAttributes();
  for (attributeCate c : baseOrder)
    attri.add(c, attribute(static_cast<float>(random.rangeInclusive(5, 20)), "F0", attributeType::baseAttribute, -1.0f));
  // Cleared before the early return, so without central services the offer is empty instead of
  // stale.
  innateRandomFive.clear();
  const centralServices* central = centralServices::current();
  if (!central) return;
  const int offered = std::min(offeredTraitCount, static_cast<int>(central->innateTemplates().size()));
  for (int n = 0; n < drawnTraitCount; ++n) {
    const int rank = rankOfDraw(random.rangeInclusive(0, 100));
    std::vector<int> ofRank;
    for (int t = 0; t < offered; ++t)
      if (central->innateTemplates()[static_cast<size_t>(t)].rank == rank) ofRank.push_back(t);
    if (ofRank.empty()) {
      engine::Log::warning("no innate trait of rank " + std::to_string(rank) + " to offer");
      // A skipped draw is not repeated, so the offer can hold fewer than six traits; it can also
      // hold the same trait twice.
      continue;
    }
    const int pick = ofRank[static_cast<size_t>(random.range(0, static_cast<int>(ofRank.size())))];
    if (auto t = central->getInnate(pick)) innateRandomFive.push_back(std::move(*t));
  }
}

void playerInitData::setBasis(std::string charName, bodyTraits ind) {
  characterName = std::move(charName);
  clothIndex = ind;
}

void playerInitData::setBasis(std::string charName, std::string teamName, bodyTraits ind) {
  setBasis(std::move(charName), ind);
  characterTeamName = std::move(teamName);
}

void playerInitData::addAFinal(const innateTrait& t) {
  finalInnate.push_back(t);
  // The stored copy has modifiers of its own, so those are applied, not the ones in t; removeFinal
  // later passes the same list back.
  attri.addListModifier(finalInnate.back().getTraitRef());
}

void playerInitData::removeFinal(const innateTrait& t) {
  for (auto at = finalInnate.begin(); at != finalInnate.end(); ++at) {
    if (at->index != t.index) continue;
    // This must come before erase, which destroys the list being read.
    attri.removeListModifier(at->getTraitRef());
    finalInnate.erase(at);
    return;
  }
}
