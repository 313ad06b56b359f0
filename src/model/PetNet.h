#pragma once
// The pet-catching net: a usable item with a catch rate. Its rank bounds the
// innate grade and its required level the level of what it can catch.

#include <memory>

#include "model/Things.h"

class PetNet : public UseableItem {
 public:
  std::shared_ptr<Things> cloneObject() const override;

  // The highest innate grade it can catch: rank + 1.
  int GetMaxInnate() const { return rank + 1; }
  // The highest enemy level it can catch: the top of its band of 20 levels.
  int GetMaxLv() const { return reqlv / 20 * 20 + 20; }

  // Percent chance of a catch, and how far above it a lucky throw reaches.
  float catchRate = 0;
  float maxInterval = 0;
};
