#include "skills/skillContent.h"

#include <functional>
#include <map>
#include <set>

#include "engine/core/Log.h"
#include "model/ContentReader.h"
#include "skills/atk.h"
#include "skills/oneSkill.h"

namespace skillContent {
namespace {

constexpr int activeKind = 0;
constexpr int passiveKind = 1;
constexpr int basicKind = 2;

const char* kindName(int kind) {
  switch (kind) {
    case activeKind: return "0 (active)";
    case passiveKind: return "1 (passive)";
    default: return "2 (basic attack)";
  }
}

// What the readers of one level are handed.
struct levelContext {
  const contentEntry& e;
  int definitionCount;
};

modifierList readModifiers(const contentEntry& e, const char* field) {
  modifierList list;
  if (!e.has(field)) return list;
  const nlohmann::json& entries = e.member(field);
  if (!entries.is_array()) e.fail(field, "expected a list of modifiers");
  for (int n = 0; n < static_cast<int>(entries.size()); ++n) {
    const contentEntry m = e.nested(field, n, entries[static_cast<size_t>(n)]);
    list.push_back(makeModifier(m.getFloat("value"), m.getCategory("cType"), m.getModifierType("mtype")));
  }
  return list;
}

std::vector<attribute> readSkillAttributes(const contentEntry& e) {
  std::vector<attribute> list;
  if (!e.has("skillAttribute")) return list;
  const nlohmann::json& entries = e.member("skillAttribute");
  if (!entries.is_array()) e.fail("skillAttribute", "expected a list of attributes");
  for (int n = 0; n < static_cast<int>(entries.size()); ++n) {
    const contentEntry a = e.nested("skillAttribute", n, entries[static_cast<size_t>(n)]);
    const std::string format = a.getString("format", "F2");
    if (format != "F0" && format != "F2" && format != "F10" && format != "F15")
      a.fail("format", "expected \"F0\", \"F2\", \"F10\" or \"F15\", found \"" + format + "\"");
    list.emplace_back(a.getFloat("value"), a.getCategory("ctype"), format, attributeType::normalAttribute);
  }
  return list;
}

// The fields every skill object carries.
void readCommon(const levelContext& c, atk& skill) {
  skill.skillAttributes = readSkillAttributes(c.e);
  skill.lvupExp = c.e.getInt("lvupExp", 0);
  if (skill.lvupExp < 0) c.e.fail("lvupExp", "must not be negative");
}

template <class T>
std::shared_ptr<T> made(const levelContext& c) {
  auto skill = std::make_shared<T>();
  readCommon(c, *skill);
  return skill;
}

void readPassive(const levelContext& c, passiveSkill& skill) {
  skill.pType = c.e.getInt("pType", skill.pType);
  if (skill.pType != 0 && skill.pType != 1) c.e.fail("pType", "must be 0 (overall) or 1 (targeted)");
  skill.sStats = std::make_shared<skillStatsPassive>();
  skill.sStats->modifier = readModifiers(c.e, "modifier");
  skill.sStats->sModifier = readModifiers(c.e, "sModifier");
}

std::vector<std::int32_t> readTargets(const levelContext& c) {
  const nlohmann::json& list = c.e.member("targetSkill");
  if (!list.is_array() || list.empty()) c.e.fail("targetSkill", "expected a list of at least one skill index");
  std::vector<std::int32_t> targets;
  for (const nlohmann::json& t : list) {
    if (!t.is_number_integer()) c.e.fail("targetSkill", "expected whole numbers, found " + t.dump());
    const int target = t.get<int>();
    if (target < 0 || target >= c.definitionCount)
      c.e.fail("targetSkill", std::to_string(target) + " names no definition of " + skillFile);
    targets.push_back(target);
  }
  return targets;
}

// One class a level object may name: its kind and how it is read.
struct skillClass {
  int kind;
  std::function<std::shared_ptr<atk>(const levelContext&)> read;
};

const std::map<std::string, skillClass>& classes() {
  static const std::map<std::string, skillClass> table = {
      {"basicMeleeAtk",
       {basicKind,
        [](const levelContext& c) {
          auto s = made<basicMeleeAtk>(c);
          s->waitTime = c.e.getFloat("waitTime", s->waitTime);
          if (s->waitTime <= 0) c.e.fail("waitTime", "must be above 0 seconds");
          return s;
        }}},
      {"basicRemoteAtk", {basicKind, [](const levelContext& c) { return made<basicRemoteAtk>(c); }}},
      {"activeSkill",
       {activeKind,
        [](const levelContext& c) {
          auto s = made<activeSkill>(c);
          s->ultimate = c.e.getBool("ultimate", false);
          return s;
        }}},
      {"passiveSkill",
       {passiveKind,
        [](const levelContext& c) {
          auto s = made<passiveSkill>(c);
          readPassive(c, *s);
          return s;
        }}},
      {"passiveTarget",
       {passiveKind,
        [](const levelContext& c) {
          auto s = made<passiveTarget>(c);
          s->pType = 1;
          readPassive(c, *s);
          s->targetSkill = readTargets(c);
          return s;
        }}},
  };
  return table;
}

void requireKey(const contentEntry& e, const char* field, const std::string& key, const std::set<std::string>& keys) {
  if (!keys.count(key)) e.fail(field, "\"" + key + "\" has no entry in " + contentFiles::englishTableFile("skill"));
}

std::shared_ptr<atk> readLevel(const contentEntry& e, const oneSkill& d, int level, int definitionCount,
                               std::string& firstClass) {
  const std::string name = e.getString("class");
  const auto found = classes().find(name);
  if (found == classes().end()) e.fail("class", "\"" + name + "\" is no skill class");
  if (found->second.kind != d.type)
    e.fail("class", "\"" + name + "\" is of kind " + kindName(found->second.kind) + ", but the definition's type is " +
                        kindName(d.type));
  if (level == 0) firstClass = name;
  if (name != firstClass) e.fail("class", "\"" + name + "\" differs from level 0's \"" + firstClass + "\"");
  std::shared_ptr<atk> skill = found->second.read(levelContext{e, definitionCount});
  skill->index = d.index;
  skill->proficient = level;
  skill->skillName = d.skillName;
  return skill;
}

std::shared_ptr<oneSkill> readDefinition(const contentEntry& e, int definitionCount,
                                         const std::set<std::string>& skillKeys) {
  auto d = std::make_shared<oneSkill>();
  d->index = e.getInt("index");
  d->skillName = e.getString("skillName");
  requireKey(e, "skillName", d->skillName, skillKeys);
  d->description = e.getString("description", "");
  if (!d->description.empty()) requireKey(e, "description", d->description, skillKeys);
  d->type = e.getInt("type");
  if (d->type < activeKind || d->type > basicKind) e.fail("type", "must be 0 (active), 1 (passive) or 2 (basic attack)");
  d->lvReq = e.getInt("lvReq");
  if (d->lvReq < 0) e.fail("lvReq", "must not be negative");
  d->skillelement = e.getInt("skillelement", 0);
  if (d->skillelement < 0 || d->skillelement > 4)
    e.fail("skillelement", "must be 0 (none), 1 (fire), 2 (ice), 3 (thunder) or 4 (sword)");
  d->petable = e.getBool("petable", false);
  const nlohmann::json& levels = e.member("levels");
  if (!levels.is_array() || levels.empty()) e.fail("levels", "expected a list of at least one level");
  if (static_cast<int>(levels.size()) > maxLevels)
    e.fail("levels", "at most " + std::to_string(maxLevels) + " levels, found " + std::to_string(levels.size()));
  std::string firstClass;
  for (int n = 0; n < static_cast<int>(levels.size()); ++n)
    d->skillOnLevel.push_back(
        readLevel(e.nested("levels", n, levels[static_cast<size_t>(n)]), *d, n, definitionCount, firstClass));
  return d;
}

// Every character is given definitions 0 and 3 at their first level.
void requireGiven(const skillList& list, int index, const char* className) {
  if (static_cast<int>(list.size()) <= index)
    throw contentError(skillFile, "", "expected definition " + std::to_string(index) + " (" + className +
                                          "), found only " + std::to_string(list.size()) + " definitions");
  const atk* first = list[static_cast<size_t>(index)]->skillOnLevel.front().get();
  const bool fits = index == meleeIndex ? dynamic_cast<const basicMeleeAtk*>(first) != nullptr
                                        : dynamic_cast<const basicRemoteAtk*>(first) != nullptr;
  if (!fits)
    throw contentError(skillFile, "entry " + std::to_string(index) + ", levels[0], field \"class\"",
                       std::string("definition ") + std::to_string(index) + " must be a " + className);
}

skillList readAll(const std::filesystem::path& folder) {
  const nlohmann::json list = contentFiles::readList(folder, skillFile);
  const std::set<std::string> skillKeys = contentFiles::englishKeys(folder, "skill");
  const int count = static_cast<int>(list.size());
  skillList definitions;
  for (int p = 0; p < count; ++p) {
    const contentEntry e(skillFile, p, list[static_cast<size_t>(p)]);
    auto d = readDefinition(e, count, skillKeys);
    if (d->index != p)
      e.fail("index", std::to_string(d->index) + " is out of order: the list must run in index order (expected " +
                          std::to_string(p) + ")");
    definitions.push_back(std::move(d));
  }
  requireGiven(definitions, meleeIndex, "basicMeleeAtk");
  requireGiven(definitions, flyingSwordIndex, "basicRemoteAtk");
  return definitions;
}

}  // namespace

skillList load(const std::filesystem::path& contentFolder, std::vector<std::string>* faults) {
  try {
    return readAll(contentFolder);
  } catch (const contentError& e) {
    engine::Log::error(e.what());
    if (faults) faults->emplace_back(e.what());
  }
  return {};
}

std::vector<std::string> classNames() {
  std::vector<std::string> names;
  for (const auto& [name, c] : classes()) names.push_back(name);
  return names;
}

}  // namespace skillContent
