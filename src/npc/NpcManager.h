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
#include <vector>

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
  // ---- The population and who stands in the map (NpcManagerRegistry.cpp) ----
  // Every character record by its character index: 0 the player, then the NPCs.
  std::vector<std::shared_ptr<CharacterStats>> npcDatabase;
  // Every character of the current map, the player included.
  std::vector<engine::Handle<CharacterControllerv1>> allInMapNpc;
  // The characters of the map the manager may give work to: the player first.
  std::vector<engine::Handle<CharacterControllerv1>> availableNpc;
  // The record at that place of the population; before the population is
  // read, the player's own for 0 and else a character present. None when
  // nobody has that index.
  std::shared_ptr<CharacterStats> getChar(int index) const;
  // The characters of the map (its NPCs and the player) now stand in it: the
  // map lists and the controller look-up are rebuilt from them. Throws what
  // updateControllerDict throws.
  void enterMapResetPlayerList(const std::vector<CharacterControllerv1*>& list);
  // The look-up anew: every character and its equipped pets by their
  // transforms. A transform met twice throws std::runtime_error (what was
  // added before it stays).
  void updateControllerDict(const std::vector<CharacterControllerv1*>& list);
  // availableNpc anew: the player first, then every non-static character of
  // the map that is in no team or leads its own.
  void checkNpcGroup();
  // Ends the duel between the loser and the winner: both leave it (a
  // friendly duel gives both their health back).
  void pvpEnd(CharacterControllerv1* lost, CharacterControllerv1* win, bool forfun, bool forceStop);

  void awake() override;
  void onDestroy() override;
};
