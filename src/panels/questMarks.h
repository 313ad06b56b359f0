#pragma once
// The mark floating over someone (or a mission board) with something for the
// player: "?" for something to take, "!" for something to hand in. It sits
// on its own object, with a world text it writes the mark into; a hidden
// mark keeps the last mark it showed.

#include "engine/core/Component.h"

enum class questMark : int { none = 0, question = 1, exclamation = 2 };

class questMarks : public engine::Component {
 public:
  // The mark's text size and colour.
  static constexpr float kFontSize = 14.0f;

  // None hides the mark; any other shows it at (0, yoffset) over its parent.
  void setQuestionMarks(questMark m, float yoffset);
  questMark getQuestMark() const { return questM; }

  // A mark object under `parent`, hidden until set.
  static questMarks* make(engine::GameObject& parent);

  questMark questM = questMark::none;
};
