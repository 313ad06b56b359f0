// The central object's sky: which weather a map shows, the locks a
// tribulation holds on it, and the music that goes with it.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "game/everythingDatabase.h"
#include "toolbox/SoundManager.h"
#include "ui/canvasManager.h"
#include "world/MapEventManager.h"
#include "world/MapManager.h"
#include "world/MapObject.h"
#include "world/weatherState.h"

namespace {

constexpr int kRandomWeather = 4;
constexpr int kForceLock = 1;
constexpr int kForceUnlock = 2;
constexpr int kForceNone = 0;

}  // namespace

// 8-10 sun, 4-7 cloud, 0-1 night, 2-3 rain.
int everythingDatabase::weatherOfDraw(int draw) {
  // The order of the tests carries the ranges: 4 to 7 reaches the second test only because 8 and
  // up has left, and 2 and 3 are what remains for rain. Over the draws 0 to 10 that makes sun 3,
  // cloud 4, night 2 and rain 2 chances in 11.
  if (draw >= 8) return static_cast<int>(weatherState::sun);
  if (draw >= 4) return static_cast<int>(weatherState::cloud);
  if (draw <= 1) return static_cast<int>(weatherState::night);
  return static_cast<int>(weatherState::rain);
}

// Applies the player's stored choice, or number 0 without preferences. The random setting must be
// turned into a real weather before the range check. It passes kForceNone, so nothing changes
// while a lock is held.
void everythingDatabase::changeWeather() {
  int we = 0;
  if (const engine::Preferences* prefs = engine::Preferences::current()) we = prefs->getInt("weather", 0);
  if (we == kRandomWeather) we = weatherOfDraw(engine::Random::shared().rangeInclusive(0, 10));
  if (we < 0 || we >= kWeatherStateCount) {
    engine::Log::error("The stored weather " + std::to_string(we) + " names no weather; the sun shines instead");
    we = static_cast<int>(weatherState::sun);
  }
  changeWeather(we, kForceNone);
}

// weatherForce counts the locks, so they nest: after two locks the first unlock goes from 2 to 1
// and returns with the sky unchanged, and the second reaches 0 and shows its weather. A lock shows
// its own weather even over another lock. A force value outside the three constants drops all
// locks and applies the weather.
void everythingDatabase::changeWeather(int weather, int force) {
  if (force == kForceLock) {
    ++weatherForce;
  } else if (force == kForceUnlock) {
    if (weatherForce > 0) --weatherForce;
    // Another test still holds the sky.
    if (weatherForce > 0) return;
  } else if (force == kForceNone) {
    if (weatherForce > 0) return;
  } else {
    weatherForce = 0;
  }
  if (weather < 0 || weather >= kWeatherStateCount) {
    engine::Log::error("No weather has the number " + std::to_string(weather) + "; the sun shines instead");
    weather = static_cast<int>(weatherState::sun);
  }
  currentWeather = weather;
  if (engine::GameObject* old = currentWeatherOb.get()) engine::GameObject::destroy(old);
  // The handle is emptied here because weatherPres may have no entry for this weather, and then no
  // new object replaces the old one.
  currentWeatherOb.reset();
  if (static_cast<size_t>(weather) < weatherPres.size())
    currentWeatherOb =
        engine::Handle<engine::GameObject>(engine::TemplateRegistry::shared().instantiate(weatherPres[static_cast<size_t>(weather)]));
  if (canvasManager* ui = canvas.get()) ui->changeWeather(weather);
  if (engine::GameObject* basis = engine::Scene::current() ? engine::Scene::current()->find("MapBasis") : nullptr)
    if (MapEventManager* events = basis->get<MapEventManager>()) events->changeWeather(weather);
  if (SoundManager* sound = SoundManager::i) {
    std::string music = "rain";
    if (weather != static_cast<int>(weatherState::rain)) {
      const MapManager* maps = map.get();
      const std::shared_ptr<MapObject> here = maps ? maps->getCurrentMap() : nullptr;
      // Rain has its own music on every map; other weathers play the map's clip, or "forest" when
      // there is no map or it names none.
      music = here && !here->audioClip.empty() ? here->audioClip : "forest";
    }
    sound->playBackgroundAudio(music);
  }
}

// Gives up one lock without touching the sky, which stays as it is until the next changeWeather
// that gets through.
void everythingDatabase::releaseWeatherLock() {
  if (weatherForce > 0) --weatherForce;
}
