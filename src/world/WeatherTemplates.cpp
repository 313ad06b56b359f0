/*
 * Assembles the weather skies and the firefly's light as object trees and registers their
 * factories by path. Each sky factory makes a root, hangs particle systems under it, and then adds
 * the components that drive them, passing the systems on as handles. The rain and cloud skies also
 * get a settings bar, which must be built after the controller has its intensities. Box sizes
 * given to the motes and fireflies are only starting values, since their weather components refit
 * them to the map.
 */
#include "world/WeatherTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/Lighting.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "game/everythingDatabase.h"
#include "world/LightParticleSystem.h"
#include "world/RainController.h"
#include "world/SnowController.h"
#include "world/UIController.h"
#include "world/WeatherController.h"
#include "world/weatherMovement.h"

namespace WeatherTemplates {
namespace {

using engine::Color;
using engine::FloatRange;
using engine::GameObject;
using engine::ParticleSystem;

// Over the map and its actors, under the interface.
constexpr int kWeatherOrder = 3000;

// `name` is the last part of the sprite's path, so "raindrop" is looked up in the library's
// weather folder.
engine::SpritePtr weatherSprite(const char* name) {
  return engine::SpriteLibrary::shared().sprite(std::string("MAINSPRITESHEET/Official/Weather/") + name);
}

// Each system gets an object of its own, so it can be moved or hidden without touching the root or
// its sibling systems. `local` is relative to the root and defaults to its origin.
ParticleSystem* particles(GameObject* parent, const char* name, engine::Vec3 local = {}) {
  GameObject* object = GameObject::create(name, parent);
  object->transform().setLocalPosition(local);
  auto* system = object->add<ParticleSystem>();
  system->sortingOrder = kWeatherOrder;
  return system;
}

// The sky's own light over the world, unless lighting effects are off.
void skyLight(GameObject* parent, float level, Color color) {
  const everythingDatabase* db = everythingDatabase::i;
  // Without a database the light is still made; only a database with `lightOn` off leaves it out.
  if (db && !db->lightOn) return;
  auto* light = GameObject::create("skylight", parent)->add<engine::Light2D>();
  light->lightType = engine::Light2D::Type::global;
  light->intensity = level;
  light->color = color;
}

GameObject* makeSun(GameObject* parent) {
  GameObject* root = GameObject::create("SunWeather", parent);
  ParticleSystem* motes = particles(root, "motes");
  motes->shape = ParticleSystem::Shape::box;
  // Holds until `SunnyController` replaces it with the map's width and a quarter of the view's
  // height.
  motes->boxSize = {40.0f, 3.0f};
  motes->direction = {0.0f, -1.0f};
  motes->rateOverTime = 10.0f;
  // Ten motes a second living at most 8 seconds make about 80 at once, so the limit of 120 does
  // not cut the emission short.
  motes->maxParticles = 120;
  motes->startLifetime = FloatRange(5.0f, 8.0f);
  motes->startSpeed = FloatRange(0.2f, 0.6f);
  motes->startSize = FloatRange(0.22f);
  motes->forceX = FloatRange(-0.05f, 0.05f);
  motes->startColor = Color(1.0f, 0.9f, 0.55f, 0.7f);
  motes->startColorAlternative = Color(1.0f, 0.97f, 0.8f, 0.5f);
  // The end colour has alpha 0, so a mote fades out over its life and does not vanish at once.
  motes->colorOverLifetime = true;
  motes->colorStart = Color(1, 1, 1, 1);
  motes->colorEnd = Color(1, 1, 1, 0);
  motes->additive = true;
  auto* sun = root->add<SunnyController>();
  // `SunnyController` moves and reshapes only what this handle names; left empty, the motes would
  // stay as built.
  sun->followed = engine::Handle<GameObject>(&motes->gameObject());
  return root;
}

GameObject* makeRain(GameObject* parent) {
  GameObject* root = GameObject::create("RainWeather", parent);
  skyLight(root, 0.72f, Color(0.3f, 0.34f, 0.45f));
  ParticleSystem* rain = particles(root, "rain");
  rain->shape = ParticleSystem::Shape::cone;
  rain->coneAngle = 2.0f;
  rain->direction = {0.0f, -1.0f};
  rain->radius = 13.0f;
  rain->duration = 4.0f;
  rain->maxParticles = 500;
  // At 17 to 21 units a second, 1.35 seconds carries a drop about 23 to 28 units. Shortening the
  // life or slowing the drops makes them end higher up.
  rain->startLifetime = FloatRange(1.35f);
  rain->startSpeed = FloatRange(17.0f, 21.0f);
  rain->startSize = FloatRange(0.4f);
  rain->startColor = Color(0.8f, 0.87f, 1.0f, 0.75f);
  rain->startColorAlternative = Color(0.7f, 0.8f, 0.95f, 0.55f);
  rain->sprite = weatherSprite("raindrop");
  // Flashes well down from the map's top, where the view sees them.
  ParticleSystem* lightning = particles(root, "lightning", {0.0f, -12.0f, 0.0f});
  lightning->shape = ParticleSystem::Shape::cone;
  lightning->coneAngle = 0.0f;
  lightning->radius = 13.0f;
  lightning->maxParticles = 4;
  lightning->startLifetime = FloatRange(0.12f, 0.22f);
  // With no speed a flash stays where it appeared for its 0.12 to 0.22 seconds.
  lightning->startSpeed = FloatRange(0.0f);
  lightning->startSize = FloatRange(6.0f);
  lightning->startColor = Color(1.0f, 1.0f, 0.85f, 0.9f);
  // Both colours are the same, so flashes do not vary in tint as the drops do.
  lightning->startColorAlternative = lightning->startColor;
  lightning->additive = true;
  lightning->sprite = weatherSprite("lightning");
  // One below the rain's order, so the drops are drawn over the flash.
  lightning->sortingOrder = kWeatherOrder - 1;
  auto* controller = root->add<RainController>();
  controller->windIntensity = 0.12f;
  controller->rainPart = engine::Handle<ParticleSystem>(rain);
  controller->lightningPart = engine::Handle<ParticleSystem>(lightning);
  auto* movement = root->add<weatherMovement>();
  movement->rainPar = engine::Handle<ParticleSystem>(rain);
  movement->thunderPar = engine::Handle<ParticleSystem>(lightning);
  auto* ui = root->add<UIController>();
  ui->type = 0;
  ui->rainObject = engine::Handle<GameObject>(&rain->gameObject());
  // The null snow controller leaves the bar with the rain's sliders only.
  UIController::buildSettingsBar(*ui, controller, nullptr);
  return root;
}

// Registered as a template of its own because `LightParticleSystem` is given its path, not an
// object.
GameObject* makeFireflyLight(GameObject* parent) {
  GameObject* object = GameObject::create("fireflylight", parent);
  auto* light = object->add<engine::Light2D>();
  light->color = Color(0.75f, 1.0f, 0.45f);
  light->intensity = 0.9f;
  light->pointLightOuterRadius = 1.3f;
  return object;
}

GameObject* makeNight(GameObject* parent) {
  GameObject* root = GameObject::create("NightWeather", parent);
  skyLight(root, 0.42f, Color(0.05f, 0.07f, 0.2f));
  ParticleSystem* flies = particles(root, "fireflies");
  flies->shape = ParticleSystem::Shape::box;
  flies->boxSize = {40.0f, 12.0f};
  flies->direction = {0.0f, 1.0f};
  flies->rateOverTime = 5.0f;
  // Five flies a second living at most 9 seconds make about 45, just under this limit; a higher
  // rate or longer life needs a higher limit, and may mean more lights.
  flies->maxParticles = 48;
  flies->startLifetime = FloatRange(6.0f, 9.0f);
  flies->startSpeed = FloatRange(0.05f, 0.3f);
  flies->startSize = FloatRange(0.16f);
  flies->forceX = FloatRange(-0.08f, 0.08f);
  flies->startColor = Color(0.85f, 1.0f, 0.5f, 1.0f);
  flies->startColorAlternative = Color(1.0f, 0.95f, 0.6f, 1.0f);
  flies->colorOverLifetime = true;
  flies->colorStart = Color(1, 1, 1, 1);
  flies->colorEnd = Color(1, 1, 1, 0);
  flies->additive = true;
  // The same rule as in `skyLight`: a missing database counts as lighting on.
  if (const everythingDatabase* db = everythingDatabase::i; !db || db->lightOn) {
    auto* lights = flies->gameObject().add<LightParticleSystem>();
    lights->lightTemplate = kFireflyLight;
    lights->particles = engine::Handle<ParticleSystem>(flies);
  }
  auto* night = root->add<NighController>();
  night->followed = engine::Handle<GameObject>(&flies->gameObject());
  return root;
}

GameObject* makeCloud(GameObject* parent) {
  GameObject* root = GameObject::create("CloudWeather", parent);
  skyLight(root, 0.85f, Color(0.45f, 0.48f, 0.55f));
  // The wind blows the flakes left as they fall: the snow starts a little
  // to the right of the view's middle.
  ParticleSystem* snow = particles(root, "snow", {6.0f, 0.0f, 0.0f});
  snow->shape = ParticleSystem::Shape::cone;
  snow->coneAngle = 8.0f;
  snow->direction = {0.0f, -1.0f};
  snow->maxParticles = 400;
  // At 4 to 5.5 units a second a flake covers about 18 to 25 units in its life.
  snow->startLifetime = FloatRange(4.5f);
  snow->startSpeed = FloatRange(4.0f, 5.5f);
  snow->startSize = FloatRange(0.3f);
  snow->startColor = Color(1.0f, 1.0f, 1.0f, 0.95f);
  snow->startColorAlternative = Color(0.9f, 0.93f, 1.0f, 0.8f);
  snow->sprite = weatherSprite("snowflake");
  // Gusts and fog banks come in from the view's right at many heights.
  ParticleSystem* wind = particles(root, "wind", {14.0f, -14.0f, 0.0f});
  wind->shape = ParticleSystem::Shape::box;
  // Centred at y -14, the box spawns gusts from 8 to 20 units below the root; the fog's box,
  // centred at -15 and 10 high, covers 10 to 20.
  wind->boxSize = {4.0f, 12.0f};
  wind->direction = {-1.0f, 0.0f};
  wind->maxParticles = 60;
  wind->startSize = FloatRange(1.2f);
  wind->startColor = Color(1.0f, 1.0f, 1.0f, 0.18f);
  wind->startColorAlternative = Color(0.95f, 0.97f, 1.0f, 0.1f);
  ParticleSystem* fog = particles(root, "fog", {14.0f, -15.0f, 0.0f});
  fog->shape = ParticleSystem::Shape::box;
  fog->boxSize = {4.0f, 10.0f};
  fog->direction = {-1.0f, 0.0f};
  fog->maxParticles = 12;
  fog->startLifetime = FloatRange(10.0f, 14.0f);
  // Over a life of 10 to 14 seconds, this start speed alone moves a bank only 2 to 7 units.
  fog->startSpeed = FloatRange(0.2f, 0.5f);
  fog->startSize = FloatRange(5.0f);
  fog->startColor = Color(0.92f, 0.94f, 1.0f, 0.16f);
  fog->startColorAlternative = Color(0.85f, 0.88f, 0.95f, 0.1f);
  fog->colorOverLifetime = true;
  fog->colorStart = Color(1, 1, 1, 1);
  fog->colorEnd = Color(1, 1, 1, 0);
  auto* controller = root->add<SnowController>();
  // These must be set before the settings bar is built, because its sliders copy their starting
  // values from the controller.
  controller->snowIntensity = 0.6f;
  controller->windIntensity = 0.1f;
  controller->fogIntensity = 0.3f;
  controller->snowPart = engine::Handle<ParticleSystem>(snow);
  controller->windPart = engine::Handle<ParticleSystem>(wind);
  controller->fogPart = engine::Handle<ParticleSystem>(fog);
  auto* movement = root->add<weatherMovement>();
  // The two slots take the wind and the fog here, whatever their names say; the snow system is not
  // handed over.
  movement->rainPar = engine::Handle<ParticleSystem>(wind);
  movement->thunderPar = engine::Handle<ParticleSystem>(fog);
  auto* ui = root->add<UIController>();
  // Read when the component starts, where 1 shows the snow and hides the rain; the rain handles
  // stay empty here and are passed over.
  ui->type = 1;
  ui->snowObject = engine::Handle<GameObject>(&snow->gameObject());
  UIController::buildSettingsBar(*ui, nullptr, controller);
  return root;
}

}  // namespace

void registerAll() {
  engine::TemplateRegistry& templates = engine::TemplateRegistry::shared();
  const std::pair<const char*, engine::TemplateRegistry::Factory> all[] = {
      {kSun, makeSun}, {kRain, makeRain}, {kNight, makeNight}, {kCloud, makeCloud}, {kFireflyLight, makeFireflyLight}};
  // A path that already has a factory keeps it, so calling this again changes nothing.
  for (const auto& [path, factory] : all)
    if (!templates.has(path)) templates.add(path, factory);
}

// The position in the list is the weatherState, so the order must not change. The firefly light is
// left out, being a part and not a sky.
std::vector<std::string> paths() { return {kSun, kRain, kNight, kCloud}; }

}  // namespace WeatherTemplates
