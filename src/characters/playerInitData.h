#pragma once
// Creation data of a new character, as far as the character model reads it.

#include <cstdint>
#include <string>
#include <vector>

#include "model/allAttributes.h"
#include "model/innateTrait.h"

struct playerInitData {
  std::string characterName;
  std::int32_t innate = 0;
  std::vector<innateTrait> innateRandomFive;
  std::vector<innateTrait> finalInnate;
  bool reborn = false;
  // The drawn base attributes; the character set reads only their base values.
  allAttributes attri;
};
