#include "characters/obeliskController.h"

obeliskController* obeliskController::ishared = nullptr;

void obeliskController::awake() { ishared = this; }

void obeliskController::onDestroy() {
  if (ishared == this) ishared = nullptr;
}

void obeliskController::setObelisk(std::int32_t nextRound, std::int32_t level) {
  round = nextRound;
  lv = level;
}
