#pragma once
// The player's display settings that the pools obey: lighting effects and
// which kinds of floating digit show. Read from the central object's flags,
// or from the stored preferences before it exists.

#include "toolbox/digitType.h"


// False when the player switched off that kind of digit; kinds without a
// setting always show.
bool digitKindShown(int d);
// The lighting-effects setting ("light").
bool lightingEffectsOn();
