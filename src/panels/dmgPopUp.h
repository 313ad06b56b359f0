#pragma once
// A pooled floating digit (damage, names of skills, gains): rises over the
// spot where it was shown, swelling and shrinking, then fades and goes back
// to its pool.

#include <string>

#include "engine/core/Routine.h"
#include "toolbox/PoolableObject.h"

namespace engine {
class Animator;
class WorldText;
}  // namespace engine

class dmgPopUp : public PoolableObject {
 public:
  engine::WorldText* txt = nullptr;
  engine::Animator* anim = nullptr;

  // The sorting order the next digit takes; it runs 1000..1999 and wraps.
  static int sortingCounter;
  static constexpr float kRiseSpeed = 5.0f;
  static constexpr float kFadeTime = 0.25f;

  // Shows the text and rises for `time` seconds, then fades and returns.
  void setNormalString(const std::string& info, float time);
  // Stops its routines, returns it to its pool and resets its scale.
  void disableOb();

  // The order for the next digit, advancing the shared counter.
  static int nextSortingOrder();

  void awake() override;

 private:
  engine::Routine display(float time);
  engine::RoutineHandle display_;
};
