// The UI's per-object caches never hold a component that was removed, and the
// UI claims the input it handles.

#include <SDL.h>

#include "engine/core/Scene.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiTestSupport.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Stands for the game: what it reads of the input every frame.
class GameReads : public Component {
 public:
  int keyDowns = 0;
  int heldFrames = 0;
  int mouseHeldFrames = 0;
  int mouseUps = 0;
  int touchFrames = 0;
  float axis = 0.0f;
  // The held counters grow by one for every frame, the down and up counters only on the frame of
  // the change. The zero counts expected in the tests hold only if the UI has claimed its input
  // before this runs in the same frame.
  void update() override {
    const Input& in = *Input::current();
    if (in.getKeyDown(Key::q)) ++keyDowns;
    if (in.getKey(Key::d)) ++heldFrames;
    if (in.getMouseButton(0)) ++mouseHeldFrames;
    if (in.getMouseButtonUp(0)) ++mouseUps;
    if (in.touchCount() > 0) ++touchFrames;
    axis = in.getAxisRaw("Horizontal");
  }
};

// Puts a GameReads component in the scene beside the UI, so a test can compare what the UI handled
// with what the game still saw.
class UiLifetimeTest : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    game = GameObject::create("Game")->add<GameReads>();
  }
  GameReads* game = nullptr;
};

TEST_F(UiLifetimeTest, SwappingAComponentBetweenPassesRefreshesTheParts) {
  Image* image = imageBox("Icon", canvasObject, {0, 0}, {50, 50});
  GameObject& icon = image->gameObject();
  GameObject* label = box("Label", &icon, {0, 0}, {10, 10});
  RectTransform& rect = rectOf(icon);
  // Lets a UI pass see the image first; without a filled cache the swap below would prove nothing.
  frames(1);
  ASSERT_EQ(rect.parts().image, image);
  // One component out and another in with no UI pass between (an inactive
  // panel, an end-of-frame routine): the count is the same as before.
  image->destroySelf();
  // Makes the removal take effect here, with no frame between it and the add that follows.
  scene().flushDestroyed();
  auto* element = icon.add<LayoutElement>();
  EXPECT_EQ(rect.parts().image, nullptr);
  EXPECT_EQ(rect.parts().element, element);
  EXPECT_TRUE(rect.parts().graphics.empty());
  // The child's cached parent rect: the parent's rect transform swapped the same way.
  RectTransform& child = rectOf(*label);
  // This call also makes the child remember its parent rect, which the swap below has to
  // invalidate.
  ASSERT_EQ(child.parentRect(), &rect);
  rect.destroySelf();
  // From here on rect refers to a removed component and must not be used; again takes its place.
  scene().flushDestroyed();
  RectTransform* again = icon.add<RectTransform>();
  EXPECT_EQ(child.parentRect(), again);
  // Runs a whole pass over the swapped components. No expectation follows, so it only has to get
  // through.
  frames(1);
}

TEST_F(UiLifetimeTest, APressOverTheUiKeepsItsHoldAndReleaseFromTheGame) {
  button("Ok", canvasObject, {0, 0}, {120, 40});
  const Vec2 centre{640, 360};
  // Each script entry feeds one frame: press, drag off, hold, release. Where the press began
  // decides who owns it, so leaving the button does not hand the held mouse to the game.
  script.push_back([&](Input& in) { in.setMousePosition(centre); in.pressMouse(0); });
  script.push_back([&](Input& in) { in.setMousePosition({900, 100}); });  // dragged off the button
  // An empty entry is a frame without new input; the mouse button stays held.
  script.push_back({});
  script.push_back([](Input& in) { in.releaseMouse(0); });
  frames(4);
  EXPECT_EQ(game->mouseHeldFrames, 0);
  EXPECT_EQ(game->mouseUps, 0);
  // A press over the game is the game's, hold and release too.
  script.push_back([](Input& in) { in.setMousePosition({50, 50}); in.pressMouse(0); });
  script.push_back({});
  script.push_back([](Input& in) { in.releaseMouse(0); });
  frames(3);
  // Held on the press frame and on the idle one. The release frame counts as an up, not as held.
  EXPECT_EQ(game->mouseHeldFrames, 2);
  EXPECT_EQ(game->mouseUps, 1);
}

TEST_F(UiLifetimeTest, TouchesThatBeganOverTheUiStayTheUis) {
  button("Ok", canvasObject, {0, 0}, {120, 40});
  script.push_back([](Input& in) { in.touchDown(7, {640, 360}); });
  script.push_back([](Input& in) { in.touchMove(7, {50, 50}); });
  script.push_back([](Input& in) { in.touchUp(7, {50, 50}); });
  frames(3);
  EXPECT_EQ(game->touchFrames, 0);
  script.push_back([](Input& in) { in.touchDown(8, {50, 50}); });
  // The reverse path: the finger slides onto the button but stays the game's, because it began at
  // (50, 50).
  script.push_back([](Input& in) { in.touchMove(8, {640, 360}); });
  frames(2);
  EXPECT_EQ(game->touchFrames, 2);
  EXPECT_EQ(engine->input().touch(0).fingerId, 8);
}

TEST_F(UiLifetimeTest, SdlFingerEventsArriveAsTouchesInScreenPixels) {
  Input& in = engine->input();
  // SDL reports finger positions as fractions of the window, so the size is needed to turn them
  // into pixels: 0.5 * 1280 = 640 and 0.25 * 720 = 180.
  in.setScreenSize({1280, 720});
  SDL_Event event{};
  event.type = SDL_FINGERDOWN;
  event.tfinger.fingerId = 3;
  event.tfinger.x = 0.5f;
  event.tfinger.y = 0.25f;
  in.handleEvent(event);
  ASSERT_EQ(in.rawTouchCount(), 1);
  EXPECT_EQ(in.rawTouch(0).fingerId, 3);
  EXPECT_EQ(in.rawTouch(0).position, (Vec2{640, 180}));
  EXPECT_EQ(in.rawTouch(0).phase, Touch::Phase::began);
  in.beginFrame();
  event.type = SDL_FINGERMOTION;
  // The event is reused, so the finger id and y carry over; only x changes, to 0.75 * 1280 = 960.
  event.tfinger.x = 0.75f;
  in.handleEvent(event);
  EXPECT_EQ(in.rawTouch(0).phase, Touch::Phase::moved);
  EXPECT_EQ(in.rawTouch(0).position, (Vec2{960, 180}));
  in.beginFrame();
  event.type = SDL_FINGERUP;
  in.handleEvent(event);
  EXPECT_EQ(in.rawTouch(0).phase, Touch::Phase::ended);
  // An ended touch can be read during the frame it ended in, and the next beginFrame drops it.
  in.beginFrame();
  EXPECT_EQ(in.rawTouchCount(), 0);
}

TEST_F(UiLifetimeTest, TypingIntoAFocusedFieldMovesNothingInTheGame) {
  auto* back = imageBox("Name", canvasObject, {0, 150}, {300, 40});
  auto* field = back->gameObject().add<InputField>();
  field->textComponent = box("Text", &back->gameObject(), {0, 0}, {300, 40})->add<Text>();
  // screen() turns a canvas point with y up into a pointer position with y down. The field's
  // centre is at 360 + 150 = 510 on the canvas, which is 210 from the top of the screen.
  click(screen({640, 510}));
  ASSERT_TRUE(field->isFocused());
  // Key state and typed text are separate inputs. The text fills the field, while the held q and d
  // are what the game would otherwise count, d also as the horizontal axis.
  script.push_back([](Input& in) { in.press(Key::q); in.press(Key::d); in.typeText("qd"); });
  script.push_back({});
  // Enter ends the editing, which gives up the focus. Its release gets a frame of its own before
  // the game is checked.
  script.push_back([](Input& in) { in.release(Key::q); in.release(Key::d); in.press(Key::enter); });
  script.push_back([](Input& in) { in.release(Key::enter); });
  frames(4);
  EXPECT_EQ(field->text(), "qd");
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(game->keyDowns, 0);
  EXPECT_EQ(game->heldFrames, 0);
  EXPECT_EQ(game->axis, 0.0f);
  // Focus gone: the keys are the game's again.
  script.push_back([](Input& in) { in.press(Key::q); in.press(Key::d); });
  frames(1);
  EXPECT_EQ(game->keyDowns, 1);
  EXPECT_EQ(game->heldFrames, 1);
  EXPECT_EQ(game->axis, 1.0f);
}

TEST_F(UiLifetimeTest, ACopiedButtonKeepsItsLookTargetsItsOwnGraphicAndStartsWithoutListeners) {
  Button* original = button("Ok", canvasObject, {10, 20}, {120, 40});
  // Points at the original's own image, so a plain copy of the reference would leave the new
  // button tied to the old graphic.
  original->targetGraphic = original->gameObject().get<Image>();
  original->normalColor = Color::red();
  box("Label", &original->gameObject(), {0, 0}, {100, 30})->add<Text>()->setText("OK");
  int clicks = 0;
  original->onClick.addListener([&] { ++clicks; });
  GameObject* holder = box("Holder", canvasObject, {0, -200}, {400, 100});
  GameObject* copy = GameObject::instantiate(original->gameObject(), holder);
  ASSERT_NE(copy, nullptr);
  auto* copied = copy->get<Button>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copy->parent(), holder);
  EXPECT_EQ(copied->targetGraphic.get(), copy->get<Image>());
  EXPECT_EQ(copied->normalColor, Color::red());
  EXPECT_EQ(rectOf(*copy).anchoredPosition, (Vec2{10, 20}));
  ASSERT_EQ(copy->childCount(), 1);
  EXPECT_EQ(copy->child(0)->get<Text>()->text(), "OK");
  EXPECT_EQ(copied->onClick.listenerCount(), 0);
  // The copy lays out under its new parent and takes its own clicks.
  int copyClicks = 0;
  copied->onClick.addListener([&] { ++copyClicks; });
  // The holder's centre is at y 160 on the canvas, so the copy sits at (650, 180). The original is
  // at (650, 380), out of reach of this click.
  click(screen({640 + 10, 360 - 200 + 20}));
  EXPECT_EQ(copyClicks, 1);
  EXPECT_EQ(clicks, 0);
}

}  // namespace
