#pragma once
// Escape during a narration (the opening of a new world, a new realm's
// story) closes it: the line being typed and the lines still to come are
// skipped, the box goes away and whatever waits for the narration's end goes
// on as after its last line. The question whether to leave the game never
// comes up over a narration.

class canvasManager;

namespace narrationEscape {

// True when a narration was on screen (then it is closing).
bool press(canvasManager& ui);
// Whether a narration's box is on screen.
bool showing(const canvasManager& ui);

}  // namespace narrationEscape
