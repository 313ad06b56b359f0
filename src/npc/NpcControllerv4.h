#pragma once
// The controller of every NPC actor in a map. On top of the character
// controller it decides what the NPC does: it stands about and now and then
// sits down to cultivate, fights whatever hits it, flees to a meeting point
// and cultivates when its health runs low, carries out the jobs the NPC
// manager hands out (meeting another NPC, farming monsters, duels) and obeys
// its team's command. It also levels up with a glow, drops a storage ring
// when it dies and sells its spare gear now and then.
//
// The files: NpcControllerv4.cpp (set-up, the frame and physics steps,
// movement, targets and sides),
// NpcPathStates.cpp (the path-following layer), NpcBrainStates.cpp (the
// decision layer, the cultivation roll and the skill check), NpcJobs.cpp
// (jobs, meet-ups, farming and the reaction to hits), NpcDuels.cpp (duels and
// the revenge for a killed NPC), NpcTalk.cpp (talks with the player and
// between NPCs), NpcLife.cpp (level-ups, cultivating, death and selling) and
// NpcTeamCommands.cpp (the team command in force).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "actors/CharacterControllerv1.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "npc/NpcCommandState.h"
#include "npc/subTeam.h"

class NpcInteraction;
class NpcManager;
class PlayerControllerv4;
class Timer;
class taskv2;

// The job an NPC has in hand; with any job but none it is not free for the
// NPC manager.
enum class NpcJobType : std::int32_t { none = 0, meetup = 1, farm = 2, recover = 3, pvp = 4 };

class NpcControllerv4 : public CharacterControllerv1 {
 public:
  // Health ratio below which a lone NPC flees, and the bounds of the ratio
  // above which it stops fleeing.
  static constexpr float kRecoverLow = 0.6f;
  static constexpr float kRecoverHigh = 1.0f;
  // The cultivation roll: after 2 to 4 s a jobless NPC sits down on a draw
  // of 0 to 3 out of 0 to 10.
  static constexpr int kRollWaitMin = 2;
  static constexpr int kRollWaitMax = 4;
  static constexpr int kRollTop = 10;
  static constexpr int kRollCultivate = 3;
  // Seconds without a skill check after each check.
  static constexpr float kSkillPause = 1.0f;
  // A meet-up partner must come this close within kMeetWait seconds of arrival.
  static constexpr float kMeetDistance = 3.0f;
  static constexpr float kMeetWait = 20.0f;
  static constexpr float kMeetStep = 0.1f;
  // The farm search tries again this often.
  static constexpr float kFarmRetry = 0.5f;
  // Seconds between two sales, drawn whole.
  static constexpr int kSellWaitMin = 100;
  static constexpr int kSellWaitMax = 299;
  // Path following slows down to this near a follow point level with the NPC.
  static constexpr float kSlowNear = 0.4f;
  static constexpr float kSlowHeight = 5.0f;
  static constexpr int kLevelUpOrder = 1000;
  static constexpr float kAudioVolume = 0.8f;

  NpcControllerv4();
  ~NpcControllerv4() override;

  // ---- Fields ----------------------------------------------------------------
  engine::Handle<NpcInteraction> interaction;
  NpcManager* npcManager = nullptr;
  engine::Handle<engine::GameObject> hpBar;
  // A meet-up partner is set as target and the meet-up may begin.
  bool meetupPressed = false;
  // This NPC leads the meet-up.
  bool meetupActive = false;
  // The farm job has its target.
  bool farmPressed = false;
  std::unique_ptr<Timer> skillDelayTimer;
  NpcCommandState npcCurrentCommandType = NpcCommandState::noteam;
  NpcJobType currentJob = NpcJobType::none;
  engine::RoutineHandle sellItemCo;
  float recoverRatio = 1.0f;
  engine::RoutineHandle toCulPointCo;
  int lvbeforebreakthrough = 0;
  engine::RoutineHandle currentMeetUpReservation;
  bool meetPlayer = false;
  engine::RoutineHandle decidingCo;
  engine::RoutineHandle farmco;
  // Team commands are ignored while set (a breakthrough under way).
  bool urgent = false;
  bool didInform = false;
  // The last path search ended with a goal to walk to.
  bool done = false;
  // The place taken around the target of a team fight, if any.
  std::optional<Role> role;

  // The player who last asked this NPC to talk, and how often anyone asked.
  engine::Handle<PlayerControllerv4> requestedBy;
  int interactionRequests = 0;

  // ---- Set-up ------------------------------------------------------------------
  void InitComponent() override;
  // The record arrives: the bars, the basic attacks, the automatic use of
  // pills and food, the selling routine, the team command and the place to
  // stand.
  void SetStats(std::shared_ptr<Stats> s) override;
  bool IsAvailable() override { return !isStatic && isAvailableForManager; }
  double hitQueueBudget() const override { return hitQueueBudgetFor(hitQueueClass::npc); }
  NpcInteraction* GetInteraction() const { return interaction.get(); }

  // ---- Steps -------------------------------------------------------------------
  void update() override;
  void physicsStep() override;
  void move(float ra) override;
  engine::Vec2 setPathFindDistanceToTarget() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  // ---- Targets and sides ---------------------------------------------------------
  // The target's side and this NPC's allow a fight.
  bool targetFightable();
  void setTargetNull() override;
  void targetEqualTo(engine::Transform* t, int type) override;
  void targetControllerTypeChanged(int t) { targetType = t; }
  void setControllerType(int t) override;
  // Puts the feet exactly at the point.
  void placeFeetAt(engine::Vec3 at);

  // ---- The path-following layer (NpcPathStates.cpp) ------------------------------
  using CharacterControllerv1::changeState;
  using CharacterControllerv1::DoingCurrentState;
  using CharacterControllerv1::EndOldState;
  using CharacterControllerv1::StartNewState;
  bool StartNewState(AutoState c) override;
  bool DoingCurrentState(AutoState c) override;
  bool EndOldState(AutoState c) override;
  void startAutoIdle() override;
  void doingAutoIdle() override;
  void startAutoAtk() {}
  void doingAutoAtk();
  void endAutoAtk();
  void doingPathFind() override;
  bool pathfindTargetNotNull() override;
  bool evaluateEquipedAtk() override;

  // ---- The decision layer (NpcBrainStates.cpp) -----------------------------------
  bool StartNewState(BrainState c) override;
  bool DoingCurrentState(BrainState c) override;
  bool EndOldState(BrainState c) override;
  void startBrainIdle() override;
  void doingBrainIdle() override;
  void endBrainIdle() override;
  void doingBrainAtk() override;
  void endBrainAtk() override;
  void startFleeToRecover();
  void doingFleeToRecover();
  void endFleeToRecover();
  void startMeetUp();
  void doingMeetUp();
  void endMeetUp();
  // Health low, not in a duel, a team or a team fight, not on an event map.
  bool recoveryNeeded();
  void checkNpcSkill();

  // ---- Jobs (NpcJobs.cpp) ----------------------------------------------------------
  void changeJob(NpcJobType j);
  void JobInterupted(const std::string& cause) override;
  void setPureFarm(engine::Transform* target, bool targetAboss = false);
  void setMeetUp(engine::Vec3 point, engine::Transform* partner, bool leads);
  void meetupCancelConfirm(bool isPassiveCancel) override;
  // The partner is here: it becomes the target and the meet-up may begin.
  void setmeetupPressed(engine::Transform* partner);
  void toCombatPoint(engine::Vec3 point, engine::Transform* opponent);
  void takeDmgSetTarget(engine::Transform* hitter) override;

  // ---- Life (NpcLife.cpp) --------------------------------------------------------------
  bool takeExp(std::int64_t exp, bool center) override;
  void startCultivate() override;
  void endCultivate() override;
  void startDie() override;

  // ---- Team commands (NpcTeamCommands.cpp) -----------------------------------------
  // Seconds from confirming a breakthrough to sitting down, and from sitting
  // down to the breakthrough itself.
  static constexpr float kBreakSitDelay = 2.0f;
  static constexpr float kBreakPressDelay = 3.0f;
  void changeNpcCommandState(NpcCommandState newState) override;
  // The command's work at the start of every physics step.
  void doingNpcCommand();
  // Joins the team; in a valid team the NPC stays on its map and drops its job.
  void setTeam(std::shared_ptr<Team> t) override;
  void startEnterTeam() override;
  void gotRemovedFromTeam() override;
  // The leader's farming order: on a boss the whole team attacks it, else
  // the leader farms and the members each find a monster once.
  void setPureFarmLeader(engine::Transform* target, bool targetAboss);
  // The place around the target: free (melee, no offset) or a side and a
  // weapon, kept at twice 0.8 of the attack range beside the target.
  void setRole(const Role& r);
  void unSetRole();
  // The breakthrough talk was confirmed: in 2 s the NPC sits down, 3 s later
  // it breaks through; team orders wait until it is done.
  void okBreakThrough();
  // The breakthrough talk ended without one: the team's command again.
  void endBreakthroughMeetup();
  void afterSuccessBreakThrough() override;

  // ---- Talk (NpcTalk.cpp) -----------------------------------------------------------------
  // What two NPCs that meet may do.
  enum class meetAction { pk, negativeTalk, duel, team, positiveTalk };
  // Points both partners gain (or lose) by a friendly (or unfriendly) talk.
  static constexpr int kMeetTalkPoints = 10;
  // The talk this NPC brings to the player.
  std::shared_ptr<taskv2> meetupTask;
  // Not in a duel or on an event map, and not already talking unless forced.
  bool isInteractable(bool force) override;
  // The player asked this NPC to talk: it turns to the player, drops its
  // job ("Talking to Player") and opens its talk menu.
  virtual void playerRequestInteraction(PlayerControllerv4* player);
  // The NPC walks up to the player with talk t; a killing fight's talk is
  // brought with up to four close friends as a team.
  void meetWithPlayer(std::shared_ptr<taskv2> t, CharacterControllerv1& player);
  // Opens talk t at once, with no extra options.
  void setResponseTask(std::shared_ptr<taskv2> t, PlayerControllerv4* player);
  // A member of the player's team that can break through tells the player,
  // once, when no talk, panel or team fight is in the way.
  void checkBreakthroughInform() override;
  void startBreakthroughMeetup();
  void checkEnterTeam() override { checkBreakthroughInform(); }
  // Refuses to fight the player in a town; whether the reply opened.
  bool incityPk(PlayerControllerv4* player);

  // ---- Duels (NpcDuels.cpp) --------------------------------------------------------
  // The duel begins: the NPC stands about, takes the duel as its job and
  // the opponent as its target.
  void pvpPrepare(CharacterControllerv1& opponent, bool forFun) override;
  // The duel is over: back to side 0 and free.
  void pvpOff() override;
  // This NPC lost a serious fight to `tar`: those who loved it turn on the
  // killer, and a killing player is told who will come for revenge.
  void gotkilledInformRelatives(CharacterControllerv1* tar);

  // ---- Talk (NpcTalk.cpp), continued ---------------------------------------------------
  // The talk of two NPCs that meet, led by this one; then both part.
  engine::Routine npctalkdeciding();
  engine::Routine decide(meetAction action, engine::Handle<NpcControllerv4> partner);
  // What two NPCs may do with these points toward each other, in or out of a town.
  static std::vector<meetAction> meetActions(int points, bool town);
  // Shows a line of the table in the speech bubble for 3 s.
  void sayInBubble(const std::string& table, const std::string& key);

  // The player's death has ended: every routine of the NPC stops.
  void playerDied();
  void playerReplaced();
  void updateEnergyBarOfNpc() { updateEnergyBar(); }

  // ---- Over the head (NpcDisplay.cpp) -------------------------------------------------
  // A healing number rises this long; a relationship change this long, this
  // high over the NPC.
  static constexpr float kHealDigitSeconds = 0.3f;
  static constexpr float kEmotionSeconds = 0.5f;
  static constexpr float kEmotionHeight = 3.0f;
  // A line stays this long in the bubble, which follows the facing this often.
  static constexpr float kBubbleSeconds = 3.0f;
  static constexpr float kBubbleFacingStep = 0.1f;
  // The quest mark stands this high over the NPC.
  static constexpr float kQuestMarkHeight = 4.0f;
  // The label's team line is this size.
  static constexpr int kTeamNameSize = 6;
  // The "UI" lines the label and the relationship pop-up need.
  static const std::vector<std::string>& labelLineKeys();
  // Each of them absent from the English "UI" table of the folder is a fault.
  static std::vector<std::string> checkLabelLines(const std::filesystem::path& contentFolder);

  // The bar's x scale is the health ratio; then the label.
  void updateEnergyBar() override;
  // "Lv n Name" under the team's line, with the points toward the player for
  // a resident; the pets' labels take `dependentColor`.
  void updateName(const std::string& dependentColor) override;
  // The label as last written (the lookups may still be on their way).
  std::string labelText() const;
  // A healing over nothing shows "+n" over the head; the team hears of it
  // and the bar shows.
  bool TakeHp(float hp, bool display, bool center) override;
  // "npcemotion" rises over the NPC: a gain in the health colour, a loss in
  // the attack colour; nothing for 0.
  void printRelationshipModify(CharacterStats& other, int points) override;
  // Key s of the table in the speech bubble for kBubbleSeconds, unless the
  // NPC is out of the scene or in a talk.
  void setNonCanvasDialog(const std::string& s, const std::string& table);
  void startDialog() override;
  // The NPC offers the task in its talk menu; the quest mark follows.
  void AddMission(std::shared_ptr<taskv2> task);
  // The NPC stops offering the task.
  virtual void RemoveMission(const taskv2& t);
  void updateQuestMark();
  void addQuestMark(int m);
  // The mark on show (none 0, question 1, exclamation 2).
  int shownQuestMark() const;

  // What the NPC is doing, as the ambient lines read it.
  struct ambientSituation {
    bool recovering = false;
    controlState control = controlState::idle;
    BrainState brain = BrainState::idle;
    bool farming = false;
    bool duel = false;
    bool duelForFun = false;
    bool teamFight = false;
  };
  // The prefix and count of the line for the situation (first match), or an
  // empty prefix for no line. An attacker still walking up is "findatk".
  struct ambientLine {
    std::string prefix;
    int count = 0;
  };
  static ambientLine ambientLineFor(const ambientSituation& s);
  ambientSituation currentSituation();
  // Seconds before the first ambient line, and between two, drawn whole.
  static constexpr int kFirstLineMin = 5;
  static constexpr int kFirstLineMax = 19;
  static constexpr int kNextLineMin = 20;
  static constexpr int kNextLineMax = 99;
  static constexpr float kAmbientStep = 0.1f;
  engine::RoutineHandle mumbling;
  // The ambient lines start over with a fresh first wait.
  void restartAmbientLines();
  // Seconds left before the next ambient line.
  float ambientCountdown() const { return ambientCountdown_; }

 protected:
  // Whole and fractional draws of the NPC's choices (tests fix them).
  virtual int drawWhole(int low, int high);
  virtual float drawRatio(float low, float high);
  // A random active monster of the map to farm, or none.
  virtual engine::Transform* findFarmTarget();

 private:
  engine::Routine cultivationRoll();
  engine::Routine walkToCultivatePoint();
  engine::Routine walkToMeetingPoint(engine::Vec3 point, engine::Handle<engine::GameObject> partner);
  engine::Routine farmSearch(engine::Handle<engine::GameObject> given);
  engine::Routine combatPoint(engine::Vec3 point, engine::Handle<engine::GameObject> opponent);
  engine::Routine sellItems();
  engine::Routine delayedBreakThrough();
  engine::Routine waitToConfront(engine::Handle<CharacterControllerv1> player);
  engine::Routine waitToInformBreakthrough();
  engine::Routine showBubble(std::string s, std::string table);
  engine::Routine ambientLines();
  void setSideColours();
  engine::GameObject* bubbleObject();
  void doingMeetUpWithPlayer();
  // The attack groups of the NPC manager, or null.
  subTeamManager* attackGroups() const;
  void meetupReady(engine::Transform* partner);
  void startLongRoutines();
  void subscribePlayer(bool on);
  void leaveOldJob();
  void dropBelongings();
  bool inInteraction() { return targetInInteractionRange(); }

  engine::RoutineHandle roll_;
  engine::RoutineHandle breakCo_;
  engine::RoutineHandle pkMeetCo;
  engine::RoutineHandle breakInformCo;
  engine::RoutineHandle bubbleCo;
  engine::Handle<engine::GameObject> watchedPlayer_;
  bool subscribedWorld_ = false;
  float ambientCountdown_ = 0.0f;
  // The ambient lines draw from a source of their own, seeded from the
  // game's seed and the NPC's record, so that idle chatter never shifts
  // the draws that decide fights, loot and meetings.
  std::mt19937 chatter_;
  int chatterStarts_ = 0;
  int drawChatter(int low, int high);
};
