/*
 * Sets up an engine that draws in software without a display, and turns its packed pixels into
 * colours or PNG files.
 */
#include "support/Screenshots.h"

#include <SDL.h>
#include <SDL_image.h>

namespace testing_support {

engine::EngineOptions softwareWindowOptions(const std::filesystem::path& dataFolder, int width, int height) {
  // Overwrites any driver already set; it must come before SDL's video starts, which reads the
  // variable.
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
  engine::EngineOptions options;
  options.headless = false;
  options.softwareRenderer = true;
  options.width = width;
  options.height = height;
  options.dataFolder = dataFolder;
  options.logToFile = false;
  // Scenes that fight draw dodges and critical hits: the same run every time.
  options.seed = 12345;
  return options;
}

engine::Color colorAt(const std::vector<std::uint32_t>& pixels, int width, int x, int y) {
  // With width 100, (3, 2) is element 203; x and y must lie inside the frame.
  const std::uint32_t p = pixels[static_cast<size_t>(y * width + x)];
  return engine::Color::fromBytes(p >> 24, (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

bool savePng(const std::vector<std::uint32_t>& pixels, int width, int height, const std::filesystem::path& path) {
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  // The surface borrows the vector's memory without copying it, so the pixels must outlive the
  // surface, and SDL_FreeSurface leaves them alone.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pixels.data()), width, height, 32,
                                                            width * 4, SDL_PIXELFORMAT_RGBA8888);
  if (!surface) return false;
  const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  return saved;
}

}  // namespace testing_support
