#pragma once
// What a task pays out: gold, experience, relationship points with the one
// who gives it, items, a skill (to be equipped at once or not) and a change
// of the player's controls. The player pays it out (takeReward).

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "game/playercontrolStats.h"

class CharacterStats;
class Things;
class atk;

// One item of a reward: a fresh copy of the item and how many.
struct rewardItem {
  rewardItem() = default;
  // A copy of the item with the item's own amount.
  explicit rewardItem(const Things& thing);
  // A copy of the item and the given amount.
  rewardItem(const Things& thing, std::int64_t count);

  std::shared_ptr<Things> item;
  std::int64_t amount = 0;
};

struct reward {
  reward() = default;
  explicit reward(std::shared_ptr<CharacterStats> giver) : rewardGiver(std::move(giver)) {}

  // A fresh copy of the skill given; none without one.
  std::shared_ptr<atk> getSkillReward() const;

  std::int64_t gold = 0;
  std::int64_t exp = 0;
  std::int32_t emoPoint = 0;
  std::vector<rewardItem> rewardItems;
  bool equipSkill = false;
  std::shared_ptr<atk> skillReward;
  std::shared_ptr<CharacterStats> rewardGiver;
  std::optional<playercontrolStats> controllerReward;
};
