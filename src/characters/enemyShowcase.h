#pragma once
// The monsters' part of the skills scene: monsters beside the training
// ground fire each kind of monster skill at the dummies (ground blasts, a
// laser, straight and homing shots), the caster throws the three beams (a
// lightning chain over the four dummies, an ice beam, a falling bolt), and
// an enemy page lists every kind of the enemy table with its figure, name,
// level and boss mark. Tab switches the lower half between the skills list
// and the enemy page.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/RichText.h"

class EnemyDatabase;
class eSkill;
class parentController2D;
namespace engine {
class Animator;
class Renderer;
class Scene;
struct Sprite;
}  // namespace engine
namespace skillShowcase {
class trainingGround;
}

namespace enemyShowcase {

// Monsters and beams, in turn.
class enemyRange : public engine::Component {
 public:
  static constexpr float kPause = 1.2f;

  struct shooter {
    engine::Handle<parentController2D> actor;
    engine::Animator* figure = nullptr;
    std::shared_ptr<eSkill> skill;
    int target = 0;  // which dummy
  };
  std::vector<shooter> shooters;
  skillShowcase::trainingGround* ground = nullptr;
  // What has been fired so far: the skills' class names and "chain", "ice", "bolt".
  std::set<std::string> fired;
  int rounds = 0;

  void start() override;

 private:
  engine::Routine fireInTurn();
  void fireBeams(int which);
};

// The enemy page: drawn over the skills list while shown.
class enemyCatalogue : public engine::Component {
 public:
  struct entry {
    std::string name, level, boss;
    bool isBoss = false;
    std::shared_ptr<const engine::Sprite> figure;
  };
  bool shown = false;
  engine::Handle<EnemyDatabase> database;

  void start() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;
  const std::vector<entry>& entries() const { return entries_; }

 private:
  void draw(engine::Renderer& r);
  std::vector<entry> entries_;
  std::string title_;
  // Each block keeps its layout until its text changes.
  engine::RichTextBlocks laidOut_;
  int pass_ = 0;
};

// Adds the monsters, the beams and the enemy page beside the training ground.
void build(engine::Scene& scene, skillShowcase::trainingGround& ground);

}  // namespace enemyShowcase
