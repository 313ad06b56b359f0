#pragma once
// A tamed monster that belongs to a character (the player or an NPC) and
// fights on its side. The owner builds its pets from the stored templates
// "SceneThing/PET/flypet" and "SceneThing/PET/walkpet" under the scene object
// "PET", gives each its owner and then its stats, and destroys them again on
// the next change of its pet slots.
//
// For now a pet takes its owner's side, knows when its owner fights, grows
// with the experience it is given and shows its name; it stands where it
// was placed, beside its owner.
//
// Template children: 0 the feet, 1 the marker whose activity makes the pet a
// valid target, 2 the name text.

#include <string>

#include "actors/BrainController.h"
#include "model/PetControlData.h"
#include "model/enemyData.h"
#include "engine/core/Object.h"

class CharacterControllerv1;
class PetStats;
class PetStatsObject;
namespace engine {
class WorldText;
}

class PetController : public BrainController {
 public:
  static constexpr const char* kTemplateFolder = "SceneThing/PET/";
  static constexpr const char* kFlyTemplate = "SceneThing/PET/flypet";
  static constexpr const char* kWalkTemplate = "SceneThing/PET/walkpet";

  engine::Handle<CharacterControllerv1> owner;
  // The kind's abilities and record.
  PetControlData controlData;
  enemyData eData;
  // The owner fights and the pet should fight with it.
  bool forceBrainkAtk = false;
  engine::Handle<engine::WorldText> nameDisplay;
  // The colour of the name, as the owner last gave it.
  std::string currentDependentColor;

  // Binds the pet to its owner: the owner's side, and its combat and side
  // changes (each subscribed once, whatever the number of calls).
  virtual void setOwner(CharacterControllerv1& character);
  void ownerTypeChange(int type);
  virtual void playerIncombat();
  virtual void playerOffCombat();
  // The pet's stats: its kind's record from the enemy table, then the base
  // set-up; the pet is placed beside its owner.
  void SetStats(std::shared_ptr<Stats> s) override;
  StatsObject* getStats() override;
  PetStats* getPetStats();
  // Takes the kind's record of the pet's index (kept empty when the table
  // has none).
  virtual void setUpEnemyData(const PetStats& pet);
  // "LV <level> <name>" over the pet, in the colour (none for empty).
  void updateName(const std::string& colour) override;
  // A new language: the name again, in the colour it has.
  void LanguageChanged() override { updateName(currentDependentColor); }
  double hitQueueBudget() const override { return hitQueueBudgetFor(hitQueueClass::pet); }

  void onDisable() override;

  // Registers the two pet templates (once).
  static void registerTemplates();

 private:
  void unsubscribeOwner();
};

// A pet that flies without gravity.
class FlyPetController : public PetController {};

// A pet that walks and rides a cloud to climb.
class WalkPetController : public PetController {};
