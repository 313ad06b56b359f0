/*
 * Feeds scripted mouse, touch and keyboard input through the UI and checks which widget reacts and
 * whether game code still sees the press. The fixture puts one button at the centre of the screen
 * and, beside the UI, a component that counts the presses reaching the game. Input steps queued in
 * `script` are played one per frame by frames(), while click() does a whole click at a screen
 * point. Positions come from canvas offsets around the centre (640, 360), with y upward, and
 * screen() turns them into screen points.
 */
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiTestSupport.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Stands for game code that reads the mouse.
class GameClicks : public Component {
 public:
  int presses = 0;
  void update() override {
    // Asks during update, as a game would, so a press that the UI has taken must already be hidden
    // by then.
    if (Input::current()->getMouseButtonDown(0)) ++presses;
  }
};

}  // namespace

class PointerTest : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    game = GameObject::create("Game")->add<GameClicks>();
    ok = button("Ok", canvasObject, {0, 0}, {120, 40});
    // This listener stays first in the list. Tests that add their own still see `clicks` grow,
    // until the list is replaced or emptied.
    ok->onClick.addListener([this] { ++clicks; });
  }
  GameClicks* game = nullptr;
  Button* ok = nullptr;
  int clicks = 0;
  const Vec2 centre{640, 360};
};

TEST_F(PointerTest, AClickFiresTheHandlerOnceAndTheGameDoesNotSeeIt) {
  click(centre);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(game->presses, 0);
  click({10, 10});  // empty screen: the game gets it
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(game->presses, 1);
}

TEST_F(PointerTest, ABlockerInFrontTakesThePress) {
  // Fully transparent, but still hit. It is made after the button under the same parent and so
  // lies in front of it.
  auto* blocker = imageBox("DontTouchPanel", canvasObject, {0, 0}, {0, 0}, Color::clear());
  rectOf(blocker->gameObject()).stretchToParent();
  click(centre);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(game->presses, 0);
  blocker->gameObject().setActive(false);
  click(centre);
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, ACanvasSortedAboveWinsEvenWhenMadeFirst) {
  GameObject* overlay = GameObject::create("Overlay");
  auto* top = overlay->add<Canvas>();
  top->sortingOrder = 5;
  Button* cover = button("Cover", overlay, {0, 0}, {50, 50});
  int covered = 0;
  cover->onClick.addListener([&] { ++covered; });
  click(centre);
  EXPECT_EQ(covered, 1);
  EXPECT_EQ(clicks, 0);
  // The overlay was made after the main canvas, so this half shows that the sorting order decides
  // and not the order of creation.
  top->sortingOrder = -5;
  click(centre);
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, InteractableOffStopsClicks) {
  struct Case {
    const char* name;
    std::function<void()> disable;
  };
  const Case cases[] = {
      {"button", [this] { ok->interactable = false; }},
      {"group", [this] { canvasObject->add<CanvasGroup>()->interactable = false; }},
  };
  // The first click proves that the widget is off, and the second that switching it on again is
  // enough. The group added by the second case stays on the canvas, so that case has to remain
  // last.
  for (const Case& c : cases) {
    clicks = 0;
    c.disable();
    click(centre);
    EXPECT_EQ(clicks, 0) << c.name;
    // A disabled button does nothing but still takes the press, unlike a group with blocksRaycasts
    // off, which lets it through to the game.
    EXPECT_EQ(game->presses, 0) << c.name << ": still blocks the game";
    ok->interactable = true;
    if (auto* g = canvasObject->get<CanvasGroup>()) g->interactable = true;
    click(centre);
    EXPECT_EQ(clicks, 1) << c.name;
  }
}

TEST_F(PointerTest, GroupThatDoesNotBlockLetsThePressThrough) {
  canvasObject->add<CanvasGroup>()->blocksRaycasts = false;
  click(centre);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(game->presses, 1);
}

TEST_F(PointerTest, ListenersAddRemoveAllReplace) {
  int other = 0;
  ok->onClick.addListener([&] { ++other; });
  click(centre);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(other, 1);
  // Replaces the whole list, the fixture's listener included: `clicks` stays at 1 while `other`
  // goes from 1 to 11.
  ok->onClick.setListener([&] { other += 10; });
  click(centre);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(other, 11);
  ok->onClick.removeAllListeners();
  click(centre);
  EXPECT_EQ(other, 11);
}

TEST_F(PointerTest, ReleaseOutsideIsNoClickButStillPointerUp) {
  std::vector<std::string> seen;
  ok->onPointerDownListeners.addListener([&] { seen.push_back("down"); });
  ok->onPointerUpListeners.addListener([&] { seen.push_back("up"); });
  // Press, leave and release fall in separate frames. The release goes to the button that took the
  // press although the pointer is elsewhere by then, but a click also needs the pointer to be over
  // it.
  script.push_back([&](Input& in) { in.setMousePosition(centre); in.pressMouse(0); });
  script.push_back([&](Input& in) { in.setMousePosition({10, 10}); });
  script.push_back([&](Input& in) { in.releaseMouse(0); });
  frames(3);
  EXPECT_EQ(seen, (std::vector<std::string>{"down", "up"}));
  EXPECT_EQ(clicks, 0);
}

TEST_F(PointerTest, ClickSoundPlaysOnlyWhereAdded) {
  int sounds = 0;
  ui->setClickSound([&] { ++sounds; });
  click(centre);
  EXPECT_EQ(sounds, 0);
  ok->addClickSound();
  // Adding the sound twice must not play it twice.
  ok->addClickSound();
  click(centre);
  EXPECT_EQ(sounds, 1);
}

TEST_F(PointerTest, AHandlerDestroyingItsButtonIsSafe) {
  // The button is destroyed while its own listeners are being called. The second click finds
  // nothing there, so the count stays at 1.
  ok->onClick.addListener([this] { GameObject::destroy(&ok->gameObject()); });
  click(centre);
  EXPECT_EQ(clicks, 1);
  click(centre);
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, TouchPressesLikeTheMouse) {
  // One finger, number 0, begins and ends at the same spot in two frames. No mouse button is
  // involved.
  script.push_back([&](Input& in) { in.setTouches({{0, centre, Touch::Phase::began}}); });
  script.push_back([&](Input& in) { in.setTouches({{0, centre, Touch::Phase::ended}}); });
  frames(2);
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, ToggleFlipsAndAGroupKeepsOneOn) {
  GameObject* tabs = box("Tabs", canvasObject, {0, 200}, {300, 40});
  auto* group = tabs->add<ToggleGroup>();
  std::vector<Toggle*> toggles;
  // The tabs stand at x = 540, 640 and 740 and at y = 360 + 200 = 560. Each gets a mark that is
  // shown only while its toggle is on.
  for (int i = 0; i < 3; ++i) {
    auto* image = imageBox("Tab", tabs, {-100.0f + i * 100.0f, 0}, {90, 40});
    auto* t = image->gameObject().add<Toggle>();
    t->graphic = &imageBox("Mark", &image->gameObject(), {0, 0}, {10, 10})->gameObject();
    t->setGroup(group);
    toggles.push_back(t);
  }
  toggles[0]->setIsOn(true);
  std::vector<std::pair<int, bool>> changes;
  // Listeners are added after the first toggle is switched on, so only what the clicks cause is
  // recorded. `i` is captured by value because the loop variable is gone by then.
  for (int i = 0; i < 3; ++i) toggles[static_cast<size_t>(i)]->onValueChanged.addListener([&, i](bool on) { changes.push_back({i, on}); });
  click(screen({640 + 100, 560}));
  EXPECT_TRUE(toggles[2]->isOn());
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_FALSE(toggles[0]->graphic->activeSelf());
  EXPECT_EQ(group->activeToggle(), toggles[2]);
  click(screen({640 + 100, 560}));  // the only one on stays on
  EXPECT_TRUE(toggles[2]->isOn());
  // The toggle that goes off reports before the one that comes on. The second click changes
  // nothing and so reports nothing.
  EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{0, false}, {2, true}}));
}

TEST_F(PointerTest, SliderFollowsPressAndDrag) {
  auto* track = imageBox("Slider", canvasObject, {0, -200}, {200, 20});
  auto* slider = track->gameObject().add<Slider>();
  GameObject* fill = box("Fill", &track->gameObject(), {0, 0}, {0, 0});
  slider->fillRect = &rectOf(*fill);
  std::vector<float> values;
  slider->onValueChanged.addListener([&](float v) { values.push_back(v); });
  // The track is 200 wide around x = 640, so its left end is at 540, and y is 360 - 200 = 160.
  const Vec2 left = screen({540, 160});
  script.push_back([&](Input& in) { in.setMousePosition({left.x + 50, left.y}); in.pressMouse(0); });
  script.push_back([&](Input& in) { in.setMousePosition({left.x + 150, left.y}); });
  // 50 / 200 and 150 / 200 give 0.25 and 0.75. This step would give 2 and is held at 1.
  script.push_back([&](Input& in) { in.setMousePosition({left.x + 400, left.y}); in.releaseMouse(0); });
  frames(3);
  ASSERT_GE(values.size(), 2u);
  EXPECT_NEAR(values[0], 0.25f, 1e-4);
  EXPECT_NEAR(values[1], 0.75f, 1e-4);
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);  // clamped past the end
  // The fill has no size of its own; its right anchor carries the value as a fraction of the
  // track.
  EXPECT_FLOAT_EQ(rectOf(*fill).anchorMax.x, 1.0f);
  slider->setValueWithoutNotify(0.5f);
  EXPECT_FLOAT_EQ(rectOf(*fill).anchorMax.x, 0.5f);
  // Three input steps gave three changes. The silent setter moved the fill without adding a
  // fourth.
  EXPECT_EQ(values.size(), 3u);
}

TEST_F(PointerTest, PointerEventsReportDragForAStick) {
  auto* pad = imageBox("Stick", canvasObject, {-400, -200}, {150, 150});
  auto* events = pad->gameObject().add<PointerEvents>();
  std::vector<std::string> seen;
  Vec2 lastDelta;
  events->pointerDown.addListener([&](const PointerEvent&) { seen.push_back("down"); });
  events->drag.addListener([&](const PointerEvent& e) { seen.push_back("drag"); lastDelta = e.delta; });
  events->pointerUp.addListener([&](const PointerEvent&) { seen.push_back("up"); });
  // The pad's centre: 640 - 400 and 360 - 200.
  const Vec2 at = screen({240, 160});
  script.push_back([&](Input& in) { in.setMousePosition(at); in.pressMouse(0); });
  script.push_back([&](Input& in) { in.setMousePosition({at.x + 20, at.y}); });
  script.push_back([&](Input& in) { in.releaseMouse(0); });
  frames(3);
  // Only the frame in which the pointer moved reports a drag; the press and the release happen
  // without movement.
  EXPECT_EQ(seen, (std::vector<std::string>{"down", "drag", "up"}));
  EXPECT_EQ(lastDelta, (Vec2{20, 0}));
}

TEST_F(PointerTest, InputFieldKeepsTwelveOfTwentyTypedCharacters) {
  auto* back = imageBox("Name", canvasObject, {0, 150}, {300, 40});
  auto* field = back->gameObject().add<InputField>();
  field->characterLimit = 12;
  auto* shown = box("Text", &back->gameObject(), {0, 0}, {300, 40})->add<Text>();
  auto* hint = box("Placeholder", &back->gameObject(), {0, 0}, {300, 40})->add<Text>();
  hint->setText("Enter a name");
  field->textComponent = shown;
  field->placeholder = hint;
  std::vector<std::string> changes;
  field->onValueChanged.addListener([&](const std::string& t) { changes.push_back(t); });

  script.push_back({});
  script.push_back([](Input& in) { in.typeText("not focused"); });
  frames(2);
  // Typing reaches a field only while it has the focus.
  EXPECT_EQ(field->text(), "");

  click(screen({640, 510}));
  ASSERT_TRUE(field->isFocused());
  script.push_back([](Input& in) { in.typeText("abcdefghij"); });
  script.push_back([](Input& in) { in.typeText("klmnopqrst"); });
  frames(2);
  // The first ten characters fit, and of the next ten only two are left room for. The surplus is
  // dropped without refusing the whole input.
  EXPECT_EQ(field->text(), "abcdefghijkl");
  EXPECT_EQ(shown->text(), "abcdefghijkl");
  EXPECT_FALSE(hint->gameObject().activeSelf());
  script.push_back([](Input& in) { in.press(Key::backspace); });
  // Backspace took one character in the frame before. Enter then ends the editing and adds nothing
  // to the text.
  script.push_back([](Input& in) { in.release(Key::backspace); in.press(Key::enter); });
  frames(2);
  EXPECT_EQ(field->text(), "abcdefghijk");
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(changes.back(), "abcdefghijk");

  field->setText("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");
  // The limit also holds for text set from code, and it counts characters, not bytes.
  EXPECT_EQ(field->text().size(), 24u);  // 12 two-byte characters, none cut in half
}

TEST_F(PointerTest, AnOverlayCanvasLiftsAButtonAboveABlockerOnlyWithARaycaster) {
  ui->setSortingLayerOrder("ImportantNote", 10);
  // Made after the button and stretched over the whole canvas, the dimmer takes the click at
  // first.
  auto* dim = imageBox("Dim", canvasObject, {0, 0}, {0, 0}, {0, 0, 0, 0.5f});
  rectOf(dim->gameObject()).stretchToParent();
  click(centre);
  EXPECT_EQ(clicks, 0);

  auto* lifted = ok->gameObject().add<Canvas>();
  // Being drawn in front and being hit in front are separate: the nested canvas changes the
  // drawing order, and the raycaster added below is what lets the button take presses at that
  // level.
  lifted->overrideSorting = true;
  lifted->sortingLayerName = "ImportantNote";
  lifted->sortingOrder = 4;
  click(centre);
  EXPECT_EQ(clicks, 0) << "drawn above, but without a raycaster the blocker still takes it";
  auto* caster = ok->gameObject().add<GraphicRaycaster>();
  click(centre);
  EXPECT_EQ(clicks, 1);

  caster->destroySelf();
  lifted->destroySelf();
  // A frame passes so that both removals have taken effect. The button is then under the dimmer
  // again and the count stays at 1.
  frames(1);
  click(centre);
  EXPECT_EQ(clicks, 1);
}
