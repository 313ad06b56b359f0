#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "game/everythingDatabase.h"
#include "support/TestSupport.h"
#include "world/weatherState.h"

namespace {

class WeatherLockTest : public testing_support::EngineTest {};

TEST_F(WeatherLockTest, ForceOneLocksTwoUnlocksAndZeroChangesOnlyAnUnlockedSkyLocksBeingCounted) {
  auto* central = scene().createObject("everythingDatabase")->add<everythingDatabase>();
  struct Step {
    weatherState asked;
    int force;
    weatherState sky;
    int lock;
  };
  const std::vector<Step> steps = {
      {weatherState::cloud, 0, weatherState::cloud, 0},  // unlocked: set
      {weatherState::rain, 1, weatherState::rain, 1},    // set and locked
      {weatherState::sun, 0, weatherState::rain, 1},     // refused while locked
      {weatherState::night, 1, weatherState::night, 2},  // a forced change goes through the lock and adds one
      {weatherState::sun, 2, weatherState::night, 1},    // one of two locks given back: the sky stays
      {weatherState::sun, 2, weatherState::sun, 0},      // the last: set and unlocked
      {weatherState::rain, 2, weatherState::rain, 0},    // nothing to give back: set
      {weatherState::night, 0, weatherState::night, 0},
      {weatherState::rain, 1, weatherState::rain, 1},
      {weatherState::cloud, 3, weatherState::cloud, 0},  // any other force unlocks too
  };
  int n = 0;
  for (const Step& s : steps) {
    central->changeWeather(static_cast<int>(s.asked), s.force);
    EXPECT_EQ(central->currentWeather, static_cast<int>(s.sky)) << "step " << n;
    EXPECT_EQ(central->weatherForce, s.lock) << "step " << n;
    ++n;
  }
}

}  // namespace
