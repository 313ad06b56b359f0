#pragma once
// The bosses: a walking boss talks in a bubble over its head (idle lines
// while it patrols, fight lines while it attacks, one line every 10 s, the
// first 13 s after its set-up), fires its skills in turn, and when it falls
// says its death line for 20 s and rises again at its post with full health
// (no loot, no rebirth queue). A standing boss also turns every 5 s and
// never patrols. Lines are keys of the table "boss".
//
// The bubble is child 5 of the boss's object; its child 0 holds the text.

#include <string>
#include <vector>

#include "characters/WalkingEnemyController.h"

namespace engine {
class WorldText;
}

class bosswalkEnemy : public WalkingEnemyController {
 public:
  static constexpr float kBossRange = 20.0f;
  static constexpr float kChatterDelay = 5.0f;
  static constexpr int kFirstLineTicks = 80;
  static constexpr int kLineEveryTicks = 100;
  static constexpr float kTick = 0.1f;
  static constexpr float kLineSeconds = 3.0f;
  static constexpr float kDeathLineSeconds = 20.0f;
  static constexpr const char* kLineTable = "boss";

  std::vector<std::string> idleComment;
  std::vector<std::string> fightComment;
  std::string diedComment;
  engine::RoutineHandle dialogCo;
  engine::RoutineHandle bossDialogCo;
  engine::Handle<engine::WorldText> comment;
  int atkTurn = 0;

  void SetStats(std::shared_ptr<Stats> s) override;
  void startDie() override;
  void startAtk() override;
  void activateAtk(engine::Transform* t) override;
  // Shows the line of the table for the seconds, then runs the action.
  void setNonCanvasDialog(const std::string& key, const std::string& table, float seconds,
                          std::function<void()> action);
  // The line shown now, or empty.
  std::string shownLine() const;

 protected:
  void startUp() override;
  // Its death line again, with the rebirth at its end.
  void resumeDeath() override;
  // The skill of this turn: the next entry that is not empty.
  eSkill* turnSkill();

 private:
  engine::Routine waitThenChatter(int run);
  engine::Routine bossDialog(int run);
  // Each set-up and each death starts a new run: an older chatter ends.
  int chatterRun_ = 0;
  engine::Routine showLine(std::string key, std::string table, float seconds, std::function<void()> action);
  engine::GameObject* bubble() const;
};

class bossstandingEnemy : public bosswalkEnemy {
 public:
  static constexpr float kTurnEvery = 5.0f;
  static constexpr float kStandingCoolDown = 3.0f;

  engine::RoutineHandle flipCor;

  void wandering() override;
  void doingMove() override;
  void startDie() override;

 protected:
  void startUp() override;

 private:
  engine::Routine turnAbout();
};
