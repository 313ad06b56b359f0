// The enemy table: loot rolls at given draws, the lookups, the obelisk copy,
// the shipped content and its start-up checks against mutated copies.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "characters/EnemyContent.h"
#include "characters/EnemyDatabase.h"
#include "model/enemyData.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Animation.h"
#include "engine/render/Sprite.h"
#include "model/ItemContent.h"
#include "model/ItemDatabase.h"
#include "model/Stats.h"
#include "model/Things.h"
#include "skills/eSkill.h"
#include "support/ItemDatabaseFixture.h"
#include "toolbox/StaticToolFormulas.h"

namespace {

using json = nlohmann::json;

// Each test starts with a filled item database and an empty enemy table on the same game object,
// and fills that table itself: by hand for the lookups, through load for the shipped and the
// faulty content. Loot tests need no table: they build single records and pass the draw in, so
// only what is rolled after the draw stays random. The material helper supplies drop templates by
// index, and kindOf reduces a rolled thing to a value the tests can compare. Loading needs the
// items first, because the drops in the enemy file are checked against them.
class EnemyDataTest : public testing_support::ItemDatabaseTest {
 protected:
  void SetUp() override {
    ItemDatabaseTest::SetUp();
    ASSERT_TRUE(itemContent::load(*database, engine::ContentFolder::path()).empty());
    database->resetMapItemDrop(25, -1);
    enemies = database->gameObject().add<EnemyDatabase>();
  }
  // Hands out the database's own template, not a copy, so a test can compare pointers with it and
  // must not change it. A negative index turns into a huge size_t and is rejected by at() like any
  // other index past the end.
  std::shared_ptr<MaterialItem> material(int index) {
    return std::dynamic_pointer_cast<MaterialItem>(database->materialFac.Material.database.at(static_cast<size_t>(index)));
  }
  EnemyDatabase* enemies = nullptr;
};

enum class Loot { gold1, equipment, consumable, material, gold, none };

// Gold and materials are told by their class, equipment by its identity. Consumable is what
// remains, so a thing without an identity counts as one too; null must be handled first because
// the later checks dereference.
Loot kindOf(const std::shared_ptr<Things>& t) {
  if (!t) return Loot::none;
  if (dynamic_cast<const gold1Item*>(t.get())) return Loot::gold1;
  if (dynamic_cast<const goldItem*>(t.get())) return Loot::gold;
  if (dynamic_cast<const MaterialItem*>(t.get())) return Loot::material;
  if (t->getIdentity() && t->getIdentity()->classOf() == thingIdentity::identityClass::equipment) return Loot::equipment;
  return Loot::consumable;
}

TEST_F(EnemyDataTest, ALootRollAtAGivenDrawFollowsTheTable) {
  struct Case {
    float r;
    bool boss;
    bool withDrop;
    Loot loot;
  };
  // Ordinary kinds and bosses have different bands: 1.9 is already a consumable for an ordinary
  // kind, while 2.4 is still equipment for a boss. A draw of 39 gives the material only if the
  // record has a drop, otherwise gold. Ordinary kinds give nothing from 70.0 on, whereas a boss
  // still gives gold at 100.
  const std::vector<Case> cases = {
      {0.004f, false, true, Loot::gold1},     {0.4f, false, true, Loot::equipment}, {1.9f, false, true, Loot::consumable},
      {39.0f, false, true, Loot::material},   {39.0f, false, false, Loot::gold},    {69.0f, false, true, Loot::gold},
      {70.0f, false, true, Loot::none},       {99.9f, false, false, Loot::none},    {0.02f, true, true, Loot::gold1},
      {2.4f, true, true, Loot::equipment},    {9.9f, true, true, Loot::consumable}, {39.0f, true, true, Loot::material},
      {40.0f, true, true, Loot::gold},        {39.0f, true, false, Loot::gold},     {100.0f, true, true, Loot::gold},
  };
  engine::Random& random = engine::Random::shared();
  for (const Case& c : cases) {
    SCOPED_TRACE("r " + std::to_string(c.r) + (c.boss ? " boss" : "") + (c.withDrop ? " with a drop" : ""));
    enemyData d;
    d.lv = 30;
    d.isBoss = c.boss;
    if (c.withDrop) d.drop = enemyDropable{material(3)};
    // The draw is fixed but the amount is rolled anew each time, so one round could miss an amount
    // out of range. The ASSERT on the kind also keeps the lines below it from dereferencing a null
    // result.
    for (int round = 0; round < 20; ++round) {
      const std::shared_ptr<Things> t = d.getDropItem(c.r, random, *database);
      ASSERT_EQ(kindOf(t), c.loot);
      if (c.loot == Loot::gold1) {
        EXPECT_EQ(t->rank, 3);
        EXPECT_GE(t->amount, 1);
        EXPECT_LE(t->amount, 3);
      } else if (c.loot == Loot::material) {
        EXPECT_GE(t->amount, 1);
        EXPECT_LE(t->amount, 4);
        EXPECT_NE(t.get(), material(3).get()) << "a copy, never the template";
        // The rolled amount must land on the copy; were it written to the template, every later
        // drop of this material would start from a changed amount.
        EXPECT_EQ(material(3)->amount, 1);
      } else if (c.loot == Loot::gold) {
        EXPECT_EQ(t->rank, -1);
      }
    }
  }
}

TEST_F(EnemyDataTest, GoldIsTheRewardTimesOneTwoOrThreeAndNothingAtLevelZero) {
  engine::Random& random = engine::Random::shared();
  for (const bool boss : {false, true}) {
    enemyData d;
    d.lv = 30;
    d.isBoss = boss;
    const std::int64_t g = StaticTool::getEnemyRewardGold(30, boss);
    std::map<std::int64_t, int> seen;
    // A draw of 50 lies in the gold band for both ordinary kinds and bosses. If the multiplier
    // draws 0 to 3 are equally likely, 400 rolls give about 200 single, 100 double and 100 triple
    // rewards, which leaves ample room for the comparison below.
    for (int n = 0; n < 400; ++n) ++seen[d.getDropItem(50.0f, random, *database)->amount];
    // Three distinct amounts also prove that the reward is not zero, since with g at 0 all
    // multiples would fall on one key.
    EXPECT_EQ(seen.size(), 3u);
    for (const auto& [amount, count] : seen) EXPECT_TRUE(amount == g || amount == 2 * g || amount == 3 * g) << amount;
    EXPECT_GT(seen[g], seen[2 * g]) << "0 and 1 both give once the reward";
    d.lv = 0;
    // Level zero still yields a gold item, with an amount of 0, rather than null.
    EXPECT_EQ(d.getDropItem(50.0f, random, *database)->amount, 0);
  }
}

TEST_F(EnemyDataTest, LookupsReturnTheFirstMatchAndNoneOutsideTheTable) {
  auto controller = std::make_shared<engine::AnimatorController>();
  // Both overrides sit on one controller, so finding record 2 by the second proves that the lookup
  // compares the override itself and not the controller beneath it.
  auto shared = std::make_shared<engine::AnimatorOverrideController>(controller, "shared");
  auto other = std::make_shared<engine::AnimatorOverrideController>(controller, "other");
  for (int n = 0; n < 3; ++n) {
    enemyData d;
    d.index = n;
    d.enemyName = n == 2 ? "wolf" : "twin";
    d.animator = n < 2 ? shared : other;
    if (n == 1) d.drop = enemyDropable{material(4)};
    // A drop that is present but holds no material. The search for material 5 below matches
    // nothing, so it has to get past this record and past record 0, which has no drop at all.
    if (n == 2) d.drop = enemyDropable{nullptr};
    enemies->database.push_back(d);
  }
  EXPECT_EQ(enemies->getEnemyData(shared)->index, 0);
  EXPECT_EQ(enemies->getEnemyData(other)->index, 2);
  EXPECT_EQ(enemies->getEnemyData("twin")->index, 0);
  EXPECT_EQ(enemies->getEnemyData("nobody"), nullptr);
  EXPECT_EQ(enemies->getEnemyData(2)->enemyName, "wolf");
  // 3 is the first index past the three records, so both edges of the range are covered.
  for (int outside : {-1, 3, 1000}) EXPECT_EQ(enemies->getEnemyData(outside), nullptr) << outside;
  EXPECT_EQ(enemies->getEnemyData(*material(4)->getIdentity())->index, 1);
  EXPECT_EQ(enemies->getEnemyData(*material(5)->getIdentity()), nullptr);

  // Unlike the lookups, this reaches every record with the animator, here 0 and 1. A map given
  // twice is stored once, and maps keep the order they were added in: 7, 7, 3 becomes 7, 3.
  enemies->addMapToEnemyData(7, shared);
  enemies->addMapToEnemyData(7, shared);
  enemies->addMapToEnemyData(3, shared);
  for (int n = 0; n < 2; ++n) EXPECT_EQ(enemies->database[n].location, (std::vector<std::int32_t>{7, 3})) << n;
  EXPECT_FALSE(enemies->database[2].location.has_value());
}

TEST_F(EnemyDataTest, AnObeliskCopyKeepsTheFigureButNeitherDropNorPlaceAndCannotBeCaught) {
  enemyData d;
  d.index = 4;
  d.lv = 20;
  d.enemyName = "bat";
  d.isBoss = true;
  d.eType = enemyType::fly;
  d.inUse = true;
  d.drop = enemyDropable{material(2)};
  d.location = std::vector<std::int32_t>{1, 2};
  d.avatar = std::make_shared<engine::Sprite>();
  d.eskill = {std::make_shared<eToTarget>()};
  d.petControl.canFly = true;
  // The flag selects what is carried over. Skills are shared by pointer, not cloned, and
  // petControl starts afresh, which is why canFly was set on the source: it must be gone here.
  const enemyData obelisk(d, true);
  EXPECT_EQ(obelisk.index, 4);
  EXPECT_EQ(obelisk.lv, 20);
  EXPECT_EQ(obelisk.enemyName, "bat");
  EXPECT_TRUE(obelisk.isBoss);
  EXPECT_EQ(obelisk.eType, enemyType::fly);
  EXPECT_EQ(obelisk.avatar, d.avatar);
  EXPECT_EQ(obelisk.eskill.front(), d.eskill.front()) << "the same skill list";
  EXPECT_FALSE(obelisk.drop.has_value());
  EXPECT_FALSE(obelisk.location.has_value());
  EXPECT_FALSE(obelisk.inUse);
  EXPECT_TRUE(obelisk.petControl.canNotbePet);
  EXPECT_FALSE(obelisk.petControl.canFly);
  engine::Random& random = engine::Random::shared();
  // Draws across the whole range, including those where the source record would give its material.
  for (int n = 0; n < 50; ++n) EXPECT_NE(kindOf(obelisk.getDropItem(random.range(0.0f, 100.0f), random, *database)), Loot::material);
  // Without the flag this constructor is no full copy either: boss state, figure and skills stay
  // at their defaults.
  const enemyData plain(d, false);
  EXPECT_FALSE(plain.isBoss);
  EXPECT_EQ(plain.avatar, nullptr);
  EXPECT_TRUE(plain.eskill.empty());
}

// The table as shipped: loaded without faults, fit for every kind of monster.
TEST_F(EnemyDataTest, TheShippedTableLoadsAndHasAKindForEveryWayOfMoving) {
  ASSERT_TRUE(enemies->load(*database, engine::ContentFolder::path()).empty());
  const auto& kinds = enemies->getDatabase();
  ASSERT_GE(kinds.size(), 10u);
  std::set<enemyType> ways;
  int obeliskBosses = 0, obeliskOrdinary = 0, drops = 0;
  bool standingBoss = false;
  for (const enemyData& d : kinds) {
    SCOPED_TRACE(d.enemyName);
    ways.insert(d.eType);
    ASSERT_NE(d.animator, nullptr);
    ASSERT_NE(d.avatar, nullptr);
    EXPECT_GT(d.avatar->borderLeft + d.avatar->borderRight + d.avatar->borderTop + d.avatar->borderBottom, 0.0f)
        << "the figure's margins, for fitting a body";
    // Only kinds in use that walk or fly count towards the obelisk; swimmers and standing kinds
    // are left out, so the standing boss is tracked separately.
    const bool sendable = d.inUse && (d.eType == enemyType::walk || d.eType == enemyType::fly);
    // A bool adds 0 or 1, so these lines count the records that meet the condition.
    obeliskBosses += sendable && d.isBoss;
    obeliskOrdinary += sendable && !d.isBoss;
    drops += d.dropItem() != nullptr;
    standingBoss = standingBoss || (d.isBoss && d.eType == enemyType::stand);
    for (const auto& skill : d.eskill) EXPECT_FALSE(skill->actionAnim.empty());
    // Pets and missions name kinds by index; stats come from the record.
    EnemyStats stats;
    stats.init(d);
    EXPECT_EQ(stats.index, d.index);
    EXPECT_EQ(stats.getRewardExp(), StaticTool::getEnemyRewardExp(d.lv, d.isBoss));
  }
  EXPECT_EQ(ways.size(), 4u) << "walk, fly, swim and stand";
  EXPECT_TRUE(standingBoss);
  EXPECT_GE(obeliskBosses, 3);
  EXPECT_GE(obeliskOrdinary, 1);
  // The share may lie between 0.35 and 0.65: of 10 kinds, 4 to 6 with a drop pass, while 3 or 7
  // fail.
  EXPECT_NEAR(drops / static_cast<float>(kinds.size()), 0.5f, 0.15f) << "about half drop a material";
  const std::shared_ptr<eSkill> fallback = enemies->getDefaultSkill();
  ASSERT_NE(dynamic_cast<eToTarget*>(fallback.get()), nullptr);
  EXPECT_NE(fallback.get(), enemies->skillTemplates.at(EnemyDatabase::defaultSkillPath).get()) << "a fresh copy";
  EXPECT_EQ(enemies->getEnemyData("wolf")->animator, enemies->getEnemyData(2)->animator);
}

// A copy of the shipped table, changed by each case, in a folder of its own.
TEST_F(EnemyDataTest, AFaultyTableIsRefusedWithTheEntryAndTheField) {
  const std::filesystem::path shipped = engine::ContentFolder::path();
  // Parsed once and never changed; every case edits its own copies, so no fault leaks into the
  // next case.
  const json kinds = json::parse(*engine::files::readAll(shipped / enemyContent::enemyFile));
  const json skills = json::parse(*engine::files::readAll(shipped / enemyContent::skillFile));
  struct Case {
    const char* what;
    std::function<void(json&, json&)> change;
    std::vector<std::string> said;
  };
  const std::vector<Case> cases = {
      {"two bosses",
       [](json& k, json&) {
         int kept = 0;
         for (json& e : k)
           if (e.value("isBoss", false) && e["eType"] != "stand" && ++kept > 2) e["inUse"] = false;
       },
       {"enemies/enemies.json", "at least 3 bosses", "found 2"}},
      {"17 shots", [](json&, json& s) { s[4]["obCount"] = 17; }, {"enemies/eskills.json", "entry 4", "obCount", "17"}},
      {"an unknown animator", [](json& k, json&) { k[3]["animator"] = "dragon"; },
       {"enemies/enemies.json", "entry 3", "animator", "dragon"}},
      {"an unknown name", [](json& k, json&) { k[1]["enemyName"] = "nobody"; }, {"entry 1", "enemyName", "nobody"}},
      {"an unknown skill", [](json& k, json&) { k[0]["eskill"] = {"ENEMY/none"}; }, {"entry 0", "eskill", "ENEMY/none"}},
      {"no default skill", [](json&, json& s) { s[0]["name"] = "ENEMY/other"; }, {"ENEMY/0.0.1/toTarget"}},
      {"a missing material", [](json& k, json&) { k[0]["drop"] = 99; }, {"entry 0", "drop", "99"}},
      {"a missing action state", [](json&, json& s) { s[1]["actionAnim"] = "dance"; }, {"eskill", "dance"}},
      {"no attack at all", [](json& k, json&) { k[2]["atkRatio"] = 0; }, {"entry 2", "atkRatio", "above 0"}},
      {"a health ratio past ten", [](json& k, json&) { k[1]["hpRatio"] = 12.5; }, {"entry 1", "hpRatio", "at most 10"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::TempFolder folder;
    json k = kinds, s = skills;
    c.change(k, s);
    // An ofstream does not create directories, so without these the tables would not be written
    // and load would fail for another reason than the case's.
    std::filesystem::create_directories(folder.path() / "enemies");
    std::filesystem::create_directories(folder.path() / "loc" / "en");
    // The temporary stream closes at the end of the statement, so the text is on disk before load
    // reads it.
    std::ofstream(folder.path() / enemyContent::enemyFile) << k.dump(1);
    std::ofstream(folder.path() / enemyContent::skillFile) << s.dump(1);
    std::filesystem::copy_file(shipped / "loc" / "en" / "enemy.json", folder.path() / "loc" / "en" / "enemy.json");
    engine::LogCapture log;
    const std::vector<std::string> faults = enemies->load(*database, folder.path());
    // One change must give exactly one fault, without follow-up messages; the ASSERT also guards
    // the faults[0] below.
    ASSERT_EQ(faults.size(), 1u);
    for (const std::string& part : c.said) EXPECT_NE(faults[0].find(part), std::string::npos) << faults[0];
    EXPECT_TRUE(enemies->getDatabase().empty()) << "nothing half loaded";
    // Skills are dropped along with the kinds, even in the cases where only the enemy file was
    // changed.
    EXPECT_EQ(enemies->getDefaultSkill(), nullptr);
    EXPECT_TRUE(log.contains("enemy table"));
  }
}

}  // namespace
