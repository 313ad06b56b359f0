#pragma once
// The title: the game's name and the hint to press Enter, drawn over
// everything until the player enters the world with Enter; then it goes.
// It opens as the stand-alone title panel of the main interface.

#include <string>

#include "panels/canvasNonDependency.h"

namespace engine {
class GameObject;
}

class TitleBanner : public canvasNonDependency {
 public:
  static constexpr const char* kName = "MainMenu";

  // A title under the parent.
  static engine::GameObject* open(engine::GameObject& parent);

  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  int pass_ = 0;
  std::string hint_;
};
