#pragma once
// Sprite animation data: clips (keyed sprites and numbers on the object and
// its children, and events at set times), animator controllers (layers of
// named states, parameters and transitions), clip-override sets, and the
// library that holds them by resource path
// ("MAINANIMATION/OfficialANIM/Animator/MaleA").

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

// Calls the method named `functionName` on the animated object's components.
struct AnimationEvent {
  float time = 0.0f;
  std::string functionName;
  std::string stringParameter;
  float floatParameter = 0.0f;
  int intParameter = 0;
};

// A renderer's sprite over time; a null sprite shows nothing.
struct SpriteKey {
  float time = 0.0f;
  SpritePtr sprite;
};

// The object a track drives: "" is the animated object, "body" its child of
// that name, "mount/trail" a grandchild.
struct SpriteTrack {
  std::string path;
  std::vector<SpriteKey> keys;
};

// `alpha` fades a sprite renderer or a world text; `named` hands the value to
// the target's components that take animated values (AnimatedValueReceiver).
enum class AnimatedProperty { positionX, positionY, rotationZ, scaleX, scaleY, alpha, active, named };

struct FloatKey {
  float time = 0.0f;
  float value = 0.0f;
};

struct FloatTrack {
  std::string path;
  AnimatedProperty property = AnimatedProperty::positionY;
  std::vector<FloatKey> keys;
  bool stepped = false;  // hold each value until the next key instead of blending
  std::string name = {};  // for `named` tracks
  float valueAt(float time) const;
};

class AnimationClip {
 public:
  std::string name;
  float frameRate = 12.0f;
  // Seconds; at least the last key or event.
  float length = 0.0f;
  bool loop = true;
  std::vector<SpriteTrack> spriteTracks;
  std::vector<FloatTrack> floatTracks;
  std::vector<AnimationEvent> events;

  // The time of frame n at the clip's frame rate.
  float frameTime(int frame) const { return frame / frameRate; }
  // Adds a track that shows the sprites one per frame, and stretches the
  // length to cover them.
  void addFrames(const std::string& path, const SpriteSheet& frames);
  // An event at the start of frame n.
  void addEventAtFrame(int frame, std::string functionName);
  // An event at the end of the clip.
  void addEventAtEnd(std::string functionName);
};
using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

enum class AnimatorParameterType { boolean, integer, floating, trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::boolean;
  float defaultValue = 0.0f;
};

struct AnimatorCondition {
  enum class Mode { ifTrue, ifFalse, greater, less, equals, notEqual };
  Mode mode = Mode::ifTrue;
  std::string parameter;
  float threshold = 0.0f;
};

struct AnimatorTransition {
  std::string from;  // empty: from any state
  std::string to;
  std::vector<AnimatorCondition> conditions;
  // Also wait until the state's normalized time reaches exitTime.
  bool hasExitTime = false;
  float exitTime = 1.0f;
};

struct AnimatorState {
  std::string name;
  std::string clip;  // by clip name, so an override set can replace it
  float speed = 1.0f;
};

struct AnimatorLayer {
  std::string name;
  std::vector<AnimatorState> states;
  std::string defaultState;
  std::vector<AnimatorTransition> transitions;
  // A synced layer follows another layer's states with clips of its own
  // (state name to clip name); states it has no clip for animate nothing.
  int syncedLayer = -1;
  std::map<std::string, std::string> syncedClips;

  const AnimatorState* state(const std::string& stateName) const;
};

class AnimatorController {
 public:
  std::string name;
  std::vector<AnimatorLayer> layers;
  std::vector<AnimatorParameter> parameters;
  // Every clip the states use, by clip name.
  std::map<std::string, AnimationClipPtr> clips;

  void addClip(AnimationClipPtr clip);
  AnimationClipPtr clip(const std::string& clipName) const;
};
using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

// Replaces a controller's clips by name (the attack clips of a combo step).
class AnimatorOverrideController {
 public:
  AnimatorOverrideController(AnimatorControllerPtr base, std::string id = {});

  // Identity of the set, for callers that key caches by it.
  const std::string& id() const { return id_; }
  const AnimatorControllerPtr& baseController() const { return base_; }
  // Stores the replacement for the base clip of that name; a name the base
  // has no clip for is ignored (false). A null clip removes the replacement.
  bool setOverride(const std::string& originalName, AnimationClipPtr replacement);
  // Pairs of the base's clip names and their replacements (null when none).
  std::vector<std::pair<std::string, AnimationClipPtr>> overrides() const;
  // The clip the name plays now: the replacement, else the base clip.
  AnimationClipPtr clip(const std::string& clipName) const;
  // Bumped on every change, so animators see they must rebind.
  int revision() const { return revision_; }

 private:
  AnimatorControllerPtr base_;
  std::string id_;
  std::map<std::string, AnimationClipPtr> replacements_;
  int revision_ = 0;
};

class AnimationLibrary {
 public:
  static AnimationLibrary& shared();

  void addClip(const std::string& path, AnimationClipPtr clip);
  void addController(const std::string& path, AnimatorControllerPtr controller);
  // Made on first use.
  void addClipGenerator(const std::string& path, std::function<AnimationClipPtr()> generator);
  void addControllerGenerator(const std::string& path, std::function<AnimatorControllerPtr()> generator);

  // Null (with a log line) when the path is unknown.
  AnimationClipPtr clip(const std::string& path);
  AnimatorControllerPtr controller(const std::string& path);
  bool hasClip(const std::string& path) const { return clips_.count(path) || clipGenerators_.count(path); }
  bool hasController(const std::string& path) const {
    return controllers_.count(path) || controllerGenerators_.count(path);
  }
  void clear();

 private:
  std::map<std::string, AnimationClipPtr> clips_;
  std::map<std::string, AnimatorControllerPtr> controllers_;
  std::map<std::string, std::function<AnimationClipPtr()>> clipGenerators_;
  std::map<std::string, std::function<AnimatorControllerPtr()>> controllerGenerators_;
};

}  // namespace engine
