#pragma once
// The saved forms of a character and its belongings: appearance, relationship
// records, life history, items, skills, buffs, and the whole character record
// with its compact cache.
//
// Every record is written with its members in field order (the order below),
// enumerations as their numbers, and nothing as null: a part that is absent
// is written as its default record, an empty list or an empty text.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/petData.h"
#include "model/PlayerMerit.h"
#include "model/atkData.h"
#include "model/attributeCate.h"
#include "model/historyLine.h"
#include "model/statsData.h"
#include "model/thingIdentity.h"
#include "toolbox/RecordJson.h"

class Things;
class Equipment;
class CharacterStats;

// The saved appearance: face parts, gender, and the look levels of the worn
// armour, pants and weapon.
struct bodyTraits {
  bodyTraits() = default;
  bodyTraits(std::int32_t hairIndex, std::int32_t accessory, std::int32_t genderValue, std::int32_t eyesIndex,
             std::int32_t armor, std::int32_t pants, std::int32_t sword)
      : hair(hairIndex), acces(accessory), gender(genderValue), eyes(eyesIndex), armorLv(armor), pantsLv(pants),
        swordLv(sword) {}
  // Only the gender set.
  explicit bodyTraits(std::int32_t genderValue) : gender(genderValue) {}

  friend bool operator==(const bodyTraits&, const bodyTraits&) = default;

  std::int32_t hair = 0;
  std::int32_t acces = 0;
  std::int32_t gender = 0;
  std::int32_t eyes = 0;
  std::int32_t armorLv = 0;
  std::int32_t pantsLv = 0;
  std::int32_t swordLv = 0;
};
RECORD_JSON(bodyTraits, hair, acces, gender, eyes, armorLv, pantsLv, swordLv)
RECORD_JSON_KEEPS_ORDER(bodyTraits)

// Smaller is closer kin.
enum class relationshipType : std::int32_t { parent = 0, lover = 1, children = 2, sibling = 3, friend_ = 4, none = 5 };

// What one character feels for another.
class relationship {
 public:
  relationship() = default;
  relationship(std::int32_t index, std::int32_t point, relationshipType type)
      : charIndex(index), relationshipPoint(point), relationshipType_(type) {}

  // Parent, lover, child or sibling, or 50 points and more.
  bool isRelatives() const;
  // Hostile because a relative of this character was harmed.
  bool isRelativesKilled() const { return hostile && hosTileSource != -1; }
  // Adds `point`; a culprit's record turns hostile and marked; otherwise a
  // first hostility records type and source, a later one replaces them only
  // with a closer type.
  void setHostile(relationshipType type, std::int32_t source, std::int32_t point, bool isCul);
  relationshipType getType() const { return relationshipType_; }
  // The related character, when the population has it.
  std::shared_ptr<CharacterStats> getStats() const;

  friend bool operator==(const relationship&, const relationship&) = default;

  std::int32_t charIndex = 0;
  std::int32_t relationshipPoint = 0;
  relationshipType relationshipType_ = relationshipType::friend_;
  bool hostile = false;
  std::int32_t hosTileSource = -1;
  bool isCulprit = false;
};
RECORD_JSON_BY_HAND(relationship)
RECORD_JSON_KEEPS_ORDER(relationship)

// A character's life history. Each line is saved with its kind and fields; a
// saved history without lines loads as the origin line alone.
class history {
 public:
  // One origin line.
  void init();
  void addLine(std::shared_ptr<historyLine> line) { allLine.push_back(std::move(line)); }
  // Every line's text in order, joined; a history without lines first gets
  // its origin line.
  engine::AsyncOperation<std::string> printAll(Stats& stats);

  std::vector<std::shared_ptr<historyLine>> allLine;
};
RECORD_JSON_BY_HAND(history)
RECORD_JSON_KEEPS_ORDER(history)

// The rolled modifiers of a saved equipment piece, as parallel lists: the
// attribute of each, flat (0) or percent (1), the value; then the piece's
// rank category. Other items carry it with empty lists.
struct equipmentAttribute {
  equipmentAttribute() = default;
  explicit equipmentAttribute(const Equipment& piece);
  // Replaces the piece's modifiers by the saved ones, in order, and sets its
  // rank category. Lists of unequal length (a damaged record) give the
  // modifiers of the shortest, with an error line.
  void loadInto(Equipment& piece) const;

  std::vector<attributeCate> atype;
  std::vector<modifierType> mtype;
  std::vector<float> value;
  std::int32_t rankCate = 0;
};
RECORD_JSON(equipmentAttribute, atype, mtype, value, rankCate)
RECORD_JSON_KEEPS_ORDER(equipmentAttribute)

// Runs `use` with the identity of a saved triple as an object of its
// family's own identity class (a copy of the plain class would be sliced).
template <class Use>
auto withSavedIdentity(std::int32_t thingT, std::int32_t subT, std::int32_t index, Use use) {
  switch (thingT) {
    case 3: return use(materialIdentity(ThingType::material, index, static_cast<materialType>(subT)));
    case 1: return use(equipmentIdentity(ThingType::equipment, index, static_cast<equipmentType>(subT)));
    case 0: return use(consumableIdentity(ThingType::consumable, index, static_cast<consumableType>(subT)));
    default: return use(thingIdentity(static_cast<ThingType>(thingT), index));
  }
}

// One owned item: its identity triple, amount, whether and where it is worn,
// and for equipment its rolled modifiers.
struct itemData {
  itemData() = default;
  explicit itemData(const Things& t);
  // A fresh item of the identity with amount, equipped state, slot and the
  // saved modifiers; none when the database has no such item.
  std::shared_ptr<Things> toOb() const;

  std::int32_t thingT = 0;
  std::int32_t subT = 0;
  std::int32_t index = 0;
  std::int64_t amount = 1;
  bool equiped = false;
  std::int32_t equipedSlot = 0;
  ::equipmentAttribute equipmentAttribute;
};
RECORD_JSON(itemData, thingT, subT, index, amount, equiped, equipedSlot, equipmentAttribute)
RECORD_JSON_KEEPS_ORDER(itemData)

// One running buff that an item gave: the item's identity and the seconds left.
struct buffData {
  // The identity of the item that gave the buff, passed to `use` as in
  // withSavedIdentity.
  template <class Use>
  auto withId(Use use) const {
    return withSavedIdentity(thingT, subT, index, use);
  }

  std::int32_t thingT = 0;
  std::int32_t subT = 0;
  std::int32_t index = 0;
  std::int32_t remainTime = 0;
};
RECORD_JSON(buffData, thingT, subT, index, remainTime)
RECORD_JSON_KEEPS_ORDER(buffData)

RECORD_JSON(MeritLine, mType, lv, amount, propertiesType, mapIndex)
RECORD_JSON_KEEPS_ORDER(MeritLine)
RECORD_JSON_BY_HAND(PlayerMerit)
RECORD_JSON_KEEPS_ORDER(PlayerMerit)

struct CharacterStatsData;

// A character's heavy data (attributes and traits, inventory, skills, buffs,
// pets) kept as one JSON text while the character is off the map.
class CharCache {
 public:
  CharCache() = default;
  // Encodes the five parts at once.
  CharCache(statsData stats, std::vector<itemData> items, std::vector<atkData> skills, std::vector<petData> pets,
            std::vector<buffData> buffs);
  // The five parts of a saved character, encoded at once.
  explicit CharCache(const CharacterStatsData& record);

  // Stores the five parts and encodes them.
  void ToCache(statsData stats, std::vector<itemData> items, std::vector<atkData> skills, std::vector<petData> pets,
               std::vector<buffData> buffs);
  // Encodes the parts into the text, then drops them.
  void saveCache();
  // Drops the five parts (the text stays).
  void deleteCache();
  // A decoded copy; none (with "Cache is empty, cannot load") for an empty cache.
  std::optional<CharCache> loadCache() const;
  bool empty() const { return cacheJson.empty(); }
  const std::string& text() const { return cacheJson; }

  statsData cacheStats;
  std::vector<itemData> cacheInventory;
  std::vector<atkData> cacheSkill;
  std::vector<buffData> cacheBuff;
  std::vector<petData> cachePet;

 private:
  std::string cacheJson;

  RECORD_JSON_INTRUSIVE(CharCache, cacheStats, cacheInventory, cacheSkill, cacheBuff, cachePet)
};
RECORD_JSON_KEEPS_ORDER(CharCache)

// The saved record of one character.
struct CharacterStatsData {
  virtual ~CharacterStatsData() = default;

  std::string charName;
  std::string title;
  float currentHp = 0, currentKi = 0;
  std::int32_t innate = 0, lv = 0;
  std::int64_t exp = 0;
  std::int32_t freePoint = 0;
  std::int32_t gen = 0;
  std::int64_t age = 0, rebornKi = 0;
  std::int32_t rebornNum = 0;
  std::int64_t yearMinus = 0;
  bool justDied = false, stayInMap = false, isStaticNpc = false;
  std::int32_t currentMap = 0;
  bool isNpc = false;
  std::int32_t teamIndex = 0;
  std::int64_t gold = 0, ownmerit = 0, gold1 = 0;
  std::int32_t daoPoint = 0;
  std::int32_t index = 0;
  std::int64_t lvupexp = 0;
  float currentPos[3] = {0, 0, 0};
  std::shared_ptr<std::vector<relationship>> relationshipInfo;
  std::shared_ptr<::history> history;
  statsData statsList;
  std::shared_ptr<bodyTraits> appearance;
  std::vector<itemData> itemList;
  std::vector<atkData> atkList;
  std::vector<::buffData> buffData;
  std::vector<::petData> petData;
  std::shared_ptr<PlayerMerit> Merit;
};
RECORD_JSON_BY_HAND(CharacterStatsData)
RECORD_JSON_KEEPS_ORDER(CharacterStatsData)
