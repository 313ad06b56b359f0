/*
 * Drives the stone's height and its child light's intensity from one sine, so both peak together,
 * and sets the height absolutely, whatever the scene gave it.
 */
#include "world/StoneFloat.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Lighting.h"

void StoneFloat::start() { lightt = engine::Handle<engine::Light2D>(gameObject().getInChildren<engine::Light2D>()); }

void StoneFloat::update() {
  const float wave = 0.3f * std::sin(static_cast<float>(engine::Time::time()) * speed);
  if (engine::Light2D* light = lightt.get()) light->intensity = wave + 0.6f;
  const engine::Vec3 at = transform().position();
  transform().setPosition({at.x, wave - 1.0f, at.z});
}
