#pragma once
// The attribute set of one actor: one attribute per category, in insertion
// order, with the derived attributes of characters and pets tied to the six
// base attributes through dependency modifiers.

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Completion.h"
#include "model/attribute.h"

struct statsData;
struct petData;
struct playerInitData;
class allAttrVisitor;

class allAttributes {
 public:
  using lookupList = std::vector<std::pair<attributeCate, engine::AsyncOperation<std::string>>>;

  // The empty set.
  allAttributes();
  // The character set. Either record may be absent; a negative base value in
  // `bstat` is first set to 1 in the record itself.
  allAttributes(int lv, int innate, statsData* bstat, const playerInitData* initData);
  // The obelisk set of tower level `lv`.
  explicit allAttributes(int lv);
  // The pet set; without a record the base values are drawn from the pet ranges.
  allAttributes(int lv, int innate, const petData* petSaveData);
  // The enemy set.
  allAttributes(int lv, int innate, bool isBoss);

  // Attributes are referred to by their modifiers' sources: a set moves, it is not copied.
  allAttributes(allAttributes&&) noexcept = default;
  allAttributes& operator=(allAttributes&&) noexcept = default;
  allAttributes(const allAttributes&) = delete;
  allAttributes& operator=(const allAttributes&) = delete;

  // The final value, or the built-in default for a category the set does not hold.
  float getAttribute(attributeCate key);
  // The attribute itself; null (and an error line) when the set does not hold it.
  attribute* getAttributeLit(attributeCate key);
  // Its base value; 0 (and an error line) when the set does not hold it.
  float getAttributeBaseValue(attributeCate key) const;
  // Copies the six base attributes into a saved record (its fields str, speed,
  // en, hit, accurate and spirit).
  template <class Record>
  void writeBaseValues(Record& record) const {
    record.str = getAttributeBaseValue(attributeCate::strength);
    record.speed = getAttributeBaseValue(attributeCate::speed);
    record.en = getAttributeBaseValue(attributeCate::endurance);
    record.hit = getAttributeBaseValue(attributeCate::hitpoint);
    record.accurate = getAttributeBaseValue(attributeCate::accurate);
    record.spirit = getAttributeBaseValue(attributeCate::spirit);
  }
  bool has(attributeCate key) const;
  static bool isBaseStats(attributeCate c);
  // The categories in set order.
  const std::vector<attributeCate>& categories() const { return order; }

  void addModifier(const modifierRef& m);
  bool removeModifier(const modifierRef& m);
  void addListModifier(const modifierList& m);
  bool removeListModifier(const modifierList& m);
  // Leaves the dependencies as they were; call resetAllDependency() afterwards
  // when base-attribute modifiers went.
  bool removeAllFromSource(const modifierSource& s);
  void updateBaseStats(attributeCate key, float newVal);

  void setStatsByLvInnate(int lv, int innate, float ratio, updateBaseValueType type);
  void lvUp(int lv, int innate);
  void initAllDependency();
  void initAttributeDependency(attributeCate type);
  void resetAllDependency();
  void resetAttributeDependency(attributeCate type);

  // Fills the derived entries of a free-point preview list (one modifier for
  // each category from strength to critresist).
  static void getReviewAttribute(const modifierList& m);

  // Starts the lookups of the names of the listed attributes in the "stat"
  // table: type 1 the base attributes, 0 the normal ones, any other all.
  lookupList print(int type) const;
  lookupList printLvupGap(int type) const;

  std::unique_ptr<allAttributes> accept(allAttrVisitor& v);

  // Puts an attribute under `key` (at the end of the order when new).
  attribute& add(attributeCate key, attribute a);

 private:
  void setBase(attributeCate key, float v);
  void addDerivedCharacterAttributes();
  static size_t slot(attributeCate c) { return static_cast<size_t>(c); }

  std::array<std::unique_ptr<attribute>, attributeCateCount> all;
  std::vector<attributeCate> order;
};

class allAttrVisitor {
 public:
  virtual ~allAttrVisitor() = default;
  virtual std::unique_ptr<allAttributes> visit(allAttributes& a);
};

// A backup of hp, atk, def and ki before a breakthrough: same base values,
// formats and types at the moment of the visit, the same modifier lists.
class breakthroughBackupAllAttrVisitor : public allAttrVisitor {
 public:
  std::unique_ptr<allAttributes> visit(allAttributes& a) override;
};
