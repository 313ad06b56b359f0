#pragma once
// Who attacks whom: for every target the group of NPCs on it, and the place
// each one takes around it, so that attackers spread over both sides of the
// target and over melee and remote fighting.
//
// `subTeamManager` keeps at most one group per target; an NPC joins the
// group of the target it takes, leaves it when it drops the target, and a
// group ends with its last member.

#include <array>
#include <vector>

#include "engine/core/Object.h"

class NpcControllerv4;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// One attacker's place: free, or a side of the target with a weapon
// (0 melee, 1 remote).
struct Role {
  bool isFlex = true;
  bool right = false;
  int weapon = 0;

  static Role flex() { return Role{}; }
  static Role at(int weapon, bool right) { return Role{false, right, weapon}; }
};

// The attackers of one kind counted on each side of a target.
class balance {
 public:
  explicit balance(int kind = 0) : atkType(kind) {}
  int atkType = 0;
  // [0] on the left, [1] on the right.
  std::array<int, 2> lr{0, 0};

  void add(bool right) { ++lr[right ? 1 : 0]; }
  void remove(bool right) {
    int& n = lr[right ? 1 : 0];
    if (n > 0) --n;
  }
  int getL() const { return lr[0]; }
  int getR() const { return lr[1]; }
  int getTotal() const { return lr[0] + lr[1]; }
};

// The NPCs attacking one target.
class subTeam {
 public:
  explicit subTeam(engine::Transform& target);

  engine::Handle<engine::GameObject> target;
  // The target's NPC controller, when it is an NPC.
  engine::Handle<NpcControllerv4> targetControl;
  std::vector<engine::Handle<NpcControllerv4>> mem;
  // [0] melee, [1] remote.
  std::array<balance, 2> b{balance(0), balance(1)};

  // Joins and takes a place.
  void addMem(NpcControllerv4& m);
  // Leaves, giving back its place; true when the group is now empty.
  bool removeMem(NpcControllerv4& m);
  // Chooses m's place around the target and counts it.
  void setRole(NpcControllerv4& m);
  // Without a team command (0, noteam) the place is chosen again.
  void recalMinMax(int command, NpcControllerv4& m);
  bool has(const NpcControllerv4* m) const;

 private:
  void prune();
};

class subTeamManager {
 public:
  std::vector<subTeam> steam;

  // The owner joins the group of the target (a new group when none).
  void targetSet(NpcControllerv4& owner, engine::Transform* target);
  // The owner leaves the group of the target (or the one given); true when
  // that emptied the group, which then ends.
  bool targetUnset(NpcControllerv4& owner, engine::Transform* target, const Role* role = nullptr,
                   subTeam* found = nullptr);
  // The NPC changed sides: its attackers that may no longer hit it leave.
  void targetControllerTypeChanged(NpcControllerv4& changed);
  // The attackers of the target, or null.
  const std::vector<engine::Handle<NpcControllerv4>>* isTargetedBy(const engine::Transform* target);
  subTeam* groupOf(const engine::Transform* target);
};
