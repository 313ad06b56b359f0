/*
 * Binds a pet to its owner, gives it stats, skills and a look, and settles its hits, kills and
 * death. setOwner comes before SetStats, because placement, sort orders and the label all read the
 * owner. Hits it deals pass through applyHit, which pays the pet in full and the owner a share;
 * handleDieHit settles a hit it takes, and endDiedFall returns a dead pet to the bag. The owner is
 * held through a handle that can turn null, so code that uses it checks it first.
 */
#include "characters/PetController.h"

#include <cmath>

#include "actors/CharacterControllerv1.h"
#include "actors/characterStrike.h"
#include "characters/EnemyDatabase.h"
#include "characters/PetStats.h"
#include "characters/PetStatsObject.h"
#include "engine/core/GameObject.h"
#include "engine/nav/PathSearcher.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animation.h"
#include "engine/render/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "model/StatsObject.h"
#include "model/CharacterStats.h"
#include "skills/atk.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolText.h"
#include "toolbox/Timer.h"

namespace {

// Positions in the template's child list: reordering the template's children breaks these lookups
// without a compile error.
constexpr int kNameChild = 2;
constexpr int kHeadChild = 5;
constexpr int kBarChild = 7;
// Ground checks every seventh physics step, moving or not.
constexpr int kGroundCheckSteps = 5;

}  // namespace

PetController::PetController() = default;
PetController::~PetController() = default;

// ---- Owner -------------------------------------------------------------------

void PetController::setOwner(CharacterControllerv1& character) {
  // Must run before owner is overwritten, since it reads the old owner from that field. It also
  // keeps each event subscribed once when the same character is passed twice.
  unsubscribeOwner();
  owner = &character;
  controllerType = character.getControllerType();
  character.enterCombat.subscribe(this, &PetController::playerIncombat);
  character.leftCombat.subscribe(this, &PetController::playerOffCombat);
  // The side is copied above, not looked up when needed, so this event has to keep it current.
  character.controllerTypeChanged.subscribe(this, &PetController::ownerTypeChange);
}

void PetController::unsubscribeOwner() {
  CharacterControllerv1* master = owner.get();
  if (!master) return;
  master->enterCombat.unsubscribe(this, &PetController::playerIncombat);
  master->leftCombat.unsubscribe(this, &PetController::playerOffCombat);
  master->controllerTypeChanged.unsubscribe(this, &PetController::ownerTypeChange);
}

// The flag is up while the search runs, then keeps its result: an owner in combat without a foe
// for the pet leaves it false.
void PetController::playerIncombat() {
  forceBrainkAtk = true;
  forceBrainkAtk = findOwnerEnemyTarget();
}

void PetController::playerOffCombat() { forceBrainkAtk = false; }

engine::Transform* PetController::ownerFeet() const {
  const CharacterControllerv1* master = owner.get();
  if (!master) return nullptr;
  return master->getFeet();
}

// ---- Stats and set-up ----------------------------------------------------------

StatsObject* PetController::getStats() { return gameObject().get<PetStatsObject>(); }

PetStats* PetController::getPetStats() {
  auto* holder = gameObject().get<PetStatsObject>();
  return holder ? holder->getPetStats() : nullptr;
}

void PetController::SetStats(std::shared_ptr<Stats> s) {
  BrainController::SetStats(std::move(s));
  InitComponent();
  if (engine::GameObject* holder = gameObject().child(kBarChild)) hpBar = holder->child(0);
  if (engine::GameObject* label = gameObject().child(kNameChild)) nameDisplay = label->get<engine::WorldText>();
  if (engine::GameObject* head = gameObject().child(kHeadChild)) onHead = head;
  jMax = 0;
  pathSearcher = gameObject().get<engine::PathSearcher>();
  changeState(BrainState::wanderaroundowner);
  takeOwnSkills();
  PetStats* pet = getPetStats();
  if (pet) setUpEnemyData(*pet);
  // Activation comes before startRecovery, which does nothing on an inactive object.
  gameObject().setActive(true);
  startRecovery();
  statsSet = true;
  // The pet starts one unit above its owner with the depth doubled: an owner at (3, 2, 5) gives
  // (3, 3, 10). The rigidbody gets the same x and y so that physics and transform agree.
  if (const CharacterControllerv1* master = owner.get()) {
    const engine::Vec3 at = master->transform().position();
    const engine::Vec3 placed{at.x, at.y + 1.0f, at.z * 2.0f};
    transform().setPosition(placed);
    if (rb) rb->setPosition(placed.xy());
  }
  updateName(currentDependentColor);
  updateEnergyBar();
}

void PetController::takeOwnSkills() {
  BrainStats* brain = getBrainStats();
  if (!brain) return;
  // The equipped skills become copies of the pet's own, so their cool-downs
  // and routines run on the pet.
  for (size_t slot = brain->equipedactiveskill.size(); slot-- > 0;) {
    // An empty slot, or a skill whose clone is no activeSkill, stays as it was.
    const std::shared_ptr<activeSkill> held = brain->equipedactiveskill[slot];
    if (!held) continue;
    auto copy = std::dynamic_pointer_cast<activeSkill>(held->clone());
    if (!copy) continue;
    copy->setOwner(*this);
    brain->equipedactiveskill[slot] = copy;
  }
  // Learned skills are not cloned: the stored objects themselves are pointed at this pet.
  for (const std::shared_ptr<atk>& learned : brain->skillinv.elements())
    if (learned) learned->setOwner(*this);
}

// Cancels by name first, so a second call, from SetStats or onEnable, restarts the two one-second
// repeats instead of doubling the recovery.
void PetController::startRecovery() {
  if (!gameObject().activeInHierarchy()) return;
  cancelInvoke("cultivateRecover");
  cancelInvoke("kiRecover");
  invokeRepeating("cultivateRecover", 1.0f, 1.0f, [this] { cultivateRecover(); });
  invokeRepeating("kiRecover", 1.0f, 1.0f, [this] {
    if (StatsObject* s = getStats()) TakeKi(s->getkirecover(), true, false, true);
  });
}

// The record is copied, and a missing table or index gives default values rather than those of an
// earlier kind. Animations and the pet's own picture are replaced only where the record has them.
void PetController::setUpEnemyData(const PetStats& pet) {
  const EnemyDatabase* table = EnemyDatabase::current();
  const enemyData* kind = table ? table->getEnemyData(pet.index) : nullptr;
  eData = kind ? *kind : enemyData{};
  controlData = eData.petControl;
  if (animator && eData.animator) {
    animator->setController(eData.animator->baseController());
    animator->setOverrideController(eData.animator);
  }
  engine::SpriteRenderer* own = ownSprite();
  if (own && eData.avatar) own->sprite = eData.avatar;
  resetBorder(eData.avatar.get());
  const bool mount = controlData.canRideOn;
  // A mount is drawn by children 3 and 4 with its own renderer switched off; lateUpdate still
  // reads that renderer's sprite.
  if (own) own->setEnabled(!mount);
  for (int n : {3, 4})
    if (engine::GameObject* part = gameObject().child(n)) part->setActive(mount);
  const CharacterControllerv1* master = owner.get();
  if (!master) return;
  // The parts enclose the owner's sprites: with orders 10 to 20, the pet's own sprite gets 8, the
  // back part 9 and the front part 21.
  const int lowest = master->GetMinSortingOrder();
  const int highest = master->GetMaxSortingOrder();
  if (own) own->sortingOrder = lowest - 2;
  if (engine::GameObject* back = gameObject().child(3))
    if (auto* r = back->get<engine::SpriteRenderer>()) r->sortingOrder = lowest - 1;
  if (engine::GameObject* front = gameObject().child(4))
    if (auto* r = front->get<engine::SpriteRenderer>()) r->sortingOrder = highest + 1;
}

// An empty colour keeps the last one. Owner Ann and a level 12 pet named Wolf give "Ann", a line
// break, then "LV12 Wolf", with both names coloured and the level plain.
void PetController::updateName(const std::string& colour) {
  if (!colour.empty()) currentDependentColor = colour;
  const PetStats* pet = getPetStats();
  if (!pet || !nameDisplay || !owner) return;
  const CharacterStats* ownerStats = owner->getAttachedStats();
  const std::string ownerName = ownerStats ? ownerStats->characterName : std::string();
  const std::string shade = currentDependentColor;
  const std::string level = "\nLV" + std::to_string(pet->lv) + " ";
  // The localized name may arrive later, so the callback holds a handle to the pet and its own
  // copies of the texts, and gives up if pet, label or owner has gone.
  const auto show = [self = engine::Handle<PetController>(this), ownerName, shade, level](const std::string& name) {
    PetController* me = self.get();
    engine::WorldText* label = me ? me->nameDisplay.get() : nullptr;
    if (!label || !me->owner) return;
    const auto paint = [&shade](const std::string& text) {
      return shade.empty() ? text : StaticTool::coloring(text, shade);
    };
    label->setText(paint(ownerName) + level + paint(name));
  };
  if (eData.enemyName.empty()) {
    show(pet->characterName);
    return;
  }
  StaticTool::setLocalOnText("enemy", eData.enemyName, this, show);
}

void PetController::reborn() {
  if (StatsObject* s = getStats(); s && s->getStats()) s->setcurrenthp(s->gethp());
  updateEnergyBar();
}

void PetController::updateEnergyBar() {
  engine::GameObject* bar = hpBar.get();
  StatsObject* s = getStats();
  if (!bar || !s || !s->getStats()) return;
  engine::Vec3 scale = bar->transform().localScale();
  scale.x = s->gethpratio();
  bar->transform().setLocalScale(scale);
}

// The bar is redrawn even when the base reports no change; the return value is the base's.
bool PetController::TakeHp(float hp, bool display, bool center) {
  const bool changed = BrainController::TakeHp(hp, display, center);
  updateEnergyBar();
  return changed;
}

// ---- Hits, kills and death -------------------------------------------------------

std::int64_t PetController::ownerShareOf(std::int64_t exp) {
  // Rounds to the nearest whole number: 13 gives 2.6 and so 3, while 2 gives 0.4 and so nothing.
  return static_cast<std::int64_t>(std::nearbyint(static_cast<float>(exp) * kOwnerShare));
}

// Runs once the base hit method has agreed, with a victim that must not be null. True means
// experience came back, so a hit that earned none returns false even if drain was applied. The
// owner's share is extra, not taken off the pet's: 50 experience gives the pet 50 and the owner
// 10.
bool PetController::applyHit(parentController2D* victim, float dmg, engine::Vec3 force, const std::string& sfx,
                             const std::vector<buffElement>& buffElements, bool dodgeAble) {
  const auto [exp, drain] = victim->takeDmgCombat(dmg, getStats(), force, sfx, buffElements, dodgeAble);
  if (drain != 0.0f) TakeHp(drain, false, false);
  if (exp == 0) return false;
  takeExp(exp, false);
  if (CharacterControllerv1* master = owner.get()) master->takeExp(ownerShareOf(exp), false);
  return true;
}

bool PetController::hitSomeOneFromController(parentController2D* victim, float dmg, engine::Vec3 force,
                                             const std::string& sfx, const std::vector<buffElement>& buffElements,
                                             bool playHitEffect) {
  // When the base refuses the hit, applyHit is not reached. Hits on this path can always be
  // dodged, while the other path passes on the caller's dodgeAble.
  if (!BrainController::hitSomeOneFromController(victim, dmg, force, sfx, buffElements, playHitEffect)) return false;
  return applyHit(victim, dmg, force, sfx, buffElements, true);
}

bool PetController::hitSomeOneFromOtherSources(parentController2D* victim, float dmg, engine::Vec3 force,
                                               const std::string& sfx, const std::vector<buffElement>& buffElements,
                                               bool dodgeAble) {
  if (!BrainController::hitSomeOneFromOtherSources(victim, dmg, force, sfx, buffElements, dodgeAble)) return false;
  return applyHit(victim, dmg, force, sfx, buffElements, dodgeAble);
}

// The owner is credited too, with fromTeam false whatever the pet was told.
void PetController::killedEnemy(StatsObject* enemyStats, bool fromTeam) {
  BrainController::killedEnemy(enemyStats, fromTeam);
  if (CharacterControllerv1* master = owner.get()) master->killedEnemy(enemyStats, false);
}

void PetController::handleDieHit(StatsObject* attackerStats) {
  if (!isDied) {
    // A hit the pet survives only marks it as hit, and not during the hit cool-down or a
    // breakthrough.
    if (!hitCoolDownTimer && currentState != controlState::breakthrough) isHit = true;
    return;
  }
  // The died state is entered before the killer is credited, so a further hit on the dead pet
  // returns here and the death counts once. Without attacker stats the pet still dies, but nobody
  // is credited.
  if (currentState == controlState::died) return;
  changeState(controlState::died);
  if (!attackerStats) return;
  if (auto* killer = attackerStats->gameObject().get<parentController2D>()) killer->killedEnemy(getStats(), false);
}

void PetController::endDiedFall() {
  BrainController::endDiedFall();
  CharacterControllerv1* master = owner.get();
  auto* holder = gameObject().get<PetStatsObject>();
  if (!master || !holder || !holder->stats) return;
  // The fallen pet goes back to the bag; the others are made again.
  const std::shared_ptr<PetStats> fallen = holder->stats;
  // The local pointer keeps the stats alive through the call, which may destroy this pet; touch no
  // member after it.
  master->unequipPet(fallen);
}

// ---- Steps ---------------------------------------------------------------------

void PetController::physicsStep() {
  BrainController::physicsStep();
  // A null timer means that no wait is running.
  if (pickTimer) pickTimer->update();
  if (skillDelayTimer) skillDelayTimer->update();
}

void PetController::GroundCheck() { characterStrike::groundCheck(*this); }

void PetController::update() { BrainController::update(); }

void PetController::lateUpdate() {
  if (!controlData.canRideOn) return;
  const engine::SpriteRenderer* own = ownSprite();
  engine::GameObject* back = gameObject().child(3);
  auto* body = back ? back->get<engine::SpriteRenderer>() : nullptr;
  if (!own || !body) return;
  // The animator's frame lands on the hidden renderer, so it and the facing are copied to the back
  // part; the front part is left alone.
  body->sprite = own->sprite;
  body->flipX = own->flipX;
}

void PetController::start() {
  BrainController::start();
  if (startedUp_) return;
  startedUp_ = true;
  groundCheckConst = kGroundCheckSteps;
  groundCheckCoolDown = kGroundCheckSteps;
  meleeAtkRange = kMeleeRange;
}

void PetController::onEnable() {
  BrainController::onEnable();
  groundCheckConst = kGroundCheckSteps;
  groundCheckCoolDown = kGroundCheckSteps;
  meleeAtkRange = kMeleeRange;
  // An enabling before the stats arrive starts no recovery; SetStats does that itself.
  if (statsSet) startRecovery();
}

void PetController::onDisable() {
  ResetActiveSkill();
  skillDelayTimer.reset();
  BrainController::onDisable();
  // Only the subscriptions end here: the owner handle stays, and it takes setOwner to subscribe
  // again.
  unsubscribeOwner();
}
