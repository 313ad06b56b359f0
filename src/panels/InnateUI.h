#pragma once
// The tile of one innate trait: its rank name in the rank's colour and its
// name, selectable by a click, with a tooltip listing the trait's attribute
// modifiers. Character creation shows the offered traits and the bought ones
// with it.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "model/innateTrait.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui
class newCharManager;

class InnateUI : public engine::Component {
 public:
  // A tile under the parent: a background that takes clicks, the label over it.
  static InnateUI* build(engine::GameObject& parent, const std::string& name, engine::Vec2 size);

  // A chosen tile stays dark, so the rank's colour reads on it, and wears a gold frame.
  engine::Color selectedColor = engine::Color::fromBytes(36, 31, 20, 245);
  engine::Color normalColor = engine::Color::fromBytes(44, 46, 64, 235);
  engine::Color frameColor = engine::Color::fromBytes(236, 196, 96, 255);
  engine::Handle<engine::ui::Text> innateName;
  engine::Handle<engine::ui::Image> backGround;
  // The trait shown; none on an empty tile.
  std::optional<innateTrait> d;
  bool isSelected = false;
  // The tile's place on the creation panel.
  int index = -1;
  // Where the tooltip is pinned; none means at the pointer.
  engine::Handle<engine::ui::RectTransform> onStupidUI;
  // When set, the tooltip stands beside the tile inside this frame (over
  // or under it) instead of at the pin.
  engine::Handle<engine::ui::RectTransform> tooltipFrame;

  // A tile for the bought-trait list and the rebirth shop: a click selects
  // or unselects it and shows its tooltip.
  virtual void setInnateUIGamePlay(const innateTrait& trait, engine::ui::RectTransform* stupid);
  // Shows the trait, unselected.
  virtual void setInnateUIGeneral(const innateTrait& trait);
  // A creation tile: its tooltip pinned to the panel's place for it, its
  // click handed to the panel with the tile's index.
  void setInnateUINewChar(newCharManager& m, const innateTrait& trait, int tileIndex);
  // An empty tile: no trait, no label.
  void clearTrait();

  // False, and nothing happens, on a tile without a trait; otherwise as gotClickInGame.
  bool gotClick();
  // Toggles the selection and shows the tooltip.
  void gotClickInGame();
  // Unselects (normal colour).
  void disableSelect();
  // Shows the trait's tooltip without changing the choice (the keyboard's focus came to it).
  void showTraitTooltip();
  // The gold frame of a chosen tile.
  engine::GameObject* chosenFrame() const;

  // What the tile's press does now.
  void press();
  // The label and the last tooltip text, once their lookups are done.
  const std::string& label() const { return label_; }
  const std::string& tooltipText() const { return tooltip_; }

  // The label of a trait: the rank name coloured by the effective rank, a
  // space and the name, then " " + (accumulate + 1) when it accumulated.
  static engine::Routine labelOf(innateTrait trait, std::string* into);
  // The tooltip of a trait: its label, then one line per final modifier
  // (each value times accumulate + 1): "<attribute>+ <value>".
  static engine::Routine tooltipOf(innateTrait trait, std::string* into);

 protected:
  // The tile's parts on `object` (background, button, label, frame) for `tile`.
  static InnateUI& dress(engine::GameObject& object, InnateUI& tile);
  void setBackground();
  // Writes the tile's label once its lookups are done.
  virtual engine::Routine writeLabel();
  std::function<void()> clickAction_;
  std::string label_;

 private:
  engine::Routine showTooltip();
  engine::RoutineHandle labelRoutine_;
  engine::RoutineHandle tooltipRoutine_;
  std::string tooltip_;
};
