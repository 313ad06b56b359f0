#pragma once
// Training dummies: a quiet one that only takes blows, and a sparring one
// that strikes back at a player standing close. Both are hostile targets,
// give a little experience for every blow they take and stand again when
// worn down. The training court (map 1, next to Willow Town) has monsters of
// its own now; entering it teaches the flying swords and four first skills.

#include <cstdint>
#include <vector>

#include "engine/core/Routine.h"
#include "skills/trainingGround.h"

namespace engine {
class Scene;
}
class PlayerControllerv4;

class trainingCourtDummy : public skillShowcase::trainingDummy {
 public:
  // The court is map 1; the dummies stand this far ahead of where the
  // player arrives (to its right, or to its left near the court's right end).
  static constexpr int kCourtMap = 1;
  static constexpr float kQuietOffset = 7.0f;
  static constexpr float kSparringOffset = 9.5f;
  // A sparring dummy strikes a player this close (feet to feet) every kStrikeSeconds
  // for this share of the player's health.
  static constexpr float kStrikeReach = 2.6f;
  static constexpr float kStrikeSeconds = 1.6f;
  static constexpr float kStrikeShare = 0.12f;
  // The skills the court teaches, for the slots Q, E, R and T: Flame Seal,
  // Thunder Palm, Ice Petal and Healing Breath.
  static constexpr int kCourtSkills[] = {1, 2, 4, 26};
  // And the toggled skills G swaps in for them: Sword Qi, Flame Aura, Ice
  // Lines and the Giant Form.
  static constexpr int kCourtToggledSkills[] = {32, 33, 29, 28};

  bool strikesBack = false;
  // Strikes dealt so far.
  int strikes = 0;

  void start() override;
  void update() override;
  // The blow lands on the dummy; its attacker learns from it.
  dmgResult takeDmgCombat(float dmg, StatsObject* attackerStats, engine::Vec3 force, const std::string& hitsfx,
                          const std::vector<buffElement>& buffElements, bool dodgeAble) override;
  // One strike at the player when in reach; whether it struck.
  bool strikeAtPlayer();

  // The experience one blow teaches a cultivator of that level.
  static std::int64_t expPerBlow(int attackerLevel);
  // Puts the two dummies into the scene, standing on its ground ahead of `arrival`.
  static std::vector<trainingCourtDummy*> placeAll(engine::Scene& scene, engine::Vec3 arrival);
  // One dummy with its feet at the point.
  static trainingCourtDummy* build(engine::Scene& scene, const std::string& name, engine::Vec3 feetAt, bool sparring);

 private:
  engine::Routine sparring();
};
