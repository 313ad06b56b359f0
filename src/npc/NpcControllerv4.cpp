/*
 * Runs an NPC on top of CharacterControllerv1: set-up, start and stop of its routines, movement
 * and the choice of target. SetStats has to run before the long routines can start, as
 * startLongRoutines does nothing until statsSet is on; afterwards onEnable starts them again and
 * onDisable drops them. setTargetNull, targetEqualTo and setControllerType tell the attack groups
 * who is fighting whom, so that the groups and the held target stay in step. The player is watched
 * through subscriptions that are renewed when the player object is replaced.
 */
#include "npc/NpcControllerv4.h"

#include <cmath>

#include "actors/CharacterController2D.h"
#include "characters/PlayerControllerv4.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/nav/PathSearcher.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/everythingDatabase.h"
#include "model/CharacterStats.h"
#include "model/Equipment.h"
#include "npc/NpcInteraction.h"
#include "npc/NpcManager.h"
#include "npc/NpcTemplate.h"
#include "npc/Team.h"
#include "toolbox/StaticToolConstants.h"
#include "toolbox/Timer.h"

NpcControllerv4::NpcControllerv4() = default;
NpcControllerv4::~NpcControllerv4() = default;

// ---- Set-up ------------------------------------------------------------------

void NpcControllerv4::InitComponent() {
  CharacterControllerv1::InitComponent();
  if (audioS) audioS->setVolume(kAudioVolume);
  pathSearcher = gameObject().get<engine::PathSearcher>();
  interaction = gameObject().get<NpcInteraction>();
  // Numbers over the NPC (damage, healing) rise from its head mark.
  if (!onHead) onHead = gameObject().child(npcTemplate::kHeadMark);
  pathfindSlow = 1.0f;
  isPlayer = false;
  autoState = AutoState::autoIdle;
}

void NpcControllerv4::SetStats(std::shared_ptr<Stats> s) {
  CharacterControllerv1::SetStats(std::move(s));
  if (engine::GameObject* holder = gameObject().child(npcTemplate::kHpBar)) {
    hpBar = holder->child(0);
    holder->setActive(false);
  }
  CharacterStats* stats = getAttachedStats();
  if (stats && !stats->equipment[0]) engine::Log::warning("[WRONG] " + stats->characterName);
  if (NpcInteraction* talk = interaction.get()) talk->setupInteraction(isStatic);
  autoHp = 0.5f;
  autoKi = 0.5f;
  statusCheckInterval = 5.0f;
  loadBuff();
  npcManager = NpcManager::current();
  if (isInTeam())
    changeNpcCommandState(team->isLeader(this) ? NpcCommandState::leader : NpcCommandState::assemble);
  else
    changeNpcCommandState(NpcCommandState::noteam);
  setSideColours();
  updateEnergyBar();
  // Set before startLongRoutines, which returns at once without it.
  statsSet = true;
  // Transform and body both move, so that physics and scene agree. A static NPC stays where it was
  // placed.
  if (!isStatic) {
    transform().setPosition(spawnPoint);
    if (rb) rb->setPosition(spawnPoint.xy());
  }
  // An inactive NPC waits: onEnable starts the routines later, as statsSet is now on.
  if (gameObject().activeInHierarchy()) startLongRoutines();
  fullyLoaded = true;
}

void NpcControllerv4::startLongRoutines() {
  if (!statsSet) return;
  subscribePlayer(true);
  if (!isStatic) {
    AutomaticSignalData all;
    all.a = true;
    all.b = true;
    all.c = true;
    ApplyAutoFoodbill(all);
    if (!sellItemCo) sellItemCo = startRoutine(sellItems(), "sellItemCo");
    restartAmbientLines();
  }
  startRoutine(enterSceneinitState(), "enterSceneinitState");
  startRoutine(waitForPool([this] {
                 followEffect.clear();
                 checkBreakthroughable();
               }),
               "waitForPool");
  BrainController::changeState(BrainState::idle);
}

void NpcControllerv4::onEnable() {
  CharacterControllerv1::onEnable();
  if (statsSet) startLongRoutines();
}

void NpcControllerv4::onDisable() {
  CharacterControllerv1::onDisable();
  roll_ = {};
  // Emptied so that startLongRoutines finds no held routine and starts a new one.
  sellItemCo = {};
  mumbling = {};
  bubbleCo = {};
  if (engine::GameObject* bubble = gameObject().child(npcTemplate::kBubble)) bubble->setActive(false);
  setTargetNull();
  subscribePlayer(false);
  // A member that died leaves its leader's team here; a dead leader does not remove itself.
  if (isDied && team)
    if (auto* leader = dynamic_cast<CharacterControllerv1*>(team->leaderController.get()); leader && leader != this)
      leader->removeTeamMember(*this);
}

void NpcControllerv4::onDestroy() {
  subscribePlayer(false);
  CharacterControllerv1::onDestroy();
}

// Undoes the old subscriptions before making new ones, so repeated calls with true do not stack
// handlers. With false, or with no database, it ends after the undoing.
void NpcControllerv4::subscribePlayer(bool on) {
  if (auto* was = watchedPlayer_ ? watchedPlayer_->get<PlayerControllerv4>() : nullptr) {
    was->playerDiedEnd.unsubscribe(this, &NpcControllerv4::playerDied);
    was->getEmoPoint.unsubscribe(this, &NpcControllerv4::updateEnergyBarOfNpc);
  }
  watchedPlayer_ = {};
  everythingDatabase* db = everythingDatabase::i;
  if (db && subscribedWorld_) db->playerReplaced.unsubscribe(this, &NpcControllerv4::playerReplaced);
  subscribedWorld_ = false;
  if (!on || !db) return;
  // Made even when there is no player yet, so a later playerReplaced can add the rest.
  db->playerReplaced.subscribe(this, &NpcControllerv4::playerReplaced);
  subscribedWorld_ = true;
  if (PlayerControllerv4* player = db->getPlayer()) {
    player->playerDiedEnd.subscribe(this, &NpcControllerv4::playerDied);
    player->getEmoPoint.subscribe(this, &NpcControllerv4::updateEnergyBarOfNpc);
    watchedPlayer_ = &player->gameObject();
  }
}

void NpcControllerv4::playerReplaced() { subscribePlayer(true); }

void NpcControllerv4::playerDied() {
  stopAllRoutines();
  roll_ = {};
  sellItemCo = {};
}

// ---- Steps -------------------------------------------------------------------

void NpcControllerv4::update() {
  if (StaticTool::npcTurnKey)
    if (const engine::Input* input = engine::Input::current(); input && input->getKeyDown(engine::Key::alpha9))
      if (PlayerControllerv4* player = everythingDatabase::i ? everythingDatabase::i->getPlayer() : nullptr) {
        setControllerType(1);
        setTargetAlly(&player->transform());
      }
  if (skillDelayTimer) skillDelayTimer->update();
  CharacterControllerv1::update();
}

void NpcControllerv4::physicsStep() {
  calCulateCurrentVolume();
  // A frozen NPC neither falls nor follows its command nor takes the base step; its volume is
  // still updated.
  if (freezing) {
    if (rb) rb->setGravityScale(0.0f);
    return;
  }
  doingNpcCommand();
  CharacterControllerv1::physicsStep();
}

void NpcControllerv4::move(float ra) {
  CharacterControllerv1::move(ra);
  if (!control || !rb) return;
  // With deltaTime 0.02, a move speed of 5 and the other factors at 1 this gives 0.02 * 5 * 20 =
  // 2.
  const float speed = pathfindSlow * engine::Time::deltaTime() * ra * getMoveSpd() * flyDashRatio * 2.0f * 10.0f;
  // Sideways input goes first and keeps the body's vertical speed; height input counts only in
  // flight and with no sideways input.
  if (inputX != 0.0f)
    control->Move(inputX * speed, rb->velocity().y);
  else if (inputY != 0.0f && flyPressed && !flyDelay)
    control->Move(0.0f, inputY * speed);
  else
    control->Move(0.0f, rb->velocity().y);
}

// Returns own feet minus goal, so a negative x means that the goal lies at a larger x: feet at 2
// and goal at 5 give -3. A follow point goes before the target, and no valid target gives zero.
engine::Vec2 NpcControllerv4::setPathFindDistanceToTarget() {
  const engine::Transform* feetAt = getFeet();
  const engine::Vec3 at = feetAt ? feetAt->position() : transform().position();
  if (followPoint) return {at.x - point.x, at.y - point.y};
  engine::Transform* t = getTarget();
  if (IsInvalidTarget(t)) return {};
  const engine::GameObject* targetFeet = t->gameObject().child(0);
  const engine::Vec3 goal = targetFeet ? targetFeet->transform().position() : t->position();
  engine::Vec2 d{at.x - goal.x, at.y - goal.y};
  if (targetOffsetTrigger) {
    // Taking the offset off moves the goal by it: -3 with an offset of 1 becomes -4, as if the
    // goal were at 6.
    d.x -= offsetToTarget.x;
    d.y -= offsetToTarget.y;
  }
  return d;
}

// ---- Targets and sides ---------------------------------------------------------

bool NpcControllerv4::targetFightable() { return isTargetableControllerType(controllerType, targetType); }

void NpcControllerv4::setTargetNull() {
  // The groups are told first, while target, targetType and role still describe the fight being
  // left.
  if (engine::Transform* t = getTarget(); t && targetFightable())
    if (subTeamManager* groups = attackGroups()) groups->targetUnset(*this, t, role ? &*role : nullptr);
  target.reset();
  currentTargetFeet.reset();
  targetType = 0;
}

void NpcControllerv4::targetEqualTo(engine::Transform* t, int type) {
  if (IsInvalidTarget(&transform())) return;
  subTeamManager* groups = attackGroups();
  // Must run before the base call replaces target and type, by which the old fight is judged.
  if (engine::Transform* old = getTarget(); old && groups && targetFightable())
    groups->targetUnset(*this, old, role ? &*role : nullptr);
  CharacterControllerv1::targetEqualTo(t, type);
  if (engine::Transform* now = getTarget(); now && groups && targetFightable()) groups->targetSet(*this, now);
}

void NpcControllerv4::setControllerType(int t) {
  if (t == controllerType) return;
  // Read before the type changes, since fightability depends on it.
  const bool wasFightable = getTarget() && targetFightable();
  CharacterControllerv1::setControllerType(t);
  setSideColours();
  subTeamManager* groups = attackGroups();
  if (!groups) return;
  groups->targetControllerTypeChanged(*this);
  engine::Transform* held = getTarget();
  if (!held) return;
  const bool fightable = targetFightable();
  // A held target can turn into a foe or stop being one without changing, so it joins or leaves
  // the groups here.
  if (fightable && !wasFightable) groups->targetSet(*this, held);
  if (!fightable && wasFightable) groups->targetUnset(*this, held, role ? &*role : nullptr);
}

void NpcControllerv4::placeFeetAt(engine::Vec3 at) {
  // Feet below the centre have a negative height: at.y 3 with -1.45 puts the body at 4.45. The
  // depth stays.
  const float feetHeight = feet ? feet->transform().localPosition().y : -1.45f;
  const engine::Vec3 body{at.x, at.y - feetHeight, transform().position().z};
  transform().setPosition(body);
  if (rb) rb->setPosition(body.xy());
}

// ---- Draws ---------------------------------------------------------------------

int NpcControllerv4::drawWhole(int low, int high) { return engine::Random::shared().rangeInclusive(low, high); }

float NpcControllerv4::drawRatio(float low, float high) { return engine::Random::shared().range(low, high); }
