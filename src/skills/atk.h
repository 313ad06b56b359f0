#pragma once
// The skill objects a character learns and equips: the basic attacks, the
// one-shot and toggled active skills and the passive skills. Each is a data
// object copied from the level template of its definition; it keeps its
// numbers as attributes (position 0 the damage ratio, position 1 a count or a
// duration), so passive skills can raise them with their skill modifiers.
//
// The tree:
//   atk
//   ├─ basicAtk ─ basicMeleeAtk, basicRemoteAtk
//   ├─ activeSkill
//   │  ├─ activateSkill ─ activeBuff
//   │  │               └ activeAtk ─ Earthquake, earthWave, fallingIce, fallingSwd, fireHand,
//   │  │                             iceMatrix, obeliskSkill, petDefaultSkill, thunderMatrix
//   │  └─ sequenceSkill ─ sequenceBuff ─ GiantTransform, LineIce, LineThunder, ThoudsandSword, swordKi
//   │                                  └ sequenceOnhit ─ onhitFire, spreadThunder
//   └─ passiveSkill ─ passiveTarget ─ swordkiB, thundermatrixB

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Completion.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/StringTables.h"
#include "model/attribute.h"
#include "model/attributeModifier.h"
#include "model/buffv2.h"

class Controller2D;
class Equipment;
class obeliskController;
class Weapon;
class decoration;
class swordBoxBody;
class oneSkill;
class onlySpriteProjectile;
class parentController2D;
namespace engine {
class Component;
struct Sprite;
class Transform;
}

// How the menus print a description: one text with named values, or a header
// and one line per stat.
enum class printType : std::int32_t { single = 0, multiple = 1 };
// The kind of a skill; `normal` is a basic attack.
enum class atkType : std::int32_t { active = 0, passive = 1, normal = 2 };

// One printable stat of a passive skill: a modifier named by its list and place.
struct printStat {
  std::int32_t key = 0;      // the attributeCate of the stat
  std::int32_t type = 0;     // 0 the `modifier` list, 1 the `sModifier` list
  std::int32_t index = 0;    // its place in that list
  bool isUpgradable = false;  // shown in the upgrade view
  std::string sub;            // a "stat" key that replaces the category's name
  // The category's name ("critrate").
  std::string getStringKey() const;
};

using textLookups = std::vector<engine::AsyncOperation<std::string>>;
using upgradeRows = std::vector<std::pair<std::string, std::string>>;

class atk : public std::enable_shared_from_this<atk> {
 public:
  atk() = default;
  atk(const atk& other);
  atk& operator=(const atk&) = delete;
  virtual ~atk() = default;

  // A new independent copy of this level object: the attributes keep their
  // base values and drop every modifier a passive gave; buff elements and
  // buff modifiers are the copy's own.
  virtual std::shared_ptr<atk> clone() const;
  // The actor that has learned the skill; a skill without use for one (a
  // passive) ignores it and has none.
  virtual void setOwner(parentController2D& /*controller*/) {}
  virtual parentController2D* getOwner() const { return nullptr; }

  // The inventory order: equipped first, then basic attacks, active and
  // passive skills, then the definition's level requirement and the
  // proficiency, highest first. A missing other gives 1.
  int CompareTo(const atk* other) const;
  // The comparisons through CompareTo; with a missing left operand only >=
  // holds, and only when the right one is missing too.
  static bool greater(const atk* a, const atk* b);
  static bool less(const atk* a, const atk* b);
  static bool greaterOrEqual(const atk* a, const atk* b);
  static bool lessOrEqual(const atk* a, const atk* b);

  // Adds experience; true when a level-up is due (one lvupExp is taken off).
  bool takeExp(std::int64_t amount);
  // Whether the definition has a further level.
  bool islvupable() const;
  // The flying-sword picture a weapon gives: the item sprite of the weapon
  // template at the weapon's index minus its rank.
  static std::shared_ptr<const engine::Sprite> getSwordSprite(const Equipment& weapon);

  // Adds every modifier whose category matches one of the skill's attributes.
  void getPassiveBuff(const modifierList& m);
  // Takes back every modifier the passive gave; true when any was removed.
  bool removePassiveBuff(const atk& passive);

  // ---- printing -----------------------------------------------------------------
  // The named values of the description.
  virtual engine::TextArguments getPrintSingleDict();
  // The description `sub` of the "skill" table with the named values.
  virtual engine::AsyncOperation<std::string> printSingle(const std::string& sub);
  // A header text and one line per stat (passive skills).
  virtual textLookups printMultiple(const std::string& sub);
  virtual std::vector<std::string> printMultipleValue();
  // One pending stat name per row of the upgrade view.
  virtual textLookups getUpgradeHeader(const atk* next);
  // Per row: the current value and the change the next level brings.
  virtual upgradeRows getUpgradeStats(atk& next);

  printType printT = printType::single;
  bool equiped = false;
  atkType type = atkType::normal;
  std::int32_t lvReq = 0;          // carried; the definition's lvReq is the one read
  std::vector<buffElement> buffE;  // status effects that the skill's hits carry
  std::string skillName;           // key in the "skill" table
  std::int32_t index = 0;          // the position of its definition in the skill database
  std::int32_t proficient = 0;     // proficiency level: the index of its level in the definition
  std::int32_t equipedSlot = 0;
  std::int64_t exp = 0;            // proficiency experience
  std::int32_t lvupExp = 0;        // experience this level needs before it can be raised
  std::vector<attribute> skillAttributes;

 protected:
  // The definition this skill is a level of; none without the database.
  std::shared_ptr<oneSkill> definition() const;
};

// ---- basic attacks -------------------------------------------------------------

// One step's clips and sounds for both genders; the getters pick by `gender`
// (0 female).
// Clip names are those of the wearer's clip folder ("atk1" for
// ".../BodyClips/atk/atk1", "satk1" for ".../BodyClips/atk/sword/satk1"); an
// empty start or end clip is a step without one.
struct combo {
  std::int32_t gender = 0;
  std::string sound, hitSound, start, atk, end, swordStart, swordAtk, swordEnd;
  std::string fsound, fhitSound, fstart, fatk, fend, fswordStart, fswordAtk, fswordEnd;
  engine::Vec3 hitForce{};
  const std::string& getSound() const { return gender == 0 ? fsound : sound; }
  const std::string& getHitSound() const { return gender == 0 ? fhitSound : hitSound; }
  const std::string& getStart() const { return gender == 0 ? fstart : start; }
  const std::string& getAtk() const { return gender == 0 ? fatk : atk; }
  const std::string& getEnd() const { return gender == 0 ? fend : end; }
  const std::string& getSwordStart() const { return gender == 0 ? fswordStart : swordStart; }
  const std::string& getSwordAtk() const { return gender == 0 ? fswordAtk : swordAtk; }
  const std::string& getSwordEnd() const { return gender == 0 ? fswordEnd : swordEnd; }
  void setGender(int g) { gender = g; }
};

struct comboSpecs {
  ::combo combo;
  std::string hitAnim;
  bool disableLeg = false;
  bool disableSword = false;
  void setGender(int g) { combo.setGender(g); }
};

class basicAtk : public atk {
 public:
  basicAtk() { type = atkType::normal; }
  std::shared_ptr<atk> clone() const override;
  // "dmg": the ratio itself × 100, with the gain from passives.
  engine::TextArguments getPrintSingleDict() override;
  textLookups getUpgradeHeader(const atk* next) override;
  upgradeRows getUpgradeStats(atk& next) override;
  std::string printSkillStats() const { return "FIXX"; }
  // Status effects its hits carry from now on.
  void addBuff(const std::vector<buffElement>& elements);
  // Takes back every effect that `source` gave, from the last to the first.
  void removeBuff(const modifierSource& source);

  std::int32_t currentAtkFrame = 0;
  std::int32_t gender = 0;
};

// The melee combo attack; it swings by the wearer's gender.
class basicMeleeAtk : public basicAtk {
 public:
  std::shared_ptr<atk> clone() const override;
  // Picks the chain of the wearer's gender, each step with its own copy set to it.
  void gotEquiped(int g);
  bool thereAreFrame() const { return currentAtkFrame < static_cast<int>(finalCombo.size()); }
  void nextCombo() { ++currentAtkFrame; }
  void endskill(bool) { currentAtkFrame = 0; }
  // The step now due; none past the end of the chain.
  const comboSpecs* currentStep() const;
  // Waits on the owner for the next swing: the chain goes on from the same
  // step if a swing comes within `waitTime` seconds (the step index moves),
  // otherwise it returns to its first step. `self` is this attack; the wait
  // ends early once nothing holds it any more.
  static engine::RoutineHandle waitNextCombo(const std::shared_ptr<basicMeleeAtk>& self, engine::Component& owner);

  std::vector<comboSpecs> combo;   // male wearers
  std::vector<comboSpecs> fcombo;  // female wearers
  std::vector<comboSpecs> finalCombo;
  float waitTime = 3;  // the continue window after a swing, seconds
  std::int32_t lastingTime = 0;
  std::int32_t wearerGender = 0;
};

// The flying-sword attack: a ring of swords resting behind the wielder
// (position 1 is their number), sent one by one at a target and flying home.
class basicRemoteAtk : public basicAtk {
 public:
  basicRemoteAtk();
  // A fresh instance: its own empty box, no owner, the first section.
  std::shared_ptr<atk> clone() const override;
  // Adds "count" (the sword count with its gain) and "ki".
  engine::TextArguments getPrintSingleDict() override;
  textLookups getUpgradeHeader(const atk* next) override;

  static constexpr int maxSwords = 10;
  std::vector<engine::Vec3> swordPos;  // the resting places around the wielder
  float kiConsume = 0;
  std::shared_ptr<swordBoxBody> swordList;
  engine::Handle<parentController2D> owner;
  // Grows by one each time the swords are put away: swords of an older
  // section that come home are put away too.
  std::int32_t section = 0;

  // The wielder, with a new empty box (the swords of the old one go back to
  // their pool).
  void setOwner(parentController2D& controller) override;
  parentController2D* getOwner() const override { return owner.get(); }
  // Raises the swords: as many as the sword count (at most one per resting
  // place), each flying to its place behind the owner with the sprite of the
  // owner's weapon (of the first weapon template without one) and the
  // owner's hit flash; the box is on, ready for a volley.
  void enableAtk(parentController2D& owner);
  // A new section: the box is off, the resting swords go back to their pool
  // at once and those out are put away when they come home.
  void disableAtk();
  // On a new map a raised set is raised afresh and the volley forgotten.
  void mapChanged(parentController2D& owner);
  // Sends the raised swords one by one, 0.1 s apart, straight at the target
  // with the damage; while the target is not valid each sword takes the
  // nearest valid one within the longest attack range. Nothing while a
  // volley is out (the box is not available) or the box is off.
  static engine::RoutineHandle startAtk(const std::shared_ptr<basicRemoteAtk>& self, parentController2D& owner,
                                        engine::Transform* target, float dmg);
  // A sword back home from a volley of the section `ofSection`.
  void swordReturn(onlySpriteProjectile& sword, std::int32_t ofSection);
  // The swords take the weapon's look (none: the first weapon template's).
  void updateSwordBox(const Weapon* weapon);
  // The swords take this picture.
  void updateSwordBox(std::shared_ptr<const engine::Sprite> picture);
  std::int32_t getSection() const { return section; }
  // A volley may start.
  bool isAvailable() const;
  // The swords a set raises: the final sword count, at most the resting places.
  int swordCount();
};

// ---- active skills -------------------------------------------------------------

struct skillStatsActive {
  ::minorBuff minor;
  modifierList modifier;  // stat changes a buff skill grants its owner
};

// A handle or routine that belongs to one skill object: a copy starts
// without it.
template <class T>
struct perInstance {
  T value{};
  perInstance() = default;
  perInstance(const perInstance&) {}
  perInstance& operator=(const perInstance&) { return *this; }
};


// Flags of `usereq`: what must hold before the skill is used. `needGround`
// and the flag 4 are carried but never tested.
namespace useRequirement {
inline constexpr std::int32_t needTarget = 1;
inline constexpr std::int32_t needGround = 2;
inline constexpr std::int32_t needSameGround = 8;
inline constexpr std::int32_t needInRange = 16;
}  // namespace useRequirement

// A skill the actor uses on demand: the one-shot skills with a cooldown and
// the toggled sequence skills.
class activeSkill : public atk {
 public:
  activeSkill() { type = atkType::active; }
  activeSkill(const activeSkill& other);
  std::shared_ptr<atk> clone() const override;
  // The actor using the skill; a copy has none until it is given one.
  void setOwner(parentController2D& controller) override;
  parentController2D* getOwner() const override;
  virtual bool isUltimate() const { return false; }
  // The skill's effect; false when it found nothing to act on.
  virtual bool activate() { return false; }
  virtual void endSkill() {}
  // The skill is now in use.
  virtual bool isUsing() const { return false; }
  // Whether an automatic user should consider the skill against the target.
  virtual bool isUseableOnTarget(engine::Transform* /*target*/) const { return false; }
  // The requirement test: "none" when the owner may use the skill now,
  // otherwise the reason key of the "skill" table ("needtarget",
  // "notinrange", "notsameground"). Only the first flag that applies is
  // tested: a target, then the range to it, then the height to it.
  virtual std::string checkUseCondition(Controller2D& owner);
  // The rows of the base values: positions of the next level's attributes,
  // then its modifiers; "0.###", percents × 100 with "%".
  textLookups getUpgradeHeader(const atk* next) override;
  upgradeRows getUpgradeStats(atk& next) override;

  // The damage ratio (position 0, with passives), 0 without one.
  float damageRatio();
  // The final value at a position, or `fallback` when the skill has none there.
  float valueAt(int position, float fallback = 0.0f);

  std::int32_t kiConsume = 0;
  skillStatsActive sStats;
  std::int32_t skillType = 0;  // 0 one-shot, 1 sequence
  std::int32_t effectType = 0;
  std::int32_t usereq = 0;     // flags of useRequirement
  std::string sfx;
  std::int32_t range = 0;
  engine::Handle<parentController2D> owner;
};

// A one-shot skill with a cooldown. Pressing it pays its Ki, tests its
// requirements and acts; when it acts it cools down on its owner's routines.
class activateSkill : public activeSkill {
 public:
  // The cooldown counts down in ticks of this many seconds.
  static constexpr float kCoolDownTick = 0.1f;
  // The range within which the target search finds a target.
  static constexpr float kSearchRange = 20.0f;
  static constexpr int kMaxTargets = 99;

  activateSkill() { skillType = 0; }
  std::shared_ptr<atk> clone() const override;
  // "ki", "cooldown" (with the owner's reduction in the health colour) and "dmg".
  engine::TextArguments getPrintSingleDict() override;

  // In cooldown, or too little Ki: "noteless" (a cooldown costs no Ki).
  // Otherwise the Ki is paid and the requirements are tested; a failed one
  // keeps the Ki. When they pass the skill acts; a skill that finds nothing
  // to act on gives the Ki back, does not cool down and answers "needtarget".
  std::string checkUseCondition(Controller2D& owner) override;
  // Starts the cooldown.
  void endSkill() override;
  bool isUsing() const override { return true; }
  // A target closer than the longest attack range.
  bool isUseableOnTarget(engine::Transform* target) const override;

  // The cooldown after the reduction of the owner (a pet's owner for a pet),
  // whose `atkcooldown` counts from 0 to 90 percent.
  float getCooldown() const;
  // Counts `currentCoolDown` down to 0 on the owner's routines; an owner
  // missing or switched off gives no cooldown at all.
  void startCoolDown();
  // The same, on the given owner (a cooldown stopped with its owner resumes).
  void startCoolDown(Controller2D& owner);
  bool getInCoolDown() const { return inCoolDown; }
  float getCurrentCoolDown() const { return currentCoolDown; }

  std::int32_t activeSkillT = 1;  // 0 buff, 1 attack
  float coolDown = 0;             // seconds
  bool inCoolDown = false;
  float currentCoolDown = 0;
  std::int32_t useCondition = 0;

 protected:
  // The owner's current valid target, or the nearest valid one within the
  // search range; none when there is neither.
  engine::Transform* searchTarget() const;
  // This skill as the shared object its projectiles carry (none for a skill
  // that is not held by a shared pointer).
  std::shared_ptr<atk> self() { return weak_from_this().lock(); }

 private:
  // Lives as long as this skill object (a copy has its own): the cooldown
  // routine stops touching a skill that was dropped while it ran.
  struct liveToken {
    std::shared_ptr<char> alive = std::make_shared<char>();
    liveToken() = default;
    liveToken(const liveToken&) : liveToken() {}
    liveToken& operator=(const liveToken&) { return *this; }
  };
  liveToken token_;
  perInstance<engine::RoutineHandle> coolDownCo_;
};

class activeAtk : public activateSkill {
 public:
  activeAtk() { activeSkillT = 1; }
  std::shared_ptr<atk> clone() const override;
  std::string anim;         // what the launched projectile plays
  std::string explodeAnim;  // its explosion
};

// A timed buff of the skill's modifiers and minor gains for `buffduration`
// seconds, with the skill's icon.
class activeBuff : public activateSkill {
 public:
  activeBuff() { activeSkillT = 0; }
  std::shared_ptr<atk> clone() const override;
  bool activate() override;
  std::int32_t buffduration = 0;  // seconds
};

// The blasts at the owner's feet ("earthsurge", "earthwall") and around the
// owner.
class Earthquake : public activeAtk {
 public:
  std::shared_ptr<atk> clone() const override;
  bool activate() override;
};
class earthWave : public activeAtk {
 public:
  std::shared_ptr<atk> clone() const override;
  bool activate() override;
};
class iceMatrix : public activeAtk {
 public:
  std::shared_ptr<atk> clone() const override;
  bool activate() override;
};
// The rune-stone's own skill: fired by its stone's timer, never cooling down.
class obeliskSkill : public activeAtk {
 public:
  std::shared_ptr<atk> clone() const override;
  bool activate() override;
  void setObelisk(obeliskController& stone);
  engine::Handle<obeliskController> obeOwner;
};

// A blast at the feet of the searched target; its description shows its first buff element.
class fireHand : public activeAtk {
 public:
  std::shared_ptr<atk> clone() const override;
  bool activate() override;
  engine::TextArguments getPrintSingleDict() override;
};
// Blasts at the feet of every valid target within the search range, all at once.
class fallingIce : public activeAtk {
 public:
  std::shared_ptr<atk> clone() const override;
  bool activate() override;
  engine::TextArguments getPrintSingleDict() override;
};

// The sword rain: position 1 swords fall 0.5 s apart at the target (the
// last place it was seen when it is gone, around the owner when there never
// was one).
class fallingSwd : public activeAtk {
 public:
  static constexpr float kDropSeconds = 0.5f;
  static constexpr float kSpread = 0.5f;
  std::shared_ptr<atk> clone() const override;
  bool activate() override;
  engine::TextArguments getPrintSingleDict() override;
  textLookups getUpgradeHeader(const atk* next) override;
  upgradeRows getUpgradeStats(atk& next) override;
  std::string hitGroundAnim;
};

// A pet's shot: one sprite flying from the pet at the searched target.
class petDefaultSkill : public activeAtk {
 public:
  std::shared_ptr<atk> clone() const override;
  bool activate() override;
  std::string projectileSprite;  // a sprite path
  engine::Color c = engine::Color::white();
};

// The thunder prison: position 1 is how long the target stays imprisoned.
class thunderMatrix : public activeAtk {
 public:
  static constexpr float kEndAnimDelay = 0.25f;
  std::shared_ptr<atk> clone() const override;
  bool activate() override;
  engine::TextArguments getPrintSingleDict() override;
  std::int32_t time = 0;  // seconds the prison stands
  std::string endAnim;
};

// A skill that is switched on and off. While on it holds an untimed buff,
// draws Ki from its owner (every second, per swing or per hit, by `kType`)
// and, by `sType`, attacks every period or on each swing. Pressing it again,
// running out of Ki, `disableSkill` or the owner's death switch it off.
class sequenceSkill : public activeSkill {
 public:
  sequenceSkill() { skillType = 1; }
  std::shared_ptr<atk> clone() const override;
  // A press on a running skill switches it off without the requirement test;
  // otherwise the requirements are tested and the skill is switched on.
  // "none" or the failed requirement's key; no Ki is paid here.
  std::string checkUseCondition(Controller2D& owner) override;
  // Toggles the skill; always true.
  bool activate() override;
  // Switches it off: no periodic attack, no buff, no Ki drawn.
  void endSkill() override;
  bool isUsing() const override { return activating; }
  // An automatic user switches on a skill that is off and leaves one that is on.
  bool isUseableOnTarget(engine::Transform* /*target*/) const override { return !activating; }
  std::int32_t getKType() const { return kType; }
  std::int32_t getSType() const { return sType; }

  // The attack every period while on (its routine runs on the owner); the
  // base one waits a frame and ends.
  virtual engine::Routine periodicAtk(std::shared_ptr<sequenceSkill> self);
  // The attack after each paid swing; the base one waits a frame and ends.
  virtual engine::Routine onAtk(std::shared_ptr<sequenceSkill> self);
  // Grants the untimed buff of the skill's modifiers to the owner.
  virtual std::shared_ptr<buffv2> addBuff();
  virtual void removeBuff() {}
  // What the skill does to an object its owner hits, while on.
  virtual void onhitTrigger(engine::Transform* /*hit*/) {}
  // Starts the on-swing attack on the owner (after a paid swing).
  void startOnAtk();

  std::int32_t kType = 0;   // Ki drawn 0 every second, 1 per hit, 2 per swing
  std::int32_t sType = 0;   // 0 buff, 1 periodic attack, 2 on each swing
  bool activating = false;

 protected:
  std::shared_ptr<sequenceSkill> shared() { return std::static_pointer_cast<sequenceSkill>(weak_from_this().lock()); }
  Controller2D* walker() const;
  perInstance<engine::RoutineHandle> periodic;
};

class sequenceBuff : public sequenceSkill {
 public:
  sequenceBuff() { sType = 0; }
  std::shared_ptr<atk> clone() const override;
  bool isUltimate() const override { return ultimate; }
  // "ki" and "dmg".
  engine::TextArguments getPrintSingleDict() override;
  // Grants the buff and remembers it; removeBuff takes it off again.
  std::shared_ptr<buffv2> addBuff() override;
  void removeBuff() override;
  bool ultimate = false;
  perInstance<std::shared_ptr<buffv2>> currentBuff;
};

// An on-hit skill: while on, each paid hit of its owner calls onhitTrigger.
class sequenceOnhit : public sequenceBuff {
 public:
  sequenceOnhit() {
    kType = 1;
    sType = 0;
  }
  std::shared_ptr<atk> clone() const override;
  std::shared_ptr<buffv2> addBuff() override;
  void removeBuff() override;
};

// The giant form: melee only, the body scaled by `bodyScale` while on.
class GiantTransform : public sequenceBuff {
 public:
  std::shared_ptr<atk> clone() const override;
  engine::TextArguments getPrintSingleDict() override;
  std::shared_ptr<buffv2> addBuff() override;
  void removeBuff() override;
  float bodyScale = 1;
};

// The periodic attacks; `circle` plays `anim` around the owner while on.
// Position 1 is the number of lines or swords of each pass.
class LineIce : public sequenceBuff {
 public:
  LineIce() { sType = 1; }
  std::shared_ptr<atk> clone() const override;
  engine::TextArguments getPrintSingleDict() override;
  engine::Routine periodicAtk(std::shared_ptr<sequenceSkill> self) override;
  void endSkill() override;
  std::string anim, explodeAnim;
  perInstance<engine::Handle<decoration>> circle;
};
class LineThunder : public sequenceBuff {
 public:
  LineThunder() { sType = 1; }
  std::shared_ptr<atk> clone() const override;
  engine::TextArguments getPrintSingleDict() override;
  engine::Routine periodicAtk(std::shared_ptr<sequenceSkill> self) override;
  void endSkill() override;
  std::string anim, explodeAnim;
  perInstance<engine::Handle<decoration>> circle;
};
// The sword storm: swords every 0.3 s at the foes within 20, in the colour
// and picture of the wielder's weapon.
class ThoudsandSword : public sequenceBuff {
 public:
  static constexpr float kPeriod = 0.3f;
  ThoudsandSword() { sType = 1; }
  std::shared_ptr<atk> clone() const override;
  engine::TextArguments getPrintSingleDict() override;
  textLookups getUpgradeHeader(const atk* next) override;
  upgradeRows getUpgradeStats(atk& next) override;
  engine::Routine periodicAtk(std::shared_ptr<sequenceSkill> self) override;
  void endSkill() override;
  std::string anim, explodeAnim;
  perInstance<engine::Handle<decoration>> circle;
};
// Sword energy after each paid swing: position 1 shots, 0.1 s apart, of
// range position 2; the first of every three flies straight, the others at
// +0.3 and -0.3 in turn.
class swordKi : public sequenceBuff {
 public:
  static constexpr float kSpread = 0.3f;
  static constexpr float kShotSeconds = 0.1f;
  swordKi() {
    kType = 2;
    sType = 2;
  }
  std::shared_ptr<atk> clone() const override;
  engine::TextArguments getPrintSingleDict() override;
  textLookups getUpgradeHeader(const atk* next) override;
  upgradeRows getUpgradeStats(atk& next) override;
  engine::Routine onAtk(std::shared_ptr<sequenceSkill> self) override;
  void endSkill() override;
  // The directions of one volley of `count` shots facing `facing` (±1);
  // `up` moves on as the shots leave.
  std::vector<engine::Vec2> volley(int count, float facing);
  std::string anim, explodeAnim;
  bool up = false;
};

// A flame on what the owner hits, and the hit.
class onhitFire : public sequenceOnhit {
 public:
  std::shared_ptr<atk> clone() const override;
  engine::TextArguments getPrintSingleDict() override;
  void onhitTrigger(engine::Transform* hit) override;
  std::string explodeAnim;
  std::int32_t explodeP = 0;
};
// Lightning that chains from what the owner hits to the nearest other foes.
class spreadThunder : public sequenceOnhit {
 public:
  std::shared_ptr<atk> clone() const override;
  engine::TextArguments getPrintSingleDict() override;
  std::shared_ptr<buffv2> addBuff() override;
  void removeBuff() override;
  void onhitTrigger(engine::Transform* hit) override;
  std::string anim, explodeAnim;
  perInstance<engine::Handle<decoration>> roundEffect;
};

// ---- passive skills ------------------------------------------------------------

// The numbers a passive skill gives: attribute modifiers for its owner and
// skill modifiers for the other skills.
struct skillStatsPassive {
  modifierList modifier;
  modifierList sModifier;
};

class passiveSkill : public atk {
 public:
  passiveSkill() {
    type = atkType::passive;
    printT = printType::multiple;
  }
  passiveSkill(const passiveSkill& other);
  std::shared_ptr<atk> clone() const override;
  // The description, then each stat's name.
  textLookups printMultiple(const std::string& sub) override;
  // Each stat's modifier printed by itself, in the skill-stat colour.
  std::vector<std::string> printMultipleValue() override;
  // Rows only for the upgradable stats.
  textLookups getUpgradeHeader(const atk* next) override;
  upgradeRows getUpgradeStats(atk& next) override;
  // The modifier a print entry names; none when it names nothing.
  const attributeModifier* modifierOf(const printStat& p) const;

  std::int32_t pType = 0;  // 1: reaches only its targets
  std::shared_ptr<skillStatsPassive> sStats;
  std::vector<printStat> printStats;
};

// A passive skill that reaches only the listed skill definitions.
class passiveTarget : public passiveSkill {
 public:
  passiveTarget() { pType = 1; }
  std::shared_ptr<atk> clone() const override;
  bool reaches(std::int32_t skillIndex) const;
  std::vector<std::int32_t> targetSkill;  // indexes of the definitions reached
};

class swordkiB : public passiveTarget {
 public:
  std::shared_ptr<atk> clone() const override;
};

// Lengthens the thunder prison: "buft0" is its first skill modifier.
class thundermatrixB : public passiveTarget {
 public:
  thundermatrixB() { printT = printType::single; }
  std::shared_ptr<atk> clone() const override;
  engine::AsyncOperation<std::string> printSingle(const std::string& sub) override;
  textLookups getUpgradeHeader(const atk* next) override;
};
