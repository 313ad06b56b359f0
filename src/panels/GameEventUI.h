#pragma once
// The overlay of a running map event (stand-alone panel 0): a board of text
// rows at the top right (the hunt's scores, the round), the note that takes
// the player into the round ("enter") and, back from it, the note with the
// result whose "confirm" hands the player to the referee. A hunt's board
// ends the hunt once the event's `duration` has run out.
//
// Keys: while a note shows, Enter presses its button and Escape does the
// same (the note is the only way on); the board takes no keys.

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
class DashBoardRow;
class MapObject;

class GameEventUI : public canvasNonDependency {
 public:
  static GameEventUI* i;
  static constexpr const char* kName = "EventUI";

  // Opens the overlay under the canvas; a second one is not made.
  static GameEventUI* open(engine::GameObject& canvas);

  // The map of the round to enter.
  std::shared_ptr<MapObject> eventMapOb;

  // The round (from 0) shows on the board, with the "enter" note when a map waits.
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
