/*
 * Keeps sound clips by path and plays them on SDL2_mixer channels, or on a null back end that
 * tracks voices by the clock alone. AudioLibrary hands out shared clips, running a registered
 * generator on first request. play(), playAt() and playMusic() go through start(), which works out
 * the gain, records the request, has chunk() resample the clip and ties the new voice to a
 * channel. Channels are reused, so a voice owns its channel only while channelVoice_ still names
 * it. When the mixer cannot open, mixerOpen_ stays false and the same calls work without sound.
 */
#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SharedContent.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// One channel is reserved for music, so at most 47 effects sound at once.
constexpr int kChannels = 48;
constexpr int kMusicChannel = 0;  // reserved for the background stream
constexpr size_t kHistoryLimit = 512;
}  // namespace

AudioClip::AudioClip(std::string name, const std::vector<float>& samples, int sampleRate)
    : name_(std::move(name)), sampleRate_(sampleRate > 0 ? sampleRate : 44100) {
  samples_.reserve(samples.size());
  // Clamping before scaling keeps the result inside 16 bits: 0.5 becomes 16384, and 3.0 is cut to
  // 1.0 and becomes 32767.
  for (const float v : samples) samples_.push_back(static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)));
}

float AudioClip::length() const { return static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_); }

AudioLibrary& AudioLibrary::shared() {
  static AudioLibrary library;
  fillSharedContent();
  return library;
}

void AudioLibrary::add(const std::string& path, AudioClipPtr clip) {
  generators_.erase(path);
  clips_[path] = std::move(clip);
}

void AudioLibrary::addGenerator(const std::string& path, std::function<AudioClipPtr()> generator) {
  // A path lives in one map at a time, so the latest registration wins; clip() looks in clips_
  // first and would otherwise keep returning the old clip.
  clips_.erase(path);
  generators_[path] = std::move(generator);
}

bool AudioLibrary::has(const std::string& path) const { return clips_.count(path) || generators_.count(path); }

AudioClipPtr AudioLibrary::clip(const std::string& path) {
  if (const auto it = clips_.find(path); it != clips_.end()) return it->second;
  const auto it = generators_.find(path);
  if (it == generators_.end()) return nullptr;
  // The generator leaves the map before it runs, so it runs once per registration. Its result is
  // cached even when null; has() then stays true while clip() returns null.
  auto generator = std::move(it->second);
  generators_.erase(it);
  return clips_[path] = generator();
}

std::vector<AudioClipPtr> AudioLibrary::loadAll(const std::string& folder) {
  std::string prefix = folder;
  while (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
  // The closing slash keeps "SOUND/movement2/a" out of a search for "SOUND/movement".
  prefix += "/";
  std::vector<std::string> paths;
  auto collect = [&](const auto& map) {
    for (auto it = map.lower_bound(prefix); it != map.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it)
      if (it->first.find('/', prefix.size()) == std::string::npos) paths.push_back(it->first);
  };
  // Paths are gathered before any clip is fetched, because clip() moves entries from generators_
  // to clips_ and would disturb the iteration.
  collect(clips_);
  collect(generators_);
  std::sort(paths.begin(), paths.end());
  std::vector<AudioClipPtr> out;
  for (const std::string& path : paths)
    if (AudioClipPtr c = clip(path)) out.push_back(c);
  return out;
}

std::string AudioLibrary::pathOfAddress(const std::string& address) {
  std::string path = address;
  if (const size_t at = path.find("SOUND/"); at != std::string::npos) path = path.substr(at);
  // A dot counts as an extension only in the last path part: "SOUND/v1.2/step" stays whole.
  if (const size_t dot = path.rfind('.'); dot != std::string::npos && path.find('/', dot) == std::string::npos)
    path = path.substr(0, dot);
  return path;
}

AsyncOperation<AudioClipPtr> AudioLibrary::loadByAddress(const std::string& address) {
  AsyncOperation<AudioClipPtr> operation;
  AudioClipPtr found = clip(pathOfAddress(address));
  if (!found) {
    if (CompletionQueue* queue = CompletionQueue::current())
      queue->post([operation, address] { operation.fail("no sound at \"" + address + "\""); });
    else
      operation.fail("no sound at \"" + address + "\"");
    return operation;
  }
  operation.completeLater(found);
  return operation;
}

void AudioLibrary::clear() {
  clips_.clear();
  generators_.clear();
}

Audio::Audio(Engine& engine) {
  if (!engine.headless()) openMixer();
}

Audio::Audio(Mode mode) {
  if (mode == Mode::mixer) openMixer();
}

Audio::~Audio() {
  if (!mixerOpen_) return;
  // Channels are halted before the chunks are freed, since a playing channel reads from its chunk.
  Mix_HaltChannel(-1);
  for (auto& [key, entry] : chunks_) Mix_FreeChunk(entry.second);
  chunks_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Audio& Audio::current() {
  if (Engine* engine = Engine::current()) return engine->facility<Audio>();
  static Audio silent(Mode::null);
  return silent;
}

// Each early return undoes what was opened so far; the destructor closes nothing while mixerOpen_
// is false.
void Audio::openMixer() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::warning(std::string("Sound is off: no audio device (") + SDL_GetError() + ")");
    return;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    Log::warning(std::string("Sound is off: the mixer did not open (") + Mix_GetError() + ")");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Uint16 format = 0;
  // The device may settle on another rate or channel count than was asked for, and chunk() builds
  // its samples for the real ones.
  Mix_QuerySpec(&outputRate_, &format, &outputChannels_);
  if (format != AUDIO_S16SYS) {
    Log::warning("Sound is off: the mixer gave an unexpected sample format");
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_AllocateChannels(kChannels);
  // Keeps the automatic choice of a channel (-1) away from kMusicChannel.
  Mix_ReserveChannels(1);
  mixerOpen_ = true;
}

double Audio::now() const { return Time::unscaledTime(); }

int Audio::mixVolume(float volume) const {
  return static_cast<int>(std::lround(clamp01(volume) * MIX_MAX_VOLUME));
}

Mix_Chunk* Audio::chunk(const AudioClipPtr& clipPtr, float speed) {
  const AudioClip& clip = *clipPtr;
  // Speeds are cached in steps of 0.05 from 0.1 to 4: 1.03 gives key 21 and plays at 1.05.
  const int speedKey = static_cast<int>(std::lround(std::clamp(speed, 0.1f, 4.0f) * 20.0f));
  const auto key = std::make_pair(&clip, speedKey);
  if (const auto it = chunks_.find(key); it != chunks_.end() && it->second.first.lock() == clipPtr) return it->second.second;
  // Source samples per output frame: a 22050 Hz clip at speed 1 on a 44100 Hz device steps by 0.5.
  const double step = clip.sampleRate() * (speedKey / 20.0) / outputRate_;
  const auto& in = clip.samples();
  // The last frame does not read past the last sample: 5 samples at step 2 give frames at 0, 2 and
  // 4. The empty test keeps size() - 1 from wrapping.
  const size_t frames = in.empty() ? 0 : static_cast<size_t>(std::floor((in.size() - 1) / step)) + 1;
  const size_t bytes = frames * static_cast<size_t>(outputChannels_) * sizeof(Sint16);
  auto* out = static_cast<Sint16*>(SDL_malloc(std::max<size_t>(bytes, 2)));
  for (size_t f = 0; f < frames; ++f) {
    const double at = f * step;
    const size_t i = static_cast<size_t>(at);
    const double frac = at - i;
    const double a = in[i];
    const double b = i + 1 < in.size() ? in[i + 1] : a;
    const auto v = static_cast<Sint16>(std::lround(a + (b - a) * frac));
    for (int c = 0; c < outputChannels_; ++c) out[f * outputChannels_ + c] = v;
  }
  auto* made = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
  // Tells Mix_FreeChunk() to free abuf too, which is why both blocks come from SDL_malloc().
  made->allocated = 1;
  made->abuf = reinterpret_cast<Uint8*>(out);
  made->alen = static_cast<Uint32>(bytes);
  made->volume = MIX_MAX_VOLUME;
  auto& slot = chunks_[key];
  // A stale entry (its clip gone, the address reused) is replaced here; a
  // chunk still sounding on a channel is halted first.
  if (slot.second)
    for (int channel = 0; channel < kChannels; ++channel)
      if (Mix_GetChunk(channel) == slot.second) Mix_HaltChannel(channel);
  if (slot.second) Mix_FreeChunk(slot.second);
  slot = {clipPtr, made};
  return made;
}

void Audio::record(const AudioClip& clip, float volume, float speed, bool loop, bool music) {
  // At 512 entries the oldest 256 are dropped, so the history stays bounded.
  if (history_.size() >= kHistoryLimit) history_.erase(history_.begin(), history_.begin() + kHistoryLimit / 2);
  history_.push_back({clip.name(), volume, speed, loop, music});
}

Audio::Voice Audio::start(const AudioClipPtr& clip, float volume, bool loop, float speed, bool music) {
  if (!clip) return 0;
  const float gain = clamp01(volume) * clamp01(masterVolume) * clamp01(music ? musicVolume : effectsVolume);
  // Recorded before a channel is sought, so a sound dropped for want of one still appears in the
  // history.
  record(*clip, gain, speed, loop, music);
  const Voice voice = nextVoice_++;
  VoiceState state;
  state.clip = clip;
  state.volume = clamp01(volume);
  state.speed = speed > 0.0f ? speed : 1.0f;
  state.loop = loop;
  state.started = now();
  if (mixerOpen_ && !clip->samples().empty()) {
    Mix_Chunk* c = chunk(clip, state.speed);
    const int channel = Mix_PlayChannel(music ? kMusicChannel : -1, c, loop ? -1 : 0);
    if (channel < 0) return 0;  // every channel busy: the sound is dropped
    Mix_Volume(channel, mixVolume(gain));
    state.channel = channel;
    // Replaces any finished voice that held this channel, which isPlaying() then reports as ended.
    channelVoice_[channel] = voice;
  }
  voices_[voice] = state;
  // Forget voices that have long finished.
  if (voices_.size() > 256)
    std::erase_if(voices_, [this](const auto& entry) { return !isPlaying(entry.first) && !entry.second.paused; });
  return voice;
}

Audio::Voice Audio::play(const AudioClipPtr& clip, float volume, bool loop, float speed) {
  return start(clip, volume, loop, speed, false);
}

float Audio::falloff(Vec3 listener, Vec3 position, float maxDistance) {
  if (maxDistance <= 0.0f) return 0.0f;
  // Depth is ignored; 5 units away with maxDistance 15 leaves about 0.67.
  const float d = Vec2::distance(listener.xy(), position.xy());
  return clamp01(1.0f - d / maxDistance);
}

Vec3 Audio::listenerPosition() {
  if (const Camera* camera = Camera::main()) return camera->transform().position();
  return {};
}

Audio::Voice Audio::playAt(const AudioClipPtr& clip, Vec3 position, float volume, float maxDistance) {
  const float gain = clamp01(volume) * falloff(listenerPosition(), position, maxDistance);
  if (gain <= 0.0f) {
    if (clip) record(*clip, 0.0f, 1.0f, false, false);
    return 0;
  }
  return start(clip, gain, false, 1.0f, false);
}

void Audio::stop(Voice voice) {
  const auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  const int channel = it->second.channel;
  // The channel may have passed to a later voice, which must not be cut off.
  if (mixerOpen_ && channel >= 0 && channelVoice_[channel] == voice) {
    Mix_HaltChannel(channel);
    channelVoice_.erase(channel);
  }
  voices_.erase(it);
}

void Audio::pause(Voice voice) {
  const auto it = voices_.find(voice);
  if (it == voices_.end() || it->second.paused || !isPlaying(voice)) return;
  it->second.paused = true;
  it->second.pausedAt = now();
  if (mixerOpen_ && it->second.channel >= 0) Mix_Pause(it->second.channel);
}

void Audio::resume(Voice voice) {
  const auto it = voices_.find(voice);
  if (it == voices_.end() || !it->second.paused) return;
  it->second.paused = false;
  // Moves the start by the time spent paused: started at 10, paused at 12, resumed at 20 gives 18,
  // so two seconds have still been played.
  it->second.started += now() - it->second.pausedAt;
  if (mixerOpen_ && it->second.channel >= 0) Mix_Resume(it->second.channel);
}

bool Audio::isPlaying(Voice voice) const {
  const auto it = voices_.find(voice);
  if (it == voices_.end() || it->second.paused) return false;
  const VoiceState& state = it->second;
  if (mixerOpen_) {
    if (state.channel < 0) return false;
    const auto owner = channelVoice_.find(state.channel);
    return owner != channelVoice_.end() && owner->second == voice && Mix_Playing(state.channel) != 0;
  }
  // Without a mixer the clock decides: a 2-second clip at speed 2 ends after 1 second.
  return state.loop || now() - state.started < state.clip->length() / state.speed;
}

void Audio::setVolume(Voice voice, float volume) {
  const auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  it->second.volume = clamp01(volume);
  const bool music = voice == musicVoice_;
  // start() stored the volume without the mixer volumes, so they are applied afresh here; a change
  // to masterVolume reaches a sounding voice through this call.
  const float gain = it->second.volume * clamp01(masterVolume) * clamp01(music ? musicVolume : effectsVolume);
  if (mixerOpen_ && it->second.channel >= 0 && channelVoice_[it->second.channel] == voice)
    Mix_Volume(it->second.channel, mixVolume(gain));
}

void Audio::playMusic(const AudioClipPtr& clip, float volume, bool loop) {
  // Stopping first frees the one music channel; a null clip therefore just ends the music.
  stopMusic();
  if (!clip) return;
  music_ = clip;
  musicBaseVolume_ = clamp01(volume);
  musicVoice_ = start(clip, musicBaseVolume_, loop, 1.0f, true);
}

void Audio::stopMusic() {
  if (musicVoice_) stop(musicVoice_);
  musicVoice_ = 0;
  music_.reset();
}

void Audio::setMusicVolume(float volume) {
  musicBaseVolume_ = clamp01(volume);
  if (musicVoice_) setVolume(musicVoice_, musicBaseVolume_);
}

bool Audio::musicPlaying() const { return musicVoice_ && isPlaying(musicVoice_); }

}  // namespace engine
