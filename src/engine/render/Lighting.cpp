/*
 * Lists the enabled lights and post-processing volumes by scene and works out the world's
 * brightness and darkness colour from the global lights. Both values are computed afresh from the
 * current scene's lights on each call. Enabling a light or a volume also asks the current engine,
 * if there is one, for its world drawing.
 */
#include "engine/render/Lighting.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/render/WorldDrawing.h"

namespace engine {
namespace {
Registry<Light2D>& lights() {
  static Registry<Light2D> registry;
  return registry;
}
Registry<PostProcessVolume>& volumes() {
  static Registry<PostProcessVolume> registry;
  return registry;
}
}  // namespace

const std::vector<Light2D*>& Light2D::enabledIn(const Scene* scene) { return lights().live(scene); }
Light2D::~Light2D() { lights().remove(this); }
void Light2D::onDisable() { lights().remove(this); }
const std::vector<PostProcessVolume*>& PostProcessVolume::enabledIn(const Scene* scene) { return volumes().live(scene); }
PostProcessVolume::~PostProcessVolume() { volumes().remove(this); }
void PostProcessVolume::onDisable() { volumes().remove(this); }

float Light2D::globalLevel() {
  Scene* scene = Scene::current();
  if (!scene) return 1.0f;
  // Global lights of 0.5 and 0.8 give 0.4; a negative intensity counts as 0 and makes the world
  // fully dark.
  float level = 1.0f;
  for (const Light2D* light : enabledIn(scene))
    if (light->lightType == Type::global) level *= std::max(0.0f, light->intensity);
  return level;
}

Color Light2D::globalColor() {
  Scene* scene = Scene::current();
  Color tint{0.02f, 0.03f, 0.10f, 1.0f};  // night is blue
  if (!scene) return tint;
  // Colours are not mixed: the last global light in the list wins, scaled down to stay dark. White
  // gives {0.1, 0.1, 0.2}.
  for (const Light2D* light : enabledIn(scene))
    if (light->lightType == Type::global)
      tint = {light->color.r * 0.1f, light->color.g * 0.1f, light->color.b * 0.2f, 1.0f};
  return tint;
}

void Light2D::onEnable() {
  lights().add(this);
  if (Engine* engine = Engine::current()) engine->facility<WorldDrawing>();
}

void PostProcessVolume::onEnable() {
  volumes().add(this);
  if (Engine* engine = Engine::current()) engine->facility<WorldDrawing>();
}

}  // namespace engine
