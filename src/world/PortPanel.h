#pragma once
// An exit's sign: it stands near the exit named by `portIndex`; while the
// player is near, its second child (the text "LV n name" of the map behind
// the exit) shows.

#include <cstdint>

#include "engine/core/Component.h"

class PortPanel : public engine::Component {
 public:
  std::int32_t portIndex = 0;

  void start() override;
  void onTriggerEnter2D(engine::Collider2D& other) override;
  void onTriggerExit2D(engine::Collider2D& other) override;

 private:
  void showSign(bool show);
};
