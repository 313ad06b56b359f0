/*
 * Builds the game's skill definitions from a JSON list, with one skill object per level, and
 * refuses content that breaks its rules. Control runs from load through readAll and readDefinition
 * to readLevel, which looks up the level's class name in the classes() table and runs the reader
 * registered there. Readers are layered like the skill classes: a reader calls the one for its
 * base first, then adds its own fields. Code after a failed check counts on contentEntry::fail not
 * returning. Once the entries are read, requireWhole checks what only the complete list can show,
 * and className and classNames answer from the same table.
 */
#include "skills/skillContent.h"

#include <algorithm>
#include <functional>
#include <typeinfo>
#include <optional>
#include <map>
#include <set>

#include "art/ProceduralArt.h"
#include "engine/render/SpriteLibrary.h"
#include "model/ContentReader.h"
#include "skills/atk.h"
#include "skills/oneSkill.h"
#include "toolbox/NumberFormat.h"

namespace skillContent {
namespace {

constexpr const char* kSpriteRoot = "MAINSPRITESHEET/Official/";
// These are the numbers the "type" field holds in the content. They must stay consecutive, with
// activeKind lowest and basicKind highest, because readDefinition uses those two as the bounds of
// its range check.
constexpr int activeKind = 0;
constexpr int passiveKind = 1;
constexpr int basicKind = 2;

// The default case stands for basicKind. It gets nothing else, since the kinds come from the class
// table or from a type that readDefinition has already range-checked.
const char* kindName(int kind) {
  switch (kind) {
    case activeKind: return "0 (active)";
    case passiveKind: return "1 (passive)";
    default: return "2 (basic attack)";
  }
}

// What the readers of one level are handed.
struct levelContext {
  // Held by reference, as is statKeys, so a context must not outlive the call it was built for;
  // readLevel creates it as a temporary.
  const contentEntry& e;
  // Size of the whole JSON list, not of the part read so far, so a level may refer to a definition
  // further down.
  int definitionCount;
  const std::set<std::string>& statKeys;
};

// An absent field gives an empty list, while a field of another JSON type is a fault. The entries
// keep the order of the file.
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

// Order matters to the callers: readRemote takes the second attribute as the sword count, and
// readThunderMatrix insists on two entries. The category key is "ctype" here but "cType" in
// modifiers, and JSON keys are case-sensitive.
std::vector<attribute> readSkillAttributes(const contentEntry& e) {
  std::vector<attribute> list;
  if (!e.has("skillAttribute")) return list;
  const nlohmann::json& entries = e.member("skillAttribute");
  if (!entries.is_array()) e.fail("skillAttribute", "expected a list of attributes");
  for (int n = 0; n < static_cast<int>(entries.size()); ++n) {
    const contentEntry a = e.nested("skillAttribute", n, entries[static_cast<size_t>(n)]);
    const std::string format = a.getString("format", "F2");
    // The format is held to these four strings at load time, so a typo is reported with its entry
    // instead of travelling on into the attribute.
    if (format != "F0" && format != "F2" && format != "F10" && format != "F15")
      a.fail("format", "expected \"F0\", \"F2\", \"F10\" or \"F15\", found \"" + format + "\"");
    if (a.getBool("percent", false))
      list.push_back(attribute::skillPercent(a.getFloat("value"), a.getCategory("ctype"), format));
    else
      list.emplace_back(a.getFloat("value"), a.getCategory("ctype"), format, attributeType::normalAttribute);
  }
  return list;
}

// The numbers and the experience of every level.
void readCommon(const levelContext& c, atk& skill) {
  skill.skillAttributes = readSkillAttributes(c.e);
  // A level without the field gets 0, which passes the check below; only an explicit negative
  // number is refused.
  skill.lvupExp = c.e.getInt("lvupExp", 0);
  if (skill.lvupExp < 0) c.e.fail("lvupExp", "must not be negative");
}


// Reads the buff elements of one level. The element is built with an empty modifier source, and
// its own modifier list is filled in afterwards from the nested entry.
std::vector<buffElement> readElements(const contentEntry& e) {
  std::vector<buffElement> list;
  if (!e.has("buffE")) return list;
  const nlohmann::json& entries = e.member("buffE");
  if (!entries.is_array()) e.fail("buffE", "expected a list of buff elements");
  for (int n = 0; n < static_cast<int>(entries.size()); ++n) {
    const contentEntry b = e.nested("buffE", n, entries[static_cast<size_t>(n)]);
    const int effect = b.getInt("eType");
    // Checked before the cast below, because static_cast would turn an unknown number into an enum
    // value without complaint.
    if (effect < 0 || effect > 4) b.fail("eType", "must be 0 (buff), 1 (freeze), 2 (slowThunder), 3 (burn) or 4 (imprison)");
    const int timing = b.getInt("bType", 0);
    if (timing != 0 && timing != 1) b.fail("bType", "must be 0 (instant) or 1 (every second)");
    buffElement element(static_cast<buffEffectType>(effect), static_cast<buffType>(timing),
                        attribute(b.getFloat("ratio"), attributeCate::bratio, "F2", attributeType::normalAttribute),
                        attribute(b.getFloat("duration"), attributeCate::bduration, "F2", attributeType::normalAttribute),
                        modifierSource());
    element.modifier = readModifiers(b, "modifier");
    list.push_back(std::move(element));
  }
  return list;
}

// The index is taken as it stands, since the modifier lists it refers to are not at hand here;
// readPassive resolves the entries once those lists are loaded.
std::vector<printStat> readPrintStats(const contentEntry& e, const std::set<std::string>& statKeys) {
  std::vector<printStat> list;
  if (!e.has("printStats")) return list;
  const nlohmann::json& entries = e.member("printStats");
  if (!entries.is_array()) e.fail("printStats", "expected a list of printed stats");
  for (int n = 0; n < static_cast<int>(entries.size()); ++n) {
    const contentEntry p = e.nested("printStats", n, entries[static_cast<size_t>(n)]);
    printStat stat;
    stat.key = static_cast<std::int32_t>(p.getCategory("key"));
    stat.type = p.getInt("type", 0);
    if (stat.type != 0 && stat.type != 1) p.fail("type", "must be 0 (modifier) or 1 (sModifier)");
    stat.index = p.getInt("index", 0);
    stat.isUpgradable = p.getBool("isUpgradable", false);
    stat.sub = p.getString("sub", "");
    // An entry without a sub skips the lookup; a sub that is given must be a key of the English
    // stat table.
    if (!stat.sub.empty() && !statKeys.count(stat.sub))
      p.fail("sub", "\"" + stat.sub + "\" has no entry in " + contentFiles::englishTableFile("stat"));
    list.push_back(std::move(stat));
  }
  return list;
}

// The fields every skill object carries.
void readAtk(const levelContext& c, atk& skill) {
  readCommon(c, skill);
  skill.buffE = readElements(c.e);
}

// Base of the readers for active skills, reached through readActivate or readSequence by the more
// specific ones. The fields read here are optional, and the numbers fall back to 0.
void readActive(const levelContext& c, activeSkill& skill) {
  readAtk(c, skill);
  skill.kiConsume = c.e.getInt("kiConsume", 0);
  if (skill.kiConsume < 0) c.e.fail("kiConsume", "must not be negative");
  skill.usereq = c.e.getInt("usereq", 0);
  // Five flags give 1 + 2 + 4 + 8 + 16 = 31 as the largest value, so any combination fits the
  // range: 5 is flags 1 and 4, while 32 would be a sixth flag and fails.
  if (skill.usereq < 0 || skill.usereq > 31) c.e.fail("usereq", "expected flags of 1, 2, 4, 8 and 16");
  skill.sfx = c.e.getString("sfx", "");
  skill.range = c.e.getInt("range", 0);
  skill.effectType = c.e.getInt("effectType", 0);
  skill.sStats.modifier = readModifiers(c.e, "modifier");
  skill.sStats.minor.hp = c.e.getFloat("minorHp", 0);
  skill.sStats.minor.ki = c.e.getFloat("minorKi", 0);
}

void readActivate(const levelContext& c, activateSkill& skill) {
  readActive(c, skill);
  skill.coolDown = c.e.getFloat("coolDown", 0);
  if (skill.coolDown < 0) c.e.fail("coolDown", "must not be negative");
  skill.useCondition = c.e.getInt("useCondition", 0);
}

void readActiveAtk(const levelContext& c, activeAtk& skill) {
  readActivate(c, skill);
  skill.anim = c.e.getString("anim", "");
  skill.explodeAnim = c.e.getString("explodeAnim", "");
}

// The fallback for kType and sType is the value the new object already holds, so a class can set
// its own default in its constructor and a level only states what differs. The range checks cover
// that default too.
void readSequence(const levelContext& c, sequenceSkill& skill) {
  readActive(c, skill);
  skill.kType = c.e.getInt("kType", skill.kType);
  if (skill.kType < 0 || skill.kType > 2) c.e.fail("kType", "must be 0 (every second), 1 (per hit) or 2 (per swing)");
  skill.sType = c.e.getInt("sType", skill.sType);
  if (skill.sType < 0 || skill.sType > 2) c.e.fail("sType", "must be 0 (buff), 1 (periodic) or 2 (on each swing)");
}

void readSequenceBuff(const levelContext& c, sequenceBuff& skill) {
  readSequence(c, skill);
  skill.ultimate = c.e.getBool("ultimate", false);
}

// A template because the classes that use it share these two member names, and duck typing spares
// them a common base for the fields.
template <class T>
void readAnims(const levelContext& c, T& skill) {
  skill.anim = c.e.getString("anim", "");
  skill.explodeAnim = c.e.getString("explodeAnim", "");
}

// The order is fixed: sStats must exist and hold both modifier lists before the printed stats are
// checked, because modifierOf looks the entries up in the skill itself.
void readPassive(const levelContext& c, passiveSkill& skill) {
  readAtk(c, skill);
  skill.pType = c.e.getInt("pType", skill.pType);
  if (skill.pType != 0 && skill.pType != 1) c.e.fail("pType", "must be 0 (overall) or 1 (targeted)");
  // A fresh object for each level, so the modifiers of one level are not shared with another.
  skill.sStats = std::make_shared<skillStatsPassive>();
  skill.sStats->modifier = readModifiers(c.e, "modifier");
  skill.sStats->sModifier = readModifiers(c.e, "sModifier");
  skill.printStats = readPrintStats(c.e, c.statKeys);
  // Catches an index or type that points at no modifier while the faulty entry can still be named
  // by its position.
  for (size_t n = 0; n < skill.printStats.size(); ++n)
    if (!skill.modifierOf(skill.printStats[n]))
      c.e.fail("printStats", "entry " + std::to_string(n) + " names no modifier of this level");
}

// Targets are compared with the size of the list, not with loaded definitions, so a passive may
// name a skill that comes later. With 40 definitions, 39 passes and 40 fails. Duplicates are kept,
// and neither the kind nor the class of the target is checked.
std::vector<std::int32_t> readTargets(const levelContext& c) {
  const nlohmann::json& list = c.e.member("targetSkill");
  if (!list.is_array() || list.empty()) c.e.fail("targetSkill", "expected a list of at least one skill index");
  std::vector<std::int32_t> targets;
  for (const nlohmann::json& t : list) {
    // Tested before the conversion, since nlohmann's get<int> would quietly cut 2.5 down to 2.
    if (!t.is_number_integer()) c.e.fail("targetSkill", "expected whole numbers, found " + t.dump());
    const int target = t.get<int>();
    if (target < 0 || target >= c.definitionCount)
      c.e.fail("targetSkill", std::to_string(target) + " names no definition of " + skillFile);
    targets.push_back(target);
  }
  return targets;
}

// Sets pType to 1 after readPassive, so these classes are targeted whatever the level says. An
// out-of-range pType in the content still fails, because readPassive checks it first.
template <class T>
void readTargeted(const levelContext& c, T& skill) {
  readPassive(c, skill);
  skill.pType = 1;
  skill.targetSkill = readTargets(c);
}

// One class a level object may name: its kind and how it is read.
struct skillClass {
  int kind;
  // Creates the object, fills it and returns it as its base, which lets one table hold readers for
  // unrelated concrete types.
  std::function<std::shared_ptr<atk>(const levelContext&)> read;
  // Whether a skill object is of exactly this class.
  std::function<bool(const atk&)> sameClass;
};

// Ties a class T to its kind and reader. T is deduced from the reader or named by the caller, and
// it also fixes the type that sameClass tests. That test uses typeid, so it matches the exact
// class: an object derived from T does not count as T.
template <class T>
skillClass classOf(int kind, void (*reader)(const levelContext&, T&)) {
  return {kind,
          [reader](const levelContext& c) -> std::shared_ptr<atk> {
            auto s = std::make_shared<T>();
            reader(c, *s);
            return s;
          },
          [](const atk& a) { return typeid(a) == typeid(T); }};
}

// Registered for basicAtk, which adds no content fields of its own. The wrapper is needed because
// classOf wants a reader whose parameter is the concrete type.
void readBasic(const levelContext& c, basicAtk& s) { readAtk(c, s); }

// One swing of a combo chain: its clips and sounds for both genders (the
// "female" object overrides what a female wearer swings with) and its push.
comboSpecs readComboStep(const contentEntry& e) {
  comboSpecs step;
  ::combo& c = step.combo;
  c.sound = e.getString("sound", "");
  c.hitSound = e.getString("hitSound", "");
  c.start = e.getString("start", "");
  // The one clip without a fallback; the other clips and sounds of a step may be left out.
  c.atk = e.getString("atk");
  c.end = e.getString("end", "");
  c.swordStart = e.getString("swordStart", "");
  c.swordAtk = e.getString("swordAtk", "");
  c.swordEnd = e.getString("swordEnd", "");
  // The female set starts as a copy, so the "female" object needs to list only what differs. If it
  // holds just "sound", fsound changes and the other seven fields stay equal to the general ones.
  // This must come after the general fields are read and before the overrides.
  c.fsound = c.sound, c.fhitSound = c.hitSound, c.fstart = c.start, c.fatk = c.atk, c.fend = c.end;
  c.fswordStart = c.swordStart, c.fswordAtk = c.swordAtk, c.fswordEnd = c.swordEnd;
  if (e.has("female")) {
    // Position 0 is only a filler here, as "female" is a single object and not a list.
    const contentEntry f = e.nested("female", 0, e.member("female"));
    c.fsound = f.getString("sound", c.fsound);
    c.fhitSound = f.getString("hitSound", c.fhitSound);
    c.fstart = f.getString("start", c.fstart);
    c.fatk = f.getString("atk", c.fatk);
    c.fend = f.getString("end", c.fend);
    c.fswordStart = f.getString("swordStart", c.fswordStart);
    c.fswordAtk = f.getString("swordAtk", c.fswordAtk);
    c.fswordEnd = f.getString("swordEnd", c.fswordEnd);
  }
  if (e.has("hitForce")) {
    const nlohmann::json& force = e.member("hitForce");
    // The size is tested before the elements are touched. A value of [3, 1.5] becomes the force
    // (3, 1.5, 0); without the field the combo keeps its default force.
    if (!force.is_array() || force.size() != 2 || !force[0].is_number() || !force[1].is_number())
      e.fail("hitForce", "expected [x, y]");
    c.hitForce = {force[0].get<float>(), force[1].get<float>(), 0.0f};
  }
  step.hitAnim = e.getString("hitAnim", "");
  return step;
}

// The steps keep the order of the file. An empty chain is refused, so a melee attack has at least
// one step to swing.
std::vector<comboSpecs> readCombo(const contentEntry& e, const char* field) {
  std::vector<comboSpecs> chain;
  const nlohmann::json& entries = e.member(field);
  if (!entries.is_array() || entries.empty()) e.fail(field, "expected a list of combo steps");
  for (int n = 0; n < static_cast<int>(entries.size()); ++n)
    chain.push_back(readComboStep(e.nested(field, n, entries[static_cast<size_t>(n)])));
  return chain;
}

void readMelee(const levelContext& c, basicMeleeAtk& s) {
  readAtk(c, s);
  // Tested here so that a missing chain gets a message of its own before readCombo asks for the
  // member.
  if (!c.e.has("combo")) c.e.fail("combo", "a melee attack needs its combo steps");
  s.combo = readCombo(c.e, "combo");
  // A female wearer swings her own chain when the level has one.
  s.fcombo = c.e.has("fcombo") ? readCombo(c.e, "fcombo") : s.combo;
  s.waitTime = c.e.getFloat("waitTime", s.waitTime);
  // The check also covers the default taken from the object when the level has no waitTime.
  if (s.waitTime <= 0) c.e.fail("waitTime", "must be above 0 seconds");
  s.lastingTime = c.e.getInt("lastingTime", 0);
}

// The sword count has no field of its own: it is the base value of the second skill attribute,
// after the damage ratio.
void readRemote(const levelContext& c, basicRemoteAtk& s) {
  readAtk(c, s);
  s.kiConsume = c.e.getFloat("kiConsume", 0);
  // Must come before the access to element 1 below, which has no bounds check.
  if (s.skillAttributes.size() < 2) c.e.fail("skillAttribute", "needs the damage ratio and the sword count");
  const float swords = s.skillAttributes[1].getBaseValue();
  if (swords < 1 || swords > basicRemoteAtk::maxSwords)
    c.e.fail("skillAttribute", "the sword count must be 1 to " + std::to_string(basicRemoteAtk::maxSwords) + ", found " +
                                   StaticTool::formatGeneral(swords));
}

// Serves classes that add no fields to activeAtk. It is a template because a pointer to a function
// taking activeAtk& does not convert to one taking the derived class, which classOf requires.
template <class T>
void readPlainActiveAtk(const levelContext& c, T& s) {
  readActiveAtk(c, s);
}

void readFallingSwd(const levelContext& c, fallingSwd& s) {
  readActiveAtk(c, s);
  s.hitGroundAnim = c.e.getString("hitGroundAnim", "");
}

void readThunderMatrix(const levelContext& c, thunderMatrix& s) {
  readActiveAtk(c, s);
  // Only the presence of the two attributes is required here; their values are not checked.
  if (s.skillAttributes.size() < 2) c.e.fail("skillAttribute", "needs the damage ratio and the prison's duration");
  s.time = c.e.getInt("time", 0);
  s.endAnim = c.e.getString("endAnim", "");
}

// "#rrggbb".
std::optional<engine::Color> parseColour(const std::string& text) {
  // Exactly seven characters are accepted, so short forms such as "#fff" give no colour. The
  // digits build one number, which is then split into bytes: "#ff8000" becomes 0xff8000 and yields
  // 255, 128 and 0.
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  unsigned value = 0;
  for (size_t n = 1; n < 7; ++n) {
    const char ch = text[n];
    // Accepts both upper and lower case, and gives -1 for any other character, which ends the
    // parse without a colour.
    const int digit = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10 : -1;
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<unsigned>(digit);
  }
  return engine::Color::fromBytes(static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>((value >> 8) & 0xFF),
                                  static_cast<std::uint8_t>(value & 0xFF));
}

void readPetDefault(const levelContext& c, petDefaultSkill& s) {
  readActiveAtk(c, s);
  s.projectileSprite = c.e.getString("projectileSprite", "");
  // The fallback goes through the same parser as given text, so a level without a colour gets
  // white.
  const std::string colour = c.e.getString("color", "#ffffff");
  const auto parsed = parseColour(colour);
  if (!parsed) c.e.fail("color", "expected \"#rrggbb\", found \"" + colour + "\"");
  s.c = *parsed;
}

void readActiveBuff(const levelContext& c, activeBuff& s) {
  readActivate(c, s);
  s.buffduration = c.e.getInt("buffduration", 0);
  // The fallback of 0 fails this check too, which makes the field required in practice.
  if (s.buffduration <= 0) c.e.fail("buffduration", "must be at least 1 second");
}

void readGiant(const levelContext& c, GiantTransform& s) {
  readSequenceBuff(c, s);
  s.bodyScale = c.e.getFloat("bodyScale", 1);
  // A scale of 0 or less is refused; without the field the scale is 1, which passes.
  if (s.bodyScale <= 0) c.e.fail("bodyScale", "must be above 0");
}

// Shared by sequence classes with and without animations. The requires test is settled at compile
// time, so readAnims is not even instantiated for a class without an anim member. A class that has
// anim must have explodeAnim as well, or it will not compile.
template <class T>
void readLine(const levelContext& c, T& s) {
  readSequenceBuff(c, s);
  if constexpr (requires { s.anim; }) readAnims(c, s);
}

void readSwordKi(const levelContext& c, swordKi& s) {
  readSequenceBuff(c, s);
  readAnims(c, s);
  s.up = c.e.getBool("up", false);
}

// Reads explodeAnim by itself instead of through readAnims, and so takes no "anim" from the
// content.
void readOnhitFire(const levelContext& c, onhitFire& s) {
  readSequenceBuff(c, s);
  s.explodeAnim = c.e.getString("explodeAnim", "");
  s.explodeP = c.e.getInt("explodeP", 0);
}

template <class T>
void readWithSequence(const levelContext& c, T& s) {
  readSequence(c, s);
}

// The table behind class lookup, built once on the first call. A key is the exact text of a
// level's "class" field. Registering a class here also obliges the content: requireWhole fails
// until some definition uses it. Being a std::map, it is walked in byte order, so names with a
// capital come before the lowercase ones.
const std::map<std::string, skillClass>& classes() {
  static const std::map<std::string, skillClass> table = {
      {"basicAtk", classOf<basicAtk>(basicKind, readBasic)},
      {"basicMeleeAtk", classOf<basicMeleeAtk>(basicKind, readMelee)},
      {"basicRemoteAtk", classOf<basicRemoteAtk>(basicKind, readRemote)},
      {"activeSkill", classOf<activeSkill>(activeKind, readActive)},
      {"activateSkill", classOf<activateSkill>(activeKind, readActivate)},
      {"activeAtk", classOf<activeAtk>(activeKind, readActiveAtk)},
      {"activeBuff", classOf<activeBuff>(activeKind, readActiveBuff)},
      {"Earthquake", classOf<Earthquake>(activeKind, readPlainActiveAtk<Earthquake>)},
      {"earthWave", classOf<earthWave>(activeKind, readPlainActiveAtk<earthWave>)},
      {"fallingIce", classOf<fallingIce>(activeKind, readPlainActiveAtk<fallingIce>)},
      {"fallingSwd", classOf<fallingSwd>(activeKind, readFallingSwd)},
      {"fireHand", classOf<fireHand>(activeKind, readPlainActiveAtk<fireHand>)},
      {"iceMatrix", classOf<iceMatrix>(activeKind, readPlainActiveAtk<iceMatrix>)},
      {"obeliskSkill", classOf<obeliskSkill>(activeKind, readPlainActiveAtk<obeliskSkill>)},
      {"petDefaultSkill", classOf<petDefaultSkill>(activeKind, readPetDefault)},
      {"thunderMatrix", classOf<thunderMatrix>(activeKind, readThunderMatrix)},
      {"sequenceSkill", classOf<sequenceSkill>(activeKind, readSequence)},
      {"sequenceBuff", classOf<sequenceBuff>(activeKind, readSequenceBuff)},
      {"sequenceOnhit", classOf<sequenceOnhit>(activeKind, readLine<sequenceOnhit>)},
      {"GiantTransform", classOf<GiantTransform>(activeKind, readGiant)},
      {"LineIce", classOf<LineIce>(activeKind, readLine<LineIce>)},
      {"LineThunder", classOf<LineThunder>(activeKind, readLine<LineThunder>)},
      {"ThoudsandSword", classOf<ThoudsandSword>(activeKind, readLine<ThoudsandSword>)},
      {"swordKi", classOf<swordKi>(activeKind, readSwordKi)},
      {"onhitFire", classOf<onhitFire>(activeKind, readOnhitFire)},
      {"spreadThunder", classOf<spreadThunder>(activeKind, readLine<spreadThunder>)},
      {"passiveSkill", classOf<passiveSkill>(passiveKind, readPassive)},
      {"passiveTarget", classOf<passiveTarget>(passiveKind, readTargeted<passiveTarget>)},
      {"swordkiB", classOf<swordkiB>(passiveKind, readTargeted<swordkiB>)},
      {"thundermatrixB", classOf<thundermatrixB>(passiveKind, readTargeted<thundermatrixB>)},
  };
  return table;
}

// Looks only in the English table, so a key that is absent from another language goes unnoticed
// here.
void requireKey(const contentEntry& e, const char* field, const std::string& key, const std::set<std::string>& keys) {
  if (!keys.count(key)) e.fail(field, "\"" + key + "\" has no entry in " + contentFiles::englishTableFile("skill"));
}

// Copies the index and name of the definition into the level, so the caller must have filled these
// and the type beforehand. firstClass is owned by the caller and carries level 0's class name on
// to the later levels.
std::shared_ptr<atk> readLevel(const contentEntry& e, const oneSkill& d, int level, int definitionCount,
                               const std::set<std::string>& statKeys, std::string& firstClass) {
  const std::string name = e.getString("class");
  const auto found = classes().find(name);
  if (found == classes().end()) e.fail("class", "\"" + name + "\" is no skill class");
  // Compared before the reader runs, so a class of the wrong kind is reported as such and not
  // through some field its reader happens to miss.
  if (found->second.kind != d.type)
    e.fail("class", "\"" + name + "\" is of kind " + kindName(found->second.kind) + ", but the definition's type is " +
                        kindName(d.type));
  // Level 0 sets the name and therefore passes the next check. Levels must be read in ascending
  // order for this to work.
  if (level == 0) firstClass = name;
  if (name != firstClass) e.fail("class", "\"" + name + "\" differs from level 0's \"" + firstClass + "\"");
  std::shared_ptr<atk> skill = found->second.read(levelContext{e, definitionCount, statKeys});
  skill->index = d.index;
  // Counts from 0: the first entry of "levels" has proficient 0.
  skill->proficient = level;
  skill->skillName = d.skillName;
  return skill;
}

// Fills the definition's own fields first and the levels last, because readLevel reads the index,
// name and type from the half-built object.
std::shared_ptr<oneSkill> readDefinition(const contentEntry& e, int definitionCount,
                                         const std::set<std::string>& skillKeys, const std::set<std::string>& statKeys) {
  auto d = std::make_shared<oneSkill>();
  d->index = e.getInt("index");
  d->skillName = e.getString("skillName");
  requireKey(e, "skillName", d->skillName, skillKeys);
  d->description = e.getString("description");
  requireKey(e, "description", d->description, skillKeys);
  d->type = e.getInt("type");
  if (d->type < activeKind || d->type > basicKind) e.fail("type", "must be 0 (active), 1 (passive) or 2 (basic attack)");
  d->lvReq = e.getInt("lvReq");
  if (d->lvReq < 0) e.fail("lvReq", "must not be negative");
  d->skillelement = e.getInt("skillelement", 0);
  if (d->skillelement < 0 || d->skillelement > 4)
    e.fail("skillelement", "must be 0 (none), 1 (fire), 2 (ice), 3 (thunder) or 4 (sword)");
  d->petable = e.getBool("petable", false);
  d->iconName = e.getString("icon");
  const auto& icons = art::ProceduralArt::skillIconNames();
  // With a start position of 0, rfind tests only the beginning of the string. "Skill/" has six
  // characters, so substr(6) leaves the bare name that is looked up in the icon list.
  if (d->iconName.rfind("Skill/", 0) != 0 ||
      std::find(icons.begin(), icons.end(), d->iconName.substr(6)) == icons.end())
    e.fail("icon", "\"" + d->iconName + "\" is no skill icon (Skill/<element>_<kind>)");
  // Asked for only after the name has passed, so the sprite library gets a known icon name behind
  // the root folder.
  d->icon = engine::SpriteLibrary::shared().sprite(std::string(kSpriteRoot) + d->iconName);
  const nlohmann::json& levels = e.member("levels");
  if (!levels.is_array() || levels.empty()) e.fail("levels", "expected a list of at least one level");
  if (static_cast<int>(levels.size()) < minLevels)
    e.fail("levels", "at least " + std::to_string(minLevels) + " levels, found " + std::to_string(levels.size()));
  if (static_cast<int>(levels.size()) > maxLevels)
    e.fail("levels", "at most " + std::to_string(maxLevels) + " levels, found " + std::to_string(levels.size()));
  // Lives across the loop so that the levels of one definition can be held to the same class.
  std::string firstClass;
  for (int n = 0; n < static_cast<int>(levels.size()); ++n)
    d->skillOnLevel.push_back(
        readLevel(e.nested("levels", n, levels[static_cast<size_t>(n)]), *d, n, definitionCount, statKeys, firstClass));
  return d;
}

// Every character is given definitions 0 and 3 at their first level.
void requireGiven(const skillList& list, int index, const char* className) {
  // Guards the element access below. Taking the first level needs no guard, since readDefinition
  // refuses an empty "levels" list.
  if (static_cast<int>(list.size()) <= index)
    throw contentError(skillFile, "", "expected definition " + std::to_string(index) + " (" + className +
                                          "), found only " + std::to_string(list.size()) + " definitions");
  const atk* first = list[static_cast<size_t>(index)]->skillOnLevel.front().get();
  // dynamic_cast also accepts classes derived from the wanted one, unlike isClass, which demands
  // the exact class. Any index other than meleeIndex is taken to ask for a basicRemoteAtk.
  const bool fits = index == meleeIndex ? dynamic_cast<const basicMeleeAtk*>(first) != nullptr
                                        : dynamic_cast<const basicRemoteAtk*>(first) != nullptr;
  if (!fits)
    throw contentError(skillFile, "entry " + std::to_string(index) + ", levels[0], field \"class\"",
                       std::string("definition ") + std::to_string(index) + " must be a " + className);
}

// False for a null level and for a name that is not in the table, so callers need not test for
// either.
bool isClass(const atk* level, const std::string& name) {
  const auto found = classes().find(name);
  return found != classes().end() && level && found->second.sameClass(*level);
}

// What the game asks of the list as a whole: the given definitions in their
// places, every class of the tree, and the actives that NPC breakthroughs and
// new pets draw from at each realm.
void requireWhole(const nlohmann::json& list, const skillList& definitions) {
  const int count = static_cast<int>(definitions.size());
  if (count < minDefinitions)
    throw contentError(skillFile, "", "expected at least " + std::to_string(minDefinitions) + " definitions, found " +
                                          std::to_string(count));
  requireGiven(definitions, meleeIndex, "basicMeleeAtk");
  requireGiven(definitions, flyingSwordIndex, "basicRemoteAtk");
  // This access has no bounds check of its own and leans on the count test above, so
  // minDefinitions must stay greater than petSkillIndex.
  const oneSkill& pet = *definitions[static_cast<size_t>(petSkillIndex)];
  if (!isClass(pet.skillOnLevel.front().get(), "petDefaultSkill") || !pet.petable)
    throw contentError(skillFile, "entry " + std::to_string(petSkillIndex),
                       "definition " + std::to_string(petSkillIndex) + " must be a petable petDefaultSkill (the pets' own skill)");
  // Looks at level 0 in the raw JSON, which is enough because readLevel holds the later levels to
  // the same class. Names are compared exactly, so a derived class does not stand in for its base:
  // activeAtk needs a definition of its own even when Earthquake has one.
  for (const auto& [name, c] : classes()) {
    const bool used = std::any_of(list.begin(), list.end(), [&name](const nlohmann::json& d) {
      const auto levels = d.find("levels");
      return levels != d.end() && levels->is_array() && !levels->empty() && (*levels)[0].value("class", "") == name;
    });
    if (!used) throw contentError(skillFile, "", "no definition of the class \"" + name + "\"");
  }
  static const char* const elementNames[] = {"none", "fire", "ice", "thunder", "sword"};
  // Covers 4 elements times the levels 20, 40, 60 and 80, which makes 16 pairs. Element 0 (none)
  // is not asked for.
  for (int element = 1; element <= 4; ++element)
    for (int lvReq = 20; lvReq <= 80; lvReq += 20) {
      // With false it accepts any active skill of the pair, with true only a petable one. A single
      // petable skill therefore satisfies both.
      const auto fits = [&](bool petable) {
        return std::any_of(definitions.begin(), definitions.end(), [&](const std::shared_ptr<oneSkill>& d) {
          return d->type == activeKind && d->skillelement == element && d->lvReq == lvReq && (!petable || d->petable);
        });
      };
      // The message says "petable" only if the pair has a skill but none for pets. If fire at 40
      // exists without a petable one, it reads "no petable fire active skill of lvReq 40".
      if (!fits(false) || !fits(true))
        throw contentError(skillFile, "", std::string("no ") + (fits(false) ? "petable " : "") + elementNames[element] +
                                              " active skill of lvReq " + std::to_string(lvReq));
    }
}

// Reads the list and the two key tables once, then the definitions in file order. The raw JSON
// stays alive to the end because requireWhole needs it beside the finished objects.
skillList readAll(const std::filesystem::path& folder) {
  const nlohmann::json list = contentFiles::readList(folder, skillFile);
  const std::set<std::string> skillKeys = contentFiles::englishKeys(folder, "skill");
  const std::set<std::string> statKeys = contentFiles::englishKeys(folder, "stat");
  const int count = static_cast<int>(list.size());
  skillList definitions;
  for (int p = 0; p < count; ++p) {
    const contentEntry e(skillFile, p, list[static_cast<size_t>(p)]);
    auto d = readDefinition(e, count, skillKeys, statKeys);
    // Index and position must agree, which lets targetSkill values and constants such as
    // petSkillIndex be used directly as positions. This also rules out gaps and duplicates.
    if (d->index != p)
      e.fail("index", std::to_string(d->index) + " is out of order: the list must run in index order (expected " +
                          std::to_string(p) + ")");
    definitions.push_back(std::move(d));
  }
  requireWhole(list, definitions);
  return definitions;
}

}  // namespace

// Reading runs as a callback, so that whatever is thrown on the way passes through readOrEmpty,
// which also receives the caller's faults list.
skillList load(const std::filesystem::path& contentFolder, std::vector<std::string>* faults) {
  return contentFiles::readOrEmpty(faults, [&] { return readAll(contentFolder); });
}

// Finds the content name from the exact runtime type. The table registers each type once, so at
// most one entry matches; an object of an unregistered class gives an empty string.
std::string className(const atk& skill) {
  for (const auto& [name, c] : classes())
    if (c.sameClass(skill)) return name;
  return {};
}

// The names come out in the sorted order of the table, not in the order they are written there.
std::vector<std::string> classNames() {
  std::vector<std::string> names;
  for (const auto& [name, c] : classes()) names.push_back(name);
  return names;
}

}  // namespace skillContent
