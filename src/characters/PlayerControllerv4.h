#pragma once
// The controller of the one player character: the last link of the
// character chain. On top of what every humanoid does (platform movement,
// the control states, attacks, skills, Ki) it reads the player's input (the
// on-screen stick or direction pad and the HUD buttons, and on desktop the
// keyboard after them), wires and feeds the HUD, carries the player across
// map changes and unlocks the abilities the main missions grant.
//
// The files: PlayerControllerv4.cpp (creation, stats, map changes, unlocks,
// automatic food), PlayerInput.cpp (the touch path, the keyboard, the
// attack-and-interact button and the other controls), PlayerHudLink.cpp (the
// HUD objects the controller binds, the bars and the attack icons),
// PlayerTargets.cpp (choosing a target and the marker), PlayerLife.cpp
// (health, Ki, experience and the level label), PlayerDeath.cpp (death,
// revival, old age and the breakthrough button) and PlayerTemplate.cpp (the player's
// object).
//
// The player object: child 0 the feet, 1 the hurt box (the player is a
// living target while it is active), 2 the hit box, 3 the head mark, 4 the
// talk bubble with its text as child 0, then the drawn figure's parts.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "actors/CharacterControllerv1.h"
#include "characters/ICustomInput.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Collider2D;
class GameObject;
class Input;
class Rigidbody2D;
class Transform;
class WorldText;
namespace ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine
class FloatingJoystick;
class PlayerStats;
class NpcControllerv4;
class PetStats;
class Team;
class Things;
class Item;
class storering;
struct propertiesData;
struct rewardItem;
enum class NpcCommandState : std::int32_t;
class TaskMission;
class TaskSelf;
class taskv2;
struct reward;
class activeSkill;
class atk;
struct playercontrolStats;

class PlayerControllerv4 : public CharacterControllerv1, public ICustomInput, public IBrainNone {
 public:
  using CharacterControllerv1::changeState;
  using CharacterControllerv1::DoingCurrentState;
  using CharacterControllerv1::EndOldState;
  using CharacterControllerv1::StartNewState;
  using Controller2D::skillPressed;

  static constexpr const char* kTemplate = "PLAYERCC";
  // The child that holds the talk bubble.
  static constexpr int kTalkChild = 4;
  // A HUD object still missing after this long is logged once; the wait goes on.
  static constexpr double kWaitLogSeconds = 5.0;
  // Stick values beyond this count on the vertical axis (and on both with the pad).
  static constexpr float kStickDeadZone = 0.3f;
  static constexpr float kJumpThreshold = 0.8f;

  PlayerControllerv4();
  ~PlayerControllerv4() override;

  // ---- Fields ----------------------------------------------------------------
  // The target-search mode handed to the searches: 0, 1 or 2.
  int seekType = 0;
  std::shared_ptr<PlayerStats> stats;
  engine::Handle<FloatingJoystick> joystick;
  // Health and Ki bars (their x scale is current / maximum), their texts,
  // the level label (where floating messages start) and the Ki messages' anchor.
  engine::Handle<engine::ui::RectTransform> hpSlider;
  engine::Handle<engine::ui::RectTransform> kiSlider;
  engine::Handle<engine::ui::Text> hptxt;
  engine::Handle<engine::ui::Text> mptxt;
  engine::Handle<engine::ui::Text> expHolder;
  engine::Handle<engine::ui::RectTransform> kiHolder;
  // A duel starts; a duel ends; the relationship view should refresh.
  engine::Event<> onPvp;
  engine::Event<> offPvp;
  engine::Event<> getEmoPoint;
  // "Player", "Enemy", "missionpanel" and "obelisk".
  std::uint32_t selectableMask = 0;
  engine::Handle<engine::ui::Image> dashButton;
  // The breakthrough button, shown only while a breakthrough is possible.
  engine::Handle<engine::GameObject> cultivateButton;
  engine::Handle<engine::GameObject> teamCommandButton;
  engine::Handle<engine::GameObject> teamCommandPanel;
  // The attack buttons: the attack in use and the other one.
  engine::Handle<engine::ui::Button> secondWeapon;
  engine::Handle<engine::ui::Button> firstWeapon;
  // The target marker, a fresh copy on every map.
  engine::Handle<engine::GameObject> arrow;
  // Candidates and already visited entries of manual target cycling.
  std::vector<engine::Handle<engine::GameObject>> selectList;
  std::vector<engine::Handle<engine::GameObject>> blackList;
  // The last raw stick or axis values.
  float joyStickX = 0.0f;
  float joyStickY = 0.0f;
  // The control layout: 0 the floating stick, 1 the direction pad ("controllert").
  int controllerT = 0;
  engine::Handle<engine::GameObject> controllerParent;
  engine::Handle<engine::ui::Image> u, d, l, r;
  bool justDied = false;
  engine::Event<> playerDiedEnd;
  engine::Event<> playerDiedStart;
  // The target is a mission board or a rune-stone, not an actor.
  bool isSelectItem = false;
  bool MainCompleted = false;
  engine::RoutineHandle initSaveRoutine;
  bool didEnterReborn = false;
  int flyKi = 20;
  int kiDash = 10;
  // The last self-talk line shown, and the text of the talk bubble.
  std::string lastSelfLine;
  engine::Handle<engine::WorldText> talkLabel;
  // Where the keyboard is read from; the engine's input when none is given.
  const engine::Input* inputSource = nullptr;

  // ---- Set-up and life cycle --------------------------------------------------
  void awake() override;
  void InitComponent() override;
  // Attaches the player's stats and fills the HUD from them.
  void SetStats(std::shared_ptr<Stats> s) override;
  std::shared_ptr<PlayerStats> getAttachedStats() const { return stats; }
  engine::Routine waitForResource();
  void onEnable() override;
  void onDestroy() override;
  // Places the player at the arrival point (the feet on it) and readies it for the map.
  void enterMapInit(engine::Vec3 spawn) override;
  // The player works off queued hits within the largest share of a frame.
  double hitQueueBudget() const override { return hitQueueBudgetFor(hitQueueClass::player); }
  engine::Routine enterSceneinitState();
  // The handlers of the start and the end of a map change.
  void resetAllState();
  void initState();
  // Re-reads "controllert"; the direction pad shows only for 1.
  void updateControllerType();
  void resetControllerData();
  // A task's reward of controls; none does nothing.
  void takeControllerReward(const playercontrolStats* con);
  void getRemoteAtk();
  // The automatic use of food and potions, from the stored preferences.
  void loadAutomatic();
  void changeAutoHp(float f);
  void changeAutoKi(float f);
  // Unlocked moves, by the control data and the main-mission progress.
  bool canFly() const;
  bool canCultivate() const;
  bool canWalkOnWater() const;
  bool canRemote() const;
  int jumpCount() const;

  // ---- Steps -------------------------------------------------------------------
  void update() override;
  void physicsStep() override;
  void GroundCheck() override;

  // ---- Input -------------------------------------------------------------------
  void getInputFromMobile() override;
  void getInputFromKeyBoard() override;
  void inputFromJoyStick();
  // Draws the pressed arrow of the pad at half alpha and the others whole.
  void setupcontrollerButton(int x, int y);
  void CheckCrouchAndJump();
  void keyBoardSkillInput();
  void keyboardDialogInput();
  void keyBoardTeamCommand() {}
  void inputFromController() {}
  // The attack-and-interact button; `previous` is -1 from the buttons and the keyboard.
  void checkAtkPressed(int previous);
  void checkCultivate();
  void checkFlyPressed();
  void setFlyPressed(bool s, bool start) override;
  // The skill in the slot, used when its condition allows; the skill, or none.
  std::shared_ptr<activeSkill> skillPressed(int slot);
  // The skill's answer; anything but "noteless" and "none" pops up over the head.
  std::string checkSkillPressed(activeSkill& s) override;
  bool removeKiConsume(const kiConsumeRef& k) override;
  void forceChangeAtkType(int newAtkType) override;
  engine::Routine updateNormalAtkSprite();
  void setupBothWeapon();
  void openTeamCommandPanel();
  void openMissionPanel();
  void setSeekType(int t) { seekType = t; }
  int getSeekType() const { return seekType; }

  // ---- Skills ------------------------------------------------------------------
  // Each as the character's, then the control UI is redrawn.
  std::shared_ptr<atk> upgradeSkill(std::shared_ptr<atk> a) override;
  void equipSkill(const std::shared_ptr<atk>& a, int slot) override;
  void unequipSkill(const std::shared_ptr<atk>& a) override;
  void ResetActiveSkill() override;
  // The player's buff row and skill bar are redrawn and the attack icons set again.
  void resetControlUI();

  // ---- States ------------------------------------------------------------------
  void doingAtk() override;
  void doingDialog() override;
  void endDialog() override;
  void move(float ratio) override;
  bool StartNewState(BrainState c) override;
  bool DoingCurrentState(BrainState c) override;
  bool EndOldState(BrainState c) override;
  void startBrainNone() override {}
  void doingBrainNone() override {}
  void endBrainNone() override {}
  void onLandEventTrigger() override {}
  // A panel opened: the stick lets go.
  void panelOpened();

  // ---- Targets (PlayerTargets.cpp) -----------------------------------------------
  // The marker hangs this far above a rune-stone, and this far above anything else.
  static constexpr float kMarkerOverObelisk = 7.0f;
  static constexpr float kMarkerOverActor = 2.5f;
  // Where a freshly shown marker waits until the next physics step places it.
  static constexpr engine::Vec3 kMarkerParking{1000.0f, 1000.0f, 100.0f};
  // Cycling looks this much closer than the longest attack range.
  static constexpr float kCycleRangeDivisor = 1.5f;
  // A touch selects what lies this close to its point.
  static constexpr float kTouchRadius = 0.5f;
  // Before the base's step: a lost or far target gives way to the nearest
  // one in reach; the marker moves over the target.
  void keepTarget();
  // A tap that has just begun selects what lies under it.
  void detectPrimeTarget();
  // The target button: the next candidate in reach, nearest first; whether
  // a new target was set.
  bool changePrimeTarget(int type);
  // The nearest candidate within the current attack range, else none.
  void findNearestTarget(int mode);
  bool evaluateEquipedAtk() override;
  bool targetInAtkRange() override;
  // Keeps a valid hostile actor within the longest range, else looks anew.
  bool checkSkillTarget(activeSkill& s) override;
  // Mission boards and rune-stones only while active; a refused actor
  // leaves the kind of target as it was.
  bool setTargetAlly(engine::Transform* o) override;
  // The test looks at an actor's body (child 1), or at a chosen board or
  // stone itself.
  bool IsInvalidTarget(engine::Transform* t) override;
  engine::Transform* isTargetable(engine::Transform* o, int type) override;
  engine::Transform* isSetTargetable(engine::Transform* o) override;
  void setTargetNull() override;
  void setIsselectItem(bool b) { isSelectItem = b; }
  // A landed blow shakes the view and may pick the target.
  bool hitSomeOneFromController(parentController2D* victim, float dmg, engine::Vec3 force, const std::string& sfx,
                                const std::vector<buffElement>& buffElements, bool playHitEffect) override;
  bool hitSomeOneFromOtherSources(parentController2D* victim, float dmg, engine::Vec3 force, const std::string& sfx,
                                  const std::vector<buffElement>& buffElements, bool dodgeAble) override;

  // ---- Health, Ki, experience and the bars (PlayerLife.cpp) ------------------------
  void updateEnergyBar() override;
  bool TakeHp(float hp, bool display, bool center) override;
  int TakeKi(float ki, bool display, bool center, bool spawnAnim) override;
  bool takeExp(std::int64_t receivedExp, bool center) override;
  // The level label: "Lv 15+ 12.5%", or the breakthrough or top-level note.
  void updateName(const std::string& dependentColor) override;
  void killedEnemy(StatsObject* enemyStats, bool fromTeam) override;
  // The tutorial's hook.
  void checkTutorial() {}

  // ---- Missions and rewards (PlayerRewards.cpp) -------------------------------------
  // Takes the mission unless an equal one is held already (which changes
  // nothing); a delivery is completed at once, a main mission starts the guide.
  void takeTask(std::shared_ptr<TaskMission> t);
  bool removeTask(const TaskMission& t);
  // The first completed main mission tells the world once.
  void missionComplete();
  // A level reached may complete a mission of the level kind; likewise an
  // obelisk round.
  void checklvupMission();
  void checkObeliskMissison();
  // Pays out a task's reward: relationship points with its giver; for a
  // mission the main line's advance, the redistribution, the completion line
  // and its removal; then the skill, experience, gold, controls and items.
  void takeReward(taskv2& t, const reward& r, NpcControllerv4* talkingNpc);

  // ---- Gains and losses (PlayerGains.cpp) --------------------------------------------
  // Each as the character's, with its floating line ("received", "lost",
  // the gold line, "learned" or "alreadylearned", "catchsuccess" or
  // "invfull"); a material taken counts toward the gathering missions.
  std::shared_ptr<Things> takeItem(std::shared_ptr<Things> t) override;
  bool removeItem(std::shared_ptr<Things> t, std::int64_t amount, bool effect) override;
  std::string useItem(std::shared_ptr<Item> x, std::int64_t amount, int index) override;
  // Nothing at all for 0; type 1 the spirit stones.
  void takeGold(std::int64_t amount, bool center, int type) override;
  // The ring's contents one by one, half a second apart; "emptyring" for none.
  void takeStoring(std::shared_ptr<storering> ring) override;
  engine::Routine takeItemL(std::vector<std::shared_ptr<Things>> list);
  engine::Routine takeItemRing(std::vector<rewardItem> list);
  bool addSkill(const std::shared_ptr<atk>& a) override;
  bool addPet(std::shared_ptr<PetStats> p) override;
  // "emotion": a gain in the health colour, a loss in the attack colour; nothing for 0.
  void printRelationshipModify(CharacterStats& other, int points) override;
  void invokeUpdateEmoPoint() override;
  // The obelisk of the current map (none elsewhere).
  propertiesData* getCurrentObelisk();
  // Pays and upgrades; short of gold, "moneynotenough" and nothing changes.
  void upgradeObelisk(std::int64_t gold);

  // ---- Teams and duels (PlayerTeams.cpp) ---------------------------------------------
  void setTeam(std::shared_ptr<Team> t) override;
  engine::Routine waitForTeamCommandUI();
  // The team-command button shows only in a team outside a team fight.
  void evaluateTeamState();
  std::string setTeamupJoin(CharacterControllerv1& leader, CharacterControllerv1& newMem, bool concat) override;
  void removeTeamMember(CharacterControllerv1& m) override;
  std::string orderNewCommand(NpcCommandState command, engine::Transform* focus);
  void justKilledLeader() {}
  // A duel starts (onPvp) and ends (offPvp, and the player is free again).
  void pvpPrepare(CharacterControllerv1& other, bool forFun) override;
  void pvpOff() override;
  // Not during a duel or a talk.
  bool isInteractable(bool force) override;

  // ---- Death, old age and the breakthrough button (PlayerDeath.cpp) ----------------
  void startDie() override;
  void endDiedFall() override;
  // Raises playerDiedEnd.
  void LoadplayerDieNormal();
  void recoverFromDie();
  // Back at the respawn point without the penalty.
  void adsRecover();
  // Pays the penalty of a death (experience and years of life); with
  // `loadMap` back at the respawn point.
  void pelnatyRecover(bool loadMap);
  // Past the life span (and not yet on the way to rebirth): the rebirth note.
  void checkAge();
  void takeAgeMinus(std::int64_t years);
  void endAyear();
  // After a rebirth, on entering a map: awake again.
  void checkReborn();
  bool checkBreakthroughable() override;
  void checkEnableBreakThroughButton();
  void breakthroughButtonPressed() override;
  void afterSuccessBreakThrough() override;
  void startIdle() override;
  void endIdle() override;
  void startCultivate() override;
  void endCultivate() override;
  void canvasEnterCultivate() { changeState(controlState::cultivate); }
  void AddBuff(std::shared_ptr<buffv2> b) override;
  void removeBuff(const std::shared_ptr<buffv2>& b) override;
  void loadBuff();
  // A blow that leaves no health fells the player.
  void handleDieHit(StatsObject* attackerStats) override;

  // ---- World helpers -----------------------------------------------------------
  engine::Rigidbody2D* body() const;
  // The gravity of every actor, unless the player flies.
  void setGravityScale(float scale);
  // The self-talk, said in the bubble (a floating line when there is no
  // dialog manager); none says nothing.
  void setSelfTask(const std::shared_ptr<TaskSelf>& task);

  // Registers the player's template (once).
  static void registerTemplate();

 private:
  const engine::Input* keyboard() const;
  bool inDialog() const { return currentState == controlState::dialog; }
  // The HUD controls, once the stick's holder exists.
  engine::Routine bindHud();
  void bindHudControls(engine::GameObject& holder);
  void bindAttackButton(engine::GameObject& atkObject);
  // Waits frame by frame until the scene object exists; logs once after a while.
  engine::Routine waitForObject(std::string name, engine::Handle<engine::GameObject>* found);
  void lookUpHudBars();
  void showControl(int child, bool shown);
  void setAttackIcons(int atkTypeInUse);
  // What a click or tap at the screen point selects.
  void selectUnderPointer(engine::Vec2 screen);
  // The flying swords may launch a volley now.
  bool remoteSwordsReady() const;
  // Where floating messages start: the screen centre, or the level label.
  engine::Vec3 hudAnchor(bool center) const;
  // Equipped pets learn with the player.
  void shareExpWithPets(std::int64_t exp);
  // The calendar's year end ages the player.
  void subscribeLife(bool on);
  void hideBreakThroughButton();
  // On the training court: its dummies, and the flying swords taught (TrainingCourt.cpp).
  void checkTrainingCourt();
  // The court's four first skills, learned once and put in the empty skill
  // slots (Q, E, R, T), and its four toggled ones as the spare set that G
  // swaps in; whether any was new.
  bool learnCourtSkills();

 public:
  // G: the four skill slots and the four spare skills change places; false
  // when there are no spare skills.
  bool swapSkillSet();
  // The skills that G puts into the slots (by slot), none where there is none.
  std::array<std::shared_ptr<atk>, 4> spareSkills{};

 private:
  void subscribeWorld(bool on);
  // Where floating messages start: the level label's place in the world.
  engine::Vec3 messagePoint() const;

  bool hudBound_ = false;
  engine::Handle<engine::GameObject> atkObject_;
  engine::Handle<engine::GameObject> atk2Object_;
};
