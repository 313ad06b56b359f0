#include "characters/PlayerControllerv4.h"

#include <cmath>

#include "art/HumanoidArt.h"
#include "actors/CharacterController2D.h"
#include "characters/PlayerStats.h"
#include "characters/PlayerStatsObject.h"
#include "game/everythingDatabase.h"
#include "world/MapManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Templates.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "toolbox/UIObjectPool.h"
#include "world/DialogManagerv2.h"
#include "world/TaskSelf.h"

namespace {

// The drawn figure is 2 units tall; the actors' bodies are 2.9.
constexpr float kFigureScale = 1.45f;

engine::GameObject* makePlayer(engine::GameObject* parent) {
  engine::GameObject* root = engine::GameObject::create("Player", parent);
  root->tag = "Player";
  const int playerLayer = engine::LayerMask::nameToLayer("Player");
  root->layer = playerLayer < 0 ? 0 : playerLayer;
  engine::GameObject::create("feet", root);
  engine::GameObject::create("alive", root);
  engine::GameObject* figure = engine::GameObject::create("figure", root);
  // The figure's frame has a margin under its feet.
  figure->transform().setLocalPosition({0.0f, -0.55f, 0.0f});
  figure->transform().setLocalScale({kFigureScale, kFigureScale, 1.0f});
  art::HumanoidArt::buildRig(*figure, true);
  engine::GameObject* bubble = engine::GameObject::create("talk", root);
  bubble->transform().setLocalPosition({0.0f, 1.8f, 0.0f});
  bubble->add<engine::SpriteRenderer>();
  engine::GameObject* text = engine::GameObject::create("text", bubble);
  auto* label = text->add<engine::WorldText>();
  label->setFontSize(5.0f);
  label->setMaxWidth(6.0f);
  label->anchor = {0.5f, 0.0f};
  bubble->setActive(false);
  auto* body = root->add<engine::Rigidbody2D>();
  body->setFreezeRotation(true);
  body->setGravityScale(parentController2D::defaultGravityScale);
  body->setSharedMaterial(engine::PhysicsMaterial2D{0.0f, 0.0f});
  root->add<engine::CapsuleCollider2D>()->setSize({0.8f, 2.9f});
  root->add<CharacterController2D>();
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
  // The player's stats are its own from the start.
  isPlayer = true;
  statsSet = true;
  InitComponent();
  if (engine::GameObject* figure = gameObject().child(2)) animator = figure->get<engine::Animator>();
  if (engine::GameObject* bubble = gameObject().child(3))
    if (engine::GameObject* text = bubble->child(0)) talkLabel = text->get<engine::WorldText>();
  if (everythingDatabase* db = everythingDatabase::i)
    if (MapManager* maps = db->map.get()) {
      maps->startMapChange.subscribe(this, &PlayerControllerv4::resetAllState);
      maps->endMapChange.subscribe(this, &PlayerControllerv4::initState);
    }
}

void PlayerControllerv4::onDestroy() {
  if (everythingDatabase* db = everythingDatabase::i)
    if (MapManager* maps = db->map.get()) {
      maps->startMapChange.unsubscribe(this, &PlayerControllerv4::resetAllState);
      maps->endMapChange.unsubscribe(this, &PlayerControllerv4::initState);
    }
  Controller2D::onDestroy();
}

engine::Rigidbody2D* PlayerControllerv4::body() const { return gameObject().get<engine::Rigidbody2D>(); }

void PlayerControllerv4::enterMapInit(engine::Vec3 point) {
  Controller2D::enterMapInit(point);
  resetPlatform();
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
  engine::WorldText* label = talkLabel.get();
  if (DialogManagerv2* dialogs = DialogManagerv2::ins; dialogs && label) {
    if (dialogs->isOnDialog) return;
    label->gameObject().parent()->setActive(true);
    dialogs->DialogInitSelf(task, this, label);
  }
  task->getLine([self = engine::Handle<PlayerControllerv4>(this)](const std::string& line) {
    if (PlayerControllerv4* me = self.get()) me->lastSelfLine = line;
    if (PlayerControllerv4* me = self.get(); me && me->talkLabel.get()) return;
    if (UIObjectPool::sharedI) UIObjectPool::sharedI->addUILine(line, engine::Vec3{}, "none");
  });
}

void PlayerControllerv4::resetAllState() {
  frozen_ = true;
  jumpQueued_ = false;
  setVelocity0();
}

void PlayerControllerv4::initState() { frozen_ = false; }

void PlayerControllerv4::GroundCheck() { probeGround(); }

void PlayerControllerv4::update() {
  Controller2D::update();
  const engine::Input* input = engine::Input::current();
  if (!input || frozen_) return;
  if (inTalk()) {
    if (input->getKeyDown(engine::Key::space) || input->getMouseButtonDown(0)) DialogManagerv2::ins->SkipLine();
    return;
  }
  if (input->getKeyDown(engine::Key::w) || input->getKeyDown(engine::Key::up) || input->getKeyDown(engine::Key::space))
    jumpQueued_ = true;
}

void PlayerControllerv4::physicsStep() {
  const engine::Input* input = engine::Input::current();
  const bool still = frozen_ || !input || inTalk();
  inputX = still ? 0.0f : input->getAxisRaw("Horizontal");
  inputY = still ? 0.0f : input->getAxisRaw("Vertical");
  Controller2D::physicsStep();
  engine::Rigidbody2D* b = body();
  if (!b || !control) return;
  move(1.0f);
  float vy = b->velocity().y;
  if (jumpQueued_ && onGround) vy = kJumpSpeed;
  jumpQueued_ = false;
  const float vx = inputX * kWalkSpeed * flyDashRatio / kPlainWalkRatio;
  control->Move(vx, vy);
  animate(vx);
}

bool PlayerControllerv4::inTalk() const { return DialogManagerv2::ins && DialogManagerv2::ins->isOnDialog; }

void PlayerControllerv4::animate(float vx) {
  if (!animator) return;
  const char* state = !onGround ? (body()->velocity().y > 0.0f ? "jump" : "fall") : std::fabs(vx) > 0.1f ? "move" : "idle";
  if (!animator->isInState(state, 0)) animator->play(state, 0);
}
