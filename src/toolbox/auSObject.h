#pragma once
// A one-shot sound emitter: plays one effect clip at a world position on its
// own audio source, then goes back to its pool when the clip has played.

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "toolbox/PoolableObject.h"

namespace engine {
class AudioSource;
}

class auSObject : public PoolableObject {
 public:
  engine::AudioSource* auS = nullptr;

  // Taken from objectPool::getAuSInPool; a refused request means no sound.
  void playAudioAtPos(engine::Vec3 pos, const std::string& clip, float volume);

 private:
  engine::Routine releaseAfter(float seconds);
};
