#pragma once
// A real window under the dummy video driver drawn by the software renderer,
// and what the draw tests do with the pixels it reads back (RGBA8888, rows
// from the top).

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Engine.h"

namespace testing_support {

// Sets the dummy video driver and returns options for a windowed engine of
// the size given, drawn in software, reading data from the folder, with the
// random source seeded so each run draws the same.
engine::EngineOptions softwareWindowOptions(const std::filesystem::path& dataFolder, int width, int height);

// The colour of the pixel at (x, y) of a frame `width` pixels wide.
engine::Color colorAt(const std::vector<std::uint32_t>& pixels, int width, int x, int y);

// Writes the frame as a PNG file, making its folder when missing; false (SDL's
// error set) when it could not.
bool savePng(const std::vector<std::uint32_t>& pixels, int width, int height, const std::filesystem::path& path);

}  // namespace testing_support
