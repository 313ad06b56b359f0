// The weather of the central game object.

#include "game/everythingDatabase.h"
#include "toolbox/SoundManager.h"
#include "world/MapManager.h"
#include "world/MapObject.h"
#include "world/weatherState.h"

namespace {

constexpr const char* kRainBackground = "rain";
constexpr const char* kDefaultBackground = "forest";

}  // namespace

void everythingDatabase::changeWeather(std::int32_t we, std::int32_t force) {
  if (force == 0 && weatherForce == 1) return;  // held by a tribulation
  weatherForce = force == 1 ? 1 : 0;
  currentWeather = we;
  SoundManager* sound = SoundManager::i;
  if (!sound) return;
  if (we == static_cast<std::int32_t>(weatherState::rain)) {
    sound->playBackgroundAudio(kRainBackground);
    return;
  }
  const MapManager* maps = map.get();
  const auto current = maps ? maps->getCurrentMap() : nullptr;
  sound->playBackgroundAudio(current && !current->audioClip.empty() ? current->audioClip : kDefaultBackground);
}
