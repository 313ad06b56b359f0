#pragma once
// A thrown pet net: a small scene object made from the stored template
// "Extension1/PET/petnet" that starts at the thrower, shows the net item's
// picture and holds what the catch needs (the net, the thrower, the enemy).

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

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

  engine::Handle<CharacterControllerv1> thrower;
  engine::Handle<EnemyControllerv3> enemy;
  // The enemy's object, which the net flies at.
  engine::Handle<engine::GameObject> target;
  std::shared_ptr<PetNet> net;
  // The net has reached the enemy.
  bool found = false;

  // Places the net at the thrower with the net's picture, remembers the
  // throw and shows the net.
  void setTarget(CharacterControllerv1& owner, EnemyControllerv3& e, std::shared_ptr<PetNet> n);

  // Registers the net's template (once).
  static void registerTemplate();
};
