/*
 * Keeps one group of attackers per target and spreads them over its two sides and the two kinds of
 * fighting. targetSet and targetUnset find the group through groupOf, which also drops groups
 * whose target is gone; addMem and removeMem then keep the counts in b in step with the roles
 * handed out. A free role is not counted, so giving one back changes no count.
 */
#include "npc/subTeam.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "npc/NpcControllerv4.h"

// ---- subTeam -------------------------------------------------------------------------

subTeam::subTeam(engine::Transform& t) : target(&t.gameObject()), targetControl(t.gameObject().get<NpcControllerv4>()) {}

void subTeam::prune() {
  std::erase_if(mem, [](const engine::Handle<NpcControllerv4>& m) { return !m; });
}

bool subTeam::has(const NpcControllerv4* m) const {
  return std::any_of(mem.begin(), mem.end(), [m](const auto& h) { return h.get() == m; });
}

void subTeam::addMem(NpcControllerv4& m) {
  prune();
  if (has(&m)) return;
  mem.emplace_back(&m);
  setRole(m);
}

bool subTeam::removeMem(NpcControllerv4& m) {
  std::erase_if(mem, [&m](const auto& h) { return h.get() == &m; });
  prune();
  if (m.role) {
    if (!m.role->isFlex) b[m.role->weapon == 1 ? 1 : 0].remove(m.role->right);
    m.unSetRole();
  }
  return mem.empty();
}

void subTeam::setRole(NpcControllerv4& t) {
  // A place chosen again gives back the old one first.
  if (t.role && !t.role->isFlex) b[t.role->weapon == 1 ? 1 : 0].remove(t.role->right);
  engine::GameObject* targetObject = target.get();
  // The NPC is already in mem here, so a lone attacker sees a size of 1 and stays free.
  if (mem.size() <= 1 || !targetObject) {
    t.setRole(Role::flex());
    return;
  }
  NpcControllerv4* foe = targetControl.get();
  if (foe && foe->getTarget() == &t.transform()) {
    // The target fights this one back: stand where it does not.
    Role place = Role::at(0, b[1].getTotal() < b[0].getTotal());
    // A target with a role of its own is mirrored: same weapon, other side.
    if (foe->role) place = Role::at(foe->role->weapon, !foe->role->right);
    b[place.weapon == 1 ? 1 : 0].add(place.right);
    t.setRole(place);
    return;
  }
  const int own = t.equipedAtkType == 1 ? 1 : 0;
  const int other = 1 - own;
  // The kind changes only if the other has strictly fewer: with 2 melee and 1 remote a melee NPC
  // is sent to remote, with 1 and 1 it stays melee.
  const int kind = b[other].getTotal() < b[own].getTotal() ? other : own;
  const balance& count = b[kind];
  // The side with fewer attackers is taken; on a tie the NPC gets the side it already stands on.
  // Counts of 2 left and 1 right give right.
  bool right = false;
  if (count.getL() == count.getR())
    right = t.transform().position().x > targetObject->transform().position().x;
  else
    right = count.getL() > count.getR();
  b[kind].add(right);
  t.setRole(Role::at(kind, right));
}

void subTeam::recalMinMax(int command, NpcControllerv4& m) {
  if (command == 0) setRole(m);
}

// ---- subTeamManager ------------------------------------------------------------------

subTeam* subTeamManager::groupOf(const engine::Transform* t) {
  // Groups of targets that are gone end here.
  std::erase_if(steam, [](const subTeam& g) { return !g.target; });
  // The result points into steam, so adding or ending a group can leave it stale.
  if (!t) return nullptr;
  for (subTeam& g : steam)
    if (g.target.get() == &t->gameObject()) return &g;
  return nullptr;
}

void subTeamManager::targetSet(NpcControllerv4& owner, engine::Transform* t) {
  if (!t) return;
  if (subTeam* group = groupOf(t)) {
    group->addMem(owner);
    return;
  }
  steam.emplace_back(*t);
  steam.back().addMem(owner);
}

bool subTeamManager::targetUnset(NpcControllerv4& owner, engine::Transform* t, const Role* /*role*/, subTeam* found) {
  if (!t) return false;
  subTeam* group = found ? found : groupOf(t);
  if (!group) return false;
  if (!group->removeMem(owner)) return false;
  std::erase_if(steam, [group](const subTeam& g) { return &g == group; });
  return true;
}

void subTeamManager::targetControllerTypeChanged(NpcControllerv4& changed) {
  subTeam* group = groupOf(&changed.transform());
  if (!group) return;
  const int side = changed.getControllerType();
  // Walk a copy: each leaving member changes the list, and the last one ends the group.
  const std::vector<engine::Handle<NpcControllerv4>> members = group->mem;
  for (const auto& h : members) {
    NpcControllerv4* m = h.get();
    if (!m || m->isTargetableControllerType(side, m->getControllerType())) continue;
    // True means the group has been erased, so its pointer must not be used again. Passing group
    // also avoids another groupOf, whose clean-up could shift it.
    if (targetUnset(*m, &changed.transform(), nullptr, group)) return;
  }
}

const std::vector<engine::Handle<NpcControllerv4>>* subTeamManager::isTargetedBy(const engine::Transform* t) {
  subTeam* group = groupOf(t);
  return group ? &group->mem : nullptr;
}
