/*
 * Makes, restores, levels and saves a pet. A caught enemy comes in through initPetFromEnemy and a
 * saved record through INIT, which the first path also runs; toPetData writes the record back.
 * Attributes are rebuilt from level and innate, so free points are spent only after a rebuild.
 * Skills live in skillinv, with the equipped ones also in equipedactiveskill, and Add, Equip and
 * Unequip keep both in step with the skill's own equiped flag. Experience enters through TakeExp,
 * which calls BreakThrough, which hands the remainder back to TakeExp until it no longer fills a
 * level.
 */
#include "characters/PetStats.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <string>

#include "characters/EnemyDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/everythingDatabase.h"
#include "model/PetNet.h"
#include "model/enemyData.h"
#include "model/textLookup.h"
#include "skills/atk.h"
#include "skills/oneSkill.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolFormulas.h"
#include "toolbox/StaticToolHelpers.h"
#include "toolbox/UIObjectPool.h"

namespace {

// The only definition type that petSkillCandidates offers and Equip accepts.
constexpr int kActiveKind = 0;

std::shared_ptr<oneSkill> definitionOf(int index) {
  const everythingDatabase* central = everythingDatabase::i;
  return central ? central->getOneSkill(index) : nullptr;
}

// The skill's index is used as a position in skillDatabase, so it is checked against both ends
// first; a bad one gives null, like an absent database.
std::shared_ptr<oneSkill> definitionOf(const atk& skill) {
  const everythingDatabase* central = everythingDatabase::i;
  if (!central) return nullptr;
  const auto& all = central->skillDatabase;
  if (skill.index < 0 || skill.index >= static_cast<int>(all.size())) return nullptr;
  return all[static_cast<size_t>(skill.index)];
}

// The level requirement of the skill's definition (the skill's own copy when
// there is no definition).
int lvReqOf(const atk& skill) {
  const auto definition = definitionOf(skill);
  return definition ? definition->lvReq : skill.lvReq;
}

// A fresh copy of the definition's level, or none.
std::shared_ptr<atk> instanceOf(const oneSkill& definition, int level) {
  // Cloned because Equip and setOwner write into the skill, and the definition's own object serves
  // as the pattern for further copies.
  const std::shared_ptr<atk> templ = definition.getAtkByLv(level);
  return templ ? templ->clone() : nullptr;
}

// Skills with equal requirements keep their order. The entries must not be null, as the comparison
// dereferences them.
void sortByLvReq(std::vector<std::shared_ptr<atk>>& skills) {
  std::stable_sort(skills.begin(), skills.end(),
                   [](const std::shared_ptr<atk>& a, const std::shared_ptr<atk>& b) { return lvReqOf(*a) < lvReqOf(*b); });
}

// The result goes to autoDistribute, where 1 puts endurance first and 0 strength.
int drawType() { return engine::Random::shared().rangeInclusive(0, 1); }

template <class Slots>
int firstEmpty(const Slots& slots) {
  for (size_t n = 0; n < slots.size(); ++n)
    if (!slots[n]) return static_cast<int>(n);
  return -1;
}

// Without a pool the line is dropped silently, so levelling works with no UI present.
void floatCentre(const std::string& line) {
  if (UIObjectPool::sharedI) UIObjectPool::sharedI->addUILine(line, engine::Vec3{}, "none");
}

}  // namespace

// ---- the kind --------------------------------------------------------------------

const enemyData* PetStats::kindOf(int kind) {
  // The result points into the table's own storage: the caller does not own it, and it must not
  // outlive the table's entries. Null stands for no table or a kind outside it.
  const EnemyDatabase* table = EnemyDatabase::current();
  if (!table || kind < 0 || kind >= static_cast<int>(table->database.size())) return nullptr;
  return &table->database[static_cast<size_t>(kind)];
}

bool PetStats::isKnownKind(int kind) {
  const EnemyDatabase* table = EnemyDatabase::current();
  // With no table there is nothing to check against, so any number passes, although kindOf returns
  // null for it.
  return !table || kindOf(kind) != nullptr;
}

std::vector<std::shared_ptr<oneSkill>> PetStats::petSkillCandidates() {
  std::vector<std::shared_ptr<oneSkill>> found;
  if (const everythingDatabase* central = everythingDatabase::i)
    for (const auto& definition : central->skillDatabase)
      if (definition && definition->type == kActiveKind && definition->petable) found.push_back(definition);
  return found;
}

// ---- making a pet ------------------------------------------------------------------

void PetStats::initPetFromEnemy(const EnemyStats& enemy, const PetNet& net) {
  index = enemy.index;
  // Clamped before use, since the free points, the experience threshold and the attributes are all
  // derived from the level.
  lv = std::clamp(enemy.lv, 1, StaticTool::maxLv);
  freePoint = StaticTool::getFreePointUpToThisLevel(lv);
  innate = engine::Random::shared().rangeInclusive(0, net.GetMaxInnate());
  setLvupExp(lv);
  // Needs innate, which sets how many requirement steps are drawn.
  initPetSkill();
  INIT(nullptr);
  // Has to follow INIT, which replaces allStats and would wipe the points given out here.
  autoDistribute(drawType());
  // One skill point for each full ten levels, without messages: level 37 gives 3, level 9 none.
  if (lv >= 10) distributeSkillPoint(lv / 10, false);
}

void PetStats::initPetSkill() {
  skillinv = sortableList<atk>();
  equipedactiveskill.assign(kSkillSlots, nullptr);
  const auto candidates = petSkillCandidates();
  std::vector<std::shared_ptr<oneSkill>> chosen;
  // One random skill is drawn for each step from 1 to innate whose requirement is exactly that
  // multiple of kLvReqStep. With innate at 3 that makes up to three skills besides the default; a
  // step with no fitting candidate is skipped.
  for (int k = 1; k <= innate; ++k) {
    std::vector<std::shared_ptr<oneSkill>> fitting;
    for (const auto& definition : candidates)
      if (definition->lvReq == kLvReqStep * k) fitting.push_back(definition);
    if (fitting.empty()) continue;
    chosen.push_back(fitting[static_cast<size_t>(engine::Random::shared().range(0, static_cast<int>(fitting.size())))]);
  }
  if (auto bite = definitionOf(kDefaultSkill)) chosen.push_back(bite);
  // Sorted before equipping, because Equip with -1 takes the first empty slot, so low requirements
  // come to the front slots.
  std::stable_sort(chosen.begin(), chosen.end(),
                   [](const std::shared_ptr<oneSkill>& a, const std::shared_ptr<oneSkill>& b) { return a->lvReq < b->lvReq; });
  for (const auto& definition : chosen) {
    std::shared_ptr<atk> skill = instanceOf(*definition, 0);
    if (!skill || !Add(skill, false)) continue;
    Equip(skill, -1);
  }
}

void PetStats::INIT(const petData* data) {
  if (data) {
    characterName = data->petName;
    lv = data->lv;
    // The saved level is logged first and clamped after, so the message shows the bad value as
    // well as the one used.
    if (lv < 1 || lv > StaticTool::maxLv) {
      engine::Log::error("pet \"" + data->petName + "\" of kind " + std::to_string(data->petIndex) +
                         " was saved at level " + std::to_string(lv) + "; it is held at " +
                         std::to_string(std::clamp(lv, 1, StaticTool::maxLv)));
      lv = std::clamp(lv, 1, StaticTool::maxLv);
    }
    innate = std::max(0, data->innate);
    equiped = data->equiped;
    isDied = data->isDied;
    index = data->petIndex;
    // The old skills have to go before loading: Add refuses a skill already held at the same or a
    // higher proficiency.
    skillinv = sortableList<atk>();
    equipedactiveskill.assign(kSkillSlots, nullptr);
    allStats = allAttributes(lv, innate, data);
    std::vector<atkData> saved = data->atkData;
    // Records of equal level keep their saved order. The place in this list matters, as loadSkill
    // uses it as the slot number.
    std::stable_sort(saved.begin(), saved.end(), [](const atkData& a, const atkData& b) { return a.level < b.level; });
    // fixLoadSkill adds skills only if it found a gap; when it returns false the inventory is
    // still empty and loadSkill fills it. Its removal of records with index 0 holds in both cases.
    if (!fixLoadSkill(saved)) loadSkill(saved);
    exp = data->exp;
  } else {
    exp = 0;
    allStats = allAttributes(lv, innate, nullptr);
  }
  buffList.clear();
  setLvupExp(lv);
  const enemyData* kind = kindOf(index);
  // An unknown kind gets the default control data instead of stopping the load.
  controlData = kind ? kind->petControl : PetControlData();
  currentHp = gethp();
  currentKi = getki();
}

// ---- saved skills --------------------------------------------------------------------

bool PetStats::fixLoadSkill(std::vector<atkData>& list) {
  std::erase_if(list, [](const atkData& d) { return d.index == 0; });
  std::vector<std::shared_ptr<atk>> kept;
  for (const atkData& record : list) {
    std::shared_ptr<atk> skill = record.toOb();
    if (!skill) continue;
    const int req = lvReqOf(*skill);
    // One skill is kept for each level requirement, and the first record in the list wins.
    if (std::any_of(kept.begin(), kept.end(), [req](const auto& k) { return lvReqOf(*k) == req; })) continue;
    kept.push_back(std::move(skill));
  }
  sortByLvReq(kept);
  const auto candidates = petSkillCandidates();
  bool repaired = false;
  // A complete pet has a skill at requirement 0 and at each step up to innate. With innate at 2
  // and skills at steps 0 and 2, only step 1 is filled: a random candidate of that requirement at
  // kRepairLevel. Step 0 gets the default skill instead of a drawn one.
  for (int req = 0; req <= kLvReqStep * innate; req += kLvReqStep) {
    if (std::any_of(kept.begin(), kept.end(), [req](const auto& k) { return lvReqOf(*k) == req; })) continue;
    // Set even if no filler is found below, so the list is then loaded here and not by loadSkill.
    repaired = true;
    std::shared_ptr<oneSkill> filler;
    if (req == 0) {
      filler = definitionOf(kDefaultSkill);
    } else {
      std::vector<std::shared_ptr<oneSkill>> fitting;
      for (const auto& definition : candidates)
        if (definition->lvReq == req) fitting.push_back(definition);
      if (!fitting.empty())
        filler = fitting[static_cast<size_t>(engine::Random::shared().range(0, static_cast<int>(fitting.size())))];
    }
    if (!filler) continue;
    if (std::shared_ptr<atk> skill = instanceOf(*filler, kRepairLevel)) {
      engine::Log::warning("pet \"" + characterName + "\" had no skill of level " + std::to_string(req) + "; given " +
                           filler->skillName);
      kept.push_back(std::move(skill));
    }
  }
  if (!repaired) return false;
  sortByLvReq(kept);
  for (size_t n = 0; n < kept.size(); ++n) {
    if (!Add(kept[n], false)) continue;
    // The slot is the place after sorting, and the saved equiped flags play no part. Skills beyond
    // the last slot stay in the inventory unequipped.
    if (n < equipedactiveskill.size()) Equip(kept[n], static_cast<int>(n));
  }
  return true;
}

void PetStats::loadSkill(const std::vector<atkData>& list) {
  for (size_t n = 0; n < list.size(); ++n) {
    std::shared_ptr<atk> skill = list[n].toOb();
    if (!skill || !Add(skill, false)) continue;
    const bool wasEquipped = list[n].equiped;
    // Cleared so that only a successful Equip sets it again; a skill that Equip refuses must not
    // count as equipped.
    skill->equiped = false;
    // The place in the list becomes the slot. With 4 slots, an equipped record at place 5 passes
    // -1 and lets Equip choose.
    if (wasEquipped) Equip(skill, n < equipedactiveskill.size() ? static_cast<int>(n) : -1);
  }
}

engine::AsyncOperation<std::string> PetStats::getName() const {
  // The pet's own name wins over the translated name of its kind, and an unknown kind gives an
  // empty string. The fixed results are wrapped as finished operations, so callers handle all
  // three cases alike.
  if (!characterName.empty()) {
    engine::AsyncOperation<std::string> named;
    named.complete(characterName);
    return named;
  }
  const enemyData* kind = kindOf(index);
  if (kind) return lookupText("enemy", kind->enemyName);
  engine::AsyncOperation<std::string> unnamed;
  unnamed.complete(std::string());
  return unnamed;
}

// ---- skills --------------------------------------------------------------------------

std::shared_ptr<atk> PetStats::Add(std::shared_ptr<atk> skill, bool) {
  // At most one skill is held for each index, and a newcomer has to be more proficient: against a
  // held 2, another 2 is refused with null and a 3 replaces it. Callers must check the result
  // before equipping.
  if (!skill) return nullptr;
  const auto& held = skillinv.elements();
  const auto same = std::find_if(held.begin(), held.end(), [&](const auto& h) { return h && h->index == skill->index; });
  if (same != held.end()) {
    // Copied out of the list because the iterator can't be relied on once Remove has changed it,
    // and the copy keeps the skill alive through Unequip.
    const std::shared_ptr<atk> replaced = *same;
    if (replaced->proficient >= skill->proficient) {
      engine::Log::warning("FAILED ADDED SKILL");
      return nullptr;
    }
    Unequip(replaced, -1);
    skillinv.Remove(replaced);
  }
  skillinv.Add(skill);
  return skill;
}

void PetStats::Equip(std::shared_ptr<atk> skill, int slot) {
  if (!skill) return;
  const auto definition = definitionOf(*skill);
  // Skills that can't be equipped are left as they are without an error; they simply stay in the
  // inventory.
  if (definition && definition->type != kActiveKind) return;
  auto active = std::dynamic_pointer_cast<activeSkill>(skill);
  if (!active) return;
  const int slots = static_cast<int>(equipedactiveskill.size());
  // A slot outside the range is treated like -1, a request to choose one.
  if (slot < -1 || slot >= slots) slot = -1;
  if (slot == -1) {
    // When the slot is chosen here, an ultimate takes the place of one already equipped, even if
    // other slots are empty. Any other skill takes the first empty slot, and slot 0 gives way when
    // all are full.
    if (active->isUltimate())
      for (int n = 0; n < slots && slot == -1; ++n)
        if (equipedactiveskill[static_cast<size_t>(n)] && equipedactiveskill[static_cast<size_t>(n)]->isUltimate())
          slot = n;
    if (slot == -1) slot = firstEmpty(equipedactiveskill);
    if (slot == -1) slot = 0;
  }
  // The skill in the way is unequipped first, so that its flag is cleared and a running sequence
  // ends.
  if (auto held = equipedactiveskill[static_cast<size_t>(slot)]; held && held != active) Unequip(held, slot);
  equipedactiveskill[static_cast<size_t>(slot)] = active;
  active->equipedSlot = slot;
  active->equiped = true;
  skillinv.setDirty();
}

void PetStats::Unequip(std::shared_ptr<atk> skill, int) {
  if (!skill) return;
  engine::Log::info(">>>FEE");
  skill->equiped = false;
  // A running sequence is ended while the skill is still in its slot.
  if (auto* running = dynamic_cast<sequenceSkill*>(skill.get()); running && running->activating) running->endSkill();
  // Every slot holding this object is emptied, so the unnamed slot argument isn't needed. The
  // skill stays in skillinv.
  for (auto& held : equipedactiveskill)
    if (held && held.get() == skill.get()) held.reset();
  skillinv.setDirty();
}

std::pair<std::shared_ptr<atk>, int> PetStats::UpgradeSkill(std::shared_ptr<atk> skill, bool display) {
  if (!skill) return {nullptr, -1};
  // Slot and owner are noted before the old skill is taken out, as Unequip empties the slot that
  // the new one has to return to.
  int slot = -1;
  for (size_t n = 0; n < equipedactiveskill.size(); ++n)
    if (equipedactiveskill[n] && equipedactiveskill[n].get() == skill.get()) slot = static_cast<int>(n);
  parentController2D* owner = skill->getOwner();
  const auto definition = definitionOf(*skill);
  std::shared_ptr<atk> next = definition ? instanceOf(*definition, skill->proficient + 1) : nullptr;
  // With no definition or no higher level the same skill comes back unchanged, which is how
  // distributeSkillPoint notices that nothing happened.
  if (!next) return {skill, slot};
  Unequip(skill, slot);
  skillinv.Remove(skill);
  if (owner) next->setOwner(*owner);
  Add(next, false);
  Equip(next, slot);
  if (display) {
    const int req = definition->lvReq;
    const int pro = next->proficient;
    whenAllTexts({lookupText("skill", next->skillName), lookupText("stat", "skillpro" + std::to_string(pro))})
        .onCompleted([req, pro](const auto& names) {
          const auto& w = names.result();
          const engine::TextArguments args = {
              {"skill", StaticTool::coloring(w[0], StaticTool::getStringLvColor(req))},
              {"pro", StaticTool::coloring(w[1], StaticTool::getStringRankColor(pro))}};
          lookupText("UI", "skillimproved", &args).onCompleted([](const auto& line) { floatCentre(line.result()); });
        });
  }
  return {next, slot};
}

void PetStats::distributeSkillPoint(int points, bool show) {
  for (size_t n = 0; n < equipedactiveskill.size() && points > 0; ++n) {
    // One slot is raised as far as it goes before the next gets a point: with 3 points and two
    // levels left in slot 0, the third goes to slot 1. The slot is read afresh each time because
    // UpgradeSkill puts a new object there.
    while (points > 0 && equipedactiveskill[n] && equipedactiveskill[n]->islvupable()) {
      const auto before = equipedactiveskill[n];
      UpgradeSkill(before, show);
      --points;
      // An upgrade that changed nothing ends this slot, so the remaining points aren't spent on
      // it.
      if (equipedactiveskill[n] == before) break;
    }
  }
}

// ---- free points ------------------------------------------------------------------------

void PetStats::autoDistribute(int type) {
  const int points = freePoint;
  std::vector<float> shares = StaticTool::GenerateRandomFloats(6);
  // The largest share comes first and so goes to the first attribute in order: endurance for type
  // 1, strength otherwise.
  std::sort(shares.begin(), shares.end(), std::greater<float>());
  const attributeCate first = type == 1 ? attributeCate::endurance : attributeCate::strength;
  const attributeCate second = type == 1 ? attributeCate::strength : attributeCate::endurance;
  const attributeCate order[] = {first, second, attributeCate::spirit, attributeCate::speed, attributeCate::hitpoint,
                                 attributeCate::accurate};
  for (size_t n = 0; n < shares.size() && n < std::size(order); ++n) {
    // Each share is rounded up on its own: 0.25 of 10 points is 2.5 and gives 3.
    const float given = std::ceil(shares[n] * static_cast<float>(points));
    if (given <= 0.0f) continue;
    allStats.updateBaseStats(order[n], allStats.getAttributeBaseValue(order[n]) + given);
  }
  freePoint = 0;
}

// ---- experience and levels -----------------------------------------------------------------

void PetStats::setLvupExp(int level) { lvupexp = StaticTool::getLvUpExpBasedOnLevel(level) * 5; }

bool PetStats::TakeExp(std::int64_t n) {
  // A negative amount is refused before it can lower exp. The result is false on every path, so it
  // says nothing about a level gained.
  if (n < 0) {
    engine::Log::warning("??????????????????????? " + std::to_string(n));
    return false;
  }
  exp += n;
  if (exp >= lvupexp) BreakThrough();
  return false;
}

void PetStats::BreakThrough() {
  // At the top level the surplus is dropped and exp rests at the threshold, which also ends the
  // chain of calls with TakeExp.
  if (lv + 1 > StaticTool::maxLv) {
    exp = lvupexp;
    return;
  }
  // Kept now because setLvupExp overwrites the threshold, and the remainder is measured against
  // the old one.
  const std::int64_t oldExp = exp;
  const std::int64_t oldLvupExp = lvupexp;
  const int oldLv = lv;
  lv += 1;
  setLvupExp(lv);
  showLevelUp(oldLv, lv);
  // A skill point comes at each level divisible by ten, such as 20 or 30, this time with a
  // message.
  if (lv % 10 == 0) distributeSkillPoint(1, true);
  // The base values travel through a temporary record, so points given out earlier survive the
  // rebuild at the new level.
  petData base;
  allStats.writeBaseValues(base);
  allStats = allAttributes(lv, innate, &base);
  freePoint += StaticTool::getFreePointBasedOnNextLevel(lv);
  autoDistribute(drawType());
  // Zeroed first, as TakeExp adds to it. With 250 exp and a threshold of 100, 150 is passed on; if
  // the next threshold is 120, a second level follows and 30 remain.
  exp = 0;
  TakeExp(oldExp - oldLvupExp);
}

void PetStats::showLevelUp(int oldLv, int newLv) const {
  // The name may arrive later, so both levels are copied into the callback and the line doesn't
  // depend on the pet's state by then.
  getName().onCompleted([oldLv, newLv](const auto& name) {
    const std::string& n = name.result();
    floatCentre(StaticTool::coloring("LV" + std::to_string(oldLv) + " " + n, StaticTool::getStringLvColor(oldLv)) +
                "->" +
                StaticTool::coloring("LV" + std::to_string(newLv) + " " + n, StaticTool::getStringLvColor(newLv)));
  });
}

// ---- order and records --------------------------------------------------------------------

int PetStats::CompareTo(const PetStats* other) const {
  // A negative result puts this pet first: equipped before unequipped, then the higher level, then
  // the higher innate. An equipped level 5 thus comes before an unequipped level 50, and a null
  // comes before any pet.
  if (!other) return 1;
  if (equiped != other->equiped) return equiped ? -1 : 1;
  if (lv != other->lv) return lv > other->lv ? -1 : 1;
  if (innate != other->innate) return innate > other->innate ? -1 : 1;
  return 0;
}

petData PetStats::toPetData() const {
  petData d;
  // Only base values are written; INIT derives the rest again from level, innate and this record.
  allStats.writeBaseValues(d);
  d.lv = lv;
  d.innate = innate;
  d.exp = exp;
  d.petIndex = index;
  d.petName = characterName;
  d.equiped = equiped;
  d.isDied = isDied;
  // The equipped skills in slot order, then the others: a reload equips
  // them in the slots of their places.
  for (const auto& skill : equipedactiveskill)
    if (skill) d.atkData.emplace_back(*skill);
  // The flag alone keeps an equipped skill from being written twice, so it has to agree with the
  // slots, as Equip and Unequip see to.
  for (const auto& skill : skillinv.elements())
    if (skill && !skill->equiped) d.atkData.emplace_back(*skill);
  return d;
}
