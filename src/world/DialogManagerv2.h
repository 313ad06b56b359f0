#pragma once
// The dialog manager: the one instance that runs the game's talks. A talk is
// driven by a task: the manager types the task's lines into the speaker's
// speech bubble (60 characters a second; a tap shows the whole line, a
// second tap advances; a "*" pauses until a tap), then offers the task's
// choices or carries out its outcome and closes the talk.
//
// Actors listen to `onDialog` and `offDialog` so that their input stops
// while a talk is on screen; the calendar stands still while `isOnDialog`.
// The choices of a talk are kept in `options`, in the order they were made
// (the no button before the yes button); pressing one runs its `press`.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "world/taskv2.h"

namespace engine {
class GameObject;
class WorldText;
}  // namespace engine
class parentController2D;
class PlayerControllerv4;
class refBool;

// One choice button: its "TASK" key, its shown text and what it does.
struct DialogOption {
  std::string labelKey;
  std::string label;
  std::function<void()> press;
};

class DialogManagerv2 : public engine::Component {
 public:
  static constexpr int charPerSecond = 60;
  static DialogManagerv2* ins;

  // Raised when a talk starts and when it ends.
  engine::Event<> onDialog;
  engine::Event<> offDialog;
  bool nextline = false;
  bool isOnDialog = false;
  std::shared_ptr<taskv2> currentTask;
  Dialog currentDialog;
  std::vector<std::shared_ptr<taskv2>> linkedTasks;
  int currentLine = 0;
  int maxLine = 0;
  engine::Handle<PlayerControllerv4> target;
  engine::Handle<parentController2D> owner;
  // What the camera turns to while the talk runs: the speaker.
  engine::Handle<engine::GameObject> targetForCam;
  TaskDict dict;
  std::string NEXTLINE;
  engine::Handle<engine::WorldText> currentDialogTxt;
  int textParentOrder = 0;
  int textChildOrder = 0;
  bool inTransit = false;

  // The choice buttons on show, and whether the choice window is.
  std::vector<DialogOption> options;
  bool optionsShown = false;
  // The skip control (the HUD's attack button) is shown.
  bool skipShown = true;
  // The panels opened by talks: the character panel (-1 when none was asked
  // for) and the dependent panel last opened with the shop list it got.
  int openedPanel = 0;
  bool charPanelOpened = false;
  std::vector<shopItem> openedShopList;
  // The level cap the level choice counts its bands up to.
  int levelCap = 139;

  // Opens a talk with a speaker (the player's talk label when the speaker is
  // no character). `extra` adds choices after the task's own.
  void DialogInitialize(std::shared_ptr<taskv2> task, parentController2D* speaker, PlayerControllerv4* player,
                        engine::WorldText* text, std::vector<std::shared_ptr<taskv2>> extra = {});
  // Opens a talk of the player with itself, in the bubble over its head.
  void DialogInitSelf(std::shared_ptr<taskv2> task, PlayerControllerv4* player, engine::WorldText* text);
  void showDialog(std::shared_ptr<taskv2> task, std::vector<std::shared_ptr<taskv2>> extra = {});
  void nextLine();
  void doneTalkingEvaluatate();
  void endTalking();
  void SkipLine() { nextline = true; }
  void setBoolNextLine(bool value) { nextline = value; }
  bool getDialogOn() const { return isOnDialog; }
  void agree();
  void decline();
  void lvSelect(int index);
  bool checkEmptyLine();

  // Marks a talk as running and tells the listeners (nothing when one runs already).
  void beginDialog();
  // Marks it as over and tells the listeners (nothing when none runs).
  void finishDialog();
  void setOnDialog();
  void setOffDialog();
  void destroyOptions();
  // Escape in the choice window: a refusal of a yes-or-no, else the talk ends
  // with the player free.
  void leaveChoice();

  // The yes and no labels of a task, by its class: (yes, no).
  static std::pair<std::string, std::string> yesNoLabels(const taskv2& task);

  void awake() override;
  void onDestroy() override;

 private:
  engine::Routine typeDialog();
  engine::Routine typeDialogON(std::string content, std::shared_ptr<refBool> exit);
  engine::Routine waitforNextLine();
  engine::Routine cameraDoneTransit();
  void addOption(const std::string& key, std::function<void()> press, const TaskDict& arguments = {});
  void showYesNo();
  void showLinked();
  void showLevels();
  void setAvailable(bool available);
  int ownerIndex() const;
  // Opens the dependent panel of the code with openedShopList and ends the talk.
  void closeWithPanel(int panel);
  // The character menu of the speaker, over the talk.
  void openOwnerPanel();
  // The choice window shows `options` (dialogChoiceWindow), under the main interface.
  void showChoices();
  engine::GameObject* choiceParent() const;
};
