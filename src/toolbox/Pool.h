#pragma once
// A pool of one kind of pooled object: copies of a stored template made five
// at a time on demand, kept inactive while free and handed out last in, first
// out. Objects are never destroyed by the pool. A restricted pool also caps
// how many are out at once (the test comes before the count, so one more than
// the limit can be out).
//
// An object handed back while it is already free is ignored (and stops debug
// builds), so one object can never go to two users.

#include <cassert>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "toolbox/PoolableObject.h"

namespace pool_detail {
// Builds one copy of the template under the parent; null with a log line when
// the template is missing or builds no object of the pooled type.
engine::GameObject* instantiateTemplate(const std::string& templatePath, engine::GameObject* parent);
void reportMissingComponent(const std::string& templatePath);
void reportDoubleReturn(const std::string& templatePath, int index);
void reportForeignReturn(const std::string& templatePath, int index);
}  // namespace pool_detail

template <class T>
class Pool {
 public:
  // The resource path of the stored template every new object copies.
  std::string templateObject;
  int length = 0;
  std::map<int, engine::Handle<T>> pool;
  std::vector<int> available;  // a stack: the back is the top
  int OutForDuty = 0;
  int amountEach = 5;
  engine::Handle<engine::GameObject> parent;
  PoolType poolType = PoolType::dmgPop;

  Pool(std::string templatePath, engine::GameObject* parentNode, PoolType p)
      : templateObject(std::move(templatePath)), parent(parentNode), poolType(p) {}
  virtual ~Pool() = default;

  // Creates `amount` new objects and parks them.
  void addToPool(int amount) {
    for (int n = 0; n < amount; ++n) {
      engine::GameObject* copy = pool_detail::instantiateTemplate(templateObject, parent.get());
      if (!copy) return;
      T* pooled = copy->get<T>();
      if (!pooled) {
        pool_detail::reportMissingComponent(templateObject);
        engine::GameObject::destroy(copy);
        return;
      }
      const int index = length++;
      pooled->setIndex(index, poolType);
      pool[index] = engine::Handle<T>(pooled);
      setAvailable(pooled, true);
    }
  }

  // One object, still inactive; null when none could be made.
  virtual T* getPoolObject() { return handOut(); }

  // Takes the object back; `onCreated` only when the pool parks a new copy.
  void setAvailable(PoolableObject* p, bool onCreated) {
    if (!p) return;
    const auto found = pool.find(p->index);
    if (found == pool.end() || found->second.get() != p) {
      pool_detail::reportForeignReturn(templateObject, p->index);
      return;
    }
    if (p->isInPool()) {
      pool_detail::reportDoubleReturn(templateObject, p->index);
      assert(!"an object was returned to a pool it is already in");
      return;
    }
    if (!onCreated) --OutForDuty;
    // Marked free before it is switched off, so an object that returns itself
    // when deactivated does not come back a second time.
    p->markInPool(true);
    available.push_back(p->index);
    p->gameObject().setActive(false);
  }

  int freeCount() const { return static_cast<int>(available.size()); }

 protected:
  T* handOut() {
    if (available.empty()) addToPool(amountEach);
    while (!available.empty()) {
      const int index = available.back();
      available.pop_back();
      T* object = pool[index].get();
      if (!object) continue;  // destroyed with some other branch of the scene
      object->markInPool(false);
      ++OutForDuty;
      return object;
    }
    return nullptr;
  }
};

template <class T>
class AmountRestrictedPool : public Pool<T> {
 public:
  int restricted = 0;

  AmountRestrictedPool(std::string templatePath, engine::GameObject* parentNode, PoolType p, int restrictedNum)
      : Pool<T>(std::move(templatePath), parentNode, p), restricted(restrictedNum) {}

  // Null while more than `restricted` objects are out.
  T* getPoolObject() override {
    if (this->OutForDuty > restricted) return nullptr;
    return getImportant();
  }
  // An object regardless of the limit.
  T* getImportant() { return this->handOut(); }
};
