// The hunt and the duel tournament in the entered world: the table the
// overlay shows before a hunt, the map copy it prepares, a death on the hunt
// map and the next round; the duel tournament's field and bracket, and the
// bracket after a won round.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/SaveLoadSystem.h"
#include "model/Equipment.h"
#include "model/enemyData.h"
#include "panels/GameEventUI.h"
#include "support/ScreenBoxes.h"
#include "ui/canvasManager.h"
#include "toolbox/StaticToolFormat.h"
#include "world/MapEventManager.h"
#include "world/PopulationFixture.h"
#include "world/TaskAssets.h"
#include "world/TaskEventKinds.h"

namespace {

using world_test::PopulationTest;

// Empty lines are dropped, so a trailing line break in a label does not count as an entry.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream in(text);
  std::string line;
  while (std::getline(in, line))
    if (!line.empty()) out.push_back(line);
  return out;
}

// The cases either start an event through SetUpEvent or set the event's fields by hand, and then
// step frames until the overlay, the map or the button reaches the awaited state.
class HuntTournamentWorldTest : public PopulationTest {
 protected:
  void SetUp() override {
    PopulationTest::SetUp();
    enterWorld();
  }

  // NPC records 1, 2, ... at the given levels.
  void populate(const std::vector<int>& levels) {
    // The records must exist before levels can be set. Record 0 is the player's, so the level at
    // position k goes to record k + 1.
    makePopulation(static_cast<int>(levels.size()));
    NpcManager* manager = NpcManager::current();
    for (size_t k = 0; k < levels.size(); ++k) {
      manager->npcDatabase[k + 1]->lv = levels[k];
      manager->npcDatabase[k + 1]->isNpc = true;
    }
  }
  std::shared_ptr<CharacterStats> record(int index) const { return NpcManager::current()->getChar(index); }
  template <class T>
  std::shared_ptr<T> asset(const char* name) const {
    // The cast gives null when the asset is missing or of another class, which is why the tests
    // check the result before using it.
    return std::dynamic_pointer_cast<T>(db->tasks->get(name));
  }
  // Waits at most 100 frames and returns null if no overlay came. One that already exists is
  // returned at once, so an old overlay has to be gone before a new one is awaited.
  GameEventUI* untilOverlay() {
    for (int n = 0; n < 100 && !GameEventUI::i; ++n) frames(1);
    return GameEventUI::i;
  }
  std::string englishEnemy(const std::string& key) const {
    std::ifstream in(real / "loc" / "en" / "enemy.json");
    const nlohmann::json table = nlohmann::json::parse(in);
    // A key without an entry is returned as it is, so an untranslated enemy is expected under its
    // raw name.
    return table.value(key, key);
  }
  static std::string prop(const std::string& name, const std::string& value) {
    return R"({"name":")" + name + R"(","type":"string","value":")" + value + R"("})";
  }
  // Gives the map layer that makes a map host an event: a single point object whose event property
  // carries the name.
  static std::string eventBasis(const std::string& event) {
    return R"({"type":"objectgroup","name":"MapBasis","objects":[{"id":300,"name":")" + event +
           R"(","type":"gameEvent","x":16,"y":16,"point":true,"properties":[)" + prop("event", event) + "]}]}";
  }
  static std::string huntBasis() { return eventBasis("hunt"); }
};

TEST_F(HuntTournamentWorldTest, TheHuntsTableListsTheBeastsThenThePlayerThenARivalEveryHalfToOneSecondThenEnter) {
  populate({9, 10, 11, 12, 13, 14, 15, 16, 20});
  const auto hunt = asset<taskHunt>("willowhunt");
  ASSERT_NE(hunt, nullptr);
  const std::shared_ptr<MapObject> stored = maps->getMap(12);
  ASSERT_NE(stored, nullptr);
  // These are copies of the lists, not references, so a change to the stored map during the event
  // would show up in the comparison at the end.
  const std::vector<enemyData> storedEnemies = stored->getEnemyList();
  const std::vector<std::int32_t> storedAlly = stored->getAllyList();
  // The seed is set before SetUpEvent, because the beasts and rivals are drawn during the set-up
  // that follows.
  engine::Random::shared().seed(12);
  hunt->chosenLv = 10;
  db->SetUpEvent(30, hunt, static_cast<int>(PlayerEvent::hunt));
  GameEventUI* ui = untilOverlay();
  ASSERT_NE(ui, nullptr);
  float t = 0.0f;
  // The clock is kept by hand at 0.02 s a frame, and 200 frames allow four seconds for the table
  // to open.
  for (int n = 0; n < 200 && !ui->infoOpen(); ++n, t += 0.02f) frames(1);
  ASSERT_TRUE(ui->infoOpen());
  ASSERT_NE(ui->participant.get(), nullptr);
  const CharacterStats& me = *player()->getAttachedStats();
  const std::string myLine = StaticTool::coloring("Lv " + std::to_string(me.lv) + " " + me.characterName, StaticTool::getStringLvColor(me.lv));
  // At the moment the table opens it shows the heading and the player only; no rival may be listed
  // yet.
  EXPECT_EQ(linesOf(ui->participant->text()), (std::vector<std::string>{"Hunters:", myLine}));
  EXPECT_EQ(ui->buttonKey(), "none");

  const float opened = t;
  std::vector<float> changes;
  // Two lines, the heading and the player, are there already, so each later change in the count
  // marks the arrival of a rival.
  size_t shown = 2;
  for (int n = 0; n < 500 && ui->buttonKey() != "enter"; ++n) {
    frames(1);
    t += 0.02f;
    const size_t now = linesOf(ui->participant->text()).size();
    if (now != shown) changes.push_back(t);
    shown = now;
  }
  ASSERT_EQ(ui->buttonKey(), "enter");
  const float enterAt = t;
  // A hunt draws four to six rivals, so as many changes are expected; ten NPC levels are not
  // needed, since records 2 to 7 already supply six.
  ASSERT_GE(changes.size(), 4u);
  ASSERT_LE(changes.size(), 6u);
  EXPECT_NEAR(changes[0] - opened, 1.0f, 0.05f) << "the first rival a second after the player";
  for (size_t k = 1; k < changes.size(); ++k) {
    // The gap is drawn between 0.5 and 1 second. As it can only be measured in whole frames of
    // 0.02 s, the bounds are one frame lower and two frames higher.
    EXPECT_GE(changes[k] - changes[k - 1], 0.48f);
    EXPECT_LE(changes[k] - changes[k - 1], 1.04f);
  }
  EXPECT_GE(enterAt - changes.back(), 0.48f);
  EXPECT_LE(enterAt - changes.back(), 1.04f);

  // The copy holds the rivals, as listed, and the drawn beasts; the stored map is as it was.
  const std::shared_ptr<MapObject> copy = ui->eventMapOb;
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, stored);
  const std::vector<std::int32_t> rivals = copy->getEventParticipants();
  // One change of the text for each participant of the copy: nobody was added to the map without
  // being shown, and no two appeared together.
  ASSERT_EQ(rivals.size(), changes.size());
  std::vector<std::string> expectedPeople{"Hunters:", myLine};
  for (int index : rivals) {
    // Record 1 has level 9 and record 8 level 16, just outside the band of 10 to 15, so only
    // records 2 to 7 may appear.
    EXPECT_GE(index, 2);
    EXPECT_LE(index, 7) << "levels 10 to 15 only";
    const auto r = record(index);
    expectedPeople.push_back(StaticTool::coloring("Lv " + std::to_string(r->lv) + " " + r->characterName, StaticTool::getStringLvColor(r->lv)));
  }
  EXPECT_EQ(linesOf(ui->participant->text()), expectedPeople);
  std::vector<std::string> expectedBeasts{"Beasts of the hunt:"};
  ASSERT_EQ(copy->getEnemyList().size(), storedEnemies.size());
  for (const enemyData& e : copy->getEnemyList()) {
    // For chosen level 10 the beasts range from 10 - 3 = 7 to 10 + 5 - 1 = 14, which makes them
    // worth 25 to 60 points.
    EXPECT_GE(e.lv, 7);
    EXPECT_LE(e.lv, 14);
    expectedBeasts.push_back(StaticTool::coloring("Lv" + std::to_string(e.lv) + " " + englishEnemy(e.enemyName), StaticTool::getStringLvColor(e.lv)) +
                             ": " + std::to_string(taskHunt::pointsFor(e.lv, 10)) + "pts.");
  }
  ASSERT_NE(ui->enemy.get(), nullptr);
  EXPECT_EQ(linesOf(ui->enemy->text()), expectedBeasts);
  // The drawn levels belong to the copy alone; if the two maps shared their enemies, the stored
  // levels would have changed by now.
  for (size_t k = 0; k < storedEnemies.size(); ++k) EXPECT_EQ(stored->getEnemyList()[k].lv, storedEnemies[k].lv);
  EXPECT_EQ(stored->getAllyList(), storedAlly);
}

TEST_F(HuntTournamentWorldTest, ADeathOnTheHuntMapLosesTheRoundSavedFirstAndTheNextRoundIsAFreshCopy) {
  makePopulation(3);
  auto map = writeMap(points("ALLYSPAWNPOINTS", {10, 20}) + "," + points("ALLY", {}) + "," + huntBasis());
  // Rivals 2 and 1 are set on the map before it is loaded; with the player they make up the three
  // lines expected on the board.
  map->setEventParticipant({2, 1});
  const auto hunt = asset<taskHunt>("willowhunt");
  ASSERT_NE(hunt, nullptr);
  hunt->chosenLv = 10;
  // The state of an entered hunt is set by hand here, task, event number and event flag together,
  // instead of going through SetUpEvent.
  hunt->entered = true;
  hunt->totalRound = 2;
  db->currentEventTask = hunt;
  db->currentGameEvent = static_cast<int>(PlayerEvent::hunt);
  db->inEventMap = true;
  TaskEvent::loadEventGUI();
  ASSERT_NE(untilOverlay(), nullptr);
  load(map);
  ASSERT_TRUE(untilPopulated());
  frames(2);
  ASSERT_NE(MapEventManager::i, nullptr);
  // A rival's kill puts it on top of the open board.
  GameEventUI::i->dashboardButtonClicked();
  // The worth is fixed at 40 points for kind 0, so the kill by record 2 has a known result
  // whatever levels were drawn.
  hunt->lookupPoint = {{0, 40}};
  EXPECT_EQ(MapEventManager::i->recordKilledEnemy(2, 0), 40);
  const std::vector<std::string> board = GameEventUI::i->boardLines();
  ASSERT_EQ(board.size(), 3u);
  EXPECT_NE(board[0].find(record(2)->characterName), std::string::npos) << board[0];
  EXPECT_NE(board[0].find(": 40pts"), std::string::npos) << board[0];
  // rfind at position 0 checks that the line begins with the first rank, not merely that the text
  // occurs in it.
  EXPECT_EQ(board[0].rfind("1. ", 0), 0u);
  // The fight's pieces in the top right corner (the kill counter's box, the
  // scoreboard's button, the board) keep apart from the date's plate there,
  // once the countdown has started the fight.
  engine::GameObject* plate = db->canvas->gameObject().findChild("datePlate");
  ASSERT_NE(plate, nullptr);
  // A missing object counts as not shown, so the lookups below can be passed in without a null
  // check of their own.
  const auto shown = [](engine::GameObject* o) { return o && o->activeInHierarchy(); };
  for (int n = 0; n < 400 && !shown(db->canvas->gameObject().findChild("killEventBox")); ++n) frames(1);
  ASSERT_TRUE(shown(db->canvas->gameObject().findChild("killEventBox"))) << "the hunt's kill counter shows";
  int pieces = 0;
  GameEventUI& overlay = *GameEventUI::i;
  engine::GameObject* boardButton = overlay.chienbaoButton ? &overlay.chienbaoButton->gameObject() : nullptr;
  const std::vector<engine::GameObject*> corner = {
      db->canvas->gameObject().findChild("killEventBox"),
      overlay.gameObject().findInTree([](engine::GameObject& o) { return o.name == "killEventView"; }), boardButton,
      overlay.dashBoard.get()};
  for (engine::GameObject* piece : corner) {
    // Hidden pieces are skipped, which could leave nothing to compare; the count of pieces is
    // checked afterwards so that the loop cannot pass empty.
    if (!shown(piece)) continue;
    ++pieces;
    if (!shown(plate)) continue;
    const engine::Rect at = testing_support::screenRectOf(*piece);
    const engine::Rect platePlace = testing_support::screenRectOf(*plate);
    // The piece is widened by 4 on every side, so it must keep a gap to the plate and not merely
    // avoid covering it.
    const engine::Rect withGap{at.x - 4.0f, at.y - 4.0f, at.w + 8.0f, at.h + 8.0f};
    EXPECT_FALSE(testing_support::overlap(withGap, platePlace, 0.0f))
        << piece->name << " " << testing_support::describe(at) << " touches the date's plate " << testing_support::describe(platePlace);
  }
  EXPECT_GT(pieces, 0) << "the fight shows its pieces";
  EXPECT_FALSE(shown(plate)) << "the counter stands in the date's place";
  engine::GameObject* weather = db->canvas->gameObject().findChild("weather");
  for (engine::GameObject* piece : corner)
    if (shown(piece) && shown(weather)) {
      EXPECT_FALSE(testing_support::overlap(testing_support::screenRectOf(*piece), testing_support::screenRectOf(*weather), 0.0f))
          << "the weather's icon lies on " << piece->name;
    }
  // Set to true beforehand, so that finding it false after the death proves that the round's end
  // cleared it.
  hunt->justWon = true;
  engine::LogCapture log;
  db->playerEndDie();
  // 90 frames are 1.8 s, just short of the two seconds the hunt waits, so the event must still be
  // running here.
  frames(90);
  EXPECT_TRUE(db->inEventMap) << "the hunt's end waits two seconds";
  for (int n = 0; n < 400 && db->inEventMap; ++n) frames(1);
  EXPECT_FALSE(db->inEventMap) << "the round ended";
  EXPECT_FALSE(log.contains("hosts no game event")) << "the hunt itself ends the round";
  EXPECT_FALSE(hunt->justWon) << "a death loses the round";
  // The event is read back from the save to show that the lost round was stored with its kind and
  // chosen level, from which the next round starts.
  const eventData& saved = db->saveLoad->loadCurrentEvent();
  EXPECT_TRUE(saved.inEvent);
  EXPECT_EQ(saved.eType, PlayerEvent::hunt);
  EXPECT_EQ(saved.chosenLv, 10);
  EXPECT_FALSE(saved.justWon);
  ASSERT_TRUE(untilLoaded());
  EXPECT_TRUE(shown(plate) && shown(weather) && shown(&db->canvas->timeText->gameObject()))
      << "the date's corner is back after the round";

  // Cleared first, so that the talk with the NPC is what must set it again for the new round.
  hunt->entered = false;
  EXPECT_EQ(hunt->endTaskTalkingYes(nullptr, player()), (TalkOutcome{true, true}));
  EXPECT_TRUE(hunt->entered);
  ASSERT_TRUE(untilLoaded(900));
  const std::shared_ptr<MapObject> current = maps->getCurrentMap();
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current->sceneName, "map12");
  EXPECT_NE(current, maps->getMap(12)) << "a copy, not the stored hunt map";
  // The previous round's map had rivals 2 and 1; an empty list here shows that they were not
  // carried over.
  EXPECT_TRUE(current->getEventParticipants().empty());
  EXPECT_TRUE(db->inEventMap) << "entered as an event map";
}

TEST_F(HuntTournamentWorldTest, ADeathInADuelLeavesTheArenaOnlyByTheRoundsEndAndTheRoundEndsOnce) {
  makePopulation(3);
  auto arena = writeMap(points("ALLYSPAWNPOINTS", {10, 20}) + "," + points("ALLY", {}) + "," + eventBasis("pvpFightTournament"));
  const auto tour = asset<taskPvpTour>("jadeduels");
  ASSERT_NE(tour, nullptr);
  // As in the hunt's case, the event's state is set by hand before the overlay and the arena are
  // loaded.
  tour->chosenLv = 20;
  tour->entered = true;
  db->currentEventTask = tour;
  db->currentGameEvent = static_cast<int>(PlayerEvent::pvpFightTournament);
  db->inEventMap = true;
  TaskEvent::loadEventGUI();
  ASSERT_NE(untilOverlay(), nullptr);
  load(arena);
  ASSERT_TRUE(untilPopulated());
  frames(2);
  ASSERT_NE(MapEventManager::i, nullptr);
  // The player's inn is another map, which the fall's end makes the current one.
  const std::shared_ptr<MapObject> inn = maps->map.front();
  // Only with an inn on another map can the test notice the player being taken out of the arena
  // too early.
  ASSERT_NE(inn, arena);
  player()->stats->currentInn = inn->index;
  engine::LogCapture log;
  // The fatal blow ended the duel: its round ends while the body still falls.
  MapEventManager::i->endEvent(true);
  // The death follows directly on the request to end the round, with no frame between, so both
  // endings are under way at once and must result in one.
  db->playerEndDie();
  for (int n = 0; n < 600 && db->inEventMap; ++n) frames(1);
  EXPECT_FALSE(db->inEventMap) << "the round ended";
  EXPECT_FALSE(log.contains("hosts no game event")) << "the arena was never left for the inn during the event";
  // The marker is counted, not just searched for, because a second end of the same round would log
  // it again.
  EXPECT_EQ(log.count(">>>"), 1) << "the round ends once";
  EXPECT_FALSE(tour->justWon) << "the death lost the duel";
  EXPECT_FALSE(player()->isDied) << "the player stands again";
}

TEST_F(HuntTournamentWorldTest, EveryLevelTheHuntOffersFindsRivalsAmongANewWorldsResidents) {
  // A new world's residents: the shipped population, each at a level of its generation.
  std::ifstream in(real / "npc" / "population.json");
  const nlohmann::json people = nlohmann::json::parse(in);
  // The residents' levels are random, so twelve seeds are tried to cover different populations for
  // each level on offer.
  const auto hunt = asset<taskHunt>("willowhunt");
  ASSERT_NE(hunt, nullptr);
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    engine::Random::shared().seed(seed);
    // The player's own record takes place 0, and the loop over the file starts at 1, so each
    // resident's index matches its entry.
    std::vector<std::shared_ptr<CharacterStats>> population{std::dynamic_pointer_cast<CharacterStats>(db->playerStats.lock())};
    for (size_t n = 1; n < people.size(); ++n) {
      auto record = CharacterStats::create<NpcStats>();
      record->index = static_cast<std::int32_t>(n);
      // The generation has to be set before INIT, which draws the level from it.
      record->gen = people[n].at("gen").get<std::int32_t>();
      playerInitData drawn;
      record->INIT(&drawn);
      record->isStaticNpc = people[n].at("isStaticNpc").get<bool>();
      record->isNpc = true;
      population.push_back(record);
    }
    for (const auto& [level, unused] : hunt->levelSelect) {
      hunt->chosenLv = level;
      const auto rivals = hunt->pickRivals(population, engine::Random::shared());
      EXPECT_FALSE(rivals.empty()) << "Lv " << level << ", seed " << seed << ": a hunt without rivals is won standing still";
    }
  }
}

TEST_F(HuntTournamentWorldTest, TheHuntsPrizeIsARankTwoPieceTheWinnerCanWear) {
  const auto hunt = asset<taskHunt>("willowhunt");
  ASSERT_NE(hunt, nullptr);
  PlayerStats& me = *player()->getAttachedStats();
  // Both genders and a low and a high level are tried with 15 seeds each, 60 prizes in all, so
  // that many different pieces come up.
  for (const int gender : {0, 1}) {
    me.appearance->gender = gender;
    for (const int level : {5, 40}) {
      hunt->chosenLv = level;
      for (std::uint64_t seed = 1; seed <= 15; ++seed) {
        engine::Random::shared().seed(seed);
        const size_t before = me.inventory.sortedList()->size();
        hunt->rewarding(nullptr, player());
        std::shared_ptr<const std::vector<std::shared_ptr<Things>>> now = me.inventory.sortedList();
        ASSERT_GT(now->size(), before) << "a piece is given";
        for (const std::shared_ptr<Things>& t : *now) {
          // Other items in the bag are not the prize, so only rank 2 pieces are examined; of
          // those, robes and trousers must match the wearer's gender.
          if (!t || t->rank != 2) continue;
          if (const auto* robe = dynamic_cast<const Armor*>(t.get())) { EXPECT_EQ(robe->gender, gender) << t->itemName; }
          if (const auto* pants = dynamic_cast<const Pants*>(t.get())) { EXPECT_EQ(pants->gender, gender) << t->itemName; }
        }
        // The bag is emptied after each prize. A robe kept from the first gender would otherwise
        // fail the check once the second is tried.
        me.inventory = sortableList<Things>();
      }
    }
  }
}

TEST_F(HuntTournamentWorldTest, TheDuelFieldHoldsSevenNpcsThePlayerNeverInSlotSevenAndTheArenaCopyHoldsThePartner) {
  std::vector<int> levels;
  // Levels 20 to 39 go to records 1 to 20, so ten NPCs lie in the band of 20 to 29 and the seven
  // places never need the fill.
  for (int n = 0; n < 20; ++n) levels.push_back(20 + n);
  populate(levels);
  std::set<int> slots;
  for (int seed = 0; seed < 24; ++seed) {
    const auto tour = asset<taskPvpTour>("jadeduels");
    ASSERT_NE(tour, nullptr);
    tour->chosenLv = 20;
    engine::Random::shared().seed(static_cast<std::uint64_t>(seed));
    db->SetUpEvent(21, tour, static_cast<int>(PlayerEvent::pvpFightTournament));
    GameEventUI* ui = untilOverlay();
    ASSERT_NE(ui, nullptr);
    for (int n = 0; n < 100 && ui->buttonKey() != "enter"; ++n) frames(1);
    ASSERT_EQ(ui->buttonKey(), "enter");
    EXPECT_TRUE(ui->bracketOpen());
    ASSERT_EQ(tour->participants.size(), 8u);
    const int p = tour->playerSlot();
    EXPECT_GE(p, 0);
    // Slot 7 is the last of the eight and is never given to the player, so the slot lies between 0
    // and 6.
    EXPECT_LT(p, 7) << "seed " << seed;
    slots.insert(p);
    const std::vector<std::string> column = ui->bracketColumn(0);
    ASSERT_EQ(column.size(), 8u);
    for (size_t k = 0; k < 8; ++k) {
      const auto& f = tour->participants[k];
      // The player is left out of the band check, since it takes part whatever its level is.
      if (k != static_cast<size_t>(p)) {
        EXPECT_TRUE(f->lv >= 20 && f->lv < 30) << "the band of 20 to 29 holds ten";
      }
      EXPECT_EQ(column[k], " LV" + std::to_string(f->lv) + " " + f->characterName);
    }
    const std::shared_ptr<MapObject> copy = ui->eventMapOb;
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, maps->getMap(13));
    // The arena copy holds one participant, the fighter paired with the player: from slot 4 that
    // is the one in slot 5.
    EXPECT_EQ(copy->getEventParticipants(), (std::vector<std::int32_t>{tour->participants[static_cast<size_t>(taskPvpTour::partnerOf(p))]->index}));
    EXPECT_TRUE(maps->getMap(13)->getAllyList().empty()) << "the stored arena stays empty";
    // The event is ended and two frames run before the next seed; otherwise untilOverlay could
    // hand back this round's overlay.
    db->endEvent(false);
    frames(2);
  }
  // 24 seeds must yield at least four of the seven possible slots, which a fixed slot would fail.
  EXPECT_GE(slots.size(), 4u) << "the slot is drawn";
}

TEST_F(HuntTournamentWorldTest, AfterAWonRoundThePlayerLeadsTheBracketWithItsNextOpponentSavedAndTheLastRoundConfirms) {
  // Record 6 at level 50 is six levels ahead of record 7 at 44, and the other settled pairs are
  // twenty apart. From five levels on the win is certain, so no seed is needed.
  populate({50, 30, 30, 50, 30, 50, 44});
  const auto tour = asset<taskPvpTour>("jadeduels");
  ASSERT_NE(tour, nullptr);
  // Pairs: 1 beats 2, 4 beats 3, the player meets 5, 6 beats 7 (five levels or more ahead).
  tour->participants = {record(1), record(2), record(3), record(4), record(0), record(5), record(6), record(7)};
  tour->currentRound = 0;
  db->currentEventTask = tour;
  db->currentGameEvent = static_cast<int>(PlayerEvent::pvpFightTournament);
  TaskEvent::loadEventGUI();
  GameEventUI* ui = untilOverlay();
  ASSERT_NE(ui, nullptr);
  // The bracket is cleared and then built from the participants set above; the result shown next
  // works on that bracket.
  ui->resetBracket();
  ui->initTournamentBracket();
  tour->showDelayResult(true);
  EXPECT_EQ(ui->buttonKey(), "none") << "the other matches are settled first";
  for (int n = 0; n < 300 && ui->buttonKey() != "confirm"; ++n) frames(1);
  EXPECT_EQ(ui->buttonKey(), "confirm");
  std::vector<std::int32_t> order;
  for (const auto& f : tour->participants) order.push_back(f->index);
  // The player moves from slot 4 to the front, and the other winners follow in pair order. Its
  // next opponent is therefore record 1, in slot 1.
  EXPECT_EQ(order, (std::vector<std::int32_t>{0, 1, 4, 6}));
  // The save must hold the new order, since a restored tournament takes its pairs from the order
  // of this list.
  EXPECT_EQ(db->saveLoad->loadCurrentEvent().leader, order);
  EXPECT_EQ(ui->bracketRound(), 1);
  const std::vector<std::string> next = ui->bracketColumn(1);
  ASSERT_EQ(next.size(), 4u);
  EXPECT_EQ(next[0], " LV" + std::to_string(record(0)->lv) + " " + record(0)->characterName);
  EXPECT_EQ(next[1], " LV50 " + record(1)->characterName);

  // Eight fighters need three rounds, so round 2 is the last and only two are left.
  tour->currentRound = 2;
  tour->participants = {record(0), record(1)};
  // The button still says confirm from the first round; it is reset so that the check below can
  // only be met by the second call.
  ui->addButton("none", nullptr);
  tour->showDelayResult(true);
  EXPECT_EQ(ui->buttonKey(), "confirm") << "the last round has nothing left to settle";
  EXPECT_EQ(tour->participants.size(), 2u);
}

}  // namespace
