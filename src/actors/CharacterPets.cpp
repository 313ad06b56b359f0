// The character's pets in the scene: built from the equipped pet slots under
// the scene object "PET", rebuilt on every change of the slots, sharing the
// character's experience and name colour.

#include <algorithm>

#include "actors/CharacterControllerv1.h"
#include "characters/EnemyDatabase.h"
#include "characters/PetController.h"
#include "characters/PetStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "model/CharacterStats.h"
#include "model/textLookup.h"
#include "npc/NpcManager.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/UIObjectPool.h"

namespace {

constexpr const char* kPetParent = "PET";

// The kind's record of the pet, or null.
const enemyData* kindOf(const PetStats& pet) {
  // Gives null both without a loaded table and for an index the table does not know, so callers
  // must check the result.
  const EnemyDatabase* table = EnemyDatabase::current();
  return table ? table->getEnemyData(pet.index) : nullptr;
}

// The pets in the scene are destroyed; the list is rebuilt after.
void destroyPets(std::vector<engine::Handle<PetController>>& pets) {
  // A handle may outlive its pet, so each one is resolved and only live pets are destroyed.
  for (const auto& pet : pets)
    if (PetController* p = pet.get()) engine::GameObject::destroy(&p->gameObject());
  pets.clear();
}

}  // namespace

// This only forgets the old handles and destroys nothing. Code that changes the slots must call
// destroyPets first, as equipPet and unequipPet do, or the old pets would stay in the scene beside
// the new ones.
void CharacterControllerv1::loadEquipedPet() {
  equipedPetController.clear();
  petsLoaded = true;
  CharacterStats* stats = getAttachedStats();
  if (!stats) return;
  // The templates must be registered before the loop instantiates them.
  PetController::registerTemplates();
  engine::Scene* scene = engine::Scene::current();
  engine::GameObject* parent = scene ? scene->find(kPetParent) : nullptr;
  for (const auto& pet : stats->equipedPet) {
    if (!pet) continue;
    const enemyData* kind = kindOf(*pet);
    // A pet whose kind is unknown gets the walking template.
    const bool flies = kind && kind->petControl.canFly;
    engine::GameObject* made = engine::TemplateRegistry::shared().instantiate(
        flies ? PetController::kFlyTemplate : PetController::kWalkTemplate, parent);
    PetController* controller = made ? made->get<PetController>() : nullptr;
    if (!controller) continue;
    equipedPetController.emplace_back(controller);
    controller->setOwner(*this);
    controller->SetStats(pet);
    if (NpcManager* manager = NpcManager::current()) manager->addPetToDict(*controller);
  }
  // Applies a colour that updatePetName put aside before the pets existed. petsLoaded is already
  // true here, so the call reaches the pets instead of storing the colour again.
  if (!petColor.empty()) updatePetName(petColor);
}

void CharacterControllerv1::equipPet(std::shared_ptr<PetStats> p) {
  CharacterStats* stats = getAttachedStats();
  if (!stats || !p) return;
  // All pets go, even when one slot changes, and loadEquipedPet builds the whole set again from
  // the updated slots.
  destroyPets(equipedPetController);
  stats->Equip(p, -1);
  loadEquipedPet();
}

void CharacterControllerv1::unequipPet(std::shared_ptr<PetStats> p) {
  CharacterStats* stats = getAttachedStats();
  if (!stats || !p) return;
  destroyPets(equipedPetController);
  stats->Unequip(p, -1);
  loadEquipedPet();
}

// False means the pet was not added, either for lack of stats or pet or because the pet inventory
// is full; the caller still has to deal with it.
bool CharacterControllerv1::addPet(std::shared_ptr<PetStats> p) {
  CharacterStats* stats = getAttachedStats();
  if (!stats || !p || stats->isPetInvFull()) return false;
  stats->Add(p, true);
  return true;
}

// The pet leaves the stats at once, while the message follows when its texts have arrived.
void CharacterControllerv1::RemovePet(std::shared_ptr<PetStats> p) {
  CharacterStats* stats = getAttachedStats();
  if (!stats || !p) return;
  stats->Remove(p, 1);
  // Keeps the text key within "t0" to "t4": an innate of 7 reads "t4".
  const int rank = std::clamp(p->innate, 0, 4);
  const enemyData* kind = kindOf(*p);
  auto name = kind ? lookupText("enemy", kind->enemyName) : engine::AsyncOperation<std::string>();
  // Without a kind there is no lookup to finish this operation, so it is completed by hand with
  // the pet's own name; otherwise the wait for both texts would never end.
  if (!kind) name.complete(p->characterName);
  // The level text, level and rank are captured by value, so the callback does not depend on the
  // pet still existing.
  const std::string level = "LV " + std::to_string(p->lv) + " ";
  const int lv = p->lv;
  whenAllTexts({lookupText("stat", "t" + std::to_string(rank)), name}).onCompleted([level, lv, rank](const auto& texts) {
    const auto& w = texts.result();
    // w follows the order of the request: w[0] is the rank word, w[1] the name. Colouring aside, a
    // level 12 pet reads "LV 12 ", its name, "-" and the rank word.
    const engine::TextArguments args = {
        {"pet", StaticTool::coloring(level + w[1], StaticTool::getStringLvColor(lv)) + "-" +
                    StaticTool::coloring(w[0], StaticTool::getStringRankColor(rank))}};
    lookupText("UI", "didabandonpet", &args).onCompleted([](const auto& line) {
      if (UIObjectPool::sharedI) UIObjectPool::sharedI->addUILine(line.result(), engine::Vec3{}, "none");
    });
  });
}

// Returns the first live pet in slot order, passing over dead handles, or null if there is none.
PetController* CharacterControllerv1::getEquipedPet() {
  for (const auto& pet : equipedPetController)
    if (PetController* p = pet.get()) return p;
  return nullptr;
}

// The experience is not divided: with two live pets and 100 experience, each receives 100.
void CharacterControllerv1::PetTakeCombatExp(std::int64_t exp) {
  for (const auto& pet : equipedPetController)
    if (PetController* p = pet.get()) p->takeExp(exp, false);
}

// Before the first load the colour is only remembered, a later call replacing an earlier one, and
// loadEquipedPet applies it.
void CharacterControllerv1::updatePetName(const std::string& colour) {
  if (!petsLoaded) {
    petColor = colour;
    return;
  }
  for (const auto& pet : equipedPetController)
    if (PetController* p = pet.get()) p->updateName(colour);
}
