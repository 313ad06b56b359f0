/*
 * Works out particle settings from the intensities and writes them into the rain and lightning
 * systems. Each handler stores its value and then rewrites both systems through UpdateAll.
 */
#include "world/RainController.h"

#include <algorithm>

RainController::Settings RainController::settingsFor(float m, float r, float w, float l) {
  Settings s;
  s.rateStart = 100.0f * m * r;
  s.rateEnd = 200.0f * m * r;
  const float a = -25.0f * w * m;
  const float b = m * (-30.0f * w - 3.0f);
  // With m = 1 and w = 1 the ends come out as -25 and -33, so they are sorted to give -33 to -25.
  s.force = engine::FloatRange(std::min(a, b), std::max(a, b));
  s.lightningRate = m * r < kLightningThreshold ? 0.0f : m * l * 0.4f;
  return s;
}

void RainController::OnMasterChanged(float value) {
  masterIntensity = value;
  UpdateAll();
}

void RainController::OnRainChanged(float value) {
  rainIntensity = value;
  UpdateAll();
}

void RainController::OnLightningChanged(float value) {
  lightningIntensity = value;
  UpdateAll();
}

void RainController::UpdateAll() {
  const Settings s = settings();
  if (engine::ParticleSystem* rain = rainPart.get()) {
    rain->rateOverTime = s.rateStart;
    rain->rateOverTimeEnd = s.rateEnd;
    rain->forceX = s.force;
  }
  if (engine::ParticleSystem* lightning = lightningPart.get()) {
    // Flashes come from distance alone.
    lightning->rateOverTime = 0.0f;
    lightning->rateOverDistance = s.lightningRate;
  }
}

void RainController::update() {
  if (autoUpdate) UpdateAll();
}
