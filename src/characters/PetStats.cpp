#include "characters/PetStats.h"

#include <string>

#include "engine/core/Log.h"
#include "skills/atk.h"

void PetStats::INIT(const petData& data) {
  lv = data.lv;
  innate = data.innate;
  exp = data.exp;
  petIndex = data.petIndex;
  characterName = data.petName;
  equiped = data.equiped;
  isDied = data.isDied;
  allStats = allAttributes(lv, innate, &data);
  loadEquippedSkills(data.atkData);
}

void PetStats::loadEquippedSkills(const std::vector<atkData>& saved) {
  equipedactiveskill = {};
  for (size_t n = 0; n < saved.size() && n < equipedactiveskill.size(); ++n) {
    auto skill = std::dynamic_pointer_cast<activeSkill>(saved[n].toOb());
    if (!skill) continue;
    skill->equiped = true;
    skill->equipedSlot = static_cast<std::int32_t>(n);
    equipedactiveskill[n] = std::move(skill);
  }
}

petData PetStats::toPetData() const {
  petData d;
  allStats.writeBaseValues(d);
  d.lv = lv;
  d.innate = innate;
  d.exp = exp;
  d.petIndex = petIndex;
  d.petName = characterName;
  d.equiped = equiped;
  d.isDied = isDied;
  for (const auto& skill : equipedactiveskill)
    if (skill) d.atkData.emplace_back(*skill);
  return d;
}

int PetStats::CompareTo(const PetStats* other) const {
  if (!other) return -1;
  if (equiped != other->equiped) return equiped ? -1 : 1;
  return other->lv - lv;
}

bool PetStats::TakeExp(std::int64_t n) {
  if (n < 0) {
    engine::Log::warning("a pet was given negative experience: " + std::to_string(n));
    return false;
  }
  exp += n;
  if (exp >= lvupexp) BreakThrough();
  return false;
}
