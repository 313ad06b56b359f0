#pragma once
// The tribulation: a character breaking through to the next realm is tested
// with lightning. On the central object of the first scene. A test turns the
// sky to rain and holds it there (a lock on the weather), lets nine strikes
// fall on the character 4 s apart (the damage grows with its realm, its
// innate gifts and each strike), then clears the sky; if the character still
// lives, it shows and sounds the success and, 45 s after the call, runs the
// character's success step.
//
//   at 4, 8, ..., 36 s  the strikes, each about the feet (x +- 1)
//   37 s                sun, the hold given back
//   38 s                "breakthroughsucess" over the feet
//   43 s                the sound "breakthrough" and "LevelUp"
//   45 s                the success step
//
// A character that dies (or is gone) ends the strikes at once; the sky
// clears 1 s later and nothing more happens. A map change abandons every
// running test: no more strikes, no success, and each test's hold on the
// weather is given back, so the next map picks its own sky. Tests may
// overlap (one per character); each holds the rain on its own, so the sky
// clears only once none holds it. A character that leaves its breakthrough
// early gives back its test's hold (`releaseRain`) and takes it again when it
// comes back while the strikes still fall (`holdRain`).

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class CharacterControllerv1;
class CharacterStats;
class Stats;

class SKYLAW : public engine::Component {
 public:
  static constexpr int kStrikes = 9;
  static constexpr float kStrikeInterval = 4.0f;
  // The stroke damage of each realm (realm index = (level + 1) / 10 - 1).
  static constexpr std::array<float, 14> kRealmDamage = {600,    1600,   2800,   7500,   25000,  35000,  65000,
                                                         140000, 300000, 450000, 650000, 800000, 950000, 1200000};
  // How much harder each stroke is than the first.
  static constexpr std::array<float, kStrikes> kStrikeRatio = {1.0f, 1.1f, 1.2f, 1.3f, 1.5f, 1.8f, 2.1f, 2.3f, 2.5f};
  static constexpr const char* kStrikeSound = "loikiepatk";
  static constexpr const char* kSuccessSound = "breakthrough";
  static constexpr const char* kSuccessEffect = "breakthroughsucess";
  static constexpr const char* kLevelUpEffect = "LevelUp";
  static constexpr int kEffectOrder = 1000;

  // (level + 1) / 10 - 1, held within the table for any level.
  static int realmIndex(std::int32_t level);
  // The innate sum s: the `rank` of each innate trait plus the innate value.
  static int innateSum(const Stats& stats);
  // 0.2 below s = 1, else min(s, 15) / 5.
  static float innateFactor(int innateSum);
  static float innateFactor(const CharacterStats& stats);
  // The damage of strike `strike` (0 to 8).
  static float strikeDamage(std::int32_t level, float factor, int strike);
  static float strikeDamage(const CharacterStats& stats, int strike);

  // Starts a test of the character standing at `feet`; `afterSuccess` runs
  // when it is survived. The handle tells whether the test still runs.
  engine::RoutineHandle RegisterForThunders(CharacterControllerv1* character, engine::Transform* feet,
                                            std::function<void()> afterSuccess);
  // The character's running test gives back / takes again its hold on the rain.
  void releaseRain(const CharacterControllerv1* character);
  void holdRain(const CharacterControllerv1* character);
  // Abandons every running test.
  void startMapChange();

  // Tests now running, and how many of them hold the rain.
  int runningTests() const { return static_cast<int>(tests_.size()); }
  int heldLocks() const;

  void awake() override;
  void start() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  struct Test {
    int id = 0;
    engine::Handle<CharacterControllerv1> who;
    bool holdsRain = false;
  };

  engine::Routine subscribeWhenReady();
  engine::Routine breakthrough(int id, engine::Handle<CharacterControllerv1> character,
                               engine::Handle<engine::GameObject> feet, std::function<void()> afterSuccess);
  void strike(CharacterControllerv1& character, engine::Vec3 feetAt, float damage, int count);
  Test* testOf(int id);
  Test* testOf(const CharacterControllerv1* character);
  void endTest(int id);
  void hold(Test& test);
  // With `clearSky` the sky turns to sun once no test holds it.
  void release(Test& test, bool clearSky);
  void abandonAll();

  std::vector<Test> tests_;
  int nextId_ = 1;
};
