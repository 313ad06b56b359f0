#include "characters/PetNetController.h"

#include "actors/CharacterControllerv1.h"
#include "characters/EnemyControllerv3.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/SpriteRenderer.h"
#include "model/PetNet.h"

void PetNetController::registerTemplate() {
  engine::TemplateRegistry& templates = engine::TemplateRegistry::shared();
  if (templates.has(kTemplate)) return;
  templates.add(kTemplate, [](engine::GameObject* parent) {
    engine::GameObject* thrown = engine::GameObject::create("petnet", parent);
    thrown->add<engine::SpriteRenderer>();
    thrown->add<PetNetController>();
    thrown->setActive(false);
    return thrown;
  });
}

void PetNetController::setTarget(CharacterControllerv1& owner, EnemyControllerv3& e, std::shared_ptr<PetNet> n) {
  transform().setPosition(owner.transform().position());
  if (auto* picture = gameObject().get<engine::SpriteRenderer>()) {
    picture->sprite = n ? n->getSprite() : nullptr;
    picture->sortingOrder = kSortOrder;
  }
  found = false;
  net = std::move(n);
  thrower = &owner;
  target = &e.gameObject();
  enemy = &e;
  gameObject().setActive(true);
}
