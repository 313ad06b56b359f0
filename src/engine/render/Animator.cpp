/*
 * Steps per-layer clip playback and writes the result onto the object and its children. Each
 * advance moves every layer's clock, fires the events passed on the way, takes transitions, brings
 * synced layers into line and then applies the pose, so a state entered by a transition is already
 * visible in that same step. Layer playback runs parallel to the controller's layer list, and
 * rebinding must rebuild it whenever the controller changes, because the lookups index both with
 * one number. Event handlers may call back in and change states or remove the animator, so the
 * stepping code checks again after they run.
 */
#include "engine/render/Animator.h"

#include <cmath>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/Time.h"
#include "engine/render/WorldText.h"

namespace engine {
namespace {
// Keys and events a hair's breadth ahead still count, so that frame times
// summed in floats land on their frame.
constexpr float kEpsilon = 1e-5f;
}  // namespace

// Loads the parameter defaults afresh, so values set for the earlier controller are dropped. An
// override set survives only if it was built on this very controller object, since its
// replacements are keyed by that base's clip names.
void Animator::setController(AnimatorControllerPtr controller) {
  controller_ = std::move(controller);
  if (overrides_ && overrides_->baseController() != controller_) overrides_.reset();
  values_.clear();
  if (controller_)
    for (const AnimatorParameter& p : controller_->parameters) values_[p.name] = p.defaultValue;
  rebind();
}

// With the same base, or with null, the states and their times run on and only the clips looked up
// change. A set built on another base brings its controller along, which forces a rebind.
// Parameter values are left alone in either case.
void Animator::setOverrideController(std::shared_ptr<AnimatorOverrideController> overrides) {
  overrides_ = std::move(overrides);
  overridesRevision_ = overrides_ ? overrides_->revision() : -1;
  if (overrides_ && overrides_->baseController() != controller_) {
    controller_ = overrides_->baseController();
    rebind();
  }
}

const AnimatorLayer* Animator::layerData(int layer) const {
  if (!controller_ || layer < 0 || layer >= static_cast<int>(controller_->layers.size())) return nullptr;
  return &controller_->layers[static_cast<size_t>(layer)];
}

// Looks the clip up by name on each call and keeps nothing, so a replacement put into the override
// set takes effect at the next lookup without a restart. The result is null for a synced layer
// with no clip for the followed state, and for a layer with no state.
AnimationClipPtr Animator::clipFor(int layer) const {
  const AnimatorLayer* data = layerData(layer);
  if (!data) return nullptr;
  const LayerPlayback& playback = layers_[static_cast<size_t>(layer)];
  std::string clipName;
  if (data->syncedLayer >= 0) {
    const auto it = data->syncedClips.find(playback.syncedState);
    if (it == data->syncedClips.end()) return nullptr;
    clipName = it->second;
  } else {
    if (playback.state < 0 || playback.state >= static_cast<int>(data->states.size())) return nullptr;
    clipName = data->states[static_cast<size_t>(playback.state)].clip;
  }
  return overrides_ ? overrides_->clip(clipName) : controller_->clip(clipName);
}

float Animator::stateSpeed(int layer) const {
  const AnimatorLayer* data = layerData(layer);
  if (!data) return 1.0f;
  const LayerPlayback& playback = layers_[static_cast<size_t>(layer)];
  if (data->syncedLayer >= 0) {
    // A synced layer has no speed of its own; it takes that of the followed state, so both clocks
    // gain the same seconds per step even if their clips differ in length.
    const AnimatorState* state = layerData(data->syncedLayer) ? layerData(data->syncedLayer)->state(playback.syncedState) : nullptr;
    return state ? state->speed : 1.0f;
  }
  if (playback.state < 0) return 1.0f;
  return data->states[static_cast<size_t>(playback.state)].speed;
}

// Reads without inserting; a parameter that was never set counts as 0, which is also false.
float Animator::value(const std::string& name) const {
  const auto it = values_.find(name);
  return it == values_.end() ? 0.0f : it->second;
}

// Expects a valid layer index; a state of -1 means the layer plays nothing. The state must be
// stored before the clip is looked up, because the lookup reads it. Starting at 0.5 in a 2 second
// clip sets the clock to 1 second: an event at exactly 1 second still fires through the fresh
// flag, while earlier ones are skipped.
void Animator::start(int layer, int state, float normalizedTime) {
  LayerPlayback& playback = layers_[static_cast<size_t>(layer)];
  playback.state = state;
  const AnimationClipPtr clip = clipFor(layer);
  playback.time = clip ? normalizedTime * clip->length : 0.0f;
  playback.eventCursor = playback.time;
  playback.fresh = true;
  ++playback.starts;
}

void Animator::rebind() {
  targets_.clear();
  layers_.assign(controller_ ? controller_->layers.size() : 0, LayerPlayback{});
  for (int layer = 0; layer < layerCount(); ++layer) {
    const AnimatorLayer& data = *layerData(layer);
    if (data.syncedLayer >= 0) continue;
    // A default name that matches no state falls back to the first state.
    int state = 0;
    for (size_t n = 0; n < data.states.size(); ++n)
      if (data.states[n].name == data.defaultState) state = static_cast<int>(n);
    start(layer, data.states.empty() ? -1 : state, 0.0f);
  }
  // Synced layers come last, as they copy the state names the loop above has just set.
  followSyncedLayers();
}

void Animator::playIfKnown(const std::string& stateName) {
  if (!controller_) return;
  for (const AnimatorLayer& layer : controller_->layers)
    if (layer.state(stateName)) {
      play(stateName);
      return;
    }
}

// Only the first match is started, even if further layers have a state of that name. Synced layers
// are passed over because they take their state from the layer they follow. The pose itself
// changes at the next advance, not here.
void Animator::play(const std::string& stateName, int layer, float normalizedTime) {
  if (!controller_) return;
  for (int n = 0; n < layerCount(); ++n) {
    if (layer >= 0 && n != layer) continue;
    const AnimatorLayer& data = *layerData(n);
    if (data.syncedLayer >= 0) continue;
    for (size_t s = 0; s < data.states.size(); ++s) {
      if (data.states[s].name != stateName) continue;
      start(n, static_cast<int>(s), normalizedTime);
      followSyncedLayers();
      return;
    }
  }
  // Once per controller and state: callers may ask every frame.
  static std::set<std::string> reported;
  // The set of reported keys is shared by all animators, so many objects with the same controller
  // name give one warning between them.
  const std::string key = controller_->name + "/" + stateName + "/" + std::to_string(layer);
  if (!reported.insert(key).second) return;
  Log::warning("Animator on \"" + gameObject().name + "\" (" + controller_->name + ") has no state \"" + stateName + "\"" +
               (layer >= 0 ? " on layer " + std::to_string(layer) : std::string()));
}

// Compares the source's restart count with the one last seen rather than the state names, so
// replaying the same state also restarts the follower. After a rebind the seen count is -1, which
// no source count equals, so each follower syncs at once.
void Animator::followSyncedLayers() {
  for (int layer = 0; layer < layerCount(); ++layer) {
    const AnimatorLayer& data = *layerData(layer);
    if (data.syncedLayer < 0 || data.syncedLayer >= layerCount() || data.syncedLayer == layer) continue;
    const LayerPlayback& source = layers_[static_cast<size_t>(data.syncedLayer)];
    LayerPlayback& playback = layers_[static_cast<size_t>(layer)];
    if (playback.followedStarts == source.starts) continue;
    playback.followedStarts = source.starts;
    playback.syncedState = currentStateName(data.syncedLayer);
    playback.time = 0.0f;
    playback.eventCursor = 0.0f;
    playback.fresh = true;
    ++playback.starts;
  }
}

float Animator::normalizedTime(int layer) const {
  if (layer < 0 || layer >= layerCount()) return 0.0f;
  const AnimationClipPtr clip = clipFor(layer);
  if (!clip || clip->length <= 0.0f) return 0.0f;
  return layers_[static_cast<size_t>(layer)].time / clip->length;
}

std::string Animator::currentStateName(int layer) const {
  const AnimatorLayer* data = layerData(layer);
  if (!data) return {};
  const LayerPlayback& playback = layers_[static_cast<size_t>(layer)];
  if (data->syncedLayer >= 0) return playback.syncedState;
  if (playback.state < 0 || playback.state >= static_cast<int>(data->states.size())) return {};
  return data->states[static_cast<size_t>(playback.state)].name;
}

bool Animator::isInState(const std::string& stateName, int layer) const { return currentStateName(layer) == stateName; }

AnimationClipPtr Animator::currentClip(int layer) const {
  if (layer < 0 || layer >= layerCount()) return nullptr;
  return clipFor(layer);
}

// Holds one handler per name: a new one replaces the old, and an empty one removes it.
void Animator::setEventHandler(const std::string& functionName, EventHandler handler) {
  if (handler)
    handlers_[functionName] = std::move(handler);
  else
    handlers_.erase(functionName);
}

void Animator::update() { advance(Time::deltaTime()); }

// A step of 0 seconds still fires the events at the start of a fresh state and still runs
// transitions before the pose is applied.
void Animator::advance(float seconds) {
  if (!controller_) return;
  if (overrides_ && overrides_->revision() != overridesRevision_) overridesRevision_ = overrides_->revision();
  // A handler may destroy this animator; the handle then tests false, and no member may be touched
  // after that.
  const Handle<Animator> self(this);
  for (int layer = 0; layer < layerCount() && self; ++layer) {
    LayerPlayback& playback = layers_[static_cast<size_t>(layer)];
    // Holding the clip by shared pointer keeps its event list alive while handlers run, even if
    // one of them swaps the controller.
    const AnimationClipPtr clip = clipFor(layer);
    const float from = playback.time;
    // The clock never runs backwards, and it isn't wrapped at the clip's end: exit times and event
    // cycles both count on the total.
    playback.time += std::max(0.0f, seconds * speed * stateSpeed(layer));
    if (!clip) continue;
    const bool includeFrom = playback.fresh;
    playback.fresh = false;
    const int startsBefore = playback.starts;
    fireEvents(*clip, from, playback.time, includeFrom);
    // An event handler may have played another state or removed the animator.
    if (!self || layer >= layerCount()) return;
    if (layers_[static_cast<size_t>(layer)].starts != startsBefore) continue;
  }
  if (!self) return;
  runTransitions();
  followSyncedLayers();
  applyPose();
}

// Covers the times after `from` up to and including `to`. Both ends are shifted by the same
// epsilon, so an event on the border of two steps fires in the first and not again in the second.
// `includeFrom` adds the starting moment for a state that has just begun.
void Animator::fireEvents(const AnimationClip& clip, float from, float to, bool includeFrom) {
  if (clip.events.empty()) return;
  const float length = clip.length;
  // A clip that doesn't loop fires each event once, since its clock runs on past them. Zero-length
  // clips also go this way, which avoids dividing by the length below.
  if (!clip.loop || length <= 0.0f) {
    for (const AnimationEvent& event : clip.events) {
      const bool after = includeFrom ? event.time >= from - kEpsilon : event.time > from + kEpsilon;
      if (after && event.time <= to + kEpsilon) dispatch(event);
    }
    return;
  }
  // A looping clip: every pass over an event's time, cycle by cycle.
  const int firstCycle = static_cast<int>(std::floor(from / length));
  // For a 1 second clip stepped from 0.9 to 1.1, cycles 0 and 1 are visited: an event at 0.95
  // fires in cycle 0, and one at 0.05 fires in cycle 1, at 1.05. The loop stops after 64 cycles,
  // which bounds the work for a tiny clip or a huge step.
  const int lastCycle = static_cast<int>(std::floor((to + kEpsilon) / length));
  for (int cycle = firstCycle; cycle <= lastCycle && cycle - firstCycle < 64; ++cycle) {
    for (const AnimationEvent& event : clip.events) {
      // An event at the clip's end is the same moment as the next cycle's start.
      if (event.time >= length - kEpsilon && cycle > firstCycle) continue;
      const float at = cycle * length + event.time;
      const bool after = includeFrom ? at >= from - kEpsilon : at > from + kEpsilon;
      if (after && at <= to + kEpsilon) dispatch(event);
    }
  }
}

void Animator::dispatch(const AnimationEvent& event) {
  if (const auto it = handlers_.find(event.functionName); it != handlers_.end()) {
    // Copied because the handler may replace or erase its own entry while it runs.
    const EventHandler handler = it->second;
    handler(event);
    return;
  }
  // Gathered as handles first, since a receiver may add or remove components. Each is checked
  // again before its call, and the first to return true ends the search.
  std::vector<Handle<Component>> receivers;
  for (const auto& component : gameObject().components())
    if (dynamic_cast<AnimationEventReceiver*>(component.get())) receivers.emplace_back(component.get());
  for (const Handle<Component>& handle : receivers)
    if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(handle.get()); receiver && receiver->onAnimationEvent(event))
      return;
}

// All conditions must hold, and an empty list does. Triggers are only collected here; the caller
// resets them once the whole transition passes, so a failed one doesn't use them up.
bool Animator::conditionsHold(const AnimatorTransition& transition, std::vector<std::string>& triggers) const {
  using Mode = AnimatorCondition::Mode;
  for (const AnimatorCondition& c : transition.conditions) {
    const float v = value(c.parameter);
    bool ok = false;
    switch (c.mode) {
      case Mode::ifTrue: ok = v != 0.0f; break;
      case Mode::ifFalse: ok = v == 0.0f; break;
      case Mode::greater: ok = v > c.threshold; break;
      case Mode::less: ok = v < c.threshold; break;
      case Mode::equals: ok = v == c.threshold; break;
      case Mode::notEqual: ok = v != c.threshold; break;
    }
    if (!ok) return false;
    if (c.mode == Mode::ifTrue && controller_)
      for (const AnimatorParameter& p : controller_->parameters)
        if (p.name == c.parameter && p.type == AnimatorParameterType::trigger) triggers.push_back(p.name);
  }
  return true;
}

void Animator::runTransitions() {
  for (int layer = 0; layer < layerCount(); ++layer) {
    const AnimatorLayer& data = *layerData(layer);
    if (data.syncedLayer >= 0) continue;
    const std::string current = currentStateName(layer);
    // The first transition in list order that passes is taken, at most one per layer and step.
    for (const AnimatorTransition& transition : data.transitions) {
      if (!transition.from.empty() && transition.from != current) continue;
      // Without this, an any-state transition whose conditions stay true would restart its own
      // target every step.
      if (transition.to == current && transition.from.empty()) continue;
      // A state without a clip reports 0, so an exit time above 0 is never reached there.
      if (transition.hasExitTime && normalizedTime(layer) < transition.exitTime) continue;
      std::vector<std::string> triggers;
      if (!conditionsHold(transition, triggers)) continue;
      // Parameters are shared by the layers, so a trigger used here is already down for the layers
      // after this one.
      for (const std::string& trigger : triggers) values_[trigger] = 0.0f;
      for (size_t s = 0; s < data.states.size(); ++s)
        if (data.states[s].name == transition.to) start(layer, static_cast<int>(s), 0.0f);
      break;
    }
  }
}

GameObject* Animator::target(const std::string& path) {
  if (path.empty()) return &gameObject();
  // A cached handle whose object is gone tests false, and the path is searched again.
  if (const auto it = targets_.find(path); it != targets_.end() && it->second) return it->second.get();
  GameObject* object = &gameObject();
  size_t begin = 0;
  while (object && begin <= path.size()) {
    const size_t end = path.find('/', begin);
    object = object->findChild(path.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
    if (end == std::string::npos) break;
    begin = end + 1;
  }
  targets_[path] = object;
  return object;
}

void Animator::applyPose() {
  for (int layer = 0; layer < layerCount(); ++layer) {
    const AnimationClipPtr clip = clipFor(layer);
    if (!clip) continue;
    float t = layers_[static_cast<size_t>(layer)].time;
    // At 1.2 seconds in a 0.5 second clip, a looping clip shows 0.2 and any other holds its end at
    // 0.5.
    if (clip->length > 0.0f) t = clip->loop ? std::fmod(t, clip->length) : std::min(t, clip->length);
    for (const SpriteTrack& track : clip->spriteTracks) {
      GameObject* object = target(track.path);
      SpriteRenderer* renderer = object ? object->get<SpriteRenderer>() : nullptr;
      if (!renderer || track.keys.empty()) continue;
      // The first key shows even before its time. The last key in the list that is due wins, so
      // keys must be in ascending time order.
      const SpriteKey* shown = &track.keys.front();
      for (const SpriteKey& key : track.keys)
        if (key.time <= t + kEpsilon) shown = &key;
      renderer->sprite = shown->sprite;
    }
    for (const FloatTrack& track : clip->floatTracks) {
      GameObject* object = target(track.path);
      if (!object) continue;
      const float v = track.valueAt(t);
      Transform& tr = object->transform();
      // Position and scale are read back for each track, so that writing one axis keeps what an
      // earlier track wrote to another.
      Vec3 p = tr.localPosition();
      Vec3 s = tr.localScale();
      switch (track.property) {
        case AnimatedProperty::positionX: p.x = v; tr.setLocalPosition(p); break;
        case AnimatedProperty::positionY: p.y = v; tr.setLocalPosition(p); break;
        case AnimatedProperty::rotationZ: tr.setLocalEulerAngles({0, 0, v}); break;
        case AnimatedProperty::scaleX: s.x = v; tr.setLocalScale(s); break;
        case AnimatedProperty::scaleY: s.y = v; tr.setLocalScale(s); break;
        case AnimatedProperty::alpha:
          if (auto* r = object->get<SpriteRenderer>()) r->color.a = v;
          if (auto* text = object->get<WorldText>()) {
            Color c = text->color();
            c.a = v;
            text->setColor(c);
          }
          break;
        case AnimatedProperty::active: object->setActive(v > 0.5f); break;
        case AnimatedProperty::named:
          for (const auto& component : object->components())
            if (auto* receiver = dynamic_cast<AnimatedValueReceiver*>(component.get())) receiver->setAnimatedValue(track.name, v);
          break;
      }
    }
  }
}

}  // namespace engine
