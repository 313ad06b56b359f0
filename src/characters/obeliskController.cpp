/*
 * Runs the rune-stone's behaviour outside the round's own routines: setup and teardown, health,
 * label and bar, reactions to hits, and the sums that size a round and its prize. Combat passes
 * through flags rather than direct calls: update turns an attacker in range into atkPressed, a hit
 * sets isHit, and the state hooks read both to choose between idle, attack, hurt and death. The
 * attack ends only when its routine has set the cooldown timer, so that timer is both a delay and
 * a signal. Outside a running round, hits, state choices and timers are held back by `active`.
 */
#include "characters/obeliskController.h"

#include <algorithm>
#include <cmath>

#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "world/Spawner.h"
#include "characters/obeliskStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Animator.h"
#include "engine/render/WorldText.h"
#include "game/everythingDatabase.h"
#include "npc/NpcManager.h"
#include "skills/atk.h"
#include "toolbox/StaticToolConstants.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolFormulas.h"
#include "toolbox/StaticToolTables.h"
#include "toolbox/StaticToolText.h"
#include "world/reward.h"
#include "world/taskv2.h"

// Set by the first stone in awake and cleared in onDestroy only by the stone that holds it, so a
// refused second stone cannot wipe the entry of the first.
obeliskController* obeliskController::ishared = nullptr;

namespace {

// The name label's place among the stone's children.
constexpr int kNameChild = 4;
constexpr int kHurtChild = 1;
// The team name over the level is written this small (the label's own size is 3.6).
constexpr int kTeamNameSize = 3;
// A hit shows the stone shaken this long.
constexpr float kHitSeconds = 0.5f;

}  // namespace

// ---- life cycle ----------------------------------------------------------------

void obeliskController::awake() {
  if (ishared && ishared != this) {
    // One rune-stone to a map.
    engine::Log::warning("A second rune-stone on this map is taken away");
    // Destruction may not take effect at once, which is why start checks ishared again before it
    // subscribes or links anything.
    engine::GameObject::destroy(&gameObject());
    return;
  }
  ishared = this;
  controllerType = 0;
  animator = gameObject().get<engine::Animator>();
  if (gameObject().childCount() > 0) feet = gameObject().child(0);
  if (gameObject().childCount() > kNameChild) onHead = gameObject().child(kNameChild);
  if (!stats) stats = gameObject().get<obeliskStatsObject>();
  // With no round running this hides the bar holder, which is reached as the parent of the fill.
  setObeliskActive(false);
  changeState(controlState::idle);
}

void obeliskController::start() {
  // A refused stone must not subscribe to the player or link itself to the talk.
  if (ishared != this) return;
  subscribePlayer();
  if (engine::GameObject* found = engine::Scene::current() ? engine::Scene::current()->find(kEnemyParent) : nullptr)
    enemyParent = found;
  linkTalk();
  // Stats already given through setObelisk are kept; only a stone without any gets fresh ones at
  // its present towerLv.
  if (stats && !stats->stats) {
    auto fresh = std::make_shared<obeliskStats>();
    fresh->lv = towerLv;
    SetStats(fresh);
  }
  updateEnergyBar();
  updateName();
}

void obeliskController::subscribePlayer() {
  PlayerControllerv4* player = everythingDatabase::i ? everythingDatabase::i->getPlayer() : nullptr;
  if (!player) return;
  // Unsubscribing first keeps a single subscription however often this runs, so one death of the
  // player calls playerdied once.
  player->playerDiedEnd.unsubscribe(this, &obeliskController::playerdied);
  player->playerDiedEnd.subscribe(this, &obeliskController::playerdied);
  player_ = player;
}

void obeliskController::onDestroy() {
  // The subscription holds a pointer to this stone, so it has to go before the stone does. The
  // clean-up below tests ishared, which is therefore cleared only after it.
  if (PlayerControllerv4* player = player_.get()) player->playerDiedEnd.unsubscribe(this, &obeliskController::playerdied);
  // The map is left while a round runs: the round ends as lost, without a talk.
  if (active && ishared == this) {
    if (PlayerControllerv4* player = player_.get()) player->setSeekType(previousSeekType);
    if (NpcManager* npcs = NpcManager::current()) npcs->inObelisk = false;
    if (everythingDatabase* db = everythingDatabase::i)
      if (Spawner* spawn = db->spw.get()) spawn->resetEnemyList();
    active = false;
  }
  if (ishared == this) ishared = nullptr;
  parentController2D::onDestroy();
}

// Puts this stone into the talk's offer, so that accepting it can reach the right stone. Without a
// second linked task, or when that task is of another type, the talk is left as it is.
void obeliskController::linkTalk() {
  // The talk's second choice is the offer of the next round.
  if (!obeliskMission || obeliskMission->linkedTasks.size() < 2) return;
  std::shared_ptr<taskv2>& linked = obeliskMission->linkedTasks[1];
  if (!dynamic_cast<const obeliskTask*>(linked.get())) return;
  // The offer is this stone's own: the asset it came from stays as it was.
  linked = linked->copy();
  static_cast<obeliskTask&>(*linked).obelisk = this;
}

// ---- stats, label and bar -------------------------------------------------------

StatsObject* obeliskController::getStats() { return stats.get(); }

// Level and stats are set before the redraws, because the label reads towerLv and the bar reads
// the new stats.
void obeliskController::setObelisk(std::int32_t nextRound, std::int32_t level) {
  round = nextRound;
  towerLv = level;
  auto fresh = std::make_shared<obeliskStats>();
  fresh->lv = level;
  SetStats(fresh);
  updateEnergyBar();
  updateName();
}

// Writes an optional team line, then the level and the localized name. The text is set inside the
// callback that receives the name, so the label is held by a handle and looked up again there: a
// label destroyed in the meantime is skipped.
void obeliskController::updateName() {
  engine::GameObject& self = gameObject();
  engine::GameObject* label = self.childCount() > kNameChild ? self.child(kNameChild) : nullptr;
  engine::WorldText* text = label ? label->get<engine::WorldText>() : nullptr;
  if (!text) return;
  const everythingDatabase* db = everythingDatabase::i;
  const PlayerControllerv4* player = db ? db->getPlayer() : nullptr;
  const std::string team = player && player->stats ? player->stats->teamName : std::string();
  const std::string head =
      team.empty() ? std::string() : StaticTool::sizing(StaticTool::coloring(team, StaticTool::hpcolor), kTeamNameSize) + "\n";
  const std::string level = StaticTool::coloring("Lv" + std::to_string(towerLv), StaticTool::getStringLvColor(towerLv));
  const engine::Handle<engine::WorldText> shown(text);
  StaticTool::setLocalOnText("UI", "runestone", this, [shown, head, level](const std::string& name) {
    if (engine::WorldText* t = shown.get()) t->setText(head + level + " " + StaticTool::coloring(name, StaticTool::hpcolor));
  });
}

// Without stats the number shows 0 and the fill shrinks to nothing. Only the x scale changes, so
// the bar keeps its height.
void obeliskController::updateEnergyBar() {
  StatsObject* s = getStats();
  const float hp = s ? s->getcurrenthp() : 0.0f;
  if (engine::WorldText* number = hptxt.get()) number->setText("HP " + StaticTool::numBeautify(hp, 4));
  if (engine::GameObject* fill = hpBar.get()) {
    engine::Vec3 scale = fill->transform().localScale();
    scale.x = s ? s->gethpratio() : 0.0f;
    fill->transform().setLocalScale(scale);
  }
}

bool obeliskController::TakeHp(float hp, bool display, bool center) {
  const bool taken = parentController2D::TakeHp(hp, display, center);
  if (taken) updateEnergyBar();
  return taken;
}

// Turning the stone on refills its health before the bar is drawn. Turning it off refills nothing,
// so endObelisk does that itself.
void obeliskController::setObeliskActive(bool on) {
  active = on;
  if (on) {
    if (StatsObject* s = getStats()) s->resethpmp();
    updateEnergyBar();
  }
  if (engine::GameObject* fill = hpBar.get())
    if (engine::GameObject* holder = fill->parent()) holder->setActive(on);
}

// The hurt box follows the flag, so a fallen stone offers none and clearing the flag brings it
// back.
void obeliskController::setIsDied(bool d) {
  isDied = d;
  if (engine::GameObject* hurt = gameObject().childCount() > kHurtChild ? gameObject().child(kHurtChild) : nullptr)
    hurt->setActive(!d);
}

// ---- combat ---------------------------------------------------------------------

parentController2D::dmgResult obeliskController::takeDmgCombat(float dmg, StatsObject* attackerStats, engine::Vec3 force,
                                                                const std::string& hitsfx,
                                                                const std::vector<buffElement>& buffElements,
                                                                bool dodgeAble) {
  // Hits outside a round, or on a stone already fallen, are dropped before the base class can
  // change health.
  if (!active || currentState == controlState::died) return {0, 0.0f};
  parentController2D::takeDmgCombat(dmg, attackerStats, force, hitsfx, buffElements, dodgeAble);
  if (!isDied)
    isHit = true;
  else
    changeState(controlState::died);
  // Hitting the stone earns nothing and drains nothing.
  return {0, 0.0f};
}

engine::Transform* obeliskController::isTargetable(engine::Transform* t, int type) {
  if (!t || IsInvalidTarget(t) || t == &transform()) return nullptr;
  return isTargetableControllerType(controllerType, type) ? t : nullptr;
}

// One side has to be of type 2. As awake sets this stone's own type to 0, it passes only when the
// asked type is 2.
bool obeliskController::isTargetableControllerType(int a, int b) { return a == 2 || b == 2; }

// Controllers known to the NPC manager are refused even when they would otherwise be valid
// targets.
bool obeliskController::predicateCheckTarget(engine::Transform* t) {
  const NpcManager* manager = NpcManager::current();
  if (t && manager && manager->controllerOf(t)) return false;
  return IsValidTarget(t);
}

// ---- control states ---------------------------------------------------------------

void obeliskController::startIdle() { playAnim("idle"); }

// A ready attack is tested first, so it wins over a hit that arrived in the same frame.
void obeliskController::doingIdle() {
  if (!active) return;
  if (atkPressed && !atkCoolDown)
    changeState(controlState::atk);
  else if (isHit)
    changeState(controlState::takedmg);
}

void obeliskController::startAtk() {
  atkPressed = false;
  playAnim("atk");
  attackRoutine_ = startRoutine(attackCheck(), "attackCheck");
}

void obeliskController::doingAtk() {
  // attackCheck creates the cooldown after the skill has fired; its presence is the sign that the
  // attack is over.
  if (atkCoolDown) changeState(controlState::idle);
}

// Hits taken during the attack are forgotten here, so no shake follows it. Stopping the routine
// keeps an attack that was left early from firing its skill later.
void obeliskController::endAtk() {
  isHit = false;
  stopRoutine(attackRoutine_);
  atkPressed = false;
}

void obeliskController::startHurt() {
  isHit = false;
  playAnim("hit");
  hitTimer_ = std::make_unique<Timer>([this] { hitTimer_.reset(); }, kHitSeconds);
}

// An attack may cut the shake short. Otherwise the state lasts until the timer is gone, and
// further hits do not lengthen it.
void obeliskController::doingHurt() {
  if (!active) return;
  if (atkPressed && !atkCoolDown)
    changeState(controlState::atk);
  else if (!hitTimer_)
    changeState(controlState::idle);
}

void obeliskController::endHurt() { isHit = false; }

void obeliskController::startDie() {
  setIsDied(true);
  playAnim("die");
}

// The stone never talks through its own state: a talk leaves it idle.
void obeliskController::startDialog() { changeState(controlState::idle); }
void obeliskController::doingDialog() { changeState(controlState::idle); }

// Waits for the first animation layer to play through once, then for the end of that frame.
// Without an animator it goes on at once. The cooldown is set even when there is no skill, since
// doingAtk would otherwise never leave the attack.
engine::Routine obeliskController::attackCheck() {
  while (!animator || animator->normalizedTime(0) < 1.0f) {
    if (!animator) break;
    co_await engine::nextFrame();
  }
  co_await engine::endOfFrame();
  if (skill) skill->activate();
  atkCoolDown = std::make_unique<Timer>([this] { atkCoolDown.reset(); }, obeliskCoolDown);
}

void obeliskController::update() {
  if (!active) return;
  // No attack is requested while the cooldown runs. After it, the next one needs enemyInRange,
  // which rangeCheck renews once a second.
  if (atkCoolDown)
    atkCoolDown->update();
  else if (enemyInRange)
    atkPressed = true;
  if (hitTimer_) hitTimer_->update();
}

// ---- the round's numbers --------------------------------------------------------------

std::int32_t obeliskController::calculateLv() {
  // Round 0 gives level 5 and round 3 gives level 11.
  lv = round * 2 + 5;
  return lv;
}

std::int32_t obeliskController::calculateAmount() {
  // Level 5 gives 35 attackers and level 11 gives 65.
  enemyCount = calculateLv() * 5 + 10;
  return enemyCount;
}

::reward obeliskController::calculateReward() {
  ::reward prize;
  // Reads enemyCount and lv, so it must follow calculateAmount and run before spawning counts
  // enemyCount down. The count is widened first so the product is worked out in 64 bits, and the
  // division comes last: 35 attackers at 7 gold each give 245 / 5 = 49.
  prize.gold = static_cast<std::int64_t>(enemyCount) * StaticTool::getEnemyRewardGold(lv, false) / 5;
  prize.exp = static_cast<std::int64_t>(enemyCount) * StaticTool::getEnemyRewardExp(lv, false) / 2;
  if (win) {
    win->reward = std::make_unique<::reward>(prize);
    win->setDict({{"gold", StaticTool::coloring(std::to_string(prize.gold), StaticTool::atkColor)},
                  {"exp", StaticTool::coloring(std::to_string(prize.exp), StaticTool::atkColor)}});
  }
  return prize;
}

float obeliskController::CalculateSpawnInterval(int n, float minDuration, float maxDuration, float baseWaveCount) {
  if (n < 1) return 0.0f;
  // The share grows with n and moves the whole wave's time from maxDuration towards minDuration.
  // From baseWaveCount upwards it is 1: with 50 attackers, a base of 50 and a minimum of 60
  // seconds, the interval is 60 / 50 = 1.2 seconds.
  const float share = std::clamp(std::pow(static_cast<float>(n) / baseWaveCount, 0.6f), 0.0f, 1.0f);
  return (maxDuration + (minDuration - maxDuration) * share) / static_cast<float>(n);
}

int obeliskController::attackerLevel(float share, int roundLv) {
  // By default nearbyint sends halves to the even number: 0.6 of level 11 is 6.6 and gives 7,
  // while 0.5 of level 5 is 2.5 and gives 2.
  const float level = std::nearbyint(share * static_cast<float>(roundLv));
  return std::clamp(static_cast<int>(level), 0, StaticTool::maxLv);
}
