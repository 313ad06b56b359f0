#pragma once
// The four weather templates, made in code from the engine's particles and
// lights, by weatherState:
//   "WEATHER/sun":   SunnyController, golden motes drifting near the top of
//                    the view;
//   "WEATHER/rain":  RainController and weatherMovement: rain falling from the
//                    map's top across the view, lightning flashes, an
//                    overcast light;
//   "WEATHER/night": NighController, fireflies over the whole map, each with
//                    its own light (LightParticleSystem), a dark blue light;
//   "WEATHER/cloud": SnowController and weatherMovement: snow, gusts and fog
//                    banks under a grey light.
// The sky lights follow the lighting setting (`everythingDatabase::lightOn`).

#include <string>
#include <vector>

namespace WeatherTemplates {

inline constexpr const char* kSun = "WEATHER/sun";
inline constexpr const char* kRain = "WEATHER/rain";
inline constexpr const char* kNight = "WEATHER/night";
inline constexpr const char* kCloud = "WEATHER/cloud";
inline constexpr const char* kFireflyLight = "WEATHER/fireflylight";

// Registers the templates (once).
void registerAll();
// Their paths by weatherState.
std::vector<std::string> paths();

}  // namespace WeatherTemplates
