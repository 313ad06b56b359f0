/*
 * Runs a particle emitter as a small state machine around one vector of live particles. Each
 * update starts a pending automatic play and then calls simulate, which ages and moves particles,
 * removes the dead, spawns new ones from the rate, the distance moved and the bursts, and last
 * checks whether the system has finished. playing_ stays true after a stop until the last particle
 * is gone; stopped_ only ends emission. Positions are stored in the simulation space, so bounds
 * and drawing go through toWorld.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
constexpr float kGravity = 9.81f;
Color mix(Color a, Color b, float t) { return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)}; }
}  // namespace

float ParticleSystem::draw(const FloatRange& range) {
  // A constant range uses up no random number, and the distribution is never given a maximum below
  // its minimum.
  if (range.max <= range.min) return range.min;
  return std::uniform_real_distribution<float>(range.min, range.max)(random_);
}

void ParticleSystem::onEnable() {
  Drawable::onEnable();
  // A jump made while disabled must not count as distance travelled.
  hasLastPosition_ = false;
  // Played at the first frame, so settings made right after enabling count.
  autoPlayPending_ = playOnAwake;
}

void ParticleSystem::play() {
  autoPlayPending_ = false;
  // Calling play() while already emitting leaves the cycle where it is; only a stopped or idle
  // system starts again from zero.
  if (!playing_ || stopped_) {
    cycleTime_ = 0.0f;
    rateCarry_ = 0.0f;
    distanceCarry_ = 0.0f;
    hasLastPosition_ = false;
    // Bursts at time 0 come out at once.
    emitOverCycle(-1.0f, 0.0f);
  }
  playing_ = true;
  stopped_ = false;
  finishRaised_ = false;
}

void ParticleSystem::stop(bool clearParticles) {
  // playing_ is left alone, so `finished` is raised by a later simulate() once no particles
  // remain, not from within this call.
  stopped_ = true;
  if (clearParticles) clear();
}

void ParticleSystem::clear() { particles_.clear(); }

void ParticleSystem::emit(int count) {
  for (int n = 0; n < count; ++n) spawn();
  if (count > 0) finishRaised_ = false;
}

Vec3 ParticleSystem::toWorld(Vec3 p) const {
  return simulationSpace == Space::local ? transform().transformPoint(p) : p;
}

std::vector<Vec3> ParticleSystem::particleWorldPositions() const {
  std::vector<Vec3> out;
  out.reserve(particles_.size());
  for (const Particle& p : particles_) out.push_back(toWorld(p.position));
  return out;
}

void ParticleSystem::spawn() {
  // At the limit a spawn is dropped, not queued for later.
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  Particle p;
  Vec3 offset;
  Vec2 heading = direction.normalized();
  switch (shape) {
    case Shape::point: break;
    case Shape::circle: {
      const float a = unit(random_) * 6.2831853f;
      // The square root spreads particles evenly over the area: a draw of 0.25 gives half the
      // radius, and the inner half-radius disc holds a quarter of the area.
      const float r = radius * std::sqrt(unit(random_));
      offset = {std::cos(a) * r, std::sin(a) * r, 0};
      heading = Vec2{offset.x, offset.y}.normalized();
      // With no offset there is no outward direction, so the particle goes up.
      if (heading.sqrLength() == 0.0f) heading = {0, 1};
      break;
    }
    case Shape::box: offset = {(unit(random_) - 0.5f) * boxSize.x, (unit(random_) - 0.5f) * boxSize.y, 0}; break;
    case Shape::cone: {
      // Evenly spread to both sides of `direction`: a cone angle of 25 and a draw of 0.9 give 0.8
      // * 25 = 20 degrees.
      const float spread = (unit(random_) * 2.0f - 1.0f) * coneAngle * kDegToRad;
      const float base = std::atan2(heading.y, heading.x);
      heading = {std::cos(base + spread), std::sin(base + spread)};
      offset = {(unit(random_) - 0.5f) * 2.0f * radius, 0, 0};
      break;
    }
  }
  const Vec3 scale = transform().lossyScale();
  offset = {offset.x * scale.x, offset.y * scale.y, 0};
  const float speed = draw(startSpeed);
  p.velocity = {heading.x * speed, heading.y * speed, 0};
  p.position = simulationSpace == Space::world ? transform().position() + offset : offset;
  // The floor keeps the division of age by lifetime in draw() valid.
  p.lifetime = std::max(0.001f, draw(startLifetime));
  p.size = draw(startSize);
  p.rotation = draw(startRotation);
  p.spin = draw(angularVelocity);
  // One draw serves all four channels, so the colour lies on the straight blend between the two
  // and not at a random mix of channels.
  p.color = mix(startColor, startColorAlternative, unit(random_));
  p.forceX = draw(forceX);
  particles_.push_back(p);
}

// The window leaves out `from` and includes `to`, so steps that share an edge fire a burst once: a
// burst at 0.5 fires in 0.4 to 0.5 and not in 0.5 to 0.6. A `from` of -1 lets in bursts at time 0.
void ParticleSystem::emitOverCycle(float from, float to) {
  for (const ParticleBurst& burst : bursts)
    if (burst.time > from && burst.time <= to) emit(burst.count);
}

void ParticleSystem::simulate(float seconds) {
  if (seconds < 0.0f) return;
  // Age and move what lives.
  for (Particle& p : particles_) {
    p.age += seconds;
    // Velocity changes before position, so this step's forces already act on this step's move.
    // Particles spawned further down first move in the next step.
    p.velocity.y -= gravityModifier * kGravity * seconds;
    p.velocity.x += p.forceX * seconds;
    p.velocity.y += forceY * seconds;
    p.position += p.velocity * seconds;
    p.rotation += p.spin * seconds;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (isEmitting()) {
    const float from = cycleTime_;
    float to = cycleTime_ + seconds;
    const float along = duration > 0.0f ? clamp01(cycleTime_ / duration) : 0.0f;
    const float rate = rateOverTimeEnd >= 0.0f ? lerp(rateOverTime, rateOverTimeEnd, along) : rateOverTime;
    // The fraction is carried over, so low rates still emit: 10 per second over 0.25 s gives 2.5,
    // which emits 2 and keeps 0.5; the next such step emits 3.
    rateCarry_ += rate * seconds;
    const int fromRate = static_cast<int>(rateCarry_);
    rateCarry_ -= fromRate;
    emit(fromRate);
    if (rateOverDistance > 0.0f) {
      const Vec3 here = transform().position();
      // The first step after a start only records the position, as there is nothing to measure
      // from yet.
      if (hasLastPosition_) distanceCarry_ += Vec3::distance(here, lastPosition_) * rateOverDistance;
      lastPosition_ = here;
      hasLastPosition_ = true;
      const int fromDistance = static_cast<int>(distanceCarry_);
      distanceCarry_ -= fromDistance;
      emit(fromDistance);
    }
    // Cut at the cycle's end; when looping, the time left over is handled below as the start of
    // the next cycle, so bursts at time 0 fire again.
    emitOverCycle(from, std::min(to, duration));
    if (to >= duration && duration > 0.0f) {
      if (looping) {
        to -= duration;
        emitOverCycle(-1.0f, to);
      } else {
        stopped_ = true;
      }
    }
    cycleTime_ = to;
  }
  if (playing_ && stopped_ && particles_.empty()) {
    // All state is settled before the event is raised, so a listener that calls play() does not
    // have its restart undone here.
    playing_ = false;
    if (!finishRaised_) {
      finishRaised_ = true;
      finished.raise();
    }
  }
}

void ParticleSystem::update() {
  if (autoPlayPending_) {
    autoPlayPending_ = false;
    if (!isEmitting()) play();
  }
  simulate(Time::deltaTime());
}

Rect ParticleSystem::worldBounds() const {
  if (particles_.empty()) return {};
  const Vec3 first = toWorld(particles_.front().position);
  float minX = first.x, maxX = first.x, minY = first.y, maxY = first.y, big = 0.0f;
  for (const Particle& p : particles_) {
    const Vec3 w = toWorld(p.position);
    minX = std::min(minX, w.x);
    maxX = std::max(maxX, w.x);
    minY = std::min(minY, w.y);
    maxY = std::max(maxY, w.y);
    big = std::max(big, p.size);
  }
  // Padded by the whole largest starting size, since the corner of a turned square reaches about
  // 0.71 of its size from the centre.
  return {minX - big, minY - big, maxX - minX + 2 * big, maxY - minY + 2 * big};
}

void ParticleSystem::draw(const DrawContext& context) {
  const TexturePtr& source = sprite && sprite->texture ? sprite->texture : context.textures.softDot();
  const Texture& texture = context.textures.prepare(context.renderer, source);
  const float ppu = context.pixelsPerUnit();
  DrawOptions options;
  options.additive = additive;
  if (sprite) options.source = &sprite->rect;
  for (const Particle& p : particles_) {
    const float life = clamp01(p.age / p.lifetime);
    Color color = p.color;
    if (colorOverLifetime) {
      const Color over = mix(colorStart, colorEnd, life);
      color = {color.r * over.r, color.g * over.g, color.b * over.b, color.a * over.a};
    }
    if (color.a <= 0.0f) continue;
    // A size of 0.2 with sizeEnd 0.5, halfway through life at 100 pixels per unit, gives 0.2 *
    // 0.75 * 100 = 15 pixels.
    const float size = p.size * lerp(1.0f, sizeEnd, life) * ppu;
    if (size < 0.5f) continue;
    const Vec2 centre = context.toScreen(toWorld(p.position));
    options.tint = color;
    // The renderer's angles run clockwise on screen, so a positive particle rotation turns
    // anticlockwise.
    options.angleDegrees = -p.rotation;
    context.renderer.drawTexture(texture, {centre.x - size * 0.5f, centre.y - size * 0.5f, size, size}, options);
  }
}

}  // namespace engine
