// The mission board that stands in the towns: a roofed wooden board on two
// posts with notes pinned to it.
#include <memory>

#include "art/CanvasSprite.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/SpriteLibrary.h"

namespace art::ProceduralArt {
using namespace engine;
namespace {


// Canvas y grows downward, so the posts run from y 8 to the bottom edge at 48. Later shapes cover
// earlier ones: the planks hide the upper posts, and the notes hide the seams. The outline comes
// last so that it follows the finished silhouette.
SpritePtr drawBoard() {
  constexpr int w = 40;
  constexpr int h = 48;
  PixelCanvas c(w, h);
  const Color post = rgb(92, 62, 40);
  const Color plank = rgb(150, 106, 62);
  const Color seam = rgb(118, 80, 46);
  const Color roof = rgb(120, 44, 40);
  c.fillRect(5, 8, 4, 40, post);
  c.fillRect(31, 8, 4, 40, post);
  c.fillPolygon({{0.0f, 12.0f}, {20.0f, 2.0f}, {40.0f, 12.0f}}, Paint::of(roof));
  c.fillRect(3, 13, 34, 22, plank);
  for (int y = 18; y < 35; y += 5) c.fillRect(3, y, 34, 1, seam);
  const Color notes[] = {rgb(240, 230, 200), rgb(230, 214, 170), rgb(244, 236, 214), rgb(224, 206, 160)};
  const int at[][2] = {{6, 15}, {15, 17}, {25, 14}, {19, 26}};
  for (int n = 0; n < 4; ++n) {
    c.fillRect(static_cast<float>(at[n][0]), static_cast<float>(at[n][1]), 8, 9, notes[n]);
    c.fillRect(static_cast<float>(at[n][0] + 3), static_cast<float>(at[n][1]), 2, 1, rgb(200, 40, 40));
    for (int line = 3; line < 8; line += 2)
      c.fillRect(static_cast<float>(at[n][0] + 1), static_cast<float>(at[n][1] + line), 6, 1, rgb(120, 110, 96));
  }
  c.outline(Color{0.08f, 0.06f, 0.1f, 1.0f});
  // The pivot is at the bottom centre, so the object's position is where the posts meet the
  // ground. At 16 pixels per unit the board is 2.5 units wide and 3 high.
  return canvasSprite("missionboard", c, {0.5f, 0.0f}, 16.0f);
}

}  // namespace

// The path is the key by which scenes ask for the board; its sheet holds a single sprite.
void registerBoard(SpriteLibrary& sprites) {
  sprites.addGenerator("MAINSPRITESHEET/Official/Background/missionboard", [] { return SpriteSheet{drawBoard()}; });
}

}  // namespace art::ProceduralArt
