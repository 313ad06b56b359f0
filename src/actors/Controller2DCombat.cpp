// The fighting front of a character or pet: choosing and checking targets,
// attack and skill inputs, skills that act on each attack or hit, damage
// intake, team commands, and the switches by which dialogs and open panels
// freeze the actor's input.

#include <algorithm>
#include <cmath>

#include "actors/Controller2D.h"
#include "engine/core/GameObject.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Animator.h"
#include "game/everythingDatabase.h"
#include "model/CharacterStats.h"
#include "model/Stats.h"
#include "model/StatsObject.h"
#include "model/buffv2.h"
#include "npc/Team.h"
#include "skills/atk.h"
#include "toolbox/StaticToolConstants.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolFormulas.h"
#include "toolbox/StaticToolTables.h"
#include "toolbox/StaticToolText.h"
#include "toolbox/digitType.h"
#include "game/objectPool.h"
#include "ui/canvasManager.h"
#include "world/DialogManagerv2.h"

namespace {

// How long the dodge popup stays up. The skill name and team command popups take their durations
// from StaticTool instead.
constexpr float kDigitSeconds = 0.3f;

std::string goldCombatText(const std::string& text) {
  return StaticTool::coloring(StaticTool::sizing(text, StaticTool::combatSize), StaticTool::goldColor);
}

}  // namespace

// ---- Targets ---------------------------------------------------------------

int Controller2D::controllerTypeOf(engine::Transform* t) {
  // Type 0 stands for no side: a null transform and an object without a controller both give it,
  // and checkValidEnemyChar turns it down.
  if (!t) return 0;
  const parentController2D* c = t->gameObject().get<parentController2D>();
  return c ? c->getControllerType() : 0;
}

engine::Transform* Controller2D::setTarget(engine::Transform* o) {
  if (o && o->gameObject().childCount() > 0) currentTargetFeet = o->gameObject().child(0);
  target = o ? &o->gameObject() : nullptr;
  return nullptr;
}

// Goes through the virtual setTarget, so a subclass's own target handling runs here too. The side
// is stored beside the target because checkSkillTarget reads targetType without looking up the
// controller again.
void Controller2D::targetEqualTo(engine::Transform* t, int type) {
  setTarget(t);
  targetType = type;
}

// A refused candidate leaves the earlier target and its side untouched. The side is recorded but
// not judged, so friends are accepted as well as enemies.
bool Controller2D::setTargetAlly(engine::Transform* o) {
  if (IsInvalidTarget(o) || &o->gameObject() == &gameObject()) return false;
  targetEqualTo(o, controllerTypeOf(o));
  return true;
}

engine::Transform* Controller2D::isSetTargetable(engine::Transform* o) {
  if (IsInvalidTarget(o)) return nullptr;
  const int type = controllerTypeOf(o);
  // The condition groups as (type == 2 || type != controllerType). An actor of type 1 gets null
  // for another type 1 but the object itself for type 2, while an actor of type 2 may also pick
  // others of type 2.
  return type == 2 || type != controllerType ? o : nullptr;
}

engine::Transform* Controller2D::isTargetable(engine::Transform* o, int type) {
  if (IsInvalidTarget(o) || &o->gameObject() == &gameObject()) return nullptr;
  return isTargetableControllerType(controllerType, type) ? o : nullptr;
}

// isTargetable, checkSkillTarget and both hitSomeOne methods ask here, so an override changes them
// together. The target checks pass the actor's own type first, the hit methods the victim's.
bool Controller2D::isTargetableControllerType(int i, int j) { return hostileSides(i, j); }

bool Controller2D::checkValidEnemyChar(engine::Transform*, int type) {
  // Both sides must be set and must differ: own type 1 against 2 passes, 1 against 1 or 1 against
  // 0 fails.
  return type != 0 && type != controllerType && controllerType != 0;
}

bool Controller2D::predicateCheckTarget(engine::Transform* t) {
  if (!t) return false;
  // Characters other than the player and pets are the ones the NPC manager
  // keeps: they are targets only as enemies in a fight.
  if (const auto* other = t->gameObject().get<Controller2D>(); other && !other->isPlayer)
    return checkValidEnemyChar(t, other->getControllerType());
  // Looked up on the first call and then shared by every actor. A negative number means the layer
  // does not exist, and the test below is then skipped. Only players and objects without a
  // Controller2D get this far.
  static const int obeliskLayer = engine::LayerMask::nameToLayer("obelisk");
  if (obeliskLayer >= 0 && t->gameObject().layer == obeliskLayer) return false;
  return IsValidTarget(t);
}

// ---- Attack and skills -----------------------------------------------------

float Controller2D::getCurrentAtkRange() const {
  // Any type other than 1 counts as melee. The remote range is the same limit that skills use in
  // targetInSkillRange.
  return equipedAtkType == 1 ? StaticTool::getMaxAtkRange() : meleeAtkRange;
}

// Measures from feet to feet, not between body centres. A target exactly at the maximum range is
// already out, and missing feet on either side count as out of range.
bool Controller2D::targetInSkillRange() {
  const engine::Transform* feetAt = getFeet();
  const engine::GameObject* targetFeet = currentTargetFeet.get();
  if (!feetAt || !targetFeet) return false;
  return engine::Vec3::distance(feetAt->position(), targetFeet->transform().position()) < StaticTool::getMaxAtkRange();
}

bool Controller2D::checkSkillTarget(activeSkill&) {
  // A current target that is valid, near enough and hostile is kept, so a skill does not jump to a
  // closer enemy.
  if (IsValidTarget(getTarget()) && targetInSkillRange() && isTargetableControllerType(controllerType, targetType))
    return true;
  engine::Transform* nearest = findTargetInRangeOf(&transform(), StaticTool::getMaxAtkRange(), 0);
  // The actor found becomes the target before its side is judged, so even a false answer can leave
  // the target changed.
  setTargetAlly(nearest);
  return IsValidTarget(nearest) && isTargetableControllerType(controllerType, controllerTypeOf(nearest));
}

std::string Controller2D::checkSkillPressed(activeSkill& s) {
  s.setOwner(*this);
  return s.checkUseCondition(*this);
}

std::shared_ptr<activeSkill> Controller2D::skillPressed(const std::shared_ptr<activeSkill>& s) {
  if (!s || checkSkillPressed(*s) != "none") return nullptr;
  // The state change and the name popup need the skill to be running after the press. Otherwise,
  // and during a breakthrough, the skill is still returned, but without them.
  if (s->isUsing() && currentState != controlState::breakthrough) {
    changeState(controlState::useskill);
    const std::string colour = StaticTool::getStringRankColor(s->proficient);
    // The callback owns a copy of the colour, so it does not rely on this scope's variables when
    // the localized name arrives.
    StaticTool::setLocalOnText("skill", s->skillName, this, [this, colour](const std::string& name) {
      showDigit(StaticTool::coloring(name, colour), static_cast<int>(digitType::skillname),
                StaticTool::skillPopupsDuration);
    });
  }
  return s;
}

std::shared_ptr<activeSkill> Controller2D::skillPressed(int slot) {
  BrainStats* brain = getBrainStats();
  // Valid slots run from 0 to equipedActiveSkillNum - 1. An empty slot passes this check and is
  // turned into null by the other overload.
  if (!brain || slot < 0 || slot >= StaticTool::equipedActiveSkillNum) return nullptr;
  return skillPressed(brain->equipedactiveskill[static_cast<size_t>(slot)]);
}

// Waits for layer 0 to play through once (normalized time 1), then 0.15 s more, before raising
// doneUseSkill. Without an animator only the short pause remains.
engine::Routine Controller2D::delayUseSkill() {
  while (animator && animator->normalizedTime(0) < 1.0f) co_await engine::nextFrame();
  co_await engine::seconds(0.15f);
  doneUseSkill = true;
}

void Controller2D::disableSkill() {
  BrainStats* brain = getBrainStats();
  if (!brain) return;
  const auto equipped = brain->equipedactiveskill;  // pressing may change the slots
  for (const auto& skill : equipped) {
    // The cast gives null both for an empty slot and for a skill that is not a sequence, so one
    // test skips both.
    auto* sequence = dynamic_cast<sequenceSkill*>(skill.get());
    if (sequence && !sequence->isUseableOnTarget(getTarget())) sequence->activate();
  }
}

namespace {

using sequenceList = std::vector<std::shared_ptr<sequenceSkill>>;

// Matches by address and erases one entry at most. A skill added twice therefore needs two
// removals, and removing an absent one does nothing.
void removeFirst(sequenceList& list, const sequenceSkill* s) {
  const auto found = std::find_if(list.begin(), list.end(), [s](const auto& e) { return e.get() == s; });
  if (found != list.end()) list.erase(found);
}

// Presses every entry from the last to the first (each running skill ends
// and leaves the list), then forgets whatever stayed.
void pressAllAndClear(sequenceList& list) {
  // Activating a skill may erase it from the list, which would break iteration over the list
  // itself. The copy also keeps each skill alive until its call returns.
  const sequenceList snapshot = list;
  for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it)
    if (*it) (*it)->activate();
  list.clear();
}

}  // namespace

void Controller2D::addOnAtkSkill(const std::shared_ptr<sequenceSkill>& s) { onAtkSkillL.push_back(s); }
void Controller2D::removeOnAtkSkill(const sequenceSkill* s) { removeFirst(onAtkSkillL, s); }
void Controller2D::removeAllOnAtk() { pressAllAndClear(onAtkSkillL); }
// Duplicates are not filtered: a skill added twice fires twice on each hit.
void Controller2D::addOnHitTriggerSkill(const std::shared_ptr<sequenceSkill>& s) { onHitTriggerSkills.push_back(s); }
void Controller2D::removeOnHitTriggerSkill(const sequenceSkill* s) { removeFirst(onHitTriggerSkills, s); }
void Controller2D::removeAllOnHit() { pressAllAndClear(onHitTriggerSkills); }

void Controller2D::turnOffAllSequence() {
  removeAllOnAtk();
  removeAllOnHit();
}

void Controller2D::triggerOnHit(engine::Transform* hitTarget) {
  const std::int32_t cost = kiConsume ? kiConsume->onHitValue() : 0;
  // The cost is passed as a negative change: a cost of 12 becomes -12. An answer of -1 stops here,
  // so no on-hit skill fires at all. A cost of 0 goes through the same call.
  if (TakeKi(-static_cast<float>(cost), false, false, true) == -1) return;
  const sequenceList snapshot = onHitTriggerSkills;  // a skill may leave the list as it fires
  for (const auto& s : snapshot)
    if (s) s->onhitTrigger(hitTarget);
}

bool Controller2D::takeExp(std::int64_t exp, bool) {
  // The result says whether there was an amount to give, not whether a stats object was there to
  // receive it.
  if (exp == 0) return false;
  if (StatsObject* s = getStats()) s->takeExp(exp);
  return true;
}

void Controller2D::loadBuff() {
  StatsObject* holder = getStats();
  std::vector<std::shared_ptr<buffv2>>* list = getBuffL();
  if (!holder || !list) return;
  // Starting a countdown may change the held list, so the loop runs over a copy.
  const auto snapshot = *list;
  for (const auto& b : snapshot)
    if (b) b->startCountDownEffect(holder, true);
}

BrainStats* Controller2D::getBrainStats() {
  StatsObject* holder = getStats();
  // Null covers both a missing stats object and stats of another kind. Callers take it to mean
  // that the actor has no skill slots.
  return holder ? dynamic_cast<BrainStats*>(holder->getStats()) : nullptr;
}

// ---- Damage ----------------------------------------------------------------

float Controller2D::realDmgCalculate(float ratio) { return parentController2D::realDmgCalculate(ratio); }

// Deals no damage at this level: it only answers whether the victim may be hit, and the damage,
// force, sound and buffs are ignored. A null victim gives false.
bool Controller2D::hitSomeOneFromController(parentController2D* victim, float, engine::Vec3, const std::string&,
                                            const std::vector<buffElement>&, bool) {
  return victim && isTargetableControllerType(victim->getControllerType(), controllerType);
}

bool Controller2D::hitSomeOneFromOtherSources(parentController2D* victim, float, engine::Vec3, const std::string&,
                                              const std::vector<buffElement>&, bool) {
  return victim && isTargetableControllerType(victim->getControllerType(), controllerType);
}

parentController2D::dmgResult Controller2D::takeDmgCombat(float dmg, StatsObject* attackerStats, engine::Vec3 force,
                                                           const std::string& hitsfx,
                                                           const std::vector<buffElement>& buffElements,
                                                           bool dodgeAble) {
  // Leaves before the dodge roll, the sound and the change of target, so such a hit has no effect
  // and earns the attacker neither experience nor drain.
  if (dmgImmune || currentState == controlState::dialog) return {0, 0.0f};
  // Decided before the sound but acted on after it, so a dodged hit is still heard.
  const bool dodged = checkDodge(attackerStats, dodgeAble);
  playHitSound(hitsfx);
  if (dodged) {
    StaticTool::setLocalOnText("combat", "dodge", this, [this](const std::string& text) {
      showDigit(goldCombatText(text), static_cast<int>(digitType::dodge), kDigitSeconds);
    });
    return {0, 0.0f};
  }
  StatsObject* own = getStats();
  const bool crit = rollCritical(attackerStats, dmg);
  // Buffs ride on the damage after the crit, before defence.
  takeSkillAtk(buffElements, dmg);
  realDmgAffectHp(dmg);
  // The attacker's horizontal scale is negative when it faces left, which turns the push around.
  // With force.x 2, defaultForce.x 3 and scale -1 the push is -6. Without an attacker the factor
  // is 1.
  const float facing = attackerStats ? attackerStats->transform().localScale().x : 1.0f;
  dmgForce = {force.x * defaultForce.x * facing, force.y * defaultForce.y, force.z};
  takeDmgSetTarget(attackerStats ? &attackerStats->transform() : nullptr);
  // A critical hit shows its number even at zero damage; an ordinary hit of zero shows nothing.
  if (crit || dmg != 0.0f) showDmgDigit(crit, dmg);
  // Runs for every hit that gets this far, fatal or not, so an override must check for death
  // itself.
  handleDieHit(attackerStats);
  const std::int64_t exp = own ? own->getExp(dmg) : 0;
  // Rounded up, so a small drain still returns something: 37 damage at a ratio of 0.1 gives 3.7,
  // hence 4. Experience and drain are returned to the caller, not applied here.
  const float drain = attackerStats ? std::ceil(dmg * attackerStats->getDrainRatio()) : 0.0f;
  return {exp, drain};
}

// Being hit turns the actor towards its attacker. A hitter that setTargetAlly refuses leaves the
// present target in place.
void Controller2D::takeDmgSetTarget(engine::Transform* hitter) { setTargetAlly(hitter); }

void Controller2D::endDiedFall() {
  parentController2D::endDiedFall();
  turnOffAllSequence();
}

// ---- Team ------------------------------------------------------------------

bool Controller2D::isInTeam() const { return team && team->isTeamValid(); }

bool Controller2D::isInTeamFight() const { return team && team->isInTeamFight(); }

void Controller2D::leaderSetTeam(std::shared_ptr<Team> t) {
  setTeam(std::move(t));
  // Has to follow setTeam, since the order goes to whatever team is set at that moment. With a
  // null team the answer is "noteam".
  orderNewCommand(NpcCommandState::idle, nullptr);
}

std::string Controller2D::orderNewCommand(NpcCommandState t, engine::Transform* focus) {
  const std::string answer = team ? team->changeCommand(t, focus) : std::string("noteam");
  const auto show = [this](const std::string& text) {
    showDigit(goldCombatText(text), static_cast<int>(digitType::command), StaticTool::commandPopupsDuration);
  };
  // "none" means the team accepted the command. Any other answer is itself the key of the message
  // in the "combat" table.
  if (answer != "none") {
    StaticTool::setLocalOnText("combat", answer, this, show);
    return answer;
  }
  // Only an attack on a given focus needs a target's name in its message; other accepted commands
  // show just their own name.
  if (t != NpcCommandState::focusatk || !focus) {
    StaticTool::setLocalOnText("combat", commandName(t), this, show);
    return answer;
  }
  const StatsObject* holder = focus->gameObject().get<StatsObject>();
  // The cast only allows the non-const getter to be called. Without stats the level falls back to
  // 0 and the name to an empty text.
  Stats* stats = holder ? const_cast<StatsObject*>(holder)->getStats() : nullptr;
  const int level = stats ? stats->lv : 0;
  const std::string name = stats ? stats->characterName : std::string();
  // Second step of the focus message: colours the name by level and puts it into the "focusatk"
  // text as "target". It captures by value, so it can still run after this method has returned.
  const auto fill = [this, show, level](const std::string& shownName) {
    StaticTool::TextArguments args{{"target", StaticTool::coloring(shownName, StaticTool::getStringLvColor(level))}};
    StaticTool::setLocalOnText("combat", "focusatk", this, show, args);
  };
  if (stats && !dynamic_cast<CharacterStats*>(stats))
    StaticTool::setLocalOnText("enemy", name, this, fill);  // a monster: its name in its own table
  else
    fill(name);
  return answer;
}

// ---- Dialog and panel switches ---------------------------------------------

namespace {

// May be null while the database or its canvas does not exist, so callers test the result each
// time.
canvasManager* mainUi() { return everythingDatabase::i ? everythingDatabase::i->canvas.get() : nullptr; }

bool somethingOnScreen() {
  const canvasManager* ui = mainUi();
  return (ui && ui->onUIBool) || (DialogManagerv2::ins && DialogManagerv2::ins->isOnDialog);
}

}  // namespace

void Controller2D::dialogEventSubcriberOn() { dialogPressed = true; }

// Dialogs and panels share the one dialogPressed flag, so closing a panel while a dialog is open
// must not release the input. The source's own flag has to be cleared before its off event fires,
// or the input stays frozen.
void Controller2D::dialogEventSubcriberOff() {
  if (!somethingOnScreen()) dialogPressed = false;
}

void Controller2D::UIEventSubcriberOn() { dialogPressed = true; }

void Controller2D::UIEventSubcriberOff() {
  if (!somethingOnScreen()) dialogPressed = false;
}

engine::Routine Controller2D::subscribeWhenReady() {
  while (!DialogManagerv2::ins || !everythingDatabase::i) co_await engine::nextFrame();
  // Drops earlier subscriptions first, so running this routine again does not make each event call
  // the actor twice.
  unsubscribeSwitches();
  DialogManagerv2::ins->onDialog.subscribe(this, &Controller2D::dialogEventSubcriberOn);
  DialogManagerv2::ins->offDialog.subscribe(this, &Controller2D::dialogEventSubcriberOff);
  if (canvasManager* ui = mainUi()) {
    ui->onUI.subscribe(this, &Controller2D::UIEventSubcriberOn);
    ui->offUI.subscribe(this, &Controller2D::UIEventSubcriberOff);
  }
}

// Mirrors subscribeWhenReady pair by pair, so a switch added there needs its counterpart here.
// Each source is tested separately because either may be absent.
void Controller2D::unsubscribeSwitches() {
  if (DialogManagerv2::ins) {
    DialogManagerv2::ins->onDialog.unsubscribe(this, &Controller2D::dialogEventSubcriberOn);
    DialogManagerv2::ins->offDialog.unsubscribe(this, &Controller2D::dialogEventSubcriberOff);
  }
  if (canvasManager* ui = mainUi()) {
    ui->onUI.unsubscribe(this, &Controller2D::UIEventSubcriberOn);
    ui->offUI.unsubscribe(this, &Controller2D::UIEventSubcriberOff);
  }
}
