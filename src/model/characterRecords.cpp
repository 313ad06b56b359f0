/*
 * Converts character records to and from JSON and turns saved items and skills back into live
 * objects. Writers and readers share their field lists where they can, so that the saved names
 * agree. Reading a character fills its parts first and then puts numbers that are out of range
 * back within their limits. Rebuilding needs the item database or the central services to be
 * present; without them `toOb` returns null. `CharCache` keeps a character's parts as JSON text
 * and decodes them into a new object on request.
 */
#include "model/characterRecords.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "model/centralServices.h"
#include "model/Equipment.h"
#include "model/ItemDatabase.h"
#include "model/Things.h"
#include "model/textLookup.h"
#include "skills/atk.h"
#include "skills/oneSkill.h"
#include "toolbox/StaticToolFiles.h"

// ---- relationship -----------------------------------------------------------------

bool relationship::isRelatives() const {
  // Compares enumeration values, so the order of the relationship types matters: those up to
  // `sibling` count as relatives. Other types qualify from 50 points on.
  return static_cast<int>(relationshipType_) <= static_cast<int>(relationshipType::sibling) || relationshipPoint >= 50;
}

void relationship::setHostile(relationshipType type, std::int32_t source, std::int32_t point, bool isCul) {
  relationshipPoint += point;
  if (isCul) {
    // A culprit turns hostile without changing the relationship type or the source of the
    // hostility; the points above are added in either case.
    hostile = true;
    isCulprit = true;
    return;
  }
  // The first hostility sets type and source; afterwards only a lower type value replaces them.
  // With type 5 already hostile, a call with 7 just adds its points, while a call with 3 takes
  // over both fields.
  if (!hostile || static_cast<int>(type) < static_cast<int>(relationshipType_)) {
    relationshipType_ = type;
    hosTileSource = source;
  }
  hostile = true;
}

std::shared_ptr<CharacterStats> relationship::getStats() const {
  // Looked up by index on each call, so the relation holds no pointer to the character. Null
  // without a central object.
  const centralServices* central = centralServices::current();
  return central ? central->characterOf(charIndex) : nullptr;
}

namespace {

// A relation's members under their saved names, in their saved order.
constexpr auto relationFields = [](auto& r, auto&& visit) {
  // Used for both writing and reading. The strings are the keys of the save, so changing one
  // leaves that field unread in older saves.
  visit("charIndex", r.charIndex);
  visit("relationshipPoint", r.relationshipPoint);
  visit("relationshipType", r.relationshipType_);
  visit("hostile", r.hostile);
  visit("hosTileSource", r.hosTileSource);
  visit("isCulprit", r.isCulprit);
};

}  // namespace

template <StaticTool::jsonKind Json>
void to_json(Json& j, const relationship& r) {
  StaticTool::writeFields(j, r, relationFields);
}
RECORD_JSON_BY_HAND_WRITERS(relationship)

void from_json(const nlohmann::json& j, relationship& r) { StaticTool::readFields(j, "relationship", r, relationFields); }

// ---- history ----------------------------------------------------------------------

void history::init() { allLine = {std::make_shared<originLine>()}; }

engine::AsyncOperation<std::string> history::printAll(Stats& stats) {
  // An empty history gets its origin line here, so printing can change the record.
  if (allLine.empty()) init();
  std::vector<engine::AsyncOperation<std::string>> texts;
  for (const auto& line : allLine)
    if (line) texts.push_back(line->printLine(stats));
  engine::AsyncOperation<std::string> all;
  // The function returns before the texts need to be ready; the returned operation completes once
  // they are joined.
  whenAllTexts(std::move(texts)).onCompleted([all](const auto& done) {
    std::string joined;
    for (const std::string& t : done.result()) joined += t;
    all.complete(joined);
  });
  return all;
}

template <StaticTool::jsonKind Json>
void to_json(Json& j, const history& h) {
  // Null lines are left out, so positions in the saved array can differ from those in `allLine`.
  Json lines = Json::array();
  for (const auto& line : h.allLine)
    if (line) lines.push_back(Json(line->toJson()));
  j = Json::object();
  j["allLine"] = std::move(lines);
}
RECORD_JSON_BY_HAND_WRITERS(history)

// No lines (an empty object or list) reads as the origin line alone.
void from_json(const nlohmann::json& j, history& h) {
  StaticTool::requireObject(j, "history");
  // Lines gather in a local list, so a bad one throws while `h` still has its old lines.
  std::vector<std::shared_ptr<historyLine>> read;
  if (const auto lines = j.find("allLine"); lines != j.end()) {
    if (!lines->is_array()) throw std::invalid_argument("field \"allLine\": expected an array");
    for (std::size_t n = 0; n < lines->size(); ++n) {
      try {
        read.push_back(historyLine::fromJson((*lines)[n]));
      } catch (const std::exception& e) {
        // Adds the zero-based position to the message: a fault in the third line is reported at
        // "[2]".
        throw std::invalid_argument("field \"allLine\": [" + std::to_string(n) + "]: " + e.what());
      }
    }
  }
  h.allLine = std::move(read);
  if (h.allLine.empty()) h.init();
}

// ---- itemData -----------------------------------------------------------------------

equipmentAttribute::equipmentAttribute(const Equipment& piece) : rankCate(piece.rankCate) {
  for (const modifierRef& m : piece.statsModifier) {
    // A null modifier is skipped in the three lists alike, which keeps entry k of each list
    // describing the same modifier.
    if (!m) continue;
    atype.push_back(m->cType);
    mtype.push_back(m->mtype);
    value.push_back(m->value);
  }
}

void equipmentAttribute::loadInto(Equipment& piece) const {
  // With lengths 3, 3 and 2, two modifiers are rebuilt and the mismatch is logged, so no list is
  // read past its end.
  const size_t n = std::min({atype.size(), mtype.size(), value.size()});
  if (n != atype.size() || n != mtype.size() || n != value.size())
    engine::Log::error("a saved equipment's modifier lists differ in length (" + std::to_string(atype.size()) + ", " +
                       std::to_string(mtype.size()) + ", " + std::to_string(value.size()) + "); the first " +
                       std::to_string(n) + " are read");
  piece.statsModifier.clear();
  // The record stores no source, so the rebuilt modifiers get the piece's own, as an item's
  // modifiers must be traceable to it.
  for (size_t k = 0; k < n; ++k) piece.statsModifier.push_back(makeModifier(value[k], atype[k], mtype[k], piece.source()));
  piece.rankCate = rankCate;
}

itemData::itemData(const Things& t) : amount(t.amount), equiped(t.equiped), equipedSlot(t.equipedSlot) {
  // A thing without an identity leaves the three identity numbers at their defaults.
  if (const thingIdentity* id = t.getIdentity()) {
    const auto triple = id->toItemData();
    thingT = triple[0];
    subT = triple[1];
    index = triple[2];
  }
  // The member has the same name as its type; the leading `::` reaches the type.
  if (const auto* piece = dynamic_cast<const Equipment*>(&t)) equipmentAttribute = ::equipmentAttribute(*piece);
}

std::shared_ptr<Things> itemData::toOb() const {
  const ItemDatabase* items = ItemDatabase::current();
  if (!items) return nullptr;
  std::shared_ptr<Things> item =
      withSavedIdentity(thingT, subT, index, [items](const thingIdentity& id) { return items->getItemChecked(id); });
  if (!item) return nullptr;
  item->amount = amount;
  item->equiped = equiped;
  item->equipedSlot = equipedSlot;
  // For equipment, the saved modifiers and rank replace those the piece came with from the
  // database.
  if (auto* piece = dynamic_cast<Equipment*>(item.get())) equipmentAttribute.loadInto(*piece);
  return item;
}

// ---- atkData ------------------------------------------------------------------------

atkData::atkData(const atk& a)
    : index(a.index), level(a.proficient), exp(a.exp), equipedSlot(a.equipedSlot), equiped(a.equiped) {}

std::shared_ptr<atk> atkData::toOb() const {
  const centralServices* central = centralServices::current();
  const auto definition = central ? central->getOneSkill(index) : nullptr;
  // An empty level list must be ruled out here, since `last` below would be -1 and the clamp would
  // have no valid range.
  if (!definition || definition->skillOnLevel.empty()) {
    engine::Log::error("saved skill " + std::to_string(index) + " names no skill definition; it is skipped");
    return nullptr;
  }
  // A level the definition no longer has (an older or edited save) loads as
  // its nearest level.
  const int last = static_cast<int>(definition->skillOnLevel.size()) - 1;
  // With five levels `last` is 4: a saved level of 7 loads as 4, and -2 loads as 0.
  const int kept = std::clamp(level, 0, last);
  if (kept != level)
    engine::Log::error("saved skill " + std::to_string(index) + " has no level " + std::to_string(level) +
                       "; it loads at level " + std::to_string(kept));
  if (!definition->skillOnLevel[static_cast<size_t>(kept)]) return nullptr;
  // The saved progress is written to a clone, so the definition that other characters load from
  // keeps its own values.
  std::shared_ptr<atk> skill = definition->skillOnLevel[static_cast<size_t>(kept)]->clone();
  skill->proficient = kept;
  skill->equiped = equiped;
  skill->exp = exp;
  skill->equipedSlot = equipedSlot;
  return skill;
}

// ---- CharCache ------------------------------------------------------------------------

CharCache::CharCache(statsData stats, std::vector<itemData> items, std::vector<atkData> skills,
                     std::vector<petData> pets, std::vector<buffData> buffs) {
  ToCache(std::move(stats), std::move(items), std::move(skills), std::move(pets), std::move(buffs));
}

CharCache::CharCache(const CharacterStatsData& record)
    : CharCache(record.statsList, record.itemList, record.atkList, record.petData, record.buffData) {}

// Once this returns, the parts live on only as text in `cacheJson`; `loadCache` is the way to get
// them back.
void CharCache::ToCache(statsData stats, std::vector<itemData> items, std::vector<atkData> skills,
                        std::vector<petData> pets, std::vector<buffData> buffs) {
  cacheStats = std::move(stats);
  cacheInventory = std::move(items);
  cacheSkill = std::move(skills);
  cachePet = std::move(pets);
  cacheBuff = std::move(buffs);
  saveCache();
}

void CharCache::saveCache() {
  // Must come before `deleteCache`, which empties the members being encoded.
  cacheJson = StaticTool::ToUtilityJson(*this);
  deleteCache();
}

void CharCache::deleteCache() {
  cacheStats = {};
  cacheInventory.clear();
  cacheSkill.clear();
  cacheBuff.clear();
  cachePet.clear();
}

std::optional<CharCache> CharCache::loadCache() const {
  if (cacheJson.empty()) {
    engine::Log::error("Cache is empty, cannot load");
    return std::nullopt;
  }
  // Decoding goes into a separate object, so this cache keeps its text and can be loaded again.
  // Text that fails to decode gives nullopt.
  CharCache decoded;
  if (!StaticTool::FromUtilityJson(cacheJson, decoded)) return std::nullopt;
  return decoded;
}

// ---- merit ----------------------------------------------------------------------------

template <StaticTool::jsonKind Json>
void to_json(Json& j, const PlayerMerit& p) {
  // Lines are saved by value and null ones dropped. Two pointers to the same line come back as two
  // separate lines.
  Json lines = Json::array();
  for (const auto& line : p.merit)
    if (line) lines.push_back(*line);
  j = Json::object();
  j["merit"] = std::move(lines);
  StaticTool::writeField(j, "doneProperties", p.doneProperties);
  StaticTool::writeField(j, "totalMerit", p.totalMerit);
}
RECORD_JSON_BY_HAND_WRITERS(PlayerMerit)

void from_json(const nlohmann::json& j, PlayerMerit& p) {
  StaticTool::requireObject(j, "PlayerMerit");
  // Read into a local list first, so an exception from a bad entry leaves the old merit lines in
  // place.
  std::vector<MeritLine> lines;
  StaticTool::readField(j, "merit", lines);
  p.merit.clear();
  for (auto& line : lines) p.merit.push_back(std::make_shared<MeritLine>(line));
  StaticTool::readField(j, "doneProperties", p.doneProperties);
  StaticTool::readField(j, "totalMerit", p.totalMerit);
}

// ---- CharacterStatsData --------------------------------------------------------------

namespace {

// An absent part is written as its default.
template <class Json, class T>
void writeShared(Json& j, const char* name, const std::shared_ptr<T>& p) {
  // Null is not kept across a save: it is written as a default object and comes back as a non-null
  // pointer.
  if (p) {
    StaticTool::writeField(j, name, *p);
  } else {
    StaticTool::writeField(j, name, T{});
  }
}

template <class T>
void readShared(const nlohmann::json& j, const char* name, std::shared_ptr<T>& p) {
  // A missing field leaves the pointer as it was. A present one gets a new object, so other
  // holders of the old object see no change.
  if (j.find(name) == j.end()) return;
  auto read = std::make_shared<T>();
  StaticTool::readField(j, name, *read);
  p = std::move(read);
}

}  // namespace

// One list drives both the writer and the reader, so a field added here is covered in both
// directions. The member's name becomes the JSON key; renaming a member therefore changes the save
// format.
#define CSD_HEAD_FIELDS(X)                                                                                    \
  X(charName) X(title) X(currentHp) X(currentKi) X(innate) X(lv) X(exp) X(freePoint) X(gen) X(age) X(rebornKi) \
  X(rebornNum) X(yearMinus) X(justDied) X(stayInMap) X(isStaticNpc) X(currentMap) X(isNpc) X(teamIndex)        \
  X(gold) X(ownmerit) X(gold1) X(daoPoint) X(index) X(lvupexp)

template <StaticTool::jsonKind Json>
void to_json(Json& j, const CharacterStatsData& d) {
  j = Json::object();
#define CSD_WRITE(f) StaticTool::writeField(j, #f, d.f);
  CSD_HEAD_FIELDS(CSD_WRITE)
#undef CSD_WRITE
  Json pos = Json::object();
  // The position is an array in memory but an object with x, y and z in the save; the reader maps
  // them back to 0, 1 and 2.
  pos["x"] = d.currentPos[0];
  pos["y"] = d.currentPos[1];
  pos["z"] = d.currentPos[2];
  j["currentPos"] = std::move(pos);
  writeShared(j, "relationshipInfo", d.relationshipInfo);
  writeShared(j, "history", d.history);
  StaticTool::writeField(j, "statsList", d.statsList);
  writeShared(j, "appearance", d.appearance);
  StaticTool::writeField(j, "itemList", d.itemList);
  StaticTool::writeField(j, "atkList", d.atkList);
  StaticTool::writeField(j, "buffData", d.buffData);
  StaticTool::writeField(j, "petData", d.petData);
  writeShared(j, "Merit", d.Merit);
}
RECORD_JSON_BY_HAND_WRITERS(CharacterStatsData)

namespace {

// A value that parsed but cannot be (an edited or damaged save) is put in
// its range, with a line naming the field, so it is neither used nor saved again.
template <class T>
void keepWithin(const CharacterStatsData& d, const char* field, T& value, T least, T most) {
  // `T` is deduced from the field and from both limits, so their types must match exactly. This is
  // why the calls below write `std::int64_t{0}` or `0.0f` where a plain 0 would not compile.
  if (value >= least && value <= most) return;
  // Kept for the warning, which prints both values: a gold of -5 is logged as -5 and set to 0.
  const T was = value;
  value = std::clamp(value, least, most);
  engine::Log::warning("Save record of \"" + d.charName + "\" (index " + std::to_string(d.index) + "): field \"" +
                       field + "\" was " + std::to_string(was) + ", set to " + std::to_string(value));
}

// Far beyond every map: a position out here is damage (the map's own bounds
// are checked when the character enters it).
constexpr float kFarthestPosition = 1.0e5f;

void clampToRange(CharacterStatsData& d) {
  constexpr auto big = std::numeric_limits<std::int64_t>::max();
  // The player always has a name (creation asks for one); an NPC may not.
  // No name is made up for it: the line says what the save lacks.
  if (d.charName.empty() && !d.isNpc && d.index == 0)
    engine::Log::warning("Save record of the player: field \"charName\" is empty");
  // The lowest level is 1, unlike the amounts below, which may be 0.
  keepWithin(d, "lv", d.lv, 1, StaticTool::maxLv);
  keepWithin(d, "currentHp", d.currentHp, 0.0f, std::numeric_limits<float>::max());
  keepWithin(d, "currentKi", d.currentKi, 0.0f, std::numeric_limits<float>::max());
  keepWithin(d, "exp", d.exp, std::int64_t{0}, big);
  keepWithin(d, "lvupexp", d.lvupexp, std::int64_t{0}, big);
  keepWithin(d, "freePoint", d.freePoint, 0, std::numeric_limits<std::int32_t>::max());
  keepWithin(d, "gen", d.gen, 0, std::numeric_limits<std::int32_t>::max());
  keepWithin(d, "age", d.age, std::int64_t{0}, big);
  keepWithin(d, "rebornKi", d.rebornKi, std::int64_t{0}, big);
  keepWithin(d, "rebornNum", d.rebornNum, 0, std::numeric_limits<std::int32_t>::max());
  keepWithin(d, "gold", d.gold, std::int64_t{0}, big);
  keepWithin(d, "ownmerit", d.ownmerit, std::int64_t{0}, big);
  keepWithin(d, "gold1", d.gold1, std::int64_t{0}, big);
  keepWithin(d, "daoPoint", d.daoPoint, 0, std::numeric_limits<std::int32_t>::max());
  static const char* const axes[] = {"currentPos.x", "currentPos.y", "currentPos.z"};
  // The limit applies to each axis alone: an x of 250000 becomes 100000 while y and z stay as
  // read.
  for (int a = 0; a < 3; ++a) keepWithin(d, axes[a], d.currentPos[a], -kFarthestPosition, kFarthestPosition);
  // Records without an appearance skip these checks. For hair, accessory and eyes only negative
  // numbers change, as the upper limit is the type's own; the clothing tiers stop at the highest
  // level.
  if (bodyTraits* looks = d.appearance.get()) {
    keepWithin(d, "appearance.gender", looks->gender, 0, 1);
    keepWithin(d, "appearance.hair", looks->hair, 0, std::numeric_limits<std::int32_t>::max());
    keepWithin(d, "appearance.acces", looks->acces, 0, std::numeric_limits<std::int32_t>::max());
    keepWithin(d, "appearance.eyes", looks->eyes, 0, std::numeric_limits<std::int32_t>::max());
    keepWithin(d, "appearance.armorLv", looks->armorLv, 0, StaticTool::maxLv);
    keepWithin(d, "appearance.pantsLv", looks->pantsLv, 0, StaticTool::maxLv);
    keepWithin(d, "appearance.swordLv", looks->swordLv, 0, StaticTool::maxLv);
  }
}

}  // namespace

void from_json(const nlohmann::json& j, CharacterStatsData& d) {
  StaticTool::requireObject(j, "CharacterStatsData");
#define CSD_READ(f) StaticTool::readField(j, #f, d.f);
  CSD_HEAD_FIELDS(CSD_READ)
#undef CSD_READ
  if (const auto pos = j.find("currentPos"); pos != j.end()) {
    // A "currentPos" of another JSON kind is refused before its axes are read; a record without
    // the field keeps the position it had.
    StaticTool::requireObject(*pos, "currentPos");
    StaticTool::readField(*pos, "x", d.currentPos[0]);
    StaticTool::readField(*pos, "y", d.currentPos[1]);
    StaticTool::readField(*pos, "z", d.currentPos[2]);
  }
  readShared(j, "relationshipInfo", d.relationshipInfo);
  readShared(j, "history", d.history);
  StaticTool::readField(j, "statsList", d.statsList);
  readShared(j, "appearance", d.appearance);
  StaticTool::readField(j, "itemList", d.itemList);
  StaticTool::readField(j, "atkList", d.atkList);
  StaticTool::readField(j, "buffData", d.buffData);
  StaticTool::readField(j, "petData", d.petData);
  readShared(j, "Merit", d.Merit);
  // Must stay last: it checks fields read above, the appearance among them, and its warnings quote
  // the name and index from the record.
  clampToRange(d);
}
