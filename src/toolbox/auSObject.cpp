#include "toolbox/auSObject.h"

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "toolbox/EffectSound.h"

void auSObject::playAudioAtPos(engine::Vec3 pos, const std::string& clip, float volume) {
  transform().setPosition(pos);
  gameObject().setActive(true);
  float length = 0.0f;
  if (auS) {
    auS->setVolume(volume);
    length = playEffectSound(clip, *auS);
  }
  startRoutine(releaseAfter(length), "release");
}

engine::Routine auSObject::releaseAfter(float seconds) {
  co_await engine::seconds(seconds);
  setAvailable();
}
