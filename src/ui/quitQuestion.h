#pragma once
// Escape in the game asks, in the note dialog, whether to leave; "confirm"
// (or Enter) leaves, "cancel" (or Escape again) stays. Where the interface is
// not up (the showcases, the first frames) Escape leaves at once.

namespace engine {
class Engine;
}

namespace quitQuestion {

// Watches for Escape each frame; returns the hook's id.
int install(engine::Engine& engine);
// Asks now (or leaves, without an interface).
void ask(engine::Engine& engine);

}  // namespace quitQuestion
