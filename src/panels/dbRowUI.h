#pragma once
// One row of the hunt's scoreboard: its place, its hunter ("Lv " + level +
// " " + name) and its points.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
class DashBoardRow;

class dbRowUI : public engine::Component {
 public:
  engine::Handle<engine::ui::Text> rank;
  engine::Handle<engine::ui::Text> charName;
  engine::Handle<engine::ui::Text> point;
  // The picture before the place (the top row's).
  engine::Handle<engine::ui::Image> badge;

  // The row template: a strip of the board's width with the four parts.
  static engine::GameObject* build(engine::GameObject* parent);

  void setValue(const DashBoardRow& row, int position);
};
