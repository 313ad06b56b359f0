#include "world/talkEscape.h"

#include <algorithm>
#include <string>

#include "engine/core/Routine.h"
#include "engine/render/WorldText.h"
#include "world/DialogManagerv2.h"
#include "world/taskv2.h"

namespace talkEscape {

bool press(DialogManagerv2& dialogs) {
  if (!dialogs.isOnDialog) return false;
  const taskv2* task = dialogs.currentTask.get();
  if (!task || (dialogs.optionsShown && !dialogs.options.empty())) {
    dialogs.leaveChoice();
    return true;
  }
  // The lines still typing, or waiting for their tap, stop here.
  if (engine::RoutineScheduler* routines = engine::RoutineScheduler::current()) {
    routines->stopNamed(&dialogs, "typeDialog");
    routines->stopNamed(&dialogs, "waitforNextLine");
  }
  dialogs.nextline = false;
  // A main mission's last line waits for a tap that takes it on.
  if (task->interactiontype == interactionType::mainMission)
    dialogs.agree();
  else
    dialogs.doneTalkingEvaluatate();
  // The question stays in the bubble, whole, over its choices.
  engine::WorldText* text = dialogs.currentDialogTxt.get();
  const bool asking = dialogs.isOnDialog && dialogs.optionsShown && !dialogs.options.empty();
  if (text && asking && !dialogs.NEXTLINE.empty()) {
    std::string whole = dialogs.NEXTLINE;
    whole.erase(std::remove(whole.begin(), whole.end(), '*'), whole.end());
    text->setText(whole);
  }
  return true;
}

}  // namespace talkEscape
