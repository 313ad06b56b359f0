/*
 * Runs CamMoveForShow frame by frame on a fresh object for each pair of start and target until it
 * clears startAnim, then checks where it came to rest and that it stays there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "panels/CamMoveForShow.h"
#include "support/TestSupport.h"

namespace {

class CamMoveForShowTest : public testing_support::EngineTest {};

TEST_F(CamMoveForShowTest, TheGlideStopsWithinFiveUnitsOnXWhateverYAndZAre) {
  struct Case {
    engine::Vec3 from, to;
  };
  const std::vector<Case> cases = {{{0, 0, 0}, {40, 0, 0}},
                                   {{0, 0, 0}, {-30, 50, 0}},
                                   {{10, -5, 3}, {60, 200, -80}},
                                   {{0, 0, 0}, {3, 100, 100}}};
  for (const Case& c : cases) {
    engine::GameObject* object = scene().createObject("cam");
    object->transform().setPosition(c.from);
    auto* glide = object->add<CamMoveForShow>();
    glide->spd = 20.0f;
    glide->desPos = c.to;
    frames(1);
    // The last case starts only 3 units away on x, so it may already have stopped after one frame.
    EXPECT_TRUE(glide->startAnim || std::fabs(c.to.x - c.from.x) < 5.0f);
    // The cap makes a glide that never arrives fail the next check instead of hanging.
    for (int n = 0; n < 2000 && glide->startAnim; ++n) frames(1);
    EXPECT_FALSE(glide->startAnim);
    const engine::Vec3 at = object->transform().position();
    EXPECT_LT(std::fabs(c.to.x - at.x), 5.0f);
    EXPECT_FLOAT_EQ(at.y, c.from.y);
    const engine::Vec3 stopped = at;
    frames(5);
    EXPECT_EQ(object->transform().position(), stopped);
    engine::GameObject::destroy(object);
    frames(1);
  }
}

}  // namespace
