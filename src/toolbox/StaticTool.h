#pragma once
// The game's toolbox: one namespace, split by concern across the headers below.

#include "toolbox/NumberFormat.h"
#include "toolbox/StaticToolCipher.h"
