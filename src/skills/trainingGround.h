#pragma once
// The training ground above the skills list: a caster and four training
// dummies (actors of the hostile side with hurt boxes, health and damage
// digits) on a strip of ground. The caster fires, in turn, a pierce shot
// through the row, a sword dropped on a dummy, an explosion on one and a
// tribulation strike on another, then one active skill of each kind in turn
// (blasts, falling ice, a sword rain, a thunder prison, quakes, a pet's shot,
// a buff), and switches one toggled skill of each kind on and off again; a
// swordsman and a swordswoman at either
// end swing their melee chains at the dummies beside them and send their
// flying swords at the others; the dummies heal when low.

#include <memory>
#include <vector>

#include "actors/stillController.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class atk;
class StatsObject;
namespace engine {
class GameObject;
class Scene;
}

namespace skillShowcase {

class trainingSwordsman;

// An actor that only stands: hostile by the game's rule of sides, and any
// valid actor of a hostile side is its target.
class trainingDummy : public stillController {
 public:
  StatsObject* getStats() override;
  bool isTargetableControllerType(int a, int b) override;
  bool predicateCheckTarget(engine::Transform* t) override;
};

class trainingGround : public engine::Component {
 public:
  // World height of the ground's top; the camera shows the ground in the
  // upper part of the screen, above the list.
  static constexpr float kGroundTop = 0.0f;
  static constexpr float kPause = 1.6f;

  trainingDummy* caster = nullptr;
  std::vector<trainingDummy*> dummies;
  // A swordsman and a swordswoman practising their basic attacks.
  std::vector<trainingSwordsman*> swordsmen;
  // Casts so far, for whoever watches.
  int casts = 0;

  void start() override;
  void update() override;
  // The caster uses the active skill of this turn on a dummy of the turn;
  // the skill used, or none.
  atk* castActive(int turn);
  // The first level of one skill of every one-shot kind, from the skill list.
  const std::vector<std::shared_ptr<atk>>& actives() const { return actives_; }
  // The caster switches on the toggled skill of this turn (and, for one that
  // acts on swings or hits, swings or strikes a dummy once); the skill, or none.
  atk* switchOnSequence(int turn);
  // The toggled skills, one of every kind.
  const std::vector<std::shared_ptr<atk>>& sequences() const { return sequences_; }

 private:
  engine::Routine castInTurn();
  std::shared_ptr<atk> skill_;
  std::vector<std::shared_ptr<atk>> actives_;
  std::vector<std::shared_ptr<atk>> sequences_;
};

// Gives an object in the scene the parts of a dummy: the feet (child 0,
// 1.45 under it), the hurt box of its side (child 1), the head mark, the
// figure and its stats (all health, no defence, the attack given); `actor`
// is the dummy's own component on the object.
void dressDummy(engine::GameObject& object, trainingDummy& actor, int side, float atkValue);
// A dummy's full health.
float dummyHp();

// Builds the ground, the camera, the pools and the actors into the scene.
trainingGround* buildTrainingGround(engine::Scene& scene);

}  // namespace skillShowcase
