#pragma once
// The mission board's panel: one row per mission of the board (the held copy
// where the player holds one), each with its title, what it asks and how
// far the player is, and a button to take it or, once completed, to hand it
// in at the board. A delivery is handed in at the one it is for, not here.
// Presses stop at the panel; Close (or Escape on the keyboard) ends it.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
class TaskMission;
class subMissionManager;

class subMissionPanel : public engine::Component {
 public:
  static constexpr const char* kName = "subMissionPanel";

  // What a row's button does for its mission.
  enum class rowAction { none, take, handIn };

  // Opens the board's panel under the canvas (once: while it is open a
  // second call gives the open one).
  static subMissionPanel* open(engine::GameObject& canvas, subMissionManager& board);

  // The row's button: takes a fresh copy of the board's mission, or hands
  // in the held copy; then the rows are written again.
  void press(int row);
  // What the row's button does now.
  rowAction actionOf(int row) const;
  void close();
  // The rows' texts once their lookups are done.
  const std::vector<std::string>& rowTexts() const { return texts_; }
  int rowCount() const { return static_cast<int>(shown_.size()); }

  void update() override;

 private:
  void refresh();
  engine::Routine writeRows();

  engine::Handle<subMissionManager> board_;
  std::vector<std::shared_ptr<TaskMission>> shown_;
  std::vector<engine::Handle<engine::ui::Text>> rowText_;
  std::vector<engine::Handle<engine::ui::Button>> rowButton_;
  std::vector<std::string> texts_;
};
