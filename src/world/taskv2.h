#pragma once
// Tasks: the data assets that drive a talk and its outcome. The dialog
// manager asks a task for its lines (`getDialog`), the placeholder values of
// each line (`getDict`) and, after the last line, for what its
// `interactiontype` says: the yes and no answers, a forced outcome, a reward
// or an action.
//
// Assets are never handed out themselves: `copy()` makes a fresh task with
// the same content and runs its set-up again, so a copy changed by a talk
// (a mission rewritten to reward) leaves the stored asset as it was.
//
// Outcomes are a pair (available, close): available becomes the player's
// free-for-NPCs flag; close tells the dialog manager to close the talk now
// (false: the task has opened the next talk itself).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "toolbox/StaticToolConstants.h"
#include "world/PlayerEvent.h"

class CharacterStats;
class parentController2D;
class relationship;
class PlayerControllerv4;
class Things;
class MapObject;
struct reward;

enum class TaskType : std::int32_t { init = 0, mission, playerstart, npcstart, taskEvent, obeliskEvent };

enum class interactionType : std::int32_t {
  normaltalk = 0,
  yesnotalk,
  option,
  reward,
  force,
  continueTalk,
  viewInfo,
  levelselect,
  shop,
  surgery,
  learn,
  steal,
  give,
  mainMission,
  endgame,
  action,
  modifyteam,
  petShop,
};

// The lines of a talk, as "TASK" keys. Line 0 is the label shown on the
// button that offers the talk; it is never typed.
class Dialog {
 public:
  Dialog() = default;
  explicit Dialog(std::vector<std::string> lines) : dialogL(std::move(lines)) {}
  const std::vector<std::string>& getList() const { return dialogL; }
  void setList(std::vector<std::string> lines) { dialogL = std::move(lines); }
  // Line i, empty outside the list.
  std::string getLine(int i) const;
  int getSize() const { return static_cast<int>(dialogL.size()); }
  // Writes every line to the log.
  void print() const;

  std::vector<std::string> dialogL;
};

// The outcome of an answer: (available, close).
using TalkOutcome = std::pair<bool, bool>;
// Placeholder values of a line, by key.
using TaskDict = std::map<std::string, std::string, std::less<>>;

class taskv2 : public std::enable_shared_from_this<taskv2> {
 public:
  virtual ~taskv2() = default;

  // The asset's class name, as data files give it.
  virtual std::string className() const { return "taskv2"; }
  // A fresh task with this one's content, its set-up run again.
  std::shared_ptr<taskv2> copy() const;

  virtual void action(parentController2D* speaker, parentController2D* other);
  virtual std::shared_ptr<taskv2> getContinueTask() const { return continueTask; }
  // Null: the task has no lines.
  virtual const Dialog* getDialog() const { return nullptr; }
  virtual bool needNewDict(int line) const;
  // Runs when the asset is loaded and on each copy.
  virtual void setUp();
  virtual TalkOutcome forceTalk(parentController2D* speaker, PlayerControllerv4* player);
  virtual TalkOutcome endTaskTalkingYes(parentController2D* speaker, PlayerControllerv4* player);
  virtual TalkOutcome endTaskTalkingNo(parentController2D* speaker, PlayerControllerv4* player);
  virtual void rewarding(parentController2D* speaker, PlayerControllerv4* player);
  // Line -1: the whole talk.
  virtual TaskDict getDict(int line) const;

  TaskType getTaskType() const { return tasktype; }
  static std::string getYesNoOptionS() { return "Agree Decline"; }

  std::string assetName;
  std::vector<std::shared_ptr<taskv2>> linkedTasks;
  interactionType interactiontype = interactionType::option;
  TaskType tasktype = TaskType::init;
  std::shared_ptr<taskv2> continueTask;

 protected:
  virtual std::shared_ptr<taskv2> cloneBare() const = 0;
};

// Makes the copy of a concrete task class.
template <class Derived, class Base = taskv2>
class taskClone : public Base {
 protected:
  std::shared_ptr<taskv2> cloneBare() const override { return std::make_shared<Derived>(static_cast<const Derived&>(*this)); }
};

// A task holding its own lines.
class taskv2Parent : public taskClone<taskv2Parent> {
 public:
  std::string className() const override { return "taskv2Parent"; }
  const Dialog* getDialog() const override { return &dialog; }
  Dialog dialog;
};

// A plain talk: its interaction and task types are those of the asset.
class taskNormal : public taskClone<taskNormal> {
 public:
  std::string className() const override { return "taskNormal"; }
  const Dialog* getDialog() const override { return &dialog; }
  void setUp() override {}
  Dialog dialog;
};

enum class taskBuyType : std::int32_t { upgradeObelisk = 0 };

// The obelisk's upgrade offer: its price and next level, or, at the level
// cap, the line that it cannot grow further.
class taskBuy : public taskClone<taskBuy> {
 public:
  std::string className() const override { return "taskBuy"; }
  void setUp() override;
  const Dialog* getDialog() const override;
  TaskDict getDict(int line) const override;
  TalkOutcome endTaskTalkingYes(parentController2D* speaker, PlayerControllerv4* player) override;
  void upgradeObelisk(PlayerControllerv4* player);

  // The price of the next level of an obelisk at that tower level.
  static std::int64_t priceFor(int towerLv);

  taskBuyType buyType = taskBuyType::upgradeObelisk;
  Dialog dialog;
  Dialog subDialog;
  mutable std::int64_t upgradeGold = 0;
};

enum class breakthroughtalkType : std::int32_t { inform = 0, confirm = 1, no = 2 };

// What an NPC says about its own breakthrough.
class taskBreakthroughTalk : public taskClone<taskBreakthroughTalk> {
 public:
  std::string className() const override { return "taskBreakthroughTalk"; }
  void setUp() override;
  const Dialog* getDialog() const override { return &dialog; }
  void action(parentController2D* speaker, parentController2D* other) override;

  breakthroughtalkType breakTalkType = breakthroughtalkType::inform;
  Dialog dialog;
};

// ---- The talks NPCs and the player start, the map events and the obelisk's
// challenge: here with the fields the dialog manager reads.

// The kinds of talk an NPC starts with the player, and the one-line reply.
enum class npcStartTaskType : std::int32_t { normalTalk = 0, intro, ask, itemtask, pvp, pk, anwser };

// A talk an NPC brings to the player (an introduction, a question about
// someone it knows, a demand, a challenge or a killing fight), or an NPC's
// short reply. After the last line the answer is carried out here:
// relationship points, payment, a duel or a fight, and the NPC's reply.
// The body is in TaskNpcStart.cpp.
class TaskNpcStart : public taskClone<TaskNpcStart> {
 public:
  TaskNpcStart();
  TaskNpcStart(const TaskNpcStart&);
  TaskNpcStart& operator=(const TaskNpcStart&);
  ~TaskNpcStart() override;

  std::string className() const override { return "TaskNpcStart"; }
  const Dialog* getDialog() const override { return &dialog; }
  void setUp() override { tasktype = TaskType::npcstart; }
  TalkOutcome forceTalk(parentController2D* speaker, PlayerControllerv4* player) override;
  TalkOutcome endTaskTalkingYes(parentController2D* speaker, PlayerControllerv4* player) override;
  TalkOutcome endTaskTalkingNo(parentController2D* speaker, PlayerControllerv4* player) override;
  void rewarding(parentController2D* speaker, PlayerControllerv4* player) override;
  TaskDict getDict(int /*line*/) const override { return currentDict; }

  // Readies the talk by its kind for the NPC who starts it, the player and
  // the NPC's record of the player (none: no points yet).
  void npcStartInit(CharacterStats& owner, const CharacterStats& player, const relationship* re);
  // What a demand asks for: one of the player's unequipped things below
  // rank 2 (half its amount), or without one a tenth of the player's gold.
  void getItemAskData(const CharacterStats& owner, const CharacterStats& player);
  // A two-line question about someone, positive or negative, numbered in turn.
  static Dialog getAskDialog(bool positive);
  // Makes the task a one-line reply of the key.
  void setUpResponse(const std::string& content);
  void setDialog(Dialog d) { dialog = std::move(d); }
  void setDict(TaskDict d) { currentDict = std::move(d); }

  Dialog dialog;
  npcStartTaskType npcstartType = npcStartTaskType::normalTalk;
  bool isAnswer = false;
  // What the player gains or loses; its emoPoint is the change of points.
  std::unique_ptr<::reward> reward;
  TaskDict currentDict;
  std::shared_ptr<Things> targetItem;
  // Pieces of targetItem asked for, or gold when there is no item.
  std::int64_t gold = 0;
};

// The options the player picks in an NPC's talk menu.
enum class playerStartTaskType : std::int32_t {
  normalTalk = 0,
  pvp,
  teamup,
  pk,
  removeteam,
  setinn,
  endevent,
  canbreakthrough,
};

// An option of an NPC's talk menu: a duel, joining or leaving the team, a
// killing fight, resting at the inn, ending the running event, or a plain
// talk. The yes carries the request out against the NPC's points toward
// the player, and the NPC answers with a one-line reply when it refuses or
// agrees. The body is in TaskPlayerStart.cpp.
class TaskPlayerStart : public taskClone<TaskPlayerStart> {
 public:
  std::string className() const override { return "TaskPlayerStart"; }
  const Dialog* getDialog() const override { return &dialog; }
  void setUp() override { tasktype = TaskType::playerstart; }
  // The speaker is the NPC whose menu offered the option.
  TalkOutcome endTaskTalkingYes(parentController2D* speaker, PlayerControllerv4* player) override;
  // Nothing happens: (true, true).
  TalkOutcome endTaskTalkingNo(parentController2D* speaker, PlayerControllerv4* player) override;
  playerStartTaskType getPlayerStartType() const { return playerStartType; }
  Dialog dialog;
  playerStartTaskType playerStartType = playerStartTaskType::normalTalk;
};

struct shopItem {
  shopItem(bool external, std::shared_ptr<Things> thing, std::int32_t ownerIndex)
      : isExternal(external), item(std::move(thing)), owner(ownerIndex) {}
  bool isExternal = false;
  std::shared_ptr<Things> item;
  std::int32_t owner = 0;
};

class TaskShop : public taskClone<TaskShop, TaskPlayerStart> {
 public:
  std::string className() const override { return "TaskShop"; }
  void setShopItem(std::vector<shopItem> items) { shopList = std::move(items); }
  // The entries by required level, lowest first; equal levels keep their order.
  std::vector<shopItem> getShopList() const;
  std::vector<shopItem> shopList;
};

// The stages of a map event's talk: not yet open, open for registration,
// lost, a round won, the next round offered, the game won, a team needed.
enum class eventStage : std::int32_t {
  notyet = 0,
  openforregis = 1,
  lose = 2,
  wonround = 3,
  nextround = 4,
  wongame = 5,
  needteam = 6,
};

// The talk of a yearly map event with its referee: the event kind, the stage
// and its lines, and the player's progress through the rounds. The central
// object runs the event itself; each kind of event is a subclass.
class TaskEvent : public taskClone<TaskEvent> {
 public:
  std::string className() const override { return "TaskEvent"; }
  // The lines of the current stage (before any stage, the registration
  // lines, whose first line labels the talk).
  const Dialog* getDialog() const override;
  // The lines for a talk with the referee, moving the stage on first: a
  // player back from a round learns here whether it lost, won the round
  // or won the game (TaskEvent.cpp). Reading the lines (a label, a saved
  // stage) never moves the stage: only the talk does.
  virtual const Dialog* talkDialog();
  void setUp() override { tasktype = TaskType::taskEvent; }
  TaskDict getDict(int line) const override;
  bool needNewDict(int /*line*/) const override { return true; }
  // No changes nothing.
  TalkOutcome endTaskTalkingNo(parentController2D* /*speaker*/, PlayerControllerv4* /*player*/) override { return {true, true}; }
  // The prize: one rank-2 piece of equipment of the chosen level.
  void rewarding(parentController2D* speaker, PlayerControllerv4* player) override;

  // Takes the stage with its lines and what the talk does after them; a
  // lost or won game ends the running event (but an auction's).
  virtual void changeStage(eventStage stage);
  // Whatever else the event asks before registration: "none", or "needteam".
  virtual std::string checkEventSpecialRequirement() { return "none"; }
  // The event's own rules for the player's death on its map
  // (TaskEventDeath.cpp): a death loses the round; once the fall ends the
  // player stands again, in a tournament at the map's respawn point, and
  // outside the two tournaments the event is lost.
  virtual void playerStartDieHandler();
  virtual void playerEndDieHandler();
  virtual void loadTask() {}
  // Readies the event on its map: the event overlay opens and shows the round.
  virtual engine::Routine EventStartingUp(std::shared_ptr<MapObject> map);
  // The round is over and the player is back: the overlay shows the result
  // once the map stands.
  virtual void handlingEndRound(bool isWin);
  virtual void showDelayResult(bool isWin);
  virtual engine::Routine delayResult(int playerPos, std::vector<int> winners, std::vector<int> winnerTeams);

  // The event is due: a yearly one in its year and not yet held this year
  // (always with the developer switch noEventCoolDown), a level one at
  // the player's level.
  bool checkRequirement(bool noCoolDown = StaticTool::noEventCoolDown) const;
  bool isThereNextRound() const { return currentRound < totalRound - 1; }
  // The player registers at the level: the central object sets the event up.
  // The player is free again.
  bool enterEvent(int referee, int lv);
  // Opens the event overlay unless it is open.
  static void loadEventGUI();
  // The years until the event is due (the talk's "left").
  int yearsLeft(int year) const;

  PlayerEvent eventType = PlayerEvent::none;
  // What the map's task slot asks of the player before the event is offered
  // (a RequirementType: year 3, lv 1) and how much of it.
  std::int32_t requirement = 0;
  Dialog currentDialog;
  eventStage currentState = eventStage::notyet;
  // The prize, as the asset gives it (its items are replaced when paid).
  std::shared_ptr<const ::reward> reward;
  Dialog okDialog, notYetDialog, winRound, nextRound, winGame, loseGame, needTeam;
  // Width of the level band of opponents above the chosen level.
  std::int32_t enemyLvOffset = 0;
  // The referee's NPC index.
  std::int32_t ownerIndex = 0;
  // Length of a timed round in seconds.
  std::int32_t duration = 0;
  // The levels offered at registration; the first of each pair is the level.
  std::vector<std::pair<int, int>> levelSelect;
  std::int32_t chosenLv = 0;
  std::int32_t amount = 0;
  // The player went into the current round and has not reported back yet.
  bool entered = false;
  // The last round was won.
  bool justWon = false;
  std::int32_t currentRound = 0;
  std::int32_t totalRound = 0;

 private:
  // The two-line answer while another event runs.
  Dialog inAnother_;
};

class obeliskController;

// The talk of a rune-stone: the next round's enemy level, number of enemies
// and prize, a starting level to choose, and on yes the defence starts
// (obeliskTask.cpp). The rune-stone is no character: the talk has no speaker.
class obeliskTask : public taskClone<obeliskTask> {
 public:
  std::string className() const override { return "obeliskTask"; }
  const Dialog* getDialog() const override { return &dialog; }
  void setUp() override { tasktype = TaskType::obeliskEvent; }
  // "round", "enemylv", "num", "gold" and "exp" of the next round; empty
  // without a rune-stone.
  TaskDict getDict(int line) const override;
  // The rune-stone starts its round: (true, true).
  TalkOutcome endTaskTalkingYes(parentController2D* speaker, PlayerControllerv4* player) override;
  // Level button i: the player's rune-stone of this map starts again at
  // round 20 × i, and the rune-stones are rebuilt from the records.
  virtual void setDificulty(int dif);

  engine::Handle<obeliskController> obelisk;
  Dialog dialog;
};
