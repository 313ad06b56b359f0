// Copying, ordering and levelling of skill objects.
#include "skills/atk.h"

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "game/everythingDatabase.h"
#include "model/Equipment.h"
#include "model/ItemDatabase.h"
#include "skills/oneSkill.h"

namespace {

// Each attribute anew over the same base value, without the modifiers.
std::vector<attribute> freshAttributes(const std::vector<attribute>& from) {
  std::vector<attribute> result;
  result.reserve(from.size());
  for (const attribute& a : from)
    result.emplace_back(a.getBaseValue(), a.category(), a.format(), a.type());
  return result;
}

// New modifier objects of the same values: whoever equips the copy sets their
// source and removes them again by identity.
modifierList ownModifiers(const modifierList& from) {
  // Empty entries are skipped, so the copy can be shorter than its source, and modifiers after a
  // gap move up a place.
  modifierList result;
  for (const modifierRef& m : from)
    if (m) result.push_back(std::make_shared<attributeModifier>(*m));
  return result;
}

std::vector<buffElement> ownElements(const std::vector<buffElement>& from) {
  std::vector<buffElement> result = from;
  for (buffElement& e : result) e.modifier = ownModifiers(e.modifier);
  return result;
}

// The enum's own values run active 0, passive 1, normal 2, so comparing them directly would put
// basic attacks last.
int kindRank(atkType t) {
  switch (t) {
    case atkType::normal: return 0;
    case atkType::active: return 1;
    default: return 2;
  }
}

// Compares instead of subtracting, since a difference could overflow or be cut short when narrowed
// to int.
int compareInts(std::int64_t a, std::int64_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

}  // namespace

std::string printStat::getStringKey() const {
  return isValidAttributeCate(key) ? std::string(attributeCateName(static_cast<attributeCate>(key))) : std::string();
}

// The sharing base is built anew, so the copy never refers to the source's owners. A field missing
// from this list would silently take its default in every clone, including those of derived
// skills.
atk::atk(const atk& other)
    : std::enable_shared_from_this<atk>(),
      printT(other.printT),
      equiped(other.equiped),
      type(other.type),
      lvReq(other.lvReq),
      buffE(ownElements(other.buffE)),
      skillName(other.skillName),
      index(other.index),
      proficient(other.proficient),
      equipedSlot(other.equipedSlot),
      exp(other.exp),
      lvupExp(other.lvupExp),
      skillAttributes(freshAttributes(other.skillAttributes)) {}

// Each derived class overrides this with its own type; an inherited version would slice the copy
// down to the base and lose its fields and behaviour.
std::shared_ptr<atk> atk::clone() const { return std::make_shared<atk>(*this); }

std::shared_ptr<oneSkill> atk::definition() const {
  const everythingDatabase* central = everythingDatabase::i;
  return central ? central->getOneSkill(index) : nullptr;
}

// A negative result puts this skill first. Each later test counts only when the earlier ones tie.
int atk::CompareTo(const atk* other) const {
  if (!other) return 1;
  if (equiped != other->equiped) return equiped ? -1 : 1;
  if (const int kind = compareInts(kindRank(type), kindRank(other->type))) return kind;
  const auto mine = definition();
  const auto theirs = other->definition();
  // The skill's own lvReq is only the fallback when no definition is found.
  const int myReq = mine ? mine->lvReq : lvReq;
  const int theirReq = theirs ? theirs->lvReq : other->lvReq;
  // The operands are swapped to sort highest first: with 30 here and 10 in the other,
  // compareInts(10, 30) gives -1 and this skill leads.
  if (const int req = compareInts(theirReq, myReq)) return req;
  return compareInts(other->proficient, proficient);
}

bool atk::greater(const atk* a, const atk* b) { return a && a->CompareTo(b) > 0; }
bool atk::less(const atk* a, const atk* b) { return a && a->CompareTo(b) < 0; }
bool atk::greaterOrEqual(const atk* a, const atk* b) { return a ? a->CompareTo(b) >= 0 : b == nullptr; }
bool atk::lessOrEqual(const atk* a, const atk* b) { return a && a->CompareTo(b) <= 0; }

// With 80 held and 100 needed, adding 50 leaves 30 and returns true. At most one level's cost
// comes off per call, so a large gain leaves a surplus that later calls take off. The proficiency
// itself is not changed here.
bool atk::takeExp(std::int64_t amount) {
  exp += amount;
  if (exp < lvupExp) return false;
  exp -= lvupExp;
  return true;
}

bool atk::islvupable() const {
  const auto d = definition();
  // With five levels the last proficiency is 4, and 4 < 4 fails. The size is cast before the
  // subtraction so that an empty list gives -1 and not a huge unsigned number.
  return d && proficient < static_cast<int>(d->skillOnLevel.size()) - 1;
}

std::shared_ptr<const engine::Sprite> atk::getSwordSprite(const Equipment& weapon) {
  const ItemDatabase* items = ItemDatabase::current();
  if (!items || !weapon.identity) return weapon.getSprite();
  // Works on a copy, so the weapon keeps its identity. Index 1203 at rank 3 looks up 1200; without
  // such a template the weapon's own sprite is used.
  equipmentIdentity plain = *weapon.identity;
  plain.index -= weapon.rank;
  if (!items->hasTemplate(plain)) return weapon.getSprite();
  const std::shared_ptr<Things> found = items->getItemRef(plain);
  return found ? found->getSprite() : weapon.getSprite();
}

void atk::getPassiveBuff(const modifierList& m) {
  for (attribute& a : skillAttributes)
    for (const modifierRef& each : m)
      if (each && each->cType == a.category()) a.addModifier(each);
}

bool atk::removePassiveBuff(const atk& passive) {
  // Matching goes by the passive object itself, so modifiers are found only if their source was
  // set to this same object, not to a clone of it.
  const modifierSource source = modifierSource::of(&passive);
  bool removed = false;
  // The removal stands left of the ||; the other way round, the first success would skip the
  // remaining attributes.
  for (attribute& a : skillAttributes) removed = a.removeFromSource(source) || removed;
  return removed;
}

// ---- copies ------------------------------------------------------------------------

std::shared_ptr<atk> basicAtk::clone() const { return std::make_shared<basicAtk>(*this); }

void basicAtk::addBuff(const std::vector<buffElement>& elements) {
  buffE.insert(buffE.end(), elements.begin(), elements.end());
}

void basicAtk::removeBuff(const modifierSource& source) {
  // The test runs before the decrement, so three effects are visited as 2, 1, 0 and an empty list
  // is not entered. Going backwards, an erase shifts only entries already checked.
  for (size_t n = buffE.size(); n-- > 0;)
    if (buffE[n].source.sameObject(source)) buffE.erase(buffE.begin() + static_cast<std::ptrdiff_t>(n));
}
std::shared_ptr<atk> basicMeleeAtk::clone() const {
  auto copy = std::make_shared<basicMeleeAtk>(*this);
  // A new instance starts its chain at the first step.
  copy->currentAtkFrame = 0;
  return copy;
}

void basicMeleeAtk::gotEquiped(int g) {
  wearerGender = g;
  gender = g;
  // This is a copy, so setting the gender below leaves both source chains as they were. The step
  // index is not reset.
  finalCombo = g == 0 ? fcombo : combo;
  for (comboSpecs& step : finalCombo) step.setGender(g);
}

const comboSpecs* basicMeleeAtk::currentStep() const {
  // The negative check must come before the cast to size_t, which would turn -1 into a huge index.
  if (currentAtkFrame < 0 || !thereAreFrame()) return nullptr;
  return &finalCombo[static_cast<size_t>(currentAtkFrame)];
}

namespace {

// The weak pointer is taken by value because the coroutine outlives the call that starts it; a
// reference could dangle after the first suspension.
engine::Routine comboWindow(std::weak_ptr<basicMeleeAtk> held, float waitTime) {
  std::int32_t step = 0;
  {
    // Held only for this look: the wait must not keep the attack alive.
    const std::shared_ptr<basicMeleeAtk> first = held.lock();
    if (!first) co_return;
    step = first->currentAtkFrame;
  }
  float left = waitTime;
  while (left > 0) {
    co_await engine::nextFrame();
    const std::shared_ptr<basicMeleeAtk> self = held.lock();
    // A new swing moved the chain on: this wait is over.
    if (!self || self->currentAtkFrame != step) co_return;
    // Measured in frame time, so the window ends on the first frame at or past waitTime.
    left -= engine::Time::deltaTime();
  }
  if (const std::shared_ptr<basicMeleeAtk> self = held.lock()) self->endskill(true);
}

}  // namespace

// The wait time is read once here; changing it later does not affect a wait already running.
engine::RoutineHandle basicMeleeAtk::waitNextCombo(const std::shared_ptr<basicMeleeAtk>& self, engine::Component& owner) {
  if (!self) return {};
  return owner.startRoutine(comboWindow(self, self->waitTime), "waitContinue");
}

basicRemoteAtk::basicRemoteAtk() {
  // Ten places, matching maxSwords.
  swordPos = {{-0.8f, 1.2f, 0},  {-1.45f, 1.7f, 0}, {-1.46f, 0.85f, 0}, {-2, 2.5f, 0},     {-2.3f, 1, 0},
              {-2, 0.36f, 0},    {-2.6f, 3.1f, 0},  {-3, 2, 0},         {-2.95f, 0.8f, 0}, {-2.5f, -0.15f, 0}};
}
std::shared_ptr<atk> basicRemoteAtk::clone() const {
  auto copy = std::make_shared<basicRemoteAtk>(*this);
  copy->currentAtkFrame = 0;
  copy->section = 0;
  copy->owner = {};
  // The member-wise copy shares the source's box; this drops only the copy's share. The copy has
  // no box until one is assigned.
  copy->swordList.reset();
  return copy;
}

// The owner is left out on purpose of the list, so every active skill's copy starts without one.
// The modifiers are duplicated so that the copy and its source never share them.
activeSkill::activeSkill(const activeSkill& other)
    : atk(other),
      kiConsume(other.kiConsume),
      sStats{other.sStats.minor, ownModifiers(other.sStats.modifier)},
      skillType(other.skillType),
      effectType(other.effectType),
      usereq(other.usereq),
      sfx(other.sfx),
      range(other.range) {}

std::shared_ptr<atk> activeSkill::clone() const { return std::make_shared<activeSkill>(*this); }
std::shared_ptr<atk> activateSkill::clone() const { return std::make_shared<activateSkill>(*this); }
std::shared_ptr<atk> activeAtk::clone() const { return std::make_shared<activeAtk>(*this); }
std::shared_ptr<atk> activeBuff::clone() const { return std::make_shared<activeBuff>(*this); }
std::shared_ptr<atk> Earthquake::clone() const { return std::make_shared<Earthquake>(*this); }
std::shared_ptr<atk> earthWave::clone() const { return std::make_shared<earthWave>(*this); }
std::shared_ptr<atk> iceMatrix::clone() const { return std::make_shared<iceMatrix>(*this); }
// Unlike the owner, obeOwner is copied along, so the copy refers to the same stone.
std::shared_ptr<atk> obeliskSkill::clone() const { return std::make_shared<obeliskSkill>(*this); }
std::shared_ptr<atk> fireHand::clone() const { return std::make_shared<fireHand>(*this); }
std::shared_ptr<atk> fallingIce::clone() const { return std::make_shared<fallingIce>(*this); }
std::shared_ptr<atk> fallingSwd::clone() const { return std::make_shared<fallingSwd>(*this); }
std::shared_ptr<atk> petDefaultSkill::clone() const { return std::make_shared<petDefaultSkill>(*this); }
std::shared_ptr<atk> thunderMatrix::clone() const { return std::make_shared<thunderMatrix>(*this); }
std::shared_ptr<atk> sequenceSkill::clone() const { return std::make_shared<sequenceSkill>(*this); }
std::shared_ptr<atk> sequenceBuff::clone() const { return std::make_shared<sequenceBuff>(*this); }
std::shared_ptr<atk> sequenceOnhit::clone() const { return std::make_shared<sequenceOnhit>(*this); }
std::shared_ptr<atk> GiantTransform::clone() const { return std::make_shared<GiantTransform>(*this); }
std::shared_ptr<atk> LineIce::clone() const { return std::make_shared<LineIce>(*this); }
std::shared_ptr<atk> LineThunder::clone() const { return std::make_shared<LineThunder>(*this); }
std::shared_ptr<atk> ThoudsandSword::clone() const { return std::make_shared<ThoudsandSword>(*this); }
std::shared_ptr<atk> swordKi::clone() const { return std::make_shared<swordKi>(*this); }
std::shared_ptr<atk> onhitFire::clone() const { return std::make_shared<onhitFire>(*this); }
std::shared_ptr<atk> spreadThunder::clone() const { return std::make_shared<spreadThunder>(*this); }

passiveSkill::passiveSkill(const passiveSkill& other)
    : atk(other), pType(other.pType), printStats(other.printStats) {
  // A passive without stats stays without them in the copy.
  if (!other.sStats) return;
  // The copy's modifiers are its own objects: equipping it sets their source.
  sStats = std::make_shared<skillStatsPassive>();
  sStats->modifier = ownModifiers(other.sStats->modifier);
  sStats->sModifier = ownModifiers(other.sStats->sModifier);
}

std::shared_ptr<atk> passiveSkill::clone() const { return std::make_shared<passiveSkill>(*this); }
std::shared_ptr<atk> passiveTarget::clone() const { return std::make_shared<passiveTarget>(*this); }
std::shared_ptr<atk> swordkiB::clone() const { return std::make_shared<swordkiB>(*this); }
std::shared_ptr<atk> thundermatrixB::clone() const { return std::make_shared<thundermatrixB>(*this); }

// An empty target list reaches nothing.
bool passiveTarget::reaches(std::int32_t skillIndex) const {
  for (std::int32_t t : targetSkill)
    if (t == skillIndex) return true;
  return false;
}

// ---- definitions -------------------------------------------------------------------

std::shared_ptr<atk> oneSkill::getAtkByLv(int level) const {
  // Returns the shared level template itself, so a caller that wants to change it must clone it
  // first. The slot may also be empty.
  if (level < 0 || level >= static_cast<int>(skillOnLevel.size())) return nullptr;
  return skillOnLevel[static_cast<size_t>(level)];
}

std::int32_t oneSkill::getLvUpExp(const atk& skill) const {
  // The cost comes from the template of the skill's current level, not from the skill's own
  // lvupExp; a proficiency outside the levels gives 0.
  const auto current = getAtkByLv(skill.proficient);
  return current ? current->lvupExp : 0;
}

// Clones carry their template's index and find their definition through it, so this must run
// before any are made; existing clones keep the old index.
void oneSkill::setIndex(std::int32_t i) {
  index = i;
  for (const auto& level : skillOnLevel)
    if (level) level->index = i;
}
