#pragma once
// Keeps floating texts that start together on one spot from covering each
// other: a text that starts within `window` seconds of earlier ones at about
// the same spot stands just above the highest of them. They all rise at one
// speed, so they stay apart.

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Math.h"

class StartSpacing {
 public:
  // `reach`: how far apart (world units, each way) two starts still count as one spot.
  StartSpacing(engine::Vec2 reach, double window) : reach_(reach), window_(window) {}

  // Where a text `height` tall, asked for at `at` (its middle) at time `now`, starts.
  engine::Vec3 place(engine::Vec3 at, double now, float height) {
    std::erase_if(starts_, [&](const start& s) { return now - s.time > window_ || now < s.time; });
    float y = at.y;
    for (const start& s : starts_)
      if (std::fabs(s.asked.x - at.x) < reach_.x && std::fabs(s.asked.y - at.y) < reach_.y)
        y = std::max(y, s.placedY + (s.height + height) * 0.5f);
    starts_.push_back({at, now, y, height});
    return {at.x, y, at.z};
  }

 private:
  struct start {
    engine::Vec3 asked;
    double time;
    float placedY;
    float height;
  };
  engine::Vec2 reach_;
  double window_;
  std::vector<start> starts_;
};
