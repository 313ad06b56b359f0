#pragma once
// Sound: clips by resource path ("SOUND/movement/jump1"), played on SDL2_mixer
// channels or, when no audio device can open (or the engine is headless), on
// a null back end that only records what would have played. Every play is
// recorded either way, so tests can check what was heard.
//
// Speed changes pitch and length together: the clip is resampled when first
// played at that speed (SDL2_mixer has no pitch of its own).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Completion.h"
#include "engine/core/Math.h"

struct Mix_Chunk;

namespace engine {

class Engine;

// Mono samples at `sampleRate`, made from values in -1..1.
class AudioClip {
 public:
  // Samples from -1 to 1 (louder ones are cut), kept at the mixer's 16 bits.
  AudioClip(std::string name, const std::vector<float>& samples, int sampleRate = 44100);
  const std::string& name() const { return name_; }
  // -32767..32767.
  const std::vector<std::int16_t>& samples() const { return samples_; }
  int sampleRate() const { return sampleRate_; }
  // Seconds at normal speed.
  float length() const;

 private:
  std::string name_;
  std::vector<std::int16_t> samples_;
  int sampleRate_;
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioLibrary {
 public:
  static AudioLibrary& shared();

  void add(const std::string& path, AudioClipPtr clip);
  // Made on first use.
  void addGenerator(const std::string& path, std::function<AudioClipPtr()> generator);
  bool has(const std::string& path) const;
  // Null when unknown.
  AudioClipPtr clip(const std::string& path);
  // Every clip directly in the folder ("SOUND/movement"), in name order.
  std::vector<AudioClipPtr> loadAll(const std::string& folder);
  // A clip by asset address: "Assets/Resources_moved/SOUND/forest.wav" is the
  // clip at "SOUND/forest". Completes at the next frame; fails when unknown.
  AsyncOperation<AudioClipPtr> loadByAddress(const std::string& address);
  static std::string pathOfAddress(const std::string& address);
  void clear();

 private:
  std::map<std::string, AudioClipPtr> clips_;
  std::map<std::string, std::function<AudioClipPtr()>> generators_;
};

// What was asked to play.
struct AudioPlay {
  std::string clip;
  float volume = 1.0f;  // after the mixer volumes and distance
  float speed = 1.0f;
  bool loop = false;
  bool music = false;
  bool audible() const { return volume > 0.0f; }
};

class Audio {
 public:
  enum class Mode { mixer, null };
  using Voice = std::int64_t;  // 0: none

  // Opens the mixer unless the engine is headless.
  explicit Audio(Engine& engine);
  explicit Audio(Mode mode);
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // The current engine's audio (null back end without an engine).
  static Audio& current();

  bool usingMixer() const { return mixerOpen_; }

  // Mixer volumes, 0..1: everything, music, effects.
  float masterVolume = 1.0f;
  float musicVolume = 1.0f;
  float effectsVolume = 1.0f;

  Voice play(const AudioClipPtr& clip, float volume = 1.0f, bool loop = false, float speed = 1.0f);
  // A one-shot at a world position: the volume falls linearly from full at
  // the listener to nothing at `maxDistance` (silent at or beyond it).
  Voice playAt(const AudioClipPtr& clip, Vec3 position, float volume = 1.0f, float maxDistance = 15.0f);
  static float falloff(Vec3 listener, Vec3 position, float maxDistance);
  // The listener: the main camera's position, else the origin.
  static Vec3 listenerPosition();

  void stop(Voice voice);
  void pause(Voice voice);
  void resume(Voice voice);
  bool isPlaying(Voice voice) const;
  void setVolume(Voice voice, float volume);

  // The background stream: one clip, looping by default; a new one replaces it.
  void playMusic(const AudioClipPtr& clip, float volume = 1.0f, bool loop = true);
  void stopMusic();
  void setMusicVolume(float volume);
  bool musicPlaying() const;
  const AudioClipPtr& music() const { return music_; }

  const std::vector<AudioPlay>& history() const { return history_; }
  void clearHistory() { history_.clear(); }

 private:
  struct VoiceState {
    AudioClipPtr clip;
    int channel = -1;
    float volume = 1.0f;
    float speed = 1.0f;
    bool loop = false;
    bool paused = false;
    double started = 0.0;
    double pausedAt = 0.0;
  };
  void openMixer();
  Mix_Chunk* chunk(const AudioClipPtr& clip, float speed);
  Voice start(const AudioClipPtr& clip, float volume, bool loop, float speed, bool music);
  void record(const AudioClip& clip, float volume, float speed, bool loop, bool music);
  int mixVolume(float volume) const;
  double now() const;

  bool mixerOpen_ = false;
  int outputRate_ = 44100;
  int outputChannels_ = 2;
  std::map<std::pair<const AudioClip*, int>, std::pair<std::weak_ptr<const AudioClip>, Mix_Chunk*>> chunks_;
  std::map<Voice, VoiceState> voices_;
  std::map<int, Voice> channelVoice_;
  Voice nextVoice_ = 1;
  AudioClipPtr music_;
  Voice musicVoice_ = 0;
  float musicBaseVolume_ = 1.0f;
  std::vector<AudioPlay> history_;
};

}  // namespace engine
