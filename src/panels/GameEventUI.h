#pragma once
// The overlay of a running map event (stand-alone panel 0): a board of text
// rows at the top right (the hunt's scores, the round), the note that takes
// the player into the round ("enter") and, back from it, the note with the
// result whose "confirm" hands the player to the referee. A hunt's board
// ends the hunt once the event's `duration` has run out.
//
// Before a round, a table in the middle shows what the round holds: for a
// hunt its monsters with their worth and its competitors, for a duel
// tournament the bracket of eight, a column a round (GameEventUIPanels.cpp),
// with the one button that leads on ("enter", "confirm").
//
// Keys: while a note or the table's button shows, Enter presses the button
// and Escape does the same (it is the only way on); the board takes no keys.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "panels/canvasNonDependency.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}
class CharacterStats;
class DashBoardRow;
struct teamPvpTeam;
class MapObject;

class GameEventUI : public canvasNonDependency {
 public:
  static GameEventUI* i;
  static constexpr const char* kName = "EventUI";

  // Opens the overlay under the canvas; a second one is not made.
  static GameEventUI* open(engine::GameObject& canvas);

  // The map of the round to enter.
  std::shared_ptr<MapObject> eventMapOb;

  // The round (from 0) shows on the board and picks the bracket's column, with
  // the "enter" note when a map waits.
  void setRound(int round);
  // The board lists the rows, then ends the hunt after the event's duration.
  void initDashBoard(const std::vector<DashBoardRow>& rows);
  // The board shows the rows' points again.
  void updateDashBoard();
  // A duel of a tournament starts: the board shows the two sides.
  void initPvp();
  // Once the next map stands, the round's result shows with "confirm".
  void subscribeForEventResult(int eventType, bool isWin);

  // "enter": into the event map. "confirm": the referee answers the player.
  void enterPressed();
  void confirmPressed();

  // ---- The table before a round -----------------------------------------------
  // The information panel's two texts: the monsters and the competitors.
  engine::Handle<engine::ui::Text> enemy;
  engine::Handle<engine::ui::Text> participant;
  // The round's map waits here for "enter"; the buttons hide and the UI
  // holds the keys.
  void scheduleAnEvent(std::shared_ptr<MapObject> map);
  // The table shows the information panel.
  void infoTableOn();
  // The bracket: emptied, made, shown; only the current round's column.
  void resetBracket();
  void initTournamentBracket();
  void openTournamentBracket();
  void disableTeamBracket();
  // " LV" + level + " " + name in the slot of the current round's column.
  void addCompetitor(const CharacterStats& who, int slot);
  // A team in its slot: its leader's line and how many members follow it.
  void addTeamCompetitor(const CharacterStats& leader, const teamPvpTeam& team, int slot);
  // A finished match of the current round: the winner lit, the loser dimmed.
  void endMatch(int winner, int loser);
  // The bracket goes on to the next round's column.
  void toNextRound();
  // The table's button: "enter" or "confirm" bound to the action; "none"
  // hides it.
  void addButton(const std::string& key, std::function<void()> action);
  // What the table shows: a bracket column's slots (the text of each), the
  // button's key ("none" without one), and whether each panel is open.
  std::vector<std::string> bracketColumn(int column) const;
  int bracketRound() const { return bracketRound_; }
  const std::string& buttonKey() const { return buttonKey_; }
  bool infoOpen() const;
  bool bracketOpen() const;
  void closeTable();

  // What the board shows, a line a row; the open note's text (empty without one).
  std::vector<std::string> boardLines() const;
  std::string noteText() const;
  bool noteOpen() const { return note_.get() != nullptr; }

  void awake() override;
  void onDestroy() override;

 private:
  void showLines(std::vector<std::string> lines);
  void showNote(const std::string& key, const std::string& buttonKey, int round, void (GameEventUI::*press)());
  void closeNote();
  void resultAfterLoad();
  engine::Routine huntClock(float seconds);
  void makeTable();
  void showTablePart(bool info, bool bracket);
  void hideBoardUnderTable();

  // The table: its box, the information panel, the bracket's columns of
  // slots and the button.
  engine::Handle<engine::GameObject> table_;
  engine::Handle<engine::GameObject> info_;
  engine::Handle<engine::GameObject> bracket_;
  std::vector<std::vector<engine::Handle<engine::ui::Text>>> slots_;
  engine::Handle<engine::GameObject> buttonBar_;
  engine::Handle<engine::ui::Text> buttonLabel_;
  std::function<void()> buttonAction_;
  std::string buttonKey_ = "none";
  int bracketRound_ = 0;
  // The board has lines to show.
  bool boardWanted_ = false;

  const std::vector<DashBoardRow>* rows_ = nullptr;
  std::vector<std::string> head_;
  engine::Handle<engine::GameObject> board_;
  std::vector<engine::Handle<engine::ui::Text>> lines_;
  engine::Handle<engine::GameObject> note_;
  engine::Handle<engine::ui::Text> noteText_;
  int round_ = 0;
  int resultEvent_ = 0;
  bool resultWin_ = false;
  bool waitingResult_ = false;
};
