#pragma once
// The dialog manager: the one instance that runs the game's talks. Actors
// listen to it so that their input stops while a dialog is on screen.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

class DialogManagerv2 : public engine::Component {
 public:
  static DialogManagerv2* ins;

  // Raised when a dialog starts and when it ends.
  engine::Event<> onDialog;
  engine::Event<> offDialog;
  // A dialog is on screen.
  bool isOnDialog = false;
  // What the camera turns to while the dialog runs: the speaker.
  engine::Handle<engine::GameObject> targetForCam;

  // Marks a dialog as running and tells the listeners (nothing when one runs already).
  void beginDialog();
  // Marks it as over and tells the listeners (nothing when none runs).
  void finishDialog();

  void awake() override;
  void onDestroy() override;
};
