/*
 * Builds a demonstration scene out of game objects and lets small components keep it moving. The
 * build function places camera, backdrop, lights, figures, particles and music once; after that
 * the components run on their own timers. One steps a cultivator's Animator through a fixed list
 * of states and reapplies its outfit late in each frame, another spawns damage numbers, and each
 * number moves, fades and destroys itself. Sprites, controllers and clips come from the shared
 * libraries by path, so the art behind those paths has to be registered before the scene is built.
 */
#include "art/ArtShowcase.h"

#include <array>
#include <string>

#include "engine/render/Animator.h"
#include "art/ArtPreview.h"
#include "engine/audio/Audio.h"
#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "art/HumanoidArt.h"
#include "engine/render/Lighting.h"
#include "engine/render/ParticleSystem.h"
#include "art/ProceduralArt.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/Time.h"
#include "engine/render/WorldText.h"

namespace art::ArtShowcase {
using namespace engine;
namespace {

// Names the object after the last part of the path; without a slash, npos + 1 wraps to 0 and the
// whole path is used. The renderer is returned so that the caller can change how it draws, as the
// tiled ground does.
SpriteRenderer* placeSprite(const std::string& path, Vec3 at, int order, Vec3 scale = {1, 1, 1}) {
  auto* object = GameObject::create(path.substr(path.rfind('/') + 1));
  object->transform().setPosition(at);
  object->transform().setLocalScale(scale);
  auto* renderer = object->add<SpriteRenderer>();
  renderer->sprite = SpriteLibrary::shared().sprite(path);
  renderer->sortingOrder = order;
  return renderer;
}

// Walks a cultivator through the states one after another, re-skinning the
// parts from its own outfit after each frame's animation.
class Performer : public Component {
 public:
  HumanoidLook look;
  float offset = 0.0f;

  void start() override { next(); }
  void update() override {
    timer_ -= Time::deltaTime();
    if (timer_ <= 0.0f) next();
  }
  void lateUpdate() override {
    HumanoidArt::applySheets(gameObject(), look.male, look.cloth, look.eyes, look.hair, look.accessory);
  }

 private:
  // Plays the next state on layer 0 and sets how long it lasts: 0.6 s for an attack and 1.8 s for
  // the rest, so the nine entries take 13.8 s before repeating. Without an Animator it returns
  // before setting the timer, and so is tried again on the next update.
  void next() {
    static const std::array<const char*, 9> states = {"idle", "move", "atk", "jump2", "cultivate", "scroll", "fly", "hit", "atk"};
    auto* animator = gameObject().get<Animator>();
    if (!animator) return;
    const std::string state = states[index_ % states.size()];
    ++index_;
    animator->play(state, 0);
    // Layer 3 is set at each step, not just for fly, so that the mount state is replaced once
    // flying ends.
    animator->play(state == "fly" ? "mountstand" : "mountofff", 3);
    timer_ = state == "atk" ? 0.6f : 1.8f;
    if (state == "atk") Audio::current().playAt(AudioLibrary::shared().clip("SOUND/combo/swing2"), transform().position(), 0.6f);
  }
  float timer_ = 0.0f;
  int index_ = 0;
};

// A number that rises and fades, as hits show.
class FloatingNumber : public Component {
 public:
  void update() override {
    age_ += Time::deltaTime();
    transform().translate({0, Time::deltaTime() * 1.2f, 0});
    if (auto* text = gameObject().get<WorldText>()) {
      Color c = text->color();
      // The clamp holds the text opaque for the first 0.2 s. It then fades evenly, to 0.5 at 0.7 s
      // and to 0 at 1.2 s, after which the object is destroyed.
      c.a = clamp01(1.2f - age_);
      text->setColor(c);
    }
    if (age_ > 1.2f) GameObject::destroy(&gameObject());
  }

 private:
  float age_ = 0.0f;
};

// Spawns a number above its own object after 0.5 s and then about every 0.9 s. A number lives for
// 1.2 s, so two are on screen together for a short while.
class NumberSpawner : public Component {
 public:
  void update() override {
    timer_ -= Time::deltaTime();
    if (timer_ > 0.0f) return;
    timer_ = 0.9f;
    auto* object = GameObject::create("digit");
    object->transform().setPosition(transform().position() + Vec3{0, 1.2f, 0});
    auto* text = object->add<WorldText>();
    // Every third number is a crit. count_ has already gone up when the text is built, so the
    // plain ones start at 80 + 7 = 87, then 94 and, after a crit, 108; the remainder keeps them
    // within 80 to 139.
    const bool crit = (count_++ % 3) == 2;
    text->setText(crit ? "<color=#FFB020><b>CRIT 256</b></color>" : "<color=#FF5050>-" + std::to_string(80 + count_ * 7 % 60) + "</color>");
    text->setFontSize(crit ? 8.0f : 6.0f);
    text->sortingOrder = 10000;
    object->add<FloatingNumber>();
  }

 private:
  float timer_ = 0.5f;
  int count_ = 0;
};

// The Performer goes on the same object as the rig, because it looks there for its Animator and
// hands that object to applySheets.
void cultivator(const HumanoidLook& look, Vec3 at, const std::string& name, const std::string& title) {
  auto* root = GameObject::create(name);
  root->transform().setPosition(at);
  HumanoidArt::buildRig(*root, look.male, look.cloth, look.eyes, look.hair, look.accessory);
  auto* performer = root->add<Performer>();
  performer->look = look;
  auto* label = GameObject::create("name", root);
  label->transform().setLocalPosition({0, 1.35f, 0});
  auto* text = label->add<WorldText>();
  text->setText(title + "\n" + name);
  text->setFontSize(4.0f);
  text->sortingOrder = 405;
}

GameObject* monster(const std::string& kind, Vec3 at, bool facingLeft) {
  auto* object = GameObject::create(kind);
  object->transform().setPosition(at);
  // The creature art is drawn facing right, so a negative x scale turns it to the left.
  if (facingLeft) object->transform().setLocalScale({-1, 1, 1});
  object->add<SpriteRenderer>()->sortingOrder = 200;
  auto* animator = object->add<Animator>();
  animator->setController(AnimationLibrary::shared().controller(ProceduralArt::monsterControllerPath(kind)));
  animator->play(kind == "bat" || kind == "ghost" ? "move" : "idle", 0);
  return object;
}

}  // namespace

// Depth comes from sortingOrder, since the scenery and figures all sit at z 0: backdrop from -100
// to -80, trees -20, soil and ground -11 and -10, lantern -5, aura 1, monsters 200, name labels
// 405, leaves 5000 and damage numbers 10000.
void build(Scene&) {
  auto* cameraObject = GameObject::create("Main Camera");
  cameraObject->tag = "MainCamera";
  cameraObject->transform().setPosition({0, 1.0f, -10});
  cameraObject->add<Camera>()->orthographicSize = 4.0f;

  const std::string bg = "MAINSPRITESHEET/Official/Background/";
  placeSprite(bg + "sky", {0, 1, 0}, -100, {26, 0.6f, 1});
  for (float x : {-16.0f, 0.0f, 16.0f}) placeSprite(bg + "mountains", {x, -1.8f, 0}, -90);
  for (float x : {-10.67f, 0.0f, 10.67f}) placeSprite(bg + "hills", {x, -2.0f, 0}, -80);
  SpriteRenderer* ground = placeSprite(bg + "ground", {0, -1.55f, 0}, -10);
  ground->drawMode = SpriteRenderer::DrawMode::tiled;
  ground->size = {24, 1};
  SpriteRenderer* soil = placeSprite(bg + "soil", {0, -2.55f, 0}, -11);
  soil->drawMode = SpriteRenderer::DrawMode::tiled;
  soil->size = {24, 2};
  placeSprite(bg + "tree", {-5.5f, -1.6f, 0}, -20);
  placeSprite(bg + "tree", {6.0f, -1.6f, 0}, -20, {-1.2f, 1.2f, 1});
  SpriteRenderer* lantern = placeSprite(bg + "lantern", {0.0f, -1.6f, 0}, -5);
  auto* glow = GameObject::create("lantern light");
  glow->transform().setPosition(lantern->transform().position() + Vec3{0, 1.5f, 0});
  auto* light = glow->add<Light2D>();
  light->color = Color(1.0f, 0.75f, 0.4f);
  light->pointLightOuterRadius = 2.0f;
  auto* evening = GameObject::create("global light")->add<Light2D>();
  evening->lightType = Light2D::Type::global;
  evening->intensity = 0.85f;

  // The braces fill HumanoidLook in field order: male, cloth, eyes, hair, accessory.
  cultivator({true, 1, 1, 0, 1}, {-2.2f, -0.6f, 0}, "Lin Feng", "<color=#9FD8FF>Outer Disciple</color>");
  cultivator({false, 3, 2, 1, 2}, {2.2f, -0.6f, 0}, "Su Yue", "<color=#FFD966>Core Formation</color>");
  monster("wolf", {-6.5f, -1.0f, 0}, false);
  GameObject* boar = monster("boar", {5.0f, -1.0f, 0}, true);
  monster("slime", {-4.2f, -1.2f, 0}, false);
  monster("fox", {7.2f, -1.0f, 0}, true);
  monster("bat", {-3.5f, 2.2f, 0}, false);
  monster("ghost", {4.0f, 2.0f, 0}, true);
  boar->add<NumberSpawner>();

  auto* aura = GameObject::create("aura");
  // Shares its x of 2.2 with the second cultivator, so the two must be moved together.
  aura->transform().setPosition({2.2f, -0.75f, 0});
  aura->add<SpriteRenderer>()->sortingOrder = 1;
  auto* auraAnimator = aura->add<Animator>();
  auraAnimator->setController(AnimationLibrary::shared().controller(ProceduralArt::decorationControllerPath()));
  auraAnimator->play("breakthroughable", 0);

  auto* leaves = GameObject::create("leaves");
  leaves->transform().setPosition({0, 6, 0});
  auto* system = leaves->add<ParticleSystem>();
  system->shape = ParticleSystem::Shape::box;
  system->boxSize = {20, 0.5f};
  system->rateOverTime = 6;
  system->startLifetime = FloatRange(5, 7);
  system->startSpeed = FloatRange(0.3f, 0.8f);
  system->direction = {0, -1};
  system->startSize = FloatRange(0.25f, 0.35f);
  system->angularVelocity = FloatRange(-90, 90);
  system->forceX = FloatRange(-0.3f, 0.3f);
  system->sprite = SpriteLibrary::shared().sprite("MAINSPRITESHEET/Official/Weather/leaf");
  system->sortingOrder = 5000;

  Audio::current().playMusic(AudioLibrary::shared().clip("SOUND/bamboo"), 0.5f);
}

void registerScene(Scene& scene) { scene.registerScene(kSceneName, build); }

}  // namespace art::ArtShowcase
