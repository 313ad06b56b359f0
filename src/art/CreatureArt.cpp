// Monsters drawn by code: beasts on four legs, a slime, a bat, a ghost, a
// fish for the swimmers and a rooted vine for the standing kinds, and their
// boss forms (larger, crowned). Each has idle, move, attack, cast, hit and
// death frames and a controller; every frame's borders are the transparent
// margins around the figure, so a body can be fitted to it.

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "engine/render/Animation.h"
#include "art/CanvasSprite.h"
#include "engine/render/PixelCanvas.h"
#include "art/ProceduralArt.h"
#include "engine/render/SpriteLibrary.h"

namespace art::ProceduralArt {
using namespace engine;
namespace {

// Chooses the drawing routine in drawCreature; a new kind needs a case there.
enum class Body { beast, slime, bat, ghost, fish, rooted };

// Filled by position in the list below, which is why a boss without tusks has to spell out false
// before its true.
struct Creature {
  const char* name;
  Body body;
  Color fur, belly, eye;
  float size;  // body length in pixels
  bool tusks = false;
  bool boss = false;
};

// Boss forms are drawn on the same frame and shown this much larger.
constexpr float kBossScale = 1.5f;


// The one list behind sheets, avatars, controllers and monsterNames, so a new entry gets all of
// them. Names must be unique because they form the library paths, and their order is the order
// monsterNames returns.
const std::vector<Creature>& creatures() {
  static const std::vector<Creature> list = {
      {"wolf", Body::beast, rgb(120, 120, 135), rgb(200, 200, 210), rgb(250, 220, 80), 24},
      {"boar", Body::beast, rgb(120, 80, 55), rgb(170, 130, 100), rgb(230, 60, 40), 26, true},
      {"fox", Body::beast, rgb(230, 130, 50), rgb(250, 235, 215), rgb(90, 200, 255), 20},
      {"slime", Body::slime, rgb(90, 200, 120), rgb(170, 240, 180), rgb(20, 40, 30), 22},
      {"bat", Body::bat, rgb(80, 60, 100), rgb(140, 110, 160), rgb(255, 80, 80), 12},
      {"carp", Body::fish, rgb(235, 140, 60), rgb(250, 220, 170), rgb(30, 30, 40), 24},
      {"thornvine", Body::rooted, rgb(80, 150, 70), rgb(200, 70, 110), rgb(250, 240, 120), 22},
      {"alphawolf", Body::beast, rgb(70, 70, 90), rgb(170, 170, 190), rgb(255, 90, 60), 26, false, true},
      {"ninetailfox", Body::beast, rgb(245, 200, 110), rgb(255, 245, 225), rgb(255, 80, 60), 22, false, true},
      {"tuskboar", Body::beast, rgb(90, 55, 40), rgb(150, 110, 85), rgb(255, 200, 60), 28, true, true},
      {"kingslime", Body::slime, rgb(110, 120, 230), rgb(190, 200, 255), rgb(20, 20, 50), 26, false, true},
      {"batqueen", Body::bat, rgb(120, 40, 70), rgb(190, 90, 130), rgb(255, 230, 90), 14, false, true},
      {"wraithlord", Body::ghost, rgb(150, 110, 200), rgb(210, 190, 240), rgb(255, 60, 60), 18, false, true},
      {"elderroot", Body::rooted, rgb(110, 85, 55), rgb(120, 200, 90), rgb(255, 160, 40), 26, false, true},
      // last: the training ground's caster wears it
      {"ghost", Body::ghost, rgb(200, 220, 255), rgb(240, 245, 255), rgb(40, 40, 90), 18},
  };
  return list;
}

// The pose of one frame, shared by all the creatures; each drawing routine reads from it what
// suits its body.
struct Frame {
  const char* state;
  float phase;   // 0..1 through the state
  float lunge;   // forward reach of an attack
  bool hurt;
  float fallen;  // 0 standing .. 1 on its side
};

// Lays the states end to end and records each one's first index and count in ranges: idle {0, 2},
// move {2, 4}, atk {6, 3}, cast {9, 3}, hit {12, 1}, die {13, 2}, 15 frames in all. Lunge follows
// half a sine wave, so the attack reaches about 4.2, 6 and 4.2 pixels. Phase stops short of 1, so
// a looping state doesn't show its first pose twice; fallen does reach 1, leaving death at 0.5 and
// then 1.
std::vector<Frame> frameList(std::map<std::string, std::pair<int, int>>& ranges) {
  std::vector<Frame> out;
  auto add = [&](const char* state, int count, float lunge, bool hurt, float fallen) {
    ranges[state] = {static_cast<int>(out.size()), count};
    for (int n = 0; n < count; ++n)
      out.push_back({state, count > 1 ? n / static_cast<float>(count) : 0.0f, lunge * std::sin(3.14159f * (n + 1) / (count + 1)), hurt, fallen * (n + 1) / count});
  };
  add("idle", 2, 0, false, 0);
  add("move", 4, 0, false, 0);
  add("atk", 3, 6, false, 0);
  add("cast", 3, 2, false, 0);
  add("hit", 1, -2, true, 0);
  add("die", 2, 0, true, 1);
  return out;
}

// Builds the body between a hip and a chest point placed from the creature's length; everything
// else hangs off those two. It is painted from back to front: the darker far legs, tail, trunk and
// belly, then the near legs and the head.
void beast(PixelCanvas& c, const Creature& k, const Frame& f) {
  const float len = k.size;
  const float bob = std::string(f.state) == "move" ? std::sin(f.phase * 6.2832f * 2) * 1.2f : std::sin(f.phase * 6.2832f) * 0.5f;
  // The hip takes only 0.3 of the lunge while the chest takes it all, so an attack stretches the
  // body: at a lunge of 6 the hip moves 1.8 pixels and the chest 6.
  const Vec2 hip{32 - len * 0.4f + f.lunge * 0.3f, 42 + bob};
  const Vec2 chest{32 + len * 0.35f + f.lunge, 41 + bob - (k.tusks ? 0 : 1)};
  const Paint fur = Paint::of(k.fur, 0.25f), furBack = Paint::of(scaled(k.fur, 0.75f), 0.25f);
  // Over the four move frames the swing is about 0, 30, 0 and -30 degrees. Near hind and far fore
  // legs get the same sign and the other pair the opposite, so diagonal legs step together.
  const float gait = std::string(f.state) == "move" ? std::sin(f.phase * 6.2832f) * 30 : 0;
  auto leg = [&](Vec2 top, float angle, const Paint& p) {
    const Vec2 knee = top + limbDirection(angle) * 6;
    c.fillTaper(top, knee, 2.6f, 2.0f, p);
    // The lower leg takes 0.3 of the upper leg's angle, which bends the knee as the leg swings.
    c.fillTaper(knee, knee + limbDirection(angle * 0.3f) * 6, 2.0f, 1.6f, p);
  };
  leg(hip + Vec2{-1, 2}, -gait, furBack);
  leg(chest + Vec2{-1, 2}, gait, furBack);
  c.fillTaper(hip + Vec2{-3, -2}, hip + Vec2{-10, -8 + (k.tusks ? 6 : 0) + bob}, 2.5f, 1.2f, fur);  // tail
  c.fillTaper(hip, chest, k.size * 0.30f, k.size * 0.34f, fur);
  c.fillEllipse((hip + chest) * 0.5f + Vec2{0, 4}, {len * 0.45f, 2.5f}, Paint::of(k.belly, 0.15f));
  leg(hip + Vec2{1, 3}, gait, fur);
  leg(chest + Vec2{1, 3}, -gait, fur);
  // A smaller y is higher on the canvas, so a hurt beast throws its head up by 2 pixels.
  const Vec2 head = chest + Vec2{6, -5 + (f.hurt ? -2.0f : 0.0f)};
  c.fillCircle(head, k.size * 0.26f, fur);
  c.fillTaper(head, head + Vec2{8 + f.lunge * 0.3f, 2}, 3.5f, 2.2f, fur);  // snout
  c.fillPolygon({head + Vec2{-4, -4}, head + Vec2{-1, -5}, head + Vec2{-3, -11}}, fur);  // ear
  if (k.tusks) c.fillTaper(head + Vec2{7, 3}, head + Vec2{9, -1}, 1.0f, 0.5f, Paint::of(rgb(245, 240, 220)));
  const Vec2 eye = head + Vec2{2, -1.5f};
  if (f.hurt)
    c.line(eye + Vec2{-1, -1}, eye + Vec2{1, 1}, rgb(20, 20, 20));
  else
    c.fillCircle(eye, 1.2f, Paint::of(k.eye, 0.1f));
  if (std::string(f.state) == "atk" && f.lunge > 3) c.fillPolygon({head + Vec2{9, 3}, head + Vec2{13, 4}, head + Vec2{9, 6}}, Paint::of(rgb(240, 240, 240)));
}

// Width and height change in opposite directions: at full squash a size of 22 goes from 11 to
// 12.65 in half-width and from 9.24 to about 7.85 in half-height.
void slime(PixelCanvas& c, const Creature& k, const Frame& f) {
  const float squash = std::string(f.state) == "move" ? std::sin(f.phase * 6.2832f) : std::sin(f.phase * 6.2832f) * 0.3f;
  const float w = k.size * 0.5f * (1 + 0.15f * squash) + f.lunge * 0.4f;
  const float h = k.size * 0.42f * (1 - 0.15f * squash) - (f.hurt ? 2 : 0);
  // The centre is derived from the height so that the lower edge stays on y 56 however flat the
  // slime gets.
  const Vec2 at{32 + f.lunge, 56 - h};
  c.fillEllipse(at, {w, h}, Paint::of(Color(k.fur.r, k.fur.g, k.fur.b, 0.92f), 0.35f));
  c.fillEllipse(at + Vec2{-w * 0.35f, -h * 0.4f}, {w * 0.2f, h * 0.18f}, Paint::of(Color(1, 1, 1, 0.6f), 0.1f));
  // Both eyes sit right of the centre, which makes the slime face right like the other creatures.
  for (const float x : {3.0f, 8.0f}) {
    if (f.hurt) {
      c.line(at + Vec2{x - 1, -2}, at + Vec2{x + 1, 0}, k.eye);
    } else {
      c.fillRect(at.x + x - 1, at.y - 3, 2, 3, k.eye);
    }
  }
}

// The wings are mirrored through side and drawn first, so the body covers their roots. The lunge
// moves the body point, and the wings, ears and eyes follow because they are placed from it.
void bat(PixelCanvas& c, const Creature& k, const Frame& f) {
  const float flap = std::sin(f.phase * 6.2832f * (std::string(f.state) == "idle" ? 1 : 2));
  const Vec2 body{32 + f.lunge, 30 + flap * 2};
  const Paint wing = Paint::of(k.belly, 0.2f);
  for (const float side : {-1.0f, 1.0f})
    c.fillPolygon({body, body + Vec2{side * 16, -8 - flap * 8}, body + Vec2{side * 12, 2 - flap * 3}, body + Vec2{side * 6, 4}}, wing);
  c.fillEllipse(body, {5, 6}, Paint::of(k.fur, 0.25f));
  c.fillPolygon({body + Vec2{-3, -4}, body + Vec2{-1, -5}, body + Vec2{-3, -9}}, Paint::of(k.fur));
  c.fillPolygon({body + Vec2{3, -4}, body + Vec2{1, -5}, body + Vec2{3, -9}}, Paint::of(k.fur));
  c.set(static_cast<int>(body.x + 2), static_cast<int>(body.y - 2), k.eye);
  c.set(static_cast<int>(body.x - 2), static_cast<int>(body.y - 2), k.eye);
}

// The trailing edge is shifted against the sway of the head, so the cloth seems to lag behind. The
// lowered alpha lets the background show through the body, while the eyes use their own colour.
void ghost(PixelCanvas& c, const Creature& k, const Frame& f) {
  const float sway = std::sin(f.phase * 6.2832f) * 2;
  const Vec2 head{32 + f.lunge, 24 + sway};
  const Color body{k.fur.r, k.fur.g, k.fur.b, 0.8f};
  c.fillPolygon({head + Vec2{-9, 0}, head + Vec2{9, 0}, head + Vec2{6 - sway, 22}, head + Vec2{0, 17}, head + Vec2{-5 - sway, 24}}, Paint::of(body, 0.2f));
  c.fillCircle(head, 9, Paint::of(body, 0.25f));
  c.fillEllipse(head + Vec2{2, -1}, {1.5f, 2.5f}, Paint::of(k.eye, 0.05f));
  c.fillEllipse(head + Vec2{6, -1}, {1.2f, 2.2f}, Paint::of(k.eye, 0.05f));
  // The mouth opens with the reach of the attack: its half-height is 1.5 + 6 * 0.3 = 3.3 at the
  // fullest lunge.
  if (std::string(f.state) == "atk") c.fillEllipse(head + Vec2{5, 5}, {2, 1.5f + f.lunge * 0.3f}, Paint::of(k.eye, 0.05f));
}

// Tail and dorsal fin are painted before the body so that its ellipse hides where they join;
// belly, side fin and scale lines go on top.
void fish(PixelCanvas& c, const Creature& k, const Frame& f) {
  const float wave = std::sin(f.phase * 6.2832f * (std::string(f.state) == "move" ? 2 : 1));
  const Vec2 body{30 + f.lunge, 36 + wave};
  const float len = k.size * 0.55f, high = k.size * 0.28f;
  const Paint scales = Paint::of(k.fur, 0.3f);
  const Vec2 tail = body + Vec2{-len - 2, 0};
  c.fillPolygon({tail + Vec2{3, 0}, tail + Vec2{-6, -7 - wave * 2}, tail + Vec2{-4, 0}, tail + Vec2{-6, 7 - wave * 2}}, scales);
  c.fillPolygon({body + Vec2{-4, -high + 1}, body + Vec2{4, -high - 5}, body + Vec2{8, -high + 2}}, scales);  // dorsal fin
  c.fillEllipse(body, {len, high}, scales);
  c.fillEllipse(body + Vec2{1, high * 0.45f}, {len * 0.75f, high * 0.4f}, Paint::of(k.belly, 0.15f));
  c.fillPolygon({body + Vec2{-2, 3}, body + Vec2{-7, 9 + wave * 2}, body + Vec2{2, 5}}, Paint::of(k.belly));  // side fin
  for (int n = 0; n < 3; ++n) c.line(body + Vec2{-6.0f + n * 5, -3}, body + Vec2{-4.0f + n * 5, 3}, scaled(k.fur, 0.8f));
  const Vec2 eye = body + Vec2{len - 5, -2};
  if (f.hurt)
    c.line(eye + Vec2{-1, -1}, eye + Vec2{1, 1}, k.eye);
  else
    c.fillCircle(eye, 1.5f, Paint::of(k.eye, 0.05f));
  if (std::string(f.state) == "atk" && f.lunge > 3)  // the open mouth
    c.fillPolygon({body + Vec2{len - 1, 1}, body + Vec2{len + 3, -1}, body + Vec2{len + 3, 4}}, Paint::of(rgb(120, 30, 40)));
}

// The root stays at a fixed point while sway and lunge move only the head, so the plant leans
// instead of sliding along the ground.
void rooted(PixelCanvas& c, const Creature& k, const Frame& f) {
  const float sway = std::sin(f.phase * 6.2832f) * (std::string(f.state) == "move" ? 3.0f : 1.5f);
  const Vec2 root{32, 58};
  const Vec2 head{32 + sway + f.lunge, 58 - k.size * 1.1f + (f.hurt ? 2.0f : 0.0f)};
  const Paint stem = Paint::of(k.fur, 0.3f);
  for (const float side : {-1.0f, 1.0f})  // roots in the ground
    c.fillTaper(root, root + Vec2{side * 9, 3}, 2.5f, 0.8f, Paint::of(scaled(k.fur, 0.7f)));
  // The stem is two tapers meeting at a midpoint pushed against the sway, which gives it a bend.
  // The leaves use the same midpoint and must change with it.
  c.fillTaper(root, (root + head) * 0.5f + Vec2{-sway, 0}, 3.5f, 2.8f, stem);
  c.fillTaper((root + head) * 0.5f + Vec2{-sway, 0}, head, 2.8f, 2.2f, stem);
  for (const float side : {-1.0f, 1.0f}) {  // leaves
    const Vec2 at = (root + head) * 0.5f + Vec2{-sway, 4};
    c.fillPolygon({at, at + Vec2{side * 10, -4 - sway * side}, at + Vec2{side * 7, 2}}, Paint::of(scaled(k.fur, 1.15f), 0.2f));
  }
  for (int n = 0; n < 6; ++n) {  // thorns along the stem
    // Thorns are spaced from 0.2 to 0.8 of the straight line from root to head, on alternating
    // sides.
    const Vec2 at = root + (head - root) * (0.2f + n * 0.12f);
    const float side = n % 2 ? 1.0f : -1.0f;
    c.fillPolygon({at + Vec2{0, -1}, at + Vec2{side * 4, -2}, at + Vec2{0, 1}}, Paint::of(rgb(230, 220, 180)));
  }
  for (int n = 0; n < 6; ++n) {  // the flower head's petals
    // Six petals 60 degrees apart; adding the phase turns the flower a little from frame to frame.
    const float a = n / 6.0f * 6.2832f + f.phase;
    c.fillCircle(head + Vec2{std::cos(a), std::sin(a)} * 5.5f, 3.5f, Paint::of(k.belly, 0.25f));
  }
  c.fillCircle(head, 4.0f, Paint::of(scaled(k.belly, 0.7f), 0.2f));
  if (f.hurt) {
    c.line(head + Vec2{-1, -1}, head + Vec2{1, 1}, k.eye);
  } else {
    c.fillCircle(head + Vec2{1.5f, -0.5f}, 1.3f, Paint::of(k.eye, 0.05f));
  }
  if (std::string(f.state) == "atk" && f.lunge > 3)  // a thorn spat forward
    c.fillTaper(head + Vec2{5, 0}, head + Vec2{12, 0}, 1.5f, 0.3f, Paint::of(rgb(230, 220, 180)));
}

// A crown on the top of the figure, wherever its top is.
void crown(PixelCanvas& c) {
  // Scans from the top row down and stops at the first visible pixel, so the crown is centred on
  // the leftmost pixel of the highest row. An empty canvas gets no crown.
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      if (c.get(x, y).a <= 0.0f) continue;
      // The crown's middle point rises 6 pixels above this line, so the minimum of 6 keeps it on
      // the canvas: a figure starting at y 4 gets its crown at 6, with the tip at 0.
      const float top = static_cast<float>(std::max(y - 1, 6));
      const float cx = static_cast<float>(x);
      c.fillPolygon({{cx - 5, top}, {cx + 5, top}, {cx + 5, top - 5}, {cx + 2.5f, top - 2.5f}, {cx, top - 6},
                     {cx - 2.5f, top - 2.5f}, {cx - 5, top - 5}},
                    Paint::of(rgb(250, 205, 60), 0.3f));
      c.fillCircle({cx, top - 2}, 1.0f, Paint::of(rgb(220, 40, 60)));
      return;
    }
}

// The charge of a spell, in front of the figure.
void castGlow(PixelCanvas& c, const Creature& k, const Frame& f) {
  // The glow sits at a fixed canvas point, whatever the body. Its core grows from radius 3 to
  // about 5.7 over the three cast frames.
  const Vec2 at{50, 32};
  const float r = 3.0f + 4.0f * f.phase;
  c.fillCircle(at, r + 2.0f, Paint::of(Color(k.eye.r, k.eye.g, k.eye.b, 0.35f)));
  c.fillCircle(at, r, Paint::of(Color(1, 1, 1, 0.85f)));
}

// The order matters: the crown goes on before the outline so that it is outlined with the figure,
// and the glow after it so that the light gets no dark rim. The crown also has to follow the body,
// whose pixels it searches.
void drawCreature(PixelCanvas& c, const Creature& k, const Frame& f) {
  switch (k.body) {
    case Body::beast: beast(c, k, f); break;
    case Body::slime: slime(c, k, f); break;
    case Body::bat: bat(c, k, f); break;
    case Body::ghost: ghost(c, k, f); break;
    case Body::fish: fish(c, k, f); break;
    case Body::rooted: rooted(c, k, f); break;
  }
  if (k.boss) crown(c);
  c.outline(Color{0.08f, 0.06f, 0.1f, 1.0f});
  if (std::string(f.state) == "cast") castGlow(c, k, f);
}

// Left, bottom, right and top margins of clear pixels around the figure.
std::array<float, 4> bordersOf(const PixelCanvas& c) {
  // The bounds start inverted, so the first visible pixel sets all four; if none is found, maxX
  // stays -1 and the margins are zero.
  int minX = c.width(), minY = c.height(), maxX = -1, maxY = -1;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x)
      if (c.get(x, y).a8() > 0) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
      }
  if (maxX < 0) return {0, 0, 0, 0};
  // Canvas rows count from the top, so the bottom margin comes from maxY. In a 64-pixel frame, a
  // figure covering x 10 to 50 and y 20 to 58 gives left 10, bottom 5, right 13, top 20.
  return {static_cast<float>(minX), static_cast<float>(c.height() - 1 - maxY), static_cast<float>(c.width() - 1 - maxX),
          static_cast<float>(minY)};
}

// Frames and ranges are made together, once, and read by both the sheet and the controller
// generators, so a clip's indices always match the order in which the frames were drawn.
struct Table {
  std::map<std::string, std::pair<int, int>> ranges;
  std::vector<Frame> frames;
  Table() { frames = frameList(ranges); }
};
const Table& table() {
  static const Table t;
  return t;
}

std::string monsterSheetPath(const std::string& name) { return "MAINSPRITESHEET/Official/Monster/" + name; }

// Draws every frame on one reused canvas and copies it into a strip of 15 cells, 960 by 64 pixels,
// whose texture all the sprites share. Each sprite's rect picks its own cell.
SpriteSheet creatureSheet(const Creature& k) {
  constexpr int kSize = 64;
  const auto& frames = table().frames;
  const int count = static_cast<int>(frames.size());
  const int atlasWidth = kSize * count;
  std::vector<std::uint32_t> atlas(static_cast<size_t>(atlasWidth * kSize));
  PixelCanvas canvas(kSize, kSize);
  std::vector<std::array<float, 4>> borders;
  for (int n = 0; n < count; ++n) {
    // The canvas still holds the previous frame, which would otherwise show through.
    canvas.clear();
    const Frame& f = frames[static_cast<size_t>(n)];
    drawCreature(canvas, k, f);
    if (f.fallen > 0.0f) {  // tip over onto its side by turning the frame's pixels
      PixelCanvas turned(kSize, kSize);
      const float angle = -80.0f * f.fallen;
      for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
          // Works backwards: each target pixel looks up the source pixel that turns onto it, so
          // the rotated figure has no holes. The figure turns about a point near its feet, by 40
          // degrees in the first death frame and 80 in the last.
          const Vec2 from = rotateAbout({x + 0.5f, y + 0.5f}, {32, 56}, -angle);
          turned.set(x, y, canvas.get(static_cast<int>(from.x), static_cast<int>(from.y)));
        }
      canvas = turned;
    }
    // Measured after the turn, so a fallen body's margins fit the way it lies.
    borders.push_back(bordersOf(canvas));
    canvas.copyInto(atlas, atlasWidth, n * kSize, 0);
  }
  auto texture = std::make_shared<Texture>(atlasWidth, kSize, std::move(atlas));
  SpriteSheet sheet;
  for (int n = 0; n < count; ++n) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::to_string(n);
    sprite->texture = texture;
    sprite->rect = {n * kSize, 0, kSize, kSize};
    // Fewer pixels to a unit make the sprite larger: a boss frame gets about 21.3 and spans 3
    // units, where an ordinary one spans 2.
    sprite->pixelsPerUnit = k.boss ? 32.0f / kBossScale : 32.0f;
    // The pivot is 0.3 of the frame above its bottom edge, about 19 pixels, so an object's
    // position lies above the figure's feet.
    sprite->pivot = {0.5f, 0.3f};
    const auto [left, bottom, right, top] = borders[static_cast<size_t>(n)];
    sprite->borderLeft = left;
    sprite->borderBottom = bottom;
    sprite->borderRight = right;
    sprite->borderTop = top;
    sheet.push_back(sprite);
  }
  return sheet;
}

}  // namespace

const std::vector<std::string>& monsterNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const Creature& k : creatures()) n.push_back(k.name);
    return n;
  }();
  return names;
}

std::string monsterControllerPath(const std::string& monster) { return "MAINANIMATION/OfficialANIM/Animator/Monster/" + monster; }
std::string monsterAvatarPath(const std::string& monster) { return monsterSheetPath(monster) + "/avatar"; }

// An unknown name counts as not a boss.
bool isBossForm(const std::string& monster) {
  for (const Creature& k : creatures())
    if (k.name == monster) return k.boss;
  return false;
}

// Registers generators that draw or build on request. They capture copies, and those for avatar
// and controller fetch the sheet from SpriteLibrary::shared() rather than from sprites, so the
// sheets must be reachable there under the same paths.
void registerCreatures(SpriteLibrary& sprites, AnimationLibrary& animations) {
  for (const Creature& k : creatures()) {
    sprites.addGenerator(monsterSheetPath(k.name), [k] { return creatureSheet(k); });
    sprites.addGenerator(monsterAvatarPath(k.name), [name = std::string(k.name)] {
      const SpriteSheet sheet = SpriteLibrary::shared().loadAll(monsterSheetPath(name));
      if (sheet.empty()) return SpriteSheet{};
      // Copies the first idle sprite before renaming it, so the sheet's own sprite keeps its name;
      // the texture is still shared.
      auto avatar = std::make_shared<Sprite>(*sheet.front());
      avatar->name = "avatar";
      return SpriteSheet{avatar};
    });
    animations.addControllerGenerator(monsterControllerPath(k.name), [name = std::string(k.name)] {
      const SpriteSheet sheet = SpriteLibrary::shared().loadAll(monsterSheetPath(name));
      auto controller = std::make_shared<AnimatorController>();
      controller->name = name;
      AnimatorLayer layer;
      layer.name = "Base";
      layer.defaultState = "idle";
      struct State {
        const char* state;
        const char* frames;
        float rate;
        bool loop;
      };
      // Both die and died play the death frames. The rates set the lengths: four move frames at 8
      // per second last 0.5 s, three attack frames 0.375 s.
      for (const State& s : {State{"idle", "idle", 3, true}, State{"move", "move", 8, true}, State{"atk", "atk", 8, false}, State{"cast", "cast", 6, false},
                             State{"hit", "hit", 4, false}, State{"die", "die", 4, false}, State{"died", "die", 4, false}}) {
        const auto [first, count] = table().ranges.at(s.frames);
        auto clip = std::make_shared<AnimationClip>();
        clip->name = s.state;
        clip->frameRate = s.rate;
        clip->loop = s.loop;
        // Takes the state's slice of the sheet by the table's indices without a check, so the
        // sheet must hold all the table's frames.
        clip->addFrames("", SpriteSheet(sheet.begin() + first, sheet.begin() + first + count));
        // Counted from zero, frame 1 is the middle one of three, where the lunge is at its
        // furthest.
        if (std::string(s.state) == "atk" || std::string(s.state) == "cast") clip->addEventAtFrame(1, "triggerOnAtk");
        controller->addClip(clip);
        layer.states.push_back({s.state, s.state});
      }
      // The layer is copied here, so its states must all have been added by now.
      controller->layers = {layer};
      return AnimatorControllerPtr(controller);
    });
  }
}

}  // namespace art::ProceduralArt
