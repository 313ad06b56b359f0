#pragma once
// A pet's stats: a thinking actor built from its saved record.

#include <memory>

#include "characters/petData.h"
#include "model/Stats.h"

class PetStats : public BrainStats {
 public:
  // Level, innate value, experience, name and equipped flag from the record,
  // and the pet attribute set of its base values.
  void INIT(const petData& data);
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
