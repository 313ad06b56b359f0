// Experience and the breakthrough: the mark of a character ready to break
// through, the breakthrough state with its recovery ticks and tribulation,
// and the lightning of the tribulation.

#include <algorithm>
#include <utility>

#include "actors/CharacterControllerv1.h"
#include "engine/core/GameObject.h"
#include "game/everythingDatabase.h"
#include "model/CharacterStats.h"
#include "model/StatsObject.h"
#include "skills/decoration.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolTables.h"
#include "toolbox/auSObject.h"
#include "toolbox/digitType.h"
#include "game/objectPool.h"
#include "world/CameraOnload.h"
#include "world/SKYLAW.h"

namespace {

// Key of the mark in followEffect. checkBreakthroughable searches for it before adding a mark and
// afterSuccessBreakThrough removes by it, so both must use this same name.
constexpr const char* kMarkName = "breakthrough";
// Name of the repeating call. endBreakThrough cancels the ticks by it, so starting and cancelling
// have to agree on it.
constexpr const char* kRecoveryTick = "cultivateRecover";
constexpr float kRecoverySeconds = 1.0f;
// A stroke shakes the view this hard for this long.
constexpr float kStrokeShake = 30.0f;
constexpr float kStrokeShakeSeconds = 0.1f;
constexpr float kDigitSeconds = 0.3f;

}  // namespace

// ---- Experience and the mark -------------------------------------------------------

bool CharacterControllerv1::takeExp(std::int64_t exp, bool center) {
  // The base result is kept and returned unchanged; the check in between only serves the mark,
  // since new experience may have made the stats ready.
  const bool taken = BrainController::takeExp(exp, center);
  checkBreakthroughable();
  return taken;
}

bool CharacterControllerv1::statsReadyToBreakThrough() {
  const CharacterStats* stats = getAttachedStats();
  return stats && stats->breakthoughable;
}

bool CharacterControllerv1::getCanBreakthrough() { return statsReadyToBreakThrough(); }

bool CharacterControllerv1::checkBreakthroughable() {
  const bool ready = statsReadyToBreakThrough();
  const bool marked = std::any_of(followEffect.begin(), followEffect.end(),
                                  [](const deType& e) { return e.deName == kMarkName; });
  // This method only adds the mark. A character that is not ready leaves here with any mark it has
  // still in place, and one already marked gets no second.
  if (!ready || marked) return ready;
  decoration* mark = objectPool::sharedI ? objectPool::sharedI->getDecorationInPool() : nullptr;
  // Without a pool or a decoration nothing is entered in followEffect, so the next call, for
  // example after the next experience gain, tries again.
  if (!mark) return ready;
  engine::Transform* feetAt = getFeet();
  mark->decorationfollowas("breakthroughable", feetAt ? feetAt : &transform(), 0.0f, 0.0f, 0.0f, maxLayer);
  followEffect.push_back({kMarkName, engine::Handle<decoration>(mark)});
  return ready;
}

// The pool is tested before the first wait, so the action runs without losing a frame when the
// pool already exists.
engine::Routine CharacterControllerv1::waitForPool(std::function<void()> action) {
  while (!objectPool::sharedI) co_await engine::nextFrame();
  if (action) action();
}

// ---- The breakthrough state -----------------------------------------------------------

void CharacterControllerv1::startBreakThrough() {
  // Has to come before the flag is cleared below: IsAvailable reads that flag, and afterwards a
  // free character would also be reported as interrupted.
  if (!IsAvailable()) JobInterupted("breakThroughing");
  invokeRepeating(kRecoveryTick, kRecoverySeconds, kRecoverySeconds, [this] { cultivateRecover(); });
  playAnim("cultivate", 0);
  isAvailableForManager = false;
  everythingDatabase* central = everythingDatabase::i;
  SKYLAW* sky = central ? central->skylaw.get() : nullptr;
  // Without a sky no test is registered and success is never reported from here, but the state
  // itself and its recovery ticks go on.
  if (!sky) return;
  if (tribulation_.running()) {
    // Entered again while the sky still strikes: no second test, and the
    // rain that leaving let go of holds again.
    sky->holdRain(this);
    return;
  }
  // The callback can outlive this call by many frames, so it holds a handle instead of the raw
  // pointer and does nothing once the character is gone.
  engine::Handle<CharacterControllerv1> self(this);
  tribulation_ = sky->RegisterForThunders(this, getFeet(), [self] {
    if (CharacterControllerv1* c = self.get()) c->afterSuccessBreakThrough();
  });
}

void CharacterControllerv1::doingBreakThrough() {
  // The flag alone keeps the state going. Success clears it, and the next step then returns to the
  // previous state.
  if (!breakthroughPressed) changeState(previousState);
}

void CharacterControllerv1::endBreakThrough() {
  // The test gives back its hold on the rain; the sky clears unless another
  // test still holds it.
  everythingDatabase* central = everythingDatabase::i;
  if (SKYLAW* sky = central ? central->skylaw.get() : nullptr) sky->releaseRain(this);
  // Undoes what startBreakThrough set up. The routine in tribulation_ is not stopped here, which
  // is why a new entry first asks whether it still runs.
  isAvailableForManager = true;
  cancelInvoke(kRecoveryTick);
  // The state can also be left with the flag still set, by death for one; clearing it keeps the
  // old request from carrying over into a later entry.
  breakthroughPressed = false;
}

void CharacterControllerv1::afterSuccessBreakThrough() {
  if (CharacterStats* stats = getAttachedStats()) stats->BreakThrough();
  // With its entry gone from followEffect, checkBreakthroughable can show a new mark when the
  // stats are next ready.
  removeFollowEffect(kMarkName);
  breakthroughPressed = false;
  updateEnergyBar();
}

void CharacterControllerv1::cultivateRecover() {
  BrainController::cultivateRecover();
  StatsObject* holder = getStats();
  Stats* stats = holder ? holder->getStats() : nullptr;
  // Going through takeExp instead of the base makes each tick check the mark too, so it can appear
  // in the middle of the recovery.
  if (stats) takeExp(stats->getCulSpd(), false);
}

// ---- The tribulation's lightning ---------------------------------------------------------

void CharacterControllerv1::takeDmgLoiKiep(float dmg) {
  if (!getStats()) return;
  everythingDatabase* central = everythingDatabase::i;
  if (CameraOnload* camera = central ? central->camOnLoad.get() : nullptr)
    camera->shakeCam(kStrokeShake, kStrokeShakeSeconds);
  realDmgAffectHp(dmg);
  if (::auSObject* emitter = objectPool::sharedI ? objectPool::sharedI->getAuSInPool() : nullptr)
    emitter->playAudioAtPos(transform().position(), "thunderspread", currentSfxVolume);
  showDigit(StaticTool::coloring("-" + StaticTool::numBeautify(dmg, 4), StaticTool::dmgColor),
            static_cast<int>(digitType::dmg), kDigitSeconds);
  // Clears the push left for the damage handling, so that the stroke does not move the body.
  dmgForce = {};
  // A further stroke on a character already in the died state must not enter that state again.
  if (isDied && currentState != controlState::died) changeState(controlState::died);
}
