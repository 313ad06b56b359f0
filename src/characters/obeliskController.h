#pragma once
// A rune-stone the player defends in rounds: for now it holds the round to
// play next and its level. The obelisk of the current map is the shared one.

#include <cstdint>

#include "engine/core/Component.h"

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
};
