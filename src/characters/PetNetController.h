#pragma once
// A thrown pet net: a small scene object made from the stored template
// "Extension1/PET/petnet" that starts at the thrower, shows the net item's
// picture, flies at the enemy every physics step, holds it for a second and
// rolls the catch. It is destroyed after the roll, or as soon as its target
// is no longer a valid one (no roll then).

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class CharacterControllerv1;
class EnemyControllerv3;
class PetNet;
namespace engine {
class GameObject;
}

class PetNetController : public engine::Component {
 public:
  static constexpr const char* kTemplate = "Extension1/PET/petnet";
  // The net is drawn over every actor.
  static constexpr int kSortOrder = 1000;
  // Flight speed, in units a second.
  static constexpr float kFlightSpeed = 30.0f;
  // The net has arrived within this distance on both axes.
  static constexpr float kArrival = 0.5f;
  // How long the net holds the enemy before the roll, in seconds.
  static constexpr float kHoldSeconds = 1.0f;
  // Rolls are whole numbers 0 to kMaxRoll, each equally likely.
  static constexpr int kMaxRoll = 100;

  engine::Handle<CharacterControllerv1> thrower;
  engine::Handle<EnemyControllerv3> enemy;
  // The enemy's object, which the net flies at.
  engine::Handle<engine::GameObject> target;
  std::shared_ptr<PetNet> net;
  // The net has arrived or given up: it flies no more.
  bool found = false;
  // Declared speed of the template; the flight uses kFlightSpeed.
  float spd = kFlightSpeed;
  // Draws the roll; unset, a random whole number 0 ... 100.
  std::function<int()> roll;

  // Places the net at the thrower with the net's picture, remembers the
  // throw and shows the net.
  void setTarget(CharacterControllerv1& owner, EnemyControllerv3& e, std::shared_ptr<PetNet> n);

  // The chance in percent: the net's rate, plus its interval times the
  // health the enemy has lost (rounded up), less one point per level the
  // thrower stands below the enemy.
  static float catchChance(float catchRate, float maxInterval, float enemyHpRatio, int throwerLv, int enemyLv);
  // A roll below the chance catches.
  static bool isCaught(float chance, int roll) { return chance > static_cast<float>(roll); }

  void fixedUpdate() override;
  // Holds the enemy, waits, rolls: a catch becomes the thrower's pet and
  // leaves the map; a miss ("catchfailed") frees the enemy. Then the net goes.
  engine::Routine catching();

  // Registers the net's template (once).
  static void registerTemplate();
};
