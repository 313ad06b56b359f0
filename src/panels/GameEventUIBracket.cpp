// The event overlay's bracket: eight slots over three rounds, the connector
// columns that grow round by round and the paths of the finished matches.

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "game/everythingDatabase.h"
#include "model/CharacterStats.h"
#include "panels/GameEventUI.h"
#include "ui/canvasManager.h"
#include "world/PlayerEvent.h"

namespace {

using engine::GameObject;
using LineList = std::vector<engine::Handle<engine::ui::Image>>;

// The child count is checked before the access, so a connector lacking the part gives null, which
// the callers skip.
engine::ui::Image* lineOf(GameObject* connector, int part) {
  GameObject* o = connector && part < connector->childCount() ? connector->child(part) : nullptr;
  return o ? o->get<engine::ui::Image>() : nullptr;
}

// Grows the lines' scale along one axis at one unit a second until one is full.
bool grow(const LineList& lines, bool horizontal) {
  // An empty list counts as full, otherwise roundAnim would wait on it forever.
  bool full = lines.empty();
  const float step = engine::Time::deltaTime();
  for (const auto& handle : lines)
    if (engine::ui::Image* l = handle.get()) {
      // A copy: v points into it, so the scale has to be written back below.
      engine::Vec3 s = l->transform().localScale();
      float& v = horizontal ? s.x : s.y;
      v = std::min(1.0f, v + step);
      // One full line is enough, because initRound starts them all at 0 and they grow by the same
      // step. At 0.25 seconds a frame that takes four frames.
      if (v >= 1.0f) full = true;
      l->transform().setLocalScale(s);
    }
  return full;
}

}  // namespace

void GameEventUI::initTournamentBracket() { currentRound = 0; }

void GameEventUI::resetBracket() {
  GameObject* bracket = tourBracket.get();
  if (!bracket) return;
  // The names of every round are cleared, not only those of the round shown.
  for (auto& list : slots_)
    for (auto& handle : list)
      if (engine::ui::Text* text = handle.get()) text->setText("");
  if (GameObject* lists = bracket->child(0))
    for (int r = 0; r < kRounds && r < lists->childCount(); ++r) lists->child(r)->setActive(r == 0);
  for (int c = 1; c <= currentRound && c < bracket->childCount(); ++c) bracket->child(c)->setActive(true);
}

void GameEventUI::openTournamentBracket() {
  openTournamentBracketPanel();
  // The columns are painted before initRound, which then gives the current round's column its own
  // colour; the other way round that colour would be lost.
  for (int c = 1; c <= kRounds; ++c) paintColumn(c, initColor);
  initRound(true);
}

void GameEventUI::openTournamentBracketPanel() { showMiddle(false, true); }

void GameEventUI::paintColumn(int column, engine::Color colour) {
  for (engine::ui::Image* l : connectorLines(column)) l->color = colour;
}

std::vector<engine::ui::Image*> GameEventUI::connectorLines(int column) const {
  // Missing lines are left out, so an index in the result need not match a slot number.
  std::vector<engine::ui::Image*> horizontal;
  std::vector<engine::ui::Image*> vertical;
  GameObject* bracket = tourBracket.get();
  GameObject* col = bracket && column > 0 && column < bracket->childCount() ? bracket->child(column) : nullptr;
  for (int k = 0; col && k < col->childCount(); ++k) {
    if (engine::ui::Image* h = lineOf(col->child(k), 0)) horizontal.push_back(h);
    if (engine::ui::Image* v = lineOf(col->child(k), 1)) vertical.push_back(v);
  }
  horizontal.insert(horizontal.end(), vertical.begin(), vertical.end());
  return horizontal;
}

// Writes to the list of currentRound, so the round has to be set before its competitors are added.
// A round or slot out of range is ignored.
void GameEventUI::addCompetitor(const CharacterStats& who, int slot) {
  if (currentRound < 0 || currentRound >= static_cast<int>(slots_.size())) return;
  auto& list = slots_[static_cast<size_t>(currentRound)];
  if (slot < 0 || slot >= static_cast<int>(list.size())) return;
  engine::ui::Text* text = list[static_cast<size_t>(slot)].get();
  if (!text) return;
  const everythingDatabase* db = everythingDatabase::i;
  const bool teams = db && db->currentGameEvent == static_cast<int>(PlayerEvent::teamFightTournament);
  text->setText(teams ? std::string("TEAM ") : " LV" + std::to_string(who.lv) + " " + who.characterName);
}

// Switches the lists without the animation or a button; toNextRound brings both.
void GameEventUI::setRound(int round) {
  currentRound = round;
  disableTeamBracket();
}

void GameEventUI::disableTeamBracket() {
  GameObject* bracket = tourBracket.get();
  if (!bracket) return;
  if (GameObject* lists = bracket->child(0))
    for (int r = 0; r < kRounds && r < lists->childCount(); ++r) lists->child(r)->setActive(r == currentRound);
  // Column c belongs to round c - 1, so this hides the finished rounds. In round 1 column 1 goes,
  // and initRound then shows column 2.
  for (int c = 1; c <= currentRound && c < bracket->childCount(); ++c) bracket->child(c)->setActive(false);
}

void GameEventUI::endMatch(int winner, int loser) {
  GameObject* bracket = tourBracket.get();
  // Taken from currentRound, so a match must be closed before toNextRound; afterwards the next
  // round's column would be painted.
  const int column = currentRound + 1;
  GameObject* col = bracket && column < bracket->childCount() ? bracket->child(column) : nullptr;
  if (!col) return;
  const auto paint = [col](int slot, engine::Color colour) {
    // A slot outside the column is skipped, so one side can be painted without the other.
    if (slot < 0 || slot >= col->childCount()) return;
    for (int part = 0; part < 2; ++part)
      if (engine::ui::Image* l = lineOf(col->child(slot), part)) l->color = colour;
  };
  paint(loser, loserColor);
  paint(winner, winnerColor);
}

// After the last round the column is past the bracket's children, so initRound returns early and
// neither animation nor button follows.
void GameEventUI::toNextRound() {
  ++currentRound;
  initRound(false);
}

void GameEventUI::showBracket() {
  if (canvasManager* ui = everythingDatabase::i ? everythingDatabase::i->canvas.get() : nullptr) ui->setUIBOOL(true);
  // Has to come before addButton, which keeps the panels as it finds them and would leave a closed
  // bracket closed.
  openTournamentBracketPanel();
  const engine::Handle<GameEventUI> self(this);
  addButton("confirm", [self] {
    if (GameEventUI* u = self.get()) u->confirmPressed();
  });
}

void GameEventUI::initRound(bool isFirstRound) {
  GameObject* bracket = tourBracket.get();
  const int column = currentRound + 1;
  if (!bracket || column >= bracket->childCount()) return;
  LineList horizontal;
  LineList vertical;
  GameObject* col = bracket->child(column);
  for (int k = 0; k < col->childCount(); ++k) {
    if (engine::ui::Image* h = lineOf(col->child(k), 0)) horizontal.emplace_back(h);
    if (engine::ui::Image* v = lineOf(col->child(k), 1)) vertical.emplace_back(v);
  }
  disableTeamBracket();
  col->setActive(true);
  for (const auto& h : horizontal) {
    // Each line is flattened only along the axis it grows on: x here, y for the vertical ones
    // below.
    h->transform().setLocalScale({0.0f, 1.0f, 1.0f});
    h->color = thisRoundColor;
  }
  for (const auto& v : vertical) {
    v->transform().setLocalScale({1.0f, 0.0f, 1.0f});
    v->color = thisRoundColor;
  }
  // The lines travel as handles, so one destroyed during the animation is skipped rather than
  // followed.
  startRoutine(roundAnim(isFirstRound, std::move(horizontal), std::move(vertical)), "roundAnim");
}

engine::Routine GameEventUI::roundAnim(bool isFirstRound, LineList horizontal, LineList vertical) {
  // Waits a frame before the first step, so the growth does not begin in the frame that set the
  // lines to zero.
  do co_await engine::nextFrame();
  while (!grow(horizontal, true));
  // The vertical lines start only once the horizontal ones are full, about a second later.
  if (!vertical.empty()) {
    do co_await engine::nextFrame();
    while (!grow(vertical, false));
  }
  const engine::Handle<GameEventUI> self(this);
  // The button appears only after the lines have grown. The first round leads into the event map,
  // a later one to the referee.
  if (isFirstRound)
    addButton("enter", [self] {
      if (GameEventUI* u = self.get()) u->enterFightTour();
    });
  else
    addButton("confirm", [self] {
      if (GameEventUI* u = self.get()) u->confirmPressed();
    });
}

// An unknown column gives an empty list, while an empty slot still gives an empty string.
std::vector<std::string> GameEventUI::bracketColumn(int column) const {
  std::vector<std::string> out;
  if (column < 0 || column >= static_cast<int>(slots_.size())) return out;
  for (const auto& handle : slots_[static_cast<size_t>(column)])
    if (const engine::ui::Text* text = handle.get()) out.push_back(text->text());
  return out;
}
