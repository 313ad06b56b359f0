// The weather: the central object's choice and locks, the music, the
// intensities of the rain and the snow, where each weather puts its
// particles on a real map, lights per particle, the settings bar and the
// background switch.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

#include "WorldFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Preferences.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/render/Lighting.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "toolbox/SoundManager.h"
#include "toolbox/StaticToolConstants.h"
#include "world/LightParticleSystem.h"
#include "world/MapBackground.h"
#include "world/ParalaxEffect.h"
#include "world/RainController.h"
#include "world/SnowController.h"
#include "world/UIController.h"
#include "world/WeatherController.h"
#include "world/WeatherTemplates.h"
#include "world/weatherMovement.h"
#include "world/weatherState.h"

namespace {

using world_test::WorldTest;

// Drives the sky through `changeWeather`, runs a few frames, then compares the database's
// `currentWeather` and `weatherForce` with the object left in the scene and the components on it.
// The two plain `TEST`s need no engine, since `settingsFor` computes its results from its
// arguments alone. Tests that measure against the map or move the player call `enterWorld` first,
// because `mapCenter`, `mapExtend` and the player come with a loaded map. The settings bar switch
// and the template registry are shared beyond one fixture, so the tests that change them put them
// back.
constexpr int kSun = static_cast<int>(weatherState::sun);
constexpr int kRain = static_cast<int>(weatherState::rain);
constexpr int kNight = static_cast<int>(weatherState::night);
constexpr int kCloud = static_cast<int>(weatherState::cloud);

// The names stand in the order of the enum's values, and `weather` must lie between 0 and 3, as
// nothing checks the index.
const char* rootNameOf(int weather) {
  static const char* names[] = {"SunWeather", "RainWeather", "NightWeather", "CloudWeather"};
  return names[weather];
}

class WeatherTest : public WorldTest {
 protected:
  engine::GameObject* weatherObject() const { return db->currentWeatherOb.get(); }
  // Gives an empty string when there is no manager or no clip is playing, so a comparison fails
  // instead of crashing.
  std::string music() {
    frames(2);
    const SoundManager* sound = SoundManager::i;
    return sound && sound->currentBackSound ? sound->currentBackSound->name() : std::string();
  }
  engine::Camera* camera() const { return engine::Camera::main(); }
  // Presses the key in one frame (after that frame's events are read) and lets go.
  void tap(engine::Key key) {
    // Makes the hook press the key only the first time it runs.
    bool pending = true;
    const int hook = engine->addInputHook(0, [&] {
      if (pending) engine->input().press(key);
      pending = false;
    });
    frames(1);
    // The hook refers to the local `pending`, so it has to go before this function returns.
    engine->removeHook(hook);
    engine->input().release(key);
  }
};

TEST_F(WeatherTest, ForceOneSetsAndLocksTwoSetsAndUnlocksZeroSetsOnlyWhileUnlocked) {
  // `weather` and `force` go into the call; `shown` and `locks` are what the database must hold
  // afterwards.
  struct Step {
    int weather, force;
    int shown, locks;
  };
  // The rows run in order against one database, so each result rests on the lock count the
  // previous row left. Moving or removing a row changes what the later ones should expect.
  const Step steps[] = {
      {kNight, 0, kNight, 0},  // unlocked: set
      {kRain, 1, kRain, 1},    // set and lock
      {kSun, 0, kRain, 1},     // locked: nothing
      {kCloud, 2, kCloud, 0},  // set and unlock
      {kSun, 0, kSun, 0},      // unlocked again
      {kRain, 1, kRain, 1},    {kRain, 1, kRain, 2},  // two locks
      {kSun, 2, kRain, 1},     // one lock is left: the sky stays
      {kSun, 2, kSun, 0},      // the last one goes
      {kNight, 1, kNight, 1},  {kCloud, 7, kCloud, 0},  // any other force drops every lock
  };
  for (const Step& s : steps) {
    SCOPED_TRACE("weather " + std::to_string(s.weather) + " force " + std::to_string(s.force));
    db->changeWeather(s.weather, s.force);
    frames(1);
    EXPECT_EQ(db->currentWeather, s.shown);
    EXPECT_EQ(db->weatherForce, s.locks);
    ASSERT_NE(weatherObject(), nullptr);
    EXPECT_EQ(weatherObject()->name, rootNameOf(s.shown));
  }
  // Counts the roots under all four names, so a leftover of a different weather shows up as well
  // as a duplicate of the current one.
  int skies = 0;
  for (const char* name : {"SunWeather", "RainWeather", "NightWeather", "CloudWeather"})
    for (const auto& root : scene().roots())
      if (root->name == name) ++skies;
  EXPECT_EQ(skies, 1) << "each change replaces the weather object";
}

TEST_F(WeatherTest, ARandomWeatherIsDrawnFromZeroToTenByItsBands) {
  // The index is the draw: 0 and 1 give night, 2 and 3 rain, 4 to 7 cloud, 8 to 10 sun.
  const int expected[] = {kNight, kNight, kRain, kRain, kCloud, kCloud, kCloud, kCloud, kSun, kSun, kSun};
  for (int draw = 0; draw <= 10; ++draw) EXPECT_EQ(everythingDatabase::weatherOfDraw(draw), expected[draw]) << draw;

  // A stored 4 lies just past the four weathers and asks for a new random draw on each call
  // without arguments.
  engine::Preferences::current()->setInt("weather", 4);
  std::map<int, int> seen;
  // 440 draws are 40 for each of the eleven values, so sun's three values should come up about 120
  // times.
  for (int n = 0; n < 440; ++n) {
    db->changeWeather();
    ++seen[db->currentWeather];
  }
  frames(1);
  // Has to come before the lookups below, because `seen[...]` inserts a zero for a missing
  // weather.
  ASSERT_EQ(seen.size(), 4u);
  // 3, 4, 2 and 2 chances in 11.
  EXPECT_NEAR(seen[kSun], 120, 40);
  // The margins are about four standard deviations wide, so an even draw very rarely falls outside
  // them.
  EXPECT_NEAR(seen[kCloud], 160, 40);
  EXPECT_NEAR(seen[kNight], 80, 35);
  EXPECT_NEAR(seen[kRain], 80, 35);
}

TEST_F(WeatherTest, TheStoredWeatherIsShownUnlessLockedAndABadOneGivesSun) {
  engine::Preferences::current()->setInt("weather", kCloud);
  db->changeWeather();
  EXPECT_EQ(db->currentWeather, kCloud);
  db->changeWeather(kRain, 1);
  // The stored weather is still cloud here, so only the lock can keep the rain.
  db->changeWeather();
  EXPECT_EQ(db->currentWeather, kRain) << "the lock holds";
  // Force 2 takes off the single lock; otherwise the next call would be held back by it.
  db->changeWeather(kSun, 2);
  engine::Preferences::current()->setInt("weather", 9);
  db->changeWeather();
  EXPECT_EQ(db->currentWeather, kSun);
}

TEST_F(WeatherTest, RainPlaysTheRainMusicElseTheMapsOwnOrTheForest) {
  db->changeWeather(kRain, 0);
  EXPECT_EQ(music(), "rain");
  db->changeWeather(kSun, 0);
  EXPECT_EQ(music(), maps->getCurrentMap()->audioClip);
  // Empties the clip on the live map object before the next change, leaving that map without music
  // of its own.
  maps->getCurrentMap()->audioClip.clear();
  db->changeWeather(kNight, 0);
  EXPECT_EQ(music(), "forest");
}

TEST(RainSettings, EmissionRisesFromOneToTwoHundredTimesMasterAndRainAndLightningNeedsPointSeven) {
  struct Case {
    float m, r, w, l;
    float lightning;
  };
  // The expected lightning fits 0.4 * m * l once the product m * r reaches 0.7. The last row shows
  // that the product counts: r is only 0.5, but 2 * 0.5 = 1 passes, giving 0.4 * 2 * 0.5 = 0.4.
  const Case cases[] = {{1, 1, 1, 1, 0.4f}, {0.5f, 1.0f, 0.2f, 1.0f, 0.0f}, {1.0f, 0.69f, 0, 1, 0.0f},
                        {1.0f, 0.7f, 0, 2, 0.8f}, {2.0f, 0.5f, 1, 0.5f, 0.4f}};
  for (const Case& c : cases) {
    SCOPED_TRACE("m " + std::to_string(c.m) + " r " + std::to_string(c.r));
    const RainController::Settings s = RainController::settingsFor(c.m, c.r, c.w, c.l);
    EXPECT_FLOAT_EQ(s.rateStart, 100 * c.m * c.r);
    EXPECT_FLOAT_EQ(s.rateEnd, 200 * c.m * c.r);
    EXPECT_FLOAT_EQ(s.lightningRate, c.lightning);
    // For m 0.5 and w 0.2 the range runs from 0.5 * (-6 - 3) = -4.5 to -2.5. Without wind it still
    // reaches from -3 * m to 0.
    EXPECT_FLOAT_EQ(s.force.min, c.m * (-30 * c.w - 3));
    EXPECT_FLOAT_EQ(s.force.max, -25 * c.w * c.m);
  }
}

TEST(SnowSettings, TheSnowWidensWithWindFromPointFourAndTheRestFollowTheirRules) {
  struct Case {
    float m, s, w, f;
    float radius;
  };
  // The radii fit 30 * m * w with w held between 0.4 and 1. So 0.39 still counts as 0.4 and gives
  // 30 * 0.5 * 0.4 = 6, while 3.0 counts as 1 and gives 30.
  const Case cases[] = {{1, 1, 0, 1, 12}, {0.5f, 1, 0.39f, 1, 6}, {1, 1, 0.4f, 0, 12}, {1, 1, 0.5f, 0, 15},
                        {2, 1, 1.0f, 0, 60}, {1, 1, 3.0f, 0, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE("m " + std::to_string(c.m) + " w " + std::to_string(c.w));
    const SnowController::Settings s = SnowController::settingsFor(c.m, c.s, c.w, c.f);
    EXPECT_FLOAT_EQ(s.snowRadius, c.radius);
    EXPECT_FLOAT_EQ(s.snowRate, 110 * c.m * c.s);
    EXPECT_FLOAT_EQ(s.snowForce.min, -3 - 14 * c.w);
    EXPECT_FLOAT_EQ(s.snowForce.max, -9 * c.w);
    EXPECT_FLOAT_EQ(s.windRate, 14 * c.m * (c.w + c.f));
    // Stronger wind shortens the life: 8 at w 0, 5 at 0.5 and 2 at 1.
    EXPECT_FLOAT_EQ(s.windLifetime, (1 - c.w) * 6 + 2);
    EXPECT_FLOAT_EQ(s.windSpeed.min, 15 * c.w);
    EXPECT_FLOAT_EQ(s.windSpeed.max, 20 * c.w);
    EXPECT_FLOAT_EQ(s.fogRate, c.m * (c.f + (c.s + c.w) * 0.5f));
  }
}

TEST_F(WeatherTest, TheControllersWriteTheirSettingsIntoTheirParticlesOnEveryChange) {
  db->changeWeather(kRain, 0);
  frames(2);
  auto* rain = weatherObject()->get<RainController>();
  ASSERT_NE(rain, nullptr);
  // The rain level is still 1 here, so master 0.5 halves the full rates of 100 and 200.
  rain->OnMasterChanged(0.5f);
  EXPECT_FLOAT_EQ(rain->rainPart->rateOverTime, 50.0f);
  EXPECT_FLOAT_EQ(rain->rainPart->rateOverTimeEnd, 100.0f);
  EXPECT_FLOAT_EQ(rain->lightningPart->rateOverDistance, 0.0f) << "m r 0.5: no lightning";
  // Master goes back to 1 first, since at 0.5 the product would stay under 0.7 and no lightning
  // value could show.
  rain->OnMasterChanged(1.0f);
  rain->OnLightningChanged(2.0f);
  EXPECT_FLOAT_EQ(rain->lightningPart->rateOverDistance, 0.8f);

  db->changeWeather(kCloud, 0);
  frames(2);
  auto* snow = weatherObject()->get<SnowController>();
  ASSERT_NE(snow, nullptr);
  snow->OnWindChanged(0.5f);
  EXPECT_FLOAT_EQ(snow->snowPart->radius, 15.0f);
  // The snow level ends up in a property of the particles' material, so it is read back from
  // there.
  snow->OnSnowLevelChanged(0.7f);
  EXPECT_FLOAT_EQ(snow->snowPart->material.getFloat(SnowController::kSnowLevelProperty), 0.7f);
  EXPECT_TRUE(snow->snowPart->gameObject().activeInHierarchy()) << "a snowy sky starts with its snow showing";
}

TEST_F(WeatherTest, NightFillsTheMapAtItsCentreAndSunKeepsABandNearTheTopOfTheView) {
  enterWorld();
  // Force 3 sets the weather and leaves no locks, whatever the count was before.
  db->changeWeather(kNight, 3);
  frames(2);
  engine::GameObject* flies = weatherObject()->get<NighController>()->followed.get();
  ASSERT_NE(flies, nullptr);
  EXPECT_EQ(flies->transform().position(), StaticTool::mapCenter);
  const auto* particles = flies->get<engine::ParticleSystem>();
  EXPECT_EQ(particles->shape, engine::ParticleSystem::Shape::box);
  // `mapExtend` is half the map's size, hence the doubling to cover it from edge to edge.
  EXPECT_FLOAT_EQ(particles->boxSize.x, 2 * StaticTool::mapExtend.x);
  EXPECT_FLOAT_EQ(particles->boxSize.y, 2 * StaticTool::mapExtend.y);

  db->changeWeather(kSun, 3);
  frames(2);
  const float viewHeight = camera()->viewHeight();
  engine::GameObject* sunObject = weatherObject();
  engine::GameObject* motes = sunObject->get<SunnyController>()->followed.get();
  EXPECT_EQ(sunObject->transform().position(), StaticTool::mapCenter);
  EXPECT_FLOAT_EQ(motes->get<engine::ParticleSystem>()->boxSize.x, 2 * StaticTool::mapExtend.x);
  EXPECT_FLOAT_EQ(motes->get<engine::ParticleSystem>()->boxSize.y, 0.25f * viewHeight);
  // The band is a quarter of the view high and centred 0.375 of it above the camera, so it fills
  // the top quarter. In a view 10 high it reaches from 2.5 to 5 above the camera.
  EXPECT_NEAR(motes->transform().position().y, camera()->transform().position().y + 0.375f * viewHeight, 1e-3f);
  // The band is put right only every half second.
  motes->transform().setPosition({0.0f, -50.0f, 0.0f});
  // Ten frames fall short of the next correction, so the wrong height must still stand; the
  // sixteen after them are enough to bring it.
  frames(10);
  EXPECT_FLOAT_EQ(motes->transform().position().y, -50.0f);
  frames(16);
  EXPECT_NEAR(motes->transform().position().y, camera()->transform().position().y + 0.375f * viewHeight, 1e-3f);
}

TEST_F(WeatherTest, RainFallsFromTheMapsTopAtTheCamerasXAcrossTheView) {
  enterWorld();
  db->changeWeather(kRain, 3);
  frames(3);
  engine::GameObject* rain = weatherObject();
  auto* movement = rain->get<weatherMovement>();
  ASSERT_TRUE(movement->doneSetting);
  const float top = StaticTool::mapCenter.y + StaticTool::mapExtend.y;
  EXPECT_FLOAT_EQ(movement->constantY, top);
  // A radius of half the view's width makes the emitter span the whole view.
  EXPECT_FLOAT_EQ(movement->rainPar->radius, camera()->viewWidth() * 0.5f);
  EXPECT_FLOAT_EQ(movement->thunderPar->radius, camera()->viewWidth() * 0.5f);
  // Moves the player far along the map and gives the camera time to follow. The rain must then
  // share the camera's x while its y stays at the map's top.
  player()->enterMapInit({30.0f, 3.0f, 0.0f});
  frames(60);
  EXPECT_FLOAT_EQ(rain->transform().position().x, camera()->transform().position().x);
  EXPECT_FLOAT_EQ(rain->transform().position().y, top);
  EXPECT_GT(movement->rainPar->particleCount(), 0) << "it rains";
}

TEST_F(WeatherTest, OneLightShowsForEachLiveParticleAndTheRestHide) {
  engine::TemplateRegistry::shared().add("TEST/light", [](engine::GameObject* parent) {
    engine::GameObject* o = engine::GameObject::create("light", parent);
    o->add<engine::Light2D>();
    return o;
  });
  engine::GameObject* object = engine::GameObject::create("flies");
  auto* particles = object->add<engine::ParticleSystem>();
  // With no start on awake and no rate, particles come only from `emit`, and the ten second
  // lifetime keeps them alive throughout, so the counts are exact.
  particles->playOnAwake = false;
  particles->rateOverTime = 0.0f;
  particles->startLifetime = engine::FloatRange(10.0f);
  particles->startSpeed = engine::FloatRange(1.0f);
  auto* lights = object->add<LightParticleSystem>();
  lights->lightTemplate = "TEST/light";
  frames(1);
  particles->emit(5);
  frames(1);
  EXPECT_EQ(lights->m_Instances.size(), 5u);
  EXPECT_EQ(lights->shownLights(), 5);
  // Light n belongs to particle n, so the positions are compared index by index.
  const auto at = particles->particleWorldPositions();
  for (size_t n = 0; n < at.size(); ++n) EXPECT_EQ(lights->m_Instances[n]->transform().position(), at[n]);
  particles->clear();
  // Fewer particles than lights: the first two lights are reused and the other three are switched
  // off, not destroyed.
  particles->emit(2);
  frames(1);
  EXPECT_EQ(lights->m_Instances.size(), 5u) << "lights are kept";
  EXPECT_EQ(lights->shownLights(), 2);
  EXPECT_FALSE(lights->m_Instances[4]->activeSelf());
  engine::TemplateRegistry::shared().remove("TEST/light");
}

TEST_F(WeatherTest, TheSettingsBarComesOnlyWithTheDeveloperSwitchAndKeyHTogglesIt) {
  db->changeWeather(kRain, 0);
  frames(2);
  EXPECT_FALSE(weatherObject()->get<UIController>()->settingsBar) << "no bar without the switch";

  // Set before the change of weather, because the bar is expected on the sky created while the
  // switch is on.
  StaticTool::weatherSettingsBar = true;
  db->changeWeather(kCloud, 0);
  frames(2);
  auto* ui = weatherObject()->get<UIController>();
  ASSERT_TRUE(ui->settingsBar);
  EXPECT_FALSE(ui->settingsBar->activeSelf());
  EXPECT_TRUE(ui->snowSliders->activeSelf());
  tap(engine::Key::h);
  EXPECT_TRUE(ui->settingsBar->activeSelf());
  // A frame without the key separates the two taps, so the second counts as a new press.
  frames(1);
  tap(engine::Key::h);
  EXPECT_FALSE(ui->settingsBar->activeSelf());
  StaticTool::weatherSettingsBar = false;
  frames(1);
  tap(engine::Key::h);
  EXPECT_FALSE(ui->settingsBar->activeSelf()) << "the key does nothing without the switch";

  ui->ChangeType(0);
  EXPECT_FALSE(ui->snowSliders->activeSelf());
  EXPECT_FALSE(ui->snowObject->activeSelf());
  // The type is stored even when it matches no known kind, and the snow hidden by type 0 stays
  // hidden.
  ui->ChangeType(5);
  EXPECT_EQ(ui->type, 5);
  EXPECT_FALSE(ui->snowObject->activeSelf()) << "another type changes nothing else";
}

TEST_F(WeatherTest, EveryMapHasTwoOrThreeParallaxLayersAndTheBackgroundSettingHidesThem) {
  enterWorld();
  for (const auto& m : maps->map) {
    SCOPED_TRACE(m->sceneName);
    // Loading takes several frames, so the scene is searched only after `untilLoaded` succeeds.
    // The player is put at the map's own respawn point.
    maps->LoadMap(m, -1, 0, {m->respawnPoint[0], m->respawnPoint[1], 0.0f}, false);
    ASSERT_TRUE(untilLoaded());
    engine::GameObject* background = scene().find("Grid")->findChild(kBackgroundObject);
    ASSERT_NE(background, nullptr);
    EXPECT_TRUE(background->activeInHierarchy());
    // Only children with a parallax component and an actual sprite count as layers; other children
    // are passed over.
    int layers = 0;
    for (int n = 0; n < background->childCount(); ++n)
      if (const auto* layer = background->child(n)->get<ParalaxEffect>(); layer && layer->sprite && layer->sprite->sprite) {
        ++layers;
        EXPECT_GT(layer->textureSize, 0.0f) << "fitted to the view";
      }
    EXPECT_GE(layers, 2);
    EXPECT_LE(layers, 3);
    ASSERT_NE(weatherObject(), nullptr) << "and a sky";
  }
  // The setting is stored before the load, and the freshly loaded map must then have its
  // background object itself switched off.
  engine::Preferences::current()->setInt("background", 0);
  maps->LoadMap(maps->getMap(0), -1, 0, {10.0f, 3.0f, 0.0f}, false);
  ASSERT_TRUE(untilLoaded());
  EXPECT_FALSE(scene().find("Grid")->findChild(kBackgroundObject)->activeSelf());
}

}  // namespace
