#pragma once
// The data object behind every actor: level, innate value, current health and
// Ki, reward experience, the attribute set and the active buffs.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/StatsInterfaces.h"
#include "model/allAttributes.h"
#include "model/buffv2.h"
#include "model/innateTrait.h"
#include "model/sortableList.h"
#include "toolbox/StaticToolConstants.h"

class StatsObject;
struct enemyData;
// The skills the stats hold, known here only by name.
class activeSkill;
class atk;

class Stats {
 public:
  Stats() = default;
  virtual ~Stats() = default;
  Stats(const Stats&) = delete;
  Stats& operator=(const Stats&) = delete;

  // Builds the attribute set in the subclasses.
  virtual void initStats() {}
  virtual void setBasicStats() {}
  // Stops the buff's countdown and drops it and its modifiers.
  virtual void removeBuff(const std::shared_ptr<buffv2>& b, StatsObject* controller);

  float gethp() { return allStats.getAttribute(attributeCate::hp); }
  float getki() { return allStats.getAttribute(attributeCate::ki); }
  float getatk() { return allStats.getAttribute(attributeCate::atk); }
  float getdef() { return allStats.getAttribute(attributeCate::def); }
  float gethprecover() { return allStats.getAttribute(attributeCate::hprecover); }
  float getkirecover() { return allStats.getAttribute(attributeCate::kirecover); }
  float getcritrate() { return allStats.getAttribute(attributeCate::critrate); }
  float getcritresist() { return allStats.getAttribute(attributeCate::critresist); }
  float getcritdmg() { return allStats.getAttribute(attributeCate::critdmg); }
  float gethit() { return allStats.getAttribute(attributeCate::hitrate); }
  float getdodge() { return allStats.getAttribute(attributeCate::dodgerate); }
  // 1 is the normal speed.
  float getspd() { return allStats.getAttribute(attributeCate::spd) / 500.0f; }
  float getatkspd() { return allStats.getAttribute(attributeCate::atkspd) / 500.0f; }

  float getcurrenthp() const { return currentHp; }
  void setcurrenthp(float n) { currentHp = n; }
  float getcurrentki() const { return currentKi; }
  void setcurrentki(float n) { currentKi = n; }
  // Current over maximum, within 0 to 1 (0 when the maximum is not above 0).
  float gethpratio();
  float getkiratio();
  // Adds and keeps health within 0 to the maximum; false for a gain at full health.
  bool modifyCurrenthp(float dmg);
  // -1 for a cost above the current Ki (nothing spent), 0 for a gain at full Ki, else 1.
  int modifyCurrentki(float dmg);

  std::int64_t getCulSpd();
  std::int64_t getCulSpd(float a);
  std::int64_t getRewardExp() const { return rewardexp; }
  void setRewardExp(std::int64_t r) { rewardexp = r; }

  // Adds the buff and its modifiers, then starts its countdown on the actor's
  // stats component. Null when the buff or the component is missing.
  std::shared_ptr<buffv2> addBuff(std::shared_ptr<buffv2> b, StatsObject* c);
  // True when no active buff has effect `b` and the tick kind of `tb`.
  bool checkBuffQulify(buffEffectType b, buffType tb) const;

  allAttributes allStats;
  std::string characterName;
  std::int32_t lv = 1;
  std::int32_t innate = 1;
  float currentHp = 0;
  float currentKi = 0;
  std::int32_t index = 0;
  bool canBreakThrough = false;
  std::int64_t rewardexp = 0;
  std::vector<std::shared_ptr<buffv2>> buffList;
};

// A thinking actor (character or pet): skills, innate traits, experience and
// free points. The character and pet classes give the real rules.
class BrainStats : public Stats,
                   public IEquipable<std::shared_ptr<atk>>,
                   public IAddable<std::shared_ptr<atk>>,
                   public ICultivatable {
 public:
  void Equip(std::shared_ptr<atk> skill, int specifiedSpot) override;
  void Unequip(std::shared_ptr<atk> skill, int slot) override;
  std::shared_ptr<atk> Add(std::shared_ptr<atk> skill, bool checkFull) override;
  // The upgraded skill and its slot; none and -1 here.
  virtual std::pair<std::shared_ptr<atk>, int> UpgradeSkill(std::shared_ptr<atk> skill, bool display);
  bool TakeExp(std::int64_t exp) override;
  void BreakThrough() override {}
  void setLvupExp(int lv) override;

  BrainStats() : equipedactiveskill(StaticTool::equipedActiveSkillNum) {}

  std::vector<std::shared_ptr<activeSkill>>& getEquipActiveSkill() {
    return equipedactiveskill;
  }
  std::int64_t getlvupExp() const { return lvupexp; }
  std::int32_t getfreepoint() const { return freePoint; }
  void setfreepoint(int m) { freePoint = m; }
  void modifyfreepoint(int m) { freePoint += m; }

  sortableList<atk> skillinv;
  sortableList<innateTrait> innateTraits;
  // The equipped active skills: a character has equipedActiveSkillNum
  // slots, a pet more (its own class sizes them).
  std::vector<std::shared_ptr<activeSkill>> equipedactiveskill;
  std::int64_t exp = 0;
  std::int64_t lvupexp = 0;
  std::int32_t freePoint = 0;
};

class EnemyStats : public Stats {
 public:
  // The enemy attribute set of `lv`, `innate` and `isBoss`.
  void initStats() override;
  // Level, index, name and boss flag from the template; the reward experience of that level.
  void init(const enemyData& i);

  bool isBoss = false;
};
