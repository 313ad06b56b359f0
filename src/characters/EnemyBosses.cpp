/*
 * Runs a boss's talk, its turn-by-turn skills and its fall and return. SetStats opens a numbered
 * chatter run; after a delay its routine keeps picking lines by monster state and hands them to
 * setNonCanvasDialog, which owns the one bubble. startAtk moves `atkTurn` on and activateAtk fires
 * from that same index once the animation check is over. startDie ends the chatter before it shows
 * the death line, whose closing action is the rebirth. The standing boss reuses all this but swaps
 * patrol and walking for turning on the spot.
 */
#include "characters/EnemyBosses.h"

#include "characters/EnemyDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/WorldText.h"
#include "skills/eSkill.h"
#include "toolbox/StaticToolText.h"

namespace {

constexpr int kBubbleChild = 5;
constexpr int kHurtChild = 1;

}  // namespace

engine::GameObject* bosswalkEnemy::bubble() const {
  return gameObject().childCount() > kBubbleChild ? gameObject().child(kBubbleChild) : nullptr;
}

void bosswalkEnemy::startUp() {
  WalkingEnemyController::startUp();
  if (engine::GameObject* b = bubble(); b && b->childCount() > 0) comment = b->child(0)->get<engine::WorldText>();
  meleeAtkRange = kBossRange;
}

void bosswalkEnemy::SetStats(std::shared_ptr<Stats> s) {
  WalkingEnemyController::SetStats(std::move(s));
  stopRoutine(bossDialogCo);
  // The handle of waitThenChatter is not kept, so stopRoutine cannot reach one that is still
  // waiting. Raising the number makes it stale: it wakes, sees another run and starts nothing.
  ++chatterRun_;
  if (gameObject().activeInHierarchy()) startRoutine(waitThenChatter(chatterRun_), "waitThenChatter");
}

engine::Routine bosswalkEnemy::waitThenChatter(int run) {
  co_await engine::seconds(kChatterDelay);
  if (run == chatterRun_) bossDialogCo = startRoutine(bossDialog(run), "bossDialog");
}

// 8 s to the first line, then one every 10 s (a countdown of 8, then of 10).
engine::Routine bosswalkEnemy::bossDialog(int run) {
  float wait = kFirstLineTicks * kTick;
  while (true) {
    co_await engine::seconds(wait);
    if (run != chatterRun_) co_return;
    wait = kLineEveryTicks * kTick;
    const bool fighting = currentMonsterState == monsterState::monsteratk;
    const bool patrolling = currentMonsterState == monsterState::wander;
    const std::vector<std::string>& lines = fighting ? fightComment : idleComment;
    // In other states, or with no lines to choose from, this turn passes in silence and the next
    // full wait begins.
    if ((!fighting && !patrolling) || lines.empty()) continue;
    const int pick = engine::Random::shared().range(0, static_cast<int>(lines.size()));
    setNonCanvasDialog(lines[static_cast<size_t>(pick)], kLineTable, kLineSeconds, nullptr);
  }
}

void bosswalkEnemy::setNonCanvasDialog(const std::string& key, const std::string& table, float seconds,
                                       std::function<void()> action) {
  // Stopping the old line also drops its action, because showLine runs the action only at its very
  // end.
  stopRoutine(dialogCo);
  dialogCo = startRoutine(showLine(key, table, seconds, std::move(action)), "setNonCanvasDialog");
}

engine::Routine bosswalkEnemy::showLine(std::string key, std::string table, float seconds,
                                        std::function<void()> action) {
  // The callback shares ownership of this slot, so it can still write there if the routine has
  // ended before the text arrives.
  auto line = std::make_shared<std::optional<std::string>>();
  StaticTool::setLocalOnText(table, key, this, [line](const std::string& text) { *line = text; });
  while (!line->has_value()) co_await engine::nextFrame();
  engine::GameObject* b = bubble();
  if (engine::WorldText* text = comment.get()) text->setText(**line);
  if (b) b->setActive(true);
  // Shown for its time; the bubble reads the right way round however the body faces.
  const double until = engine::Time::time() + seconds;
  while (engine::Time::time() < until) {
    // The bubble inherits the body's mirroring: with the body at x scale -1, a bubble at -1 gives
    // -1 * -1 = 1 and stays readable.
    if (engine::GameObject* shown = bubble())
      shown->transform().setLocalScale({transform().localScale().x > 0.0f ? 1.0f : -1.0f, 1.0f, 1.0f});
    co_await engine::nextFrame();
  }
  if (engine::GameObject* shown = bubble()) shown->setActive(false);
  if (action) action();
}

std::string bosswalkEnemy::shownLine() const {
  const engine::GameObject* b = bubble();
  const engine::WorldText* text = comment.get();
  return b && b->activeSelf() && text ? text->text() : std::string();
}

// Skips empty entries by moving `atkTurn` itself, so later calls agree on the choice. With {A,
// empty, C} and `atkTurn` 1 it moves to 2 and returns C. An empty list skips the loop and its
// modulo and gives null.
eSkill* bosswalkEnemy::turnSkill() {
  const int count = static_cast<int>(enemySkill.size());
  for (int tries = 0; tries < count; ++tries) {
    if (eSkill* s = enemySkill[static_cast<size_t>(atkTurn)].get()) return s;
    atkTurn = (atkTurn + 1) % count;
  }
  return nullptr;
}

void bosswalkEnemy::startAtk() {
  atkPressed = false;
  setVelocity0();
  // Advance once per attack, here only: activateAtk later reads the same index, so the skill fired
  // matches the animation played.
  if (!enemySkill.empty()) atkTurn = (atkTurn + 1) % static_cast<int>(enemySkill.size());
  const eSkill* skill = turnSkill();
  playAnim(skill && !skill->actionAnim.empty() ? skill->actionAnim : "atk");
  // Not kept: leaving the attack does not stop it.
  startRoutine(atkAnimCheck(target), "atkAnimCheck");
}

void bosswalkEnemy::activateAtk(engine::Transform* t) {
  if (!gameObject().activeInHierarchy() || !enabled() || !t) return;
  if (eSkill* skill = turnSkill()) {
    skill->activate(t);
    return;
  }
  EnemyControllerv3::activateAtk(t);  // nothing but empty entries: the default skill
}

void bosswalkEnemy::startDie() {
  setTargetNull();
  isDied = true;
  if (gameObject().childCount() > kHurtChild) gameObject().child(kHurtChild)->setActive(false);
  if (rb) {
    rb->setGravityScale(defaultGravityScale);
    rb->setVelocity({0.0f, 0.0f});
  }
  showBar(false);
  ++chatterRun_;
  stopRoutine(bossDialogCo);
  // These stops must come before resumeDeath; after it they would cut off the death line and the
  // rebirth with it.
  stopRoutine(dialogCo);
  resumeDeath();
  playAnim("died");
}

void bosswalkEnemy::resumeDeath() {
  const engine::Handle<bosswalkEnemy> self(this);
  setNonCanvasDialog(diedComment, kLineTable, kDeathLineSeconds, [self] {
    if (bosswalkEnemy* boss = self.get()) boss->reborn();
  });
}

// ---- The standing boss -----------------------------------------------------------------

void bossstandingEnemy::startUp() {
  bosswalkEnemy::startUp();
  Flip();
  flipCor = startRoutine(turnAbout(), "flipCor");
  enemyCoolDown = kStandingCoolDown;
}

engine::Routine bossstandingEnemy::turnAbout() {
  while (true) {
    co_await engine::seconds(kTurnEvery);
    Flip();
  }
}

void bossstandingEnemy::wandering() {
  if (!IsInvalidTarget(getTarget())) changeMonsterState(monsterState::pathfind);
}

void bossstandingEnemy::doingMove() {
  if (atkPressed && !atkCoolDown) {
    changeState(controlState::atk);
  } else if (isHit) {
    changeState(controlState::takedmg);
  } else if (inputX != 0.0f) {
    // Input to move only holds the boss still; it stays in the moving state, ready to attack or be
    // hit.
    if (rb) rb->setVelocity({0.0f, 0.0f});
  } else {
    changeState(controlState::idle);
  }
}

void bossstandingEnemy::startDie() {
  stopRoutine(flipCor);
  bosswalkEnemy::startDie();
}
