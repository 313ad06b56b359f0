/*
 * Rasterises simple shapes into a row-by-row array of float colours. The shaded fills walk a
 * shape's bounding box, test pixel centres, derive a rough surface normal from the position inside
 * the shape, and let shade pick one of three flat tones. Their pixels then pass through blend,
 * which ignores those outside the canvas, so shapes may hang over the edge. outline works from the
 * alpha already drawn and so belongs after the fills; copyInto and rgba pack the result into
 * 32-bit pixels.
 */
#include "engine/render/PixelCanvas.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Points from the surface towards the light: up and to the left, as y runs down.
const Vec2 kLight = Vec2{-0.55f, -0.83f};

// `along` returns where on the segment the nearest point lies, from 0 at a to 1 at b. For a (0,
// 0), b (10, 0) and p (12, 3) the raw 1.2 is clamped to 1, so the distance is measured to b, about
// 3.6. A segment without length counts as the point a.
float segmentDistance(Vec2 p, Vec2 a, Vec2 b, float& along) {
  const Vec2 ab = b - a;
  const float len2 = ab.sqrLength();
  along = len2 > 0.0f ? std::clamp(Vec2::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return Vec2::distance(p, a + ab * along);
}
}  // namespace

Color scaled(Color c, float k) { return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a}; }
Color mixColor(Color a, Color b, float t) { return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)}; }

// The shadow moves further from the base than the light does: a contrast of 0.22 blends 22%
// towards a warm white but about 35% towards a dark violet. All three tones keep the base's alpha.
Paint Paint::of(Color base, float contrast) {
  Paint p;
  p.base = base;
  p.light = mixColor(base, Color(1.0f, 0.98f, 0.9f, base.a), contrast);
  p.shadow = mixColor(base, Color(0.12f, 0.08f, 0.2f, base.a), contrast * 1.6f);
  return p;
}

Vec2 rotateAbout(Vec2 p, Vec2 centre, float degrees) {
  const float r = degrees * kDegToRad;
  const float c = std::cos(r), s = std::sin(r);
  const Vec2 d = p - centre;
  // With y down this turns clockwise on screen: (1, 0) about the origin by 90 degrees becomes (0,
  // 1), below it.
  return {centre.x + d.x * c - d.y * s, centre.y + d.x * s + d.y * c};
}

Vec2 limbDirection(float degrees) {
  const float r = degrees * kDegToRad;
  return {std::sin(r), std::cos(r)};
}

PixelCanvas::PixelCanvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width * height), Color::clear()) {}

// Replaces the pixel, alpha included, where blend() would mix with it.
void PixelCanvas::set(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y * width_ + x)] = c;
}

Color PixelCanvas::get(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
  return pixels_[static_cast<size_t>(y * width_ + x)];
}

void PixelCanvas::blend(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || c.a <= 0.0f) return;
  Color& d = pixels_[static_cast<size_t>(y * width_ + x)];
  // Colours are stored without alpha multiplied in, so the weighted sum is divided by the
  // resulting alpha. A colour at 0.5 over another at 0.5 gives alpha 0.75, with two thirds of the
  // new colour and one third of the old.
  const float a = c.a + d.a * (1.0f - c.a);
  if (a <= 0.0f) return;
  d = {(c.r * c.a + d.r * d.a * (1.0f - c.a)) / a, (c.g * c.a + d.g * d.a * (1.0f - c.a)) / a,
       (c.b * c.a + d.b * d.a * (1.0f - c.a)) / a, a};
}

Color PixelCanvas::shade(const Paint& paint, Vec2 normal) const {
  // The normal is about zero at a shape's middle and of length one at its rim, so the middle takes
  // the base tone. Straight up gives 0.83 and is lit; straight right gives -0.55 and is in shadow.
  const float lit = Vec2::dot(normal, kLight);
  if (lit > 0.35f) return paint.light;
  if (lit < -0.3f) return paint.shadow;
  return paint.base;
}

void PixelCanvas::fillRect(float x, float y, float w, float h, Color c) {
  // Every pixel the rectangle touches is painted at full strength: x 1.5 with width 2 covers
  // columns 1 to 3.
  for (int py = static_cast<int>(std::floor(y)); py < static_cast<int>(std::ceil(y + h)); ++py)
    for (int px = static_cast<int>(std::floor(x)); px < static_cast<int>(std::ceil(x + w)); ++px) blend(px, py, c);
}

void PixelCanvas::fillCircle(Vec2 centre, float radius, const Paint& paint) { fillEllipse(centre, {radius, radius}, paint); }

void PixelCanvas::fillEllipse(Vec2 centre, Vec2 radii, const Paint& paint) {
  if (radii.x <= 0.0f || radii.y <= 0.0f) return;
  // The extra pixel on each side makes up for the cast cutting towards zero; the centre test below
  // decides what is painted.
  for (int y = static_cast<int>(centre.y - radii.y - 1); y <= static_cast<int>(centre.y + radii.y + 1); ++y)
    for (int x = static_cast<int>(centre.x - radii.x - 1); x <= static_cast<int>(centre.x + radii.x + 1); ++x) {
      // Doubles as the normal for shading, since its length is 1 on the rim.
      const Vec2 d{(x + 0.5f - centre.x) / radii.x, (y + 0.5f - centre.y) / radii.y};
      if (d.sqrLength() > 1.0f) continue;
      blend(x, y, shade(paint, d));
    }
}

void PixelCanvas::fillCapsule(Vec2 a, Vec2 b, float radius, const Paint& paint) { fillTaper(a, b, radius, radius, paint); }

void PixelCanvas::fillTaper(Vec2 a, Vec2 b, float ra, float rb, const Paint& paint) {
  const float r = std::max(ra, rb);
  const int x0 = static_cast<int>(std::min(a.x, b.x) - r - 1), x1 = static_cast<int>(std::max(a.x, b.x) + r + 1);
  const int y0 = static_cast<int>(std::min(a.y, b.y) - r - 1), y1 = static_cast<int>(std::max(a.y, b.y) + r + 1);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const Vec2 p{x + 0.5f, y + 0.5f};
      float along = 0.0f;
      const float d = segmentDistance(p, a, b, along);
      const float radius = lerp(ra, rb, along);
      // The radius check also keeps the division below from dividing by zero where a taper runs to
      // a point.
      if (d > radius || radius <= 0.0f) continue;
      const Vec2 nearest = a + (b - a) * along;
      blend(x, y, shade(paint, (p - nearest) / radius));
    }
}

void PixelCanvas::fillPolygon(const std::vector<Vec2>& points, const Paint& paint) {
  if (points.size() < 3) return;
  float minY = points[0].y, maxY = points[0].y, minX = points[0].x, maxX = points[0].x;
  for (const Vec2& p : points) {
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
  }
  const Vec2 centre{(minX + maxX) * 0.5f, (minY + maxY) * 0.5f};
  // Held to at least 1, so a flat or very thin polygon does not divide by zero or nearly so when
  // shaded.
  const Vec2 half{std::max(1.0f, (maxX - minX) * 0.5f), std::max(1.0f, (maxY - minY) * 0.5f)};
  for (int y = static_cast<int>(std::floor(minY)); y <= static_cast<int>(std::ceil(maxY)); ++y) {
    const float sy = y + 0.5f;
    std::vector<float> crossings;
    for (size_t n = 0; n < points.size(); ++n) {
      const Vec2 a = points[n], b = points[(n + 1) % points.size()];
      // One end of each edge is included and the other left out, so a corner shared by two edges
      // running on in the same direction counts once, and level edges, which would divide by zero,
      // are skipped.
      if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy)) crossings.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
    }
    std::sort(crossings.begin(), crossings.end());
    // Sorted crossings pair up as entry and exit, so self-overlapping areas follow the even-odd
    // rule. A pixel is painted when its centre lies in the span: crossings at 2.2 and 5.7 paint
    // columns 2 to 5.
    for (size_t n = 0; n + 1 < crossings.size(); n += 2)
      for (int x = static_cast<int>(std::ceil(crossings[n] - 0.5f)); x < static_cast<int>(std::ceil(crossings[n + 1] - 0.5f)); ++x)
        blend(x, y, shade(paint, {(x + 0.5f - centre.x) / half.x * 0.6f, (sy - centre.y) / half.y * 0.6f}));
  }
}

void PixelCanvas::line(Vec2 a, Vec2 b, Color c) {
  // One step more than the longer side's whole pixels, so neighbouring samples are at most a pixel
  // apart and leave no gap; it also keeps the divisor above zero when a equals b.
  const int steps = static_cast<int>(std::max(std::fabs(b.x - a.x), std::fabs(b.y - a.y))) + 1;
  for (int n = 0; n <= steps; ++n) {
    const Vec2 p = a + (b - a) * (static_cast<float>(n) / steps);
    blend(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)), c);
  }
}

void PixelCanvas::outline(Color c) {
  // Taken before anything is written; otherwise fresh outline pixels would count as solid and the
  // outline would spread across the canvas.
  std::vector<bool> solid(pixels_.size());
  for (size_t n = 0; n < pixels_.size(); ++n) solid[n] = pixels_[n].a > 0.4f;
  auto at = [&](int x, int y) { return x >= 0 && y >= 0 && x < width_ && y < height_ && solid[static_cast<size_t>(y * width_ + x)]; };
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      if (at(x, y)) continue;
      // Only the four direct neighbours count, so diagonal corners stay open. A pixel with alpha
      // of 0.4 or less counts as empty and is overwritten.
      if (at(x - 1, y) || at(x + 1, y) || at(x, y - 1) || at(x, y + 1)) set(x, y, c);
    }
}

// Transparent pixels are copied too and replace what the atlas held. The caller must size the
// atlas so that the whole canvas fits at (x, y); there is no clipping here.
void PixelCanvas::copyInto(std::vector<std::uint32_t>& atlas, int atlasWidth, int x, int y) const {
  for (int py = 0; py < height_; ++py)
    for (int px = 0; px < width_; ++px)
      atlas[static_cast<size_t>((y + py) * atlasWidth + x + px)] = packRgba(pixels_[static_cast<size_t>(py * width_ + px)]);
}

std::vector<std::uint32_t> PixelCanvas::rgba() const {
  std::vector<std::uint32_t> out(pixels_.size());
  for (size_t n = 0; n < pixels_.size(); ++n) out[n] = packRgba(pixels_[n]);
  return out;
}

}  // namespace engine
