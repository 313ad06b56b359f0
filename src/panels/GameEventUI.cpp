#include "panels/GameEventUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Widgets.h"
#include "game/everythingDatabase.h"
#include "model/CharacterStats.h"
#include "panels/keyedChoices.h"
#include "panels/plainNote.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolText.h"
#include "ui/canvasManager.h"
#include "world/DashBoardRow.h"
#include "world/MapEventManager.h"
#include "world/MapManager.h"
#include "world/PlayerEvent.h"
#include "world/taskv2.h"

GameEventUI* GameEventUI::i = nullptr;

namespace {

constexpr int kEventOverlay = 0;
constexpr float kRowHeight = 26.0f;
constexpr float kBoardWidth = 340.0f;
constexpr float kBoardPad = 12.0f;
constexpr int kRowTextSize = 16;

std::string rowLine(size_t place, const DashBoardRow& row) {
  const CharacterStats* who = row.competitor.get();
  const int lv = who ? who->lv : 0;
  const std::string name = who ? who->characterName : std::string("?");
  return std::to_string(place + 1) + ". " + StaticTool::coloring("Lv" + std::to_string(lv) + " " + name, StaticTool::getStringLvColor(lv)) +
         ": " + std::to_string(row.point) + "pts";
}

}  // namespace

GameEventUI* GameEventUI::open(engine::GameObject& canvas) {
  if (i) return i;
  engine::GameObject* root = engine::GameObject::create(kName, &canvas);
  engine::ui::rectOf(*root).stretchToParent();
  return root->add<GameEventUI>();
}

void GameEventUI::awake() {
  if (i && i != this) {
    engine::GameObject::destroy(&gameObject());
    return;
  }
  i = this;
  nonDependencyType = kEventOverlay;
  engine::ui::Image* board = engine::ui::createPanel(&gameObject(), "board", engine::Color::fromBytes(28, 30, 44, 215));
  engine::ui::RectTransform& rect = engine::ui::rectOf(board->gameObject());
  rect.setAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
  rect.pivot = {1.0f, 1.0f};
  rect.anchoredPosition = {-16.0f, -96.0f};
  rect.sizeDelta = {kBoardWidth, kRowHeight + 2 * kBoardPad};
  board_ = engine::Handle<engine::GameObject>(&board->gameObject());
  board->gameObject().setActive(false);
}

void GameEventUI::onDestroy() {
  if (waitingResult_)
    if (everythingDatabase* db = everythingDatabase::i; db && db->map)
      db->map->endMapChange.unsubscribe(this, &GameEventUI::resultAfterLoad);
  if (i == this) i = nullptr;
  canvasNonDependency::onDestroy();
}

void GameEventUI::showLines(std::vector<std::string> lines) {
  engine::GameObject* board = board_.get();
  if (!board) return;
  boardWanted_ = !lines.empty();
  board->setActive(boardWanted_);
  while (lines_.size() < lines.size()) {
    const float y = -kBoardPad - kRowHeight * static_cast<float>(lines_.size());
    engine::ui::Text* text =
        engine::ui::createText(board, "row" + std::to_string(lines_.size()), "", kRowTextSize, engine::ui::TextAnchor::middleLeft);
    engine::ui::RectTransform& r = engine::ui::rectOf(text->gameObject());
    r.setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    r.pivot = {0.5f, 1.0f};
    r.sizeDelta = {-2 * kBoardPad, kRowHeight};
    r.anchoredPosition = {0.0f, y};
    text->color = engine::Color(0.96f, 0.94f, 0.88f);
    lines_.emplace_back(text);
  }
  for (size_t n = 0; n < lines_.size(); ++n)
    if (engine::ui::Text* text = lines_[n].get()) {
      text->setText(n < lines.size() ? lines[n] : std::string());
      text->gameObject().setActive(n < lines.size());
    }
  engine::ui::rectOf(*board).sizeDelta = {kBoardWidth, kRowHeight * static_cast<float>(std::max<size_t>(1, lines.size())) + 2 * kBoardPad};
  hideBoardUnderTable();
}

std::vector<std::string> GameEventUI::boardLines() const {
  std::vector<std::string> out;
  const engine::GameObject* board = board_.get();
  if (!board || !board->activeSelf()) return out;
  for (const auto& handle : lines_)
    if (const engine::ui::Text* text = handle.get(); text && text->gameObject().activeSelf()) out.push_back(text->text());
  return out;
}

void GameEventUI::setRound(int round) {
  round_ = round;
  // The bracket shows the round's column (the champion's after the last).
  bracketRound_ = std::clamp(round, 0, 3);
  disableTeamBracket();
  head_ = {};
  StaticTool::setLocalOnText("UI", "eventround", this, [this](const std::string& text) {
    head_ = {text};
    showLines(head_);
  }, engine::TextArguments{{"round", std::to_string(round + 1)}});
  if (eventMapOb) showNote("evententer", "enter", round, &GameEventUI::enterPressed);
}

void GameEventUI::initDashBoard(const std::vector<DashBoardRow>& rows) {
  closeNote();
  std::vector<std::string> lines;
  for (size_t n = 0; n < rows.size(); ++n) lines.push_back(rowLine(n, rows[n]));
  showLines(std::move(lines));
  const everythingDatabase* db = everythingDatabase::i;
  const TaskEvent* task = db ? db->currentEventTask.get() : nullptr;
  if (task && task->duration > 0) startRoutine(huntClock(static_cast<float>(task->duration)), "huntClock");
}

void GameEventUI::updateDashBoard() {
  const MapEventManager* events = MapEventManager::i;
  if (!events) return;
  // Ranked by points, highest first; equal points keep the board's order.
  std::vector<const DashBoardRow*> ranked;
  for (const DashBoardRow& row : events->dbTable) ranked.push_back(&row);
  std::stable_sort(ranked.begin(), ranked.end(), [](const DashBoardRow* a, const DashBoardRow* b) { return a->point > b->point; });
  std::vector<std::string> lines;
  for (size_t n = 0; n < ranked.size(); ++n) lines.push_back(rowLine(n, *ranked[n]));
  showLines(std::move(lines));
}

void GameEventUI::initPvp() {
  closeNote();
  StaticTool::setLocalOnText("UI", "eventfight", this, [this](const std::string& text) { showLines({text}); },
                             engine::TextArguments{{"round", std::to_string(round_ + 1)}});
}

engine::Routine GameEventUI::huntClock(float seconds) {
  co_await engine::seconds(seconds);
  // The end stops this overlay's routines: it runs from the manager's own call.
  if (MapEventManager* events = MapEventManager::i) events->invoke("huntTimeUp", 0.0f, [] {
      if (MapEventManager* m = MapEventManager::i) m->endEvent(false);
    });
}

void GameEventUI::subscribeForEventResult(int eventType, bool isWin) {
  resultEvent_ = eventType;
  resultWin_ = isWin;
  everythingDatabase* db = everythingDatabase::i;
  MapManager* maps = db ? db->map.get() : nullptr;
  if (!maps || waitingResult_) return;
  waitingResult_ = true;
  maps->endMapChange.subscribe(this, &GameEventUI::resultAfterLoad);
}

void GameEventUI::resultAfterLoad() {
  if (everythingDatabase* db = everythingDatabase::i; db && db->map)
    db->map->endMapChange.unsubscribe(this, &GameEventUI::resultAfterLoad);
  waitingResult_ = false;
  const bool known = resultEvent_ == static_cast<int>(PlayerEvent::hunt) ||
                     resultEvent_ == static_cast<int>(PlayerEvent::pvpFightTournament) ||
                     resultEvent_ == static_cast<int>(PlayerEvent::teamFightTournament);
  if (!known) return;
  showLines({});
  const everythingDatabase* db = everythingDatabase::i;
  TaskEvent* task = db ? db->currentEventTask.get() : nullptr;
  if (resultEvent_ == static_cast<int>(PlayerEvent::pvpFightTournament) && task) {
    // A duel round: the bracket shows the fight's result and the task
    // settles the rest of the round.
    openTournamentBracket();
    task->showDelayResult(resultWin_);
    return;
  }
  showNote(resultWin_ ? "eventwon" : "eventlost", "confirm", round_, &GameEventUI::confirmPressed);
}

void GameEventUI::showNote(const std::string& key, const std::string& buttonKey, int round, void (GameEventUI::*press)()) {
  closeNote();
  const engine::Handle<GameEventUI> self(this);
  auto act = [self, press] {
    if (GameEventUI* ui = self.get()) (ui->*press)();
  };
  const plainNote::built note = plainNote::make(gameObject(), "eventNote", {{buttonKey, act}});
  note_ = engine::Handle<engine::GameObject>(note.root);
  noteText_ = engine::Handle<engine::ui::Text>(note.text);
  StaticTool::setLocalOnText("UI", key, note.text, engine::TextArguments{{"round", std::to_string(round + 1)}});
  auto* keys = note.root->add<keyedChoices>();
  keys->setButtons(note.buttons);
  keys->onEscape = act;
  if (engine::GameObject* box = note.root->findChild("box")) keyedChoices::addKeyLine(*box, "notekeysinform");
}

void GameEventUI::closeNote() {
  if (engine::GameObject* o = note_.get()) engine::GameObject::destroy(o);
  note_.reset();
  noteText_.reset();
}

std::string GameEventUI::noteText() const {
  const engine::ui::Text* text = noteText_.get();
  return text ? text->text() : std::string();
}

void GameEventUI::enterPressed() {
  closeNote();
  closeTable();
  everythingDatabase* db = everythingDatabase::i;
  if (!db || !eventMapOb) return;
  std::shared_ptr<MapObject> chosen = std::move(eventMapOb);
  eventMapOb.reset();
  // The table held the keys; on the event map they are the player's again.
  if (canvasManager* ui = db->canvas.get()) ui->setUIBOOL(false);
  db->EnterEventMap(std::move(chosen));
}

void GameEventUI::confirmPressed() {
  closeNote();
  closeTable();
  if (everythingDatabase* db = everythingDatabase::i) db->refereeStart();
}
