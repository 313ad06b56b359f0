#pragma once
// The stored templates the pools copy (drawn and built in code), and the two
// pool objects of the first scene.

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// Registers the pooled objects' templates under "POOL/..." (known paths are kept).
void registerPoolTemplates();
// The scene-wide pools and the on-screen line pool, surviving scene loads;
// returns the objectPool's object. Builds nothing when both already exist.
engine::GameObject* buildPools(engine::Scene& scene);
