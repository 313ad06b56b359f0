#pragma once
// The map's "background" object: its children are the painted parallax
// layers. Once the camera rig "CAMERA" (and, with `findPlayer`, the player)
// exists, it fits every layer to the view.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class backgroundManager : public engine::Component {
 public:
  bool findPlayer = true;

  void start() override;
  engine::Routine ResetCam();
};
