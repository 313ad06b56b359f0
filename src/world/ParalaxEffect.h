#pragma once
// One painted background layer of a map that pans at its own speed as the
// camera moves (parallax), recycled sideways so it never runs out.
//
// `resetCam` fits the layer to the view: one tile is the sprite's world
// width; the layer is drawn tiled 1.5 views wide rounded up to whole tiles,
// and never fewer than 3 tiles. Every physics step the layer moves by the
// camera's step times `offset.x` times the step's length, so a larger
// `offset.x` keeps it closer to the camera (farther away to the eye). Once
// the camera is more than a 6.5th of the drawn width past the layer's
// middle, on the side it moves toward, the layer jumps whole tiles after
// it, which the tiling hides. Out of view a layer is transparent and keeps
// to the camera's x; a camera that leaps farther than that in one step (an
// arrival, a teleport) takes the layer along with it.
//
// "Game Programming Patterns": update method.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

class ParalaxEffect : public engine::Component {
 public:
  static constexpr int kMinTiles = 3;
  static constexpr int kMaxTiles = 1000;
  static constexpr float kJumpFraction = 6.5f;

  engine::Handle<engine::GameObject> camerapos;
  engine::Vec3 camprevioupos{};
  engine::Vec2 offset{};
  float textureSize = 0.0f;
  float offsetz = 0.0f;
  engine::Handle<engine::SpriteRenderer> sprite;
  engine::Color savedColor = engine::Color::white();
  float compareV = 0.0f;
  float jumpNum = 0.0f;
  bool ignore = false;
  bool isVisible = false;

  // Fits the layer to the main camera's view; with `findPlayer` the layer is
  // put at the player's x.
  void resetCam(bool findPlayer);
  // The width the layer is drawn.
  float drawnWidth() const;

  void awake() override;
  void fixedUpdate() override;
  void onDestroy() override;

  void OnBecameVisible();
  void OnBecameInvisible();
};
