#pragma once
// 2D lights drawn as a light overlay: a global light sets how bright the
// world is (1 leaves it as drawn, lower darkens it), point lights add a soft
// glow of their colour. A post-processing volume lays a tint over the world.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Scene;

class Light2D : public Component {
 public:
  enum class Type { global, point };

  Type lightType = Type::point;
  Color color = Color::white();
  float intensity = 1.0f;
  // Radius in world units where a point light fades out.
  float pointLightOuterRadius = 2.0f;
  float pointLightInnerRadius = 0.0f;

  // The light level of the world: the product of the enabled global lights'
  // intensities, 1 when there are none.
  static float globalLevel();
  // The colour of the darkness overlay, from the enabled global lights.
  static Color globalColor();
  // The enabled lights of the scene, in the order they were added.
  static const std::vector<Light2D*>& enabledIn(const Scene* scene);

  ~Light2D() override;
  void onEnable() override;
  void onDisable() override;
};

class PostProcessVolume : public Component {
 public:
  // Laid over the world (alpha is the strength); clear by default.
  Color tint = Color::clear();
  float weight = 1.0f;
  static const std::vector<PostProcessVolume*>& enabledIn(const Scene* scene);

  ~PostProcessVolume() override;
  void onEnable() override;
  void onDisable() override;
};

}  // namespace engine
