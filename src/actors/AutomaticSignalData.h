#pragma once
// A change of the automatic-use switches handed to a character: a flag with
// a value sets its switch, one without leaves the switch as it is.

#include <optional>

struct AutomaticSignalData {
  std::optional<bool> a;  // food
  std::optional<bool> b;  // health pills
  std::optional<bool> c;  // Ki pills
};
