// The map-event overlay in the entered world: the countdown of the kill-event
// box, the hunt's scoreboard, its surrender and result, the judgement of a
// round out of time, the bracket with its growing lines, the result after
// the next map load, the buttons and the single instance.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "npc/NpcManager.h"
#include "npc/Team.h"
#include "panels/GameEventUI.h"
#include "panels/dbRowUI.h"
#include "panels/notification.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolText.h"
#include "engine/core/ContentFolder.h"
#include "toolbox/StaticToolTables.h"
#include "world/MapEventManager.h"
#include "world/PopulationFixture.h"
#include "world/TaskAssets.h"
#include "world/TaskEventKinds.h"

namespace {

// An event task that only records the results it is asked to show.
class resultRecordingTask : public TaskEvent {
 public:
  // Holds one entry per call in call order, so a test can check both the verdict that was passed
  // on and that it was passed on only once.
  std::vector<bool> shown;
  void showDelayResult(bool isWin) override { shown.push_back(isWin); }
};

// The tests start in the entered world. The helpers put a hand-made task and map in place, and a
// test then either calls the overlay directly or loads the map and lets the round start the
// overlay itself.
class GameEventUITest : public world_test::PopulationTest {
 protected:
  void SetUp() override {
    PopulationTest::SetUp();
    enterWorld();
  }
  GameEventUI* overlay() {
    TaskEvent::loadEventGUI();
    // The overlay need not exist when the load call returns, so up to 100 frames run until the
    // static instance appears. If it never does, null comes back and the caller's assertion stops
    // the test. An overlay that already stands is returned without running a frame.
    for (int n = 0; n < 100 && !GameEventUI::i; ++n) frames(1);
    return GameEventUI::i;
  }
  std::shared_ptr<CharacterStats> record(int index) const { return NpcManager::current()->getChar(index); }
  CharacterStats& me() const { return *player()->getAttachedStats(); }
  // A handle whose text is gone reads as an empty string, so a check fails with a message instead
  // of crashing the test.
  static std::string textOf(const engine::Handle<engine::ui::Text>& t) { return t.get() ? t->text() : std::string(); }
  // Asks for the state in the hierarchy, so a button under a hidden panel counts as hidden even
  // when it is active itself.
  static bool shown(const engine::ui::Button* b) { return b && b->gameObject().activeInHierarchy(); }
  // The newest open note.
  notification* newestNote() const {
    engine::GameObject* notes = db->canvas->noteHolder.get();
    // Walks from the last child backwards and passes over notes that are being destroyed, because
    // a closed note can still be among the children. Without a holder the loop starts at -1 and
    // null is returned.
    for (int n = notes ? notes->childCount() - 1 : -1; n >= 0; --n)
      if (auto* note = notes->child(n)->get<notification>(); note && !notes->child(n)->isDestroying()) return note;
    return nullptr;
  }
  // The overlay takes its countdown from the current task, so this has to run before initPvp or
  // initDashBoard. Each call replaces the current task.
  std::shared_ptr<TaskEvent> timedTask(int seconds, PlayerEvent kind = PlayerEvent::none) {
    auto task = std::make_shared<TaskEvent>();
    task->duration = seconds;
    task->eventType = kind;
    db->currentEventTask = task;
    return task;
  }
  // Builds a map layer as JSON text with one point object whose "event" property names the kind of
  // round. The value is pasted in unescaped, so it must not contain quotes or backslashes.
  static std::string eventProp(const std::string& value) {
    return R"({"type":"objectgroup","name":"MapBasis","objects":[{"id":300,"name":"e","type":"gameEvent","x":16,"y":16,"point":true,"properties":[{"name":"event","type":"string","value":")" +
           value + R"("}]}]})";
  }
  // Joins the layers with commas but puts no brackets around them; writeMap takes them in that
  // form.
  static std::string arena(const std::string& event) {
    return points("ALLYSPAWNPOINTS", {10, 20}) + "," + points("ALLY", {}) + "," + points("ENEMY", {}) + "," + eventProp(event);
  }
  // Frames until the countdown ("Start after" 3 to 0 and "Fight!") is over.
  void throughFightCountdown() { frames(250); }
  // Waits twice: up to 600 frames for the event flag to fall, then for the map load that follows.
  // The limit keeps a round that never ends from hanging the run. A failed ASSERT leaves only this
  // helper, so the calling test still goes on to its own checks.
  void untilRoundOver() {
    for (int n = 0; n < 600 && db->inEventMap; ++n) frames(1);
    ASSERT_TRUE(untilLoaded(900));
  }
};

// Runs five countdowns to their end at 50 frames a second and collects each new text as it
// appears. The overlay is reused from case to case, so every pass also shows that a finished
// countdown can be started again with another length and colour.
TEST_F(GameEventUITest, ANinetySecondCountdownShowsOneThirtyFirstZeroOneLastAndEndsASecondLaterInTheWeathersColour) {
  struct Case {
    int weather;
    const char* colour;
    int seconds;
  };
  // Weathers 1, 2 and 4 share one colour, while 0 and 3 have their own. Only the first case is
  // long enough to cross a full minute; the others need two seconds because they are there for the
  // colour.
  const Case cases[] = {{2, StaticTool::rainyColor, 90}, {0, StaticTool::summerColor, 2}, {3, StaticTool::cloudColor, 2},
                        {1, StaticTool::rainyColor, 2},  {4, StaticTool::rainyColor, 2}};
  for (const Case& c : cases) {
    timedTask(c.seconds);
    db->currentWeather = c.weather;
    GameEventUI* ui = overlay();
    ASSERT_NE(ui, nullptr);
    // The canvas enters its kill-event state before the countdown starts and leaves it at the
    // bottom of the loop, so that every case begins from the same state.
    db->canvas->onKillEvent();
    ui->initPvp();
    EXPECT_EQ(ui->killEventCounter->color, StaticTool::stringToColor(c.colour)) << "weather " << c.weather;
    std::vector<std::string> seen;
    double lastShownAt = 0.0;
    double endedAt = -1.0;
    // Allows three seconds more than the countdown needs, 50 * 93 = 4650 frames for 90 seconds. A
    // countdown that never stops then fails the check on endedAt instead of looping forever.
    for (int n = 0; n < 50 * (c.seconds + 3) && endedAt < 0.0; ++n) {
      const std::string now = ui->countdownText();
      if (seen.empty() || seen.back() != now) {
        seen.push_back(now);
        // Moves on only when the text changes, so after the loop it holds the moment the last text
        // came up.
        lastShownAt = engine::Time::time();
      }
      if (ui->counting()) {
        ASSERT_TRUE(shown(ui->surrenderButton.get())) << "the surrender button shows while it runs";
      } else {
        endedAt = engine::Time::time();
        EXPECT_FALSE(shown(ui->surrenderButton.get()));
      }
      frames(1);
    }
    ASSERT_GE(endedAt, 0.0) << "weather " << c.weather;
    // One text a second from 90 down to 1 makes exactly 90 entries. A skipped second or a
    // displayed 00:00 would change the count.
    ASSERT_EQ(seen.size(), static_cast<size_t>(c.seconds));
    EXPECT_EQ(seen.back(), "00:01");
    EXPECT_NEAR(endedAt - lastShownAt, 1.0, 0.05) << "the end comes a second after 00:01";
    if (c.seconds == 90) {
      EXPECT_EQ(seen.front(), "01:30");
      // Entry k stands for 90 - k seconds: entry 30 is 60 seconds, written 01:00, and entry 31 is
      // 59 seconds.
      EXPECT_EQ(seen[30], "01:00");
      EXPECT_EQ(seen[31], "00:59");
    }
    db->canvas->endKillEvent();
    EXPECT_FALSE(shown(ui->surrenderButton.get()));
  }
}

// Scores are written straight into the overlay's table in place of real kills, followed by the
// update call. The same call leaves the rows alone or re-sorts them depending on whether the board
// is open.
TEST_F(GameEventUITest, TheScoreboardListsThePlayerFirstAndReordersOnlyWhileItIsOpen) {
  makePopulation(3);
  me().lv = 12;
  // Ten minutes is far more than the frames of this test use up, so the countdown cannot run out
  // before it is checked.
  timedTask(600, PlayerEvent::hunt);
  GameEventUI* ui = overlay();
  ASSERT_NE(ui, nullptr);
  // Record 0 is the player and 1 to 3 are the residents made above. All begin with 0 points, so
  // the first order is simply the order of this list.
  const std::vector<DashBoardRow> rows{DashBoardRow(record(0)), DashBoardRow(record(1)), DashBoardRow(record(2)),
                                       DashBoardRow(record(3))};
  ui->initDashBoard(rows);
  ASSERT_EQ(ui->dbRows.size(), 4u);
  const dbRowUI* top = ui->dbRows[0].get();
  EXPECT_EQ(textOf(top->rank), "1");
  EXPECT_EQ(textOf(top->charName), "Lv 12 " + me().characterName);
  EXPECT_EQ(textOf(top->point), "0pts");
  ASSERT_NE(top->badge.get(), nullptr);
  EXPECT_TRUE(top->badge->gameObject().activeSelf()) << "the first row has the winner's image";
  EXPECT_EQ(top->badge->sprite, engine::SpriteLibrary::shared().sprite(ui->winerSprite));
  // Ranks count from 1 while residents are numbered like the row index, so row 1 reads rank 2 and
  // "Resident 1".
  for (size_t k = 1; k < 4; ++k) {
    EXPECT_FALSE(ui->dbRows[k]->badge->gameObject().activeSelf());
    EXPECT_EQ(textOf(ui->dbRows[k]->rank), std::to_string(k + 1));
    EXPECT_EQ(textOf(ui->dbRows[k]->charName), "Lv " + std::to_string(record(static_cast<int>(k))->lv) + " Resident " + std::to_string(k));
  }
  EXPECT_FALSE(ui->dashboardOpen) << "the board starts closed";
  EXPECT_TRUE(ui->boardLines().empty());
  EXPECT_TRUE(shown(ui->chienbaoButton.get()));
  EXPECT_TRUE(ui->huntStartPanel->activeSelf());
  EXPECT_TRUE(ui->counting());

  // A kill while the board is closed leaves the rows as they stand.
  ui->table[2].point = 50;
  // Index 2 is still Resident 2 here, because the table has not been sorted yet.
  ui->updateDashBoard();
  EXPECT_EQ(textOf(ui->dbRows[0]->charName), "Lv 12 " + me().characterName);
  // Opening re-sorts: highest first, equal points in their order.
  ui->chienbaoButton->press();
  ASSERT_TRUE(ui->dashboardOpen);
  const auto names = [&] {
    std::vector<std::string> out;
    // Cuts off the level. The search starts at 3, behind the space after "Lv", and finds the space
    // after the number. In "Lv 12 Resident 2" that is position 5, so the name starts at 6 and
    // keeps its own space.
    for (const auto& row : ui->dbRows) out.push_back(textOf(row->charName).substr(textOf(row->charName).find(' ', 3) + 1));
    return out;
  };
  // Resident 2 leads with 50. The other three are tied at 0 and stay in their earlier order: the
  // player, Resident 1, Resident 3.
  EXPECT_EQ(names(), (std::vector<std::string>{"Resident 2", me().characterName, "Resident 1", "Resident 3"}));
  EXPECT_EQ(ui->boardLines().front(), "1. Lv " + std::to_string(record(2)->lv) + " Resident 2: 50pts");
  // While open a kill reorders at once.
  ui->table[3].point = 80;
  // Index 3 is Resident 3 in the starting order and in the sorted one alike, so the 80 points go
  // to the expected row.
  ui->updateDashBoard();
  EXPECT_EQ(names(), (std::vector<std::string>{"Resident 3", "Resident 2", me().characterName, "Resident 1"}));
  EXPECT_EQ(textOf(ui->dbRows[0]->point), "80pts");
  ui->dashboardButtonClicked();
  EXPECT_FALSE(ui->dashboardOpen);
  EXPECT_FALSE(ui->dashBoard->activeSelf());
}

// Plays a hunt from the map load to the closed result: surrender button, question, confirmation,
// end of the round, next load, board, close button. Each stage depends on the one before, so the
// order of the steps is part of the test.
TEST_F(GameEventUITest, GivingUpAHuntPutsThePlayerLastLosesItAndTheResultShowsAfterTheNextLoad) {
  makePopulation(3);
  // With rivals, and alone (the lone hunter who gives up leads the board with -1 and loses all the same).
  const std::vector<std::vector<std::int32_t>> fields{{2, 1}, {}};
  for (const std::vector<std::int32_t>& rivals : fields) {
    auto map = writeMap(arena("hunt"));
    // The rivals are given by character number before the map is loaded. The empty list leaves the
    // player alone in the hunt.
    map->setEventParticipant(rivals);
    const auto hunt = std::dynamic_pointer_cast<taskHunt>(db->tasks->get("willowhunt"));
    ASSERT_NE(hunt, nullptr);
    hunt->chosenLv = 10;
    hunt->entered = true;
    hunt->duration = 90;
    // Starts out true on purpose. If it were false already, the check after the round could not
    // show that giving up had set it.
    hunt->justWon = true;
    db->currentEventTask = hunt;
    db->currentGameEvent = static_cast<int>(PlayerEvent::hunt);
    // No referee on the map has this number, so calling one leaves a log line that names -1. The
    // test uses that line as proof that closing the result made the call.
    db->currentRefereeIndex = -1;
    // Set by hand because the map is loaded directly and not entered through the overlay.
    // untilRoundOver later waits for this flag to fall.
    db->inEventMap = true;
    GameEventUI* ui = overlay();
    ASSERT_NE(ui, nullptr);
    load(map);
    ASSERT_TRUE(untilPopulated());
    throughFightCountdown();
    ASSERT_TRUE(shown(ui->surrenderButton.get()));
    ui->surrenderButton->press();
    frames(3);
    notification* ask = newestNote();
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ui->noteText(), "Give up this round? It counts as lost.");
    EXPECT_TRUE(ui->counting()) << "the hunt goes on while the question stands";
    // Looks for the button by its key among the first three children, so their order does not
    // matter.
    for (int child = 0; child < 3; ++child)
      if (ask->buttonKey(child) == "confirm") ask->button(child)->press();
    ASSERT_NE(MapEventManager::i, nullptr);
    EXPECT_TRUE(MapEventManager::i->endingEvent()) << "the event ends";
    // Only the player, index 0, drops to -1; the rivals have scored nothing and stay at 0. With
    // two rivals the board therefore ends as 0, 0, -1 with the player last.
    for (const DashBoardRow& row : MapEventManager::i->dbTable) EXPECT_EQ(row.point, row.competitor->index == 0 ? -1 : 0);
    EXPECT_FALSE(ui->counting());
    EXPECT_FALSE(ui->dashBoard->activeInHierarchy());
    EXPECT_FALSE(ui->huntStartPanel->activeSelf());
    EXPECT_FALSE(shown(ui->chienbaoButton.get()));

    untilRoundOver();
    frames(2);
    EXPECT_FALSE(hunt->justWon) << "given up is lost";
    ASSERT_TRUE(ui->dashboardOpen) << "the result shows after the load";
    const std::vector<std::string> lines = ui->boardLines();
    ASSERT_EQ(lines.size(), rivals.size() + 1);
    EXPECT_NE(lines.back().find(me().characterName + ": -1pts"), std::string::npos) << lines.back();
    // Searching backwards from position 0 can match only at the very start, so this is a
    // starts-with test. The last line must begin with "3. " against two rivals and with "1. "
    // alone.
    EXPECT_EQ(lines.back().rfind(std::to_string(lines.size()) + ". ", 0), 0u) << "below every 0";
    ASSERT_TRUE(shown(ui->resultClose.get()));
    // Capturing begins right before the press, so the message found cannot stem from an earlier
    // step.
    engine::LogCapture log;
    ui->resultClose->press();
    EXPECT_TRUE(log.contains("The referee -1 of the running event is not on this map")) << "closing calls the referee";
    EXPECT_FALSE(ui->dashboardOpen);
    EXPECT_FALSE(ui->huntStartPanel->activeSelf());
    // Ends the event by hand so that the second pass, the lone hunt, does not start with this one
    // still current.
    db->endEvent(false);
    frames(2);
  }
}

// The player wins only with strictly more health: 60 against 50 wins, 50 against 50 and 40 against
// 50 lose. A surrender overrides the comparison, so even 90 against 10 is lost.
TEST_F(GameEventUITest, ADuelOutOfTimeGoesByHealthTheTieAndTheSurrenderToTheOpponent) {
  makePopulation(2);
  struct Case {
    float mine, theirs;
    bool surrender, won;
  };
  const Case cases[] = {{50.0f, 50.0f, false, false}, {60.0f, 50.0f, false, true}, {90.0f, 10.0f, true, false}, {40.0f, 50.0f, false, false}};
  for (const Case& c : cases) {
    auto map = writeMap(arena("pvpFightTournament"));
    // Brings Resident 1 to the map, who becomes fighter1 while the player is fighter0.
    map->setAllyList({1});
    auto tour = std::make_shared<taskPvpTour>();
    tour->participants = {record(0), record(1)};
    tour->duration = 600;
    // With a single round in all, the outcome of this duel is also what the task reports in
    // justWon.
    tour->totalRound = 1;
    db->currentEventTask = tour;
    db->currentGameEvent = static_cast<int>(PlayerEvent::pvpFightTournament);
    db->inEventMap = true;
    GameEventUI* ui = overlay();
    ASSERT_NE(ui, nullptr);
    load(map);
    ASSERT_TRUE(untilPopulated());
    throughFightCountdown();
    NpcManager* manager = NpcManager::current();
    ASSERT_EQ(manager->fighter0.get(), player());
    ASSERT_NE(manager->fighter1.get(), nullptr);
    ASSERT_TRUE(ui->counting());
    // Health is set after the opening countdown and no frame runs between here and the judgement,
    // so no blow can change the figures of the case.
    me().setcurrenthp(c.mine);
    manager->fighter1->getAttachedStats()->setcurrenthp(c.theirs);
    // Taken beforehand, so the check below does not depend on the manager still holding the
    // fighter once the duel is judged.
    CharacterControllerv1* opponent = manager->fighter1.get();
    ui->endPvpEventTimeOut(c.surrender);
    EXPECT_EQ(player()->controllerType, 0) << "the judged duel is over";
    EXPECT_EQ(opponent->controllerType, 0);
    frames(3);
    // The note wraps each name in colour markup, so the expected text has to be made with the same
    // call and colour.
    const std::string mine = StaticTool::coloring(me().characterName, StaticTool::atkColor);
    const std::string other = StaticTool::coloring("Resident 1", StaticTool::atkColor);
    EXPECT_EQ(ui->noteText(), (c.won ? mine : other) + " wins the duel against " + (c.won ? other : mine) + ".") << c.mine;
    EXPECT_TRUE(ui->noteOpen());
    untilRoundOver();
    EXPECT_EQ(tour->justWon, c.won) << c.mine << " against " << c.theirs;
    // Closes a verdict that is still open, so it cannot be mistaken for the note of the next case.
    if (notification* n = newestNote()) n->close();
    db->endEvent(false);
    frames(2);
  }
}

// Each side has three fighters with equal health, so the sums are three times the case's figures:
// 300 against 270 wins and 300 against 300 loses. Giving up loses even at 300 against 30.
TEST_F(GameEventUITest, ATeamRoundOutOfTimeGoesByTheSumsOfHealthTheTieAndTheSurrenderToTheEnemysLeader) {
  makePopulation(6);
  struct Case {
    float ours, theirs;
    bool surrender, won;
  };
  const Case cases[] = {{100.0f, 90.0f, false, true}, {100.0f, 100.0f, false, false}, {100.0f, 10.0f, true, false}};
  for (const Case& c : cases) {
    auto map = writeMap(arena("teamFightTournament"));
    map->setAllyList({4});
    auto tour = std::make_shared<taskTeamPvp>();
    tour->teamLeader = {record(0), record(4)};
    // Entry n of this list belongs to leader n above: the player with Residents 1 and 2, Resident
    // 4 with 5 and 6. That makes the three on each side which are counted below. Resident 3 takes
    // no part.
    tour->sevenTeam = {teamPvpTeam({record(1), record(2)}, 0, true), teamPvpTeam({record(5), record(6)}, 3, false)};
    tour->duration = 600;
    tour->totalRound = 1;
    db->currentEventTask = tour;
    db->currentGameEvent = static_cast<int>(PlayerEvent::teamFightTournament);
    db->inEventMap = true;
    GameEventUI* ui = overlay();
    ASSERT_NE(ui, nullptr);
    load(map);
    ASSERT_TRUE(untilPopulated());
    throughFightCountdown();
    NpcManager* manager = NpcManager::current();
    ASSERT_NE(manager->pt, nullptr);
    ASSERT_NE(manager->et, nullptr);
    ASSERT_EQ(manager->pt->getAllTeam().size(), 3u);
    ASSERT_EQ(manager->et->getAllTeam().size(), 3u);
    for (Controller2D* m : manager->pt->getAllTeam()) dynamic_cast<CharacterControllerv1*>(m)->getAttachedStats()->setcurrenthp(c.ours);
    for (Controller2D* m : manager->et->getAllTeam()) dynamic_cast<CharacterControllerv1*>(m)->getAttachedStats()->setcurrenthp(c.theirs);
    // Shares ownership of the enemy team, so its members can still be read after the judgement
    // even if the manager lets go of it.
    const std::shared_ptr<Team> theirs = manager->et;
    ui->endPvpEventTimeOut(c.surrender);
    for (Controller2D* m : theirs->getAllTeam()) EXPECT_EQ(m->controllerType, 0) << "the judged fight is over";
    frames(3);
    const std::string mine = StaticTool::coloring(me().characterName, StaticTool::atkColor);
    // A team is named in the note by its leader, which is Resident 4 on the other side.
    const std::string other = StaticTool::coloring("Resident 4", StaticTool::atkColor);
    EXPECT_EQ(ui->noteText(), "The team of " + (c.won ? mine : other) + " wins the fight against the team of " + (c.won ? other : mine) + ".");
    untilRoundOver();
    EXPECT_EQ(tour->justWon, c.won) << c.ours << " against " << c.theirs;
    if (notification* n = newestNote()) n->close();
    db->endEvent(false);
    frames(2);
  }
}

// Fills and advances a bracket by direct calls, with no round being fought. Child 0 of the bracket
// holds one slot list per round; children 1 to 3 are the connector columns. Round r, counted from
// 0, thus uses list r and column r + 1.
TEST_F(GameEventUITest, TheBracketWritesTheCurrentRoundsSlotsAndPaintsTheFinishedMatchesPaths) {
  makePopulation(7);
  me().lv = 12;
  db->currentGameEvent = static_cast<int>(PlayerEvent::pvpFightTournament);
  GameEventUI* ui = overlay();
  ASSERT_NE(ui, nullptr);
  ui->resetBracket();
  ui->initTournamentBracket();
  ui->openTournamentBracket();
  for (int k = 0; k < 8; ++k) {
    // Gives every slot its own level, from 20 to 27, so a text in the wrong slot is noticed. The
    // player's 12 from above is overwritten with 20, and slot 5 shows 25.
    record(k)->lv = 20 + k;
    ui->addCompetitor(*record(k), k);
  }
  const std::vector<std::string> first = ui->bracketColumn(0);
  ASSERT_EQ(first.size(), 8u);
  EXPECT_EQ(first[0], " LV20 " + me().characterName);
  EXPECT_EQ(first[5], " LV25 Resident 5");
  engine::GameObject* lists = ui->tourBracket->child(0);
  const auto listsShown = [lists] {
    std::vector<bool> out;
    for (int r = 0; r < GameEventUI::kRounds; ++r) out.push_back(lists->child(r)->activeSelf());
    return out;
  };
  EXPECT_EQ(listsShown(), (std::vector<bool>{true, false, false})) << "only the current round's slots";
  ASSERT_EQ(ui->tourBracket->childCount(), 4) << "the slot lists and three connector columns";
  // Every slot has two lines: 8 slots make 16, the 4 slots of the next round 8, and the last 2
  // slots 4.
  EXPECT_EQ(ui->connectorLines(1).size(), 16u);
  EXPECT_EQ(ui->connectorLines(2).size(), 8u);
  EXPECT_EQ(ui->connectorLines(3).size(), 4u);
  for (engine::ui::Image* l : ui->connectorLines(2)) EXPECT_EQ(l->color, ui->initColor);

  // The winner's slot comes first, the loser's second. Both lines of these two slots are
  // repainted, while slot 4, whose match is still open, keeps the colour of the running round.
  ui->endMatch(2, 3);
  engine::GameObject* column = ui->tourBracket->child(1);
  for (int part = 0; part < 2; ++part) {
    EXPECT_EQ(column->child(2)->child(part)->get<engine::ui::Image>()->color, ui->winnerColor);
    EXPECT_EQ(column->child(3)->child(part)->get<engine::ui::Image>()->color, ui->loserColor);
    EXPECT_EQ(column->child(4)->child(part)->get<engine::ui::Image>()->color, ui->thisRoundColor);
  }
  ui->setRound(1);
  EXPECT_EQ(listsShown(), (std::vector<bool>{false, true, false}));
  EXPECT_FALSE(ui->tourBracket->child(1)->activeSelf()) << "the finished round's connectors hide";
  // The winner of slots 2 and 3 moves on to slot 1 of the next round, since 2 / 2 = 1.
  ui->addCompetitor(*record(2), 1);
  EXPECT_EQ(ui->bracketColumn(1)[1], " LV22 Resident 2");
  ui->endMatch(0, 1);
  EXPECT_EQ(ui->tourBracket->child(2)->child(0)->child(1)->get<engine::ui::Image>()->color, ui->winnerColor);
  EXPECT_EQ(ui->tourBracket->child(2)->child(1)->child(0)->get<engine::ui::Image>()->color, ui->loserColor);

  // A team stands by its name: the player's own, another's generated one.
  db->currentGameEvent = static_cast<int>(PlayerEvent::teamFightTournament);
  player()->stats->teamName = "Lone Pines";
  ui->addTeamCompetitor(me(), teamPvpTeam({}, 0, true), 0);
  ui->addTeamCompetitor(*record(3), teamPvpTeam({}, 3, false), 2);
  // The generated name arrives asynchronously. The test asks for the same key, made from the
  // team's number 3, and the two extra frames after the wait give the overlay's own request time
  // to reach its slot.
  const engine::AsyncOperation<std::string> name = StaticTool::getLocalAsync("stat", "team3");
  while (!name.isDone()) frames(1);
  frames(2);
  const std::vector<std::string> teams = ui->bracketColumn(1);
  // For a team the name stands before the level, the other way round from a single fighter's slot.
  EXPECT_EQ(teams[0], " Lone Pines LV20");
  EXPECT_EQ(teams[2], " " + name.result() + " LV23");
}

// Measures the growth in frames at 50 a second: one second for the horizontal lines, a second one
// for the vertical lines, and only then the button.
TEST_F(GameEventUITest, TheRoundsLinesGrowAtAUnitASecondHorizontalFirstThenTheButton) {
  db->currentGameEvent = static_cast<int>(PlayerEvent::pvpFightTournament);
  GameEventUI* ui = overlay();
  ASSERT_NE(ui, nullptr);
  ui->resetBracket();
  ui->initTournamentBracket();
  ui->openTournamentBracket();
  const std::vector<engine::ui::Image*> lines = ui->connectorLines(1);
  ASSERT_EQ(lines.size(), 16u);
  const auto scaleOf = [](engine::ui::Image* l, bool x) { return x ? l->transform().localScale().x : l->transform().localScale().y; };
  for (size_t k = 0; k < 16; ++k) {
    EXPECT_EQ(scaleOf(lines[k], k < 8), 0.0f);
    EXPECT_EQ(lines[k]->color, ui->thisRoundColor);
  }
  // Half a second, so a horizontal line stands at about 0.5.
  frames(25);
  EXPECT_NEAR(scaleOf(lines[0], true), 0.5f, 0.03f);
  EXPECT_EQ(scaleOf(lines[8], false), 0.0f) << "the vertical lines wait";
  // 51 frames in all, just past the first second, so the horizontal lines have stopped at exactly
  // 1.
  frames(26);
  EXPECT_EQ(scaleOf(lines[0], true), 1.0f);
  // 76 frames in all, about half a second into the vertical lines; the button must still be
  // missing.
  frames(25);
  EXPECT_NEAR(scaleOf(lines[8], false), 0.5f, 0.05f);
  EXPECT_EQ(ui->buttonKey(), "none");
  frames(30);
  EXPECT_EQ(scaleOf(lines[15], false), 1.0f);
  EXPECT_EQ(ui->buttonKey(), "enter") << "the first round leads in";

  // A round without vertical lines puts "confirm" up right after the horizontal ones.
  engine::GameObject* next = ui->tourBracket->child(2);
  // Child 1 of each slot is its vertical line. The frame after the loop lets the destruction take
  // effect before the next round collects its lines.
  for (int k = 0; k < next->childCount(); ++k) engine::GameObject::destroy(next->child(k)->child(1));
  frames(1);
  // The first round left "enter" up. Clearing it makes sure that the "confirm" below was put there
  // by the new round.
  ui->addButton("none", nullptr);
  ui->toNextRound();
  // 49 frames stop just short of a second, and the next three go past it.
  frames(49);
  EXPECT_EQ(ui->buttonKey(), "none");
  frames(3);
  EXPECT_EQ(ui->buttonKey(), "confirm");
}

// The kind picks what appears: 1 opens the board with its close button, 2 and 4 open the bracket
// and hand the verdict to the task, 8 and 0 open nothing.
TEST_F(GameEventUITest, TheResultComesOnceAtTheNextMapLoadByTheEventsKind) {
  struct Case {
    int kind;
    bool win;
    bool kill, fight;
  };
  const Case cases[] = {{1, true, true, false}, {2, true, false, true}, {4, false, false, true}, {8, true, false, false}, {0, true, false, false}};
  for (const Case& c : cases) {
    auto task = std::make_shared<resultRecordingTask>();
    task->eventType = static_cast<PlayerEvent>(c.kind);
    db->currentEventTask = task;
    GameEventUI* ui = overlay();
    ASSERT_NE(ui, nullptr);
    ui->subscribeForEventResult(c.kind, c.win);
    EXPECT_FALSE(ui->dashboardOpen);
    EXPECT_FALSE(ui->bracketOpen()) << "nothing before the load";
    // Raises the signal by hand in place of a real map load, so the result has to appear without a
    // frame in between.
    maps->endMapChange.raise();
    EXPECT_EQ(ui->tourResult, c.win);
    EXPECT_EQ(ui->dashboardOpen, c.kill) << c.kind;
    EXPECT_EQ(shown(ui->resultClose.get()), c.kill) << c.kind;
    EXPECT_EQ(ui->bracketOpen(), c.fight) << c.kind;
    EXPECT_EQ(task->shown, c.fight ? std::vector<bool>{c.win} : std::vector<bool>{}) << c.kind;
    if (c.fight) { EXPECT_EQ(ui->buttonKey(), "confirm"); }
    // Whatever opened is closed first; otherwise a result wrongly shown a second time could not be
    // told from the first.
    ui->closeTable();
    maps->endMapChange.raise();
    EXPECT_FALSE(ui->bracketOpen()) << "a second map change does nothing";
    EXPECT_EQ(task->shown.size(), c.fight ? 1u : 0u);
    // Every case gets a new overlay. The frames let this one go before overlay() looks for the
    // static instance again.
    ui->selfDestroy();
    frames(2);
  }
}

// Follows one scheduled event through the overlay: the map is remembered, the bracket hands over
// to the referee, and "enter" loads the map. The buttons are checked at each stage, since "enter"
// and "confirm" must not show together.
TEST_F(GameEventUITest, EnterLoadsTheEventMapConfirmHandsOverToTheRefereeAndScheduleLocksTheScreen) {
  makePopulation(1);
  GameEventUI* ui = overlay();
  ASSERT_NE(ui, nullptr);
  auto map = writeMap(points("ALLYSPAWNPOINTS", {10, 20}) + "," + points("ALLY", {}));
  ui->scheduleAnEvent(map);
  EXPECT_EQ(ui->eventMapOb, map);
  EXPECT_FALSE(shown(ui->enterGround.get()));
  EXPECT_FALSE(shown(ui->goAheadTourBut.get()));
  EXPECT_TRUE(db->canvas->getUIOn());

  ui->showBracket();
  EXPECT_TRUE(ui->bracketOpen());
  EXPECT_TRUE(shown(ui->goAheadTourBut.get()));
  EXPECT_FALSE(shown(ui->enterGround.get()));
  db->currentRefereeIndex = -1;
  engine::LogCapture log;
  ui->goAheadTourBut->press();
  EXPECT_TRUE(log.contains("The referee -1 of the running event is not on this map"));
  EXPECT_FALSE(ui->bracketOpen());
  EXPECT_FALSE(db->canvas->getUIOn());

  ui->addButton("enter", [ui] { ui->enterFightTour(); });
  EXPECT_TRUE(shown(ui->enterGround.get()));
  EXPECT_EQ(ui->buttonKey(), "enter");
  // The map was written to the test's own folder, so content is read from there during the load
  // and from the real folder again afterwards.
  engine::ContentFolder::set(folder.path() / "content");
  ui->enterGround->press();
  ASSERT_TRUE(untilLoaded(900));
  engine::ContentFolder::set(real);
  EXPECT_EQ(maps->getCurrentMap(), map) << "the scheduled map";
  EXPECT_TRUE(db->inEventMap);
  // Entering uses the schedule up, so the overlay no longer holds the map.
  EXPECT_EQ(ui->eventMapOb, nullptr);
  // A key that is neither "enter" nor "confirm" hides both buttons and reads back as "none".
  ui->addButton("word", [] {});
  EXPECT_EQ(ui->buttonKey(), "none");
  EXPECT_FALSE(shown(ui->enterGround.get()));
  EXPECT_FALSE(shown(ui->goAheadTourBut.get()));
}

TEST_F(GameEventUITest, ASecondOverlayRemovesItselfAndADestroyedOneLetsGoOfEverything) {
  GameEventUI* ui = overlay();
  ASSERT_NE(ui, nullptr);
  engine::GameObject* made = engine::GameObject::create("spare", &db->canvas->gameObject());
  // Held by handle because the object is expected to destroy itself; the handle then reads as null
  // where a raw pointer would dangle.
  const engine::Handle<engine::GameObject> spare(made);
  made->add<GameEventUI>();
  frames(1);
  EXPECT_EQ(GameEventUI::i, ui) << "the first stays the one";
  EXPECT_EQ(spare.get(), nullptr) << "the second removed itself";

  timedTask(60);
  ui->initPvp();
  // A countdown and a result are both pending when the overlay goes, so the raise further down
  // would reach a destroyed object if the subscription outlived it.
  ui->subscribeForEventResult(2, true);
  ASSERT_TRUE(ui->counting());
  ui->selfDestroy();
  frames(1);
  EXPECT_EQ(GameEventUI::i, nullptr);
  maps->endMapChange.raise();  // the one-call subscription is gone with it
  // Released, the overlay opens afresh.
  GameEventUI* again = overlay();
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(again->counting());
  EXPECT_FALSE(again->bracketOpen());
}

}  // namespace
