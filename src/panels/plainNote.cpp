/*
 * Builds a box with a text and buttons over a dimmed screen and hands back pointers to the parts,
 * so the caller can fill the text and wire the buttons further. make first works out how much
 * height a column needs, then creates the parts from back to front. The buttons come back in the
 * order of the choices, so callers can match them by index.
 */
#include "panels/plainNote.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Widgets.h"
#include "toolbox/StaticToolText.h"

namespace plainNote {
namespace {

constexpr engine::Vec2 kBoxSize{640.0f, 300.0f};
constexpr engine::Vec2 kButtonSize{260.0f, 54.0f};
constexpr float kButtonGap = 24.0f;
constexpr int kTextSize = 20;
constexpr int kButtonTextSize = 17;
// A column of buttons: narrower ones, under a text band of its own height.
constexpr engine::Vec2 kColumnButtonSize{380.0f, 46.0f};
constexpr float kColumnGap = 10.0f;
constexpr float kColumnTextBand = 190.0f;
constexpr float kColumnBottom = 34.0f;

}  // namespace

built make(engine::GameObject& canvas, const std::string& name, const std::vector<choice>& choices, layout buttons) {
  const bool column = buttons == layout::column;
  const float count = static_cast<float>(choices.size());
  // Four choices give 4 * 46 + 3 * 10 = 214. The max keeps an empty list at 0, where the gaps
  // would otherwise count as -10.
  const float columnHeight = count * kColumnButtonSize.y + std::max(0.0f, count - 1.0f) * kColumnGap;
  built note;
  note.root = engine::GameObject::create(name, &canvas);
  engine::ui::rectOf(*note.root).stretchToParent();
  engine::ui::createPanel(note.root, "dim", engine::Color(0.0f, 0.0f, 0.0f, 0.55f));
  engine::ui::Image* box = engine::ui::createPanel(note.root, "box", engine::Color::fromBytes(28, 30, 44, 240));
  engine::ui::RectTransform& boxRect = engine::ui::rectOf(box->gameObject());
  boxRect.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  // A column of four makes the box 190 + 214 + 34 + 16 = 454 high. A row keeps the fixed size,
  // whatever the number of choices.
  boxRect.sizeDelta = column ? engine::Vec2{kBoxSize.x, kColumnTextBand + columnHeight + kColumnBottom + 16.0f} : kBoxSize;
  boxRect.anchoredPosition = {0.0f, 0.0f};
  note.text = engine::ui::createText(&box->gameObject(), "text", "", kTextSize, engine::ui::TextAnchor::middleCenter);
  engine::ui::RectTransform& textRect = engine::ui::rectOf(note.text->gameObject());
  if (column) {
    // The text hangs from the top edge with a fixed height of 166, starting 12 down, so it stays
    // inside its band of 190 however tall the buttons make the box.
    textRect.setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    textRect.pivot = {0.5f, 1.0f};
    textRect.sizeDelta = {-48.0f, kColumnTextBand - 24.0f};
    textRect.anchoredPosition = {0.0f, -12.0f};
  } else {
    textRect.setAnchors({0.0f, 0.35f}, {1.0f, 1.0f});
    textRect.sizeDelta = {-48.0f, -24.0f};
  }
  note.text->color = engine::Color(0.96f, 0.94f, 0.88f);
  // The last button has no gap after it, hence the subtraction: two buttons take 2 * 284 - 24 =
  // 544 of the box's 640.
  const float rowWidth = static_cast<float>(choices.size()) * (kButtonSize.x + kButtonGap) - kButtonGap;
  for (size_t n = 0; n < choices.size(); ++n) {
    const engine::Vec2 size = column ? kColumnButtonSize : kButtonSize;
    engine::ui::Button* button = engine::ui::createButton(&box->gameObject(), "choice" + std::to_string(n), "", size,
                                                          engine::Color::fromBytes(150, 100, 40, 235));
    engine::ui::RectTransform& rect = engine::ui::rectOf(button->gameObject());
    rect.setAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rect.sizeDelta = size;
    const float place = static_cast<float>(n);
    // Positions are button centres measured from the middle of the box's foot. A column counts
    // down from the top, so four choices stand at 225, 169, 113 and 57; a row of two stands at
    // -142 and 142.
    rect.anchoredPosition =
        column ? engine::Vec2{0.0f, kColumnBottom + columnHeight - size.y * 0.5f - place * (size.y + kColumnGap)}
               : engine::Vec2{-rowWidth * 0.5f + size.x * 0.5f + place * (size.x + kButtonGap), 24.0f + size.y * 0.5f};
    if (engine::GameObject* label = button->gameObject().child(0))
      if (auto* text = label->get<engine::ui::Text>()) {
        text->fontSize = kButtonTextSize;
        StaticTool::setLocalOnText("UI", choices[n].labelKey, text);
      }
    // A choice may come without an action. Its button is still made and returned, and the caller
    // can set the listener later, as the death screen does.
    if (choices[n].action) button->onClick.setListener(choices[n].action);
    note.buttons.push_back(button);
  }
  return note;
}

}  // namespace plainNote
