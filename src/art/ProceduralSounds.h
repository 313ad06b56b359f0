#pragma once
// The game's sounds, synthesized on first use and registered in the audio
// library: effects under "SOUND/combo", "SOUND/movement", "SOUND/skill" and
// "SOUND/UI" (each name in one folder only), and the looping backgrounds
// "SOUND/bamboo", "SOUND/forest" and "SOUND/rain" (asset addresses
// "Assets/Resources_moved/SOUND/<name>.wav").

#include <string>
#include <vector>

namespace engine {
class AudioLibrary;
}

namespace art {

namespace ProceduralSounds {
// Registers every sound (cheap: each is made when first asked for).
void registerAll(engine::AudioLibrary& library);
// The effect folders in the order the game loads them.
const std::vector<std::string>& effectFolders();
}  // namespace ProceduralSounds

}  // namespace art
