#pragma once
// A learned skill, as far as the character model reads it.

#include <cstdint>
#include <string>

class atk {
 public:
  virtual ~atk() = default;

  std::int32_t index = 0;        // the position of its definition in the skill database
  bool equiped = false;
  std::int32_t equipedSlot = 0;
  std::int32_t proficient = 0;   // proficiency level: the index of its level in the definition
  std::string skillName;         // key in the "skill" table
};

// A skill the actor uses on demand.
class activeSkill : public atk {};
