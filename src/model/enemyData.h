#pragma once
// A monster kind's record: its animations, skills, level, name key, loot,
// where it lives, how it moves, its picture, whether obelisks may send it and
// how it behaves as a pet. A kind's index in the enemy table is its identity
// everywhere else (map lists, missions, pets).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/PetControlData.h"

namespace engine {
class AnimatorOverrideController;
class Random;
struct Sprite;
}  // namespace engine
class ItemDatabase;
class MaterialItem;
class Things;
class eSkill;

enum class enemyType : std::int32_t { walk, fly, swim, stand };

// The material a kind drops.
struct enemyDropable {
  std::shared_ptr<MaterialItem> item;
};

struct enemyData {
  // The kind's animations; also the key by which maps find the kind.
  std::shared_ptr<engine::AnimatorOverrideController> animator;
  // Skill templates; an enemy uses copies of them.
  std::vector<std::shared_ptr<eSkill>> eskill;
  std::int32_t index = 0;
  bool isBoss = false;
  std::int32_t lv = 0;
  // The kind's own strength against what its level gives: its attack and
  // health are the level's times these (1 when the table names none).
  float atkRatio = 1.0f;
  float hpRatio = 1.0f;
  std::string enemyName;  // key in the "enemy" table
  std::optional<enemyDropable> drop;
  // Maps where the kind lives; entry 0 is where missions guide the player.
  std::optional<std::vector<std::int32_t>> location;
  enemyType eType = enemyType::walk;
  std::shared_ptr<const engine::Sprite> avatar;
  // Obelisks may send this kind.
  bool inUse = false;
  PetControlData petControl;

  enemyData() = default;
  // Animator, index, level, strength and name; for an obelisk also the picture, the
  // same skill list, the boss flag, the way it moves, and pet data that
  // forbids capture. Drop, location and use are never copied.
  enemyData(const enemyData& other, bool forObelisk);
  enemyData(const enemyData&) = default;
  enemyData& operator=(const enemyData&) = default;

  // One loot roll of the current map's drop tables; none for nothing.
  std::shared_ptr<Things> getDropItem() const;
  // The same roll at a given r in [0, 100], with the other draws from `random`.
  std::shared_ptr<Things> getDropItem(float r, engine::Random& random, const ItemDatabase& items) const;
  // The material of the drop, when there is one.
  const MaterialItem* dropItem() const;
};
