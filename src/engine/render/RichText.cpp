/*
 * Turns tagged text into styled runs, runs into measured lines, and lines into draw calls.
 * parseRichText walks the markup with readTag; layoutRichText cuts the runs into atoms, lets
 * LineBuilder spread them over lines and has placeLine set the boxes, which it then shifts down
 * and sideways within the block. Sizes stay in the caller's units until makeAtoms scales them, and
 * everything after that is in pixels. RichText caches the runs and the layout behind two flags:
 * its setters only mark them stale, and the next read does the work. The stripping, counting and
 * cutting helpers go through the same tag reader, so they agree on what is a tag.
 */
#include "engine/render/RichText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/render/Text.h"

namespace engine {
namespace {

enum class TagKind { none, bold, boldEnd, italic, italicEnd, color, colorEnd, size, sizeEnd, sprite };

// Result of readTag. Only the field belonging to `kind` is meaningful, and `length` may be set
// even when kind is none, so callers must test the kind before skipping by it.
struct Tag {
  TagKind kind = TagKind::none;
  Color color;
  int size = 0;
  std::string sprite;
  size_t length = 0;  // bytes of the whole tag, '<' to '>'
};

std::string_view trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Spaces go only from outside the quotes: ` "a b " ` gives `a b ` with its inner trailing space.
// An unmatched quote stays part of the value.
std::string_view unquote(std::string_view s) {
  s = trim(s);
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) return s.substr(1, s.size() - 2);
  return s;
}

// substr clamps the count, so an `s` shorter than the prefix simply compares unequal.
bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

bool parseSize(std::string_view value, int& out) {
  value = unquote(value);
  float number = 0.0f;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  // The whole value must be a number, so "12px" fails. Writing the test as !(number > 0) also
  // turns away NaN, which from_chars accepts, and the upper bound catches infinity before lround
  // sees it.
  if (error != std::errc() || end != value.data() + value.size() || !(number > 0.0f) || number > 1000.0f) return false;
  out = static_cast<int>(std::lround(number));
  // Rounding can still reach zero: 0.4 becomes 0 and is refused, while 12.5 becomes 13.
  return out > 0;
}

// The sprite name of `sprite name="x"`, `sprite name=x` or `sprite="x"`.
bool parseSpriteTag(std::string_view body, std::string& out) {
  // The body must already be known to start with "sprite", as readTag checks; substr(6) throws on
  // anything shorter.
  std::string_view rest = trim(body.substr(6));
  if (startsWith(rest, "=")) {
    rest.remove_prefix(1);
  } else if (startsWith(rest, "name")) {
    rest = trim(rest.substr(4));
    if (!startsWith(rest, "=")) return false;
    rest.remove_prefix(1);
  } else {
    return false;
  }
  const std::string_view name = unquote(rest);
  // An empty name has to fail here, because RichRun::isSprite tells a sprite run from a text run
  // by its name being non-empty.
  if (name.empty()) return false;
  out.assign(name);
  return true;
}

// Reads the tag starting at markup[pos] == '<'; kind none when it is not one we know.
Tag readTag(std::string_view markup, size_t pos) {
  Tag tag;
  const size_t close = markup.find('>', pos + 1);
  if (close == std::string_view::npos) return tag;
  const std::string_view body = markup.substr(pos + 1, close - pos - 1);
  // A second '<' before the '>' means this one opens nothing. In "<<b>" the first '<' becomes text
  // and the next call reads "<b>".
  if (body.find('<') != std::string_view::npos) return tag;
  tag.length = close - pos + 1;
  // Names are matched exactly, so "<B>" and "<b >" are not tags. A value that fails to parse
  // leaves kind at none, and the whole tag is then shown as text.
  if (body == "b") tag.kind = TagKind::bold;
  else if (body == "/b") tag.kind = TagKind::boldEnd;
  else if (body == "i") tag.kind = TagKind::italic;
  else if (body == "/i") tag.kind = TagKind::italicEnd;
  else if (body == "/color") tag.kind = TagKind::colorEnd;
  else if (body == "/size") tag.kind = TagKind::sizeEnd;
  else if (startsWith(body, "color=") && parseColorTag(unquote(body.substr(6)), tag.color)) tag.kind = TagKind::color;
  else if (startsWith(body, "size=") && parseSize(body.substr(5), tag.size)) tag.kind = TagKind::size;
  else if (startsWith(body, "sprite") && parseSpriteTag(body, tag.sprite)) tag.kind = TagKind::sprite;
  return tag;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Byte count of a character judged by its lead byte alone, e.g. 0xC3 gives 2 and 0xE2 gives 3. The
// following bytes are not checked, so at the end of a cut-off string the result can reach past the
// end and callers must clamp or stop.
size_t utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;  // a stray continuation byte: step over it alone
}

bool sameStyle(const TextStyle& a, const TextStyle& b) {
  return a.size == b.size && a.color == b.color && a.bold == b.bold && a.italic == b.italic;
}

// Per channel, so a factor of 1 keeps a channel and an alpha of 0.5 halves the other's alpha.
Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// --- layout ---------------------------------------------------------------

enum class AtomKind { word, space, newline, sprite };

// The smallest unit of wrapping: a stretch of non-spaces, a stretch of spaces, a line break or a
// sprite, each in a single style.
struct Atom {
  AtomKind kind;
  std::string text;
  TextStyle style;  // pixel size
  SpritePtr sprite;
  float width = 0.0f;
  bool joinsNext = false;  // a word that continues into the next atom without a break
};

float measureWidth(const std::string& text, const TextStyle& style) {
  return FontLibrary::shared().measure(text, style.size, style.bold, style.italic).x;
}

std::vector<Atom> makeAtoms(const std::vector<RichRun>& runs, const TextLayoutOptions& options) {
  std::vector<Atom> atoms;
  for (const RichRun& run : runs) {
    TextStyle style = run.style;
    // Scaled once, here; the floor of 1 keeps a small scale from asking for a font of size 0.
    style.size = std::max(1, static_cast<int>(std::lround(run.style.size * options.scale)));
    if (run.isSprite()) {
      SpritePtr sprite = options.sprites ? options.sprites(run.sprite) : nullptr;
      // Dropped before it becomes an atom, so it leaves no gap, and words on either side of it
      // join up. The height test also guards the division below.
      if (!sprite || !sprite->texture || sprite->rect.h <= 0) continue;
      Atom atom{AtomKind::sprite, {}, style, sprite, 0.0f, false};
      // The sprite is as tall as the font size and keeps its proportions: a 32x16 picture at size
      // 20 is 40 wide.
      atom.width = static_cast<float>(style.size) * static_cast<float>(sprite->rect.w) / static_cast<float>(sprite->rect.h);
      atoms.push_back(std::move(atom));
      continue;
    }
    size_t i = 0;
    const std::string& text = run.text;
    while (i < text.size()) {
      if (text[i] == '\n') {
        atoms.push_back({AtomKind::newline, {}, style, nullptr, 0.0f, false});
        ++i;
        continue;
      }
      // Only ' ' separates words; a tab counts as part of a word and offers no place to wrap.
      const bool space = text[i] == ' ';
      size_t j = i;
      while (j < text.size() && text[j] != '\n' && (text[j] == ' ') == space) ++j;
      Atom atom{space ? AtomKind::space : AtomKind::word, text.substr(i, j - i), style, nullptr, 0.0f, false};
      atom.width = measureWidth(atom.text, style);
      atoms.push_back(std::move(atom));
      i = j;
    }
  }
  // A word running straight into the next run's word is one word for wrapping.
  for (size_t k = 0; k + 1 < atoms.size(); ++k)
    atoms[k].joinsNext = atoms[k].kind == AtomKind::word && atoms[k + 1].kind == AtomKind::word;
  return atoms;
}

// Greedy line filling. `cursor_` is the summed width of the atoms in `line_`, and a `limit_` of 0
// turns wrapping off. `lines_` and `emptyStyles_` grow together in endLine, so one index serves
// both.
class LineBuilder {
 public:
  explicit LineBuilder(const TextLayoutOptions& options)
      : limit_(options.wrap && options.maxWidth > 0.0f ? options.maxWidth * options.scale : 0.0f) {}

  void build(std::vector<Atom>& atoms) {
    size_t k = 0;
    while (k < atoms.size()) {
      Atom& atom = atoms[k];
      if (atom.kind == AtomKind::newline) {
        // Set before the line ends, so that a blank line takes its height from the style of its
        // own newline.
        lastStyle_ = atom.style;
        endLine(true);
        ++k;
        continue;
      }
      if (atom.kind == AtomKind::space) {
        // Spaces right after an automatic wrap are swallowed so the new line starts flush; those
        // at the start of the text or after a '\n' are kept as indentation.
        if (!(wrappedHere_ && line_.empty())) place(atom);
        ++k;
        continue;
      }
      // A word (maybe spread over several runs) or a sprite.
      size_t end = k;
      // Adds up all parts of a word split by tags, so it moves as a whole. With limit 100 and
      // cursor 70, "<b>wor</b>ld" at 20 + 15 would reach 105 and goes to the next line entire. The
      // last atom never has joinsNext set, which ends the loop.
      float width = atoms[k].width;
      while (atoms[end].joinsNext) width += atoms[++end].width;
      // A line holding nothing but spaces is not ended here, as that would leave a blank line
      // above the word; placeBreaking cuts the word if it does not fit.
      if (limit_ > 0.0f && cursor_ + width > limit_ && hasContent()) endLine(false);
      for (size_t n = k; n <= end; ++n) placeBreaking(atoms[n]);
      k = end + 1;
    }
    // Text ending in '\n' gets a final empty line: "a\n" lays out as two lines.
    if (!line_.empty() || lines_.empty() || endedWithBreak_) endLine(true);
  }

  std::vector<std::vector<Atom>>& lines() { return lines_; }
  std::vector<TextStyle>& emptyStyles() { return emptyStyles_; }

 private:
  bool hasContent() const {
    return std::any_of(line_.begin(), line_.end(), [](const Atom& a) { return a.kind != AtomKind::space; });
  }

  void place(const Atom& atom) {
    line_.push_back(atom);
    cursor_ += atom.width;
    lastStyle_ = atom.style;
    endedWithBreak_ = false;
  }

  // Places a word, cutting it by characters when it is wider than a whole line.
  void placeBreaking(Atom atom) {
    // Sprites are never cut, so one wider than the limit sticks out of its line.
    if (limit_ <= 0.0f || atom.kind != AtomKind::word || cursor_ + atom.width <= limit_) {
      place(atom);
      return;
    }
    while (!atom.text.empty() && cursor_ + atom.width > limit_) {
      size_t cut = 0;
      // Finds the longest prefix that fits, stepping by whole UTF-8 characters and measuring the
      // prefix as a whole, since kerning can make it differ from the sum of its characters.
      for (size_t i = 0; i < atom.text.size();) {
        const size_t next = i + utf8Length(static_cast<unsigned char>(atom.text[i]));
        if (cursor_ + measureWidth(atom.text.substr(0, next), atom.style) > limit_) break;
        cut = next;
        i = next;
      }
      // Not even one character fits. If the line has content, the word is tried again on a fresh
      // one; otherwise a character is forced in, without which a limit narrower than a glyph would
      // loop forever.
      if (cut == 0) {
        if (hasContent()) {
          endLine(false);
          continue;
        }
        cut = utf8Length(static_cast<unsigned char>(atom.text[0]));  // at least one character per line
      }
      Atom head = atom;
      head.text = atom.text.substr(0, cut);
      head.width = measureWidth(head.text, head.style);
      place(head);
      atom.text.erase(0, cut);
      atom.width = measureWidth(atom.text, atom.style);
      if (!atom.text.empty()) endLine(false);
    }
    if (!atom.text.empty()) place(atom);
  }

  void endLine(bool explicitBreak) {
    // Trailing spaces go only at automatic wraps. Before a '\n' or at the end of the text they
    // stay, and count towards the line's width when it is aligned.
    if (!explicitBreak)
      while (!line_.empty() && line_.back().kind == AtomKind::space) line_.pop_back();
    lines_.push_back(std::move(line_));
    emptyStyles_.push_back(lastStyle_);
    line_.clear();
    cursor_ = 0.0f;
    wrappedHere_ = !explicitBreak;
    endedWithBreak_ = explicitBreak;
  }

  float limit_;
  float cursor_ = 0.0f;
  bool wrappedHere_ = false;
  bool endedWithBreak_ = false;
  TextStyle lastStyle_;
  std::vector<Atom> line_;
  std::vector<std::vector<Atom>> lines_;
  std::vector<TextStyle> emptyStyles_;
};

// Merges neighbours of one style into single pieces and places them on the line.
TextLine placeLine(const std::vector<Atom>& atoms, const TextStyle& emptyStyle) {
  TextLine line;
  FontLibrary& fonts = FontLibrary::shared();
  for (const Atom& atom : atoms) {
    if (atom.kind == AtomKind::sprite) {
      TextPiece piece;
      piece.style = atom.style;
      piece.sprite = atom.sprite;
      piece.box = {0, 0, atom.width, static_cast<float>(atom.style.size)};
      line.pieces.push_back(std::move(piece));
      continue;
    }
    // Words and spaces of one style become one string again, so a line in a single style is drawn
    // with one call. A sprite in between keeps its neighbours apart.
    if (!line.pieces.empty() && !line.pieces.back().sprite && sameStyle(line.pieces.back().style, atom.style)) {
      line.pieces.back().text += atom.text;
      continue;
    }
    TextPiece piece;
    piece.text = atom.text;
    piece.style = atom.style;
    line.pieces.push_back(std::move(piece));
  }
  float above = 0.0f, below = 0.0f;
  auto metrics = [&](const TextStyle& s) {
    const float ascent = static_cast<float>(fonts.ascent(s.size, s.bold, s.italic));
    const float height = static_cast<float>(fonts.lineHeight(s.size, s.bold, s.italic));
    return std::pair{ascent, height};
  };
  if (line.pieces.empty()) {
    const auto [ascent, height] = metrics(emptyStyle);
    line.baseline = ascent;
    line.height = height;
    return line;
  }
  float x = 0.0f;
  // First pass: sets x positions and finds the greatest ascent and descent. The y positions need
  // the final ascent, so they wait for the second pass.
  for (TextPiece& piece : line.pieces) {
    const auto [ascent, height] = metrics(piece.style);
    if (!piece.sprite) piece.box.w = fonts.measure(piece.text, piece.style.size, piece.style.bold, piece.style.italic).x;
    piece.box.x = x;
    x += piece.box.w;
    above = std::max(above, ascent);
    below = std::max(below, height - ascent);
  }
  line.width = x;
  line.baseline = above;
  line.height = above + below;
  // Puts all text on one baseline: beside a piece of ascent 16, one of ascent 8 gets y = 16 - 8 =
  // 8. A sprite is centred in the line height of the font at its own size instead.
  for (TextPiece& piece : line.pieces) {
    const auto [ascent, height] = metrics(piece.style);
    if (piece.sprite) {
      // Centred on the x-height band of its own size.
      piece.box.y = above - ascent + (height - piece.box.h) * 0.5f;
    } else {
      piece.box.y = above - ascent;
      piece.box.h = height;
    }
  }
  return line;
}

}  // namespace

bool parseColorTag(std::string_view value, Color& out) {
  static const std::pair<std::string_view, Color> kNames[] = {
      {"red", Color::red()},       {"green", Color::green()},   {"blue", Color::blue()},
      {"white", Color::white()},   {"black", Color::black()},   {"yellow", Color::yellow()},
      {"orange", {1.0f, 0.5f, 0.0f, 1.0f}}, {"grey", {0.5f, 0.5f, 0.5f, 1.0f}},
  };
  // Names are case-sensitive. `out` is written only on success, here and for the hex form.
  for (const auto& [name, color] : kNames)
    if (value == name) {
      out = color;
      return true;
    }
  if (value.empty() || value.front() != '#' || (value.size() != 7 && value.size() != 9)) return false;
  std::uint8_t bytes[4] = {0, 0, 0, 255};
  // Reads digit pairs after the '#': "#FF8000" gives 255, 128, 0, and the alpha keeps its preset
  // 255 unless a fourth pair follows.
  for (size_t i = 0; i + 1 < value.size(); i += 2) {
    const int high = hexDigit(value[i + 1]);
    const int low = hexDigit(value[i + 2]);
    if (high < 0 || low < 0) return false;
    bytes[i / 2] = static_cast<std::uint8_t>(high * 16 + low);
  }
  out = Color::fromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
  return true;
}

// Colours and sizes are stacks while bold and italic are counters, each independent, so tags may
// overlap: in "<b><i>x</b>y</i>" the y is italic only. Tags left open simply run to the end.
std::vector<RichRun> parseRichText(std::string_view markup, const TextStyle& base) {
  std::vector<RichRun> runs;
  std::vector<Color> colors;
  std::vector<int> sizes;
  int bold = 0, italic = 0;
  auto current = [&] {
    TextStyle style = base;
    if (!colors.empty()) style.color = colors.back();
    if (!sizes.empty()) style.size = sizes.back();
    style.bold = base.bold || bold > 0;
    style.italic = base.italic || italic > 0;
    return style;
  };
  auto addText = [&](std::string_view text) {
    const TextStyle style = current();
    if (!runs.empty() && !runs.back().isSprite() && sameStyle(runs.back().style, style)) {
      runs.back().text += text;
      return;
    }
    runs.push_back({std::string(text), style, {}});
  };
  size_t pos = 0;
  while (pos < markup.size()) {
    const size_t open = markup.find('<', pos);
    if (open == std::string_view::npos) {
      addText(markup.substr(pos));
      break;
    }
    if (open > pos) addText(markup.substr(pos, open - pos));
    const Tag tag = readTag(markup, open);
    switch (tag.kind) {
      // Emits the '<' alone and resumes just after it; addText merges the rest back in, so "a<x>b"
      // still ends up as one run. This `continue` belongs to the while loop and skips the advance
      // by tag length.
      case TagKind::none: addText("<"); pos = open + 1; continue;
      case TagKind::bold: ++bold; break;
      // Clamped so that a stray closing tag cannot cancel a later opening one.
      case TagKind::boldEnd: bold = std::max(0, bold - 1); break;
      case TagKind::italic: ++italic; break;
      case TagKind::italicEnd: italic = std::max(0, italic - 1); break;
      case TagKind::color: colors.push_back(tag.color); break;
      case TagKind::colorEnd: if (!colors.empty()) colors.pop_back(); break;
      case TagKind::size: sizes.push_back(tag.size); break;
      case TagKind::sizeEnd: if (!sizes.empty()) sizes.pop_back(); break;
      case TagKind::sprite: runs.push_back({{}, current(), tag.sprite}); break;
    }
    pos = open + tag.length;
  }
  return runs;
}

std::string stripRichText(std::string_view markup) {
  std::string out;
  for (const RichRun& run : parseRichText(markup)) out += run.text;
  return out;
}

int visibleLength(std::string_view markup) {
  int count = 0;
  for (const RichRun& run : parseRichText(markup)) {
    if (run.isSprite()) {
      ++count;
      continue;
    }
    // Newlines and the characters of unknown tags count too, which keeps the total in step with
    // visiblePrefix.
    for (size_t i = 0; i < run.text.size(); i += utf8Length(static_cast<unsigned char>(run.text[i]))) ++count;
  }
  return count;
}

// For "<b>ab</b>c", count 1 gives "<b>a" and count 2 gives "<b>ab</b>". The bold left open in the
// first is fine for parseRichText.
std::string visiblePrefix(std::string_view markup, int count) {
  size_t pos = 0;
  int shown = 0;
  while (pos < markup.size()) {
    if (markup[pos] == '<') {
      const Tag tag = readTag(markup, pos);
      if (tag.kind != TagKind::none) {
        // Closing tags follow the last character shown; anything else waits.
        const bool closing = tag.kind == TagKind::boldEnd || tag.kind == TagKind::italicEnd ||
                             tag.kind == TagKind::colorEnd || tag.kind == TagKind::sizeEnd;
        if (!closing && shown >= count) break;
        if (tag.kind == TagKind::sprite) ++shown;
        pos += tag.length;
        continue;
      }
    }
    // Also reached by a '<' that opens no known tag, which counts as an ordinary character.
    if (shown >= count) break;
    pos += utf8Length(static_cast<unsigned char>(markup[pos]));
    ++shown;
  }
  return std::string(markup.substr(0, std::min(pos, markup.size())));
}

TextLayout layoutRichText(const std::vector<RichRun>& runs, const TextLayoutOptions& options) {
  std::vector<Atom> atoms = makeAtoms(runs, options);
  TextLayout layout;
  if (atoms.empty()) return layout;
  LineBuilder builder(options);
  builder.build(atoms);
  float y = 0.0f;
  for (size_t n = 0; n < builder.lines().size(); ++n) {
    TextLine line = placeLine(builder.lines()[n], builder.emptyStyles()[n]);
    for (TextPiece& piece : line.pieces) piece.box.y += y;
    y += line.height * options.lineSpacing;
    layout.size.x = std::max(layout.size.x, line.width);
    layout.lines.push_back(std::move(line));
  }
  // The last line takes no extra spacing. Three lines of height 20 at spacing 1.5 add up to 90,
  // and 20 * (1 - 1.5) brings that to 80, i.e. 30 + 30 + 20.
  if (!layout.lines.empty()) y += layout.lines.back().height * (1.0f - options.lineSpacing);
  layout.size.y = y;
  // Aligning has to follow the loop, since without a box width it needs the widest line. A line of
  // 60 centred in 100 moves by 20; one wider than the box gets a negative shift and spills out to
  // the left.
  const float alignWidth = options.boxWidth > 0.0f ? options.boxWidth * options.scale : layout.size.x;
  const float factor = options.alignment == TextAlignment::center ? 0.5f : options.alignment == TextAlignment::right ? 1.0f : 0.0f;
  if (factor > 0.0f)
    for (TextLine& line : layout.lines)
      for (TextPiece& piece : line.pieces) piece.box.x += (alignWidth - line.width) * factor;
  return layout;
}

void drawTextLayout(Renderer& renderer, const TextLayout& layout, Vec2 topLeft, Color tint) {
  if (tint.a <= 0.0f) return;
  for (const TextLine& line : layout.lines) {
    for (const TextPiece& piece : line.pieces) {
      // Rounded to whole pixels only here, so the layout keeps its fractions and can be drawn
      // anywhere.
      const Vec2 at{std::round(topLeft.x + piece.box.x), std::round(topLeft.y + piece.box.y)};
      if (piece.sprite) {
        DrawOptions options;
        options.source = &piece.sprite->rect;
        // A sprite takes the tint alone; the colour of its run does not affect it.
        options.tint = tint;
        renderer.drawTexture(*piece.sprite->texture, {at.x, at.y, piece.box.w, piece.box.h}, options);
        continue;
      }
      const TextStyle& s = piece.style;
      renderer.text().draw(piece.text, at, s.size, multiply(s.color, tint), s.bold, s.italic);
    }
  }
}

void RichText::setMarkup(std::string markup) {
  if (markup == markup_) return;
  markup_ = std::move(markup);
  runsValid_ = layoutValid_ = false;
}

// The whole markup is parsed again, so a tag may arrive in parts: appending "<b" and then ">x"
// gives a bold x.
void RichText::append(std::string_view markup) {
  if (markup.empty()) return;
  markup_ += markup;
  runsValid_ = layoutValid_ = false;
}

void RichText::setStyle(const TextStyle& style) {
  if (sameStyle(style, style_)) return;
  style_ = style;
  runsValid_ = layoutValid_ = false;
}

// Marks the layout stale on every call, even with equal options, as the sprite lookup is a
// std::function and cannot be compared. The runs stay valid because parsing does not use the
// options.
void RichText::setOptions(TextLayoutOptions options) {
  options_ = std::move(options);
  layoutValid_ = false;
}

const std::vector<RichRun>& RichText::runs() const {
  if (!runsValid_) {
    runs_ = parseRichText(markup_, style_);
    runsValid_ = true;
  }
  return runs_;
}

// Although const, this fills the mutable caches, so threads sharing one object need a lock. The
// returned reference shows new content after a change and the next read.
const TextLayout& RichText::layout() const {
  if (!layoutValid_) {
    layout_ = layoutRichText(runs(), options_);
    layoutValid_ = true;
  }
  return layout_;
}

void RichText::draw(Renderer& renderer, Vec2 topLeft, Color tint) const { drawTextLayout(renderer, layout(), topLeft, tint); }

const RichText& RichTextBlocks::block(size_t index, std::string_view markup, const TextStyle& style, float maxWidth) {
  // Growing the vector can move its blocks, so a reference from an earlier call must not be kept
  // across a call with a higher index.
  if (index >= blocks_.size()) blocks_.resize(index + 1);
  RichText& text = blocks_[index];
  if (text.markup() != markup) text.setMarkup(std::string(markup));
  text.setStyle(style);
  // Compared first because setOptions would otherwise discard the layout each frame. A new width
  // starts from default options, so only the width differs from them.
  if (text.options().maxWidth != maxWidth) {
    TextLayoutOptions options;
    options.maxWidth = maxWidth;
    text.setOptions(std::move(options));
  }
  return text;
}

}  // namespace engine
