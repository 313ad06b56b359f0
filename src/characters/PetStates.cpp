// The pet's decisions and movement: the decision layer (wander around the
// owner, go for loot, fight the owner's foes), its targets and the search for
// dropped items, the skill choice, and the path-following layer that takes
// it to its goal.

#include <cmath>
#include <vector>

#include "actors/CharacterControllerv1.h"
#include "characters/PetController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "model/Stats.h"
#include "model/StatsObject.h"
#include "skills/atk.h"
#include "toolbox/StaticToolConstants.h"
#include "toolbox/StaticToolFormulas.h"
#include "toolbox/Timer.h"
#include "world/DropItem.h"

namespace {

// Dropped items lie on this layer.
int itemLayer() {
  // The name is looked up once, on the first call, and the number is reused from then on.
  static const int layer = engine::LayerMask::nameToLayer("DroppedItem");
  return layer;
}

// Near a follow point level with the pet, with no way to go sideways, the
// pet slows down.
constexpr float kSlowHeight = 5.0f;
// A factor on the speed in move, so 0.4 leaves 40 percent of the normal velocity.
constexpr float kSlowNear = 0.4f;
constexpr float kMoveScale = 15.0f;
// A skill cast holds the pet this long.
constexpr float kCastSeconds = 0.5f;
// Without a path a walking pet heads straight for its goal beyond these.
constexpr float kStraightReachX = 0.5f;
constexpr float kStraightReachY = 1.0f;

}  // namespace

// ---- Targets and items -----------------------------------------------------------

bool PetController::IsValidTarget(engine::Transform* t) {
  // An object passes in one of two ways: its child 1 is active, whatever its layer, or it is
  // itself active on the item layer. An actor on another layer whose child 1 is hidden therefore
  // fails even while the actor is active.
  if (!t) return false;
  const engine::GameObject& object = t->gameObject();
  if (const engine::GameObject* marker = object.child(1); marker && marker->activeInHierarchy()) return true;
  return object.activeInHierarchy() && object.layer == itemLayer();
}

// Items are ruled out before the base rule sees the pair. With an item as target, doingBrainAtk
// therefore goes on looking for a foe instead of casting at it.
bool PetController::isTargetableControllerType(int a, int b) {
  if (a == kItemSide || b == kItemSide) return false;
  return BrainController::isTargetableControllerType(a, b);
}

// The pet itself and its owner are excluded by object identity before the sides are compared, so
// neither can pass whatever its controller type.
bool PetController::predicateCheckTarget(engine::Transform* t) {
  if (!IsValidTarget(t) || &t->gameObject() == &gameObject()) return false;
  if (owner && &t->gameObject() == &owner->gameObject()) return false;
  return isTargetableControllerType(controllerType, controllerTypeOf(t));
}

// Despite the name, this takes an actor of any side or a dropped item. Each false return comes
// before a field is written, so a refused transform leaves the earlier target in place; a caller
// that wants it gone has to call setTargetNull first, as findOwnerEnemyTarget does. The pet's own
// object only logs a warning and is still taken.
bool PetController::setTargetAlly(engine::Transform* o) {
  if (IsInvalidTarget(o)) return false;
  if (&o->gameObject() == &gameObject()) engine::Log::warning("[WRONGGG] SHOULD CHANGE");
  if (const auto* actor = o->gameObject().get<parentController2D>()) {
    isDrop = false;
    drop.reset();
    targetEqualTo(o, actor->getControllerType());
    return true;
  }
  DropItem* item = o->gameObject().get<DropItem>();
  if (!item || o->gameObject().layer != itemLayer()) return false;
  // drop and isDrop are set together here and cleared together in the actor branch and in
  // setTargetNull; targetItemPickable needs both.
  drop = item;
  isDrop = true;
  target = &o->gameObject();
  currentTargetFeet = o->gameObject().child(0);
  targetType = kItemSide;
  return true;
}

// Extends the base reset with the item fields, so a former loot target can't be mistaken for a
// current one.
void PetController::setTargetNull() {
  BrainController::setTargetNull();
  isDrop = false;
  drop.reset();
  targetType = 0;
}

// Asked anew on each call, because the item can be picked up, hidden or destroyed while the pet is
// on its way.
bool PetController::targetItemPickable() {
  const DropItem* item = drop.get();
  return isDrop && item && item->gameObject().activeInHierarchy() && !item->picked;
}

// The circle lies around the owner, not the pet, so loot near the owner counts however far the pet
// has strayed. The first unpicked item in the order of the query is returned, not the nearest.
// Null means no owner or no item.
engine::Transform* PetController::searchItem() {
  const CharacterControllerv1* master = owner.get();
  if (!master) return nullptr;
  static const std::uint32_t mask = engine::LayerMask::getMask({"DroppedItem"});
  engine::Physics2D::overlapCircleAll(master->transform().position().xy(), StaticTool::camBounds.x, itemScratch_, mask);
  for (engine::Collider2D* c : itemScratch_) {
    if (!c || !c->gameObject().activeInHierarchy()) continue;
    const DropItem* item = c->gameObject().get<DropItem>();
    if (item && !item->picked) return &c->transform();
  }
  return nullptr;
}

bool PetController::pickUpItem(DropItem* item) {
  CharacterControllerv1* master = owner.get();
  return master && item && master->pickUpItem(item);
}

// The owner's own target comes first. If that is missing, is the owner, or is not targetable, the
// foes recorded in attackedEinCombat are tried in the container's order and the first living,
// valid one is taken. The old target is dropped at the start, so a false result leaves the pet
// without one.
bool PetController::findOwnerEnemyTarget() {
  setTargetNull();
  CharacterControllerv1* master = owner.get();
  if (!master) return false;
  setTargetAlly(master->getTarget());
  engine::Transform* held = getTarget();
  const bool ownerItself = held && &held->gameObject() == &master->gameObject();
  if (!held || ownerItself || !isTargetable(held, targetType)) {
    setTargetNull();
    for (const auto& [key, controller] : master->attackedEinCombat) {
      StatsObject* foeStats = key.get();
      parentController2D* foe = controller.get();
      if (!foeStats || !foe || foeStats->gethp() <= 0.0f) continue;
      if (IsValidTarget(&foe->transform()) && setTargetAlly(&foe->transform())) break;
    }
  }
  return getTarget() != nullptr;
}

int PetController::drawPickRan() { return engine::Random::shared().rangeInclusive(kPickRanMin, kPickRanMax); }

// ---- The decision layer ------------------------------------------------------------

bool PetController::StartNewState(BrainState c) {
  // The two states handled here are the pet's own; the others, atk included, go on to
  // BrainController. DoingCurrentState and EndOldState split the states in the same way, so a new
  // pet state needs a case in all three.
  switch (c) {
    case BrainState::wanderaroundowner: startBrainWander(); return true;
    case BrainState::pickup: startBrainPick(); return true;
    default: return BrainController::StartNewState(c);
  }
}

bool PetController::DoingCurrentState(BrainState c) {
  switch (c) {
    case BrainState::wanderaroundowner: doingBrainWander(); return true;
    case BrainState::pickup: doingBrainPick(); return true;
    default: return BrainController::DoingCurrentState(c);
  }
}

bool PetController::EndOldState(BrainState c) {
  switch (c) {
    case BrainState::wanderaroundowner: endBrainWander(); return true;
    case BrainState::pickup: endBrainPick(); return true;
    default: return BrainController::EndOldState(c);
  }
}

// The first follow point lies above the owner's feet; doingBrainWander replaces it with one
// measured from yWanderOffset on its next run.
void PetController::startBrainWander() {
  CharacterControllerv1* master = owner.get();
  if (!master) return;
  setTargetAlly(&master->transform());
  if (const engine::Transform* f = ownerFeet()) {
    engine::Vec3 above = f->position();
    above.y += kWanderStartHeight;
    setFollowPoint(true, above);
  }
}

void PetController::doingBrainWander() {
  if (forceBrainkAtk) return changeState(BrainState::atk);
  if (controlData.canPickup) {
    // waitPickup counts calls, not seconds. With pickRan at 3 and a count of 0, three calls raise
    // it to 3 and the fourth searches. It goes on counting while pickTimer runs, so the search can
    // follow at once when the timer is gone. Count and limit are renewed whether or not an item
    // turns up.
    if (waitPickup >= pickRan && !pickTimer) {
      pickRan = drawPickRan();
      waitPickup = 0;
      engine::Transform* item = searchItem();
      if (item && setTargetAlly(item)) return changeState(BrainState::pickup);
    } else {
      ++waitPickup;
    }
  }
  CharacterControllerv1* master = owner.get();
  if (!master) return;
  // Repeated on each call together with the follow point, so the pet keeps up with a moving owner
  // and gets a new goal after doingPathFind has cleared followPoint on arrival.
  setTargetAlly(&master->transform());
  if (const engine::Transform* f = ownerFeet()) {
    const engine::Vec3 at = f->position();
    setFollowPoint(true, {at.x, at.y - yWanderOffset, at.z});
  }
}

// With followPoint off, doingPathFind takes its target branch, the one that can reach
// arrivedAtItem.
void PetController::startBrainPick() { followPoint = false; }

void PetController::doingBrainPick() {
  if (!owner) return;
  // While the item can still be picked and no timer runs, nothing is decided here: the path layer
  // brings the pet to it. A running pickTimer sends the pet back to its owner.
  if (targetItemPickable()) {
    if (pickTimer) changeState(BrainState::wanderaroundowner);
    return;
  }
  // The item is gone, but the next search waits until the timer has ended. Then the pet goes on to
  // another item or, if there is none, returns to wandering.
  if (pickTimer) return;
  engine::Transform* item = searchItem();
  if (item && setTargetAlly(item)) return;
  changeState(BrainState::wanderaroundowner);
}

void PetController::startBrainAtk() { followPoint = false; }

void PetController::doingBrainAtk() {
  CharacterControllerv1* master = owner.get();
  if (!master) return;
  if (!forceBrainkAtk) return changeState(BrainState::wanderaroundowner);
  engine::Transform* t = getTarget();
  if (IsValidTarget(t) && isTargetableControllerType(controllerType, targetType)) return checkNpcSkill();
  // Without a foe, the first countdownfind calls look for loot and keep the path layer moving; the
  // call after them resets the count and searches for a foe around the owner. With countdownfind
  // at 2, that is every third call.
  if (currentcoundownfind < countdownfind) {
    ++currentcoundownfind;
    if (engine::Transform* item = searchItem()) setTargetAlly(item);
    followPoint = false;
    if (autoState != AutoState::pathfind) changeState(AutoState::pathfind);
    return;
  }
  currentcoundownfind = 0;
  setTargetAlly(findTargetInRangeOf(&master->transform(), StaticTool::getMaxAtkRange(), 0));
}

// Left set, the flag would make doingBrainWander switch straight back to atk.
void PetController::endBrainAtk() { forceBrainkAtk = false; }

// ---- Skills --------------------------------------------------------------------------

void PetController::checkNpcSkill() {
  if (skillDelayTimer) return;
  BrainStats* brain = getBrainStats();
  if (!brain) return;
  const int slots = static_cast<int>(brain->equipedactiveskill.size());
  // An empty list has to leave here, since the next line divides by slots.
  if (slots <= 0) return;
  // The start slot moves on with each call that gets this far, so the skills take turns: with 4
  // slots, 3 is followed by 0.
  useSkillIndex = (useSkillIndex + 1) % slots;
  // The distance to the target itself, whatever point the pet follows.
  const engine::Transform* t = getTarget();
  const engine::Transform* from = getFeet();
  const engine::GameObject* targetFeet = currentTargetFeet.get();
  bool inRange = false;
  if (t && from) {
    const engine::Vec3 to = targetFeet ? targetFeet->transform().position() : t->position();
    inRange = engine::Vec3::distance(from->position(), to) < StaticTool::getMaxAtkRange();
  }
  const bool pressed = searchSkill(useSkillIndex, slots, inRange);
  // The second pass covers the slots before the start slot. It also runs when the first pass
  // stopped at a skill it could not press for lack of range.
  if (!pressed && useSkillIndex != 0) searchSkill(0, useSkillIndex, inRange);
}

bool PetController::searchSkill(int from, int to, bool inRange) {
  BrainStats* brain = getBrainStats();
  if (!brain) return false;
  engine::Transform* t = getTarget();
  // The first skill usable on the target ends the search, pressed or not, and starts the delay. A
  // sequenceSkill is pressed at any distance, an activateSkill only in range. The result tells
  // whether one was pressed, not whether one was found.
  for (int slot = from; slot < to && slot < static_cast<int>(brain->equipedactiveskill.size()); ++slot) {
    const std::shared_ptr<activeSkill> skill = brain->equipedactiveskill[static_cast<size_t>(slot)];
    if (!skill || !skill->isUseableOnTarget(t)) continue;
    bool pressed = false;
    if (dynamic_cast<sequenceSkill*>(skill.get())) {
      skillPressed(skill);
      pressed = true;
    } else if (dynamic_cast<activateSkill*>(skill.get()) && inRange) {
      skillPressed(skill);
      pressed = true;
    }
    // The pointer doubles as the flag: while it is set, checkNpcSkill returns at once.
    skillDelayTimer = std::make_unique<Timer>([this] { skillDelayTimer.reset(); }, kSkillDelay);
    return pressed;
  }
  return false;
}

// ---- The path-following layer ----------------------------------------------------------

void PetController::startAutoIdle() {
  // A flying pet stops on both axes; a walking one keeps its vertical velocity, so a fall goes on.
  if (rb) rb->setVelocity({0.0f, flyPressed ? 0.0f : rb->velocity().y});
}

void PetController::doingAutoIdle() {
  const bool valid = IsValidTarget(getTarget());
  // A follow point is goal enough, even without a valid target.
  if (!valid && !followPoint) return;
  if (targetOutInteractionRange() || targetInCanInteractRange()) changeState(AutoState::pathfind);
}

void PetController::doingPathFind() {
  const engine::Vec2 d = distanceToTarget.Value();
  if (followPoint) {
    // inputX still holds the value of the previous step here, because steering comes at the end. A
    // pet 2 units off in height that had no sideways input gets 0.4; at 6 units it gets 1.
    pathfindSlow = std::fabs(d.y) < kSlowHeight && inputX == 0.0f ? kSlowNear : 1.0f;
    if (targetInInteractionRange()) {
      followPoint = false;
      return changeState(AutoState::autoIdle);
    }
  } else {
    if (IsInvalidTarget(getTarget())) {
      setTargetNull();
      return changeState(AutoState::autoIdle);
    }
    if (pathfindTargetNotNull()) return;
  }
  steerToGoal();
}

// True means the pet has arrived and the state has changed, so the caller must not steer any more.
// The item is handled before the change to idle.
bool PetController::pathfindTargetNotNull() {
  if (!targetInInteractionRange()) return false;
  if (targetItemPickable()) arrivedAtItem();
  changeState(AutoState::autoIdle);
  return true;
}

void PetController::steerToGoal() {
  if (hasPath && !path.vectorPath.empty()) wayPointNav();
  // No path, or one walked to its end short of the goal (a path ends at the
  // graph's node nearest the goal): the last stretch straight.
  if (inputX == 0.0f && inputY == 0.0f) steerStraight();
}

void PetController::steerStraight() {
  // The distance is positive when the pet is past the goal, hence the reversed signs: (3, -0.8)
  // gives inputX -1 and inputY 0, as 0.8 is within the vertical reach.
  const engine::Vec2 d = distanceToTarget.Value();
  inputX = std::fabs(d.x) > kStraightReachX ? (d.x > 0.0f ? -1.0f : 1.0f) : 0.0f;
  inputY = std::fabs(d.y) > kStraightReachY ? (d.y > 0.0f ? -1.0f : 1.0f) : 0.0f;
}

// ---- Control states ----------------------------------------------------------------------

bool PetController::StartNewState(controlState s) {
  if (s == controlState::useskill) {
    startSkill();
    return true;
  }
  return BrainController::StartNewState(s);
}

bool PetController::DoingCurrentState(controlState s) {
  if (s == controlState::useskill) {
    doingSkill();
    return true;
  }
  return BrainController::DoingCurrentState(s);
}

bool PetController::EndOldState(controlState s) {
  if (s == controlState::useskill) {
    // A castDone still pending after an interrupted cast would otherwise set doneUseSkill during
    // the next one and cut it short.
    cancelInvoke("castDone");
    return true;
  }
  return BrainController::EndOldState(s);
}

void PetController::startIdle() {
  setVelocity0();
  changeAnimatorSpd(0.5f);
  playAnim("idle");
}

void PetController::startDialog() {
  setVelocity0();
  changeAnimatorSpd(0.5f);
  playAnim("idle");
}

void PetController::doingDialog() {
  if (!dialogPressed) changeState(controlState::idle);
}

void PetController::startSkill() {
  doneUseSkill = false;
  playAnim("atk");
  if (gameObject().activeInHierarchy()) invoke("castDone", kCastSeconds, [this] { doneUseSkill = true; });
}

void PetController::doingSkill() {
  // A hit is tested first, so it wins over a cast that ends in the same step.
  if (isHit) return changeState(controlState::takedmg);
  if (doneUseSkill) changeState(controlState::idle);
}

void PetController::move(float ra) {
  if (!rb) return;
  if (inputX == 0.0f && inputY == 0.0f) {
    rb->setVelocity({0.0f, flyPressed ? 0.0f : rb->velocity().y});
    return;
  }
  // With a step of 0.02 s, a move speed of 100 and ra at 1, this is 0.02 * 100 * 15 = 30, or 12
  // while pathfindSlow is 0.4.
  const float speed = engine::Time::deltaTime() * getMoveSpd() * kMoveScale * pathfindSlow * ra;
  // inputY counts only in flight; on foot the body's own vertical velocity is passed through.
  const float vy = flyPressed ? inputY * speed : rb->velocity().y;
  rb->setVelocity({inputX * speed, vy});
  // The picture turns, not the object: the label and the bar stay readable.
  if (inputX != 0.0f) {
    const bool left = inputX < 0.0f;
    m_FacingRight = !left;
    if (engine::SpriteRenderer* own = ownSprite()) own->flipX = left;
    for (int n : {3, 4})
      if (engine::GameObject* part = gameObject().child(n))
        if (auto* r = part->get<engine::SpriteRenderer>()) r->flipX = left;
  }
}

engine::SpriteRenderer* PetController::ownSprite() const { return gameObject().get<engine::SpriteRenderer>(); }
