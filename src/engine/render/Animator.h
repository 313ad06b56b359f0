#pragma once
// Plays an animator controller on its object: every layer has a current state
// whose clip advances each frame by the frame time times `speed`, keys the
// sprites and numbers of the object and its children, and calls its events.
// Later layers key over earlier ones. Parameters drive the transitions.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;

// A component that takes animation events by name. Return true when handled.
class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;
  virtual bool onAnimationEvent(const AnimationEvent& event) = 0;
};

// A component that takes the values of `named` tracks ("alpha", "fill"...).
class AnimatedValueReceiver {
 public:
  virtual ~AnimatedValueReceiver() = default;
  virtual void setAnimatedValue(const std::string& name, float value) = 0;
};

class Animator : public Component {
 public:
  using EventHandler = std::function<void(const AnimationEvent&)>;

  float speed = 1.0f;

  // A controller of its own (controllers are shared read-only; an override
  // set makes a per-character copy of the clips in use).
  void setController(AnimatorControllerPtr controller);
  const AnimatorControllerPtr& controller() const { return controller_; }
  // Plays the base controller through the override set (null removes it).
  void setOverrideController(std::shared_ptr<AnimatorOverrideController> overrides);
  const std::shared_ptr<AnimatorOverrideController>& overrideController() const { return overrides_; }
  int layerCount() const { return static_cast<int>(layers_.size()); }

  // Plays the state from the start (or the normalized time given). Layer -1
  // picks the first layer that has the state. An unknown state logs and
  // changes nothing.
  void play(const std::string& stateName, int layer = -1, float normalizedTime = 0.0f);
  // Plays the state only when some layer of the controller has it; quiet
  // otherwise (for pooled objects whose controller may lack the state).
  void playIfKnown(const std::string& stateName);
  // Every layer back to its default state at time 0; targets found again.
  void rebind();
  // Advances by the seconds given (times `speed`) and applies the pose; 0
  // applies the current pose only.
  void advance(float seconds);

  // Seconds into the current state divided by its clip's length: 1 at the end
  // of the clip, beyond 1 while it holds or loops. 0 when nothing plays.
  float normalizedTime(int layer) const;
  std::string currentStateName(int layer) const;
  bool isInState(const std::string& stateName, int layer) const;
  // The clip the layer's current state plays now, or null.
  AnimationClipPtr currentClip(int layer) const;

  void setBool(const std::string& name, bool value) { values_[name] = value ? 1.0f : 0.0f; }
  void setInteger(const std::string& name, int value) { values_[name] = static_cast<float>(value); }
  void setFloat(const std::string& name, float value) { values_[name] = value; }
  void setTrigger(const std::string& name) { values_[name] = 1.0f; }
  void resetTrigger(const std::string& name) { values_[name] = 0.0f; }
  bool getBool(const std::string& name) const { return value(name) != 0.0f; }
  int getInteger(const std::string& name) const { return static_cast<int>(value(name)); }
  float getFloat(const std::string& name) const { return value(name); }

  // Handles the events of that name before the object's receivers.
  void setEventHandler(const std::string& functionName, EventHandler handler);

  void update() override;

 private:
  struct LayerPlayback {
    int state = -1;  // index into the layer's states
    std::string syncedState;
    float time = 0.0f;
    float eventCursor = 0.0f;
    bool fresh = true;  // events at time 0 still to fire
    int starts = 0;     // counts restarts, so synced layers follow them
    int followedStarts = -1;
  };

  const AnimatorLayer* layerData(int layer) const;
  AnimationClipPtr clipFor(int layer) const;
  float stateSpeed(int layer) const;
  float value(const std::string& name) const;
  void start(int layer, int state, float normalizedTime);
  void followSyncedLayers();
  void runTransitions();
  bool conditionsHold(const AnimatorTransition& transition, std::vector<std::string>& triggers) const;
  void fireEvents(const AnimationClip& clip, float from, float to, bool includeFrom);
  void dispatch(const AnimationEvent& event);
  void applyPose();
  GameObject* target(const std::string& path);

  AnimatorControllerPtr controller_;
  std::shared_ptr<AnimatorOverrideController> overrides_;
  int overridesRevision_ = -1;
  std::vector<LayerPlayback> layers_;
  std::map<std::string, float> values_;
  std::map<std::string, EventHandler> handlers_;
  std::map<std::string, Handle<GameObject>> targets_;
};

}  // namespace engine
