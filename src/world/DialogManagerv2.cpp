/*
 * Runs a talk from its opening to its outcome. An opening call stores text, player and speaker,
 * raises onDialog and hands the task to showDialog(), which either opens a panel and closes, or
 * starts the lines. nextLine() and the typing coroutines then pass control to each other, paced by
 * the shared flag nextline, until doneTalkingEvaluatate() acts on the task's interactiontype:
 * reward, follow-up talk, choices or the end. Choices are closures kept in options, and they lead
 * back into agree(), decline(), showDialog() or lvSelect(). endTalking() undoes what the opening
 * did to the screen; freeing the player is a separate call to setAvailable().
 */
#include "world/DialogManagerv2.h"

#include <algorithm>

#include "actors/CharacterControllerv1.h"
#include "actors/parentController2D.h"
#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Drawable.h"
#include "engine/render/WorldText.h"
#include "game/everythingDatabase.h"
#include "ui/canvasManager.h"
#include "model/CharacterStats.h"
#include "model/Stats.h"
#include "model/Things.h"
#include "model/StatsObject.h"
#include "toolbox/StaticToolConstants.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolPrint.h"
#include "toolbox/StaticToolTables.h"
#include "toolbox/StaticToolText.h"
#include "toolbox/refBool.h"
#include "world/CameraOnload.h"
#include "world/TaskMission.h"
#include "world/TaskSelf.h"
#include "world/dialogChoiceWindow.h"

DialogManagerv2* DialogManagerv2::ins = nullptr;

namespace {

// Dependent panels opened by talks.
constexpr int kShopPanel = 2;
constexpr int kSurgeryPanel = 6;
constexpr int kLearnPanel = 7;
constexpr int kGivePanel = 11;
constexpr int kStealPanel = 12;
constexpr int kPetShopPanel = 13;

// The bubble sprite: the drawable on the text's parent.
engine::Drawable* bubbleOf(engine::WorldText* text) {
  // Null when there is no text or the text has no parent, so callers must check before they touch
  // the bubble.
  if (!text || !text->gameObject().parent()) return nullptr;
  return text->gameObject().parent()->get<engine::Drawable>();
}

// The letterbox bars of the interface slide in while a talk runs.
void letterbox(bool on) {
  const everythingDatabase* central = everythingDatabase::i;
  canvasManager* ui = central ? central->canvas.get() : nullptr;
  if (!ui) return;
  if (on)
    ui->enableDialogAnim();
  else
    ui->disableDialogAnim();
}

}  // namespace

// The first instance registers itself in ins; a later one destroys itself and leaves ins alone.
void DialogManagerv2::awake() {
  if (ins && ins != this) {
    destroySelf();
    return;
  }
  ins = this;
}

void DialogManagerv2::onDestroy() {
  // Only the registered instance clears the pointer. A duplicate that awake() removed must not
  // unhook the one still in use.
  if (ins == this) ins = nullptr;
}

void DialogManagerv2::beginDialog() {
  if (isOnDialog) return;
  // The flag changes before the event goes out, so listeners already see the talk as open and a
  // nested call returns at once.
  isOnDialog = true;
  onDialog.raise();
}

void DialogManagerv2::finishDialog() {
  // offDialog goes out once per opened talk, however often the closing path runs.
  if (!isOnDialog) return;
  isOnDialog = false;
  offDialog.raise();
}

// ---- opening and closing --------------------------------------------------------

void DialogManagerv2::DialogInitialize(std::shared_ptr<taskv2> task, parentController2D* speaker,
                                       PlayerControllerv4* player, engine::WorldText* text,
                                       std::vector<std::shared_ptr<taskv2>> extra) {
  skipShown = false;
  currentDialogTxt = text;
  target = player;
  owner = speaker;
  // Set before setOnDialog(), which raises onDialog, so that listeners find the new speaker and
  // not the previous one.
  targetForCam = speaker ? &speaker->gameObject() : nullptr;
  setOnDialog();
  letterbox(true);
  // Ends the typing and waiting of an earlier talk. It has to come before the two calls below,
  // since both may start routines that a later stop would kill.
  stopAllRoutines();
  startRoutine(cameraDoneTransit(), "cameraDoneTransit");
  showDialog(std::move(task), std::move(extra));
}

void DialogManagerv2::DialogInitSelf(std::shared_ptr<taskv2> task, PlayerControllerv4* player, engine::WorldText* text) {
  skipShown = false;
  currentDialogTxt = text;
  target = player;
  // The player is both speaker and listener here, so outcomes get the same object twice. No wait
  // for the camera is started.
  owner = player;
  targetForCam = player ? &player->gameObject() : nullptr;
  setOnDialog();
  letterbox(true);
  showDialog(std::move(task));
}

void DialogManagerv2::setOnDialog() {
  if (engine::WorldText* text = currentDialogTxt.get()) {
    engine::Drawable* bubble = bubbleOf(text);
    // The draw orders in use before the talk are kept for setOffDialog(). During the talk the text
    // sits at 1011, one above its bubble at 1010.
    textChildOrder = text->sortingOrder;
    text->sortingOrder = 1011;
    if (bubble) {
      textParentOrder = bubble->sortingOrder;
      bubble->sortingOrder = 1010;
      engine::GameObject& bubbleObject = bubble->gameObject();
      const engine::GameObject* speaker = bubbleObject.parent();
      // A speaker turned by a negative x scale would mirror its bubble and the words in it. Giving
      // the bubble the same sign cancels that: speaker -1 and bubble 0.5 become -1 * -0.5 = 0.5.
      // Taking the absolute value first gives the same result however often the talk opens. A
      // bubble without a parent counts as facing right.
      const bool facingRight = !speaker || speaker->transform().localScale().x > 0.0f;
      engine::Vec3 scale = bubbleObject.transform().localScale();
      scale.x = facingRight ? std::abs(scale.x) : -std::abs(scale.x);
      bubbleObject.transform().setLocalScale(scale);
    }
  }
  beginDialog();
}

// Puts back the draw orders saved by setOnDialog(), so currentDialogTxt must still be the text
// that was opened. A second call writes the same orders again and raises nothing.
void DialogManagerv2::setOffDialog() {
  if (engine::WorldText* text = currentDialogTxt.get()) {
    text->sortingOrder = textChildOrder;
    if (engine::Drawable* bubble = bubbleOf(text)) bubble->sortingOrder = textParentOrder;
  }
  finishDialog();
}

// Closes the screen side of the talk. currentTask stays set, no routine is stopped and the
// player's availability is not touched, so callers that want the player free call setAvailable()
// themselves.
void DialogManagerv2::endTalking() {
  setOffDialog();
  letterbox(false);
  if (engine::GameObject* parent = choiceParent()) dialogChoiceWindow::close(*parent);
  if (engine::WorldText* text = currentDialogTxt.get()) {
    // The whole bubble is hidden when the text has one; a text without a parent is hidden itself.
    if (engine::GameObject* bubble = text->gameObject().parent())
      bubble->setActive(false);
    else
      text->gameObject().setActive(false);
  }
  optionsShown = false;
}

// Drops the choices and closes their window together, so that no window is left showing entries
// that no longer exist.
void DialogManagerv2::destroyOptions() {
  options.clear();
  if (engine::GameObject* parent = choiceParent()) dialogChoiceWindow::close(*parent);
}

// The canvas object hosts the choice window. Null without a database or canvas, in which case
// showing and closing choices does nothing.
engine::GameObject* DialogManagerv2::choiceParent() const {
  const everythingDatabase* central = everythingDatabase::i;
  canvasManager* ui = central ? central->canvas.get() : nullptr;
  return ui ? &ui->gameObject() : nullptr;
}

void DialogManagerv2::showChoices() {
  if (engine::GameObject* parent = choiceParent()) dialogChoiceWindow::open(*parent, *this);
}

void DialogManagerv2::leaveChoice() {
  // Walking away from a yes/no question counts as a no, so the task hears of it. optionsShown
  // matters because the task already has this type while its lines are still being typed, before
  // there is anything to answer.
  if (currentTask && currentTask->interactiontype == interactionType::yesnotalk && optionsShown) {
    decline();
    return;
  }
  setAvailable(true);
  endTalking();
}

engine::Routine DialogManagerv2::cameraDoneTransit() {
  // Without a target there is no camera move to wait for, and inTransit is not raised.
  if (!targetForCam.get()) co_return;
  inTransit = true;
  engine::Scene* scene = engine::Scene::current();
  // The rig is looked up by its template name. If it or its component is absent, the wait lasts a
  // single frame.
  engine::GameObject* rig = scene ? scene->find(CameraOnload::kTemplate) : nullptr;
  if (CameraOnload* camera = rig ? rig->get<CameraOnload>() : nullptr)
    co_await camera->checkCamDoneTransit();
  else
    co_await engine::nextFrame();
  inTransit = false;
}

// ---- the lines ----------------------------------------------------------------------

void DialogManagerv2::showDialog(std::shared_ptr<taskv2> task, std::vector<std::shared_ptr<taskv2>> extra) {
  // Also the entry for follow-up talks, so a missing task must free the player and close what is
  // already on screen.
  if (!task) {
    engine::Log::error("A talk was opened without a task");
    setAvailable(true);
    endTalking();
    return;
  }
  currentTask = std::move(task);
  // The kinds handled here have no lines: they open a panel and end the talk. The others leave the
  // switch and go on to be typed.
  switch (currentTask->interactiontype) {
    case interactionType::viewInfo:
      openOwnerPanel();
      endTalking();
      return;
    case interactionType::shop: {
      const auto* shop = dynamic_cast<const TaskShop*>(currentTask.get());
      // A task of this kind that is not a TaskShop gives an empty list, not the goods of the shop
      // opened before.
      openedShopList = shop ? shop->getShopList() : std::vector<shopItem>{};
      closeWithPanel(kShopPanel);
      return;
    }
    // closeWithPanel() passes openedShopList to every panel, so the kinds without goods empty it
    // first.
    case interactionType::surgery: openedShopList.clear(); closeWithPanel(kSurgeryPanel); return;
    case interactionType::learn: openedShopList.clear(); closeWithPanel(kLearnPanel); return;
    case interactionType::steal: openedShopList.clear(); closeWithPanel(kStealPanel); return;
    case interactionType::give: openedShopList.clear(); closeWithPanel(kGivePanel); return;
    case interactionType::petShop: openedShopList.clear(); closeWithPanel(kPetShopPanel); return;
    default: break;
  }
  // This talk may have been picked from a choice, whose entries must go before new ones can be
  // added.
  destroyOptions();
  linkedTasks = currentTask->linkedTasks;
  for (auto& t : extra) linkedTasks.push_back(std::move(t));

  if (auto* mission = dynamic_cast<TaskMission*>(currentTask.get());
      mission && mission->getMissionType() != MissionType::endgame) {
    // A completed mission counts as handed in only when the speaker's index matches
    // taskRewardDistributor. Its type then becomes reward, which makes doneTalkingEvaluatate() pay
    // out after the last line. Missions of type endgame keep their own outcome.
    const bool atGiver = mission->getIsCompleted() && mission->taskRewardDistributor == ownerIndex();
    if (mission->getMissionType() == MissionType::reward || atGiver) mission->interactiontype = interactionType::reward;
  }
  // An event's talk moves its stage on as it opens.
  auto* event = dynamic_cast<TaskEvent*>(currentTask.get());
  const Dialog* lines = event ? event->talkDialog() : currentTask->getDialog();
  currentDialog = lines ? *lines : Dialog();
  currentLine = 0;
  dict = currentTask->getDict(-1);
  maxLine = currentDialog.getSize();
  nextLine();
}

void DialogManagerv2::closeWithPanel(int panel) {
  // openedPanel is recorded even when there is no canvas to open the panel on.
  openedPanel = panel;
  if (canvasManager* ui = everythingDatabase::i ? everythingDatabase::i->canvas.get() : nullptr)
    ui->openDependency(panel, openedShopList);
  endTalking();
}

// Does not end the talk itself: showDialog() does so for viewInfo, while the "viewinfo" choice
// only calls this.
void DialogManagerv2::openOwnerPanel() {
  charPanelOpened = true;
  auto* character = dynamic_cast<CharacterControllerv1*>(owner.get());
  if (canvasManager* ui = everythingDatabase::i ? everythingDatabase::i->canvas.get() : nullptr; ui && character)
    ui->openCharUI(character);
}

void DialogManagerv2::nextLine() {
  // Not to be confused with this method: the flag nextline is the go-ahead the typing waits for.
  // Clearing it keeps a go-ahead given for the old line from skipping the new one.
  nextline = false;
  ++currentLine;
  if (currentLine < maxLine)
    startRoutine(typeDialog(), "typeDialog");
  else
    doneTalkingEvaluatate();
}

bool DialogManagerv2::checkEmptyLine() {
  // The marker is compared with the fetched text, not with the key. It hides the bubble; any other
  // text shows it again.
  const bool empty = NEXTLINE == "emptylocal";
  if (engine::WorldText* text = currentDialogTxt.get())
    if (engine::GameObject* bubble = text->gameObject().parent()) bubble->setActive(!empty);
  return empty;
}

engine::Routine DialogManagerv2::typeDialog() {
  // Holds the task across the waits below, during which currentTask may be replaced.
  const std::shared_ptr<taskv2> task = currentTask;
  const auto* asMission = dynamic_cast<const TaskMission*>(task.get());
  if (asMission && task->needNewDict(currentLine)) {
    // A mission's names may still be on their way: "wait" holds the line
    // until its target and location are in.
    const std::shared_ptr<TaskDict> filled = asMission->fillDict(currentLine);
    auto ready = engine::until([filled] {
      const auto wait = filled->find("wait");
      return wait == filled->end() || wait->second != "true" || (filled->count("target") && filled->count("location"));
    });
    co_await ready;
    dict = *filled;
  } else if (task->needNewDict(currentLine)) {
    dict = task->getDict(currentLine);
  }
  if (const auto* mission = asMission) {
    if (mission->getMissionType() == MissionType::obelisk)
      dict["round"] = StaticTool::coloring(std::to_string(mission->targetLv), StaticTool::atkColor);
    if (mission->getMissionType() == MissionType::lv) {
      const int level = mission->level;
      // Both stay empty if their lookup fails, so the line is still typed, only without the names.
      // Level 25 reads "(25)", the coloured name, "- " and the coloured sub name.
      std::string name;
      std::string sub;
      try {
        name = co_await StaticTool::getLocalizationAsync("stat", StaticTool::getLvString(level));
        sub = co_await StaticTool::getLocalizationAsync("stat", StaticTool::getSubLvString(level));
      } catch (const std::exception& e) {
        engine::Log::error(std::string("A level name of a talk is missing: ") + e.what());
      }
      dict = {{"lv", "(" + std::to_string(level) + ")" + StaticTool::coloring(name, StaticTool::getStringLvColor(level)) +
                         "- " + StaticTool::coloring(sub, StaticTool::getSubLvColorString(level))}};
    }
  }
  if (auto* demand = dynamic_cast<TaskNpcStart*>(task.get()); demand && demand->npcstartType == npcStartTaskType::itemtask) {
    // The demand is made now, of what the player holds now.
    dict = {};
    auto* speaker = dynamic_cast<CharacterControllerv1*>(owner.get());
    PlayerControllerv4* listener = target.get();
    CharacterStats* ownStats = speaker ? speaker->getAttachedStats() : nullptr;
    CharacterStats* playerStats = listener ? listener->getAttachedStats().get() : nullptr;
    // Needs the stats of both sides. If either is missing, the demand keeps the item and gold it
    // already had.
    if (ownStats && playerStats) demand->getItemAskData(*ownStats, *playerStats);
    if (demand->targetItem) {
      // The name is delivered through a callback, so the flag and the string are shared with it,
      // and the line waits until the flag is set.
      auto printed = std::make_shared<refBool>(false);
      auto name = std::make_shared<std::string>();
      StaticTool::printThingsName(
          *demand->targetItem, [name](const std::string& text) { *name = text; }, printed, demand->gold);
      co_await engine::until([printed] { return printed->b; });
      dict["target"] = *name;
    } else {
      // A demand without an item is for gold alone: 50 gold reads as the gold sprite followed by
      // "x50".
      dict["target"] = StaticTool::getTextSprite("gold") + "x" + std::to_string(demand->gold);
    }
  }
  if (auto* self = dynamic_cast<TaskSelf*>(task.get())) {
    // The task's words are read only after every field has reported in. A task without fields
    // passes at once, as all_of is true for an empty list.
    const std::vector<std::shared_ptr<refBool>> fields = self->getDictFields();
    auto ready = engine::until([fields] {
      return std::all_of(fields.begin(), fields.end(), [](const auto& f) { return f->b; });
    });
    co_await ready;
    dict = self->getDict(-1);
  }
  co_await engine::seconds(0.1f);

  NEXTLINE.clear();
  const std::string key = currentDialog.getLine(currentLine);
  try {
    NEXTLINE = co_await StaticTool::getLocalizationAsync("TASK", key, dict);
  } catch (const std::exception& e) {
    engine::Log::error(std::string("A line of a talk is missing: ") + e.what());
    // The key itself stands in for a missing text, so the talk can go on.
    NEXTLINE = key;
  }
  // Emptied before checkEmptyLine() may show the bubble again, so the previous line does not
  // appear in it.
  if (engine::WorldText* text = currentDialogTxt.get()) text->setText("");
  if (checkEmptyLine()) {
    // The marker also ends the lines: any that follow are skipped and the outcome comes next.
    doneTalkingEvaluatate();
    co_return;
  }
  auto exit = std::make_shared<refBool>(false);
  co_await typeDialogON(NEXTLINE, exit);
  // The typing has already moved the talk on. Going further here would call nextLine() a second
  // time and lose a line.
  if (exit->b) co_return;
  co_await engine::until([this] { return nextline; });
  nextLine();
}

engine::Routine DialogManagerv2::typeDialogON(std::string content, std::shared_ptr<refBool> exit) {
  nextline = false;
  if (engine::WorldText* text = currentDialogTxt.get()) text->setText("");
  // The pause after each printed step: at 20 characters per second it is 0.05 seconds.
  const float wait = 1.0f / static_cast<float>(charPerSecond);
  const size_t size = content.size();
  // Skipping is offered after four bytes, or halfway through a shorter text: 20 bytes give 4, 5
  // give 2, and 1 gives 0, which means at once.
  const size_t skipAt = std::min<size_t>(4, size / 2);
  size_t index = 0;
  std::string shown;
  while (index < size) {
    refBool pause(false);
    std::string pending;
    // Feeds bytes in until one step has something to show; bytes that yield nothing yet gather in
    // pending. The break leaves index on the last byte used, which is why the outer loop steps it
    // on after the wait.
    for (; index < size; ++index) {
      std::string appended;
      if (StaticTool::printACharInto(content[index], pending, appended, pause)) {
        shown += appended;
        break;
      }
    }
    if (engine::WorldText* text = currentDialogTxt.get()) text->setText(shown);
    if (index >= skipAt) skipShown = true;
    if (pause.b) {
      co_await engine::until([this] { return nextline; });
      // This go-ahead only ends the pause. Left set, it would be taken below as a wish to see the
      // whole line.
      nextline = false;
    }
    // No go-ahead means typing continues at its pace. One given while typing falls through and
    // shows the rest of the line at once.
    if (!nextline) {
      co_await engine::seconds(wait);
      ++index;
      continue;
    }
    std::string whole = content;
    // The full text does not pass through printACharInto(), so its '*' marks are removed here.
    whole.erase(std::remove(whole.begin(), whole.end(), '*'), whole.end());
    if (engine::WorldText* text = currentDialogTxt.get()) text->setText(whole);
    nextline = false;
    // A second go-ahead is needed to leave the line, so the one that completed it does not also
    // dismiss it.
    co_await engine::until([this] { return nextline; });
    exit->b = true;
    if (currentLine + 1 < maxLine)
      nextLine();
    else
      doneTalkingEvaluatate();
    co_return;
  }
}

// A main mission offers no choice: the next go-ahead accepts it. The flag is looked at every half
// second, so the answer can lag by about that much.
engine::Routine DialogManagerv2::waitforNextLine() {
  while (!nextline) co_await engine::seconds(0.5f);
  agree();
}

// ---- the outcome --------------------------------------------------------------------

void DialogManagerv2::setAvailable(bool available) {
  if (PlayerControllerv4* player = target.get()) player->isAvailableForManager = available;
}

// Gives -1 when the speaker, its stats or their record is missing.
int DialogManagerv2::ownerIndex() const {
  parentController2D* speaker = owner.get();
  StatsObject* stats = speaker ? speaker->getStats() : nullptr;
  const Stats* record = stats ? stats->getStats() : nullptr;
  return record ? record->index : -1;
}

void DialogManagerv2::doneTalkingEvaluatate() {
  skipShown = true;
  // Keeps the task alive through this method, since the showDialog() call below replaces
  // currentTask.
  const std::shared_ptr<taskv2> task = currentTask;
  if (!task) return;
  switch (task->interactiontype) {
    case interactionType::yesnotalk: showYesNo(); return;
    case interactionType::option: showLinked(); return;
    case interactionType::levelselect: showLevels(); return;
    case interactionType::reward: {
      task->rewarding(owner.get(), target.get());
      const auto* mission = dynamic_cast<const TaskMission*>(task.get());
      // A main mission's hand-in goes on with the next chapter; the last
      // chapter has none and its talk ends here.
      if (mission && mission->getIsmain() && task->getContinueTask()) {
        // Changing the type and calling again leads into the continueTalk branch, which opens the
        // next chapter. The check above makes sure there is one.
        task->interactiontype = interactionType::continueTalk;
        doneTalkingEvaluatate();
        return;
      }
      setAvailable(true);
      endTalking();
      return;
    }
    case interactionType::force: {
      // The task decides two separate things: whether the player is free again and whether the
      // talk closes. It can therefore keep the talk open.
      const auto [available, close] = task->forceTalk(owner.get(), target.get());
      setAvailable(available);
      if (close) endTalking();
      return;
    }
    case interactionType::continueTalk: {
      const std::shared_ptr<taskv2> next = task->getContinueTask();
      if (!next) {
        // Nothing to continue with: the talk ends here.
        engine::Log::warning("The talk \"" + task->assetName + "\" has nothing to continue with");
        setAvailable(true);
        endTalking();
        return;
      }
      // A copy, because showDialog() and the reward branch write to interactiontype and the next
      // task itself should keep its own.
      showDialog(next->copy());
      return;
    }
    case interactionType::mainMission: startRoutine(waitforNextLine(), "waitforNextLine"); return;
    case interactionType::endgame:
      task->rewarding(owner.get(), target.get());
      setAvailable(true);
      endTalking();
      return;
    case interactionType::action:
      task->action(owner.get(), target.get());
      setAvailable(true);
      endTalking();
      return;
    default:
      setAvailable(true);
      endTalking();
      return;
  }
}

// The task's answer sets the player's availability and says whether to close; without a close the
// talk stays on screen.
void DialogManagerv2::agree() {
  if (!currentTask) return;
  const auto [available, close] = currentTask->endTaskTalkingYes(owner.get(), target.get());
  setAvailable(available);
  if (close) endTalking();
}

void DialogManagerv2::decline() {
  if (!currentTask) return;
  const auto [available, close] = currentTask->endTaskTalkingNo(owner.get(), target.get());
  setAvailable(available);
  if (close) endTalking();
}

// ---- the choices ----------------------------------------------------------------------

void DialogManagerv2::addOption(const std::string& key, std::function<void()> press, const TaskDict& arguments) {
  // The entry is added at once with an empty label, so the order of the choices follows the calls
  // and not the arrival of their texts.
  options.push_back(DialogOption{key, {}, std::move(press)});
  const size_t at = options.size() - 1;
  // With no key there is no text to fetch: the choice can be pressed but has a blank label.
  if (key.empty()) return;
  StaticTool::setLocalOnText(
      "TASK", key, this,
      [this, at](const std::string& text) {
        // Reached by index, since a reference would dangle once the vector grows. The bounds check
        // drops a text that arrives after the list has become shorter.
        if (at < options.size()) options[at].label = text;
      },
      arguments);
}

// Returns the yes key first and the no key second. Empty keys mean that no wording is set for this
// kind of task.
std::pair<std::string, std::string> DialogManagerv2::yesNoLabels(const taskv2& task) {
  if (dynamic_cast<const TaskMission*>(&task)) return {"takequest", "cancelquest"};
  if (const auto* npc = dynamic_cast<const TaskNpcStart*>(&task)) {
    switch (npc->npcstartType) {
      case npcStartTaskType::intro: return {"gotittt", "weirdo"};
      case npcStartTaskType::ask: return {"npcyes", "npcno"};
      case npcStartTaskType::itemtask: return {"npcitemyes", "npcitemno"};
      case npcStartTaskType::pvp: return {"npcpvpyes", "npcpvpno"};
      default: return {"", ""};
    }
  }
  if (dynamic_cast<const TaskPlayerStart*>(&task)) return {"playeryes", "playerno"};
  if (const auto* event = dynamic_cast<const TaskEvent*>(&task)) {
    if (event->currentState == eventStage::nextround || event->eventType == PlayerEvent::auction) return {"ready", "notready"};
    return {"", ""};
  }
  if (dynamic_cast<const obeliskTask*>(&task)) return {"ready", "notready"};
  if (const auto* buy = dynamic_cast<const taskBuy*>(&task); buy && buy->buyType == taskBuyType::upgradeObelisk)
    return {"okupgrade", "noupgrade"};
  return {"", ""};
}

void DialogManagerv2::showYesNo() {
  destroyOptions();
  optionsShown = true;
  const auto* npc = dynamic_cast<const TaskNpcStart*>(currentTask.get());
  if (npc && npc->npcstartType == npcStartTaskType::itemtask) addOption("viewinfo", [this] { openOwnerPanel(); });
  const auto [yes, no] = yesNoLabels(*currentTask);
  // The no comes before the yes, the reverse of the pair's order. For an item demand the list is
  // info, no, yes.
  addOption(no, [this] { decline(); });
  addOption(yes, [this] { agree(); });
  showChoices();
}

void DialogManagerv2::showLinked() {
  destroyOptions();
  optionsShown = true;
  for (const std::shared_ptr<taskv2>& task : linkedTasks) {
    // Skipped entries leave no gap, so a choice's position can differ from the task's position in
    // linkedTasks.
    if (!task) continue;
    const Dialog* lines = task->getDialog();
    const std::string label = lines ? lines->getLine(0) : std::string();
    // An event's talk is the running event's own task: its stage carries over.
    auto press = [this, task] { showDialog(dynamic_cast<const TaskEvent*>(task.get()) ? task : task->copy()); };
    const auto* mission = dynamic_cast<const TaskMission*>(task.get());
    if (mission && mission->getIsCompleted()) {
      const TaskDict missionDict = task->getDict(-1);
      addOption(label, press, missionDict);
      const size_t at = options.size() - 1;
      StaticTool::setLocalOnText("TASK", "missioncomplete", this, [this, at](const std::string& text) {
        if (at < options.size()) options[at].label += " (" + StaticTool::coloring(text, StaticTool::atkColor) + ")";
      });
      continue;
    }
    // A mission fills its label with its own words; other tasks use those of the talk now open.
    addOption(label, press, mission ? task->getDict(-1) : dict);
  }
  showChoices();
}

void DialogManagerv2::showLevels() {
  destroyOptions();
  // The refusal takes entry 0, so level i stands at entry i + 1. Each closure therefore carries
  // its own i.
  addOption("notready", [this] {
    setAvailable(true);
    endTalking();
  });
  optionsShown = true;
  if (const auto* event = dynamic_cast<const TaskEvent*>(currentTask.get())) {
    for (size_t i = 0; i < event->levelSelect.size(); ++i) {
      const int lv = event->levelSelect[i].first;
      // An event's levels read as levels: its bands are finer than a realm.
      addOption("lvselect", [this, i] { lvSelect(static_cast<int>(i)); },
                {{"lv", StaticTool::coloring("Lv " + std::to_string(lv), StaticTool::getStringLvColor(lv))}});
    }
    showChoices();
    return;
  }
  const int cap = levelCap;
  // One choice for each full 20 levels of the cap: a cap of 45 gives 45 / 20 = 2 choices, labelled
  // 0 and 20. Below 20 only the refusal is offered.
  for (int i = 0; cap >= 20 && i < cap / 20; ++i) {
    const std::string name = std::to_string(20 * i);
    addOption("lvselect", [this, i] { lvSelect(i); },
              {{"lv", StaticTool::coloring(name, StaticTool::getStringLvColor(20 * i))}});
  }
  showChoices();
}

void DialogManagerv2::lvSelect(int index) {
  if (auto* event = dynamic_cast<TaskEvent*>(currentTask.get())) {
    const bool known = index >= 0 && index < static_cast<int>(event->levelSelect.size());
    // Turns the index back into the level listed by the event, whose answer decides whether the
    // player is free. An index outside the list enters nothing and frees the player.
    setAvailable(known ? event->enterEvent(ownerIndex(), event->levelSelect[static_cast<size_t>(index)].first) : true);
  } else if (auto* obelisk = dynamic_cast<obeliskTask*>(currentTask.get())) {
    // Passes on the number of the band, not its level: the choice labelled 40 arrives as 2.
    obelisk->setDificulty(index);
  }
  endTalking();
}
