#pragma once
// The death note: what the death costs (years of life and experience) and
// the two ways back to the respawn point, with the penalty or without it.
// It closes itself once a way is chosen.

#include <string>

#include "panels/canvasNonDependency.h"

namespace engine {
class GameObject;
}
class PlayerControllerv4;

class playerDieManager : public canvasNonDependency {
 public:
  static constexpr const char* kName = "playerDieNote";

  // Opens the note for the player under the canvas (once: a second call
  // while it is open does nothing); the note, or null without a player.
  static playerDieManager* open(engine::GameObject& canvas, PlayerControllerv4* player);

  // The two ways back.
  void normalRevive();
  void freeRevive();
  // The note's text once its lookups are done.
  const std::string& shownText() const { return shown_; }

 private:
  void close();
  std::string shown_;
};
