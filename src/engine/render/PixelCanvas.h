#pragma once
// A small RGBA canvas for art drawn by code: shaded circles, capsules and
// polygons with a top-left light, then an outline round what was drawn.
// Coordinates are pixels, y down.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

// A base colour with its lit and shadowed tones.
struct Paint {
  Color base;
  Color light;
  Color shadow;
  static Paint of(Color base, float contrast = 0.22f);
};

class PixelCanvas {
 public:
  PixelCanvas(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }

  void clear() { std::fill(pixels_.begin(), pixels_.end(), Color::clear()); }
  void set(int x, int y, Color c);
  Color get(int x, int y) const;
  // Alpha-blends over what is there.
  void blend(int x, int y, Color c);

  void fillRect(float x, float y, float w, float h, Color c);
  void fillCircle(Vec2 centre, float radius, const Paint& paint);
  void fillEllipse(Vec2 centre, Vec2 radii, const Paint& paint);
  // A thick line with round ends, shaded across its width.
  void fillCapsule(Vec2 a, Vec2 b, float radius, const Paint& paint);
  // A tapering capsule (radius ra at a, rb at b).
  void fillTaper(Vec2 a, Vec2 b, float ra, float rb, const Paint& paint);
  void fillPolygon(const std::vector<Vec2>& points, const Paint& paint);
  void line(Vec2 a, Vec2 b, Color c);
  // Surrounds every drawn shape with a one-pixel outline.
  void outline(Color c);
  // Copies this canvas into a larger RGBA buffer at (x, y).
  void copyInto(std::vector<std::uint32_t>& atlas, int atlasWidth, int x, int y) const;
  std::vector<std::uint32_t> rgba() const;

 private:
  Color shade(const Paint& paint, Vec2 normal) const;
  int width_;
  int height_;
  std::vector<Color> pixels_;
};

// Rotation of a point about a centre, degrees clockwise on screen.
Vec2 rotateAbout(Vec2 p, Vec2 centre, float degrees);
// The direction at an angle from straight down, positive swinging forward (+x).
Vec2 limbDirection(float degrees);
Color scaled(Color c, float k);
Color mixColor(Color a, Color b, float t);

}  // namespace engine
