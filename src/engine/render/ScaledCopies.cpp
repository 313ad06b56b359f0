/*
 * Keeps ready-made copies of pictures scaled, flipped, turned or cut from a larger sheet, so that
 * repeated draws need no new scaling. A lookup builds a key from the picture's serial, the source
 * rectangle and the wanted shape, and on a miss makes the copy and stores it through `keep`, which
 * pushes out old copies when the pixel budget is full. Next to a copy, or instead of it, go its
 * runs or a list of clear-free pieces, which spare the blending of clear pixels. What a lookup
 * hands out points into the stored copies and holds for the current frame, unless `forget` drops
 * that picture; `endFrame` must be called once a frame, since all ageing counts in frames.
 */
#include "engine/render/ScaledCopies.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// Takes in the serial, source, size, both flips, angle and pivot, so copies that differ in one of
// these seldom share a hash. The flips are packed into one number: 0 for none, 1 for x, 2 for y, 3
// for both.
size_t ScaledCopies::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<std::uint64_t>()(k.serial);
  for (int v : {k.sx, k.sy, k.sw, k.sh, k.width, k.height, (k.flipX ? 1 : 0) | (k.flipY ? 2 : 0), k.angle, k.pivotX,
                k.pivotY})
    h = h * 1000003u ^ static_cast<size_t>(v);
  return h;
}

// The renderer must still exist here: SDL destroys a renderer's textures along with it, and they
// would then be destroyed twice. Copies kept as runs have no texture.
ScaledCopies::~ScaledCopies() {
  for (auto& [key, copy] : copies_)
    if (copy.texture) SDL_DestroyTexture(copy.texture);
}

// Asked once and remembered: `runsOnly_` is negative until the first call, then 0 or 1. A later
// change of the window's surface is not noticed.
bool ScaledCopies::keepsRunsOnly() {
  if (runsOnly_ < 0) {
    // Only where every copy can go run by run onto the window: plain,
    // tinted and added alike.
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    // The second paint stands for all tinted and added ones: its numbers don't matter as long as
    // it isn't plain, since `matchesSdl` tells just these two kinds apart.
    runsOnly_ = surface && surface->format->format == SDL_PIXELFORMAT_RGB888 && RowRuns::matchesSdl() &&
                        RowRuns::matchesSdl(RowRuns::Paint{1, 2, 3, 4, true})
                    ? 1
                    : 0;
  }
  return runsOnly_ == 1;
}

// Returns an empty result when there is no copy to draw yet, and the caller then draws the picture
// another way. The pointers in a filled result lead into the stored copy; as `evictOldest` spares
// copies used in this frame, they last until the frame ends.
ScaledCopies::Found ScaledCopies::find(const Texture& texture, const SDL_Rect& source, int width, int height,
                                       bool flipX, bool flipY) {
  // Widened before multiplying, so that a huge size can't overflow an int and slip under the
  // limit.
  long long pixels = static_cast<long long>(width) * height;
  if (width <= 0 || height <= 0 || pixels > kLargestCopy) return {};
  // `make` reads each pixel of the source rectangle, so one that reaches outside the picture is
  // turned away here.
  if (source.x < 0 || source.y < 0 || source.w <= 0 || source.h <= 0 || source.x + source.w > texture.width() ||
      source.y + source.h > texture.height())
    return {};
  const Key key{texture.serial(), source.x, source.y, source.w, source.h, width, height, flipX, flipY};
  auto found = [](const Copy& copy) {
    return Found{copy.texture, copy.opaque, copy.pieces.empty() ? nullptr : &copy.pieces,
                 copy.runs.width() > 0 ? &copy.runs : nullptr};
  };
  if (auto it = copies_.find(key); it != copies_.end()) {
    it->second.lastUsed = frame_;
    return found(it->second);
  }
  // Another frame of a sheet copied at this size (an animation playing) is
  // copied at its first draw: it would be drawn so again before long.
  const Key size{texture.serial(), 0, 0, 0, 0, width, height, flipX, flipY};
  const auto sibling = sizes_.find(size);
  const bool playing = sibling != sizes_.end() && sibling->second >= frame_ - kUnusedFrames;
  if (!playing && !dueACopy(key)) return {};
  sizes_[size] = frame_;
  bool opaque = false;
  std::vector<Piece> pieces;
  RowRuns runs;
  const bool runsOnly = keepsRunsOnly();
  // `opaque`, `pieces` and `runs` are filled by the call. The runs hold pixels only if that was
  // asked for and `make` found it worth while.
  SDL_Texture* made = make(texture, key, opaque, pieces, &runs, runsOnly);
  if (!made) return {};
  if (runs.holdsPixels()) {
    // The runs hold the drawn pixels: the copy itself, clear pixels and all, goes.
    SDL_DestroyTexture(made);
    made = nullptr;
    pieces.clear();
    // The budget counts pixels of four bytes, so the bytes of the runs are divided by 4 to be
    // weighed like a texture's.
    pixels = static_cast<long long>(runs.bytes() / 4);
  }
  keep(key, Copy{made, frame_, pixels, opaque, {}, std::move(pieces), std::move(runs)});
  // Looked up again because the local runs and pieces have been moved from: the pointers handed
  // out must lead to the stored copy.
  return found(copies_.at(key));
}

// Splits the picture into upright columns, each with at most a blended piece above an opaque one,
// and leaves out the clear rows over and under them. An empty result means that cutting isn't
// worth it and the picture is to be drawn whole.
std::vector<ScaledCopies::Piece> ScaledCopies::cut(const std::uint32_t* argb, int width, int height, int pitch) {
  std::vector<Piece> pieces;
  if (static_cast<long long>(width) * height < kLeastCut) return pieces;
  long long blended = 0;
  for (int x0 = 0; x0 < width; x0 += kPieceColumn) {
    const int w = std::min(kPieceColumn, width - x0);
    // Rows are read from the bottom up. With ten rows, 0 to 2 clear, 3 to 5 mixed, 6 to 8 opaque
    // and 9 clear, this ends with bottom 8, solidFrom 6 and top 3: a blended piece of rows 3 to 5
    // and an opaque one of rows 6 to 8. An opaque row above a mixed one stays in the blended
    // piece.
    int top = height, bottom = -1, solidFrom = height;
    for (int y = height - 1; y >= 0; --y) {
      const std::uint32_t* row = argb + static_cast<ptrdiff_t>(y) * pitch + x0;
      bool ink = false, solid = true;
      for (int x = 0; x < w; ++x) {
        const std::uint32_t a = row[x] >> 24;
        ink = ink || a != 0;
        solid = solid && a == 0xFFu;
      }
      if (ink) {
        top = y;
        if (bottom < 0) bottom = y;
      }
      // Opaque rows count only while every row under them down to the
      // column's last drawn row is opaque too.
      if (solid && (solidFrom == y + 1 || bottom == y)) solidFrom = y;
    }
    if (bottom < 0) continue;
    // If the last drawn row isn't opaque, solidFrom is still `height`; without this the blended
    // piece would reach down over the clear rows below.
    if (solidFrom > bottom) solidFrom = bottom + 1;
    if (solidFrom > top) {
      pieces.push_back({{x0, top, w, solidFrom - top}, false});
      blended += static_cast<long long>(w) * (solidFrom - top);
    }
    if (solidFrom <= bottom) pieces.push_back({{x0, solidFrom, w, bottom + 1 - solidFrom}, true});
  }
  // When more than three quarters of the picture would still be blended, the pieces save too
  // little and are dropped.
  if (blended * 4 > static_cast<long long>(width) * height * 3) pieces.clear();
  return pieces;
}

std::vector<ScaledCopies::Piece> ScaledCopies::grid(const std::uint32_t* argb, int width, int height, int pitch) {
  return grid(argb, width, height, pitch, kGridCell);
}

// Sorts square cells into clear, opaque and mixed, joins like neighbours in a band into runs, and
// lets a run grow down through the bands while its place, width and kind stay the same. Clear
// cells yield no piece. As with `cut`, empty means to draw the picture whole.
std::vector<ScaledCopies::Piece> ScaledCopies::grid(const std::uint32_t* argb, int width, int height, int pitch, int cell) {
  std::vector<Piece> pieces;
  if (static_cast<long long>(width) * height < kLeastCut || cell <= 0) return pieces;
  const int kCell = cell;
  enum class Kind : char { clear, opaque, mixed };
  // Rounded up, so a narrower last cell covers the rest: a width of 100 with cells of 32 gives 4
  // cells, the last 4 pixels wide.
  const int across = (width + kCell - 1) / kCell;
  std::vector<Kind> kinds(static_cast<size_t>(across));
  // Kept as indices, not pointers, because `pieces` may move its elements as it grows.
  std::vector<size_t> above, here;  // the pieces that end at the band's top, and at its bottom
  long long blended = 0;
  for (int y0 = 0; y0 < height; y0 += kCell) {
    const int h = std::min(kCell, height - y0);
    for (int c = 0; c < across; ++c) {
      const int x0 = c * kCell;
      const int w = std::min(kCell, width - x0);
      bool ink = false, solid = true;
      for (int y = y0; y < y0 + h; ++y) {
        const std::uint32_t* row = argb + static_cast<ptrdiff_t>(y) * pitch + x0;
        for (int x = 0; x < w; ++x) {
          const std::uint32_t a = row[x] >> 24;
          ink = ink || a != 0;
          solid = solid && a == 0xFFu;
        }
      }
      kinds[static_cast<size_t>(c)] = !ink ? Kind::clear : solid ? Kind::opaque : Kind::mixed;
    }
    here.clear();
    for (int c = 0; c < across;) {
      const Kind kind = kinds[static_cast<size_t>(c)];
      int end = c;
      while (end < across && kinds[static_cast<size_t>(end)] == kind) ++end;
      if (kind != Kind::clear) {
        const SDL_Rect run{c * kCell, y0, std::min(width, end * kCell) - c * kCell, h};
        const bool opaque = kind == Kind::opaque;
        // The same run in the band above grows down over this one.
        auto same = std::find_if(above.begin(), above.end(), [&](size_t n) {
          return pieces[n].rect.x == run.x && pieces[n].rect.w == run.w && pieces[n].opaque == opaque;
        });
        if (same != above.end()) {
          pieces[*same].rect.h += h;
          here.push_back(*same);
        } else {
          pieces.push_back({run, opaque});
          here.push_back(pieces.size() - 1);
        }
        if (!opaque) blended += static_cast<long long>(run.w) * h;
      }
      c = end;
    }
    // Only pieces that reach the bottom of this band may grow in the next; one that was
    // interrupted must not, or its rectangle would cover the gap. The old list is emptied before
    // it is filled again.
    above.swap(here);
  }
  if (blended * 4 > static_cast<long long>(width) * height * 3) pieces.clear();
  return pieces;
}

namespace {
// What copying the pieces costs, in pixels blended: a pixel copied unblended
// costs half of one, and each copy SDL sets up costs as much as some
// thousand pixels. Empty pieces stand for the whole picture, blended.
long long costOf(const std::vector<ScaledCopies::Piece>& pieces, int width, int height) {
  constexpr long long kPerCopy = 1500;
  // For example, a 300 by 300 picture costs 91500 whole. Cut into an opaque 300 by 200 piece
  // (31500) and a blended 300 by 100 one (31500), it costs 63000.
  if (pieces.empty()) return static_cast<long long>(width) * height + kPerCopy;
  long long cost = 0;
  for (const ScaledCopies::Piece& piece : pieces)
    cost += static_cast<long long>(piece.rect.w) * piece.rect.h / (piece.opaque ? 2 : 1) + kPerCopy;
  return cost;
}
}  // namespace

// Tries the columns and two cell sizes against drawing the picture whole. Smaller cells follow the
// outline more closely but make more pieces, and the charge for each piece decides between them.
std::vector<ScaledCopies::Piece> ScaledCopies::cheapest(const std::uint32_t* argb, int width, int height, int pitch) {
  std::vector<Piece> best;  // the whole picture
  long long bestCost = costOf(best, width, height);
  for (std::vector<Piece> pieces : {cut(argb, width, height, pitch), grid(argb, width, height, pitch, kGridCell),
                                    grid(argb, width, height, pitch, kGridCell / 2)}) {
    const long long cost = costOf(pieces, width, height);
    // An empty list stands for the whole picture, which `best` already covers, and on equal cost
    // the earlier choice stays.
    if (!pieces.empty() && cost < bestCost) {
      bestCost = cost;
      best = std::move(pieces);
    }
  }
  return best;
}

// The pieces and runs of a part drawn at its own size, worked out at its first draw and then kept
// until `forget`; neither the budget nor `endFrame` touches them. The runs are found with `of`, so
// they hold no pixels, and the picture must be at hand when they are copied.
const ScaledCopies::Parts& ScaledCopies::asItIs(const Texture& texture, const SDL_Rect& source) {
  static const Parts whole;
  if (static_cast<long long>(source.w) * source.h < kLeastRuns || source.x < 0 || source.y < 0 ||
      source.x + source.w > texture.width() || source.y + source.h > texture.height())
    return whole;
  const Key key{texture.serial(), source.x, source.y, source.w, source.h, source.w, source.h, false, false};
  auto it = asItIs_.find(key);
  if (it == asItIs_.end()) {
    std::vector<std::uint32_t> argb(static_cast<size_t>(source.w) * static_cast<size_t>(source.h));
    for (int y = 0; y < source.h; ++y)
      for (int x = 0; x < source.w; ++x) {
        const std::uint32_t p = texture.pixelAt(source.x + x, source.y + y);
        // `pixelAt` has alpha in the lowest byte, ARGB8888 in the highest: 0x11223344 becomes
        // 0x44112233.
        argb[static_cast<size_t>(y) * static_cast<size_t>(source.w) + static_cast<size_t>(x)] = (p >> 8) | (p << 24);
      }
    // Small parts are copied whole or run by run, never in pieces.
    const bool large = static_cast<long long>(source.w) * source.h >= kLeastCut;
    it = asItIs_.emplace(key, Parts{large ? cheapest(argb.data(), source.w, source.h, source.w) : std::vector<Piece>{},
                                    RowRuns::of(argb.data(), source.w, source.h, source.w)})
             .first;
  }
  return it->second;
}

// True at the second draw within the same frame or the next, so a size seen just once, as while
// zooming, costs no copy. Seen in frame 10 and again in 11, a key is due; seen again only in 12,
// it starts over. A due key is erased, since the copy takes its place.
bool ScaledCopies::dueACopy(const Key& key) {
  auto [seen, first] = seen_.try_emplace(key, frame_);
  if (first || seen->second < frame_ - 1) {
    seen->second = frame_;
    return false;
  }
  seen_.erase(seen);
  return true;
}

// Makes room first, then counts and stores the copy. The key must not be stored yet: `emplace`
// would leave the old copy in place while the pixels were counted again. If all that remains was
// used in this frame, the budget may be exceeded.
void ScaledCopies::keep(const Key& key, Copy copy) {
  // Copies handed out in this frame stay (a part copy is drawn after a scaled one is made).
  while (pixels_ + copy.pixels > kPixelBudget && evictOldest()) {
  }
  pixels_ += copy.pixels;
  copies_.emplace(key, copy);
}

// True for a part of at most a quarter of a large sheet: from a sheet of 1024 by 1024, a part of
// 512 by 512 still qualifies. The rectangle must lie wholly inside the sheet, as `part` doesn't
// check it again.
bool ScaledCopies::drawnByParts(const Texture& texture, const SDL_Rect& source) {
  const long long area = static_cast<long long>(texture.width()) * texture.height();
  return area >= kLeastSheet && static_cast<long long>(source.w) * source.h * 4 <= area && source.x >= 0 &&
         source.y >= 0 && source.w > 0 && source.h > 0 && source.x + source.w <= texture.width() &&
         source.y + source.h <= texture.height();
}

// The part at its own size as a texture of its own. Unlike `find`, it makes the copy at the first
// call, without waiting for a second draw, and asks `make` for no runs.
SDL_Texture* ScaledCopies::part(const Texture& texture, const SDL_Rect& source) {
  const Key key{texture.serial(), source.x, source.y, source.w, source.h, source.w, source.h, false, false};
  if (auto it = copies_.find(key); it != copies_.end()) {
    it->second.lastUsed = frame_;
    return it->second.texture;
  }
  bool opaque = false;
  std::vector<Piece> pieces;
  SDL_Texture* made = make(texture, key, opaque, pieces);
  if (!made) return nullptr;
  keep(key, Copy{made, frame_, static_cast<long long>(source.w) * source.h, opaque, {}, {}, {}});
  return made;
}

ScaledCopies::Turned ScaledCopies::findTurned(const Texture& texture, SDL_Texture* native, const SDL_Rect& inNative,
                                              const SDL_Rect& source, int width, int height, bool flipX, bool flipY,
                                              float angle, float pivotX, float pivotY) {
  // Half the usual limit, because a turned picture's bounds can be twice its area: a 100 by 100
  // square turned by 45 degrees needs about 141 by 141.
  if (width <= 0 || height <= 0 || static_cast<long long>(width) * height > kLargestCopy / 2) return {};
  // Angle and pivot are rounded to hundredths of a degree and thousandths of the size, so that
  // nearly equal turns share a copy: 45.004 degrees is kept as 4500. `makeTurned` draws from these
  // rounded numbers too.
  const Key key{texture.serial(), source.x, source.y, source.w, source.h, width, height, flipX, flipY,
                static_cast<int>(std::lround(angle * 100.0f)), static_cast<int>(std::lround(pivotX * 1000.0f)),
                static_cast<int>(std::lround(pivotY * 1000.0f))};
  if (auto it = copies_.find(key); it != copies_.end()) {
    it->second.lastUsed = frame_;
    return {it->second.texture, it->second.box, it->second.runs.width() > 0 ? &it->second.runs : nullptr};
  }
  if (!dueACopy(key)) return {};
  SDL_Rect box{};
  SDL_Texture* made = makeTurned(native, inNative, key, box);
  if (!made) return {};
  if (keepsRunsOnly()) {
    // Kept as its runs with their pixels (a turned copy's corners are
    // clear), copied run by run onto the window as the scaled copies are.
    RowRuns runs = readRuns(made, box.w, box.h);
    // A width of 0 means that reading back failed; the texture is then kept instead.
    if (runs.width() > 0) {
      SDL_DestroyTexture(made);
      const long long pixels = static_cast<long long>(runs.bytes() / 4);
      keep(key, Copy{nullptr, frame_, pixels, false, box, {}, std::move(runs)});
      const Copy& kept = copies_.at(key);
      return {nullptr, box, &kept.runs};
    }
  }
  keep(key, Copy{made, frame_, static_cast<long long>(box.w) * box.h, false, box, {}, {}});
  return {made, box};
}

// SDL reads pixels from the current render target, so the copy is made the target for a moment and
// the former one is put back whether or not the reading worked. Empty runs are returned on
// failure.
RowRuns ScaledCopies::readRuns(SDL_Texture* target, int width, int height) const {
  std::vector<std::uint32_t> argb(static_cast<size_t>(width) * static_cast<size_t>(height));
  SDL_Texture* before = SDL_GetRenderTarget(renderer_);
  const bool read = SDL_SetRenderTarget(renderer_, target) == 0 &&
                    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, argb.data(), width * 4) == 0;
  SDL_SetRenderTarget(renderer_, before);
  if (!read) return {};
  return RowRuns::holding(argb.data(), width, height, width);
}

// Draws the turned picture into a new texture just large enough for it. `box` receives its place
// relative to the top-left corner of the unturned picture, so its x and y may be negative. The
// renderer's target, draw colour and blend mode are put back, but `native` keeps the modulation
// and blend mode set here.
SDL_Texture* ScaledCopies::makeTurned(SDL_Texture* native, const SDL_Rect& source, const Key& key, SDL_Rect& box) const {
  // The turned rectangle's bounds, about the pivot, as SDL turns it.
  const double radians = key.angle / 100.0 * 3.14159265358979323846 / 180.0;
  const double cx = key.pivotX / 1000.0 * key.width;
  const double cy = key.pivotY / 1000.0 * key.height;
  // Starts inside out, so the first corner sets all four bounds. A 100 by 50 picture turned by 90
  // degrees about its middle spans x from 25 to 75 and y from -25 to 75 before rounding.
  double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
  for (const auto& [px, py] : {std::pair{0.0, 0.0}, {1.0 * key.width, 0.0}, {0.0, 1.0 * key.height},
                               {1.0 * key.width, 1.0 * key.height}}) {
    const double dx = px - cx, dy = py - cy;
    const double x = cx + dx * std::cos(radians) - dy * std::sin(radians);
    const double y = cy + dx * std::sin(radians) + dy * std::cos(radians);
    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  }
  // A pixel to spare on each side for SDL's rounding.
  box = {static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::floor(y0)) - 1, 0, 0};
  box.w = static_cast<int>(std::ceil(x1)) + 1 - box.x;
  box.h = static_cast<int>(std::ceil(y1)) + 1 - box.y;
  if (box.w <= 0 || box.h <= 0 || static_cast<long long>(box.w) * box.h > kLargestCopy) return nullptr;
  SDL_Texture* made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, box.w, box.h);
  if (!made) return nullptr;
  SDL_Texture* before = SDL_GetRenderTarget(renderer_);
  SDL_BlendMode drawBlend = SDL_BLENDMODE_BLEND;
  SDL_GetRenderDrawBlendMode(renderer_, &drawBlend);
  Uint8 r = 0, g = 0, b = 0, a = 0;
  SDL_GetRenderDrawColor(renderer_, &r, &g, &b, &a);
  bool ok = SDL_SetRenderTarget(renderer_, made) == 0;
  if (ok) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetTextureColorMod(native, 255, 255, 255);
    SDL_SetTextureAlphaMod(native, 255);
    // Copied as they are, transparent pixels too, onto the cleared copy.
    SDL_SetTextureBlendMode(native, SDL_BLENDMODE_NONE);
    // Shifted by the box's corner so that the turned picture lands inside the texture. The centre
    // needs no shift, as SDL takes it relative to this rectangle.
    const SDL_FRect at{static_cast<float>(-box.x), static_cast<float>(-box.y), static_cast<float>(key.width),
                       static_cast<float>(key.height)};
    const SDL_FPoint centre{static_cast<float>(cx), static_cast<float>(cy)};
    int flip = SDL_FLIP_NONE;
    if (key.flipX) flip |= SDL_FLIP_HORIZONTAL;
    if (key.flipY) flip |= SDL_FLIP_VERTICAL;
    ok = SDL_RenderCopyExF(renderer_, native, &source, &at, key.angle / 100.0, &centre,
                           static_cast<SDL_RendererFlip>(flip)) == 0;
    SDL_SetRenderTarget(renderer_, before);
  }
  SDL_SetRenderDrawBlendMode(renderer_, drawBlend);
  SDL_SetRenderDrawColor(renderer_, r, g, b, a);
  if (!ok) {
    SDL_DestroyTexture(made);
    return nullptr;
  }
  SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
  return made;
}

// Copies the part out of the picture, scales it, flips it, and then reads off runs and pieces,
// which thus fit the flipped result. Returns null on failure with everything released; on success
// the caller owns the texture.
SDL_Texture* ScaledCopies::make(const Texture& texture, const Key& key, bool& opaque, std::vector<Piece>& pieces,
                               RowRuns* runs, bool holding) const {
  // The part, in the texture format the renderer draws fastest.
  std::vector<std::uint32_t> part(static_cast<size_t>(key.sw) * static_cast<size_t>(key.sh));
  opaque = true;
  for (int y = 0; y < key.sh; ++y)
    for (int x = 0; x < key.sw; ++x) {
      const std::uint32_t p = texture.pixelAt(key.sx + x, key.sy + y);
      part[static_cast<size_t>(y) * static_cast<size_t>(key.sw) + static_cast<size_t>(x)] = (p >> 8) | (p << 24);
      opaque = opaque && (p & 0xFFu) == 0xFFu;
    }
  // The surface uses the memory of `part` without copying it, so `part` must outlive it.
  SDL_Surface* from =
      SDL_CreateRGBSurfaceWithFormatFrom(part.data(), key.sw, key.sh, 32, key.sw * 4, SDL_PIXELFORMAT_ARGB8888);
  // Scaled straight into the copy's own pixels (the software renderer's
  // streaming texture is a picture in memory), with no second picture of
  // that size on the way.
  SDL_Texture* made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, key.width, key.height);
  void* pixels = nullptr;
  int pitch = 0;
  const bool locked = made && SDL_LockTexture(made, nullptr, &pixels, &pitch) == 0;
  SDL_Surface* scaled =
      locked ? SDL_CreateRGBSurfaceWithFormatFrom(pixels, key.width, key.height, 32, pitch, SDL_PIXELFORMAT_ARGB8888) : nullptr;
  bool ok = false;
  if (from && scaled) {
    // Without blending, clear pixels are written too; a freshly locked texture has no defined
    // content for them to be blended with.
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
    if (SDL_BlitScaled(from, nullptr, scaled, nullptr) == 0) {
      auto* rows = static_cast<std::uint8_t*>(scaled->pixels);
      if (key.flipX)
        for (int y = 0; y < key.height; ++y) {
          auto* row = reinterpret_cast<std::uint32_t*>(rows + static_cast<ptrdiff_t>(y) * scaled->pitch);
          std::reverse(row, row + key.width);
        }
      // Rows swap from the outside in, and with an odd height the middle one stays: of five rows,
      // 0 swaps with 4 and 1 with 3. Only the pixels are swapped, not the padding a pitch may add.
      if (key.flipY)
        for (int y = 0; y < key.height / 2; ++y)
          std::swap_ranges(rows + static_cast<ptrdiff_t>(y) * scaled->pitch,
                           rows + static_cast<ptrdiff_t>(y) * scaled->pitch + key.width * 4,
                           rows + static_cast<ptrdiff_t>(key.height - 1 - y) * scaled->pitch);
      const auto* argb = static_cast<const std::uint32_t*>(scaled->pixels);
      RowRuns drawn = RowRuns::of(argb, key.width, key.height, scaled->pitch / 4);
      // Held by the runs only when that spares a quarter of the copy (else
      // the copy and the runs' pixels would only be held twice for a while).
      const bool hold = holding && drawn.drawn() * 4 <= static_cast<long long>(key.width) * key.height * 3;
      // An opaque copy needs no blending at all, and a held one is drawn from its runs, so neither
      // is cut into pieces.
      if (!opaque && !hold) pieces = cheapest(argb, key.width, key.height, scaled->pitch / 4);
      if (hold) drawn.hold(argb, scaled->pitch / 4);
      if (runs) *runs = std::move(drawn);
      ok = true;
    }
  }
  // The surface lies on the locked pixels, so it goes before the texture is unlocked; freeing it
  // leaves those pixels alone.
  if (scaled) SDL_FreeSurface(scaled);
  if (locked) SDL_UnlockTexture(made);
  if (from) SDL_FreeSurface(from);
  if (!ok) {
    if (made) SDL_DestroyTexture(made);
    return nullptr;
  }
  SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
  return made;
}

// Drops the copy unused for longest, passing over those used in this frame, whose pointers may
// still be in use. False means nothing could go, which ends the loop in `keep`.
bool ScaledCopies::evictOldest() {
  auto oldest = copies_.end();
  for (auto it = copies_.begin(); it != copies_.end(); ++it)
    if (it->second.lastUsed < frame_ && (oldest == copies_.end() || it->second.lastUsed < oldest->second.lastUsed))
      oldest = it;
  if (oldest == copies_.end()) return false;
  if (oldest->second.texture) SDL_DestroyTexture(oldest->second.texture);
  pixels_ -= oldest->second.pixels;
  copies_.erase(oldest);
  return true;
}

// Moves on to the next frame, after which copies handed out earlier may be evicted. The sweep runs
// every 32nd frame, so an unused copy may outstay its limit by up to 31 frames.
void ScaledCopies::endFrame() {
  ++frame_;
  if (frame_ % 32 != 0) return;
  for (auto it = copies_.begin(); it != copies_.end();) {
    if (it->second.lastUsed < frame_ - kUnusedFrames) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      pixels_ -= it->second.pixels;
      it = copies_.erase(it);
    } else {
      ++it;
    }
  }
  // `dueACopy` would start these entries over anyway, so dropping them changes nothing but the
  // memory used.
  std::erase_if(seen_, [this](const auto& entry) { return entry.second < frame_ - 1; });
  std::erase_if(sizes_, [this](const auto& entry) { return entry.second < frame_ - kUnusedFrames; });
}

// Drops what was made from one picture, even copies used in this frame, so pointers that `find`,
// `part`, `findTurned` or `asItIs` gave out for it must not be used afterwards.
void ScaledCopies::forget(std::uint64_t serial) {
  std::erase_if(asItIs_, [serial](const auto& entry) { return entry.first.serial == serial; });
  std::erase_if(sizes_, [serial](const auto& entry) { return entry.first.serial == serial; });
  for (auto it = copies_.begin(); it != copies_.end();) {
    if (it->first.serial == serial) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      pixels_ -= it->second.pixels;
      it = copies_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
