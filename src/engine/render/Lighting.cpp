#include "engine/render/Lighting.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/WorldDrawing.h"

namespace engine {

float Light2D::globalLevel() {
  Scene* scene = Scene::current();
  if (!scene) return 1.0f;
  float level = 1.0f;
  for (const Light2D* light : scene->findObjectsOfType<Light2D>())
    if (light->lightType == Type::global) level *= std::max(0.0f, light->intensity);
  return level;
}

Color Light2D::globalColor() {
  Scene* scene = Scene::current();
  Color tint{0.02f, 0.03f, 0.10f, 1.0f};  // night is blue
  if (!scene) return tint;
  for (const Light2D* light : scene->findObjectsOfType<Light2D>())
    if (light->lightType == Type::global)
      tint = {light->color.r * 0.1f, light->color.g * 0.1f, light->color.b * 0.2f, 1.0f};
  return tint;
}

void Light2D::onEnable() {
  if (Engine* engine = Engine::current()) engine->facility<WorldDrawing>();
}

void PostProcessVolume::onEnable() {
  if (Engine* engine = Engine::current()) engine->facility<WorldDrawing>();
}

}  // namespace engine
