#pragma once
// The base of every stand-alone panel (the title, the event overlay, the
// rebirth and death notes, the tutorial): opened by the main interface
// beside the panel stack, never on it.

#include "engine/core/Component.h"

class canvasNonDependency : public engine::Component {
 public:
  // The panel's code among the stand-alone panels; -1 when it has none.
  int nonDependencyType = -1;
  // Closes the panel: destroys its object.
  virtual void selfDestroy();
  void onDestroy() override;
};
