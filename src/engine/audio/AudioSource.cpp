/*
 * Plays one main clip and overlapping one-shots for an object through Audio::current(), holding
 * them by voice number. gain() folds mute, volume and distance into one value, and Audio applies
 * the master and effects volumes on top. update() repeats that for a spatial source, so moving it
 * or the listener changes the loudness; onDisable() silences everything.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

float AudioSource::gain(float scale) const {
  if (mute) return 0.0f;
  // volume_ is already within 0..1 and scale is clamped, so the result stays within 0..1.
  float g = volume_ * clamp01(scale);
  if (spatial) g *= Audio::falloff(Audio::listenerPosition(), transform().position(), maxDistance);
  return g;
}

void AudioSource::setVolume(float volume) {
  volume_ = clamp01(volume);
  Audio& audio = Audio::current();
  if (voice_) audio.setVolume(voice_, gain(1.0f));
  for (const OneShot& shot : oneShots_) audio.setVolume(shot.voice, gain(shot.scale));
}

void AudioSource::play() {
  Audio& audio = Audio::current();
  // A second play() restarts the main clip rather than layering it; one-shots keep sounding.
  if (voice_) audio.stop(voice_);
  voice_ = 0;
  if (!clip || !isActiveAndEnabled()) return;
  voice_ = audio.play(clip, gain(1.0f), loop, pitch);
}

void AudioSource::playOneShot(const AudioClipPtr& oneShot, float volumeScale) {
  if (!oneShot || !isActiveAndEnabled()) return;
  Audio& audio = Audio::current();
  std::erase_if(oneShots_, [&audio](const OneShot& shot) { return !audio.isPlaying(shot.voice); });
  // A voice of 0 means nothing started, so it is not kept.
  if (const Audio::Voice voice = audio.play(oneShot, gain(volumeScale), false, pitch))
    oneShots_.push_back({voice, volumeScale});
}

void AudioSource::stop() {
  Audio& audio = Audio::current();
  if (voice_) audio.stop(voice_);
  voice_ = 0;
  for (const OneShot& shot : oneShots_) audio.stop(shot.voice);
  oneShots_.clear();
}

void AudioSource::pause() {
  Audio& audio = Audio::current();
  if (voice_) audio.pause(voice_);
  for (const OneShot& shot : oneShots_) audio.pause(shot.voice);
}

void AudioSource::unPause() {
  Audio& audio = Audio::current();
  if (voice_) audio.resume(voice_);
  for (const OneShot& shot : oneShots_) audio.resume(shot.voice);
}

bool AudioSource::isPlaying() const {
  const Audio& audio = Audio::current();
  if (voice_ && audio.isPlaying(voice_)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(),
                     [&audio](const OneShot& shot) { return audio.isPlaying(shot.voice); });
}

void AudioSource::update() {
  if (!spatial || (!voice_ && oneShots_.empty())) return;
  // Setting the unchanged volume recomputes gain() for the main voice and each one-shot.
  setVolume(volume_);
}

void AudioSource::onDisable() { stop(); }

}  // namespace engine
