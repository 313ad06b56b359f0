/*
 * Builds widgets with the builder functions under one headless canvas, works them through scripted
 * mouse clicks, and checks the state and events that come out. Layout and input both follow the
 * canvas at scale 1, so an offset (x, y) from the canvas centre is the pixel (640 + x, 360 - y). A
 * click runs its own press and release frames, so results can be read right after it.
 */
#include "engine/ui/Widgets.h"

#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTestSupport.h"

using namespace engine;
using namespace engine::ui;

class WidgetsTest : public ui_test::UiTest {};

TEST_F(WidgetsTest, AChoiceListBuiltFromTheBuildersWorks) {
  GameObject* window = box("Choices", canvasObject, {0, 0}, {300, 200});
  ScrollView list = createScrollView(window, "List");
  std::vector<int> chosen;
  for (int i = 0; i < 12; ++i) {
    Button* b = createButton(&list.content->gameObject(), "Choice", "Option " + std::to_string(i), {0, 30});
    // The listener outlives this turn of the loop, so i is copied into it; chosen outlives the
    // clicks and is taken by reference.
    b->onClick.addListener([&chosen, i] { chosen.push_back(i); });
  }
  ui->layoutAll();
  EXPECT_FLOAT_EQ(list.content->size().x, 300);
  // Twelve rows of 30 and eleven gaps of 4 make 404, more than the window's 200, so there is a way
  // to scroll.
  EXPECT_FLOAT_EQ(list.content->size().y, 12 * 30 + 11 * 4);
  // The label is the button's first child.
  Text* label = list.content->gameObject().child(3)->child(0)->get<Text>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "Option 3");

  click(screen({640, 360 + 100 - 15}));  // the first row
  // A row and its gap take 34, so the second row's middle lies 34 + 15 below the window's top
  // edge.
  click(screen({640, 360 + 100 - 34 - 15}));  // the second
  EXPECT_EQ(chosen, (std::vector<int>{0, 1}));
  list.scroll->setVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(list.scroll->verticalNormalizedPosition(), 0.0f);
  list.scroll->resetPosition();
  EXPECT_FLOAT_EQ(list.scroll->verticalNormalizedPosition(), 1.0f);
}

TEST_F(WidgetsTest, BlockerTogglesSliderAndFieldFromTheBuilders) {
  GameObject* form = box("Form", canvasObject, {0, 0}, {400, 300});
  Toggle* toggle = createToggle(form, "Sound", "Sound", {160, 24});
  rectOf(toggle->gameObject()).anchoredPosition = {0, 100};
  Slider* slider = createSlider(form, "Volume", {200, 16});
  InputField* field = createInputField(form, "Code", "Gift code", {200, 30});
  rectOf(field->gameObject()).anchoredPosition = {0, -100};
  EXPECT_TRUE(field->placeholder->gameObject().activeSelf());

  click(screen({640 - 80 + 12, 460}));  // the tick box
  EXPECT_TRUE(toggle->isOn());
  EXPECT_TRUE(toggle->graphic->activeSelf());
  // The slider spans pixels 540 to 740; 690 is 150 of its 200 pixels along, so 0.75.
  click(screen({640 + 50, 360}));
  EXPECT_NEAR(slider->value(), 0.75f, 0.01f);

  Image* blocker = createBlocker(canvasObject);
  // Without the blocker this click, 50 pixels along, would set 0.25.
  click(screen({640 + 50 - 100, 360}));
  EXPECT_NEAR(slider->value(), 0.75f, 0.01f);
  GameObject::destroy(&blocker->gameObject());
  frames(1);
  click(screen({640 - 100 + 20, 360}));
  EXPECT_NEAR(slider->value(), 0.1f, 0.01f);
}

TEST_F(WidgetsTest, DropdownOpensAboveEverythingAndPicks) {
  Dropdown* drop = createDropdown(canvasObject, "Language", {"English", "Deutsch", "Français"}, {160, 30});
  std::vector<int> picked;
  drop->onValueChanged.addListener([&](int v) { picked.push_back(v); });
  // A button drawn after the dropdown, right where its list opens.
  int underneath = 0;
  button("Under", canvasObject, {0, -45}, {160, 30})->onClick.addListener([&] { ++underneath; });
  EXPECT_EQ(drop->captionText->text(), "English");

  click({640, 360});
  ASSERT_TRUE(drop->isOpen());
  // Raw pixels, y down: half the dropdown (15), one row (28), half a row (14) give 417, inside the
  // button below, which spans 390 to 420.
  click({640, 360 + 15 + 28 + 14});  // the second row of the list
  EXPECT_FALSE(drop->isOpen());
  EXPECT_EQ(picked, (std::vector<int>{1}));
  EXPECT_EQ(drop->captionText->text(), "Deutsch");
  EXPECT_EQ(underneath, 0);

  click({640, 360});
  ASSERT_TRUE(drop->isOpen());
  click({40, 40});  // outside: closes, picks nothing
  frames(1);
  EXPECT_FALSE(drop->isOpen());
  EXPECT_EQ(picked.size(), 1u);
  drop->setValue(7);  // out of range: the last
  EXPECT_EQ(drop->value(), 2);
}
