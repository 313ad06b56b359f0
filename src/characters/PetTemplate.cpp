// The two stored pet templates and the fitting of a pet to its kind's
// picture: the body's box, the hurt box, the labels, the feet and the kind's
// own colliders and cloud.

#include <cmath>
#include <cstdint>
#include <vector>

#include "actors/CharacterController2D.h"
#include "characters/PetController.h"
#include "characters/PetStatsObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/ChildObject.h"
#include "engine/core/Templates.h"
#include "engine/nav/PathSearcher.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"

namespace {

constexpr float kFeetDepth = 1.45f;
constexpr float kBarWidth = 1.2f;
constexpr float kBarHeight = 0.12f;
// Both lifts count from the top edge of the visible picture: with the plain box, whose top lies at
// 0.5, the bar hangs at 0.8 and the name at 2.5.
constexpr float kBarLift = 0.3f;
constexpr float kNameLift = 2.0f;
constexpr float kLabelSize = 3.5f;
// The name's order stays above both bar pieces, which use 890 for the backing and 891 for the
// fill.
constexpr int kLabelOrder = 900;
constexpr int kBarOrder = 890;
// A kind without a picture gets a box this big.
constexpr engine::Vec2 kPlainExtents{0.5f, 0.5f};
// A share of half the visible height, measured up from the picture's centre, so the saddle keeps
// its relative place on large and small kinds.
constexpr float kSaddleRise = 0.6f;
constexpr const char* kSaddleSprite = "MAINSPRITESHEET/Official/Effect/petsaddle";

// A white square of one unit, its pivot on the left edge, for the bar.
engine::SpritePtr barSprite() {
  // Built on the first call and shared by every bar piece after that, so pets do not each carry a
  // texture.
  static const engine::SpritePtr square = [] {
    auto texture = std::make_shared<engine::Texture>(1, 1, std::vector<std::uint32_t>{0xFFFFFFFFu});
    return engine::makeSprite("petbar", texture, 1.0f, {0.0f, 0.5f});
  }();
  return square;
}

// The square is one unit wide, so the local scale is directly the bar's size in units.
void barPiece(engine::GameObject& parent, const char* name, engine::Color colour, int order) {
  engine::GameObject* piece = engine::createChild(parent, name);
  piece->transform().setLocalScale({kBarWidth, kBarHeight, 1.0f});
  auto* picture = piece->add<engine::SpriteRenderer>();
  picture->sprite = barSprite();
  picture->color = colour;
  picture->sortingOrder = order;
}

// Children 0 to 7, the same for both kinds.
void makeCommonChildren(engine::GameObject& pet) {
  // The order of creation is a contract: resetBorder and the templates below reach these children
  // by index, so a child put in between would shift the later ones and the wrong objects would be
  // fitted. New children belong after the eighth.
  engine::createChild(pet, "feet", {0.0f, -kFeetDepth, 0.0f});
  engine::GameObject* alive = engine::createChild(pet, "alive");
  alive->layer = engine::LayerMask::nameToLayerOrDefault("AHurtBox");
  auto* hurt = alive->add<engine::BoxCollider2D>();
  hurt->setSize({0.8f, 1.2f});
  hurt->setTrigger(true);
  auto* label = engine::createChild(pet, "name", {0.0f, 1.5f, 0.0f})->add<engine::WorldText>();
  label->setFontSize(kLabelSize);
  label->anchor = {0.5f, 0.0f};
  label->sortingOrder = kLabelOrder;
  // Children 3 and 4, the two halves of the mount. Both start switched off below, and the back one
  // has no picture yet.
  engine::createChild(pet, "mountback")->add<engine::SpriteRenderer>();
  engine::createChild(pet, "mountfront")->add<engine::SpriteRenderer>()->sprite =
      engine::SpriteLibrary::shared().sprite(kSaddleSprite);
  pet.child(3)->setActive(false);
  pet.child(4)->setActive(false);
  engine::createChild(pet, "head", {0.0f, 1.6f, 0.0f});
  engine::createChild(pet, "reach");
  engine::GameObject* holder = engine::createChild(pet, "hpbar", {0.0f, 1.2f, 0.0f});
  // The fill's origin lies at the bar's left end and its sprite has its pivot on the left edge.
  // Scaling this node in x therefore shortens the bar from the right while the left end stays put.
  engine::GameObject* fill = engine::createChild(*holder, "fill", {-kBarWidth * 0.5f, 0.0f, 0.0f});
  barPiece(*fill, "bar", engine::Color::fromBytes(46, 255, 0), kBarOrder + 1);
  engine::GameObject* back = engine::createChild(*holder, "back", {-kBarWidth * 0.5f, 0.0f, 0.0f});
  // The backing has the fill's size and starting point but a lower order, so it shows where the
  // fill has been shortened.
  back->transform().setLocalScale({kBarWidth, kBarHeight, 1.0f});
  auto* backing = back->add<engine::SpriteRenderer>();
  backing->sprite = barSprite();
  backing->color = engine::Color(0.1f, 0.1f, 0.1f, 0.8f);
  backing->sortingOrder = kBarOrder;
}

// The part both kinds share. The common children are made first, so what a caller adds afterwards
// starts at child 8. The plain box size stands until resetBorder fits the body to a picture.
engine::GameObject* makeBody(engine::GameObject* parent, const char* name, bool flies) {
  engine::GameObject* pet = engine::GameObject::create(name, parent);
  pet->layer = engine::LayerMask::nameToLayerOrDefault("Player");
  makeCommonChildren(*pet);
  auto* rb = pet->add<engine::Rigidbody2D>();
  rb->setFreezeRotation(true);
  // A flyer has no weight, while a walker falls like the other actors and also gets the
  // ground-bound CharacterController2D below.
  rb->setGravityScale(flies ? 0.0f : parentController2D::defaultGravityScale);
  rb->setSharedMaterial(engine::PhysicsMaterial2D{0.0f, 0.0f});
  auto* box = pet->add<engine::BoxCollider2D>();
  box->setSize({2.0f * kPlainExtents.x, 2.0f * kPlainExtents.y});
  // A flyer passes over and through the ground.
  box->setTrigger(flies);
  pet->add<engine::SpriteRenderer>();
  pet->add<engine::Animator>();
  if (!flies) pet->add<CharacterController2D>();
  pet->add<engine::PathSearcher>();
  pet->add<PetStatsObject>();
  return pet;
}

engine::GameObject* makeFlyPet(engine::GameObject* parent) {
  engine::GameObject* pet = makeBody(parent, "flypet", true);
  // Child 8, which FlyPetController::resetBorder looks up by that index and gives the body's box;
  // its collider has no size of its own until then.
  engine::GameObject* pickup = engine::createChild(*pet, "pickup");
  pickup->layer = engine::LayerMask::nameToLayerOrDefault("PetPickup");
  pickup->add<engine::BoxCollider2D>()->setTrigger(true);
  engine::createChild(*pet, "spare");
  // Added last, when the children and components it works with are all in place.
  pet->add<FlyPetController>();
  return pet;
}

engine::GameObject* makeWalkPet(engine::GameObject* parent) {
  engine::GameObject* pet = makeBody(parent, "walkpet", false);
  // The circle (child 6) and the second box (child 9) are fitted to the
  // picture with the body's box but switched off: nothing answers their
  // contacts, and around thirty pets their overlap tests were a third of
  // what the pets cost a physics step.
  auto* reach = pet->child(6)->add<engine::CircleCollider2D>();
  reach->setTrigger(true);
  reach->setEnabled(false);
  // Child 8 of a walker, where a flyer has its pickup box. The picture starts disabled and is
  // handed to the controller at the end, so the controller can show it without a search.
  engine::GameObject* cloud = engine::createChild(*pet, "cloud");
  auto* picture = cloud->add<engine::SpriteRenderer>();
  picture->sprite = engine::SpriteLibrary::shared().sprite(WalkPetController::kCloudSprite);
  picture->setEnabled(false);
  engine::GameObject* box = engine::createChild(*pet, "box");
  auto* second = box->add<engine::BoxCollider2D>();
  second->setTrigger(true);
  second->setEnabled(false);
  // The cloud takes it where a walker would have to jump or fly.
  pet->get<engine::PathSearcher>()->canFly = true;
  auto* controller = pet->add<WalkPetController>();
  controller->cloudSprite = picture;
  return pet;
}

}  // namespace

void PetController::registerTemplates() {
  // A name already registered keeps its maker, so calling this again changes nothing.
  engine::TemplateRegistry& templates = engine::TemplateRegistry::shared();
  if (!templates.has(kFlyTemplate)) templates.add(kFlyTemplate, makeFlyPet);
  if (!templates.has(kWalkTemplate)) templates.add(kWalkTemplate, makeWalkPet);
}

// ---- Fitting to the picture --------------------------------------------------

engine::BoxCollider2D* PetController::resetBorder(const engine::Sprite* sprite) {
  // The box is the picture less its transparent borders. Example: 100 x 80 pixels at 100 per unit,
  // borders left 10, right 30, bottom 0 and top 20. The extents are 0.5 and 0.4, h is (0.8 - 0.2)
  // / 2 = 0.3, the size 0.6 x 0.6. With a centred pivot the offset is (-0.1, -0.1), moved away
  // from the wider borders.
  const engine::Vec2 e = sprite ? sprite->boundsExtents() : kPlainExtents;
  // The picture's centre, for a pivot off the middle (0 for a centred one).
  const engine::Vec2 c = sprite ? sprite->boundsCenter() : engine::Vec2{};
  // The fallback of 1 keeps the divisions below valid without a picture or with a scale that is
  // not positive.
  const float p = sprite && sprite->pixelsPerUnit > 0.0f ? sprite->pixelsPerUnit : 1.0f;
  const float left = sprite ? sprite->borderLeft : 0.0f;
  const float bottom = sprite ? sprite->borderBottom : 0.0f;
  const float right = sprite ? sprite->borderRight : 0.0f;
  const float top = sprite ? sprite->borderTop : 0.0f;
  // Half the visible height.
  const float h = (2.0f * e.y - (bottom + top) / p) / 2.0f;
  // A fifth of half the visible height, so it grows with the kind: 0.06 for an h of 0.3.
  yWanderOffset = 0.2f * h;
  const engine::Vec2 size{2.0f * e.x - (left + right) / p, 2.0f * h};
  const engine::Vec2 offset{c.x + (left - right) / (2.0f * p), c.y + (bottom - top) / (2.0f * p)};
  // May be null. The children are fitted all the same, and the overrides test the returned box
  // before they copy from it.
  auto* box = gameObject().get<engine::BoxCollider2D>();
  if (box) {
    box->setSize(size);
    box->setOffset(offset);
  }
  if (engine::GameObject* alive = gameObject().child(1))
    if (auto* hurt = alive->get<engine::BoxCollider2D>()) {
      // The hurt box matches the body exactly, so a blow lands where the visible picture is.
      hurt->setSize(size);
      hurt->setOffset(offset);
    }
  if (engine::GameObject* holder = gameObject().child(7))
    holder->transform().setLocalPosition({offset.x, offset.y + h + kBarLift, 0.0f});
  if (engine::GameObject* label = gameObject().child(2))
    label->transform().setLocalPosition({offset.x, offset.y + h + kNameLift, 0.0f});
  if (engine::GameObject* foot = gameObject().child(0))
    foot->transform().setLocalPosition({offset.x, offset.y - h, 0.0f});
  // A mount's saddle lies over its back.
  if (engine::GameObject* saddle = gameObject().child(4))
    saddle->transform().setLocalPosition({offset.x, offset.y + kSaddleRise * h, 0.0f});
  return box;
}

engine::BoxCollider2D* FlyPetController::resetBorder(const engine::Sprite* sprite) {
  // The base fits the body first; the pickup box then copies the finished result, so the two
  // cannot differ.
  engine::BoxCollider2D* box = PetController::resetBorder(sprite);
  if (engine::GameObject* pickup = gameObject().child(8); pickup && box)
    if (auto* copy = pickup->get<engine::BoxCollider2D>()) {
      copy->setOffset(box->offset());
      copy->setSize(box->size());
    }
  return box;
}

engine::BoxCollider2D* WalkPetController::resetBorder(const engine::Sprite* sprite) {
  // Must come first: it moves the feet and sizes the box, and both are read below.
  engine::BoxCollider2D* box = PetController::resetBorder(sprite);
  if (!box) return box;
  const engine::Vec2 offset = box->offset();
  if (engine::GameObject* cloud = gameObject().child(8)) {
    const engine::GameObject* foot = gameObject().child(0);
    // The cloud is placed in world coordinates at the height of the feet just moved, centred under
    // the visible body. Without a feet child the pet's own position stands in.
    const engine::Vec3 feetAt = foot ? foot->transform().position() : transform().position();
    cloud->transform().setPosition({transform().position().x + offset.x, feetAt.y, feetAt.z});
  }
  if (engine::GameObject* reach = gameObject().child(6))
    if (auto* circle = reach->get<engine::CircleCollider2D>()) {
      // Half the box's diagonal, so the circle passes through all four corners: a 0.6 x 0.8 box
      // gives a radius of 0.5.
      const engine::Vec2 half = box->size() * 0.5f;
      circle->setOffset(offset);
      circle->setRadius(std::sqrt(half.x * half.x + half.y * half.y));
    }
  if (engine::GameObject* second = gameObject().child(9))
    if (auto* copy = second->get<engine::BoxCollider2D>()) {
      copy->setOffset(offset);
      copy->setSize(box->size());
    }
  return box;
}
