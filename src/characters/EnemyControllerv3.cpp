// The enemy's set-up from its record, its start-up, its subscriptions, its
// labels and bar, rebirth and capture.

#include "characters/EnemyControllerv3.h"

#include <cmath>
#include <memory>

#include "characters/EnemyDatabase.h"
#include "characters/PlayerControllerv4.h"
#include "characters/obeliskController.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "game/everythingDatabase.h"
#include "model/Stats.h"
#include "model/StatsObject.h"
#include "skills/eSkill.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolTables.h"
#include "toolbox/StaticToolText.h"
#include "world/Spawner.h"

namespace {

// Positions of the parts among the enemy's children. They must match the order in which the enemy
// object is built; reordering its children makes the code below pick the wrong part without any
// error.
constexpr int kFeetChild = 0;
constexpr int kHurtChild = 1;
constexpr int kLabelChild = 3;
constexpr int kBarChild = 4;
constexpr int kNameSize = 6;

// Null when the object has fewer than n + 1 children, so incomplete enemy objects can still be
// handled.
engine::GameObject* childOf(const engine::GameObject& o, int n) { return n < o.childCount() ? o.child(n) : nullptr; }

// The enemy's own copies of the record's skills; the default skill when it names none.
std::vector<std::shared_ptr<eSkill>> ownSkills(const enemyData& data, parentController2D* owner) {
  std::vector<std::shared_ptr<eSkill>> out;
  if (data.eskill.empty()) {
    const EnemyDatabase* table = EnemyDatabase::current();
    std::shared_ptr<eSkill> fallback = table ? table->getDefaultSkill() : nullptr;
    // Used when there is no current table or it gives no default skill, so an enemy whose record
    // names none still ends up with one.
    if (!fallback) fallback = std::make_shared<eToTarget>();
    out.push_back(std::move(fallback));
  } else {
    // Cloned because init ties a skill to its owner, while the record's entries are shared by
    // enemies of the kind. A null entry stays null, so positions match those in the record.
    for (const std::shared_ptr<eSkill>& entry : data.eskill) out.push_back(entry ? entry->clone() : nullptr);
  }
  for (const std::shared_ptr<eSkill>& s : out)
    if (s) s->init(owner);
  return out;
}

}  // namespace

// ---- Set-up ----------------------------------------------------------------

void EnemyControllerv3::applyKindStrength(EnemyStats& stats, const enemyData& data) {
  // A map's list names the kind and its level there; its strength is the table's.
  const EnemyDatabase* table = EnemyDatabase::current();
  // Looked up by name in the current table; the ratios in the passed record count when there is no
  // table or the name isn't in it.
  const enemyData* kind = table ? table->getEnemyData(data.enemyName) : nullptr;
  const float atkRatio = kind ? kind->atkRatio : data.atkRatio;
  const float hpRatio = kind ? kind->hpRatio : data.hpRatio;
  // With both ratios at 1 the values made by init already stand. If either differs, both
  // attributes are worked out again.
  if (atkRatio == 1.0f && hpRatio == 1.0f) return;
  const updateBaseValueType growth = stats.isBoss ? updateBaseValueType::boss : updateBaseValueType::mob;
  for (const auto& [category, ratio] : {std::pair{attributeCate::atk, atkRatio}, std::pair{attributeCate::hp, hpRatio}})
    if (attribute* a = stats.allStats.getAttributeLit(category))
      a->updateBaseValueOnLvInnate(category, stats.lv, stats.innate, growth, ratio);
  // Maximum health may just have changed, so current health is filled up to the new value.
  stats.setcurrenthp(stats.gethp());
}

void EnemyControllerv3::normalSetup(const enemyData& data) {
  enemySkill = ownSkills(data, this);
  if (engine::GameObject* label = childOf(gameObject(), kLabelChild)) nameDisplay = label->get<engine::WorldText>();
  feet = childOf(gameObject(), kFeetChild);
  setEnabled(true);
  // getStats and getEnemyStats look for this component, so it must exist before the stats are
  // handed over below.
  if (!gameObject().get<EnemyStatsObject>()) gameObject().add<EnemyStatsObject>();
  // Fresh stats of the template's kind (its innate value kept), filled from the record.
  const EnemyStats* held = getEnemyStats();
  auto fresh = std::make_shared<EnemyStats>();
  // Must happen before init and applyKindStrength, as the latter passes innate into the attribute
  // calculation.
  if (held) fresh->innate = held->innate;
  fresh->init(data);
  // Set before SetStats, which ends by calling updateName, and that reads the enemy's name from
  // enemyDa. The other way round the label would show the previous record's name.
  enemyDa = data;
  controllerType = 2;
  SetStats(fresh);
  applyKindStrength(*fresh, data);
  setAnimator(data);
  gameObject().setActive(true);
}

void EnemyControllerv3::setObeliskEnemy(const enemyData& data, obeliskController& stone, int drawOrder) {
  gameObject().setActive(true);
  // The general set-up comes first, and the obelisk's speed, target, mode and draw order are then
  // laid over it.
  normalSetup(data);
  moveSpd = kObeliskMoveSpd;
  obelisk = &stone.gameObject();
  setTarget(&stone.transform());
  setMode(enemyMode::obelisk);
  if (engine::SpriteRenderer* body = sprite.get()) body->sortingOrder = drawOrder;
}

void EnemyControllerv3::setAnimator(const enemyData& data) {
  // May run before start, so the animator is fetched here if it isn't held yet. Without one, or
  // with a record that has no animation set, the current animations stay.
  takeParts();
  if (!animator || !data.animator) return;
  // The base controller goes in first, then the override set made from it, which is shared by
  // records naming the same creature.
  animator->setController(data.animator->baseController());
  animator->setOverrideController(data.animator);
}

void EnemyControllerv3::SetStats(std::shared_ptr<Stats> s) {
  // Comes first because the bar and label calls below read the stats back through getStats and
  // getEnemyStats.
  parentController2D::SetStats(std::move(s));
  takeParts();
  if (engine::SpriteRenderer* body = sprite.get()) maxLayer = body->sortingOrder;
  // The bar is nested three deep: the holder, its first child that is stretched to show health,
  // and that one's first child, the picture coloured red here.
  engine::GameObject* holder = barHolder();
  engine::GameObject* fill = holder ? childOf(*holder, 0) : nullptr;
  hpBar = fill;
  if (engine::GameObject* picture = fill ? childOf(*fill, 0) : nullptr)
    if (auto* bar = picture->get<engine::SpriteRenderer>()) bar->color = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
  if (engine::GameObject* label = childOf(gameObject(), kLabelChild)) nameDisplay = label->get<engine::WorldText>();
  updateEnergyBar();
  // The body is mirrored by a negative x scale; label and bar are mirrored back.
  m_FacingRight = transform().localScale().x > 0.0f;
  if (engine::GameObject* label = childOf(gameObject(), kLabelChild)) {
    engine::Vec3 scale = label->transform().localScale();
    // Two mirrorings cancel out: a body at x scale -1 and a label at -1 give +1, so the text reads
    // the right way round.
    scale.x = m_FacingRight ? 1.0f : -1.0f;
    label->transform().setLocalScale(scale);
  }
  if (holder) {
    engine::Vec3 scale = holder->transform().localScale();
    // Unlike the label, the holder keeps its own width and changes sign alone: 0.8 becomes -0.8
    // under a mirrored body.
    scale.x = m_FacingRight ? std::abs(scale.x) : -std::abs(scale.x);
    holder->transform().setLocalScale(scale);
  }
  updateName("");
  gameObject().setActive(true);
}

StatsObject* EnemyControllerv3::getStats() { return gameObject().get<EnemyStatsObject>(); }

EnemyStats* EnemyControllerv3::getEnemyStats() {
  auto* holder = gameObject().get<EnemyStatsObject>();
  // Null without the component, and also when the component holds no stats yet; callers have to
  // allow for both.
  return holder ? holder->stats.get() : nullptr;
}

void EnemyControllerv3::takeParts() {
  // Fills in only what is still missing, so calling it again is harmless. Set-up, start-up and the
  // visibility watch each call it, since none relies on another having run first.
  if (!animator) animator = gameObject().get<engine::Animator>();
  if (!rb) rb = gameObject().get<engine::Rigidbody2D>();
  if (!sprite) sprite = gameObject().get<engine::SpriteRenderer>();
}

engine::GameObject* EnemyControllerv3::barHolder() const { return childOf(gameObject(), kBarChild); }

void EnemyControllerv3::showBar(bool shown) {
  if (engine::GameObject* holder = barHolder()) holder->setActive(shown);
}

engine::BoxCollider2D* EnemyControllerv3::bodyBox() const { return gameObject().get<engine::BoxCollider2D>(); }

// ---- Label and bar -----------------------------------------------------------

void EnemyControllerv3::updateName(const std::string&) {
  const EnemyStats* s = getEnemyStats();
  if (!nameDisplay || !s) return;
  const int level = s->lv;
  // Handle and level are copied into the callbacks, so a text that arrives later doesn't need the
  // stats. The label may be gone by then, which is why the innermost callback tests it again.
  const engine::Handle<engine::WorldText> label = nameDisplay;
  // Three lookups in a row: the name, the realm and the sub-level.
  StaticTool::setLocalOnText("enemy", enemyDa.enemyName, this, [this, label, level](const std::string& name) {
    StaticTool::setLocalOnText("stat", StaticTool::getLvString(level), this, [this, label, level, name](const std::string& realm) {
      StaticTool::setLocalOnText("stat", StaticTool::getSubLvString(level), this,
                                 [label, level, name, realm](const std::string& sub) {
                                   engine::WorldText* text = label.get();
                                   if (!text) return;
                                   const std::string rank = StaticTool::coloring(realm, StaticTool::getStringLvColor(level)) +
                                                            "-" +
                                                            StaticTool::coloring(sub, StaticTool::getSubLvColorString(level));
                                   // At level 12 this gives realm and sub-level joined by "-" in
                                   // small type, then a second line with "LV12" directly followed
                                   // by the coloured name.
                                   text->setText(StaticTool::sizing(rank, kNameSize) + "\nLV" + std::to_string(level) +
                                                 StaticTool::coloring(name, StaticTool::critColor));
                                 });
    });
  });
}

void EnemyControllerv3::updateEnergyBar() {
  // Does more than redraw: it heals the enemy to full, and the bar is set to full width to match.
  // Don't call it just to refresh the bar of a wounded enemy; TakeHp scales the bar itself.
  if (StatsObject* s = getStats(); s && s->getStats()) s->setcurrenthp(s->gethp());
  if (engine::GameObject* fill = hpBar.get()) {
    engine::Vec3 scale = fill->transform().localScale();
    scale.x = 1.0f;
    fill->transform().setLocalScale(scale);
  }
}

bool EnemyControllerv3::TakeHp(float hp, bool display, bool center) {
  // If the base class reports false, the bar is neither shown nor changed.
  if (!parentController2D::TakeHp(hp, display, center)) return false;
  showBar(true);
  StatsObject* s = getStats();
  engine::GameObject* fill = hpBar.get();
  if (s && fill) {
    const float most = s->gethp();
    engine::Vec3 scale = fill->transform().localScale();
    // 25 of 100 health gives 0.25. Health below zero counts as 0, so the bar can't flip over, and
    // a maximum of 0 gives an empty bar instead of a division by zero.
    scale.x = most > 0.0f ? std::max(s->getcurrenthp(), 0.0f) / most : 0.0f;
    fill->transform().setLocalScale(scale);
  }
  return true;
}

// ---- Start-up and subscriptions ------------------------------------------------

void EnemyControllerv3::start() {
  // The flag makes the set-up run once, however often start is called.
  if (startedUp_) return;
  startedUp_ = true;
  startUp();
}

void EnemyControllerv3::startUp() {
  m_FacingRight = transform().localScale().x > 0.0f;
  feet = childOf(gameObject(), kFeetChild);
  takeParts();
  if (engine::GameObject* label = childOf(gameObject(), kLabelChild)) {
    nameDisplay = label->get<engine::WorldText>();
    onHead = label;
  }
  if (engine::GameObject* holder = barHolder()) hpBar = childOf(*holder, 0);
  changeMonsterState(monsterState::wander);
  meleeAtkRange = kStartRange;
  enemyCoolDown = 2.0f;
  controllerType = 2;
  // Hidden until the first successful TakeHp shows it.
  showBar(false);
  StatsObject* s = getStats();
  // An enemy without stats is switched off at start; SetStats makes it active again.
  if (!s || !s->getStats()) gameObject().setActive(false);
}

void EnemyControllerv3::update() {
  // Either timer may be absent; the catch methods below drop hitCoolDownTimer, after which it is
  // no longer advanced.
  if (atkCoolDown) atkCoolDown->update();
  if (hitCoolDownTimer) hitCoolDownTimer->update();
}

void EnemyControllerv3::subscribePlayer(bool on) {
  // The old subscription is dropped first in every case, so repeated calls leave at most one. It
  // is found through the remembered object, because the central player may already be another one.
  if (PlayerControllerv4* was = dynamic_cast<PlayerControllerv4*>(diedWatcher_ ? diedWatcher_->get<parentController2D>() : nullptr))
    was->playerDiedEnd.unsubscribe(this, &EnemyControllerv3::triggerPlayerDied);
  diedWatcher_ = {};
  if (!on) return;
  PlayerControllerv4* player = everythingDatabase::i ? everythingDatabase::i->getPlayer() : nullptr;
  // With no player yet nothing is subscribed; playerReplaced calls this method again when one
  // arrives.
  if (!player) return;
  player->playerDiedEnd.subscribe(this, &EnemyControllerv3::triggerPlayerDied);
  diedWatcher_ = &player->gameObject();
}

void EnemyControllerv3::watchVisibility(bool on) {
  // Same pattern as subscribePlayer: let go of the remembered sprite, then subscribe to the
  // current one, so enabling repeatedly doesn't double the calls.
  if (engine::SpriteRenderer* was = watched_.get()) {
    was->becameVisible.unsubscribe(this, &EnemyControllerv3::becameVisible);
    was->becameInvisible.unsubscribe(this, &EnemyControllerv3::becameInvisible);
  }
  watched_ = {};
  if (!on) return;
  takeParts();
  engine::SpriteRenderer* body = sprite.get();
  if (!body) return;
  body->becameVisible.subscribe(this, &EnemyControllerv3::becameVisible);
  body->becameInvisible.subscribe(this, &EnemyControllerv3::becameInvisible);
  watched_ = body;
}

void EnemyControllerv3::onEnable() {
  subscribePlayer(true);
  if (everythingDatabase* central = everythingDatabase::i) {
    // onDisable keeps this subscription, so enabling again without removing it first could
    // register the handler twice.
    central->playerReplaced.unsubscribe(this, &EnemyControllerv3::playerReplaced);
    central->playerReplaced.subscribe(this, &EnemyControllerv3::playerReplaced);
  }
  watchVisibility(true);
  parentController2D::onEnable();
}

void EnemyControllerv3::onDisable() {
  parentController2D::onDisable();
  // Clears the attack routine's handle. The event subscriptions stay until onDestroy, so a
  // disabled enemy still hears of the player's death.
  atkI = {};
}

void EnemyControllerv3::onDestroy() {
  subscribePlayer(false);
  watchVisibility(false);
  if (everythingDatabase* central = everythingDatabase::i)
    central->playerReplaced.unsubscribe(this, &EnemyControllerv3::playerReplaced);
  parentController2D::onDestroy();
}

void EnemyControllerv3::playerReplaced() { subscribePlayer(true); }

void EnemyControllerv3::triggerPlayerDied() {
  // Stops the death fall along with attacks and hits, so the handles and the hit queue are cleared
  // with it and a dying enemy needs its fall started anew below.
  stopAllRoutines();
  atkI = {};
  ApplyHitRoutine = {};
  ApplyHitQueue.clear();
  // The activity test matters because disabled enemies get this call too.
  if (currentState == controlState::died && gameObject().activeInHierarchy()) resumeDeath();
}

// The fall of an enemy that was dying starts again, so it still leaves the map.
void EnemyControllerv3::resumeDeath() { startRoutine(diedTimer(), "diedTimer"); }

void EnemyControllerv3::becameVisible() {
  // Obelisk enemies ignore both visibility events, so their animator runs on and isVisible keeps
  // the true set by setMode.
  if (obeliskMode()) return;
  if (animator) {
    animator->setEnabled(true);
    // The animator was switched off while out of view, so the current animation is played again.
    // The base class version is called by name, bypassing any override.
    if (!currentAnim.empty()) parentController2D::playAnim(currentAnim);
  }
  isVisible = true;
}

void EnemyControllerv3::becameInvisible() {
  if (obeliskMode()) return;
  if (animator) animator->setEnabled(false);
  isVisible = false;
}

// ---- Rebirth, modes and capture ------------------------------------------------

void EnemyControllerv3::reborn() {
  buffPurify();
  if (StatsObject* s = getStats(); s && s->getStats()) s->setcurrenthp(s->gethp());
  if (engine::GameObject* hurt = childOf(gameObject(), kHurtChild)) hurt->setActive(true);
  updateEnergyBar();
  // Forgets whom it was chasing, so the reborn enemy starts wandering without an old target.
  target = nullptr;
  targetFeet = nullptr;
  isDied = false;
  beingCaught = false;
  gameObject().setActive(true);
  transform().setPosition(originalPos);
  if (rb) {
    // The body is moved along with the transform, and its speed is cleared so that motion from
    // before the death doesn't carry on.
    rb->setPosition(originalPos.xy());
    rb->setVelocity({0.0f, 0.0f});
  }
  changeState(controlState::idle);
  changeMonsterState(monsterState::wander);
  startRoutine(EnemyColliderSetup(), "EnemyColliderSetup");
  if (engine::BoxCollider2D* box = bodyBox()) box->setEnabled(bodyColliderAfterRebirth());
}

void EnemyControllerv3::setMode(enemyMode m) {
  eMode = m;
  // The visibility events are ignored in this mode, so a false left from earlier would never be
  // corrected. Other modes leave the flag alone.
  if (m == enemyMode::obelisk) isVisible = true;
}

void EnemyControllerv3::setBeingCaught(bool caught) {
  // Dropped in both cases, so a hit cooldown that was already running can't finish during the
  // attempt or after it.
  hitCoolDownTimer.reset();
  if (caught) {
    beingCaught = true;
    isHit = true;
  } else {
    // Ends the attempt without touching isHit.
    beingCaught = false;
  }
}

void EnemyControllerv3::setCatchResult(bool caught) {
  if (caught) {
    // Has to come before endDiedFall, so the booking still reads the enemy ahead of its removal
    // steps.
    Spawner::bookKill(*this);  // booked like a kill; the catch leaves no drop
    endDiedFall();
    return;
  }
  // A failed catch leaves the enemy in play, with the same two resets as setBeingCaught(false).
  hitCoolDownTimer.reset();
  beingCaught = false;
}
