#pragma once
// Copies of pictures onto the software renderer's window surface that skip
// the clear pixels SDL's blending reads in vain (engine internal). Each row
// of a picture is kept as its runs of opaque and of see-through pixels;
// clear pixels belong to no run. A copy writes opaque runs as they are and
// blends see-through ones the way SDL's quick path for pictures with their
// own alpha does, or, tinted or added, as SDL's modulating blitters do;
// whether this machine's SDL draws exactly so is checked once against SDL
// itself, and where it does not, the renderer leaves these copies to SDL.

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine {

// How a picture is put down: its colour and alpha scaled by SDL's colour and
// alpha modulation (255: as it is), blended or added.
struct RunPaint {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  bool additive = false;
  bool plain() const { return r == 255 && g == 255 && b == 255 && a == 255 && !additive; }
};

class RowRuns {
 public:
  RowRuns() = default;
  // The runs of an ARGB8888 picture (`pitch` in pixels).
  static RowRuns of(const std::uint32_t* argb, int width, int height, int pitch);
  // The runs with a copy of their pixels: the picture itself, without its
  // clear pixels, needed no more.
  static RowRuns holding(const std::uint32_t* argb, int width, int height, int pitch);
  // Takes a copy of the pixels of its runs from the picture they were found
  // in (ARGB8888, `pitch` in pixels), as `holding` does.
  void hold(const std::uint32_t* argb, int pitch);

  int width() const { return width_; }
  int height() const { return height_; }
  // Pixels in runs that are not opaque, and in all runs.
  long long seeThrough() const { return seeThrough_; }
  long long drawn() const { return drawn_; }
  size_t runCount() const { return runs_.size(); }
  bool holdsPixels() const { return holds_; }
  // The bytes held for the runs and their pixels.
  size_t bytes() const;

  using Paint = RunPaint;

  // Copies the picture (ARGB8888, `pitch` in pixels) with its top-left
  // corner at x, y onto `target` (XRGB8888) within `clip`.
  void copy(const std::uint32_t* argb, int pitch, SDL_Surface& target, int x, int y, const SDL_Rect& clip,
            const Paint& paint = {}) const;
  // The same from the pixels the runs hold.
  void copy(SDL_Surface& target, int x, int y, const SDL_Rect& clip, const Paint& paint = {}) const;

  // Whether SDL draws a picture with its own alpha onto an XRGB8888 surface
  // with this paint as `copy` does, pixel for pixel (found once for plain
  // blending and once for tinted and added copies).
  static bool matchesSdl(const Paint& paint = {});

 private:
  struct Run {
    std::uint16_t x = 0;
    std::uint16_t length = 0;
    bool opaque = false;
    std::uint32_t at = 0;  // where its pixels start among those held
  };
  void copyFrom(const std::uint32_t* argb, int pitch, SDL_Surface& target, int x, int y, const SDL_Rect& clip,
                const Paint& paint) const;
  std::vector<Run> runs_;
  std::vector<std::uint32_t> pixels_;  // of the runs, one after another, when held
  bool holds_ = false;
  std::vector<std::uint32_t> rowStart_;  // each row's first run; one more for the end
  int width_ = 0;
  int height_ = 0;
  long long seeThrough_ = 0;
  long long drawn_ = 0;
};

}  // namespace engine
