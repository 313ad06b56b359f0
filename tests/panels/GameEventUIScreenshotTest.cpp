// The duel tournament on screen, drawn by the real renderer under the dummy
// driver and played at the keyboard: the bracket with the player among seven
// NPCs and its lines growing, Enter into the arena with the countdown and the
// surrender button, X and Enter to give up, and back on the map the bracket
// with the round's matches marked. The pictures (with CULTIVATION_ART_DIR):
// eventbracketgrowing.png, eventbracket.png, eventarena.png, eventmarked.png.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/everythingDatabase.h"
#include "panels/GameEventUI.h"
#include "support/GameWindowTest.h"
#include "support/ScreenBoxes.h"
#include "ui/canvasManager.h"
#include "world/TaskAssets.h"
#include "world/TaskEventKinds.h"

namespace {

class GameEventUIScreenshotTest : public testing_support::InterfaceWindowTest {
 protected:
  static std::string spills(engine::GameObject& root) {
    std::string out;
    for (const auto& s : testing_support::spilledOutOf(root, testing_support::screenRectOf(root)))
      out += s.what + " at " + testing_support::describe(s.box) + "; ";
    for (const auto& s : testing_support::textsCutOff(root)) out += "cut: " + s.what + "; ";
    return out;
  }
  static engine::GameObject* boxOf(GameEventUI& ui) { return ui.tourBracket->parent(); }
};

TEST_F(GameEventUIScreenshotTest, TheDuelTournamentsBracketGrowsLeadsIntoTheArenaAndMarksTheRoundAfterTheFight) {
  untilTitle();
  ASSERT_TRUE(enterTheWorld());
  everythingDatabase* central = db();
  PlayerControllerv4* player = central->getPlayer();
  ASSERT_NE(player, nullptr);
  player->stats->lv = 20;
  const auto tour = std::dynamic_pointer_cast<taskPvpTour>(central->tasks->get("jadeduels"));
  ASSERT_NE(tour, nullptr);
  tour->chosenLv = 20;
  tour->entered = true;
  central->SetUpEvent(21, tour, static_cast<int>(PlayerEvent::pvpFightTournament));
  for (int n = 0; n < 100 && !(GameEventUI::i && GameEventUI::i->bracketOpen()); ++n) step(1);
  GameEventUI* ui = GameEventUI::i;
  ASSERT_NE(ui, nullptr);
  ASSERT_TRUE(ui->bracketOpen());
  step(20);
  keep("eventbracketgrowing.png");
  const std::vector<engine::ui::Image*> lines = ui->connectorLines(1);
  ASSERT_EQ(lines.size(), 16u);
  const float grown = lines[0]->transform().localScale().x;
  EXPECT_GT(grown, 0.1f);
  EXPECT_LT(grown, 0.9f) << "the lines are growing";
  step(90);
  ASSERT_EQ(ui->buttonKey(), "enter");
  keep("eventbracket.png");
  const std::vector<std::string> slots = ui->bracketColumn(0);
  ASSERT_EQ(slots.size(), 8u);
  EXPECT_EQ(std::count(slots.begin(), slots.end(), " LV20 " + player->stats->characterName), 1) << "the player among seven";
  EXPECT_EQ(std::set<std::string>(slots.begin(), slots.end()).size(), 8u);
  EXPECT_EQ(spills(*boxOf(*ui)), "") << "every slot, line and the button inside the box";
  std::set<std::uint32_t> colours(pixels.begin(), pixels.end());
  EXPECT_GT(colours.size(), 30u);

  // Enter: into the arena; the countdown stands in the kill-event box with the surrender button.
  tap(engine::Key::enter);
  untilLoaded(600);
  step(260);
  ASSERT_TRUE(central->inEventMap);
  ASSERT_TRUE(ui->counting());
  const std::string clock = ui->countdownText();
  EXPECT_TRUE(clock == "01:00" || clock.substr(0, 3) == "00:") << "the duel's minute runs: " << clock;
  ASSERT_TRUE(ui->surrenderButton->gameObject().activeInHierarchy());
  keep("eventarena.png");
  engine::GameObject* view = ui->killEventCounter->gameObject().parent();
  EXPECT_EQ(spills(*view), "") << "the counter and the button inside the kill-event box";

  // X asks, Enter gives up: the round is lost and the bracket marks it on the map.
  engine::LogCapture log;
  tap(engine::Key::x);
  step(3);
  EXPECT_EQ(ui->noteText(), "Give up this round? It counts as lost.");
  tap(engine::Key::enter);
  for (int n = 0; n < 600 && central->inEventMap; ++n) step(1);
  untilLoaded(600);
  EXPECT_NE(ui->noteText().find(" wins the duel against "), std::string::npos) << ui->noteText();
  step(2);
  EXPECT_FALSE(ui->noteOpen()) << "the bracket takes the notice's place";
  EXPECT_FALSE(log.contains("ending already")) << "nobody fights on after the surrender";
  EXPECT_FALSE(log.contains("hosts no game event")) << "the round ends once, on the arena";
  const int p = static_cast<int>(std::find(slots.begin(), slots.end(), " LV20 " + player->stats->characterName) - slots.begin());
  engine::GameObject* column = ui->tourBracket->child(1);
  ASSERT_EQ(column->childCount(), 8);
  const auto marked = [&](int pair) {
    const engine::Color a = column->child(2 * pair)->child(0)->get<engine::ui::Image>()->color;
    const engine::Color b = column->child(2 * pair + 1)->child(0)->get<engine::ui::Image>()->color;
    return (a == ui->winnerColor && b == ui->loserColor) || (a == ui->loserColor && b == ui->winnerColor);
  };
  const auto allMarked = [&] { return marked(0) && marked(1) && marked(2) && marked(3); };
  EXPECT_TRUE(marked(p / 2)) << "the player's match first";
  EXPECT_EQ(column->child(p)->child(0)->get<engine::ui::Image>()->color, ui->loserColor) << "the player gave up";
  EXPECT_FALSE(tour->justWon);
  const auto markedCount = [&] { return int(marked(0)) + int(marked(1)) + int(marked(2)) + int(marked(3)); };
  for (int n = 0; n < 400 && markedCount() < 3; ++n) step(1);
  ASSERT_EQ(markedCount(), 3) << "the other matches are marked one by one";
  EXPECT_TRUE(column->activeInHierarchy());
  keep("eventmarked.png");
  EXPECT_EQ(spills(*boxOf(*ui)), "");
  for (int n = 0; n < 400 && !allMarked(); ++n) step(1);
  ASSERT_TRUE(allMarked());
  step(110);
  ASSERT_EQ(ui->buttonKey(), "confirm");
  EXPECT_EQ(ui->bracketRound(), 1) << "on to the next round";
  EXPECT_FALSE(view->activeInHierarchy()) << "the countdown stayed on the event map";
  keep("eventnextround.png");
  // Confirm hands over to the referee and gives the screen back.
  tap(engine::Key::enter);
  EXPECT_FALSE(ui->bracketOpen());
  EXPECT_FALSE(central->canvas->getUIOn());
}

}  // namespace
