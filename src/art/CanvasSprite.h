#pragma once
// What the art drawn by code shares: a colour from bytes, and a sprite of a
// whole canvas.
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {
class PixelCanvas;
}

namespace art {

// An opaque colour of 0-255 channels.
engine::Color rgb(int r, int g, int b);

// A sprite of the whole of `canvas`, its pivot a fraction of it ((0,0) the
// bottom-left), at `ppu` pixels to a unit.
engine::SpritePtr canvasSprite(const std::string& name, const engine::PixelCanvas& canvas,
                               engine::Vec2 pivot, float ppu);

}  // namespace art
