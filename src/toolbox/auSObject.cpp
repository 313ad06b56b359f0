/*
 * Plays a clip at a position and releases the emitter after the length that playSfx returns.
 */
#include "toolbox/auSObject.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "toolbox/SoundManager.h"

void auSObject::playAudioAtPos(engine::Vec3 pos, const std::string& clip, float volume) {
  transform().setPosition(pos);
  gameObject().setActive(true);
  // Stays 0 without a source or sound manager, so the emitter is still released.
  float length = 0.0f;
  if (auS) {
    auS->setVolume(volume);
    if (SoundManager::i) length = SoundManager::i->playSfx(clip, *auS, 1.0f, false);
  }
  startRoutine(releaseAfter(length), "release");
}

engine::Routine auSObject::releaseAfter(float seconds) {
  co_await engine::seconds(seconds);
  setAvailable();
}
