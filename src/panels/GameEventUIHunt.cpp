// The event overlay on the event map: the countdown in the kill-event box,
// the hunt's scoreboard and its result, the surrender, and the judgement of
// a duel or team round whose time runs out.

#include <algorithm>
#include <cstdio>
#include <utility>

#include "actors/CharacterControllerv1.h"
#include "characters/PlayerControllerv4.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/everythingDatabase.h"
#include "model/CharacterStats.h"
#include "npc/NpcManager.h"
#include "npc/Team.h"
#include "panels/GameEventUI.h"
#include "panels/dbRowUI.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolTables.h"
#include "ui/canvasManager.h"
#include "world/MapEventManager.h"
#include "world/MapManager.h"
#include "world/PlayerEvent.h"
#include "world/taskv2.h"

namespace {

// placeBoard adds the same 34 units of height per row, so the two numbers have to change together.
constexpr float kRowStep = 34.0f;
// initDashBoard and initPvp both start their routine under this name, and counting() asks the
// scheduler for it. A countdown started under another name would leave the surrender button hidden
// when the box is shown again.
constexpr const char* kCountDown = "startHuntCountDown";

everythingDatabase* central() { return everythingDatabase::i; }

// Pads to at least two digits and does not cut longer numbers: 5 gives "05", 100 gives "100".
std::string twoDigits(int n) {
  char out[8];
  std::snprintf(out, sizeof out, "%02d", n);
  return out;
}

// The dynamic_cast yields null for a null controller as well as for one of another type, so a
// missing fighter, or one without stats, counts as 0 health instead of stopping the judgement.
float currentHp(Controller2D* c) {
  auto* character = dynamic_cast<CharacterControllerv1*>(c);
  const CharacterStats* s = character ? character->getAttachedStats() : nullptr;
  return s ? s->getcurrenthp() : 0.0f;
}

float teamHp(Team& team) {
  float sum = 0.0f;
  for (Controller2D* c : team.getAllTeam()) sum += currentHp(c);
  return sum;
}

std::string nameOf(CharacterControllerv1* c) {
  const CharacterStats* s = c ? c->getAttachedStats() : nullptr;
  return s ? s->characterName : std::string();
}

// The player gives up: its row sorts below every other.
void surrenderPlayerRow(std::vector<DashBoardRow>& rows) {
  // The player is the competitor with index 0; rows without a competitor are passed over. Callers
  // mark both the overlay's table and the event manager's dbTable, because updateDashBoard copies
  // the points of dbTable over those in table.
  for (DashBoardRow& row : rows)
    if (row.competitor && row.competitor->index == 0) row.surrender();
}

}  // namespace

// ---- The countdown --------------------------------------------------------------------

engine::Routine GameEventUI::startHuntCountDown(std::function<void()> a) {
  // Giving up is offered while the clock runs: the button appears here and goes away after the
  // loop.
  if (engine::ui::Button* b = surrenderButton.get()) b->gameObject().setActive(true);
  const everythingDatabase* db = central();
  const TaskEvent* task = db ? db->currentEventTask.get() : nullptr;
  // The duration is in seconds and is read once, so a later change of the task does not move a
  // running clock. Without a database or a task it is 0: the loop is skipped and the callback runs
  // without any wait.
  int total = task ? task->duration : 0;
  if (engine::ui::Text* counter = killEventCounter.get())
    counter->color = StaticTool::stringToColor(StaticTool::getWeatherColor(db ? db->currentWeather : 0));
  // With 125 seconds left the text reads "02:05". The last text is "00:01": after one more second
  // the total is 0 and the loop ends before "00:00" could be written. The counter's handle is
  // resolved anew in each pass, since the text may be destroyed while the routine sleeps.
  while (total > 0) {
    if (engine::ui::Text* counter = killEventCounter.get()) counter->setText(twoDigits(total / 60) + ":" + twoDigits(total % 60));
    co_await engine::seconds(1.0f);
    --total;
  }
  if (engine::ui::Button* b = surrenderButton.get()) b->gameObject().setActive(false);
  // The end may stop this overlay's routines, this one among them: it is the last step.
  if (a) a();
}

bool GameEventUI::counting() const {
  // The scheduler is asked rather than a flag kept, so a countdown cut short by stopAllRoutines
  // needs no bookkeeping here. Without a current scheduler the answer is false.
  const engine::RoutineScheduler* routines = engine::RoutineScheduler::current();
  return routines && routines->isRunning(this, kCountDown);
}

std::string GameEventUI::countdownText() const {
  const engine::ui::Text* counter = killEventCounter.get();
  return counter ? counter->text() : std::string();
}

void GameEventUI::showKillEvent(bool shown) {
  if (engine::GameObject* view = killView_.get()) view->setActive(shown);
  // Showing the box brings the surrender button back if a countdown is still running; hiding the
  // box hides the button in either case.
  if (engine::ui::Button* b = surrenderButton.get()) b->gameObject().setActive(shown && counting());
}

// ---- The scoreboard --------------------------------------------------------------------

void GameEventUI::initDashBoard(const std::vector<DashBoardRow>& rows) {
  // Starts a hunt: the rows are copied into table, the old row objects are replaced by new ones,
  // the board is left closed, and the countdown begins. The points are later refreshed from the
  // event manager by updateDashBoard.
  table = rows;
  for (const auto& handle : dbRows)
    if (dbRowUI* row = handle.get()) engine::GameObject::destroy(&row->gameObject());
  dbRows.clear();
  engine::GameObject* parent = dashBoardInv.get();
  // Without a parent or a row factory no row is built, but the hunt and its countdown still start.
  for (size_t n = 0; parent && rowPre && n < table.size(); ++n) {
    engine::GameObject* made = rowPre(parent);
    dbRowUI* row = made ? made->get<dbRowUI>() : nullptr;
    if (!row) continue;
    engine::ui::RectTransform& r = engine::ui::rectOf(*made);
    r.setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    r.pivot = {0.5f, 1.0f};
    // Rows hang from the parent's top edge: row 0 at 0, row 1 at -34, row 2 at -68.
    r.anchoredPosition = {0.0f, -kRowStep * static_cast<float>(n)};
    // The badge belongs to the top place, not to a competitor. Row objects stay where they are,
    // and updateDashBoard writes the sorted entries into them, so the leader moves under the
    // badge.
    if (n == 0)
      if (engine::ui::Image* badge = row->badge.get()) {
        badge->setSprite(engine::SpriteLibrary::shared().sprite(winerSprite));
        badge->gameObject().setActive(true);
      }
    row->setValue(table[n], static_cast<int>(n));
    dbRows.emplace_back(row);
  }
  closeDashboard();
  if (engine::ui::Button* b = chienbaoButton.get()) b->gameObject().setActive(true);
  if (engine::GameObject* hunt = huntStartPanel.get()) hunt->setActive(true);
  showMiddle(false, false);
  // The callback holds a handle instead of a bare pointer: if the overlay is gone when the time
  // runs out, nothing is called.
  const engine::Handle<GameEventUI> self(this);
  startRoutine(startHuntCountDown([self] {
                 if (GameEventUI* ui = self.get()) ui->endKillEnemyEventTimeOut(false);
               }),
               kCountDown);
}

void GameEventUI::dashboardButtonClicked() {
  if (dashboardOpen)
    closeDashboard();
  else
    openDashboard();
}

void GameEventUI::openDashboard() {
  // The flag has to be set before the update, which otherwise returns before it sorts the table
  // and fills the rows.
  dashboardOpen = true;
  updateDashBoard();
  // showKillResult moves the same board to the middle, so the corner placement is set again at
  // each opening.
  placeBoard(false);
  if (engine::GameObject* board = dashBoard.get()) board->setActive(true);
}

void GameEventUI::closeDashboard() {
  dashboardOpen = false;
  if (engine::GameObject* board = dashBoard.get()) board->setActive(false);
}

void GameEventUI::updateDashBoard() {
  // The hunt counts the points in its own rows: they are taken over whether
  // or not the board shows.
  if (const MapEventManager* events = MapEventManager::i)
    for (DashBoardRow& row : table)
      for (const DashBoardRow& counted : events->dbTable)
        if (counted.competitor && counted.competitor == row.competitor) row.point = counted.point;
  // While the board is closed the points are current but the order is not; opening it sorts and
  // fills the rows.
  if (!dashboardOpen) return;
  // Most points first. The stable sort keeps tied competitors in their present order, so they do
  // not swap places from one refresh to the next: points 3, 5, 3 become 5, 3, 3 with the former
  // first entry still ahead of the last.
  std::stable_sort(table.begin(), table.end(), [](const DashBoardRow& a, const DashBoardRow& b) { return a.point > b.point; });
  for (size_t n = 0; n < dbRows.size() && n < table.size(); ++n)
    if (dbRowUI* row = dbRows[n].get()) row->setValue(table[n], static_cast<int>(n));
}

std::vector<std::string> GameEventUI::boardLines() const {
  std::vector<std::string> out;
  const engine::GameObject* board = dashBoard.get();
  // activeInHierarchy also takes in the parents, so a board that is switched on inside a hidden
  // hunt panel gives no lines.
  if (!board || !board->activeInHierarchy()) return out;
  const auto textOf = [](const engine::Handle<engine::ui::Text>& t) { return t.get() ? t->text() : std::string(); };
  for (const auto& handle : dbRows)
    if (const dbRowUI* row = handle.get()) out.push_back(textOf(row->rank) + ". " + textOf(row->charName) + ": " + textOf(row->point));
  return out;
}

// ---- The hunt's end and result ----------------------------------------------------------

void GameEventUI::endKillEnemyEventTimeOut(bool surrendered) {
  // A hunt that ends before its time must not have the countdown end it a second time.
  stopAllRoutines();
  // A countdown stopped from outside never reaches its own last lines, so the button is hidden
  // here too.
  if (engine::ui::Button* b = surrenderButton.get()) b->gameObject().setActive(false);
  if (surrendered) {
    surrenderPlayerRow(table);
    if (MapEventManager* events = MapEventManager::i) surrenderPlayerRow(events->dbTable);
  }
  if (dashboardOpen) closeDashboard();
  if (engine::GameObject* hunt = huntStartPanel.get()) hunt->setActive(false);
  if (engine::ui::Button* b = chienbaoButton.get()) b->gameObject().setActive(false);
  // The event is ended last, when the overlay is put away and a surrender already stands in
  // dbTable.
  if (MapEventManager* events = MapEventManager::i) events->endEvent(false);
}

void GameEventUI::showKillResult() {
  // If the result was waiting for a map change, the subscription is dropped first, so a later
  // change of map does not call resultAfterLoad for a result that is already up.
  if (waitingResult_)
    if (everythingDatabase* db = central(); db && db->map) db->map->endMapChange.unsubscribe(this, &GameEventUI::resultAfterLoad);
  waitingResult_ = false;
  if (everythingDatabase* db = central())
    if (canvasManager* ui = db->canvas.get()) ui->setUIBOOL(true);
  // As in openDashboard, the flag comes before the update, so the final points are sorted and
  // written into the rows.
  dashboardOpen = true;
  updateDashBoard();
  placeBoard(true);
  if (engine::GameObject* board = dashBoard.get()) board->setActive(true);
  // endKillEnemyEventTimeOut switched the hunt panel off, and the board is its child: without this
  // line the result would stay invisible.
  if (engine::GameObject* hunt = huntStartPanel.get()) hunt->setActive(true);
  if (engine::GameObject* bar = resultBar_.get()) bar->setActive(true);
}

void GameEventUI::closeResultBoard() {
  closeDashboard();
  if (engine::GameObject* bar = resultBar_.get()) bar->setActive(false);
  if (engine::GameObject* hunt = huntStartPanel.get()) hunt->setActive(false);
  // Control goes back to the database's referee once the board, its bar and the panel are closed.
  if (everythingDatabase* db = central()) db->refereeStart();
}

// ---- Giving up and running out of time -------------------------------------------------

void GameEventUI::surrender() {
  switch (central() ? central()->currentGameEvent : 0) {
    case static_cast<int>(PlayerEvent::hunt):
      surrenderPlayerRow(table);
      if (MapEventManager* events = MapEventManager::i) surrenderPlayerRow(events->dbTable);
      endKillEnemyEventTimeOut(true);
      break;
    case static_cast<int>(PlayerEvent::pvpFightTournament):
    // Duels and team rounds share one end, which finds out for itself which of the two is being
    // fought.
    case static_cast<int>(PlayerEvent::teamFightTournament): endPvpEventTimeOut(true); break;
    default: break;
  }
}

void GameEventUI::initPvp() {
  const engine::Handle<GameEventUI> self(this);
  // The duel uses the hunt's clock under the same routine name, so counting() and the surrender
  // button work alike; just the callback differs.
  startRoutine(startHuntCountDown([self] {
                 if (GameEventUI* ui = self.get()) ui->endPvpEventTimeOut(false);
               }),
               kCountDown);
}

void GameEventUI::endPvpEventTimeOut(bool surrendered) {
  NpcManager* manager = NpcManager::current();
  const everythingDatabase* db = central();
  PlayerControllerv4* player = db ? db->getPlayer() : nullptr;
  if (!manager || !player) return;
  CharacterControllerv1* winner = nullptr;
  CharacterControllerv1* loser = nullptr;
  std::string key;
  // A team round needs the player in a team fight and both teams present. Otherwise the round is
  // judged as a duel between fighter0 and fighter1.
  const bool teamRound = player->team && player->team->isInTeamFight() && manager->pt && manager->et;
  // These copies keep both teams alive until endTeamFight below, even if the manager lets go of
  // its own pointers during pvpEnd.
  const std::shared_ptr<Team> ourTeam = teamRound ? manager->pt : nullptr;
  const std::shared_ptr<Team> theirTeam = teamRound ? manager->et : nullptr;
  if (teamRound) {
    key = "teamfightresult";
    auto* ours = dynamic_cast<CharacterControllerv1*>(manager->pt->leaderController.get());
    auto* theirs = dynamic_cast<CharacterControllerv1*>(manager->et->leaderController.get());
    // A tie goes to the enemy.
    const bool won = !surrendered && teamHp(*manager->pt) > teamHp(*manager->et);
    winner = won ? ours : theirs;
    loser = won ? theirs : ours;
  } else {
    key = "pvpfightresult";
    CharacterControllerv1* first = manager->fighter0.get();
    CharacterControllerv1* second = manager->fighter1.get();
    // The player may stand in either place; if the first fighter is not the player, the second is
    // taken as the player's side.
    const bool firstIsPlayer = first && first->isPlayer;
    CharacterControllerv1* me = firstIsPlayer ? first : second;
    CharacterControllerv1* other = firstIsPlayer ? second : first;
    // The comparison is strict, so 40 against 40 is a loss for the player, and a surrender loses
    // whatever the health.
    const bool won = !surrendered && currentHp(me) > currentHp(other);
    winner = won ? me : other;
    loser = won ? other : me;
  }
  // With a side missing nobody is declared winner: the method leaves before pvpEnd and no notice
  // is shown.
  if (!winner || !loser) {
    engine::Log::error("The timed-out round has no two sides to judge");
    return;
  }
  // The names are copied before pvpEnd, so the notice does not depend on the state the fighters
  // are left in.
  const std::string winnerName = nameOf(winner);
  const std::string loserName = nameOf(loser);
  // The loser is passed first and the winner second, the reverse of the order in notice.
  manager->pvpEnd(loser, winner, false, true);
  // The judged round is over: nobody fights on (and falls) while the event ends.
  if (teamRound) {
    ourTeam->endTeamFight();
    theirTeam->endTeamFight();
  } else {
    loser->pvpOff();
    winner->pvpOff();
  }
  notice(key, winnerName, loserName);
}
