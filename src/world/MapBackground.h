#pragma once
// The painted background of a map scene: the map file's object layer
// "background" becomes the scene object "background" with a
// `backgroundManager`, and each of its objects of type "parallax" a tiled
// layer with a `ParalaxEffect`. Layer properties: "sprite" (a name under
// MAINSPRITESHEET/Official/Background/), "parallax" (the layer's `offset.x`;
// with the 0.02 s physics step, 50 keeps it still on screen, 0 with the
// ground), "order" (drawing order, behind the map's tiles at -100) and
// "tint" (#rrggbb, optional). The object's point is the layer's middle bottom.

#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

inline constexpr const char* kBackgroundObject = "background";

// Dresses the grid's "background" layer; nothing when the map has none.
void dressBackground(engine::GameObject& grid);

// A colour a map file writes as "#rrggbb" (or "#aarrggbb", its alpha left
// out): the colour it names, or `fallback` for anything else.
engine::Color mapColour(const std::string& text, engine::Color fallback = engine::Color::white());
