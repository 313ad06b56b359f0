// Interface sprites, item icons and status icons drawn by code.

#include <cmath>
#include <functional>
#include <map>
#include <optional>

#include "art/CanvasSprite.h"
#include "engine/render/PixelCanvas.h"
#include "art/ProceduralArt.h"
#include "engine/render/SpriteLibrary.h"

namespace art::ProceduralArt {
using namespace engine;
namespace {

// Near-black and opaque. paint passes it to the outline of a drawn icon and ninePanel uses it for
// the outermost ring of pixels, so icons and frames share one ink.
const Color kInk{0.08f, 0.06f, 0.1f, 1.0f};
using Draw = std::function<void(PixelCanvas&)>;


// A sprite of the whole picture, with a nine-slice border of `border`
// pixels on every side.
SpritePtr wholeSprite(const std::string& name, int width, int height, std::vector<std::uint32_t> pixels, float ppu = 32.0f,
                      int border = 0) {
  // `pixels` must hold width * height packed colours, row by row. They are moved into a texture
  // made for this sprite alone, and the rect covers that whole texture, so no atlas is involved.
  auto sprite = std::make_shared<Sprite>();
  sprite->name = name;
  sprite->texture = std::make_shared<Texture>(width, height, std::move(pixels));
  sprite->rect = {0, 0, width, height};
  sprite->pixelsPerUnit = ppu;
  // One value serves all four sides. Icons come through paint with the default of 0 and so have no
  // fixed edge; ninePanel passes 6.
  sprite->borderLeft = sprite->borderRight = sprite->borderTop = sprite->borderBottom = static_cast<float>(border);
  return sprite;
}

// The drawings use fixed coordinates on a 32 by 32 grid with y growing downward, and `size` does
// not scale them. A size other than 32 would leave the picture off centre or cut it.
SpritePtr paint(const std::string& name, int size, const Draw& draw, float ppu = 32.0f, int border = 0) {
  PixelCanvas canvas(size, size);
  draw(canvas);
  // The outline has to come after the drawing, because it follows the finished silhouette,
  // including parts a drawing has erased again, as the moon does.
  canvas.outline(kInk);
  return wholeSprite(name, size, size, canvas.rgba(), ppu, border);
}

// Three puffs, then a flat bar over x 8 to 25 and y 18 to 23. The middle puff ends at y 21.5, so
// without the bar the underside would show a notch between the two outer puffs.
void cloud(PixelCanvas& c, Color color) {
  c.fillCircle({11, 18}, 6, Paint::of(color, 0.2f));
  c.fillCircle({17, 14}, 7.5f, Paint::of(color, 0.2f));
  c.fillCircle({23, 18}, 5.5f, Paint::of(color, 0.2f));
  c.fillRect(8, 18, 17, 5, color);
}

// Everything scales with `r`, and the layers go from the rim inward, so their order matters. With
// r = 10 at (16, 16) the hole is 4 pixels wide, from 14 to 18.
void coin(PixelCanvas& c, Vec2 at, float r) {
  c.fillCircle(at, r, Paint::of(rgb(240, 190, 60), 0.35f));
  c.fillCircle(at, r * 0.55f, Paint::of(rgb(210, 150, 40), 0.2f));
  c.fillRect(at.x - r * 0.2f, at.y - r * 0.2f, r * 0.4f, r * 0.4f, rgb(120, 80, 20));  // the square hole
}
// A kite whose side corners sit a little above the centre, which makes the lower point longer.
// With r = 12 at (16, 16) the corners are (16, 4), (25.6, 13.6), (16, 28) and (6.4, 13.6).
void gem(PixelCanvas& c, Vec2 at, float r, Color color) {
  c.fillPolygon({{at.x, at.y - r}, {at.x + r * 0.8f, at.y - r * 0.2f}, {at.x, at.y + r}, {at.x - r * 0.8f, at.y - r * 0.2f}},
                Paint::of(color, 0.4f));
  // The glint runs along the upper left facet and scales with the stone, so small gems set in
  // rings and ore keep it in the same place.
  c.line({at.x - r * 0.3f, at.y - r * 0.4f}, {at.x, at.y - r * 0.7f}, Color(1, 1, 1, 0.8f));
}
void pill(PixelCanvas& c, Color color) {
  c.fillCircle({16, 17}, 8, Paint::of(color, 0.35f));
  c.fillCircle({13, 14}, 2, Paint::of(Color(1, 1, 1, 0.7f), 0.1f));
}
void swordIcon(PixelCanvas& c, Color steel, Color guard) {
  // The blade goes first, from the lower left to its tip at (26, 5). The guard and then the grip
  // are laid over its lower end and hide where it stops.
  c.fillPolygon({{6, 27}, {23, 8}, {26, 5}, {25, 9}, {8, 28}}, Paint::of(steel, 0.4f));
  c.fillTaper({4, 20}, {13, 29}, 1.2f, 1.2f, Paint::of(guard));
  c.fillTaper({3, 30}, {8, 25}, 1.3f, 1.3f, Paint::of(rgb(90, 50, 40)));
}
void robe(PixelCanvas& c, Color cloth, Color trim) {
  c.fillPolygon({{9, 5}, {23, 5}, {28, 12}, {24, 14}, {24, 28}, {8, 28}, {8, 14}, {4, 12}}, Paint::of(cloth));
  // The two lapels slant toward each other and end at y 16, just above the belt, which starts at y
  // 17 and spans the torso exactly, from x 8 to 24.
  c.line({13, 5}, {17, 16}, trim);
  c.line({19, 5}, {16, 16}, trim);
  c.fillRect(8, 17, 16, 2, trim);
}
void pants(PixelCanvas& c, Color cloth) {
  // The point (16, 13) is the notch that splits one polygon into two legs; moving it down shortens
  // the gap between them.
  c.fillPolygon({{9, 5}, {23, 5}, {25, 28}, {18, 28}, {16, 13}, {14, 28}, {7, 28}}, Paint::of(cloth));
  c.fillRect(9, 5, 14, 2, scaled(cloth, 0.7f));
}
// A bracer: a guard tapering toward the wrist, banded at both ends, a stud in the middle.
void bracersIcon(PixelCanvas& c, Color guard, Color trim) {
  // The guard narrows from 16 pixels at the top to 12 at the bottom. The two bands below use those
  // same widths, so a change to the taper has to be carried over to them.
  c.fillPolygon({{8, 5}, {24, 5}, {22, 27}, {10, 27}}, Paint::of(guard, 0.35f));
  c.fillRect(8, 7, 16, 3, trim);
  c.fillRect(10, 22, 12, 3, trim);
  c.fillCircle({16, 16}, 2.5f, Paint::of(trim, 0.3f));
}
// A boot seen from the side, toe to the right, its cuff in the trim.
void bootIcon(PixelCanvas& c, Color leather, Color trim) {
  c.fillPolygon({{9, 4}, {19, 4}, {19, 18}, {26, 21}, {28, 27}, {8, 27}}, Paint::of(leather, 0.3f));
  c.fillRect(9, 4, 10, 3, trim);
  // The sole is drawn last, across x 8 to 28, the full width of the polygon's bottom edge from
  // heel to toe.
  c.fillRect(8, 26, 20, 2, scaled(leather, 0.55f));
}
// A band of beads around and a cut stone set on top.
void ringIcon(PixelCanvas& c, Color band, Color stone) {
  for (int n = 0; n < 28; ++n) {
    // 6.2832 is a full turn. The 28 beads sit about 1.9 pixels apart on a circle of radius 8.5,
    // and each has a radius of 1.8, so they overlap into a closed band while the middle stays
    // empty.
    const float a = static_cast<float>(n) * 6.2832f / 28.0f;
    c.fillCircle({16.0f + std::cos(a) * 8.5f, 19.0f + std::sin(a) * 8.5f}, 1.8f, Paint::of(band, 0.25f));
  }
  // The stone is centred at y 9 and the band's top lies at y 10.5, so it must be drawn after the
  // beads to cover them.
  gem(c, {16, 9}, 6, stone);
}
// Shared by the burn status icon and the fire skill badge. It spans y 3 to 29 and does not scale,
// so on a badge its tips reach over the ring of the frame.
void flame(PixelCanvas& c, Color outer, Color inner) {
  c.fillPolygon({{16, 3}, {24, 16}, {24, 22}, {16, 29}, {8, 22}, {8, 16}}, Paint::of(outer, 0.3f));
  c.fillPolygon({{16, 11}, {20, 19}, {16, 26}, {12, 19}}, Paint::of(inner, 0.2f));
}

// The three tables are read with the same tier index, so entry n in each belongs to one matching
// set. Their length must agree with the loop in iconDrawings, which indexes them without a bounds
// check.
const Color kTierCloth[5] = {rgb(150, 120, 88), rgb(70, 110, 170), rgb(60, 140, 96), rgb(238, 238, 242), rgb(120, 40, 140)};
const Color kTierTrim[5] = {rgb(110, 86, 62), rgb(230, 230, 235), rgb(225, 210, 150), rgb(210, 170, 60), rgb(240, 200, 70)};
const Color kTierSteel[5] = {rgb(170, 175, 185), rgb(205, 150, 90), rgb(120, 215, 170), rgb(200, 225, 255), rgb(255, 220, 110)};

// Builds a fresh map on each call. A key is both the sprite's name and the last part of its path,
// so renaming one changes the path that registerFolder registers. Assigning a key twice keeps only
// the later drawing.
std::map<std::string, Draw> uiDrawings() {
  std::map<std::string, Draw> d;
  d["gold"] = [](PixelCanvas& c) { coin(c, {16, 16}, 10); };
  d["gold1"] = [](PixelCanvas& c) {
    coin(c, {11, 20}, 7);
    coin(c, {21, 21}, 7);
    // The upper coin comes last and so lies in front: its centre is about 9.4 pixels from each of
    // the others, less than the 14 at which two coins of radius 7 would just touch.
    coin(c, {16, 12}, 7);
  };
  // A place on the world map: a jade disc in a dark ring, lit from above.
  d["mapnode"] = [](PixelCanvas& c) {
    // Each smaller disc leaves a ring of the one beneath it: 13 under 11 gives a dark rim of 2
    // pixels, 11 under 8 a gold band of 3.
    c.fillCircle({16, 16}, 13, Paint::of(rgb(40, 34, 30)));
    c.fillCircle({16, 16}, 11, Paint::of(rgb(200, 170, 90), 0.3f));
    c.fillCircle({16, 16}, 8, Paint::of(rgb(70, 170, 120), 0.35f));
    c.fillCircle({13, 12}, 2.5f, Paint::of(Color(1, 1, 1, 0.6f), 0.1f));
  };
  // What a breakthrough turned into what: a gold arrow pointing on.
  d["lvuparrow"] = [](PixelCanvas& c) {
    // A larger dark arrow goes under the gold one to form a rim. Along the shaft it covers y 11 to
    // 21 against 13 to 19, which leaves 2 pixels on each side.
    c.fillPolygon({{30, 16}, {17, 4}, {17, 11}, {3, 11}, {3, 21}, {17, 21}, {17, 28}}, Paint::of(rgb(90, 60, 20)));
    c.fillPolygon({{27, 16}, {19, 8}, {19, 13}, {5, 13}, {5, 19}, {19, 19}, {19, 24}}, Paint::of(rgb(255, 214, 90), 0.3f));
  };
  // The item icons use this key too. The two do not clash, because each map is registered under
  // its own folder.
  d["spiritstone"] = [](PixelCanvas& c) { gem(c, {16, 16}, 12, rgb(90, 200, 230)); };
  d["exp"] = [](PixelCanvas& c) {
    // Five tips alternate with five inner corners. The "star" sprite repeats these ten points and
    // differs only in colour.
    c.fillPolygon({{16, 3}, {20, 12}, {29, 13}, {22, 19}, {24, 28}, {16, 23}, {8, 28}, {10, 19}, {3, 13}, {12, 12}}, Paint::of(rgb(120, 220, 120), 0.3f));
  };
  d["star"] = [](PixelCanvas& c) {
    c.fillPolygon({{16, 3}, {20, 12}, {29, 13}, {22, 19}, {24, 28}, {16, 23}, {8, 28}, {10, 19}, {3, 13}, {12, 12}}, Paint::of(rgb(250, 210, 70), 0.3f));
  };
  d["hp"] = [](PixelCanvas& c) {
    c.fillCircle({11, 12}, 6, Paint::of(rgb(220, 50, 60)));
    c.fillCircle({21, 12}, 6, Paint::of(rgb(220, 50, 60)));
    // The triangle takes over where the lobes curve inward. At y 14 the left lobe's edge is 11 -
    // sqrt(36 - 4), about 5.3, so starting at 5.5 continues the side almost without a step.
    c.fillPolygon({{5.5f, 14}, {26.5f, 14}, {16, 27}}, Paint::of(rgb(220, 50, 60)));
  };
  // Copies the drawing, so it must follow the assignment of "hp". Placed earlier, it would store
  // an empty function, and calling that throws.
  d["heart"] = d["hp"];
  d["ki"] = [](PixelCanvas& c) {
    c.fillCircle({16, 16}, 10, Paint::of(rgb(70, 130, 230), 0.35f));
    c.fillCircle({16, 16}, 5, Paint::of(rgb(170, 210, 255), 0.2f));
  };
  d["lock"] = [](PixelCanvas& c) {
    c.fillTaper({11, 14}, {11, 8}, 2, 2, Paint::of(rgb(150, 150, 160)));
    c.fillTaper({21, 14}, {21, 8}, 2, 2, Paint::of(rgb(150, 150, 160)));
    c.fillTaper({11, 7}, {21, 7}, 2, 2, Paint::of(rgb(150, 150, 160)));
    c.fillRect(7, 14, 18, 13, rgb(200, 160, 60));
  };
  d["arrowup"] = [](PixelCanvas& c) { c.fillPolygon({{16, 4}, {27, 17}, {20, 17}, {20, 28}, {12, 28}, {12, 17}, {5, 17}}, Paint::of(rgb(90, 210, 110))); };
  // The guide's arrow: pointing right, pale so that its tint shows, with a
  // dark rim to stand out against the sky and the ground.
  d["arrow"] = [](PixelCanvas& c) {
    c.fillPolygon({{30, 16}, {16, 3}, {16, 10}, {2, 10}, {2, 22}, {16, 22}, {16, 29}}, Paint::of(rgb(70, 45, 20)));
    c.fillPolygon({{27, 16}, {18, 7}, {18, 12}, {4, 12}, {4, 20}, {18, 20}, {18, 25}}, Paint::of(rgb(255, 250, 235)));
  };
  d["arrowdown"] = [](PixelCanvas& c) { c.fillPolygon({{16, 28}, {27, 15}, {20, 15}, {20, 4}, {12, 4}, {12, 15}, {5, 15}}, Paint::of(rgb(220, 80, 70))); };
  d["check"] = [](PixelCanvas& c) { c.fillTaper({6, 17}, {13, 24}, 2.5f, 2.5f, Paint::of(rgb(90, 210, 110))); c.fillTaper({13, 24}, {26, 8}, 2.5f, 2.5f, Paint::of(rgb(90, 210, 110))); };
  d["close"] = [](PixelCanvas& c) { c.fillTaper({8, 8}, {24, 24}, 2.5f, 2.5f, Paint::of(rgb(220, 80, 70))); c.fillTaper({24, 8}, {8, 24}, 2.5f, 2.5f, Paint::of(rgb(220, 80, 70))); };
  d["bag"] = [](PixelCanvas& c) { c.fillEllipse({16, 19}, {10, 9}, Paint::of(rgb(170, 120, 70))); c.fillRect(12, 7, 8, 4, rgb(140, 90, 50)); };
  d["map"] = [](PixelCanvas& c) { c.fillPolygon({{4, 8}, {12, 5}, {20, 8}, {28, 5}, {28, 25}, {20, 28}, {12, 25}, {4, 28}}, Paint::of(rgb(220, 200, 150))); c.line({8, 20}, {22, 12}, rgb(200, 60, 50)); };
  d["settings"] = [](PixelCanvas& c) {
    for (int n = 0; n < 8; ++n) {
      // 0.785 is about an eighth of a turn. The spokes start at the centre, and the hub of radius
      // 7 in the same colour merges with them, so only their outer ends read as teeth.
      const float a = n * 0.785f;
      c.fillCapsule({16, 16}, {16 + std::cos(a) * 11, 16 + std::sin(a) * 11}, 2.5f, Paint::of(rgb(160, 165, 180)));
    }
    c.fillCircle({16, 16}, 7, Paint::of(rgb(160, 165, 180)));
    // The middle of the gear is a dark disc painted on top, not a transparent hole.
    c.fillCircle({16, 16}, 3, Paint::of(rgb(60, 60, 70)));
  };
  d["scroll"] = [](PixelCanvas& c) { c.fillRect(8, 7, 16, 18, rgb(235, 220, 180)); c.fillCapsule({6, 6}, {26, 6}, 2.5f, Paint::of(rgb(150, 90, 50))); c.fillCapsule({6, 26}, {26, 26}, 2.5f, Paint::of(rgb(150, 90, 50))); };
  d["sword"] = [](PixelCanvas& c) { swordIcon(c, kTierSteel[0], rgb(100, 80, 60)); };
  d["shield"] = [](PixelCanvas& c) { c.fillPolygon({{5, 6}, {27, 6}, {25, 18}, {16, 28}, {7, 18}}, Paint::of(rgb(110, 130, 170))); };
  // The weather beside the HUD's date, one per weather code.
  d["weathersun"] = [](PixelCanvas& c) {
    for (int n = 0; n < 8; ++n) {
      // Eight rays at eighth-turn steps run from radius 9 to 14, narrowing outward. They begin
      // beyond the sun's own radius of 7.5.
      const float a = n * 0.785f;
      c.fillTaper({16 + std::cos(a) * 9, 16 + std::sin(a) * 9}, {16 + std::cos(a) * 14, 16 + std::sin(a) * 14}, 1.8f, 1.0f, Paint::of(rgb(250, 200, 60)));
    }
    c.fillCircle({16, 16}, 7.5f, Paint::of(rgb(252, 214, 80), 0.3f));
  };
  d["weathercloud"] = [](PixelCanvas& c) { cloud(c, rgb(205, 210, 225)); };
  d["weatherrain"] = [](PixelCanvas& c) {
    cloud(c, rgb(150, 160, 180));
    // Each drop starts at the cloud's underside, y 23, and slants 2 pixels to the left on its way
    // down to y 29.
    for (const float x : {10.0f, 16.0f, 22.0f}) c.fillTaper({x, 23}, {x - 2, 29}, 1.2f, 0.8f, Paint::of(rgb(90, 150, 230)));
  };
  d["weathernight"] = [](PixelCanvas& c) {
    c.fillCircle({16, 16}, 11, Paint::of(rgb(235, 230, 190), 0.25f));
    // Cuts the full disc to a crescent by clearing pixels within 9.5 of (21, 12). The centre (16,
    // 16) is about 6.4 away and goes; (12, 20) is about 12 away and stays. The loop bounds assume
    // the 32 pixel canvas that registerFolder asks for.
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        if (std::hypot(x - 21.0f, y - 12.0f) < 9.5f) c.set(x, y, Color::clear());
  };
  d["weatherrandom"] = [](PixelCanvas& c) {
    // The sun has to be drawn before the cloud, which then hides its lower part.
    c.fillCircle({12, 12}, 7, Paint::of(rgb(252, 214, 80), 0.3f));
    cloud(c, rgb(190, 196, 212));
  };
  d["joystick"] = [](PixelCanvas& c) { c.fillCircle({16, 16}, 14, Paint::of(Color(0.2f, 0.22f, 0.3f, 0.5f), 0.1f)); };
  d["joystickknob"] = [](PixelCanvas& c) { c.fillCircle({16, 16}, 8, Paint::of(Color(0.8f, 0.82f, 0.9f, 0.8f), 0.3f)); };
  return d;
}

std::map<std::string, Draw> iconDrawings() {
  std::map<std::string, Draw> d;
  // The bound must match the length of the tier tables. The lambdas capture `t` by value because
  // they run after this loop has ended; a reference would dangle.
  for (int t = 0; t < 5; ++t) {
    d["sword" + std::to_string(t)] = [t](PixelCanvas& c) { swordIcon(c, kTierSteel[t], kTierTrim[t]); };
    d["armor" + std::to_string(t)] = [t](PixelCanvas& c) { robe(c, kTierCloth[t], kTierTrim[t]); };
    // Pants and boots use the robe's cloth colour darkened to 0.75 and 0.6, so recolouring a
    // tier's cloth changes all three together.
    d["pants" + std::to_string(t)] = [t](PixelCanvas& c) { pants(c, scaled(kTierCloth[t], 0.75f)); };
    d["bracers" + std::to_string(t)] = [t](PixelCanvas& c) { bracersIcon(c, kTierSteel[t], kTierTrim[t]); };
    d["boots" + std::to_string(t)] = [t](PixelCanvas& c) { bootIcon(c, scaled(kTierCloth[t], 0.6f), kTierTrim[t]); };
    // Here the trim makes the band and the steel colour makes the stone, the reverse of the
    // bracers, whose body is steel with trim on it.
    d["ring" + std::to_string(t)] = [t](PixelCanvas& c) { ringIcon(c, kTierTrim[t], kTierSteel[t]); };
  }
  d["pill_red"] = [](PixelCanvas& c) { pill(c, rgb(220, 60, 60)); };
  d["pill_blue"] = [](PixelCanvas& c) { pill(c, rgb(70, 120, 230)); };
  d["pill_green"] = [](PixelCanvas& c) { pill(c, rgb(80, 200, 100)); };
  d["pill_gold"] = [](PixelCanvas& c) { pill(c, rgb(240, 200, 60)); };
  d["pill_purple"] = [](PixelCanvas& c) { pill(c, rgb(170, 80, 210)); };
  d["herb"] = [](PixelCanvas& c) {
    c.fillTaper({16, 29}, {16, 10}, 1.2f, 0.8f, Paint::of(rgb(70, 140, 60)));
    c.fillEllipse({11, 14}, {5, 2.5f}, Paint::of(rgb(90, 180, 80)));
    c.fillEllipse({21, 11}, {5, 2.5f}, Paint::of(rgb(90, 180, 80)));
    c.fillEllipse({12, 21}, {4, 2}, Paint::of(rgb(90, 180, 80)));
  };
  d["lingzhi"] = [](PixelCanvas& c) { c.fillTaper({16, 28}, {16, 16}, 2, 1.5f, Paint::of(rgb(200, 170, 120))); c.fillEllipse({16, 13}, {11, 6}, Paint::of(rgb(170, 60, 40), 0.3f)); };
  d["ore"] = [](PixelCanvas& c) { c.fillPolygon({{6, 22}, {10, 10}, {20, 6}, {27, 14}, {25, 25}, {13, 28}}, Paint::of(rgb(120, 110, 110))); gem(c, {18, 16}, 5, rgb(230, 120, 60)); };
  d["spiritstone"] = [](PixelCanvas& c) { gem(c, {16, 16}, 12, rgb(90, 200, 230)); };
  d["bun"] = [](PixelCanvas& c) { c.fillEllipse({16, 19}, {11, 8}, Paint::of(rgb(245, 235, 215), 0.2f)); c.line({12, 13}, {16, 17}, rgb(200, 180, 150)); c.line({20, 13}, {16, 17}, rgb(200, 180, 150)); };
  d["meat"] = [](PixelCanvas& c) { c.fillEllipse({14, 15}, {9, 7}, Paint::of(rgb(190, 90, 60))); c.fillTaper({20, 20}, {27, 27}, 2, 2, Paint::of(rgb(240, 235, 220))); };
  d["skillbook"] = [](PixelCanvas& c) { c.fillRect(7, 5, 18, 23, rgb(60, 90, 160)); c.fillRect(10, 9, 12, 5, rgb(235, 220, 180)); c.fillRect(7, 5, 3, 23, rgb(40, 60, 110)); };
  d["petnet"] = [](PixelCanvas& c) {
    c.fillCircle({16, 14}, 10, Paint::of(Color(0.85f, 0.8f, 0.6f, 0.5f)));
    // Both sets of cords sit at 7, 11, 15, 19 and 23, four pixels apart, and are drawn over the
    // half-transparent disc so the mesh stays visible.
    for (int n = 0; n < 5; ++n) { c.line({7.0f + n * 4, 6}, {7.0f + n * 4, 22}, rgb(150, 120, 70)); c.line({6, 7.0f + n * 4}, {26, 7.0f + n * 4}, rgb(150, 120, 70)); }
    c.fillTaper({16, 24}, {16, 30}, 1.5f, 1.5f, Paint::of(rgb(120, 80, 50)));
  };
  d["key"] = [](PixelCanvas& c) { c.fillCircle({10, 10}, 5, Paint::of(rgb(230, 190, 70))); c.fillTaper({13, 13}, {26, 26}, 1.6f, 1.6f, Paint::of(rgb(230, 190, 70))); c.fillRect(21, 22, 3, 5, rgb(230, 190, 70)); };
  // The ellipse overlaps the top of the box and its upper half forms the domed lid. The gold band
  // and then the clasp follow, so that the lid does not cover them.
  d["chest"] = [](PixelCanvas& c) { c.fillRect(5, 12, 22, 15, rgb(150, 90, 50)); c.fillEllipse({16, 12}, {11, 5}, Paint::of(rgb(170, 105, 60))); c.fillRect(5, 16, 22, 2, rgb(220, 180, 70)); c.fillRect(14, 15, 4, 5, rgb(240, 210, 90)); };
  return d;
}

std::map<std::string, Draw> buffDrawings() {
  std::map<std::string, Draw> d;
  d["burn"] = [](PixelCanvas& c) { flame(c, rgb(240, 110, 40), rgb(255, 220, 90)); };
  d["freeze"] = [](PixelCanvas& c) {
    for (int n = 0; n < 3; ++n) {
      // 1.047 is about a sixth of a turn. Each bar passes through the centre and out both sides,
      // so three of them make the six arms of a snowflake.
      const float a = n * 1.047f;
      c.fillCapsule({16 - std::cos(a) * 12, 16 - std::sin(a) * 12}, {16 + std::cos(a) * 12, 16 + std::sin(a) * 12}, 1.8f, Paint::of(rgb(150, 220, 255)));
    }
  };
  // A drop made of a round base and a triangle for its point, in one colour so the seam does not
  // show. "bleed" is built the same way.
  d["poison"] = [](PixelCanvas& c) { c.fillCircle({16, 19}, 9, Paint::of(rgb(120, 200, 70))); c.fillPolygon({{16, 3}, {22, 14}, {10, 14}}, Paint::of(rgb(120, 200, 70))); };
  d["slow"] = [](PixelCanvas& c) { c.fillCircle({16, 16}, 11, Paint::of(rgb(150, 150, 200))); c.fillTaper({16, 16}, {16, 8}, 1.5f, 1.2f, Paint::of(rgb(40, 40, 60))); c.fillTaper({16, 16}, {22, 18}, 1.5f, 1.2f, Paint::of(rgb(40, 40, 60))); };
  d["stun"] = [](PixelCanvas& c) {
    c.fillPolygon({{16, 3}, {19, 12}, {28, 13}, {21, 18}, {23, 27}, {16, 22}, {9, 27}, {11, 18}, {4, 13}, {13, 12}}, Paint::of(rgb(250, 220, 80)));
  };
  d["thunder"] = [](PixelCanvas& c) { c.fillPolygon({{18, 2}, {8, 18}, {15, 18}, {12, 30}, {25, 12}, {17, 12}}, Paint::of(rgb(240, 230, 110), 0.3f)); };
  d["bleed"] = [](PixelCanvas& c) { c.fillCircle({16, 20}, 7, Paint::of(rgb(200, 30, 40))); c.fillPolygon({{16, 5}, {22, 17}, {10, 17}}, Paint::of(rgb(200, 30, 40))); };
  // This and "debuff" reuse the outlines of the interface's "arrowup" and "arrowdown" in other
  // colours. The points are written out again, so a change to one pair does not reach the other.
  d["buff"] = [](PixelCanvas& c) { c.fillPolygon({{16, 4}, {27, 17}, {20, 17}, {20, 28}, {12, 28}, {12, 17}, {5, 17}}, Paint::of(rgb(250, 200, 70))); };
  d["debuff"] = [](PixelCanvas& c) { c.fillPolygon({{16, 28}, {27, 15}, {20, 15}, {20, 4}, {12, 4}, {12, 15}, {5, 15}}, Paint::of(rgb(160, 80, 200))); };
  d["heal"] = [](PixelCanvas& c) { c.fillRect(12, 5, 8, 22, rgb(90, 210, 110)); c.fillRect(5, 12, 22, 8, rgb(90, 210, 110)); };
  return d;
}

// A round badge framed by the kind (basic steel, active crimson, passive
// jade) holding the element's sign.
void skillBadge(PixelCanvas& c, const std::string& element, const std::string& kind) {
  // Only "basic" and "active" are tested; another value gets the jade frame of passive skills.
  const Color frame = kind == "basic" ? rgb(170, 175, 190) : kind == "active" ? rgb(200, 60, 50) : rgb(70, 170, 120);
  c.fillCircle({16, 16}, 14, Paint::of(frame, 0.3f));
  // The dark disc of radius 11 leaves 3 pixels of the frame showing as a ring, and gives the sign
  // a ground to stand out from. It must come before the sign.
  c.fillCircle({16, 16}, 11, Paint::of(rgb(36, 32, 44), 0.15f));
  if (element == "fire") {
    flame(c, rgb(240, 110, 40), rgb(255, 220, 90));
  } else if (element == "ice") {
    for (int n = 0; n < 3; ++n) {
      const float a = n * 1.047f;
      // The snowflake of "freeze" with shorter arms: 9 plus a radius of 1.5 reaches 10.5, which
      // keeps it inside the dark disc of radius 11.
      c.fillCapsule({16 - std::cos(a) * 9, 16 - std::sin(a) * 9}, {16 + std::cos(a) * 9, 16 + std::sin(a) * 9}, 1.5f,
                    Paint::of(rgb(150, 220, 255)));
    }
  } else if (element == "thunder") {
    c.fillPolygon({{18, 5}, {10, 17}, {15, 17}, {13, 27}, {23, 13}, {17, 13}}, Paint::of(rgb(240, 230, 110), 0.3f));
  } else if (element == "sword") {
    c.fillPolygon({{9, 24}, {22, 9}, {24, 7}, {23, 10}, {10, 25}}, Paint::of(rgb(210, 220, 235), 0.4f));
    c.fillTaper({8, 19}, {14, 25}, 1.1f, 1.1f, Paint::of(rgb(210, 170, 70)));
  } else {
    // The plain orb serves "none" and also an element name that matches no branch above, so a
    // misspelt element still gives a usable badge.
    c.fillCircle({16, 16}, 5, Paint::of(rgb(240, 240, 230), 0.3f));
    c.fillCircle({16, 16}, 8, Paint::of(Color(0.9f, 0.9f, 0.85f, 0.35f)));
  }
  // Passive skills carry a small ring, basic attacks a bar, so the kind reads at a glance.
  if (kind == "passive") c.fillCircle({25, 25}, 3, Paint::of(rgb(110, 220, 160)));
  if (kind == "basic") c.fillRect(7, 25, 18, 2, rgb(200, 205, 215));
}

std::map<std::string, Draw> skillDrawings() {
  std::map<std::string, Draw> d;
  // Each element is paired with each kind, giving 15 badges with keys such as "fire_active". A new
  // element needs an entry here and a branch in skillBadge, or it shows the plain orb.
  for (const char* element : {"none", "fire", "ice", "thunder", "sword"})
    for (const char* kind : {"basic", "active", "passive"})
      d[std::string(element) + "_" + kind] = [e = std::string(element), k = std::string(kind)](PixelCanvas& c) {
        skillBadge(c, e, k);
      };
  return d;
}

// Reads the keys without running a drawing. They come out in the map's sorted order, not the order
// in which the drawings were assigned.
std::vector<std::string> keysOf(const std::map<std::string, Draw>& drawings) {
  std::vector<std::string> out;
  for (const auto& [name, draw] : drawings) out.push_back(name);
  return out;
}

// Draws nothing itself: each generator paints its one-sprite sheet when it is called. It holds its
// own copy of the name and drawing, because registerIcons passes temporary maps that are gone by
// then.
void registerFolder(SpriteLibrary& sprites, const std::string& folder, const std::map<std::string, Draw>& drawings) {
  for (const auto& [name, draw] : drawings)
    sprites.addGenerator("MAINSPRITESHEET/Official/" + folder + "/" + name,
                         [name = name, draw = draw] { return SpriteSheet{paint(name, 32, draw)}; });
}

// Nine-slice panels, buttons and slot frames: an inked outline, an edge of
// two pixels and a border of 6 that stays sharp, the corners cut. A panel's
// middle is `fill`, lit a little in its top third; a frame has none, so the
// icon under it shows.
SpritePtr ninePanel(const std::string& name, std::optional<Color> fill, Color edge) {
  // With a border of 6 on each side, 12 of the 24 pixels are left in the middle to stretch.
  constexpr int kSize = 24;
  std::vector<std::uint32_t> pixels(kSize * kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // The distance in pixels to the nearest side. It picks the layer: 0 is ink, 1 and 2 are
      // edge, 3 and more the middle. Pixel (1, 10) gives 1 and is edge; (10, 3) gives 3 and is
      // middle.
      const int d = std::min(std::min(x, y), std::min(kSize - 1 - x, kSize - 1 - y));
      // True in the 2 by 2 square at each corner, where x and y are both 0, 1, 22 or 23.
      const bool corner = (x < 2 || x > kSize - 3) && (y < 2 || y > kSize - 3);
      Color c = d == 0 ? kInk : d < 3 ? edge : fill.value_or(Color::clear());
      // Comes after the layer is chosen so that it overrides ink and edge alike.
      if (corner) c = Color::clear();
      // Lightens rows 3 to 7 of the middle. The test on `fill` matters for frames: mixing white
      // into their clear middle could leave a faint haze over the icon beneath.
      if (fill && d >= 3 && y < kSize / 3) c = mixColor(c, Color::white(), 0.08f);
      pixels[static_cast<size_t>(y * kSize + x)] = packRgba(c);
    }
  // Goes straight to wholeSprite and not through paint, as the ink ring is already part of the
  // pixels.
  return wholeSprite(name, kSize, kSize, std::move(pixels), 32.0f, 6);
}

}  // namespace

const std::vector<std::string>& uiSpriteNames() {
  // Built once, on the first call, and kept until the program ends, so callers may hold on to the
  // reference.
  static const std::vector<std::string> names = [] {
    auto n = keysOf(uiDrawings());
    // These seven come from ninePanel and have no entry in uiDrawings, so they are added by hand.
    // A new panel must be named here and registered in registerIcons under the same name. They
    // follow the sorted keys, so the whole list is not alphabetical.
    for (const char* extra : {"panel", "button", "buttondark", "bar", "barback", "slotframe", "slotframelit"}) n.push_back(extra);
    return n;
  }();
  return names;
}
const std::vector<std::string>& iconNames() {
  // Taken from the same map that registerIcons registers, so a new item icon appears in both
  // without further work. The skill and buff lists work the same way.
  static const std::vector<std::string> names = keysOf(iconDrawings());
  return names;
}
const std::vector<std::string>& skillIconNames() {
  static const std::vector<std::string> names = keysOf(skillDrawings());
  return names;
}
const std::vector<std::string>& buffIconNames() {
  static const std::vector<std::string> names = keysOf(buffDrawings());
  return names;
}

void registerIcons(SpriteLibrary& sprites) {
  registerFolder(sprites, "UI", uiDrawings());
  registerFolder(sprites, "Icons", iconDrawings());
  registerFolder(sprites, "Buff", buffDrawings());
  registerFolder(sprites, "Skill", skillDrawings());
  // Must equal the prefix that registerFolder builds for "UI", so that the panels sit beside the
  // drawn interface sprites.
  const std::string ui = "MAINSPRITESHEET/Official/UI/";
  sprites.addGenerator(ui + "panel", [] { return SpriteSheet{ninePanel("panel", rgb(46, 40, 52), rgb(150, 120, 80))}; });
  sprites.addGenerator(ui + "button", [] { return SpriteSheet{ninePanel("button", rgb(170, 60, 50), rgb(230, 190, 90))}; });
  sprites.addGenerator(ui + "buttondark", [] { return SpriteSheet{ninePanel("buttondark", rgb(60, 62, 80), rgb(140, 140, 160))}; });
  sprites.addGenerator(ui + "bar", [] { return SpriteSheet{ninePanel("bar", rgb(230, 230, 230), rgb(200, 200, 200))}; });
  sprites.addGenerator(ui + "barback", [] { return SpriteSheet{ninePanel("barback", rgb(30, 28, 34), rgb(70, 66, 80))}; });
  // Passing no fill leaves the middle transparent. The lit frame below has the same shape and
  // differs only in its brighter edge, so one can replace the other without shifting the slot.
  sprites.addGenerator(ui + "slotframe", [] { return SpriteSheet{ninePanel("slotframe", std::nullopt, rgb(150, 130, 96))}; });
  sprites.addGenerator(ui + "slotframelit", [] { return SpriteSheet{ninePanel("slotframelit", std::nullopt, rgb(255, 236, 150))}; });
}

}  // namespace art::ProceduralArt
