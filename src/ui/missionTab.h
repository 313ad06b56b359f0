#pragma once
// The list of missions with the detail of the chosen one, shared by the
// character menu's mission tab and the mission board: a slot per mission
// (its kind line, its title and a mark for a completed or taken one), the
// first mission's detail shown at once, and what the detail's buttons do
// (take, hand in, give up). It lives beside the interface on the canvas.
//
// A slot: the slot's own button and border; child 1 the kind text, child 2
// the title, child 4 the mark box whose child 0 is the mark text.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class TaskMission;
class canvasManager;
namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

class missionTab : public engine::Component {
 public:
  using taskList = std::vector<std::shared_ptr<TaskMission>>;
  // The selection kind of a mission slot (the field border).
  static constexpr int kSlotKind = 3;

  // The one beside the interface (made on first use).
  static missionTab& of(canvasManager& ui);
  // Where a mission's title is looked up: "TASK" for a main mission; for a
  // side one "enemy" when its first sub-mission is a kill of monsters, else "Item".
  static std::string titleTable(const TaskMission& t);

  // The tab's detail box and list, and the template of one slot.
  engine::Handle<engine::ui::Text> taskInfoText;
  engine::Handle<engine::GameObject> charTaskContainer;
  std::function<engine::GameObject*(engine::GameObject*)> taskPre;
  // The list shown last.
  taskList tM;

  // The tab's page: the list on the left, the detail box on the right.
  void buildPage(engine::GameObject& page);
  // The slots that show a mission, in order (for the keyboard).
  std::vector<engine::GameObject*> filledSlots() const;

  // The menu's tab: the player's missions, main ones first.
  void setTASK();
  // Slots for `list` in the interface's current container; the first
  // mission's detail once; "chooseone" when there is none.
  void setTaskListAndDetail(int st, taskList list);
  // Fills one slot; true when it shows a mission.
  bool setTaskSlot(int st, engine::GameObject* mSlot, std::shared_ptr<TaskMission> t, bool isEmpty, bool isDisplay);

  // A taken copy goes to the player (one the player holds is not taken twice).
  void takeAMission(const std::shared_ptr<TaskMission>& t);
  // Pays the mission's reward and takes its picked items.
  void completeMission(const std::shared_ptr<TaskMission>& t);
  // With needNote: asks first, the answer comes back without it. Approved:
  // the player gives the mission up and the tab is drawn again.
  void abandonTask(std::shared_ptr<TaskMission> t, bool needNote, bool approve);

 private:
  canvasManager* ui() const;
};
