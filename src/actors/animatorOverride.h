#pragma once
// Swaps the attack clips of a character's animation state machine for those
// of the current combo step or skill, through a clip-override layer of its
// own over the shared state machine.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Animation.h"

namespace engine {
class Animator;
}

class animatorOverride : public engine::Component {
 public:
  engine::Animator* animator = nullptr;
  std::shared_ptr<engine::AnimatorOverrideController> animatorOverrideController;
  // The state machine's clips by name and their replacements (null: none).
  std::vector<std::pair<std::string, engine::AnimationClipPtr>> clipOverrides;

  // Takes the animator, puts an override layer over its state machine (or
  // keeps the one it has) and reads the layer's overrides.
  void init();
  // Replaces "atk0" by the body clip and "dsword" by the sword clip.
  void changeBodyAtkAnim(engine::AnimationClipPtr newClip, engine::AnimationClipPtr swordClip);
  // Replaces "legatk".
  void changeLegAtkAnim(engine::AnimationClipPtr newClip);

 private:
  // Stores the replacement against the clip of that name; a name the state
  // machine lacks is ignored.
  void setClip(const std::string& name, engine::AnimationClipPtr clip);
  void applyOverrides();
};
