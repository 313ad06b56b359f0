#pragma once
// The test map with two cultivators who are real actors: their own physics
// bodies on the map's ground and platforms, driven through the basic control
// states by a short script of inputs (idle, walk, slow down, double jump and
// land, crouch and drop through a platform) and trading blows that put the
// other into the hurt state. `cultivation --testmap` opens it.

namespace engine {
class Scene;
}

namespace ActorShowcase {

inline constexpr const char* kSceneName = "TestMapShowcase";

// Pooled decorations made from now on play the game's named effects.
void useEffectDecorations();

// Builds the scene into the current one.
void build(engine::Scene& scene);
void registerScene(engine::Scene& scene);

}  // namespace ActorShowcase
