/*
 * Checks rich text from markup to drawn pieces. parseRichText turns markup into styled runs,
 * layoutRichText places those runs as pieces on lines, and drawTextLayout sends the pieces to a
 * renderer; RichText holds the markup, options and layout together for the later tests. Expected
 * widths come from the shared font library and not from fixed numbers, so the tests hold for
 * whichever font it measures with. The last part covers the typewriter helpers, which count and
 * cut by visible characters.
 */
#include "engine/render/RichText.h"

#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/render/Text.h"

using namespace engine;

namespace {

// The rect covers the whole texture, so w and h also set the proportions that the layout has to
// keep for an icon.
SpritePtr makeSprite(NullRenderer& renderer, int w, int h) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = "gold";
  sprite->texture = renderer.createTexture(w, h, std::vector<std::uint32_t>(static_cast<size_t>(w * h), 0xFFD700FFu));
  sprite->rect = {0, 0, w, h};
  return sprite;
}

float plainWidth(const std::string& text, int size = 14) { return FontLibrary::shared().measure(text, size).x; }

}  // namespace

TEST(RichText, ColourAndSizeTagsMakeThreeRuns) {
  // The base style given here is what a closing tag falls back to, which is why "c" is white again
  // and "b" keeps size 14.
  const auto runs = parseRichText("a<color=#FF0000>b</color><size=20>c</size>", {14, Color::white()});
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].text, "a");
  EXPECT_EQ(runs[0].style.color, Color::white());
  EXPECT_EQ(runs[0].style.size, 14);
  EXPECT_EQ(runs[1].text, "b");
  EXPECT_EQ(runs[1].style.color, Color::fromBytes(255, 0, 0));
  EXPECT_EQ(runs[1].style.size, 14);
  EXPECT_EQ(runs[2].text, "c");
  EXPECT_EQ(runs[2].style.color, Color::white());
  EXPECT_EQ(runs[2].style.size, 20);
}

TEST(RichText, TagsNestAndUnknownOnesStayAsText) {
  struct Case {
    const char* markup;
    const char* visible;
    size_t runs;
  };
  // A closing tag with nothing open is dropped, while an unknown tag or one with a bad value, such
  // as a colour of five digits, stays as visible text. Runs are counted by text and not by tags:
  // the nested bold and italic tags have no text between them and give one run.
  const Case cases[] = {
      {"<b>x</b>y", "xy", 2},
      {"<unknown>x", "<unknown>x", 1},
      {"</color>x", "x", 1},
      {"a<b", "a<b", 1},
      {"<size=abc>x", "<size=abc>x", 1},
      {"<color=#12345>x", "<color=#12345>x", 1},
      {"<color=#00FF00>a<color=#0000FF>b</color>c</color>", "abc", 3},
      {"<b><i>z</i></b>", "z", 1},
      {"1 < 2 > 0", "1 < 2 > 0", 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(stripRichText(c.markup), c.visible) << c.markup;
    EXPECT_EQ(parseRichText(c.markup).size(), c.runs) << c.markup;
  }
  const auto nested = parseRichText("<color=#00FF00>a<color=#0000FF>b</color>c</color>");
  // Run 2 is "c": closing the inner blue must bring back the outer green, not the base colour.
  EXPECT_EQ(nested[2].style.color, Color::fromBytes(0, 255, 0));
  const auto styled = parseRichText("<b><i>z</i></b>");
  EXPECT_TRUE(styled[0].style.bold);
  EXPECT_TRUE(styled[0].style.italic);
}

TEST(RichText, SpriteTagForms) {
  for (const char* markup : {"<sprite name=\"gold\">", "<sprite name=gold>", "<sprite=\"gold\">"}) {
    const auto runs = parseRichText(markup);
    ASSERT_EQ(runs.size(), 1u) << markup;
    EXPECT_EQ(runs[0].sprite, "gold") << markup;
  }
}

TEST(RichText, UnknownSpriteTakesNoRoomAndDrawsNothing) {
  NullRenderer renderer(200, 100);
  TextLayoutOptions options;
  options.sprites = [](const std::string&) { return SpritePtr(); };
  const TextLayout layout = layoutRichText(parseRichText("a<sprite name=\"nope\">b"), options);
  ASSERT_EQ(layout.lineCount(), 1);
  // The width is compared with "ab" measured in one go; the pixel of slack allows for "a" and "b"
  // being measured apart.
  EXPECT_NEAR(layout.size.x, plainWidth("ab"), 1.0f);
  for (const TextPiece& piece : layout.lines[0].pieces) EXPECT_FALSE(piece.sprite);
  drawTextLayout(renderer, layout, {0, 0});  // no lookup at all is fine too
  layoutRichText(parseRichText("<sprite name=\"nope\">"));
}

TEST(RichText, KnownSpriteIsSizedByItsRun) {
  NullRenderer renderer(200, 100);
  const SpritePtr gold = makeSprite(renderer, 32, 16);
  TextLayoutOptions options;
  // The 32x16 icon is twice as wide as high, so in a run of size 20 it should be 20 high and 40
  // wide.
  options.sprites = [&](const std::string& name) { return name == "gold" ? gold : nullptr; };
  const TextLayout layout = layoutRichText(parseRichText("x<size=20><sprite name=\"gold\"></size>y"), options);
  ASSERT_EQ(layout.lineCount(), 1);
  ASSERT_EQ(layout.lines[0].pieces.size(), 3u);
  const TextPiece& icon = layout.lines[0].pieces[1];
  ASSERT_EQ(icon.sprite, gold);
  EXPECT_FLOAT_EQ(icon.box.w, 40.0f);
  EXPECT_FLOAT_EQ(icon.box.h, 20.0f);
  EXPECT_NEAR(icon.box.x, plainWidth("x"), 0.5f);
  renderer.beginFrame(Color::black());
  drawTextLayout(renderer, layout, {0, 0});
  // One call each for "x", the icon and "y".
  EXPECT_EQ(renderer.drawCalls(), 3);
}

TEST(RichText, WidthGrowsWithTheText) {
  float last = 0.0f;
  for (const char* markup : {"a", "ab", "a<b>b</b>c", "a<b>b</b>c<size=30>d</size>"}) {
    const RichText text(markup);
    EXPECT_GT(text.width(), last) << markup;
    last = text.width();
  }
  RichText big("abc", {28});
  EXPECT_GT(big.height(), RichText("abc", {14}).height());
}

TEST(RichText, WrapsAtSpacesWithinTheWidth) {
  // Two pixels of slack let "one two" fit while "one two three" does not, which fixes where the
  // first break falls.
  const float limit = plainWidth("one two") + 2.0f;
  RichText text("one two three four");
  TextLayoutOptions options;
  options.maxWidth = limit;
  text.setOptions(options);
  EXPECT_GE(text.lineCount(), 2);
  for (const TextLine& line : text.layout().lines) EXPECT_LE(line.width, limit);
  EXPECT_NEAR(text.height(), text.lineCount() * FontLibrary::shared().lineHeight(14), 0.5f);
  // The space at the break belongs to neither line, and the two words stay joined in a single
  // piece.
  EXPECT_EQ(text.layout().lines[0].pieces[0].text, "one two");

  // maxWidth is still set, so this shows that wrap = false overrides it.
  options.wrap = false;
  text.setOptions(options);
  EXPECT_EQ(text.lineCount(), 1);
  EXPECT_GT(text.width(), limit);
}

TEST(RichText, LongWordIsCutByCharacters) {
  RichText text("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa");
  TextLayoutOptions options;
  options.maxWidth = 40.0f;
  text.setOptions(options);
  EXPECT_GE(text.lineCount(), 4);
  std::string joined;
  // Joining the pieces again proves that cutting inside a word neither loses nor repeats a
  // character.
  for (const TextLine& line : text.layout().lines) {
    EXPECT_LE(line.width, 40.0f);
    for (const TextPiece& piece : line.pieces) joined += piece.text;
  }
  EXPECT_EQ(joined, "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa");
}

TEST(RichText, LineBreaksCount) {
  struct Case {
    const char* markup;
    int lines;
  };
  // Once there is something visible, lines are newlines plus one, so a trailing newline opens an
  // empty last line. Empty markup and tags around nothing give no line at all.
  for (const Case c : {Case{"", 0}, Case{"a", 1}, Case{"a\nb", 2}, Case{"a\n", 2}, Case{"\n\n", 3},
                       Case{"<color=#FF0000></color>", 0}}) {
    EXPECT_EQ(RichText(c.markup).lineCount(), c.lines) << c.markup;
  }
}

TEST(RichText, ScaleAndAlignment) {
  RichText text("hello");
  const float unscaled = text.width();
  TextLayoutOptions options;
  options.scale = 2.0f;
  text.setOptions(options);
  // The tolerance is 15% of the unscaled width, so a text 40 wide may come out between 74 and 86.
  EXPECT_NEAR(text.width(), unscaled * 2.0f, unscaled * 0.15f);

  options.scale = 1.0f;
  options.boxWidth = 200.0f;
  options.alignment = TextAlignment::right;
  text.setOptions(options);
  EXPECT_NEAR(text.layout().lines[0].pieces[0].box.x + text.layout().lines[0].width, 200.0f, 0.5f);
  options.alignment = TextAlignment::center;
  text.setOptions(options);
  // For a text 40 wide in the box of 200, the left edge should be at (200 - 40) / 2 = 80.
  EXPECT_NEAR(text.layout().lines[0].pieces[0].box.x, (200.0f - unscaled) * 0.5f, 0.5f);
}

TEST(RichText, TypewriterPrefixKeepsTagsWhole) {
  const std::string markup = "ab<color=#FF0000>cd</color><sprite name=\"gold\">e";
  // Two letters, two red letters, one sprite counted as a single character, and "e" make 6.
  EXPECT_EQ(visibleLength(markup), 6);
  EXPECT_EQ(visiblePrefix(markup, 0), "");
  EXPECT_EQ(visiblePrefix(markup, 2), "ab");
  EXPECT_EQ(visiblePrefix(markup, 3), "ab<color=#FF0000>c");
  // A closing tag directly after the last visible character comes along, but an opening tag does
  // not, as the prefix of 2 shows. At 3 the colour is simply left open.
  EXPECT_EQ(visiblePrefix(markup, 4), "ab<color=#FF0000>cd</color>");
  EXPECT_EQ(visiblePrefix(markup, 5), "ab<color=#FF0000>cd</color><sprite name=\"gold\">");
  EXPECT_EQ(visiblePrefix(markup, 99), markup);
  // The accented letter takes two UTF-8 bytes but counts once, so a prefix of 2 is three bytes
  // long and does not split it.
  EXPECT_EQ(visibleLength("h\xC3\xA9llo"), 5);
  EXPECT_EQ(visiblePrefix("h\xC3\xA9llo", 2), "h\xC3\xA9");
}

// The width is read both before and after, so an append that kept the old layout would fail here.
TEST(RichText, AppendReLaysOut) {
  RichText text("a");
  const float before = text.width();
  text.append("<b>bcd</b>");
  EXPECT_GT(text.width(), before);
  EXPECT_EQ(text.runs().size(), 2u);
}
