/*
 * Drives particle systems and 2D lights through short fixed time steps and checks what can be
 * counted or read back. The particle tests advance time with frames() or simulate(), then look at
 * the count, the world positions and the finished event. The light test runs its own engine in a
 * software window, where a draw pass copies the screen into a vector, so a pixel check sees the
 * latest step and not later scene changes.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/Lighting.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "support/Screenshots.h"
#include "support/TestSupport.h"

namespace {

class ParticleTest : public testing_support::EngineTest {
 protected:
  // With looping off and the rate at zero, the burst at time 0 is the sole source of particles, so
  // a test can expect exactly count of them until lifetime runs out.
  engine::ParticleSystem* burstSystem(int count, float lifetime) {
    auto* object = engine::GameObject::create("sparks");
    auto* system = object->add<engine::ParticleSystem>();
    system->looping = false;
    system->duration = 0.2f;
    system->rateOverTime = 0.0f;
    system->startLifetime = lifetime;
    system->bursts = {{0.0f, count}};
    return system;
  }
};

TEST_F(ParticleTest, ABurstOfHalfASecondIsGoneAtPointSixAndSaysSo) {
  engine::ParticleSystem* system = burstSystem(30, 0.5f);
  int finished = 0;
  system->finished.subscribe(this, "done", [&] { ++finished; });
  frames(1, 0.1f);
  EXPECT_EQ(system->particleCount(), 30);
  // The checks at 0.4 s and 0.6 s stand a whole step either side of the 0.5 s lifetime, so
  // rounding in the summed steps cannot decide the result.
  frames(3, 0.1f);  // 0.4 s
  EXPECT_EQ(system->particleCount(), 30);
  EXPECT_EQ(finished, 0);
  frames(2, 0.1f);  // 0.6 s
  EXPECT_EQ(system->particleCount(), 0);
  EXPECT_FALSE(system->isAlive());
  EXPECT_EQ(finished, 1);
  frames(3, 0.1f);
  EXPECT_EQ(finished, 1) << "raised once";
}

TEST_F(ParticleTest, RateGravityAndStop) {
  auto* object = engine::GameObject::create("smoke");
  object->transform().setPosition({2, 3, 0});
  auto* system = object->add<engine::ParticleSystem>();
  system->rateOverTime = 20.0f;
  system->startLifetime = 10.0f;
  // No starting speed and a point shape leave gravity as the one mover: x stays at 2 and y can
  // only fall from 3.
  system->startSpeed = 0.0f;
  system->gravityModifier = 1.0f;
  system->shape = engine::ParticleSystem::Shape::point;
  system->play();
  for (int n = 0; n < 50; ++n) system->simulate(0.02f);  // one second
  EXPECT_NEAR(system->particleCount(), 20, 1);
  for (const engine::Vec3& p : system->particleWorldPositions()) {
    EXPECT_LE(p.y, 3.0f);
    EXPECT_NEAR(p.x, 2.0f, 1e-4f);
  }
  ASSERT_GT(system->particleCount(), 0);
  EXPECT_LT(system->particleWorldPositions().front().y, 2.0f) << "the oldest fell about 4.9 units";
  system->stop();
  const int before = system->particleCount();
  // Half a second would bring 10 more at this rate, and none is near its 10 s lifetime, so an
  // equal count means emission stopped.
  system->simulate(0.5f);
  EXPECT_EQ(system->particleCount(), before) << "no new ones after stop";
  system->stop(true);
  EXPECT_EQ(system->particleCount(), 0);
}

TEST_F(ParticleTest, LocalSpaceParticlesFollowTheEmitter) {
  engine::ParticleSystem* system = burstSystem(5, 5.0f);
  system->simulationSpace = engine::ParticleSystem::Space::local;
  system->startSpeed = 0.0f;
  system->shape = engine::ParticleSystem::Shape::point;
  // The particles must exist before the emitter moves, or they would simply start at the new
  // place.
  frames(1);
  system->transform().setPosition({10, 0, 0});
  for (const engine::Vec3& p : system->particleWorldPositions()) EXPECT_NEAR(p.x, 10.0f, 1e-4f);
}

TEST(LightOverlayTest, NightDarkensAndAPointLightBrightens) {
  testing_support::TempFolder folder;
  engine::EngineOptions options = testing_support::softwareWindowOptions(folder.path(), 200, 100);
  engine::Engine engine(options);
  std::vector<std::uint32_t> pixels;
  engine.addDrawPass(5000, [&](engine::Renderer& r) { pixels = r.readPixels(); });
  auto* cameraObject = engine::GameObject::create("camera");
  cameraObject->add<engine::Camera>()->orthographicSize = 5.0f;
  auto* ground = engine::GameObject::create("ground");
  auto* renderer = ground->add<engine::SpriteRenderer>();
  renderer->sprite = engine::makeSprite(
      "grey", std::make_shared<engine::Texture>(1, 1, std::vector<std::uint32_t>{0x808080FFu}), 0.05f);  // 20x20 units
  auto brightness = [&](int x, int y) { return (pixels.at(static_cast<size_t>(y * 200 + x)) >> 24) & 0xFF; };
  engine.step(0.02f);
  const auto day = brightness(20, 50);
  auto* sun = engine::GameObject::create("global light")->add<engine::Light2D>();
  sun->lightType = engine::Light2D::Type::global;
  sun->intensity = 0.2f;
  auto* lamp = engine::GameObject::create("lamp");
  lamp->transform().setPosition({5, 0, 0});
  lamp->add<engine::Light2D>()->pointLightOuterRadius = 3.0f;
  engine.step(0.02f);
  EXPECT_LT(brightness(20, 50), day) << "night is darker";
  // At ten pixels to a unit the lamp stands at pixel 100 + 5 * 10 = 150, while pixel 20 is 13
  // units from it, well outside its radius of 3.
  EXPECT_GT(brightness(150, 50), brightness(20, 50)) << "the lamp lights its spot";
  auto* volume = engine::GameObject::create("volume")->add<engine::PostProcessVolume>();
  volume->tint = engine::Color(1, 0, 0, 0.5f);
  engine.step(0.02f);
  const std::uint32_t tinted = pixels.at(static_cast<size_t>(50 * 200 + 20));
  // The ground has equal red and green, so red above green comes from the tint.
  EXPECT_GT(tinted >> 24, (tinted >> 16) & 0xFF) << "red tint over everything";
}

}  // namespace
