// A new world: the families of the population and the first placement of
// the NPCs on the maps; and the year's end of the population, when the NPCs
// age and move.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/everythingDatabase.h"
#include "model/CharacterStats.h"
#include "npc/NpcManager.h"
#include "npc/NpcStats.h"
#include "world/MapManager.h"
#include "world/MapObject.h"

namespace {

// Characters of this generation or older get no parents, which ends the family tree.
constexpr int kOldestGeneration = 4;
// The limits count static NPCs and residents together. They restrict the drawing of maps, but the
// fallbacks for an NPC that fits nowhere do not check them.
constexpr int kTownLimit = 13;
constexpr int kWildLimit = 5;

// The upper bound b is excluded, so draw(0, 3) gives 0, 1 or 2.
int draw(int a, int b) { return engine::Random::shared().range(a, b); }

// The list must not be empty; callers check that first.
template <class T>
T pickOne(const std::vector<T>& from) {
  return from[static_cast<size_t>(draw(0, static_cast<int>(from.size())))];
}

// The part before the first space counts as the family name: "Ana Bell" gives "Ana". A name
// without a space is taken whole.
std::string familyNameOf(const CharacterStats& s) { return s.characterName.substr(0, s.characterName.find(' ')); }

int childrenOf(const CharacterStats& s) {
  const auto& list = *s.relationshipInfo;
  return static_cast<int>(
      std::count_if(list.begin(), list.end(), [](const relationship& r) { return r.getType() == relationshipType::children; }));
}

// Of the candidates, those with the fewest children under a bound that starts
// at 2 and grows by one until someone is under it: the same as searching with
// ever larger bounds, but it ends.
std::vector<CharacterStats*> fewestChildren(const std::vector<CharacterStats*>& eligible) {
  if (eligible.empty()) return {};
  int fewest = childrenOf(*eligible.front());
  for (CharacterStats* s : eligible) fewest = std::min(fewest, childrenOf(*s));
  // Child counts 0, 1 and 3 give bound 2 and keep the first two; counts 3 and 4 give bound 4 and
  // keep only the 3. Someone is always under the bound, so a non-empty input never gives an empty
  // result.
  const int bound = std::max(2, fewest + 1);
  std::vector<CharacterStats*> under;
  for (CharacterStats* s : eligible)
    if (childrenOf(*s) < bound) under.push_back(s);
  return under;
}

bool isTown(int mapIndex) {
  const everythingDatabase* central = everythingDatabase::i;
  if (!central) return false;
  const auto& towns = central->mapWithPlayerRespawn;
  return std::find(towns.begin(), towns.end(), mapIndex) != towns.end();
}

std::vector<std::int32_t> towns() {
  return everythingDatabase::i ? everythingDatabase::i->mapWithPlayerRespawn : std::vector<std::int32_t>{};
}

}  // namespace

// Builds the families in two passes: first each character gets a mother and a father from the
// generation above, then the children found in each parent's list are made siblings. The second
// pass depends on the links of the first. Generations must be set beforehand, except the player's,
// which is set to 0 here.
void NpcManager::charRelationShipInit() {
  if (auto player = getChar(0)) player->gen = 0;
  std::vector<CharacterStats*> all;
  for (const auto& record : npcDatabase)
    if (record) {
      // Old relations are cleared on every record before any link is made, because the choice of
      // parents counts the children already listed.
      record->setRelationShipInfo({});
      all.push_back(record.get());
    }

  // A world without NPCs has no families to make.
  if (all.size() <= 1) return;

  // Links made for earlier children count when the next parents are chosen, which spreads the
  // children over the candidates.
  for (CharacterStats* child : all) {
    if (child->gen >= kOldestGeneration) continue;
    const int parents = child->gen + 1;
    const std::string family = familyNameOf(*child);
    std::vector<CharacterStats*> women, men, kin;
    for (CharacterStats* s : all) {
      if (s->gen != parents) continue;
      // Static women are left out as mothers, while static men may still become fathers.
      if (s->getGender() == 0 && !s->isStaticNpc) women.push_back(s);
      if (s->getGender() == 1) {
        men.push_back(s);
        if (familyNameOf(*s) == family) kin.push_back(s);
      }
    }
    const std::vector<CharacterStats*> mothers = fewestChildren(women);
    if (mothers.empty()) {
      engine::Log::warning("no mother for " + child->characterName + " (index " + std::to_string(child->index) +
                           "): generation " + std::to_string(parents) + " has no woman who may be one");
    } else {
      child->INITCharRelationShip(*pickOne(mothers), 100, relationshipType::parent, relationshipType::children);
    }
    // Men who share the child's family name take precedence, however many children they have. Only
    // without such men does the choice fall to those with the fewest children.
    const std::vector<CharacterStats*> fathers = kin.empty() ? fewestChildren(men) : kin;
    if (fathers.empty()) {
      engine::Log::warning("no father for " + child->characterName + " (index " + std::to_string(child->index) +
                           "): generation " + std::to_string(parents) + " has no man");
    } else {
      child->INITCharRelationShip(*pickOne(fathers), 100, relationshipType::parent, relationshipType::children);
    }
  }

  for (CharacterStats* parent : all) {
    // The player's own children are not linked from the player's list, and a pair that includes
    // the player is skipped below.
    if (parent->index == 0) continue;
    std::vector<int> children;
    for (const relationship& r : *parent->relationshipInfo)
      if (r.getType() == relationshipType::children) children.push_back(r.charIndex);
    // Starting b after a visits each pair once: three children give the pairs 0-1, 0-2 and 1-2.
    for (size_t a = 0; a < children.size(); ++a)
      for (size_t b = a + 1; b < children.size(); ++b) {
        if (children[a] == 0 || children[b] == 0) continue;
        const auto first = getChar(children[a]);
        const auto second = getChar(children[b]);
        if (!first || !second) continue;
        first->INITCharRelationShip(*second, engine::Random::shared().rangeInclusive(50, 99), relationshipType::sibling,
                                    relationshipType::sibling);
      }
  }
}

// Gives each NPC a home map and hands every map its list of residents. Slot 0, the player, is left
// out. Static NPCs go to the town that lists them, the others to a random map that suits their
// level and has room.
void NpcManager::npcPositionInit() {
  if (map.empty())
    if (everythingDatabase* central = everythingDatabase::i; central && central->map) map = central->map->map;
  if (map.empty()) {
    engine::Log::error("the NPCs have no map to live on: the world has no maps");
    return;
  }
  const auto mapAt = [this](int index) -> MapObject* {
    if (index < 0 || index >= static_cast<int>(map.size())) return nullptr;
    return map[static_cast<size_t>(index)].get();
  };
  // Only towns that exist as maps are kept, so the search for a static NPC's home can use
  // mapAt(town) without a null check.
  std::vector<std::int32_t> respawn;
  for (std::int32_t town : towns())
    if (mapAt(town)) respawn.push_back(town);
  std::vector<std::vector<std::int32_t>> residents(map.size());

  for (size_t n = 1; n < npcDatabase.size(); ++n) {
    auto* npc = dynamic_cast<NpcStats*>(npcDatabase[n].get());
    if (!npc) continue;
    if (npc->isStaticNpc) {
      const auto home = std::find_if(respawn.begin(), respawn.end(), [&](std::int32_t town) {
        const auto& listed = mapAt(town)->npcAlly;
        return std::find(listed.begin(), listed.end(), npc->index) != listed.end();
      });
      if (home != respawn.end()) npc->currentMap = *home;
      else engine::Log::warning("the static NPC " + npc->characterName + " is listed on no town");
      // Static NPCs are not entered in residents; the room check below accounts for them through
      // staticNpcCount.
      continue;
    }
    std::vector<std::int32_t> candidates;
    for (size_t m = 0; m < map.size(); ++m) {
      const MapObject* where = map[m].get();
      if (!where) continue;
      // The reach is drawn anew for each map, 5 or 10 with equal chance. An NPC of level 12 may
      // thus enter maps up to level 17 or up to level 22.
      const int reach = draw(0, 10) < 5 ? 5 : 10;
      const int limit = isTown(static_cast<int>(m)) ? kTownLimit : kWildLimit;
      // The residents placed so far count too, so earlier NPCs take room from later ones. A wild
      // map with 2 static NPCs and 3 residents is full.
      const int filled = static_cast<int>(residents[m].size()) + where->staticNpcCount;
      if (where->level <= npc->lv + reach && filled < limit) candidates.push_back(static_cast<std::int32_t>(m));
    }
    std::int32_t chosen = -1;
    if (!candidates.empty()) chosen = pickOne(candidates);
    else if (!respawn.empty()) chosen = pickOne(respawn);
    // With neither a suitable map nor a town, the NPC keeps its currentMap and enters no list.
    if (chosen < 0) continue;
    npc->currentMap = chosen;
    residents[static_cast<size_t>(chosen)].push_back(npc->index);
  }
  for (size_t m = 0; m < map.size(); ++m)
    if (map[m]) map[m]->setAllyList(std::move(residents[m]));
}

// Runs at the year's end through the endAyear subscription. Every NPC ages, but those listed on
// the player's current map stay there; the other maps' lists are built anew from empty.
void NpcManager::npcDistribute() {
  const everythingDatabase* central = everythingDatabase::i;
  const MapManager* maps = central ? central->map.get() : nullptr;
  if (map.empty() && maps) map = maps->map;
  const std::shared_ptr<MapObject> here = maps ? maps->getCurrentMap() : nullptr;
  const int current = here ? here->index : -1;
  const auto mapAt = [this](int index) -> MapObject* {
    if (index < 0 || index >= static_cast<int>(map.size())) return nullptr;
    return map[static_cast<size_t>(index)].get();
  };
  const auto limitOf = [](int index) { return isTown(index) ? kTownLimit : kWildLimit; };

  std::vector<std::vector<std::int32_t>> lists(map.size());
  const std::vector<std::int32_t> stayers = here ? here->getAllyList() : std::vector<std::int32_t>{};
  if (mapAt(current)) lists[static_cast<size_t>(current)] = stayers;
  // Maps open to newcomers: not the current one, and not those whose static NPCs alone reach the
  // limit.
  std::vector<int> open;
  for (size_t m = 0; m < map.size(); ++m)
    if (map[m] && static_cast<int>(m) != current && map[m]->staticNpcCount < limitOf(static_cast<int>(m)))
      open.push_back(static_cast<int>(m));

  int aged = 0;
  for (size_t n = 1; n < npcDatabase.size(); ++n) {
    auto* npc = dynamic_cast<NpcStats*>(npcDatabase[n].get());
    if (!npc) continue;
    // Ageing comes before the branches that skip the move, so static NPCs and those who stay grow
    // older as well.
    npc->age += 1;
    npc->talkData.reset();
    ++aged;
    if (npc->isStaticNpc) {
      if (mapAt(npc->currentMap)) {
        auto& list = lists[static_cast<size_t>(npc->currentMap)];
        // The current map's list was copied in above and may already name this NPC, hence the
        // search before adding.
        if (std::find(list.begin(), list.end(), npc->index) == list.end()) list.push_back(npc->index);
      }
      continue;
    }
    // Those who stay are already in the current map's list; going on would enter them a second
    // time.
    if (std::find(stayers.begin(), stayers.end(), npc->index) != stayers.end()) continue;
    std::vector<int> suits;
    for (int m : open) {
      const int reach = drawWhole(0, 9) < 5 ? 5 : 10;
      const MapObject* where = mapAt(m);
      const int filled = where->staticNpcCount + static_cast<int>(lists[static_cast<size_t>(m)].size());
      if (where->level <= npc->lv + reach && filled < limitOf(m)) suits.push_back(m);
    }
    // No open map of its level: the NPC stays where it is.
    const int chosen = suits.empty() ? npc->currentMap
                                     : suits[static_cast<size_t>(drawWhole(0, static_cast<int>(suits.size()) - 1))];
    // The fallback to currentMap may name no existing map; such an NPC is left out of the lists,
    // which have one slot per map.
    if (!mapAt(chosen)) continue;
    lists[static_cast<size_t>(chosen)].push_back(npc->index);
    npc->currentMap = chosen;
  }
  // The new lists are handed over only after everyone is placed, since the room checks read them
  // until then.
  for (size_t m = 0; m < map.size(); ++m)
    if (map[m]) map[m]->setAllyList(std::move(lists[m]));
  engine::Log::info("The year's end: " + std::to_string(aged) + " NPCs are a year older");
}
