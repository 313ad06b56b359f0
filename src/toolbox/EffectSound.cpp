/*
 * Looks an effect clip up by its bare name in a fixed list of folders, scales the source's volume
 * by the stored setting and starts it.
 */
#include "toolbox/EffectSound.h"

#include "engine/Audio.h"
#include "engine/AudioSource.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

namespace {

// The effect clip folders, searched in this order.
constexpr const char* kEffectFolders[] = {"SOUND/combo/", "SOUND/movement/", "SOUND/skill/", "SOUND/UI/"};

engine::AudioClipPtr findEffectClip(const std::string& clip) {
  engine::AudioLibrary& library = engine::AudioLibrary::shared();
  // The first hit wins, so a name present in two folders plays from the earlier one.
  for (const char* folder : kEffectFolders)
    if (engine::AudioClipPtr found = library.clip(folder + clip)) return found;
  return nullptr;
}

// The stored effect volume ("sfx", a percentage).
float effectVolume() {
  const engine::Preferences* prefs = engine::Preferences::current();
  // Without preferences, or without a stored value, effects play at full volume.
  return prefs ? static_cast<float>(prefs->getInt("sfx", 100)) / 100.0f : 1.0f;
}

}  // namespace

float playEffectSound(const std::string& clip, engine::AudioSource& source) {
  // An empty name means no sound and passes silently; an unknown name is logged.
  if (clip.empty()) return 0.0f;
  const engine::AudioClipPtr found = findEffectClip(clip);
  if (!found) {
    engine::Log::warning("No effect sound \"" + clip + "\"");
    return 0.0f;
  }
  // Scales the volume the source already has: 0.5 with a setting of 80 gives 0.4.
  source.setVolume(source.volume() * effectVolume());
  source.clip = found;
  source.loop = false;
  source.pitch = 1.0f;
  source.play();
  return found->length();
}
