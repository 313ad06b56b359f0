// The central object's side of the yearly map events: setting one up,
// taking the player onto its map and back, and ending it; and handing the
// tasks of the map's NPCs out.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "actors/CharacterControllerv1.h"
#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Random.h"
#include "game/SaveLoadSystem.h"
#include "game/everythingDatabase.h"
#include "game/worldRecords.h"
#include "model/CharacterStats.h"
#include "npc/NpcControllerv4.h"
#include "npc/NpcInteraction.h"
#include "npc/NpcManager.h"
#include "panels/GameEventUI.h"
#include "panels/notification.h"
#include "toolbox/StaticToolFormulas.h"
#include "ui/canvasManager.h"
#include "world/MapEventManager.h"
#include "world/MapManager.h"
#include "world/MapObject.h"
#include "world/Port.h"
#include "world/TaskMission.h"
#include "world/taskv2.h"
#include "world/worldTimer.h"

namespace {

constexpr int kAuction = static_cast<int>(PlayerEvent::auction);
// LoadMap's kind for a landing at a spawn point of the map's people.
constexpr int kAtPeopleSpawn = 1;

// The character of the current map with that record index; none when absent.
NpcControllerv4* npcOnMap(int index) {
  NpcManager* manager = NpcManager::current();
  if (!manager) return nullptr;
  for (const auto& handle : manager->allInMapNpc) {
    auto* npc = dynamic_cast<NpcControllerv4*>(handle.get());
    const CharacterStats* stats = npc ? npc->getAttachedStats() : nullptr;
    if (stats && stats->index == index) return npc;
  }
  return nullptr;
}

// A mission goes to its giver as a fresh copy, unless it is an earlier main
// mission (nothing) or one the player holds (the held one, to its reward
// giver once it is completed). The very first main mission of a new life:
// its giver starts the talk by itself a second later.
void dealMission(everythingDatabase& db, const std::shared_ptr<TaskMission>& m) {
  PlayerControllerv4* player = db.getPlayer();
  PlayerStats* stats = player ? player->stats.get() : nullptr;
  if (m->getIsmain() && stats && m->index < stats->currentMainM) return;
  if (stats)
    for (const std::shared_ptr<TaskMission>& held : stats->taskinv)
      if (held && *held == *m) {
        if (held->getIsCompleted())
          if (NpcControllerv4* receiver = npcOnMap(held->taskRewardDistributor)) receiver->AddMission(held);
        return;
      }
  const auto copy = std::static_pointer_cast<TaskMission>(m->copy());
  NpcControllerv4* giver = npcOnMap(copy->taskDistributor);
  if (!giver) return;
  giver->AddMission(copy);
  if (!copy->getIsmain() || copy->index != 0 || !stats || stats->currentMainM != 0) return;
  const engine::Handle<NpcControllerv4> who(giver);
  db.startRoutine(everythingDatabase::waitBeforeDo(
                      [who, copy] {
                        NpcControllerv4* npc = who.get();
                        everythingDatabase* now = everythingDatabase::i;
                        if (!npc || !now || !npc->GetInteraction()) return;
                        npc->GetInteraction()->playerStartDialog(now->getPlayer(), true, copy);
                      },
                      waitType::second, 1.0f),
                  "firstMainMissionTalk");
}

// While an event runs no exit of the map can be used; afterwards every exit
// opens and the map's standing events close again those still locked.
void blockPorts(bool blocked) {
  engine::Scene* scene = engine::Scene::current();
  if (engine::GameObject* ports = scene ? scene->find("PORT") : nullptr)
    for (int n = 0; n < ports->childCount(); ++n)
      if (Port* port = ports->child(n)->get<Port>()) port->isBlock = blocked;
  if (!blocked)
    if (MapEventManager* events = MapEventManager::i) events->checkAllEvent();
}

// The referee's own task of that kind among its extra talk options.
std::shared_ptr<TaskEvent> eventTaskOf(NpcControllerv4& referee, PlayerEvent kind) {
  const NpcInteraction* talk = referee.GetInteraction();
  if (!talk) return nullptr;
  for (const std::shared_ptr<taskv2>& option : talk->additionOption)
    if (auto event = std::dynamic_pointer_cast<TaskEvent>(option); event && event->eventType == kind) return event;
  return nullptr;
}

// A saved event that cannot run again is forgotten: the record no longer
// says the player is in it (everything else saved stays), and the player
// learns why the referee does not go on with it.
void dropSavedEvent(everythingDatabase& db, const std::string& why) {
  engine::Log::error("The saved map event is not restored: " + why + "; it is forgotten");
  if (SaveLoadSystem* saves = db.saveLoad.get()) saves->saveCurrentEvent();
  if (canvasManager* ui = db.canvas.get()) ui->setNote([](notification& note) { note.setInform("eventnotrestored"); });
}

// The event the player was in when the game was saved runs again, at its
// referee on this map: the exits close, the calendar stops, the overlay opens
// and the referee's task takes its stage and rounds back. An auction, a save
// outside an event or a referee elsewhere restores nothing.
void restoreEvent(everythingDatabase& db, const eventData& d) {
  if (!d.inEvent || d.eType == PlayerEvent::auction) return;
  NpcControllerv4* referee = npcOnMap(d.ownerIndex);
  if (!referee) return;
  const std::string kind = std::to_string(static_cast<int>(d.eType));
  std::shared_ptr<TaskEvent> task = eventTaskOf(*referee, d.eType);
  if (!task) {
    dropSavedEvent(db, "its referee " + std::to_string(d.ownerIndex) + " holds no task of the event " + kind);
    return;
  }
  if (const std::optional<std::int32_t> gone = d.missingCharacter()) {
    dropSavedEvent(db, "the event " + kind + " names character " + std::to_string(*gone) +
                           ", who is not in the population");
    return;
  }
  db.currentEventTask = task;
  db.changeGameEvent(static_cast<int>(d.eType));
  db.currentRefereeIndex = d.ownerIndex;
  if (worldTimer* timer = db.WorldTime.get()) timer->stopTimer();
  if (canvasManager* ui = db.canvas.get(); ui && !GameEventUI::i) ui->openNonDependency(canvasManager::kEventOverlay);
  if (!d.loadInto(*task)) {
    // The record was checked above; should the task still refuse it, the
    // game goes on as if the event had never come back.
    db.currentEventTask.reset();
    db.currentRefereeIndex = -1;
    db.changeGameEvent(0);
    if (canvasManager* ui = db.canvas.get()) ui->closeNonDependency(canvasManager::kEventOverlay);
    if (worldTimer* timer = db.WorldTime.get()) timer->continueTimer();
    dropSavedEvent(db, "its task refused the record");
    return;
  }
  engine::Log::info("The map event " + kind + " goes on at its referee " + std::to_string(d.ownerIndex));
}

}  // namespace

void everythingDatabase::changeGameEvent(int e) {
  currentGameEvent = e;
  blockPorts(e != 0);
  // The calendar stands still through an event, whichever came first: the
  // end of the talk that started it or the event itself.
  if (e != 0)
    if (worldTimer* timer = WorldTime.get()) timer->stopTimer();
  if (e == 0) MainMissionProgressMade.raise();
}

bool everythingDatabase::isEventActivatable(int e) const {
  return std::find(doneYearEvent.begin(), doneYearEvent.end(), e) == doneYearEvent.end();
}

void everythingDatabase::SetUpEvent(int referee, std::shared_ptr<TaskEvent> taskEvent, int n) {
  currentEventTask = std::move(taskEvent);
  if (n == kAuction) {
    if (canvasManager* ui = canvas.get()) ui->setUIBOOL(true);
    changeGameEvent(n);
    doneYearEvent.push_back(n);
    if (SaveLoadSystem* saves = saveLoad.get()) saves->saveCurrentEvent();
    return;
  }
  currentRefereeIndex = referee;
  changeGameEvent(n);
  const std::shared_ptr<MapObject> chosen = setUpNextRound(n);
  if (!chosen) {
    engine::Log::error("No map hosts the event " + std::to_string(n) + "; the event ends");
    endEvent(false);
    return;
  }
  if (currentEventTask) startRoutine(currentEventTask->EventStartingUp(chosen), "EventStartingUp");
}

std::shared_ptr<MapObject> everythingDatabase::setUpNextRound(int n) const {
  const MapManager* maps = map.get();
  if (!maps) return nullptr;
  std::vector<std::shared_ptr<MapObject>> hosts;
  for (const auto& m : maps->map)
    if (m && n != 0 && StaticTool::fContains(m->Facilities, n)) hosts.push_back(m);
  if (hosts.empty()) return nullptr;
  return hosts[static_cast<size_t>(engine::Random::shared().rangeInclusive(0, static_cast<int>(hosts.size()) - 1))];
}

void everythingDatabase::EnterEventMap(std::shared_ptr<MapObject> chosenM) {
  if (!chosenM) {
    engine::Log::error("An event map was asked for without a map");
    return;
  }
  if (SaveLoadSystem* saves = saveLoad.get()) saves->SaveGame(false);
  // The load's event switch turns the flag on.
  inEventMap = false;
  if (MapManager* maps = map.get()) maps->LoadMap(std::move(chosenM), -1, kAtPeopleSpawn, {}, true);
}

void everythingDatabase::endRound(bool isWin) {
  const std::shared_ptr<TaskEvent> task = currentEventTask;
  if (task) task->justWon = isWin;
  cleanupEvent();
  if (task) task->handlingEndRound(isWin);
}

void everythingDatabase::cleanupEvent() {
  inEventMap = false;
  if (SaveLoadSystem* saves = saveLoad.get())
    saves->SpawnPlayer(true);
  else
    loadWorld(true);
}

void everythingDatabase::endEvent(bool isAuction) {
  if (currentGameEvent == 0 && !currentEventTask) return;
  engine::Log::info(std::string("The map event ") + std::to_string(currentGameEvent) + " ends" +
                    (isAuction ? " (the auction)" : ""));
  if (!isAuction)
    if (GameEventUI* overlay = GameEventUI::i) overlay->selfDestroy();
  doneYearEvent.push_back(currentGameEvent);
  currentEventTask.reset();
  currentRefereeIndex = -1;
  changeGameEvent(0);
  if (worldTimer* timer = WorldTime.get()) timer->continueTimer();
  if (SaveLoadSystem* saves = saveLoad.get()) saves->saveCurrentEvent();
  if (MapEventManager* events = MapEventManager::i) events->resetAllStaticNpcTask();
  if (canvasManager* ui = canvas.get()) ui->setUIBOOL(false);
}

void everythingDatabase::refereeStart() {
  NpcControllerv4* referee = npcOnMap(currentRefereeIndex);
  if (canvasManager* ui = canvas.get()) ui->setUIBOOL(false);
  if (!referee) {
    engine::Log::error("The referee " + std::to_string(currentRefereeIndex) + " of the running event is not on this map");
    return;
  }
  referee->setResponseTask(currentEventTask, getPlayer());
}

void everythingDatabase::distributeATask(std::shared_ptr<taskv2> t, int npcI, bool isLoadEvent, const eventData* d) {
  if (isLoadEvent) {
    if (d) restoreEvent(*this, *d);
    return;
  }
  if (!t) return;
  if (auto mission = std::dynamic_pointer_cast<TaskMission>(t)) {
    dealMission(*this, mission);
    return;
  }
  const auto* event = dynamic_cast<const TaskEvent*>(t.get());
  // The referee of the running event holds the running task itself; every
  // other NPC gets a fresh copy of the asset.
  if (event && currentEventTask && currentGameEvent == static_cast<int>(event->eventType))
    t = currentEventTask;
  else
    t = t->copy();
  if (auto* held = dynamic_cast<TaskEvent*>(t.get())) held->ownerIndex = npcI;
  if (NpcControllerv4* npc = npcOnMap(npcI)) npc->AddMission(std::move(t));
}
