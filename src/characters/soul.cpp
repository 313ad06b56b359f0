/*
 * Steers the ghost in two stages: update reduces the stick to a sign per axis and picks the
 * animation, then fixedUpdate turns those signs into velocity and facing. inputX and inputY are
 * the only link between the two, so the last values written before a fixed step decide the
 * movement.
 */
#include "characters/soul.h"

#include "art/HumanoidArt.h"
#include "characters/FloatingJoystick.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"

namespace {

float signOf(float v) { return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f); }

}  // namespace

void soul::awake() {
  findJoystick();
  anim = engine::Handle<engine::Animator>(gameObject().get<engine::Animator>());
  rb = engine::Handle<engine::Rigidbody2D>(gameObject().get<engine::Rigidbody2D>());
  m_FacingRight = true;
}

FloatingJoystick* soul::findJoystick() {
  // While the handle is empty the lookup runs again on every update, so a stick that enters the
  // scene after awake is still picked up.
  if (joystick) return joystick.get();
  engine::Scene* scene = engine::Scene::current();
  engine::GameObject* holder = scene ? scene->find("joystick") : nullptr;
  engine::GameObject* stick = holder && holder->childCount() > 0 ? holder->child(0) : nullptr;
  joystick = engine::Handle<FloatingJoystick>(stick ? stick->get<FloatingJoystick>() : nullptr);
  return joystick.get();
}

void soul::update() { getInputFromMobile(); }

void soul::getInputFromMobile() {
  const FloatingJoystick* stick = findJoystick();
  const float x = stick ? stick->horizontal() : 0.0f;
  const float y = stick ? stick->vertical() : 0.0f;
  inputX = signOf(x);
  // Only the vertical axis has a dead zone: a stick at (0.05, 0.25) gives (1, 0), at (0.05, -0.4)
  // it gives (1, -1).
  inputY = y > kVerticalThreshold ? 1.0f : (y < -kVerticalThreshold ? -1.0f : 0.0f);
  engine::Animator* animator = anim.get();
  if (!animator) return;
  const char* state = inputX != 0.0f || inputY != 0.0f ? "soulMove" : "soulIdle";
  // Update asks for a state every frame, so it is played only when it differs from the running
  // one.
  if (!animator->isInState(state, 0)) animator->playIfKnown(state);
}

void soul::getInputFromKeyBoard() {
  const engine::Input* input = engine::Input::current();
  if (!input) return;
  inputX = input->getAxisRaw("Horizontal");
  inputY = input->getAxisRaw("Vertical");
}

void soul::fixedUpdate() {
  // The axes are not normalised: a diagonal gives (10, 10), about 14.1 units per second. Zero
  // input sets zero velocity, so the ghost stops without gliding.
  if (engine::Rigidbody2D* body = rb.get()) body->setVelocity({inputX * kSpeed, inputY * kSpeed});
  checkFlip();
}

bool soul::checkFlip() {
  if ((inputX > 0.0f && !m_FacingRight) || (inputX < 0.0f && m_FacingRight)) {
    Flip();
    return true;
  }
  return false;
}

void soul::Flip() {
  // The flag and the sign of the x scale must change together, or checkFlip would turn the figure
  // the wrong way.
  m_FacingRight = !m_FacingRight;
  engine::Transform& t = gameObject().transform();
  engine::Vec3 scale = t.localScale();
  scale.x = -scale.x;
  t.setLocalScale(scale);
}

void soul::registerTemplate() {
  engine::TemplateRegistry& templates = engine::TemplateRegistry::shared();
  if (templates.has(kTemplate)) return;
  templates.add(kTemplate, [](engine::GameObject* parent) {
    engine::GameObject* ghost = engine::GameObject::create("soul", parent);
    art::HumanoidArt::buildRig(*ghost, true);
    auto* body = ghost->add<engine::Rigidbody2D>();
    body->setGravityScale(0.0f);
    body->setFreezeRotation(true);
    ghost->add<engine::CircleCollider2D>()->setTrigger(true);
    // Added after the body, which awake looks up on this same object.
    ghost->add<soul>();
    return ghost;
  });
}
