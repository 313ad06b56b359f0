#pragma once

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
