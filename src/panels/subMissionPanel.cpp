/*
 * Builds the mission board's panel and keeps its rows in step with what the player holds. The
 * board's list is read into shown_, actionOf decides from it and the player's inventory what a row
 * offers, and press carries that out, reads the list again and calls refresh. Refresh sets the
 * buttons at once, while the texts follow from a routine that waits for lookups. Clicks and number
 * keys both end in press, so they obey the same rules.
 */
#include "panels/subMissionPanel.h"

#include "panels/canvasDependance.h"
#include "panels/keyedChoices.h"

#include <algorithm>

#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"
#include "game/everythingDatabase.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolTables.h"
#include "toolbox/StaticToolText.h"
#include "ui/canvasManager.h"
#include "world/TaskMission.h"
#include "world/subMissionManager.h"

namespace {

constexpr engine::Vec2 kBoxSize{900.0f, 560.0f};
constexpr engine::Vec2 kRowButtonSize{170.0f, 50.0f};
constexpr engine::Vec2 kCloseSize{200.0f, 50.0f};
constexpr float kRowHeight = 108.0f;
constexpr float kTop = 70.0f;
constexpr int kTitleSize = 24;
constexpr int kRowTextSize = 16;
constexpr int kButtonTextSize = 17;

PlayerControllerv4* thePlayer() { return everythingDatabase::i ? everythingDatabase::i->getPlayer() : nullptr; }

// Finds the player's own copy of a board mission by index, passing over main missions. Null means
// not held, and also no player or no stats; the pointer is borrowed from the inventory, so use it
// before anything changes that list.
const TaskMission* heldCopy(const TaskMission& m) {
  const PlayerControllerv4* player = thePlayer();
  if (!player || !player->stats) return nullptr;
  for (const auto& held : player->stats->taskinv)
    if (held && !held->getIsmain() && held->index == m.index) return held.get();
  return nullptr;
}

// Relies on the button's label being its first child; a button built otherwise is left as it is.
void labelButton(engine::ui::Button& button, const std::string& key) {
  engine::GameObject* label = button.gameObject().child(0);
  auto* text = label ? label->get<engine::ui::Text>() : nullptr;
  if (!text) return;
  text->fontSize = kButtonTextSize;
  StaticTool::setLocalOnText("UI", key, text);
}

// Awaits one lookup; a missing entry reads as its key.
engine::Routine lookUp(std::string table, std::string key, TaskDict values, std::string* into) {
  StaticTool::TextArguments arguments;
  // The mission's values become the named arguments that the localized line fills in.
  for (const auto& [name, value] : values) arguments[name] = value;
  try {
    *into = co_await StaticTool::getLocalizationAsync(table, key, arguments);
  } catch (const std::exception& e) {
    engine::Log::error(std::string("A line of the mission board is missing: ") + e.what());
    *into = key;
  }
}

// The values of a line, once a waiting one holds its target and location.
engine::Routine valuesOf(const TaskMission& m, int line, TaskDict* into) {
  // The dictionary may be filled in after fillDict returns. The shared pointer is held by the
  // waiting condition too, and the values are copied out only once "wait" is absent, is not
  // "true", or both target and location have arrived.
  const std::shared_ptr<TaskDict> dict = m.fillDict(line);
  auto ready = engine::until([dict] {
    const auto wait = dict->find("wait");
    return wait == dict->end() || wait->second != "true" || (dict->count("target") && dict->count("location"));
  });
  co_await ready;
  *into = *dict;
}

// "(20)Foundation- Early", as the talks show a level.
engine::Routine levelValues(int level, TaskDict* into) {
  std::string name;
  std::string sub;
  co_await lookUp("stat", StaticTool::getLvString(level), {}, &name);
  co_await lookUp("stat", StaticTool::getSubLvString(level), {}, &sub);
  *into = {{"lv", "(" + std::to_string(level) + ")" + StaticTool::coloring(name, StaticTool::getStringLvColor(level)) +
                      "- " + StaticTool::coloring(sub, StaticTool::getSubLvColorString(level))}};
}

std::string progressOf(const killpickSubMission& s) {
  // The result is dropped on purpose of order: the amounts are read only after this call. The
  // count is capped at the target, so 7 of 5 reads " 5/5".
  s.isCompleted(-1);
  return " " + std::to_string(std::min(s.currentAmount, s.targetAmount)) + "/" + std::to_string(s.targetAmount);
}

}  // namespace

subMissionPanel* subMissionPanel::open(engine::GameObject& canvas, subMissionManager& board) {
  // Only an active panel counts as open; one that close() has already switched off is passed over
  // and a new one is built.
  if (engine::GameObject* already = canvas.findChild(kName))
    if (already->activeSelf()) return already->get<subMissionPanel>();
  engine::GameObject* root = engine::GameObject::create(kName, &canvas);
  engine::ui::rectOf(*root).stretchToParent();
  engine::ui::createPanel(root, "dim", engine::Color(0.0f, 0.0f, 0.0f, 0.55f));
  engine::ui::Image* box = engine::ui::createPanel(root, "box", engine::Color::fromBytes(40, 32, 24, 244));
  engine::ui::RectTransform& boxRect = engine::ui::rectOf(box->gameObject());
  boxRect.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  boxRect.sizeDelta = kBoxSize;
  auto* panel = root->add<subMissionPanel>();
  panel->board_ = &board;

  engine::ui::Text* title = engine::ui::createText(&box->gameObject(), "title", "", kTitleSize, engine::ui::TextAnchor::middleCenter);
  engine::ui::RectTransform& titleRect = engine::ui::rectOf(title->gameObject());
  titleRect.setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  titleRect.sizeDelta = {0.0f, 50.0f};
  titleRect.anchoredPosition = {0.0f, -32.0f};
  title->color = engine::Color(1.0f, 0.9f, 0.6f);
  StaticTool::setLocalOnText("UI", "missionboard", title);

  // The button and key callbacks hold this handle rather than the raw pointer, so a call that
  // comes after the panel is gone finds null and does nothing.
  const engine::Handle<subMissionPanel> handle(panel);
  // Rows and buttons are created once, for the list as it stands here. Later refreshes only
  // rewrite them, so a list that grows while the panel is open gets no extra row.
  panel->shown_ = board.getTaskSub(true);
  for (size_t n = 0; n < panel->shown_.size(); ++n) {
    // The centre of row n, measured down from the box's top: -70 - 54 = -124 for row 0, then -232
    // for row 1.
    const float y = -kTop - kRowHeight * static_cast<float>(n) - kRowHeight * 0.5f;
    engine::ui::Text* text = engine::ui::createText(&box->gameObject(), "row" + std::to_string(n), "", kRowTextSize);
    engine::ui::RectTransform& rect = engine::ui::rectOf(text->gameObject());
    rect.setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    // With centred pivots the text is 900 - 242 = 658 wide and spans 24 to 682 across the box; the
    // button spans 706 to 876, leaving 24 between them and at the right edge.
    rect.sizeDelta = {-kRowButtonSize.x - 72.0f, kRowHeight - 8.0f};
    rect.anchoredPosition = {-kRowButtonSize.x * 0.5f - 12.0f, y};
    text->color = engine::Color(0.96f, 0.94f, 0.88f);
    panel->rowText_.emplace_back(text);
    engine::ui::Button* button = engine::ui::createButton(&box->gameObject(), "rowbutton" + std::to_string(n), "",
                                                          kRowButtonSize, engine::Color::fromBytes(150, 100, 40, 235));
    engine::ui::RectTransform& buttonRect = engine::ui::rectOf(button->gameObject());
    buttonRect.setAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    buttonRect.sizeDelta = kRowButtonSize;
    buttonRect.anchoredPosition = {-kRowButtonSize.x * 0.5f - 24.0f, y};
    const int row = static_cast<int>(n);
    button->onClick.setListener(*panel, [handle, row] {
      if (subMissionPanel* p = handle.get()) p->press(row);
    });
    panel->rowButton_.emplace_back(button);
  }
  engine::ui::Button* closing =
      engine::ui::createButton(&box->gameObject(), "close", "", kCloseSize, engine::Color::fromBytes(90, 80, 110, 235));
  engine::ui::RectTransform& closeRect = engine::ui::rectOf(closing->gameObject());
  closeRect.setAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  closeRect.sizeDelta = kCloseSize;
  closeRect.anchoredPosition = {0.0f, 24.0f + kCloseSize.y * 0.5f};
  labelButton(*closing, "close");
  closing->onClick.setListener(*panel, [handle] {
    if (subMissionPanel* p = handle.get()) p->close();
  });
  // Up and down walk the rows' buttons and Close, Enter presses the lit one, Escape closes.
  auto* keys = root->add<keyedChoices>();
  keys->vertical = true;
  std::vector<engine::ui::Button*> walked;
  for (const auto& b : panel->rowButton_) walked.push_back(b.get());
  walked.push_back(closing);
  keys->setButtons(walked);
  keys->onEscape = [handle] {
    if (subMissionPanel* p = handle.get()) p->close();
  };
  keyedChoices::addKeyLine(box->gameObject(), "boardkeys");
  panel->refresh();
  return panel;
}

// A mission not held can be taken. A held one gives an action only when it is completed and is no
// delivery; an out-of-range or empty row gives none, which is what makes it safe for press to
// index shown_ afterwards.
subMissionPanel::rowAction subMissionPanel::actionOf(int row) const {
  if (row < 0 || row >= rowCount() || !shown_[static_cast<size_t>(row)]) return rowAction::none;
  const TaskMission& m = *shown_[static_cast<size_t>(row)];
  const TaskMission* held = heldCopy(m);
  if (!held) return rowAction::take;
  if (held->getMissionType() != MissionType::delivery && held->getIsCompleted()) return rowAction::handIn;
  return rowAction::none;
}

void subMissionPanel::press(int row) {
  PlayerControllerv4* player = thePlayer();
  subMissionManager* board = board_.get();
  if (!player || !board) return;
  // The action is worked out afresh here, so a number key on a row whose button is hidden does
  // nothing.
  switch (actionOf(row)) {
    case rowAction::take: {
      // The board keeps its own; the player takes a fresh copy.
      const std::shared_ptr<TaskMission>& offered = shown_[static_cast<size_t>(row)];
      auto mine = std::static_pointer_cast<TaskMission>(offered->copy());
      mine->endTaskTalkingYes(nullptr, player);
      break;
    }
    case rowAction::handIn: {
      // A shared pointer of its own keeps the mission alive through rewarding, whatever that does
      // to the lists holding it.
      const std::shared_ptr<TaskMission> held = shown_[static_cast<size_t>(row)];
      held->rewarding(nullptr, player);
      break;
    }
    case rowAction::none: return;
  }
  // Taking or handing in changes which copy a row stands for, so the list is read again before the
  // buttons and texts are redone.
  shown_ = board->getTaskSub(true);
  refresh();
}

void subMissionPanel::refresh() {
  // Goes by the buttons built, not by the missions: if the list has shrunk, the rows past its end
  // get no action and their buttons are hidden.
  for (size_t n = 0; n < rowButton_.size(); ++n) {
    engine::ui::Button* button = rowButton_[n].get();
    if (!button) continue;
    const rowAction action = actionOf(static_cast<int>(n));
    button->gameObject().setActive(action != rowAction::none);
    if (action != rowAction::none) labelButton(*button, action == rowAction::take ? "takemission" : "handin");
  }
  // An earlier writeRows may still be waiting on a lookup; stopping it first keeps it from writing
  // old text over the new.
  stopAllRoutines();
  startRoutine(writeRows(), "writeRows");
}

engine::Routine subMissionPanel::writeRows() {
  // Works on a copy of the list, which keeps every mission alive across the waits even if press
  // replaces shown_ meanwhile.
  const std::vector<std::shared_ptr<TaskMission>> rows = shown_;
  texts_.assign(rows.size(), std::string());
  for (size_t n = 0; n < rows.size(); ++n) {
    if (!rows[n]) continue;
    const TaskMission& m = *rows[n];
    std::string title;
    TaskDict whole;
    co_await valuesOf(m, -1, &whole);
    co_await lookUp("TASK", m.dialog.getLine(0), whole, &title);
    std::string text = StaticTool::coloring(title, StaticTool::goldColor);
    const int first = m.missionDialogStartLine;
    const int lines = m.getMissionType() == MissionType::killpick ? static_cast<int>(m.kpSetting.subMission.size()) : 1;
    for (int k = 0; k < lines && first + k < m.dialog.getSize(); ++k) {
      TaskDict values;
      if (m.getMissionType() == MissionType::lv)
        co_await levelValues(m.level, &values);
      else
        co_await valuesOf(m, first + k, &values);
      std::string line;
      co_await lookUp("TASK", m.dialog.getLine(first + k), values, &line);
      if (m.getMissionType() == MissionType::killpick) line += progressOf(m.kpSetting.subMission[static_cast<size_t>(k)]);
      text += "\n" + line;
    }
    // The board's own copy never gets the completed note; the player must hold the mission as
    // well.
    if (heldCopy(m) && m.getIsCompleted()) {
      std::string done;
      co_await lookUp("TASK", "missioncomplete", {}, &done);
      text += " (" + StaticTool::coloring(done, StaticTool::atkColor) + ")";
    }
    // Stored even when the row's text widget is gone, so rowTexts() still gives it. Each row
    // appears as soon as its own lookups finish, without waiting for the rest.
    texts_[n] = text;
    if (n < rowText_.size())
      if (engine::ui::Text* shown = rowText_[n].get()) shown->setText(text);
  }
}

void subMissionPanel::update() {
  const engine::Input* input = engine::Input::current();
  if (!input) return;
  // The panel holds the keys (keyedChoices): they are read raw, and only while no note stands over it.
  const engine::ui::UiSystem* ui = engine::ui::UiSystem::current();
  const keyedChoices* keys = gameObject().get<keyedChoices>();
  if (ui && keys && ui->keyHolder() != keys) return;
  // Keys 1 to 4 press rows 0 to 3; later rows have no number key.
  for (int n = 0; n < std::min(rowCount(), 4); ++n)
    if (input->rawKeyDown(static_cast<engine::Key>(static_cast<int>(engine::Key::alpha1) + n))) press(n);
}

void subMissionPanel::close() {
  // Switched off before anything else, so open() no longer takes this panel for an open one.
  gameObject().setActive(false);
  // Opened by the interface as one of its stacked panels: closing it pops the stack.
  if (canvasDependance* stacked = gameObject().get<canvasDependance>()) {
    // This path returns early: neither the destroy nor the setUIBOOL call below runs for a stacked
    // panel.
    stacked->closeDependency();
    return;
  }
  // From here on only the global database is used, none of the panel's own members.
  engine::GameObject::destroy(&gameObject());
  if (everythingDatabase::i)
    if (canvasManager* ui = everythingDatabase::i->canvas.get()) ui->setUIBOOL(false);
}
