/*
 * Plain float and int value types with arithmetic, plus a few free helpers. Operators return new
 * values and the compound forms change the object in place. Nothing here holds shared state, so
 * calls can come in any order.
 */
#pragma once
// Small value types for positions, sizes and colours in world units and pixels.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

namespace engine {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Compares the floats exactly, with no tolerance, so values reached by different arithmetic may
  // differ in the last bit and be unequal.
  constexpr bool operator==(const Vec2&) const = default;

  float length() const { return std::sqrt(x * x + y * y); }
  constexpr float sqrLength() const { return x * x + y * y; }
  // (3, 4) has length 5 and gives (0.6, 0.8). A length of 1e-6 or less gives (0, 0), which avoids
  // dividing by zero, so the result is not always of length 1.
  Vec2 normalized() const {
    const float len = length();
    return len > 1e-6f ? Vec2{x / len, y / len} : Vec2{};
  }
  static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
  static constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
};

struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
  // Lets a Vec2 stand wherever a Vec3 is expected. Assigning a Vec2 to a Vec3 therefore also
  // resets its z to 0.
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0.0f) {}  // NOLINT: implicit like a 2D engine

  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr bool operator==(const Vec3&) const = default;

  constexpr Vec2 xy() const { return {x, y}; }
  float length() const { return std::sqrt(x * x + y * y + z * z); }
  static float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
  // Multiplies component by component: (1, 2, 3) and (2, 2, 2) give (2, 4, 6).
  static constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
};

struct Color {
  // A default Color is opaque white, not transparent.
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }

  // 8-bit channels, rounded.
  static Color fromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  std::uint8_t r8() const { return toByte(r); }
  std::uint8_t g8() const { return toByte(g); }
  std::uint8_t b8() const { return toByte(b); }
  std::uint8_t a8() const { return toByte(a); }

 private:
  // Clamps before converting, because 1.2 would become 306, which does not fit in a byte and would
  // wrap to 50. lround takes halves away from zero, so 0.5 becomes 127.5 and then 128.
  static std::uint8_t toByte(float v) {
    const float c = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    return static_cast<std::uint8_t>(std::lround(c * 255.0f));
  }
};

struct Rect {
  float x = 0.0f;  // left
  float y = 0.0f;  // top (screen) or bottom (world), as the user decides
  float w = 0.0f;
  float h = 0.0f;

  // The left and least edges belong to the rectangle, the opposite ones do not. Two rectangles
  // side by side thus never both claim a point on their common edge, and one with zero width or
  // height contains nothing.
  constexpr bool contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  constexpr Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  constexpr bool operator==(const Rect&) const = default;
};

struct RectInt {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  constexpr bool operator==(const RectInt&) const = default;
};

// Multiply degrees by this for radians: 90 gives about 1.5708.
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

inline float clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
// t is not clamped: lerp(0, 10, 1.5) is 15. Pass t through clamp01 to stay between a and b.
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }

// The smallest rectangle holding every point (x, y its least corner); {} for none.
inline Rect boundingRect(std::span<const Vec2> points) {
  if (points.empty()) return {};
  // Starting from the first point rather than from 0 keeps the origin out of the result when no
  // point lies there.
  float minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
  for (Vec2 p : points) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  // (1, 5) and (4, 2) give x 1, y 2, w 3, h 3. A single point gives zero size, and points on the
  // greatest edges fall outside Rect::contains.
  return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
