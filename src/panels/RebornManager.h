#pragma once
// The rebirth note: the spent life's summary (age, name, the life's merit)
// and the way into the next life. The new life starts at once with the
// life's merit carried over and no innate traits bought; the player wakes
// at the respawn point of its home map.

#include <string>

#include "panels/canvasNonDependency.h"
#include "model/RebornData.h"

namespace engine {
class GameObject;
}
class PlayerControllerv4;

class RebornManager : public canvasNonDependency {
 public:
  static constexpr const char* kName = "rebornNote";

  // Opens the note for the player under the canvas (once); the note, or
  // null without a player.
  static RebornManager* open(engine::GameObject& canvas, PlayerControllerv4* player);

  // The next life begins.
  void reborn();
  const RebornData& data() const { return rData; }
  const std::string& shownText() const { return shown_; }

  RebornData rData;

 private:
  std::string shown_;
};
