/*
 * Fills the sprite, animation and sound libraries with content made by code. registerEverything
 * does so for the shared libraries at most once, while registerAll covers only sprites and
 * animations, in whichever libraries it is given.
 */
#include "engine/ProceduralArt.h"

#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/HumanoidArt.h"
#include "engine/ProceduralSounds.h"
#include "engine/SpriteLibrary.h"

namespace engine::ProceduralArt {

void registerIcons(SpriteLibrary& sprites);
void registerEffects(SpriteLibrary& sprites, AnimationLibrary& animations);
void registerCreatures(SpriteLibrary& sprites, AnimationLibrary& animations);
void registerScenery(SpriteLibrary& sprites);

void registerAll(SpriteLibrary& sprites, AnimationLibrary& animations) {
  HumanoidArt::registerAll(sprites, animations);
  registerIcons(sprites);
  registerEffects(sprites, animations);
  registerCreatures(sprites, animations);
  registerScenery(sprites);
}

void registerEverything() {
  // Re-entered from the libraries' own first use: the flag is set first.
  static bool registered = false;
  // A nested call returns here while the first is still registering, so it can meet half-filled
  // libraries.
  if (registered) return;
  registered = true;
  registerAll(SpriteLibrary::shared(), AnimationLibrary::shared());
  ProceduralSounds::registerAll(AudioLibrary::shared());
}

}  // namespace engine::ProceduralArt
