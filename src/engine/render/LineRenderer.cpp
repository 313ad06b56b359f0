/*
 * Draws lines and motion trails as rows of stretched, turned rectangles, one for each pair of
 * neighbouring points. Both renderers work out a width and colour per segment and pass them to the
 * static drawSegment, which turns world points into screen pixels. When the channels of the
 * material's bloom colour add up to more than zero, a wider additive copy follows each segment.
 * The trail feeds itself in lateUpdate, so its bounds and drawing show what the last lateUpdate
 * left in points_.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
Color mix(Color a, Color b, float t) { return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)}; }

// Only x and y count. Points (0, 0) and (4, 2) with a pad of 0.5 give {-0.5, -0.5, 5, 3}: the pad
// lies on both sides, hence twice in the sizes.
Rect boundsOf(const std::vector<Vec3>& points, float pad) {
  if (points.empty()) return {};
  float minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
  for (const Vec3& p : points) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return {minX - pad, minY - pad, maxX - minX + 2 * pad, maxY - minY + 2 * pad};
}
}  // namespace

void LineRenderer::setPosition(int index, Vec3 point) {
  if (index < 0) return;
  // Writing past the end grows the line: index 5 on an empty line makes six points, the first five
  // with default values.
  if (static_cast<size_t>(index) >= positions.size()) positions.resize(static_cast<size_t>(index) + 1);
  positions[static_cast<size_t>(index)] = point;
}

Vec3 LineRenderer::worldPoint(int index) const {
  // at() throws std::out_of_range for a bad index; a negative one becomes a huge size_t and throws
  // too.
  const Vec3 p = positions.at(static_cast<size_t>(index));
  return useWorldSpace ? p : transform().transformPoint(p);
}

Rect LineRenderer::worldBounds() const {
  std::vector<Vec3> points;
  for (int n = 0; n < positionCount(); ++n) points.push_back(worldPoint(n));
  // The extra 0.01 keeps a level line of zero width from getting a rectangle without height.
  return boundsOf(points, std::max(startWidth, endWidth) * 0.5f + 0.01f);
}

void LineRenderer::drawSegment(const DrawContext& context, const Texture& texture, Vec3 from, Vec3 to, float width,
                               Color color, bool additive) {
  const Vec2 a = context.toScreen(from);
  const Vec2 b = context.toScreen(to);
  const float length = Vec2::distance(a, b);
  // At least one pixel, so a trail tapering to width 0 still draws a thin line there.
  const float thickness = std::max(1.0f, width * context.pixelsPerUnit());
  if (length < 0.01f) return;
  const Vec2 middle = (a + b) * 0.5f;
  DrawOptions options;
  options.angleDegrees = std::atan2(b.y - a.y, b.x - a.x) * kRadToDeg;
  options.tint = color;
  options.additive = additive;
  // Overlap the joins by half the thickness so bends have no gaps.
  const float drawn = length + thickness * 0.5f;
  context.renderer.drawTexture(texture, {middle.x - drawn * 0.5f, middle.y - thickness * 0.5f, drawn, thickness}, options);
}

void LineRenderer::draw(const DrawContext& context) {
  const int count = positionCount();
  if (count < 2) return;
  const Texture& drawn = context.textures.prepare(context.renderer, texture ? texture : context.textures.white());
  const Color bloom = material.getColor(MaterialProperties::kBloomColor);
  const bool glow = bloom.r + bloom.g + bloom.b > 0.0f;
  for (int n = 0; n + 1 < count; ++n) {
    // Taken at the segment's middle: three points give 0.25 and 0.75, so the exact start and end
    // values are approached but not reached.
    const float t = (n + 0.5f) / static_cast<float>(count - 1);
    const float width = lerp(startWidth, endWidth, t);
    const Color color = mix(startColor, endColor, t);
    drawSegment(context, drawn, worldPoint(n), worldPoint(n + 1), width, color, false);
    if (glow)
      drawSegment(context, drawn, worldPoint(n), worldPoint(n + 1), width * 2.0f,
                  {std::min(1.0f, bloom.r), std::min(1.0f, bloom.g), std::min(1.0f, bloom.b), 0.4f * color.a}, true);
  }
}

void TrailRenderer::onEnable() {
  Drawable::onEnable();
  // Points from before a disable would otherwise be joined to the new place by one long segment.
  points_.clear();
}

void TrailRenderer::lateUpdate() {
  // Points are added at the back and only the back one is renewed, so births run in order and the
  // expiry loop can stop at the first point still young enough.
  const double now = Time::time();
  while (!points_.empty() && now - points_.front().born > time) points_.pop_front();
  // Expiry has already run, so a trail that no longer emits still dies away point by point.
  if (!emitting) return;
  const Vec3 here = transform().position();
  // A smaller move adds no point but renews the last one's birth, which keeps the head of a
  // resting trail alive while the rest expires.
  if (points_.empty() || Vec3::distance(points_.back().position, here) >= minVertexDistance)
    points_.push_back({here, now});
  else
    points_.back().born = now;
}

Rect TrailRenderer::worldBounds() const {
  std::vector<Vec3> points;
  for (const Point& p : points_) points.push_back(p.position);
  return boundsOf(points, std::max(startWidth, endWidth) * 0.5f + 0.01f);
}

void TrailRenderer::draw(const DrawContext& context) {
  // A time of zero would be a division by zero in the age below.
  if (points_.size() < 2 || time <= 0.0f) return;
  const Texture& texture = context.textures.prepare(context.renderer, context.textures.white());
  const Color bloom = material.getColor(MaterialProperties::kBloomColor);
  const bool glow = bloom.r + bloom.g + bloom.b > 0.0f;
  const double now = Time::time();
  for (size_t n = 0; n + 1 < points_.size(); ++n) {
    // Age 0 at the object (the newest point) is the trail's start.
    const float age = clamp01(static_cast<float>((now - points_[n + 1].born) / time));
    const float width = lerp(startWidth, endWidth, age);
    const Color color = mix(startColor, endColor, age);
    LineRenderer::drawSegment(context, texture, points_[n].position, points_[n + 1].position, width, color, false);
    if (glow)
      LineRenderer::drawSegment(context, texture, points_[n].position, points_[n + 1].position, width * 1.6f,
                                {std::min(1.0f, bloom.r), std::min(1.0f, bloom.g), std::min(1.0f, bloom.b), 0.5f * color.a},
                                true);
  }
}

}  // namespace engine
