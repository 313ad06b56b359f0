/*
 * Plays mouse presses, drags and releases on an on-screen stick and checks the input it reports
 * and where its handle sits. The helpers take canvas points, turn them into screen points, queue
 * one input step and run one frame, so the stick has reacted by the time a helper returns. Input
 * is the pointer's offset from the background's centre divided by the radius of 50, with its
 * length held to at most 1. Tests that press more than once release in between, so that the next
 * press starts from rest.
 */
#include <cmath>

#include "engine/ui/Joystick.h"
#include "engine/ui/UiTestSupport.h"

using namespace engine;
using namespace engine::ui;

namespace {

// The stick's area fills the screen; the background (radius 50) sits at
// canvas (300, 200) and holds a 20-unit handle.
class JoystickTest : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Image* area = imageBox("stick", canvasObject, {0, 0}, {0, 0}, Color::clear());
    rectOf(area->gameObject()).stretchToParent();
    // The stick is added before its parts exist, so it has to find the background and handle later
    // by itself.
    stick = area->gameObject().add<Joystick>();
    Image* back = imageBox("background", &area->gameObject(), {0, 0}, {100, 100});
    RectTransform& b = rectOf(back->gameObject());
    // Anchored at the area's lower left corner, the background has an anchoredPosition that is
    // simply a canvas point.
    b.setAnchors({0, 0}, {0, 0});
    b.anchoredPosition = {300, 200};
    imageBox("handle", &back->gameObject(), {0, 0}, {20, 20});
  }

  // Presses at a canvas point and drags to the others, one frame each.
  void press(Vec2 at) {
    // The point is converted now and captured by value, because the step runs later, inside
    // frames().
    script.push_back([p = screen(at)](Input& in) { in.setMousePosition(p); in.pressMouse(0); });
    frames(1);
  }
  void moveTo(Vec2 at) {
    script.push_back([p = screen(at)](Input& in) { in.setMousePosition(p); });
    frames(1);
  }
  void release() {
    // The pointer stays where the last step left it.
    script.push_back([](Input& in) { in.releaseMouse(0); });
    frames(1);
  }
  // Measured from the resting place, so (0, 0) means centred.
  Vec2 handlePosition() { return stick->handleRect()->anchoredPosition; }

  Joystick* stick = nullptr;
};

TEST_F(JoystickTest, ThePartsDefaultToTheFirstChildren) {
  ASSERT_NE(stick->backgroundRect(), nullptr);
  EXPECT_EQ(stick->backgroundRect()->gameObject().name, "background");
  ASSERT_NE(stick->handleRect(), nullptr);
  EXPECT_EQ(stick->handleRect()->gameObject().name, "handle");
}

TEST_F(JoystickTest, InputFollowsThePointerAgainstTheCentre) {
  struct Case {
    Vec2 at;
    Vec2 input;
  };
  const float d = 1.0f / std::sqrt(2.0f);
  // (325 - 300) / 50 gives 0.5 and (170 - 200) / 50 gives -0.6. (400, 200) is two radii away and
  // is cut to length 1. (200, 300) is (-2, 2) before the cut, which keeps the direction and leaves
  // (-0.71, 0.71).
  const Case cases[] = {
      {{325, 200}, {0.5f, 0}},  {{300, 170}, {0, -0.6f}}, {{400, 200}, {1, 0}},
      {{200, 300}, {-d, d}},    {{300, 200}, {0, 0}},
  };
  for (const Case& c : cases) {
    press(c.at);
    EXPECT_NEAR(stick->horizontal(), c.input.x, 1e-4f) << c.at.x << "," << c.at.y;
    EXPECT_NEAR(stick->vertical(), c.input.y, 1e-4f) << c.at.x << "," << c.at.y;
    // The handle travels with the input, up to 50 units, half the background's width.
    EXPECT_NEAR(handlePosition().x, c.input.x * 50, 1e-3f);
    EXPECT_NEAR(handlePosition().y, c.input.y * 50, 1e-3f);
    release();
    EXPECT_EQ(stick->input(), (Vec2{0, 0}));
    EXPECT_EQ(handlePosition(), (Vec2{0, 0}));
  }
}

TEST_F(JoystickTest, ADragKeepsSteeringBeyondTheBackground) {
  press({300, 200});
  moveTo({320, 200});
  moveTo({340, 200});
  // The offset is taken from the centre and not summed from the moves: (340 - 300) / 50 = 0.8.
  EXPECT_NEAR(stick->horizontal(), 0.8f, 1e-4f);
  moveTo({900, 200});  // far outside: held at full length
  EXPECT_NEAR(stick->horizontal(), 1.0f, 1e-4f);
  // The pointer is again outside the background, and the held drag goes on steering, now straight
  // down.
  moveTo({300, 100});
  EXPECT_NEAR(stick->horizontal(), 0.0f, 1e-4f);
  EXPECT_NEAR(stick->vertical(), -1.0f, 1e-4f);
  release();
  EXPECT_EQ(stick->input(), (Vec2{0, 0}));
}

TEST_F(JoystickTest, DeadZoneAxesAndHandleRange) {
  stick->deadZone = 0.3f;
  // (10, 10) / 50 is (0.2, 0.2), whose length stays under the 0.3 dead zone, so both axes read
  // zero.
  press({310, 210});  // length about 0.28
  EXPECT_EQ(stick->input(), (Vec2{0, 0}));
  release();
  press({320, 200});
  // Past the dead zone the input is reported as it is: 20 / 50 = 0.4, not rescaled to start from
  // zero at the zone's edge.
  EXPECT_NEAR(stick->horizontal(), 0.4f, 1e-4f);
  release();

  stick->deadZone = 0.0f;
  stick->axisOptions = Joystick::AxisOptions::horizontal;
  // (30, 40) / 50 is (0.6, 0.8), of length exactly 1, so nothing is cut. The unused axis reads
  // zero and the used one keeps its value instead of growing to full length.
  press({330, 240});
  EXPECT_NEAR(stick->horizontal(), 0.6f, 1e-4f);
  EXPECT_EQ(stick->vertical(), 0.0f);
  release();
  stick->axisOptions = Joystick::AxisOptions::vertical;
  press({330, 240});
  EXPECT_EQ(stick->horizontal(), 0.0f);
  EXPECT_NEAR(stick->vertical(), 0.8f, 1e-4f);
  release();

  stick->axisOptions = Joystick::AxisOptions::both;
  stick->handleRange = 0.5f;
  press({350, 200});
  // The input is 1, and the range halves only the handle's travel: 1 * 50 * 0.5 = 25.
  EXPECT_NEAR(handlePosition().x, 25.0f, 1e-3f);
  release();
}

TEST_F(JoystickTest, ReanchoringPutsTheBackgroundUnderThePoint) {
  const Vec2 target{700, 450};
  stick->reanchor(screen(target));
  const Rect r = stick->backgroundRect()->canvasRect();
  EXPECT_NEAR(r.center().x, target.x, 1e-3f);
  EXPECT_NEAR(r.center().y, target.y, 1e-3f);

  // Also with the background anchored elsewhere in the area.
  RectTransform& b = *stick->backgroundRect();
  // The zero point of anchoredPosition moves to the opposite corner, so writing the canvas point
  // straight into it would now put the background in the wrong place.
  b.setAnchors({1, 1}, {1, 1});
  stick->reanchor(screen({100, 80}));
  const Rect moved = b.canvasRect();
  EXPECT_NEAR(moved.center().x, 100, 1e-3f);
  EXPECT_NEAR(moved.center().y, 80, 1e-3f);
}

TEST_F(JoystickTest, ThePressIsTheStickAndNotTheGames) {
  press({300, 200});
  EXPECT_TRUE(ui->isPointerOverUi());
  // The press that the stick took is hidden from code that asks the input for it afterwards.
  EXPECT_FALSE(engine->input().getMouseButtonDown(0));
  release();
}

}  // namespace
