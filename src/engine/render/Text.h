#pragma once
// Text through SDL2_ttf in the default Debian font. Rendered lines are cached
// as textures; measuring works without a window.

#include <cstdint>
#include <filesystem>
#include <list>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontLibrary {
 public:
  static FontLibrary& shared();
  ~FontLibrary();

  // The default font file; empty when none was found.
  static std::filesystem::path defaultFontPath();
  // The font at a pixel size (bold, italic or not), or null when no font is usable.
  TTF_Font* font(int size, bool bold = false, bool italic = false);
  // Size of one line of text in pixels.
  Vec2 measure(const std::string& utf8, int size, bool bold = false, bool italic = false);
  int lineHeight(int size, bool bold = false, bool italic = false);
  // Pixels from the top of a line to its baseline.
  int ascent(int size, bool bold = false, bool italic = false);

 private:
  FontLibrary();
  bool ready_ = false;
  std::map<std::tuple<int, bool, bool>, TTF_Font*> fonts_;
};

class TextRenderer {
 public:
  explicit TextRenderer(Renderer& renderer) : renderer_(renderer) {}
  // Draws one line; returns its size.
  Vec2 draw(const std::string& utf8, Vec2 topLeft, int size, Color color, bool bold = false, bool italic = false);
  // The texture of one line, white, for callers that tint and place it themselves.
  TexturePtr line(const std::string& utf8, int size, bool bold = false, bool italic = false);
  // The line rendered in its own colour (alpha left out): drawn untinted,
  // which the software path copies several times faster than a tinted one.
  TexturePtr colouredLine(const std::string& utf8, int size, Color color, bool bold = false, bool italic = false);
  void clearCache() { cache_.clear(); order_.clear(); }

 private:
  // Text, size, bold, italic, colour as 0xRRGGBB.
  using Key = std::tuple<std::string, int, bool, bool, std::uint32_t>;
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  // Least recently used first in `order_`; a line drawn again moves to its end,
  // so the lines of a panel that stays open are not pushed out by passing ones.
  struct Entry {
    TexturePtr texture;
    std::list<Key>::iterator place;
  };
  Renderer& renderer_;
  std::unordered_map<Key, Entry, KeyHash> cache_;
  std::list<Key> order_;
};

}  // namespace engine
