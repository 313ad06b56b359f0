#pragma once
// The skill database under data/skills/skills.json: one definition per skill,
// in index order, each naming its own index, and one complete skill object per
// level, named by its class:
//
//   {"index": 0, "skillName": "swordcombo", "type": 2, "lvReq": 0,
//    "levels": [{"class": "basicMeleeAtk", "lvupExp": 200,
//                "skillAttribute": [{"ctype": "sdmg", "value": 0.1}]}, ...]}
//
// Position 0 of `skillAttribute` is the damage ratio of every damaging skill
// (a hit deals (1 + ratio) × attack). Definition 0 is the melee attack and
// definition 3 the flying swords: every character is given them; 61 is the
// pets' own skill. Every class of the skill tree has a definition, and for
// each element (fire, ice, thunder, sword) and each realm's lvReq (20, 40, 60,
// 80) there is a petable active skill, for NPC breakthroughs and new pets.
// The list is checked whole when the first scene starts; a fault names the
// entry, the level and the field, is logged, and leaves the database empty.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class atk;
class oneSkill;

namespace skillContent {

inline constexpr const char* skillFile = "skills/skills.json";
// The most levels a definition may have; the proficiency names "skillpro0"
// and up in the "stat" table cover them.
inline constexpr int maxLevels = 10;
inline constexpr int minLevels = 3;
inline constexpr int minDefinitions = 63;
// The definitions every character is given.
inline constexpr int meleeIndex = 0;
inline constexpr int flyingSwordIndex = 3;
// The pets' own skill.
inline constexpr int petSkillIndex = 61;

using skillList = std::vector<std::shared_ptr<oneSkill>>;

// The definitions; on a fault (logged, and added to `faults` when given) none.
skillList load(const std::filesystem::path& contentFolder, std::vector<std::string>* faults = nullptr);

// The class names a level object may carry.
std::vector<std::string> classNames();
// The class name of a skill object ("" for none of them).
std::string className(const atk& skill);

}  // namespace skillContent
