/*
 * Assembles a walking figure on the given root: physics first, then the controller, then the drawn
 * rig, whose parts are scaled and placed last.
 */
#include "actors/humanoidBody.h"

#include "actors/CharacterController2D.h"
#include "art/HumanoidArt.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {
constexpr float kFigureScale = 1.75f;
}

void addHumanoidBody(engine::GameObject& root) {
  auto* body = root.add<engine::Rigidbody2D>();
  body->setFreezeRotation(true);
  body->setSharedMaterial(engine::PhysicsMaterial2D{0.0f, 0.0f});
  root.add<engine::CapsuleCollider2D>()->setSize({0.8f, 2.9f});
  // Feels one-way ground to pass through it.
  auto* sense = root.add<engine::BoxCollider2D>();
  // Reaches 0.05 past the capsule on each side, so it overlaps ground before the capsule touches
  // it.
  sense->setSize({0.9f, 3.0f});
  sense->setTrigger(true);
  root.add<CharacterController2D>();
  art::HumanoidArt::buildRig(root, true);
  // The parts are looked up only after buildRig has run; a name the rig lacks is skipped.
  for (const char* part : {"leg", "body", "acess", "head", "eyes", "hair", "sword", "mount"}) {
    if (engine::GameObject* p = root.findChild(part)) {
      p->transform().setLocalScale({kFigureScale, kFigureScale, 1.0f});
      p->transform().setLocalPosition({0.0f, -0.05f, 0.0f});
    }
  }
}
