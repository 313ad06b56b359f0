#pragma once
// Builds a monster of a kind onto a scene object (the map's enemy points
// become monsters this way): the feet, hurt box, second box, name label and
// health bar as children 0 to 4, and on the body the kind's picture and
// animations, a rigid body, a box fitted to the picture on the layer
// "Enemy", the enemy stats and the controller of its family (walkers and
// flyers; other kinds stand where they are put).
//
// Monsters pass through the player's body and through one another: they
// strike with their hurt-box contact and their skills. Kinds that feel a
// player coming (shooters, chargers, chasers) carry a wide box on the layer
// "EnemySense" as their second box, which touches nothing but players; a
// boss carries a speech bubble as child 5.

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
inline constexpr int kSenseLayer = 23;
inline constexpr const char* kSenseLayerName = "EnemySense";
inline constexpr float kSenseWidth = 16.0f;
inline constexpr float kSenseHeight = 5.0f;

// Whether a map may name that controller class for a monster.
bool knownClass(const std::string& className);
// The class a kind gets when its map names none: walkers walk, flyers fly,
// swimmers dash, standing kinds stand and shoot; bosses walk or stand as
// bosses.
std::string defaultClass(const enemyData& kind);
// Dresses the object as a monster of the kind, facing right, with its feet
// where the object stands now, carrying the named controller class (none or
// unknown: the kind's default); the controller is left for its set-up.
EnemyControllerv3* build(engine::GameObject& object, const enemyData& kind, const std::string& className = {});

}  // namespace enemyTemplate
