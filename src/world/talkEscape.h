#pragma once
// Escape during a talk. The choice window answers Escape itself (a refusal
// of a yes-or-no, else leaving the talk); before the choices show, Escape
// skips the rest of the lines and the talk closes as its last tap would
// close it: a talk that ends in a question brings up its choices (Escape
// again takes their way out), one that ends in an outcome (a reward, an
// answer, a fight) carries it out and closes. The question whether to leave
// the game never comes up over a talk.

class DialogManagerv2;

namespace talkEscape {

// True when a talk is on screen (then Escape has acted on it).
bool press(DialogManagerv2& dialogs);

}  // namespace talkEscape
