// The world's props, drawn by code in the characters' manner (shaded shapes,
// an inked outline), 16 pixels to a world unit and standing on their bottom
// edge: town houses and a shop, gates, pillars, lanterns, fences, trees of
// every region, rocks, reeds, banners, braziers and the exit signpost. The
// title menu's and the loading screen's picture is a town street made of
// the same pieces.

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>

#include "art/WorldArt.h"
#include "art/CanvasSprite.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/SpriteLibrary.h"

namespace art::WorldArt {
using namespace engine;
void registerTiles(SpriteLibrary& sprites);

namespace {

// At this scale the 112 by 96 house comes out 7 units wide and 6 tall.
constexpr float kPropPpu = 16.0f;
// Serves both as the outline drawn by drawProp and as the dark end of most shading mixes, so
// changing it shifts the shadows inside the props too.
const Color kInk{0.08f, 0.06f, 0.1f, 1.0f};

// Takes plain ints so the palettes read easily. Each channel must lie in 0 to 255: the cast wraps,
// so 256 would turn into 0.
Color rgb(int r, int g, int b, int a = 255) {
  return Color::fromBytes(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b),
                          static_cast<std::uint8_t>(a));
}

// A drawing recipe: draw receives a fresh canvas of exactly this size and usually reads width and
// height back from it, so one function can serve several sizes.
struct Prop {
  int width;
  int height;
  std::function<void(PixelCanvas&)> draw;
};

// Tiled roof over [x0, x1] from its eave line down to `eave`, its ridge at
// `ridge`, the eave tips curling up.
void roof(PixelCanvas& c, float x0, float x1, float ridge, float eave, Color tiles) {
  // Half the roof's height, which sets the slope of the sides. Rows grow downward, so eave must be
  // the larger number. The 112 by 96 house has ridge 16 and eave 46, giving an inset of 15 and a
  // ridge from x 19 to 93.
  const float inset = (eave - ridge) * 0.5f;
  c.fillPolygon({{x0, eave}, {x1, eave}, {x1 - inset, ridge}, {x0 + inset, ridge}}, Paint::of(tiles, 0.25f));
  const Color dark = mixColor(tiles, kInk, 0.45f);
  // Courses of tiles, each cut to the slanted sides: t runs from 0 at the ridge to 1 at the eave.
  // On that house, row 31 gives t = 0.5 and a line from x 11.5 to 100.5.
  for (float y = ridge + 3; y < eave - 1; y += 4) {
    const float t = (y - ridge) / (eave - ridge);
    const float a = x0 + inset * (1.0f - t), b = x1 - inset * (1.0f - t);
    c.fillRect(a, y, b - a, 1, dark);
  }
  // The upright seams stay within the ridge's width, where the roof is full height, so none pokes
  // out past the slanted sides.
  for (float x = x0 + inset + 4; x < x1 - inset - 2; x += 6) c.fillRect(x, ridge + 1, 1, eave - ridge - 2, mixColor(tiles, kInk, 0.25f));
  // The eave tips and the ridge with curled ends.
  c.fillPolygon({{x0 - 4, eave - 7}, {x0 + 6, eave - 1}, {x0 + 2, eave + 1}}, Paint::of(tiles));
  c.fillPolygon({{x1 + 4, eave - 7}, {x1 - 6, eave - 1}, {x1 - 2, eave + 1}}, Paint::of(tiles));
  // The ridge beam overhangs the ridge by 2 pixels at each end, and the end knobs reach about 6
  // pixels above `ridge`, so callers must leave that much room at the top.
  c.fillRect(x0 + inset - 2, ridge - 3, x1 - x0 - 2 * inset + 4, 4, mixColor(tiles, kInk, 0.2f));
  c.fillCircle({x0 + inset - 3, ridge - 4}, 2.5f, Paint::of(tiles));
  c.fillCircle({x1 - inset + 3, ridge - 4}, 2.5f, Paint::of(tiles));
}

// x, y, w and h describe the glowing pane; the frame lies one pixel outside it. The bars go on
// last, every 4 pixels: an 18 by 13 window gets four upright and three level ones.
void lattice(PixelCanvas& c, float x, float y, float w, float h, Color frame) {
  c.fillRect(x - 1, y - 1, w + 2, h + 2, frame);
  c.fillRect(x, y, w, h, rgb(250, 206, 120));
  c.fillRect(x, y, w, 2, rgb(255, 236, 170));
  for (float lx = x + 3; lx < x + w; lx += 4) c.fillRect(lx, y, 1, h, frame);
  for (float ly = y + 3; ly < y + h; ly += 4) c.fillRect(x, ly, w, 1, frame);
}

void stoneBase(PixelCanvas& c, float x, float y, float w, float h) {
  c.fillRect(x, y, w, h, rgb(140, 136, 132));
  for (float ly = y + 4; ly < y + h; ly += 5) c.fillRect(x, ly, w, 1, rgb(96, 92, 96));
  for (float lx = x + 7; lx < x + w; lx += 12) c.fillRect(lx, y, 1, h, rgb(96, 92, 96));
  // The light top edge comes last so that it covers the upper ends of the upright joints.
  c.fillRect(x, y, w, 1, rgb(186, 182, 176));
}

// Everything but the ridge is measured up from the bottom edge, so all houses share one ground
// floor and extra canvas height only deepens the roof: 30 pixels at height 96, 22 at height 88.
void house(PixelCanvas& c, Color tiles, Color plaster, bool shop) {
  const int w = c.width(), h = c.height();
  const Color wood = rgb(96, 60, 42);
  stoneBase(c, 6, h - 12, w - 12, 12);
  // The wall ends at h - 12, exactly where the stone base begins.
  c.fillRect(10, h - 52, w - 20, 40, plaster);
  c.fillRect(10, h - 52, w - 20, 3, mixColor(plaster, kInk, 0.3f));
  // Corner posts and a middle one, at x 10, 54 and 98 on a canvas 112 wide. The door or counter
  // drawn later covers the foot of the middle post.
  for (int x : {10, w / 2 - 2, w - 14}) c.fillRect(x, h - 52, 4, 40, wood);
  c.fillRect(10, h - 30, w - 20, 2, wood);
  lattice(c, 20, h - 44, 18, 13, wood);
  lattice(c, w - 38, h - 44, 18, 13, wood);
  // The door, or the shop's open counter under its awning.
  if (shop) {
    c.fillRect(w / 2 - 14, h - 28, 28, 16, rgb(70, 44, 34));
    c.fillRect(w / 2 - 16, h - 18, 32, 6, rgb(150, 100, 60));
    // Eight stripes of 5 pixels make an awning 40 wide, centred on w / 2. Changing the count or
    // the stripe width means moving the starting offset of 20 as well.
    for (int k = 0; k < 8; ++k)
      c.fillRect(w / 2 - 20 + k * 5, h - 34, 5, 7, k % 2 ? rgb(236, 220, 190) : rgb(196, 58, 48));
  } else {
    c.fillRect(w / 2 - 8, h - 30, 16, 18, rgb(130, 54, 42));
    c.fillRect(w / 2 - 1, h - 30, 2, 18, rgb(80, 34, 28));
    c.fillRect(w / 2 + 3, h - 22, 2, 2, rgb(230, 190, 80));
  }
  // Must follow the walls, since the eave at h - 50 hides their top edge at h - 52. The 4 pixel
  // margins let the eave tips reach just to the canvas sides. The shop's sign lies over the roof,
  // so it has to be drawn afterwards.
  roof(c, 4, static_cast<float>(w - 4), 16, static_cast<float>(h - 50), tiles);
  if (shop) {
    // The hanging sign board under the eave.
    c.fillRect(w / 2 - 12, h - 64, 24, 10, rgb(60, 40, 30));
    c.fillRect(w / 2 - 10, h - 62, 20, 6, rgb(220, 180, 80));
    c.fillRect(w / 2 - 6, h - 60, 12, 2, rgb(120, 60, 30));
  }
}

void gate(PixelCanvas& c, Color beam, Color tiles) {
  const int w = c.width(), h = c.height();
  // The left edges of two posts 10 pixels wide. On a canvas 96 wide they cover 12 to 22 and 74 to
  // 84, leaving equal margins.
  for (int x : {12, w - 22}) {
    c.fillRect(x - 2, h - 8, 14, 8, rgb(130, 126, 122));
    c.fillRect(static_cast<float>(x), 30, 10, static_cast<float>(h - 38), beam);
    // A light left edge and a dark right one make the flat post look round, lit from the left.
    c.fillRect(static_cast<float>(x), 30, 3, static_cast<float>(h - 38), mixColor(beam, Color::white(), 0.25f));
    c.fillRect(static_cast<float>(x + 8), 30, 2, static_cast<float>(h - 38), mixColor(beam, kInk, 0.35f));
  }
  c.fillRect(4, 32, static_cast<float>(w - 8), 8, beam);
  c.fillRect(4, 32, static_cast<float>(w - 8), 2, mixColor(beam, Color::white(), 0.25f));
  c.fillRect(10, 48, static_cast<float>(w - 20), 5, mixColor(beam, kInk, 0.15f));
  // The name plaque between the beams.
  c.fillRect(w / 2.0f - 10, 38, 20, 12, rgb(40, 30, 36));
  // The plaque spans rows 38 to 50 and overlaps both beams, so it is drawn after them.
  c.fillRect(w / 2.0f - 8, 40, 16, 8, rgb(226, 186, 84));
  // The eave at row 32 rests on the top of the upper beam.
  roof(c, 2, static_cast<float>(w - 2), 12, 32, tiles);
}

void pillar(PixelCanvas& c) {
  const int w = c.width(), h = c.height();
  c.fillRect(1, h - 6, w - 2, 6, rgb(120, 116, 114));
  c.fillRect(4, 8, w - 8, h - 14, rgb(176, 170, 160));
  c.fillRect(4, 8, 3, h - 14, rgb(210, 206, 196));
  c.fillRect(w - 8, 8, 3, h - 14, rgb(132, 126, 122));
  // The cap overlaps the shaft by one row, and the red strip overlaps the cap by one, so no gap
  // can show between them.
  c.fillRect(1, 2, w - 2, 7, rgb(120, 116, 114));
  c.fillRect(2, 0, w - 4, 3, rgb(150, 60, 50));
}

// The pole stands left of centre to leave room for the lantern on its arm, so the sprite's
// bottom-centre pivot falls just to the right of the pole's foot.
void lantern(PixelCanvas& c) {
  const int h = c.height();
  c.fillRect(3, 6, 2, h - 6, rgb(80, 56, 44));
  c.fillRect(3, 6, 10, 2, rgb(80, 56, 44));
  c.fillRect(11, 8, 1, 4, rgb(60, 40, 30));
  c.fillEllipse({11.5f, 17}, {4, 5.5f}, Paint::of(rgb(226, 64, 48), 0.35f));
  c.fillRect(9, 16, 5, 3, rgb(255, 214, 120));
  c.fillRect(9, 11, 5, 1, rgb(60, 40, 30));
  c.fillRect(9, 22, 5, 1, rgb(60, 40, 30));
  c.fillRect(1, h - 3, 6, 3, rgb(110, 106, 104));
}

void fence(PixelCanvas& c) {
  const int w = c.width(), h = c.height();
  const Color wood = rgb(150, 104, 66);
  c.fillRect(0, 5, w, 3, wood);
  c.fillRect(0, 12, w, 3, wood);
  // Posts fall at x 2, 14, 26 and 38 on a 48 pixel panel. As 48 is a multiple of 12, panels set
  // side by side keep the same spacing.
  for (int x = 2; x < w; x += 12) {
    c.fillRect(static_cast<float>(x), 1, 4, static_cast<float>(h - 1), mixColor(wood, kInk, 0.15f));
    c.fillRect(static_cast<float>(x), 1, 1, static_cast<float>(h - 1), mixColor(wood, Color::white(), 0.25f));
  }
}

void bamboo(PixelCanvas& c) {
  const int h = c.height();
  const Color stalk = rgb(120, 180, 86), leaf = rgb(76, 150, 70);
  for (int k = 0; k < 4; ++k) {
    const float x = 8.0f + k * 10.0f;
    // Scatters the stalk heights without random numbers, so the picture is the same each time: the
    // tops fall at rows 6, 17, 28 and 13.
    const float top = 6.0f + (k * 37) % 26;
    c.fillRect(x, top, 4, h - top, stalk);
    c.fillRect(x, top, 1, h - top, mixColor(stalk, Color::white(), 0.3f));
    for (float y = top + 12; y < h; y += 14) c.fillRect(x - 1, y, 6, 2, mixColor(stalk, kInk, 0.35f));
    // Leaves grow in pairs and stop short of the ground, leaving the lower stalks bare. A
    // right-hand leaf reaches past the next stalk, which is drawn later and so stands in front of
    // it.
    for (float y = top; y < h - 30; y += 22) {
      c.fillPolygon({{x + 4, y + 4}, {x + 16, y}, {x + 5, y + 7}}, Paint::of(leaf));
      c.fillPolygon({{x, y + 10}, {x - 11, y + 7}, {x, y + 13}}, Paint::of(leaf));
    }
  }
}

// Sizes are mostly shares of the canvas, so the same tree fits other dimensions. Trunk and
// branches come first because the crown has to hide their upper ends.
void broadTree(PixelCanvas& c, Color leaves, Color bark, bool willow) {
  const int w = c.width(), h = c.height();
  const float cx = w / 2.0f;
  c.fillTaper({cx, static_cast<float>(h - 1)}, {cx, h * 0.45f}, 6, 3.5f, Paint::of(bark));
  c.fillTaper({cx, h * 0.62f}, {cx + w * 0.22f, h * 0.42f}, 3, 1.5f, Paint::of(bark));
  c.fillTaper({cx, h * 0.68f}, {cx - w * 0.24f, h * 0.48f}, 3, 1.5f, Paint::of(bark));
  // Each row holds a centre x as a share of the width, a centre y as a share of the height, and a
  // radius as a share of the width. On a 96 by 112 canvas the first puff sits at (48, 33.6) with
  // radius about 21.
  const float puffs[][3] = {{0.5f, 0.3f, 0.22f}, {0.28f, 0.4f, 0.17f}, {0.72f, 0.38f, 0.18f}, {0.4f, 0.18f, 0.15f},
                            {0.62f, 0.2f, 0.15f}, {0.5f, 0.45f, 0.16f}};
  for (const auto& p : puffs) c.fillCircle({w * p[0], h * p[1]}, w * p[2], Paint::of(leaves, 0.3f));
  if (willow) {
    // Hanging strands down the crown's sides.
    for (float x = w * 0.14f; x < w * 0.88f; x += 4) {
      // The sine varies the strands between 0.1 and 0.4 of the height, or 12 to 48 pixels on a
      // canvas 120 tall, so the hem looks uneven.
      const float len = h * (0.25f + 0.15f * std::sin(x * 0.7f));
      c.fillRect(x, h * 0.38f, 2, len, mixColor(leaves, Color::white(), 0.15f));
    }
  } else {
    // Ten bright specks step evenly across the crown while k * 7 % 9 shuffles their rows: 0, 7, 5,
    // 3, 1, 8, 6, 4, 2, then 0 again.
    for (int k = 0; k < 10; ++k)
      c.set(static_cast<int>(w * (0.2f + 0.06f * k)), static_cast<int>(h * (0.2f + 0.025f * (k * 7 % 9))),
            mixColor(leaves, Color::white(), 0.45f));
  }
}

void pine(PixelCanvas& c, bool snowy) {
  const int w = c.width(), h = c.height();
  const float cx = w / 2.0f;
  c.fillRect(cx - 3, h - 22.0f, 6, 22, rgb(96, 64, 46));
  const Color needles = snowy ? rgb(52, 96, 78) : rgb(46, 112, 66);
  // Tiers go from the top down, each over the skirt of the one above. At height 112 they start
  // 20.5 pixels apart and are about 27 tall, so they overlap by nearly 7. The half-width grows
  // from 10 to w / 2 - 2, and the lowest tier covers the trunk's top.
  for (int k = 0; k < 4; ++k) {
    const float top = 4.0f + k * (h - 30) / 4.0f;
    const float half = 10.0f + k * (w / 2.0f - 12.0f) / 3.0f;
    const float base = top + (h - 30) / 3.0f;
    c.fillPolygon({{cx, top}, {cx + half, base}, {cx - half, base}}, Paint::of(needles, 0.3f));
    // The snow reaches 45% of the way down but spreads to half the tier's width, so it juts
    // slightly past the needles. It ends above the next tier's tip, so that tier does not cover
    // it.
    if (snowy) c.fillPolygon({{cx, top}, {cx + half * 0.5f, top + (base - top) * 0.45f}, {cx - half * 0.5f, top + (base - top) * 0.45f}},
                             Paint::of(rgb(236, 244, 252), 0.1f));
  }
}

void deadTree(PixelCanvas& c) {
  const int w = c.width(), h = c.height();
  const float cx = w / 2.0f;
  const Paint bark = Paint::of(rgb(84, 72, 76));
  c.fillTaper({cx, static_cast<float>(h - 1)}, {cx + 2, h * 0.25f}, 5, 2, bark);
  c.fillTaper({cx + 1, h * 0.55f}, {w * 0.85f, h * 0.3f}, 2.5f, 1, bark);
  c.fillTaper({cx, h * 0.65f}, {w * 0.15f, h * 0.35f}, 2.5f, 1, bark);
  c.fillTaper({cx + 2, h * 0.35f}, {w * 0.7f, h * 0.08f}, 2, 1, bark);
  // This twig forks from the left limb, which passes close to its starting point; moving that limb
  // would leave the twig floating.
  c.fillTaper({w * 0.3f, h * 0.45f}, {w * 0.2f, h * 0.15f}, 1.5f, 0.8f, bark);
}

void rock(PixelCanvas& c, Color stone) {
  const int w = c.width(), h = c.height();
  // Both ellipses reach a little below the canvas, so the rock is cut flat where it meets the
  // ground.
  c.fillEllipse({w * 0.42f, h * 0.62f}, {w * 0.38f, h * 0.45f}, Paint::of(stone, 0.3f));
  c.fillEllipse({w * 0.68f, h * 0.72f}, {w * 0.28f, h * 0.33f}, Paint::of(mixColor(stone, kInk, 0.1f), 0.3f));
  c.fillRect(0, h - 2.0f, static_cast<float>(w), 2, mixColor(stone, kInk, 0.3f));
}

void reeds(PixelCanvas& c) {
  const int w = c.width(), h = c.height();
  for (int k = 0; k < 7; ++k) {
    const float x = 3.0f + k * (w - 6) / 6.0f;
    // Gives uneven tops, between rows 4 and 11, that are the same on each drawing.
    const float top = 4.0f + (k * 5) % 9;
    // k % 3 - 1 leans the blades left, upright and right in turn, by 2 pixels at the tip. The
    // shadow line and the seed head repeat this offset, so all three must change together.
    c.line({x, static_cast<float>(h - 1)}, {x + (k % 3 - 1) * 2.0f, top}, rgb(106, 134, 60));
    c.line({x + 1, static_cast<float>(h - 1)}, {x + 1 + (k % 3 - 1) * 2.0f, top + 2}, rgb(80, 110, 48));
    if (k % 2 == 0) c.fillRect(x - 1 + (k % 3 - 1) * 2.0f, top, 3, 6, rgb(120, 76, 48));
  }
}

void banner(PixelCanvas& c, Color cloth) {
  const int h = c.height();
  c.fillRect(3, 0, 3, static_cast<float>(h), rgb(96, 64, 44));
  c.fillCircle({4.5f, 2}, 2.5f, Paint::of(rgb(230, 190, 80)));
  c.fillRect(6, 6, 16, 2, rgb(96, 64, 44));
  // A swallow-tailed cloth: the lower corners hang to row 44 and the notch in the middle rises to
  // row 38. These points are fixed for the 24 by 48 canvas; only the pole follows the height.
  c.fillPolygon({{7, 8}, {21, 8}, {21, 44}, {14, 38}, {7, 44}}, Paint::of(cloth, 0.25f));
  c.fillRect(9, 12, 10, 1, rgb(240, 200, 90));
  c.fillRect(9, 30, 10, 1, rgb(240, 200, 90));
  c.fillCircle({14, 21}, 4, Paint::of(rgb(240, 200, 90)));
}

void brazier(PixelCanvas& c) {
  const int h = c.height();
  c.fillRect(10, 16, 4, static_cast<float>(h - 18), rgb(90, 80, 84));
  c.fillRect(6, static_cast<float>(h - 3), 12, 3, rgb(90, 80, 84));
  c.fillPolygon({{2, 12}, {22, 12}, {18, 19}, {6, 19}}, Paint::of(rgb(120, 104, 100)));
  // The flame dips two rows below the bowl's rim at row 12, so it is painted over the bowl, and
  // its pale core over the flame.
  c.fillEllipse({12, 8}, {7, 6}, Paint::of(rgb(240, 120, 40), 0.4f));
  c.fillEllipse({12, 9}, {3.5f, 3.5f}, Paint::of(rgb(255, 220, 110), 0.2f));
}

void bush(PixelCanvas& c, Color leaves) {
  const int w = c.width(), h = c.height();
  c.fillEllipse({w * 0.3f, h * 0.62f}, {w * 0.28f, h * 0.4f}, Paint::of(leaves, 0.3f));
  c.fillEllipse({w * 0.62f, h * 0.5f}, {w * 0.32f, h * 0.5f}, Paint::of(leaves, 0.3f));
  c.fillRect(2, h - 3.0f, w - 4.0f, 3, mixColor(leaves, kInk, 0.25f));
}

void signpost(PixelCanvas& c) {
  const int w = c.width(), h = c.height();
  c.fillRect(w / 2.0f - 1.5f, 10, 3, h - 10.0f, rgb(96, 64, 44));
  // The board's tip is on the right, at row 8, halfway between its top and bottom edges.
  c.fillPolygon({{2, 3}, {w - 5.0f, 3}, {w - 1.0f, 8}, {w - 5.0f, 13}, {2, 13}}, Paint::of(rgb(176, 128, 78)));
  c.fillRect(5, 6, w - 12.0f, 1, rgb(90, 56, 36));
  c.fillRect(5, 9, w - 14.0f, 1, rgb(90, 56, 36));
}

// A plank of a wooden ledge, repeated along a platform.
void ledge(PixelCanvas& c, bool bridge) {
  const int w = c.width(), h = c.height();
  const Color wood = bridge ? rgb(170, 120, 74) : rgb(150, 100, 62);
  // The board leaves the two bottom rows free, where only the pegs below hang down.
  c.fillRect(0, 0, static_cast<float>(w), static_cast<float>(h - 2), wood);
  c.fillRect(0, 0, static_cast<float>(w), 1, mixColor(wood, Color::white(), 0.3f));
  c.fillRect(0, h - 4.0f, static_cast<float>(w), 1, mixColor(wood, kInk, 0.35f));
  c.fillRect(w / 2.0f, 0, 1, h - 2.0f, mixColor(wood, kInk, 0.4f));
  if (bridge) {
    c.fillRect(2, h - 2.0f, 2, 2, rgb(120, 96, 60));
    c.fillRect(w - 4.0f, h - 2.0f, 2, 2, rgb(120, 96, 60));
  } else {
    c.fillRect(3, h - 2.0f, 2, 2, rgb(96, 64, 44));
  }
}

void icicleRock(PixelCanvas& c) {
  // The rock goes first because the snow lies on top of it.
  rock(c, rgb(150, 170, 196));
  const int w = c.width();
  c.fillEllipse({w * 0.45f, 5}, {w * 0.3f, 3}, Paint::of(rgb(240, 246, 255), 0.1f));
}

// The one table of props: an entry added here is also listed by propNames and registered by
// registerAll. It is built on the first call and kept. The keys end up in asset paths, and
// backdrop fetches several with at(), which throws if a name is gone.
const std::map<std::string, Prop>& props() {
  static const std::map<std::string, Prop> list = {
      {"house", {112, 96, [](PixelCanvas& c) { house(c, rgb(70, 88, 128), rgb(232, 218, 188), false); }}},
      {"houseRed", {96, 88, [](PixelCanvas& c) { house(c, rgb(164, 62, 50), rgb(226, 208, 172), false); }}},
      {"shop", {128, 100, [](PixelCanvas& c) { house(c, rgb(66, 110, 88), rgb(236, 224, 196), true); }}},
      {"gate", {96, 112, [](PixelCanvas& c) { gate(c, rgb(186, 52, 42), rgb(60, 70, 100)); }}},
      {"stoneGate", {96, 112, [](PixelCanvas& c) { gate(c, rgb(150, 146, 140), rgb(84, 80, 92)); }}},
      {"pillar", {24, 64, pillar}},
      {"lantern", {16, 44, lantern}},
      {"fence", {48, 20, fence}},
      {"bamboo", {48, 128, bamboo}},
      {"willow", {96, 120, [](PixelCanvas& c) { broadTree(c, rgb(120, 176, 84), rgb(104, 76, 54), true); }}},
      {"redleaf", {96, 112, [](PixelCanvas& c) { broadTree(c, rgb(208, 78, 50), rgb(96, 66, 50), false); }}},
      {"oak", {96, 112, [](PixelCanvas& c) { broadTree(c, rgb(70, 138, 70), rgb(96, 66, 50), false); }}},
      {"pine", {64, 112, [](PixelCanvas& c) { pine(c, false); }}},
      {"snowpine", {64, 112, [](PixelCanvas& c) { pine(c, true); }}},
      {"deadtree", {64, 96, deadTree}},
      {"rock", {32, 20, [](PixelCanvas& c) { rock(c, rgb(146, 142, 150)); }}},
      {"boulder", {56, 36, [](PixelCanvas& c) { rock(c, rgb(128, 124, 134)); }}},
      {"iceRock", {48, 30, icicleRock}},
      {"ashRock", {48, 30, [](PixelCanvas& c) { rock(c, rgb(86, 74, 80)); }}},
      {"reeds", {32, 28, reeds}},
      {"banner", {24, 48, [](PixelCanvas& c) { banner(c, rgb(180, 46, 46)); }}},
      {"bannerBlue", {24, 48, [](PixelCanvas& c) { banner(c, rgb(52, 86, 170)); }}},
      {"brazier", {24, 40, brazier}},
      {"bush", {40, 20, [](PixelCanvas& c) { bush(c, rgb(76, 146, 70)); }}},
      {"swampBush", {40, 20, [](PixelCanvas& c) { bush(c, rgb(104, 118, 60)); }}},
      {"signpost", {24, 32, signpost}},
      {"ledge", {16, 8, [](PixelCanvas& c) { ledge(c, false); }}},
      {"bridgeplank", {16, 8, [](PixelCanvas& c) { ledge(c, true); }}},
  };
  return list;
}

// The outline comes last so that it follows the finished shape; shapes drawn after it would paint
// over it. Each call starts a new canvas, so backdrop can draw the lantern twice.
PixelCanvas drawProp(const Prop& p) {
  PixelCanvas c(p.width, p.height);
  p.draw(c);
  c.outline(kInk);
  return c;
}


// Lays a picture over another, its bottom-centre at (x, y).
void stamp(PixelCanvas& into, const PixelCanvas& picture, int x, int y) {
  // A piece may hang over the edge: the 96 pixel willow placed at x 22 starts at -26, so blend is
  // handed positions off the canvas. Blending, unlike setting, lets the background show through
  // the clear pixels.
  const int left = x - picture.width() / 2, top = y - picture.height();
  for (int py = 0; py < picture.height(); ++py)
    for (int px = 0; px < picture.width(); ++px) into.blend(left + px, top + py, picture.get(px, py));
}

// Here (x, y) is the tile's top-left corner, unlike the bottom-centre used by stamp.
void stampTile(PixelCanvas& into, SpriteLibrary& sprites, const std::string& name, int x, int y) {
  const SpritePtr tile = sprites.sprite(tilePath(name));
  // A tile that can't be had is skipped, leaving what was already painted there.
  if (!tile || !tile->texture) return;
  for (int py = 0; py < 16; ++py)
    for (int px = 0; px < 16; ++px) {
      // Pixels are packed with red in the highest byte and alpha in the lowest: 0xFF800040 gives
      // red 255, green 128, blue 0 and alpha 64.
      const std::uint32_t v = tile->texture->pixelAt(px, py);
      into.blend(x + px, y + py, Color::fromBytes((v >> 24) & 0xFF, (v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF));
    }
}

void ridge(PixelCanvas& c, int base, int height, float waves, float seed, Color color, bool sharp) {
  for (int x = 0; x < c.width(); ++x) {
    // One full turn across the canvas, so `waves` counts whole waves from side to side and `seed`
    // shifts them along.
    const float u = x / static_cast<float>(c.width()) * 6.2832f;
    const float a = std::sin(u * waves + seed), b = std::sin(u * waves * 2.3f + seed * 1.7f);
    // Both forms stay within about 0.1 to 1. Subtracting the absolute sines leaves pointed peaks
    // where they cross zero, while the plain sum gives rounded hills. With base 130 and height 70
    // the crest lies between rows 60 and 123.
    const float shape = sharp ? 1.0f - std::fabs(a) * 0.7f - std::fabs(b) * 0.2f : 0.55f + 0.3f * a + 0.15f * b;
    const int top = base - static_cast<int>(height * std::clamp(shape, 0.05f, 1.0f));
    // Each column is filled down to the bottom edge, so no sky shows beneath a hill. The colour
    // grows paler with depth, by a tenth once it is `height` pixels below the crest.
    for (int y = std::max(0, top); y < c.height(); ++y) c.set(x, y, mixColor(color, rgb(210, 200, 220), 0.1f * (y - top) / height));
  }
}

// A town street at dusk under hills and peaks, the sky left open in the
// middle for the menu's buttons and the loading bar's text.
SpritePtr backdrop(SpriteLibrary& sprites) {
  // kStreet is the row where the ground begins: the props stand on it and the paving tiles start
  // at it.
  constexpr int kWidth = 320, kHeight = 180, kStreet = 148;
  PixelCanvas c(kWidth, kHeight);
  // The sky's warm colour is reached at row 150, just below the street line, so nearly the whole
  // change of colour stays in view.
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) c.set(x, y, mixColor(rgb(36, 40, 86), rgb(226, 150, 112), y / 150.0f));
  c.fillCircle({250, 56}, 13, Paint::of(rgb(255, 232, 180), 0.1f));
  for (const auto& [x, y, r] : std::vector<std::tuple<float, float, float>>{{40, 30, 10}, {56, 26, 12}, {72, 32, 9}, {190, 20, 8}, {204, 18, 10}})
    c.fillCircle({x, y}, r, Paint::of(rgb(240, 190, 170, 200), 0.1f));
  // Painted from far to near. Each ridge is lower than the last, with highest possible crests at
  // rows 60, 100 and 124, so the farther ones still show above it.
  ridge(c, 130, 70, 2.0f, 0.6f, rgb(92, 84, 132), true);
  ridge(c, 140, 40, 3.0f, 2.2f, rgb(70, 82, 110), false);
  ridge(c, 146, 22, 5.0f, 1.1f, rgb(58, 92, 84), false);
  const auto& list = props();
  // Later pieces cover earlier ones where they meet: the house spans x 22 to 134 and lies over the
  // willow, which reaches x 70. Reordering these calls changes what stands in front.
  stamp(c, drawProp(list.at("willow")), 22, kStreet);
  stamp(c, drawProp(list.at("house")), 78, kStreet);
  stamp(c, drawProp(list.at("lantern")), 138, kStreet);
  stamp(c, drawProp(list.at("gate")), 170, kStreet);
  stamp(c, drawProp(list.at("lantern")), 204, kStreet);
  stamp(c, drawProp(list.at("shop")), 262, kStreet);
  stamp(c, drawProp(list.at("fence")), 306, kStreet);
  stamp(c, drawProp(list.at("bamboo")), 316, kStreet);
  // Twenty columns of 16 pixels fill the width exactly; the two top tiles alternate so that the
  // repeat is less plain.
  for (int x = 0; x < kWidth; x += 16) {
    stampTile(c, sprites, x / 16 % 2 ? "town_top2" : "town_top", x, kStreet);
    stampTile(c, sprites, "town_fill", x, kStreet + 16);
    stampTile(c, sprites, "town_fill2", x, kStreet + 32);
  }
  // Evening light falling over the whole street.
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) c.blend(x, y, Color(0.16f, 0.1f, 0.26f, 0.18f));
  // Centred, unlike the props, and at 32 pixels to a unit it measures 10 by 5.625 units.
  return canvasSprite("back0", c, {0.5f, 0.5f}, 32.0f);
}

}  // namespace

const std::vector<std::string>& propNames() {
  // Copied once from the map, so the names come in sorted order, from "ashRock" to "willow", and
  // not in the order of the table.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const auto& [name, prop] : props()) out.push_back(name);
    return out;
  }();
  return names;
}

// Registration builds its keys here too, so a lookup made through this function keeps matching if
// the folder changes.
std::string propPath(const std::string& name) { return "MAINSPRITESHEET/Official/Props/" + name; }
std::string backdropPath() { return "Assets/PlayerScript/Map/MAP_Sprite/back0.png"; }

void registerAll(SpriteLibrary& sprites) {
  registerTiles(sprites);
  // The lambda takes its own copies of name and prop under new names, because C++17 does not let a
  // lambda capture structured bindings directly.
  for (const auto& [name, prop] : props())
    sprites.addGenerator(propPath(name), [name = name, prop = prop] {
      // The pivot (0.5, 0) is the middle of the bottom edge, so placing a prop at ground level
      // makes it stand there.
      return SpriteSheet{canvasSprite(name, drawProp(prop), {0.5f, 0.0f}, kPropPpu)};
    });
  // Holds the library by reference, since the backdrop asks it for the town tiles while being
  // made. The library must therefore outlive this generator, and its sprite lookup is entered from
  // within a generator.
  sprites.addGenerator(backdropPath(), [&sprites] { return SpriteSheet{backdrop(sprites)}; });
}

}  // namespace art::WorldArt
