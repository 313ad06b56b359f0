/*
 * Builds a small scene in which two scripted actors walk, jump, crouch and hit each other. The
 * scene builder swaps in the decoration template, fills the pools, creates the database and the
 * tile map, then assembles both actors and links them as partners. Each actor's update counts down
 * its current cue and copies the next one into the input fields its controller reads, so the
 * script stands in for a player's keys. A strike cue passes damage straight to the partner, whose
 * own handler decides whether it reels. Health comes from a holder component that must be on the
 * object before its stats are set.
 */
#include "actors/ActorShowcase.h"

#include <memory>
#include <string>
#include <vector>

#include "actors/CharacterController2D.h"
#include "actors/Controller2D.h"
#include "art/HumanoidArt.h"
#include "art/ProceduralArt.h"
#include "characters/PetStats.h"
#include "model/petData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TileMap.h"
#include "engine/physics/TileMapScene.h"
#include "engine/render/Animation.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldText.h"
#include "game/everythingDatabase.h"
#include "model/StatsObject.h"
#include "skills/decoration.h"
#include "game/PoolTemplates.h"

namespace ActorShowcase {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// The drawn figure is smaller than the body the controllers expect (feet
// 1.45 below the centre): its parts are drawn this much larger.
constexpr float kFigureScale = 1.75f;
// Horizontal speed at full input; a cue with inputX of 0.5 and no water slowdown would give 3.0.
constexpr float kWalkSpeed = 6.0f;
constexpr float kBlow = 120.0f;

// Holds the cultivator's stats.
class showcaseStatsObject : public StatsObject {
 public:
  Stats* getStats() override { return stats.get(); }
  void setStats(std::shared_ptr<Stats> s) override { stats = std::move(s); }
  std::shared_ptr<Stats> stats;
};

// One scripted input: held for `seconds`.
struct cue {
  // The scripts in build fill these fields by position, so their order must stay: {0.8f, 0, 0,
  // false, false, true} is a cue of 0.8 seconds that strikes.
  float seconds;
  float inputX = 0.0f;
  float inputY = 0.0f;
  bool jump = false;
  bool crouch = false;
  bool strike = false;
};

// A cultivator of the showcase: a character body that probes the ground each
// step, walks by its input, reacts to blows and follows its script.
class showcaseCultivator : public Controller2D {
 public:
  std::vector<cue> script;
  // A handle rather than a plain pointer, so strike can notice that the partner has been
  // destroyed.
  engine::Handle<showcaseCultivator> sparringPartner;
  bool male = true;
  int cloth = 0, eyes = 0, hair = 0, accessory = 0;

  StatsObject* getStats() override { return gameObject().get<showcaseStatsObject>(); }
  void GroundCheck() override { probeGround(); }
  // The base moves first, then the horizontal speed is set from the input. The body's own vertical
  // speed is passed back unchanged, so falls and jumps go on while walking.
  void move(float ra) override {
    Controller2D::move(ra);
    if (control && rb) control->Move(inputX * kWalkSpeed * underWaterSpdRatio, rb->velocity().y);
  }
  // A blow makes it reel unless it is still recovering from the last one.
  void handleDieHit(StatsObject*) override {
    if (!hitCoolDownTimer) isHit = true;
    // Health under half is filled up again, so the looping script does not wear the actor down
    // blow by blow.
    if (StatsObject* s = getStats(); s && s->getcurrenthp() < s->gethp() * 0.5f) s->resethpmp();
  }
  // cueTime_ starts at zero, so the first cue begins on the first update. The check for an empty
  // script also protects the modulo in nextCue from dividing by zero.
  void update() override {
    Controller2D::update();
    if (script.empty()) return;
    cueTime_ -= engine::Time::deltaTime();
    if (cueTime_ <= 0.0f) nextCue();
  }
  void lateUpdate() override { art::HumanoidArt::applySheets(gameObject(), male, cloth, eyes, hair, accessory); }

 private:
  void nextCue() {
    // The modulo makes the script loop: with Lin Feng's ten cues, index 10 plays cue 0 again.
    const cue& c = script[index_ % script.size()];
    ++index_;
    // Set, not added, so the time by which the last cue overran is dropped.
    cueTime_ = c.seconds;
    inputX = c.inputX;
    inputY = c.inputY;
    // A cue only raises the jump flag and never lowers it, while crouch is written either way and
    // so ends with the next cue that lacks it.
    if (c.jump) jumpPressed = true;
    crouchPressed = c.crouch;
    if (c.strike) strike();
  }
  void strike() {
    showcaseCultivator* other = sparringPartner.get();
    // A partner that is destroyed or inactive is not struck, and the swing is left out too.
    if (!other || !other->gameObject().activeInHierarchy()) return;
    // Face the partner and swing.
    if (control && (other->transform().position().x > transform().position().x) != control->m_FacingRight)
      control->Flip();
    playAnim("atk", 0);
    // The damage is handed over at once; neither the swing's progress nor the distance is checked
    // here.
    other->takeDmgCombat(kBlow, getStats(), {0.3f, 0.1f, 0.0f}, "", {}, true);
  }
  size_t index_ = 0;
  float cueTime_ = 0.0f;
};

// Assembles one actor standing with its feet at feetAt. Bodies, colliders and drawn parts come
// first, then the stats holder and the controller, whose InitComponent runs once they are all in
// place.
showcaseCultivator* cultivator(const std::string& name, Vec2 feetAt, bool male, int cloth, int eyes, int hair,
                               int accessory) {
  GameObject* object = GameObject::create(name);
  object->layer = engine::LayerMask::nameToLayer("Player");
  // The object's origin is its centre: feet at y = 2.1 put it at 3.55.
  object->transform().setPosition({feetAt.x, feetAt.y + 1.45f});
  // The template layout: feet, hurt box, hit box, then the drawn parts.
  GameObject::create("feet", object);
  GameObject* hurt = GameObject::create("hurtbox", object);
  hurt->layer = engine::LayerMask::nameToLayer("AHurtBox");
  auto* hurtBox = hurt->add<engine::BoxCollider2D>();
  hurtBox->setSize({0.8f, 2.4f});
  hurtBox->setTrigger(true);
  GameObject::create("hitbox", object)->add<engine::BoxCollider2D>()->setTrigger(true);
  GameObject* head = GameObject::create("head mark", object);
  head->transform().setLocalPosition({0.0f, 1.8f, 0.0f});
  auto* rb = object->add<engine::Rigidbody2D>();
  rb->setFreezeRotation(true);
  rb->setGravityScale(parentController2D::defaultGravityScale);
  // Half of the 2.9 height is 1.45, the same distance as from the centre to the feet, so the
  // capsule's bottom rests where the feet are.
  object->add<engine::CapsuleCollider2D>()->setSize({0.8f, 2.9f});
  auto* sense = object->add<engine::BoxCollider2D>();  // feels one-way ground
  sense->setSize({0.9f, 3.0f});
  sense->setTrigger(true);
  object->add<CharacterController2D>();
  art::HumanoidArt::buildRig(*object, male, cloth, eyes, hair, accessory);
  for (const char* part : {"leg", "body", "acess", "head", "eyes", "hair", "sword", "mount"}) {
    // A part that the rig does not have is skipped.
    if (GameObject* p = object->findChild(part)) {
      p->transform().setLocalScale({kFigureScale, kFigureScale, 1.0f});
      p->transform().setLocalPosition({0.0f, -0.05f, 0.0f});
    }
  }
  auto* label = GameObject::create("name", object);
  label->transform().setLocalPosition({0.0f, 2.2f, 0.0f});
  auto* text = label->add<engine::WorldText>();
  text->setText(name);
  text->setFontSize(4.0f);
  text->sortingOrder = 405;

  // Has to exist before SetStats, because getStats finds the stats through this component.
  auto* holder = object->add<showcaseStatsObject>();
  auto* c = object->add<showcaseCultivator>();
  // The same look that buildRig received: lateUpdate applies the sheets from these fields, so a
  // difference would change the figure on the first frame.
  c->male = male;
  c->cloth = cloth;
  c->eyes = eyes;
  c->hair = hair;
  c->accessory = accessory;
  c->InitComponent();
  c->onHead = head;
  c->maxLayer = 7;
  petData base;
  base.str = base.speed = base.en = base.hit = base.accurate = base.spirit = 30;
  base.lv = 20;
  base.petName = name;
  auto stats = std::make_shared<PetStats>();
  stats->INIT(base);
  (void)holder;
  c->SetStats(stats);
  // Fills health and Ki, which needs the stats set just above.
  if (StatsObject* s = c->getStats()) s->resethpmp();
  return c;
}

}  // namespace

void useEffectDecorations() {
  engine::TemplateRegistry& registry = engine::TemplateRegistry::shared();
  // The old entry is removed first, so this template takes its name.
  registry.remove("POOL/decoration");
  registry.add("POOL/decoration", [](GameObject* parent) {
    GameObject* object = GameObject::create("decoration", parent);
    object->add<engine::SpriteRenderer>();
    object->add<engine::Animator>()->setController(
        engine::AnimationLibrary::shared().controller(art::ProceduralArt::decorationControllerPath()));
    object->add<decoration>();
    return object;
  });
}

void build(engine::Scene& scene) {
  auto* camera = GameObject::create("Main Camera");
  camera->tag = "MainCamera";
  camera->transform().setPosition({21.0f, 7.0f, -10.0f});
  camera->add<engine::Camera>()->orthographicSize = 7.0f;
  // Comes before buildPools, so that the pools are filled from the replaced template.
  useEffectDecorations();
  buildPools(scene);
  auto* central = GameObject::create("everythingDatabase")->add<everythingDatabase>();
  // If the map cannot be loaded, the scene is still built, but without ground and without these
  // limits.
  if (auto map = engine::TileMap::load(engine::TileMap::pathOf("testmap"))) {
    engine::instantiateTileMap(std::make_shared<const engine::TileMap>(std::move(*map)));
    central->minMaxX = {0.0f, 48.0f};
    central->minMaxY = {0.0f, 20.0f};
  }
  // Lin Feng walks, double-jumps into a landing crouch and crouches; Su Yue
  // climbs onto the platform, drops through it and they trade blows.
  showcaseCultivator* lin = cultivator("Lin Feng", {19.0f, 2.1f}, true, 1, 1, 0, 1);
  // The two jump cues 0.35 s apart make the double jump. This script lasts 10.85 s and the other
  // 11.65 s, so the two drift apart by 0.8 s with each loop.
  lin->script = {{1.5f},          {1.0f, 1.0f},        {1.2f},        {0.35f, 0, 0, true}, {2.0f, 0, 0, true},
                 {1.0f, 0, -1.0f, false, true},        {0.8f},        {1.0f, -1.0f},       {0.8f, 0, 0, false, false, true},
                 {1.2f}};
  showcaseCultivator* su = cultivator("Su Yue", {22.0f, 6.6f}, false, 3, 2, 1, 2);
  su->script = {{2.5f},        {1.5f, 0, -1.0f, false, true}, {1.5f},     {0.8f, 0, 0, false, false, true},
                {0.4f, -1.0f}, {1.0f},                        {0.6f, 1.0f}, {0.35f, 0, 0, true},
                {0.4f, 0, 0, true}, {0.5f, 1.0f}, {1.5f}, {0.6f, -1.0f}};
  // Linked only now because both actors must exist first.
  lin->sparringPartner = su;
  su->sparringPartner = lin;
}

void registerScene(engine::Scene& scene) { scene.registerScene(kSceneName, build); }

}  // namespace ActorShowcase
