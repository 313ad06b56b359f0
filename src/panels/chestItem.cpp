/*
 * Turns a roll into a rank step, and finds each step's odds by counting the results of all 100
 * rolls through that same rule.
 */
#include "panels/chestItem.h"

#include <algorithm>
#include <numeric>

int chestItem::stepForRoll(int a) const {
  if (rankRate.empty()) return -1;
  std::vector<int> order(rankRate.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [this](int x, int y) {
    return rankRate[static_cast<size_t>(x)] < rankRate[static_cast<size_t>(y)];
  });
  // With rates {50, 10}, rolls 0 to 10 give step 1 and 11 to 99 give step 0, so the shares are
  // 0.89 and 0.11.
  for (int step : order)
    if (static_cast<float>(a) <= rankRate[static_cast<size_t>(step)]) return step;
  return order.back();
}

std::vector<float> chestItem::stepShares() const {
  std::vector<int> rolls(rankRate.size(), 0);
  for (int a = 0; a < kRollCount && !rankRate.empty(); ++a) ++rolls[static_cast<size_t>(stepForRoll(a))];
  std::vector<float> shares;
  for (int n : rolls) shares.push_back(static_cast<float>(n) / kRollCount);
  return shares;
}
