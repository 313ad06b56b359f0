/*
 * Places a pooled effect sprite, starts its clip and later hands the object back for reuse. The
 * public starters set target, layer and scale, then call show(), which clears what the last use
 * left running and plays the clip. The two following starters add the follow() routine, which
 * moves the effect once per fixed step. The clip event, timer, lost target, lost visibility and
 * missing clip all end in disableOb(), and onDisable() then blanks the sprite.
 */
#include "skills/decoration.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/objectPool.h"

namespace {

// A missing animator or controller counts as having no state, so show() never calls play on a null
// animator.
bool hasState(const engine::Animator* animator, const std::string& state) {
  if (!animator || !animator->controller()) return false;
  for (const engine::AnimatorLayer& layer : animator->controller()->layers)
    if (layer.state(state)) return true;
  return false;
}

// A scale of exactly zero counts as facing left.
int facingOf(const engine::GameObject& object) { return object.transform().localScale().x > 0.0f ? 1 : -1; }

}  // namespace

void decoration::awake() {
  if (!anim) anim = gameObject().get<engine::Animator>();
  if (!render) render = gameObject().get<engine::SpriteRenderer>();
  if (render) render->becameInvisible.subscribe(this, &decoration::becameInvisible);
}

// `timed`: a timer will end it even when no clip does.
void decoration::show(const std::string& animName, engine::Vec3 position, bool timed) {
  gameObject().setActive(true);
  setEnabled(true);
  // Stops a follow() left from an earlier use, which would drag this effect to the old target.
  // Callers therefore start follow() after show(), not before.
  stopAllRoutines();
  // A leftover timer would cut this effect short. A timed caller sets its own timer after this
  // call.
  if (!timed) timer.reset();
  transform().setPosition(position);
  if (hasState(anim, animName)) {
    anim->setEnabled(true);
    anim->play(animName);
  } else if (!timed) {
    startRoutine(endWithoutClip(), "decoration");
  }
}

decoration* decoration::decorationas(const std::string& animName, engine::Vec3 fixedPos, float scale, int sortOrder) {
  target = {};
  isfollow = false;
  layer = sortOrder;
  // Only x is scaled: -2 gives a mirrored effect of double width and normal height.
  transform().setLocalScale({scale, 1.0f, 1.0f});
  show(animName, fixedPos);
  return this;
}

decoration* decoration::decorationHit(const std::string& animName, engine::Vec3 position) {
  if (!objectPool::sharedI) return nullptr;
  decoration* deco = objectPool::sharedI->getDecorationInPool();
  if (!deco) return nullptr;
  deco->target = {};
  deco->isfollow = false;
  deco->layer = kDefaultOrder;
  deco->transform().setLocalScale({1.0f, 1.0f, 1.0f});
  // A whole angle from 0 to 89 degrees. disableOb() turns it back, which matters because the other
  // starters do not set the rotation.
  deco->transform().setLocalEulerAngles(
      {0.0f, 0.0f, static_cast<float>(engine::Random::shared().rangeInclusive(0, 89))});
  deco->show(animName, position);
  return deco;
}

void decoration::track(engine::Transform* followed, engine::Vec3 at) {
  target = followed ? &followed->gameObject() : nullptr;
  offset = at;
  side = followed ? facingOf(followed->gameObject()) : 1;
  transform().setLocalScale({1.0f, 1.0f, 1.0f});
}

decoration* decoration::decorationfollowas(const std::string& animName, engine::Transform* followed, float x, float y,
                                           float z, int sortOrder) {
  // Must come before show(), whose start position uses the offset stored here. With no target the
  // offset itself is the position, and follow() then ends the effect.
  track(followed, {x, y, z});
  layer = sortOrder;
  isfollow = true;
  show(animName, followed ? followed->position() + offset : offset);
  startRoutine(follow(), "follow");
  return this;
}

decoration* decoration::decorationfollowas(const std::string& animName, engine::Transform* followed, engine::Vec3 at,
                                           float duration, int sortOrder) {
  track(followed, at);
  layer = sortOrder;
  isfollow = false;
  timer.reset();
  // With a duration of 2 the effect counts as timed, so a missing clip does not end it early; with
  // -1 it does.
  show(animName, followed ? followed->position() + offset : offset, duration != -1.0f);
  if (duration != -1.0f) {
    timer = std::make_unique<Timer>(
        [this] {
          timer.reset();
          layer = kDefaultOrder;
          disableOb();
        },
        duration);
  }
  startRoutine(follow(), "follow");
  return this;
}

engine::Routine decoration::follow() {
  while (true) {
    const engine::GameObject* followed = target.get();
    if (!followed || !followed->activeInHierarchy()) {
      disableOb();
      co_return;
    }
    // The facing is read again on each step, so the effect changes sides when its target turns: an
    // offset x of 2 becomes -2 while it faces left.
    side = facingOf(*followed);
    transform().setPosition(followed->transform().position() +
                            engine::Vec3{offset.x * static_cast<float>(side), offset.y, offset.z});
    co_await engine::nextFixedStep();
  }
}

// Without a state of that name nothing would ever end the effect.
engine::Routine decoration::endWithoutClip() {
  // The wait lets the starter finish first; ending inside show() would let it start follow() on an
  // effect already returned to the pool.
  co_await engine::nextFrame();
  disableOb();
}

void decoration::fixedUpdate() {
  if (timer) timer->update();
}

void decoration::lateUpdate() {
  if (render) render->sortingOrder = layer;
}

void decoration::becameInvisible() {
  // The timed follow leaves isfollow false, so that effect does end off screen.
  if (!isfollow && !isInPool() && gameObject().activeInHierarchy()) disableOb();
}

bool decoration::onAnimationEvent(const engine::AnimationEvent& event) {
  if (event.functionName != "disableOb") return false;
  disableOb();
  return true;
}

void decoration::disableOb() {
  isfollow = false;
  stopAllRoutines();
  timer.reset();
  target = {};
  // The check keeps an effect that is ended twice from being returned to the pool twice.
  if (!isInPool()) setAvailable();
  setEnabled(false);
  transform().setLocalScale({1.0f, 1.0f, 1.0f});
  transform().setLocalEulerAngles({});
}

void decoration::onDisable() {
  transform().setLocalPosition({});
  if (render) {
    render->transform().setLocalPosition({});
    // Without this the next use could show the last frame of the old clip until its own begins.
    render->sprite = nullptr;
    render->color = engine::Color::white();
  }
}
