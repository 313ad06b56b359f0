/*
 * Fills the engine's shared sprite, animation and audio libraries with generated art and sounds.
 * Installing only hands over a function pointer; the filling happens when that function is called,
 * art first and sounds after it.
 */
#include "art/ProceduralArt.h"

#include "engine/render/Animation.h"
#include "engine/audio/Audio.h"
#include "art/HumanoidArt.h"
#include "art/WorldArt.h"
#include "art/ProceduralSounds.h"
#include "engine/core/SharedContent.h"
#include "engine/render/SpriteLibrary.h"

namespace art::ProceduralArt {
using namespace engine;

// These are declared here and defined in other sources, so a changed signature or namespace shows
// up only as a link error.
void registerIcons(SpriteLibrary& sprites);
void registerEffects(SpriteLibrary& sprites, AnimationLibrary& animations);
void registerCreatures(SpriteLibrary& sprites, AnimationLibrary& animations);
void registerScenery(SpriteLibrary& sprites);
void registerBoard(SpriteLibrary& sprites);
void registerRuneStone(SpriteLibrary& sprites);
void registerHowToPlay(SpriteLibrary& sprites);
void registerPetArt(SpriteLibrary& sprites);

void registerAll(SpriteLibrary& sprites, AnimationLibrary& animations) {
  HumanoidArt::registerAll(sprites, animations);
  registerIcons(sprites);
  registerEffects(sprites, animations);
  registerCreatures(sprites, animations);
  registerScenery(sprites);
  registerBoard(sprites);
  registerRuneStone(sprites);
  registerHowToPlay(sprites);
  registerPetArt(sprites);
  WorldArt::registerAll(sprites);
}

void install() { setSharedContentFiller(&registerEverything); }

void registerEverything() {
  // Re-entered from the libraries' own first use: the flag is set first.
  static bool registered = false;
  // A nested call returns at once with the libraries still partly filled, and the outer call
  // completes them. The flag is never cleared, so later calls add nothing.
  if (registered) return;
  registered = true;
  registerAll(SpriteLibrary::shared(), AnimationLibrary::shared());
  ProceduralSounds::registerAll(AudioLibrary::shared());
}

}  // namespace art::ProceduralArt
