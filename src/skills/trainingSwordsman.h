#pragma once
// The two cultivators of the training ground: each swings the melee chain of
// its gender at the dummy in front of it, then raises its flying swords,
// sends them at a dummy further off and, once they are home, puts them away
// again. They stand where they are; the keyboard does not steer them.

#include <string>

#include "actors/CharacterControllerv1.h"
#include "engine/core/Routine.h"

namespace engine {
class Scene;
}
class ItemDatabase;

namespace skillShowcase {

class trainingSwordsman : public CharacterControllerv1 {
 public:
  // The dummy the chain strikes and the one the swords fly at.
  engine::Handle<parentController2D> meleeTarget;
  engine::Handle<parentController2D> swordTarget;
  // Chains swung and volleys sent so far, for whoever watches.
  int chains = 0;
  int volleys = 0;

  void start() override;

 private:
  engine::Routine practise();
  // Turns about when the other is behind.
  void face(const parentController2D& other);
};

// A swordsman standing with its feet at x on the ground's top, holding the
// first and second levels of the two basic attacks of the skill database
// and the weapon of that level band.
trainingSwordsman* buildSwordsman(engine::Scene& scene, const ItemDatabase& items, const std::string& name, float x,
                                  bool male, int weaponLevel);

}  // namespace skillShowcase
