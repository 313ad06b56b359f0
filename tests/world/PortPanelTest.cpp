#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "world/PortPanel.h"
#include "world/WorldFixture.h"

namespace {

class PortPanelTest : public world_test::WorldTest {};

TEST_F(PortPanelTest, ASignShowsWhileThePlayerStandsByItsExitAndHidesWhenItLeaves) {
  enterWorld();
  frames(3);
  engine::GameObject* signs = scene().find("INSPANEL");
  ASSERT_NE(signs, nullptr);
  ASSERT_GT(signs->childCount(), 0);
  engine::GameObject* sign = signs->child(0);
  engine::GameObject* text = sign->child(1);
  ASSERT_NE(text, nullptr);
  auto* body = player()->gameObject().get<engine::Rigidbody2D>();
  ASSERT_NE(body, nullptr);
  const engine::Vec3 at = sign->transform().position();
  const engine::Vec3 start = player()->gameObject().transform().position();
  ASSERT_FALSE(text->activeSelf()) << "hidden where the player arrives";

  body->setPosition({at.x, at.y});
  frames(10);
  EXPECT_TRUE(text->activeSelf()) << "the player stands in the trigger";
  body->setPosition({start.x, start.y});
  frames(10);
  EXPECT_FALSE(text->activeSelf()) << "and has left it";
}

}  // namespace
