/*
 * Registers the factories that build pooled objects and sets up the two root objects that hold the
 * pools. buildPools is the entry: it registers the templates, stops projectiles from colliding
 * with each other, then returns the surviving pool or builds both roots. Each factory creates its
 * object under the parent it is given, adds the components and hands their pointers to the
 * object's own script. Registration skips paths already taken, so running it again changes
 * nothing.
 */
#include "game/PoolTemplates.h"

#include <string>

#include "engine/render/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/core/Scene.h"
#include "engine/render/Lighting.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/Templates.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Animation.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "panels/dmgPopUp.h"
#include "skills/decoration.h"
#include "skills/lineProjectile.h"
#include "skills/projectile.h"
#include "toolbox/SwordHit.h"
#include "toolbox/UILine.h"
#include "toolbox/UIObjectPool.h"
#include "toolbox/auSObject.h"
#include "game/objectPool.h"
#include "world/DropItem.h"

namespace {

using engine::Color;
using engine::GameObject;

// The line canvas draws above the game's panels.
constexpr int kLineCanvasOrder = 900;
// Where centre notices start, as a share of the screen's height from its foot.
constexpr float kCentreNoticeHeight = 0.36f;
constexpr const char* kProjectileLayer = "Ignore Raycast";
constexpr const char* kDecorationController = "MAINANIMATION/OfficialANIM/Animator/Effect/decoration";
constexpr const char* kProjectileController = "MAINANIMATION/OfficialANIM/Animator/Effect/projectile";
// Ends in a slash because beamTemplate appends the bare sprite name, giving for example
// "MAINSPRITESHEET/Official/Effect/line/lightning".
constexpr const char* kBeamRoot = "MAINSPRITESHEET/Official/Effect/line/";

// A one-shot burst of glowing sparks.
engine::ParticleSystem* sparks(GameObject* parent, const char* name, Color from, Color to, float lifetime, int count) {
  GameObject* object = GameObject::create(name, parent);
  auto* system = object->add<engine::ParticleSystem>();
  // The system neither starts by itself nor repeats. With rateOverTime at zero, the single burst
  // at time 0 is the sole source of particles, so count is the whole number of sparks per play: 14
  // for a hit's main system, 6 for its second.
  system->playOnAwake = false;
  system->looping = false;
  system->duration = 0.05f;
  system->rateOverTime = 0.0f;
  system->bursts = {engine::ParticleBurst{0.0f, count}};
  system->startLifetime = lifetime;
  system->startSpeed = {1.5f, 4.0f};
  system->startSize = {0.15f, 0.35f};
  system->shape = engine::ParticleSystem::Shape::circle;
  system->radius = 0.15f;
  system->startColor = from;
  system->startColorAlternative = to;
  system->colorOverLifetime = true;
  // White at both ends, with alpha going from 1 to 0: only the opacity changes, so a spark fades
  // out while keeping the hue it started with.
  system->colorStart = Color::white();
  system->colorEnd = Color(1.0f, 1.0f, 1.0f, 0.0f);
  system->sizeEnd = 0.3f;
  system->additive = true;
  system->sortingOrder = 500;
  return system;
}

// T is the hit's script component. The factory runs after this call has returned, so it captures
// by value; for name that copies the pointer and not the characters, which is why callers must
// pass a string literal or other text that lives as long as the registry.
template <class T>
void addSwordHit(const std::string& path, const char* name, Color from, Color to, float lifetime) {
  engine::TemplateRegistry& registry = engine::TemplateRegistry::shared();
  if (registry.has(path)) return;
  registry.add(path, [=](GameObject* parent) {
    GameObject* object = GameObject::create(name, parent);
    T* hit = object->add<T>();
    engine::ParticleSystem* main = sparks(object, "particle", from, to, lifetime, 14);
    // The hit types name their main system differently, either system or particle. The choice is
    // made at compile time, and the other branch is dropped for that T, so a type needs just one
    // of the two members.
    if constexpr (requires { hit->system; }) {
      hit->system = main;
    } else {
      hit->particle = main;
    }
    // Types without a particle2 member skip this and have one spark system. The second one starts
    // from white, not from the hit's own first colour.
    if constexpr (requires { hit->particle2; }) hit->particle2 = sparks(object, "particle2", Color::white(), to, lifetime, 6);
    return object;
  });
}

GameObject* digitTemplate(GameObject* parent) {
  GameObject* object = GameObject::create("dmgPopUp", parent);
  auto* text = object->add<engine::WorldText>();
  text->setFontSize(4.0f);
  text->setColor(Color(1.0f, 0.92f, 0.55f));
  object->add<engine::Animator>();
  object->add<dmgPopUp>();
  return object;
}

GameObject* lineTemplate(GameObject* parent) {
  GameObject* object = GameObject::create("UILine", parent);
  auto& rect = engine::ui::rectOf(*object);
  rect.sizeDelta = {640.0f, 40.0f};
  auto* text = object->add<engine::ui::Text>();
  text->fontSize = 24;
  text->alignment = engine::ui::TextAnchor::middleCenter;
  text->wrap = false;
  // The lines lie on a canvas above the game's panels, so a text that took pointer hits would
  // block the buttons beneath it.
  text->raycastTarget = false;
  object->add<engine::Animator>();
  object->add<UILine>();
  return object;
}

GameObject* decorationTemplate(GameObject* parent) {
  GameObject* object = GameObject::create("decoration", parent);
  object->add<engine::SpriteRenderer>();
  // The controller is looked up when an object is built, not when the template is registered, so
  // registration itself does not touch the animation library.
  object->add<engine::Animator>()->setController(engine::AnimationLibrary::shared().controller(kDecorationController));
  object->add<decoration>();
  return object;
}

// The animated projectile: its sprite and states, a trigger that finds what
// it touches, and the box its tribulation strike sweeps (a measure only,
// switched off, on a child of its own).
GameObject* projectileTemplate(GameObject* parent) {
  GameObject* object = GameObject::create("projectilev2", parent);
  object->layer = engine::LayerMask::nameToLayer(kProjectileLayer);
  auto* sprite = object->add<engine::SpriteRenderer>();
  sprite->sortingOrder = projectilev2::kFlyingOrder;
  auto* animator = object->add<engine::Animator>();
  animator->setController(engine::AnimationLibrary::shared().controller(kProjectileController));
  auto* hitBox = object->add<engine::BoxCollider2D>();
  hitBox->setSize({1.6f, 1.2f});
  // As a trigger the box reports overlaps without pushing bodies apart, so a shot is not stopped
  // or deflected by what it touches.
  hitBox->setTrigger(true);
  GameObject* sweep = GameObject::create("sweep", object);
  // Copied from the parent, so this must come after the parent's layer is set. It puts the sweep
  // box under the same rule that keeps projectiles from colliding with one another.
  sweep->layer = object->layer;
  auto* b2d = sweep->add<engine::BoxCollider2D>();
  b2d->setSize({2.0f, 1.0f});
  b2d->setTrigger(true);
  b2d->setEnabled(false);
  auto* shot = object->add<projectilev2>();
  shot->sprite = sprite;
  shot->animator = animator;
  // Both fields hold a BoxCollider2D, so the compiler would not notice a swap: hitBox is the live
  // box on the object itself, b2d the disabled one on the child.
  shot->hitBox = hitBox;
  shot->b2d = b2d;
  return object;
}

// The beam: a line drawn in world points, hidden until a set-up shows it,
// and its material presets (0 unused, 1 lightning, 2 ice).
GameObject* beamTemplate(GameObject* parent) {
  GameObject* object = GameObject::create("lineProjectile", parent);
  auto* line = object->add<engine::LineRenderer>();
  // Points are taken as world positions, so moving the beam's object does not shift a line already
  // set.
  line->useWorldSpace = true;
  line->sortingOrder = 1000;
  line->setEnabled(false);
  auto* beam = object->add<lineProjectile>();
  beam->lineR = line;
  engine::SpriteLibrary& sprites = engine::SpriteLibrary::shared();
  // A preset's number is its position in this list, so the order matters. Entry 0 has no sprite
  // and only keeps lightning at 1 and ice at 2. The std::string around each name is needed because
  // two plain character pointers cannot be added.
  beam->lineData = {lineProData{nullptr, Color(1.0f, 1.0f, 1.0f, 1.0f), 1},
                    lineProData{sprites.sprite(kBeamRoot + std::string("lightning")), Color(0.45f, 0.5f, 1.0f, 1.0f), 2},
                    lineProData{sprites.sprite(kBeamRoot + std::string("ice")), Color(0.3f, 0.6f, 0.9f, 1.0f), 2}};
  return object;
}

GameObject* emitterTemplate(GameObject* parent) {
  GameObject* object = GameObject::create("auSObject", parent);
  auto* source = object->add<engine::AudioSource>();
  object->add<auSObject>()->auS = source;
  return object;
}

GameObject* spriteProjectileTemplate(GameObject* parent) {
  GameObject* object = GameObject::create("onlySpriteProjectile", parent);
  // The picture sits on a child, so a sword's picture can be turned to fly tip first.
  auto* drawn = GameObject::create("picture", object)->add<engine::SpriteRenderer>();
  // The script is added before the sorting order is set because the order comes from its
  // layerDefault.
  auto* shot = object->add<onlySpriteProjectile>();
  drawn->sortingOrder = shot->layerDefault;
  shot->sprite = drawn;
  // Its glow is the sprite's bloom colour; the light stays hidden.
  GameObject* light = GameObject::create("light", object);
  auto* glow = light->add<engine::Light2D>();
  glow->pointLightOuterRadius = 1.5f;
  light->setActive(false);
  // The script gets the light's whole object, not its Light2D, since it is the object that was
  // made inactive.
  shot->li = light;
  return object;
}

}  // namespace

void registerPoolTemplates() {
  engine::TemplateRegistry& registry = engine::TemplateRegistry::shared();
  // Keeps the first factory registered for a path, so a template added earlier under the same path
  // is not replaced. The capture by reference is fine because the lambda is used only inside this
  // function.
  auto addIfMissing = [&registry](const std::string& path, engine::TemplateRegistry::Factory factory) {
    if (!registry.has(path)) registry.add(path, std::move(factory));
  };
  addIfMissing("POOL/dmgPopUp", digitTemplate);
  addIfMissing("POOL/UILine", lineTemplate);
  addIfMissing("POOL/decoration", decorationTemplate);
  addIfMissing("POOL/auSObject", emitterTemplate);
  addIfMissing("POOL/onlySpriteProjectile", spriteProjectileTemplate);
  addIfMissing(DropItem::kTemplate, DropItem::buildTemplate);
  addIfMissing("POOL/lineProjectile", beamTemplate);
  addIfMissing("POOL/projectilev2", projectileTemplate);
  // The last number is the sparks' lifetime: shine is the shortest at 0.25, fire and ice last
  // 0.35, and diamond lies between at 0.3. The two colours before it are the pair passed to the
  // main system.
  addSwordHit<SwordHitShine>("POOL/SwordHitShine", "SwordHitShine", Color(1.0f, 1.0f, 0.85f), Color(1.0f, 0.95f, 0.6f), 0.25f);
  addSwordHit<SwordHitFire>("POOL/SwordHitFire", "SwordHitFire", Color(1.0f, 0.45f, 0.1f), Color(1.0f, 0.85f, 0.2f), 0.35f);
  addSwordHit<SwordHitIce>("POOL/SwordHitIce", "SwordHitIce", Color(0.55f, 0.8f, 1.0f), Color(0.9f, 0.97f, 1.0f), 0.35f);
  addSwordHit<SwordHitDiamond>("POOL/SwordHitDiamond", "SwordHitDiamond", Color(0.6f, 1.0f, 1.0f),
                               Color(0.8f, 0.7f, 1.0f), 0.3f);
}

GameObject* buildPools(engine::Scene& scene) {
  registerPoolTemplates();
  // Projectiles never touch one another: a volley's overlaps would be pairs of nothing.
  const int projectiles = engine::LayerMask::nameToLayer(kProjectileLayer);
  // Naming the layer twice turns off its contacts with itself and leaves those with other layers
  // alone. It stands before the early return, so it is applied even when the pools are kept.
  engine::Physics2D::ignoreLayerCollision(projectiles, projectiles);
  // Built once: a second first scene keeps the pools that survived.
  if (objectPool::sharedI && UIObjectPool::sharedI) return &objectPool::sharedI->gameObject();
  GameObject* pools = scene.createObject("objectPool");
  pools->dontDestroyOnLoad();
  // The named children are created before the objectPool component is added, so they are already
  // in place when its code first runs.
  for (const char* name : {"pro2", "dmgPop", "drop", "line", "only", "deco", "aus", "fire", "shine", "ice", "diamond"})
    scene.createObject(name, pools);
  pools->add<objectPool>();

  GameObject* lines = scene.createObject("UIObjectPool");
  lines->dontDestroyOnLoad();
  auto* canvas = lines->add<engine::ui::Canvas>();
  canvas->sortingOrder = kLineCanvasOrder;
  engine::ui::rectOf(*lines);
  GameObject* parent = scene.createObject("lines", lines);
  engine::ui::rectOf(*parent).stretchToParent();
  // Centre notices rise from below the middle of the screen: clear of the
  // map's name in the upper band and of the words over the map's exits.
  GameObject* centre = scene.createObject("centreNotices", lines);
  engine::ui::RectTransform& centreRect = engine::ui::rectOf(*centre);
  // Equal minimum and maximum anchors shrink the rectangle to one point, and the zero sizeDelta
  // keeps it without extent. The height is a share of the canvas: on one 1000 units high the point
  // lies 360 above the foot.
  centreRect.setAnchors({0.5f, kCentreNoticeHeight}, {0.5f, kCentreNoticeHeight});
  centreRect.sizeDelta = {0.0f, 0.0f};
  // Added last, once the canvas and both children exist; the manager handle points at the notices'
  // anchor, not at the stretched "lines" child.
  lines->add<UIObjectPool>()->manager = engine::Handle<GameObject>(centre);
  return pools;
}
