#pragma once
// A marker on a scene object that stands for a place on the map.

#include "engine/core/Component.h"

class mapPos : public engine::Component {};
