#include "skills/decoration.h"

#include <cmath>

#include "engine/render/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "toolbox/objectPool.h"

namespace {

bool hasState(const engine::Animator* animator, const std::string& state) {
  if (!animator || !animator->controller()) return false;
  for (const engine::AnimatorLayer& layer : animator->controller()->layers)
    if (layer.state(state)) return true;
  return false;
}

}  // namespace

void decoration::awake() {
  if (!anim) anim = gameObject().get<engine::Animator>();
  if (!render) render = gameObject().get<engine::SpriteRenderer>();
}

decoration* decoration::decorationas(const std::string& animName, engine::Vec3 fixedPos, float scale, int layer) {
  followed_.reset();
  start(animName, fixedPos, scale, layer);
  startRoutine(endWithClip(), "decoration");
  return this;
}

decoration* decoration::decorationfollowas(const std::string& animName, engine::Transform* target, float x, float y,
                                           float z, int layer) {
  follow(target, {x, y, z});
  start(animName, transform().position(), 1.0f, layer);
  startRoutine(endWithClip(), "decoration");
  return this;
}

decoration* decoration::decorationfollowas(const std::string& animName, engine::Transform* target, engine::Vec3 offset,
                                           float duration, int layer) {
  follow(target, offset);
  start(animName, transform().position(), 1.0f, layer);
  startRoutine(endAfter(duration), "decoration");
  return this;
}

void decoration::follow(engine::Transform* target, engine::Vec3 offset) {
  offset_ = offset;
  followed_ = target ? &target->gameObject() : nullptr;
  transform().setPosition(target ? target->position() + offset_ : offset_);
}

void decoration::start(const std::string& animName, engine::Vec3 position, float scale, int layer) {
  gameObject().setActive(true);
  setEnabled(true);
  if (render) render->sortingOrder = layer;
  transform().setPosition(position);
  engine::Vec3 s = transform().localScale();
  s.x = scale < 0.0f ? -std::abs(s.x) : std::abs(s.x);
  transform().setLocalScale(s);
  stopAllRoutines();
  if (hasState(anim, animName)) anim->play(animName);
}

// The effect ends when its clip has played once (at the next frame without one).
engine::Routine decoration::endWithClip() {
  co_await engine::nextFrame();
  while (anim && anim->currentClip(0) && anim->normalizedTime(0) < 1.0f) co_await engine::nextFrame();
  disableOb();
}

engine::Routine decoration::endAfter(float duration) {
  co_await engine::seconds(duration);
  disableOb();
}

void decoration::lateUpdate() {
  if (const engine::GameObject* target = followed_.get())
    transform().setPosition(target->transform().position() + offset_);
}

void decoration::disableOb() {
  followed_.reset();
  setAvailable();
}

decoration* decoration::decorationHit(const std::string& animName, engine::Vec3 position) {
  if (!objectPool::sharedI) return nullptr;
  decoration* deco = objectPool::sharedI->getDecorationInPool();
  return deco ? deco->decorationas(animName, position, 1.0f, 0) : nullptr;
}
