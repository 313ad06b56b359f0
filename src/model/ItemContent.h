#pragma once
// The item content under data/items/: one JSON list per template list of the
// item database, each in index order with every entry naming its own index.
//
//   items/equipment/{weapon,armor,pants,glove,boot,ring}.json
//   items/consumable/{bill,food,skillbook,talisman,petnet}.json
//   items/material.json, items/materialMap.json, items/dataless.json
//
// A skill book names the definition it teaches by its place in the skill
// database (skills/skills.json) and holds that very definition.
//
// Equipment lists are laid out by level band and rank: index = (reqlv / 20)
// × 4 + rank, bands 0 to 80, 20 entries. Armour and pants carry a gender (0
// female, 1 male) and hold one such block of 20 per gender: index = gender ×
// 20 + (reqlv / 20) × 4 + rank, so every band and rank has a piece for each
// gender while stepping by rank or band stays inside one gender's block.
//
// Each list is checked whole when it loads: a fault names the file, the entry
// and the field, is logged, and leaves that list empty.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/thingIdentity.h"

class ItemDatabase;
class oneSkill;

namespace itemContent {

inline constexpr int bandCount = 5;
inline constexpr int bandWidth = 20;
inline constexpr int ranksPerBand = 4;
inline constexpr int blockSize = bandCount * ranksPerBand;
inline constexpr int genderCount = 2;

// The content file of a list, relative to the content folder.
std::string equipmentFile(equipmentType t);
std::string consumableFile(consumableType t);
inline constexpr const char* materialFile = "items/material.json";
inline constexpr const char* materialMapFile = "items/materialMap.json";
inline constexpr const char* datalessFile = "items/dataless.json";

// Whether the slot's templates carry a gender (armour and pants).
bool isGendered(equipmentType t);
// The place of a template in its equipment list; gender is ignored for the
// slots without one.
int equipmentIndex(equipmentType t, int reqlv, int rank, int gender);
// The base level at which a template of that band and rank was rolled:
// reqlv - 4 × rank - 6 (so that the required level lands on the band), and
// `firstBandRollLevel` for the first band. A rank-0 piece of the first band is
// thus measured against a reference set of level 0 (its base attributes
// only): a new character in it needs a few hits to fell a level-1 monster and
// takes several of its hits, instead of shrugging off dozens.
inline constexpr int firstBandRollLevel = -6;
int equipmentRollLevel(int reqlv, int rank);
// The level handed to the pill and food rolls: reqlv + 4 × rank.
int consumableRollLevel(int reqlv, int rank);

// Loads every list into the database's factories and its material map; skill
// books point into `skills`, the loaded skill database. Returns the faults
// found (also logged as errors); an empty result means all loaded.
std::vector<std::string> load(ItemDatabase& database, const std::filesystem::path& contentFolder,
                              const std::vector<std::shared_ptr<oneSkill>>& skills);
// The same, reading the skill database from the content folder first.
std::vector<std::string> load(ItemDatabase& database, const std::filesystem::path& contentFolder);

}  // namespace itemContent
