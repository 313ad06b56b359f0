#pragma once
// A choice among texts: a press opens a list of the options above everything
// else (its own canvas sorted on top, over a blocker that closes it); picking
// one sets the value, shows it in the caption and closes the list.

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Text;

class Dropdown : public Selectable {
 public:
  std::vector<std::string> options;
  Handle<Text> captionText;
  Listeners<int> onValueChanged;
  // Height of one row of the open list, in canvas units.
  float rowHeight = 28.0f;
  // The sorting order of the open list's canvas.
  int listSortingOrder = 30000;

  int value() const { return value_; }
  void setValue(int index);
  void setValueWithoutNotify(int index);
  void addOptions(const std::vector<std::string>& more);
  void clearOptions();
  void refreshShownValue();

  bool isOpen() const { return static_cast<bool>(list_); }
  void show();
  void hide();

  void onPointerClick(const PointerEvent& e) override;
  void onDisable() override { hide(); }
  void onDestroy() override { hide(); }

 private:
  void apply(int index, bool notify);
  int value_ = 0;
  Handle<GameObject> list_;
};

// A box with a caption and the options given.
Dropdown* createDropdown(GameObject* parent, const std::string& name, const std::vector<std::string>& options, Vec2 size);

}  // namespace engine::ui
