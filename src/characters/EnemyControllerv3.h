#pragma once
// The controller of every monster: the map's roaming monsters and bosses,
// and the attackers an obelisk sends in rounds. It sits straight on the root
// of the controller chain and adds a second state machine of its own, the
// monster state (wander, pathfind, monsteratk, idle), that decides where to
// go and when to attack; the control state plays the animations and moves
// the body. It fights with copies of its kind's monster skills, takes hits
// with dodge and critical digits, drops loot when it dies and is brought
// back at its starting point.
//
// Layout of an enemy object (children by index): 0 the feet; 1 the hurt box
// (active while it is a valid target); 2 an optional second box; 3 the name
// label, also the head mark for digits; 4 the health bar holder, whose child
// 0 is the fill and the fill's child 0 its sprite. The body carries the
// sprite, the animator, the rigid body, a box collider and the
// EnemyStatsObject.
//
// Both state machines follow the state pattern (start, doing, end). The
// control state's doing step runs twice every physics step, once before and
// once after the distance to the target is refreshed.

#include <memory>
#include <string>
#include <vector>

#include "actors/parentController2D.h"
#include "model/enemyData.h"

class EnemyStats;
class EnemyStatsObject;
class Things;
class eSkill;
class obeliskController;
namespace engine {
class BoxCollider2D;
class SpriteRenderer;
class WorldText;
}  // namespace engine

enum class enemyMode { normal, obelisk };

class EnemyControllerv3 : public parentController2D {
 public:
  enum class monsterState { pathfind, monsteratk, wander, idle };

  // A bound this close ahead ends a patrol leg or a chase.
  static constexpr float kBoundMargin = 0.5f;
  // checkFlip turns only when the target is more than this to the other side.
  static constexpr float kFlipDeadZone = 1.0f;
  static constexpr float kStartRange = 10.0f;
  static constexpr float kObeliskTemplateRange = 3.0f;
  static constexpr float kObeliskMoveSpd = 12.0f;
  static constexpr float kHurtSeconds = 0.3f;
  static constexpr float kOffScreenAtkWait = 0.5f;
  static constexpr float kAtkSpread = 0.05f;
  // Platforms this far above the feet are passed through.
  static constexpr float kPlatformClearance = 0.1f;
  static constexpr const char* kPlatformParent = "PLATFORM";

  // ---- Fields ------------------------------------------------------------
  // This enemy's record in the map's enemy list (or the obelisk's).
  int mapIndex = 0;
  // None while the enemy may attack.
  std::unique_ptr<Timer> atkCoolDown;
  std::string currentAnim;
  float moveSpd = 5.0f;
  float enemyCoolDown = 2.0f;
  // Target's feet minus own feet, while the target is valid.
  engine::Vec3 distanceToTarget{};
  engine::Vec3 enemyDefaultForce{300.0f, 600.0f, 0.0f};
  enemyMode eMode = enemyMode::normal;
  monsterState currentMonsterState = monsterState::pathfind;
  // Where it is reborn and where chasers go back to.
  engine::Vec3 originalPos{};
  // The x of each is an end of the patrol stretch.
  engine::Vec3 leftbound{};
  engine::Vec3 rightbound{};
  // A camera sees it (always in obelisk mode).
  bool isVisible = false;
  // The health bar's fill; its parent is the bar holder.
  engine::Handle<engine::GameObject> hpBar;
  engine::Handle<engine::WorldText> nameDisplay;
  engine::Handle<engine::GameObject> targetFeet;
  // This enemy's own skill copies (an entry may be empty).
  std::vector<std::shared_ptr<eSkill>> enemySkill;
  engine::Handle<engine::SpriteRenderer> sprite;
  // The record it was set up from.
  enemyData enemyDa;
  engine::RoutineHandle atkI;
  // A capture net is at work on it.
  bool beingCaught = false;
  // The obelisk it attacks in obelisk mode.
  engine::Handle<engine::GameObject> obelisk;

  // ---- Set-up and life cycle ---------------------------------------------
  // Skills, stats, label and animations from the record; activates.
  void normalSetup(const enemyData& data);
  // The kind's attack and health ratios of the enemy table, over what the level gives.
  static void applyKindStrength(EnemyStats& stats, const enemyData& data);
  void setObeliskEnemy(const enemyData& data, obeliskController& stone, int drawOrder);
  // Turns a generic walking or flying template into this kind's obelisk
  // template, and deactivates it.
  void setUpObeliskSampleEnmey(const enemyData& data);
  void setAnimator(const enemyData& data);
  void SetStats(std::shared_ptr<Stats> s) override;
  StatsObject* getStats() override;
  EnemyStats* getEnemyStats();
  // Stops the body colliding with the platforms above its feet, one a frame.
  engine::Routine EnemyColliderSetup();
  virtual void reborn();
  // Whether the body's box collider is on again after a rebirth (flyers keep it off).
  virtual bool bodyColliderAfterRebirth() const { return true; }
  void setMode(enemyMode m);
  void setBeingCaught(bool caught);
  void setCatchResult(bool caught);
  void updateName(const std::string& colour) override;
  void updateEnergyBar() override;
  bool TakeHp(float hp, bool display, bool center) override;

  // ---- Combat ------------------------------------------------------------
  dmgResult takeDmgCombat(float dmg, StatsObject* attackerStats, engine::Vec3 force, const std::string& hitsfx,
                          const std::vector<buffElement>& buffElements, bool dodgeAble) override;
  void takeDmgSetTarget(engine::Transform* hitter) override;
  bool hitSomeOneFromController(parentController2D* victim, float dmg, engine::Vec3 force, const std::string& sfx,
                                const std::vector<buffElement>& buffElements, bool playHitEffect) override;
  bool hitSomeOneFromOtherSources(parentController2D* victim, float dmg, engine::Vec3 force, const std::string& sfx,
                                  const std::vector<buffElement>& buffElements, bool dodgeAble) override;
  float realDmgCalculate(float ratio) override;
  void hitEffect(engine::Vec3 at);
  // Fires the skills at the target.
  virtual void activateAtk(engine::Transform* t);
  void killedEnemy(StatsObject* enemyStats, bool fromTeam) override;
  void startDie() override;
  void endDiedFall() override;
  // The sound of the first skill, or none.
  std::string firstSkillSound() const;

  // ---- Targeting ---------------------------------------------------------
  engine::Transform* setTarget(engine::Transform* t) override;
  void setTargetNull();
  bool IsInvalidTarget(engine::Transform* t) override;
  engine::Transform* isTargetable(engine::Transform* t, int type) override;
  bool isTargetableControllerType(int a, int b) override;
  bool predicateCheckTarget(engine::Transform* t) override;
  bool checkValidEnemyChar(engine::Transform* t, int type) override;
  bool isInAtkRange() const;

  // ---- Movement and the monster states -----------------------------------
  void physicsStep() override;
  virtual void setInputX(float x);
  virtual void Flip();
  void checkFlip();
  void keepingBoundaries();
  void playAnim(const std::string& anim);
  void changeMonsterState(monsterState s);
  bool checkGround() const;
  // The x of the patrol bound ahead and its distance from the feet.
  float boundAhead() const;
  float distanceToBoundAhead() const;

  virtual void startmonsteratk();
  virtual void monsteratking();
  virtual void endmonsteratk();
  virtual void startpathfind();
  virtual void pathfinding();
  virtual void endpathfind();
  virtual void startwander();
  virtual void wandering();
  virtual void endwander();
  virtual void monsterIdling();

  // ---- Control states ----------------------------------------------------
  void startIdle() override;
  void doingIdle() override;
  void endIdle() override;
  void startAtk() override;
  void doingAtk() override;
  void endAtk() override;
  void startHurt() override;
  void doingHurt() override;
  void endHurt() override;
  void startDialog() override {}
  void doingDialog() override {}
  void endDialog() override {}

  // ---- Scene hooks -------------------------------------------------------
  void start() override;
  void update() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  void onTriggerEnter2D(engine::Collider2D& other) override;
  void becameVisible();
  void becameInvisible();
  // The player died: every waiting routine of this enemy stops.
  virtual void triggerPlayerDied();
  void playerReplaced();

 protected:
  // The start-up step, run once when first enabled.
  virtual void startUp();
  // After the player's death stopped every routine: a death under way goes on.
  virtual void resumeDeath();
  // The attack check started with the target at attack start.
  engine::Routine atkAnimCheck(engine::Handle<engine::GameObject> t);
  // Body, sprite and animator as the enemy's object carries them.
  void takeParts();
  engine::Transform* obeliskTransform() const;
  // Counts this physics step's contact with the victim; false when it was counted already.
  bool firstContactThisStep(parentController2D& victim);
  engine::BoxCollider2D* bodyBox() const;
  // The bar holder (child 4), or null.
  engine::GameObject* barHolder() const;
  void showBar(bool shown);
  bool obeliskMode() const { return eMode == enemyMode::obelisk; }

 private:
  void subscribePlayer(bool on);
  void watchVisibility(bool on);
  engine::Handle<engine::GameObject> diedWatcher_;
  // The body and the hurt box both feel a touching hurt box: one hit per
  // victim and physics step.
  long long physicsSteps_ = 0;
  long long lastContactStep_ = -1;
  engine::Handle<parentController2D> lastContactVictim_;
  engine::Handle<engine::SpriteRenderer> watched_;
  bool startedUp_ = false;
};

// The box that fits a picture's opaque part: offset from the body and half
// size, from the picture's bounds (centre, half size), its transparent
// borders (left, bottom, right, top, in pixels) and its pixels per unit.
struct enemyColliderFit {
  engine::Vec2 offset;
  engine::Vec2 half;
};
enemyColliderFit fitEnemyCollider(engine::Vec2 boundsCenter, engine::Vec2 extents, float left, float bottom,
                                  float right, float top, float pixelsPerUnit);
