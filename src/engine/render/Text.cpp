/*
 * Opens fonts on demand, measures text with them and draws lines of text as textures.
 * TextRenderer::draw() asks colouredLine() for a texture, which comes from the cache or is
 * rendered with a font from FontLibrary, and then draws it at its own pixel size. The cache pairs
 * a hash map with a list ordered from least to most recently used, and the two must change
 * together. Without a font nothing is drawn, but the measuring calls still return estimates, so
 * layout has sizes to work with.
 */
#include "engine/render/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {
// Counted in lines, not bytes: adding one more to a full cache drops the line used longest ago.
constexpr size_t kCacheLimit = 512;

const char* const kFontCandidates[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
};
const char* const kBoldCandidates[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
};
const char* const kItalicCandidates[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf",
    "/usr/share/fonts/TTF/DejaVuSans-Oblique.ttf",
};
const char* const kBoldItalicCandidates[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf",
    "/usr/share/fonts/TTF/DejaVuSans-BoldOblique.ttf",
};


// The earliest path in the list that exists wins; an empty path means none does.
std::filesystem::path firstExisting(const char* const* begin, const char* const* end) {
  for (auto it = begin; it != end; ++it)
    if (std::filesystem::exists(*it)) return *it;
  return {};
}
}  // namespace

FontLibrary& FontLibrary::shared() {
  static FontLibrary instance;
  return instance;
}

FontLibrary::FontLibrary() {
  // The library may already be started elsewhere, in which case TTF_Init is not called again.
  ready_ = TTF_WasInit() || TTF_Init() == 0;
  if (!ready_) Log::error(std::string("Text is unavailable: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
  for (auto& [key, font] : fonts_)
    if (font) TTF_CloseFont(font);
  fonts_.clear();
}

std::filesystem::path FontLibrary::defaultFontPath() {
  return firstExisting(std::begin(kFontCandidates), std::end(kFontCandidates));
}

namespace {
std::filesystem::path styledFontPath(bool bold, bool italic) {
  if (bold && italic) return firstExisting(std::begin(kBoldItalicCandidates), std::end(kBoldItalicCandidates));
  if (bold) return firstExisting(std::begin(kBoldCandidates), std::end(kBoldCandidates));
  if (italic) return firstExisting(std::begin(kItalicCandidates), std::end(kItalicCandidates));
  return FontLibrary::defaultFontPath();
}
}  // namespace

// The library keeps ownership of the font it returns and closes it in its destructor, so callers
// must not close it.
TTF_Font* FontLibrary::font(int size, bool bold, bool italic) {
  if (!ready_) return nullptr;
  // Sizes of 0 and below share the entry for size 1.
  size = std::max(size, 1);
  const auto key = std::make_tuple(size, bold, italic);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  std::filesystem::path path = styledFontPath(bold, italic);
  // A missing style falls back step by step: bold italic tries bold, then the regular face; bold
  // or italic alone goes straight to regular.
  if (path.empty() && bold && italic) path = styledFontPath(true, false);
  if (path.empty()) path = defaultFontPath();
  TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), size);
  // Logged only when the very first request fails. The null stored next makes the map non-empty,
  // which keeps later failures quiet and stops the same size and style from being tried again.
  if (!font && fonts_.empty()) Log::error("No usable font (install fonts-dejavu-core)");
  fonts_[key] = font;
  return font;
}

Vec2 FontLibrary::measure(const std::string& utf8, int size, bool bold, bool italic) {
  TTF_Font* f = font(size, bold, italic);
  // The guess is half the size per byte: "abcd" at size 20 gives 40 by 20. Letters outside ASCII
  // take several bytes and count for more.
  if (!f) return {static_cast<float>(utf8.size()) * size * 0.5f, static_cast<float>(size)};
  int w = 0, h = 0;
  // Empty text has no width but keeps the font's height, so a blank line still takes up room.
  if (utf8.empty()) return {0.0f, static_cast<float>(TTF_FontHeight(f))};
  TTF_SizeUTF8(f, utf8.c_str(), &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

int FontLibrary::lineHeight(int size, bool bold, bool italic) {
  TTF_Font* f = font(size, bold, italic);
  return f ? TTF_FontLineSkip(f) : size;
}

int FontLibrary::ascent(int size, bool bold, bool italic) {
  TTF_Font* f = font(size, bold, italic);
  // Without a font the ascent is taken as four fifths of the size: 20 gives 16.
  return f ? TTF_FontAscent(f) : size * 4 / 5;
}

// Bold and italic mix in different constants so that the styles of one text hash apart; a
// collision costs only a further key comparison.
size_t TextRenderer::KeyHash::operator()(const Key& k) const {
  return std::hash<std::string>()(std::get<0>(k)) ^ (static_cast<size_t>(std::get<1>(k)) << 1) ^
         (std::get<2>(k) ? 0x9e3779b9u : 0u) ^ (std::get<3>(k) ? 0x7f4a7c15u : 0u) ^
         (static_cast<size_t>(std::get<4>(k)) * 0x100000001b3ull);
}

namespace {

// Clamping keeps a channel from spilling into its neighbour; 0.5 becomes 127.5 and rounds to 128.
// Alpha is left out, so a line that fades keeps using one texture, while each new colour makes its
// own.
std::uint32_t packedRgb(Color c) {
  const auto channel = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

}  // namespace

TexturePtr TextRenderer::line(const std::string& utf8, int size, bool bold, bool italic) {
  return colouredLine(utf8, size, Color::white(), bold, italic);
}

TexturePtr TextRenderer::colouredLine(const std::string& utf8, int size, Color color, bool bold, bool italic) {
  if (utf8.empty()) return nullptr;
  const std::uint32_t rgb = packedRgb(color);
  const Key key{utf8, size, bold, italic, rgb};
  if (auto it = cache_.find(key); it != cache_.end()) {
    // Splicing moves the list node without invalidating iterators, so the place stored in the
    // entry stays right.
    order_.splice(order_.end(), order_, it->second.place);
    return it->second.texture;
  }
  TTF_Font* f = FontLibrary::shared().font(size, bold, italic);
  if (!f) return nullptr;
  const SDL_Color ink{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8 & 0xff), static_cast<Uint8>(rgb & 0xff), 255};
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(f, utf8.c_str(), ink);
  if (!rendered) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA8888, 0);
  SDL_FreeSurface(rendered);
  if (!rgba) return nullptr;
  std::vector<std::uint32_t> pixels(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h));
  for (int y = 0; y < rgba->h; ++y) {
    // The pitch is in bytes and may include padding after each row, so rows are copied one by one
    // into the tightly packed vector.
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch);
    std::copy(row, row + rgba->w, pixels.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w);
  }
  TexturePtr texture = renderer_.createTexture(rgba->w, rgba->h, std::move(pixels));
  SDL_FreeSurface(rgba);
  if (cache_.size() >= kCacheLimit) {
    // The map entry goes first, because its key is read from the list node that pop_front()
    // destroys.
    cache_.erase(order_.front());
    order_.pop_front();
  }
  order_.push_back(key);
  // The entry remembers its own list node, so a later hit can move it without a search.
  cache_.emplace(key, Entry{texture, std::prev(order_.end())});
  return texture;
}

Vec2 TextRenderer::draw(const std::string& utf8, Vec2 topLeft, int size, Color color, bool bold, bool italic) {
  TexturePtr texture = colouredLine(utf8, size, color, bold, italic);
  // Empty text and failed rendering still report a size, so the caller can go on placing what
  // follows.
  if (!texture) return FontLibrary::shared().measure(utf8, size, bold, italic);
  DrawOptions options;
  // The colour is in the pixels; only a fade is left to the tint.
  options.tint = Color(1.0f, 1.0f, 1.0f, color.a);
  const Rect destination{topLeft.x, topLeft.y, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  renderer_.drawTexture(*texture, destination, options);
  return {destination.w, destination.h};
}

}  // namespace engine
