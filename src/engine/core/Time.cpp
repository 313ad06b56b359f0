/*
 * Keeps one global clock, moved on by the frame loop. `beginFrame` limits and scales the measured
 * delta and adds it to a debt of fixed time; while `fixedStepDue` holds, the loop can run a step
 * and pay for it with `consumeFixedStep`. Between `beginFixedStep` and `endFixedStep`, `deltaTime`
 * gives the fixed step.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <chrono>

namespace engine {
namespace {

struct Clock {
  float deltaTime = 0.0f;
  float unscaledDelta = 0.0f;
  float fixedDelta = 0.02f;
  float timeScale = 1.0f;
  double time = 0.0;
  double unscaledTime = 0.0;
  // Scaled time that fixed steps have not used up yet; it carries over between frames.
  double fixedDebt = 0.0;
  long long frames = 0;
  int targetFrameRate = -1;
  float maximumDelta = 1.0f / 3.0f;
  bool inFixed = false;
};

Clock g_clock;
const auto g_start = std::chrono::steady_clock::now();

}  // namespace

float Time::deltaTime() { return g_clock.inFixed ? g_clock.fixedDelta : g_clock.deltaTime; }
float Time::unscaledDeltaTime() { return g_clock.unscaledDelta; }
float Time::fixedDeltaTime() { return g_clock.fixedDelta; }
// The lower bound keeps the step above zero: `fixedStepFraction` divides by it, and paying off a
// zero step would never reduce the debt.
void Time::setFixedDeltaTime(float step) { g_clock.fixedDelta = std::max(step, 0.0001f); }
float Time::timeScale() { return g_clock.timeScale; }
void Time::setTimeScale(float scale) { g_clock.timeScale = std::max(scale, 0.0f); }
double Time::time() { return g_clock.time; }
double Time::unscaledTime() { return g_clock.unscaledTime; }

double Time::realtimeSinceStartup() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_start).count();
}

long long Time::frameCount() { return g_clock.frames; }
int Time::targetFrameRate() { return g_clock.targetFrameRate; }
void Time::setTargetFrameRate(int framesPerSecond) { g_clock.targetFrameRate = framesPerSecond; }
float Time::maximumDeltaTime() { return g_clock.maximumDelta; }
bool Time::inFixedStep() { return g_clock.inFixed; }

// A debt of 0.005 s with a 0.02 s step gives 0.25. The clamp covers a debt slightly below zero or
// one of several steps.
float Time::fixedStepFraction() {
  return std::clamp(static_cast<float>(g_clock.fixedDebt / g_clock.fixedDelta), 0.0f, 1.0f);
}

// Also restores the settings, such as time scale and fixed step; `realtimeSinceStartup` runs on.
void Time::reset() { g_clock = Clock{}; }

void Time::beginFrame(float unscaledDelta) {
  // At scale 5, a 0.1 s frame gives 0.5 s of scaled time, cut to 1/3 s, while unscaled time still
  // moves by 0.1 s.
  const float delta = std::clamp(unscaledDelta, 0.0f, g_clock.maximumDelta);
  g_clock.unscaledDelta = delta;
  // The cap holds in scaled time too: at a high time scale a stall must not
  // queue more fixed steps than the cap allows.
  g_clock.deltaTime = std::min(delta * g_clock.timeScale, g_clock.maximumDelta);
  g_clock.unscaledTime += delta;
  g_clock.time += g_clock.deltaTime;
  g_clock.fixedDebt += g_clock.deltaTime;
  ++g_clock.frames;
}

void Time::beginFixedStep() { g_clock.inFixed = true; }
void Time::endFixedStep() { g_clock.inFixed = false; }
bool Time::fixedStepDue() {
  // A hair of tolerance so that a 0.1 s frame holds exactly five 0.02 s steps.
  return g_clock.fixedDebt >= g_clock.fixedDelta - 1e-6;
}

// A step taken within the tolerance leaves the debt just below zero, and the next frame makes up
// for it.
void Time::consumeFixedStep() { g_clock.fixedDebt -= g_clock.fixedDelta; }

}  // namespace engine
