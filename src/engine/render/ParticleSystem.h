#pragma once
// A particle emitter drawn with the world: particles born at a rate over time
// or over distance moved and in bursts, inside a circle or a box, living a
// start lifetime with a start speed, size and colour, pulled by gravity and a
// force, their colour and size changing over their life. Plays, stops,
// clears, and raises `finished` when a stopped or ended system has no live
// particles left.

#include <random>
#include <vector>

#include "engine/render/Drawable.h"
#include "engine/core/Event.h"
#include "engine/render/Sprite.h"

namespace engine {

struct FloatRange {
  float min = 0.0f;
  float max = 0.0f;
  FloatRange() = default;
  FloatRange(float value) : min(value), max(value) {}  // NOLINT: a constant reads like a number
  FloatRange(float lo, float hi) : min(lo), max(hi) {}
  float constant() const { return min; }
};

struct ParticleBurst {
  float time = 0.0f;  // seconds into the cycle
  int count = 10;
};

struct Particle {
  Vec3 position;  // world, or local to the emitter (simulationSpace local)
  Vec3 velocity;
  float age = 0.0f;
  float lifetime = 1.0f;
  float size = 0.1f;
  float rotation = 0.0f;
  float spin = 0.0f;
  Color color = Color::white();
  float forceX = 0.0f;  // this particle's draw of the random x force
};

class ParticleSystem : public Drawable {
 public:
  enum class Shape { point, circle, box, cone };
  enum class Space { world, local };

  // Main settings.
  float duration = 1.0f;
  bool looping = true;
  bool playOnAwake = true;  // plays at the first frame after it is enabled
  FloatRange startLifetime{1.0f};
  FloatRange startSpeed{1.0f};
  FloatRange startSize{0.1f};
  FloatRange startRotation{0.0f};  // degrees
  FloatRange angularVelocity{0.0f};
  Color startColor = Color::white();
  Color startColorAlternative = Color::white();  // colours are drawn between the two
  float gravityModifier = 0.0f;  // times 9.81 units/s^2 downwards
  Space simulationSpace = Space::world;
  int maxParticles = 1000;

  // Emission.
  float rateOverTime = 10.0f;
  // Over the cycle: the rate runs from rateOverTime to this at the end (negative: constant).
  float rateOverTimeEnd = -1.0f;
  float rateOverDistance = 0.0f;
  std::vector<ParticleBurst> bursts;

  // Shape.
  Shape shape = Shape::cone;
  float radius = 0.1f;
  Vec2 boxSize{1.0f, 1.0f};
  float coneAngle = 25.0f;  // degrees either side of up (the emitter's +y)
  Vec2 direction{0.0f, 1.0f};

  // Over lifetime.
  bool colorOverLifetime = false;
  Color colorStart = Color::white();
  Color colorEnd{1, 1, 1, 0};
  float sizeEnd = 1.0f;  // multiplier at death (1: unchanged)
  FloatRange forceX{0.0f};
  float forceY = 0.0f;

  // Drawn with this sprite, else a soft dot.
  SpritePtr sprite;
  bool additive = false;

  Event<> finished;

  void play();
  // Stops emitting; live particles run out (or vanish with `clear`).
  void stop(bool clearParticles = false);
  void clear();
  void emit(int count);
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && !stopped_; }
  // Playing or still with live particles.
  bool isAlive() const { return isEmitting() || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Live particle positions in world space.
  std::vector<Vec3> particleWorldPositions() const;
  // Advances by the seconds given (the loop does so every frame).
  void simulate(float seconds);
  void seed(unsigned value) { random_.seed(value); }

  void onEnable() override;
  void update() override;
  Rect worldBounds() const override;
  void draw(const DrawContext& context) override;

 private:
  float draw(const FloatRange& range);
  Vec3 toWorld(Vec3 p) const;
  void spawn();
  void emitOverCycle(float from, float to);

  std::vector<Particle> particles_;
  std::mt19937 random_{12345u};
  bool playing_ = false;
  bool stopped_ = false;
  bool finishRaised_ = true;
  bool autoPlayPending_ = false;
  float cycleTime_ = 0.0f;
  float rateCarry_ = 0.0f;
  float distanceCarry_ = 0.0f;
  Vec3 lastPosition_;
  bool hasLastPosition_ = false;
};

}  // namespace engine
