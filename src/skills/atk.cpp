#include "skills/atk.h"

namespace {

// Each attribute anew over the same base value, without the modifiers.
std::vector<attribute> freshAttributes(const std::vector<attribute>& from) {
  std::vector<attribute> result;
  result.reserve(from.size());
  for (const attribute& a : from)
    result.emplace_back(a.getBaseValue(), a.category(), a.format(), a.type());
  return result;
}

}  // namespace

atk::atk(const atk& other)
    : index(other.index),
      equiped(other.equiped),
      equipedSlot(other.equipedSlot),
      proficient(other.proficient),
      skillName(other.skillName),
      exp(other.exp),
      lvupExp(other.lvupExp),
      skillAttributes(freshAttributes(other.skillAttributes)) {}

std::shared_ptr<atk> atk::clone() const { return std::make_shared<atk>(*this); }

void atk::getPassiveBuff(const modifierList& m) {
  for (attribute& a : skillAttributes)
    for (const modifierRef& each : m)
      if (each && each->cType == a.category()) a.addModifier(each);
}

void atk::removePassiveBuff(const atk& passive) {
  const modifierSource source = modifierSource::of(&passive);
  for (attribute& a : skillAttributes) a.removeFromSource(source);
}

int atk::CompareTo(const atk* other) const {
  if (!other) return -1;
  if (equiped != other->equiped) return equiped ? -1 : 1;
  return index < other->index ? -1 : (index > other->index ? 1 : 0);
}

std::shared_ptr<atk> activeSkill::clone() const { return std::make_shared<activeSkill>(*this); }
std::shared_ptr<atk> sequenceSkill::clone() const { return std::make_shared<sequenceSkill>(*this); }

passiveSkill::passiveSkill(const passiveSkill& other) : atk(other), pType(other.pType) {
  if (!other.sStats) return;
  // The copy's modifiers are its own objects: equipping it sets their source.
  sStats = std::make_shared<skillStatsPassive>();
  for (const modifierRef& m : other.sStats->modifier)
    if (m) sStats->modifier.push_back(std::make_shared<attributeModifier>(*m));
  for (const modifierRef& m : other.sStats->sModifier)
    if (m) sStats->sModifier.push_back(std::make_shared<attributeModifier>(*m));
}

std::shared_ptr<atk> passiveSkill::clone() const { return std::make_shared<passiveSkill>(*this); }
std::shared_ptr<atk> passiveTarget::clone() const { return std::make_shared<passiveTarget>(*this); }

bool passiveTarget::reaches(std::int32_t skillIndex) const {
  for (std::int32_t t : targetSkill)
    if (t == skillIndex) return true;
  return false;
}

std::shared_ptr<atk> basicAtk::clone() const { return std::make_shared<basicAtk>(*this); }
std::shared_ptr<atk> basicMeleeAtk::clone() const { return std::make_shared<basicMeleeAtk>(*this); }
std::shared_ptr<atk> basicRemoteAtk::clone() const { return std::make_shared<basicRemoteAtk>(*this); }
