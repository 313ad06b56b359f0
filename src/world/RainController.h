#pragma once
// Sets the rain's particles from four intensities: master m, rain r, wind w
// and lightning l (each 1 unless the template or the settings bar says
// otherwise). It works them out when it starts, on every change and, with
// `autoUpdate`, every frame:
//   rain: 100 m r drops a second at the start of each cycle, rising to 200 m r
//     at its end, pushed sideways by a force drawn between -25 w m and
//     m (-30 w - 3);
//   lightning: none while m r is below 0.7, else m l 0.4 flashes for every
//     unit the rain moves with the view.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"

class RainController : public engine::Component {
 public:
  struct Settings {
    float rateStart = 0.0f;
    float rateEnd = 0.0f;
    engine::FloatRange force;
    float lightningRate = 0.0f;
  };
  static constexpr float kLightningThreshold = 0.7f;

  float masterIntensity = 1.0f;
  float rainIntensity = 1.0f;
  float windIntensity = 1.0f;
  float lightningIntensity = 1.0f;
  bool autoUpdate = false;
  engine::Handle<engine::ParticleSystem> rainPart;
  engine::Handle<engine::ParticleSystem> lightningPart;

  // What the four intensities give.
  static Settings settingsFor(float master, float rain, float wind, float lightning);
  Settings settings() const { return settingsFor(masterIntensity, rainIntensity, windIntensity, lightningIntensity); }

  void OnMasterChanged(float value);
  void OnRainChanged(float value);
  void OnLightningChanged(float value);
  // Writes the settings into the two particle systems.
  void UpdateAll();

  void start() override { UpdateAll(); }
  void update() override;
};
