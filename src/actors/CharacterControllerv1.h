#pragma once
// The controller of every humanoid character, the player's and the NPCs'
// alike: the last link of the controller chain. It adds what only a humanoid
// has: a body put together from sprite sheets that follow its looks, the two
// basic attacks (a melee combo and flying swords), combat status with its
// leave-combat count, and the hit, kill and contact handling of its blows.
//
// The melee attack is a chain of steps; each step plays its optional start
// clip, then its attack clip (the blow lands at the clip's "triggerOnAtk"
// event and cannot be cut short by input), then its end clip, and after a
// pause of 0.25 / attack speed seconds the next step follows while the attack
// input is held.
//
// The files: CharacterControllerv1.cpp (set-up, the frame and the physics
// step), CharacterCombat.cpp (hits, kills, contacts), CharacterAttack.cpp
// (the attack state of both attack kinds), CharacterSkillStates.cpp (the
// skill state and the skill list), CharacterBreakthrough.cpp (experience,
// the breakthrough mark, the breakthrough state and the tribulation's
// lightning), CharacterRecovery.cpp (the automatic use of pills and food),
// CharacterAvailability.cpp (jobs handed out by the NPC manager),
// CharacterEquipment.cpp (gear, the look and periodic buffs),
// CharacterPets.cpp (the pets in the scene), CharacterItems.cpp (using,
// taking and picking up items and gold) and CharacterRelations.cpp (teams,
// relationships, duels and the blow that kills).

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/AutomaticSignalData.h"
#include "actors/BrainController.h"
#include "actors/characterLook.h"
#include "actors/combatStatus.h"
#include "engine/core/Event.h"
#include "engine/render/Animation.h"
#include "engine/render/Sprite.h"

class CharacterStats;
class DropItem;
class Equipment;
class Item;
class PetController;
class PetStats;
class Things;
class Weapon;
class relationship;
class storering;
struct bodyTraits;
class animatorOverride;
class atk;
class basicMeleeAtk;
class basicRemoteAtk;
class onlySpriteProjectile;
class routineObject;

class CharacterControllerv1 : public BrainController, public characterLook, public combatStatus {
 public:
  // The folder of the humanoid animators and clips.
  static constexpr const char* kAnimationFolder = "MAINANIMATION/OfficialANIM/Animator/";

  CharacterControllerv1();
  ~CharacterControllerv1() override;

  // ---- Fields --------------------------------------------------------------
  // Stats, looks and pets are in place; until then buff ticks are ignored.
  bool fullyLoaded = false;
  // 0 leg attack on the ground, 1 leg attack in the air, 2 plain body
  // attack, 3 sword hidden.
  std::array<engine::AnimationClipPtr, 4> additionClip{};
  std::shared_ptr<basicMeleeAtk> equipedMeleeAtk;
  std::shared_ptr<basicRemoteAtk> equipedRemoteAtk;
  animatorOverride* overriddenAnimator = nullptr;
  // The combo-step routines now running.
  std::vector<engine::RoutineHandle> atkAnimCheckList;
  std::string currentNormalSwingSound;
  std::string currentNormalHitSound;
  float interactRange = 5.0f;
  engine::Handle<CharacterControllerv1> pvpTarget;
  engine::Event<int> controllerTypeChanged;
  bool autoUseFood = false;
  bool autoUseHp = false;
  bool autoUseKi = false;
  float autoHp = 0.0f;
  float autoKi = 0.0f;
  // Seconds between two passes of the automatic use of pills and food.
  float statusCheckInterval = 1.0f;
  std::array<std::shared_ptr<Item>, 3> equipedBill{};
  float foodBuffRemaining = -1.0f;
  bool userJustUseFood = false;
  engine::RoutineHandle autoFoodC;
  // A combo step's blow is playing; input may not interrupt it.
  bool inCriticalAtk = false;
  bool previousOnGround = false;
  bool previousFlyPressed = false;
  // Input may end the melee attack.
  bool changeStateAble = false;
  std::string petColor;

  // ---- Stats and set-up ----------------------------------------------------
  StatsObject* getStats() override;
  // The stats when they are a character's, else null.
  CharacterStats* getAttachedStats();
  // Binds the stats: the basic attacks of the equipped slots (0 melee, 1
  // flying swords), the animator of the gender, the parts, the ground-check
  // spacing; then the sheets of the looks.
  void SetStats(std::shared_ptr<Stats> s) override;
  // The gendered animator and the four additional clips.
  void LoadAnimator();
  // The sprite sheets of the stats' looks.
  void SheetInit();
  void InitComponent() override;
  void enterMapInit(engine::Vec3 spawn) override;
  int GetMaxSortingOrder() const { return characterLook::GetMaxSortingOrder(); }
  int GetMinSortingOrder() const { return characterLook::GetMinSortingOrder(); }
  void setControllerType(int t) override;

  // ---- Steps -----------------------------------------------------------------
  void physicsStep() override;
  void GroundCheck() override;
  void update() override;
  void lateUpdate() override;

  // ---- Hits and kills --------------------------------------------------------
  bool hitSomeOneFromController(parentController2D* victim, float dmg, engine::Vec3 force, const std::string& sfx,
                                const std::vector<buffElement>& buffElements, bool playHitEffect) override;
  bool hitSomeOneFromOtherSources(parentController2D* victim, float dmg, engine::Vec3 force, const std::string& sfx,
                                  const std::vector<buffElement>& buffElements, bool dodgeAble) override;
  void hitEffect(engine::Transform* point) override;
  // Weapon level and impact animation of a weapon of that level requirement.
  void setMeleeHitAtk(int lv);
  void killedEnemy(StatsObject* enemyStats, bool fromTeam) override;
  // A hurt box that the character's blow or body touched.
  void contact(engine::Collider2D& other);
  void onTriggerEnter2D(engine::Collider2D& other) override;

  // ---- The attack state ------------------------------------------------------
  void startAtk() override;
  void doingAtk() override;
  void endAtk() override;
  // Starts the next combo step, or ends the attack.
  void atkStart();
  // Leaves the attack for move with horizontal input, else for idle.
  void evalueForceEndAtk();
  // The moment a melee blow lands.
  void triggerOnAtk();
  bool onAnimationEvent(const engine::AnimationEvent& event) override;
  // The body animation of a flying-sword attack.
  engine::Routine delayRemoteAtk();
  void startRemoteAtk(int swordAtkType);
  // Switches only when the type differs.
  void changeAtkType(int t);
  // Toggles the type; always true.
  bool changeAtkType();
  // Shows or puts away the idle swords for the current type.
  virtual void forceChangeAtkType(int t);
  // The idle swords take the weapon's look.
  void updateSwordBox(std::shared_ptr<const engine::Sprite> weapon);
  // The idle swords take the look of this weapon (none: the first weapon template's).
  void updateSwordBox(const Weapon* weapon);
  void enableRemote();
  void disableRemote();
  void swordReturned(onlySpriteProjectile& sword, std::int32_t ofSection);

  // ---- Death and lifetime ----------------------------------------------------
  void startDie() override;
  void onDisable() override;

  // ---- Control states ----------------------------------------------------------
  using BrainController::DoingCurrentState;
  using BrainController::EndOldState;
  using BrainController::StartNewState;
  // The base states, then breakthrough and useskill.
  bool StartNewState(controlState s) override;
  bool DoingCurrentState(controlState s) override;
  bool EndOldState(controlState s) override;

  // ---- The skill state ---------------------------------------------------------
  // A skill cast: the legs, body and sword take the cast clips and the cast
  // ends once the clip has played and 0.15 s more, or on landing.
  virtual void startSkill();
  virtual void doingSkill();
  virtual void endSkill() {}

  // ---- The skill list ------------------------------------------------------------
  std::shared_ptr<atk> upgradeSkill(std::shared_ptr<atk> a) override;
  void equipSkill(const std::shared_ptr<atk>& s, int slot) override;
  void unequipSkill(const std::shared_ptr<atk>& s) override;
  bool addSkill(const std::shared_ptr<atk>& a) override;
  // Restarts the cool-downs of the equipped active skills and quick-slot
  // items, switches running toggled skills off and on again, and restarts
  // the buffs' countdowns.
  void ResetActiveSkill() override;

  // ---- Experience and the breakthrough --------------------------------------------
  bool takeExp(std::int64_t exp, bool center) override;
  // The stats are ready for a breakthrough.
  bool getCanBreakthrough();
  // Shows the breakthrough mark at the feet when ready (once); the ready flag.
  virtual bool checkBreakthroughable();
  virtual void breakthroughButtonPressed() { breakthroughPressed = true; }
  void setBreakThroughPressed(bool b) { breakthroughPressed = b; }
  virtual void startBreakThrough();
  // Back to the previous state once the breakthrough is no longer asked for.
  virtual void doingBreakThrough();
  // Runs on every exit of the breakthrough state, death included.
  virtual void endBreakThrough();
  // The tribulation was survived: the stats break through.
  virtual void afterSuccessBreakThrough();
  // One stroke of tribulation lightning: a shake, a crack of thunder, the
  // damage through the defence and no knock-back; a killing stroke dies.
  void takeDmgLoiKiep(float dmg) override;
  // The decision layer's recovery, then experience at the cultivation speed.
  void cultivateRecover() override;
  // Runs the action once the shared object pool exists.
  engine::Routine waitForPool(std::function<void()> action);

  // ---- Jobs of the NPC manager ------------------------------------------------------
  // Free for a job (not breaking through, for one).
  virtual bool IsAvailable() { return isAvailableForManager; }
  void setAvailable(bool a) { isAvailableForManager = a; }
  // Reports that the job the character was on was cut short by `cause`:
  // the NPC manager frees its pairing.
  virtual void JobInterupted(const std::string& cause);

  // ---- Items ------------------------------------------------------------------------
  // Uses `amount` of the item, or of the one in quick slot `index` when none is
  // given (-1: an item handed in, from the bag or the automatic use). "none"
  // when used (the amount leaves the bag), else the reason it was not, with
  // nothing used (CharacterItems.cpp).
  virtual std::string useItem(std::shared_ptr<Item> x, std::int64_t amount, int index);

  // ---- Automatic use of pills and food ------------------------------------------------
  void ApplyAutoFoodbill(const AutomaticSignalData& signal);
  void TurnAutoFoodRoutine(bool on);
  // The health pill, the Ki pill and the food the automatic use takes.
  void UpdateEquipedItems();
  // One pass every statusCheckInterval seconds while any switch is on.
  virtual engine::Routine checkStatus();

  // ---- Equipment and look (CharacterEquipment.cpp) ----------------------------
  // One periodic tick of a buff: its health and Ki go to the first pet and
  // then the character; its damage is queued as a hit from the origin.
  void buffApplyConsicutive(buffv2& b, engine::Component* origin, float currentDmg) override;
  // Equips a piece in its slot and updates what it changes: a weapon the
  // flying swords, the impact and the sword sheet; armour the shirt; pants
  // the pants.
  virtual void equipEquipment(std::shared_ptr<Equipment> e);
  // A usable item into its quick slot (the first free one).
  void equipItem(std::shared_ptr<Item> it);
  // The sheets of the worn levels, tier = level / 20: the sword (with its
  // level colour as the glow of the sword and of the mount's trail), the
  // shirt and the pants.
  void getSwordSkin();
  void getShirt();
  void getPants();
  // A new look: a gender change takes the gender's combo, the default armour
  // and pants and the gendered animator; otherwise the face parts that
  // changed are reloaded.
  void applySurgery(const bodyTraits& traits);

  // ---- Pets (CharacterPets.cpp) -----------------------------------------------
  // The controllers of the equipped pets now in the scene; `petsLoaded` once
  // the first list was made.
  std::vector<engine::Handle<PetController>> equipedPetController;
  bool petsLoaded = false;
  // Builds a pet under "PET" for every filled pet slot.
  virtual void loadEquipedPet();
  // Destroy the pets in the scene, change the slots, build them again.
  void equipPet(std::shared_ptr<PetStats> p);
  void unequipPet(std::shared_ptr<PetStats> p);
  // Into the pet bag; false when it is full.
  virtual bool addPet(std::shared_ptr<PetStats> p);
  // Abandons a pet and says so ("didabandonpet").
  void RemovePet(std::shared_ptr<PetStats> p);
  // The first pet in the scene, or null.
  PetController* getEquipedPet();
  // Every pet in the scene takes the whole amount.
  void PetTakeCombatExp(std::int64_t exp);
  // Recolours the pets' names; before they exist the colour waits for them.
  virtual void updatePetName(const std::string& colour);

  // ---- Items and gold (CharacterItems.cpp) ------------------------------------
  // Answers of useItem: used, or why not.
  static constexpr const char* kUsed = "none";
  static constexpr const char* kNoItem = "noitem";
  static constexpr const char* kInCoolDown = "incooldown";
  static constexpr const char* kAlreadyLearned = "alreadylearned";
  static constexpr const char* kTargetNull = "targetnull";
  static constexpr const char* kCannotBePet = "cannotbepet";
  static constexpr const char* kPetLvHigh = "petlvhigh";
  // A net is not thrown while the pet inventory has no room.
  static constexpr const char* kPetInvFull = "invfull";
  static constexpr const char* kCannotUse = "cannotuse";
  // A pill on a pet (in the scene or not); anything else handed in is used
  // up with no effect. "cannotuse" only without a pet or for more than is held.
  virtual std::string usePetItem(std::shared_ptr<PetStats> p, std::shared_ptr<Item> x, std::int64_t amount);
  // Into the bag (a piece of equipment always as one), even a full one; the
  // stack it went to.
  virtual std::shared_ptr<Things> takeItem(std::shared_ptr<Things> t);
  // Out of the bag; true when the stack is gone. `effect` is for the player's
  // own form.
  virtual bool removeItem(std::shared_ptr<Things> t, std::int64_t amount, bool effect);
  // Type 0 gold, any other the second currency, with the pick-up sound.
  virtual void takeGold(std::int64_t amount, bool center, int type);
  // Gold, the second currency, a storage ring or an item; false (with
  // "invfull") when the bag has no room, and the drop stays.
  bool pickUpItem(DropItem* drop) override;
  // Empties a storage ring into the bag.
  virtual void takeStoring(std::shared_ptr<storering> ring);

  // ---- Teams, relationships and duels (CharacterRelations.cpp) --------------
  void setPairIndex(int i) { pairIndex = i; }
  // Forms or grows a team of the leader with the newcomer: "passed", or
  // "npcinteam" or the team's refusal.
  virtual std::string setTeamupJoin(CharacterControllerv1& leader, CharacterControllerv1& newMem, bool concat);
  virtual void removeTeamMember(CharacterControllerv1& m);
  virtual void gotRemovedFromTeam();
  relationship* getRelationShipOf(CharacterStats& other);
  int getRelationShipPointOf(const CharacterStats& other);
  // Changes both sides' points (friends where no record exists) and tells
  // the player when it is one of the two.
  virtual void modifyRelationshipPointOfBothThisAnd(CharacterStats& other, int points);
  // The other side of the record turns hostile toward this character.
  virtual void justKilledTheirLover(const relationship& rel, int victimIndex);
  // The player's relationship view is refreshed when the list holds the player.
  void checkRelationWithPlayer(const std::vector<CharacterStats*>& list);
  virtual void printRelationshipModify(CharacterStats& /*other*/, int /*points*/) {}
  // The player's controller refreshes its relationship view.
  virtual void invokeUpdateEmoPoint() {}
  void setPvpTarget(CharacterControllerv1* opponent) { pvpTarget = opponent; }
  void setpvpPressed(bool b) { pvpPressed = b; }
  bool getpvpPressed() const { return pvpPressed; }
  // Enters a duel: a friendly one fills health and Ki (given back after).
  virtual void pvpPrepare(CharacterControllerv1& opponent, bool forFun);
  // Leaves a duel: back to side 0; after a friendly one the buffs go, the
  // saved health and Ki come back a frame later and no damage is taken for 5 s.
  virtual void pvpOff();
  engine::Routine resetHp();
  engine::Routine protectTime();
  virtual bool isInteractable(bool /*force*/) { return false; }
  // A dead character dies, unless the blow ends a friendly duel (or lands
  // while immune): then it lives and loses the duel. A live one reels.
  void handleDieHit(StatsObject* attackerStats) override;
  // A serious duel is lost by the death fall.
  void endDiedFall() override;

 private:
  // The clip of the wearer's folder: body clips under "BodyClips/atk/",
  // sword clips under "BodyClips/atk/sword/"; null for an empty name.
  engine::AnimationClipPtr comboClip(const std::string& name, bool sword) const;
  // Sets the step's body and sword clips on the clip overrides.
  void setStepClips(const std::string& bodyClip, const std::string& swordClip);
  // The mount state for the present flight: "mountstand" or "mountofff".
  const char* mountState() const;
  void startStepRoutine(engine::Vec3 force);
  engine::Routine enterATK(engine::Vec3 force, std::shared_ptr<routineObject> holder);
  // Puts the feet exactly on the ground after landing mid-attack.
  void setDownOnGround();
  // The pause between two steps.
  float stepPause();
  void shareExpWithTeam(std::int64_t share);
  // The leg clip of a cast by where the character is.
  void setCastLegClip();
  // The breakthrough-ready flag of the stats, false without them.
  bool statsReadyToBreakThrough();
  // The pass of the automatic use that decides on food.
  void checkFood();

  engine::RoutineHandle castRoutine_;
  // The tribulation of the present breakthrough, while it runs.
  engine::RoutineHandle tribulation_;
};
