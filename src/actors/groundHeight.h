#pragma once
// The height one-way ground is measured from: the top of its collider's
// outline in world units (a tile layer's collider is one merged run of
// cells, so each run is measured by itself).

namespace engine {
class Collider2D;
}

float groundTop(const engine::Collider2D& ground);

// The left and right ends of the collider's outline in world x.
struct groundSpanX {
  float left = 0.0f;
  float right = 0.0f;
};
groundSpanX groundSpan(const engine::Collider2D& ground);
