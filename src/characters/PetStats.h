#pragma once
// A pet's stats: its kind (an index into the enemy table), level, innate
// grade, experience, free points and skills. Made by a net from a caught
// enemy or from a saved record; a pet levels up without a tribulation.
//
// A pet holds one skill per level requirement: the pets' own bite (level 0)
// and, for innate grade g, one pet skill of each requirement 20, 40, ... 20g.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Completion.h"
#include "model/PetControlData.h"
#include "model/Stats.h"
#include "model/petData.h"

class EnemyStats;
class PetNet;
class oneSkill;
struct enemyData;

class PetStats : public BrainStats {
 public:
  // The pets' default skill in the skill database.
  static constexpr int kDefaultSkill = 61;
  // The level requirements of pet skills step by this much per innate grade.
  static constexpr int kLvReqStep = 20;
  // A repaired skill comes back at this level of its definition (the third).
  static constexpr int kRepairLevel = 2;
  // A pet has one more skill slot than a character: room for the bite and
  // the skills of four grades.
  static constexpr int kSkillSlots = 5;

  PetStats() { equipedactiveskill.assign(kSkillSlots, nullptr); }

  // A new pet of the enemy's kind and level: free points of that level, a
  // random innate grade up to the net's, its starting skills, all points
  // spent, and a skill point for every ten levels on its first skills.
  void initPetFromEnemy(const EnemyStats& enemy, const PetNet& net);
  // The starting skills: the default skill and one random pet skill for each
  // level requirement 20 × k, k = 1 ... innate, equipped in that order.
  void initPetSkill();
  // A saved pet (its level held within 1 ... 139), or with none the finishing
  // of a new one (random base values); then full health and Ki.
  void INIT(const petData* data);
  void INIT(const petData& data) { INIT(&data); }
  // Spends every free point: type 0 puts the biggest share on strength and
  // the next on endurance, type 1 the other way round.
  void autoDistribute(int type);
  // Raises the equipped skills slot by slot, each to its top level, until
  // the points are spent.
  void distributeSkillPoint(int points, bool show);
  // Drops unknown and index-0 entries from the list; fills every level
  // requirement the pet's innate grade calls for that no saved skill meets,
  // and then adds and equips all in order (true). False, changing nothing
  // else, when nothing was missing.
  bool fixLoadSkill(std::vector<atkData>& list);
  // Every saved skill, the ones saved as equipped in the slot of their place.
  void loadSkill(const std::vector<atkData>& list);
  // The given name, or the kind's name from the "enemy" table.
  engine::AsyncOperation<std::string> getName() const;

  // The next level of the skill in the same slot (or the first free one).
  std::pair<std::shared_ptr<atk>, int> UpgradeSkill(std::shared_ptr<atk> skill, bool display) override;
  // Refuses a skill already held at the same or a higher level ("FAILED
  // ADDED SKILL"); a higher level replaces the one held.
  std::shared_ptr<atk> Add(std::shared_ptr<atk> skill, bool checkFull) override;
  // Active skills only. Slot -1: an ultimate takes the slot of an equipped
  // ultimate, anything else the first free slot; with none free, slot 0.
  void Equip(std::shared_ptr<atk> skill, int slot) override;
  void Unequip(std::shared_ptr<atk> skill, int slot) override;
  // Adds the experience (a negative amount is logged and ignored) and levels
  // up once it reaches `lvupexp`; always false.
  bool TakeExp(std::int64_t n) override;
  // One level up; the surplus experience carries into the next.
  void BreakThrough() override;
  // Five times a character's amount for the level.
  void setLvupExp(int level) override;

  // The order of the pet inventory: none sorts before this (1), equipped
  // pets first, then higher level, then higher innate grade.
  int CompareTo(const PetStats* other) const;
  static bool greater(const PetStats* a, const PetStats* b) { return a && a->CompareTo(b) > 0; }
  static bool less(const PetStats* a, const PetStats* b) { return a && a->CompareTo(b) < 0; }
  static bool greaterOrEqual(const PetStats* a, const PetStats* b) { return a ? a->CompareTo(b) >= 0 : b == nullptr; }
  static bool lessOrEqual(const PetStats* a, const PetStats* b) { return a && a->CompareTo(b) <= 0; }

  // The enemy table's record of the kind, or null.
  static const enemyData* kindOf(int kind);
  // False only when an enemy table is loaded and has no such kind.
  static bool isKnownKind(int kind);
  // The pet skills a pet can learn: active and marked petable.
  static std::vector<std::shared_ptr<oneSkill>> petSkillCandidates();

  petData toPetData() const;

  bool equiped = false;
  PetControlData controlData;
  bool isDied = false;

 private:
  void showLevelUp(int oldLv, int newLv) const;
};
