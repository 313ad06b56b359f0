/*
 * Draws a small UI canvas into a renderer that records calls instead of painting, then compares
 * the recorded source cuts, destination rectangles, mirroring and tints with worked-out values.
 * Each pass follows the same path: beginFrame() empties the record, ui->draw() fills it, and the
 * test reads it. The fixture supplies one centred image that the tests reshape; the last test
 * measures text directly and draws nothing.
 */
#include "engine/ui/Graphic.h"

#include "engine/render/Text.h"
#include "engine/ui/UiTestSupport.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Keeps what it was asked to draw.
class RecordingRenderer final : public Renderer {
 public:
  // One record serves both lists. A plain fill has no texture part, so its source stays empty and
  // flipX false.
  struct Draw {
    RectInt source;
    Rect destination;
    bool flipX = false;
    Color tint;
  };
  bool isHeadless() const override { return true; }
  int width() const override { return 1280; }
  int height() const override { return 720; }
  // Emptying both lists here is what limits the counts to one pass, so call it before every
  // ui->draw().
  void beginFrame(Color) override { draws.clear(); fills.clear(); }
  void present() override {}
  void fillRect(const Rect& rect, Color color) override { fills.push_back({{}, rect, false, color}); }
  void drawRectOutline(const Rect&, Color) override {}
  void drawLine(Vec2, Vec2, Color) override {}
  TexturePtr createTexture(int w, int h, std::vector<std::uint32_t> rgba) override {
    return std::make_shared<Texture>(w, h, std::move(rgba));
  }
  void drawTexture(const Texture&, const Rect& destination, const DrawOptions& options) override {
    // A draw without a source rectangle is recorded with an empty one.
    draws.push_back({options.source ? *options.source : RectInt{}, destination, options.flipX, options.tint});
  }
  void setClip(const Rect*) override {}
  std::vector<std::uint32_t> readPixels() override { return {}; }

  std::vector<Draw> draws;
  std::vector<Draw> fills;
};

}  // namespace

class GraphicTest : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    auto s = std::make_shared<Sprite>();
    // 800 is 40 * 20, one value for each pixel of the texture.
    s->texture = recorder.createTexture(40, 20, std::vector<std::uint32_t>(800, 0xFFFFFFFFu));
    s->rect = {0, 0, 40, 20};
    // The 5-pixel borders matter to the sliced test, which cuts the sprite along them.
    s->borderLeft = s->borderRight = s->borderTop = s->borderBottom = 5;
    sprite = s;
    image = imageBox("Bar", canvasObject, {0, 0}, {200, 100});
    image->sprite = sprite;
  }
  // Runs one pass that must give exactly one textured draw. The returned reference points into the
  // recorder's list, so read it before the next beginFrame(), which clears that list.
  const RecordingRenderer::Draw& drawOnce() {
    recorder.beginFrame(Color::black());
    ui->draw(recorder);
    EXPECT_EQ(recorder.draws.size(), 1u);
    return recorder.draws.front();
  }
  RecordingRenderer recorder;
  SpritePtr sprite;
  Image* image = nullptr;
};

TEST_F(GraphicTest, FilledImagesCutSourceAndDestinationAlike) {
  image->type = Image::Type::filled;
  image->fillAmount = 0.25f;
  struct Case {
    Image::FillMethod method;
    Image::FillOrigin origin;
    RectInt source;
    Rect destination;  // screen: the image spans 540..740 x 310..410
  };
  // A quarter of the 40 x 20 sprite is 10 columns or 5 rows, and a quarter of the 200 x 100 image
  // is 50 or 25 units. From the far end the cut starts at 40 - 10 = 30 in the source and 740 - 50
  // = 690 on screen. Vertical "start" is the bottom: with y running down, that is row 15 and 310 +
  // 75 = 385.
  const Case cases[] = {
      {Image::FillMethod::horizontal, Image::FillOrigin::start, {0, 0, 10, 20}, {540, 310, 50, 100}},
      {Image::FillMethod::horizontal, Image::FillOrigin::end, {30, 0, 10, 20}, {690, 310, 50, 100}},
      {Image::FillMethod::vertical, Image::FillOrigin::start, {0, 15, 40, 5}, {540, 385, 200, 25}},
      {Image::FillMethod::vertical, Image::FillOrigin::end, {0, 0, 40, 5}, {540, 310, 200, 25}},
  };
  for (const Case& c : cases) {
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    const auto& d = drawOnce();
    EXPECT_EQ(d.source, c.source);
    EXPECT_EQ(d.destination, c.destination);
  }
  image->fillAmount = 0.0f;
  // drawOnce() would fail here, since an empty bar must issue no draw at all, not one of zero
  // width.
  recorder.beginFrame(Color::black());
  ui->draw(recorder);
  EXPECT_TRUE(recorder.draws.empty());
}

TEST_F(GraphicTest, BarByXScaleAndMirroring) {
  image->gameObject().transform().setLocalScale({0.5f, 1, 1});
  // With the pivot on the left edge, that edge sits at the screen centre, 640, and the halved
  // width of 100 grows to the right from there.
  rectOf(image->gameObject()).pivot = {0, 0.5f};
  EXPECT_EQ(drawOnce().destination, (Rect{640, 310, 100, 100}));  // the pivot (left edge) stays at the centre
  // A negative scale must not give a negative width. The rectangle stays the same as for a scale
  // of 1, and the mirroring is carried by flipX alone.
  image->gameObject().transform().setLocalScale({-1, 1, 1});
  rectOf(image->gameObject()).pivot = {0.5f, 0.5f};
  const auto& mirrored = drawOnce();
  EXPECT_EQ(mirrored.destination, (Rect{540, 310, 200, 100}));
  EXPECT_TRUE(mirrored.flipX);
}

TEST_F(GraphicTest, SlicedKeepsTheBorders) {
  image->type = Image::Type::sliced;
  recorder.beginFrame(Color::black());
  ui->draw(recorder);
  // The three pieces checked are the top left corner, the centre and the bottom right corner. The
  // centre takes what the borders leave: 200 - 10 by 100 - 10 on screen, and 40 - 10 by 20 - 10 in
  // the sprite. Corners keep their 5 x 5 size, so the last one starts at 740 - 5 and 410 - 5.
  ASSERT_EQ(recorder.draws.size(), 9u);
  EXPECT_EQ(recorder.draws[0].destination, (Rect{540, 310, 5, 5}));
  EXPECT_EQ(recorder.draws[0].source, (RectInt{0, 0, 5, 5}));
  EXPECT_EQ(recorder.draws[4].destination, (Rect{545, 315, 190, 90}));
  EXPECT_EQ(recorder.draws[4].source, (RectInt{5, 5, 30, 10}));
  EXPECT_EQ(recorder.draws[8].destination, (Rect{735, 405, 5, 5}));
}

TEST_F(GraphicTest, GroupAlphaAndDisabledButtonTint) {
  canvasObject->add<CanvasGroup>()->alpha = 0.5f;
  image->color = {1, 1, 1, 0.8f};
  // The group's alpha multiplies the image's own: 0.5 * 0.8 = 0.4.
  EXPECT_NEAR(drawOnce().tint.a, 0.4f, 1e-5);
  auto* button = image->gameObject().add<Button>();
  button->interactable = false;
  // The disabled colour multiplies in on top of that. The image's red is 1, so the drawn red is
  // the button's disabled red itself. Both checks must stay ahead of the next beginFrame(), which
  // ends the life of this reference.
  const auto& d = drawOnce();
  EXPECT_EQ(d.tint.r, button->disabledColor.r);
  EXPECT_NEAR(d.tint.a, 0.4f * button->disabledColor.a, 1e-5);
  image->sprite = nullptr;  // a plain colour
  recorder.beginFrame(Color::black());
  ui->draw(recorder);
  EXPECT_EQ(recorder.fills.size(), 1u);
}

TEST_F(GraphicTest, TextMeasuresWrapsAndCountsLines) {
  GameObject* box1 = box("Label", canvasObject, {0, 0}, {120, 40});
  auto* text = box1->add<Text>();
  text->fontSize = 14;
  text->setText("one two three four five six");
  const int wrapped = text->lineCount();
  EXPECT_GE(wrapped, 2);
  // The height follows the number of wrapped lines, within half a unit for rounding.
  EXPECT_NEAR(text->preferredHeight(), wrapped * FontLibrary::shared().lineHeight(14), 0.5f);
  // The preferred width is that of the unwrapped text, which is why it may exceed the 120-unit
  // box.
  EXPECT_GT(text->preferredWidth(), 120);
  text->wrap = false;
  EXPECT_EQ(text->lineCount(), 1);
  const float before = text->preferredWidth();
  // The tag changes how the text is measured, but text() still returns the string as it was given,
  // markup included.
  text->appendText(" <size=20>seven</size>");
  EXPECT_GT(text->preferredWidth(), before);
  EXPECT_EQ(text->text(), "one two three four five six <size=20>seven</size>");
}
