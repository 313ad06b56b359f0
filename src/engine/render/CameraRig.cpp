/*
 * Moves the real camera once a frame: the brain's hook picks the live virtual camera, advances it
 * and copies its position onto the brain's own transform. Advancing damps a raw position towards
 * the goal, holds it in the bounds, then adds the shake to a separate output, so shake never feeds
 * back into the damping. A lag damped by the same factors tells how far off the view is drawn
 * between physics steps. The enabled virtual cameras sit in one list that is not split by scene.
 */
#include "engine/render/CameraRig.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

long long g_enableSerial = 0;  // orders virtual cameras that went live

// Smooth value noise in [-1, 1] along t.
float hash(float n) {
  // Only the fraction of a large product is kept, so equal inputs give equal values, scattered
  // without visible pattern.
  const float s = std::sin(n * 127.1f + 311.7f) * 43758.5453f;
  return (s - std::floor(s)) * 2.0f - 1.0f;
}
float smoothNoise(float t) {
  const float i = std::floor(t);
  const float f = t - i;
  // This curve is flat at both ends, so the noise passes each whole t without a kink.
  const float u = f * f * (3.0f - 2.0f * f);
  return lerp(hash(i), hash(i + 1.0f), u);
}

// The share of the remaining distance to cover in `dt`. With damping 0.5, a step of 0.5 s covers
// 0.99; two steps of 0.25 s cover 0.9 each and leave 0.1 * 0.1 = 0.01, the same end.
float dampFactor(float damping, float dt) {
  if (damping <= 0.0f) return 1.0f;
  // ln(100): 99% of the way after `damping` seconds, whatever the frame rate.
  return 1.0f - std::exp(-4.60517f * dt / damping);
}

float clampAxis(float center, float half, float low, float high) {
  // An area no larger than the view is centred, which also keeps the clamp's limits in order. With
  // half 5, an area from 0 to 8 gives 4, while one from 0 to 20 holds the centre between 5 and 15.
  if (high - low <= half * 2.0f) return (low + high) * 0.5f;
  return std::clamp(center, low + half, high - half);
}

}  // namespace

// ---- noise ----------------------------------------------------------------

void CameraNoise::shake(float strength, float duration) {
  startGain_ = strength;
  amplitudeGain = strength;
  shakeTotal_ = std::max(duration, 0.0f);
  shakeLeft_ = shakeTotal_;
  // With no time to run, `advance` would return early and never bring the gain down, so it is
  // cleared here.
  if (shakeTotal_ <= 0.0f) amplitudeGain = 0.0f;
}

void CameraNoise::advance(float dt) {
  if (!seeded_) {
    seed_ = Random::shared().range(0.0f, 1000.0f);
    seeded_ = true;
  }
  clock_ += dt;
  // A gain set by hand, with no shake running, is left as it is.
  if (shakeLeft_ <= 0.0f) return;
  shakeLeft_ -= dt;
  // Strength 2 over 1 s has a gain of 0.5 when 0.25 s are left.
  amplitudeGain = shakeLeft_ > 0.0f ? startGain_ * clamp01(shakeLeft_ / shakeTotal_) : 0.0f;
  if (shakeLeft_ <= 0.0f) shakeLeft_ = 0.0f;
}

Vec2 CameraNoise::offset() const {
  if (amplitudeGain == 0.0f) return {};
  const float t = static_cast<float>(clock_) * frequency * frequencyGain;
  const float amplitude = amplitudeGain * unitsPerGain;
  // The second axis reads the same noise further along, so x and y do not move together.
  return {smoothNoise(t + seed_) * amplitude, smoothNoise(t + seed_ + 57.3f) * amplitude};
}

// ---- virtual camera -------------------------------------------------------

namespace {
std::vector<FollowCamera*>& cameraList() {
  static std::vector<FollowCamera*> cameras;
  return cameras;
}
}  // namespace

const std::vector<FollowCamera*>& FollowCamera::enabledCameras() { return cameraList(); }

FollowCamera::~FollowCamera() { std::erase(cameraList(), this); }

void FollowCamera::onEnable() {
  enabledSerial_ = ++g_enableSerial;
  // Erasing first keeps a camera listed once even if it is enabled again while listed.
  std::erase(cameraList(), this);
  cameraList().push_back(this);
}

void FollowCamera::onDisable() { std::erase(cameraList(), this); }

void FollowCamera::setFollowTarget(GameObject* target) { target_ = target; }

void FollowCamera::setConfiner(std::vector<Vec2> polygon) {
  if (polygon.empty()) {
    confiner_.reset();
    return;
  }
  confiner_ = boundingRect(polygon);
}

void FollowCamera::snap() { snapPending_ = true; }

void FollowCamera::shake(float strength, float duration) {
  CameraNoise* noise = gameObject().get<CameraNoise>();
  if (!noise) noise = gameObject().add<CameraNoise>();
  noise->shake(strength, duration);
}

Vec2 FollowCamera::position() const { return output_; }

void FollowCamera::warpTo(Vec2 position) {
  raw_ = position;
  output_ = position;
  followLag_ = {};
  drawnOffset_ = {};
  snapPending_ = false;
}

Vec2 FollowCamera::desired() const {
  // Without a target the goal is the present raw position, so the camera stays put except for a
  // pinned height.
  Vec2 goal = raw_;
  if (GameObject* target = target_.get()) goal = target->transform().position().xy() + followOffset;
  if (pinnedY) goal.y = *pinnedY;
  return goal;
}

Vec2 FollowCamera::confine(Vec2 center, Vec2 viewSize) const {
  if (!confiner_) return center;
  const Rect& r = *confiner_;
  return {clampAxis(center.x, viewSize.x * 0.5f, r.x, r.x + r.w), clampAxis(center.y, viewSize.y * 0.5f, r.y, r.y + r.h)};
}

void FollowCamera::advance(float dt, Vec2 viewSize) {
  lastView_ = viewSize;
  const Vec2 goal = desired();
  const Vec2 before = output_;
  Vec2 targetOffset{};
  if (const GameObject* target = target_.get()) targetOffset = Rigidbody2D::drawnOffsetOf(*target);
  // A pinned height ignores the target's vertical movement, so its drawn offset must not show
  // there either.
  if (pinnedY) targetOffset.y = 0.0f;
  // Pending from the start, so a first advance goes straight to the goal unless `warpTo` has
  // cleared it.
  if (snapPending_) {
    raw_ = goal;
    followLag_ = targetOffset;
    snapPending_ = false;
  } else {
    const float fx = dampFactor(damping.x, dt);
    const float fy = dampFactor(damping.y, dt);
    raw_.x += (goal.x - raw_.x) * fx;
    raw_.y += (goal.y - raw_.y) * fy;
    // Following the drawn target instead would have put the camera this much
    // off: the same damping applied to the difference.
    followLag_.x += (targetOffset.x - followLag_.x) * fx;
    followLag_.y += (targetOffset.y - followLag_.y) * fy;
  }
  // The damped position is held inside the bounds, so it never drifts beyond them.
  raw_ = confine(raw_, viewSize);
  Vec2 shaken = raw_;
  if (CameraNoise* noise = gameObject().get<CameraNoise>()) {
    noise->advance(dt);
    shaken += noise->offset();
  }
  // Confined a second time because the shake may have pushed the view past the bounds.
  output_ = confine(shaken, viewSize);
  // Both positions are confined before subtracting, so the drawn view stays within the bounds too:
  // held at an edge, the offset shrinks to zero.
  drawnOffset_ = confine(shaken + followLag_, viewSize) - output_;
  lastMove_ = (output_ - before).length();
}

// ---- brain ----------------------------------------------------------------

FollowCamera* CameraBrain::liveCamera() const {
  FollowCamera* best = nullptr;
  for (FollowCamera* candidate : FollowCamera::enabledCameras()) {
    if (!best || candidate->priority > best->priority ||
        (candidate->priority == best->priority && candidate->liveSince() > best->liveSince()))
      best = candidate;
  }
  return best;
}

void CameraBrain::onEnable() {
  Engine* engine = Engine::current();
  if (!engine || hookId_) return;
  // The hook looks the brain up through a handle on each run instead of keeping a bare pointer to
  // it.
  const Handle<CameraBrain> self(this);
  hookId_ = engine->addUpdateHook(0, [self] {
    if (CameraBrain* brain = self.get())
      brain->updateNow(brain->ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime());
  });
}

void CameraBrain::onDisable() {
  if (Engine* engine = Engine::current(); engine && hookId_) engine->removeHook(hookId_);
  hookId_ = 0;
}

void CameraBrain::updateNow(float dt) {
  FollowCamera* live = liveCamera();
  Transform& t = transform();
  const Vec3 before = t.position();
  if (!live) {
    lastMove_ = 0.0f;
    drawnOffset_ = {};
    return;
  }
  // Warping also clears the pending snap, so a change of camera is damped. The first camera with a
  // target is not warped and snaps onto it; one without a target takes the present view, or it
  // would start from its own raw position.
  if (live_.get() != live) {
    // A camera going live after another starts from the current view.
    if (live_.alive() || live->followTarget() == nullptr) live->warpTo(before.xy());
    live_ = live;
  }
  Vec2 view{0.0f, 0.0f};
  // With no Camera on this object the view has no size, and the bounds then hold just the centre
  // point.
  if (const Camera* camera = gameObject().get<Camera>()) view = {camera->viewWidth(), camera->viewHeight()};
  live->advance(dt, view);
  const Vec2 p = live->position();
  t.setPosition({p.x, p.y, before.z});
  drawnOffset_ = live->drawnOffset();
  lastMove_ = (t.position() - before).length();
}

}  // namespace engine
