/*
 * Drives the event overlay's middle box, the single button that leads on, and the way from a
 * finished round to its result. A scheduled map waits in eventMapOb until the enter action hands
 * it to the central object, while a round's outcome is stored first and shown when endMapChange
 * fires. buttonKey_ links button and box: addButton sets it and showMiddle reads it. Callbacks
 * hold a Handle instead of this, because a button, note or text request may call back after the
 * overlay is gone.
 */
#include "panels/GameEventUI.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Widgets.h"
#include "game/everythingDatabase.h"
#include "panels/keyedChoices.h"
#include "panels/notification.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolTables.h"
#include "toolbox/StaticToolText.h"
#include "ui/canvasManager.h"
#include "world/MapManager.h"
#include "world/MapObject.h"
#include "world/PlayerEvent.h"
#include "world/taskv2.h"

GameEventUI* GameEventUI::i = nullptr;

namespace {

constexpr int kEventOverlay = 0;

everythingDatabase* central() { return everythingDatabase::i; }
canvasManager* theCanvas() {
  everythingDatabase* db = central();
  return db ? db->canvas.get() : nullptr;
}
// Gives 0 without the central object, which the callers treat as no event.
int runningEvent() {
  const everythingDatabase* db = central();
  return db ? db->currentGameEvent : 0;
}

}  // namespace

GameEventUI* GameEventUI::open(engine::GameObject& canvas) {
  if (i) return i;
  engine::GameObject* root = engine::GameObject::create(kName, &canvas);
  engine::ui::rectOf(*root).stretchToParent();
  return root->add<GameEventUI>();
}

void GameEventUI::awake() {
  // A duplicate leaves before it touches the shared pointer or builds anything, so the first
  // overlay stays in charge.
  if (i && i != this) {
    engine::GameObject::destroy(&gameObject());
    return;
  }
  i = this;
  nonDependencyType = kEventOverlay;
  build();
  const engine::Handle<GameEventUI> self(this);
  if (engine::ui::Button* b = surrenderButton.get()) b->onClick.setListener([self] {
      if (GameEventUI* ui = self.get()) ui->trySurrender();
    });
}

void GameEventUI::onDestroy() {
  // The map manager can outlive the overlay, so a pending subscription has to go or endMapChange
  // would call a destroyed object.
  if (waitingResult_)
    if (everythingDatabase* db = central(); db && db->map) db->map->endMapChange.unsubscribe(this, &GameEventUI::resultAfterLoad);
  waitingResult_ = false;
  stopAllRoutines();
  // A rejected duplicate gets here too; it must neither clear the live overlay's pointer nor run
  // the base clean-up.
  if (i == this) {
    i = nullptr;
    canvasNonDependency::onDestroy();
  }
}

// ---- Buttons -------------------------------------------------------------------------

void GameEventUI::scheduleAnEvent(std::shared_ptr<MapObject> map) {
  eventMapOb = std::move(map);
  addButton("none", nullptr);
  if (canvasManager* ui = theCanvas()) ui->setUIBOOL(true);
}

// Both buttons are hidden first, so at most one shows. With "none" the middle box is left as it
// stands, which is why closeTable calls showMiddle itself.
void GameEventUI::addButton(const std::string& key, std::function<void()> action) {
  buttonKey_ = key == "enter" || key == "confirm" ? key : "none";
  engine::ui::Button* enter = enterGround.get();
  engine::ui::Button* go = goAheadTourBut.get();
  if (enter) enter->gameObject().setActive(false);
  if (go) go->gameObject().setActive(false);
  // Null for "none", and also when the wanted button does not exist; the bar then hides as well.
  engine::ui::Button* shown = buttonKey_ == "enter" ? enter : buttonKey_ == "confirm" ? go : nullptr;
  if (shown) {
    // Pressed once: the action may close the overlay.
    const engine::Handle<GameEventUI> self(this);
    shown->onClick.setListener([self, action = std::move(action)] {
      if (!self.get() || !action) return;
      // The action may bind a new listener to this same button and so replace the closure being
      // run; the local copy stays alive until the call returns.
      const std::function<void()> act = action;
      act();
    });
    shown->gameObject().setActive(true);
  }
  engine::GameObject* bar = buttonBar_.get();
  if (bar) bar->setActive(shown != nullptr);
  if (shown) {
    if (auto* keys = bar->get<keyedChoices>()) keys->choose(0);
    // Passes the panels' present state back in, so only the box's own visibility is worked out
    // again, now that buttonKey_ has changed.
    showMiddle(infoOpen(), bracketOpen());
  }
}

void GameEventUI::infoTableOn() {
  switch (runningEvent()) {
    case static_cast<int>(PlayerEvent::pvpFightTournament): openTournamentBracket(); break;
    case static_cast<int>(PlayerEvent::hunt): openHuntInfoPanel(); break;
    default: break;
  }
}

void GameEventUI::openHuntInfoPanel() {
  if (engine::GameObject* panel = huntStartPanel.get()) panel->setActive(true);
  showMiddle(true, false);
}

void GameEventUI::infoTableOff() {
  const int event = runningEvent();
  // Only the running event's own panel is closed; the other keeps its state.
  if (event == static_cast<int>(PlayerEvent::hunt)) showMiddle(false, bracketOpen());
  if (event == static_cast<int>(PlayerEvent::pvpFightTournament) || event == static_cast<int>(PlayerEvent::teamFightTournament))
    showMiddle(infoOpen(), false);
}

// The box closes even when no map is waiting.
void GameEventUI::enterFightTour() {
  infoTableOff();
  closeTable();
  everythingDatabase* db = central();
  if (!db || !eventMapOb) return;
  // The map is taken out of the member before the call, so a second press finds eventMapOb empty
  // and does not enter twice.
  std::shared_ptr<MapObject> chosen = std::move(eventMapOb);
  eventMapOb.reset();
  // The box held the keys; on the event map they are the player's again.
  if (canvasManager* ui = db->canvas.get()) ui->setUIBOOL(false);
  db->EnterEventMap(std::move(chosen));
}

void GameEventUI::confirmPressed() {
  // Closing comes first: done after refereeStart, it would hide a panel which that call had
  // opened.
  closeTable();
  if (everythingDatabase* db = central()) db->refereeStart();
  if (canvasManager* ui = theCanvas()) ui->setUIBOOL(false);
}

void GameEventUI::closeTable() {
  addButton("none", nullptr);
  showMiddle(false, false);
}

// The middle box shows the information panel or the bracket (or only the
// button); with none of them it hides.
void GameEventUI::showMiddle(bool info, bool bracket) {
  if (engine::GameObject* o = info_.get()) o->setActive(info);
  if (engine::GameObject* o = tourBracket.get()) o->setActive(bracket);
  // The box stays up for a button alone, so the caller must have set buttonKey_ before this runs.
  if (engine::GameObject* o = middle_.get()) o->setActive(info || bracket || buttonKey_ != "none");
}

bool GameEventUI::infoOpen() const {
  const engine::GameObject* info = info_.get();
  return info && info->activeInHierarchy();
}

bool GameEventUI::bracketOpen() const {
  const engine::GameObject* bracket = tourBracket.get();
  return bracket && bracket->activeInHierarchy();
}

// ---- Results, questions and notices -------------------------------------------------------

void GameEventUI::subscribeForEventResult(int eventType, bool isWin) {
  // Stored ahead of the guard below: a second call before the map change replaces the outcome but
  // does not subscribe again, so the latest result is the one shown.
  tourResult = isWin;
  resultEvent_ = eventType;
  everythingDatabase* db = central();
  MapManager* maps = db ? db->map.get() : nullptr;
  if (!maps || waitingResult_) return;
  waitingResult_ = true;
  maps->endMapChange.subscribe(this, &GameEventUI::resultAfterLoad);
}

void GameEventUI::resultAfterLoad() {
  // Unsubscribing makes this a one-time call, and clearing the flag lets the next round subscribe
  // again.
  if (everythingDatabase* db = central(); db && db->map) db->map->endMapChange.unsubscribe(this, &GameEventUI::resultAfterLoad);
  waitingResult_ = false;
  // The round's countdown and its notice belong to the event map: the
  // result's board or bracket takes their place (and the keys).
  if (canvasManager* ui = theCanvas()) ui->endKillEvent();
  // A note already being destroyed is skipped, so it is not closed twice.
  if (engine::GameObject* shown = note_.get())
    if (auto* n = shown->get<notification>(); n && !shown->isDestroying()) n->close();
  switch (resultEvent_) {
    case static_cast<int>(PlayerEvent::hunt): showKillResult(); break;
    case static_cast<int>(PlayerEvent::pvpFightTournament):
    case static_cast<int>(PlayerEvent::teamFightTournament): showFightResult(); break;
    default: break;
  }
}

void GameEventUI::showFightResult() {
  // When called directly, a result may still be waiting for the map change; dropping it keeps the
  // bracket from opening a second time. Coming from resultAfterLoad, the flag is already false.
  if (waitingResult_)
    if (everythingDatabase* db = central(); db && db->map) db->map->endMapChange.unsubscribe(this, &GameEventUI::resultAfterLoad);
  waitingResult_ = false;
  showBracket();
  const everythingDatabase* db = central();
  TaskEvent* task = db ? db->currentEventTask.get() : nullptr;
  // The outcome goes only to a tournament's task; with another task, or none, the bracket simply
  // stands with its confirm button.
  if (task && (task->eventType == PlayerEvent::pvpFightTournament || task->eventType == PlayerEvent::teamFightTournament))
    task->showDelayResult(tourResult);
}

// Asks before giving up: only the note's yes answer reaches surrender(). The old text is cleared
// first, so noteText_ stays empty until the new text is delivered.
void GameEventUI::trySurrender() {
  canvasManager* ui = theCanvas();
  if (!ui) return;
  noteText_.clear();
  const engine::Handle<GameEventUI> self(this);
  ui->setNote([self](notification& n) {
    GameEventUI* me = self.get();
    if (!me) return;
    me->note_ = engine::Handle<engine::GameObject>(&n.gameObject());
    StaticTool::setLocalOnText("UI", "suresurrender", me, [self](const std::string& t) {
      if (GameEventUI* u = self.get()) u->noteText_ = t;
    });
    n.SetLocalYesNo("suresurrender", [self] {
      if (GameEventUI* u = self.get()) u->surrender();
    });
  });
}

void GameEventUI::notice(const std::string& key, const std::string& winner, const std::string& loser) {
  canvasManager* ui = theCanvas();
  if (!ui) return;
  // The same coloured names go to both the stored text and the note, so noteText() matches what
  // the player reads.
  const engine::TextArguments names{{"winner", StaticTool::coloring(winner, StaticTool::atkColor)},
                                    {"loser", StaticTool::coloring(loser, StaticTool::atkColor)}};
  noteText_.clear();
  const engine::Handle<GameEventUI> self(this);
  StaticTool::setLocalOnText("UI", key, this, [self](const std::string& t) {
    if (GameEventUI* u = self.get()) u->noteText_ = t;
  }, names);
  ui->setNote([self, key, names](notification& n) {
    if (GameEventUI* me = self.get()) me->note_ = engine::Handle<engine::GameObject>(&n.gameObject());
    n.setInform(key, {}, {}, names);
  });
}

bool GameEventUI::noteOpen() const {
  const engine::GameObject* note = note_.get();
  // A note on its way out may still be active, so it is counted as closed at once.
  return note && !note->isDestroying() && note->activeInHierarchy();
}

// ---- Keys -----------------------------------------------------------------------------

void GameEventUI::update() { handleKeys(); }

// Acts on at most one key a frame, in the order L, X, Escape. L and X work only while their button
// is visible.
void GameEventUI::handleKeys() {
  engine::Input* input = engine::Input::current();
  if (!input) return;
  const engine::ui::Button* board = chienbaoButton.get();
  if (input->getKeyDown(engine::Key::l) && board && board->gameObject().activeInHierarchy()) {
    dashboardButtonClicked();
    return;
  }
  engine::ui::Button* giveUp = surrenderButton.get();
  if (input->getKeyDown(engine::Key::x) && giveUp && giveUp->gameObject().activeInHierarchy()) {
    // Goes through the button's own listener, so the key and a click both end in trySurrender.
    giveUp->press();
    return;
  }
  // While the result bar is up, Escape is not taken here even if the board is open.
  if (input->getKeyDown(engine::Key::escape) && dashboardOpen && !(resultBar_.get() && resultBar_->activeSelf())) {
    // Escape closes the board on top: the question whether to leave stays away.
    closeDashboard();
    input->claimKeys();
  }
}
