/*
 * Tosses a pooled drop into the world, lets it fall onto the ground and takes it back once it is
 * claimed or its time is up. initDropItem resets the reused object, sets picture, beam and speed
 * and starts the expire routine; update then calls fall until the drop lands. A trigger contact
 * looks for a picker and goes through pickedUp. Pick-up, expiry and a map change all end in
 * setDisable, which empties the drop and hands it back.
 */
#include "world/DropItem.h"

#include <cmath>

#include "actors/BrainController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/everythingDatabase.h"
#include "model/Equipment.h"
#include "model/Things.h"
#include "model/thingIdentity.h"
#include "npc/NpcManager.h"
#include "skills/decoration.h"
#include "toolbox/StaticToolFormat.h"
#include "game/objectPool.h"
#include "world/MapManager.h"

namespace {

constexpr float kTossSideMin = 1.0f;
constexpr float kTossSideMax = 3.0f;
constexpr float kTossUpMin = 8.0f;
constexpr float kTossUpMax = 15.0f;
constexpr float kTemplateScale = 2.0f;
constexpr float kBeamAlpha = 0.6f;
constexpr float kTriggerRadius = 0.5f;
constexpr int kSpriteOrder = 300;
constexpr int kBeamOrder = 299;

// Both the thing's class and its identity must say weapon; a missing identity counts as none, and
// the drop gets the ordinary scale.
bool isWeapon(const Things& thing) {
  if (!dynamic_cast<const Equipment*>(&thing)) return false;
  const auto* identity = dynamic_cast<const equipmentIdentity*>(thing.getIdentity());
  return identity && identity->iType() == equipmentType::Weapon;
}

}  // namespace

DropItem::DropItem() = default;
DropItem::~DropItem() = default;

// Rank -1 gives 1 + 20 = 21 s, rank 0 gives 1 + 1 × 120 = 121 s and rank 2 gives 1 + 3 × 120 = 361
// s.
float DropItem::lifetimeOf(int rank) {
  return kFirstWait + (rank == -1 ? kPlainWait : static_cast<float>(rank + 1) * kRankWait);
}

// Grows faster than the rank: rank 0 gives 5, rank 1 gives 10 and rank 4 gives (8 + 1) × 5 = 45. A
// negative rank has no real power here, so showBeam turns -1 away first.
float DropItem::beamHeightOf(int rank) {
  return (std::pow(static_cast<float>(rank), 1.5f) + 1.0f) * 5.0f;
}

float DropItem::beamWidthOf(int rank) {
  return (std::pow(static_cast<float>(rank), 1.1f) + 1.0f) * 0.4f;
}

engine::GameObject* DropItem::buildTemplate(engine::GameObject* parent) {
  engine::GameObject* object = engine::GameObject::create("DropItem", parent);
  object->layer = engine::LayerMask::nameToLayerOrDefault("DroppedItem");
  object->transform().setLocalScale({kTemplateScale, kTemplateScale, 1.0f});
  auto* body = object->add<engine::Rigidbody2D>();
  body->setBodyType(engine::RigidbodyType2D::kinematicBody);
  auto* reach = object->add<engine::CircleCollider2D>();
  // The radius is in the object's own space: 0.5 / 2 = 0.25, which the template's scale of 2
  // brings back to 0.5.
  reach->setRadius(kTriggerRadius / kTemplateScale);
  reach->setTrigger(true);
  auto* picture = object->add<engine::SpriteRenderer>();
  picture->sortingOrder = kSpriteOrder;
  auto* beam = object->add<engine::LineRenderer>();
  beam->useWorldSpace = false;
  beam->sortingOrder = kBeamOrder;
  beam->endWidth = 0.0f;
  beam->setEnabled(false);
  DropItem* drop = object->add<DropItem>();
  drop->sprite = picture;
  drop->line = beam;
  return object;
}

void DropItem::awake() {
  if (!sprite) sprite = gameObject().get<engine::SpriteRenderer>();
  if (!line) line = gameObject().get<engine::LineRenderer>();
}

void DropItem::initDropItem(engine::Vec3 position, float direction, std::shared_ptr<Things> dropped) {
  // The object is reused, so an expire routine left from its last drop must stop, or it would send
  // the new item away early.
  stopAllRoutines();
  picked = false;
  isFalling = true;
  item = std::move(dropped);
  transform().setPosition(position);
  if (sprite) sprite->sprite = item ? item->getSprite() : nullptr;
  showBeam(item ? item->rank : -1);
  gameObject().setActive(true);
  const float side = direction < 0.0f ? -1.0f : 1.0f;
  const float height = transform().localScale().y;
  transform().setLocalScale(item && isWeapon(*item) ? engine::Vec3{side, 1.0f, 0.0f}
                                                     : engine::Vec3{2.0f * side, height, 0.0f});
  engine::Random& random = engine::Random::shared();
  horizontalSpeed = random.range(kTossSideMin, kTossSideMax) * side;
  velocity = {horizontalSpeed, random.range(kTossUpMin, kTossUpMax), 0.0f};
  startRoutine(expire(lifetimeOf(item ? item->rank : -1)), "expire");
}

void DropItem::showBeam(int rank) {
  if (!line) return;
  if (rank == -1) {
    line->setEnabled(false);
    return;
  }
  engine::Color colour = StaticTool::getRankColor(rank);
  colour.a = kBeamAlpha;
  line->startColor = colour;
  line->endColor = colour;
  line->setPositions({{0.0f, 0.0f, 1.0f}, {0.0f, beamHeightOf(rank), 1.0f}});
  line->startWidth = beamWidthOf(rank);
  line->setEnabled(true);
}

engine::Routine DropItem::expire(float seconds) {
  co_await engine::seconds(seconds);
  setDisable();
}

void DropItem::update() {
  if (isFalling) fall(engine::Time::deltaTime());
}

void DropItem::fall(float dt) {
  // Speed changes before the move, and the cast reaches this frame's fall plus 0.01, so a fast
  // drop does not skip thin ground. With dt 0.02 and a speed of -9, the new speed is -10 and the
  // reach 0.21.
  velocity.y -= kFallAcceleration * dt;
  const engine::Vec3 at = transform().position();
  const float reach = std::abs(velocity.y * dt) + 0.01f;
  const engine::RaycastHit2D hit =
      engine::Physics2D::circleCast({at.x, at.y}, kCastRadius, {0.0f, -1.0f}, reach, groundLayer);
  // A hit counts only on the way down, so a drop tossed from below a platform can rise through it
  // and land on top.
  if (hit && velocity.y <= 0.0f) {
    transform().setPosition({at.x + velocity.x * dt, hit.point.y + kRestHeight, at.z + velocity.z * dt});
    isFalling = false;
    velocity = {};
    return;
  }
  transform().setPosition(at + velocity * dt);
}

bool DropItem::pickedUp(BrainController* picker) {
  // The picker is asked while the item is still set, since setDisable clears it; a refusal leaves
  // the drop lying for another contact.
  if (picked || !picker || !picker->pickUpItem(this)) return false;
  picked = true;
  if (objectPool* pools = objectPool::sharedI)
    if (decoration* glow = pools->getDecorationInPool())
      glow->decorationas("pickup", transform().position(), 1.0f, kPickupOrder);
  setDisable();
  return true;
}

void DropItem::onTriggerEnter2D(engine::Collider2D& other) {
  if (picked) return;
  const int layer = other.layer();
  if (layer == engine::LayerMask::nameToLayer("Player")) {
    if (auto* picker = other.gameObject().getInParent<BrainController>()) pickedUp(picker);
    return;
  }
  if (layer != engine::LayerMask::nameToLayer("AHurtBox") && layer != engine::LayerMask::nameToLayer("PetPickup"))
    return;
  NpcManager* manager = NpcManager::current();
  // The box's direct parent is the key for the manager's lookup; a box without a parent is passed
  // over.
  const engine::Transform* owner = other.gameObject().transform().parent();
  if (!manager || !owner) return;
  if (auto* picker = dynamic_cast<BrainController*>(manager->controllerOf(owner))) pickedUp(picker);
}

// Loot left lying stays with the map it fell in.
void DropItem::onEnable() {
  if (everythingDatabase* central = everythingDatabase::i)
    if (MapManager* maps = central->map.get()) maps->startMapChange.subscribe(this, &DropItem::mapChanging);
}

void DropItem::onDisable() {
  if (everythingDatabase* central = everythingDatabase::i)
    if (MapManager* maps = central->map.get()) maps->startMapChange.unsubscribe(this, &DropItem::mapChanging);
}

void DropItem::mapChanging() { setDisable(); }

// A free drop holds no item, so nothing outlives its pick-up through the pool.
void DropItem::setDisable() {
  isFalling = false;
  item.reset();
  // Several endings can reach the same drop; this check keeps it from being returned twice.
  if (!isInPool()) setAvailable();
}
