#pragma once
// The overlay of a running map event (stand-alone panel 0).
//
// Before a round a box in the middle shows what it holds: for a hunt the
// information panel (its monsters with their worth and its hunters), for a
// tournament the bracket of eight slots over three rounds, whose connector
// lines grow round by round (GameEventUIBracket.cpp). Under the box stands the
// button that leads on: "enter" (into the event map) or "confirm" (the
// referee answers the player).
//
// On the event map the kill-event box at the top right counts the event's
// time down and holds the surrender button; in a hunt the scoreboard button
// under it opens the board of hunters and points (GameEventUIHunt.cpp). A
// round that runs out of time (or is given up) is judged here.
//
// Keys: while the middle box's button shows, Enter presses it and Escape
// does the same (it is the only way on). On the event map L opens and closes
// the scoreboard, X asks whether to give up, Escape closes the open board.
// The hunt's result board closes with Enter or Escape.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "panels/canvasNonDependency.h"
#include "world/DashBoardRow.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui
class CharacterStats;
class dbRowUI;
struct teamPvpTeam;
class MapObject;

class GameEventUI : public canvasNonDependency {
 public:
  static GameEventUI* i;
  static constexpr const char* kName = "EventUI";
  // The bracket: eight fighters, three rounds.
  static constexpr int kRounds = 3;
  static constexpr int kFirstRoundSlots = 8;

  // Opens the overlay under the canvas; a second one is not made.
  static GameEventUI* open(engine::GameObject& canvas);

  // ---- The template's parts ------------------------------------------------------
  engine::Handle<engine::ui::Button> goAheadTourBut;  // "confirm"
  engine::Handle<engine::ui::Button> enterGround;     // "enter"
  engine::Handle<engine::ui::Button> surrenderButton;
  // The hunt panel: child 0 the information panel, then the scoreboard, its
  // button and the result's close button.
  engine::Handle<engine::GameObject> huntStartPanel;
  // Child 0 the slot lists (one a round; a slot's child 1 its name text),
  // children 1 to 3 the connector columns of rounds 0 to 2 (a connector a
  // slot: child 0 its horizontal line, child 1 its vertical line).
  engine::Handle<engine::GameObject> tourBracket;
  // The information panel's two texts: the monsters and the competitors.
  engine::Handle<engine::ui::Text> participant;
  engine::Handle<engine::ui::Text> enemy;
  // The countdown in the kill-event box.
  engine::Handle<engine::ui::Text> killEventCounter;
  engine::Handle<engine::ui::Button> resultClose;
  // Makes one scoreboard row under the parent.
  std::function<engine::GameObject*(engine::GameObject*)> rowPre;
  engine::Handle<engine::GameObject> dashBoard;
  engine::Handle<engine::GameObject> dashBoardInv;
  std::vector<engine::Handle<dbRowUI>> dbRows;
  engine::Handle<engine::ui::Button> chienbaoButton;
  // The map of the round to enter.
  std::shared_ptr<MapObject> eventMapOb;
  // The top row's image.
  std::string winerSprite = "MAINSPRITESHEET/Official/UI/star";
  // The bracket's lines: untouched, this round's, the winner's and the loser's path.
  engine::Color initColor{0.34f, 0.35f, 0.42f, 1.0f};
  engine::Color thisRoundColor{0.96f, 0.78f, 0.32f, 1.0f};
  engine::Color winnerColor{0.42f, 0.9f, 0.46f, 1.0f};
  engine::Color loserColor{0.74f, 0.24f, 0.26f, 1.0f};
  std::int32_t currentRound = 0;
  bool dashboardOpen = false;
  std::vector<DashBoardRow> table;
  bool tourResult = false;

  // ---- Set-up and buttons ----------------------------------------------------------
  // The round's map waits here for "enter"; the buttons hide and the UI
  // holds the keys.
  void scheduleAnEvent(std::shared_ptr<MapObject> map);
  // "enter", "confirm" bound to the action; "none" (any other word) shows neither.
  void addButton(const std::string& key, std::function<void()> action);
  // The running event's panel: the hunt's information or the bracket.
  void infoTableOn();
  void infoTableOff();
  // "enter": into the event map. "confirm": the bracket hides and the referee
  // answers the player.
  void enterFightTour();
  void enterPressed() { enterFightTour(); }
  void confirmPressed();
  // Hides the middle box and its button.
  void closeTable();

  // ---- The bracket (GameEventUIBracket.cpp) ------------------------------------------
  void initTournamentBracket();
  // Round 0's slots shown, the later ones hidden, connector columns 1 to the round shown.
  void resetBracket();
  // Shows the bracket, every line untouched, and the round's animation.
  void openTournamentBracket();
  // " LV" + level + " " + name in the slot of the current round's list.
  void addCompetitor(const CharacterStats& who, int slot);
  // A team in its slot: the player's by the player's team name, another by
  // its generated name; the leader's level follows.
  void addTeamCompetitor(const CharacterStats& leader, const teamPvpTeam& team, int slot);
  void setRound(int round);
  // Only the current round's slots show; connector columns 1 to the round hide.
  void disableTeamBracket();
  // The finished match's connectors: the winner's path and the loser's.
  void endMatch(int winner, int loser);
  void toNextRound();
  // The bracket with "confirm".
  void showBracket();
  void initRound(bool isFirstRound);

  // ---- The hunt and the duels (GameEventUIHunt.cpp) ---------------------------------------
  // The scoreboard lists the rows (the player first) and the countdown starts.
  void initDashBoard(const std::vector<DashBoardRow>& rows);
  void dashboardButtonClicked();
  // Only while the board is open: sorted by points (highest first, equal
  // points keep their order) and rewritten.
  void updateDashBoard();
  // A duel or team round starts its countdown.
  void initPvp();
  // Once the next map stands (one call), the round's result shows: 1 the
  // hunt's board, 2 and 4 the bracket.
  void subscribeForEventResult(int eventType, bool isWin);
  void showKillResult();
  void closeResultBoard();
  void showFightResult();
  void trySurrender();
  void surrender();
  void endKillEnemyEventTimeOut(bool surrender);
  void endPvpEventTimeOut(bool surrender);
  // The kill-event box's counter and surrender button (the HUD's box holds them).
  void showKillEvent(bool shown);

  // ---- What the overlay shows ---------------------------------------------------------
  // A slot list's texts, the button's key ("none" without one), and whether
  // each panel is open.
  std::vector<std::string> bracketColumn(int column) const;
  int bracketRound() const { return currentRound; }
  const std::string& buttonKey() const { return buttonKey_; }
  bool infoOpen() const;
  bool bracketOpen() const;
  // The scoreboard's rows as shown ("1. Lv 12 Name: 0pts"), only while it is open.
  std::vector<std::string> boardLines() const;
  // The last question or notice the overlay asked for, and whether it is open.
  std::string noteText() const { return noteText_; }
  bool noteOpen() const;
  // The lines of a bracket column (1 to 3): horizontal lines first, then vertical.
  std::vector<engine::ui::Image*> connectorLines(int column) const;
  std::string countdownText() const;
  // The countdown runs.
  bool counting() const;

  void awake() override;
  void update() override;
  void onDestroy() override;

 private:
  void build();
  void buildHuntPanel(engine::GameObject& root);
  void buildBracket(engine::GameObject& box);
  void buildKillEventView(engine::GameObject& root);
  void showMiddle(bool info, bool bracket);
  void openHuntInfoPanel();
  void openTournamentBracketPanel();
  void paintColumn(int column, engine::Color colour);
  engine::Routine roundAnim(bool isFirstRound, std::vector<engine::Handle<engine::ui::Image>> horizontal,
                            std::vector<engine::Handle<engine::ui::Image>> vertical);
  engine::Routine startHuntCountDown(std::function<void()> a);
  void closeDashboard();
  void openDashboard();
  void placeBoard(bool centred);
  void resultAfterLoad();
  void notice(const std::string& key, const std::string& winner, const std::string& loser);
  void handleKeys();

  engine::Handle<engine::GameObject> middle_;
  engine::Handle<engine::GameObject> info_;
  engine::Handle<engine::GameObject> buttonBar_;
  engine::Handle<engine::GameObject> resultBar_;
  engine::Handle<engine::GameObject> killView_;
  std::vector<std::vector<engine::Handle<engine::ui::Text>>> slots_;
  std::string buttonKey_ = "none";
  int resultEvent_ = 0;
  bool waitingResult_ = false;
  std::string noteText_;
  engine::Handle<engine::GameObject> note_;
};
