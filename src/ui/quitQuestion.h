#pragma once
// Escape closes what is open on top; with nothing open it asks, in the note
// dialog, whether to leave; "confirm" (or Enter) saves and leaves, "cancel"
// (or Escape again) stays; when that save fails, a second question asks
// before leaving. Where the interface is
// not up (the showcases, the first frames) Escape leaves at once.

namespace engine {
class Engine;
}

namespace quitQuestion {

// Watches for Escape each frame; returns the hook's id.
int install(engine::Engine& engine);
// Asks now (or leaves, without an interface).
void ask(engine::Engine& engine);
// Leaves after saving; when that save fails, asks once more (the note of the
// failed save has said why) and leaves only on "confirm".
void leave(engine::Engine& engine);
// Escape while the interface holds the screen: closes the character menu on
// top, else closes a narration on screen, else acts on a talk on screen;
// true when something was open (then nothing is asked).
bool closeTop();

}  // namespace quitQuestion
