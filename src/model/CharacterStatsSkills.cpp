// The learned skills of a character and its skill slots.
#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "model/centralServices.h"
#include "model/CharacterStats.h"
#include "model/textLookup.h"
#include "skills/oneSkill.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/UIObjectPool.h"
#include "skills/atk.h"

namespace {

// These match the type numbers in the skill definitions, which kindOf returns unchanged.
constexpr int activeKind = 0;
constexpr int passiveKind = 1;
constexpr int basicKind = 2;

// -1 means that no slot is free; equipPassive and equipActive both end up at slot 0 then.
template <class Slots>
int firstEmpty(const Slots& slots) {
  for (size_t n = 0; n < slots.size(); ++n)
    if (!slots[n]) return static_cast<int>(n);
  return -1;
}

template <class Slots>
bool holdsIndex(const Slots& slots, int skillIndex) {
  return std::any_of(slots.begin(), slots.end(), [&](const auto& s) { return s && s->index == skillIndex; });
}

// Whether the passive's skill modifiers reach the skill.
bool passiveReaches(const passiveSkill& passive, const atk& skill) {
  if (const auto* targeted = dynamic_cast<const passiveTarget*>(&passive)) return targeted->reaches(skill.index);
  return passive.pType != 1;
}

}  // namespace

// The definition's type wins over the C++ class, so Equip still has to check by cast that the
// object fits the kind.
int CharacterStats::kindOf(const atk& skill) {
  const centralServices* central = centralServices::current();
  if (central)
    if (const auto definition = central->getOneSkill(skill)) return definition->type;
  // Without the database the skill's own class tells.
  if (dynamic_cast<const activeSkill*>(&skill)) return activeKind;
  if (dynamic_cast<const passiveSkill*>(&skill)) return passiveKind;
  return basicKind;
}

// Learns a skill unless one with the same index is already held; the result is null then, and
// loadSkill does not equip such a skill.
std::shared_ptr<atk> CharacterStats::Add(std::shared_ptr<atk> a, bool) {
  if (!a) return nullptr;
  if (!checkLearnable(*a)) {
    engine::Log::warning("FAILED ADDED SKILL");
    return nullptr;
  }
  skillinv.Add(a);
  return a;
}

bool CharacterStats::checkLearnable(const atk& s) const {
  const auto& learned = skillinv.elements();
  return std::none_of(learned.begin(), learned.end(), [&](const auto& held) { return held && held->index == s.index; });
}

// True when the skill is not yet in a slot of its kind. Skills are matched by index, so another
// copy of an equipped skill also gives false. Basic attacks use slot 1 when remote and slot 0
// otherwise.
bool CharacterStats::skillEquipCheck(const atk& s) const {
  switch (kindOf(s)) {
    case activeKind: return !holdsIndex(equipedactiveskill, s.index);
    case passiveKind: return !holdsIndex(equipedpassiveskill, s.index);
    default: {
      const auto& slot = equipednormalatk[dynamic_cast<const basicRemoteAtk*>(&s) ? 1 : 0];
      return !(slot && slot->index == s.index);
    }
  }
}

// Puts a skill in a slot by its kind; specifiedSpot is ignored for basic attacks, and -1 leaves
// the choice of slot to the code. The early returns leave equiped untouched, since it is set only
// once the skill sits in its slot.
void CharacterStats::Equip(std::shared_ptr<atk> skill, int specifiedSpot) {
  if (!skill) return;
  const int kind = kindOf(*skill);
  if (kind == passiveKind) {
    auto passive = std::dynamic_pointer_cast<passiveSkill>(skill);
    if (!passive || !passive->sStats) return;
    equipPassive(passive, specifiedSpot);
  } else if (kind == activeKind) {
    auto active = std::dynamic_pointer_cast<activeSkill>(skill);
    if (!active) {
      engine::Log::error("skill " + std::to_string(skill->index) + " is not an active skill");
      return;
    }
    equipActive(active, specifiedSpot);
  } else {
    auto basic = std::dynamic_pointer_cast<basicAtk>(skill);
    if (!basic) {
      engine::Log::error("skill " + std::to_string(skill->index) + " is not a basic attack");
      return;
    }
    equipBasic(basic);
  }
  skill->equiped = true;
  skillinv.setDirty();
}

void CharacterStats::equipPassive(const std::shared_ptr<passiveSkill>& skill, int specifiedSpot) {
  const modifierSource source = modifierSource::of(skill.get());
  for (const modifierRef& m : skill->sStats->sModifier)
    if (m) m->source = source;
  int slot = specifiedSpot;
  // A spot out of range falls back to the first free slot, or to slot 0 when all are taken, since
  // firstEmpty gives -1 and max turns it into 0.
  if (slot < 0 || slot >= StaticTool::equipedPassiveSkillNum) slot = std::max(firstEmpty(equipedpassiveskill), 0);
  // Also runs when the slot already holds this very skill: its old modifiers come off first, so
  // adding them again below does not count them twice.
  if (auto held = equipedpassiveskill[static_cast<size_t>(slot)]) Unequip(held, slot);
  equipedpassiveskill[static_cast<size_t>(slot)] = skill;
  skill->equipedSlot = slot;
  allStats.addListModifier(skill->sStats->modifier);
  for (const auto& learned : skillinv.elements()) {
    if (!learned || learned == skill) continue;
    const int kind = kindOf(*learned);
    if (kind == passiveKind) continue;
    const auto* targeted = dynamic_cast<const passiveTarget*>(skill.get());
    if (!targeted || targeted->reaches(learned->index)) learned->getPassiveBuff(skill->sStats->sModifier);
  }
}

void CharacterStats::equipBasic(const std::shared_ptr<basicAtk>& skill) {
  const bool ranged = dynamic_cast<const basicRemoteAtk*>(skill.get()) != nullptr;
  if (auto* melee = dynamic_cast<basicMeleeAtk*>(skill.get())) melee->gotEquiped(appearance->gender);
  const size_t slot = ranged ? 1 : 0;
  // Equipping the attack that is already in the slot must not take it out, hence the comparison.
  if (auto held = equipednormalatk[slot]; held && held != skill) Unequip(held, static_cast<int>(slot));
  equipednormalatk[slot] = skill;
}

void CharacterStats::equipActive(const std::shared_ptr<activeSkill>& skill, int specifiedSpot) {
  int slot = specifiedSpot;
  if (slot == -1) {
    // An ultimate without a chosen spot replaces the first ultimate already equipped, so automatic
    // placement does not add a second one. Only when none is equipped does it look for a free
    // slot.
    if (skill->isUltimate()) {
      for (size_t n = 0; n < equipedactiveskill.size() && slot == -1; ++n)
        if (equipedactiveskill[n] && equipedactiveskill[n]->isUltimate()) slot = static_cast<int>(n);
    }
    if (slot == -1) slot = firstEmpty(equipedactiveskill);
  }
  for (const auto& passive : equipedpassiveskill)
    if (passive && passive->sStats && (passive->pType != 1 || passiveReaches(*passive, *skill)))
      skill->getPassiveBuff(passive->sStats->sModifier);
  // Reached with -1 when every slot is full: slot 0 is cleared and reused.
  if (slot < 0 || slot >= StaticTool::equipedActiveSkillNum) {
    if (auto held = equipedactiveskill[0]) Unequip(held, 0);
    equipedactiveskill[0] = skill;
    skill->equipedSlot = 0;
    return;
  }
  if (auto held = equipedactiveskill[static_cast<size_t>(slot)]; held && held != skill) Unequip(held, slot);
  equipedactiveskill[static_cast<size_t>(slot)] = skill;
  skill->equipedSlot = slot;
}

// Removes the skill from whichever slots of its kind hold it, found by pointer, so the second
// argument is not used. The shared pointer is taken by value, which keeps the skill alive while
// its slots are reset.
void CharacterStats::Unequip(std::shared_ptr<atk> skill, int) {
  if (!skill) return;
  engine::Log::info("Skill \"" + skill->skillName + "\" taken out of its slot");
  skill->equiped = false;
  const auto emptyWhereHeld = [&](auto& slots) {
    for (auto& slot : slots)
      if (slot && slot.get() == skill.get()) slot.reset();
  };
  switch (kindOf(*skill)) {
    case basicKind:
      emptyWhereHeld(equipednormalatk);
      break;
    case passiveKind: {
      // A passive's effect lives in other objects too, so it is taken back from the learned,
      // active and basic skills and from allStats before its slot is emptied.
      for (const auto& learned : skillinv.elements())
        if (learned && learned != skill) learned->removePassiveBuff(*skill);
      for (const auto& active : equipedactiveskill)
        if (active) active->removePassiveBuff(*skill);
      for (const auto& basic : equipednormalatk)
        if (basic) basic->removePassiveBuff(*skill);
      if (const auto* passive = dynamic_cast<const passiveSkill*>(skill.get()); passive && passive->sStats)
        allStats.removeListModifier(passive->sStats->modifier);
      emptyWhereHeld(equipedpassiveskill);
      break;
    }
    case activeKind:
      // A running sequence is ended before its slot is emptied, or it would go on without being
      // equipped.
      if (auto* running = dynamic_cast<sequenceSkill*>(skill.get()); running && running->activating) running->endSkill();
      emptyWhereHeld(equipedactiveskill);
      break;
    default:
      throw std::logic_error("skill " + std::to_string(skill->index) + " has no known kind");
  }
  skillinv.setDirty();
}

namespace {

void showUpgradeLine(const atk& upgraded, int lvReq) {
  // The texts may arrive later through callbacks, so level and proficiency are captured as plain
  // numbers; a reference to the skill could be dangling by then.
  const std::string proKey = "skillpro" + std::to_string(upgraded.proficient);
  const int proficient = upgraded.proficient;
  whenAllTexts({lookupText("skill", upgraded.skillName), lookupText("stat", proKey)})
      .onCompleted([lvReq, proficient](const auto& names) {
        const auto& w = names.result();
        const engine::TextArguments args = {
            {"skill", StaticTool::coloring(w[0], StaticTool::getStringLvColor(lvReq))},
            {"pro", StaticTool::coloring(w[1], StaticTool::getStringRankColor(proficient))}};
        lookupText("UI", "skillimproved", &args).onCompleted([](const auto& line) {
          if (UIObjectPool::sharedI) UIObjectPool::sharedI->addUILine(line.result(), engine::Vec3{}, "none");
        });
      });
}

}  // namespace

// Swaps a learned skill for its next level and returns the new one with the slot the old one had,
// or -1 if it was in no active or passive slot. The new skill is not equipped here; the slot is
// returned so that the caller can do it.
std::pair<std::shared_ptr<atk>, int> CharacterStats::UpgradeSkill(std::shared_ptr<atk> a, bool) {
  if (!a) return {nullptr, -1};
  int slot = -1;
  if (dynamic_cast<const activeSkill*>(a.get())) {
    for (size_t n = 0; n < equipedactiveskill.size(); ++n)
      if (equipedactiveskill[n] == a) slot = static_cast<int>(n);
  } else if (dynamic_cast<const passiveSkill*>(a.get())) {
    for (size_t n = 0; n < equipedpassiveskill.size(); ++n)
      if (equipedpassiveskill[n] == a) slot = static_cast<int>(n);
  }
  // The slot had to be read above, since this call empties it. Removal from the list comes before
  // Add, which refuses a skill whose index is still held.
  Unequip(a, 0);
  skillinv.Remove(a);
  const auto definition = centralServices::current() ? centralServices::current()->getOneSkill(*a) : nullptr;
  if (!definition) return {nullptr, slot};
  // skillOnLevel is indexed by proficiency: with 3 levels, proficient 1 leads to position 2, while
  // proficient 2 leads to 3, which is past the end.
  const size_t next = static_cast<size_t>(a->proficient + 1);
  if (next >= definition->skillOnLevel.size() || !definition->skillOnLevel[next]) {
    // The top level has no next one: the skill stays as it was.
    engine::Log::warning("skill " + std::to_string(a->index) + " has no level " + std::to_string(next));
    skillinv.Add(a);
    return {a, slot};
  }
  // A clone, so the character's skill can change without touching the definition's own.
  std::shared_ptr<atk> upgraded = definition->skillOnLevel[next]->clone();
  Add(upgraded, false);
  showUpgradeLine(*upgraded, definition->lvReq);
  return {upgraded, slot};
}

// The index starts at -1, which reads slot 0, and 0 reads slot 1. Anything outside the slots gives
// null.
std::shared_ptr<activeSkill> CharacterStats::getequipedactiveskill(int index) const {
  const int slot = index + 1;
  if (slot < 0 || slot >= StaticTool::equipedActiveSkillNum) return nullptr;
  return equipedactiveskill[static_cast<size_t>(slot)];
}

// Restores saved skills. Unknown ones go to unknownSkills, from which liveParts writes them back;
// a record whose index is already learned is skipped. fixNormalAtk runs last so that a saved melee
// attack can take its slot first.
void CharacterStats::loadSkill(const std::vector<atkData>& dataL) {
  for (const atkData& record : dataL) {
    std::shared_ptr<atk> skill = record.toOb();
    if (!skill) {
      engine::Log::warning("\"" + characterName + "\" keeps an unknown skill " + std::to_string(record.index) +
                           " as it was saved");
      unknownSkills.push_back(record);
      continue;
    }
    if (!Add(skill, false)) continue;
    if (skill->equiped) Equip(skill, skill->equipedSlot);
  }
  fixNormalAtk();
}

// Fills the melee slot if it is empty: first with a learned melee attack, else with a new copy of
// the first level of skill 0. Without that definition the slot stays empty.
void CharacterStats::fixNormalAtk() {
  if (equipednormalatk[0]) return;
  std::shared_ptr<atk> melee;
  for (const auto& learned : skillinv.elements())
    if (std::dynamic_pointer_cast<basicMeleeAtk>(learned)) {
      melee = learned;
      break;
    }
  if (!melee) {
    const auto definition = centralServices::current() ? centralServices::current()->getOneSkill(0) : nullptr;
    if (!definition || definition->skillOnLevel.empty() || !definition->skillOnLevel.front()) return;
    melee = definition->skillOnLevel.front()->clone();
    skillinv.Add(melee);
  }
  Equip(melee, -1);
}

void CharacterStats::fixDefaultSkill() {
  const auto definition = centralServices::current() ? centralServices::current()->getOneSkill(0) : nullptr;
  if (!definition || definition->skillOnLevel.empty() || !definition->skillOnLevel.front()) return;
  std::shared_ptr<atk> skill = definition->skillOnLevel.front()->clone();
  Add(skill, false);
  Equip(skill, -1);
}
