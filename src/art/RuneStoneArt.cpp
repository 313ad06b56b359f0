// The rune-stone the player owns in Jade City: a tall grey obelisk on a
// stepped plinth, its face cut with glowing jade runes and a capstone gem.
// Its looks while it fires (runes ablaze and a halo), when struck (a pale
// flash), and fallen (cracked, its runes dark); the ward pillars of its
// formation; and the frame and fill of its health bar.
#include <memory>

#include "art/CanvasSprite.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/SpriteLibrary.h"

namespace art::ProceduralArt {
using namespace engine;
namespace {

enum class StoneLook { calm, firing, struck, fallen };

SpritePtr drawRuneStone(StoneLook look, const char* name) {
  constexpr int w = 36;
  constexpr int h = 88;
  PixelCanvas c(w, h);
  const Color plinth = rgb(96, 92, 100);
  const Color step = rgb(120, 116, 124);
  const Color stone = look == StoneLook::struck ? rgb(200, 200, 210) : look == StoneLook::fallen ? rgb(104, 100, 108)
                                                                                               : rgb(138, 140, 150);
  const Color glow = look == StoneLook::fallen ? rgb(60, 72, 66) : look == StoneLook::firing ? rgb(190, 255, 225)
                                                                                             : rgb(110, 240, 180);
  const Color deep = look == StoneLook::fallen ? rgb(40, 44, 42) : rgb(40, 150, 110);
  if (look == StoneLook::firing) {
    // A halo of jade light around the shaft.
    c.fillEllipse({18.0f, 40.0f}, {17.0f, 40.0f}, Paint::of(Color{0.43f, 0.94f, 0.7f, 0.28f}, 0.0f));
    c.fillEllipse({18.0f, 40.0f}, {12.0f, 34.0f}, Paint::of(Color{0.6f, 1.0f, 0.8f, 0.3f}, 0.0f));
  }
  // The plinth: two steps.
  c.fillRect(2, 80, 32, 8, plinth);
  c.fillRect(5, 74, 26, 6, step);
  // The shaft narrows to a pointed cap; a fallen stone has lost its tip.
  if (look == StoneLook::fallen)
    c.fillPolygon({{9.0f, 74.0f}, {11.0f, 26.0f}, {16.0f, 20.0f}, {20.0f, 27.0f}, {25.0f, 22.0f}, {27.0f, 74.0f}},
                  Paint::of(stone, 0.3f));
  else
    c.fillPolygon({{9.0f, 74.0f}, {11.0f, 14.0f}, {18.0f, 2.0f}, {25.0f, 14.0f}, {27.0f, 74.0f}}, Paint::of(stone, 0.3f));
  // The runes: short strokes down the face, lit jade with a darker cut.
  const int runes[][4] = {{15, 22, 21, 22}, {18, 25, 18, 31}, {14, 34, 22, 34}, {15, 40, 21, 46},
                          {21, 40, 15, 46}, {18, 50, 18, 56}, {14, 59, 22, 59}, {16, 63, 20, 68}};
  for (const auto& r : runes) {
    if (look == StoneLook::fallen && r[1] < 27) continue;
    c.line({static_cast<float>(r[0]), static_cast<float>(r[1] + 1)}, {static_cast<float>(r[2]), static_cast<float>(r[3] + 1)}, deep);
    c.line({static_cast<float>(r[0]), static_cast<float>(r[1])}, {static_cast<float>(r[2]), static_cast<float>(r[3])}, glow);
  }
  if (look == StoneLook::fallen) {
    // Cracks down the face.
    const Color crack = rgb(30, 28, 34);
    c.line({13.0f, 30.0f}, {17.0f, 44.0f}, crack);
    c.line({17.0f, 44.0f}, {14.0f, 58.0f}, crack);
    c.line({22.0f, 36.0f}, {20.0f, 52.0f}, crack);
  } else {
    // The gem under the cap.
    c.fillCircle({18.0f, 13.0f}, look == StoneLook::firing ? 3.5f : 2.5f, Paint::of(glow, 0.4f));
  }
  c.outline(Color{0.08f, 0.06f, 0.1f, 1.0f});
  return canvasSprite(name, c, {0.5f, 0.0f}, 16.0f);
}

// A ward pillar of the stone's formation: a slim post with a floating jade seal.
SpritePtr drawWard() {
  constexpr int w = 14;
  constexpr int h = 64;
  PixelCanvas c(w, h);
  c.fillEllipse({7.0f, 30.0f}, {7.0f, 30.0f}, Paint::of(Color{0.43f, 0.94f, 0.7f, 0.22f}, 0.0f));
  c.fillRect(5, 14, 4, 50, rgb(112, 108, 120));
  c.fillRect(3, 58, 8, 6, rgb(90, 86, 96));
  c.fillCircle({7.0f, 8.0f}, 4.5f, Paint::of(rgb(110, 240, 180), 0.5f));
  c.line({5.0f, 8.0f}, {9.0f, 8.0f}, rgb(40, 150, 110));
  c.line({7.0f, 6.0f}, {7.0f, 10.0f}, rgb(40, 150, 110));
  for (int y = 20; y < 56; y += 9) c.line({6.0f, static_cast<float>(y)}, {8.0f, static_cast<float>(y + 3)}, rgb(110, 240, 180));
  c.outline(Color{0.08f, 0.06f, 0.1f, 1.0f});
  return canvasSprite("runeward", c, {0.5f, 0.0f}, 16.0f);
}

// The health bar's frame (pivot at its left end) and its fill.
SpritePtr drawBarFrame() {
  constexpr int w = 52;
  constexpr int h = 8;
  PixelCanvas c(w, h);
  c.fillRect(0, 0, w, h, rgb(30, 40, 36));
  c.fillRect(1, 1, w - 2, h - 2, rgb(14, 18, 16));
  c.fillRect(0, 0, 3, h, rgb(110, 240, 180));
  c.fillRect(w - 3, 0, 3, h, rgb(110, 240, 180));
  return canvasSprite("runestonebar", c, {0.0f, 0.5f}, 16.0f);
}

SpritePtr drawBarFill() {
  constexpr int w = 48;
  constexpr int h = 4;
  PixelCanvas c(w, h);
  c.fillRect(0, 0, w, h, rgb(196, 40, 48));
  c.fillRect(0, 0, w, 1, rgb(240, 110, 110));
  c.fillRect(0, h - 1, w, 1, rgb(130, 20, 30));
  return canvasSprite("runestonebarfill", c, {0.0f, 0.5f}, 16.0f);
}

}  // namespace

void registerRuneStone(SpriteLibrary& sprites) {
  constexpr const char* kFolder = "MAINSPRITESHEET/Official/Background/";
  sprites.addGenerator(std::string(kFolder) + "runestone", [] { return SpriteSheet{drawRuneStone(StoneLook::calm, "runestone")}; });
  sprites.addGenerator(std::string(kFolder) + "runestonefiring",
                       [] { return SpriteSheet{drawRuneStone(StoneLook::firing, "runestonefiring")}; });
  sprites.addGenerator(std::string(kFolder) + "runestonestruck",
                       [] { return SpriteSheet{drawRuneStone(StoneLook::struck, "runestonestruck")}; });
  sprites.addGenerator(std::string(kFolder) + "runestonefallen",
                       [] { return SpriteSheet{drawRuneStone(StoneLook::fallen, "runestonefallen")}; });
  sprites.addGenerator(std::string(kFolder) + "runeward", [] { return SpriteSheet{drawWard()}; });
  sprites.addGenerator(std::string(kFolder) + "runestonebar", [] { return SpriteSheet{drawBarFrame()}; });
  sprites.addGenerator(std::string(kFolder) + "runestonebarfill", [] { return SpriteSheet{drawBarFill()}; });
}

}  // namespace art::ProceduralArt
