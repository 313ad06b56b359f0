// Test and benchmark programs get the game's drawn and synthesized content in
// the shared libraries, as the game does at start.
#include "art/ProceduralArt.h"

namespace {
const bool kArtInstalled = (art::ProceduralArt::install(), true);
}  // namespace
