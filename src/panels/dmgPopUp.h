#pragma once
// A pooled floating digit (damage, names of skills, gains): rises over the
// spot where it was shown, swelling while more than half its time is left
// and shrinking after, then plays "fading", whose end hands it back to its
// pool.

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
  // Time left before fading, and the whole display time given.
  float timeUntilDisappear = 0.0f;
  float non_constExistTime = 0.0f;
  // The fade is playing.
  bool fading = false;
  // Stops its routines, returns it to its pool and resets its scale.
  void disableOb();

  // The order for the next digit, advancing the shared counter.
  static int nextSortingOrder();

  void awake() override;

 private:
  engine::Routine display();
  engine::RoutineHandle display_;
};
