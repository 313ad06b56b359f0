/*
 * Draws two small interfaces into a 480 x 320 software window, reads the pixels back and compares
 * chosen ones with colours worked out by hand. The first test builds its panel from bare
 * components with the local helpers, the second uses the library's builders. Both go the same way:
 * engine, UI system, object tree, one draw, read back, PNG, pixel checks, present. No engine frame
 * is run, so the draw call has to settle the layout itself. The canvas reference equals the window
 * size, which makes one unit one pixel.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"
#include "support/Screenshots.h"
#include "support/TestSupport.h"

using namespace engine;
using namespace engine::ui;

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 320;

// A gold coin, drawn here.
SpritePtr coin(Renderer& renderer) {
  const int size = 16;
  std::vector<std::uint32_t> pixels(size * size, 0);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // 7.5 is the middle of the indices 0 to 15, so the disc is symmetric. Within 5 of it lie 80
      // bright gold pixels, then a darker rim up to 7.5; the corners keep their zero and stay
      // transparent.
      const float dx = x - 7.5f, dy = y - 7.5f;
      const float d = std::sqrt(dx * dx + dy * dy);
      if (d < 7.5f) pixels[static_cast<size_t>(y * size + x)] = d < 5.0f ? packRgba(255, 215, 0, 255) : packRgba(200, 150, 0, 255);
    }
  auto sprite = std::make_shared<Sprite>();
  sprite->name = "gold";
  sprite->texture = renderer.createTexture(size, size, std::move(pixels));
  sprite->rect = {0, 0, size, size};
  return sprite;
}

// A 12 x 12 frame: a light 3-pixel border round a darker middle, for slicing.
SpritePtr frame(Renderer& renderer) {
  const int size = 12;
  std::vector<std::uint32_t> pixels(size * size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const bool edge = x < 3 || y < 3 || x >= size - 3 || y >= size - 3;
      pixels[static_cast<size_t>(y * size + x)] = edge ? packRgba(150, 220, 170, 255) : packRgba(70, 130, 90, 255);
    }
  auto sprite = std::make_shared<Sprite>();
  sprite->name = "frame";
  sprite->texture = renderer.createTexture(size, size, std::move(pixels));
  sprite->rect = {0, 0, size, size};
  // Must match the 3 pixels drawn as the edge above. Slicing keeps borders of this width unscaled
  // and stretches the 6 x 6 middle.
  sprite->borderLeft = sprite->borderRight = sprite->borderTop = sprite->borderBottom = 3;
  return sprite;
}

GameObject* rect(const std::string& name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 offsetMin, Vec2 offsetMax) {
  GameObject* object = GameObject::create(name, parent);
  RectTransform& r = rectOf(*object);
  // Offsets are distances from the anchors, so the anchors are set first. When both anchors are
  // one point, the offsets give two opposite corners; with {0, 0} and {1, 1} they act as margins
  // inside the parent.
  r.setAnchors(anchorMin, anchorMax);
  r.setOffsetMin(offsetMin);
  r.setOffsetMax(offsetMax);
  return object;
}

Text* label(GameObject* parent, const std::string& markup, int size, TextAnchor alignment) {
  GameObject* object = rect("Text", parent, {0, 0}, {1, 1}, {8, 0}, {-8, 0});
  auto* text = object->add<Text>();
  text->setText(markup);
  text->fontSize = size;
  text->alignment = alignment;
  return text;
}

Color colorAt(const std::vector<std::uint32_t>& pixels, int x, int y) {
  return testing_support::colorAt(pixels, kWidth, x, y);
}

// Allows a difference of 7 steps in 255 for each channel (7 / 255 is 0.027, 8 / 255 is 0.031),
// which leaves room for rounding in blending. Alpha is not compared.
bool near(Color a, Color b) {
  return std::abs(a.r - b.r) < 0.03f && std::abs(a.g - b.g) < 0.03f && std::abs(a.b - b.b) < 0.03f;
}

}  // namespace

TEST(UiRenderTest, ASmallPanelRendersToPng) {
  testing_support::TempFolder folder;
  EngineOptions options = testing_support::softwareWindowOptions(folder.path(), kWidth, kHeight);
  Engine engine(options);
  ASSERT_FALSE(engine.headless());
  UiSystem ui(engine);
  const SpritePtr gold = coin(engine.renderer());
  // Resolves the sprite tag in the title's markup by name; other names give null. The lambda holds
  // its own shared pointer, so the coin lives at least as long as the lookup.
  ui.setSpriteLookup([gold](const std::string& name) { return name == "gold" ? gold : nullptr; });

  GameObject* root = GameObject::create("Canvas");
  auto* canvas = root->add<Canvas>();
  canvas->referenceResolution = {kWidth, kHeight};

  const Color panelColor = Color::fromBytes(40, 44, 60);
  const Color buttonColor = Color::fromBytes(70, 130, 90);
  const Color viewColor = Color::fromBytes(24, 26, 36);
  GameObject* panel = rect("Panel", root, {0.1f, 0.1f}, {0.9f, 0.9f}, {0, 0}, {0, 0});
  panel->add<Image>()->color = panelColor;

  // The top 36 units of the panel, rows 32 to 67 on the screen. The pixel count at the end of the
  // test scans inside this strip.
  GameObject* title = rect("Title", panel, {0, 1}, {1, 1}, {0, -36}, {0, 0});
  title->add<Image>()->color = Color::fromBytes(60, 66, 92);
  label(title, "Spirit <color=#FFD700>Market</color> <sprite name=\"gold\"> <size=12>120</size>", 18, TextAnchor::middleLeft);

  GameObject* name = rect("Name", title, {1, 0}, {1, 1}, {-150, 6}, {-8, -6});
  name->add<Image>()->color = Color::fromBytes(20, 22, 30);
  auto* field = name->add<InputField>();
  field->textComponent = label(name, "", 14, TextAnchor::middleLeft);
  field->setText("Lin Yun");
  // Set on the text directly, since the field is never given the focus here.
  field->textComponent->showCaret = true;

  // Both anchors are the panel's bottom-right corner, (432, 288) on the screen. The button
  // therefore covers x 322 to 420 and y 244 to 276.
  GameObject* buy = rect("Buy", panel, {1, 0}, {1, 0}, {-110, 12}, {-12, 44});
  auto* buyImage = buy->add<Image>();
  buyImage->sprite = frame(engine.renderer());
  buyImage->type = Image::Type::sliced;
  buy->add<Button>();
  label(buy, "<b>Buy</b>", 16, TextAnchor::middleCenter);

  GameObject* bar = rect("Progress", panel, {0, 0}, {0, 0}, {12, 20}, {200, 36});
  bar->add<Image>()->color = Color::fromBytes(15, 15, 20);
  auto* fill = rect("Fill", bar, {0, 0}, {1, 1}, {0, 0}, {0, 0})->add<Image>();
  fill->color = Color::fromBytes(200, 60, 60);
  fill->type = Image::Type::filled;
  // The bar runs from x 60 to 248. 0.6 of its 188 is 112.8, so the fill ends near x 173, and the
  // samples at x 60 and x 240 fall on either side of that.
  fill->fillAmount = 0.6f;

  // Covers y 78 to 232 on the screen, 154 high. Six rows of 24, five gaps of 4 and 8 of padding
  // need 172, so the last row hangs over the bottom edge. The sample at y 236 would hit that row
  // if the mask did not clip it.
  GameObject* view = rect("Scroll View", panel, {0, 0}, {1, 1}, {12, 56}, {-12, -46});
  view->add<Image>()->color = viewColor;
  view->add<Mask>();
  auto* scroll = view->add<ScrollRect>();
  scroll->horizontal = false;
  GameObject* content = rect("Content", view, {0, 1}, {1, 1}, {0, 0}, {0, 0});
  rectOf(*content).pivot = {0.5f, 1};
  auto* list = content->add<VerticalLayoutGroup>();
  list->spacing = 4;
  list->padding = {4, 4, 4, 4};
  // The list gives the rows their width, as each row's own sizeDelta has a width of 0.
  list->childControlWidth = list->childForceExpandWidth = true;
  content->add<ContentSizeFitter>()->verticalFit = ContentSizeFitter::Fit::preferredSize;
  scroll->content = &rectOf(*content);
  const char* items[] = {"Jade pill", "Iron sword", "Cloud robe", "Fire talisman", "Moon pearl", "Old map"};
  for (int i = 0; i < 6; ++i) {
    GameObject* row = GameObject::create("Row", content);
    rectOf(*row).sizeDelta = {0, 24};
    row->add<Image>()->color = i % 2 ? Color::fromBytes(50, 54, 74) : Color::fromBytes(58, 62, 84);
    label(row, std::string(items[i]) + "  <color=#9AE6B4>x" + std::to_string(i + 1) + "</color>", 14, TextAnchor::middleLeft);
  }

  Renderer& renderer = engine.renderer();
  renderer.beginFrame(Color::fromBytes(10, 10, 14));
  ui.draw(renderer);
  // Read before present, because SDL does not promise what the back buffer holds afterwards.
  const auto pixels = renderer.readPixels();
  // The samples below index this buffer by kWidth, so a wrong size has to end the test here.
  ASSERT_EQ(pixels.size(), static_cast<size_t>(kWidth * kHeight));

  const std::filesystem::path png = std::filesystem::temp_directory_path() / "cultivation-ui-panel.png";
  ASSERT_TRUE(testing_support::savePng(pixels, kWidth, kHeight, png)) << IMG_GetError();
  EXPECT_TRUE(std::filesystem::exists(png));

  // The panel is 384 x 256 from (48, 32).
  EXPECT_TRUE(near(colorAt(pixels, 410, 288 - 16), buttonColor)) << "button body";
  EXPECT_TRUE(near(colorAt(pixels, 322 + 1, 288 - 16), Color::fromBytes(150, 220, 170))) << "button border, not stretched";
  // Scaling the whole 12-pixel image to the button's width of 98 would make the border about 24
  // wide and cover this point too.
  EXPECT_TRUE(near(colorAt(pixels, 322 + 4, 288 - 16), buttonColor)) << "button middle next to the border";
  EXPECT_TRUE(near(colorAt(pixels, 60, 287 - 28), Color::fromBytes(200, 60, 60))) << "bar fill";
  EXPECT_TRUE(near(colorAt(pixels, 240, 287 - 28), Color::fromBytes(15, 15, 20))) << "bar past the fill";
  EXPECT_TRUE(near(colorAt(pixels, 20, 20), Color::fromBytes(10, 10, 14))) << "outside the panel";
  // Rows past the view's bottom are clipped: just below the view is panel colour.
  EXPECT_TRUE(near(colorAt(pixels, 300, 288 - 52), panelColor)) << "clipped list";
  // The title text left bright pixels, the coin gold ones.
  int bright = 0, goldPixels = 0;
  for (int y = 36; y < 68; ++y)
    for (int x = 48; x < 432; ++x) {
      const Color c = colorAt(pixels, x, y);
      if (c.r > 0.8f && c.g > 0.8f && c.b > 0.8f) ++bright;
      // The word Market is written in the same gold, so its solid pixels count along with the
      // coin's.
      if (near(c, Color::fromBytes(255, 215, 0))) ++goldPixels;
    }
  EXPECT_GT(bright, 30);
  EXPECT_GT(goldPixels, 30);
  renderer.present();
}

TEST(UiRenderTest, ADialogFromTheBuildersRendersToPng) {
  testing_support::TempFolder folder;
  Engine engine(testing_support::softwareWindowOptions(folder.path(), kWidth, kHeight));
  ASSERT_FALSE(engine.headless());
  UiSystem ui(engine);
  Canvas* canvas = createCanvas("Canvas", {kWidth, kHeight});
  GameObject* root = &canvas->gameObject();
  // Created before the window, so it is drawn beneath it. Black at half alpha turns the backdrop's
  // (90, 120, 90) into (45, 60, 45).
  createPanel(root, "Dim", {0, 0, 0, 0.5f});
  GameObject* window = GameObject::create("Window", root);
  rectOf(*window).sizeDelta = {300, 240};
  window->add<Image>()->color = Color::fromBytes(44, 48, 66);
  Text* question = createText(window, "Question", "Will you <color=#FFD700>duel</color> <b>Elder Mo</b>?", 16,
                              TextAnchor::upperCenter);
  rectOf(question->gameObject()).setOffsetMax({0, -10});
  GameObject* listArea = GameObject::create("ListArea", window);
  RectTransform& area = rectOf(*listArea);
  area.stretchToParent();
  area.setOffsetMin({16, 16});
  // The window covers y 40 to 280 on the screen, so the list area starts at y 84. The sample at y
  // 89 lands in the first button, just inside its top.
  area.setOffsetMax({-16, -44});
  ScrollView list = createScrollView(listArea, "List");
  // A width of 0 leaves the width to the list; only the height of 34 is set here.
  for (const char* choice : {"Accept", "Refuse", "Ask about the sect", "Leave"})
    createButton(&list.content->gameObject(), "Choice", choice, {0, 34});
  Toggle* remember = createToggle(root, "Remember", "Remember", {120, 20});
  // Puts the centre at y 160 + 140 = 300 on the screen. With a height of 20 the toggle starts at
  // 290, clear of the window's bottom at 280.
  rectOf(remember->gameObject()).anchoredPosition = {0, -140};
  remember->setIsOn(true);

  Renderer& renderer = engine.renderer();
  renderer.beginFrame(Color::fromBytes(90, 120, 90));
  ui.draw(renderer);
  const auto pixels = renderer.readPixels();
  ASSERT_EQ(pixels.size(), static_cast<size_t>(kWidth * kHeight));
  const std::filesystem::path png = std::filesystem::temp_directory_path() / "cultivation-ui-dialog.png";
  EXPECT_TRUE(testing_support::savePng(pixels, kWidth, kHeight, png)) << IMG_GetError();
  // The dim halves the backdrop outside the window.
  EXPECT_TRUE(near(colorAt(pixels, 10, 10), Color::fromBytes(45, 60, 45)));
  // The first choice button sits at the top of the list.
  EXPECT_TRUE(near(colorAt(pixels, 240, 160 - 120 + 44 + 5), Color::fromBytes(70, 110, 160)));
  renderer.present();
}
