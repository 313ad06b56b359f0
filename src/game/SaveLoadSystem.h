#pragma once
// The save system of the central object. For now it knows which save slot
// is in use ("save0", "save1" or "save2").

#include <string>

#include "engine/core/Component.h"

class SaveLoadSystem : public engine::Component {
 public:
  // Registers itself with the central object.
  void awake() override;

  std::string currentSave = "save0";
};
