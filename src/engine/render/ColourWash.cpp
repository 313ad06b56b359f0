/*
 * Draws a world rectangle as horizontal bands, turned into whole pixel rows before filling.
 * Drawing projects two opposite corners to the screen, clips the columns, and lets the row step
 * choose which band covers which rows; each run becomes one fill. Nothing is drawn without bands,
 * or when the rectangle is empty or off the screen.
 */
#include "engine/render/ColourWash.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {
// The same colour as the renderer fills it (its 8-bit channels).
bool sameFill(Color a, Color b) {
  return a.r8() == b.r8() && a.g8() == b.g8() && a.b8() == b.b8() && a.a8() == b.a8();
}

// A screen edge as a whole pixel, kept within reach of an int.
int edge(double at) { return static_cast<int>(std::floor(std::clamp(at, -1.0e8, 1.0e8))); }
}  // namespace

std::vector<ColourWash::Rows> ColourWash::rowsOnScreen(float top, float bottom, int screenHeight) const {
  std::vector<Rows> out;
  const int count = static_cast<int>(bands.size());
  if (count == 0 || !(bottom > top)) return out;
  // A wash from row -30 to 90 with 4 bands has a step of 30. On a screen 50 rows high it starts at
  // band 1 (rows 0 to 30), then band 2 (30 to 50), and stops at band 3, which begins at 60.
  const double step = (static_cast<double>(bottom) - top) / count;
  // Only the bands that reach the screen are looked at.
  const int first = std::clamp(static_cast<int>(std::floor((0.0 - top) / step)), 0, count - 1);
  for (int band = first; band < count; ++band) {
    // A band's end and the next one's start come from the same sum, so rounding leaves no gap and
    // blends no row twice.
    const int from = std::max(0, edge(top + band * step));
    const int to = std::min(screenHeight, edge(top + (band + 1) * step));
    if (from >= screenHeight) break;
    // Bands too thin to own a whole row are dropped.
    if (to <= from) continue;
    if (!out.empty() && out.back().to == from && sameFill(bands[static_cast<size_t>(out.back().band)], bands[static_cast<size_t>(band)])) {
      out.back().to = to;
      continue;
    }
    out.push_back({from, to, band});
  }
  return out;
}

Rect ColourWash::worldBounds() const {
  const Vec3 p = transform().position();
  const Vec3 s = transform().lossyScale();
  const float w = size.x * std::fabs(s.x);
  const float h = size.y * std::fabs(s.y);
  return {p.x - w * 0.5f, p.y - h * 0.5f, w, h};
}

void ColourWash::draw(const DrawContext& context) {
  const Rect area = worldBounds();
  if (bands.empty() || area.w <= 0.0f || area.h <= 0.0f) return;
  // World y grows upwards, so the top edge is y plus the height.
  const Vec2 topLeft = context.toScreen({area.x, area.y + area.h, 0.0f});
  const Vec2 bottomRight = context.toScreen({area.x + area.w, area.y, 0.0f});
  Renderer& renderer = context.renderer;
  const int left = std::max(0, edge(topLeft.x));
  const int right = std::min(renderer.width(), edge(bottomRight.x));
  if (right <= left) return;
  for (const Rows& rows : rowsOnScreen(topLeft.y, bottomRight.y, renderer.height()))
    renderer.fillRect({static_cast<float>(left), static_cast<float>(rows.from), static_cast<float>(right - left),
                       static_cast<float>(rows.to - rows.from)},
                      bands[static_cast<size_t>(rows.band)]);
}

}  // namespace engine
