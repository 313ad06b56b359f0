#pragma once
// Copies of pictures onto the software renderer's window surface that skip
// the clear pixels SDL's blending reads in vain (engine internal). Each row
// of a picture is kept as its runs of opaque and of see-through pixels;
// clear pixels belong to no run. A copy writes opaque runs as they are and
// blends see-through ones the way SDL's quick path for pictures with their
// own alpha does; whether this machine's SDL blends exactly so is checked
// once against SDL itself, and where it does not, the renderer leaves these
// copies to SDL.

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine {

class RowRuns {
 public:
  RowRuns() = default;
  // The runs of an ARGB8888 picture (`pitch` in pixels).
  static RowRuns of(const std::uint32_t* argb, int width, int height, int pitch);

  int width() const { return width_; }
  int height() const { return height_; }
  // Pixels in runs that are not opaque, and in all runs.
  long long seeThrough() const { return seeThrough_; }
  long long drawn() const { return drawn_; }
  size_t runCount() const { return runs_.size(); }

  // Copies the picture (ARGB8888, `pitch` in pixels) with its top-left
  // corner at x, y onto `target` (XRGB8888) within `clip`.
  void copy(const std::uint32_t* argb, int pitch, SDL_Surface& target, int x, int y, const SDL_Rect& clip) const;

  // Whether SDL blends a picture with its own alpha onto an XRGB8888 surface
  // as `copy` does, pixel for pixel (found once).
  static bool matchesSdl();

 private:
  struct Run {
    std::uint16_t x = 0;
    std::uint16_t length = 0;
    bool opaque = false;
  };
  std::vector<Run> runs_;
  std::vector<std::uint32_t> rowStart_;  // each row's first run; one more for the end
  int width_ = 0;
  int height_ = 0;
  long long seeThrough_ = 0;
  long long drawn_ = 0;
};

}  // namespace engine
