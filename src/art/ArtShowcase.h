#pragma once
// A scene that shows what the engine draws and plays: two cultivators going
// through their moves, monsters, effects, falling leaves, a lantern's light,
// floating numbers and music. `cultivation --showcase` opens it.

namespace engine {
class Scene;
}

namespace art {

namespace ArtShowcase {
inline constexpr const char* kSceneName = "ArtShowcase";
void build(engine::Scene& scene);
// Registers the scene under kSceneName.
void registerScene(engine::Scene& scene);
}  // namespace ArtShowcase

}  // namespace art
