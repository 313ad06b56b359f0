#pragma once
// The population of a new world, read from data/npc/population.json: one
// entry per character in index order, entry 0 standing for the player, every
// later one an NPC with its name ("Family Given"), generation (0 youngest to
// 4 eldest), gender (0 woman, 1 man), static flag (an NPC who lives in a
// town's own scene) and main element (1 fire, 2 ice, 3 thunder, 4 sword).
//
// Checked at load, naming the file and the entry: every index at its
// position; every generation below 4 has a woman who may be a mother and a
// man in the generation above; the skill list holds a skill of every element
// at each level where NPCs learn one. Against the maps: every static NPC is
// listed by exactly one town, which lists only static NPCs and counts them.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class CharacterStats;
class MapObject;
class oneSkill;

namespace npcPopulation {

inline constexpr const char* populationFile = "npc/population.json";

// The records in index order (entry 0 a player record), or none with every
// fault logged and added to `faults`.
std::vector<std::shared_ptr<CharacterStats>> load(const std::filesystem::path& contentFolder,
                                                  const std::vector<std::shared_ptr<oneSkill>>& skills,
                                                  std::vector<std::string>* faults = nullptr);
// The faults of the static NPCs against the maps' lists; `towns` are the
// map indices of the towns.
std::vector<std::string> checkTowns(const std::vector<std::shared_ptr<CharacterStats>>& records,
                                    const std::vector<std::shared_ptr<MapObject>>& maps,
                                    const std::vector<int>& towns);

}  // namespace npcPopulation
