#pragma once
// Sets the snow's particles from master m, snow s, wind w and fog f (each 1
// unless the template or the settings bar says otherwise) and the snow
// level. It works them out when it starts, on every change and, with
// `autoUpdate`, every frame:
//   snow: 110 m s flakes a second over a width of m 12 either side while w is
//     below 0.4, else m 30 min(w, 1); pushed sideways by a force drawn
//     between -9 w and -3 - 14 w;
//   wind: 14 m (w + f) gusts a second, living (1 - w) 6 + 2 s, at a speed
//     drawn between 15 w and 20 w;
//   fog: m (f + (s + w) / 2) banks a second;
//   the snow's material gets the snow level ("snow level").
// The three rates count per second, so the snow keeps falling while the
// view stands still.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"

class SnowController : public engine::Component {
 public:
  struct Settings {
    float snowRate = 0.0f;
    float snowRadius = 0.0f;
    engine::FloatRange snowForce;
    float windRate = 0.0f;
    float windLifetime = 0.0f;
    engine::FloatRange windSpeed;
    float fogRate = 0.0f;
  };
  static constexpr float kCalmWind = 0.4f;
  static constexpr const char* kSnowLevelProperty = "snow level";

  float masterIntensity = 1.0f;
  float snowIntensity = 1.0f;
  float windIntensity = 1.0f;
  float fogIntensity = 1.0f;
  float snowLevel = 0.0f;
  bool autoUpdate = false;
  engine::Handle<engine::ParticleSystem> snowPart;
  engine::Handle<engine::ParticleSystem> windPart;
  engine::Handle<engine::ParticleSystem> fogPart;

  static Settings settingsFor(float master, float snow, float wind, float fog);
  Settings settings() const { return settingsFor(masterIntensity, snowIntensity, windIntensity, fogIntensity); }

  void OnMasterChanged(float value);
  void OnSnowChanged(float value);
  void OnWindChanged(float value);
  void OnFogChanged(float value);
  void OnSnowLevelChanged(float value);
  void UpdateAll();

  void start() override { UpdateAll(); }
  void update() override;
};
