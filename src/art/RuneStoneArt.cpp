// The rune-stone the player owns in Jade City: a tall grey obelisk on a
// stepped plinth, its face cut with glowing jade runes and a capstone gem.
#include <memory>

#include "art/CanvasSprite.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/SpriteLibrary.h"

namespace art::ProceduralArt {
using namespace engine;
namespace {


SpritePtr drawRuneStone() {
  constexpr int w = 36;
  constexpr int h = 88;
  PixelCanvas c(w, h);
  const Color plinth = rgb(96, 92, 100);
  const Color step = rgb(120, 116, 124);
  const Color stone = rgb(138, 140, 150);
  const Color glow = rgb(110, 240, 180);
  const Color deep = rgb(40, 150, 110);
  // The plinth: two steps.
  c.fillRect(2, 80, 32, 8, plinth);
  c.fillRect(5, 74, 26, 6, step);
  // The shaft narrows to a pointed cap.
  c.fillPolygon({{9.0f, 74.0f}, {11.0f, 14.0f}, {18.0f, 2.0f}, {25.0f, 14.0f}, {27.0f, 74.0f}}, Paint::of(stone, 0.3f));
  // The runes: short strokes down the face, lit jade with a darker cut.
  const int runes[][4] = {{15, 22, 21, 22}, {18, 25, 18, 31}, {14, 34, 22, 34}, {15, 40, 21, 46},
                          {21, 40, 15, 46}, {18, 50, 18, 56}, {14, 59, 22, 59}, {16, 63, 20, 68}};
  for (const auto& r : runes) {
    c.line({static_cast<float>(r[0]), static_cast<float>(r[1] + 1)}, {static_cast<float>(r[2]), static_cast<float>(r[3] + 1)}, deep);
    c.line({static_cast<float>(r[0]), static_cast<float>(r[1])}, {static_cast<float>(r[2]), static_cast<float>(r[3])}, glow);
  }
  // The gem under the cap.
  c.fillCircle({18.0f, 13.0f}, 2.5f, Paint::of(glow, 0.4f));
  c.outline(Color{0.08f, 0.06f, 0.1f, 1.0f});
  return canvasSprite("runestone", c, {0.5f, 0.0f}, 16.0f);
}

}  // namespace

void registerRuneStone(SpriteLibrary& sprites) {
  sprites.addGenerator("MAINSPRITESHEET/Official/Background/runestone", [] { return SpriteSheet{drawRuneStone()}; });
}

}  // namespace art::ProceduralArt
