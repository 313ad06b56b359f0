#pragma once
// What the screenshot tests measure on a drawn frame: the pixel boxes of the
// texts as they are drawn (the glyphs, not the rectangles that hold them), of
// world texts through the main camera and of any interface rectangle, and
// the checks made with them: a box inside another, two boxes apart, every
// shown piece of a panel inside the panel.

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class WorldText;
namespace ui {
class Text;
}
}  // namespace engine

namespace testing_support {

// A box on the screen with what it shows, for messages.
struct ScreenBox {
  std::string what;
  engine::Rect box;
};

// The screen rectangle of an interface object's rect transform.
engine::Rect screenRectOf(const engine::GameObject& object);
// The pixels the text's glyphs cover, laid out as the text draws itself; an
// empty box for an empty text.
engine::Rect drawnBoxOf(engine::ui::Text& text);
// The same for a text in the world, through the main camera.
engine::Rect drawnBoxOf(const engine::WorldText& text);

// `inner` lies within `outer`, give or take `slack` pixels.
bool inside(const engine::Rect& inner, const engine::Rect& outer, float slack = 1.0f);
// The two boxes share more than `slack` pixels each way.
bool overlap(const engine::Rect& a, const engine::Rect& b, float slack = 1.0f);
std::string describe(const engine::Rect& r);

// Every shown text and image under `root` (itself excluded) whose drawn box
// leaves `frame`: what each is and where it stands. Pieces under a mask are
// measured against the mask's rectangle instead (what scrolls out of it is
// clipped, not spilled).
std::vector<ScreenBox> spilledOutOf(engine::GameObject& root, const engine::Rect& frame);

// Every shown text under `root` whose glyphs are wider or taller than its own
// rectangle.
std::vector<ScreenBox> textsCutOff(engine::GameObject& root);

// The shown, non-empty texts under `root`, each with its drawn box.
std::vector<ScreenBox> shownTexts(engine::GameObject& root);

}  // namespace testing_support
