/*
 * Keeps a local list of clip replacements and writes the whole list into the animator's override
 * controller whenever attack clips change. init has to run first, since it finds the animator and
 * fills the list; a later change edits the list by clip name and then pushes it through
 * applyOverrides.
 */
#include "actors/animatorOverride.h"

#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"

void animatorOverride::init() {
  animator = gameObject().get<engine::Animator>();
  clipOverrides.clear();
  if (!animator) return;
  // A layer already on the animator is reused with the replacements it holds; a new one is made
  // only over a plain controller.
  if (animator->overrideController()) {
    animatorOverrideController = animator->overrideController();
  } else if (animator->controller()) {
    animatorOverrideController = std::make_shared<engine::AnimatorOverrideController>(animator->controller());
    animator->setOverrideController(animatorOverrideController);
  } else {
    animatorOverrideController.reset();
    return;
  }
  clipOverrides = animatorOverrideController->overrides();
}

void animatorOverride::setClip(const std::string& name, engine::AnimationClipPtr clip) {
  for (auto& [original, replacement] : clipOverrides) {
    if (original == name) {
      // A null clip is stored like any other, which takes the replacement off.
      replacement = std::move(clip);
      return;
    }
  }
}

void animatorOverride::applyOverrides() {
  if (!animatorOverrideController) return;
  for (const auto& [original, replacement] : clipOverrides)
    animatorOverrideController->setOverride(original, replacement);
}

void animatorOverride::changeBodyAtkAnim(engine::AnimationClipPtr newClip, engine::AnimationClipPtr swordClip) {
  setClip("atk0", std::move(newClip));
  setClip("dsword", std::move(swordClip));
  applyOverrides();
  if (animator && animatorOverrideController) animator->setOverrideController(animatorOverrideController);
}

void animatorOverride::changeLegAtkAnim(engine::AnimationClipPtr newClip) {
  setClip("legatk", std::move(newClip));
  applyOverrides();
}
