#pragma once
// A dropped item lying in the world, handed out by objectPool: tossed up and
// sideways from where something fell, it comes down under its own gravity
// onto the ground layers, shows a beam of light in its rank's colour and
// waits for a picker. The player takes it by touching it; an NPC or a pet
// through the hurt box or pick-up box the NPC manager knows. Unclaimed loot
// goes back to the pool after 1 s plus its rank's wait (kPlainWait for rank
// -1, (rank + 1) × kRankWait otherwise), and with the map it lay in.
//
// Its template (kTemplate): a sprite, a beam line in the item's own space and
// a trigger circle on the layer "DroppedItem", on a kinematic body.

#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "toolbox/PoolableObject.h"

class BrainController;
class Things;
namespace engine {
class Collider2D;
class GameObject;
class LineRenderer;
class SpriteRenderer;
}  // namespace engine

class DropItem : public PoolableObject {
 public:
  static constexpr const char* kTemplate = "POOL/DropItem";
  // Falling speed gained per second.
  static constexpr float kFallAcceleration = 50.0f;
  static constexpr float kCastRadius = 0.1f;
  static constexpr float kRestHeight = 0.1f;
  // Layers 8, 16 and 20: the ground, wooden platforms and bridges.
  static constexpr std::uint32_t kGroundLayers = 1114368u;
  static constexpr float kFirstWait = 1.0f;
  static constexpr float kPlainWait = 20.0f;
  static constexpr float kRankWait = 120.0f;
  static constexpr int kPickupOrder = 1000;

  DropItem();
  ~DropItem() override;

  // The item it carries; none while it lies in the pool.
  std::shared_ptr<Things> item;
  engine::SpriteRenderer* sprite = nullptr;
  engine::LineRenderer* line = nullptr;
  // Taken already: further contacts do nothing.
  bool picked = false;
  engine::Vec3 velocity{};
  bool isFalling = false;
  std::uint32_t groundLayer = kGroundLayers;
  float horizontalSpeed = 0.0f;

  // Throws the item into the world from `position`, toward `direction`
  // (+1 right, -1 left).
  void initDropItem(engine::Vec3 position, float direction, std::shared_ptr<Things> dropped);
  std::shared_ptr<Things> getItem() const { return item; }
  // The picker takes it when it accepts it; then it shows "pickup" and goes
  // back to the pool. False when it was taken before or refused.
  bool pickedUp(BrainController* picker);
  void setDisable();

  // Seconds an item of that rank lies before it goes, counted from the drop.
  static float lifetimeOf(int rank);
  // The beam's height and start width for a rank.
  static float beamHeightOf(int rank);
  static float beamWidthOf(int rank);

  // The drop template's object (for the pool's template registry).
  static engine::GameObject* buildTemplate(engine::GameObject* parent);

  void awake() override;
  void update() override;
  void onEnable() override;
  void onDisable() override;
  void onTriggerEnter2D(engine::Collider2D& other) override;

 private:
  void fall(float dt);
  void showBeam(int rank);
  void mapChanging();
  engine::Routine expire(float seconds);
};
