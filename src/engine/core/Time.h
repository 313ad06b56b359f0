#pragma once
// The game clock, advanced by the engine loop. Scaled time stops when the time
// scale is 0; unscaled time and the real-time clock never do.

namespace engine {

class Time {
 public:
  // The delta of the step being run: the frame delta, or the fixed step while
  // fixed updates run. Both scaled.
  static float deltaTime();
  static float unscaledDeltaTime();
  // The fixed step (0.02 s of scaled time by default).
  static float fixedDeltaTime();
  static void setFixedDeltaTime(float step);
  static float timeScale();
  static void setTimeScale(float scale);
  // Scaled and unscaled seconds since the loop began.
  static double time();
  static double unscaledTime();
  // A monotonic real clock with sub-millisecond resolution, for work budgets.
  static double realtimeSinceStartup();
  static long long frameCount();
  static int targetFrameRate();
  static void setTargetFrameRate(int framesPerSecond);
  // The longest frame delta the loop accepts, real and scaled; longer frames
  // are cut to it, so the catch-up after a stall runs at most
  // maximumDeltaTime / fixedDeltaTime fixed steps whatever the time scale.
  static float maximumDeltaTime();
  static bool inFixedStep();
  // How far the clock is from the last fixed step towards the next one, 0 to 1:
  // the weight for drawing between the last two steps (interpolation).
  static float fixedStepFraction();

  // Used by the engine loop.
  static void reset();
  static void beginFrame(float unscaledDelta);
  static void beginFixedStep();
  static void endFixedStep();
  static bool fixedStepDue();
  static void consumeFixedStep();
};

}  // namespace engine
