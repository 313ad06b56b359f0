#include "model/characterRecords.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/everythingDatabase.h"
#include "model/Equipment.h"
#include "model/ItemDatabase.h"
#include "model/Things.h"
#include "model/textLookup.h"
#include "skills/atk.h"
#include "skills/oneSkill.h"
#include "toolbox/StaticToolFiles.h"

// ---- relationship -----------------------------------------------------------------

bool relationship::isRelatives() const {
  return static_cast<int>(relationshipType_) <= static_cast<int>(relationshipType::sibling) || relationshipPoint >= 50;
}

void relationship::setHostile(relationshipType type, std::int32_t source, std::int32_t point, bool isCul) {
  relationshipPoint += point;
  if (isCul) {
    hostile = true;
    isCulprit = true;
    return;
  }
  if (!hostile || static_cast<int>(type) < static_cast<int>(relationshipType_)) {
    relationshipType_ = type;
    hosTileSource = source;
  }
  hostile = true;
}

void to_json(nlohmann::json& j, const relationship& r) {
  j = {{"charIndex", r.charIndex},     {"relationshipPoint", r.relationshipPoint},
       {"relationshipType", r.relationshipType_}, {"hostile", r.hostile},
       {"hosTileSource", r.hosTileSource}, {"isCulprit", r.isCulprit}};
}

void from_json(const nlohmann::json& j, relationship& r) {
  StaticTool::requireObject(j, "relationship");
  StaticTool::readField(j, "charIndex", r.charIndex);
  StaticTool::readField(j, "relationshipPoint", r.relationshipPoint);
  StaticTool::readField(j, "relationshipType", r.relationshipType_);
  StaticTool::readField(j, "hostile", r.hostile);
  StaticTool::readField(j, "hosTileSource", r.hosTileSource);
  StaticTool::readField(j, "isCulprit", r.isCulprit);
}

// ---- history ----------------------------------------------------------------------

void history::init() { allLine = {std::make_shared<originLine>()}; }

engine::AsyncOperation<std::string> history::printAll(Stats& stats) {
  if (allLine.empty()) init();
  std::vector<engine::AsyncOperation<std::string>> texts;
  for (const auto& line : allLine)
    if (line) texts.push_back(line->printLine(stats));
  engine::AsyncOperation<std::string> all;
  whenAllTexts(std::move(texts)).onCompleted([all](const auto& done) {
    std::string joined;
    for (const std::string& t : done.result()) joined += t;
    all.complete(joined);
  });
  return all;
}

// The lines as their dates; the first is the origin line.
void to_json(nlohmann::json& j, const history& h) {
  j = nlohmann::json::object();
  nlohmann::json lines = nlohmann::json::array();
  for (const auto& line : h.allLine) {
    if (!line) continue;
    lines.push_back({{"origin", dynamic_cast<const originLine*>(line.get()) != nullptr},
                     {"year", line->time.currentYear},
                     {"month", line->time.currentMonth},
                     {"day", line->time.currentDay}});
  }
  j["allLine"] = lines;
}

void from_json(const nlohmann::json& j, history& h) {
  StaticTool::requireObject(j, "history");
  const auto lines = j.find("allLine");
  if (lines == j.end() || !lines->is_array()) return;
  h.allLine.clear();
  for (const auto& each : *lines) {
    StaticTool::requireObject(each, "historyLine");
    dateTime when;
    StaticTool::readField(each, "year", when.currentYear);
    StaticTool::readField(each, "month", when.currentMonth);
    StaticTool::readField(each, "day", when.currentDay);
    bool origin = false;
    StaticTool::readField(each, "origin", origin);
    if (origin) {
      h.allLine.push_back(std::make_shared<originLine>(when));
    } else {
      h.allLine.push_back(std::make_shared<historyLine>(when));
    }
  }
}

// ---- itemData -----------------------------------------------------------------------

itemData::itemData(const Things& t) : amount(t.amount), equiped(t.equiped), equipedSlot(t.equipedSlot) {
  if (const thingIdentity* id = t.getIdentity()) {
    const auto triple = id->toItemData();
    thingT = triple[0];
    subT = triple[1];
    index = triple[2];
  }
  if (const auto* piece = dynamic_cast<const Equipment*>(&t)) {
    equipmentAttributeData a;
    a.rankCate = piece->rankCate;
    for (const modifierRef& m : piece->statsModifier) {
      if (!m) continue;
      a.cate.push_back(m->cType);
      a.mtype.push_back(m->mtype);
      a.value.push_back(m->value);
    }
    equipmentAttribute = std::move(a);
  }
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
  auto* piece = dynamic_cast<Equipment*>(item.get());
  if (piece && equipmentAttribute) {
    const auto& a = *equipmentAttribute;
    piece->rankCate = a.rankCate;
    piece->statsModifier.clear();
    const size_t n = std::min({a.cate.size(), a.mtype.size(), a.value.size()});
    if (n != a.cate.size() || n != a.mtype.size() || n != a.value.size())
      engine::Log::warning("item " + std::to_string(index) + ": uneven modifier lists; reading the first " +
                           std::to_string(n));
    for (size_t k = 0; k < n; ++k) piece->statsModifier.push_back(makeModifier(a.value[k], a.cate[k], a.mtype[k], piece->source()));
  }
  return item;
}

void to_json(nlohmann::json& j, const itemData& d) {
  j = {{"thingT", d.thingT}, {"subT", d.subT}, {"index", d.index}, {"amount", d.amount},
       {"equiped", d.equiped}, {"equipedSlot", d.equipedSlot}};
  if (d.equipmentAttribute) j["equipmentAttribute"] = *d.equipmentAttribute;
}

void from_json(const nlohmann::json& j, itemData& d) {
  StaticTool::requireObject(j, "itemData");
  StaticTool::readField(j, "thingT", d.thingT);
  StaticTool::readField(j, "subT", d.subT);
  StaticTool::readField(j, "index", d.index);
  StaticTool::readField(j, "amount", d.amount);
  StaticTool::readField(j, "equiped", d.equiped);
  StaticTool::readField(j, "equipedSlot", d.equipedSlot);
  const auto a = j.find("equipmentAttribute");
  if (a != j.end() && a->is_object()) {
    equipmentAttributeData read;
    StaticTool::readField(j, "equipmentAttribute", read);
    d.equipmentAttribute = std::move(read);
  }
}

// ---- atkData ------------------------------------------------------------------------

atkData::atkData(const atk& a)
    : index(a.index), level(a.proficient), exp(a.exp), equipedSlot(a.equipedSlot), equiped(a.equiped) {}

std::shared_ptr<atk> atkData::toOb() const {
  const everythingDatabase* central = everythingDatabase::i;
  const auto definition = central ? central->getOneSkill(index) : nullptr;
  if (!definition || definition->skillOnLevel.empty()) {
    engine::Log::error("saved skill " + std::to_string(index) + " names no skill definition; it is skipped");
    return nullptr;
  }
  // A level the definition no longer has (an older or edited save) loads as
  // its nearest level.
  const int last = static_cast<int>(definition->skillOnLevel.size()) - 1;
  const int kept = std::clamp(level, 0, last);
  if (kept != level)
    engine::Log::error("saved skill " + std::to_string(index) + " has no level " + std::to_string(level) +
                       "; it loads at level " + std::to_string(kept));
  if (!definition->skillOnLevel[static_cast<size_t>(kept)]) return nullptr;
  std::shared_ptr<atk> skill = definition->skillOnLevel[static_cast<size_t>(kept)]->clone();
  skill->proficient = kept;
  skill->equiped = equiped;
  skill->exp = exp;
  skill->equipedSlot = equipedSlot;
  return skill;
}

// ---- CharCache ------------------------------------------------------------------------

namespace {

struct cacheParts {
  statsData statsData_;
  std::vector<itemData> itemData_;
  std::vector<atkData> atkData_;
  std::vector<petData> petData_;
  std::vector<buffData> buffData_;
};

void to_json(nlohmann::json& j, const cacheParts& p) {
  j = {{"statsData", p.statsData_}, {"itemData", p.itemData_}, {"atkData", p.atkData_},
       {"petData", p.petData_},     {"buffData", p.buffData_}};
}

void from_json(const nlohmann::json& j, cacheParts& p) {
  StaticTool::requireObject(j, "CharCache");
  StaticTool::readField(j, "statsData", p.statsData_);
  StaticTool::readField(j, "itemData", p.itemData_);
  StaticTool::readField(j, "atkData", p.atkData_);
  StaticTool::readField(j, "petData", p.petData_);
  StaticTool::readField(j, "buffData", p.buffData_);
}

}  // namespace

CharCache::CharCache(statsData stats, std::vector<itemData> items, std::vector<atkData> skills,
                     std::vector<petData> pets, std::vector<buffData> buffs) {
  ToCache(std::move(stats), std::move(items), std::move(skills), std::move(pets), std::move(buffs));
}

void CharCache::ToCache(statsData stats, std::vector<itemData> items, std::vector<atkData> skills,
                        std::vector<petData> pets, std::vector<buffData> buffs) {
  const cacheParts parts{std::move(stats), std::move(items), std::move(skills), std::move(pets), std::move(buffs)};
  cacheJson = StaticTool::ToUtilityJson(parts);
  statsList = {};
  itemList.clear();
  atkList.clear();
  petList.clear();
  buffList.clear();
}

std::optional<CharCache> CharCache::loadCache() const {
  if (cacheJson.empty()) {
    engine::Log::error("Cache is empty, cannot load");
    return std::nullopt;
  }
  cacheParts parts;
  if (!StaticTool::FromUtilityJson(cacheJson, parts)) return std::nullopt;
  CharCache decoded;
  decoded.statsList = std::move(parts.statsData_);
  decoded.itemList = std::move(parts.itemData_);
  decoded.atkList = std::move(parts.atkData_);
  decoded.petList = std::move(parts.petData_);
  decoded.buffList = std::move(parts.buffData_);
  return decoded;
}

// ---- CharacterStatsData --------------------------------------------------------------

namespace {

nlohmann::json meritJson(const PlayerMerit& p) {
  nlohmann::json lines = nlohmann::json::array();
  for (const auto& line : p.merit)
    if (line) lines.push_back(*line);
  return {{"merit", lines}, {"doneProperties", p.doneProperties}, {"totalMerit", p.totalMerit}};
}

void readMerit(const nlohmann::json& j, PlayerMerit& p) {
  StaticTool::requireObject(j, "PlayerMerit");
  std::vector<MeritLine> lines;
  StaticTool::readField(j, "merit", lines);
  p.merit.clear();
  for (auto& line : lines) p.merit.push_back(std::make_shared<MeritLine>(line));
  StaticTool::readField(j, "doneProperties", p.doneProperties);
  StaticTool::readField(j, "totalMerit", p.totalMerit);
}

template <class T>
void writeShared(nlohmann::json& j, const char* name, const std::shared_ptr<T>& p) {
  if (p) j[name] = *p;
}

template <class T>
void readShared(const nlohmann::json& j, const char* name, std::shared_ptr<T>& p) {
  if (j.find(name) == j.end()) return;
  auto read = std::make_shared<T>();
  StaticTool::readField(j, name, *read);
  p = std::move(read);
}

}  // namespace

#define CSD_FIELDS(X)                                                                                         \
  X(charName) X(title) X(currentHp) X(currentKi) X(innate) X(lv) X(exp) X(freePoint) X(gen) X(age) X(rebornKi) \
  X(rebornNum) X(yearMinus) X(justDied) X(stayInMap) X(isStaticNpc) X(currentMap) X(isNpc) X(teamIndex)        \
  X(gold) X(ownmerit) X(gold1) X(daoPoint) X(index) X(lvupexp) X(statsList) X(itemList) X(atkList)             \
  X(buffData) X(petData)

void to_json(nlohmann::json& j, const CharacterStatsData& d) {
  j = nlohmann::json::object();
#define CSD_WRITE(f) StaticTool::writeField(j, #f, d.f);
  CSD_FIELDS(CSD_WRITE)
#undef CSD_WRITE
  j["currentPos"] = {{"x", d.currentPos[0]}, {"y", d.currentPos[1]}, {"z", d.currentPos[2]}};
  writeShared(j, "relationshipInfo", d.relationshipInfo);
  writeShared(j, "history", d.history);
  writeShared(j, "appearance", d.appearance);
  if (d.Merit) j["Merit"] = meritJson(*d.Merit);
}

void from_json(const nlohmann::json& j, CharacterStatsData& d) {
  StaticTool::requireObject(j, "CharacterStatsData");
#define CSD_READ(f) StaticTool::readField(j, #f, d.f);
  CSD_FIELDS(CSD_READ)
#undef CSD_READ
  if (const auto pos = j.find("currentPos"); pos != j.end() && pos->is_object()) {
    StaticTool::readField(*pos, "x", d.currentPos[0]);
    StaticTool::readField(*pos, "y", d.currentPos[1]);
    StaticTool::readField(*pos, "z", d.currentPos[2]);
  }
  readShared(j, "relationshipInfo", d.relationshipInfo);
  readShared(j, "history", d.history);
  readShared(j, "appearance", d.appearance);
  if (const auto merit = j.find("Merit"); merit != j.end()) {
    auto read = std::make_shared<PlayerMerit>();
    readMerit(*merit, *read);
    d.Merit = std::move(read);
  }
}
