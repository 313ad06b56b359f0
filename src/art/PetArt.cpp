// What a pet carries, drawn by code at 16 pixels to a unit:
//   MAINSPRITESHEET/Official/Effect/petcloud    the cloud a walking pet rides, pivot on its top
//   MAINSPRITESHEET/Official/Effect/petsaddle   the saddle cloth of a mount, drawn before the rider

#include <cmath>
#include <memory>
#include <string>

#include "art/CanvasSprite.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"

namespace art::ProceduralArt {
using namespace engine;

namespace {

constexpr float kPetArtPpu = 16.0f;


// Puffs of white over a pale blue underside, with a soft outline.
SpritePtr cloud() {
  PixelCanvas c(40, 16);
  const Paint under = Paint::of(Color::fromBytes(170, 200, 240), 0.15f);
  const Paint puff = Paint::of(Color::fromBytes(248, 250, 255), 0.12f);
  c.fillEllipse({20.0f, 10.0f}, {18.0f, 4.5f}, under);
  c.fillCircle({10.0f, 8.0f}, 5.5f, puff);
  c.fillCircle({19.0f, 6.0f}, 6.5f, puff);
  c.fillCircle({29.0f, 7.5f}, 5.5f, puff);
  c.fillEllipse({20.0f, 9.0f}, {15.0f, 3.5f}, puff);
  c.outline(Color::fromBytes(120, 150, 200, 200));
  return canvasSprite("petcloud", c, {0.5f, 0.9f}, kPetArtPpu);
}

// A red cloth with a gold hem over the mount's back.
SpritePtr saddle() {
  PixelCanvas c(20, 10);
  const Paint cloth = Paint::of(Color::fromBytes(170, 40, 40));
  const Paint hem = Paint::of(Color::fromBytes(230, 190, 60));
  c.fillPolygon({{2.0f, 2.0f}, {18.0f, 2.0f}, {16.0f, 8.0f}, {4.0f, 8.0f}}, cloth);
  c.fillRect(4.0f, 7.0f, 12.0f, 1.5f, hem.base);
  c.fillCapsule({6.0f, 2.5f}, {14.0f, 2.5f}, 1.5f, Paint::of(Color::fromBytes(110, 70, 40)));
  c.outline(Color(0.08f, 0.06f, 0.1f, 1.0f));
  return canvasSprite("petsaddle", c, {0.5f, 0.5f}, kPetArtPpu);
}

}  // namespace

void registerPetArt(SpriteLibrary& sprites) {
  sprites.addGenerator("MAINSPRITESHEET/Official/Effect/petcloud", [] { return SpriteSheet{cloud()}; });
  sprites.addGenerator("MAINSPRITESHEET/Official/Effect/petsaddle", [] { return SpriteSheet{saddle()}; });
}

}  // namespace art::ProceduralArt
