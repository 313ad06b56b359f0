/*
 * Converts points between world units, viewport fractions and screen pixels for an orthographic
 * view, and keeps the enabled cameras listed by scene. Screen conversions go through the viewport
 * ones, which rest on the transform's position and the view size. The screen size behind the
 * aspect comes from one override shared by all cameras, else from the current engine's renderer,
 * else it is 1280 by 720.
 */
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {
Vec2 g_screenOverride{0.0f, 0.0f};

Registry<Camera>& cameras() {
  static Registry<Camera> registry;
  return registry;
}
}  // namespace

const std::vector<Camera*>& Camera::enabledIn(const Scene* scene) { return cameras().live(scene); }
Camera::~Camera() { cameras().remove(this); }
void Camera::onEnable() { cameras().add(this); }
void Camera::onDisable() { cameras().remove(this); }

Camera* Camera::main() {
  Scene* scene = Scene::current();
  if (!scene) return nullptr;
  Camera* first = nullptr;
  for (Camera* camera : enabledIn(scene)) {
    if (camera->gameObject().tag == "MainCamera") return camera;
    if (!first) first = camera;
  }
  return first;
}

Vec2 Camera::screenSize() {
  // The override counts only while both sides are positive, so setting {0, 0} gives the size back
  // to the renderer.
  if (g_screenOverride.x > 0.0f && g_screenOverride.y > 0.0f) return g_screenOverride;
  if (Engine* engine = Engine::current())
    return {static_cast<float>(engine->renderer().width()), static_cast<float>(engine->renderer().height())};
  return {1280.0f, 720.0f};
}

void Camera::setScreenSizeOverride(Vec2 size) { g_screenOverride = size; }

float Camera::aspect() const {
  const Vec2 s = screenSize();
  return s.y > 0.0f ? s.x / s.y : 16.0f / 9.0f;
}

// At size 5 the view is 10 units high, so 720 pixels give 72 per unit.
float Camera::pixelsPerUnit() const { return orthographicSize > 0.0f ? screenSize().y / viewHeight() : 1.0f; }

Vec2 Camera::worldToViewportPoint(Vec3 world) const {
  const Vec3 c = transform().position();
  return {(world.x - c.x) / viewWidth() + 0.5f, (world.y - c.y) / viewHeight() + 0.5f};
}

Vec3 Camera::viewportToWorldPoint(Vec2 v) const {
  const Vec3 c = transform().position();
  return {c.x + (v.x - 0.5f) * viewWidth(), c.y + (v.y - 0.5f) * viewHeight(), 0.0f};
}

Vec2 Camera::worldToScreenPoint(Vec3 world) const {
  const Vec2 v = worldToViewportPoint(world);
  const Vec2 s = screenSize();
  // Viewport y grows upwards, so it is flipped here: the view's top edge, y 1, lands on pixel row
  // 0.
  return {v.x * s.x, (1.0f - v.y) * s.y};
}

Vec3 Camera::screenToWorldPoint(Vec2 screen) const {
  const Vec2 s = screenSize();
  return viewportToWorldPoint({screen.x / s.x, 1.0f - screen.y / s.y});
}

}  // namespace engine
