#pragma once
// The data object of one humanoid character, the player or an NPC: identity
// and appearance, life, wealth and merit, relationships and history, the
// inventory, equipment, skills, pets and buffs, and a compact cached form for
// characters that are not on the current map.
//
// The operations are split by concern over several sources: creation and
// life, inventory and equipment, skills, relationships, and experience with
// saving and the cache.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Completion.h"
#include "engine/render/Sprite.h"
#include "model/Equipment.h"
#include "model/PlayerMerit.h"
#include "model/Stats.h"
#include "model/StatsInterfaces.h"
#include "model/StatsObject.h"
#include "model/Things.h"
#include "model/characterRecords.h"
#include "model/playerInitData.h"

class Controller2D;
class PetStats;
class basicAtk;
class passiveSkill;
class atk;
class oneSkill;

class CharacterStats : public BrainStats,
                       public IEquipable<std::shared_ptr<Equipment>>,
                       public IEquipable<std::shared_ptr<Item>>,
                       public IEquipable<std::shared_ptr<PetStats>>,
                       public IAddable<std::shared_ptr<Things>>,
                       public IAddable<std::shared_ptr<PetStats>>,
                       public IRemoveable<std::shared_ptr<Things>>,
                       public IRemoveable<std::shared_ptr<PetStats>> {
 public:
  static constexpr int invCapacity = 60;

  CharacterStats();

  // A new stats object of the class, with its creation hook run.
  template <class T>
  static std::shared_ptr<T> create() {
    auto made = std::make_shared<T>();
    made->awake();
    return made;
  }

  // ---- identity and appearance ------------------------------------------------
  // Run once when the stats object is created.
  virtual void awake() {}
  virtual void setBasic(const playerInitData& i);
  // Name, level, title and appearance of a stored player; none changes nothing.
  void setApearance(const CharacterStatsData* a);
  engine::SpriteSheet getHeadSprite() const;
  // Type 0 the eyes, 1 the hair, any other the accessory.
  engine::SpriteSheet getFace(int type) const;
  std::int32_t getGender() const { return appearance->gender; }
  std::int32_t getEyes() const { return appearance->eyes; }
  std::int32_t getHair() const { return appearance->hair; }
  std::int32_t getAcces() const { return appearance->acces; }
  std::int32_t getWeaponLv() const { return appearance->swordLv; }
  std::int32_t getArmorLv() const { return appearance->armorLv; }
  std::int32_t getPantsLv() const { return appearance->pantsLv; }

  // ---- creation -----------------------------------------------------------------
  // Builds a new character; no creation data makes a random NPC. Nothing
  // happens without the central game object.
  virtual void INIT(playerInitData* pI);
  void createNewChar(const playerInitData& playerInit);
  // Raises the accumulation of a trait of the same index, else appends `t`.
  static void addInnate(const innateTrait& t, std::vector<innateTrait>& result);
  void setInnate() {}

  // ---- life ---------------------------------------------------------------------
  bool isStayInMap() const { return isStaticNpc; }
  bool checkAlmostDied() { return gethpratio() < 0.3f; }
  bool checkRecovered(float f) { return gethpratio() > f; }
  // The age limit of the level (the own one for -1), less `yearMinus`.
  std::int64_t getMaxAge(int assignlv) const;
  virtual void killedEnemy(StatsObject* enemy);
  std::int64_t getMerit() const { return ownmerit; }
  void takeMerit(std::int64_t g);

  // ---- inventory, gold and equipment --------------------------------------------
  std::shared_ptr<Things> Add(std::shared_ptr<Things> item, bool checkFull) override;
  bool Remove(std::shared_ptr<Things> it, std::int64_t amount) override;
  // "invfull" or "none".
  std::string checkInventoryFull(const Things& item, std::int64_t amount) const;
  std::string checkInventoryFull(int comingNewSlot) const;
  bool checkInvFull() const { return static_cast<int>(inventory.size()) >= invCapacity; }
  int getInvCapacity() const { return invCapacity; }
  void QuickSell();
  virtual std::shared_ptr<bill> findBillOfType(int t);
  virtual std::shared_ptr<food> findFood();
  std::shared_ptr<storering> toStoreRing();
  // A missing list logs "Inv Null" and loads as an empty inventory.
  void loadInventory(const std::vector<itemData>* dataL);
  void fixDefaultEquipement();
  // The first inventory object of an equal identity, or none.
  std::shared_ptr<Things> findStack(const Things& item) const;

  std::shared_ptr<PetStats> Add(std::shared_ptr<PetStats> s, bool checkFull) override;
  bool Remove(std::shared_ptr<PetStats> s, std::int64_t amount) override;
  int getPetInvCapacity() const { return PetInvCapacity; }
  bool isPetInvFull() const { return static_cast<int>(petInv.size()) >= PetInvCapacity; }
  void Equip(std::shared_ptr<PetStats> pet, int slot) override;
  void Unequip(std::shared_ptr<PetStats> pet, int slot) override;
  void loadPetInv(const std::vector<petData>& pet);
  void loadPetInv1(const std::vector<petData>& pet);

  std::int64_t getGold() const { return gold; }
  std::int64_t getGold1() const { return gold1; }
  void takeGold(std::int64_t g);
  virtual void takeGold1(std::int64_t g);
  bool checkEnoughGold(std::int64_t t) const { return gold >= t; }
  bool checkEnoughGold1(std::int64_t t) const { return gold1 >= t; }

  void Equip(std::shared_ptr<Equipment> item, int slot) override;
  void Unequip(std::shared_ptr<Equipment> item, int slot) override;
  void Equip(std::shared_ptr<Item> it, int uislot) override;
  void Unequip(std::shared_ptr<Item> it, int slot) override;

  // ---- skills ---------------------------------------------------------------------
  std::shared_ptr<atk> Add(std::shared_ptr<atk> a, bool checkFull) override;
  void Equip(std::shared_ptr<atk> skill, int specifiedSpot) override;
  void Unequip(std::shared_ptr<atk> skill, int slot) override;
  std::pair<std::shared_ptr<atk>, int> UpgradeSkill(std::shared_ptr<atk> a, bool display) override;
  bool checkLearnable(const atk& s) const;
  bool skillEquipCheck(const atk& s) const;
  // The active skill in slot index + 1.
  std::shared_ptr<activeSkill> getequipedactiveskill(int index) const;
  int getEquipedAcctiveSkillCount() const { return StaticTool::equipedActiveSkillNum; }
  std::int32_t getskillPoint() const { return daoPoint; }
  virtual void takeSkillPoint(int exp) { daoPoint += exp; }
  virtual void loadSkill(const std::vector<atkData>& dataL);
  void fixNormalAtk();
  void fixDefaultSkill();
  // 0 active, 1 passive, 2 basic attack: the type of the skill's definition.
  static int kindOf(const atk& skill);

  // ---- relationships and history ------------------------------------------------
  std::vector<relationship>& getRelationshipInfo() { return *relationshipInfo; }
  void setRelationShipInfo(std::vector<relationship> l);
  relationship* getRelationShipOf(CharacterStats& n);
  relationship* addRelationshipWith(CharacterStats* s, int point, relationshipType t0, relationshipType targettype);
  int getRelationshipPointOf(const CharacterStats& n) const;
  int getRelationshipPointWithPlayer() const;
  void INITCharRelationShip(CharacterStats& s, int point, relationshipType thisType, relationshipType targetType);
  void modifyRelationshipPointOfBoth(CharacterStats& s, int point, relationshipType thisType,
                                     relationshipType targetType);
  int setHostile(CharacterStats* culprit, int vIndex, relationshipType rWithV, int pointWithV);
  engine::AsyncOperation<std::string> printHistory();
  relationship* findRecordAbout(int charIndex);

  // ---- experience, breakthrough, buffs, save and cache --------------------------
  bool TakeExp(std::int64_t Rexp) override;
  void BreakThrough() override;
  void setLvupExp(int lv) override;
  void checkBreakthroughable();
  virtual void setBreakThroughWait() {}
  void saveFreePointStat(const modifierList& m, int usedPoint);
  void loadBuff(const std::vector<buffData>& b);
  void resetBuff(StatsObject* owner);
  virtual void ToSaveData(CharacterStatsData& record);
  virtual void LoadFromData(const CharacterStatsData& record);
  void loadStatsData(statsData st);
  // Does nothing while the live form exists, so a live character is never
  // overwritten by its cache.
  void initStats() override;
  bool LoadCache();
  void UnloadCache();
  void SetLoadCache(bool f) { cacheLoaded = f; }
  bool getIsCacheLoaded() const { return cacheLoaded; }

  // ---- fields ---------------------------------------------------------------------
  std::int32_t gen = 0;
  std::int64_t age = 0;
  std::int64_t rebornKi = 0;
  std::int32_t rebornNum = 0;
  std::int64_t yearMinus = 0;
  bool justDied = false;
  bool stayInMap = false;
  bool isStaticNpc = false;
  std::int32_t currentMap = 0;
  bool isNpc = false;
  std::int32_t teamIndex = 0;
  std::array<float, 3> currentPos{};
  std::shared_ptr<bodyTraits> appearance = std::make_shared<bodyTraits>();
  std::shared_ptr<::history> history = std::make_shared<::history>();
  std::shared_ptr<PlayerMerit> Merit = std::make_shared<PlayerMerit>();
  std::int64_t gold = 0;
  std::int64_t ownmerit = 0;
  std::int64_t gold1 = 0;
  std::int32_t daoPoint = 0;
  std::string title;
  std::shared_ptr<std::vector<relationship>> relationshipInfo = std::make_shared<std::vector<relationship>>();
  CharCache cache;
  bool cacheLoaded = false;
  // Records of things, skills and traits whose content is missing (a data
  // file gone or broken): kept as read and written back unchanged, so bad
  // content never deletes what a save holds.
  std::vector<itemData> unknownItems;
  std::vector<atkData> unknownSkills;
  std::vector<innateData> unknownTraits;
  modifierList rebornModifier;
  std::array<std::shared_ptr<basicAtk>, StaticTool::equipedNormalSkillNum> equipednormalatk{};
  std::array<std::shared_ptr<passiveSkill>, StaticTool::equipedPassiveSkillNum> equipedpassiveskill{};
  std::array<std::shared_ptr<Equipment>, StaticTool::equipedEquipmentNum> equipment{};
  std::array<std::shared_ptr<Item>, StaticTool::equipedItemNum> equipedItem{};
  sortableList<Things> inventory;
  sortableList<PetStats> petInv;
  std::array<std::shared_ptr<PetStats>, 1> equipedPet{};
  bool breakthoughable = false;
  std::int32_t PetInvCapacity = 15;

 protected:
  // Empties every slot and list of the live form.
  void clearLiveForm();
  // The cache parts built from the live form.
  CharCache liveParts() const;
  // Adds the rebirth bonus (when Ki was carried over) and the innate traits'
  // modifiers to a freshly built attribute set.
  void applyLifeModifiers();

 private:
  void equipPassive(const std::shared_ptr<passiveSkill>& skill, int specifiedSpot);
  void equipBasic(const std::shared_ptr<basicAtk>& skill);
  void equipActive(const std::shared_ptr<activeSkill>& skill, int specifiedSpot);
  void giveRandomEquipment(const std::vector<std::shared_ptr<Things>>& band, bool male, bool withRings);
  void giveRandomSkills(int kind, int count);
  void giveBillsAndFood(int factor);
};
