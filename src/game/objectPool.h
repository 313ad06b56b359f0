#pragma once
// The scene-wide pools of short-lived objects: damage digits, drops,
// projectiles, decorations, one-shot sound emitters and sword-hit effects.
// One instance lives in the first scene for the whole run; its first eleven
// child nodes are the parents of the pools' objects.

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "toolbox/Pool.h"
#include "toolbox/StartSpacing.h"
#include "toolbox/PoolableObject.h"

class dmgPopUp;
class DropItem;
class lineProjectile;
class onlySpriteProjectile;
class decoration;
class projectilev2;
class auSObject;
class SwordHit;
class SwordHitShine;
class SwordHitFire;
class SwordHitIce;
class SwordHitDiamond;

class objectPool : public BasePoolObject {
 public:
  static objectPool* sharedI;

  objectPool();
  ~objectPool() override;

  // The stored templates (resource paths), set before the object first wakes.
  std::string diObjectToPool = "POOL/dmgPopUp";
  std::string dropItem = "POOL/DropItem";
  std::string lineObject = "POOL/lineProjectile";
  std::string onlySpriteObject = "POOL/onlySpriteProjectile";
  std::string decorationObject = "POOL/decoration";
  std::string projectileObject = "POOL/projectilev2";
  std::string auSObject = "POOL/auSObject";
  std::string shineObject = "POOL/SwordHitShine";
  std::string fireObject = "POOL/SwordHitFire";
  std::string iceObject = "POOL/SwordHitIce";
  std::string diamondObject = "POOL/SwordHitDiamond";

  std::unique_ptr<Pool<lineProjectile>> linePool;
  std::unique_ptr<Pool<onlySpriteProjectile>> onlySpritePool;
  std::unique_ptr<Pool<decoration>> decoPool;
  std::unique_ptr<Pool<projectilev2>> pro2Pool;
  std::unique_ptr<Pool<SwordHitShine>> shinePool;
  std::unique_ptr<Pool<SwordHitFire>> firePool;
  std::unique_ptr<Pool<SwordHitIce>> icePool;
  std::unique_ptr<Pool<SwordHitDiamond>> diamondPool;
  std::unique_ptr<AmountRestrictedPool<dmgPopUp>> dpPool;
  std::unique_ptr<AmountRestrictedPool<DropItem>> dropPool;
  std::unique_ptr<AmountRestrictedPool<::auSObject>> auPool;

  static constexpr int kPoolCount = 11;
  static constexpr int kDigitLimit = 50;
  static constexpr int kDropLimit = 150;
  static constexpr int kSoundLimit = 15;
  // Digits that start on one spot within this long of each other stand one
  // above the other.
  static constexpr double kDigitSpacingWindow = 0.15;
  // The room a digit takes when it cannot be measured (no camera to draw it).
  static constexpr float kDigitHeight = 0.5f;

  void awake() override;
  void onDestroy() override;

  void setAvailable(PoolableObject* p, PoolType ptype) override;
  void playFollowing(const std::string& anim, engine::Transform* followed, float x, float y, float z,
                     int layer) override;

  ::auSObject* getAuSInPool();
  lineProjectile* getLineObInPool();
  onlySpriteProjectile* getOnlySpriteObInPool();
  DropItem* getDropItemInPool();
  decoration* getDecorationInPool();
  projectilev2* getProjectileInPool();
  // A digit of the kind, or null when the player switched that kind off or
  // the pool is at its limit.
  dmgPopUp* getDigitObjectInPool(int d);
  // Shows the text as a floating digit at the world position for `timer` seconds.
  void setDigitObjectInpool(const std::string& s, engine::Vec3 initPos, int digitType, float timer);
  // 0 shine, 1 fire, 2 ice, 3 diamond; null with lighting effects off or another index.
  SwordHit* getSwordHitObject(int index);

 private:
  engine::GameObject* poolParent(int childIndex);
  StartSpacing digitStarts_{{1.5f, 1.0f}, kDigitSpacingWindow};
};
