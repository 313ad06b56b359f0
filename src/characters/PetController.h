#pragma once
// A tamed monster that belongs to a character (the player or an NPC): it
// follows its owner about, fights whatever its owner fights with the pet's
// own skills and fetches dropped items. The owner builds its pets from the
// stored templates "SceneThing/PET/flypet" and "SceneThing/PET/walkpet"
// under the scene object "PET", gives each its owner and then its stats, and
// destroys them again on the next change of its pet slots.
//
// The pet decides on the decision layer with two states of its own:
// wanderaroundowner (follow the owner, now and then look for loot) and
// pickup (go for one dropped item); atk fights the owner's foes with a skill
// every 1.8 s. The path-following layer takes it to its goal; a flying pet
// flies straight at it, a walking pet walks the map's paths and rides a
// cloud to climb.
//
// Template children, by position: 0 the feet; 1 the marker whose activity
// makes the pet a valid target (its hurt box); 2 the name text; 3 and 4 the
// two sprites of a mount (behind and before its owner); 5 the head point;
// 6 a circle collider (walking pets); 7 the hp bar holder, whose first child
// is the bar; 8 a box collider (flying pets) or the cloud (walking pets);
// 9 a box collider (walking pets).
//
// The files: PetController.cpp (set-up, owner, label, hits and death),
// PetStates.cpp (the decision and path-following layers, targets, items
// and skills), PetTemplate.cpp (the templates and the fitting of colliders
// and labels to the kind's picture), FlyPetController.cpp and
// WalkPetController.cpp.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "actors/BrainController.h"
#include "engine/core/Object.h"
#include "model/PetControlData.h"
#include "model/enemyData.h"

class CharacterControllerv1;
class DropItem;
class PetStats;
class PetStatsObject;
class Timer;
namespace engine {
class BoxCollider2D;
class Collider2D;
class SpriteRenderer;
class WorldText;
struct Sprite;
}  // namespace engine

class PetController : public BrainController {
 public:
  static constexpr const char* kTemplateFolder = "SceneThing/PET/";
  static constexpr const char* kFlyTemplate = "SceneThing/PET/flypet";
  static constexpr const char* kWalkTemplate = "SceneThing/PET/walkpet";
  // The side of a dropped item taken as a target: never hostile.
  static constexpr int kItemSide = -100;
  // Seconds between two skill choices.
  static constexpr float kSkillDelay = 1.8f;
  // Item searches made in the attack state before the pet turns on a foe.
  static constexpr int kCountdownFind = 100;
  // Steps between two item searches while wandering: drawn in [10, 49].
  static constexpr int kPickRanMin = 10;
  static constexpr int kPickRanMax = 49;
  // A flying pet is placed this far above its owner.
  static constexpr float kFlyAboveOwner = 4.0f;
  // Wandering starts toward a point this far above the owner's feet.
  static constexpr float kWanderStartHeight = 10.0f;
  static constexpr float kMeleeRange = 2.0f;
  // Share of the pet's experience that its owner takes.
  static constexpr float kOwnerShare = 0.2f;

  PetController();
  ~PetController() override;

  // ---- Fields ------------------------------------------------------------
  // The current target is a dropped item, and which.
  bool isDrop = false;
  engine::Handle<DropItem> drop;
  engine::Handle<CharacterControllerv1> owner;
  // The pause after a pick-up, and the timer that runs it.
  float pickCoolDown = 1.0f;
  std::unique_ptr<Timer> pickTimer;
  std::unique_ptr<Timer> skillDelayTimer;
  // The kind's abilities and record.
  PetControlData controlData;
  enemyData eData;
  // How far below the owner's feet the pet aims while wandering.
  float yWanderOffset = 0.0f;
  // The owner fights and the pet has a foe to fight.
  bool forceBrainkAtk = false;
  engine::Handle<engine::GameObject> hpBar;
  engine::Handle<engine::WorldText> nameDisplay;
  // The colour of the names on the label, as the owner last gave it.
  std::string currentDependentColor;
  // Steps since the last item search while wandering, and the steps to wait.
  int waitPickup = 0;
  int pickRan = kPickRanMin;
  int countdownfind = kCountdownFind;
  int currentcoundownfind = 0;
  // The slot where the next skill search starts.
  int useSkillIndex = 0;

  // ---- Set-up --------------------------------------------------------------
  // Binds the pet to its owner: the owner's side, and its combat and side
  // changes (each subscribed once, whatever the number of calls).
  virtual void setOwner(CharacterControllerv1& character);
  void ownerTypeChange(int type) { controllerType = type; }
  virtual void playerIncombat();
  virtual void playerOffCombat();
  // The pet's stats: parts, skills of its own, its kind, and its place at
  // the owner's side.
  void SetStats(std::shared_ptr<Stats> s) override;
  StatsObject* getStats() override;
  PetStats* getPetStats();
  // The kind's record of the pet's index (empty when the table has none),
  // its animations and picture, and the sort orders beside the owner.
  virtual void setUpEnemyData(const PetStats& pet);
  // Fits the body's box, the labels and the feet to the picture; the box.
  virtual engine::BoxCollider2D* resetBorder(const engine::Sprite* sprite);
  // The owner's name in the colour, a line break, "LV" and the level, and
  // the kind's name in the colour.
  void updateName(const std::string& colour) override;
  void LanguageChanged() override { updateName(currentDependentColor); }
  // Full health again.
  void reborn();
  void updateEnergyBar() override;
  bool TakeHp(float hp, bool display, bool center) override;
  double hitQueueBudget() const override { return hitQueueBudgetFor(hitQueueClass::pet); }
  float getCurrentAnimatorSpd() const { return 1.5f; }

  // ---- Targets and items ---------------------------------------------------
  // The owner's foe: its target, or the first foe it hit in this combat
  // that still lives; whether the pet has a target.
  virtual bool findOwnerEnemyTarget();
  virtual bool findAAttackTarget() { return findOwnerEnemyTarget(); }
  // An actor with its side, or a dropped item with the item side.
  bool setTargetAlly(engine::Transform* o) override;
  bool IsValidTarget(engine::Transform* t) override;
  bool IsInvalidTarget(engine::Transform* t) override { return !IsValidTarget(t); }
  // The item side is nobody's foe.
  bool isTargetableControllerType(int a, int b) override;
  // A live foe of the pet's side, never the owner.
  bool predicateCheckTarget(engine::Transform* t) override;
  // The first active dropped item around the owner, within the camera's
  // width; null without one.
  engine::Transform* searchItem();
  // The target is a dropped item that still lies there.
  bool targetItemPickable();
  // The owner takes the item.
  bool pickUpItem(DropItem* item) override;
  void setTargetNull() override;

  // ---- The decision layer --------------------------------------------------
  using BrainController::changeState;
  using BrainController::DoingCurrentState;
  using BrainController::EndOldState;
  using BrainController::StartNewState;
  bool StartNewState(BrainState c) override;
  bool DoingCurrentState(BrainState c) override;
  bool EndOldState(BrainState c) override;
  virtual void startBrainPick();
  virtual void doingBrainPick();
  virtual void endBrainPick() {}
  virtual void startBrainWander();
  virtual void doingBrainWander();
  virtual void endBrainWander() {}
  void startBrainAtk() override;
  void doingBrainAtk() override;
  void endBrainAtk() override;
  // One skill choice, unless one was made less than 1.8 s ago.
  void checkNpcSkill();

  // ---- The path-following layer --------------------------------------------
  void startAutoIdle() override;
  void doingAutoIdle() override;
  void doingPathFind() override;
  bool pathfindTargetNotNull() override;

  // ---- Control states --------------------------------------------------------
  bool StartNewState(controlState s) override;
  bool DoingCurrentState(controlState s) override;
  bool EndOldState(controlState s) override;
  void startIdle() override;
  void startDialog() override;
  void doingDialog() override;
  void move(float ra) override;
  virtual void startSkill();
  virtual void doingSkill();

  // ---- Hits, kills and death ---------------------------------------------------
  bool hitSomeOneFromController(parentController2D* victim, float dmg, engine::Vec3 force, const std::string& sfx,
                                const std::vector<buffElement>& buffElements, bool playHitEffect) override;
  bool hitSomeOneFromOtherSources(parentController2D* victim, float dmg, engine::Vec3 force, const std::string& sfx,
                                  const std::vector<buffElement>& buffElements, bool dodgeAble) override;
  void killedEnemy(StatsObject* enemyStats, bool fromTeam) override;
  void handleDieHit(StatsObject* attackerStats) override;
  void endDiedFall() override;
  // The owner's share of experience the pet earned (a fifth, halves to even).
  static std::int64_t ownerShareOf(std::int64_t exp);

  // ---- Steps -------------------------------------------------------------------
  void physicsStep() override;
  void GroundCheck() override;
  void update() override;
  // A mount's body (child 3) shows the frame the animator gave the pet.
  void lateUpdate() override;
  void start() override;
  void onEnable() override;
  void onDisable() override;

  // Registers the two pet templates (once).
  static void registerTemplates();

 protected:
  // The draw of the steps to the next item search (tests fix it).
  virtual int drawPickRan();
  // A flying pet has reached the item it went for.
  virtual void arrivedAtItem() {}
  // The sprite renderer of the pet's own body.
  engine::SpriteRenderer* ownSprite() const;
  // Feet of the owner, or null.
  engine::Transform* ownerFeet() const;
  // The input toward the goal while path finding: along the path, or
  // straight at the goal without one; flyers always fly straight.
  virtual void steerToGoal();
  // Straight for the goal, one unit of input on each axis it is away on.
  void steerStraight();
  // A live owner's target, or the first live foe in its combat.
  bool takeOwnerFoe();
  void startRecovery();
  // Each slot of [from, to) in order: the first usable skill ends the search;
  // true when it was pressed.
  bool searchSkill(int from, int to, bool inRange);
  bool applyHit(parentController2D* victim, float dmg, engine::Vec3 force, const std::string& sfx,
                const std::vector<buffElement>& buffElements, bool dodgeAble);

 private:
  void unsubscribeOwner();
  void takeOwnSkills();
  bool startedUp_ = false;
  // The colliders of the last item search.
  std::vector<engine::Collider2D*> itemScratch_;
};

// A pet that flies without gravity, straight at its goal, and picks up the
// loot it reaches.
class FlyPetController : public PetController {
 public:
  void setOwner(CharacterControllerv1& character) override;
  void onEnable() override;
  void physicsStep() override;
  void setFlyPressed(bool s, bool start) override;
  void startFall() override;
  void startAutoIdle() override;
  bool targetInInteractionRange() override;
  bool targetOutInteractionRange() override;
  bool targetInCanInteractRange() override;
  // A flying pet needs no path: it flies straight.
  void findingPathToTarget() override {}
  engine::BoxCollider2D* resetBorder(const engine::Sprite* sprite) override;

 protected:
  void arrivedAtItem() override;
  void steerToGoal() override;

 private:
  // The vertical reach of the range tests: tighter for an item it can take.
  float reachY(float pickable, float otherwise) { return targetItemPickable() ? pickable : otherwise; }
};

// A pet that walks and rides a cloud to climb. The cloud is drawn by code.
class WalkPetController : public PetController {
 public:
  static constexpr const char* kCloudSprite = "MAINSPRITESHEET/Official/Effect/petcloud";

  engine::Handle<engine::SpriteRenderer> cloudSprite;
  bool riding = false;

  // Rides the cloud (gravity 0, the cloud shown) or walks again.
  void setRiding(bool on);
  // The fly command of a walker is its cloud.
  void setFlyPressed(bool s, bool start) override;
  void update() override;
  void startFall() override;
  // Come to rest, a rider sinks down on its cloud.
  void startAutoIdle() override;
  // Walking pets leave the loot they reach lying.
  bool pickUpItem(DropItem* /*item*/) override { return false; }
  engine::BoxCollider2D* resetBorder(const engine::Sprite* sprite) override;
  void setUpEnemyData(const PetStats& pet) override;

 protected:
  void steerToGoal() override;
};
