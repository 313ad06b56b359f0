// The character menu's world map, relationship, history and merit tabs in
// the real town: the facility text by table, the nodes and the label of the
// chosen map, the monsters, the residents and "showway"; the relationship
// columns by table and the map tooltip; the merit texts and the way into
// rebirth at levels 39 and 40.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "characters/PlayerStats.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "model/characterRecords.h"
#include "npc/NpcManager.h"
#include "npc/NpcStats.h"
#include "panels/RebornManager.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolFormulas.h"
#include "support/ScreenBoxes.h"
#include "ui/CharMenuFixture.h"
#include "ui/menuPage.h"
#include "world/MapManager.h"
#include "world/MapObject.h"

namespace {

// Opens the character menu in the live town, switches to tabs 8, 9 and 11, and compares what they
// draw with the game data behind them. The tab tests keep one order: openCharUI, then
// setCharPanel, then some frames before any label is read, and closeCharUI at the end where the
// menu is still open. The frames matter because some texts are written by routines that run on
// over several frames. The facility, relation column and tooltip rules are also checked from
// tables without opening the menu.
class charMenuTabsTest : public testing_support::CharMenuTest {
 protected:
  std::string text(const engine::Handle<engine::ui::Text>& t) const { return t ? t->text() : std::string(); }
  // Finds a node by its name, so the order of the children does not matter. The number is the
  // map's position in the map list; scaleOf uses the result unchecked, so it must only be asked
  // for a node that exists.
  engine::GameObject* node(int j) const { return ui->mapNodes->findChild("node" + std::to_string(j)); }
  float scaleOf(int j) const { return node(j)->transform().localScale().x; }
  // A panel that is already being destroyed may still hang in the tree, so it is passed over and
  // counts as closed.
  engine::GameObject* rebirthPanel() {
    return ui->gameObject().findInTree(
        [](engine::GameObject& o) { return o.name == RebornManager::kName && !o.isDestroying(); });
  }
};

// ---- The world map ----------------------------------------------------------------------------

struct facilityCase {
  // Becomes the end of the test's name, so it must be unique in the table and hold only letters,
  // digits or underscores.
  const char* name;
  // Facility bits joined with "or"; 0 stands for a map with none.
  std::int32_t facilities;
  bool organiser;
  // The exact text, with the trailing ", " that stays when no tournament names follow.
  const char* shown;
};

class facilityTextTest : public charMenuTabsTest, public ::testing::WithParamInterface<facilityCase> {};

// The string starts as "stale", so the rows expecting an empty text prove that the routine clears
// what stood there before. It is shared because the routine writes to it across frames, after the
// call that started it has returned.
TEST_P(facilityTextTest, NamesEachFacilityInOrderThenTheTournaments) {
  const facilityCase c = GetParam();
  auto m = std::make_shared<MapObject>();
  m->Facilities = c.facilities;
  m->eventOrganizer = c.organiser;
  auto into = std::make_shared<std::string>("stale");
  ui->startRoutine(canvasManager::facilityText(m, into));
  frames(4);
  EXPECT_EQ(*into, c.shown) << c.name;
}

// Each facility adds its name and ", ", and the organiser's three events close the text without a
// comma. The order is the routine's own, not that of the bits as written: the town row lists the
// tavern first, yet "Surgeon" leads the text.
INSTANTIATE_TEST_SUITE_P(
    Maps, facilityTextTest,
    ::testing::Values(facilityCase{"none", 0, false, ""}, facilityCase{"tavern", tavern, false, "Tavern, "},
                      facilityCase{"organiser", 0, true, "Hunt, Duel tournament, Team tournament"},
                      facilityCase{"town", tavern | surgery | auction | shopequip, true,
                                   "Surgeon, Tavern, Armoury, Auction house, Hunt, Duel tournament, Team tournament"},
                      // The respawn and tournament bits name nothing by themselves.
                      facilityCase{"respawn", playerRespawn | enemyTour, false, ""}),
    [](const ::testing::TestParamInfo<facilityCase>& info) { return std::string(info.param.name); });

TEST_F(charMenuTabsTest, TheMapTabEnlargesTheCurrentMapAndLabelsIt) {
  ui->openCharUI(p);
  ui->setCharPanel(8, true);
  frames(3);
  // Taken from the map manager, as the checks below need the town's own index both for the
  // enlarged node and later for the one that shrinks again.
  const int here = maps->getCurrentMap()->index;
  EXPECT_FLOAT_EQ(scaleOf(here), canvasManager::kChosenNodeScale);
  for (int j = 0; j < static_cast<int>(maps->map.size()); ++j)
    if (j != here) { EXPECT_FLOAT_EQ(scaleOf(j), canvasManager::kNodeScale) << j; }
  ASSERT_TRUE(ui->currentMapTxtName);
  const auto& label = engine::ui::rectOf(*ui->currentMapTxtName);
  const auto& chosen = engine::ui::rectOf(*node(here));
  EXPECT_FLOAT_EQ(label.anchorMin.x, chosen.anchorMin.x);
  // The label keeps the node's horizontal anchor and height and is raised by 0.06 in anchor units.
  // A node anchored from 0.40 to 0.44 has its label from 0.46 to 0.50.
  EXPECT_FLOAT_EQ(label.anchorMin.y, chosen.anchorMin.y + 0.06f);
  EXPECT_FLOAT_EQ(label.anchorMax.y, chosen.anchorMax.y + 0.06f);
  EXPECT_EQ(text(ui->mapNameUI), "Willow Town");
  EXPECT_EQ(ui->currentMapTxtName->get<engine::ui::Text>()->text(), "Willow Town");
  frames(12);
  // Searching backwards from position 0 can only match at the very start, so a result of 0 means
  // that the text begins with "Tavern, ".
  EXPECT_EQ(text(ui->currentMapFacility).rfind("Tavern, ", 0), 0u) << text(ui->currentMapFacility);
  EXPECT_NE(text(ui->currentMapFacility).find("Team tournament"), std::string::npos) << "the town organises events";
  // The residents: an entry for each who lives here.
  int residents = 0;
  // An index in the list without stats in the database gets no entry, so only those that resolve
  // are counted.
  for (const std::int32_t index : maps->getMap(here)->getAllyList()) residents += db->getStats(index) ? 1 : 0;
  EXPECT_EQ(ui->charInMapTransform->childCount(), residents);

  // Another node: the old one shrinks, the new one grows, its monsters show once named.
  ui->changeNode(0);
  frames(12);
  EXPECT_FLOAT_EQ(scaleOf(here), canvasManager::kNodeScale);
  EXPECT_FLOAT_EQ(scaleOf(0), canvasManager::kChosenNodeScale);
  EXPECT_EQ(text(ui->mapNameUI), "Bamboo Valley");
  const std::string monsters = text(ui->currentMapEnemy);
  const auto& first = maps->getMap(0)->enemy.front();
  // Only the colour tag and the level of the first kind are pinned, both worked out from the map's
  // own data; the monster's name is left open.
  EXPECT_EQ(monsters.rfind("<color=" + StaticTool::getStringLvColor(first.lv) + ">Lv: " + std::to_string(first.lv) + " ", 0), 0u)
      << monsters;
  EXPECT_NE(monsters.find("Lv: " + std::to_string(first.lv) + " "), std::string::npos) << monsters;
  EXPECT_NE(monsters.find(", "), std::string::npos) << "the kinds joined by commas: " << monsters;
  EXPECT_EQ(text(ui->currentMapFacility), "");

  // "showway" heads for the chosen map.
  ASSERT_TRUE(ui->pressDetailButton(0));
  ASSERT_TRUE(maps->pathFindTarget);
  EXPECT_EQ(maps->pathFindTarget->targetType, MyObjectType::none);
  ui->closeCharUI();
}

// The label is drawn only for the chosen map, so each map is chosen in turn. The box of the drawn
// text is measured, not its rectangle, since a long name can reach beyond the rectangle that holds
// it.
TEST_F(charMenuTabsTest, EveryMapsNameStandsInsideTheMap) {
  ui->openCharUI(p);
  ui->setCharPanel(8, true);
  frames(2);
  ASSERT_TRUE(ui->mapNodes);
  const engine::Rect area = testing_support::screenRectOf(*ui->mapNodes);
  for (int j = 0; j < static_cast<int>(maps->map.size()); ++j) {
    ui->changeNode(j);
    frames(3);
    ASSERT_TRUE(ui->currentMapTxtName) << j;
    auto* name = ui->currentMapTxtName->get<engine::ui::Text>();
    // An empty name could lie inside the map without proving anything, so it is ruled out before
    // measuring.
    ASSERT_FALSE(name->text().empty()) << j;
    const engine::Rect drawn = testing_support::drawnBoxOf(*name);
    EXPECT_TRUE(testing_support::inside(drawn, area)) << "\"" << name->text() << "\" " << testing_support::describe(drawn)
                                                      << " spills out of the map " << testing_support::describe(area);
  }
  ui->closeCharUI();
}

TEST_F(charMenuTabsTest, TheArrowsWalkTheNodesAndEachStepShowsItsMap) {
  ui->openCharUI(p);
  ui->setCharPanel(8, true);
  frames(2);
  const std::vector<engine::GameObject*> walk = ui->mapNodeEntries();
  // One entry for each map, so no map is left out of the arrows' walk.
  ASSERT_EQ(walk.size(), maps->map.size());
  // Kept only to be compared by address after the step; it is not followed.
  const engine::GameObject* before = ui->currentNode.get();
  ui->moveMenuSelection(1, 0);
  frames(2);
  EXPECT_NE(ui->currentNode.get(), before);
  EXPECT_FLOAT_EQ(ui->currentNode->transform().localScale().x, canvasManager::kChosenNodeScale);
  ui->closeCharUI();
}

// ---- Relations --------------------------------------------------------------------------------

struct columnCase {
  const char* name;
  relationshipType type;
  int points;
  bool hostile;
  canvasManager::relationColumn column;
};

class relationColumnTest : public ::testing::TestWithParam<columnCase> {};

// The first argument of the relationship is the same in every row, so the outcome turns on type,
// points and hostility alone.
TEST_P(relationColumnTest, EachRelationGoesToItsColumn) {
  const columnCase c = GetParam();
  relationship r(7, c.points, c.type);
  r.hostile = c.hostile;
  EXPECT_EQ(canvasManager::columnOf(r), c.column) << c.name;
}

using col = canvasManager::relationColumn;
// Hostility is decided first and beats even kinship. Family comes next whatever the points, so a
// parent at -30 stays family. The rest go by sign: a friend at -5 is an enemy, while one at
// exactly 0 is a friend.
INSTANTIATE_TEST_SUITE_P(
    Relations, relationColumnTest,
    ::testing::Values(columnCase{"hostileSibling", relationshipType::sibling, 80, true, col::enemies},
                      columnCase{"sibling", relationshipType::sibling, 80, false, col::family},
                      columnCase{"parentBelowZero", relationshipType::parent, -30, false, col::family},
                      columnCase{"lover", relationshipType::lover, 0, false, col::family},
                      columnCase{"child", relationshipType::children, 5, false, col::family},
                      columnCase{"friendMinusFive", relationshipType::friend_, -5, false, col::enemies},
                      columnCase{"friendZero", relationshipType::friend_, 0, false, col::friends},
                      columnCase{"strangerPlus", relationshipType::none, 12, false, col::friends},
                      columnCase{"hostileFriend", relationshipType::friend_, 40, true, col::enemies}),
    [](const ::testing::TestParamInfo<columnCase>& info) { return std::string(info.param.name); });

// At level 0 both the "Lv" part and the colour tag drop out; at level 20 the colour wraps level
// and name together, but not the "Now in: " before them.
TEST(mapTooltipTest, NamesTheLevelInItsColourExceptOnALevelZeroMap) {
  EXPECT_EQ(canvasManager::mapTooltip("Now in", "Willow Town", 0), "Now in: Willow Town");
  EXPECT_EQ(canvasManager::mapTooltip("Now in", "Jade City", 20),
            "Now in: " + StaticTool::coloring("Lv 20 Jade City", StaticTool::getStringLvColor(20)));
}

TEST_F(charMenuTabsTest, TheRelationTabSortsTheColumnsAndAChoiceShowsTheMapInTheTooltip) {
  auto& relations = p->stats->getRelationshipInfo();
  // The player's own relations would add to the column counts below, so they go first.
  relations.clear();
  // Three characters of the population: a sister in Jade City, two others in town.
  NpcManager* population = NpcManager::current();
  ASSERT_NE(population, nullptr);
  std::vector<int> known;
  for (const int map : {8, 15, 15}) {
    auto npc = CharacterStats::create<NpcStats>();
    npc->characterName = "Npc" + std::to_string(known.size());
    npc->currentMap = map;
    // All three characters share level 20, so the friend's tooltip without a level shows that the
    // map's level is meant and not the character's.
    npc->lv = 20;
    // The size before the push is the index the new character gets: with 40 in the database the
    // three become 40, 41 and 42.
    known.push_back(static_cast<int>(population->npcDatabase.size()));
    population->npcDatabase.push_back(npc);
  }
  // One relation for each column: the sibling is family, -5 falls among the enemies and 0 among
  // the friends.
  relations.emplace_back(known[0], 60, relationshipType::sibling);
  relations.emplace_back(known[1], -5, relationshipType::friend_);
  relations.emplace_back(known[2], 0, relationshipType::friend_);
  ui->openCharUI(p);
  ui->setCharPanel(9, true);
  frames(3);
  EXPECT_EQ(ui->famiInv->childCount(), 1);
  EXPECT_EQ(ui->enemyInv->childCount(), 1);
  EXPECT_EQ(ui->friendInv->childCount(), 1);
  const std::string own = menuPage::entryText(*ui->selfRelationship)->text();
  EXPECT_EQ(own, "Lv: " + std::to_string(p->stats->lv) + " " + p->stats->characterName + "\n");
  ASSERT_EQ(ui->relationEntries().size(), 3u);
  ui->moveMenuSelection(0, 0);
  frames(4);
  // The sister stands first: Jade City is a map of level 20.
  EXPECT_EQ(ui->shownMapTooltip(), "Now in: " + StaticTool::coloring("Lv 20 Jade City", StaticTool::getStringLvColor(20)));
  ASSERT_TRUE(ui->pressDetailButton(0)) << "showway";
  // A friend in town: the name alone, the town's level being 0.
  ui->moveMenuSelection(0, 2);
  frames(4);
  EXPECT_EQ(ui->shownMapTooltip(), "Now in: Willow Town");
  ui->closeCharUI();
}

// ---- Merit and the way into rebirth -------------------------------------------------------------

TEST_F(charMenuTabsTest, WithoutMeritLinesTheTabAsksForKillsAndShowsTheFirstRank) {
  p->stats->Merit->merit.clear();
  // Set apart from the merit lines, so the tab must show a total of 0 for this life and still show
  // this figure in the other text.
  p->stats->ownmerit = 123456;
  ui->openCharUI(p);
  ui->setCharPanel(11, true);
  frames(5);
  const std::int64_t current = p->stats->Merit->getTotalMerit(p->stats->properties);
  EXPECT_EQ(current, 0);
  const int zeroRank = StaticTool::getMeritStateRank(0);
  EXPECT_EQ(text(ui->currentMeritTxt), "Merit of this life: 0(" +
                                           StaticTool::coloring("Unproven", StaticTool::getStringRankColor(zeroRank)) + ")");
  EXPECT_NE(text(ui->allMeritTxt).find(StaticTool::numBeautify(123456.0f, 4)), std::string::npos) << text(ui->allMeritTxt);
  EXPECT_EQ(text(ui->merit), "No merit yet. Slay monsters and hold obelisks to earn it.");
  ui->closeCharUI();
}

// The same question is asked at both levels and the menu closes after either answer is confirmed;
// the level only decides what follows, a refusal or the panel.
TEST_F(charMenuTabsTest, RebirthAtThirtyNineTellsTheLevelAndAtFortyOpensTheRebirthPanel) {
  for (const int level : {39, 40}) {
    SCOPED_TRACE(level);
    p->stats->lv = level;
    ui->openCharUI(p);
    ui->setCharPanel(11, true);
    frames(5);
    ASSERT_TRUE(ui->pressDetailButton(0)) << "the rebirth button";
    notification* ask = openNote();
    ASSERT_NE(ask, nullptr);
    EXPECT_NE(ask->shownText().find("End this life"), std::string::npos) << ask->shownText();
    // The confirm button is found by its key, so the test does not depend on which of the three
    // places it takes.
    for (int child = 0; child < 3; ++child)
      if (ask->buttonKey(child) == "confirm") ask->button(child)->press();
    frames(3);
    EXPECT_FALSE(ui->charUIOpen()) << "the menu closes";
    if (level == 39) {
      notification* told = openNote();
      ASSERT_NE(told, nullptr);
      EXPECT_EQ(told->shownText(), "Rebirth is open from level 40");
      EXPECT_EQ(rebirthPanel(), nullptr);
      // The refusal is closed before the next round, where openNote has to find the new question
      // and not this note.
      told->close();
      frames(2);
    } else {
      EXPECT_NE(rebirthPanel(), nullptr);
      EXPECT_TRUE(ui->getUIOn()) << "the screen stays held under the rebirth panel";
    }
  }
}

}  // namespace
