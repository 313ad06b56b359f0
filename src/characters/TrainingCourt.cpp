/*
 * Builds training dummies that pay experience for each blow, runs the sparring dummy's strikes,
 * and gives the player the court's skills and swords. A dummy is placed by its feet on the probed
 * ground. If it is a sparring one, its start launches a routine that tries a strike after each
 * pause, while update restores any worn dummy. On the player's side, checkTrainingCourt acts only
 * on the court's map. It teaches through learnCourtSkills, which also fills the spare slots that
 * swapSkillSet later exchanges with the equipped ones. Repeated visits are expected, so each gift
 * is checked against what the player already has.
 */
#include "characters/TrainingCourt.h"

#include <algorithm>
#include <cmath>

#include "characters/PlayerControllerv4.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "game/everythingDatabase.h"
#include "game/playercontrolStats.h"
#include "model/CharacterStats.h"
#include "model/Stats.h"
#include "skills/atk.h"
#include "skills/oneSkill.h"
#include "model/StatsObject.h"
#include "toolbox/StaticToolFormulas.h"
#include "toolbox/StaticToolText.h"
#include "toolbox/UIObjectPool.h"
#include "world/MapManager.h"
#include "world/MapObject.h"

namespace {

// Height of a dummy's centre above its feet: feet on ground at 2 put the object at 3.45.
constexpr float kFeetDepth = 1.45f;
// A worn dummy stands again below this share of its health.
constexpr float kStandAgainShare = 0.25f;
// The ground is looked for downwards from a little above the respawn point's
// height, as far as this.
constexpr float kProbeLift = 2.0f;
// Measured from the lifted start, so the probe reaches 28 below the given height.
constexpr float kGroundProbe = 30.0f;
constexpr float kStrikeForceX = 0.4f;
// Dummies keep this far from the map's right end.
constexpr float kMapEdgeRoom = 3.0f;
constexpr float kStrikeForceY = 0.3f;

// Null while there is no central object; callers must check.
PlayerControllerv4* thePlayer() { return everythingDatabase::i ? everythingDatabase::i->getPlayer() : nullptr; }

// The top of the ground under x, probing down from a little above `aroundY`.
float groundUnder(float x, float aroundY) {
  const std::uint32_t ground = engine::LayerMask::getMask({"Ground", "PlatformGround", "IceGround", "BridgeGround"});
  const engine::RaycastHit2D hit =
      engine::Physics2D::raycast({x, aroundY + kProbeLift}, {0.0f, -1.0f}, kGroundProbe, ground);
  // With no ground in range the given height is kept, so a dummy over a gap stands level with the
  // arrival point.
  return hit ? hit.point.y : aroundY;
}

}  // namespace

// Half of what an enemy of the attacker's level would pay, but at least 1, so a blow teaches
// something even where the half comes to nothing.
std::int64_t trainingCourtDummy::expPerBlow(int attackerLevel) {
  return std::max<std::int64_t>(1, StaticTool::getEnemyRewardExp(attackerLevel, false) / 2);
}

trainingCourtDummy* trainingCourtDummy::build(engine::Scene& scene, const std::string& name, engine::Vec3 feetAt,
                                              bool sparring) {
  engine::GameObject* object = scene.createObject(name);
  // The caller gives the feet, while the object's position is its centre, hence the added depth.
  object->transform().setPosition({feetAt.x, feetAt.y + kFeetDepth, 0.0f});
  // The body the player selects by touch, click or the target button.
  const int enemyLayer = engine::LayerMask::nameToLayer("Enemy");
  // A negative number means the layer is not defined; the object then keeps its default layer.
  if (enemyLayer >= 0) object->layer = enemyLayer;
  auto* body = object->add<engine::BoxCollider2D>();
  body->setSize({1.0f, 2.9f});
  body->setTrigger(true);
  auto* dummy = object->add<trainingCourtDummy>();
  // start reads this flag to decide whether the striking routine runs, so setting it later does
  // not make a quiet dummy strike.
  dummy->strikesBack = sparring;
  skillShowcase::dressDummy(*object, *dummy, 2, 0.0f);
  return dummy;
}

std::vector<trainingCourtDummy*> trainingCourtDummy::placeAll(engine::Scene& scene, engine::Vec3 arrival) {
  // Without a central object the end is taken as 19 to the right of the arrival, beyond the 12.5
  // needed below, so the dummies go to the right.
  const float rightEnd = everythingDatabase::i ? everythingDatabase::i->minMaxX.y : arrival.x + kSparringOffset * 2.0f;
  // The farther dummy decides the side for both. Arriving at 40 with the end at 50, 40 + 9.5 + 3 =
  // 52.5 does not fit, so they stand to the left, at 33 and 30.5.
  const float ahead = arrival.x + kSparringOffset + kMapEdgeRoom < rightEnd ? 1.0f : -1.0f;
  const auto at = [&arrival, ahead](float offset) {
    const float x = arrival.x + ahead * offset;
    return engine::Vec3{x, groundUnder(x, arrival.y), 0.0f};
  };
  return {build(scene, "trainingdummy", at(kQuietOffset), false),
          build(scene, "sparringdummy", at(kSparringOffset), true)};
}

void trainingCourtDummy::start() {
  if (strikesBack) startRoutine(sparring(), "sparring");
}

void trainingCourtDummy::update() {
  StatsObject* s = getStats();
  // Health at or above a quarter of the full value is left alone, so damage stays visible between
  // blows.
  if (!s || !s->getStats() || s->getcurrenthp() >= skillShowcase::dummyHp() * kStandAgainShare) return;
  // The death mark is cleared before health is given back, so a dummy brought down by one heavy
  // blow stands again too.
  isDied = false;
  s->modifyCurrenthp(skillShowcase::dummyHp());
}

parentController2D::dmgResult trainingCourtDummy::takeDmgCombat(float dmg, StatsObject* attackerStats,
                                                                engine::Vec3 force, const std::string& hitsfx,
                                                                const std::vector<buffElement>& buffElements,
                                                                bool dodgeAble) {
  // The base handles the blow itself; its own result is dropped in favour of the experience below.
  trainingDummy::takeDmgCombat(dmg, attackerStats, force, hitsfx, buffElements, dodgeAble);
  const Stats* attacker = attackerStats ? attackerStats->getStats() : nullptr;
  // An attacker without stats is paid as one of level 1.
  return {expPerBlow(attacker ? attacker->lv : 1), 0.0f};
}

// Every check comes before the first change, so a failed attempt neither turns the dummy nor
// counts. A distance of exactly kStrikeReach is already out of reach.
bool trainingCourtDummy::strikeAtPlayer() {
  PlayerControllerv4* player = thePlayer();
  const engine::Transform* own = getFeet();
  const engine::Transform* theirs = player ? player->getFeet() : nullptr;
  if (!player || !own || !theirs || player->isDied || !player->IsValidTarget(&player->transform())) return false;
  if (engine::Vec3::distance(own->position(), theirs->position()) >= kStrikeReach) return false;
  StatsObject* target = player->getStats();
  if (!target) return false;
  const float facing = theirs->position().x >= own->position().x ? 1.0f : -1.0f;
  engine::Vec3 scale = transform().localScale();
  // The absolute value keeps the dummy's size and makes repeated turns harmless: facing left twice
  // stays left instead of flipping back.
  scale.x = std::abs(scale.x) * facing;
  transform().setLocalScale(scale);
  // Rounded up, so a strike on any positive health asks for at least 1: 105 health gives 12.6 and
  // so 13, and 5 health gives 0.6 and so 1.
  player->takeDmgCombat(std::ceil(target->gethp() * kStrikeShare), getStats(), {kStrikeForceX, kStrikeForceY, 0.0f},
                        "swordhit", {}, true);
  // Counts strikes dealt, whatever came of them: the result of the blow, which may be dodged, is
  // not looked at.
  ++strikes;
  return true;
}

engine::Routine trainingCourtDummy::sparring() {
  while (true) {
    // The pause comes first, so the earliest strike falls 1.6 seconds after the start. A player
    // out of reach costs one turn, and the loop goes on.
    co_await engine::seconds(kStrikeSeconds);
    strikeAtPlayer();
  }
}

// ---- The player on the court --------------------------------------------------------------

namespace {

// The player's own copy of a definition's first level: the learned one, or
// a new one learned now (`taught` is then set).
std::shared_ptr<atk> learnedOrNew(PlayerControllerv4& player, CharacterStats& held, int index, bool& taught) {
  const everythingDatabase* db = everythingDatabase::i;
  const std::shared_ptr<oneSkill> definition = db ? db->getOneSkill(index) : nullptr;
  // A definition that carries another index, or has no first level, counts as missing.
  if (!definition || definition->index != index || definition->skillOnLevel.empty() || !definition->skillOnLevel.front())
    return nullptr;
  // Looking through the inventory first keeps a later visit from adding a second copy.
  for (const auto& known : held.skillinv.elements())
    if (known && known->index == index) return known;
  // The clone keeps the player's copy apart from the shared definition.
  std::shared_ptr<atk> fresh = definition->skillOnLevel.front()->clone();
  // When the player cannot take the skill, the flag stays as it was and the slot gets nothing.
  if (!player.addSkill(fresh)) return nullptr;
  taught = true;
  return fresh;
}

}  // namespace

// Returns whether anything was learned in this call, which decides if the player is told. Each
// slot pairs one ordinary skill with one toggled skill: slot 0 takes skills 1 and 32.
bool PlayerControllerv4::learnCourtSkills() {
  CharacterStats* held = CharacterControllerv1::getAttachedStats();
  if (!held) return false;
  bool taught = false;
  for (int slot = 0; slot < static_cast<int>(std::size(trainingCourtDummy::kCourtSkills)); ++slot) {
    bool fresh = false;
    const std::shared_ptr<atk> first = learnedOrNew(*this, *held, trainingCourtDummy::kCourtSkills[slot], fresh);
    const std::shared_ptr<atk> toggled =
        learnedOrNew(*this, *held, trainingCourtDummy::kCourtToggledSkills[slot], fresh);
    std::shared_ptr<activeSkill>& inSlot = held->equipedactiveskill[static_cast<size_t>(slot)];
    // Taught now, a skill takes its own slot (whatever was there goes back
    // to the inventory); later visits fill only empty slots.
    if (first && inSlot != first && (fresh || !inSlot)) {
      // A skill already sitting in another slot leaves it first, so it is not held in two slots at
      // once.
      if (first->equiped) unequipSkill(first);
      equipSkill(first, slot);
    }
    // After a swap the toggled skill is equipped and the spare place holds the other one, so
    // neither is overwritten on a later visit.
    if (toggled && !toggled->equiped && !spareSkills[static_cast<size_t>(slot)])
      spareSkills[static_cast<size_t>(slot)] = toggled;
    taught = taught || fresh;
  }
  return taught;
}

// Exchanges each spare skill with the equipped one of the same slot, so calling it twice restores
// a slot that had both. Slots without a spare are left alone.
bool PlayerControllerv4::swapSkillSet() {
  CharacterStats* held = CharacterControllerv1::getAttachedStats();
  if (!held) return false;
  bool swapped = false;
  for (int slot = 0; slot < static_cast<int>(spareSkills.size()); ++slot) {
    const std::shared_ptr<atk> next = spareSkills[static_cast<size_t>(slot)];
    if (!next) continue;
    // A copy of the pointer, not a reference: the two calls below change the slot, and the old
    // skill is still needed as the new spare.
    const std::shared_ptr<atk> now = held->equipedactiveskill[static_cast<size_t>(slot)];
    if (now) unequipSkill(now);  // a running toggled skill is switched off
    equipSkill(next, slot);
    spareSkills[static_cast<size_t>(slot)] = now;
    swapped = true;
  }
  return swapped;
}

void PlayerControllerv4::checkTrainingCourt() {
  everythingDatabase* central = everythingDatabase::i;
  MapManager* maps = central ? central->map.get() : nullptr;
  const std::shared_ptr<MapObject> here = maps ? maps->getCurrentMap() : nullptr;
  // The court's monsters are the map's own; entering it teaches the skills and the swords.
  if (!here || here->index != trainingCourtDummy::kCourtMap) return;
  // The line is shown only when something new was learned, so returning to the court stays quiet.
  if (learnCourtSkills())
    StaticTool::setLocalOnText("UI", "trainingskills", this, [](const std::string& text) {
      // The pool is looked up when the text arrives, not when it is asked for; without a pool no
      // line is shown.
      if (UIObjectPool::sharedI) UIObjectPool::sharedI->addUILine(text, engine::Vec3{}, "none");
    });
  // A player who can already use the swords gets neither the reward nor its message again.
  if (canRemote()) return;
  playercontrolStats swords;
  swords.canRemote = true;
  // The reward is a local object, lent to this call only.
  takeControllerReward(&swords);
  StaticTool::setLocalOnText("UI", "trainingswords", this, [](const std::string& text) {
    if (UIObjectPool::sharedI) UIObjectPool::sharedI->addUILine(text, engine::Vec3{}, "none");
  });
}
