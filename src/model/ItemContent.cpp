/*
 * Fills an ItemDatabase from the content folder, one JSON list at a time. load hands each list's
 * loader a listContext with the shared string keys and skills; the loader reads entries through
 * readEntries, checks the list as a whole, and returns the bare templates. Every check throws
 * contentError, which guarded turns into one recorded fault and an empty list, so a bad list does
 * not stop the others. Materials must load before the material map, which is checked against their
 * number.
 */
#include "model/ItemContent.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "engine/render/SpriteLibrary.h"
#include "model/ContentReader.h"
#include "model/Equipment.h"
#include "model/ItemDatabase.h"
#include "model/PetNet.h"
#include "skills/atk.h"
#include "skills/oneSkill.h"
#include "skills/skillContent.h"

namespace itemContent {
namespace {

// Content files name pictures relative to this root; it is put in front before each lookup in the
// sprite library.
constexpr const char* kSpriteRoot = "MAINSPRITESHEET/Official/";

// What every list reader is handed.
struct listContext {
  std::filesystem::path folder;
  std::string file;
  // The keys and the skills are borrowed, not copied, so a context must not outlive the load call
  // that owns or received them.
  const std::set<std::string>& itemKeys;
  const std::vector<std::shared_ptr<oneSkill>>& skills;
};

// One read entry: its template and the index it names.
struct readEntry {
  std::shared_ptr<Things> thing;
  int index = 0;
  // The place in the file, kept beside the index so that requireOrder can compare the two.
  int position = 0;
};

// The first level of a band passes, up to that of the last band: 40 is accepted, 30 leaves a
// remainder and 100 is too high.
bool isBand(int reqlv) { return reqlv >= 0 && reqlv <= (bandCount - 1) * bandWidth && reqlv % bandWidth == 0; }

// An item picture is an icon or an interface sprite that the game's art has
// registered.
bool knownSprite(const std::string& name) {
  // rfind with position 0 matches only at the start, so "Old/Icons/x" is refused, as is a
  // registered sprite from any other folder.
  const bool underIcons = name.rfind("Icons/", 0) == 0 || name.rfind("UI/", 0) == 0;
  return underIcons && engine::SpriteLibrary::shared().has(kSpriteRoot + name);
}

engine::SpritePtr readSprite(const contentEntry& e) {
  const std::string name = e.getString("itemSprite", "");
  // A picture is optional: an entry without one loads with a null sprite, while a name that is
  // given must be known.
  if (name.empty()) return nullptr;
  if (!knownSprite(name)) e.fail("itemSprite", "\"" + name + "\" is no item icon (Icons/<name> or UI/<name>)");
  return engine::SpriteLibrary::shared().sprite(kSpriteRoot + name);
}

// The dataless list has no levels or ranks; every other list names both.
void readThings(const contentEntry& e, const listContext& c, Things& t, bool leveled = true) {
  t.itemName = e.getString("itemName");
  // The name is a key of the string table, not display text, so an unknown one would leave the
  // item without an English name.
  if (!c.itemKeys.count(t.itemName))
    e.fail("itemName", "\"" + t.itemName + "\" has no entry in " + contentFiles::englishTableFile("Item"));
  t.description = e.getString("description", "");
  t.itemSprite = readSprite(e);
  t.amount = e.getLong("amount", 1);
  // With leveled false, a missing level or rank becomes 0 instead of a fault.
  t.reqlv = leveled ? e.getInt("reqlv") : e.getInt("reqlv", 0);
  t.rank = leveled ? e.getInt("rank") : e.getInt("rank", 0);
  t.buyprice = e.getLong("buyprice", 0);
  t.sellprice = e.getLong("sellprice", 0);
  t.buyDiamondPrice = e.getLong("buyDiamondPrice", 0);
  if (t.amount < 1) e.fail("amount", "must be at least 1");
  // The fallback of 0 lets an absent price pass, and the loop lets the message name the very field
  // that is negative.
  for (const char* price : {"buyprice", "sellprice", "buyDiamondPrice"})
    if (e.getLong(price, 0) < 0) e.fail(price, "must not be negative");
}

void requireBand(const contentEntry& e, const Things& t) {
  if (!isBand(t.reqlv)) e.fail("reqlv", "must be 0, 20, 40, 60 or 80, found " + std::to_string(t.reqlv));
}

void requireRank(const contentEntry& e, const Things& t, int last) {
  // Both ends are allowed, so callers pass the highest valid rank, not the number of ranks.
  if (t.rank < 0 || t.rank > last)
    e.fail("rank", "must be 0 to " + std::to_string(last) + ", found " + std::to_string(t.rank));
}

minorBuff readMinor(const contentEntry& e) {
  minorBuff m;
  // The object is optional. An entry without it gets a default minorBuff, and it is left to the
  // caller to decide whether that is enough: readBill checks the result, readFood does not.
  if (!e.has("minor")) return m;
  const contentEntry gains = e.nested("minor", 0, e.member("minor"));
  m.hp = gains.getFloat("hp", 0);
  m.ki = gains.getFloat("ki", 0);
  m.exp = gains.getLong("exp", 0);
  m.age = gains.getLong("age", 0);
  m.attri = gains.getLong("attri", 0);
  return m;
}

void readUseable(const contentEntry& e, UseableItem& u) {
  u.useEffectName = e.getString("useEffectName", "");
  u.coolDown = e.getFloat("coolDown", 0);
  // Zero is allowed and is also what an absent field gives.
  if (u.coolDown < 0) e.fail("coolDown", "must not be negative");
}

// Reads every entry with `make`, then checks that no index repeats.
std::vector<readEntry> readEntries(const nlohmann::json& list, const listContext& c,
                                   const std::function<std::shared_ptr<Things>(const contentEntry&)>& make) {
  std::vector<readEntry> entries;
  std::map<int, int> seen;
  for (int p = 0; p < static_cast<int>(list.size()); ++p) {
    const contentEntry e(c.file, p, list[static_cast<size_t>(p)]);
    const int index = e.getInt("index");
    // The index is tested before make runs, so a repeated one is reported ahead of faults in the
    // entry's other fields. Gaps and wrong order are left to requireOrder.
    if (const auto it = seen.find(index); it != seen.end())
      e.fail("index", "duplicate index " + std::to_string(index) + " (entry " + std::to_string(it->second) + " has it too)");
    seen[index] = p;
    entries.push_back({make(e), index, p});
  }
  return entries;
}

// Every entry must sit at the position its index names.
void requireOrder(const std::vector<readEntry>& entries, const listContext& c) {
  // Guarantees that a template's position in the finished list is its index. Indexes 0, 1, 3 fail
  // at entry 2, with 2 expected, so a gap is found as well as a swap.
  for (const readEntry& r : entries)
    if (r.index != r.position)
      throw contentError(c.file, "entry " + std::to_string(r.position),
                         "index " + std::to_string(r.index) + " is out of order: the list must run in index order (expected " +
                             std::to_string(r.position) + ")");
}

// Only the order carries over, which is why the loaders call requireOrder first.
thingList templatesOf(const std::vector<readEntry>& entries) {
  thingList list;
  for (const readEntry& r : entries) list.push_back(r.thing);
  return list;
}

// ---- Equipment ----------------------------------------------------------------

std::shared_ptr<Equipment> makeEquipment(equipmentType t) {
  switch (t) {
    case equipmentType::Weapon: return std::make_shared<Weapon>();
    case equipmentType::Armor: return std::make_shared<Armor>();
    case equipmentType::Pants: return std::make_shared<Pants>();
    case equipmentType::Glove: return std::make_shared<Glove>();
    case equipmentType::Boot: return std::make_shared<Boot>();
    case equipmentType::Ring: return std::make_shared<Ring>();
  }
  return nullptr;
}

// Pieces without a gender report 0, a value that equipmentIndex ignores for their types.
int genderOf(const Equipment& q) {
  if (const auto* a = dynamic_cast<const Armor*>(&q)) return a->gender;
  if (const auto* p = dynamic_cast<const Pants*>(&q)) return p->gender;
  return 0;
}

std::vector<EquipmentAttributeRange> readRanges(const contentEntry& e) {
  const nlohmann::json& list = e.member("attributeRange");
  // An empty list is refused because setRandomAttributes could roll nothing from it.
  if (!list.is_array() || list.empty()) e.fail("attributeRange", "expected a list of at least one range");
  std::vector<EquipmentAttributeRange> ranges;
  for (int n = 0; n < static_cast<int>(list.size()); ++n) {
    const contentEntry r = e.nested("attributeRange", n, list[static_cast<size_t>(n)]);
    EquipmentAttributeRange range(r.getFloat("minValue"), r.getFloat("maxValue"), r.getCategory("atype"),
                                  r.getModifierType("mtype"));
    // Equal ends are allowed and give a fixed value. The fault is raised on the nested entry, so
    // the message points to the one range at fault.
    if (range.minValue > range.maxValue) r.fail("minValue", "is above maxValue");
    ranges.push_back(range);
  }
  return ranges;
}

std::shared_ptr<Things> readEquipment(const contentEntry& e, const listContext& c, equipmentType t) {
  // The concrete class is made first, so that the casts below can find the fields that only some
  // types have.
  std::shared_ptr<Equipment> q = makeEquipment(t);
  readThings(e, c, *q);
  // Level and rank are checked before the index is worked out from them: with a level inside a
  // band or a rank past the last, two different pieces could come out at the same index.
  requireBand(e, *q);
  requireRank(e, *q, ranksPerBand - 1);
  q->setAttributeRange(readRanges(e));
  if (auto* w = dynamic_cast<Weapon*>(q.get())) w->impact = e.getString("impact", "");
  if (isGendered(t)) {
    // Required for the gendered types, with no fallback, because it decides which half of the list
    // the piece belongs to.
    const int gender = e.getInt("gender");
    if (gender < 0 || gender >= genderCount) e.fail("gender", "must be 0 (female) or 1 (male)");
    if (auto* a = dynamic_cast<Armor*>(q.get())) a->gender = gender;
    if (auto* p = dynamic_cast<Pants*>(q.get())) p->gender = gender;
  }
  // The index in the file is redundant and must agree with the one computed from type, level, rank
  // and gender. This keeps Weapon::getCombatSprite right, which subtracts the rank from the index.
  const int expected = equipmentIndex(t, q->reqlv, q->rank, genderOf(*q));
  if (e.getInt("index") != expected)
    e.fail("index", "index " + std::to_string(e.getInt("index")) + " does not fit reqlv " + std::to_string(q->reqlv) +
                        " and rank " + std::to_string(q->rank) + " (expected " + std::to_string(expected) + ")");
  q->setIdentity(equipmentIdentity(ThingType::equipment, expected, t));
  return q;
}

// Every band and rank (and gender) has its piece.
void requireEveryBand(const std::vector<readEntry>& entries, const listContext& c, equipmentType t) {
  std::set<int> present;
  for (const readEntry& r : entries) present.insert(r.index);
  const int genders = isGendered(t) ? genderCount : 1;
  for (int g = 0; g < genders; ++g)
    for (int band = 0; band < bandCount; ++band)
      for (int rank = 0; rank < ranksPerBand; ++rank)
        if (!present.count(equipmentIndex(t, band * bandWidth, rank, g)))
          throw contentError(c.file, "", "no template for reqlv " + std::to_string(band * bandWidth) + ", rank " +
                                             std::to_string(rank) +
                                             (isGendered(t) ? ", gender " + std::to_string(g) : std::string()) +
                                             " (index " + std::to_string(equipmentIndex(t, band * bandWidth, rank, g)) + ")");
  if (static_cast<int>(entries.size()) != genders * blockSize)
    throw contentError(c.file, "", "expected " + std::to_string(genders * blockSize) + " entries, found " +
                                       std::to_string(entries.size()));
}

// The stages run from narrow to wide: single entries, then completeness, then order. The first
// fault in any of them ends this list.
thingList loadEquipment(const listContext& c, equipmentType t) {
  const nlohmann::json list = contentFiles::readList(c.folder, c.file);
  const auto entries = readEntries(list, c, [&](const contentEntry& e) { return readEquipment(e, c, t); });
  requireEveryBand(entries, c, t);
  requireOrder(entries, c);
  return templatesOf(entries);
}

// ---- Consumables --------------------------------------------------------------

std::shared_ptr<Things> readBill(const contentEntry& e, const listContext& c) {
  auto b = std::make_shared<bill>();
  readThings(e, c, *b);
  requireBand(e, *b);
  requireRank(e, *b, ranksPerBand - 1);
  readUseable(e, *b);
  const std::string kind = e.getString("billT");
  // The names used in the file, mapped to the enumerators; any other spelling is a fault,
  // including a different case.
  static const std::map<std::string, billType> kinds = {
      {"hp", billType::hp}, {"ki", billType::ki}, {"exp", billType::exp}, {"age", billType::age}, {"stats", billType::stats}};
  const auto it = kinds.find(kind);
  if (it == kinds.end()) e.fail("billT", "expected hp, ki, exp, age or stats, found \"" + kind + "\"");
  b->billT = it->second;
  b->minor = readMinor(e);
  // Comes after billT and minor are set, so that the value is worked out from the kind and gains
  // just read.
  if (b->getBillBuffValue() <= 0) e.fail("minor", "a " + kind + " pill must give some " + kind);
  // A description in the file wins; one is generated only when the field is empty or absent.
  if (b->description.empty()) b->setDescription();
  return b;
}

std::shared_ptr<Things> readFood(const contentEntry& e, const listContext& c) {
  auto f = std::make_shared<food>();
  readThings(e, c, *f);
  requireBand(e, *f);
  requireRank(e, *f, ranksPerBand - 1);
  f->useEffectName = e.getString("useEffectName", "");
  f->minor = readMinor(e);
  // Has no fallback, so a food entry must state its duration, and 0 is refused.
  f->duration = e.getInt("duration");
  if (f->duration <= 0) e.fail("duration", "must be at least 1 second");
  return f;
}

std::shared_ptr<Things> readSkillBook(const contentEntry& e, const listContext& c,
                                      const std::vector<std::shared_ptr<oneSkill>>& roster) {
  auto book = std::make_shared<SkillBook>();
  readThings(e, c, *book);
  book->useEffectName = e.getString("useEffectName", "");
  book->progress = e.getInt("progress", 0);
  // The definition the book teaches, by its place in the skill list.
  const int skill = e.getInt("skill");
  // The number is a position in the skill list. With an empty roster no number is valid, so the
  // first book fails and the list of books stays empty.
  if (skill < 0 || skill >= static_cast<int>(roster.size()))
    e.fail("skill", std::to_string(skill) + " names no entry of " + skillContent::skillFile);
  // The lookup relies on the range check above having passed; type 2 marks a basic attack.
  if (roster[static_cast<size_t>(skill)]->type == 2) e.fail("skill", "a basic attack is not learned from a book");
  book->skill = roster[static_cast<size_t>(skill)];
  return book;
}

std::shared_ptr<Things> readTalisman(const contentEntry& e, const listContext& c) {
  auto t = std::make_shared<Talisman>();
  readThings(e, c, *t);
  t->useEffectName = e.getString("useEffectName", "");
  return t;
}

std::shared_ptr<Things> readPetNet(const contentEntry& e, const listContext& c) {
  auto net = std::make_shared<PetNet>();
  readThings(e, c, *net);
  requireBand(e, *net);
  readUseable(e, *net);
  net->catchRate = e.getFloat("catchRate", 0);
  net->maxInterval = e.getFloat("maxInterval", 0);
  // Both 0 and 100 are accepted; an absent rate counts as 0.
  if (net->catchRate < 0 || net->catchRate > 100) e.fail("catchRate", "must be a percentage from 0 to 100");
  if (net->maxInterval < 0) e.fail("maxInterval", "must not be negative");
  return net;
}

// Passes when each band has at least one template of class T that satisfies the test; further
// matches do no harm. T has to be written out at the call, since it cannot be deduced from a
// lambda passed as a std::function. The fault names the lowest band without a match.
template <class T>
void requireOnEveryBand(const std::vector<readEntry>& entries, const listContext& c, const std::string& what,
                        const std::function<bool(const T&)>& wanted) {
  for (int band = 0; band < bandCount; ++band) {
    const bool found = std::any_of(entries.begin(), entries.end(), [&](const readEntry& r) {
      const auto* typed = dynamic_cast<const T*>(r.thing.get());
      return typed && typed->reqlv == band * bandWidth && wanted(*typed);
    });
    if (!found) throw contentError(c.file, "", "no " + what + " at reqlv " + std::to_string(band * bandWidth));
  }
}

void requireBillCover(const std::vector<readEntry>& entries, const listContext& c) {
  // NPC supplies ask for a rank-1 pill of each of these kinds at every item level.
  const std::pair<billType, const char*> kinds[] = {{billType::hp, "hp"}, {billType::ki, "ki"}, {billType::exp, "exp"}};
  // The name is only for the message. The lambda copies the kind through an initialiser because
  // C++17 does not allow a structured binding to be captured directly.
  for (const auto& [kind, name] : kinds)
    requireOnEveryBand<bill>(entries, c, std::string("rank-1 ") + name + " pill",
                             [kind = kind](const bill& b) { return b.billT == kind && b.rank == 1; });
  // Drops pick pills of rank 0, 1 or 2 of the map's item level.
  for (int rank = 0; rank <= 2; ++rank)
    requireOnEveryBand<bill>(entries, c, "rank-" + std::to_string(rank) + " pill",
                             [rank](const bill& b) { return b.rank == rank; });
}

// What a thrown net tells the player, in the "UI" table: a list of nets
// without these texts is not loaded.
void requireNetTexts(const listContext& c) {
  // Reads a second string table, as the shared context carries only the keys for item names.
  const std::set<std::string> ui = contentFiles::englishKeys(c.folder, "UI");
  for (const char* key : {"catchsuccess", "catchfailed", "cannotbepet", "petlvhigh", "invfull"})
    if (!ui.count(key))
      throw contentError(c.file, "", std::string("a net's text \"") + key + "\" has no entry in " +
                                         contentFiles::englishTableFile("UI"));
}

thingList loadConsumables(const listContext& c, consumableType t) {
  const nlohmann::json list = contentFiles::readList(c.folder, c.file);
  const auto entries = readEntries(list, c, [&](const contentEntry& e) {
    std::shared_ptr<Things> thing;
    // Each kind has its own reader with its own checks: bills and food need a band and a rank,
    // nets only a band, and books and talismans neither.
    switch (t) {
      case consumableType::bill: thing = readBill(e, c); break;
      case consumableType::food: thing = readFood(e, c); break;
      case consumableType::skillbook: thing = readSkillBook(e, c, c.skills); break;
      case consumableType::talisma: thing = readTalisman(e, c); break;
      case consumableType::petnet: thing = readPetNet(e, c); break;
    }
    // Set here once for all kinds, after the reader has returned, so a new reader need not set the
    // identity itself.
    thing->setIdentity(consumableIdentity(ThingType::consumable, e.getInt("index"), t));
    return thing;
  });
  // These checks look for templates by kind, level and rank rather than by position, so they do
  // not depend on the order being right. They report what is missing before requireOrder complains
  // about positions.
  if (t == consumableType::bill) requireBillCover(entries, c);
  if (t == consumableType::petnet) requireNetTexts(c);
  if (t == consumableType::food)
    requireOnEveryBand<food>(entries, c, "rank-1 food", [](const food& f) { return f.rank == 1; });
  requireOrder(entries, c);
  return templatesOf(entries);
}

// ---- Materials and the dataless list ------------------------------------------

thingList loadMaterials(const listContext& c) {
  const nlohmann::json list = contentFiles::readList(c.folder, c.file);
  const auto entries = readEntries(list, c, [&](const contentEntry& e) {
    auto m = std::make_shared<MaterialItem>();
    readThings(e, c, *m);
    // The field may be left out; if present it must have this one value.
    const std::string kind = e.getString("mType", "material");
    if (kind != "material") e.fail("mType", "only \"material\" has a list, found \"" + kind + "\"");
    m->mType = materialType::material;
    m->setIdentity(materialIdentity(ThingType::material, e.getInt("index"), materialType::material));
    return std::shared_ptr<Things>(m);
  });
  // Materials have no band or completeness check, so the list may have any length as long as
  // indexes run from 0 without a gap.
  requireOrder(entries, c);
  return templatesOf(entries);
}

std::vector<materialMap> loadMaterialMap(const listContext& c, int materialCount) {
  const nlohmann::json list = contentFiles::readList(c.folder, c.file);
  std::vector<materialMap> records;
  std::set<int> seen;
  for (int p = 0; p < static_cast<int>(list.size()); ++p) {
    const contentEntry e(c.file, p, list[static_cast<size_t>(p)]);
    materialMap record;
    record.materialIndex = e.getInt("materialIndex");
    // Positions in the material list are the valid numbers. If that list failed to load, the count
    // is 0 and the first record here is refused too, which adds a second fault.
    if (record.materialIndex < 0 || record.materialIndex >= materialCount)
      e.fail("materialIndex", std::to_string(record.materialIndex) + " names no entry of " + materialFile);
    // insert reports false when the material is already in the set, so each has at most one
    // record. Materials without a record are not reported, and the records may come in any order.
    if (!seen.insert(record.materialIndex).second)
      e.fail("materialIndex", "material " + std::to_string(record.materialIndex) + " has a second record");
    const nlohmann::json& maps = e.member("mapIndex");
    if (!maps.is_array() || maps.empty()) e.fail("mapIndex", "expected a list of at least one map number");
    for (const nlohmann::json& m : maps) {
      // The type test must come first: get on a string would throw the JSON library's own
      // exception, which readOrEmpty does not catch.
      if (!m.is_number_integer() || m.get<int>() < 0) e.fail("mapIndex", "expected map numbers of 0 or more");
      record.mapIndex.push_back(m.get<int>());
    }
    records.push_back(std::move(record));
  }
  return records;
}

thingList loadDataless(const listContext& c) {
  // The game addresses this list by place: the storage ring, gold, the second currency.
  static const char* const kClasses[] = {"storering", "goldItem", "gold1Item"};
  const nlohmann::json list = contentFiles::readList(c.folder, c.file);
  const auto entries = readEntries(list, c, [&](const contentEntry& e) {
    const std::string kind = e.getString("class");
    std::shared_ptr<dataless> d;
    if (kind == "storering") d = std::make_shared<storering>();
    else if (kind == "goldItem") d = std::make_shared<goldItem>();
    else if (kind == "gold1Item") d = std::make_shared<gold1Item>();
    else e.fail("class", "expected storering, goldItem or gold1Item, found \"" + kind + "\"");
    // The range is tested before the array is read. An index of 3 or more passes here, but cannot
    // get through both the count and the order checks below.
    if (e.getInt("index") >= 0 && e.getInt("index") < 3 && kind != kClasses[e.getInt("index")])
      e.fail("class", "index " + std::to_string(e.getInt("index")) + " must be a " + kClasses[e.getInt("index")]);
    // Only the storage ring sets dType; the other two keep what their classes give them.
    if (kind == "storering") d->dType = datalessType::storeRing;
    readThings(e, c, *d, false);
    d->setIdentity(thingIdentity(ThingType::dataless, e.getInt("index")));
    return std::shared_ptr<Things>(d);
  });
  // Together with requireOrder and the class check above, this pins the list down completely:
  // three entries, each class at its own place.
  if (entries.size() != 3)
    throw contentError(c.file, "", "expected 3 entries (storering, goldItem, gold1Item), found " + std::to_string(entries.size()));
  requireOrder(entries, c);
  return templatesOf(entries);
}

// Runs one list's loader; a fault is recorded and the list stays empty.
template <class Result>
Result guarded(std::vector<std::string>& faults, const std::function<Result()>& load) {
  return contentFiles::readOrEmpty(&faults, load);
}

}  // namespace

std::string equipmentFile(equipmentType t) {
  // Indexed by the enumerator's number, so the names must stay in the order of equipmentType; a
  // swapped pair would read one type's file as another's.
  static const char* const kNames[] = {"weapon", "armor", "pants", "glove", "boot", "ring"};
  return std::string("items/equipment/") + kNames[static_cast<int>(t)] + ".json";
}

std::string consumableFile(consumableType t) {
  // The order must follow consumableType in the same way. The file is named talisman although the
  // enumerator is talisma.
  static const char* const kNames[] = {"bill", "food", "skillbook", "talisman", "petnet"};
  return std::string("items/consumable/") + kNames[static_cast<int>(t)] + ".json";
}

// This one test decides whether gender is required, whether it counts in the index and whether the
// list has one block or two, so these always agree.
bool isGendered(equipmentType t) { return t == equipmentType::Armor || t == equipmentType::Pants; }

int equipmentIndex(equipmentType t, int reqlv, int rank, int gender) {
  // The division drops any remainder, so the result is meaningful only for a level that starts a
  // band. Level 40 at rank 1 gives 2 * ranksPerBand + 1; for gender 1 of a gendered type,
  // blockSize is added.
  const int inBlock = (reqlv / bandWidth) * ranksPerBand + rank;
  return isGendered(t) ? gender * blockSize + inBlock : inBlock;
}

// Higher ranks roll at lower levels: level 40 at rank 2 gives 40 - 8 - 6 = 26. Level 0 needs its
// own value, as the formula would give -6 or less.
int equipmentRollLevel(int reqlv, int rank) { return reqlv == 0 ? firstBandRollLevel : reqlv - 4 * rank - 6; }
// Here the rank raises the level instead: level 40 at rank 2 gives 48.
int consumableRollLevel(int reqlv, int rank) { return reqlv + 4 * rank; }

// Loads the skill list first because skill books refer to it; callers that already have the skills
// use the overload below, so that books share their definitions.
std::vector<std::string> load(ItemDatabase& database, const std::filesystem::path& contentFolder) {
  return load(database, contentFolder, skillContent::load(contentFolder));
}

std::vector<std::string> load(ItemDatabase& database, const std::filesystem::path& contentFolder,
                              const std::vector<std::shared_ptr<oneSkill>>& skills) {
  std::vector<std::string> faults;
  const std::set<std::string> itemKeys = contentFiles::englishKeys(contentFolder, "Item");
  // The context holds references to locals and arguments of this call, which is sound because
  // every loader finishes before load returns.
  const auto context = [&](const std::string& file) { return listContext{contentFolder, file, itemKeys, skills}; };

  // Relies on the enumerators being consecutive from 0 to Ring. Each type is guarded by itself, so
  // a fault in one file leaves only that type's list empty.
  for (int n = 0; n <= static_cast<int>(equipmentType::Ring); ++n) {
    const auto t = static_cast<equipmentType>(n);
    database.equipmentFac.getFac(t)->setDatabase(
        guarded<thingList>(faults, [&] { return loadEquipment(context(equipmentFile(t)), t); }));
  }
  for (int n = 0; n <= static_cast<int>(consumableType::petnet); ++n) {
    const auto t = static_cast<consumableType>(n);
    database.consumableFac.getFac(t)->setDatabase(
        guarded<thingList>(faults, [&] { return loadConsumables(context(consumableFile(t)), t); }));
  }
  database.materialFac.Material.setDatabase(guarded<thingList>(faults, [&] { return loadMaterials(context(materialFile)); }));
  // Taken from the database after the materials are stored, so it counts what was really loaded
  // and is 0 after a fault.
  const int materialCount = static_cast<int>(database.materialFac.Material.database.size());
  database.materialMap = guarded<std::vector<materialMap>>(
      faults, [&] { return loadMaterialMap(context(materialMapFile), materialCount); });
  database.datalessFac.setDatabase(guarded<thingList>(faults, [&] { return loadDataless(context(datalessFile)); }));
  // The faults are in loading order; an empty result means that every list passed.
  return faults;
}

}  // namespace itemContent
