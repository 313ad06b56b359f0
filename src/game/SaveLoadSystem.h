#pragma once
// The save system of the central object. For now it knows which save slot
// is in use ("save0", "save1" or "save2") and starts a new character.

#include <string>

#include "engine/core/Component.h"

class PlayerControllerv4;
struct playerInitData;

class SaveLoadSystem : public engine::Component {
 public:
  // Registers itself with the central object.
  void awake() override;
  // Fresh stats for a new character from the creation data (drawn when
  // there is none), handed to the player and bound to its stats component.
  void CreateNewChar(PlayerControllerv4& player, playerInitData* initData);

  std::string currentSave = "save0";
};
