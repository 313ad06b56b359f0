#pragma once
// The saved forms of a character and its belongings: appearance, relationship
// records, life history, items, skills, buffs, and the whole character record
// with its compact cache.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "characters/petData.h"
#include "model/attributeCate.h"
#include "model/PlayerMerit.h"
#include "model/historyLine.h"
#include "model/statsData.h"
#include "model/thingIdentity.h"
#include "toolbox/RecordJson.h"

class Things;
class atk;
class CharacterStats;

// The saved appearance: gender, face parts and the look levels of the worn
// weapon, armour and pants.
struct bodyTraits {
  std::int32_t gender = 0;
  std::int32_t eyes = 0;
  std::int32_t hair = 0;
  std::int32_t acces = 0;
  std::int32_t armorLv = 0;
  std::int32_t pantsLv = 0;
  std::int32_t swordLv = 0;
};
RECORD_JSON(bodyTraits, gender, eyes, hair, acces, armorLv, pantsLv, swordLv)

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
  // Adds `point`; a culprit's record turns hostile and marked; otherwise a
  // first hostility records type and source, a later one replaces them only
  // with a closer type.
  void setHostile(relationshipType type, std::int32_t source, std::int32_t point, bool isCul);
  relationshipType getType() const { return relationshipType_; }

  std::int32_t charIndex = 0;
  std::int32_t relationshipPoint = 0;
  relationshipType relationshipType_ = relationshipType::friend_;
  bool hostile = false;
  std::int32_t hosTileSource = -1;
  bool isCulprit = false;
};
void to_json(nlohmann::json& j, const relationship& r);
void from_json(const nlohmann::json& j, relationship& r);

// A character's life history.
class history {
 public:
  // One origin line.
  void init();
  void addLine(std::shared_ptr<historyLine> line) { allLine.push_back(std::move(line)); }
  // Every line's text in order, joined by line breaks.
  engine::AsyncOperation<std::string> printAll(Stats& stats);

  std::vector<std::shared_ptr<historyLine>> allLine;
};
void to_json(nlohmann::json& j, const history& h);
void from_json(const nlohmann::json& j, history& h);

// The rolled modifiers of a saved equipment piece, as parallel lists.
struct equipmentAttributeData {
  std::int32_t rankCate = 0;
  std::vector<attributeCate> cate;
  std::vector<modifierType> mtype;
  std::vector<float> value;
};
RECORD_JSON(equipmentAttributeData, rankCate, cate, mtype, value)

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

// One owned item.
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
  std::optional<equipmentAttributeData> equipmentAttribute;
};
void to_json(nlohmann::json& j, const itemData& d);
void from_json(const nlohmann::json& j, itemData& d);

// One learned skill.
struct atkData {
  atkData() = default;
  explicit atkData(const atk& a);
  // The skill of that index at that level from the skill database, with its
  // proficiency, equipped flag, experience and slot; none when there is none.
  std::shared_ptr<atk> toOb() const;

  std::int32_t index = 0;
  std::int32_t level = 0;
  std::int64_t exp = 0;
  std::int32_t equipedSlot = 0;
  bool equiped = false;
};
RECORD_JSON(atkData, index, level, exp, equipedSlot, equiped)

// One running buff that an item gave: the item's identity and the seconds left.
struct buffData {
  std::int32_t thingT = 0;
  std::int32_t subT = 0;
  std::int32_t index = 0;
  std::int32_t remainTime = 0;
};
RECORD_JSON(buffData, thingT, subT, index, remainTime)

RECORD_JSON(innateData, innateIndex, accumulate)
RECORD_JSON(statsData, str, speed, en, hit, accurate, spirit, year, isStatic, innateL)
RECORD_JSON(petData, str, speed, en, hit, accurate, spirit, lv, innate, exp, petIndex, petName, equiped, isDied)

// A character's heavy data kept as one JSON text while it is off the map.
class CharCache {
 public:
  CharCache() = default;
  // Encodes the five parts at once.
  CharCache(statsData stats, std::vector<itemData> items, std::vector<atkData> skills, std::vector<petData> pets,
            std::vector<buffData> buffs);

  // Writes the parts into the text and drops them.
  void ToCache(statsData stats, std::vector<itemData> items, std::vector<atkData> skills, std::vector<petData> pets,
               std::vector<buffData> buffs);
  // A decoded copy; none (with "Cache is empty, cannot load") for an empty cache.
  std::optional<CharCache> loadCache() const;
  bool empty() const { return cacheJson.empty(); }

  std::string cacheJson;
  statsData statsList;
  std::vector<itemData> itemList;
  std::vector<atkData> atkList;
  std::vector<petData> petList;
  std::vector<buffData> buffList;
};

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
RECORD_JSON(MeritLine, mType, lv, amount, propertiesType, mapIndex)
void to_json(nlohmann::json& j, const CharacterStatsData& d);
void from_json(const nlohmann::json& j, CharacterStatsData& d);
