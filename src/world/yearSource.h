#pragma once
// What the rest of the game reads of the calendar: the current year. The
// calendar component derives from this and registers itself with the central
// object (`everythingDatabase::calendar`); records that stamp the year read it
// from there, and write 0 while no calendar exists.

#include <cstdint>

#include "engine/core/Component.h"

class yearSource : public engine::Component {
 public:
  virtual std::int32_t getCurrentYear() const = 0;
};
