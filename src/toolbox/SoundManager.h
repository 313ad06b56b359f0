#pragma once
// The game's sound: every short effect clip by name, effects played on the
// callers' own audio sources, the looping background the weather and the map
// choose, the two volume settings ("volume" for the background, "sfx" for
// effects and clicks, whole percentages) and the click sound of buttons.
// One lives in the first scene for the whole run; callers reach it through `i`.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
namespace ui {
class Button;
}
}  // namespace engine

class SoundManager : public engine::Component {
 public:
  // Every effect clip, by the clip's own name.
  std::map<std::string, engine::AudioClipPtr> audioDatabase;
  // The button-click sound; the scene supplies it.
  engine::AudioClipPtr butClick;
  // The single instance.
  static SoundManager* i;
  // Plays the background; the scene supplies it.
  engine::Handle<engine::AudioSource> backgroundPlayer;
  // Plays the click sound; the scene supplies it.
  engine::Handle<engine::AudioSource> UIPlayer;
  // The effect-volume factor, 0..1; 0 until updateSfxVolume is first called.
  float sfxVolume = 0.0f;
  // The background clip now held, or none.
  engine::AudioClipPtr currentBackSound;

  // Where the background clips are addressed, and the first one.
  static constexpr const char* kBackgroundAddress = "Assets/Resources_moved/SOUND/";
  static constexpr const char* kFirstBackground = "bamboo";
  // The effect folders under "SOUND/", in the order they load (the game's
  // sounds are registered in these).
  static const std::vector<std::string>& effectFolders();

  // Takes the single instance if it is free (and with it the UI's click
  // sound), fills the table and starts the first background.
  void awake() override;
  void onDestroy() override;

  // Empties the table and loads the four effect folders into it: "SOUND/"
  // and "combo", "movement", "skill", "UI", in that order.
  void loadAudioClip();
  // Adds every clip of the resource folder under its own name. A name already
  // in the table is logged and the first clip kept.
  void LoadAudioClips(const std::string& path);

  // Lets go of the held background and loads the named one, which then loops
  // on the background player. The empty name changes nothing. Of several
  // requests in a row only the latest takes the player.
  void playBackgroundAudio(const std::string& clip);
  // Stops and lets go of the held background, if any.
  void releaseBackground();

  // The background player's volume from the stored "volume" percentage.
  void updateBackgroundVolume();
  // The effect factor from the stored "sfx" percentage.
  void updateSfxVolume();

  // Plays an effect clip on the caller's source, whose volume is first scaled
  // by the effect factor. A loop replaces what the source plays; a one-shot
  // overlaps it. Returns the clip's length in seconds, or 0 when nothing was
  // played (no name, or a name not in the table, which is logged once).
  // `sType` is accepted for the callers' sake and not used.
  float playSfx(const std::string& clip, engine::AudioSource& s, float spd, bool loop, const std::string& sType = {});

  // Plays the click once on the UI player at the effect volume, over any click still sounding.
  void playButtonClick();
  // One more click listener on the button: registering it twice clicks twice.
  void addButtonClickSound(engine::ui::Button& b);

 private:
  void backgroundLoaded(unsigned request, const engine::AsyncOperation<engine::AudioClipPtr>& load);

  std::set<std::string> unknownNames_;
  unsigned backgroundRequest_ = 0;
};
