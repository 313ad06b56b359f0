// Ground tiles of the world's regions, 16 pixels square: a surface band on
// top (grass, paving, moss, snow, ash or arena slabs) with an inked rim, the
// ground beneath with specks and pebbles or dressed blocks, rims on open
// sides and rounded outer corners, so a hill or a pit reads as drawn earth.
// Tiles repeat side by side and down; two variants of the top and the fill
// break the repeat. Also the map edges, water, ice, swamp and planks.

#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>

#include "art/WorldArt.h"
#include "art/CanvasSprite.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/SpriteLibrary.h"

namespace art::WorldArt {
using namespace engine;
namespace {

constexpr int kTile = 16;
constexpr float kTilePpu = 16.0f;
const Color kInk{0.08f, 0.06f, 0.1f, 1.0f};

Color rgb(int r, int g, int b, int a = 255) {
  return Color::fromBytes(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b),
                          static_cast<std::uint8_t>(a));
}

// A repeatable value in [0, 1) for a pixel and a seed.
float noise(int x, int y, int seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65536.0f;
}

enum class Surface { grass, paving, leaves, moss, snow, mud, slabs, ash };
enum class Body { earth, rock, bricks };

struct Region {
  const char* name;
  Surface surface;
  Body body;
  Color top, soil, speck;
};

const std::vector<Region>& regions() {
  static const std::vector<Region> list = {
      {"town", Surface::paving, Body::earth, rgb(176, 160, 132), rgb(124, 88, 60), rgb(150, 112, 80)},
      {"bamboo", Surface::grass, Body::earth, rgb(98, 178, 82), rgb(122, 84, 56), rgb(150, 110, 76)},
      {"forest", Surface::leaves, Body::earth, rgb(70, 132, 62), rgb(96, 64, 46), rgb(128, 88, 60)},
      {"mountain", Surface::moss, Body::rock, rgb(108, 140, 92), rgb(118, 116, 124), rgb(148, 146, 154)},
      {"snow", Surface::snow, Body::rock, rgb(236, 242, 250), rgb(110, 122, 146), rgb(146, 160, 186)},
      {"swamp", Surface::mud, Body::earth, rgb(104, 118, 58), rgb(74, 62, 44), rgb(98, 86, 58)},
      {"arena", Surface::slabs, Body::bricks, rgb(190, 150, 110), rgb(132, 100, 84), rgb(160, 126, 104)},
      {"ash", Surface::ash, Body::rock, rgb(118, 106, 112), rgb(66, 56, 62), rgb(92, 80, 86)},
  };
  return list;
}

struct Open {
  bool top = false, left = false, right = false;
};

// The ground beneath the surface.
void paintBody(PixelCanvas& c, const Region& r, int seed) {
  const Color dark = mixColor(r.soil, kInk, 0.28f);
  for (int y = 0; y < kTile; ++y)
    for (int x = 0; x < kTile; ++x) {
      const float n = noise(x, y, seed);
      Color p = mixColor(r.soil, dark, n * 0.45f);
      if (n > 0.93f) p = r.speck;
      c.set(x, y, p);
    }
  if (r.body == Body::bricks) {
    // Dressed blocks: mortar every 8 rows, joints staggered.
    for (int y = 0; y < kTile; ++y)
      for (int x = 0; x < kTile; ++x) {
        const int row = y / 8;
        const bool joint = y % 8 == 7 || (x + row * 8 + seed * 3) % kTile == 0;
        if (joint) c.set(x, y, dark);
        else if (y % 8 == 0) c.set(x, y, mixColor(r.soil, Color::white(), 0.12f));
      }
    return;
  }
  if (r.body == Body::rock) {
    // Cracked strata: a few dark seams with lit lips.
    for (int k = 0; k < 2; ++k) {
      const int y0 = 3 + k * 7 + static_cast<int>(noise(k, seed, 5) * 3);
      for (int x = 0; x < kTile; ++x) {
        const int y = y0 + static_cast<int>(2.0f * std::sin((x + seed * 5 + k * 7) * 0.55f));
        c.set(x, y, dark);
        c.set(x, y + 1, mixColor(r.soil, Color::white(), 0.15f));
      }
    }
    return;
  }
  // Pebbles: a lit top pixel over a shadowed one.
  for (int k = 0; k < 3; ++k) {
    const int x = 1 + static_cast<int>(noise(k, seed, 11) * 13);
    const int y = 3 + static_cast<int>(noise(seed, k, 13) * 11);
    c.fillRect(x, y, 2, 1, mixColor(r.speck, Color::white(), 0.25f));
    c.fillRect(x, y + 1, 2, 1, dark);
  }
}

// The surface band over the top rows, its lower edge ragged.
void paintSurface(PixelCanvas& c, const Region& r, int seed) {
  const Color light = mixColor(r.top, Color(1.0f, 0.98f, 0.88f), 0.3f);
  const Color shade = mixColor(r.top, kInk, 0.35f);
  for (int x = 0; x < kTile; ++x) {
    const int depth = 4 + static_cast<int>(noise(x, 1, seed) * 3.0f);
    for (int y = 0; y < depth; ++y) c.set(x, y, y == 1 ? light : mixColor(r.top, shade, noise(x, y, seed + 3) * 0.3f));
    c.set(x, depth, shade);
    c.set(x, depth + 1, mixColor(r.soil, kInk, 0.35f));
    c.set(x, 0, kInk);
  }
  switch (r.surface) {
    case Surface::grass:
    case Surface::moss:
      // Blades: lit strokes down from the rim.
      for (int x = 1; x < kTile; x += 3 + static_cast<int>(noise(x, 2, seed) * 2)) c.set(x, 2, light);
      break;
    case Surface::leaves:
      // Fallen red leaves among the grass.
      for (int k = 0; k < 4; ++k) {
        const int x = static_cast<int>(noise(k, 7, seed) * 15);
        const int y = 2 + static_cast<int>(noise(7, k, seed) * 2);
        c.set(x, y, k % 2 ? rgb(214, 78, 46) : rgb(236, 150, 58));
      }
      break;
    case Surface::paving:
    case Surface::slabs:
      // Slab joints across the band.
      for (int y = 1; y < 5; ++y) c.set((seed % 2) * 8 + 7, y, shade);
      break;
    case Surface::snow:
      // Sparkles and a soft blue shadow under the drift.
      for (int x = 2; x < kTile; x += 5) c.set(x, 2, Color::white());
      break;
    case Surface::mud:
      for (int x = 3; x < kTile; x += 6) c.set(x, 3, rgb(60, 74, 40));
      break;
    case Surface::ash:
      // Embers glowing in the ash.
      for (int k = 0; k < 2; ++k) c.set(2 + static_cast<int>(noise(k, seed, 3) * 12), 3, rgb(236, 110, 52));
      break;
  }
}

// An inked rim down an open side with the ground's own shade inside it.
void paintSide(PixelCanvas& c, const Region& r, bool left) {
  const int edge = left ? 0 : kTile - 1;
  const int inner = left ? 1 : kTile - 2;
  for (int y = 0; y < kTile; ++y) {
    c.set(edge, y, kInk);
    c.set(inner, y, mixColor(c.get(inner, y), left ? Color::white() : kInk, left ? 0.2f : 0.3f));
  }
  (void)r;
}

SpritePtr tileSprite(const std::string& name, const PixelCanvas& c) {
  return canvasSprite(name, c, {0.0f, 0.0f}, kTilePpu);
}

SpritePtr groundTile(const Region& r, const std::string& part) {
  PixelCanvas c(kTile, kTile);
  const int seed = part == "top2" || part == "fill2" ? 7 : 1;
  paintBody(c, r, seed);
  Open open;
  open.top = part.rfind("top", 0) == 0;
  open.left = part == "topleft" || part == "left";
  open.right = part == "topright" || part == "right";
  if (open.top) paintSurface(c, r, seed);
  if (open.left) paintSide(c, r, true);
  if (open.right) paintSide(c, r, false);
  // Rounded outer corners.
  if (open.top && open.left) {
    c.set(0, 0, Color::clear());
    c.set(1, 0, Color::clear());
    c.set(0, 1, Color::clear());
    c.set(1, 1, kInk);
  }
  if (open.top && open.right) {
    c.set(kTile - 1, 0, Color::clear());
    c.set(kTile - 2, 0, Color::clear());
    c.set(kTile - 1, 1, Color::clear());
    c.set(kTile - 2, 1, kInk);
  }
  return tileSprite(r.name + std::string("_") + part, c);
}

// The map's end: a cliff face of the region's rock, or a town wall of
// dressed stone for towns and arenas.
SpritePtr wallTile(const Region& r) {
  PixelCanvas c(kTile, kTile);
  const bool built = r.body == Body::bricks || r.surface == Surface::paving;
  const Color stone = built ? rgb(150, 140, 130) : mixColor(r.soil, rgb(90, 90, 100), 0.5f);
  const Color dark = mixColor(stone, kInk, 0.4f);
  for (int y = 0; y < kTile; ++y)
    for (int x = 0; x < kTile; ++x) {
      Color p = mixColor(stone, dark, noise(x, y, 21) * 0.35f);
      if (built) {
        const int row = y / 5;
        if (y % 5 == 4 || (x + row * 6) % 12 == 0) p = dark;
        else if (y % 5 == 0) p = mixColor(stone, Color::white(), 0.15f);
      } else {
        const float seam = std::sin(y * 0.7f + x * 0.25f) + std::sin(x * 1.3f);
        if (seam > 1.6f) p = dark;
        if (x < 3) p = mixColor(p, Color::white(), 0.12f);
        if (x > 12) p = mixColor(p, kInk, 0.2f);
      }
      c.set(x, y, p);
    }
  return tileSprite(r.name + std::string("_wall"), c);
}

// Water, ice and swamp: a surface row with its lip and a body to fill below.
SpritePtr liquidTile(const std::string& name, Color body, Color lip, bool top, float ripple, bool solid) {
  PixelCanvas c(kTile, kTile);
  const Color deep = mixColor(body, kInk, 0.3f);
  for (int y = 0; y < kTile; ++y)
    for (int x = 0; x < kTile; ++x) {
      Color p = mixColor(body, deep, (top ? y : y + kTile) / (2.0f * kTile));
      if (std::sin(x * 0.8f + y * 1.9f) > 1.0f - ripple) p = mixColor(p, lip, 0.35f);
      if (solid && (x + y * 3) % 11 == 0) p = mixColor(p, Color::white(), 0.45f);
      c.set(x, y, p);
    }
  if (name.rfind("swamp", 0) == 0) {
    // Bubbles rising through the muck and weed floating on it.
    for (const auto& [bx, by] : {std::pair{4, 8}, std::pair{11, 12}, std::pair{8, 4}}) {
      c.set(bx, by, mixColor(lip, Color::white(), 0.3f));
      c.set(bx + 1, by, lip);
      c.set(bx, by + 1, mixColor(body, kInk, 0.4f));
    }
  }
  if (top) {
    for (int x = 0; x < kTile; ++x) {
      c.set(x, 0, solid ? kInk : mixColor(lip, Color::white(), 0.3f));
      c.set(x, 1, lip);
      if (x % 5 == 2) c.set(x, 2, lip);
    }
  }
  return tileSprite(name, c);
}

// A wooden plank for ledges and balconies, and the step of a stair.
SpritePtr plankTile(const std::string& name, bool stair) {
  PixelCanvas c(kTile, kTile);
  const Color wood = rgb(156, 104, 62);
  const Color dark = mixColor(wood, kInk, 0.4f);
  for (int y = 0; y < kTile; ++y)
    for (int x = 0; x < kTile; ++x) {
      Color p = mixColor(wood, dark, noise(x, y, 31) * 0.25f);
      if (y % 4 == 3) p = dark;
      if (y % 4 == 0) p = mixColor(wood, Color::white(), 0.2f);
      if (!stair && (x == 0 || x == 8) && y > 3) p = dark;
      c.set(x, y, p);
    }
  for (int x = 0; x < kTile; ++x) c.set(x, 0, kInk);
  if (stair)
    for (int y = 0; y < kTile; ++y) c.set(kTile - 1, y, kInk);
  return tileSprite(name, c);
}

}  // namespace

const std::vector<std::string>& regionNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const Region& r : regions()) out.push_back(r.name);
    return out;
  }();
  return names;
}

const std::vector<std::string>& groundParts() {
  static const std::vector<std::string> parts = {"top", "top2", "topleft", "topright", "left", "right",
                                                 "fill", "fill2", "wall"};
  return parts;
}

namespace {
const std::vector<std::string>& surfaceNames() {
  static const std::vector<std::string> names = {"water_top", "water", "ice_top", "ice", "swamp_top", "swamp",
                                                 "plank", "stair"};
  return names;
}
}  // namespace

const std::vector<std::string>& tileNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const std::string& region : regionNames())
      for (const std::string& part : groundParts()) out.push_back(region + "_" + part);
    for (const std::string& s : surfaceNames()) out.push_back(s);
    return out;
  }();
  return names;
}

std::string tilePath(const std::string& name) { return "MAINSPRITESHEET/Official/Tiles/" + name; }

void registerTiles(SpriteLibrary& sprites) {
  for (const Region& r : regions())
    for (const std::string& part : groundParts())
      sprites.addGenerator(tilePath(r.name + std::string("_") + part),
                           [r, part] { return SpriteSheet{part == "wall" ? wallTile(r) : groundTile(r, part)}; });
  const Color water = rgb(62, 126, 196), waterLip = rgb(150, 210, 240);
  const Color ice = rgb(170, 214, 238), iceLip = rgb(236, 248, 255);
  const Color swamp = rgb(74, 64, 40), swampLip = rgb(118, 138, 62);
  sprites.addGenerator(tilePath("water_top"), [=] { return SpriteSheet{liquidTile("water_top", water, waterLip, true, 0.1f, false)}; });
  sprites.addGenerator(tilePath("water"), [=] { return SpriteSheet{liquidTile("water", water, waterLip, false, 0.05f, false)}; });
  sprites.addGenerator(tilePath("ice_top"), [=] { return SpriteSheet{liquidTile("ice_top", ice, iceLip, true, 0.2f, true)}; });
  sprites.addGenerator(tilePath("ice"), [=] { return SpriteSheet{liquidTile("ice", ice, iceLip, false, 0.2f, true)}; });
  sprites.addGenerator(tilePath("swamp_top"), [=] { return SpriteSheet{liquidTile("swamp_top", swamp, swampLip, true, 0.15f, false)}; });
  sprites.addGenerator(tilePath("swamp"), [=] { return SpriteSheet{liquidTile("swamp", swamp, swampLip, false, 0.1f, false)}; });
  sprites.addGenerator(tilePath("plank"), [] { return SpriteSheet{plankTile("plank", false)}; });
  sprites.addGenerator(tilePath("stair"), [] { return SpriteSheet{plankTile("stair", true)}; });
}

}  // namespace art::WorldArt
