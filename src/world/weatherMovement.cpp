/*
 * Readies the weather's width and height over two frames, then moves the object with the camera.
 * `start` launches the routine, and `doneSetting` holds `update` back until the routine has found
 * the height.
 */
#include "world/weatherMovement.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"

void weatherMovement::start() {
  doneSetting = false;
  startRoutine(setUp(), "setUp");
}

float weatherMovement::mapTop(float fallback) {
  const engine::Scene* scene = engine::Scene::current();
  const engine::GameObject* bounds = scene ? scene->find("CAMRESTRAINS") : nullptr;
  const auto* shape = bounds ? bounds->get<engine::PolygonCollider2D>() : nullptr;
  // An empty polygon has to leave here, because `front()` below needs a point.
  if (!shape || shape->points().empty()) return fallback;
  float highest = shape->points().front().y;
  for (const engine::Vec2 p : shape->points()) highest = std::max(highest, p.y);
  // The points are offsets from the object: at height 2 with a highest point of 5 the top is 7.
  return bounds->transform().position().y + highest;
}

engine::Routine weatherMovement::setUp() {
  co_await engine::nextFrame();
  if (const engine::Camera* camera = engine::Camera::main()) {
    // Half the view's height times its aspect: 5 at an aspect of 1.6 gives 8.
    const float halfWidth = camera->orthographicSize * camera->aspect();
    for (engine::ParticleSystem* p : {rainPar.get(), thunderPar.get()})
      if (p) p->radius = halfWidth;
  }
  constantY = mapTop(transform().position().y);
  followCamera();
  co_await engine::nextFrame();
  doneSetting = true;
}

void weatherMovement::update() {
  if (doneSetting) followCamera();
}

void weatherMovement::followCamera() {
  const engine::Camera* camera = engine::Camera::main();
  const float x = camera ? camera->transform().position().x : transform().position().x;
  transform().setPosition({x, constantY, 0.0f});
}
