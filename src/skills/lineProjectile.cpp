/*
 * Draws thunder, ice, laser and falling bolts with a line renderer and hurts what they strike.
 * Each set method stores the shot, activates the pooled object and starts the matching routine.
 * The routine places the nodes, shows the line, deals damage once, waits and ends in setDisable(),
 * which clears the shot for the next use. For beams between actors, entry 0 of targetList is the
 * start and entry 1 is struck; a falling bolt has its target as the sole entry.
 */
#include "skills/lineProjectile.h"

#include <cmath>

#include "actors/parentController2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Sprite.h"
#include "skills/atk.h"
#include "toolbox/StaticToolConstants.h"
#include "game/objectPool.h"

namespace {

constexpr float kDegToRad = 0.01745329f;

engine::Vec3 raised(engine::Vec3 p, float by) { return {p.x, p.y + by, p.z}; }

// The first child of an actor's object is its feet point.
engine::Transform* feetOf(engine::Transform* t) {
  // Null for a null transform or an actor without children; the beam routines treat both as having
  // no target to reach.
  engine::GameObject* feet = t ? t->gameObject().child(0) : nullptr;
  return feet ? &feet->transform() : nullptr;
}

}  // namespace

void lineProData::setMaterial(engine::LineRenderer& line) const {
  // Without a sprite the texture is cleared, so that of the previous preset does not stay on the
  // line.
  line.texture = sprite ? sprite->texture : nullptr;
  // Intensity multiplies alpha too: (0.5, 1, 0, 1) at intensity 2 becomes (1, 2, 0, 2).
  const float k = static_cast<float>(intensity);
  line.material.setColor(engine::MaterialProperties::kBloomColor,
                         engine::Color(color.r * k, color.g * k, color.b * k, color.a * k));
}

void lineProjectile::awake() {
  if (!lineR) lineR = gameObject().get<engine::LineRenderer>();
}

void lineProjectile::activate() { gameObject().setActive(true); }

// An index past the end and a destroyed target both give null. The routines call this again after
// a wait instead of keeping a transform across it.
engine::Transform* lineProjectile::targetAt(size_t n) const {
  if (n >= targetList.size()) return nullptr;
  engine::GameObject* o = targetList[n].get();
  return o ? &o->transform() : nullptr;
}

void lineProjectile::setGeneral(parentController2D* launcher, std::shared_ptr<atk> skill, const std::string& hitEffect,
                                const targets& list, float damage, engine::Vec3 force, const std::string& sound) {
  sType = soundType::hurt;
  sfx = sound;
  currentForce = force;
  owner = launcher;
  targetList.clear();
  // Null targets stay in the list as empty handles, so the entries keep their places: an owner and
  // a lost target are still two entries.
  for (engine::Transform* t : list) targetList.emplace_back(t ? &t->gameObject() : nullptr);
  currentSkill = std::move(skill);
  explodeAnim = hitEffect;
  dmg = damage;
  // Reads currentSkill because the parameter was moved from above. The clear matters on a pooled
  // object, which could still carry the buffs of an earlier skill.
  if (currentSkill)
    buffL = currentSkill->buffE;
  else
    buffL.clear();
}

void lineProjectile::setThunder(parentController2D* launcher, std::shared_ptr<atk> skill, const std::string& hitEffect,
                                const targets& list, engine::Vec3 startOffset, float damage, engine::Vec3 force,
                                const std::string& sound, int sortOrder) {
  if (lineR) lineR->sortingOrder = sortOrder;
  exT = explodePosType::feet;
  ltype = lineType::thunder;
  setGeneral(launcher, std::move(skill), hitEffect, list, damage, force, sound);
  offset = startOffset;
  activate();
  // Started last, because the routine works from the list, offset and damage stored above.
  startRoutine(thunderRoutine(), "thunder");
}

void lineProjectile::setSpreadThunder(parentController2D* launcher, std::shared_ptr<atk> skill,
                                      const std::string& hitEffect, const targets& list, engine::Vec3 startOffset,
                                      float damage, engine::Vec3 force, const std::string& sound) {
  setThunder(launcher, std::move(skill), hitEffect, list, startOffset, damage, force, sound, defaultLayer);
}

void lineProjectile::setIce(parentController2D* launcher, std::shared_ptr<atk> skill, const std::string& hitEffect,
                            const targets& list, engine::Vec3 startOffset, float damage, engine::Vec3 force,
                            const std::string& sound, float range, int sortOrder) {
  (void)range;
  if (lineR) lineR->sortingOrder = sortOrder;
  exT = explodePosType::feet;
  activate();
  ltype = lineType::ice;
  offset = startOffset;
  setGeneral(launcher, std::move(skill), hitEffect, list, damage, force, sound);
  startRoutine(iceRoutine(), "ice");
}

void lineProjectile::setELaze(parentController2D* launcher, const std::string& hitEffect, const targets& list,
                              engine::Vec3 force, const std::string& sound, float range) {
  (void)range;
  exT = explodePosType::feet;
  activate();
  // Monster beams carry no skill, so the damage comes from the launcher at factor 1, or is 0
  // without a launcher.
  const float damage = launcher ? launcher->realDmgCalculate(1.0f) : 0.0f;
  ltype = lineType::ice;
  offset = {};
  setGeneral(launcher, nullptr, hitEffect, list, damage, force, sound);
  startRoutine(laserRoutine(), "laser");
}

void lineProjectile::setFallingThunder(parentController2D* launcher, std::shared_ptr<atk> skill,
                                       const std::string& hitEffect, engine::Transform* target, float damage,
                                       engine::Vec3 force, const std::string& sound) {
  exT = explodePosType::feet;
  activate();
  setGeneral(launcher, std::move(skill), hitEffect, {}, damage, force, sound);
  // The list was set empty just above, so the target becomes entry 0 here, where the other beams
  // keep their start.
  targetList.emplace_back(target ? &target->gameObject() : nullptr);
  startRoutine(fallingRoutine(), "fallingThunder");
}

void lineProjectile::setNodes(const std::vector<engine::Vec3>& points) {
  if (lineR) lineR->setPositions(points);
}

// Makes a jagged path from start to end. Each middle node lies further from the start than the one
// before: with a distance of 10 and r at 0.15, 0.3 and 0.45, they are 1.5, 3 and 4.5 away.
std::vector<engine::Vec3> lineProjectile::findNodes(engine::Vec3 start, engine::Vec3 end) {
  engine::Random& random = engine::Random::shared();
  std::vector<engine::Vec3> nodes{start};
  const int n = random.range(3, 5);
  const float d = engine::Vec3::distance(start, end);
  float r = 0.0f;
  for (int k = 0; k < n; ++k) {
    // r builds on its last value, so the nodes never step back towards the start.
    r = random.range(r + 0.1f, r + 0.2f);
    const float theta = static_cast<float>(random.range(-30, 30)) * kDegToRad;
    // The angle is measured from straight up, so 0 puts the node directly above the start, and
    // each node leans at most 30 degrees to either side.
    nodes.push_back(start + engine::Vec3{std::sin(theta), std::cos(theta), 0.0f} * (d * r));
  }
  nodes.push_back(end);
  return nodes;
}

void lineProjectile::show(int preset, float width) {
  if (!lineR) return;
  // A preset outside the list leaves the material as it was, but the line still gets its width and
  // is switched on.
  if (preset >= 0 && preset < static_cast<int>(lineData.size())) lineData[static_cast<size_t>(preset)].setMaterial(*lineR);
  lineR->startWidth = width;
  lineR->endWidth = width;
  lineR->setEnabled(true);
}

void lineProjectile::CaptureAndPlayAnim() {
  parentController2D* launcher = owner.get();
  if (!launcher || targetList.empty()) return;
  engine::Handle<engine::GameObject> first = targetList.front();
  engine::Handle<engine::GameObject> self = &launcher->gameObject();
  // A list that begins with the launcher itself queues no effect.
  if (first.get() == self.get()) return;
  engine::Handle<parentController2D> by = launcher;
  // The shot's values are copied because the queued action may run after this pooled projectile
  // has begun another shot.
  const std::string effect = explodeAnim;
  const effectAction action = explodeEf;
  const explodePosType where = exT;
  const soundType who = sType;
  const std::string sound = sfx;
  const float volume = getCurrentVolume();
  parentController2D::hitActions actions;
  actions.push_back([=] {
    engine::GameObject* target = first.get();
    // Checked again when the action runs, since launcher and target may both have gone since it
    // was queued.
    if (!by || !target || target == self.get()) return;
    playExplodeAnim(&target->transform(), effect, action, where, target->transform().position(), who, sound, volume);
  });
  launcher->addHitFromOtherSources(std::move(actions));
}

void lineProjectile::setDisable() {
  stopAllRoutines();
  if (lineR) {
    lineR->setEnabled(false);
    // Puts the order back for the next use; the laser and the falling bolt do not set one
    // themselves.
    lineR->sortingOrder = defaultLayer;
  }
  targetList.clear();
  currentSkill.reset();
  // The base comes last, after the routines are stopped and this shot's targets and skill are
  // dropped.
  projectile::setDisable();
}

engine::Routine lineProjectile::thunderRoutine() {
  // A beam needs a start and a struck target, so a shorter list ends at once.
  if (targetList.size() < 2) {
    setDisable();
    co_return;
  }
  engine::Transform* first = targetAt(0);
  if (first) transform().setPosition(first->position() + offset);
  show(kLightningPreset, kThunderWidth);
  // Longer lists are chained through further pooled beams. For A, B, C this one draws A to B and
  // the next gets B, C and draws B to C; that list has two entries, so the chain stops. If the
  // pool has no beam, the targets after B are not struck.
  if (targetList.size() > 2 && objectPool::sharedI) {
    if (lineProjectile* next = objectPool::sharedI->getLineObInPool()) {
      targets rest;
      // Starts at 1 because the target struck here is the starting point of the next beam.
      for (size_t n = 1; n < targetList.size(); ++n) rest.push_back(targetAt(n));
      next->setThunder(owner.get(), currentSkill, explodeAnim, rest, {}, dmg, currentForce, sfx, defaultLayer);
    }
  }
  // Outside the loop below, so redrawing the bolt does not hurt the target again.
  dealDmgToTarget(targetAt(1));
  for (int shape = 0; shape < kThunderShapes; ++shape) {
    // Looked up for each shape, as either end may vanish during the wait. The break still reaches
    // setDisable().
    engine::Transform* from = targetAt(0);
    engine::Transform* to = targetAt(1);
    engine::Transform* feet = feetOf(to);
    if (!from || !to || !feet) break;
    // The whole offset turns with the facing: (1, 2, 0) becomes (-1, -2, 0) when the start faces
    // left.
    const engine::Vec3 side = from->localScale().x > 0.0f ? offset : offset * -1.0f;
    // New random nodes for each shape make the bolt flicker and keep it on moving actors.
    setNodes(findNodes(from->position() + side, feet->position()));
    co_await engine::seconds(kThunderShape);
  }
  setDisable();
}

engine::Routine lineProjectile::iceRoutine() {
  // Comes before the check because setDisable() empties the target list this reads.
  CaptureAndPlayAnim();
  engine::Transform* first = targetAt(0);
  engine::Transform* feet = feetOf(targetAt(1));
  if (targetList.size() < 2 || !first || !feet) {
    setDisable();
    co_return;
  }
  // The offset is used as given here, without turning it for the facing as the thunder and laser
  // do.
  const engine::Vec3 start = first->position() + offset;
  transform().setPosition(start);
  // A straight line of two nodes, ending kFeetRaise above the feet point.
  setNodes({start, raised(feet->position(), kFeetRaise)});
  show(kIcePreset, kIceWidth);
  dealDmgToTarget(targetAt(1));
  co_await engine::nextFrame();
  co_await engine::seconds(kBeamTime);
  setDisable();
}

engine::Routine lineProjectile::laserRoutine() {
  engine::Transform* first = targetAt(0);
  engine::Transform* feet = feetOf(targetAt(1));
  if (targetList.size() < 2 || !first || !feet) {
    setDisable();
    co_return;
  }
  const engine::Vec3 start = first->position() + (first->localScale().x > 0.0f ? offset : offset * -1.0f);
  transform().setPosition(start);
  setNodes({start, raised(feet->position(), kFeetRaise)});
  show(kLightningPreset, kLaserWidth);
  co_await engine::nextFrame();
  // Damage falls one frame after the beam appears, so the target is looked up again instead of
  // reusing what was found before the wait.
  dealDmgToTarget(targetAt(1));
  co_await engine::seconds(kBeamTime);
  setDisable();
}

engine::Routine lineProjectile::fallingRoutine() {
  engine::Transform* target = targetAt(0);
  if (!target) {
    setDisable();
    co_return;
  }
  // The position is copied once, so the bolt stays where the target stood even if it moves on.
  const engine::Vec3 at = target->position();
  // The bolt starts at the map's centre plus its extend: a centre y of 2 and an extend of 10 give
  // 12. Sharing x and z with the target makes it vertical.
  const float top = StaticTool::mapCenter.y + StaticTool::mapExtend.y;
  setNodes({{at.x, top, at.z}, at});
  show(kLightningPreset, kThunderWidth);
  dealDmgToTarget(target);
  co_await engine::seconds(kBoltStep);
  // The second step only changes the look to the ice preset; the damage was dealt with the first.
  show(kIcePreset, kThunderWidth);
  co_await engine::seconds(kBoltStep);
  setDisable();
}
