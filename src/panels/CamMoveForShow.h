#pragma once
// Two small presentation pieces: a glide of the object (a showcase camera)
// towards a destination on the ground plane, and a portrait holder that
// keeps a character's stats and its head, body and leg images.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Image;
}
class CharacterStats;

class CamMoveForShow : public engine::Component {
 public:
  // Units per second.
  float spd = 1.0f;
  engine::Vec3 desPos{};
  bool startAnim = false;
  // Close enough on x to stop.
  static constexpr float kStopDistance = 5.0f;

  void start() override { startAnim = true; }
  // While gliding: stops once within kStopDistance on x; otherwise moves
  // along the direction to the destination with its vertical part dropped.
  void fixedUpdate() override;
};

class charPortrait : public engine::Component {
 public:
  std::shared_ptr<CharacterStats> stats;
  engine::Handle<engine::ui::Image> head, body, leg;
  // Keeps the stats and takes the images of children 0, 1 and 2.
  void setchar(std::shared_ptr<CharacterStats> s);
};
