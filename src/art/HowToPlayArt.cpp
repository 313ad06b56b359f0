// The pictures of the title menu's how-to-play pages, one per page: a strip
// of ground under a dusk sky with a cultivator and what the page is about
// (the keys to press, a foe, loot, a board, a slot card).
#include <algorithm>
#include <memory>
#include <string>

#include "art/CanvasSprite.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/SpriteLibrary.h"

namespace art::ProceduralArt {
using namespace engine;
namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 90;
constexpr int kGround = 68;


void scenery(PixelCanvas& c) {
  for (int y = 0; y < kGround; ++y) {
    const float t = static_cast<float>(y) / kGround;
    c.fillRect(0, static_cast<float>(y), kWidth, 1, rgb(40 + static_cast<int>(60 * t), 44 + static_cast<int>(40 * t), 78 + static_cast<int>(30 * t)));
  }
  c.fillPolygon({{0, 60}, {30, 34}, {58, 56}, {90, 30}, {126, 58}, {160, 40}, {160, 68}, {0, 68}}, Paint::of(rgb(58, 70, 92)));
  c.fillRect(0, kGround, kWidth, kHeight - kGround, rgb(70, 96, 60));
  c.fillRect(0, kGround, kWidth, 2, rgb(110, 146, 80));
}

// A cultivator standing with its feet at (x, kGround).
void figure(PixelCanvas& c, float x, float lift = 0.0f) {
  const float feet = kGround - lift;
  c.fillCapsule({x - 3, feet - 1}, {x - 2, feet - 10}, 1.6f, Paint::of(rgb(40, 40, 60)));
  c.fillCapsule({x + 3, feet - 1}, {x + 2, feet - 10}, 1.6f, Paint::of(rgb(40, 40, 60)));
  c.fillPolygon({{x - 6, feet - 9}, {x + 6, feet - 9}, {x + 4, feet - 22}, {x - 4, feet - 22}}, Paint::of(rgb(70, 120, 170)));
  c.fillCircle({x, feet - 27}, 5.0f, Paint::of(rgb(236, 204, 170)));
  c.fillEllipse({x, feet - 31}, {5.5f, 2.5f}, Paint::of(rgb(30, 24, 30)));
}

// A key cap at (x, y), with a mark drawn by `mark` on it.
template <class Mark>
void keyCap(PixelCanvas& c, float x, float y, Mark mark, float w = 14) {
  c.fillRect(x, y + 2, w, 12, rgb(60, 60, 70));
  c.fillRect(x, y, w, 12, rgb(230, 226, 214));
  c.fillRect(x + 1, y + 1, w - 2, 1, rgb(250, 250, 244));
  mark(x + w * 0.5f, y + 6);
}

void arrow(PixelCanvas& c, float x, float y, float dx, float dy) {
  const Color ink = rgb(60, 50, 60);
  c.fillPolygon({{x + dx * 4, y + dy * 4}, {x - dy * 3 - dx * 2, y + dx * 3 - dy * 2}, {x + dy * 3 - dx * 2, y - dx * 3 - dy * 2}},
                Paint::of(ink, 0));
}

void dot(PixelCanvas& c, float x, float y, Color colour) { c.fillCircle({x, y}, 2.5f, Paint::of(colour, 0)); }

void slime(PixelCanvas& c, float x) {
  c.fillEllipse({x, kGround - 5}, {9, 6}, Paint::of(rgb(90, 200, 120)));
  c.fillCircle({x - 3, kGround - 7}, 1.2f, Paint::of(rgb(20, 30, 20), 0));
  c.fillCircle({x + 3, kGround - 7}, 1.2f, Paint::of(rgb(20, 30, 20), 0));
}

void page(PixelCanvas& c, int n) {
  scenery(c);
  const auto mark = [&c](float dx, float dy) { return [&c, dx, dy](float x, float y) { arrow(c, x, y, dx, dy); }; };
  const auto tint = [&c](Color colour) { return [&c, colour](float x, float y) { dot(c, x, y, colour); }; };
  switch (n) {
    case 0:  // walking: left and right
      figure(c, 80);
      keyCap(c, 8, 8, mark(-1, 0));
      keyCap(c, 26, 8, mark(1, 0));
      c.line({60, 58}, {48, 58}, rgb(250, 240, 200));
      c.line({100, 58}, {112, 58}, rgb(250, 240, 200));
      break;
    case 1:  // jumping and crouching: up and down
      figure(c, 80, 14);
      keyCap(c, 8, 8, mark(0, -1));
      keyCap(c, 8, 24, mark(0, 1));
      c.fillRect(66, 62, 28, 2, rgb(150, 110, 70));
      break;
    case 2:  // the sword: Space
      figure(c, 60);
      slime(c, 96);
      keyCap(c, 8, 8, tint(rgb(60, 50, 60)), 40);
      c.line({68, 50}, {86, 40}, rgb(230, 236, 250));
      c.line({68, 51}, {86, 41}, rgb(180, 190, 210));
      break;
    case 3:  // four skills: Q, E, R, T
      figure(c, 60);
      slime(c, 110);
      for (int k = 0; k < 4; ++k) {
        const Color colours[] = {rgb(240, 110, 50), rgb(250, 230, 80), rgb(120, 200, 250), rgb(110, 230, 140)};
        keyCap(c, 8.0f + 18.0f * k, 8, tint(colours[k]));
      }
      c.fillCircle({92, 50}, 6.0f, Paint::of(rgb(250, 130, 50), 0.1f));
      break;
    case 4:  // the target: F
      figure(c, 50);
      slime(c, 100);
      slime(c, 130);
      keyCap(c, 8, 8, tint(rgb(220, 60, 60)));
      c.fillPolygon({{96, 48}, {104, 48}, {100, 54}}, Paint::of(rgb(240, 60, 60), 0));
      break;
    case 5:  // mission boards and talk
      figure(c, 70);
      c.fillRect(96, 40, 4, 28, rgb(92, 62, 40));
      c.fillRect(120, 40, 4, 28, rgb(92, 62, 40));
      c.fillRect(92, 36, 36, 18, rgb(150, 106, 62));
      c.fillRect(98, 40, 8, 9, rgb(240, 230, 200));
      c.fillRect(112, 40, 8, 9, rgb(240, 230, 200));
      c.fillRect(108, 22, 4, 8, rgb(250, 220, 60));
      c.fillRect(108, 32, 4, 2, rgb(250, 220, 60));
      break;
    case 6:  // loot on the ground
      figure(c, 50);
      for (int k = 0; k < 3; ++k) {
        const float x = 90.0f + 20.0f * k;
        c.fillCircle({x, kGround - 4}, 6.0f, Paint::of(rgb(250, 240, 150), 0));
        c.fillRect(x - 3, kGround - 7, 6, 6, rgb(200, 150, 60));
      }
      break;
    default:  // three save slots
      for (int k = 0; k < 3; ++k) {
        const float x = 22.0f + 42.0f * k;
        c.fillRect(x, 14, 32, 50, k == 0 ? rgb(120, 92, 40) : rgb(34, 36, 52));
        if (k < 2) {
          figure(c, x + 16, 6);
        } else {
          c.fillRect(x + 14, 30, 4, 16, rgb(200, 200, 210));
          c.fillRect(x + 8, 36, 16, 4, rgb(200, 200, 210));
        }
      }
      break;
  }
}

// A soft white glow, clear at the rim, for lights on UI cards (tinted by
// the image's colour).
SpritePtr drawSoftGlow() {
  constexpr int kSide = 32;
  PixelCanvas c(kSide, kSide);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f) / kSide * 2.0f - 1.0f;
      const float dy = (static_cast<float>(y) + 0.5f) / kSide * 2.0f - 1.0f;
      const float fall = std::max(0.0f, 1.0f - (dx * dx + dy * dy));
      c.set(x, y, Color(1.0f, 1.0f, 1.0f, fall * fall));
    }
  return canvasSprite("softglow", c, {0.5f, 0.5f}, 16.0f);
}

SpritePtr drawPage(int n) {
  PixelCanvas c(kWidth, kHeight);
  page(c, n);
  return canvasSprite("howtoplay" + std::to_string(n), c, {0.5f, 0.5f}, 16.0f);
}

}  // namespace

void registerHowToPlay(SpriteLibrary& sprites) {
  for (int n = 0; n < 8; ++n)
    sprites.addGenerator("MAINSPRITESHEET/Official/UI/HowToPlay/" + std::to_string(n), [n] { return SpriteSheet{drawPage(n)}; });
  sprites.addGenerator("MAINSPRITESHEET/Official/UI/SoftGlow", [] { return SpriteSheet{drawSoftGlow()}; });
}

}  // namespace art::ProceduralArt
