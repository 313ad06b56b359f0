/*
 * Holds the data side of animation: sampling of keyed values, building clips from frames and
 * events, and looking clips up by name or path. A controller finds clips by name, and an override
 * controller puts its replacements in front of a base controller's clips. The library maps paths
 * to clips and controllers, running a registered generator on the first request and keeping what
 * it returns.
 */
#include "engine/render/Animation.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SharedContent.h"

namespace engine {

float FloatTrack::valueAt(float time) const {
  if (keys.empty()) return 0.0f;
  // Times before the first key hold its value, and times past the last key hold the last value.
  if (time <= keys.front().time) return keys.front().value;
  for (size_t n = 1; n < keys.size(); ++n) {
    // Finds the first key later than `time`, which relies on keys being in time order. Between key
    // (0, 0) and key (1, 10), time 0.25 gives 2.5, or 0 when stepped. Where two later keys share a
    // time, the second one counts from that time on.
    if (time < keys[n].time) {
      const FloatKey& a = keys[n - 1];
      const FloatKey& b = keys[n];
      if (stepped || b.time <= a.time) return a.value;
      return lerp(a.value, b.value, (time - a.time) / (b.time - a.time));
    }
  }
  return keys.back().value;
}

void AnimationClip::addFrames(const std::string& path, const SpriteSheet& frames) {
  SpriteTrack track;
  track.path = path;
  for (size_t n = 0; n < frames.size(); ++n) track.keys.push_back({frameTime(static_cast<int>(n)), frames[n]});
  // The length reaches one step past the last key, so the last frame gets its time too: four
  // frames have keys at frameTime(0) to frameTime(3), and the clip lasts at least to frameTime(4).
  // A longer clip is not shortened.
  length = std::max(length, frameTime(static_cast<int>(frames.size())));
  spriteTracks.push_back(std::move(track));
}

void AnimationClip::addEventAtFrame(int frame, std::string functionName) {
  AnimationEvent event;
  event.time = frameTime(frame);
  event.functionName = std::move(functionName);
  events.push_back(std::move(event));
}

void AnimationClip::addEventAtEnd(std::string functionName) {
  AnimationEvent event;
  // Takes the length as it is now. Frames added later may lengthen the clip, but this event stays
  // where it was, so add the frames first.
  event.time = length;
  event.functionName = std::move(functionName);
  events.push_back(std::move(event));
}

const AnimatorState* AnimatorLayer::state(const std::string& stateName) const {
  for (const AnimatorState& s : states)
    if (s.name == stateName) return &s;
  return nullptr;
}

void AnimatorController::addClip(AnimationClipPtr clip) {
  // A null clip is ignored, and a clip with a name already present replaces the earlier one.
  if (clip) clips[clip->name] = std::move(clip);
}

AnimationClipPtr AnimatorController::clip(const std::string& clipName) const {
  const auto it = clips.find(clipName);
  return it == clips.end() ? nullptr : it->second;
}

AnimatorOverrideController::AnimatorOverrideController(AnimatorControllerPtr base, std::string id)
    : base_(std::move(base)), id_(std::move(id)) {}

// Accepts only names the base controller has. A null replacement brings the base clip back. Each
// accepted call raises revision_, even if nothing changed.
bool AnimatorOverrideController::setOverride(const std::string& originalName, AnimationClipPtr replacement) {
  if (!base_ || !base_->clip(originalName)) return false;
  if (replacement)
    replacements_[originalName] = std::move(replacement);
  else
    replacements_.erase(originalName);
  ++revision_;
  return true;
}

std::vector<std::pair<std::string, AnimationClipPtr>> AnimatorOverrideController::overrides() const {
  std::vector<std::pair<std::string, AnimationClipPtr>> out;
  if (!base_) return out;
  for (const auto& [name, clip] : base_->clips) {
    const auto it = replacements_.find(name);
    // Every base clip is listed, with null marking one that is not replaced.
    out.emplace_back(name, it == replacements_.end() ? nullptr : it->second);
  }
  return out;
}

AnimationClipPtr AnimatorOverrideController::clip(const std::string& clipName) const {
  const auto it = replacements_.find(clipName);
  if (it != replacements_.end()) return it->second;
  return base_ ? base_->clip(clipName) : nullptr;
}

AnimationLibrary& AnimationLibrary::shared() {
  static AnimationLibrary library;
  fillSharedContent();
  return library;
}

void AnimationLibrary::addClip(const std::string& path, AnimationClipPtr clip) {
  // A path has either a clip or a generator, and the latest registration wins, so the other kind
  // is erased.
  clipGenerators_.erase(path);
  clips_[path] = std::move(clip);
}

void AnimationLibrary::addController(const std::string& path, AnimatorControllerPtr controller) {
  controllerGenerators_.erase(path);
  controllers_[path] = std::move(controller);
}

void AnimationLibrary::addClipGenerator(const std::string& path, std::function<AnimationClipPtr()> generator) {
  // Dropping the stored clip makes the next request run the new generator.
  clips_.erase(path);
  clipGenerators_[path] = std::move(generator);
}

void AnimationLibrary::addControllerGenerator(const std::string& path,
                                              std::function<AnimatorControllerPtr()> generator) {
  controllers_.erase(path);
  controllerGenerators_[path] = std::move(generator);
}

AnimationClipPtr AnimationLibrary::clip(const std::string& path) {
  if (const auto it = clips_.find(path); it != clips_.end()) return it->second;
  if (const auto it = clipGenerators_.find(path); it != clipGenerators_.end()) {
    // Moved out and erased before it runs, so it runs at most once and does not depend on the map
    // entry while running. Its result is stored even when null, and later requests then return
    // that null without a warning.
    auto generator = std::move(it->second);
    clipGenerators_.erase(it);
    return clips_[path] = generator();
  }
  Log::warning("No animation clip at \"" + path + "\"");
  return nullptr;
}

AnimatorControllerPtr AnimationLibrary::controller(const std::string& path) {
  if (const auto it = controllers_.find(path); it != controllers_.end()) return it->second;
  if (const auto it = controllerGenerators_.find(path); it != controllerGenerators_.end()) {
    auto generator = std::move(it->second);
    controllerGenerators_.erase(it);
    return controllers_[path] = generator();
  }
  Log::warning("No animator controller at \"" + path + "\"");
  return nullptr;
}

// Generators go as well, so a cleared path is not found until it is registered again.
void AnimationLibrary::clear() {
  clips_.clear();
  controllers_.clear();
  clipGenerators_.clear();
  controllerGenerators_.clear();
}

}  // namespace engine
