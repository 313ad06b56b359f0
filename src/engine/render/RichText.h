#pragma once
// Rich text: markup with <color=#RRGGBB>, <size=N>, <b>, <i> and inline
// <sprite name="x"> tags, parsed into styled runs, laid out into lines (with
// word wrapping) and drawn through the renderer's text cache.
//
// Nothing here needs a UI canvas: world-space labels use it too. Sizes given
// to the layout are in the caller's units; `scale` turns them into pixels
// (fonts open at round(size * scale)), and the layout reports pixels.
//
// Unknown or malformed tags stay in the text as written; a closing tag without
// its opening one is ignored; an inline sprite whose name the lookup does not
// know takes no room and draws nothing.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

class Renderer;

struct TextStyle {
  int size = 14;
  Color color = Color::white();
  bool bold = false;
  bool italic = false;
};

// A piece of text in one style, or one inline sprite (`sprite` set, `text` empty).
struct RichRun {
  std::string text;
  TextStyle style;
  std::string sprite;

  bool isSprite() const { return !sprite.empty(); }
};

// Parses markup into runs; adjacent text of the same style makes one run.
std::vector<RichRun> parseRichText(std::string_view markup, const TextStyle& base = {});
// The markup without its tags (sprites dropped): what a reader sees.
std::string stripRichText(std::string_view markup);
// "#RRGGBB" or "#RRGGBBAA" (or a few names: red, green, blue, white, black,
// yellow, orange, grey); false when it is neither.
bool parseColorTag(std::string_view value, Color& out);

// The number of characters a reader sees (UTF-8 code points, tags excluded,
// an inline sprite counts as one), and the markup cut after the first `count`
// of them with every tag kept whole: for typewriter printing.
int visibleLength(std::string_view markup);
std::string visiblePrefix(std::string_view markup, int count);

enum class TextAlignment { left, center, right };

using SpriteLookup = std::function<SpritePtr(const std::string& name)>;

struct TextLayoutOptions {
  // Wrap lines longer than this (caller's units); 0 or `wrap` false: no wrapping.
  float maxWidth = 0.0f;
  bool wrap = true;
  TextAlignment alignment = TextAlignment::left;
  // Width to align in (caller's units); 0: the widest line.
  float boxWidth = 0.0f;
  float lineSpacing = 1.0f;  // multiplies each line's height
  float scale = 1.0f;        // caller's units to pixels
  SpriteLookup sprites;
};

// One placed piece, in pixels from the top-left of the laid-out block.
struct TextPiece {
  std::string text;  // empty for a sprite
  TextStyle style;   // size already in pixels
  SpritePtr sprite;
  Rect box;
};

struct TextLine {
  std::vector<TextPiece> pieces;
  float width = 0.0f;
  float height = 0.0f;
  float baseline = 0.0f;  // from the top of the line
};

struct TextLayout {
  std::vector<TextLine> lines;
  Vec2 size;  // pixels

  int lineCount() const { return static_cast<int>(lines.size()); }
};

TextLayout layoutRichText(const std::vector<RichRun>& runs, const TextLayoutOptions& options = {});
// Draws a laid-out block with its top-left at a pixel position; the tint
// multiplies every run's colour (its alpha fades the whole block).
void drawTextLayout(Renderer& renderer, const TextLayout& layout, Vec2 topLeft, Color tint = Color::white());

// Markup, style and layout options together, re-laid-out only when changed.
class RichText {
 public:
  RichText() = default;
  explicit RichText(std::string markup, TextStyle style = {}) : markup_(std::move(markup)), style_(style) {}

  const std::string& markup() const { return markup_; }
  void setMarkup(std::string markup);
  void append(std::string_view markup);
  const TextStyle& style() const { return style_; }
  void setStyle(const TextStyle& style);
  const TextLayoutOptions& options() const { return options_; }
  void setOptions(TextLayoutOptions options);

  const std::vector<RichRun>& runs() const;
  const TextLayout& layout() const;
  // Pixels.
  Vec2 size() const { return layout().size; }
  float width() const { return layout().size.x; }
  float height() const { return layout().size.y; }
  int lineCount() const { return layout().lineCount(); }

  void draw(Renderer& renderer, Vec2 topLeft, Color tint = Color::white()) const;

 private:
  std::string markup_;
  TextStyle style_;
  TextLayoutOptions options_;
  mutable std::vector<RichRun> runs_;
  mutable TextLayout layout_;
  mutable bool runsValid_ = false;
  mutable bool layoutValid_ = false;
};

// The blocks of a list or page drawn in the same order each frame: each keeps
// its layout until its markup, style or width changes, so a frame that
// changes nothing shapes no text.
class RichTextBlocks {
 public:
  // Block `index` with this markup, style and wrapping width (0: none).
  const RichText& block(size_t index, std::string_view markup, const TextStyle& style, float maxWidth);
  size_t size() const { return blocks_.size(); }
  void clear() { blocks_.clear(); }

 private:
  std::vector<RichText> blocks_;
};

}  // namespace engine
