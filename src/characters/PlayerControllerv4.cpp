#include "characters/PlayerControllerv4.h"

#include <cmath>

#include "art/HumanoidArt.h"
#include "characters/PlayerStats.h"
#include "characters/PlayerStatsObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Templates.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "toolbox/UIObjectPool.h"
#include "world/TaskSelf.h"

namespace {

constexpr float kGroundProbe = 0.15f;

std::uint32_t groundMask() {
  return engine::LayerMask::getMask(
      {"Ground", "IceGround", "PlatformGround", "BridgeGround", "WaterGround", "SwampGround"});
}

engine::GameObject* makePlayer(engine::GameObject* parent) {
  engine::GameObject* root = engine::GameObject::create("Player", parent);
  root->tag = "Player";
  const int playerLayer = engine::LayerMask::nameToLayer("Player");
  root->layer = playerLayer < 0 ? 0 : playerLayer;
  engine::GameObject::create("feet", root)->transform().setLocalPosition({0.0f, PlayerControllerv4::kFeetOffset, 0.0f});
  engine::GameObject::create("alive", root);
  engine::GameObject* figure = engine::GameObject::create("figure", root);
  figure->transform().setLocalPosition({0.0f, 0.1f, 0.0f});
  art::HumanoidArt::buildRig(*figure, true);
  auto* body = root->add<engine::Rigidbody2D>();
  body->setFreezeRotation(true);
  body->setGravityScale(engine::Physics2D::actorGravityScale());
  body->setSharedMaterial(engine::PhysicsMaterial2D{0.0f, 0.0f});
  root->add<engine::CapsuleCollider2D>()->setSize({0.7f, 1.8f});
  root->add<PlayerStatsObject>();
  root->add<PlayerControllerv4>();
  return root;
}

}  // namespace

void PlayerControllerv4::registerTemplate() {
  engine::TemplateRegistry& templates = engine::TemplateRegistry::shared();
  if (!templates.has(kTemplate)) templates.add(kTemplate, makePlayer);
}

void PlayerControllerv4::awake() {
  if (!stats) {
    stats = std::make_shared<PlayerStats>();
    stats->index = 0;
  }
  feet = engine::Handle<engine::GameObject>(gameObject().child(0));
  rb = gameObject().get<engine::Rigidbody2D>();
  if (engine::GameObject* figure = gameObject().child(2)) animator = figure->get<engine::Animator>();
}

engine::Rigidbody2D* PlayerControllerv4::body() const { return gameObject().get<engine::Rigidbody2D>(); }

void PlayerControllerv4::enterMapInit(engine::Vec3 point) {
  const engine::GameObject* foot = feet.get();
  const engine::Vec3 offset = foot ? foot->transform().localPosition() : engine::Vec3{};
  const engine::Vec3 position{point.x - offset.x, point.y - offset.y, transform().position().z};
  if (engine::Rigidbody2D* body = this->body(); body && body->isInWorld())
    body->setPosition(position.xy());
  else
    transform().setPosition(position);
  setVelocity0();
  jumpQueued_ = false;
}

void PlayerControllerv4::setGravityScale(float scale) {
  if (engine::Rigidbody2D* body = this->body()) body->setGravityScale(scale);
}

void PlayerControllerv4::setSelfTask(const std::shared_ptr<TaskSelf>& task) {
  if (!task) return;
  task->getLine([self = engine::Handle<PlayerControllerv4>(this)](const std::string& line) {
    if (PlayerControllerv4* me = self.get()) me->lastSelfLine = line;
    if (UIObjectPool::sharedI) UIObjectPool::sharedI->addUILine(line, engine::Vec3{}, "none");
  });
}

void PlayerControllerv4::resetAllState() {
  frozen_ = true;
  jumpQueued_ = false;
  setVelocity0();
}

void PlayerControllerv4::initState() { frozen_ = false; }

bool PlayerControllerv4::checkGround() const {
  const engine::GameObject* foot = feet.get();
  if (!foot) return false;
  const engine::Vec2 from = foot->transform().position().xy() + engine::Vec2{0.0f, 0.05f};
  for (float dx : {-0.3f, 0.0f, 0.3f})
    if (engine::Physics2D::raycast(from + engine::Vec2{dx, 0.0f}, {0.0f, -1.0f}, kGroundProbe, groundMask()))
      return true;
  return false;
}

void PlayerControllerv4::update() {
  const engine::Input* input = engine::Input::current();
  if (!input || frozen_) return;
  if (input->getKeyDown(engine::Key::w) || input->getKeyDown(engine::Key::up) || input->getKeyDown(engine::Key::space))
    jumpQueued_ = true;
}

void PlayerControllerv4::fixedUpdate() {
  engine::Rigidbody2D* b = body();
  const engine::Input* input = engine::Input::current();
  if (!b || !input) return;
  grounded_ = checkGround();
  const float x = frozen_ ? 0.0f : input->getAxisRaw("Horizontal");
  engine::Vec2 v = b->velocity();
  v.x = x * kWalkSpeed;
  if (jumpQueued_ && grounded_) v.y = kJumpSpeed;
  jumpQueued_ = false;
  b->setVelocity(v);
  animate(v.x);
}

void PlayerControllerv4::animate(float vx) {
  if (vx > 0.1f) m_FacingRight = true;
  if (vx < -0.1f) m_FacingRight = false;
  engine::GameObject* figure = gameObject().child(2);
  if (!figure) return;
  engine::Vec3 scale = figure->transform().localScale();
  scale.x = std::fabs(scale.x) * (m_FacingRight ? 1.0f : -1.0f);
  figure->transform().setLocalScale(scale);
  auto* animator = figure->get<engine::Animator>();
  if (!animator) return;
  const char* state = !grounded_ ? (body()->velocity().y > 0.0f ? "jump" : "fall") : std::fabs(vx) > 0.1f ? "move" : "idle";
  if (!animator->isInState(state, 0)) animator->play(state, 0);
}
