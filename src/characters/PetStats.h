#pragma once
// A pet's stats: a thinking actor built from its saved record.

#include <memory>
#include <vector>

#include "model/petData.h"
#include "model/Stats.h"

class PetStats : public BrainStats {
 public:
  // Level, innate value, experience, name and equipped flag from the record,
  // the pet attribute set of its base values, and its equipped skills.
  void INIT(const petData& data);
  // The saved skills into the equipped slots, in their order.
  void loadEquippedSkills(const std::vector<atkData>& saved);
  petData toPetData() const;
  // Adds the experience (a negative amount is logged and ignored) and levels
  // up once it reaches `lvupexp`; always false.
  bool TakeExp(std::int64_t n) override;
  // Equipped first, then higher level.
  int CompareTo(const PetStats* other) const;

  bool equiped = false;
  bool isDied = false;
  std::int32_t petIndex = 0;
};
