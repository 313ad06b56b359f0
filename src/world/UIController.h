#pragma once
// The weather's settings bar, for developers: sliders that set the rain's or
// the snow's intensities while the game runs. Key H shows and hides the bar;
// both the bar and the key exist only with the developer switch
// `StaticTool::weatherSettingsBar`. `ChangeType` picks which weather and
// which sliders show: 0 the rain's, 1 the snow's. It starts with the type its
// template gives, so a snowy sky starts with its snow showing.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}
class RainController;
class SnowController;

class UIController : public engine::Component {
 public:
  int type = 0;
  engine::Handle<engine::GameObject> settingsBar;
  engine::Handle<engine::GameObject> rainObject;
  engine::Handle<engine::GameObject> snowObject;
  engine::Handle<engine::GameObject> rainSliders;
  engine::Handle<engine::GameObject> snowSliders;

  // 0: the rain and its sliders show, the snow's hide; 1: the reverse; any
  // other value only becomes the type.
  void ChangeType(int t);

  void start() override;
  void update() override;

  // The bar on the weather object (hidden), with the sliders of whichever
  // controllers it has. Nothing without the developer switch.
  static void buildSettingsBar(UIController& ui, RainController* rain, SnowController* snow);
};
