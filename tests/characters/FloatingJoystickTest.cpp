/*
 * Drives a real FloatingJoystick with a scripted pointer and checks when it shows, how opaque it
 * is and which way it steers. Each test calls `makeStick` first, because the other helpers use the
 * engine, UI system and stick that it creates. A pointer helper queues one closure in `script` and
 * steps the engine, whose input hook then pops and runs it, so one helper call is one frame of
 * input. The stick is read directly for direction and alpha, while `drawn` renders the UI alone
 * for pixel checks.
 */
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>

#include "characters/FloatingJoystick.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Preferences.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/everythingDatabase.h"
#include "support/Screenshots.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

constexpr int kStickWidth = 640;
constexpr int kStickHeight = 360;

// A real window under the dummy driver with the HUD's stick on a canvas of
// the game's reference size (so one canvas unit is half a pixel).
class FloatingJoystickTest : public ::testing::Test {
 protected:
  // The layout preference is stored before the stick is built, so the stick already has that
  // layout when the tests first look at it. The closing step gives the new objects one frame with
  // an empty script.
  void makeStick(int layout) {
    engine = std::make_unique<Engine>(testing_support::softwareWindowOptions(folder.path(), kStickWidth, kStickHeight));
    ui = std::make_unique<ui::UiSystem>(*engine);
    engine->addInputHook(0, [this] {
      // At most one action is taken per call, so two queued actions never merge into one frame. An
      // empty function in the queue stands for a frame without a change.
      if (script.empty()) return;
      auto next = std::move(script.front());
      script.pop_front();
      if (next) next(engine->input());
    });
    Preferences::current()->setInt("controllert", layout);
    GameObject* canvasObject = GameObject::create("HUD");
    canvasObject->add<ui::Canvas>();
    stick = FloatingJoystick::build(*canvasObject);
    engine->step(0.02f);
  }
  void TearDown() override {
    // The UI system was built on a reference to the engine, so it has to go first.
    ui.reset();
    engine.reset();
  }

  ui::RectTransform& background() { return *stick->backgroundRect(); }
  float alphaOf(ui::RectTransform* r) { return r->gameObject().get<ui::Image>()->color.a; }
  void press(Vec2 at) {
    // The position is set before the button goes down, so the press lands at `at` and not at the
    // pointer's previous place.
    script.push_back([at](Input& in) { in.setMousePosition(at); in.pressMouse(0); });
    engine->step(0.02f);
  }
  void moveTo(Vec2 at) {
    script.push_back([at](Input& in) { in.setMousePosition(at); });
    engine->step(0.02f);
  }
  void release() {
    script.push_back([](Input& in) { in.releaseMouse(0); });
    engine->step(0.02f);
  }
  Vec2 backgroundScreenCentre() {
    const Rect r = background().screenRect();
    return r.center();
  }
  // Clears to black and draws nothing but the UI, so a pixel that is not black was painted by the
  // canvas.
  std::vector<std::uint32_t> drawn() {
    Renderer& renderer = engine->renderer();
    renderer.beginFrame(Color::black());
    ui->draw(renderer);
    return renderer.readPixels();
  }

  testing_support::TempFolder folder;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<ui::UiSystem> ui;
  std::deque<std::function<void(Input&)>> script;
  FloatingJoystick* stick = nullptr;
};

TEST_F(FloatingJoystickTest, TheDirectionPadLayoutHidesTheStickButItStillSteers) {
  makeStick(FloatingJoystick::kDirectionPad);
  EXPECT_EQ(stick->update, FloatingJoystick::kDirectionPad);
  EXPECT_FLOAT_EQ(alphaOf(stick->backgroundRect()), 0.0f);
  EXPECT_FLOAT_EQ(alphaOf(stick->handleRect()), 0.0f);
  EXPECT_FALSE(background().gameObject().activeSelf());

  const Vec2 centre = backgroundScreenCentre();
  // 60 pixels are 120 canvas units, more than the 100 of the stick's radius, so the push is a full
  // one to the right. The unchanged y keeps the vertical part at zero.
  press({centre.x + 60, centre.y});
  EXPECT_TRUE(background().gameObject().activeSelf());
  EXPECT_NEAR(backgroundScreenCentre().x, centre.x, 0.01f) << "the pad layout does not move the stick";
  EXPECT_GT(stick->horizontal(), 0.9f);
  EXPECT_NEAR(stick->vertical(), 0.0f, 1e-4f);
  release();
  EXPECT_EQ(stick->input(), (Vec2{0, 0}));
  EXPECT_FALSE(background().gameObject().activeSelf());
}

TEST_F(FloatingJoystickTest, TheFloatingStickShowsAtHalfAlphaWhereThePointerGoesDown) {
  makeStick(FloatingJoystick::kFloating);
  EXPECT_FLOAT_EQ(alphaOf(stick->backgroundRect()), 0.5f);
  EXPECT_FLOAT_EQ(alphaOf(stick->handleRect()), 0.5f);
  const Vec2 down{120, 250};
  const std::vector<std::uint32_t> before = drawn();
  EXPECT_EQ(testing_support::colorAt(before, kStickWidth, 120, 250), Color::black()) << "hidden until pressed";

  press(down);
  EXPECT_TRUE(background().gameObject().activeSelf());
  EXPECT_NEAR(backgroundScreenCentre().x, down.x, 0.01f);
  EXPECT_NEAR(backgroundScreenCentre().y, down.y, 0.01f);
  EXPECT_NEAR(stick->horizontal(), 0.0f, 1e-4f);
  const std::vector<std::uint32_t> pressed = drawn();
  const Color middle = testing_support::colorAt(pressed, kStickWidth, 120, 250);
  EXPECT_GT(middle.r + middle.g + middle.b, 0.1f) << "the stick is drawn where the pointer went down";
  EXPECT_LT(middle.r, 0.6f) << "at half alpha over the black";

  moveTo({120, 250 - 50});  // up the screen: 100 canvas units, the radius
  EXPECT_NEAR(stick->vertical(), 1.0f, 1e-3f);
  EXPECT_NEAR(stick->horizontal(), 0.0f, 1e-3f);
  release();
  EXPECT_EQ(stick->input(), (Vec2{0, 0}));
  EXPECT_EQ(stick->handleRect()->anchoredPosition, (Vec2{0, 0}));
  EXPECT_FALSE(background().gameObject().activeSelf());
}

TEST_F(FloatingJoystickTest, ALayoutChangeRedrawsAndADestroyedStickStopsListening) {
  makeStick(FloatingJoystick::kFloating);
  // Counted while the stick is alive and compared as a difference, so listeners that belong to
  // other objects don't matter.
  const size_t listeners = everythingDatabase::ControllerTypeChanged.count();
  everythingDatabase::setControllerT(FloatingJoystick::kDirectionPad);
  // The fallback is 0 and the expected value 1, so a preference that was never written can't pass.
  EXPECT_EQ(Preferences::current()->getInt("controllert", 0), 1);
  EXPECT_EQ(stick->update, FloatingJoystick::kDirectionPad);
  EXPECT_FLOAT_EQ(alphaOf(stick->handleRect()), 0.0f);
  everythingDatabase::setControllerT(FloatingJoystick::kFloating);
  EXPECT_FLOAT_EQ(alphaOf(stick->handleRect()), 0.5f);

  GameObject::destroy(&stick->gameObject());
  // Destruction takes effect during a step, so the listener count is read after it.
  engine->step(0.02f);
  EXPECT_EQ(everythingDatabase::ControllerTypeChanged.count(), listeners - 1);
  everythingDatabase::setControllerT(FloatingJoystick::kDirectionPad);  // nothing left to call
}

}  // namespace
