#pragma once
// Where the player's target marker hangs: at its usual height over the
// target, or higher when a name label stands there, so the marker never hides
// the target's name or the labels stacked over it.

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

// World units kept between a label's top and the marker's lowest point.
inline constexpr float kMarkerOverLabelGap = 0.05f;

// The marker's position over `target`: `usual` unless the marker drawn there
// would cover a name label, else lifted just over the labels it would cover.
engine::Vec3 targetMarkerPlace(const engine::GameObject& target, const engine::GameObject& marker, engine::Vec3 usual);

// Where the player's target marker is drawn now; empty while it is hidden.
engine::Rect targetMarkerBounds();
