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
namespace engine {
struct Sprite;
}

// The element of a skill: 0 none, 1 fire, 2 ice, 3 thunder, 4 sword.
enum class SKILLELEMENT : std::int32_t { none = 0, fire = 1, ice = 2, thunder = 3, sword = 4 };

class oneSkill {
 public:
  // The level's template; none past the last level.
  std::shared_ptr<atk> getAtkByLv(int level) const;
  // The experience the skill's current level needs before the next one.
  std::int32_t getLvUpExp(const atk& skill) const;
  // Writes `index` into the definition and every level's template.
  void setIndex(std::int32_t i);

  std::string skillName;   // key of the name in the "skill" table
  std::int32_t type = 0;   // 0 active, 1 passive, 2 basic attack
  std::int32_t skillelement = 0;  // a SKILLELEMENT
  std::shared_ptr<const engine::Sprite> icon;
  std::string iconName;    // "Skill/<element>_<kind>"
  std::int32_t index = 0;  // its place in the skill list
  std::int32_t lvReq = 0;  // level needed
  bool petable = false;    // a pet may use it
  // The skill object of each proficiency level, level 0 first.
  std::vector<std::shared_ptr<atk>> skillOnLevel;
  std::string description;  // key of the description in the "skill" table
};
