#pragma once
// Keeps floating texts that start together on one spot from covering each
// other: each new start within `window` seconds of earlier ones at (about)
// the same spot is lifted one step (its own height) above the last of them.

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Math.h"

class StartSpacing {
 public:
  StartSpacing(float radius, double window) : radius_(radius), window_(window) {}

  // Where a text `step` tall asked for at `at` at time `now` starts.
  engine::Vec3 place(engine::Vec3 at, double now, float step) {
    std::erase_if(starts_, [&](const start& s) { return now - s.time > window_ || now < s.time; });
    int lifted = 0;
    for (const start& s : starts_)
      if (std::fabs(s.asked.x - at.x) < radius_ && std::fabs(s.asked.y - at.y) < radius_) lifted = std::max(lifted, s.steps + 1);
    starts_.push_back({at, now, lifted});
    return {at.x, at.y + step * static_cast<float>(lifted), at.z};
  }

 private:
  struct start {
    engine::Vec3 asked;
    double time;
    int steps;
  };
  float radius_;
  double window_;
  std::vector<start> starts_;
};
