// The rune-stone's round offer: what its next round brings, and its talk in
// Jade City, where the player owns one.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>
#include <memory>

#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "characters/obeliskController.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/GameObject.h"
#include "engine/physics/TileMap.h"
#include "engine/core/Scene.h"
#include "engine/render/WorldText.h"
#include "model/propertiesData.h"
#include "support/TestSupport.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolFormulas.h"
#include "toolbox/StaticToolTables.h"
#include "world/DialogManagerv2.h"
#include "world/ObeliskScene.h"
#include "world/reward.h"
#include "world/taskv2.h"
#include "world/WorldFixture.h"

namespace {

// Builds the expected text of one number in the offer's dictionary. The values there are coloured
// strings, so a bare number would not compare equal.
std::string lit(long long v) { return StaticTool::coloring(std::to_string(v), StaticTool::atkColor); }

class ObeliskRoundTest : public testing_support::EngineTest {};

// The rows follow level 5 + 2 x round and count 35 + 10 x round, so round 10 gives level 25 and
// 135 attackers. One stone and one offer serve all rows, so each getDict call must work from the
// stone's present round.
TEST_F(ObeliskRoundTest, EachRoundBringsMoreAndStrongerAttackersAndAPrize) {
  struct Case {
    int round;
    int lv, count, shown;
  };
  const Case cases[] = {{0, 5, 35, 4}, {1, 7, 45, 6}, {10, 25, 135, 20}, {20, 45, 235, 36}, {80, 165, 835, 132},
                        {90, 185, 935, 139}};
  auto* stone = engine::GameObject::create("OBELISK")->add<obeliskController>();
  obeliskTask offer;
  offer.obelisk = stone;
  for (const Case& c : cases) {
    stone->round = c.round;
    EXPECT_EQ(stone->calculateLv(), c.lv);
    EXPECT_EQ(stone->calculateAmount(), c.count);
    const reward prize = stone->calculateReward();
    // The prize is reckoned from the full level c.lv, not from the lower level that the offer
    // shows.
    EXPECT_EQ(prize.gold, c.count * StaticTool::getEnemyRewardGold(c.lv, false) / 5);
    EXPECT_EQ(prize.exp, c.count * StaticTool::getEnemyRewardExp(c.lv, false) / 2);
    const TaskDict d = offer.getDict(-1);
    // The stone counts rounds from 0 while the player reads them from 1.
    EXPECT_EQ(d.at("round"), lit(c.round + 1));
    // Level 7 gives 5.6 and shows as 6. Level 185 would give 148, but the cap holds it at 139.
    EXPECT_EQ(d.at("enemylv"), lit(c.shown)) << "ceil(0.8 x level), at most the top level";
    EXPECT_EQ(d.at("num"), lit(c.count));
    EXPECT_EQ(d.at("gold"), lit(prize.gold));
    EXPECT_EQ(d.at("exp"), lit(prize.exp));
  }
  // The loop left the stone at round 90. Going back to 0 checks fixed amounts: 35 attackers at 180
  // experience, halved, make 3150.
  stone->round = 0;
  EXPECT_EQ(offer.getDict(-1).at("exp"), lit(3150));
  EXPECT_EQ(offer.getDict(-1).at("gold"), lit(35 * StaticTool::getEnemyRewardGold(5, false) / 5));
}

// Covers an offer whose stone was never set and one whose stone has since been destroyed.
TEST_F(ObeliskRoundTest, WithoutAStoneTheOfferIsEmptyAndItsYesDoesNothing) {
  obeliskTask offer;
  EXPECT_TRUE(offer.getDict(-1).empty());
  // This is the same outcome that a yes which starts a round returns, so the outcome alone does
  // not tell whether anything began.
  EXPECT_EQ(offer.endTaskTalkingYes(nullptr, nullptr), (TalkOutcome{true, true}));
  auto* stone = engine::GameObject::create("OBELISK")->add<obeliskController>();
  offer.obelisk = stone;
  // The offer still refers to the stone here. The frame after the call lets the destruction take
  // effect, and the offer must then count as having none.
  engine::GameObject::destroy(&stone->gameObject());
  frames(1);
  EXPECT_TRUE(offer.getDict(-1).empty()) << "the stone is gone";
}

TEST_F(ObeliskRoundTest, TheWinTalkCarriesThePrize) {
  auto* stone = engine::GameObject::create("OBELISK")->add<obeliskController>();
  stone->win = std::make_shared<TaskNpcStart>();
  stone->round = 3;
  // The amount is worked out before the reward, in the same order as in the table test.
  stone->calculateAmount();
  const reward prize = stone->calculateReward();
  // calculateReward must store the prize in the win talk as well as return it. The assertion ends
  // the test before a null reward is read.
  ASSERT_NE(stone->win->reward, nullptr);
  EXPECT_EQ(stone->win->reward->gold, prize.gold);
  EXPECT_EQ(stone->win->reward->exp, prize.exp);
  // Without this, two prizes of zero would pass the comparisons above.
  EXPECT_GT(prize.gold, 0);
}

// ---- in Jade City -----------------------------------------------------------------------

class ObeliskWorldTest : public world_test::WorldTest {
 protected:
  // Loads map 8, which is Jade City, after the player has entered the world. If loading fails, the
  // fatal assertion keeps the test body from running.
  void SetUp() override {
    WorldTest::SetUp();
    enterWorld();
    maps->LoadMap(maps->getMap(8), -1, 0, {60.0f, 3.0f, 0.0f}, false);
    ASSERT_TRUE(untilLoaded());
    frames(3);
  }
};

TEST_F(ObeliskWorldTest, JadeCitysRuneStoneOffersItsNextRoundAndTakesAStartingLevel) {
  engine::GameObject* found = scene().find(obeliskController::kSceneName);
  ASSERT_NE(found, nullptr);
  auto* stone = found->get<obeliskController>();
  ASSERT_NE(stone, nullptr);
  EXPECT_EQ(obeliskController::ishared, stone);
  EXPECT_EQ(found->tag, "obelisk");
  // The label is read from child 4, so there must be at least five children.
  ASSERT_GE(found->childCount(), 5);
  auto* label = found->child(4)->get<engine::WorldText>();
  ASSERT_NE(label, nullptr);
  EXPECT_NE(label->text().find("Rune-stone"), std::string::npos) << label->text();
  EXPECT_NE(label->text().find("Lv1"), std::string::npos) << "the new player's stone is of level 1";

  ASSERT_NE(stone->obeliskMission, nullptr);
  const auto& choices = stone->obeliskMission->linkedTasks;
  // Choice 1 is the round offer and choice 2 the starting level. Their order matters, because the
  // code below picks them by index.
  ASSERT_EQ(choices.size(), 3u);
  auto* offer = dynamic_cast<obeliskTask*>(choices[1].get());
  ASSERT_NE(offer, nullptr);
  // The offer must point at this very stone, or a changed round would not reach its text.
  EXPECT_EQ(offer->obelisk.get(), stone);
  EXPECT_EQ(offer->interactiontype, interactionType::yesnotalk);
  const TaskDict d = offer->getDict(-1);
  EXPECT_EQ(d.at("round"), lit(1));
  EXPECT_EQ(d.at("enemylv"), lit(4));
  EXPECT_EQ(d.at("num"), lit(35));

  // The starting level: button 2 starts the stone again at round 40.
  auto* start = dynamic_cast<obeliskTask*>(choices[2].get());
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->interactiontype, interactionType::levelselect);
  start->setDificulty(2);
  // The starting level is written to the player's record as well as to the stone. The pointer is
  // kept, so the second choice below must change this same record.
  propertiesData* record = player()->getCurrentObelisk();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->round, 40);
  EXPECT_EQ(stone->round, 40);
  EXPECT_EQ(offer->getDict(-1).at("round"), lit(41));
  start->setDificulty(0);
  EXPECT_EQ(record->round, 0) << "the first button starts over";

  // The talk opens on the stone and offers its three choices.
  DialogManagerv2* talk = DialogManagerv2::ins;
  ASSERT_NE(talk, nullptr);
  talk->DialogInitialize(stone->obeliskMission, nullptr, player(), stone->dialogBox.get());
  EXPECT_TRUE(talk->isOnDialog);
  // The yes of the round offer starts a round.
  EXPECT_EQ(offer->endTaskTalkingYes(nullptr, player()), (TalkOutcome{true, true}));
  // The outcome is also true for an offer without a stone, so this flag is what shows that the
  // round began.
  EXPECT_TRUE(stone->active);
}

}  // namespace

namespace {

TEST_F(ObeliskWorldTest, OnlyJadeCityHoldsARuneStoneAndItsTalkOffersARound) {
  ASSERT_NE(db->tasks, nullptr);
  const std::filesystem::path content = engine::ContentFolder::path();
  int stones = 0;
  for (const auto& m : maps->map) {
    // Empty entries and the map named own are left out of the check.
    if (!m || m->sceneName == "own") continue;
    std::string problem;
    const auto tiles = engine::TileMap::load(content / ("maps/" + m->sceneName + ".tmj"), &problem);
    ASSERT_TRUE(tiles) << problem;
    EXPECT_EQ(obeliskScene::check(*tiles, m->sceneName, db->tasks.get()), std::vector<std::string>{}) << m->sceneName;
    // A stone in map 8 counts 1 and one elsewhere counts 100. A single misplaced stone therefore
    // gives 100 and cannot pass for the right one.
    for (const auto& layer : tiles->objectLayers)
      for (const auto& o : layer.objects) stones += o.type == "obelisk" ? (m->index == 8 ? 1 : 100) : 0;
  }
  EXPECT_EQ(stones, 1) << "the new player's stone stands in Jade City";
}

// Three stones in one small map bring out four messages: a has no talk, b is the second stone and
// has an unfit talk, and c names an unknown one.
TEST_F(ObeliskWorldTest, ARuneStoneWithoutATalkOrWithTheWrongOneIsReported) {
  std::string problem;
  const auto tiles = engine::TileMap::parse(
      R"({"width":4,"height":4,"tilewidth":16,"tileheight":16,"layers":[{"type":"objectgroup","name":"PROPS","objects":[
          {"id":1,"name":"a","type":"obelisk","x":16,"y":16,"point":true},
          {"id":2,"name":"b","type":"obelisk","x":32,"y":16,"point":true,"properties":[{"name":"task","type":"string","value":"obeliskchallenge"},
            {"name":"lost","type":"string","value":"obelisklost"},{"name":"win","type":"string","value":"obeliskwin"}]},
          {"id":3,"name":"c","type":"obelisk","x":48,"y":16,"point":true,"properties":[{"name":"task","type":"string","value":"nosuchtalk"},
            {"name":"lost","type":"string","value":"obelisklost"},{"name":"win","type":"string","value":"obeliskwin"}]}]},
          {"type":"objectgroup","name":"RUNESTONE","objects":[{"id":4,"name":"spawnPosition","x":8,"y":16,"point":true},
            {"id":5,"name":"cameraPreview","x":8,"y":16,"point":true},{"id":6,"name":"gatherPoint","x":8,"y":16,"point":true},
            {"id":7,"name":"OBELISKSampleParent","x":8,"y":16,"point":true}]},
          {"type":"objectgroup","name":"formation","objects":[]},{"type":"objectgroup","name":"ENEMY","objects":[]}]})",
      "t.tmj", &problem);
  ASSERT_TRUE(tiles) << problem;
  const std::vector<std::string> faults = obeliskScene::check(*tiles, "t.tmj", db->tasks.get());
  // The whole list is compared, so order and number count. The limit of one stone is reported at b
  // and not again at c.
  EXPECT_EQ(faults, (std::vector<std::string>{
                        "t.tmj: rune-stone \"a\": no \"task\" names its talk",
                        "t.tmj: rune-stone \"b\": a map holds one rune-stone at most",
                        "t.tmj: rune-stone \"b\": the second choice of \"obeliskchallenge\" is no obeliskTask",
                        "t.tmj: rune-stone \"c\": no task \"nosuchtalk\" in data/tasks"}));
}

}  // namespace
