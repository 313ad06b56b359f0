// The director's timed decisions: who goes farming, who meets whom (another
// NPC at a meeting point, or the player for a talk), and the gathering while
// the player defends a rune-stone.
#include <algorithm>
#include <string>
#include <vector>

#include "actors/CharacterControllerv1.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/everythingDatabase.h"
#include "model/CharacterStats.h"
#include "npc/NpcControllerv4.h"
#include "npc/NpcManager.h"
#include "npc/Team.h"
#include "toolbox/Timer.h"
#include "ui/canvasManager.h"
#include "world/DialogManagerv2.h"
#include "world/PlayerEvent.h"
#include "world/Spawner.h"
#include "world/taskv2.h"

namespace {

// The schedules: first call, then the period, in seconds.
constexpr float kNormalFirst = 2.0f;
constexpr float kNormalCityEvery = 40.0f;
constexpr float kNormalWildEvery = 20.0f;
constexpr float kFarmFirst = 5.0f;
constexpr float kFarmEvery = 10.0f;
constexpr float kHuntFirst = 1.0f;
constexpr float kHuntEvery = 3.0f;
// A free NPC farms when its draw of 0 to 99 is above this.
constexpr int kFarmDraw = 40;
// A team farms on its own below this draw of 0 to 99, else on a boss.
constexpr int kTeamOwnFarm = 80;
// An NPC more levels than this above the player never seeks it out.
constexpr int kPlayerLevelGap = 10;
// The two walk to points this far on either side of the meeting point.
constexpr float kMeetSpread = 0.3f;
// The meet-up routine waits 10 × a fraction between pairs, held to these.
constexpr float kPairWaitScale = 10.0f;
constexpr float kPairWaitMin = 0.1f;
constexpr float kPairWaitMax = 10.0f;
constexpr float kPausedLook = 1.0f;

std::vector<CharacterControllerv1*> present(const std::vector<engine::Handle<CharacterControllerv1>>& list) {
  std::vector<CharacterControllerv1*> out;
  out.reserve(list.size());
  for (const auto& h : list)
    if (CharacterControllerv1* c = h.get()) out.push_back(c);
  return out;
}

bool activeInScene(const CharacterControllerv1* c) { return c && c->gameObject().activeInHierarchy(); }

// A character let go by a meet-up that never began: free again unless it
// has taken on other work meanwhile.
void release(CharacterControllerv1* c) {
  if (!c) return;
  c->setPairIndex(-1);
  if (auto* npc = dynamic_cast<NpcControllerv4*>(c); npc && npc->currentJob != NpcJobType::none) return;
  c->setAvailable(true);
}

}  // namespace

// ---- Starting and stopping ------------------------------------------------------

void NpcManager::StartAssigningNPC() {
  if (inObelisk || (teamFightRuns_ && teamFightCo.running())) return;
  const everythingDatabase* central = everythingDatabase::i;
  if (const canvasManager* ui = central ? central->canvas.get() : nullptr; ui && ui->getUIOn()) return;
  if (DialogManagerv2::ins && DialogManagerv2::ins->isOnDialog) return;
  // Started twice (a panel and a talk closing together) the decisions still
  // run once on their schedule.
  cancelDecisions();
  scheduleDecisions();
  isAssigning = true;
}

void NpcManager::stopAssigningNPC() {
  cancelDecisions();
  isAssigning = false;
}

void NpcManager::scheduleDecisions() {
  const everythingDatabase* central = everythingDatabase::i;
  const bool inCity = central && central->isInCity;
  if (!central || !central->isInEventMAP()) {
    invokeRepeating(kNormalBrain, kNormalFirst, inCity ? kNormalCityEvery : kNormalWildEvery,
                    [this] { npcNormalBrain(); });
    if (!inCity) invokeRepeating(kFarmBrain, kFarmFirst, kFarmEvery, [this] { npcEnemyKillSubBrain(); });
    return;
  }
  if (central->currentGameEvent == static_cast<std::int32_t>(PlayerEvent::hunt))
    invokeRepeating(kHuntBrain, kHuntFirst, kHuntEvery, [this] { npcEnemyKillBrain(); });
}

void NpcManager::cancelDecisions() {
  cancelInvoke(kNormalBrain);
  cancelInvoke(kFarmBrain);
  cancelInvoke(kHuntBrain);
}

int NpcManager::drawWhole(int low, int high) { return engine::Random::shared().rangeInclusive(low, high); }

float NpcManager::drawRatio(float low, float high) { return engine::Random::shared().range(low, high); }

CharacterStats* NpcManager::playerRecord() const {
  if (const everythingDatabase* central = everythingDatabase::i)
    if (auto* player = dynamic_cast<CharacterControllerv1*>(central->player.get()))
      if (CharacterStats* stats = player->getAttachedStats()) return stats;
  return getChar(0).get();
}

// ---- Farming ------------------------------------------------------------------------

void NpcManager::npcEnemyKillSubBrain() {
  for (CharacterControllerv1* c : present(availableNpc)) {
    if (c->isPlayer || !c->IsAvailable()) continue;
    if (drawWhole(0, 99) <= kFarmDraw) continue;
    c->setAvailable(false);
    handleFarm(*c);
  }
}

void NpcManager::npcEnemyKillBrain() {
  for (CharacterControllerv1* c : present(availableNpc)) {
    if (c->isPlayer || !c->IsAvailable()) continue;
    c->setAvailable(false);
    handleFarm(*c);
  }
}

void NpcManager::handleFarm(CharacterControllerv1& c) {
  auto* npc = dynamic_cast<NpcControllerv4*>(&c);
  if (!npc) return;
  if (!npc->isInTeam()) {
    npc->setPureFarm(nullptr, false);
    return;
  }
  engine::Transform* target = nullptr;
  bool onBoss = false;
  if (drawWhole(0, 99) >= kTeamOwnFarm) {
    const everythingDatabase* central = everythingDatabase::i;
    const Spawner* spawner = central ? central->spw.get() : nullptr;
    target = spawner ? spawner->getActiveBossTarget() : nullptr;
    onBoss = true;
  }
  if (npc->team->isLeader(npc))
    npc->setPureFarmLeader(target, onBoss);
  else
    npc->setPureFarm(target, onBoss);
}

// ---- Meet-ups -----------------------------------------------------------------------

void NpcManager::npcNormalBrain() {
  std::vector<CharacterControllerv1*> candidates;
  for (CharacterControllerv1* c : present(availableNpc))
    if (!c->isPlayer && c->IsAvailable() && c->IsValidTarget(&c->transform())) candidates.push_back(c);
  const size_t picks = candidates.size() / 2;
  if (picks == 0) return;
  // The first `picks` places of a partial shuffle: drawn without repeats.
  for (size_t n = 0; n < picks; ++n) {
    const int from = drawWhole(static_cast<int>(n), static_cast<int>(candidates.size()) - 1);
    std::swap(candidates[n], candidates[static_cast<size_t>(from)]);
    candidates[n]->setAvailable(false);
  }
  const std::vector<engine::Handle<CharacterControllerv1>> chosen(candidates.begin(),
                                                                   candidates.begin() + static_cast<long>(picks));
  for (const auto& pick : chosen)
    if (CharacterControllerv1* c = pick.get(); c && !assignForMeetUpTask(*c)) c->setAvailable(true);
}

bool NpcManager::assignForMeetUpTask(CharacterControllerv1& npc) {
  const CharacterStats* own = npc.getAttachedStats();
  const CharacterStats* player = playerRecord();
  const bool playerMay = own && player && own->lv <= player->lv + kPlayerLevelGap && !playerAskTimer &&
                         interactRatio != 0.0f;
  // The player stands twice in the list, so it is drawn twice as often.
  std::vector<CharacterControllerv1*> partners;
  for (CharacterControllerv1* c : present(availableNpc))
    if (c != &npc && c->IsAvailable() && (playerMay || !c->isPlayer)) partners.push_back(c);
  if (partners.empty()) return false;
  CharacterControllerv1* partner = partners[static_cast<size_t>(drawWhole(0, static_cast<int>(partners.size()) - 1))];
  partner->setAvailable(false);
  addPairIndex(npc, *partner);
  return true;
}

void NpcManager::addPairIndex(CharacterControllerv1& a, CharacterControllerv1& b) {
  a.setPairIndex(pairIndex);
  b.setPairIndex(pairIndex);
  const bool waiting = std::any_of(busyPairs.begin(), busyPairs.end(), [](const busyPair& p) { return !p.assigned; });
  busyPairs.push_back(busyPair{false, &a, &b, pairIndex});
  // Pairs waiting their turn mean the routine runs; it starts afresh only
  // when it has none (or was stopped along with the manager's routines).
  if (!waiting || !handlePair.running()) {
    handlePair.stop();
    handlePair = startRoutine(IHandlePair(), "IHandlePair");
  }
  ++pairIndex;
}

engine::Routine NpcManager::IHandlePair() {
  while (true) {
    co_await engine::seconds(std::clamp(kPairWaitScale * drawRatio(0.0f, 1.0f), kPairWaitMin, kPairWaitMax));
    while (!isAssigning) co_await engine::seconds(kPausedLook);
    const auto next = std::find_if(busyPairs.begin(), busyPairs.end(), [](const busyPair& p) { return !p.assigned; });
    if (next == busyPairs.end()) co_return;
    handleMeetUp(*next);
  }
}

void NpcManager::handleMeetUp(busyPair& pair) {
  pair.assigned = true;
  // The pair may leave the list below: work from copies.
  CharacterControllerv1* a = pair.a.get();
  CharacterControllerv1* b = pair.b.get();
  const int index = pair.pairIndex;
  if (!activeInScene(a) || !activeInScene(b)) {
    release(a);
    release(b);
    endMeetUp(index);
    return;
  }
  auto* asker = dynamic_cast<NpcControllerv4*>(a);
  if (auto* mate = dynamic_cast<NpcControllerv4*>(b)) {
    const engine::Vec3 p = getSafePoint();
    if (asker) asker->setMeetUp({p.x + kMeetSpread, p.y, p.z}, &b->transform(), true);
    mate->setMeetUp({p.x - kMeetSpread, p.y, p.z}, &a->transform(), false);
    return;
  }
  everythingDatabase* central = everythingDatabase::i;
  std::shared_ptr<TaskNpcStart> talk = central && asker ? central->getNpcStartTaskv2(*a, *b) : nullptr;
  if (!talk) {
    release(a);
    release(b);
    endMeetUp(index);
    return;
  }
  playerAskTimer = std::make_unique<Timer>([this] { playerAskTimer.reset(); }, playerInteractTimer);
  asker->meetWithPlayer(talk, *b);
}

busyPair* NpcManager::pairOf(int index) {
  const auto found =
      std::find_if(busyPairs.begin(), busyPairs.end(), [index](const busyPair& p) { return p.pairIndex == index; });
  return found == busyPairs.end() ? nullptr : &*found;
}

void NpcManager::endMeetUp(const busyPair& pair) { endMeetUp(pair.pairIndex); }

void NpcManager::endMeetUp(int index) {
  const auto found =
      std::find_if(busyPairs.begin(), busyPairs.end(), [index](const busyPair& p) { return p.pairIndex == index; });
  if (found == busyPairs.end()) return;
  const busyPair gone = *found;
  busyPairs.erase(found);
  for (const auto& side : {gone.a, gone.b})
    if (CharacterControllerv1* c = side.get(); c && c->pairIndex == index) c->setPairIndex(-1);
}

void NpcManager::assignedNpcGotInterupted(CharacterControllerv1& character, int index) {
  const busyPair* pair = pairOf(index);
  if (!pair) return;
  CharacterControllerv1* a = pair->a.get();
  CharacterControllerv1* b = pair->b.get();
  const bool byAsker = a == &character;
  if (a) a->meetupCancelConfirm(!byAsker);
  if (b) b->meetupCancelConfirm(byAsker);
  // The player has no meet-up of its own to end: it is simply free again.
  if (b && b->isPlayer) b->setAvailable(true);
  endMeetUp(index);
}

void NpcManager::emptyBusyPairs() {
  const std::vector<busyPair> dropped = std::move(busyPairs);
  busyPairs.clear();
  for (const busyPair& p : dropped)
    if (!p.assigned) {
      release(p.a.get());
      release(p.b.get());
    }
}

// ---- Rune-stone defence ---------------------------------------------------------------

void NpcManager::setInObelisk() {
  inObelisk = true;
  cancelDecisions();
  isAssigning = false;
  engine::Scene* scene = engine::Scene::current();
  const engine::GameObject* gather = scene ? scene->find("gatherPoint") : nullptr;
  if (!gather) engine::Log::warning("This map has no \"gatherPoint\": the NPCs gather at a meeting point");
  const engine::Vec3 at = gather ? gather->transform().position() : getSafePoint();
  for (CharacterControllerv1* c : present(allInMapNpc)) {
    if (c->isStatic || c->isPlayer) continue;
    if (c->team && c->team->containsPlayer()) continue;
    if (!c->IsAvailable()) c->JobInterupted("Obelisk");
    c->setFollowPoint(true, at);
  }
}

void NpcManager::setOffObelisk() {
  inObelisk = false;
  StartAssigningNPC();
}
