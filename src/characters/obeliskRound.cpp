// A rune-stone's round: its start and end, the wave's kinds and templates,
// the spawning, the firing box, the camera's visit and the result.

#include <algorithm>
#include <cmath>
#include <utility>

#include "characters/EnemyControllerv3.h"
#include "characters/EnemyDatabase.h"
#include "characters/EnemyTemplate.h"
#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "characters/obeliskController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "game/everythingDatabase.h"
#include "model/ItemDatabase.h"
#include "npc/NpcManager.h"
#include "skills/atk.h"
#include "toolbox/StaticToolConstants.h"
#include "toolbox/StaticToolHelpers.h"
#include "ui/canvasManager.h"
#include "world/CameraOnload.h"
#include "world/DialogManagerv2.h"
#include "world/MapManager.h"
#include "world/Spawner.h"
#include "world/reward.h"
#include "world/taskv2.h"

namespace {

// The wave's whole time: from kWaveMin seconds for one attacker up to
// kWaveMax for a great many; the first attacker is sent after the first pace.
constexpr float kWaveMin = 10.0f;
constexpr float kWaveMax = 300.0f;
constexpr float kWaveGrowth = 0.2f;
constexpr float kWaveOffset = 1.0f;
// The pace of one attacker: a share of the interval, held between these.
constexpr float kPaceLow = 0.8f;
constexpr float kPaceHigh = 1.1f;
// These bounds apply after the random draw and so decide the real tempo: the pauses of 35
// attackers add up to between 12.25 and 35 seconds, whatever the interval says.
constexpr float kPaceMin = 0.35f;
constexpr float kPaceMax = 1.0f;
// A boss turns up in the wave this often in a hundred.
constexpr int kBossChance = 5;
// Attackers come at this share of the round's level (a random boss at the low end).
constexpr float kShareLow = 0.6f;
// For a round of level 11 the shares give 6.6 to 8.8, so attackers of level 7 to 9.
constexpr float kShareHigh = 0.8f;
// Flyers appear this far above the spawn point (upper end excluded).
constexpr int kFlyLow = 6;
constexpr int kFlyHigh = 15;
// The drop level follows this share of the round's level, up to kDropCap.
constexpr float kDropShare = 0.8f;
constexpr int kDropCap = 80;
// The lost round: the blocker stands this long, then the talk comes after
// kLostTalk more, and the fallen attackers are cleared kLostClear later.
constexpr float kLostBlock = 2.0f;
constexpr float kLostTalk = 1.0f;
constexpr float kLostClear = 10.0f;
// The camera visit: the stone shows after kPreviewDelay and stays kPreviewHold.
constexpr float kPreviewDelay = 2.0f;
constexpr float kPreviewHold = 1.0f;

// Each of these lookups gives null when the central database is absent, so callers test the result
// before using it. They are asked afresh instead of being kept across a wait.
everythingDatabase* db() { return everythingDatabase::i; }
PlayerControllerv4* thePlayer() { return db() ? db()->getPlayer() : nullptr; }
Spawner* theSpawner() { return db() ? db()->spw.get() : nullptr; }
canvasManager* theCanvas() { return db() ? db()->canvas.get() : nullptr; }
CameraOnload* theCamera() { return db() ? db()->camOnLoad.get() : nullptr; }
MapManager* theMaps() { return db() ? db()->map.get() : nullptr; }

bool walksOrFlies(const enemyData& kind) { return kind.eType == enemyType::walk || kind.eType == enemyType::fly; }

// Swaps each place, from the last down, with a random one at or before it. The upper bound of
// range is excluded, so k + 1 lets an entry stay where it is. The size becomes an int before 1 is
// taken off, so an empty list starts at -1 and skips the loop.
template <class T>
void shuffle(std::vector<T>& list) {
  for (int k = static_cast<int>(list.size()) - 1; k > 0; --k)
    std::swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(engine::Random::shared().range(0, k + 1))]);
}

engine::GameObject* sampleParent() {
  engine::Scene* scene = engine::Scene::current();
  return scene ? scene->find(obeliskController::kSampleParent) : nullptr;
}

}  // namespace

// ---- the wave's kinds -----------------------------------------------------------------

std::vector<enemyData> obeliskController::drawCandidates(const std::vector<enemyData>& table) {
  // These point into the table passed in and are used only until the copies are made below.
  std::vector<const enemyData*> ordinary;
  std::vector<const enemyData*> bosses;
  for (const enemyData& kind : table) {
    if (!kind.inUse || !walksOrFlies(kind)) continue;
    (kind.isBoss ? bosses : ordinary).push_back(&kind);
  }
  // Shuffling before the cut makes the picked kinds a random choice, not the first of the table.
  // Ordinary kinds are copied before bosses, and chooseKind depends on that order: 20 usable
  // ordinary kinds and 5 bosses give 15 candidates, with the bosses at 12 to 14.
  shuffle(ordinary);
  shuffle(bosses);
  std::vector<enemyData> out;
  for (size_t k = 0; k < ordinary.size() && k < static_cast<size_t>(kOrdinaryKinds); ++k)
    out.emplace_back(*ordinary[k], true);
  for (size_t k = 0; k < bosses.size() && k < static_cast<size_t>(kBossKinds); ++k) out.emplace_back(*bosses[k], true);
  return out;
}

obeliskController::spawnChoice obeliskController::chooseKind(int kinds, int bosses, int left) {
  spawnChoice choice;
  // With nothing to choose from the index stays 0, which sendAttacker rejects for an empty list.
  if (kinds < 1) return choice;
  // The last attacker takes the last place, which is a boss whenever the candidates hold one. It
  // is booked as a boss in either case.
  if (left == 1) {
    choice.index = kinds - 1;
    choice.bookedBoss = true;
    return choice;
  }
  // The bosses are the last three places (fewer kinds: the rule reaches into the ordinary ones).
  const int ordinary = std::max(kinds - kBossKinds, 1);
  // The draw gives 0 to 99, so five of the hundred values pass.
  if (engine::Random::shared().range(0, 100) < kBossChance) {
    // With 15 kinds and 3 bosses this gives 12 + 0..2, the boss places. The clamp serves short
    // lists: 2 kinds with 1 boss give 2 - 3 + 0 = -1, which becomes 0.
    choice.index = std::clamp(kinds - kBossKinds + engine::Random::shared().range(0, std::max(bosses, 1)), 0, kinds - 1);
    choice.randomBoss = true;
    return choice;
  }
  // With 15 kinds this draws from 0 to 11, the ordinary places.
  choice.index = std::min(engine::Random::shared().range(0, ordinary), kinds - 1);
  return choice;
}

// ---- the start and the end --------------------------------------------------------------

void obeliskController::startObelisk() {
  // Accepting the offer again during a round must not restart it: previousSeekType would be
  // overwritten with the 0 set below, and the player's own search type would be lost.
  if (active) return;
  PlayerControllerv4* player = thePlayer();
  if (player) {
    previousSeekType = player->getSeekType();
    player->setSeekType(0);
  }
  // The amount comes first because the prize is worked out from the enemyCount and lv it sets.
  // Both must be done before the spawner starts lowering enemyCount.
  calculateAmount();
  calculateReward();
  if (skill) {
    skill->setOwner(*this);
    skill->setObelisk(*this);
  }
  drawOrder_ = kFirstDrawOrder;
  // The stone is stood up before it is switched on, which refills its health and shows the bar.
  setIsDied(false);
  setObeliskActive(true);
  changeState(controlState::idle);
  engine::Log::info("The rune-stone's round " + std::to_string(round + 1) + " starts: " + std::to_string(enemyCount) +
                    " attackers of level " + std::to_string(lv));
  rangeRoutine_ = startRoutine(rangeCheck(), "rangeCheck");
  spawner = startRoutine(spawnRoutine(), "spawner");
  obeliskStarted.raise();
}

// blocking_ records that this stone raised the blocker, so playerdied can lower it if the routine
// meant to do so is stopped.
void obeliskController::block(bool on) {
  blocking_ = on;
  if (canvasManager* ui = theCanvas()) ui->setUIBOOL(on);
}

// Goes through the remembered handles first, then through whatever else stands under the sample
// parent. An object already gone is skipped, as its handle gives null.
void obeliskController::dropTemplates() {
  for (engine::Handle<engine::GameObject>& t : templates_)
    if (engine::GameObject* o = t.get()) engine::GameObject::destroy(o);
  templates_.clear();
  if (engine::GameObject* parent = sampleParent())
    for (int k = 0; k < parent->childCount(); ++k) engine::GameObject::destroy(parent->child(k));
}

void obeliskController::endObelisk() {
  dropTemplates();
  candidates_.clear();
  setObeliskActive(false);
  setIsDied(false);
  // Switching the stone off does not restore health, so it is refilled here and the bar is redrawn
  // afterwards.
  if (StatsObject* s = getStats()) s->resethpmp();
  updateEnergyBar();
  // Timers and flags left over from this round would otherwise start the next one with a running
  // cooldown, a pending attack or a pending hit.
  atkCoolDown.reset();
  hitTimer_.reset();
  atkPressed = false;
  isHit = false;
  enemyInRange = false;
  changeState(controlState::idle);
  // Gives back the search type that startObelisk saved before setting it to 0.
  if (PlayerControllerv4* player = thePlayer()) player->setSeekType(previousSeekType);
  if (MapManager* maps = theMaps()) maps->setFormation(false);
  if (NpcManager* npcs = NpcManager::current()) npcs->setOffObelisk();
  if (Spawner* spawn = theSpawner()) spawn->resetEnemyList();
}

void obeliskController::stopRound() {
  stopRoutine(spawner);
  stopRoutine(rangeRoutine_);
  stopRoutine(resultRoutine_);
  stopRoutine(cameraRoutine_);
  stopRoutine(attackRoutine_);
}

void obeliskController::playerdied() {
  // This also stops cameraTransit and lostRound, which may be waiting with the blocker up; neither
  // can lower it any more, so that is done below. It happens even when no round is active.
  stopAllRoutines();
  spawner = {};
  if (!active) return;
  // The round is broken off: it ends as lost, without a talk.
  if (blocking_) block(false);
  // Only children with an enemy controller are destroyed; anything else under this parent stays.
  if (engine::GameObject* parent = enemyParent.get())
    for (int k = 0; k < parent->childCount(); ++k)
      if (engine::GameObject* a = parent->child(k); a->get<EnemyControllerv3>()) engine::GameObject::destroy(a);
  enemyCount = 0;
  endObelisk();
}

// Counts the children of the enemy parent, leaving out those already being destroyed, so a removed
// attacker does not hold up the result. Without a parent the count is 0.
int obeliskController::attackersLeft() const {
  const engine::GameObject* parent = enemyParent.get();
  if (!parent) return 0;
  int n = 0;
  for (int k = 0; k < parent->childCount(); ++k)
    if (const engine::GameObject* a = parent->child(k); !a->isDestroying()) ++n;
  return n;
}

int obeliskController::templateCount() const {
  int n = 0;
  for (const auto& t : templates_)
    if (const engine::GameObject* o = t.get(); o && !o->isDestroying()) ++n;
  return n;
}

// ---- templates and attackers ---------------------------------------------------------------

bool obeliskController::buildTemplates() {
  // The templates need a parent in the scene. Without one the caller ends the round instead of
  // sending anything.
  engine::GameObject* parent = sampleParent();
  if (!parent) {
    engine::Log::error(std::string("This map has no \"") + kSampleParent + "\": the rune-stone sends no attackers");
    return false;
  }
  templates_.clear();
  for (size_t k = 0; k < candidates_.size(); ++k) {
    const enemyData& kind = candidates_[k];
    engine::GameObject* made = engine::GameObject::create(kind.enemyName, parent);
    made->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
    EnemyControllerv3* sample = enemyTemplate::build(*made, kind, kind.eType == enemyType::fly ? flyPre : walkPre);
    sample->setUpObeliskSampleEnmey(kind);
    // The place in candidates_ is also the place in the spawner's enemyDataL, which is a copy of
    // that list, so one index serves both.
    sample->mapIndex = static_cast<int>(k);
    templates_.emplace_back(made);
  }
  return true;
}

EnemyControllerv3* obeliskController::sendAttacker(int index, bool bookedBoss, float share) {
  engine::GameObject* parent = enemyParent.get();
  // A missing parent or an index outside the candidates sends nothing and returns null.
  if (!parent || index < 0 || index >= static_cast<int>(candidates_.size())) return nullptr;
  // Taken by reference, so the level is written into the candidate itself and holds until the next
  // attacker of that kind. The spawner's copy gets the same level, if its list is long enough.
  enemyData& kind = candidates_[static_cast<size_t>(index)];
  kind.lv = attackerLevel(share, lv);
  if (Spawner* spawn = theSpawner())
    if (index < static_cast<int>(spawn->enemyDataL.size())) spawn->enemyDataL[static_cast<size_t>(index)].lv = kind.lv;
  // A copy of the kind's template: built afresh from the same kind and class.
  engine::GameObject* made = engine::GameObject::create(kind.enemyName, parent);
  made->transform().setPosition(spawnPosition);
  EnemyControllerv3* attacker = enemyTemplate::build(*made, kind, kind.eType == enemyType::fly ? flyPre : walkPre);
  attacker->setUpObeliskSampleEnmey(kind);
  attacker->mapIndex = index;
  if (kind.eType == enemyType::fly) {
    made->transform().setPosition(
        spawnPosition + engine::Vec3{0.0f, static_cast<float>(engine::Random::shared().range(kFlyLow, kFlyHigh)), 0.0f});
  } else {
    // The root is moved against the feet's local offset so that the feet land on the spawn point:
    // feet at -1 in y put an unscaled root 1 above it. Without a child the root itself stands
    // there.
    const engine::GameObject* foot = made->childCount() > 0 ? made->child(0) : nullptr;
    const engine::Vec3 offset = foot ? foot->transform().localPosition() : engine::Vec3{};
    made->transform().setPosition(spawnPosition - offset);
  }
  // The list follows the booking, not the kind: a boss that turns up at random goes into enemyL,
  // and only the closing attacker goes into bossL.
  if (Spawner* spawn = theSpawner()) (bookedBoss ? spawn->bossL : spawn->enemyL).emplace_back(made);
  // The order is raised after use, so the first attacker is drawn at 15 and the second at 16.
  attacker->setObeliskEnemy(kind, *this, drawOrder_++);
  return attacker;
}

// ---- routines -----------------------------------------------------------------------------

engine::Routine obeliskController::rangeCheck() {
  const std::uint32_t mask = engine::LayerMask::getMask({"Enemy"});
  while (true) {
    // The box is centred on the stone, so it covers 15 to the left and, with the sweep, 15 + 15 =
    // 30 to the right. The loop has no end of its own; whoever ends the round by winning, losing
    // or the player's death stops it.
    const engine::Vec2 at = transform().position().xy();
    enemyInRange = static_cast<bool>(
        engine::Physics2D::boxCast(at, {kRangeWidth, kRangeHeight}, 0.0f, {1.0f, 0.0f}, kRangeSweep, mask));
    co_await engine::seconds(1.0f);
  }
}

engine::Routine obeliskController::spawnRoutine() {
  if (NpcManager* npcs = NpcManager::current()) npcs->setInObelisk();
  if (MapManager* maps = theMaps()) maps->setFormation(true);
  // The drop level is rounded up before it is capped: level 11 gives 8.8 and so 9, level 121 gives
  // 97 and is held at 80.
  if (everythingDatabase* central = db())
    if (ItemDatabase* items = central->itemDatabase.get())
      items->resetMapItemDrop(0, std::clamp(static_cast<int>(std::ceil(static_cast<float>(lv) * kDropShare)), 0, kDropCap));
  const EnemyDatabase* table = EnemyDatabase::current();
  candidates_ = table ? drawCandidates(table->getDatabase()) : std::vector<enemyData>{};
  // Counted from the draw, since the table may hold fewer usable bosses than the wave asks for.
  const int bosses = static_cast<int>(std::count_if(candidates_.begin(), candidates_.end(), [](const enemyData& k) { return k.isBoss; }));
  if (Spawner* spawn = theSpawner()) {
    spawn->enemyDataL = candidates_;
    spawn->enemyL.clear();
    spawn->bossL.clear();
  }
  // A lost round switches this parent off for a while; attackers sent under it would be inactive
  // too.
  if (engine::GameObject* parent = enemyParent.get()) parent->setActive(true);
  // Templates are built last, only once there are kinds and a place for the attackers.
  const bool ready = !candidates_.empty() && enemyParent.get() && buildTemplates();
  if (!ready) {
    engine::Log::error("The rune-stone finds no attackers to send (no kinds of the enemy table, no \"ENEMY\" or no \"" +
                       std::string(kSampleParent) + "\"); the round ends");
    // The routine leaves before resultCheck is started, so a round without attackers is not taken
    // for a win.
    enemyCount = 0;
    endObelisk();
    co_return;
  }
  cameraRoutine_ = startRoutine(cameraTransit(), "cameraTransit");
  resultRoutine_ = startRoutine(resultCheck(), "resultCheck");
  // Worked out once from the full count, before the loop lowers enemyCount, so the pace does not
  // drift during the wave.
  interval_ = StaticTool::CalculateInterval(static_cast<float>(enemyCount), kWaveMin, kWaveMax, kWaveGrowth, kWaveOffset).y;

  while (enemyCount > 0) {
    // While too many attackers stand, the loop waits frame by frame without lowering enemyCount,
    // so the rest are delayed and not lost.
    if (attackersLeft() > kMaxAttackers) {
      co_await engine::nextFrame();
      continue;
    }
    const float pace = engine::Random::shared().range(kPaceLow * interval_, kPaceHigh * interval_);
    co_await engine::seconds(std::clamp(pace, kPaceMin, kPaceMax));
    // enemyCount still includes the attacker about to be sent, so a value of 1 marks the last one.
    const spawnChoice choice = chooseKind(static_cast<int>(candidates_.size()), bosses, enemyCount);
    const float share = choice.randomBoss ? kShareLow : engine::Random::shared().range(kShareLow, kShareHigh);
    sendAttacker(choice.index, choice.bookedBoss, share);
    // Lowered even when nothing could be sent, so the loop always comes to its end. There is no
    // wait between sending and counting, so resultCheck cannot see a count of 0 before the last
    // attacker stands.
    enemyCount -= 1;
  }
}

// Runs beside the spawning, which does not wait for it. The blocker stays up from the start until
// the visit is over; without a camera or a preview object only the two fixed waits remain.
engine::Routine obeliskController::cameraTransit() {
  block(true);
  co_await engine::seconds(kPreviewDelay);
  CameraOnload* cam = theCamera();
  if (cam && cameraPreview.get()) {
    cam->setFollowTarget(cameraPreview.get());
    co_await cam->checkCamDoneTransit();
  }
  co_await engine::seconds(kPreviewHold);
  block(false);
  // Looked up again, because the camera may have changed or gone during the waits.
  if (CameraOnload* again = theCamera()) again->resetCamToPlayer();
}

void obeliskController::startTalk(const std::shared_ptr<taskv2>& talk) {
  DialogManagerv2* dialog = DialogManagerv2::ins;
  PlayerControllerv4* player = thePlayer();
  if (!talk || !dialog || !player) return;
  // The dialog gets a copy, so the stone's own talk can be played again after another loss.
  dialog->DialogInitialize(talk->copy(), this, player, dialogBox.get());
}

engine::Routine obeliskController::resultCheck() {
  while (true) {
    // The fall is tested before the win, so a stone that falls in the same frame as the last
    // attacker loses the round.
    if (isDied) {
      startRoutine(lostRound(), "lostRound");
      co_return;
    }
    // Both conditions are needed: between two attackers the field can be empty while more are
    // still to come.
    if (enemyCount <= 0 && attackersLeft() == 0) {
      // A check still running would set enemyInRange again after endObelisk has cleared it.
      stopRoutine(rangeRoutine_);
      if (win) {
        // The prize worked out at the start goes with the talk copy that the player is shown.
        std::shared_ptr<taskv2> talk = win->copy();
        if (DialogManagerv2* dialog = DialogManagerv2::ins; dialog && thePlayer())
          dialog->DialogInitialize(talk, this, thePlayer(), dialogBox.get());
      }
      endObelisk();
      // The next round's number is read from the player's stats after the finished one is closed.
      // This happens even without a win talk.
      if (PlayerControllerv4* player = thePlayer()) {
        if (player->stats) round = player->stats->nextObeliskRound();
        player->checkObeliskMissison();
      }
      updateName();
      co_return;
    }
    co_await engine::nextFrame();
  }
}

// Plays the loss in steps: 2 seconds with the blocker up, attackers hidden, 1 second more, then
// the end and the talk, and the clearing 10 seconds later. The round stays active through the
// first 3 seconds, so startObelisk refuses a new one until then.
engine::Routine obeliskController::lostRound() {
  // No attacker may join while the loss plays out, and the range check has no further use.
  stopRoutine(spawner);
  stopRoutine(rangeRoutine_);
  block(true);
  co_await engine::seconds(kLostBlock);
  block(false);
  engine::GameObject* parent = enemyParent.get();
  // The attackers are only switched off here; they are destroyed at the end of this routine.
  if (parent) {
    for (int k = 0; k < parent->childCount(); ++k) parent->child(k)->setActive(false);
    parent->setActive(false);
  }
  co_await engine::seconds(kLostTalk);
  // The round is closed before the talk opens, so the stone is already idle and standing and the
  // player's search type is back when the talk begins.
  enemyCount = 0;
  endObelisk();
  startTalk(lost);
  co_await engine::seconds(kLostClear);
  // The handle is asked again because the parent may have gone during the wait. It is switched
  // back on once its children are marked for destruction.
  if (engine::GameObject* still = enemyParent.get()) {
    for (int k = 0; k < still->childCount(); ++k) engine::GameObject::destroy(still->child(k));
    still->setActive(true);
  }
}
