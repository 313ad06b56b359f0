/*
 * Builds a whole enemy on a given object from its kind's record: the children in the order the
 * controller counts on, then the body's components, then a controller class picked by name. An
 * unknown class name falls back to a default chosen from the kind's movement type and boss flag.
 * Every height comes from the box fitted to the kind's picture, so the feet, label and bar follow
 * the visible body. The controller is added after the other parts, and its links to them are set
 * last.
 */
#include "characters/EnemyTemplate.h"

#include <memory>
#include <vector>

#include "characters/EnemyBosses.h"
#include "characters/EnemyControllerv3.h"
#include "characters/EnemyVariants.h"
#include "characters/WalkingEnemyController.h"
#include "model/enemyData.h"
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
#include "npc/labelStack.h"

namespace enemyTemplate {
namespace {

constexpr float kLabelLift = 1.0f;
constexpr int kBossLines = 3;
constexpr float kBarLift = 0.35f;
constexpr float kLabelSize = 3.5f;
// A kind without a picture gets a box this big.
constexpr engine::Vec2 kPlainHalf{0.5f, 0.5f};

// A white square of one unit, its pivot on the left edge, for the bar.
engine::SpritePtr barSprite() {
  // Built on first use and shared by every bar. One pixel at one pixel per unit makes the unit
  // square, so a piece's scale is its size in units.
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

using maker = EnemyControllerv3* (*)(engine::GameObject&);

// Gives each class a function of the same signature, so that one table can hold them all.
template <class T>
EnemyControllerv3* make(engine::GameObject& o) {
  return o.add<T>();
}

// The one list that ties class names to code: knownClass and build both read it, so a new
// controller class can be chosen only once it is entered here. Names are matched letter for
// letter.
const std::vector<std::pair<std::string, maker>>& classes() {
  static const std::vector<std::pair<std::string, maker>> list = {
      {"EnemyControllerv3", make<EnemyControllerv3>},
      {"WalkingEnemyController", make<WalkingEnemyController>},
      {"FlyingEnemyController", make<FlyingEnemyController>},
      {"FlyingEnemyChaseController", make<FlyingEnemyChaseController>},
      {"swimingFowardEnemy", make<swimingFowardEnemy>},
      {"SwimmingUpEnemy", make<SwimmingUpEnemy>},
      {"WalkingShootEnemyController", make<WalkingShootEnemyController>},
      {"WalkingActiveAtkController", make<WalkingActiveAtkController>},
      {"StandingEnemyController", make<StandingEnemyController>},
      {"standingShootEnemy", make<standingShootEnemy>},
      {"StandingStillEnemy", make<StandingStillEnemy>},
      {"bosswalkEnemy", make<bosswalkEnemy>},
      {"bossstandingEnemy", make<bossstandingEnemy>},
  };
  return list;
}

// These classes get a trigger on their second box, on a layer that meets the Player layer alone.
bool senses(const std::string& c) {
  return c == "WalkingShootEnemyController" || c == "WalkingActiveAtkController" || c == "FlyingEnemyChaseController";
}
bool floats(const std::string& c) {
  return c == "FlyingEnemyController" || c == "FlyingEnemyChaseController" || c == "swimingFowardEnemy" ||
         c == "SwimmingUpEnemy";
}

// The padding keeps indices 0 to 4 for the fixed children. An object from build already has those
// five, so the bubble becomes child 5. It starts inactive, with the text on a child of its own.
void addBubble(engine::GameObject& object, float topY) {
  while (object.childCount() < 5) engine::GameObject::create("spare", &object);
  engine::GameObject* bubble = engine::GameObject::create("bubble", &object);
  bubble->transform().setLocalPosition({0.0f, topY + 2.6f, 0.0f});
  engine::GameObject* line = engine::GameObject::create("text", bubble);
  auto* text = line->add<engine::WorldText>();
  text->setFontSize(4.5f);
  text->setMaxWidth(7.0f);
  text->anchor = {0.5f, 0.0f};
  text->setColor(engine::Color(1.0f, 0.95f, 0.8f));
  text->sortingOrder = kLabelOrder + 1;
  bubble->setActive(false);
}

}  // namespace

// Runs for every enemy built; testing each pair first makes the repeats do nothing. Enemy bodies
// pass through the player and through one another.
void setUpLayers() {
  const auto ignore = [](int a, int b) {
    if (!engine::Physics2D::getIgnoreLayerCollision(a, b)) engine::Physics2D::ignoreLayerCollision(a, b);
  };
  const int enemy = engine::LayerMask::nameToLayerOrDefault("Enemy");
  ignore(enemy, engine::LayerMask::nameToLayerOrDefault("Player"));
  ignore(enemy, enemy);
  ignore(enemy, engine::LayerMask::nameToLayerOrDefault("EHurtBox"));
  // The player rides through a map change on "Default".
  ignore(enemy, engine::LayerMask::nameToLayerOrDefault("Default"));
  if (engine::LayerMask::layerToName(kSenseLayer) != kSenseLayerName)
    engine::LayerMask::setLayerName(kSenseLayer, kSenseLayerName);
  const int player = engine::LayerMask::nameToLayerOrDefault("Player");
  // Leaves the sense layer touching the Player layer only, so no other layer can set off a sense
  // box.
  for (int other = 0; other < engine::LayerMask::kLayerCount; ++other)
    if (other != player) ignore(kSenseLayer, other);
}

bool knownClass(const std::string& className) {
  for (const auto& [name, makeOne] : classes())
    if (name == className) return true;
  return false;
}

// The boss flag matters only for walkers and standers; a flying or swimming boss gets the ordinary
// class. The last return covers a type value outside the four cases.
std::string defaultClass(const enemyData& kind) {
  switch (kind.eType) {
    case enemyType::walk: return kind.isBoss ? "bosswalkEnemy" : "WalkingEnemyController";
    case enemyType::fly: return "FlyingEnemyController";
    case enemyType::swim: return "swimingFowardEnemy";
    case enemyType::stand: return kind.isBoss ? "bossstandingEnemy" : "StandingEnemyController";
  }
  return "EnemyControllerv3";
}

// Expects an object without children, because the controller finds its parts by child index. The
// object's position on entry is taken as the spot for the feet, and the object itself is moved to
// suit.
EnemyControllerv3* build(engine::GameObject& object, const enemyData& kind, const std::string& className) {
  setUpLayers();
  const std::string chosen = knownClass(className) ? className : defaultClass(kind);
  const engine::Sprite* picture = kind.avatar.get();
  // Without a picture the box is one unit high and starts at the object's origin: offset 0.5 and
  // half 0.5 put the feet at 0 and the top at 1.
  const enemyColliderFit fit =
      picture ? fitEnemyCollider(picture->boundsCenter(), picture->boundsExtents(), picture->borderLeft,
                                 picture->borderBottom, picture->borderRight, picture->borderTop,
                                 picture->pixelsPerUnit)
              : enemyColliderFit{{0.0f, kPlainHalf.y}, kPlainHalf};
  // With an offset of 0.2 and a half height of 1.5, the feet are at -1.3 and the top is at 1.7,
  // both relative to the object.
  const float feetY = fit.offset.y - fit.half.y;
  const float topY = fit.offset.y + fit.half.y;
  // The object stands where its feet go.
  const engine::Vec3 standing = object.transform().position();
  // Continuing those numbers, a standing height of 4 puts the object at 5.3, and its feet child at
  // -1.3 lands on 4 again.
  object.transform().setPosition({standing.x, standing.y - feetY, standing.z});
  object.layer = engine::LayerMask::nameToLayerOrDefault("Enemy");

  // From here on the order of creation is the child index, so a child added or moved among these
  // shifts the ones after it.
  engine::GameObject* feet = engine::GameObject::create("feet", &object);
  feet->transform().setLocalPosition({0.0f, feetY, 0.0f});
  engine::GameObject* hurt = engine::GameObject::create("hurtbox", &object);
  hurt->layer = engine::LayerMask::nameToLayerOrDefault("EHurtBox");
  auto* hurtBox = hurt->add<engine::BoxCollider2D>();
  hurtBox->setSize(fit.half * 2.0f);
  hurtBox->setOffset(fit.offset);
  hurtBox->setTrigger(true);
  // Created even for classes that sense nothing: an empty child holds index 2, so the label stays
  // at 3 and the bar at 4.
  engine::GameObject* second = engine::GameObject::create("box", &object);
  if (senses(chosen)) {
    second->layer = kSenseLayer;
    auto* sense = second->add<engine::BoxCollider2D>();
    sense->setSize({kSenseWidth, kSenseHeight});
    sense->setOffset({0.0f, fit.offset.y});
    sense->setTrigger(true);
  }
  engine::GameObject* label = engine::GameObject::create("name", &object);
  label->transform().setLocalPosition({0.0f, topY + kLabelLift, 0.0f});
  auto* text = label->add<engine::WorldText>();
  text->setFontSize(kLabelSize);
  text->anchor = {0.5f, 0.0f};
  text->sortingOrder = kLabelOrder;
  // A monster's label (its realm over its level and name) keeps off the
  // labels shown before it, the residents' and other monsters', as theirs do.
  label->add<labelStack>();
  engine::GameObject* holder = engine::GameObject::create("hpbar", &object);
  holder->transform().setLocalPosition({0.0f, topY + kBarLift, 0.0f});
  engine::GameObject* fill = engine::GameObject::create("fill", holder);
  // The fill sits at the bar's left end and its sprite has its pivot there too, so scaling the
  // fill's x shortens the bar from the right. For a bar 2 wide the fill is at -1, and a scale of
  // 0.25 covers -1 to -0.5.
  fill->transform().setLocalPosition({-kBarWidth * 0.5f, 0.0f, 0.0f});
  barPiece(*fill, "bar", engine::Color(1.0f, 0.0f, 0.0f, 1.0f), kBarOrder + 1);
  // Hung on the holder and not on the fill, so it keeps its full width when the fill shrinks. Made
  // after the fill, which must remain the holder's child 0, and drawn one order behind it.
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
  // Flyers and swimmers keep their height.
  if (floats(chosen)) {
    rb->setGravityScale(0.0f);
    // Rotation is named again because the constraints are passed as one combined set.
    rb->setConstraints(engine::freezePositionY | engine::freezeRotation);
  }
  rb->setSharedMaterial(engine::PhysicsMaterial2D{0.0f, 0.0f});
  auto* box = object.add<engine::BoxCollider2D>();
  box->setSize(fit.half * 2.0f);
  box->setOffset(fit.offset);
  // Stats, and the bubble for bosses, are in place before the controller is added, so a controller
  // that looks for its parts at that moment can find them.
  auto* stats = object.add<EnemyStatsObject>();
  stats->setStats(std::make_shared<EnemyStats>());
  if (chosen == "bosswalkEnemy" || chosen == "bossstandingEnemy") addBubble(object, topY);
  // A match is certain: the chosen name either passed knownClass or came from defaultClass, whose
  // results are all in the table. The links set below rely on that.
  EnemyControllerv3* controller = nullptr;
  for (const auto& [name, makeOne] : classes())
    if (name == chosen) controller = makeOne(object);
  // The cast also takes in classes derived from this one. The lines are text keys made from the
  // kind's name: for "golem" they are golemidle0 to golemidle2, golemfight0 to golemfight2 and
  // golemdied.
  if (auto* boss = dynamic_cast<bosswalkEnemy*>(controller)) {
    for (int n = 0; n < kBossLines; ++n) {
      boss->idleComment.push_back(kind.enemyName + "idle" + std::to_string(n));
      boss->fightComment.push_back(kind.enemyName + "fight" + std::to_string(n));
    }
    boss->diedComment = kind.enemyName + "died";
  }
  if (auto* swimmer = dynamic_cast<SwimmingEnemy*>(controller))
    swimmer->targetMask = engine::LayerMask::getMask({"Player"});
  // Set only after the controller has been added, so nothing that runs while it is being added may
  // count on these links.
  controller->feet = feet;
  controller->onHead = label;
  controller->rb = rb;
  controller->animator = animator;
  return controller;
}

}  // namespace enemyTemplate
