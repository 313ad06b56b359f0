/*
 * Sets the player up, attaches its stats, carries it over map changes and decides which moves are
 * unlocked. SetStats binds the stats, and enabling the object starts waitForResource, which
 * subscribes to the world's events. A map change then runs resetAllState at its start and
 * initState at its end, while enterMapInit places the player. `fullyLoaded` marks the gap:
 * resetAllState clears it, and SetStats and enterMapInit set it again. The unlock questions
 * combine the stats' control data with the main-mission number, and resetControllerData copies the
 * answers to the movement fields and the HUD.
 */
#include "characters/PlayerControllerv4.h"

#include <algorithm>
#include <cmath>

#include "actors/CharacterController2D.h"
#include "characters/PlayerStats.h"
#include "characters/PlayerStatsObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "game/everythingDatabase.h"
#include "game/playercontrolStats.h"
#include "model/CharacterStats.h"
#include "skills/atk.h"
#include "skills/oneSkill.h"
#include "toolbox/StaticToolConstants.h"
#include "toolbox/StaticToolHelpers.h"
#include "toolbox/UIObjectPool.h"
#include "game/objectPool.h"
#include "ui/canvasManager.h"
#include "world/DialogManagerv2.h"
#include "world/MapManager.h"
#include "world/TaskSelf.h"

namespace {

// Both are added to the sword's sorting order, with the text above its bubble: a sword at 10 puts
// the bubble at 410 and the text at 415.
constexpr int kBubbleOrderAboveSword = 400;
constexpr int kTextOrderAboveSword = 405;

// The stats' control data, or a blank one before stats are attached.
const playercontrolStats& controlDataOf(const PlayerStats* s) {
  // Static because a reference is returned; a local blank would be gone before the caller read it.
  static const playercontrolStats none{};
  return s ? s->playerControlData : none;
}

int mainMissionOf(const PlayerStats* s) { return s ? s->currentMainM : 0; }

}  // namespace

PlayerControllerv4::PlayerControllerv4() = default;
PlayerControllerv4::~PlayerControllerv4() = default;

// ---- Creation ------------------------------------------------------------------

void PlayerControllerv4::awake() { InitComponent(); }

// Everything found here is optional: without a bubble, a head mark, a sword or an audio source the
// matching step is skipped or falls back to order 0.
void PlayerControllerv4::InitComponent() {
  if (auto* source = gameObject().get<engine::AudioSource>()) source->setVolume(StaticTool::charAudioVolumeRatio);
  currentVolume = 1.0f;
  currentSfxVolume = 1.0f;
  blackList.clear();
  selectList.clear();
  if (engine::GameObject* bubble = gameObject().child(kTalkChild))
    if (engine::GameObject* text = bubble->child(0)) talkLabel = text->get<engine::WorldText>();
  controllerT = StaticTool::loadPlayPref("controllert", 0);
  // Digits and skill texts rise from the head mark.
  if (engine::GameObject* head = gameObject().findChild("head mark")) onHead = head;
  CharacterControllerv1::InitComponent();
  const int swordOrder = sword ? sword->sortingOrder : 0;
  if (engine::WorldText* label = talkLabel.get()) {
    label->sortingOrder = swordOrder + kTextOrderAboveSword;
    if (auto* bubble = label->gameObject().parent()->get<engine::SpriteRenderer>())
      bubble->sortingOrder = swordOrder + kBubbleOrderAboveSword;
  }
  maxLayer = swordOrder;
  if (audioS) audioS->setVolume(1.0f);
  setControllerType(0);
  isPlayer = true;
  selectableMask = engine::LayerMask::getMask({"Player", "Enemy", "missionpanel", "obelisk"});
  changeState(AutoState::none);
  changeState(BrainState::none);
}

// ---- Stats -----------------------------------------------------------------------

void PlayerControllerv4::SetStats(std::shared_ptr<Stats> s) {
  // The object stays switched off while the stats are exchanged, and goes on again once the bars
  // have been refreshed from the new ones.
  gameObject().setActive(false);
  // The cast works on a copy of the pointer, because `s` itself is moved to the base below. Stats
  // of another kind leave this field null, which the tests further down allow for.
  stats = std::dynamic_pointer_cast<PlayerStats>(s);
  // A new character holds its melee attack marked as worn; the player always fights with one.
  if (stats) stats->fixNormalAtk();
  CharacterControllerv1::SetStats(std::move(s));
  followEffect.clear();
  lookUpHudBars();
  updateEnergyBar();
  gameObject().setActive(true);
  statusCheckInterval = 1.0f;
  // onEnable starts this routine only when `statsSet` is already true. On the first attach it
  // becomes true on the next line, so the routine has to be started here.
  startRoutine(updateNormalAtkSprite(), "updateNormalAtkSprite");
  statsSet = true;
  groundCheckConst = 5;
  groundCheckCoolDown = 0;
  // Needs the new stats in place, since the jump count and the unlocks are read from them.
  resetControllerData();
  checkAge();
  // Saved while lying dead: the death is paid for now.
  if (stats && stats->justDied) pelnatyRecover(false);
  fullyLoaded = true;
}

// ---- Life cycle ------------------------------------------------------------------

void PlayerControllerv4::subscribeWorld(bool on) {
  // Each handler is removed before it is added. The object can be enabled many times, and without
  // this a single map change would run the handlers once per enabling.
  if (everythingDatabase* db = everythingDatabase::i)
    if (MapManager* maps = db->map.get()) {
      maps->startMapChange.unsubscribe(this, &PlayerControllerv4::resetAllState);
      maps->endMapChange.unsubscribe(this, &PlayerControllerv4::initState);
      if (on) {
        maps->startMapChange.subscribe(this, &PlayerControllerv4::resetAllState);
        maps->endMapChange.subscribe(this, &PlayerControllerv4::initState);
      }
    }
  everythingDatabase::ControllerTypeChanged.unsubscribe(this, &PlayerControllerv4::updateControllerType);
  if (on) everythingDatabase::ControllerTypeChanged.subscribe(this, &PlayerControllerv4::updateControllerType);
  subscribeLife(on);
}

engine::Routine PlayerControllerv4::waitForResource() {
  // Subscribing comes before the wait, so a map change that happens while the pool is still
  // missing is not lost.
  subscribeWorld(true);
  if (canvasManager* ui = everythingDatabase::i ? everythingDatabase::i->canvas.get() : nullptr) {
    ui->onUI.unsubscribe(this, &PlayerControllerv4::panelOpened);
    ui->onUI.subscribe(this, &PlayerControllerv4::panelOpened);
  }
  // Unscaled time, so the five seconds also pass while the game's time is slowed or stopped.
  const double since = engine::Time::unscaledTime();
  bool told = false;
  while (!objectPool::sharedI) {
    if (!told && engine::Time::unscaledTime() - since >= kWaitLogSeconds) {
      engine::Log::warning("Player: still waiting for the shared object pool after 5 s");
      told = true;
    }
    co_await engine::nextFrame();
  }
  // Held back until the shared pool exists; enterMapInit applies the same preferences again on
  // arrival.
  loadAutomatic();
}

void PlayerControllerv4::onEnable() {
  lookUpHudBars();
  CharacterControllerv1::onEnable();
  startRoutine(waitForResource(), "waitForResource");
  // Started anew on each enabling until the HUD is bound, because a map change stops the object's
  // routines and may cut an earlier attempt short.
  if (!hudBound_) startRoutine(bindHud(), "bindHud");
  if (statsSet) startRoutine(updateNormalAtkSprite(), "updateNormalAtkSprite");
  loadBuff();
}

void PlayerControllerv4::onDestroy() {
  subscribeWorld(false);
  canvasManager* ui = everythingDatabase::i ? everythingDatabase::i->canvas.get() : nullptr;
  if (ui) ui->onUI.unsubscribe(this, &PlayerControllerv4::panelOpened);
  // The player's own events drop their listeners as well, so none stays attached to an object that
  // is going away.
  StaticTool::UnsubscribeAll(playerDiedEnd);
  StaticTool::UnsubscribeAll(playerDiedStart);
  CharacterControllerv1::onDestroy();
}

// ---- Entering a map --------------------------------------------------------------

void PlayerControllerv4::enterMapInit(engine::Vec3 spawn) {
  if (stats) stats->loadObelisk();
  const engine::GameObject* foot = feet.get();
  // The feet's local height is normally negative, so subtracting it lifts the player until the
  // feet touch the point: a spawn at 10 with feet at -1.5 puts the player at 11.5. The depth z is
  // kept.
  const float lift = foot ? foot->transform().localPosition().y : 0.0f;
  const engine::Vec3 position{spawn.x, spawn.y - lift, transform().position().z};
  // A body already in the physics world is moved through that world; otherwise the transform is
  // set directly.
  if (engine::Rigidbody2D* b = body(); b && b->isInWorld())
    b->setPosition(position.xy());
  else
    transform().setPosition(position);
  setVelocity0();
  // A second arrival must not leave the first one's delayed steps running beside the new ones.
  stopRoutine(initSaveRoutine);
  if (gameObject().activeInHierarchy()) initSaveRoutine = startRoutine(enterSceneinitState(), "enterSceneinitState");
  CharacterControllerv1::enterMapInit(spawn);
  resetPlatform();
  loadEquipedPet();
  loadAutomatic();
  fullyLoaded = true;
}

engine::Routine PlayerControllerv4::enterSceneinitState() {
  // The base's entry steps run to their end, then one more second passes before the rebirth check.
  // Damage immunity is lifted last, so it is not ended here before the player is settled.
  co_await Controller2D::enterSceneinitState();
  co_await engine::seconds(1.0f);
  checkReborn();
  dmgImmune = false;
}

// ---- Map change ------------------------------------------------------------------

void PlayerControllerv4::resetAllState() {
  fullyLoaded = false;
  atkPressed = false;
  stopSound();
  followEffect.clear();
  changeState(AutoState::none);
  changeState(BrainState::none);
  // Just an attack is broken off here; any other control state is carried into the change.
  if (currentState == controlState::atk) changeState(controlState::idle);
  // Placed after the state changes, so routines they start on this object end too. This also ends
  // a waitForResource still in progress.
  stopAllRoutines();
  resetPlatform();
  removeAllKiConsume();
  pvpPressed = false;
  isAvailableForManager = true;
  autoFoodC = {};
  // Blows still queued belong to the map being left; without clearing both the routine and the
  // queue they could land after arrival.
  ApplyHitRoutine.stop();
  ApplyHitQueue.clear();
  setVelocity0();
}

void PlayerControllerv4::initState() {
  MainCompleted = false;
  // The flying-sword attack is fetched if it is unlocked but not yet held, and the current attack
  // type is then applied again even though it has not changed.
  if (canRemote()) {
    if (!equipedRemoteAtk) getRemoteAtk();
    forceChangeAtkType(equipedAtkType);
  }
  atkPressed = false;
  if (DialogManagerv2* dialogs = DialogManagerv2::ins; dialogs && dialogs->isOnDialog) dialogs->endTalking();
  if (pvpPressed) pvpOff();
  resetPlatform();
  selectList.clear();
  blackList.clear();
  ResetActiveSkill();
  // Flight is switched off and on again so that its set-up runs anew on this map; the flag alone
  // would say it is already on.
  if (flyPressed) {
    setFlyPressed(false, false);
    setFlyPressed(true, false);
  }
}

// ---- Unlockable abilities --------------------------------------------------------

bool PlayerControllerv4::canFly() const { return controlDataOf(stats.get()).getCanFly(mainMissionOf(stats.get())); }

bool PlayerControllerv4::canCultivate() const {
  return controlDataOf(stats.get()).getCanCul(mainMissionOf(stats.get()));
}

bool PlayerControllerv4::canWalkOnWater() const {
  return controlDataOf(stats.get()).getCanWalkonWater(mainMissionOf(stats.get()));
}

bool PlayerControllerv4::canRemote() const {
  return controlDataOf(stats.get()).getCanRemote(mainMissionOf(stats.get()));
}

// Depends on the main-mission number alone, so the stored `jcout` does not affect it.
int PlayerControllerv4::jumpCount() const { return playercontrolStats::getJcout(mainMissionOf(stats.get())); }

// The movement code works from these copies, so this must be called again after anything that
// changes an unlock.
void PlayerControllerv4::resetControllerData() {
  jMax = jumpCount();
  canWalOnWater = canWalkOnWater();
  showControl(2, canFly());
  showControl(3, canCultivate());
  showControl(1, canRemote());
}

void PlayerControllerv4::takeControllerReward(const playercontrolStats* con) {
  if (!con || !stats) return;
  playercontrolStats& data = stats->playerControlData;
  // The jump count is taken from mission progress, not from the reward. The flags below are merged
  // with "or", so a reward can grant a move but not take one away: canfly stays true when the
  // reward has it false.
  data.jcout = jumpCount();
  data.canfly = data.canfly || con->canfly;
  data.canRemote = data.canRemote || con->canRemote;
  data.canCul = data.canCul || con->canCul;
  data.canWalkOnWater = data.canWalkOnWater || con->canWalkOnWater;
  // Asked after the merge, because canRemote reads the flag that may just have been set.
  if (!equipedRemoteAtk && canRemote()) getRemoteAtk();
  resetControllerData();
}

void PlayerControllerv4::getRemoteAtk() {
  CharacterStats* held = CharacterControllerv1::getAttachedStats();
  const everythingDatabase* db = everythingDatabase::i;
  const std::shared_ptr<oneSkill> definition = db ? db->getOneSkill(3) : nullptr;
  if (!held || !definition || definition->skillOnLevel.empty() || !definition->skillOnLevel.front()) return;
  // A copy, so that levelling or equipping the player's skill leaves the database's definition as
  // it is.
  std::shared_ptr<atk> remote = definition->skillOnLevel.front()->clone();
  if (addSkill(remote)) {
    equipSkill(remote, -1);
  } else {
    // Adding was refused, so a skill with the same index may be held already; that one is equipped
    // instead, unless it is equipped now.
    for (const auto& learned : held->skillinv.elements())
      if (learned && learned->index == remote->index) {
        if (!learned->equiped) equipSkill(learned, -1);
        break;
      }
  }
  // The field follows what really sits in slot 1. If that is empty or another kind of attack it
  // becomes null, and the next initState tries again.
  equipedRemoteAtk = std::dynamic_pointer_cast<basicRemoteAtk>(held->equipednormalatk[1]);
}

std::shared_ptr<atk> PlayerControllerv4::upgradeSkill(std::shared_ptr<atk> a) {
  std::shared_ptr<atk> upgraded = CharacterControllerv1::upgradeSkill(std::move(a));
  resetControlUI();
  return upgraded;
}

void PlayerControllerv4::equipSkill(const std::shared_ptr<atk>& a, int slot) {
  CharacterControllerv1::equipSkill(a, slot);
  resetControlUI();
}

void PlayerControllerv4::unequipSkill(const std::shared_ptr<atk>& a) {
  CharacterControllerv1::unequipSkill(a);
  resetControlUI();
}

void PlayerControllerv4::ResetActiveSkill() {
  CharacterControllerv1::ResetActiveSkill();
  resetControlUI();
}

// ---- Automatic food and potions --------------------------------------------------

void PlayerControllerv4::loadAutomatic() {
  const bool food = StaticTool::loadPlayPref("enablefoodauto", 0) == 1;
  const bool hp = StaticTool::loadPlayPref("enablehpauto", 0) == 1;
  const bool ki = StaticTool::loadPlayPref("enablekiauto", 0) == 1;
  // Stored as whole percent and used as a share: 50 becomes 0.5. The setter also writes the value
  // back to the preferences.
  changeAutoHp(static_cast<float>(StaticTool::loadPlayPref("autohp", 0)) / 100.0f);
  changeAutoKi(static_cast<float>(StaticTool::loadPlayPref("autoki", 0)) / 100.0f);
  // Applied last, when both thresholds already hold their stored values.
  ApplyAutoFoodbill(AutomaticSignalData{food, hp, ki});
}

void PlayerControllerv4::changeAutoHp(float f) {
  autoHp = f;
  // Rounded down for storage: 0.257 is kept in the field but saved as 25, so it is 0.25 after the
  // next load.
  StaticTool::savePlayPref("autohp", static_cast<int>(std::floor(f * 100.0f)));
}

void PlayerControllerv4::changeAutoKi(float f) {
  autoKi = f;
  StaticTool::savePlayPref("autoki", static_cast<int>(std::floor(f * 100.0f)));
}

// ---- Decision layer --------------------------------------------------------------

bool PlayerControllerv4::StartNewState(BrainState c) {
  // The `none` state is answered by the player's own hooks and reported as handled; the base sees
  // the remaining states. The two methods below split them the same way.
  if (c == BrainState::none) {
    startBrainNone();
    return true;
  }
  return CharacterControllerv1::StartNewState(c);
}

bool PlayerControllerv4::DoingCurrentState(BrainState c) {
  if (c == BrainState::none) {
    doingBrainNone();
    return true;
  }
  return CharacterControllerv1::DoingCurrentState(c);
}

bool PlayerControllerv4::EndOldState(BrainState c) {
  if (c == BrainState::none) {
    endBrainNone();
    return true;
  }
  return CharacterControllerv1::EndOldState(c);
}

// ---- World helpers ---------------------------------------------------------------

engine::Rigidbody2D* PlayerControllerv4::body() const { return gameObject().get<engine::Rigidbody2D>(); }

void PlayerControllerv4::setGravityScale(float scale) { Controller2D::setGravityScale(scale, false); }

void PlayerControllerv4::GroundCheck() { CharacterControllerv1::GroundCheck(); }

void PlayerControllerv4::setSelfTask(const std::shared_ptr<TaskSelf>& task) {
  if (!task) return;
  engine::WorldText* label = talkLabel.get();
  if (DialogManagerv2* dialogs = DialogManagerv2::ins; dialogs && label) {
    // A self-talk during a dialog is dropped entirely, and `lastSelfLine` is left as it was.
    if (dialogs->isOnDialog) return;
    // The bubble is the label's parent and may be hidden, so it is switched on before the text is
    // started.
    label->gameObject().parent()->setActive(true);
    dialogs->DialogInitSelf(task, this, label);
  }
  // The line may arrive later, when the player could be gone, so the callback holds a handle and
  // tests it before each use. It runs for a bubble talk too, which is how `lastSelfLine` is
  // filled; with a talk label present it stops before the floating line.
  task->getLine([self = engine::Handle<PlayerControllerv4>(this)](const std::string& line) {
    if (PlayerControllerv4* me = self.get()) me->lastSelfLine = line;
    if (PlayerControllerv4* me = self.get(); me && me->talkLabel.get()) return;
    if (UIObjectPool::sharedI) UIObjectPool::sharedI->addUILine(line, engine::Vec3{}, "none");
  });
}
