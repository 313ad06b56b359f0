#pragma once
// Creation data of a new character: name, team name and look, innate value,
// the drawn base attributes, the innate traits offered and chosen, and for a
// new life what carries over from the old one.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/allAttributes.h"
#include "model/characterRecords.h"
#include "model/innateTrait.h"
#include "model/RebornData.h"

struct playerInitData {
  playerInitData();

  // A fresh set of the six base attributes, each a whole number from 5 to 20,
  // and six traits offered, each of a drawn rank among the first 30 templates.
  void resetInitData();
  void setBasis(std::string charName, bodyTraits ind);
  void setBasis(std::string charName, std::string teamName, bodyTraits ind);
  // Chooses a trait: it and its modifiers join the creation data.
  void addAFinal(const innateTrait& t);
  void removeFinal(const innateTrait& t);
  // The rank of a draw from 0 to 100: 4 up to 1, 3 up to 3, 2 up to 29, 1 up
  // to 49, else 0.
  static int rankOfDraw(int r);
  void setrData(const RebornData& r) { rData = r; }
  const RebornData& getrData() const { return rData; }

  std::string characterName;
  std::string characterTeamName;
  // The drawn base attributes; the character set reads only their base values.
  allAttributes attri;
  std::vector<innateTrait> innateRandomFive;
  std::vector<innateTrait> finalInnate;
  std::int32_t innate = 0;
  bodyTraits clothIndex;
  bool reborn = false;
  RebornData rData;
};
