/*
 * Works out particle settings from the intensities and writes them into the snow, wind and fog
 * systems. Each handler stores its value and reruns UpdateAll, which skips a system that is not
 * there; the snow level bypasses the formulas and goes straight to the material.
 */
#include "world/SnowController.h"

#include <algorithm>

SnowController::Settings SnowController::settingsFor(float m, float s, float w, float f) {
  Settings out;
  out.snowRate = 110.0f * m * s;
  // Both branches meet at w = 0.4, where 30 * 0.4 is also 12, so the width does not jump; above w
  // = 1 it stops growing.
  out.snowRadius = w < kCalmWind ? m * 12.0f : m * 30.0f * std::min(w, 1.0f);
  const float a = -9.0f * w;
  const float b = -3.0f - 14.0f * w;
  out.snowForce = engine::FloatRange(std::min(a, b), std::max(a, b));
  out.windRate = 14.0f * m * (w + f);
  // Calm air (w = 0) gives 8 s, full wind (w = 1) 2 s.
  out.windLifetime = (1.0f - w) * 6.0f + 2.0f;
  out.windSpeed = engine::FloatRange(std::min(15.0f * w, 20.0f * w), std::max(15.0f * w, 20.0f * w));
  out.fogRate = m * (f + (s + w) * 0.5f);
  return out;
}

void SnowController::OnMasterChanged(float value) {
  masterIntensity = value;
  UpdateAll();
}

void SnowController::OnSnowChanged(float value) {
  snowIntensity = value;
  UpdateAll();
}

void SnowController::OnWindChanged(float value) {
  windIntensity = value;
  UpdateAll();
}

void SnowController::OnFogChanged(float value) {
  fogIntensity = value;
  UpdateAll();
}

void SnowController::OnSnowLevelChanged(float value) {
  snowLevel = value;
  UpdateAll();
}

void SnowController::UpdateAll() {
  const Settings s = settings();
  if (engine::ParticleSystem* snow = snowPart.get()) {
    snow->rateOverTime = s.snowRate;
    snow->radius = s.snowRadius;
    snow->forceX = s.snowForce;
    snow->material.setFloat(kSnowLevelProperty, snowLevel);
  }
  if (engine::ParticleSystem* wind = windPart.get()) {
    wind->rateOverTime = s.windRate;
    wind->startLifetime = engine::FloatRange(s.windLifetime);
    wind->startSpeed = s.windSpeed;
  }
  if (engine::ParticleSystem* fog = fogPart.get()) fog->rateOverTime = s.fogRate;
}

void SnowController::update() {
  if (autoUpdate) UpdateAll();
}
