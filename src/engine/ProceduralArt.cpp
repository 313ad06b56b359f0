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

void registerAll(SpriteLibrary& sprites, AnimationLibrary& animations) {
  HumanoidArt::registerAll(sprites, animations);
  registerIcons(sprites);
  registerEffects(sprites, animations);
  registerCreatures(sprites, animations);
}

void registerEverything() {
  registerAll(SpriteLibrary::shared(), AnimationLibrary::shared());
  ProceduralSounds::registerAll(AudioLibrary::shared());
}

}  // namespace engine::ProceduralArt
