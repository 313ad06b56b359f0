#include "characters/EnemyTemplate.h"

#include <memory>
#include <vector>

#include "characters/EnemyControllerv3.h"
#include "characters/WalkingEnemyController.h"
#include "characters/enemyData.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animation.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "model/Stats.h"
#include "model/StatsObject.h"

namespace enemyTemplate {
namespace {

constexpr float kLabelLift = 1.0f;
constexpr float kBarLift = 0.35f;
constexpr float kLabelSize = 3.5f;
// A kind without a picture gets a box this big.
constexpr engine::Vec2 kPlainHalf{0.5f, 0.5f};

int layerNamed(const char* name) {
  const int layer = engine::LayerMask::nameToLayer(name);
  return layer < 0 ? 0 : layer;
}

// A white square of one unit, its pivot on the left edge, for the bar.
engine::SpritePtr barSprite() {
  static const engine::SpritePtr square = [] {
    auto texture = std::make_shared<engine::Texture>(1, 1, std::vector<std::uint32_t>{0xFFFFFFFFu});
    return engine::makeSprite("enemybar", texture, 1.0f, {0.0f, 0.5f});
  }();
  return square;
}

engine::GameObject* barPiece(engine::GameObject& parent, const char* name, engine::Color colour, int order) {
  engine::GameObject* piece = engine::GameObject::create(name, &parent);
  piece->transform().setLocalScale({kBarWidth, kBarHeight, 1.0f});
  auto* picture = piece->add<engine::SpriteRenderer>();
  picture->sprite = barSprite();
  picture->color = colour;
  picture->sortingOrder = order;
  return piece;
}

EnemyControllerv3* addController(engine::GameObject& object, enemyType kind) {
  switch (kind) {
    case enemyType::walk: return object.add<WalkingEnemyController>();
    case enemyType::fly: return object.add<FlyingEnemyController>();
    case enemyType::swim:
    case enemyType::stand: break;
  }
  return object.add<EnemyControllerv3>();
}

}  // namespace

void setUpLayers() {
  const int enemy = layerNamed("Enemy");
  engine::Physics2D::ignoreLayerCollision(enemy, layerNamed("Player"));
  engine::Physics2D::ignoreLayerCollision(enemy, enemy);
  engine::Physics2D::ignoreLayerCollision(enemy, layerNamed("EHurtBox"));
  // The player rides through a map change on "Default".
  engine::Physics2D::ignoreLayerCollision(enemy, layerNamed("Default"));
}

EnemyControllerv3* build(engine::GameObject& object, const enemyData& kind) {
  setUpLayers();
  const engine::Sprite* picture = kind.avatar.get();
  const enemyColliderFit fit =
      picture ? fitEnemyCollider(picture->boundsCenter(), picture->boundsExtents(), picture->borderLeft,
                                 picture->borderBottom, picture->borderRight, picture->borderTop,
                                 picture->pixelsPerUnit)
              : enemyColliderFit{{0.0f, kPlainHalf.y}, kPlainHalf};
  const float feetY = fit.offset.y - fit.half.y;
  const float topY = fit.offset.y + fit.half.y;
  // The object stands where its feet go.
  const engine::Vec3 standing = object.transform().position();
  object.transform().setPosition({standing.x, standing.y - feetY, standing.z});
  object.layer = layerNamed("Enemy");

  engine::GameObject* feet = engine::GameObject::create("feet", &object);
  feet->transform().setLocalPosition({0.0f, feetY, 0.0f});
  engine::GameObject* hurt = engine::GameObject::create("hurtbox", &object);
  hurt->layer = layerNamed("EHurtBox");
  auto* hurtBox = hurt->add<engine::BoxCollider2D>();
  hurtBox->setSize(fit.half * 2.0f);
  hurtBox->setOffset(fit.offset);
  hurtBox->setTrigger(true);
  engine::GameObject::create("box", &object);
  engine::GameObject* label = engine::GameObject::create("name", &object);
  label->transform().setLocalPosition({0.0f, topY + kLabelLift, 0.0f});
  auto* text = label->add<engine::WorldText>();
  text->setFontSize(kLabelSize);
  text->anchor = {0.5f, 0.0f};
  text->sortingOrder = kLabelOrder;
  engine::GameObject* holder = engine::GameObject::create("hpbar", &object);
  holder->transform().setLocalPosition({0.0f, topY + kBarLift, 0.0f});
  engine::GameObject* fill = engine::GameObject::create("fill", holder);
  fill->transform().setLocalPosition({-kBarWidth * 0.5f, 0.0f, 0.0f});
  barPiece(*fill, "bar", engine::Color(1.0f, 0.0f, 0.0f, 1.0f), kBarOrder + 1);
  engine::GameObject* back = barPiece(*holder, "back", engine::Color(0.1f, 0.1f, 0.1f, 0.8f), kBarOrder);
  back->transform().setLocalPosition({-kBarWidth * 0.5f, 0.0f, 0.0f});
  holder->setActive(false);

  auto* body = object.add<engine::SpriteRenderer>();
  body->sprite = kind.avatar;
  body->sortingOrder = kBodyOrder;
  auto* animator = object.add<engine::Animator>();
  if (kind.animator) {
    animator->setController(kind.animator->baseController());
    animator->setOverrideController(kind.animator);
  }
  auto* rb = object.add<engine::Rigidbody2D>();
  rb->setFreezeRotation(true);
  rb->setGravityScale(parentController2D::defaultGravityScale);
  rb->setSharedMaterial(engine::PhysicsMaterial2D{0.0f, 0.0f});
  auto* box = object.add<engine::BoxCollider2D>();
  box->setSize(fit.half * 2.0f);
  box->setOffset(fit.offset);
  auto* stats = object.add<EnemyStatsObject>();
  stats->setStats(std::make_shared<EnemyStats>());
  EnemyControllerv3* controller = addController(object, kind.eType);
  controller->feet = feet;
  controller->onHead = label;
  controller->rb = rb;
  controller->animator = animator;
  return controller;
}

}  // namespace enemyTemplate
