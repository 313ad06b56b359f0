#pragma once
// The weather object's own behaviour, on the root of each weather template:
// it knows the player (again whenever the player's object is replaced) and
// fits its particles to the map once the camera stands (`falling`).
//   NighController: the particles fill the whole map, centred on it.
//   SunnyController: the particles span the map in a band a quarter of the
//     view high, kept near the top of the view (3/8 of it over the camera)
//     every half second.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

class WeatherController : public engine::Component {
 public:
  // The particle object to fit, set by the template.
  engine::Handle<engine::GameObject> followed;
  // The player's object, or none.
  engine::Handle<engine::GameObject> player;

  // `player` = the player's object, or none.
  void setPlayer();
  // Waits a frame at a time until the camera rig has been set up.
  virtual engine::Routine falling();

  void onEnable() override;
  void start() override;
  void onDisable() override;

 protected:
  engine::ParticleSystem* followedParticles() const;
};

class NighController : public WeatherController {
 public:
  engine::Routine falling() override;
};

class SunnyController : public WeatherController {
 public:
  static constexpr float kBandHeight = 0.25f;   // of the view's height
  static constexpr float kAboveCamera = 0.375f;  // of the view's height
  static constexpr float kFollowStep = 0.5f;     // seconds
  engine::Routine falling() override;
};
