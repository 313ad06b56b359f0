#pragma once
// A skill definition, as far as the character model reads it.

#include <cstdint>
#include <memory>
#include <vector>

class atk;

class oneSkill {
 public:
  std::int32_t type = 0;   // 0 active, 1 passive, 2 basic attack
  std::int32_t lvReq = 0;  // level needed
  std::int32_t index = 0;  // its place in the skill list
  // The skill object of each proficiency level, level 0 first.
  std::vector<std::shared_ptr<atk>> skillOnLevel;
};
