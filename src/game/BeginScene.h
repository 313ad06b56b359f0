#pragma once
// The first scene, "BeginScene": the central object and what lives beside it
// for the whole run.

namespace engine {
class Scene;
}

inline constexpr const char* kBeginScene = "BeginScene";

// Registers the scene builders of the game on the scene.
void registerScenes(engine::Scene& scene);
void buildBeginScene(engine::Scene& scene);

