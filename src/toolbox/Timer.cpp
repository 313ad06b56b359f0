#include "toolbox/Timer.h"

#include <utility>

#include "engine/core/Time.h"

namespace {

// Runs a copy of the callback: the callback may destroy the object that holds
// it (an owner clearing its timer field), which must not end the call.
void callDetached(const std::function<void()>& callback) {
  const std::function<void()> copy = callback;
  if (copy) copy();
}

}  // namespace

Timer::Timer(std::function<void()> action_, float timer_) : action(std::move(action_)), timer(timer_) {}

void Timer::update() { advance(engine::Time::deltaTime()); }

void Timer::advance(float step) {
  timer -= step;
  if (timer < 0.0f) callDetached(action);
}

TimerEveryFrame::TimerEveryFrame(std::function<void()> ac, std::function<void()> ac2, float timer)
    : action(std::move(ac)), action2(std::move(ac2)), time(timer) {}

void TimerEveryFrame::update() { advance(engine::Time::deltaTime()); }

void TimerEveryFrame::advance(float step) {
  time -= step;
  callDetached(time < 0.0f ? action2 : action);
}
