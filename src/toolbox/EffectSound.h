#pragma once
// Plays an effect clip by name on an audio source, once, at normal speed,
// scaled by the effect volume; returns the clip's length in seconds, or 0 when
// nothing was played. The pooled sound emitter plays through this.

#include <string>

namespace engine {
class AudioSource;
}

float playEffectSound(const std::string& clip, engine::AudioSource& source);
