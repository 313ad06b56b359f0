#pragma once
// Countdowns that their owner advances by hand, once per frame or once per
// physics step, by the engine's scaled step of that moment.
//
// A Timer calls its action on every advance that leaves it below zero, and
// keeps doing so: the owner keeps it in a nullable field and the action
// clears (or replaces) that field first, so it runs once.
//
//   std::unique_ptr<Timer> crouchTimer;
//   crouchTimer = std::make_unique<Timer>([this] { crouchTimer.reset(); stand(); }, 0.2f);
//   void update() override { if (crouchTimer) crouchTimer->update(); }
//
// The action may destroy the timer that calls it.

#include <functional>

class Timer {
 public:
  // Starts nothing: the countdown runs only while the owner calls update.
  Timer(std::function<void()> action, float timer);

  // Takes the engine's scaled step from `timer`; calls `action` when the
  // result is strictly below zero.
  void update();
  // The same with a given step.
  void advance(float step);

  std::function<void()> action;  // never empty
  float timer;                   // seconds left; falls below zero and keeps falling
};

// Calls `action` on every advance that leaves time at zero or above, and
// `action2` on every advance after that.
class TimerEveryFrame {
 public:
  TimerEveryFrame(std::function<void()> ac, std::function<void()> ac2, float timer);

  void update();
  void advance(float step);

  std::function<void()> action;   // never empty
  std::function<void()> action2;  // never empty
  float time;                     // seconds left
};
