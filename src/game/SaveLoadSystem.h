#pragma once
// The save system of the central object. For now it knows which save slot
// is in use ("save0", "save1" or "save2") and starts a new character in
// a new world.

#include <string>
#include <vector>

#include "engine/core/Component.h"

class CharacterControllerv1;
class PlayerControllerv4;
struct playerInitData;

class SaveLoadSystem : public engine::Component {
 public:
  // Registers itself with the central object.
  void awake() override;
  // Fresh stats for a new character from the creation data (drawn when
  // there is none), handed to the player and bound to its stats component.
  // The record becomes the population's first, and the rest of a new world
  // is made (firstTimeEnter).
  void CreateNewChar(PlayerControllerv4& player, playerInitData* initData);
  // A new world around the player's record: the families, every NPC's
  // build, then their first places on the maps.
  void firstTimeEnter();

  // Hands each controller the record of the character at the same place of
  // `indices` (SaveLoadSystemNpc.cpp). A character without a record keeps
  // its stats and is named in an error line.
  void loadListNpcStats(const std::vector<int>& indices, const std::vector<CharacterControllerv1*>& controllers);

  std::string currentSave = "save0";
  // The player has topped up premium currency once.
  bool topupD = false;
};
