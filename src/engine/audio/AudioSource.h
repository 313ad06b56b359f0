#pragma once
// An object's own sound player: one clip that plays (and may loop) and any
// number of overlapping one-shots. A spatial source fades with its distance
// from the listener. Stopping ends the clip and the one-shots.

#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
 public:
  AudioClipPtr clip;
  bool loop = false;
  // Playback speed; changes pitch too.
  float pitch = 1.0f;
  // Fade with the distance from the listener, silent at maxDistance.
  bool spatial = false;
  float maxDistance = 15.0f;
  bool mute = false;

  float volume() const { return volume_; }
  // Clamped to 0..1; a playing sound follows at once.
  void setVolume(float volume);

  void play();
  void playOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);
  void stop();
  void pause();
  void unPause();
  bool isPlaying() const;

  void update() override;
  void onDisable() override;

 private:
  float gain(float scale) const;
  float volume_ = 1.0f;
  Audio::Voice voice_ = 0;
  struct OneShot {
    Audio::Voice voice;
    float scale;
  };
  std::vector<OneShot> oneShots_;
};

}  // namespace engine
