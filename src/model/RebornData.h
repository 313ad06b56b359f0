#pragma once
// What carries over from one life into the next: the merit total earned and
// the Ki given up at the rebirth.

#include <cstdint>

#include "toolbox/RecordJson.h"

struct RebornData {
  std::int64_t merittotal = 0;
  std::int64_t reincarnationKi = 0;
};
RECORD_JSON(RebornData, merittotal, reincarnationKi)
