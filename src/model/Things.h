#pragma once
// Everything a character can own. The item kinds exist as templates held by
// the item factories; an owned item is a copy of a template with its own
// amount and equipped state.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "model/buffv2.h"
#include "model/thingIdentity.h"

class Stats;
class oneSkill;

namespace engine {
class Component;
}

class Things : public std::enable_shared_from_this<Things> {
 public:
  Things() = default;
  Things(const Things&) = default;
  Things& operator=(const Things&) = delete;
  virtual ~Things() = default;

  // A new independent copy; sprites and skills stay shared.
  virtual std::shared_ptr<Things> cloneObject() const;
  virtual void setDescription() {}
  virtual const thingIdentity* getIdentity() const { return nullptr; }
  // An identity of another family's class stores none.
  virtual void setIdentity(const thingIdentity&) {}
  virtual engine::SpritePtr getSprite() const { return itemSprite; }
  // Equipped first, then by identity, then higher level, then higher rank.
  virtual int CompareTo(const Things* other) const;

  std::int64_t getPriceAmount() const { return buyprice * amount; }
  std::int64_t getDiamondPriceAmount() const { return buyDiamondPrice * amount; }

  // Null-aware comparisons.
  static bool less(const Things* a, const Things* b) { return a && a->CompareTo(b) < 0; }
  static bool greater(const Things* a, const Things* b) { return a && a->CompareTo(b) > 0; }
  static bool lessOrEqual(const Things* a, const Things* b) { return a && a->CompareTo(b) <= 0; }
  static bool greaterOrEqual(const Things* a, const Things* b) { return a ? a->CompareTo(b) >= 0 : !b; }

  std::string itemName;
  std::string description;
  engine::SpritePtr itemSprite;
  std::int64_t amount = 1;
  std::int32_t reqlv = 0;
  std::int32_t rank = 0;
  bool equiped = false;
  std::int32_t equipedSlot = 0;
  std::int64_t buyprice = 0;
  std::int64_t sellprice = 0;
  std::int64_t buyDiamondPrice = 0;
};

// A consumable.
class Item : public Things {
 public:
  std::shared_ptr<Things> cloneObject() const override;
  const thingIdentity* getIdentity() const override;
  void setIdentity(const thingIdentity& i) override;
  // The timed buff the item gives; none here.
  virtual std::shared_ptr<buffv2> getBuff() { return nullptr; }
  virtual void setDuration(int) {}

  std::string useEffectName;
  std::optional<consumableIdentity> identity;
};

// A consumable used from a quick slot, with a cool-down that counts down in a
// routine on its owner's scene object.
class UseableItem : public Item {
 public:
  UseableItem() = default;
  UseableItem(const UseableItem& other);
  std::shared_ptr<Things> cloneObject() const override;

  void setCoolDown(float c) { coolDown = c; }
  float getCoolDownTime() const { return coolDown; }
  float getCurrentCoolDown() const { return currentCoolDown; }
  bool getIsInCoolDown() const { return isInCoolDown; }
  bool useable() const { return !isInCoolDown; }
  // Starts a full cool-down.
  void endUse(engine::Component* owner);
  // Restarts the countdown where it stands.
  void startCoolDown(engine::Component* owner);

  float coolDown = 0;
  float currentCoolDown = 0;
  bool isInCoolDown = false;

 private:
  static engine::Routine coolDownRoutine(std::weak_ptr<Things> self);
  engine::RoutineHandle coolDownCo;
};

enum class billType : std::int32_t { hp = 0, ki = 1, exp = 2, age = 3, stats = 4 };

// A pill.
class bill : public UseableItem {
 public:
  std::shared_ptr<Things> cloneObject() const override;
  int CompareTo(const Things* other) const override;
  void setDescription() override;

  std::string getAnim() const;
  std::string getDescribe() const;
  float getBillBuffValue() const;
  // On a stats record without a scene actor.
  void useBill(Stats& stats, std::int64_t count) const;

  billType billT = billType::hp;
  minorBuff minor;
};

class food : public Item {
 public:
  std::shared_ptr<Things> cloneObject() const override;
  // A new timed buff: this food, its gains and duration, its picture.
  std::shared_ptr<buffv2> getBuff() override;
  void setDuration(int d) override { duration = d; }

  minorBuff minor;
  std::int32_t duration = 0;
};

class SkillBook : public Item {
 public:
  std::shared_ptr<Things> cloneObject() const override;
  bool finishLearn() const { return progress >= 200; }

  std::shared_ptr<oneSkill> skill;
  std::int32_t progress = 0;
};

class Talisman : public Item {
 public:
  std::shared_ptr<Things> cloneObject() const override;
};

class MaterialItem : public Things {
 public:
  std::shared_ptr<Things> cloneObject() const override;
  const thingIdentity* getIdentity() const override;
  void setIdentity(const thingIdentity& i) override;

  materialType mType = materialType::material;
  std::optional<materialIdentity> identity;
};

// Gold, the second currency and the storage ring.
class dataless : public Things {
 public:
  std::shared_ptr<Things> cloneObject() const override;
  const thingIdentity* getIdentity() const override;
  void setIdentity(const thingIdentity& i) override;

  datalessType dType = datalessType::gold;
  std::optional<thingIdentity> identity;
};

class storering : public dataless {
 public:
  std::shared_ptr<Things> cloneObject() const override;
  void setStoring(std::vector<std::shared_ptr<Things>> list) { itemL = std::move(list); }

  std::vector<std::shared_ptr<Things>> itemL;
};

class goldItem : public dataless {
 public:
  goldItem() { dType = datalessType::gold; }
  std::shared_ptr<Things> cloneObject() const override;
};

class gold1Item : public dataless {
 public:
  gold1Item() { dType = datalessType::gold1; }
  std::shared_ptr<Things> cloneObject() const override;
};

// The materials a recipe needs.
class Recipe {
 public:
  // True when every material is matched by an entry of the same name and amount.
  bool checkRecipe(const std::vector<std::shared_ptr<MaterialItem>>& materials) const;

  std::vector<std::shared_ptr<MaterialItem>> recipe;
};
