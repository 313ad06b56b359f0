#pragma once
// A line through points with a width and colour that run from start to end,
// and a trail that leaves such a line behind a moving object.

#include <deque>
#include <vector>

#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"

namespace engine {

class LineRenderer : public Drawable {
 public:
  std::vector<Vec3> positions;
  // Points are world positions, or local to the object when false.
  bool useWorldSpace = true;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::white();
  Color endColor = Color::white();
  // Drawn along the segments when set (the material's "_MainTex").
  TexturePtr texture;

  void setPositions(std::vector<Vec3> points) { positions = std::move(points); }
  void setPosition(int index, Vec3 point);
  int positionCount() const { return static_cast<int>(positions.size()); }
  void setPositionCount(int count) { positions.resize(count < 0 ? 0 : static_cast<size_t>(count)); }
  // The point in world space.
  Vec3 worldPoint(int index) const;

  Rect worldBounds() const override;
  void draw(const DrawContext& context) override;

  // Draws one thick segment; shared with the trail.
  static void drawSegment(const DrawContext& context, const Texture& texture, Vec3 from, Vec3 to, float width,
                          Color color, bool additive);
};

class TrailRenderer : public Drawable {
 public:
  // Seconds a point stays.
  float time = 0.3f;
  float startWidth = 0.2f;
  float endWidth = 0.0f;
  Color startColor = Color::white();
  Color endColor{1, 1, 1, 0};
  // New points closer than this to the last one are not added.
  float minVertexDistance = 0.05f;
  bool emitting = true;

  void clear() { points_.clear(); }
  int pointCount() const { return static_cast<int>(points_.size()); }

  void lateUpdate() override;
  void onEnable() override;
  Rect worldBounds() const override;
  void draw(const DrawContext& context) override;

 private:
  struct Point {
    Vec3 position;
    double born;
  };
  std::deque<Point> points_;
};

}  // namespace engine
