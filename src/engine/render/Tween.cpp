/*
 * Runs timed changes of positions, scales, alphas and plain numbers. Each factory method wraps its
 * work in a begin function and hands it to add, which stores a shared state and returns a Tween
 * handle to the same state. Each frame update advances the states, calls begin once the delay has
 * passed, and feeds eased progress to the setter that begin returned. Handles and the list share
 * ownership, so a handle can still be queried after its tween has left the list.
 */
#include "engine/render/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// The most recently constructed instance, not owned; the destructor clears it only if it still
// points to that instance.
Tweens* g_tweens = nullptr;
constexpr float kPi = 3.14159265358979323846f;

Vec3 lerp3(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

}  // namespace

float applyEase(Ease ease, float t) {
  t = clamp01(t);
  switch (ease) {
    case Ease::linear: return t;
    case Ease::inQuad: return t * t;
    case Ease::outQuad: return 1.0f - (1.0f - t) * (1.0f - t);
    // The two halves meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    case Ease::inOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) * 0.5f;
    case Ease::inCubic: return t * t * t;
    case Ease::outCubic: return 1.0f - std::pow(1.0f - t, 3.0f);
    case Ease::inOutCubic: return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) * 0.5f;
    case Ease::inSine: return 1.0f - std::cos(t * kPi * 0.5f);
    case Ease::outSine: return std::sin(t * kPi * 0.5f);
    case Ease::inOutSine: return -(std::cos(kPi * t) - 1.0f) * 0.5f;
    // Overshoots before settling: t = 0.5 already gives about 1.09, so setters must accept
    // progress above 1.
    case Ease::outBack: {
      const float c1 = 1.70158f, c3 = c1 + 1.0f;
      return 1.0f + c3 * std::pow(t - 1.0f, 3.0f) + c1 * std::pow(t - 1.0f, 2.0f);
    }
  }
  return t;
}

struct Tween::State {
  // Used only for comparing identity and never dereferenced, since the object may be gone;
  // targetAlive answers whether it still exists.
  const Object* target = nullptr;
  std::shared_ptr<bool> targetAlive;  // null: no target
  float duration = 0.0f;
  float delay = 0.0f;
  float elapsed = 0.0f;  // after the delay
  float waited = 0.0f;
  Ease ease = Ease::outQuad;
  bool unscaled = false;
  bool started = false;
  bool finished = false;
  bool killed = false;
  // Called once, at the start or on an early completion; it may return an empty function when
  // there is nothing to animate.
  std::function<std::function<void(float)>()> begin;
  std::function<void(float)> apply;
  std::function<void()> done;

  bool targetGone() const { return targetAlive && !*targetAlive; }
};

Tween& Tween::setEase(Ease ease) {
  if (state_) state_->ease = ease;
  return *this;
}

Tween& Tween::setDelay(float seconds) {
  if (state_) state_->delay = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::setUnscaledTime(bool unscaled) {
  if (state_) state_->unscaled = unscaled;
  return *this;
}

Tween& Tween::onComplete(std::function<void()> done) {
  if (state_) state_->done = std::move(done);
  return *this;
}

void Tween::kill(bool complete) {
  if (!state_ || state_->finished || state_->killed) return;
  // With the target gone, even a completing kill falls through to the plain one, so neither the
  // setter nor the completion runs.
  if (complete && !state_->targetGone()) {
    // A tween still in its delay has no setter yet, so begin must run before the jump to the end.
    if (!state_->started) {
      state_->apply = state_->begin();
      state_->started = true;
    }
    if (state_->apply) state_->apply(1.0f);
    // Set before the callback, so a kill made from inside it returns at once instead of completing
    // twice.
    state_->finished = true;
    if (state_->done) state_->done();
    return;
  }
  state_->killed = true;
}

bool Tween::isActive() const { return state_ && !state_->finished && !state_->killed && !state_->targetGone(); }
bool Tween::hasStarted() const { return state_ && state_->started; }
bool Tween::isComplete() const { return state_ && state_->finished; }
float Tween::elapsed() const { return state_ ? state_->elapsed : 0.0f; }

Tweens::Tweens(Engine& engine, int order) : engine_(engine) {
  g_tweens = this;
  hook_ = engine_.addUpdateHook(order, [this] { update(); });
}

Tweens::~Tweens() {
  // The hook captured this, so it has to go before the object does.
  engine_.removeHook(hook_);
  if (g_tweens == this) g_tweens = nullptr;
}

Tweens* Tweens::current() { return g_tweens; }

Tween Tweens::add(Object* target, float duration, std::function<std::function<void(float)>()> begin) {
  auto state = std::make_shared<Tween::State>();
  state->target = target;
  if (target) state->targetAlive = target->aliveToken();
  state->duration = std::max(0.0f, duration);
  state->begin = std::move(begin);
  tweens_.push_back(state);
  return Tween(state);
}

// The start position is read inside begin, so movement during the delay counts. The handles are
// checked on each step because the object or its RectTransform may disappear meanwhile. UI objects
// take only x and y; z is ignored.
Tween Tweens::move(GameObject& target, Vec3 to, float duration) {
  Handle<GameObject> t(&target);
  return add(&target, duration, [t, to]() -> std::function<void(float)> {
    if (!t) return {};
    if (ui::RectTransform* rect = t->get<ui::RectTransform>()) {
      Handle<ui::RectTransform> r(rect);
      const Vec2 from = rect->position();
      return [r, from, to](float k) {
        if (r) r->setPosition({lerp(from.x, to.x, k), lerp(from.y, to.y, k)});
      };
    }
    const Vec3 from = t->transform().position();
    return [t, from, to](float k) { if (t) t->transform().setPosition(lerp3(from, to, k)); };
  });
}

Tween Tweens::localMove(GameObject& target, Vec3 to, float duration) {
  Handle<GameObject> t(&target);
  return add(&target, duration, [t, to]() -> std::function<void(float)> {
    if (!t) return {};
    if (ui::RectTransform* rect = t->get<ui::RectTransform>()) {
      Handle<ui::RectTransform> r(rect);
      const Vec2 from = rect->anchoredPosition;
      return [r, from, to](float k) {
        if (r) r->anchoredPosition = {lerp(from.x, to.x, k), lerp(from.y, to.y, k)};
      };
    }
    const Vec3 from = t->transform().localPosition();
    return [t, from, to](float k) { if (t) t->transform().setLocalPosition(lerp3(from, to, k)); };
  });
}

Tween Tweens::scale(GameObject& target, Vec3 to, float duration) {
  Handle<GameObject> t(&target);
  return add(&target, duration, [t, to]() -> std::function<void(float)> {
    if (!t) return {};
    const Vec3 from = t->transform().localScale();
    return [t, from, to](float k) { if (t) t->transform().setLocalScale(lerp3(from, to, k)); };
  });
}

Tween Tweens::fade(GameObject& target, float to, float duration) {
  Handle<GameObject> t(&target);
  return add(&target, duration, [t, to]() -> std::function<void(float)> {
    if (!t) return {};
    // The group wins over the graphic; with neither, the empty setter leaves a tween that only
    // runs out its time and then completes.
    if (ui::CanvasGroup* group = t->get<ui::CanvasGroup>()) {
      Handle<ui::CanvasGroup> g(group);
      const float from = group->alpha;
      return [g, from, to](float k) { if (g) g->alpha = lerp(from, to, k); };
    }
    if (ui::Graphic* graphic = t->get<ui::Graphic>()) {
      Handle<ui::Graphic> g(graphic);
      const float from = graphic->color.a;
      return [g, from, to](float k) { if (g) g->color.a = lerp(from, to, k); };
    }
    return {};
  });
}

Tween Tweens::value(float from, float to, float duration, std::function<void(float)> apply, Object* target) {
  return add(target, duration, [from, to, apply = std::move(apply)]() -> std::function<void(float)> {
    return [from, to, apply](float k) { if (apply) apply(lerp(from, to, k)); };
  });
}

int Tweens::kill(const Object* target, bool complete) {
  if (!target) return 0;
  int count = 0;
  // Completions may add tweens and so reallocate the list; the copy keeps the loop valid and
  // leaves tweens they start untouched.
  const auto snapshot = tweens_;
  for (const auto& s : snapshot)
    if (s->target == target && !s->finished && !s->killed) {
      Tween(s).kill(complete);
      ++count;
    }
  return count;
}

// The liveness check keeps a new object at a reused address from matching a tween of the old one.
bool Tweens::isTweening(const Object* target) const {
  return target && std::any_of(tweens_.begin(), tweens_.end(), [target](const auto& s) {
    return s->target == target && !s->finished && !s->killed && !s->targetGone();
  });
}

int Tweens::activeCount() const {
  return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& s) { return Tween(s).isActive(); }));
}

void Tweens::update() {
  // A snapshot: completions may start or kill tweens.
  const auto snapshot = tweens_;
  // Tweens added during this loop are not in the copy and get their first step on the next update.
  // The flags are read again for each one because an earlier callback may have killed it.
  for (const auto& s : snapshot) {
    if (s->finished || s->killed || s->targetGone()) continue;
    float dt = s->unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (!s->started) {
      s->waited += dt;
      if (s->waited < s->delay) continue;
      // With a delay of 0.1 and frames of 0.04, the third frame brings waited to 0.12 and the
      // tween starts 0.02 in, so the delay doesn't stretch to whole frames.
      dt = s->waited - s->delay;  // the part of this frame after the delay
      s->apply = s->begin();
      s->started = true;
    }
    s->elapsed += dt;
    // A zero duration goes straight to the end and avoids dividing by zero.
    const float t = s->duration > 0.0f ? std::min(1.0f, s->elapsed / s->duration) : 1.0f;
    if (s->apply) s->apply(applyEase(s->ease, t));
    if (t >= 1.0f) {
      s->finished = true;
      if (s->done) s->done();
    }
  }
  // Removal waits until the loop is over; finished, killed and orphaned tweens leave together.
  std::erase_if(tweens_, [](const auto& s) { return s->finished || s->killed || s->targetGone(); });
}

}  // namespace engine
