/*
 * Mixes tones and noise into one float buffer, sample by sample. Each add() lays a tone over what
 * is there, so the sum may pass 1; normalize() and fadeEnds() then work on the finished mix, and
 * take() moves the buffer out. random() is a seeded generator, so equal calls in equal order give
 * equal sound.
 */
#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kTau = 6.28318530718f;

float waveAt(Wave wave, float phase, float noise) {
  // Only the fraction of the phase counts: 2.25 and 0.25 read the same point, the top of a sine.
  const float p = phase - std::floor(phase);
  switch (wave) {
    case Wave::sine: return std::sin(p * kTau);
    case Wave::square: return p < 0.5f ? 0.7f : -0.7f;
    case Wave::saw: return (2.0f * p - 1.0f) * 0.7f;
    case Wave::triangle: return 1.0f - 4.0f * std::fabs(p - 0.5f);
    case Wave::noise: return noise;
  }
  return 0.0f;
}
}  // namespace

// The low bit is forced on because a zero state would stay zero for good; seeds 2 and 3 therefore
// give the same noise.
SoundSynth::SoundSynth(float seconds, int sampleRate, std::uint32_t seed)
    : samples_(static_cast<size_t>(std::max(0.0f, seconds) * sampleRate)), sampleRate_(sampleRate), state_(seed | 1u) {}

float SoundSynth::random() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return (state_ & 0xFFFFFF) / static_cast<float>(0x1000000);
}

void SoundSynth::add(const Tone& tone) {
  const size_t first = static_cast<size_t>(std::max(0.0f, tone.start) * sampleRate_);
  const size_t count = static_cast<size_t>(std::max(0.0f, tone.duration) * sampleRate_);
  const float endFrequency = tone.endFrequency > 0.0f ? tone.endFrequency : tone.frequency;
  float phase = 0.0f;
  float filtered = 0.0f;
  for (size_t n = 0; n < count && first + n < samples_.size(); ++n) {
    const float t = static_cast<float>(n) / sampleRate_;
    const float along = count > 1 ? static_cast<float>(n) / (count - 1) : 0.0f;
    // Exponential sweep sounds even to the ear.
    float frequency = tone.frequency * std::pow(endFrequency / tone.frequency, along);
    if (tone.vibratoDepth > 0.0f) frequency *= 1.0f + tone.vibratoDepth * std::sin(kTau * tone.vibratoRate * t);
    // Phase is summed step by step so that a sweep has no jumps; from 440 to 880 Hz the halfway
    // frequency is about 622 Hz.
    phase += frequency / sampleRate_;
    // Drawn for each sample whatever the wave, so adding a tone shifts the noise of later ones.
    const float white = random() * 2.0f - 1.0f;
    filtered += (white - filtered) * std::clamp(tone.smoothing, 0.001f, 1.0f);
    float envelope = tone.attack > 0.0f ? std::min(1.0f, t / tone.attack) : 1.0f;
    if (tone.decay > 0.0f && t > tone.attack) envelope *= std::exp(-tone.decay * (t - tone.attack));
    const float left = tone.duration - t;
    if (tone.release > 0.0f && left < tone.release) envelope *= std::max(0.0f, left / tone.release);
    samples_[first + n] += waveAt(tone.wave, phase, filtered) * envelope * tone.volume;
  }
}

void SoundSynth::normalize(float peak) {
  float loudest = 0.0f;
  for (float s : samples_) loudest = std::max(loudest, std::fabs(s));
  // A silent buffer is left alone, as there is nothing to divide by.
  if (loudest <= 1e-6f) return;
  const float k = peak / loudest;
  for (float& s : samples_) s *= k;
}

void SoundSynth::fadeEnds(float seconds) {
  // At most half the buffer each way, so the two fades do not overlap.
  const size_t n = std::min(samples_.size() / 2, static_cast<size_t>(seconds * sampleRate_));
  for (size_t i = 0; i < n; ++i) {
    const float k = static_cast<float>(i) / n;
    samples_[i] *= k;
    samples_[samples_.size() - 1 - i] *= k;
  }
}

}  // namespace engine
