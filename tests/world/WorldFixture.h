#pragma once
// The first scene with the real world content, a player entered into it and
// helpers that run frames until a map change is over.

#include <string>
#include <vector>

#include "characters/PlayerControllerv4.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics2D.h"
#include "game/BeginScene.h"
#include "game/everythingDatabase.h"
#include "support/EnterWorld.h"
#include "support/StartupSupport.h"
#include "support/TestSupport.h"
#include "ui/canvasManager.h"
#include "world/MapManager.h"
#include "world/MapObject.h"
#include "support/EmptyWorld.h"

namespace world_test {

class WorldTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    registerScenes(scene());
    ASSERT_TRUE(scene().loadNow(kBeginScene));
    ASSERT_TRUE(testing_support::untilStartedUp([this] { frames(1); }));
    db = everythingDatabase::i;
    ASSERT_NE(db, nullptr);
    maps = db->map.get();
    ASSERT_NE(maps, nullptr);
    testing_support::keepThePopulationOut();
  }

  // Frames until no map change is running (at most `limit`).
  bool untilLoaded(int limit = 600) {
    for (int n = 0; n < limit; ++n) {
      frames(1);
      if (!maps->isLoading() && db->mapLoaded) return true;
    }
    return false;
  }

  void enterWorld() {
    testing_support::enterWillowTown(*db);
    ASSERT_TRUE(untilLoaded());
  }

  PlayerControllerv4* player() const { return db->getPlayer(); }
  engine::Vec3 feet() const { return player()->feet->transform().position(); }
  const std::string& sceneName() { return scene().name(); }

  everythingDatabase* db = nullptr;
  MapManager* maps = nullptr;
};

}  // namespace world_test
