#pragma once
// One prize entry of a chest: the template the chest names, the prize as it
// is adjusted to the player, and for an equipment prize one rate per rank
// step above the template (-1: a step that cannot be won).
//
// The chest's draw takes one entry at random (each as likely), then for an
// equipment entry one roll a in 0..99: the steps ordered by rate, lowest
// first (ties keep their order), give the first step whose rate is at least
// a, or the last of that order when none is.

#include <memory>
#include <vector>

class Things;

class chestItem {
 public:
  static constexpr int kRollCount = 100;

  std::shared_ptr<Things> item;
  std::shared_ptr<Things> itemValue;
  std::vector<float> rankRate;

  std::shared_ptr<Things> getItemRef() const { return item; }
  std::shared_ptr<Things> getItemValueRef() const { return itemValue; }
  void setItem(std::shared_ptr<Things> i) { item = std::move(i); }
  const std::vector<float>& getRate() const { return rankRate; }
  void setRate(std::vector<float> r) { rankRate = std::move(r); }

  // The rank step the roll a (0..99) gives; -1 without rates.
  int stepForRoll(int a) const;
  // Each step's share of the rolls, 0 to 1, in step order.
  std::vector<float> stepShares() const;
};
