/*
 * Turns the two JSON lists for enemies into one table of skill templates and enemy records.
 * Loading runs in a fixed order: skills first, because a record's skill names are resolved to
 * shared pointers into that map, then the records, then a count over the finished records. The
 * small readers each take one field or group of fields from an entry and report a bad value
 * through its fail call, which names the field. The first fault ends the whole load, and the
 * caller then gets an empty table instead of a partial one.
 */
#include "characters/EnemyContent.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

#include "art/ProceduralArt.h"
#include "engine/core/Log.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteLibrary.h"
#include "model/ContentReader.h"
#include "model/ItemDatabase.h"
#include "model/Things.h"
#include "skills/eSkill.h"

namespace enemyContent {
namespace {

// Put in front of an entry's sprite path for the lookup, so "Effect/eshot/spiritorb" is sought as
// "MAINSPRITESHEET/Official/Effect/eshot/spiritorb".
constexpr const char* kSpriteRoot = "MAINSPRITESHEET/Official/";

using json = nlohmann::json;

// The state names of a controller's first layer; none for an unknown path.
std::set<std::string> statesOf(const std::string& controllerPath) {
  std::set<std::string> names;
  engine::AnimationLibrary& library = engine::AnimationLibrary::shared();
  // An empty set is a valid answer here; readSkillList then finds no action state in it and
  // rejects the kind's first skill.
  if (!library.hasController(controllerPath)) return names;
  const engine::AnimatorControllerPtr controller = library.controller(controllerPath);
  if (!controller || controller->layers.empty()) return names;
  for (const engine::AnimatorState& s : controller->layers.front().states) names.insert(s.name);
  return names;
}

// What the skill fields are checked against: the states of the decoration
// and projectile controllers, by name (their sheets are drawn when first shown).
struct skillContext {
  std::set<std::string> effects{art::ProceduralArt::decorationStateNames().begin(),
                                art::ProceduralArt::decorationStateNames().end()};
  // "none" is added to the drawn states, so an eForward skill may name it and still pass the check
  // in makeSkill.
  std::set<std::string> projectiles = [] {
    std::set<std::string> names{"none"};
    names.insert(art::ProceduralArt::projectileStateNames().begin(), art::ProceduralArt::projectileStateNames().end());
    return names;
  }();
};

// A missing field means white. With three numbers the fourth slot keeps its starting 1, so [0.8,
// 0.6, 1.0] becomes an opaque colour with alpha 1.
engine::Color readColor(const contentEntry& e, const char* field) {
  if (!e.has(field)) return engine::Color::white();
  const json& c = e.member(field);
  // The upper limit of four also keeps the loop below inside v.
  if (!c.is_array() || c.size() < 3 || c.size() > 4) e.fail(field, "expected three or four numbers from 0 to 1");
  float v[4] = {1, 1, 1, 1};
  for (size_t n = 0; n < c.size(); ++n) {
    if (!c[n].is_number() || c[n].get<float>() < 0.0f || c[n].get<float>() > 1.0f)
      e.fail(field, "expected three or four numbers from 0 to 1");
    v[n] = c[n].get<float>();
  }
  return {v[0], v[1], v[2], v[3]};
}

// A missing obCount counts as 1. Zero, negative numbers and anything above kMaxShots are refused,
// not clamped.
std::int32_t readCount(const contentEntry& e) {
  const std::int32_t n = e.getInt("obCount", 1);
  if (n < 1 || n > eSkill::kMaxShots) e.fail("obCount", "must be 1 to 16, found " + std::to_string(n));
  return n;
}

// The sprite field has no default here. The picture is looked up before it is fetched, so a wrong
// path fails at load time, and the message shows the short path as written in the entry.
std::shared_ptr<const engine::Sprite> readSprite(const contentEntry& e) {
  const std::string path = e.getString("sprite");
  const std::string full = kSpriteRoot + path;
  if (!engine::SpriteLibrary::shared().has(full)) e.fail("sprite", "no picture \"" + path + "\"");
  return engine::SpriteLibrary::shared().sprite(full);
}

// Works in two steps: the class decides which object is made and which special fields are read,
// then the fields common to all four classes are filled through the base pointer.
std::shared_ptr<eSkill> makeSkill(const contentEntry& e, const skillContext& c) {
  const std::string kind = e.getString("class");
  std::shared_ptr<eSkill> skill;
  if (kind == "eForward") {
    auto blast = std::make_shared<eForward>();
    blast->obCount = readCount(e);
    blast->atkSfx = e.getString("atkSfx", "");
    // Required for eForward, with no default, and it must be a known projectile state.
    blast->projectileAnim = e.getString("projectileAnim");
    if (!c.projectiles.count(blast->projectileAnim))
      e.fail("projectileAnim", "\"" + blast->projectileAnim + "\" is no projectile state");
    skill = blast;
  } else if (kind == "eLineTarget") {
    skill = std::make_shared<eLineTarget>();
  } else if (kind == "eOnlySprite") {
    auto shots = std::make_shared<eOnlySprite>();
    shots->obCount = readCount(e);
    shots->c = readColor(e, "color");
    shots->sprite = readSprite(e);
    skill = shots;
  } else if (kind == "eToTarget") {
    auto shots = std::make_shared<eToTarget>();
    shots->obCount = readCount(e);
    shots->color = readColor(e, "color");
    shots->sprite = readSprite(e);
    skill = shots;
  } else {
    e.fail("class", "expected \"eForward\", \"eLineTarget\", \"eOnlySprite\" or \"eToTarget\", found \"" + kind + "\"");
  }
  skill->explodeAnim = e.getString("explodeAnim", "");
  // An empty name passes, since the field may be left out; any other name must be a decoration
  // state.
  if (!skill->explodeAnim.empty() && !c.effects.count(skill->explodeAnim))
    e.fail("explodeAnim", "\"" + skill->explodeAnim + "\" is no effect state");
  // An eForward already holds its checked name and skips this; for the other classes the field is
  // optional.
  if (skill->projectileAnim.empty()) skill->projectileAnim = e.getString("projectileAnim", "");
  // This state can't be checked yet, because the valid ones depend on the creature using the
  // skill; readSkillList does it for each kind.
  skill->actionAnim = e.getString("actionAnim", "atk");
  skill->sfx = e.getString("sfx", "");
  skill->ExplodeType = e.getInt("ExplodeType", 0);
  return skill;
}

std::map<std::string, std::shared_ptr<eSkill>> readSkills(const std::filesystem::path& folder) {
  const json list = contentFiles::readList(folder, skillFile);
  // Built once for the whole list, so the state names aren't collected again for each skill.
  const skillContext context;
  std::map<std::string, std::shared_ptr<eSkill>> skills;
  for (size_t n = 0; n < list.size(); ++n) {
    const contentEntry e(skillFile, static_cast<int>(n), list[n]);
    const std::string name = e.getString("name");
    if (name.empty()) e.fail("name", "must not be empty");
    // Checked before the assignment below, which would otherwise silently replace the earlier
    // skill of that name.
    if (skills.count(name)) e.fail("name", "\"" + name + "\" is named twice");
    skills[name] = makeSkill(e, context);
  }
  // Both the name and the class are checked: an entry with this name but class eForward fails the
  // cast and is refused like a missing one.
  const auto fallback = skills.find("ENEMY/0.0.1/toTarget");
  if (fallback == skills.end() || !dynamic_cast<const eToTarget*>(fallback->second.get()))
    throw contentError(skillFile, "the list", "needs the skill \"ENEMY/0.0.1/toTarget\" of class eToTarget");
  return skills;
}

enemyType readType(const contentEntry& e) {
  const std::string t = e.getString("eType");
  // Compares with typeName, so the spelling accepted here and the one given out there can't drift
  // apart. Matching is exact: "Walk" fails.
  for (enemyType k : {enemyType::walk, enemyType::fly, enemyType::swim, enemyType::stand})
    if (t == typeName(k)) return k;
  e.fail("eType", "expected \"walk\", \"fly\", \"swim\" or \"stand\", found \"" + t + "\"");
}

PetControlData readPetControl(const contentEntry& e, int position) {
  PetControlData d;
  // Without the field the record keeps a default PetControlData; with it, each flag that is left
  // out becomes false.
  if (!e.has("petControl")) return d;
  const contentEntry p = e.nested("petControl", position, e.member("petControl"));
  d.canFly = p.getBool("canFly", false);
  d.isHuman = p.getBool("isHuman", false);
  d.canNotbePet = p.getBool("canNotbePet", false);
  d.canPickup = p.getBool("canPickup", false);
  d.canRideOn = p.getBool("canRideOn", false);
  return d;
}

std::optional<enemyDropable> readDrop(const contentEntry& e, const ItemDatabase& items) {
  if (!e.has("drop")) return std::nullopt;
  const std::int32_t index = e.getInt("drop");
  const thingList& materials = items.materialFac.Material.database;
  // The negative test must come before the conversion to size_t below, which would turn -1 into a
  // huge index. With 5 materials, 0 to 4 are accepted.
  if (index < 0 || index >= static_cast<std::int32_t>(materials.size()))
    e.fail("drop", "no material " + std::to_string(index) + " in items/material.json");
  // The list holds items by a base type, so an index in range may still point at something that is
  // no MaterialItem.
  auto material = std::dynamic_pointer_cast<MaterialItem>(materials[static_cast<size_t>(index)]);
  if (!material) e.fail("drop", "entry " + std::to_string(index) + " of items/material.json is no material");
  return enemyDropable{material};
}

std::optional<std::vector<std::int32_t>> readLocation(const contentEntry& e) {
  // A missing field and an empty list stay distinct: the first gives no value, while [] gives a
  // value holding an empty vector.
  if (!e.has("location")) return std::nullopt;
  const json& list = e.member("location");
  if (!list.is_array()) e.fail("location", "expected a list of map indices");
  std::vector<std::int32_t> maps;
  for (const json& m : list) {
    if (!m.is_number_integer() || m.get<int>() < 0) e.fail("location", "expected a list of map indices");
    maps.push_back(m.get<std::int32_t>());
  }
  return maps;
}

// Records naming the same creature share one animation set.
std::shared_ptr<engine::AnimatorOverrideController> animationSet(
    const contentEntry& e, std::map<std::string, std::shared_ptr<engine::AnimatorOverrideController>>& sets) {
  const std::string name = e.getString("animator");
  // A name found here passed the checks below on its first use, so they aren't repeated. The map
  // lives for one readKinds call.
  if (auto known = sets.find(name); known != sets.end()) return known->second;
  const auto& creatures = art::ProceduralArt::monsterNames();
  if (std::find(creatures.begin(), creatures.end(), name) == creatures.end())
    e.fail("animator", "\"" + name + "\" is no creature of the game's art");
  const engine::AnimatorControllerPtr controller =
      engine::AnimationLibrary::shared().controller(art::ProceduralArt::monsterControllerPath(name));
  if (!controller) e.fail("animator", "\"" + name + "\" has no animations");
  auto set = std::make_shared<engine::AnimatorOverrideController>(controller, name);
  sets[name] = set;
  return set;
}

void readSkillList(const contentEntry& e, const std::map<std::string, std::shared_ptr<eSkill>>& skills,
                   enemyData& d) {
  // Leaves the list empty, which ownSkills in the enemy controller answers with the default skill.
  if (!e.has("eskill")) return;
  const json& list = e.member("eskill");
  if (!list.is_array()) e.fail("eskill", "expected a list of skill names");
  const std::set<std::string> states = statesOf(art::ProceduralArt::monsterControllerPath(e.getString("animator")));
  for (const json& name : list) {
    if (!name.is_string()) e.fail("eskill", "expected a list of skill names");
    const auto found = skills.find(name.get<std::string>());
    if (found == skills.end())
      e.fail("eskill", "\"" + name.get<std::string>() + "\" is no skill of " + std::string(skillFile));
    if (!states.count(found->second->actionAnim))
      e.fail("eskill", "the action state \"" + found->second->actionAnim + "\" of \"" + found->first +
                           "\" is no state of the animator \"" + e.getString("animator") + "\"");
    // Adds the shared template itself, not a copy. Kinds naming the same skill point to one
    // object, so changing it through one record changes it for the others; the controller clones
    // it for each enemy.
    d.eskill.push_back(found->second);
  }
}

std::vector<enemyData> readKinds(const ItemDatabase& items, const std::filesystem::path& folder,
                                 const std::map<std::string, std::shared_ptr<eSkill>>& skills) {
  const json list = contentFiles::readList(folder, enemyFile);
  const std::set<std::string> names = contentFiles::englishKeys(folder, "enemy");
  std::map<std::string, std::shared_ptr<engine::AnimatorOverrideController>> sets;
  std::vector<enemyData> kinds;
  for (size_t n = 0; n < list.size(); ++n) {
    const contentEntry e(enemyFile, static_cast<int>(n), list[n]);
    enemyData d;
    d.index = e.getInt("index");
    // Keeps position and index equal, so kinds[n].index is n. Inserting an entry in the middle
    // means renumbering those after it.
    if (d.index != static_cast<std::int32_t>(n))
      e.fail("index", "must be the entry's position " + std::to_string(n) + ", found " + std::to_string(d.index));
    d.enemyName = e.getString("enemyName");
    if (!names.count(d.enemyName))
      e.fail("enemyName", "\"" + d.enemyName + "\" has no entry in " + contentFiles::englishTableFile("enemy"));
    // Runs before the avatar and the skills, which also build paths from the animator name, so an
    // unknown creature is reported here first.
    d.animator = animationSet(e, sets);
    d.avatar = engine::SpriteLibrary::shared().sprite(art::ProceduralArt::monsterAvatarPath(e.getString("animator")));
    d.lv = e.getInt("lv");
    if (d.lv < 0) e.fail("lv", "must not be negative");
    d.isBoss = e.getBool("isBoss", false);
    d.atkRatio = e.getFloat("atkRatio", 1.0f);
    d.hpRatio = e.getFloat("hpRatio", 1.0f);
    // NaN makes both comparisons false and would slip through, hence the isfinite test. 0 is
    // refused and 10 is accepted.
    for (const auto& [field, ratio] : {std::pair{"atkRatio", d.atkRatio}, std::pair{"hpRatio", d.hpRatio}})
      if (!std::isfinite(ratio) || ratio <= 0.0f || ratio > 10.0f) e.fail(field, "must lie above 0 and at most 10");
    d.inUse = e.getBool("inUse", false);
    d.eType = readType(e);
    readSkillList(e, skills, d);
    d.drop = readDrop(e, items);
    d.location = readLocation(e);
    d.petControl = readPetControl(e, static_cast<int>(n));
    kinds.push_back(std::move(d));
  }
  return kinds;
}

// What the obelisk's waves draw from.
void checkObeliskKinds(const std::vector<enemyData>& kinds) {
  int bosses = 0, ordinary = 0;
  for (const enemyData& d : kinds) {
    // Kinds that are out of use, swim or stand count for neither side: two walking bosses and a
    // swimming one make 2, which is too few.
    if (!d.inUse || (d.eType != enemyType::walk && d.eType != enemyType::fly)) continue;
    (d.isBoss ? bosses : ordinary) += 1;
  }
  if (bosses < minObeliskBosses)
    throw contentError(enemyFile, "the table",
                       "needs at least 3 bosses in use that walk or fly, found " + std::to_string(bosses));
  if (ordinary < minObeliskOrdinary)
    throw contentError(enemyFile, "the table", "needs an ordinary kind in use that walks or flies");
}

}  // namespace

const char* typeName(enemyType t) {
  switch (t) {
    case enemyType::walk: return "walk";
    case enemyType::fly: return "fly";
    case enemyType::swim: return "swim";
    case enemyType::stand: return "stand";
  }
  // Reached for a value outside the four enumerators, such as a cast integer.
  return "walk";
}

table load(const ItemDatabase& items, const std::filesystem::path& contentFolder, std::vector<std::string>* faults) {
  try {
    // Filled locally and returned once all three steps have passed; an exception drops whatever
    // was read so far.
    table t;
    t.skills = readSkills(contentFolder);
    t.kinds = readKinds(items, contentFolder, t.skills);
    checkObeliskKinds(t.kinds);
    return t;
  } catch (const std::exception& e) {
    engine::Log::error(std::string("❌ The enemy table was not loaded: ") + e.what());
    // The caller gets the bare message, without the prefix used in the log.
    if (faults) faults->push_back(e.what());
    return {};
  }
}

}  // namespace enemyContent
