#pragma once

namespace engine {
class GameObject;
}

// The body every walking person shares, the player and NPCs alike: a rigid body
// that never turns, a capsule, the trigger box that feels one-way ground, the
// character controller and the drawn rig at the figure's scale.
void addHumanoidBody(engine::GameObject& root);
