#pragma once
// An orthographic camera in world units: `orthographicSize` is half the visible
// height; the width follows the screen's aspect. World y grows upwards, screen
// y downwards.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Scene;

class Camera : public Component {
 public:
  float orthographicSize = 5.0f;
  Color backgroundColor{0.1f, 0.12f, 0.16f, 1.0f};
  int depth = 0;

  // The enabled camera tagged "MainCamera", else the first enabled camera.
  static Camera* main();

  // Screen size in pixels that conversions use (the renderer's by default).
  static Vec2 screenSize();
  static void setScreenSizeOverride(Vec2 size);

  float aspect() const;
  float viewHeight() const { return orthographicSize * 2.0f; }
  float viewWidth() const { return viewHeight() * aspect(); }
  float pixelsPerUnit() const;

  Vec2 worldToScreenPoint(Vec3 world) const;
  Vec3 screenToWorldPoint(Vec2 screen) const;
  // (0,0) bottom-left to (1,1) top-right of the view.
  Vec2 worldToViewportPoint(Vec3 world) const;
  Vec3 viewportToWorldPoint(Vec2 viewport) const;

  // The enabled cameras of the scene, in the order they were added (kept as
  // they are enabled, not found by a scan).
  static const std::vector<Camera*>& enabledIn(const Scene* scene);

  ~Camera() override;
  void onEnable() override;
  void onDisable() override;
};

}  // namespace engine
