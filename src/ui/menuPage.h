#pragma once
// The small pieces the character menu's later pages are made of, placed
// from the page's top-left corner (x right, y down): captions, dark boxes
// with a wrapped text, scrolling lists of entries and the entry itself (a
// button whose child 1 is its text).

#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

namespace menuPage {

inline const engine::Color kInk = engine::Color::fromBytes(238, 232, 214);
inline const engine::Color kGold = engine::Color::fromBytes(255, 214, 120);
inline const engine::Color kBox = engine::Color::fromBytes(16, 18, 28, 230);
inline const engine::Color kEntry = engine::Color::fromBytes(58, 62, 82);
inline constexpr int kCaptionSize = 17;
inline constexpr int kTextSize = 16;

engine::ui::RectTransform& topLeft(engine::GameObject& object, engine::Vec2 at, engine::Vec2 size);
// A caption from "UI" `key` (none: empty, filled later).
engine::ui::Text* caption(engine::GameObject& page, const std::string& name, const std::string& key, engine::Vec2 at,
                          engine::Vec2 size, int fontSize = kCaptionSize);
// A dark box with a text that wraps inside it; the text.
engine::ui::Text* textBox(engine::GameObject& page, const std::string& name, engine::Vec2 at, engine::Vec2 size,
                          int fontSize = kTextSize);
// How a scrolling list looks: the view's colour, the inset of its masked
// viewport on each side and the gap between cells.
struct listLook {
  engine::Color back = kBox;
  float margin = 6.0f;
  float gap = 6.0f;
};
// A dark, masked view that scrolls its content up and down; the content,
// whose children stand in `columns` columns of cells of `cell`.
engine::GameObject* scrollList(engine::GameObject& page, const std::string& name, engine::Vec2 at, engine::Vec2 size,
                               engine::Vec2 cell, int columns, const listLook& look = {});
// An entry of `size` under the parent: child 0 its back, child 1 its text.
engine::GameObject* entry(engine::GameObject* parent, engine::Vec2 size);
// The entry's text.
engine::ui::Text* entryText(engine::GameObject& entry);

}  // namespace menuPage
