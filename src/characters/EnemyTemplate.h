#pragma once
// Builds a monster of a kind onto a scene object (the map's enemy points
// become monsters this way): the feet, hurt box, second box, name label and
// health bar as children 0 to 4, and on the body the kind's picture and
// animations, a rigid body, a box fitted to the picture on the layer
// "Enemy", the enemy stats and the controller of its family (walkers and
// flyers; other kinds stand where they are put).
//
// Monsters pass through the player's body and through one another: they
// strike with their hurt-box contact and their skills.

#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}
struct enemyData;
class EnemyControllerv3;

namespace enemyTemplate {

inline constexpr int kBodyOrder = 200;
inline constexpr int kBarOrder = 205;
inline constexpr int kLabelOrder = 500;
inline constexpr float kBarWidth = 1.6f;
inline constexpr float kBarHeight = 0.16f;

// The layers' collision rules for monsters (once is enough; again is harmless).
void setUpLayers();
// Dresses the object as a monster of the kind, facing right, with its feet
// where the object stands now; the controller is left for its set-up.
EnemyControllerv3* build(engine::GameObject& object, const enemyData& kind);

}  // namespace enemyTemplate
