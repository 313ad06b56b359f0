// The hunt's task: readying a round on the event overlay (the monsters'
// levels and worth, the rivals) and the rounds after the first.

#include <algorithm>
#include <string>
#include <vector>

#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "engine/core/Completion.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Graphic.h"
#include "game/SaveLoadSystem.h"
#include "game/everythingDatabase.h"
#include "model/CharacterStats.h"
#include "model/enemyData.h"
#include "npc/NpcManager.h"
#include "panels/GameEventUI.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolText.h"
#include "world/MapObject.h"
#include "world/TaskEventKinds.h"

namespace {

// The wait after the player's line and between the rivals' lines, in seconds.
constexpr float kFirstRivalWait = 1.0f;
constexpr float kRivalWaitLeast = 0.5f;
constexpr float kRivalWaitMost = 1.0f;
// A chosen level of 20 lets the draw start at 17.
constexpr int kLevelsBelow = 3;

// The line ends with its own newline, so callers build a list by plain appending.
std::string levelLine(const CharacterStats& who) {
  return StaticTool::coloring("Lv " + std::to_string(who.lv) + " " + who.characterName, StaticTool::getStringLvColor(who.lv)) + "\n";
}

// Hands back a copy of the list, though the records in it stay shared with the manager. Without a
// manager the list is empty and the hunt simply runs without rivals.
std::vector<std::shared_ptr<CharacterStats>> population() {
  const NpcManager* manager = NpcManager::current();
  return manager ? manager->npcDatabase : std::vector<std::shared_ptr<CharacterStats>>{};
}

}  // namespace

// Reads the table that drawEnemies filled for the current round. A kind that was not drawn is
// worth 0, and if an index is listed twice the later entry counts.
std::int32_t taskHunt::pointsOf(std::int32_t enemyIndex) const {
  std::int32_t points = 0;
  for (const auto& [kind, worth] : lookupPoint)
    if (kind == enemyIndex) points = worth;
  return points;
}

// Draws one level per kind and records its worth in lookupPoint. The table is emptied first, so
// points from an earlier round cannot mix with this one.
std::vector<enemyData> taskHunt::drawEnemies(const std::vector<enemyData>& kinds, engine::Random& random) {
  lookupPoint.clear();
  std::vector<enemyData> round;
  // With no band above the chosen level the top is chosenLv - 1.
  const int low = chosenLv - kLevelsBelow;
  // With chosenLv 10 and an offset of 5 the range is 7 to 14, and with an offset of 0 it is 7 to
  // 9. The max keeps the upper end from falling under low if the offset is strongly negative.
  const int high = std::max(low, chosenLv + enemyLvOffset - 1);
  for (const enemyData& kind : kinds) {
    enemyData copy = kind;
    // At chosenLv 2 the range starts at -1, so draws under 1 are lifted to level 1.
    copy.lv = std::max(1, random.rangeInclusive(low, high));
    // Priced from the level after the lift to 1, and done before the copy is moved into the round.
    lookupPoint.emplace_back(copy.index, pointsFor(copy.lv, chosenLv));
    round.push_back(std::move(copy));
  }
  return round;
}

// Both ends of the level band count here: chosenLv 10 with an offset of 5 admits levels 10 to 15.
// Fewer rivals than wanted, even none, is a valid result.
std::vector<std::shared_ptr<CharacterStats>> taskHunt::pickRivals(const std::vector<std::shared_ptr<CharacterStats>>& people,
                                                                  engine::Random& random) const {
  std::vector<std::shared_ptr<CharacterStats>> fit;
  for (const auto& record : people)
    if (record && record->isNpc && !record->isStaticNpc && record->index != 0 && record->lv >= chosenLv &&
        record->lv <= chosenLv + enemyLvOffset)
      fit.push_back(record);
  // The shuffle must come before the cut below, which keeps the front of the list.
  std::shuffle(fit.begin(), fit.end(), random.generator());
  const int wanted = random.rangeInclusive(kFewestRivals, kMostRivals);
  if (static_cast<int>(fit.size()) > wanted) fit.resize(static_cast<size_t>(wanted));
  return fit;
}

engine::Routine taskHunt::EventStartingUp(std::shared_ptr<MapObject> map) {
  // The task lives as long as its start-up runs, whoever lets go of it.
  const std::shared_ptr<taskv2> keep = shared_from_this();
  // The base start-up has to finish before the hunt puts its own content on the overlay.
  co_await TaskEvent::EventStartingUp(map);
  // The panel can vanish during any wait, so it is fetched through this handle again after a
  // co_await instead of being kept as a raw pointer.
  const engine::Handle<GameEventUI> overlay(GameEventUI::i);
  if (!overlay.get() || !map) co_return;
  // Enemies and participants are written to this copy, which leaves the map passed in without this
  // round's changes.
  const auto copy = std::make_shared<MapObject>(*map);
  overlay.get()->scheduleAnEvent(copy);

  // Both headings are requested before the wait, so they load side by side.
  const engine::AsyncOperation<std::string> enemyHead = StaticTool::getLocalAsync("UI", "enemyinmap");
  const engine::AsyncOperation<std::string> peopleHead = StaticTool::getLocalAsync("UI", "participants");
  while (!enemyHead.isDone() || !peopleHead.isDone()) co_await engine::nextFrame();
  if (!overlay.get()) co_return;
  std::string enemyText = enemyHead.result() + ":\n";

  engine::Random& random = engine::Random::shared();
  // Must run before the text is built, because pointsOf reads the table this call fills.
  std::vector<enemyData> round = drawEnemies(copy->getEnemyList(), random);
  for (const enemyData& e : round) {
    const engine::AsyncOperation<std::string> name = StaticTool::getLocalAsync("enemy", e.enemyName);
    while (!name.isDone()) co_await engine::nextFrame();
    enemyText += StaticTool::coloring("Lv" + std::to_string(e.lv) + " " + name.result(), StaticTool::getStringLvColor(e.lv)) +
                 ": " + std::to_string(pointsOf(e.index)) + "pts.\n";
  }
  GameEventUI* ui = overlay.get();
  if (!ui) co_return;
  if (engine::ui::Text* text = ui->enemy.get()) text->setText(enemyText);

  const std::vector<std::shared_ptr<CharacterStats>> rivals = pickRivals(population(), random);
  ui->infoTableOn();
  // The whole text is kept and grown here, since setText is given the full list each time a rival
  // joins.
  std::string people = peopleHead.result() + ":\n";
  everythingDatabase* db = everythingDatabase::i;
  const PlayerControllerv4* player = db ? db->getPlayer() : nullptr;
  if (const CharacterStats* me = player ? player->getAttachedStats().get() : nullptr) people += levelLine(*me);
  if (engine::ui::Text* text = ui->participant.get()) text->setText(people);
  co_await engine::seconds(kFirstRivalWait);

  std::vector<std::int32_t> allies;
  for (const auto& rival : rivals) {
    allies.push_back(rival->index);
    people += levelLine(*rival);
    if (GameEventUI* now = overlay.get())
      if (engine::ui::Text* text = now->participant.get()) text->setText(people);
    co_await engine::seconds(random.range(kRivalWaitLeast, kRivalWaitMost));
  }
  // The list is moved only now that the text no longer needs it. Enemies and participants are both
  // set before the button appears, so the player cannot enter with a half-filled map.
  copy->setEnemyList(std::move(round));
  copy->setEventParticipant(std::move(allies));
  if (GameEventUI* now = overlay.get())
    now->addButton("enter", [overlay] {
      if (GameEventUI* u = overlay.get()) u->enterPressed();
    });
}

// The running event is saved first, before the base class handles the end of the round.
void taskHunt::handlingEndRound(bool isWin) {
  if (everythingDatabase* db = everythingDatabase::i)
    if (SaveLoadSystem* saves = db->saveLoad.get()) saves->saveCurrentEvent();
  TaskEvent::handlingEndRound(isWin);
}

TalkOutcome taskHunt::endTaskTalkingYes(parentController2D*, PlayerControllerv4*) {
  everythingDatabase* db = everythingDatabase::i;
  const std::shared_ptr<MapObject> host = db ? db->setUpNextRound(static_cast<int>(eventType)) : nullptr;
  if (!host) {
    engine::Log::error("No map hosts the hunt's next round");
    return {true, true};
  }
  // The allies are cleared on a copy, so the host map keeps its own list.
  auto copy = std::make_shared<MapObject>(*host);
  copy->setAllyList({});
  entered = true;
  db->EnterEventMap(std::move(copy));
  return {true, true};
}
