#pragma once
// The skill objects a character learns and equips: active skills, passive
// skills and the two basic attacks. Each keeps its numbers as attributes, so
// passive skills can raise them with their skill modifiers.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/attribute.h"
#include "model/attributeModifier.h"

class oneSkill;

class atk {
 public:
  atk() = default;
  atk(const atk& other);
  atk& operator=(const atk&) = delete;
  virtual ~atk() = default;

  // A new independent copy of this level object: the attributes keep their
  // base values and drop every modifier a passive gave.
  virtual std::shared_ptr<atk> clone() const;

  // Adds every modifier whose category matches one of the skill's attributes.
  void getPassiveBuff(const modifierList& m);
  // Takes back the modifiers that the passive gave.
  void removePassiveBuff(const atk& passive);
  // Equipped first, then by definition index.
  int CompareTo(const atk* other) const;

  std::int32_t index = 0;        // the position of its definition in the skill database
  bool equiped = false;
  std::int32_t equipedSlot = 0;
  std::int32_t proficient = 0;   // proficiency level: the index of its level in the definition
  std::string skillName;         // key in the "skill" table
  std::int64_t exp = 0;          // proficiency experience
  std::int32_t lvupExp = 0;      // experience this level needs before it can be raised
  std::vector<attribute> skillAttributes;
};

// A skill the actor uses on demand.
class activeSkill : public atk {
 public:
  std::shared_ptr<atk> clone() const override;
  bool isUltimate() const { return ultimate; }
  bool ultimate = false;
};

// A skill that stays switched on while it runs.
class sequenceSkill : public activeSkill {
 public:
  std::shared_ptr<atk> clone() const override;
  virtual void endSkill() { activating = false; }
  bool activating = false;
};

// The numbers a passive skill gives: attribute modifiers for its owner and
// skill modifiers for the other skills.
struct skillStatsPassive {
  modifierList modifier;
  modifierList sModifier;
};

class passiveSkill : public atk {
 public:
  passiveSkill() = default;
  passiveSkill(const passiveSkill& other);
  std::shared_ptr<atk> clone() const override;

  std::int32_t pType = 0;  // 1: reaches only its targets
  std::shared_ptr<skillStatsPassive> sStats;
};

// A passive skill that reaches only the listed skill definitions.
class passiveTarget : public passiveSkill {
 public:
  std::shared_ptr<atk> clone() const override;
  bool reaches(std::int32_t skillIndex) const;
  std::vector<std::int32_t> targetSkill;  // indexes of the definitions reached
};

class basicAtk : public atk {
 public:
  std::shared_ptr<atk> clone() const override;
};

// The melee combo attack; it swings by the wearer's gender.
class basicMeleeAtk : public basicAtk {
 public:
  std::shared_ptr<atk> clone() const override;
  void gotEquiped(int gender) { wearerGender = gender; }
  std::int32_t wearerGender = 0;
  float waitTime = 3;
};

// The flying-sword attack.
class basicRemoteAtk : public basicAtk {
 public:
  std::shared_ptr<atk> clone() const override;
};
