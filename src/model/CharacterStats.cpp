// Identity, creation and life of a character.
#include "model/CharacterStats.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "model/centralServices.h"
#include "model/ItemDatabase.h"
#include "skills/atk.h"
#include "skills/oneSkill.h"
#include "toolbox/StaticToolFormulas.h"
#include "skills/atk.h"
#include "characters/PetStats.h"

namespace {

// The upper bound counts as exclusive throughout this source: pickOne passes size() as `b` and
// indexes with the result, so draw(0, 5) stands for 0 to 4.
int draw(int a, int b) { return engine::Random::shared().range(a, b); }

template <class T>
std::shared_ptr<T> pickOne(const std::vector<std::shared_ptr<T>>& from) {
  // An empty list gives null, which callers must test; it also keeps the draw from running on an
  // empty range.
  if (from.empty()) return nullptr;
  return from[static_cast<size_t>(draw(0, static_cast<int>(from.size())))];
}

// The start gold of an NPC of level lv: lv cubed times 100 in single
// precision, times one more for every two realms.
std::int64_t npcStartGold(int lv) {
  const float level = static_cast<float>(lv);
  const auto p = static_cast<std::int64_t>(std::nearbyint(level * level * level * 100.0f));
  // Integer division raises the factor in steps of 20 levels. Level 25 gives 25 * 25 * 25 * 100 =
  // 1562500, times 2 * 1 + 1 = 3, so 4687500; below level 20 the factor is 1.
  return p * (2 * (lv / 20) + 1);
}

// A copy of the first level of a skill definition, or none.
std::shared_ptr<atk> firstLevelCopy(const std::shared_ptr<oneSkill>& definition) {
  // The emptiness test has to come before front(), which is undefined on an empty vector. The
  // result is a clone because INIT sets `equiped` on it, and that mark belongs to one character,
  // not to the definition.
  if (!definition || definition->skillOnLevel.empty() || !definition->skillOnLevel.front()) return nullptr;
  return definition->skillOnLevel.front()->clone();
}

bool isMale(int gender) { return gender != 0; }

}  // namespace

CharacterStats::CharacterStats() = default;

void CharacterStats::setBasic(const playerInitData& i) {
  characterName = i.characterName;
  *appearance = i.clothIndex;
}

void CharacterStats::setApearance(const CharacterStatsData* a) {
  if (!a) return;
  characterName = a->charName;
  lv = a->lv;
  title = a->title;
  // Name, level and title are overwritten in any case, but a record without an appearance leaves
  // the present one as it is.
  if (a->appearance) *appearance = *a->appearance;
}

engine::SpriteSheet CharacterStats::getHeadSprite() const {
  return centralServices::getHead(isMale(appearance->gender));
}

engine::SpriteSheet CharacterStats::getFace(int type) const {
  const int part = type == 0 ? appearance->eyes : (type == 1 ? appearance->hair : appearance->acces);
  return centralServices::getFace(part, isMale(appearance->gender), type);
}

void CharacterStats::addInnate(const innateTrait& t, std::vector<innateTrait>& result) {
  for (innateTrait& held : result) {
    if (held.index != t.index) continue;
    // A repeat raises the count by exactly one, whatever `t.accumulate` holds. Adding indexes 4,
    // 7, 4 to an empty list leaves two entries, with the count of 4 one higher than it came.
    held.accumulate += 1;
    return;
  }
  result.push_back(t);
}

void CharacterStats::createNewChar(const playerInitData& playerInit) {
  std::vector<innateTrait> traits;
  // Merging happens for a reborn character; otherwise the traits are taken over as given, so
  // repeated indexes stay separate entries.
  if (playerInit.reborn) {
    for (const innateTrait& t : playerInit.finalInnate) addInnate(t, traits);
  } else {
    traits = playerInit.finalInnate;
  }
  auto list = std::make_shared<sortableList<innateTrait>::listType>();
  for (innateTrait& t : traits) list->push_back(std::make_shared<innateTrait>(std::move(t)));
  innateTraits = sortableList<innateTrait>(list);
  innate = playerInit.innate;
}

void CharacterStats::INIT(playerInitData* pI) {
  const centralServices* central = centralServices::current();
  // Leaving here, before the first assignment, keeps the character unchanged when there is no
  // central object.
  if (!central) return;
  cacheLoaded = true;
  cache = CharCache();
  yearMinus = 0;
  justDied = false;
  stayInMap = isStaticNpc;
  petInv = sortableList<PetStats>();
  equipedPet = {};

  const bool aboveItemLevels = lv > StaticTool::maxItemLv;
  const bool player = index == 0;
  // The player starts at level 1. An NPC gets a level from the lower half of its realm: `gen` 2
  // gives 41 to 49.
  lv = player ? 1 : gen * 20 + draw(1, 10);

  // A fresh object replaces the old history instead of clearing it, so another holder of the old
  // pointer keeps the old entries.
  history = std::make_shared<::history>();
  history->init();

  // Declared outside the branch because `pI` may point at it until allAttributes has run further
  // down.
  playerInitData drawn;
  if (!pI) {
    pI = &drawn;
    drawn.innate = draw(0, 5);
    drawn.resetInitData();
    bodyTraits look;
    // The gender already set on the character is kept, and the rest of the look is drawn. It later
    // decides which armor and pants fit.
    look.gender = appearance->gender;
    look.eyes = draw(0, 5);
    look.hair = draw(0, 5);
    look.acces = draw(0, 5);
    drawn.setBasis(characterName, look);
    for (size_t n = 0; n < 3 && n < drawn.innateRandomFive.size(); ++n) drawn.finalInnate.push_back(drawn.innateRandomFive[n]);
    // This adds to the gold already held, and it needs the new level assigned above. A character
    // built from given creation data gets no gold here.
    takeGold(npcStartGold(lv));
  }
  createNewChar(*pI);
  setBasic(*pI);
  // createNewChar must have run first, since it sets the `innate` read here and the traits whose
  // modifiers are added next. Building the set anew also drops modifiers of gear worn before,
  // which clearLiveForm would not remove.
  allStats = allAttributes(lv, innate, nullptr, pI);
  // The rebirth bonus and the traits count from the start, as they do after
  // every load of the cache.
  applyLifeModifiers();
  freePoint = StaticTool::getFreePointUpToThisLevel(lv);
  exp = 0;

  // Has to precede the first Add and Equip below, or the starting gear and skills would be wiped
  // again.
  clearLiveForm();
  cacheLoaded = true;

  const auto meleeDefinition = central->getOneSkill(0);
  std::shared_ptr<atk> melee = firstLevelCopy(meleeDefinition);
  // The cast of a null pointer gives null, so a missing definition and one of another kind both
  // end up here. Creation goes on after the warning.
  if (!player && !std::dynamic_pointer_cast<basicMeleeAtk>(melee)) engine::Log::warning("INIT WITHOUT MELEE SKILL");
  if (melee) {
    Add(melee, false);
    melee->equiped = true;
  }
  if (!player) {
    if (std::shared_ptr<atk> ranged = firstLevelCopy(central->getOneSkill(3))) {
      ranged->equiped = true;
      Add(ranged, false);
    }
  }

  const int billFactor = player ? 2 : 50;
  if (const ItemDatabase* items = ItemDatabase::current()) {
    thingList band;
    for (const auto& t : items->equipmentFac.getDatabase()) {
      if (!t) continue;
      // The usual band covers 40 levels up to the character's own: at level 45 it takes required
      // levels 6 to 45.
      const bool inBand = aboveItemLevels ? t->reqlv == StaticTool::maxItemLv : (t->reqlv <= lv && t->reqlv > lv - 40);
      if (inBand) band.push_back(t);
    }
    // The extra pieces start at level 16. An NPC of `gen` 0 has at most level 9 and goes without,
    // while `gen` 1 starts at 21 and qualifies.
    giveRandomEquipment(band, isMale(appearance->gender), lv >= 16);
  }
  // Level 45 asks for 3 active and 4 passive skills; level 1 asks for 1 active and 0 passive, and
  // giveRandomSkills returns at once on 0.
  giveRandomSkills(0, std::min(lv / 20 + 1, 4));
  giveRandomSkills(1, std::min(2 * (lv / 20), 8));
  giveBillsAndFood(billFactor);
}

void CharacterStats::giveRandomEquipment(const thingList& band, bool male, bool withRings) {
  const bool player = index == 0;
  const auto pickPiece = [&](equipmentType type, bool byGender, int rank) -> std::shared_ptr<Equipment> {
    std::vector<std::shared_ptr<Things>> candidates;
    for (const auto& t : band) {
      const auto* piece = dynamic_cast<const Equipment*>(t.get());
      // The rank must match exactly, with no fallback to a lower one, so a slot can stay empty
      // when the band has no such piece.
      if (!piece || !piece->identity || piece->identity->iType() != type || piece->rank != rank) continue;
      if (byGender) {
        // The static casts rely on the type test above, and `byGender` may be passed for Armor and
        // Pants alone; another type would be cast to Pants wrongly.
        const int gender = type == equipmentType::Armor ? static_cast<const Armor*>(piece)->gender
                                                        : static_cast<const Pants*>(piece)->gender;
        if (isMale(gender) != male) continue;
      }
      candidates.push_back(t);
    }
    const auto chosen = pickOne(candidates);
    if (!chosen) return nullptr;
    // The piece is cloned before its attributes are rolled, so the roll lands on the character's
    // copy and not on the database entry.
    auto copy = std::dynamic_pointer_cast<Equipment>(chosen->cloneObject());
    if (copy) copy->setRandomAttributes(0);
    return copy;
  };
  // Each call draws again, so the pieces of one NPC can differ in rank, from 0 to 2. The player
  // and levels under the threshold get rank 0.
  const auto rankFor = [&](int fromLevel) { return (player || lv < fromLevel) ? 0 : draw(0, 3); };

  std::vector<std::shared_ptr<Equipment>> worn;
  const auto weapon = pickPiece(equipmentType::Weapon, false, rankFor(21));
  if (!weapon) engine::Log::warning("[NULL EQUIPMENT]");
  worn.push_back(weapon);
  worn.push_back(pickPiece(equipmentType::Armor, true, rankFor(21)));
  worn.push_back(pickPiece(equipmentType::Pants, true, rankFor(21)));
  if (withRings)
    for (equipmentType type : {equipmentType::Ring, equipmentType::Glove, equipmentType::Boot})
      worn.push_back(pickPiece(type, false, rankFor(21)));
  for (const auto& piece : worn)
    if (piece) Add(std::shared_ptr<Things>(piece), false);
  // Add puts equipment into the inventory as the same object, so the pieces worn here are the ones
  // listed there. The 0 has no effect: Equip derives the slot from the type.
  for (const auto& piece : worn)
    if (piece) Equip(piece, 0);
}

void CharacterStats::giveRandomSkills(int kind, int count) {
  const centralServices* central = centralServices::current();
  if (!central || count <= 0) return;
  std::vector<std::shared_ptr<oneSkill>> candidates;
  for (const auto& definition : central->skillDefinitions()) {
    if (!definition || definition->lvReq > lv || definition->skillOnLevel.empty()) continue;
    // A null first level passes both casts as null, so it fits neither kind and the definition
    // drops out.
    const atk* first = definition->skillOnLevel.front().get();
    // A pet's own shot is no skill a character can use.
    if (dynamic_cast<const petDefaultSkill*>(first)) continue;
    const bool fits = kind == 0 ? dynamic_cast<const activeSkill*>(first) != nullptr
                                : dynamic_cast<const passiveSkill*>(first) != nullptr;
    if (fits) candidates.push_back(definition);
  }
  // A random order; the first `count` are taken.
  for (int n = static_cast<int>(candidates.size()) - 1; n > 0; --n)
    std::swap(candidates[static_cast<size_t>(n)], candidates[static_cast<size_t>(draw(0, n + 1))]);
  for (int n = 0; n < count && n < static_cast<int>(candidates.size()); ++n) {
    const auto& levels = candidates[static_cast<size_t>(n)]->skillOnLevel;
    // The level is drawn from the whole list, not just the first. A null entry uses up its turn
    // without a replacement.
    const auto& level = levels[static_cast<size_t>(draw(0, static_cast<int>(levels.size())))];
    if (!level) continue;
    std::shared_ptr<atk> copy = level->clone();
    if (Add(copy, false)) Equip(copy, -1);
  }
}

void CharacterStats::giveBillsAndFood(int factor) {
  const ItemDatabase* items = ItemDatabase::current();
  if (!items) return;
  // Unlike the equipment band there is no lower limit, so low-level goods stay possible for high
  // levels. A null list gives an empty result.
  const auto ofLevel = [&](const thingList* list) {
    thingList found;
    if (list)
      for (const auto& t : *list)
        if (t && t->reqlv <= lv) found.push_back(t);
    return found;
  };
  const thingList bills = ofLevel(items->consumableFac.getDatabaseOfType(consumableType::bill));
  const auto billsOf = [&](billType type) {
    thingList found;
    for (const auto& t : bills)
      if (const auto* b = dynamic_cast<const bill*>(t.get()); b && b->billT == type) found.push_back(t);
    return found;
  };
  const auto giveBills = [&](billType type, int times, int lowest) {
    const thingList ofType = billsOf(type);
    for (int n = 0; n < times; ++n) {
      const auto chosen = pickOne(ofType);
      // The list does not change between rounds, so an empty one ends the loop for good.
      if (!chosen) return;
      auto copy = chosen->cloneObject();
      const int a = 4 - copy->rank;
      // Lower ranks come in larger numbers. For an hp bill of rank 0, `a` is 4; with factor 2 the
      // inner draw gives 1 to 7, the limit becomes 4 to 28, and the amount is at most 27. It must
      // be set before Add, which sums amounts when the same bill is drawn twice.
      copy->amount = draw(lowest, draw(1, a * factor) * a);
      Add(copy, false);
    }
  };
  giveBills(billType::hp, draw(1, 5), 1);
  giveBills(billType::ki, draw(1, 4), 100);

  const thingList foods = ofLevel(items->consumableFac.getDatabaseOfType(consumableType::food));
  // The player gets ten rounds, an NPC one or two; repeats of a food go onto one stack.
  const int foodDraws = index == 0 ? 10 : draw(1, 3);
  for (int n = 0; n < foodDraws; ++n) {
    const auto chosen = pickOne(foods);
    if (!chosen) break;
    auto copy = chosen->cloneObject();
    const int a = 4 - copy->rank;
    copy->amount = draw(1, draw(1, a) * a);
    Add(copy, false);
  }
}

std::int64_t CharacterStats::getMaxAge(int assignlv) const {
  return StaticTool::getAgeLimit(assignlv == -1 ? lv : assignlv) - yearMinus;
}

void CharacterStats::killedEnemy(StatsObject*) {}

// A negative `g` spends merit. The total stops at 0 and the shortfall is dropped: 30 held and -50
// taken leaves 0, so a caller that must not overspend has to check first.
void CharacterStats::takeMerit(std::int64_t g) { ownmerit = std::max<std::int64_t>(ownmerit + g, 0); }

// The slots are emptied without Unequip, so modifiers of worn gear stay in `allStats`; a caller
// has to rebuild that set, as INIT does. Records kept for unknown things and skills go too.
void CharacterStats::clearLiveForm() {
  unknownItems.clear();
  unknownSkills.clear();
  equipment = {};
  inventory = sortableList<Things>();
  // The list is given its full number of empty slots, not cleared to size zero, so slot indexes
  // stay valid.
  equipedactiveskill.assign(StaticTool::equipedActiveSkillNum, nullptr);
  equipedpassiveskill = {};
  equipednormalatk = {};
  equipedItem = {};
  skillinv = sortableList<atk>();
  petInv = sortableList<PetStats>();
  equipedPet = {};
  buffList.clear();
}
