/*
 * Drives the signs under INSPANEL in a running world. One test moves the player's body onto a sign
 * and away again and watches the sign's text object switch on and off; the other matches each sign
 * to the exit under PORT whose name is its portIndex and compares the board's flip with the side
 * the exit lies on. Both rely on the order of a sign's children: the board first, the text second.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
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

  // Moves the body directly instead of walking it; the frames that follow let the physics notice
  // the trigger.
  body->setPosition({at.x, at.y});
  frames(10);
  EXPECT_TRUE(text->activeSelf()) << "the player stands in the trigger";
  body->setPosition({start.x, start.y});
  frames(10);
  EXPECT_FALSE(text->activeSelf()) << "and has left it";
}

}  // namespace

namespace {

// Willow Town has an exit at each end: each sign's board points at its own exit.
TEST_F(PortPanelTest, EverySignBoardPointsTowardItsExit) {
  enterWorld();
  frames(3);
  engine::GameObject* signs = scene().find("INSPANEL");
  engine::GameObject* ports = scene().find("PORT");
  ASSERT_NE(signs, nullptr);
  ASSERT_NE(ports, nullptr);
  int left = 0, right = 0;
  for (int n = 0; n < signs->childCount(); ++n) {
    engine::GameObject* sign = signs->child(n);
    const int index = sign->get<PortPanel>()->portIndex;
    engine::GameObject* exit = ports->findChild(std::to_string(index));
    ASSERT_NE(exit, nullptr) << "sign " << index;
    const auto* board = sign->child(0)->get<engine::SpriteRenderer>();
    ASSERT_NE(board, nullptr);
    const bool exitLeft = exit->transform().position().x < sign->transform().position().x;
    EXPECT_EQ(board->flipX, exitLeft) << "sign " << index;
    ++(exitLeft ? left : right);
  }
  // Needs an exit on either side, so that both a flipped and an unflipped board have been
  // compared.
  EXPECT_GE(left, 1);
  EXPECT_GE(right, 1);
}

}  // namespace
