/*
 * Builds one pool for each kind of short-lived object when the component wakes, hands objects out
 * through the getters and takes them back in setAvailable, sorted by PoolType. Before awake has
 * run the pools are null: the getters then return null and setAvailable does nothing. Damage
 * digits and sword hits pass a check of the player's settings before an object is taken, and
 * digits are also placed so that they don't cover each other. The instance registers itself in
 * sharedI and sceneWide on waking and withdraws on destruction.
 */
#include "game/objectPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/WorldText.h"
#include "panels/dmgPopUp.h"
#include "skills/decoration.h"
#include "skills/lineProjectile.h"
#include "skills/projectile.h"
#include "game/PoolSettings.h"
#include "toolbox/SwordHit.h"
#include "toolbox/auSObject.h"
#include "world/DropItem.h"

objectPool* objectPool::sharedI = nullptr;

objectPool::objectPool() = default;
objectPool::~objectPool() = default;

// The instance that woke last is the one registered, since both pointers are overwritten without a
// test.
void objectPool::awake() {
  sharedI = this;
  sceneWide = this;
  // Children by index: the parent node of each pool.
  engine::GameObject* pro2Parent = poolParent(0);
  // The indices follow the order of the nodes in the scene, not the order in which the pools are
  // built below: projectiles use child 0 and digits child 1, though the digit pool is built first.
  engine::GameObject* dpParent = poolParent(1);
  engine::GameObject* dropParent = poolParent(2);
  engine::GameObject* lineParent = poolParent(3);
  engine::GameObject* onlyParent = poolParent(4);
  engine::GameObject* decoParent = poolParent(5);
  engine::GameObject* auParent = poolParent(6);
  engine::GameObject* fireParent = poolParent(7);
  engine::GameObject* shineParent = poolParent(8);
  engine::GameObject* iceParent = poolParent(9);
  engine::GameObject* diamondParent = poolParent(10);

  // Digits, drops and sounds get a pool with an upper limit, the other kinds one without. The
  // PoolType given to each pool has to agree with its case in setAvailable, which picks the pool
  // by that value alone.
  dpPool = std::make_unique<AmountRestrictedPool<dmgPopUp>>(diObjectToPool, dpParent, PoolType::dmgPop, kDigitLimit);
  pro2Pool = std::make_unique<Pool<projectilev2>>(projectileObject, pro2Parent, PoolType::pro2);
  dropPool = std::make_unique<AmountRestrictedPool<DropItem>>(dropItem, dropParent, PoolType::drop, kDropLimit);
  linePool = std::make_unique<Pool<lineProjectile>>(lineObject, lineParent, PoolType::line);
  onlySpritePool = std::make_unique<Pool<onlySpriteProjectile>>(onlySpriteObject, onlyParent, PoolType::only);
  decoPool = std::make_unique<Pool<decoration>>(decorationObject, decoParent, PoolType::deco);
  auPool = std::make_unique<AmountRestrictedPool<::auSObject>>(auSObject, auParent, PoolType::aus, kSoundLimit);
  firePool = std::make_unique<Pool<SwordHitFire>>(fireObject, fireParent, PoolType::swordhitfire);
  shinePool = std::make_unique<Pool<SwordHitShine>>(shineObject, shineParent, PoolType::swordhitshine);
  icePool = std::make_unique<Pool<SwordHitIce>>(iceObject, iceParent, PoolType::swordhitice);
  diamondPool = std::make_unique<Pool<SwordHitDiamond>>(diamondObject, diamondParent, PoolType::swordhitdiamond);
}

void objectPool::onDestroy() {
  // Each pointer is cleared only if it still names this object, so destroying an older instance
  // doesn't unregister a newer one that has taken over.
  if (sharedI == this) sharedI = nullptr;
  if (sceneWide == this) sceneWide = nullptr;
}

// Finds the node by position, and fills up the missing ones if the scene has too few.
engine::GameObject* objectPool::poolParent(int childIndex) {
  engine::GameObject& self = gameObject();
  if (childIndex < self.childCount()) return self.child(childIndex);
  // A scene without the node: make it, so the pool still has a home.
  engine::Log::error("objectPool \"" + self.name + "\" has no child " + std::to_string(childIndex) +
                     " for a pool; making one");
  engine::GameObject* made = nullptr;
  // Nodes are added until the index exists, so the positions of later pools stay right. With 3
  // children and index 5 it makes pool3, pool4 and pool5 and returns the last. The early return
  // above ensures at least one pass, so made is set.
  while (self.childCount() <= childIndex)
    made = engine::GameObject::create("pool" + std::to_string(self.childCount()), &self);
  return made;
}

// A pool that was never built is skipped, and the object is then left as it is.
void objectPool::setAvailable(PoolableObject* p, PoolType ptype) {
  switch (ptype) {
    case PoolType::dmgPop: if (dpPool) dpPool->setAvailable(p, false); break;
    case PoolType::drop: if (dropPool) dropPool->setAvailable(p, false); break;
    case PoolType::line: if (linePool) linePool->setAvailable(p, false); break;
    case PoolType::only: if (onlySpritePool) onlySpritePool->setAvailable(p, false); break;
    case PoolType::deco: if (decoPool) decoPool->setAvailable(p, false); break;
    case PoolType::pro2: if (pro2Pool) pro2Pool->setAvailable(p, false); break;
    case PoolType::aus: if (auPool) auPool->setAvailable(p, false); break;
    case PoolType::swordhitfire: if (firePool) firePool->setAvailable(p, false); break;
    case PoolType::swordhitshine: if (shinePool) shinePool->setAvailable(p, false); break;
    case PoolType::swordhitice: if (icePool) icePool->setAvailable(p, false); break;
    case PoolType::swordhitdiamond: if (diamondPool) diamondPool->setAvailable(p, false); break;
    case PoolType::uiline: break;  // the on-screen line pool takes these
  }
}

::auSObject* objectPool::getAuSInPool() { return auPool ? auPool->getPoolObject() : nullptr; }
// The result can be null, before awake or when the pool has nothing to give, so callers test it as
// playFollowing does.
lineProjectile* objectPool::getLineObInPool() { return linePool ? linePool->getPoolObject() : nullptr; }
onlySpriteProjectile* objectPool::getOnlySpriteObInPool() {
  return onlySpritePool ? onlySpritePool->getPoolObject() : nullptr;
}
DropItem* objectPool::getDropItemInPool() { return dropPool ? dropPool->getPoolObject() : nullptr; }
decoration* objectPool::getDecorationInPool() { return decoPool ? decoPool->getPoolObject() : nullptr; }

void objectPool::playFollowing(const std::string& anim, engine::Transform* followed, float x, float y, float z,
                               int layer) {
  if (decoration* d = getDecorationInPool()) d->decorationfollowas(anim, followed, x, y, z, layer);
}
projectilev2* objectPool::getProjectileInPool() { return pro2Pool ? pro2Pool->getPoolObject() : nullptr; }

dmgPopUp* objectPool::getDigitObjectInPool(int d) {
  // The kind is tested before the pool is asked, so a digit the player has switched off doesn't
  // use up one of the limited places.
  if (!digitKindShown(d) || !dpPool) return nullptr;
  return dpPool->getPoolObject();
}

void objectPool::setDigitObjectInpool(const std::string& s, engine::Vec3 initPos, int digitType, float timer) {
  dmgPopUp* digit = getDigitObjectInPool(digitType);
  if (!digit) return;
  // The digit is placed twice: first at the requested spot, then, once its text is set and can be
  // measured, at the spot digitStarts_ finds for its height.
  digit->transform().setPosition(initPos);
  digit->setNormalString(s, timer);
  // Its own height once it holds its text, and a little room under it.
  float height = digit->txt ? digit->txt->worldSize().y * 1.1f : 0.0f;
  if (height <= 0.0f) height = kDigitHeight;
  digit->transform().setPosition(digitStarts_.place(initPos, engine::Time::time(), height));
}

SwordHit* objectPool::getSwordHitObject(int index) {
  // Tested before the index, so no pooled effect is taken while the effects are off.
  if (!lightingEffectsOn()) return nullptr;
  switch (index) {
    case 0: return shinePool ? shinePool->getPoolObject() : nullptr;
    case 1: return firePool ? firePool->getPoolObject() : nullptr;
    case 2: return icePool ? icePool->getPoolObject() : nullptr;
    case 3: return diamondPool ? diamondPool->getPoolObject() : nullptr;
    default: return nullptr;
  }
}
