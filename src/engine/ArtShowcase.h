#pragma once
// A scene that shows what the engine draws and plays: two cultivators going
// through their moves, monsters, effects, falling leaves, a lantern's light,
// floating numbers and music. `cultivation --showcase` opens it.

namespace engine {

class Scene;

namespace ArtShowcase {
inline constexpr const char* kSceneName = "ArtShowcase";
void build(Scene& scene);
// Registers the scene under kSceneName.
void registerScene(Scene& scene);
}  // namespace ArtShowcase

}  // namespace engine
