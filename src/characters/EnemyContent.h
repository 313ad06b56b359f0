#pragma once
// The enemy content under data/enemies/:
//
// eskills.json, the monsters' skill templates, each named by its resource
// path and its class (eForward, eLineTarget, eOnlySprite, eToTarget):
//   {"name": "ENEMY/0.0.1/toTarget", "class": "eToTarget", "obCount": 3,
//    "sprite": "Effect/eshot/spiritorb", "explodeAnim": "hit3", "sfx": "hit0",
//    "actionAnim": "atk", "color": [0.8, 0.6, 1.0, 1.0]}
// "ENEMY/0.0.1/toTarget" must be there and be an eToTarget: it is the skill
// of every kind that names none. `obCount` is 1 to 16.
//
// enemies.json, the enemy table in index order:
//   {"index": 0, "enemyName": "slime", "animator": "slime", "eType": "walk",
//    "lv": 1, "isBoss": false, "inUse": true, "eskill": ["ENEMY/slime/venom"],
//    "drop": 0, "location": [0, 12], "petControl": {"canPickup": true}}
// `animator` names a creature of the game's art (its controller and its
// picture); records naming the same one share one animation set. `drop` is
// an index of data/items/material.json. Every skill's action state must be
// a state of the kind's animations, every name a key of the "enemy" table.
// The table needs at least three bosses and one ordinary kind that obelisks
// may send (in use, walking or flying).
//
// A fault names the file, the entry and the field.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/enemyData.h"

class ItemDatabase;

namespace enemyContent {

inline constexpr const char* enemyFile = "enemies/enemies.json";
inline constexpr const char* skillFile = "enemies/eskills.json";
inline constexpr int minObeliskBosses = 3;
inline constexpr int minObeliskOrdinary = 1;

struct table {
  std::vector<enemyData> kinds;
  std::map<std::string, std::shared_ptr<eSkill>> skills;
};

// The table; on a fault (logged, and added to `faults` when given) empty.
table load(const ItemDatabase& items, const std::filesystem::path& contentFolder,
           std::vector<std::string>* faults = nullptr);

const char* typeName(enemyType t);

}  // namespace enemyContent
