/*
 * Synthesizes the game's sound effects and its three background loops instead of loading
 * recordings. Small building blocks add layers to a synth, a table of recipes combines them into
 * named effects, and longer functions compose the loops. Registration wraps each recipe in a
 * generator, and that generator runs the recipe, sets its level and turns the samples into a clip.
 * Randomness is seeded from the sound's name, so renaming a sound also changes its noise.
 */
#include "art/ProceduralSounds.h"

#include <cmath>
#include <functional>
#include <map>

#include "engine/audio/Audio.h"
#include "engine/audio/SoundSynth.h"

namespace art::ProceduralSounds {
using namespace engine;
namespace {

// FNV-1a hash, where the multiplication wraps at 32 bits by design. The cast to unsigned char
// keeps bytes above 127 from being sign-extended on platforms where char is signed, which would
// give another seed there.
std::uint32_t seedOf(const std::string& name) {
  std::uint32_t h = 2166136261u;
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h;
}

using Recipe = std::function<void(SoundSynth&)>;

// A blade through the air: a band of noise that rises and falls.
void swish(SoundSynth& s, float start, float length, float brightness) {
  // The layer values are positional here and throughout: wave, start, length, frequency and so on.
  // Leaving one out in the middle shifts the meaning of all that follow.
  s.add({Wave::noise, start, length, 1, 0, 0.9f, 0.03f, length * 0.6f, 0, 0, 0, brightness});
  // A faint falling tone under the noise; brightness raises where it starts, so 0.25 gives 1125
  // down to 300 and 0.8 gives 1620 down to 300.
  s.add({Wave::sine, start, length * 0.7f, 900 * (1 + brightness), 300, 0.12f, 0.01f, 0.1f});
}
// Something struck: a low thump and a short crack.
void impact(SoundSynth& s, float start, float pitch, float crack) {
  // Pitch scales both ends of the thump: 0.7 slides from 112 to 35. The crack below ignores pitch
  // and takes its loudness from the crack argument.
  s.add({Wave::sine, start, 0.18f, 160 * pitch, 50 * pitch, 0.9f, 0.002f, 0.1f, 14});
  s.add({Wave::noise, start, 0.09f, 1, 0, crack, 0.001f, 0.06f, 30, 0, 0, 0.6f});
}
// A bell-like tone made of two partials. The upper one sits just off the octave, 1768.8 for a base
// of 880, which keeps it from fusing with the lower one; it is quieter and has a shorter tail.
void chime(SoundSynth& s, float start, float frequency, float volume, float length = 0.5f) {
  s.add({Wave::sine, start, length, frequency, 0, volume, 0.004f, length * 0.5f, 5});
  s.add({Wave::sine, start, length, frequency * 2.01f, 0, volume * 0.3f, 0.004f, length * 0.4f, 8});
}

// One row of the effect table. The folder and name pointers refer to string literals, which live
// as long as the program. The seconds are the length of the whole clip, so a recipe's layers have
// to end within them: swing2's second swish ends at 0.28 of 0.3.
struct Effect {
  const char* folder;
  const char* name;
  float seconds;
  Recipe recipe;
};

// Built on the first call and then shared by reference. A new row is registered without further
// code, but a new folder must also be added to effectFolders.
const std::vector<Effect>& effects() {
  static const std::vector<Effect> list = {
      // Melee swings and blows of the combo steps.
      {"combo", "swing0", 0.25f, [](SoundSynth& s) { swish(s, 0, 0.22f, 0.25f); }},
      {"combo", "swing1", 0.28f, [](SoundSynth& s) { swish(s, 0, 0.26f, 0.35f); }},
      {"combo", "swing2", 0.3f, [](SoundSynth& s) { swish(s, 0, 0.14f, 0.4f); swish(s, 0.12f, 0.16f, 0.5f); }},
      {"combo", "swing3", 0.35f, [](SoundSynth& s) { swish(s, 0, 0.32f, 0.6f); }},
      {"combo", "swing4", 0.4f, [](SoundSynth& s) { swish(s, 0, 0.36f, 0.8f); s.add({Wave::triangle, 0.05f, 0.3f, 1400, 700, 0.1f}); }},
      {"combo", "hit0", 0.22f, [](SoundSynth& s) { impact(s, 0, 1.0f, 0.6f); }},
      {"combo", "hit1", 0.22f, [](SoundSynth& s) { impact(s, 0, 1.2f, 0.8f); }},
      {"combo", "hit2", 0.25f, [](SoundSynth& s) { impact(s, 0, 0.8f, 1.0f); }},
      {"combo", "hit3", 0.3f, [](SoundSynth& s) { impact(s, 0, 1.0f, 0.7f); chime(s, 0, 1800, 0.2f, 0.25f); }},
      {"combo", "hit4", 0.35f, [](SoundSynth& s) { impact(s, 0, 0.7f, 1.0f); impact(s, 0.06f, 1.4f, 0.5f); }},
      {"combo", "punch", 0.2f, [](SoundSynth& s) { impact(s, 0, 0.7f, 0.4f); }},
      // Moving about.
      {"movement", "jump1", 0.2f, [](SoundSynth& s) { s.add({Wave::noise, 0, 0.15f, 1, 0, 0.5f, 0.005f, 0.1f, 0, 0, 0, 0.3f}); s.add({Wave::sine, 0, 0.15f, 300, 600, 0.3f}); }},
      {"movement", "jump2", 0.25f, [](SoundSynth& s) { swish(s, 0, 0.22f, 0.3f); s.add({Wave::sine, 0, 0.2f, 400, 900, 0.25f}); }},
      {"movement", "jump3", 0.3f, [](SoundSynth& s) { swish(s, 0, 0.28f, 0.45f); s.add({Wave::triangle, 0, 0.25f, 500, 1200, 0.2f}); }},
      {"movement", "move", 0.5f, [](SoundSynth& s) {
         // Two steps a quarter second apart in a half-second clip, so the spacing stays even if
         // the clip repeats.
         for (int step = 0; step < 2; ++step)
           s.add({Wave::noise, step * 0.25f, 0.08f, 1, 0, 0.8f, 0.002f, 0.05f, 25, 0, 0, 0.25f});
       }},
      {"movement", "fly", 1.0f, [](SoundSynth& s) { s.add({Wave::noise, 0, 1.0f, 1, 0, 0.7f, 0.1f, 0.1f, 0, 0, 0, 0.08f}); s.add({Wave::sine, 0, 1.0f, 220, 0, 0.15f, 0.1f, 0.1f, 0, 3, 0.05f}); }},
      {"movement", "flyidle", 1.0f, [](SoundSynth& s) { s.add({Wave::sine, 0, 1.0f, 180, 0, 0.2f, 0.1f, 0.1f, 0, 2, 0.04f}); s.add({Wave::noise, 0, 1.0f, 1, 0, 0.3f, 0.1f, 0.1f, 0, 0, 0, 0.04f}); }},
      {"movement", "fall", 1.0f, [](SoundSynth& s) { s.add({Wave::noise, 0, 1.0f, 1, 0, 0.8f, 0.1f, 0.1f, 0, 0, 0, 0.15f}); }},
      {"movement", "land", 0.2f, [](SoundSynth& s) { s.add({Wave::sine, 0, 0.15f, 120, 60, 0.8f, 0.002f, 0.1f, 12}); s.add({Wave::noise, 0, 0.1f, 1, 0, 0.4f, 0.002f, 0.08f, 20, 0, 0, 0.2f}); }},
      {"movement", "splash", 0.4f, [](SoundSynth& s) { s.add({Wave::noise, 0, 0.35f, 1, 0, 0.8f, 0.01f, 0.25f, 6, 0, 0, 0.7f}); }},
      // Skills and their effects.
      {"skill", "earthsurge", 0.8f, [](SoundSynth& s) { s.add({Wave::noise, 0, 0.75f, 1, 0, 1.0f, 0.05f, 0.4f, 2, 0, 0, 0.05f}); s.add({Wave::sine, 0, 0.7f, 70, 40, 0.7f, 0.05f, 0.3f}); }},
      {"skill", "earthwall", 0.6f, [](SoundSynth& s) { impact(s, 0, 0.5f, 1.0f); s.add({Wave::noise, 0.05f, 0.5f, 1, 0, 0.6f, 0.02f, 0.3f, 4, 0, 0, 0.08f}); }},
      {"skill", "swordslash", 0.4f, [](SoundSynth& s) { swish(s, 0, 0.35f, 0.9f); chime(s, 0.02f, 2400, 0.15f, 0.3f); }},
      {"skill", "swordhit", 0.3f, [](SoundSynth& s) { impact(s, 0, 1.3f, 0.9f); chime(s, 0, 2000, 0.25f, 0.3f); }},
      {"skill", "thunderspread", 0.9f, [](SoundSynth& s) { s.add({Wave::noise, 0, 0.85f, 1, 0, 1.0f, 0.001f, 0.5f, 4, 0, 0, 0.9f}); s.add({Wave::saw, 0, 0.6f, 90, 45, 0.5f, 0.001f, 0.3f, 3}); }},
      {"skill", "loikiepatk", 1.0f, [](SoundSynth& s) { s.add({Wave::noise, 0, 1.0f, 1, 0, 1.0f, 0.001f, 0.6f, 3, 0, 0, 1.0f}); s.add({Wave::sine, 0, 0.9f, 60, 30, 0.8f, 0.001f, 0.4f, 2}); }},
      {"skill", "hitThunder", 0.5f, [](SoundSynth& s) { s.add({Wave::noise, 0, 0.45f, 1, 0, 1.0f, 0.001f, 0.3f, 8, 0, 0, 0.9f}); }},
      {"skill", "bite", 0.25f, [](SoundSynth& s) { impact(s, 0, 1.6f, 0.5f); s.add({Wave::square, 0, 0.08f, 300, 150, 0.2f}); }},
      {"skill", "breakthrough", 1.4f, [](SoundSynth& s) {
         // The loop bound must match the number of notes. The last note starts at 0.48 and lasts
         // 0.9, ending at 1.38, just inside the 1.4 second clip.
         const float notes[] = {392, 494, 587, 784, 988};
         for (int n = 0; n < 5; ++n) chime(s, n * 0.12f, notes[n], 0.35f, 0.9f);
         s.add({Wave::sine, 0, 1.4f, 98, 196, 0.3f, 0.2f, 0.5f});
       }},
      {"skill", "useitem", 0.4f, [](SoundSynth& s) { chime(s, 0, 660, 0.35f, 0.3f); chime(s, 0.08f, 990, 0.3f, 0.3f); }},
      {"skill", "fireball", 0.6f, [](SoundSynth& s) { s.add({Wave::noise, 0, 0.55f, 1, 0, 1.0f, 0.05f, 0.3f, 3, 0, 0, 0.3f}); s.add({Wave::saw, 0, 0.5f, 150, 80, 0.2f}); }},
      {"skill", "icespike", 0.5f, [](SoundSynth& s) { chime(s, 0, 2600, 0.3f, 0.45f); s.add({Wave::noise, 0, 0.2f, 1, 0, 0.5f, 0.001f, 0.15f, 10, 0, 0, 1.0f}); }},
      {"skill", "heal", 0.8f, [](SoundSynth& s) { s.add({Wave::sine, 0, 0.8f, 440, 880, 0.4f, 0.1f, 0.3f, 0, 6, 0.02f}); }},
      {"skill", "cultivate", 1.2f, [](SoundSynth& s) { s.add({Wave::sine, 0, 1.2f, 220, 0, 0.4f, 0.3f, 0.5f, 0, 0.8f, 0.03f}); s.add({Wave::sine, 0, 1.2f, 330, 0, 0.2f, 0.4f, 0.5f}); }},
      {"skill", "explode", 0.8f, [](SoundSynth& s) { s.add({Wave::noise, 0, 0.8f, 1, 0, 1.0f, 0.001f, 0.5f, 4, 0, 0, 0.4f}); s.add({Wave::sine, 0, 0.6f, 80, 30, 0.9f, 0.001f, 0.4f, 4}); }},
      // Interface.
      {"UI", "click", 0.08f, [](SoundSynth& s) { s.add({Wave::square, 0, 0.05f, 1200, 900, 0.3f, 0.001f, 0.03f, 40}); }},
      {"UI", "pickup", 0.3f, [](SoundSynth& s) { chime(s, 0, 880, 0.4f, 0.18f); chime(s, 0.07f, 1320, 0.4f, 0.22f); }},
      {"UI", "coin", 0.3f, [](SoundSynth& s) { chime(s, 0, 1560, 0.4f, 0.1f); chime(s, 0.06f, 2090, 0.4f, 0.22f); }},
      {"UI", "levelup", 0.9f, [](SoundSynth& s) {
         // Same pattern, with the last note running from 0.3 to 0.8 of 0.9 seconds.
         const float notes[] = {523, 659, 784, 1047};
         for (int n = 0; n < 4; ++n) chime(s, n * 0.1f, notes[n], 0.4f, 0.5f);
       }},
      {"UI", "error", 0.25f, [](SoundSynth& s) { s.add({Wave::square, 0, 0.1f, 220, 0, 0.25f}); s.add({Wave::square, 0.12f, 0.1f, 180, 0, 0.25f}); }},
      {"UI", "open", 0.2f, [](SoundSynth& s) { s.add({Wave::noise, 0, 0.18f, 1, 0, 0.5f, 0.02f, 0.12f, 0, 0, 0, 0.2f}); chime(s, 0.02f, 700, 0.15f, 0.15f); }},
  };
  return list;
}

// Loops: each ends where it began, so they repeat without a seam.
void forest(SoundSynth& s) {
  // Must agree with the length given at registration, since the recipe cannot ask for it here.
  const float length = 12.0f;
  // Gusts last 3 seconds but start every 2, so each fades in while the one before fades out.
  for (int n = 0; n < 6; ++n)  // wind in the leaves, swelling and easing
    s.add({Wave::noise, n * 2.0f, 3.0f, 1, 0, 0.25f, 1.2f, 1.2f, 0, 0, 0, 0.02f});
  for (int n = 0; n < 14; ++n) {  // birds
    // With random() between 0 and 1, birds start from 0.3 to 11.3; the third chirp ends 0.25
    // later, still before the loop's end.
    const float at = 0.3f + s.random() * (length - 1.0f);
    const float pitch = 2200 + s.random() * 1600;
    for (int chirp = 0; chirp < 3; ++chirp)
      s.add({Wave::sine, at + chirp * 0.09f, 0.07f, pitch, pitch * 1.3f, 0.12f, 0.005f, 0.03f});
  }
}
void bamboo(SoundSynth& s) {
  // A slow flute over wind, on a pentatonic scale.
  const float scale[] = {293.7f, 329.6f, 392.0f, 440.0f, 523.3f, 587.3f};
  for (int n = 0; n < 6; ++n) s.add({Wave::noise, n * 2.0f, 3.0f, 1, 0, 0.15f, 1.2f, 1.2f, 0, 0, 0, 0.015f});
  float at = 0.5f;
  // Each pass moves on by 0.75 to 2.15 seconds, so the number of notes varies with the seed, from
  // 5 to about 14.
  while (at < 11.0f) {
    // The remainder keeps the index within the six notes even if random() returns exactly 1.
    const float note = scale[static_cast<int>(s.random() * 6) % 6];
    const float held = 0.6f + s.random() * 0.9f;
    s.add({Wave::sine, at, held, note, 0, 0.22f, 0.12f, 0.3f, 0, 5.0f, 0.008f});
    // A quiet octave above the same note, with the same start and length so that both are heard as
    // one flute.
    s.add({Wave::triangle, at, held, note * 2, 0, 0.04f, 0.12f, 0.3f});
    at += held + 0.15f + s.random() * 0.5f;
  }
  for (int n = 0; n < 5; ++n) {  // hollow knocks of bamboo in the wind
    // These draws follow the flute's, so any change to the melody's use of random() also moves the
    // knocks.
    const float knock = 1.0f + s.random() * 10.0f;
    s.add({Wave::sine, knock, 0.12f, 420 + s.random() * 200, 0, 0.15f, 0.001f, 0.08f, 30});
  }
}
void rain(SoundSynth& s) {
  s.add({Wave::noise, 0, 8.0f, 1, 0, 0.5f, 0.5f, 0.5f, 0, 0, 0, 0.35f});
  // Drops start by 7.9 and last 0.02, so none crosses the end at 8 seconds. Braced values are
  // evaluated left to right, which fixes which draw sets the time and which the volume.
  for (int n = 0; n < 160; ++n)
    s.add({Wave::noise, s.random() * 7.9f, 0.02f, 1, 0, 0.3f + s.random() * 0.3f, 0.001f, 0.015f, 60, 0, 0, 0.9f});
}

// Renders one clip. Normalizing after the recipe means its volumes count only relative to each
// other: a click at 0.3 reaches the same peak as a full blow. A fade of zero is skipped, leaving
// the sharp attack of effects intact.
AudioClipPtr make(const std::string& name, float seconds, const Recipe& recipe, float peak, float fade) {
  SoundSynth synth(seconds, 44100, seedOf(name));
  recipe(synth);
  synth.normalize(peak);
  if (fade > 0.0f) synth.fadeEnds(fade);
  return std::make_shared<AudioClip>(name, synth.take(), synth.sampleRate());
}

}  // namespace

// Must list the folders used in the effect table.
const std::vector<std::string>& effectFolders() {
  static const std::vector<std::string> folders = {"combo", "movement", "skill", "UI"};
  return folders;
}

void registerAll(AudioLibrary& library) {
  for (const Effect& effect : effects()) {
    // Copied into locals so that each generator holds its own name, length and recipe when it runs
    // later. The name without its folder is also the seed, so equal names in two folders would
    // share their noise.
    const std::string name = effect.name;
    const float seconds = effect.seconds;
    const Recipe recipe = effect.recipe;
    library.addGenerator(std::string("SOUND/") + effect.folder + "/" + name,
                         [name, seconds, recipe] { return make(name, seconds, recipe, 0.7f, 0.0f); });
  }
  // The loops get a lower peak than the effects' 0.7 and a fade at both ends, so the seam falls on
  // quiet.
  library.addGenerator("SOUND/forest", [] { return make("forest", 12.0f, forest, 0.5f, 0.4f); });
  library.addGenerator("SOUND/bamboo", [] { return make("bamboo", 12.0f, bamboo, 0.5f, 0.4f); });
  library.addGenerator("SOUND/rain", [] { return make("rain", 8.0f, rain, 0.45f, 0.3f); });
}

}  // namespace art::ProceduralSounds
