#pragma once
// Draws the world through the main camera every frame: every drawable in the
// camera's view sorted by sorting layer, order and enable order; then the
// light overlay and the post-processing tint. It raises the drawables'
// visibility events. Made on first use by the engine (a facility).

#include <vector>

#include "engine/core/Object.h"

#include "engine/core/Math.h"

namespace engine {

class Engine;
class Renderer;
class Camera;
class Drawable;

class WorldDrawing {
 public:
  // Draw-pass orders: the world, its lights and tint; the UI draws above 500.
  static constexpr int kWorldPass = 0;
  static constexpr int kLightPass = 100;
  static constexpr int kTintPass = 200;

  explicit WorldDrawing(Engine& engine);
  ~WorldDrawing();
  WorldDrawing(const WorldDrawing&) = delete;
  WorldDrawing& operator=(const WorldDrawing&) = delete;

  // The camera's view in world units (x/y bottom-left).
  static Rect viewOf(const Camera& camera);
  // Whether world bounds (x/y bottom-left) overlap the camera's view.
  static bool inView(const Camera& camera, const Rect& bounds);
  // How far the drawn view is from the camera between physics steps.
  static Vec2 drawnCameraOffset(const Camera& camera);
  // How many drawables the last frame drew.
  int drawnLastFrame() const { return drawn_; }

 private:
  void drawWorld(Renderer& renderer);
  void drawLights(Renderer& renderer);
  void drawTint(Renderer& renderer);

  Engine& engine_;
  int passes_[3] = {0, 0, 0};
  struct SortKey {
    int layer;
    int order;
    long long sequence;
    Drawable* drawable;
  };

  int drawn_ = 0;
  // Kept between frames so drawing allocates nothing once they are big enough.
  std::vector<Drawable*> order_;
  std::vector<SortKey> sorting_;
  std::vector<Handle<Drawable>> changed_;
};

}  // namespace engine
