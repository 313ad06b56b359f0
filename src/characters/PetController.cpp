#include "characters/PetController.h"

#include "actors/CharacterControllerv1.h"
#include "characters/EnemyDatabase.h"
#include "characters/PetStats.h"
#include "characters/PetStatsObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/WorldText.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolText.h"

namespace {

// A pet stands this far right of its owner when it is made.
constexpr float kBesideOwner = 1.5f;
constexpr float kFeetDepth = 1.45f;

template <class Kind>
engine::GameObject* makePet(engine::GameObject* parent, const char* name) {
  engine::GameObject* pet = engine::GameObject::create(name, parent);
  engine::GameObject::create("feet", pet)->transform().setLocalPosition({0.0f, -kFeetDepth, 0.0f});
  engine::GameObject* marker = engine::GameObject::create("alive", pet);
  marker->layer = engine::LayerMask::nameToLayer("AHurtBox");
  auto* box = marker->add<engine::BoxCollider2D>();
  box->setSize({0.8f, 1.2f});
  box->setTrigger(true);
  engine::GameObject* label = engine::GameObject::create("name", pet);
  label->transform().setLocalPosition({0.0f, 1.5f, 0.0f});
  label->add<engine::WorldText>();
  pet->add<PetStatsObject>();
  pet->add<Kind>();
  return pet;
}

}  // namespace

void PetController::registerTemplates() {
  engine::TemplateRegistry& templates = engine::TemplateRegistry::shared();
  if (!templates.has(kFlyTemplate))
    templates.add(kFlyTemplate, [](engine::GameObject* parent) { return makePet<FlyPetController>(parent, "flypet"); });
  if (!templates.has(kWalkTemplate))
    templates.add(kWalkTemplate,
                  [](engine::GameObject* parent) { return makePet<WalkPetController>(parent, "walkpet"); });
}

void PetController::setOwner(CharacterControllerv1& character) {
  unsubscribeOwner();
  owner = &character;
  controllerType = character.getControllerType();
  character.enterCombat.subscribe(this, &PetController::playerIncombat);
  character.leftCombat.subscribe(this, &PetController::playerOffCombat);
  character.controllerTypeChanged.subscribe(this, &PetController::ownerTypeChange);
}

void PetController::ownerTypeChange(int type) { controllerType = type; }

void PetController::playerIncombat() { forceBrainkAtk = true; }

void PetController::playerOffCombat() { forceBrainkAtk = false; }

StatsObject* PetController::getStats() { return gameObject().get<PetStatsObject>(); }

PetStats* PetController::getPetStats() {
  auto* holder = gameObject().get<PetStatsObject>();
  return holder ? holder->getPetStats() : nullptr;
}

void PetController::SetStats(std::shared_ptr<Stats> s) {
  InitComponent();
  jMax = 0;
  if (engine::GameObject* label = gameObject().child(2)) nameDisplay = label->get<engine::WorldText>();
  BrainController::SetStats(std::move(s));
  PetStats* pet = getPetStats();
  if (!pet) return;
  setUpEnemyData(*pet);
  changeState(BrainState::wanderaroundowner);
  if (CharacterControllerv1* master = owner.get()) {
    const engine::Vec3 at = master->transform().position();
    transform().setPosition({at.x + kBesideOwner, at.y + 1.0f, at.z * 2.0f});
  }
  updateName(currentDependentColor);
}

void PetController::setUpEnemyData(const PetStats& pet) {
  const EnemyDatabase* table = EnemyDatabase::current();
  const enemyData* kind = table ? table->getEnemyData(pet.index) : nullptr;
  eData = kind ? *kind : enemyData{};
  controlData = eData.petControl;
}

void PetController::updateName(const std::string& colour) {
  currentDependentColor = colour;
  const PetStats* pet = getPetStats();
  if (!pet || !nameDisplay) return;
  const std::string level = "LV " + std::to_string(pet->lv) + " ";
  const auto show = [self = engine::Handle<PetController>(this), level, colour](const std::string& name) {
    PetController* me = self.get();
    engine::WorldText* label = me ? me->nameDisplay.get() : nullptr;
    if (!label) return;
    const std::string line = level + name;
    label->setText(colour.empty() ? line : StaticTool::coloring(line, colour));
  };
  if (eData.enemyName.empty()) {
    show(pet->characterName);
    return;
  }
  StaticTool::setLocalOnText("enemy", eData.enemyName, this, show);
}

void PetController::onDisable() {
  BrainController::onDisable();
  unsubscribeOwner();
}

void PetController::unsubscribeOwner() {
  CharacterControllerv1* master = owner.get();
  if (!master) return;
  master->enterCombat.unsubscribe(this, &PetController::playerIncombat);
  master->leftCombat.unsubscribe(this, &PetController::playerOffCombat);
  master->controllerTypeChanged.unsubscribe(this, &PetController::ownerTypeChange);
}
