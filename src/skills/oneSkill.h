#pragma once
// A skill definition of the skill database: what the skill is called, its
// kind, element and level requirement, and one complete skill object per
// proficiency level. Characters never use a level object itself: they hold a
// copy of it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class atk;

class oneSkill {
 public:
  std::string skillName;   // key of the name in the "skill" table
  std::int32_t type = 0;   // 0 active, 1 passive, 2 basic attack
  std::int32_t skillelement = 0;  // 0 none, 1 fire, 2 ice, 3 thunder, 4 sword
  std::int32_t index = 0;  // its place in the skill list
  std::int32_t lvReq = 0;  // level needed
  bool petable = false;    // a pet may use it
  std::string description;  // key of the description in the "skill" table
  // The skill object of each proficiency level, level 0 first.
  std::vector<std::shared_ptr<atk>> skillOnLevel;
};
