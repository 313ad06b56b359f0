#pragma once
// A rune-stone the player defends in rounds: for now it holds the round to
// play next and its level, whether a defence runs, and the talk that offers
// the next round with the bubble it is said in. The obelisk of the current
// map is the shared one.

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class taskv2;
namespace engine {
class WorldText;
}

class obeliskController : public engine::Component {
 public:
  static constexpr const char* kSceneName = "OBELISK";
  static obeliskController* ishared;

  void awake() override;
  void onDestroy() override;

  // The round to play next and the level, from the player's record.
  void setObelisk(std::int32_t nextRound, std::int32_t level);

  std::int32_t round = 0;
  std::int32_t lv = 1;
  // A defence is running.
  bool active = false;
  std::shared_ptr<taskv2> obeliskMission;
  engine::Handle<engine::WorldText> dialogBox;
};
