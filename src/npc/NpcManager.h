#pragma once
// The manager of the NPC population beside the central game object: it knows
// the controllers of the actors present (NPCs and pets, by their transform),
// the job pairings it handed out, and it ends duels. It registers itself
// with the central game object when it wakes.
//
// For now it keeps the look-ups, frees broken-off pairings and ends a duel
// by taking both fighters out of it.

#include <map>
#include <memory>
#include <set>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class CharacterControllerv1;
class CharacterStats;
class Controller2D;
class parentController2D;
namespace engine {
class Transform;
}

class NpcManager : public engine::Component {
 public:
  // The manager beside the central game object, or null.
  static NpcManager* current();

  // The controllers of the actors present, by their transform.
  std::map<const engine::Transform*, engine::Handle<parentController2D>> controllerDict;
  // The job pairings now running, by their index.
  std::set<int> busyPairs;
  // The last duel's two characters.
  engine::Handle<CharacterControllerv1> fighter0;
  engine::Handle<CharacterControllerv1> fighter1;

  // Adds or replaces the pet's entry.
  void addPetToDict(parentController2D& pet) { addToDict(pet); }
  // Adds or replaces the actor's entry.
  void addToDict(parentController2D& actor);
  // The controller of the actor at the transform, or null.
  parentController2D* controllerOf(const engine::Transform* t) const;
  // Remembers a running pairing.
  void addPairIndex(int pairIndex) { busyPairs.insert(pairIndex); }
  // The pairing of that index is broken off by one of its characters.
  void assignedNpcGotInterupted(CharacterControllerv1& character, int pairIndex);
  // The character stats of the population with that index (the player's
  // for 0, else a character present), or none.
  std::shared_ptr<CharacterStats> getChar(int index) const;
  // Ends the duel between the loser and the winner: both leave it (a
  // friendly duel gives both their health back).
  void pvpEnd(CharacterControllerv1* lost, CharacterControllerv1* win, bool forfun, bool forceStop);

  void awake() override;
  void onDestroy() override;
};
