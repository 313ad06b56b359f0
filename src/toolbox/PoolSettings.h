#pragma once
// The player's display settings that the pools obey: lighting effects and
// which kinds of floating digit show. Read from the central object's flags,
// or from the stored preferences before it exists.

// The kinds of floating digit, from 0.
enum class digitType : int {
  dmg,
  skillname,
  drain,
  react,
  command,
  combat,
  regenerate,
  emotion,
  crit,
  dodge,
  exp,
};

// False when the player switched off that kind of digit; kinds without a
// setting always show.
bool digitKindShown(int d);
// The lighting-effects setting ("light").
bool lightingEffectsOn();
