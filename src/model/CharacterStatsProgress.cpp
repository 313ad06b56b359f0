// Experience, breakthroughs, free points, buffs, the save record and the cache.
#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "model/CharacterStats.h"
#include "model/centralServices.h"
#include "model/ItemDatabase.h"
#include "toolbox/StaticToolFormulas.h"
#include "toolbox/StaticToolTables.h"
#include "characters/PetStats.h"

// Adds experience and levels up as far as it reaches. It and BreakThrough call each other: the
// surplus is fed back here until it falls below the new lvupexp, a tenth level is next or the cap
// is met. True means this call stopped at a level that waits for a separate BreakThrough.
bool CharacterStats::TakeExp(std::int64_t Rexp) {
  constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
  // Compared by subtraction because exp + Rexp could overflow; such a sum is held at the largest
  // value. A loss larger than exp stops at 0: 50 with -80 gives 0.
  if (Rexp > 0 && exp > most - Rexp) {
    exp = most;
  } else {
    exp = std::max<std::int64_t>(exp + Rexp, 0);
  }
  if (exp < lvupexp) {
    breakthoughable = false;
    return false;
  }
  // Level 8 gives 9 % 10 = 9 and rises at once. Level 9 gives 10 % 10 = 0 and waits, with exp cut
  // back to lvupexp so that nothing above the threshold is kept.
  if ((lv + 1) % 10 != 0) {
    BreakThrough();
    return false;
  }
  exp = lvupexp;
  setBreakThroughWait();
  breakthoughable = true;
  return true;
}

// Raises the level by one. At maxLv it only pins exp to lvupexp and returns without calling
// TakeExp, which ends the mutual calls there.
void CharacterStats::BreakThrough() {
  if (lv + 1 > StaticTool::maxLv) {
    exp = lvupexp;
    return;
  }
  // Read before the level changes, so that the growth of gethp() can be added to currentHp below:
  // with 100 before and 120 after, a currentHp of 50 becomes 70.
  const float healthBefore = gethp();
  breakthoughable = false;
  // Must be taken before setLvupExp replaces the threshold: exp 130 with lvupexp 100 leaves 30 for
  // the new level.
  const std::int64_t surplus = exp - lvupexp;
  lv += 1;
  setLvupExp(lv);
  modifyfreepoint(StaticTool::getFreePointBasedOnNextLevel(lv));
  exp = 0;
  allStats.lvUp(lv, innate);
  currentHp += gethp() - healthBefore;
  TakeExp(surplus);
}

// The argument is ignored and the level is read from lv, so lv must be set before the call.
void CharacterStats::setLvupExp(int) { lvupexp = StaticTool::getLvUpExpBasedOnLevel(lv); }

// Recomputes the flag by the same tenth-level rule as TakeExp. A threshold of 0 does not count as
// reached, or 0 exp would be enough.
void CharacterStats::checkBreakthroughable() {
  breakthoughable = (lv + 1) % 10 == 0 && lvupexp > 0 && exp >= lvupexp;
}

// Adds the chosen values on top of the base values. The first modifier found for a category
// counts, and usedPoint is deducted as given, not summed from the list.
void CharacterStats::saveFreePointStat(const modifierList& m, int usedPoint) {
  constexpr attributeCate order[] = {attributeCate::strength, attributeCate::endurance, attributeCate::speed,
                                     attributeCate::hitpoint, attributeCate::accurate,  attributeCate::spirit};
  for (attributeCate c : order) {
    const auto found = std::find_if(m.begin(), m.end(), [c](const modifierRef& r) { return r && r->cType == c; });
    if (found == m.end()) {
      engine::Log::error("free points without a value for " + std::string(attributeCateName(c)) + "; it stays as it was");
      continue;
    }
    allStats.updateBaseStats(c, allStats.getAttributeBaseValue(c) + (*found)->value);
  }
  freePoint -= usedPoint;
}

void CharacterStats::loadBuff(const std::vector<buffData>& b) {
  const ItemDatabase* items = ItemDatabase::current();
  if (!items) return;
  for (const buffData& record : b) {
    auto item = std::dynamic_pointer_cast<Item>(withSavedIdentity(
        record.thingT, record.subT, record.index, [items](const thingIdentity& id) -> std::shared_ptr<Things> {
          return items->hasTemplate(id) ? items->getItem(id) : nullptr;
        }));
    if (!item) continue;
    item->setDuration(record.remainTime);
    if (auto buff = item->getBuff()) buffList.push_back(buff);
  }
}

void CharacterStats::resetBuff(StatsObject* owner) {
  // A copy, so the loops stay valid if ending or starting a buff changes buffList. All effects end
  // before the first one starts again; without an owner they only end.
  const auto snapshot = buffList;
  for (const auto& b : snapshot)
    if (b) b->endCountDownEffect();
  for (const auto& b : snapshot)
    if (b && owner) b->startCountDownEffect(owner, true);
}

// ---- save record and cache ------------------------------------------------------

namespace {

// The calendar's year, 0 without a calendar.
std::int32_t calendarYear() {
  const centralServices* central = centralServices::current();
  return central ? central->currentYear() : 0;
}

statsData statsRecordOf(allAttributes& set, const sortableList<innateTrait>& traits, bool isStatic) {
  statsData st;
  set.writeBaseValues(st);
  st.year = calendarYear();
  st.isStatic = isStatic;
  for (const auto& t : traits.elements())
    if (t) st.innateL.push_back({t->index, t->accumulate});
  return st;
}

}  // namespace

// Gathers the live character into its cache form, for both ToSaveData and UnloadCache. Traits,
// items and skills that loading could not turn into objects are appended as they were read, so
// saving does not lose them.
CharCache CharacterStats::liveParts() const {
  CharCache parts;
  auto& self = const_cast<CharacterStats&>(*this);
  parts.cacheStats = statsRecordOf(self.allStats, self.innateTraits, isStaticNpc);
  parts.cacheStats.innateL.insert(parts.cacheStats.innateL.end(), unknownTraits.begin(), unknownTraits.end());
  for (const auto& item : inventory.elements())
    if (item) parts.cacheInventory.emplace_back(*item);
  parts.cacheInventory.insert(parts.cacheInventory.end(), unknownItems.begin(), unknownItems.end());
  for (const auto& skill : skillinv.elements())
    if (skill) parts.cacheSkill.emplace_back(*skill);
  parts.cacheSkill.insert(parts.cacheSkill.end(), unknownSkills.begin(), unknownSkills.end());
  for (const auto& pet : petInv.elements())
    if (pet) parts.cachePet.push_back(pet->toPetData());
  for (const auto& b : buffList) {
    const auto* origin = b ? b->item.get() : nullptr;
    const thingIdentity* id = origin ? origin->getIdentity() : nullptr;
    if (!id) continue;
    const auto triple = id->toItemData();
    parts.cacheBuff.push_back({triple[0], triple[1], triple[2], static_cast<std::int32_t>(b->getTimer())});
  }
  return parts;
}

void CharacterStats::ToSaveData(CharacterStatsData& record) {
  record.charName = characterName;
  record.title = title;
  record.currentHp = currentHp;
  record.currentKi = currentKi;
  record.innate = innate;
  record.lv = lv;
  record.exp = exp;
  record.freePoint = freePoint;
  record.gen = gen;
  record.age = age;
  record.rebornKi = rebornKi;
  record.rebornNum = rebornNum;
  record.yearMinus = yearMinus;
  record.justDied = justDied;
  record.stayInMap = stayInMap;
  record.isStaticNpc = isStaticNpc;
  record.currentMap = currentMap;
  record.isNpc = isNpc;
  record.teamIndex = teamIndex;
  record.gold = gold;
  record.ownmerit = ownmerit;
  record.gold1 = gold1;
  record.daoPoint = daoPoint;
  record.index = index;
  record.lvupexp = lvupexp;
  std::copy(currentPos.begin(), currentPos.end(), record.currentPos);
  // This and the next three are shared pointers, so the record refers to the same objects as the
  // character, and changes made to them in place show in both.
  record.relationshipInfo = relationshipInfo;
  record.history = history;
  record.appearance = appearance;
  record.Merit = Merit;
  CharCache parts;
  // The live form, when there is one, is newer than the cache. Otherwise the cache is decoded just
  // for the record, and the character stays unloaded.
  if (cacheLoaded) {
    parts = liveParts();
  } else if (auto decoded = cache.loadCache()) {
    parts = std::move(*decoded);
  }
  record.statsList = std::move(parts.cacheStats);
  record.itemList = std::move(parts.cacheInventory);
  record.atkList = std::move(parts.cacheSkill);
  record.buffData = std::move(parts.cacheBuff);
  record.petData = std::move(parts.cachePet);
}

// Restores the plain fields and keeps the lists packed in the cache; stats, items, skills, buffs
// and pets become live only when LoadCache runs.
void CharacterStats::LoadFromData(const CharacterStatsData& record) {
  characterName = record.charName;
  title = record.title;
  currentHp = record.currentHp;
  currentKi = record.currentKi;
  innate = record.innate;
  lv = record.lv;
  exp = record.exp;
  freePoint = record.freePoint;
  gen = record.gen;
  age = record.age;
  rebornKi = record.rebornKi;
  rebornNum = record.rebornNum;
  yearMinus = record.yearMinus;
  justDied = record.justDied;
  stayInMap = record.stayInMap;
  isStaticNpc = record.isStaticNpc;
  currentMap = record.currentMap;
  isNpc = record.isNpc;
  teamIndex = record.teamIndex;
  gold = record.gold;
  ownmerit = record.ownmerit;
  gold1 = record.gold1;
  daoPoint = record.daoPoint;
  lvupexp = record.lvupexp;
  std::copy(std::begin(record.currentPos), std::end(record.currentPos), currentPos.begin());
  // A missing part is replaced by a default one because other methods, such as findRecordAbout,
  // dereference it without a check.
  relationshipInfo = record.relationshipInfo ? record.relationshipInfo : std::make_shared<std::vector<relationship>>();
  history = record.history ? record.history : std::make_shared<::history>();
  appearance = record.appearance ? record.appearance : std::make_shared<bodyTraits>();
  Merit = record.Merit ? record.Merit : std::make_shared<PlayerMerit>();
  cache = CharCache(record);
  clearLiveForm();
  cacheLoaded = false;
}

// Builds allStats anew, so lv and innate must be set first, and modifiers added earlier are gone.
// LoadCache therefore calls applyLifeModifiers afterwards.
void CharacterStats::loadStatsData(statsData st) {
  allStats = allAttributes(lv, innate, &st, nullptr);
  auto list = std::make_shared<sortableList<innateTrait>::listType>();
  const centralServices* central = centralServices::current();
  unknownTraits.clear();
  for (const innateData& d : st.innateL) {
    // A trait index that names no template is kept as it was read (the lookup logs it).
    std::optional<innateTrait> t = central ? central->getInnate(d.innateIndex) : std::nullopt;
    if (!t) {
      unknownTraits.push_back(d);
      continue;
    }
    t->accumulate = d.accumulate;
    list->push_back(std::make_shared<innateTrait>(std::move(*t)));
  }
  innateTraits = sortableList<innateTrait>(list);
}

void CharacterStats::applyLifeModifiers() {
  rebornModifier.clear();
  if (rebornKi > 0) {
    const float b = StaticTool::GetRebornBuffFromInKi(rebornKi) / 100.0f;
    const modifierSource source = modifierSource::tag(StaticTool::rebornKiSourceName);
    rebornModifier.push_back(makeModifier(b, attributeCate::atk, modifierType::per, source));
    rebornModifier.push_back(makeModifier(b, attributeCate::atk, modifierType::per, source));
    allStats.addListModifier(rebornModifier);
  }
  const auto traits = innateTraits.sortedList();
  for (const auto& t : *traits)
    if (t) allStats.addListModifier(t->getFinalTraitModifier());
}

void CharacterStats::initStats() {
  // A live character (made by INIT, or loaded already) keeps its live form.
  if (cacheLoaded) return;
  LoadCache();
}

// Turns the cache into live objects, once. Order matters: loadSkill equips skills, and passive
// ones add modifiers to allStats, which loadStatsData would otherwise overwrite. cacheLoaded is
// set last, and a cache that cannot be decoded gives false and leaves the character unloaded.
bool CharacterStats::LoadCache() {
  if (cacheLoaded) return true;
  std::optional<CharCache> decoded = cache.loadCache();
  if (!decoded) return false;
  loadStatsData(decoded->cacheStats);
  applyLifeModifiers();
  clearLiveForm();
  loadInventory(&decoded->cacheInventory);
  loadSkill(decoded->cacheSkill);
  loadBuff(decoded->cacheBuff);
  loadPetInv(decoded->cachePet);
  setLvupExp(lv);
  cacheLoaded = true;
  return true;
}

void CharacterStats::UnloadCache() {
  if (!cacheLoaded) return;
  // The live objects must be packed before the live form is cleared, or their changes would not
  // reach the cache.
  CharCache parts = liveParts();
  cache.ToCache(std::move(parts.cacheStats), std::move(parts.cacheInventory), std::move(parts.cacheSkill),
                std::move(parts.cachePet), std::move(parts.cacheBuff));
  clearLiveForm();
  cacheLoaded = false;
}
