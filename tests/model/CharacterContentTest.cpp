#include <gtest/gtest.h>

#include "characters/PlayerStats.h"
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "model/CharacterStatsObject.h"
#include "model/textLookup.h"
#include "model/CharacterFixture.h"
#include "npc/NpcStats.h"

namespace {

// New characters built from the shipped skill, item and trait content.
using CharacterContentTest = character_fixture::ShippedContentTest;

TEST_F(CharacterContentTest, PlayerStartsWithRankZeroClothesOfItsGender) {
  for (int gender : {0, 1}) {
    auto player = CharacterStats::create<PlayerStats>();
    playerInitData init;
    init.resetInitData();
    bodyTraits look;
    look.gender = gender;
    init.setBasis("Hero", look);
    init.addAFinal(init.innateRandomFive[0]);
    player->INIT(&init);
    for (int slot = 0; slot < 3; ++slot) {
      ASSERT_NE(player->equipment[slot], nullptr) << slot;
      EXPECT_EQ(player->equipment[slot]->rank, 0);
      EXPECT_FALSE(player->equipment[slot]->isNotSetUp());
    }
    EXPECT_EQ(static_cast<const Armor&>(*player->equipment[1]).gender, gender);
    EXPECT_EQ(static_cast<const Pants&>(*player->equipment[2]).gender, gender);
    for (int slot = 3; slot < 6; ++slot) EXPECT_EQ(player->equipment[slot], nullptr);
    EXPECT_EQ(player->getWeaponLv(), player->equipment[0]->reqlv);
    EXPECT_EQ(player->getArmorLv(), player->equipment[1]->reqlv);
    EXPECT_EQ(player->getPantsLv(), player->equipment[2]->reqlv);
    bool hasFood = false, hasHpBill = false;
    for (const auto& t : player->inventory.elements()) {
      hasFood = hasFood || std::dynamic_pointer_cast<food>(t) != nullptr;
      if (auto b = std::dynamic_pointer_cast<bill>(t)) hasHpBill = hasHpBill || b->billT == billType::hp;
    }
    EXPECT_TRUE(hasFood);
    EXPECT_TRUE(hasHpBill);
    EXPECT_EQ(player->innateTraits.size(), 1u);
  }
}

TEST_F(CharacterContentTest, NpcsOfEveryTierAreFullyDressed) {
  for (int gen = 0; gen <= 4; ++gen) {
    engine::Random::shared().seed(100 + static_cast<std::uint64_t>(gen));
    auto npc = CharacterStats::create<NpcStats>();
    npc->index = 10 + gen;
    npc->gen = gen;
    npc->INIT(nullptr);
    SCOPED_TRACE("gen " + std::to_string(gen));
    for (int slot = 0; slot < 3; ++slot) ASSERT_NE(npc->equipment[slot], nullptr) << slot;
    for (int slot = 3; slot < 6; ++slot) EXPECT_EQ(npc->equipment[slot] != nullptr, npc->lv >= 16) << slot;
    for (const auto& e : npc->equipment)
      if (e) {
        EXPECT_LE(e->reqlv, npc->lv);
        EXPECT_GT(e->reqlv, npc->lv - 40);
      }
    // Its drop ring holds something.
    auto ring = npc->toStoreRing();
    ASSERT_NE(ring, nullptr);
    EXPECT_GE(ring->itemL.size(), 1u);
  }
}

}  // namespace

namespace {

using character_fixture::ShippedContentTest;

std::shared_ptr<PlayerStats> newPlayer() {
  auto player = CharacterStats::create<PlayerStats>();
  playerInitData init;
  init.resetInitData();
  init.setBasis("Hero", bodyTraits{});
  player->INIT(&init);
  return player;
}

// A character goes through its save record on the way into the world (the
// player after its first save, an NPC when it appears on a map).
template <class T>
std::shared_ptr<T> throughTheSaveRecord(CharacterStats& built) {
  CharacterStatsData record;
  built.ToSaveData(record);
  auto loaded = CharacterStats::create<T>();
  loaded->index = built.index;
  loaded->LoadFromData(record);
  loaded->initStats();
  return loaded;
}

TEST_F(ShippedContentTest, PlayerAndNpcHoldTheShippedBasicAttacksInTheirSlots) {
  engine::LogCapture log;
  auto player = newPlayer();
  auto npc = CharacterStats::create<NpcStats>();
  npc->index = 3;
  npc->INIT(nullptr);
  EXPECT_FALSE(log.contains("INIT WITHOUT MELEE SKILL"));

  const auto livePlayer = throughTheSaveRecord<PlayerStats>(*player);
  const auto liveNpc = throughTheSaveRecord<NpcStats>(*npc);
  for (const CharacterStats* c : {static_cast<const CharacterStats*>(livePlayer.get()),
                                  static_cast<const CharacterStats*>(liveNpc.get())}) {
    ASSERT_NE(c->equipednormalatk[0], nullptr) << c->index;
    EXPECT_NE(std::dynamic_pointer_cast<basicMeleeAtk>(c->equipednormalatk[0]), nullptr);
    EXPECT_EQ(c->equipednormalatk[0]->skillName, "swordcombo");
    EXPECT_FALSE(c->equipednormalatk[0]->skillAttributes.empty()) << "the melee attack carries its damage ratio";
  }
  ASSERT_NE(liveNpc->equipednormalatk[1], nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<basicRemoteAtk>(liveNpc->equipednormalatk[1]), nullptr);

  // Every learned skill's name is in the string table.
  for (const CharacterStats* c : {static_cast<const CharacterStats*>(livePlayer.get()),
                                  static_cast<const CharacterStats*>(liveNpc.get())})
    for (const auto& s : c->skillinv.elements()) lookupText("skill", s->skillName);
  frames(2);
  EXPECT_FALSE(log.contains("Missing text"));
  EXPECT_TRUE(log.lines(engine::LogLevel::error).empty()) << log.lines(engine::LogLevel::error).front();
}

// What one blow does: the melee attack's first level at (1 + ratio) × attack,
// and a monster's plain hit at its attack, each through the other's defence.
struct Exchange {
  int hitsToFell;   // the character's melee hits that fell the monster
  int hitsToFall;   // the monster's hits that fell the character
};

class BalanceTest : public ShippedContentTest {
 protected:
  // A character of the level with innate value 1 and middling base
  // attributes, in the rank-0 weapon, armour and pants of its level band, each
  // range rolled at its lowest (`high` false) or highest.
  Exchange exchange(int lv, bool high) {
    statsData base;
    base.str = base.speed = base.en = base.hit = base.accurate = base.spirit = 12;
    auto hero = std::make_shared<CharacterStats>();
    hero->lv = lv;
    hero->innate = 1;
    hero->allStats = allAttributes(lv, 1, &base, nullptr);
    const int band = std::min(lv / 20 * 20, 80);
    for (equipmentType t : {equipmentType::Weapon, equipmentType::Armor, equipmentType::Pants}) {
      std::shared_ptr<Equipment> piece;
      for (const auto& entry : *items->equipmentFac.getDatabaseOfType(t))
        if (entry->reqlv == band && entry->rank == 0) {
          piece = std::dynamic_pointer_cast<Equipment>(entry->cloneObject());
          break;
        }
      if (!piece) {
        ADD_FAILURE() << "no rank-0 piece of band " << band;
        return {};
      }
      for (const EquipmentAttributeRange& r : piece->getARange())
        piece->statsModifier.push_back(makeModifier(high ? r.maxValue : r.minValue, r.atype, r.mtype, piece->source()));
      hero->Equip(piece, 0);
    }
    auto monster = std::make_shared<EnemyStats>();
    monster->lv = lv;
    monster->initStats();

    engine::GameObject* heroObject = engine::GameObject::create("hero");
    auto* heroSide = heroObject->add<CharacterStatsObject>();
    heroSide->setStats(hero);
    engine::GameObject* monsterObject = engine::GameObject::create("monster");
    auto* monsterSide = monsterObject->add<EnemyStatsObject>();
    monsterSide->setStats(monster);

    const float ratio = central->skillDatabase[0]->skillOnLevel[0]->skillAttributes[0].value();
    const float blow = monsterSide->takeDmgCombat((1 + ratio) * hero->getatk());
    const float hit = heroSide->takeDmgCombat(monster->getatk());
    return {static_cast<int>(std::ceil(monster->gethp() / blow)), static_cast<int>(std::ceil(hero->gethp() / hit))};
  }
};

// The starting band is rolled so that a new character neither fells a
// level-1 monster at a stroke nor shrugs off its blows; the higher bands are
// shown for comparison, so that a change of the rolls or the growth tables
// shows up here.
TEST_F(BalanceTest, MeleeExchangeWithAMonsterOfTheSameLevelInRankZeroGear) {
  struct Row {
    int lv;
    Exchange lowRolls, highRolls;
  };
  const Row rows[] = {
      {1, {3, 11}, {3, 15}},
      {20, {32, 42}, {22, 83}},
      {60, {176, 43}, {112, 85}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("level " + std::to_string(r.lv));
    const Exchange low = exchange(r.lv, false);
    const Exchange high = exchange(r.lv, true);
    EXPECT_EQ(low.hitsToFell, r.lowRolls.hitsToFell);
    EXPECT_EQ(low.hitsToFall, r.lowRolls.hitsToFall);
    EXPECT_EQ(high.hitsToFell, r.highRolls.hitsToFell);
    EXPECT_EQ(high.hitsToFall, r.highRolls.hitsToFall);
  }
  // A new character: several blows each way, however its gear rolled.
  for (bool high : {false, true}) {
    const Exchange start = exchange(1, high);
    EXPECT_GE(start.hitsToFell, 2);
    EXPECT_LE(start.hitsToFell, 6);
    EXPECT_GE(start.hitsToFall, 5);
    EXPECT_LE(start.hitsToFall, 20);
  }
}

}  // namespace
