#pragma once
// Tweens: move, local move, scale, fade and plain values over a duration, with
// easing, a delay, scaled or unscaled time and a completion callback. They run
// from an engine update hook. A tween on a target stops quietly when the target
// is destroyed; a killed tween never calls its completion.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Engine;
class GameObject;

enum class Ease { linear, inQuad, outQuad, inOutQuad, inCubic, outCubic, inOutCubic, inSine, outSine, inOutSine, outBack };
float applyEase(Ease ease, float t);

class Tween {
 public:
  Tween() = default;

  Tween& setEase(Ease ease);
  Tween& setDelay(float seconds);
  Tween& setUnscaledTime(bool unscaled = true);
  Tween& onComplete(std::function<void()> done);

  // Stops it; with `complete` it first jumps to the end and calls the completion.
  void kill(bool complete = false);
  bool isActive() const;
  // The delay is over and the first value was applied.
  bool hasStarted() const;
  bool isComplete() const;
  float elapsed() const;

 private:
  friend class Tweens;
  struct State;
  explicit Tween(std::shared_ptr<State> state) : state_(std::move(state)) {}
  std::shared_ptr<State> state_;
};

class Tweens {
 public:
  explicit Tweens(Engine& engine, int order = 100);
  ~Tweens();
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  static Tweens* current();

  // World position; on a UI object its pivot on the root canvas.
  Tween move(GameObject& target, Vec3 to, float duration);
  // Local position; on a UI object its anchored position.
  Tween localMove(GameObject& target, Vec3 to, float duration);
  Tween scale(GameObject& target, Vec3 to, float duration);
  // A canvas group's alpha, else the alpha of the object's graphic.
  Tween fade(GameObject& target, float to, float duration);
  // Calls `apply` with values from `from` to `to`; the target, if given, ends it when destroyed.
  Tween value(float from, float to, float duration, std::function<void(float)> apply, Object* target = nullptr);

  // Kills every tween of the target; returns how many.
  int kill(const Object* target, bool complete = false);
  bool isTweening(const Object* target) const;
  int activeCount() const;

  // One frame (the update hook calls it).
  void update();

 private:
  // `begin` reads the start value when the delay is over and returns the setter of the progress.
  Tween add(Object* target, float duration, std::function<std::function<void(float)>()> begin);
  Engine& engine_;
  int hook_ = 0;
  std::vector<std::shared_ptr<Tween::State>> tweens_;
};

}  // namespace engine
