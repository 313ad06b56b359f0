#pragma once
// Fills of one colour on the software renderer's window surface (engine
// internal), blended the way SDL's own blended fill does it, in whole
// numbers: each channel of what is under the fill scaled by the fill's
// missing alpha (divided by 255, cut down) plus the colour scaled by its
// alpha. SDL does that pixel by pixel with divisions; here four pixels go
// at once where the processor can. Whether this machine's SDL fills exactly
// so is checked once against SDL itself; where it does not, the renderer
// leaves its fills to SDL.

#include <SDL.h>

namespace engine {

// The pixels SDL's software renderer fills for a rectangle at scale 1: its
// corner and size cut towards zero, the size at least one pixel.
SDL_Rect filledArea(float x, float y, float w, float h);

// Fills `area` on `target` (XRGB8888) within `clip` with the colour at its
// alpha blended over what is there (an alpha of 255 covers it).
void blendFill(SDL_Surface& target, const SDL_Rect& area, const SDL_Rect& clip, SDL_Color colour);

// Whether the processor has AVX2, for loops that go eight pixels at a time
// (found once).
bool processorHasAvx2();

// Whether SDL's renderer fills an XRGB8888 surface blended as `blendFill`
// does, for every alpha over every channel value (found once).
bool blendFillMatchesSdl();

}  // namespace engine
