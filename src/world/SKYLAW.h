#pragma once
// The tribulation: the test of lightning a character goes through when it
// breaks through to the next realm. One component on the central game object
// runs a test per character breaking through: the sky turns to locked rain,
// nine strokes fall on the character 4 s apart, each harder than the last and
// all harder in a higher realm; a character still alive after the ninth sees
// the sky clear and, 8 s of success effects later, its success step runs. A
// character killed by a stroke fails: no further stroke, no success.
//
// Timeline of a survived test: strokes at 4, 8, ..., 36 s, sun at 37 s, the
// success decoration at 38 s, sound and level-up at 43 s, success at 45 s.

#include <array>
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class CharacterControllerv1;
class CharacterStats;

class SKYLAW : public engine::Component {
 public:
  static constexpr int kStrikes = 9;
  static constexpr float kStrikeInterval = 4.0f;
  // The stroke damage of each realm (realm index = (level + 1) / 10 - 1).
  static constexpr std::array<float, 14> kRealmDamage = {600,    1600,   2800,   7500,   25000,  35000,  65000,
                                                         140000, 300000, 450000, 650000, 800000, 950000, 1200000};
  // How much harder each stroke is than the first.
  static constexpr std::array<float, kStrikes> kStrikeRatio = {1.0f, 1.1f, 1.2f, 1.3f, 1.5f, 1.8f, 2.1f, 2.3f, 2.5f};

  // The realm index of a level, held within the table.
  static int realmIndex(std::int32_t level);
  // 0.2 below an innate sum of 1, else min(sum, 15) / 5; the sum is the
  // innate traits' ranks plus the innate value.
  static float innateFactor(const CharacterStats& stats);
  // The damage of stroke `strike` (0 to 8) on the character.
  static float strikeDamage(const CharacterStats& stats, int strike);

  // Starts a test of the character standing at `feet`; `afterSuccess` runs
  // when it is survived. Several tests may run at once. The handle tells
  // whether the test still runs.
  engine::RoutineHandle RegisterForThunders(CharacterControllerv1* character, engine::Transform* feet,
                           std::function<void()> afterSuccess);

  void awake() override;
  void onDestroy() override;

 private:
  engine::Routine breakthrough(engine::Handle<CharacterControllerv1> character, engine::Handle<engine::GameObject> feet,
                               std::function<void()> afterSuccess);
};
