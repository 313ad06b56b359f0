/*
 * Measures a collider's outline in world space by walking its shapes, for its top and for its left
 * and right ends. Corner points go through the transform one by one, so a moved, scaled or turned
 * collider is measured as it stands.
 */
#include "actors/groundHeight.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

float groundTop(const engine::Collider2D& ground) {
  const engine::Transform& t = ground.transform();
  // Minus infinity lets the first real point win and marks a collider without shapes, which falls
  // back to its position.
  float top = -std::numeric_limits<float>::infinity();
  for (const engine::ColliderShape& shape : ground.shapes()) {
    if (shape.kind == engine::ColliderShape::Kind::circle) {
      const engine::Vec3 c = t.transformPoint({shape.center.x, shape.center.y, 0.0f});
      // A mirrored transform has a negative scale, hence abs: radius 0.5 at y scale -2 adds 1 to
      // the center's height.
      top = std::max(top, c.y + shape.radius * std::abs(t.lossyScale().y));
      continue;
    }
    for (const engine::Vec2& p : shape.points) top = std::max(top, t.transformPoint({p.x, p.y, 0.0f}).y);
  }
  return top == -std::numeric_limits<float>::infinity() ? t.position().y : top;
}

groundSpanX groundSpan(const engine::Collider2D& ground) {
  const engine::Transform& t = ground.transform();
  float left = std::numeric_limits<float>::infinity();
  float right = -std::numeric_limits<float>::infinity();
  for (const engine::ColliderShape& shape : ground.shapes()) {
    if (shape.kind == engine::ColliderShape::Kind::circle) {
      const engine::Vec3 c = t.transformPoint({shape.center.x, shape.center.y, 0.0f});
      const float r = shape.radius * std::abs(t.lossyScale().x);
      left = std::min(left, c.x - r);
      right = std::max(right, c.x + r);
      continue;
    }
    for (const engine::Vec2& p : shape.points) {
      const float x = t.transformPoint({p.x, p.y, 0.0f}).x;
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  // left exceeds right only when no shape gave a point; the span then has zero width.
  if (left > right) return {t.position().x, t.position().x};
  return {left, right};
}
