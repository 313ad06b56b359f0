#pragma once
// Watches the player's first steps for the tutorial, beside the central
// object. The game has no tutorial yet: it watches nothing.

#include "engine/core/Component.h"

class TutorialDetector : public engine::Component {};
