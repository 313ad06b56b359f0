#pragma once
// A platform actors can jump up through and stand on. Every physics step it
// lets each actor it manages pass while the actor's feet are more than 0.3
// below its top (or while the actor flies), and holds it up otherwise. The list of
// actors is built at the end of each game year and again whenever a listed
// actor has gone; until the first list exists the platform holds everything.
// A platform marked `isGround` is solid ground and never lets anything pass.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine
class Controller2D;
class worldTimer;

class OneWayCollider2d : public engine::Component {
 public:
  // Feet this far below the platform pass through it.
  static constexpr float kPassDepth = -0.3f;

  engine::Collider2D* b2d = nullptr;
  bool isGround = false;
  std::vector<engine::Handle<Controller2D>> controlList;
  std::vector<engine::Handle<engine::GameObject>> feet;
  engine::SpritePtr currentSprite;
  float b2dyHalfsize = 0.0f;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void fixedUpdate() override;

  // Takes every active actor controller of the scene into the list.
  void EnterMapCalled();
  bool hasList() const { return listBuilt_; }

 private:
  engine::Routine subscribeWhenReady();
  void unsubscribe();

  engine::Handle<worldTimer> calendar_;
  bool listBuilt_ = false;
};
