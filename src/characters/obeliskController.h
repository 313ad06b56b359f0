#pragma once
// A rune-stone the player owns and defends in rounds. It is an actor of its
// own: it has health and a bar, takes the attackers' hits, fires its own
// skill at attackers in reach and falls. Accepting its talk starts a round:
// it picks twelve ordinary kinds and three bosses of the enemy table, fits
// the generic walking and flying templates to them and sends the wave at
// itself one attacker at a time from its spawn point, the last a boss. The
// round is won when the whole wave was sent and none is left, and lost when
// the stone falls; a win pays through the win talk and moves the player's
// round on, a loss plays the loss talk and keeps the round. The obelisk of
// the current map is the shared one.
//
// Layout: child 0 the feet, child 1 the hurt box (shown while the stone
// stands), child 4 the name label; the bar holder with its fill and the
// health number are the fields below. The round's routines (range check,
// spawning, camera visit, result check) are in obeliskRound.cpp.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "actors/parentController2D.h"
#include "engine/core/Event.h"
#include "model/enemyData.h"
#include "toolbox/Timer.h"

class obeliskStatsObject;
class obeliskSkill;
class taskv2;
class TaskNpcStart;
struct reward;
struct enemyData;
class EnemyControllerv3;
class PlayerControllerv4;
namespace engine {
class WorldText;
}

class obeliskController : public parentController2D {
 public:
  static constexpr const char* kSceneName = "OBELISK";
  static constexpr const char* kSampleParent = "OBELISKSampleParent";
  static constexpr const char* kEnemyParent = "ENEMY";
  static constexpr const char* kWalkClass = "WalkingEnemyController";
  static constexpr const char* kFlyClass = "FlyingEnemyController";
  // The wave's kinds: this many ordinary ones, then this many bosses.
  static constexpr int kOrdinaryKinds = 12;
  static constexpr int kBossKinds = 3;
  // At most this many attackers stand at once.
  static constexpr int kMaxAttackers = 60;
  // The firing box: its size at the stone, swept this far to the right. It
  // reaches 20 above the stone, over the band where flyers hover (they come
  // in 6 to 14 above the spawn point and stay at their reach above the stone).
  static constexpr float kRangeWidth = 30.0f;
  static constexpr float kRangeHeight = 40.0f;
  static constexpr float kRangeSweep = 15.0f;
  // The first attacker's draw order; each later one is drawn one higher.
  static constexpr int kFirstDrawOrder = 15;

  static obeliskController* ishared;

  // ---- Fields ------------------------------------------------------------
  engine::Handle<obeliskStatsObject> stats;
  std::shared_ptr<obeliskSkill> skill;
  // The controller classes of the generic walking and flying attackers.
  std::string walkPre = kWalkClass;
  std::string flyPre = kFlyClass;
  engine::Vec3 spawnPosition{};
  // The talk: its second linked task is the rune-stone's obeliskTask.
  std::shared_ptr<taskv2> obeliskMission;
  // The talk after a lost round.
  std::shared_ptr<taskv2> lost;
  // The talk after a won round; it carries the prize.
  std::shared_ptr<TaskNpcStart> win;
  engine::Handle<engine::WorldText> dialogBox;
  engine::Handle<engine::GameObject> cameraPreview;
  // The bar's fill (its parent is the bar holder) and the health number.
  engine::Handle<engine::GameObject> hpBar;
  engine::Handle<engine::WorldText> hptxt;
  std::unique_ptr<Timer> atkCoolDown;
  float obeliskCoolDown = 10.0f;
  // A round is running.
  bool active = false;
  // Attackers still to be sent in this round.
  std::int32_t enemyCount = 0;
  // The round to play next.
  std::int32_t round = 0;
  // The round's enemy level.
  std::int32_t lv = 5;
  // The stone's own level.
  std::int32_t towerLv = 1;
  engine::Event<> obeliskStarted;
  bool enemyInRange = false;
  int previousSeekType = 0;
  engine::Handle<engine::GameObject> enemyParent;
  engine::RoutineHandle spawner;

  // ---- Rounds ------------------------------------------------------------
  // The round to play next and the stone's level, from the player's record:
  // the stats are rebuilt (full health) and the label written.
  void setObelisk(std::int32_t nextRound, std::int32_t level);
  // The round's enemy level: round × 2 + 5 (kept in `lv`).
  std::int32_t calculateLv();
  // The round's attackers: lv × 5 + 10, that is round × 10 + 35 (kept in
  // `enemyCount`); the level is worked out first.
  std::int32_t calculateAmount();
  // The prize of the round (also put on the win talk): gold enemyCount ×
  // the gold of one monster of level lv / 5, experience enemyCount × its
  // experience / 2, both rounded toward zero.
  ::reward calculateReward();
  // The player took the talk's offer: a round starts.
  void startObelisk();
  // The round is over (won, lost or broken off): templates gone, the stone
  // idle and standing, the player's search, the formation and the NPCs back.
  void endObelisk();
  void setObeliskActive(bool on);
  void setIsDied(bool d) override;
  // The player died: every waiting routine of the stone stops, and the
  // round ends as lost without a talk.
  void playerdied();
  // The seconds between two attackers of a wave of n: 0 below 1 attacker.
  static float CalculateSpawnInterval(int n, float minDuration, float maxDuration, float baseWaveCount);

  // The kinds a wave draws from: up to twelve ordinary ones in use that walk
  // or fly, shuffled, then up to three such bosses, each copied for the
  // stone's use.
  static std::vector<enemyData> drawCandidates(const std::vector<enemyData>& table);
  // The kind index of the next attacker of a wave of `kinds` candidates
  // (`bosses` of them at the end), with `left` still to send; `boss` tells
  // whether it is booked as a boss and `level` is the level share it comes at.
  struct spawnChoice {
    int index = 0;
    bool bookedBoss = false;
    bool randomBoss = false;
  };
  static spawnChoice chooseKind(int kinds, int bosses, int left);
  // An attacker's level for the round's level: round(f × lv) in 0..maxLv.
  static int attackerLevel(float share, int roundLv);

  // ---- The actor ---------------------------------------------------------
  StatsObject* getStats() override;
  void updateName();
  void updateName(const std::string&) override { updateName(); }
  void updateEnergyBar() override;
  bool TakeHp(float hp, bool display, bool center) override;
  dmgResult takeDmgCombat(float dmg, StatsObject* attackerStats, engine::Vec3 force, const std::string& hitsfx,
                          const std::vector<buffElement>& buffElements, bool dodgeAble) override;
  engine::Transform* isTargetable(engine::Transform* t, int type) override;
  bool isTargetableControllerType(int a, int b) override;
  bool predicateCheckTarget(engine::Transform* t) override;

  void startDie() override;
  void startIdle() override;
  void doingIdle() override;
  void endIdle() override {}
  void startAtk() override;
  void doingAtk() override;
  void endAtk() override;
  void startHurt() override;
  void doingHurt() override;
  void endHurt() override;
  void startDialog() override;
  void doingDialog() override;
  void endDialog() override {}

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  // The attackers standing now and the templates of the round.
  int attackersLeft() const;
  int templateCount() const;

 private:
  // Hands the stone to the obeliskTask of its talk.
  void linkTalk();
  void subscribePlayer();
  void stopRound();
  // Destroys the round's templates under "OBELISKSampleParent".
  void dropTemplates();
  // Builds the templates of the candidates; false without a place for them.
  bool buildTemplates();
  // Sends the attacker of that kind, booked as a boss or not.
  EnemyControllerv3* sendAttacker(int index, bool bookedBoss, float share);
  void startTalk(const std::shared_ptr<taskv2>& talk);
  // Raises or lowers the screen's blocker, remembering that it is up.
  void block(bool on);

  engine::Routine rangeCheck();
  engine::Routine spawnRoutine();
  engine::Routine cameraTransit();
  engine::Routine resultCheck();
  engine::Routine lostRound();
  engine::Routine attackCheck();

  std::vector<enemyData> candidates_;
  std::vector<engine::Handle<engine::GameObject>> templates_;
  engine::RoutineHandle rangeRoutine_;
  engine::RoutineHandle resultRoutine_;
  engine::RoutineHandle cameraRoutine_;
  engine::RoutineHandle attackRoutine_;
  std::unique_ptr<Timer> hitTimer_;
  int drawOrder_ = kFirstDrawOrder;
  float interval_ = 1.0f;
  bool blocking_ = false;
  engine::Handle<PlayerControllerv4> player_;
};
