// Effects drawn by code: hit bursts, smoke, splashes, auras, lightning, and
// the weather's drops and flakes; and the decoration controller that plays
// each by state name.

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>

#include "engine/render/Animation.h"
#include "art/CanvasSprite.h"
#include "engine/render/PixelCanvas.h"
#include "art/ProceduralArt.h"
#include "engine/render/SpriteLibrary.h"

namespace art::ProceduralArt {
using namespace engine;
namespace {

// Paints every effect, projectile, weather, beam and scenery picture in code and registers them
// under asset paths, so a sprite or controller is looked up as if it were a stored asset. The
// effects() and projectileStates() tables drive the animated part: a row becomes an Effect,
// drawEffect paints its frames, effectSheet packs them into one texture, and clips in the
// decoration and projectile controllers play the sheet. A row's name serves as path ending, clip
// name and state name at once, so renaming it changes all three. registerEffects installs this
// part and registerScenery the backgrounds, which are single still sprites. The tables are
// function-local statics, built on first use and unchanged afterwards.
enum class Style { burst, smoke, splash, flame, ice, sparks, motes, aura, bolt, slam, blade, orb };

struct Effect {
  // Borrowed, not owned: the characters must outlive the Effect. Rows of the table point at
  // literals; projectile effects point into a std::string that has to stay alive meanwhile.
  const char* name;
  Style style;
  Color color;
  int frames;
  // Besides making the clip repeat, this changes how t is spaced in effectSheet, and whether motes
  // draw a pool of light at the feet.
  bool loop;
  // A frame is 64 pixels at 32 / scale pixels per unit, so scale 1 gives 2 units and scale 2.5
  // gives 5 units.
  float scale;  // world size: 2 units times this
};

// Channels run from 0 to 255. The casts wrap instead of clamping, so 256 would come out as 0;
// callers that compute an alpha must keep it in range.
Color rgb(int r, int g, int b, int a = 255) {
  return Color::fromBytes(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b),
                          static_cast<std::uint8_t>(a));
}

// The order of rows is also the order of effectNames() and of the states in the decoration
// controller. Names are case-sensitive, which is why "LevelUp" and "levelup" each have a row.
const std::vector<Effect>& effects() {
  static const std::vector<Effect> list = {
      {"hit", Style::burst, rgb(255, 255, 240), 5, false, 1.0f},
      {"hit0", Style::burst, rgb(255, 255, 240), 5, false, 1.0f},
      {"hit1", Style::burst, rgb(255, 150, 60), 5, false, 1.1f},
      {"hit2", Style::burst, rgb(140, 220, 255), 5, false, 1.1f},
      {"hit3", Style::burst, rgb(200, 140, 255), 5, false, 1.2f},
      {"hit4", Style::burst, rgb(255, 215, 90), 5, false, 1.3f},
      {"explode", Style::burst, rgb(255, 120, 40), 6, false, 1.8f},
      {"landsmoke", Style::smoke, rgb(200, 195, 185), 5, false, 1.0f},
      {"movesmoke", Style::smoke, rgb(190, 180, 165), 4, false, 0.7f},
      {"moveWater", Style::splash, rgb(120, 190, 240), 5, false, 0.9f},
      {"moveWasteWater", Style::splash, rgb(120, 140, 80), 5, false, 0.9f},
      {"LevelUp", Style::burst, rgb(255, 220, 100), 8, false, 2.0f},
      {"levelup", Style::burst, rgb(255, 220, 100), 8, false, 2.0f},
      {"breakthroughsucess", Style::burst, rgb(255, 250, 200), 8, false, 2.5f},
      {"pickup", Style::burst, rgb(255, 240, 140), 5, false, 0.7f},
      {"kirecover", Style::motes, rgb(110, 170, 255), 8, false, 1.2f},
      {"exprecover", Style::motes, rgb(120, 230, 120), 8, false, 1.2f},
      {"agerecover", Style::motes, rgb(200, 130, 255), 8, false, 1.2f},
      {"statsreecover", Style::motes, rgb(255, 210, 90), 8, false, 1.2f},
      {"heal", Style::motes, rgb(140, 255, 150), 8, false, 1.2f},
      {"onfire", Style::flame, rgb(255, 120, 40), 4, true, 1.2f},
      {"freezeice", Style::ice, rgb(160, 225, 255), 4, true, 1.2f},
      {"thunderslowed", Style::sparks, rgb(240, 235, 120), 4, true, 1.2f},
      {"cultivatingef", Style::motes, rgb(170, 220, 255), 8, true, 1.6f},
      {"breakthroughable", Style::aura, rgb(255, 215, 90), 4, true, 1.6f},
      {"loikiep", Style::bolt, rgb(220, 220, 255), 6, false, 3.0f},
      {"hitThunder", Style::bolt, rgb(240, 240, 160), 4, false, 1.5f},
      {"fallingSwordHitGround", Style::slam, rgb(220, 230, 255), 6, false, 1.6f},
      // the circles that follow a cultivator while its toggled skill is on
      {"circlelineice", Style::aura, rgb(150, 215, 255), 6, true, 1.4f},
      {"circlelinethunder", Style::aura, rgb(240, 235, 120), 6, true, 1.4f},
      {"swordcircle", Style::aura, rgb(200, 230, 255), 6, true, 1.8f},
      {"thunderring", Style::aura, rgb(240, 240, 160), 6, true, 2.0f},
  };
  return list;
}

// t runs from 0 (first frame) to 1 (last).
void drawEffect(PixelCanvas& c, const Effect& e, int frame, float t) {
  // The coordinates below assume the 64 by 64 canvas that effectSheet passes in, with y growing
  // downward: ground effects sit near y 56, and rising means a smaller y.
  const Vec2 centre{32, 32};
  const Color glow = e.color;
  auto seeded = [&](int n) { return std::fmod(std::sin(n * 12.9898f + frame * 78.233f) * 43758.5453f, 1.0f); };
  switch (e.style) {
    case Style::burst: {
      // The ring grows from 6 to 28 pixels, staying inside the 32 pixels between centre and edge.
      // Its alpha ends at 0.2, not 0, so the last frame still shows something.
      const float r = 6 + 22 * t;
      const float fade = 1 - t * 0.8f;
      for (int n = 0; n < 48; ++n) {  // the ring
        const float a = n / 48.0f * 6.2832f;
        c.fillCircle(centre + Vec2{std::cos(a), std::sin(a)} * r, 2.2f * (1 - t) + 0.8f, Paint::of(Color(glow.r, glow.g, glow.b, fade), 0.1f));
      }
      for (int n = 0; n < 8; ++n) {  // sparks flying out
        const float a = n / 8.0f * 6.2832f + 0.3f;
        const Vec2 d{std::cos(a), std::sin(a)};
        c.fillTaper(centre + d * (r * 0.5f), centre + d * (r * 1.1f + 4), 1.6f * (1 - t) + 0.4f, 0.3f, Paint::of(Color(1, 1, 1, fade)));
      }
      // The white flash belongs to the opening frames. With 5 frames t is 0, 0.25, 0.5 and so on,
      // so it shows twice, with radii 9 and 4.5. The limit of 0.4 also stops the radius before it
      // would reach zero at t = 0.5.
      if (t < 0.4f) c.fillCircle(centre, 9 * (1 - t * 2), Paint::of(Color(1, 1, 1, 0.9f)));
      break;
    }
    case Style::smoke:
      for (int n = 0; n < 5; ++n) {
        // The five puffs lie at -2 to 2 steps from the middle, and the step widens from 4 to 14
        // pixels. The outer puffs are smaller, as the next line takes their distance from the
        // radius.
        const float side = (n - 2) * (4 + 10 * t);
        const float r = 4 + 6 * t - std::fabs(n - 2.0f);
        c.fillCircle({32 + side, 50 - 6 * t - (n % 2) * 3}, std::max(1.0f, r), Paint::of(Color(glow.r, glow.g, glow.b, 0.85f - 0.7f * t), 0.2f));
      }
      break;
    case Style::splash:
      for (int n = 0; n < 9; ++n) {
        const float vx = (n - 4) * 3.0f;
        const float vy = -14.0f - (n % 3) * 5;
        // A thrown drop: upward speed against a pull of 28 t squared. With vy = -24 the drop is
        // highest near t = 0.43 and ends at y = 56, 4 pixels below its start; with vy = -14 it
        // ends at y = 66, out of the frame.
        const Vec2 p{32 + vx * t * 1.3f, 52 + vy * t + 28 * t * t};
        c.fillCircle(p, 2.2f - t, Paint::of(Color(glow.r, glow.g, glow.b, 0.9f - 0.5f * t), 0.3f));
      }
      break;
    case Style::flame:
      for (int n = 0; n < 7; ++n) {
        const float x = 14 + n * 6 + seeded(n) * 3;
        // The height swings between 10 and 18 pixels with t, and each tongue has its own phase
        // through n. One turn of the sine spans the whole clip, so the last frame leads back into
        // the first.
        const float h = 10 + 8 * std::fabs(std::sin(n * 1.7f + t * 6.28f));
        c.fillPolygon({{x - 4, 56}, {x + 4, 56}, {x + 1, 56 - h}}, Paint::of(Color(glow.r, glow.g, glow.b, 0.85f), 0.3f));
        // The pale inner tongue is half as wide and half as high, and is drawn second so that it
        // lies on top of the coloured one.
        c.fillPolygon({{x - 2, 56}, {x + 2, 56}, {x, 56 - h * 0.5f}}, Paint::of(rgb(255, 230, 120, 230), 0.2f));
      }
      break;
    case Style::ice:
      for (int n = 0; n < 5; ++n) {
        const float x = 16 + n * 8;
        const float h = 10 + (n % 2) * 8 + 2 * std::sin(t * 6.28f + n);
        c.fillPolygon({{x - 3.5f, 58}, {x + 3.5f, 58}, {x + 0.5f, 58 - h}}, Paint::of(Color(glow.r, glow.g, glow.b, 0.8f), 0.45f));
      }
      break;
    case Style::sparks:
      for (int n = 0; n < 4; ++n) {
        // Three joined segments make one spark. The start and the bends come from seeded(), so
        // they change with the frame number and not with t, which makes the sparks crackle instead
        // of glide.
        Vec2 p{16.0f + seeded(n + 3) * 30.0f + 2, 14.0f + seeded(n + 7) * 30.0f + 4};
        for (int k = 0; k < 3; ++k) {
          const Vec2 q = p + Vec2{seeded(n * 5 + k) * 10 - 3, 5 + seeded(n * 3 + k) * 4};
          c.line(p, q, glow);
          p = q;
        }
      }
      break;
    case Style::motes:
      for (int n = 0; n < 10; ++n) {
        // Ten motes share one path, a tenth of it apart. Mote 7 at t = 0.5 has phase 0.2: it has
        // already left the top and started again at the bottom. This wrap is what lets the looping
        // clip run on without a jump.
        const float phase = std::fmod(t + n / 10.0f, 1.0f);
        const float x = 32 + std::sin(n * 2.4f + phase * 3.0f) * (8 + n % 4 * 3);
        const float y = 58 - phase * 46;
        c.fillCircle({x, y}, 1.8f + (n % 3) * 0.5f, Paint::of(Color(glow.r, glow.g, glow.b, 1 - phase * 0.8f), 0.2f));
      }
      // One-shot motes stand over a pool of light that shrinks from 14 to 7 pixels and fades out;
      // looping ones leave it out, since it would snap back at each repeat.
      if (!e.loop) c.fillEllipse({32, 56}, {14 * (1 - t * 0.5f), 3}, Paint::of(Color(glow.r, glow.g, glow.b, 0.5f * (1 - t))));
      break;
    case Style::aura: {
      // Pulse stays between 0 and 1 and makes one full swing over the loop, widening and
      // brightening the glow together.
      const float pulse = 0.5f + 0.5f * std::sin(t * 6.2832f);
      c.fillEllipse({32, 36}, {14 + 3 * pulse, 24 + 3 * pulse}, Paint::of(Color(glow.r, glow.g, glow.b, 0.25f + 0.15f * pulse), 0.05f));
      for (int n = 0; n < 6; ++n) {
        const float a = n / 6.0f * 6.2832f + t * 6.2832f;
        c.fillCircle({32 + std::cos(a) * 16, 36 + std::sin(a) * 24}, 2, Paint::of(Color(1, 0.95f, 0.7f, 0.9f)));
      }
      break;
    }
    case Style::bolt: {
      // Late frames stay empty, so the bolt vanishes before its clip ends. With 6 one-shot frames
      // t is 0.8 and 1 in the last two, and both are blank; drawnPart copes with such frames.
      if (t > 0.75f) break;
      Vec2 p{32 + seeded(1) * 6, 0};
      for (int k = 0; k < 8; ++k) {
        // Eight steps of 8 pixels carry the bolt from the top edge to the bottom one. Each segment
        // starts where the last ended, so p must be moved on after drawing or the line would break
        // up.
        const Vec2 q{32 + (seeded(k + 2) - 0.5f) * 18, (k + 1) * 8.0f};
        c.fillCapsule(p, q, 2.2f, Paint::of(glow, 0.2f));
        c.line(p, q, Color::white());
        p = q;
      }
      c.fillEllipse({32, 60}, {14 * (1 - t), 3}, Paint::of(Color(glow.r, glow.g, glow.b, 0.8f)));
      break;
    }
    case Style::slam:
      c.fillEllipse({32, 56}, {6 + 24 * t, 3 + 3 * t}, Paint::of(Color(glow.r, glow.g, glow.b, 0.8f - 0.6f * t)));
      for (int n = 0; n < 6; ++n) {
        const float x = 32 + (n - 2.5f) * (4 + 9 * t);
        // Dust thrown up by the impact: odd specks rise 20 pixels by the end, even ones 10, while
        // all of them spread outward and shrink from 2.5 to 1 pixel.
        c.fillCircle({x, 52 - 10 * t * (1 + n % 2)}, 2.5f - 1.5f * t, Paint::of(rgb(160, 150, 130, 220)));
      }
      break;
    case Style::blade: {  // a sword pointing along +x with a trail behind it
      const float shimmer = 0.5f + 0.5f * std::sin(t * 6.2832f);
      for (int n = 0; n < 4; ++n)
        c.fillTaper({6.0f + n * 4, 32}, {24.0f + n * 4, 32}, 0.5f, 2.5f - n * 0.4f,
                    Paint::of(Color(glow.r, glow.g, glow.b, 0.15f + 0.12f * n)));
      // The steel is drawn over the trail, and the guard and grip after it, so the order of these
      // calls decides what covers what.
      c.fillPolygon({{22, 29}, {54, 31}, {60, 32}, {54, 33}, {22, 35}}, Paint::of(Color(0.92f, 0.95f, 1.0f), 0.35f));
      c.line({24, 32}, {56, 32}, Color(glow.r, glow.g, glow.b, 0.6f + 0.4f * shimmer));
      c.fillRect(18, 27, 4, 10, rgb(200, 160, 70));
      c.fillRect(12, 30, 6, 4, rgb(120, 70, 40));
      break;
    }
    case Style::orb: {  // a glowing ball with a tail, flying along +x
      const float pulse = 0.5f + 0.5f * std::sin(t * 6.2832f);
      for (int n = 0; n < 5; ++n)
        c.fillCircle({44.0f - n * 7, 32 + std::sin(n * 1.3f + t * 6.28f) * 2}, 9.0f - n * 1.5f,
                     Paint::of(Color(glow.r, glow.g, glow.b, 0.75f - n * 0.13f), 0.2f));
      // The white core comes last, over the tail circles, which run from x = 44 back to x = 16
      // while shrinking and fading.
      c.fillCircle({46, 32}, 5 + 1.5f * pulse, Paint::of(Color(1, 1, 1, 0.9f)));
      break;
    }
  }
}

// The smallest part of `frame` holding every pixel that is not fully clear;
// a frame with none keeps one pixel.
RectInt drawnPart(const Texture& texture, const RectInt& frame) {
  // The bounds start inside out, so the first drawn pixel sets all four. For a frame at x = 64
  // that is 64 wide, x0 starts at 128 and x1 at 63. If no pixel is found they stay crossed, which
  // is the test for an empty frame.
  int x0 = frame.x + frame.w, y0 = frame.y + frame.h, x1 = frame.x - 1, y1 = frame.y - 1;
  for (int y = frame.y; y < frame.y + frame.h; ++y)
    for (int x = frame.x; x < frame.x + frame.w; ++x)
      if (texture.pixels()[static_cast<size_t>(y) * static_cast<size_t>(texture.width()) + static_cast<size_t>(x)] & 0xFFu) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
  if (x1 < x0) return {frame.x, frame.y, 1, 1};
  // x1 and y1 are the last drawn column and row themselves, hence the + 1: pixels 10 to 12 make a
  // width of 3.
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// Draws the frames side by side into one atlas that all the sprites share, then cuts a sprite for
// each. The sprites come out in frame order, the order in which the clips play them. The name is
// copied into the sprites, so e.name need only live until this returns.
SpriteSheet effectSheet(const Effect& e) {
  constexpr int kSize = 64;
  const int atlasWidth = kSize * e.frames;
  std::vector<std::uint32_t> atlas(static_cast<size_t>(atlasWidth * kSize));
  PixelCanvas canvas(kSize, kSize);
  for (int n = 0; n < e.frames; ++n) {
    // One canvas serves all frames, and drawEffect only adds to it; without the clear each frame
    // would show the earlier ones beneath it.
    canvas.clear();
    // A one-shot must reach t = 1 on its last frame, so 5 frames give 0, 0.25, 0.5, 0.75, 1. In a
    // loop t = 1 would repeat the pose of t = 0, so 4 frames give 0, 0.25, 0.5, 0.75. A single
    // frame takes 0, which avoids dividing by zero.
    drawEffect(canvas, e, n, e.frames > 1 ? n / static_cast<float>(e.frames - (e.loop ? 0 : 1)) : 0.0f);
    canvas.copyInto(atlas, atlasWidth, n * kSize, 0);
  }
  auto texture = std::make_shared<Texture>(atlasWidth, kSize, std::move(atlas));
  SpriteSheet sheet;
  for (int n = 0; n < e.frames; ++n) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::string(e.name) + "_" + std::to_string(n);
    sprite->texture = texture;
    sprite->pixelsPerUnit = 32.0f / e.scale;
    // Ground effects stand on their position; the rest are centred on it.
    const bool grounded = e.style == Style::smoke || e.style == Style::splash || e.style == Style::flame ||
                          e.style == Style::ice || e.style == Style::slam || e.style == Style::bolt || e.style == Style::motes;
    // The grounded pivot lies about 5 pixels above the bottom of the frame (0.08 of 64), close to
    // where those styles draw their base.
    const Vec2 pivot = grounded ? Vec2{0.5f, 0.08f} : Vec2{0.5f, 0.5f};
    // Each frame keeps only its drawn pixels (most of a frame is clear, and
    // a drawn frame is copied whole), its pivot moved to stay on the same
    // spot of the picture.
    const RectInt drawn = drawnPart(*texture, {n * kSize, 0, kSize, kSize});
    sprite->rect = drawn;
    const float pivotX = pivot.x * kSize, pivotUp = pivot.y * kSize;  // in the frame, from its bottom-left
    const float drawnLeft = static_cast<float>(drawn.x - n * kSize);
    // Rectangles count y down from the top but pivots count up from the bottom, so the clear strip
    // under the drawn part is the frame height less the rectangle's lower edge.
    const float drawnBottom = static_cast<float>(kSize - (drawn.y + drawn.h));
    // Say the drawn part starts at x 12, y 10 and is 40 by 50. The pivot at 32 across and 5.12 up
    // becomes (32 - 12) / 40 = 0.5 and (5.12 - 4) / 50 = 0.022. Values outside 0 to 1 are normal
    // when the pixels lie away from the pivot. The division holds because drawnPart gives no side
    // below 1.
    sprite->pivot = {(pivotX - drawnLeft) / static_cast<float>(drawn.w), (pivotUp - drawnBottom) / static_cast<float>(drawn.h)};
    sheet.push_back(sprite);
  }
  return sheet;
}

std::string effectPath(const std::string& name) { return "MAINSPRITESHEET/Official/Effect/" + name; }

// A name other than the first three draws the lightning shape, so a new weather kind needs its own
// branch here as well as an entry in registerEffects.
SpritePtr weatherSprite(const std::string& name) {
  PixelCanvas c(16, 16);
  if (name == "raindrop") {
    c.fillTaper({8, 1}, {8, 14}, 0.5f, 1.0f, Paint::of(Color(0.75f, 0.85f, 1.0f, 0.8f), 0.1f));
  } else if (name == "snowflake") {
    c.fillCircle({8, 8}, 3.5f, Paint::of(Color(1, 1, 1, 0.95f), 0.1f));
  } else if (name == "leaf") {
    c.fillEllipse({8, 8}, {6, 3}, Paint::of(rgb(200, 120, 50)));
    c.line({3, 9}, {13, 7}, rgb(140, 80, 30));
  } else {  // lightning
    c.fillPolygon({{10, 0}, {4, 9}, {8, 9}, {5, 16}, {13, 6}, {9, 6}}, Paint::of(rgb(250, 250, 200), 0.2f));
  }
  // The lightning is 16 / 4 = 4 units tall; the drops, flakes and leaves are a third of a unit.
  return canvasSprite(name, c, {0.5f, 0.5f}, name == "lightning" ? 4.0f : 48.0f);
}

// The beams' textures, drawn along +x and stretched along each segment:
// a white-hot core in a soft glow for lightning, a faceted crystal band for ice.
SpritePtr beamSprite(const std::string& name) {
  constexpr int kW = 64, kH = 16;
  PixelCanvas c(kW, kH);
  const bool ice = name == "ice";
  for (int x = 0; x < kW; ++x)
    for (int y = 0; y < kH; ++y) {
      // The half pixel puts the centre between rows 7 and 8, so the band is symmetric: both of
      // those rows give 0.0625, and the outermost rows 0.9375.
      const float across = std::fabs((y + 0.5f) - kH * 0.5f) / (kH * 0.5f);  // 0 at the core, 1 at the edge
      if (ice) {
        // The lower half takes a shifted phase, so the facets break along the middle line instead
        // of running straight across.
        const float facet = 0.5f + 0.5f * std::sin(x * 0.9f + (y < kH / 2 ? 0.0f : 1.7f));
        // Even alpha over the inner three quarters, then a straight fall toward the edge. Row 2
        // (0.6875) keeps 0.85, row 1 (0.8125) has about 0.64 and row 0 about 0.21.
        const float a = across < 0.75f ? 0.85f : 0.85f * (1.0f - (across - 0.75f) / 0.25f);
        c.set(x, y, mixColor(rgb(120, 200, 255, static_cast<int>(a * 255)), rgb(235, 250, 255, static_cast<int>(a * 255)),
                             (1.0f - across) * 0.6f + 0.4f * facet * (1.0f - across)));
      } else {
        const float glow = std::max(0.0f, 1.0f - across);
        const float core = across < 0.22f ? 1.0f : 0.0f;
        // The solid white core covers rows 6 to 9. Outside it the squared glow drops quickly:
        // alpha is 108 at row 5 and rounds down to 0 at the edge rows, so the beam has no hard
        // border.
        c.set(x, y, core > 0 ? rgb(255, 255, 255) : rgb(170, 190, 255, static_cast<int>(glow * glow * 230)));
      }
    }
  return canvasSprite(name, c, {0.5f, 0.5f}, 32.0f);
}

// The monsters' shots: small glowing missiles pointing along +x.
SpritePtr shotSprite(const std::string& name) {
  constexpr int kS = 32;
  PixelCanvas c(kS, kS);
  // "spiritorb" has no test of its own and takes the last colour, as would a name not listed here.
  const Color tint = name == "venom" ? rgb(150, 230, 90) : name == "emberfang" ? rgb(255, 140, 60)
                   : name == "frostdart" ? rgb(150, 220, 255) : rgb(200, 160, 255);
  // Darts get a pointed head with a streak behind it; the other shots are a ball with three
  // smaller, fainter ones trailing to the left. Both point along +x, so a shot turned to its
  // heading looks right.
  if (name == "frostdart" || name == "emberfang") {
    c.fillTaper({4, 16}, {20, 16}, 0.5f, 3.0f, Paint::of(Color(tint.r, tint.g, tint.b, 0.5f)));
    c.fillPolygon({{14, 11}, {29, 16}, {14, 21}, {17, 16}}, Paint::of(tint, 0.35f));
    c.line({16, 16}, {27, 16}, Color::white());
  } else {
    for (int n = 0; n < 4; ++n)
      c.fillCircle({20.0f - n * 4.0f, 16}, 6.0f - n * 1.2f, Paint::of(Color(tint.r, tint.g, tint.b, 0.8f - n * 0.18f), 0.2f));
    c.fillCircle({21, 16}, 3, Paint::of(Color(1, 1, 1, 0.9f)));
  }
  return canvasSprite(name, c, {0.5f, 0.5f}, 32.0f);
}

}  // namespace

// Copied from the table once, on the first call; the reference stays valid for the rest of the
// program.
const std::vector<std::string>& effectNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const Effect& e : effects()) n.push_back(e.name);
    return n;
  }();
  return names;
}

std::string decorationControllerPath() { return "MAINANIMATION/OfficialANIM/Animator/Effect/decoration"; }
std::string projectileControllerPath() { return "MAINANIMATION/OfficialANIM/Animator/Effect/projectile"; }

const std::vector<std::string>& beamTextureNames() {
  static const std::vector<std::string> names = {"lightning", "ice"};
  return names;
}
std::string beamTexturePath(const std::string& name) { return "MAINSPRITESHEET/Official/Effect/line/" + name; }
const std::vector<std::string>& enemyShotNames() {
  static const std::vector<std::string> names = {"spiritorb", "venom", "frostdart", "emberfang"};
  return names;
}
std::string enemyShotPath(const std::string& name) { return "MAINSPRITESHEET/Official/Effect/eshot/" + name; }

namespace {

// What a skill's drawn state is for: its flight (or its blast in place),
// the spark on a struck target, the slam of a sword in the ground, a closing
// state, and the tribulation strike.
enum class Role { flight, hit, ground, end, strike };

// The name is an owned string because many are put together at run time, such as "swordki" +
// "hit".
struct ProjectileState {
  std::string name;
  Role role;
};

// Picks a colour from words found anywhere in the name, and the first match wins, so the order of
// the tests matters. "icepetal" is blue because "ice" comes before "pet", and "heavenlywrath" is
// yellow because "wrath" comes before "heaven". A name with no match gets violet.
Color elementColor(const std::string& name) {
  auto has = [&](const char* word) { return name.find(word) != std::string::npos; };
  if (has("fire") || has("flame") || has("ember") || has("inferno") || has("phoenix") || has("cinder"))
    return rgb(255, 130, 50);
  if (has("ice") || has("frost") || has("glacier") || has("hail") || has("polar")) return rgb(150, 215, 255);
  if (has("thunder") || has("bolt") || has("storm") || has("wrath")) return rgb(240, 235, 120);
  if (has("earth") || has("stone")) return rgb(200, 160, 110);
  if (has("sword") || has("blade") || has("heaven")) return rgb(200, 230, 255);
  if (has("pet")) return rgb(255, 200, 200);
  if (has("venom")) return rgb(140, 220, 90);
  return rgb(190, 170, 255);
}

// Works like elementColor but with its own order, so shape and colour can follow different words.
// "hailstorm" is coloured by "hail" yet drawn as a bolt, since "storm" is tested first here.
Style flightStyle(const std::string& name) {
  auto has = [&](const char* word) { return name.find(word) != std::string::npos; };
  // Enclosing shapes come before elements and weapons: "thunderring" and "swordcircle" must become
  // auras, not a bolt and a blade.
  if (has("prison") || has("cage") || has("seal") || has("matrix") || has("circle") || has("ring")) return Style::aura;
  if (has("sword") || has("blade")) return Style::blade;
  if (has("thunder") || has("bolt") || has("storm") || has("wrath")) return Style::bolt;
  if (has("earth") || has("stone") || has("fist")) return Style::slam;
  if (has("ice") || has("frost") || has("glacier") || has("hail") || has("lotus") || has("petal")) return Style::ice;
  if (has("phoenix") || has("cinder") || has("flamewheel")) return Style::flame;
  // Reached by "emberquake" but not by its siblings: "stonequake" has already matched "stone", and
  // "frostquake" matched "frost" and is drawn as ice.
  if (has("quake")) return Style::slam;
  if (has("venom")) return Style::splash;
  return Style::orb;
}

// The Effect points into s.name, so it must not outlive s. Size and frame count follow the role
// alone, and flights are the only ones that loop.
Effect projectileEffect(const ProjectileState& s) {
  const Color color = elementColor(s.name);
  switch (s.role) {
    case Role::hit: return {s.name.c_str(), Style::burst, color, 5, false, 1.2f};
    case Role::ground: return {s.name.c_str(), Style::slam, color, 6, false, 1.6f};
    case Role::end: return {s.name.c_str(), Style::burst, color, 6, false, 2.0f};
    // The strike has a fixed colour, as its name holds none of the words elementColor looks for.
    // With 8 frames, the last two (t 0.86 and 1) are blank.
    case Role::strike: return {s.name.c_str(), Style::bolt, rgb(220, 220, 255), 8, false, 3.0f};
    case Role::flight: break;
  }
  return {s.name.c_str(), flightStyle(s.name), color, 6, true, 1.6f};
}

// Every state the skill data names, and the tribulation strike.
const std::vector<ProjectileState>& projectileStates() {
  static const std::vector<ProjectileState> states = [] {
    std::vector<ProjectileState> out;
    for (const char* name :
         {"boltstrike", "cinderstep", "circlelineice", "circlelinethunder", "earthprison", "earthwall", "emberpalm",
          "flameseal", "flamewheel", "frostlotus", "glacierprison", "hailstorm", "heavencage", "heavenlywrath",
          "heavensword", "icepetal", "infernoseal", "meridianburst", "petbite", "phoenixfall", "polarmatrix",
          "risingblade", "stonefist", "stormjudgment", "swordcircle", "swordki", "swordrain", "swordshower",
          "thunderpalm", "thunderprison", "thunderring", "windblade",
          // the monsters' blasts on the ground below them
          "stonequake", "venomburst", "emberquake", "frostquake"}) {
      out.push_back({name, Role::flight});
      // Every flight gets a matching spark under its name plus "hit", so a skill added to the list
      // above brings both states, both sheets and both clips with it.
      out.push_back({std::string(name) + "hit", Role::hit});
    }
    for (const char* name : {"firehit", "lineicehit", "linethunderhit", "swordhit", "thunderhit"})
      out.push_back({name, Role::hit});
    out.push_back({"swordground", Role::ground});
    out.push_back({"thunderprisonend", Role::end});
    out.push_back({"loikiep", Role::strike});
    return out;
  }();
  return states;
}

// A folder of its own keeps these sheets apart from the decorations': "swordcircle" and "loikiep",
// among others, exist in both tables and are drawn differently.
std::string projectileSheetPath(const std::string& name) { return "MAINSPRITESHEET/Official/Effect/projectile/" + name; }

AnimationEvent eventAt(float time, const char* function, const char* tag = "") {
  AnimationEvent event;
  event.time = time;
  event.functionName = function;
  event.stringParameter = tag;
  return event;
}

// Flights loop; a blast in place ends with its first pass ("flight" tells the
// projectile that a flying or falling one keeps going). The strike sounds at
// once, sweeps its column at the third frame and ends with its clip.
AnimationClipPtr projectileClip(const ProjectileState& s) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = s.name;
  clip->frameRate = 12.0f;
  clip->loop = s.role == Role::flight;
  // Frames go in before the events, because the branches below time events by the clip's length
  // and frame times, and nothing else here sets those.
  clip->addFrames("", SpriteLibrary::shared().loadAll(projectileSheetPath(s.name)));
  if (s.role == Role::flight) {
    clip->events.push_back(eventAt(clip->length, "triggerDisable", "flight"));
  } else if (s.role == Role::strike) {
    clip->events.push_back(eventAt(0.0f, "playEventSound"));
    clip->events.push_back(eventAt(clip->frameTime(2), "dealDmgLoiKiep"));
    clip->addEventAtEnd("triggerDisable");
  } else if (s.role == Role::hit) {
    // Sparks end with "disableOb", the same event the one-shot decorations use, which lets the
    // decoration controller reuse these clips as they are.
    clip->addEventAtEnd("disableOb");
  } else {
    // Shared by the ground and end roles, which play once and then send "triggerDisable" without
    // the "flight" tag.
    clip->addEventAtEnd("triggerDisable");
  }
  return clip;
}

}  // namespace

// Must list the same states as the decoration controller built in registerEffects: "none", the
// effects, then the sparks. A state added there has to be added here too.
const std::vector<std::string>& decorationStateNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n{"none"};
    for (const Effect& e : effects()) n.push_back(e.name);
    for (const ProjectileState& s : projectileStates())
      if (s.role == Role::hit) n.push_back(s.name);
    return n;
  }();
  return names;
}

// Leaves out "none", although the projectile controller has that state as its default.
const std::vector<std::string>& projectileStateNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const ProjectileState& s : projectileStates()) n.push_back(s.name);
    return n;
  }();
  return names;
}

namespace {
// A layer whose default state "none" shows nothing; its clip goes into the
// controller. The effect states are added after it.
AnimatorLayer layerShowingNothing(AnimatorController& controller, const char* name) {
  AnimatorLayer layer;
  layer.name = name;
  layer.defaultState = "none";
  auto none = std::make_shared<AnimationClip>();
  none->name = "none";
  none->length = 0.1f;
  // A single key at time 0 with a null sprite, so entering this state puts an empty picture in
  // place of whatever was shown before.
  none->spriteTracks.push_back({"", {{0.0f, nullptr}}});
  controller.addClip(none);
  layer.states.push_back({"none", "none"});
  return layer;
}
}  // namespace

// Hands the libraries functions that can draw each picture. They capture names and rows by value,
// since the loop variables are gone by the time a stored function might run.
void registerEffects(SpriteLibrary& sprites, AnimationLibrary& animations) {
  for (const Effect& e : effects()) sprites.addGenerator(effectPath(e.name), [e] { return effectSheet(e); });
  for (const char* name : {"raindrop", "snowflake", "leaf", "lightning"})
    sprites.addGenerator(std::string("MAINSPRITESHEET/Official/Weather/") + name, [n = std::string(name)] { return SpriteSheet{weatherSprite(n)}; });
  for (const std::string& name : beamTextureNames())
    sprites.addGenerator(beamTexturePath(name), [name] { return SpriteSheet{beamSprite(name)}; });
  for (const std::string& name : enemyShotNames())
    sprites.addGenerator(enemyShotPath(name), [name] { return SpriteSheet{shotSprite(name)}; });
  // The clips take their frames from SpriteLibrary::shared(), not from `sprites`, so the sheets
  // have to be registered there before this controller is built.
  animations.addControllerGenerator(decorationControllerPath(), [] {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "decoration";
    AnimatorLayer layer = layerShowingNothing(*controller, "Effect");
    for (const Effect& e : effects()) {
      auto clip = std::make_shared<AnimationClip>();
      clip->name = e.name;
      // Loops run slower than one-shots: an 8-frame loop lasts 1 second, a 5-frame hit about 0.36.
      clip->frameRate = e.loop ? 8.0f : 14.0f;
      clip->loop = e.loop;
      clip->addFrames("", SpriteLibrary::shared().loadAll(effectPath(e.name)));
      // Only one-shots announce their end. A looping effect gets no such event, so whoever starts
      // it has to stop it.
      if (!e.loop) clip->addEventAtEnd("disableOb");
      controller->addClip(clip);
      layer.states.push_back({e.name, e.name});
    }
    // The skills' sparks show on decorations too.
    for (const ProjectileState& s : projectileStates()) {
      // Flights, ground slams, closing states and the strike stay with the projectile controller;
      // their "triggerDisable" events are not what the other decorations send.
      if (s.role != Role::hit) continue;
      controller->addClip(projectileClip(s));
      layer.states.push_back({s.name, s.name});
    }
    // This copies the layer, so a state pushed after this line would not reach the controller.
    controller->layers = {layer};
    return AnimatorControllerPtr(controller);
  });
  for (const ProjectileState& s : projectileStates())
    sprites.addGenerator(projectileSheetPath(s.name), [s] {
      // e.name is a bare pointer, so the text is kept in a local that lives through the
      // effectSheet call, which copies it into the sprites.
      const std::string name = s.name;
      Effect e = projectileEffect(s);
      e.name = name.c_str();
      return effectSheet(e);
    });
  animations.addControllerGenerator(projectileControllerPath(), [] {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "projectile";
    AnimatorLayer layer = layerShowingNothing(*controller, "Projectile");
    for (const ProjectileState& s : projectileStates()) {
      controller->addClip(projectileClip(s));
      layer.states.push_back({s.name, s.name});
    }
    controller->layers = {layer};
    return AnimatorControllerPtr(controller);
  });
}

}  // namespace art::ProceduralArt

// Scenery: sky, far mountains, near hills, ground and a tree, for maps and menus.
namespace art::ProceduralArt {
using namespace engine;
namespace {

// Draws one still sprite on a fresh canvas. The outline runs after all the drawing, and ppu sets
// the world size: 256 pixels at 16 are 16 units.
SpritePtr sceneSprite(const std::string& name, int w, int h, const std::function<void(PixelCanvas&)>& draw, Vec2 pivot,
                      float ppu, bool outline) {
  PixelCanvas c(w, h);
  draw(c);
  if (outline) c.outline(Color{0.08f, 0.06f, 0.1f, 1.0f});
  return canvasSprite(name, c, pivot, ppu);
}

// A ridge that tiles side to side: whole waves only. `sharp` turns the
// rounded hills into peaks.
void tileRidge(PixelCanvas& c, float base, float height, int waves, Color color, float seed, bool sharp,
               Color cap = Color::clear(), float capDepth = 0.0f) {
  const float w = static_cast<float>(c.width());
  for (int x = 0; x < c.width(); ++x) {
    // u makes one full turn across the width, so an integer number of waves ends at the height
    // where it began. A fractional count would leave a step at the seam.
    const float u = x / w * 6.2832f;
    const float a = std::sin(u * waves + seed);
    const float b = std::sin(u * waves * 2 + seed * 1.7f);
    const float shape = sharp ? 1.0f - std::fabs(a) * 0.6f - std::fabs(b) * 0.25f : 0.55f + 0.3f * a + 0.15f * b;
    // The rounded shape runs from 0.1 to 1: base 96 and height 80 put the top between rows 16 and
    // 88. The sharp one uses 0.6|a| + 0.25|b|, which can fall to 0, and the clamp keeps at least
    // 5% of the height there so the ridge never breaks off.
    const float top = base - height * std::clamp(sharp ? 1.0f - shape : shape, 0.05f, 1.0f);
    for (int y = std::max(0, static_cast<int>(top)); y < c.height(); ++y) {
      const float depth = y - top;
      Color paint = mixColor(color, Color(0.92f, 0.95f, 1.0f), 0.12f * depth / c.height());
      // The cap's lower edge is ragged: its depth varies from 0.4 to 1 times capDepth, so a
      // 20-pixel cap is 8 to 20 deep. The default clear colour has alpha 0, which switches the cap
      // off.
      if (cap.a > 0.0f && depth < capDepth * (0.7f + 0.3f * std::sin(x * 0.9f))) paint = cap;
      c.set(x, y, paint);
    }
  }
}

// Soft clouds along a band, wrapped round so the band tiles.
void cloudBand(PixelCanvas& c, Color color) {
  const float w = static_cast<float>(c.width());
  // Each row is centre x, centre y, half width, half height, laid out for a band 256 pixels wide.
  const float puffs[][4] = {{20, 30, 22, 9}, {48, 26, 18, 11}, {70, 32, 20, 8}, {120, 22, 26, 10},
                            {150, 28, 18, 8}, {200, 30, 24, 10}, {228, 24, 16, 9}};
  // Shadows first, then the bodies a little higher, so the puffs overlap softly.
  const Color shade = mixColor(color, Color(0.72f, 0.78f, 0.88f, color.a), 0.6f);
  for (const Color paint : {shade, color})
    for (const auto& p : puffs)
      for (float shift : {-w, 0.0f, w})
        c.fillEllipse({p[0] + shift, p[1] - (paint == color ? 2.0f : 0.0f)}, {p[2], p[3]}, Paint::of(paint, 0.05f));
}

// Houses with curved eaves, dark against the sky; whole houses only, so it tiles.
void roofline(PixelCanvas& c, Color wall, Color roof) {
  const int h = c.height();
  // At width 256 the houses start at 6, 56, 106, 156 and 206. The sizes come from the position by
  // remainders, so they vary yet come out the same each time: the first is 36 wide with its top at
  // row 38, and its eaves span 2 to 46.
  for (int hx = 6; hx + 40 < c.width(); hx += 50) {
    const int width = 30 + (hx * 7) % 12;
    const int top = h - 22 - (hx * 3) % 14;
    c.fillRect(hx + 3, top + 6, width - 6, h - top - 6, wall);
    c.fillPolygon({{static_cast<float>(hx - 4), static_cast<float>(top + 8)}, {static_cast<float>(hx + width / 2), static_cast<float>(top - 6)},
                   {static_cast<float>(hx + width + 4), static_cast<float>(top + 8)}},
                  Paint::of(roof));
    c.fillRect(hx + width / 2 - 1, top - 10, 2, 5, roof);
    c.fillRect(hx + width / 2 - 4, top + 14, 8, 6, mixColor(wall, Color(1.0f, 0.85f, 0.5f), 0.5f));
  }
}

// Bamboo stalks with joints and leaves; stalks keep clear of the edges, so it tiles.
void bambooGrove(PixelCanvas& c, Color stalk, Color leaf) {
  const int h = c.height();
  // The gap depends on x itself: 10 pixels after the first stalk, then 12 each time, ending with a
  // stalk at 243 when the width is 256.
  for (int x = 5; x < c.width() - 4; x += 9 + (x * 5) % 6) {
    const int top = 8 + (x * 13) % 30;
    c.fillRect(x, top, 3, h - top, stalk);
    // Joints are a pixel wider than the stalk on both sides and repeat every 14 rows, counted from
    // the stalk's own top, so neighbours do not line up.
    for (int y = top + 10; y < h; y += 14) c.fillRect(x - 1, y, 5, 1, mixColor(stalk, Color(0.1f, 0.2f, 0.1f), 0.5f));
    c.fillEllipse({x + 6.0f, top + 4.0f}, {6, 2}, Paint::of(leaf));
    c.fillEllipse({x - 3.0f, top + 12.0f}, {5, 2}, Paint::of(leaf));
  }
}

}  // namespace

// Most layers pivot on their bottom edge so they stand on a line; ground and soil pivot on their
// top edge, so the position given is their surface. The numbers passed to the drawing helpers
// match each canvas size and must change with it.
void registerScenery(SpriteLibrary& sprites) {
  const std::string root = "MAINSPRITESHEET/Official/Background/";
  sprites.addGenerator(root + "sky", [] {
    return SpriteSheet{sceneSprite("sky", 4, 64, [](PixelCanvas& c) {
      // Dividing by 63, the last row, makes the bottom row reach the second colour exactly.
      for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 4; ++x) c.set(x, y, mixColor(rgb(110, 160, 220), rgb(235, 215, 190), y / 63.0f));
    }, {0.5f, 0.5f}, 4.0f, false)};
  });
  // Tileable side to side: every wave fits the width a whole number of times.
  sprites.addGenerator(root + "mountains", [] {
    return SpriteSheet{sceneSprite("mountains", 256, 96, [](PixelCanvas& c) {
      // The far ridge goes first, taller and paler; the nearer one paints over it, since c.set
      // replaces the pixel. The other mountain layers depend on the same order.
      tileRidge(c, 96, 80, 2, rgb(120, 140, 175), 0.5f, false);
      tileRidge(c, 96, 50, 3, rgb(95, 115, 150), 2.0f, false);
    }, {0.5f, 0.0f}, 16.0f, false)};
  });
  // Parallax layers of the maps: tileable side to side, standing on their base.
  sprites.addGenerator(root + "farpeaks", [] {
    return SpriteSheet{sceneSprite("farpeaks", 256, 128, [](PixelCanvas& c) {
      tileRidge(c, 128, 110, 3, rgb(170, 188, 214), 0.4f, true);
      tileRidge(c, 128, 70, 2, rgb(146, 166, 196), 1.9f, true);
    }, {0.5f, 0.0f}, 16.0f, false)};
  });
  sprites.addGenerator(root + "snowpeaks", [] {
    return SpriteSheet{sceneSprite("snowpeaks", 256, 128, [](PixelCanvas& c) {
      tileRidge(c, 128, 112, 3, rgb(150, 165, 190), 0.4f, true, rgb(240, 245, 252), 20.0f);
      tileRidge(c, 128, 72, 2, rgb(128, 146, 174), 1.9f, true, rgb(226, 234, 246), 12.0f);
    }, {0.5f, 0.0f}, 16.0f, false)};
  });
  sprites.addGenerator(root + "ashpeaks", [] {
    return SpriteSheet{sceneSprite("ashpeaks", 256, 128, [](PixelCanvas& c) {
      tileRidge(c, 128, 115, 4, rgb(104, 84, 88), 0.9f, true, rgb(170, 70, 50), 6.0f);
      tileRidge(c, 128, 64, 3, rgb(78, 62, 66), 2.4f, true);
    }, {0.5f, 0.0f}, 16.0f, false)};
  });
  sprites.addGenerator(root + "clouds", [] {
    return SpriteSheet{sceneSprite("clouds", 256, 48, [](PixelCanvas& c) { cloudBand(c, Color(1.0f, 1.0f, 1.0f, 0.8f)); },
                                   {0.5f, 0.0f}, 16.0f, false)};
  });
  sprites.addGenerator(root + "roofs", [] {
    return SpriteSheet{sceneSprite("roofs", 256, 64, [](PixelCanvas& c) { roofline(c, rgb(96, 88, 108), rgb(62, 56, 78)); },
                                   {0.5f, 0.0f}, 16.0f, false)};
  });
  sprites.addGenerator(root + "bamboo", [] {
    return SpriteSheet{sceneSprite("bamboo", 256, 96, [](PixelCanvas& c) { bambooGrove(c, rgb(92, 150, 96), rgb(70, 128, 74)); },
                                   {0.5f, 0.0f}, 24.0f, false)};
  });
  sprites.addGenerator(root + "hills", [] {
    return SpriteSheet{sceneSprite("hills", 256, 64, [](PixelCanvas& c) {
      tileRidge(c, 64, 40, 2, rgb(80, 130, 80), 1.0f, false);
      tileRidge(c, 64, 22, 4, rgb(60, 110, 65), 3.0f, false);
    }, {0.5f, 0.0f}, 24.0f, false)};
  });
  sprites.addGenerator(root + "ground", [] {
    return SpriteSheet{sceneSprite("ground", 32, 32, [](PixelCanvas& c) {
      for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
          // Grass is 6 rows deep, and 8 in columns whose number divides by 5, which gives a fringe
          // of short tufts over the earth.
          const bool grass = y < 6 + (x * 7 % 5 == 0 ? 2 : 0);
          // fabs comes before fmod, so the speckle is 0 up to 1 and never negative. It depends on
          // x and y alone, so the tile is the same each time it is drawn.
          const float speck = std::fmod(std::fabs(std::sin(x * 12.9898f + y * 78.233f)) * 437.5f, 1.0f);
          c.set(x, y, grass ? mixColor(rgb(90, 170, 80), rgb(120, 200, 90), speck * 0.5f)
                            : mixColor(rgb(120, 85, 60), rgb(95, 65, 45), speck * 0.6f));
        }
    }, {0.5f, 1.0f}, 32.0f, false)};
  });
  sprites.addGenerator(root + "soil", [] {
    return SpriteSheet{sceneSprite("soil", 32, 32, [](PixelCanvas& c) {
      for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
          // The same speckle as the ground tile, in darker browns and with no grass.
          const float speck = std::fmod(std::fabs(std::sin(x * 12.9898f + y * 78.233f)) * 437.5f, 1.0f);
          c.set(x, y, mixColor(rgb(100, 70, 50), rgb(80, 55, 40), speck * 0.6f));
        }
    }, {0.5f, 1.0f}, 32.0f, false)};
  });
  sprites.addGenerator(root + "tree", [] {
    return SpriteSheet{sceneSprite("tree", 64, 96, [](PixelCanvas& c) {
      c.fillTaper({32, 95}, {32, 40}, 5, 3, Paint::of(rgb(110, 75, 50)));
      c.fillTaper({32, 60}, {46, 46}, 2, 1.5f, Paint::of(rgb(110, 75, 50)));
      // The crowns are drawn after the trunk and branch and hide their upper ends.
      for (const auto& [x, y, r] : std::vector<std::tuple<float, float, float>>{{32, 30, 18}, {18, 42, 13}, {46, 40, 14}, {30, 16, 12}})
        c.fillCircle({x, y}, r, Paint::of(rgb(70, 140, 75), 0.3f));
    }, {0.5f, 0.0f}, 32.0f, true)};
  });
  sprites.addGenerator(root + "lantern", [] {
    return SpriteSheet{sceneSprite("lantern", 16, 32, [](PixelCanvas& c) {
      c.fillTaper({8, 31}, {8, 12}, 1.2f, 1.2f, Paint::of(rgb(90, 60, 45)));
      c.fillEllipse({8, 9}, {5, 6}, Paint::of(rgb(230, 70, 50), 0.3f));
      c.fillRect(5, 2, 6, 2, rgb(70, 50, 40));
    }, {0.5f, 0.0f}, 16.0f, true)};
  });
}

}  // namespace art::ProceduralArt
