#pragma once
// Sounds made by code: tones and noise with pitch sweeps and envelopes, laid
// into one buffer. The game's effect and background sounds are built from
// these at start-up (see ProceduralSounds).

#include <cstdint>
#include <vector>

namespace engine {

enum class Wave { sine, square, saw, triangle, noise };

struct Tone {
  Wave wave = Wave::sine;
  float start = 0.0f;      // seconds into the clip
  float duration = 0.2f;   // seconds
  float frequency = 440.0f;
  float endFrequency = 0.0f;  // sweep target; 0 keeps the frequency
  float volume = 0.5f;
  float attack = 0.005f;   // seconds to full volume
  float release = 0.05f;   // seconds of fade at the end
  float decay = 0.0f;      // exponential fall per second after the attack (0: none)
  float vibratoRate = 0.0f;
  float vibratoDepth = 0.0f;  // fraction of the frequency
  // For noise: a one-pole low-pass, 0..1 (1 passes everything).
  float smoothing = 1.0f;
};

class SoundSynth {
 public:
  explicit SoundSynth(float seconds, int sampleRate = 44100, std::uint32_t seed = 1);

  void add(const Tone& tone);
  // Scales so the loudest sample is at `peak`.
  void normalize(float peak = 0.8f);
  // Fades both ends over the given seconds, so a loop joins without a click.
  void fadeEnds(float seconds);
  std::vector<float> take() { return std::move(samples_); }
  int sampleRate() const { return sampleRate_; }
  float random();  // 0..1, repeatable for the seed

 private:
  std::vector<float> samples_;
  int sampleRate_;
  std::uint32_t state_;
};

}  // namespace engine
