/*
 * Drives a map's events from signals raised elsewhere: mission progress, a replaced player, a map
 * change, the arrival of allies and the turn of the year. checkAllEvent is the hub; it either
 * applies the standing events or copies the running game event into MainMapEvent and starts it.
 * endEvent later reads that copy to choose the pause and the way of judging the result, then
 * passes the result to everythingDatabase::endRound. The dealing of NPC tasks runs beside this as
 * a routine of its own, spread over frames. Work that resumes after a wait looks its objects up
 * again, because they may have gone in the meantime.
 */
#include "world/MapEventManager.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "actors/CharacterControllerv1.h"
#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/SaveLoadSystem.h"
#include "game/everythingDatabase.h"
#include "model/CharacterStats.h"
#include "npc/NpcControllerv4.h"
#include "npc/NpcInteraction.h"
#include "npc/NpcManager.h"
#include "panels/GameEventUI.h"
#include "toolbox/StaticToolConstants.h"
#include "ui/canvasManager.h"
#include "world/MapManager.h"
#include "world/MapObject.h"
#include "world/Port.h"
#include "world/Spawner.h"
#include "world/TaskEventKinds.h"
#include "world/weatherState.h"
#include "world/worldTimer.h"

MapEventManager* MapEventManager::i = nullptr;

namespace {

// Can be null, so callers test the result before using it.
everythingDatabase* central() { return everythingDatabase::i; }

canvasManager* theCanvas() {
  everythingDatabase* db = central();
  return db ? db->canvas.get() : nullptr;
}

// The character of the current map with that record index; none when absent.
CharacterControllerv1* characterOnMap(int index) {
  NpcManager* manager = NpcManager::current();
  if (!manager) return nullptr;
  // The first match in list order wins; handles whose character is gone, and characters without
  // stats, are passed over.
  for (const auto& handle : manager->allInMapNpc) {
    CharacterControllerv1* c = handle.get();
    const CharacterStats* stats = c ? c->getAttachedStats() : nullptr;
    if (stats && stats->index == index) return c;
  }
  return nullptr;
}

// Null records are dropped, so a position in the result counts only the records that exist: {a,
// null, b} gives two entries, with b at position 1.
std::vector<int> indexesOf(const std::vector<std::shared_ptr<CharacterStats>>& records) {
  std::vector<int> out;
  for (const auto& r : records)
    if (r) out.push_back(r->index);
  return out;
}

}  // namespace

// Reads the player and the mission index stored in the manager, so both must be current before the
// events are checked. Without a player, the level, flight and water requirements fail. A
// requirement type with no case here counts as not met, and a standing event that has one gets its
// opposite action.
bool MapEvent::canTrigger(const MapEventManager& manager) const {
  const PlayerControllerv4* player = manager.player.get();
  switch (requirementType) {
    case RequirementType::lv: {
      const auto stats = player ? player->getAttachedStats() : nullptr;
      // Reaching the level is enough: with lvReq 10, a player of level 10 passes and one of level
      // 9 does not.
      return stats && stats->lv >= lvReq;
    }
    case RequirementType::mainM: return manager.currentMainMissionIndex >= mainMissionReq;
    case RequirementType::canfly: return player && player->canFly();
    case RequirementType::canwalkonwater: return player && player->canWalkOnWater();
    default: return false;
  }
}

void MapEvent::setBlocked(bool blocked) const {
  for (const engine::Handle<Port>& handle : unblockPort)
    if (Port* port = handle.get()) port->isBlock = blocked;
}

// ---- start-up ---------------------------------------------------------------------

void MapEventManager::awake() {
  // An active manager already in `i` keeps its place and the newcomer's object is destroyed; an
  // inactive one is replaced.
  if (i && i != this && i->isActiveAndEnabled()) {
    engine::GameObject::destroy(&gameObject());
    return;
  }
  i = this;
}

void MapEventManager::start() {
  // A manager turned away in awake must not subscribe or touch the map's exits.
  if (i != this) return;
  if (everythingDatabase* db = central())
    if (worldTimer* timer = db->WorldTime.get()) timer->continueTimer();
  linkedMap.clear();
  if (engine::GameObject* ports = engine::Scene::current()->find("PORT"))
    for (int n = 0; n < ports->childCount(); ++n)
      if (const Port* port = ports->child(n)->get<Port>()) linkedMap.push_back(port->linkMapOb);
  // Has to come before checkAllEvent below, whose requirements are tested against these two
  // values.
  if (everythingDatabase* db = central()) {
    player = db->getPlayer();
    currentMainMissionIndex = db->getCurrentMainMissionProgress();
  }
  // Called for its side effect: the handle to the monsters is stored before an event can hide
  // them.
  enemyRoot();
  subscribe();
  updateCurrentMap();
  // The exits and the village are right from the first frame, before the
  // map's people arrive; an event map waits for its people.
  const everythingDatabase* db = central();
  if (!db || !db->isInEventMAP()) checkAllEvent();
  resetAllStaticNpcTask();
}

void MapEventManager::onDestroy() {
  unsubscribe();
  // Cleared only by its owner, so the end of a rejected duplicate leaves the working manager in
  // place.
  if (i == this) i = nullptr;
}

void MapEventManager::subscribe() {
  everythingDatabase* db = central();
  // The flag prevents double registration. Without a database it stays false, and unsubscribe then
  // has nothing to undo.
  if (!db || subscribed_) return;
  subscribed_ = true;
  db->MainMissionProgressMade.subscribe(this, &MapEventManager::updateCurrentMainMissionIndex);
  db->playerReplaced.subscribe(this, &MapEventManager::udpatePlayer);
  if (worldTimer* timer = db->WorldTime.get()) timer->endAyear.subscribe(this, &MapEventManager::resetAllStaticNpcTask);
  if (db->map) db->map->endMapChange.subscribe(this, &MapEventManager::updateCurrentMap);
  if (db->spw) {
    // Two listeners on one signal: the arrival of the allies both checks the events and deals the
    // NPC tasks.
    db->spw->allyLoaded.subscribe(this, &MapEventManager::checkAllEvent);
    db->spw->allyLoaded.subscribe(this, &MapEventManager::resetAllStaticNpcTask);
  }
}

void MapEventManager::unsubscribe() {
  everythingDatabase* db = central();
  if (!db || !subscribed_) return;
  subscribed_ = false;
  // Mirrors subscribe line by line. A listener added there needs its counterpart here, or the
  // signal would keep pointing at a destroyed manager.
  db->MainMissionProgressMade.unsubscribe(this, &MapEventManager::updateCurrentMainMissionIndex);
  db->playerReplaced.unsubscribe(this, &MapEventManager::udpatePlayer);
  if (worldTimer* timer = db->WorldTime.get()) timer->endAyear.unsubscribe(this, &MapEventManager::resetAllStaticNpcTask);
  if (db->map) db->map->endMapChange.unsubscribe(this, &MapEventManager::updateCurrentMap);
  if (db->spw) {
    db->spw->allyLoaded.unsubscribe(this, &MapEventManager::checkAllEvent);
    db->spw->allyLoaded.unsubscribe(this, &MapEventManager::resetAllStaticNpcTask);
  }
}

// The stored index is refreshed first, because checkAllEvent compares mainM requirements with it.
void MapEventManager::updateCurrentMainMissionIndex() {
  if (const everythingDatabase* db = central()) currentMainMissionIndex = db->getCurrentMainMissionProgress();
  checkAllEvent();
}

void MapEventManager::udpatePlayer() {
  if (const everythingDatabase* db = central()) player = db->getPlayer();
}

void MapEventManager::updateCurrentMap() {
  // Without a map manager the previous currentMap is kept; the hunt's board takes its rivals from
  // it.
  if (everythingDatabase* db = central(); db && db->map) currentMap = db->map->getCurrentMap();
}

// ---- the events ---------------------------------------------------------------------

void MapEventManager::checkAllEvent() {
  const everythingDatabase* db = central();
  if (db && db->isInEventMAP()) {
    const auto running = static_cast<PlayerEvent>(db->currentGameEvent);
    const auto found = std::find_if(gameEvent.begin(), gameEvent.end(), [running](const MapEvent& e) { return e.gameEventType == running; });
    if (found == gameEvent.end()) {
      engine::Log::error("This event map hosts no game event " + std::to_string(db->currentGameEvent) + "; the round is lost");
      // The fresh MapEvent has no game event type that waitBeforeEndEvent knows, so the round ends
      // as lost without a pause, and the player is not left on a map where nothing runs.
      MainMapEvent = MapEvent{};
      MainMapEvent.actionType = ActionType::GameEvent;
      endEvent(true);
      return;
    }
    // Kept as a copy because waitBeforeEndEvent reads its type long after this call has returned.
    MainMapEvent = *found;
    triggerEvent(MainMapEvent);
    return;
  }
  for (const MapEvent& e : realTimeEvent) {
    // Events not marked permanent are neither triggered nor reversed here.
    if (!e.isPermernent) continue;
    if (e.canTrigger(*this))
      triggerEvent(e);
    else
      eventNotSatisfy(e);
  }
}

// Takes the action without testing the requirement; that is up to the caller. eventNotSatisfy is
// its mirror, so a new action needs a case in both.
void MapEventManager::triggerEvent(const MapEvent& e) {
  switch (e.actionType) {
    case ActionType::unlockMap: e.unlockMapTrigger(); break;
    case ActionType::villedgeTaken:
      setShown("NPC", false);
      if (engine::GameObject* monsters = enemyRoot()) monsters->setActive(true);
      break;
    case ActionType::GameEvent: triggerGameEvent(e); break;
  }
}

void MapEventManager::eventNotSatisfy(const MapEvent& e) {
  switch (e.actionType) {
    case ActionType::unlockMap: e.blockMapTrigger(); break;
    case ActionType::villedgeTaken:
      setShown("NPC", true);
      if (engine::GameObject* monsters = enemyRoot()) monsters->setActive(false);
      break;
    // A game event has no opposite to apply.
    case ActionType::GameEvent: break;
  }
}

engine::GameObject* MapEventManager::enemyRoot() {
  // Searches again only while the handle is empty or its object is gone; the result is null on a
  // map without "ENEMY".
  if (!enemy.get())
    if (engine::Scene* scene = engine::Scene::current()) enemy = engine::Handle<engine::GameObject>(scene->find("ENEMY"));
  return enemy.get();
}

// "NPC" and "ALLY" are looked up under the map's grid, where they stay
// findable while hidden.
void MapEventManager::setShown(const char* name, bool shown) {
  engine::Scene* scene = engine::Scene::current();
  engine::GameObject* grid = scene ? scene->find("Grid") : nullptr;
  engine::GameObject* o = grid ? grid->findChild(name) : nullptr;
  // Falls back to the whole scene when there is no grid or the name is not under it; if this finds
  // nothing either, the call does nothing.
  if (!o && scene) o = scene->find(name);
  if (o) o->setActive(shown);
}

void MapEventManager::blockAllPort() {
  engine::GameObject* ports = engine::Scene::current()->find("PORT");
  if (!ports) return;
  for (int n = 0; n < ports->childCount(); ++n)
    if (Port* port = ports->child(n)->get<Port>()) port->isBlock = true;
}

void MapEventManager::triggerGameEvent(const MapEvent& e) {
  switch (e.gameEventType) {
    case PlayerEvent::hunt: startHunt(); break;
    case PlayerEvent::pvpFightTournament: startDuel(); break;
    case PlayerEvent::teamFightTournament: startTeamFight(); break;
    default: break;
  }
}

// Unlike the duel and the team fight, this leaves the monsters' visibility alone, as they are what
// the hunters score on.
void MapEventManager::startHunt() {
  setShown("NPC", false);
  setShown("ALLY", true);
  dashBoardInit();
  blockAllPort();
  // The canvas is looked up again when the countdown ends, so no pointer is held across the wait.
  if (canvasManager* ui = theCanvas()) ui->countDownStart([] {
      if (canvasManager* c = theCanvas()) c->onKillEvent();
    });
}

void MapEventManager::startDuel() {
  setShown("NPC", false);
  if (engine::GameObject* monsters = enemyRoot()) monsters->setActive(false);
  setShown("ALLY", true);
  everythingDatabase* db = central();
  // Null when the current task is of another type; the fight below then stops before pairing
  // anyone.
  const auto task = db ? std::dynamic_pointer_cast<taskPvpTour>(db->currentEventTask) : nullptr;
  blockAllPort();
  // Captures only the shared pointer, which keeps the task alive through the countdown; the
  // player, the managers and the opponent are found when it runs.
  const auto fight = [task] {
    if (GameEventUI* overlay = GameEventUI::i) overlay->initPvp();
    everythingDatabase* now = central();
    PlayerControllerv4* me = now ? now->getPlayer() : nullptr;
    NpcManager* manager = NpcManager::current();
    if (!task || !me || !manager) return;
    const std::vector<int> order = indexesOf(task->participants);
    // The player is the participant with record index 0.
    const auto at = std::find(order.begin(), order.end(), 0);
    if (at == order.end()) {
      engine::Log::error("The player is not among the duel tournament's fighters");
      return;
    }
    // With the order {4, 7, 0, 9} the player is at slot 2 and the opponent at slot 3, record 9. In
    // a list of five, a player at slot 4 would get slot 5, which the size test on the next line
    // catches.
    const auto b = static_cast<size_t>(opponentSlot(static_cast<int>(at - order.begin())));
    CharacterControllerv1* opponent = b < order.size() ? characterOnMap(order[b]) : nullptr;
    if (!opponent) {
      engine::Log::error("The duel tournament's opponent " + (b < order.size() ? std::to_string(order[b]) : std::string("-")) +
                         " is not on the map");
      return;
    }
    manager->setPvpFight(*me, *opponent, false);
    if (canvasManager* c = theCanvas()) c->onKillEvent();
  };
  // Without a canvas there is no countdown, and the fight starts at once.
  if (canvasManager* ui = theCanvas())
    ui->countDownStart(fight);
  else
    fight();
}

void MapEventManager::startTeamFight() {
  setShown("NPC", false);
  if (engine::GameObject* monsters = enemyRoot()) monsters->setActive(false);
  setShown("ALLY", true);
  blockAllPort();
  everythingDatabase* db = central();
  const auto task = db ? std::dynamic_pointer_cast<taskTeamPvp>(db->currentEventTask) : nullptr;
  PlayerControllerv4* me = db ? db->getPlayer() : nullptr;
  // Team 0 is the player's and team 1 the opponent's, so both need an entry. `me` is null whenever
  // the database is, so passing this test also covers the uses of `db` below.
  if (!task || !me || task->teamLeader.size() < 2 || task->sevenTeam.size() < 2 || !task->teamLeader[1]) {
    engine::Log::error("The team tournament's round has no two teams to set up");
    return;
  }
  CharacterControllerv1* opponent = characterOnMap(task->teamLeader[1]->index);
  if (!opponent) {
    engine::Log::error("The team tournament's opposing leader " + std::to_string(task->teamLeader[1]->index) + " is not on the map");
    return;
  }
  // Both teams are loaded before the countdown starts, so the members are requested ahead of the
  // fight itself.
  if (SaveLoadSystem* saves = db->saveLoad.get()) {
    saves->loadATeam(*me, indexesOf(task->sevenTeam[0].mem), false, false, 0);
    // An NPC team of the bracket is a leader and four; a fight holds teams
    // of maxTeamCount, as strong as the player's, so its last members sit
    // the fight out.
    std::vector<int> fighters = indexesOf(task->sevenTeam[1].mem);
    // The leader takes one of the places, hence one less for the members.
    const auto room = static_cast<size_t>(StaticTool::maxTeamCount - 1);
    if (fighters.size() > room) fighters.resize(room);
    saves->loadATeam(*opponent, fighters, false, false, task->sevenTeam[1].nameIndex);
  }
  // A handle rather than a raw pointer: if the leader disappears during the countdown, get()
  // returns null and no fight is set up.
  const engine::Handle<CharacterControllerv1> them(opponent);
  const auto fight = [them] {
    if (GameEventUI* overlay = GameEventUI::i) overlay->initPvp();
    everythingDatabase* now = central();
    PlayerControllerv4* player = now ? now->getPlayer() : nullptr;
    NpcManager* manager = NpcManager::current();
    CharacterControllerv1* other = them.get();
    if (!player || !manager || !other) return;
    manager->setPvpFight(*player, *other, false);
    if (canvasManager* c = theCanvas()) c->onKillEvent();
  };
  if (canvasManager* ui = theCanvas())
    ui->countDownStart(fight);
  else
    fight();
}

// ---- the hunt -------------------------------------------------------------------------

void MapEventManager::dashBoardInit() {
  // Clearing first makes a restarted hunt begin with new rows.
  dbTable.clear();
  everythingDatabase* db = central();
  PlayerControllerv4* me = db ? db->getPlayer() : nullptr;
  // This row is added even when there is no player, so a competitor can be null and later readers
  // test for it. Its place at the front also decides ties in waitBeforeEndEvent.
  dbTable.emplace_back(me ? std::static_pointer_cast<CharacterStats>(me->getAttachedStats()) : nullptr);
  if (currentMap)
    for (int index : currentMap->getEventParticipants())
      if (std::shared_ptr<CharacterStats> rival = db ? db->getStats(index) : nullptr) dbTable.emplace_back(std::move(rival));
  if (GameEventUI* overlay = GameEventUI::i) overlay->initDashBoard(dbTable);
}

std::int32_t MapEventManager::recordKilledEnemy(std::int32_t charIndex, std::int32_t enemyIndex) {
  const everythingDatabase* db = central();
  const auto hunt = db ? std::dynamic_pointer_cast<taskHunt>(db->currentEventTask) : nullptr;
  std::int32_t points = 0;
  // The loop does not stop at a match, so a later entry overrides an earlier one: with (3, 5) and
  // (3, 8), killing kind 3 is worth 8.
  if (hunt)
    for (const auto& [kind, worth] : hunt->lookupPoint)
      if (kind == enemyIndex) points = worth;
  for (DashBoardRow& row : dbTable)
    if (row.competitor && row.competitor->index == charIndex) row.addPoint(points);
  // The overlay is refreshed and the points are returned even when the killer has no row.
  if (GameEventUI* overlay = GameEventUI::i) overlay->updateDashBoard();
  return points;
}

// ---- the end ---------------------------------------------------------------------------

void MapEventManager::endEvent(bool isLost) {
  if (ending_) {
    engine::Log::info("The map event is ending already; a second end is ignored");
    return;
  }
  engine::Log::info(">>>");
  // Set before the routine starts, so the flag covers the whole pause.
  ending_ = true;
  if (GameEventUI* overlay = GameEventUI::i) overlay->stopAllRoutines();
  startRoutine(waitBeforeEndEvent(isLost), "waitBeforeEndEvent");
}

// Judges the round by MainMapEvent's type. The tournaments take the caller's verdict, while the
// hunt also consults the board.
engine::Routine MapEventManager::waitBeforeEndEvent(bool isLost) {
  everythingDatabase* db = central();
  if (PlayerControllerv4* me = db ? db->getPlayer() : nullptr) me->turnOffAllSequence();
  bool win = false;
  switch (MainMapEvent.gameEventType) {
    case PlayerEvent::teamFightTournament:
      co_await engine::seconds(kTournamentEndWait);
      if (canvasManager* ui = theCanvas()) ui->endKillEvent();
      if (NpcManager* manager = NpcManager::current()) manager->stopRoutine(manager->teamFightCo);
      win = !isLost;
      break;
    case PlayerEvent::pvpFightTournament:
      co_await engine::seconds(kTournamentEndWait);
      if (canvasManager* ui = theCanvas()) ui->endKillEvent();
      win = !isLost;
      break;
    case PlayerEvent::hunt:
      co_await engine::seconds(kHuntEndWait);
      if (canvasManager* ui = theCanvas()) ui->endKillEvent();
      // A stable sort keeps equal scores in their board order. The player's row was added first,
      // so with 30 points against a rival's 30 the player still leads and wins.
      std::stable_sort(dbTable.begin(), dbTable.end(), [](const DashBoardRow& a, const DashBoardRow& b) { return a.point > b.point; });
      // The player leads the board, and did not give up (a lone hunter who
      // gave up leads it with -1).
      win = !isLost && !dbTable.empty() && dbTable.front().competitor && dbTable.front().competitor->index == 0 &&
            dbTable.front().point >= 0;
      break;
    default: break;
  }
  // Cleared before the result is handed on, so a later event on this manager can be ended again.
  ending_ = false;
  // The database is fetched anew, since the pointer from the start is older than the pause.
  if (everythingDatabase* now = central()) now->endRound(win);
}

// ---- the NPCs' tasks ------------------------------------------------------------------

void MapEventManager::resetAllStaticNpcTask() {
  try {
    const everythingDatabase* db = central();
    if (db && db->isInEventMAP()) return;
    // A deal asked for while one runs replaces it.
    stopRoutine(resetNPCTASK);
    // The handle is kept so that the next call can stop this deal; the routine empties it on each
    // of its ways out.
    resetNPCTASK = startRoutine(resetAllNpcTask(), "resetAllNpcTask");
  } catch (const std::exception& e) {
    if (const everythingDatabase* db = central())
      db->ReportError(e, "resetAllStaticNpcTask Failed");
    else
      engine::Log::error(std::string("resetAllStaticNpcTask Failed: ") + e.what());
  }
}

// Works in two stages with a frame between them: first the fixed NPCs lose their added tasks, then
// new ones are dealt. A failure in the first stage ends the routine, so nothing is dealt on top of
// a half-finished clearing.
engine::Routine MapEventManager::resetAllNpcTask() {
  co_await engine::nextFrame();
  try {
    NpcManager* manager = NpcManager::current();
    bool gone = false;
    if (manager)
      for (const auto& handle : manager->allInMapNpc) {
        auto* npc = dynamic_cast<NpcControllerv4*>(handle.get());
        if (!handle.get()) {
          // Only noted here and removed after the loop, because changing the list would upset the
          // iteration over it.
          gone = true;
          continue;
        }
        // Characters of another class and NPCs that are not fixed keep what they have.
        if (!npc || !npc->isStatic) continue;
        if (NpcInteraction* talk = npc->GetInteraction()) talk->clearAddition();
      }
    if (gone && manager) manager->removeMapNpcNull();
  } catch (const std::exception& e) {
    if (const everythingDatabase* db = central()) db->ReportError(e, "resetAllStaticNpcTask Failed");
    resetNPCTASK = {};
    co_return;
  }
  co_await engine::nextFrame();
  everythingDatabase* db = central();
  if (!db) {
    resetNPCTASK = {};
    co_return;
  }
  try {
    db->distributingMainTask();
    const PlayerControllerv4* me = db->getPlayer();
    const auto stats = me ? me->getAttachedStats() : nullptr;
    // Without a player or stats, the tasks are filtered as for level 0.
    const int lv = stats ? stats->lv : 0;
    for (const TaskForNpcInMap& slots : npcInMapTask)
      for (const subTaskInMap& sub : slots.subTasks)
        if (sub.distributable(lv)) db->distributeATask(sub.getTask(), slots.index, false, nullptr);
    // This last deal is made only while currentGameEvent is 0; it passes the saved current event
    // instead of a task.
    if (db->currentGameEvent == 0)
      if (SaveLoadSystem* saves = db->saveLoad.get()) db->distributeATask(nullptr, 0, true, &saves->loadCurrentEvent());
  } catch (const std::exception& e) {
    // Tasks dealt before the exception stay dealt, and the rest of this round is skipped.
    db->ReportError(e, "resetAllStaticNpcTask Failed");
  }
  resetNPCTASK = {};
}

// ---- the lights ------------------------------------------------------------------------

void MapEventManager::changeWeather(int w) {
  // Both lights go off before anything else is decided, so a weather without a case, or lighting
  // turned off, leaves both dark. Going from sun to rain puts out the day light and then lights
  // the night one.
  for (const auto* light : {&day, &night})
    if (engine::GameObject* o = light->get()) o->setActive(false);
  const everythingDatabase* db = central();
  if (!db || !db->lightOn) return;
  if (w == static_cast<int>(weatherState::sun)) {
    if (engine::GameObject* o = day.get()) o->setActive(true);
  } else if (w == static_cast<int>(weatherState::rain) || w == static_cast<int>(weatherState::night)) {
    if (engine::GameObject* o = night.get()) o->setActive(true);
  }
}
