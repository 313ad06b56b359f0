#pragma once
// A rune-stone the player defends in rounds. Here it holds the round to play
// next and the tower's level, works out what the next round brings (its
// enemy level, number of attackers and prize) for its talk, and knows
// whether a defence runs; the defence itself (the waves, the tower's fire,
// the result talks) is not in the game yet: starting one logs a line and
// changes nothing. The obelisk of the current map is the shared one.

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class taskv2;
class TaskNpcStart;
struct reward;
namespace engine {
class WorldText;
}

class obeliskController : public engine::Component {
 public:
  static constexpr const char* kSceneName = "OBELISK";
  static obeliskController* ishared;

  void awake() override;
  void start() override;
  void onDestroy() override;

  // The round to play next and the tower's level, from the player's record.
  void setObelisk(std::int32_t nextRound, std::int32_t level);
  // The name label (child 4): "Lv" and the tower's level in its colour,
  // then the "runestone" text of "UI".
  void updateName();

  // The round's enemy level: round × 2 + 5 (kept in `lv`).
  std::int32_t calculateLv();
  // The round's attackers: lv × 5 + 10, that is round × 10 + 35 (kept in
  // `enemyCount`); the level is worked out first.
  std::int32_t calculateAmount();
  // The prize of the round (also put on the win talk): gold enemyCount ×
  // the gold of one monster of level lv / 5, experience enemyCount × its
  // experience / 2, both rounded toward zero.
  ::reward calculateReward();
  // The player took the talk's offer: a defence round starts.
  void startObelisk();

  // The round to play next.
  std::int32_t round = 0;
  // The round's enemy level.
  std::int32_t lv = 5;
  // The tower's own level.
  std::int32_t towerLv = 1;
  // Attackers still to come in the round.
  std::int32_t enemyCount = 0;
  // A defence is running.
  bool active = false;
  // The talk: its second linked task is the rune-stone's obeliskTask.
  std::shared_ptr<taskv2> obeliskMission;
  // The talk after a won round; it carries the prize.
  std::shared_ptr<TaskNpcStart> win;
  engine::Handle<engine::WorldText> dialogBox;

 private:
  // Hands the tower to the obeliskTask of its talk.
  void linkTalk();
};
