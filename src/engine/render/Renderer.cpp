#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/render/BlendedFill.h"
#include "engine/render/RowRuns.h"
#include "engine/render/ScaledCopies.h"
#include "engine/render/Text.h"

namespace engine {
namespace {
std::atomic<std::uint64_t> g_nextSerial{1};

// Serials of textures that went while a back end held a copy.
struct Retired {
  std::mutex mutex;
  std::vector<std::uint64_t> serials;
};
// Never destroyed: textures held by other statics may go after it would.
Retired& retired() {
  static Retired* list = new Retired;
  return *list;
}

// Whether a copy or fill at the rectangle writes every pixel of the screen:
// SDL places it at whole pixels, each edge and size cut towards zero.
bool coversScreen(SDL_Renderer* renderer, float x, float y, float w, float h) {
  if (SDL_RenderIsClipEnabled(renderer)) return false;
  int screenW = 0, screenH = 0;
  SDL_GetRendererOutputSize(renderer, &screenW, &screenH);
  const int left = static_cast<int>(x), top = static_cast<int>(y);
  return left <= 0 && top <= 0 && left + static_cast<int>(w) >= screenW && top + static_cast<int>(h) >= screenH;
}

// Before a drawing on the software renderer: the frame's clear, put off
// until now, is done, or left out when the drawing writes every pixel.


// Copies the pieces of a picture whose top-left corner goes to x, y; `from`
// is where the picture lies in `native`. Pieces off the screen are left out.
void copyPieces(SDL_Renderer* renderer, SDL_Texture* native, const SDL_Rect& from,
                const std::vector<ScaledCopies::Piece>& pieces, int x, int y, SDL_BlendMode seeThrough,
                SDL_BlendMode opaque) {
  int screenW = 0, screenH = 0;
  SDL_GetRendererOutputSize(renderer, &screenW, &screenH);
  for (const ScaledCopies::Piece& piece : pieces) {
    const SDL_Rect at{x + piece.rect.x, y + piece.rect.y, piece.rect.w, piece.rect.h};
    if (at.x >= screenW || at.y >= screenH || at.x + at.w <= 0 || at.y + at.h <= 0) continue;
    SDL_SetTextureBlendMode(native, piece.opaque ? opaque : seeThrough);
    const SDL_Rect part{from.x + piece.rect.x, from.y + piece.rect.y, piece.rect.w, piece.rect.h};
    SDL_RenderCopy(renderer, native, &part, &at);
  }
}

// Copies a picture in memory (a streaming texture of the software renderer,
// holding it at `from`) with its top-left corner at x, y straight onto the
// window, run by run: what SDL's own copy with that paint would write. False
// when that cannot be done here (another target, a scaled view, a surface of
// another kind, a blend SDL does otherwise); SDL copies it then.
// The window's own surface (XRGB8888) when the software renderer draws
// straight into it, at scale 1 and without a target, with what was drawn
// before landed on it; null otherwise. `clip` is the renderer's clip there.
SDL_Surface* windowSurface(SDL_Renderer* renderer, SDL_Window* window, SDL_Rect& clip) {
  if (!window || SDL_GetRenderTarget(renderer)) return nullptr;
  float scaleX = 1.0f, scaleY = 1.0f;
  SDL_RenderGetScale(renderer, &scaleX, &scaleY);
  SDL_Rect view{};
  SDL_RenderGetViewport(renderer, &view);
  if (scaleX != 1.0f || scaleY != 1.0f || view.x != 0 || view.y != 0) return nullptr;
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface || !surface->pixels || surface->format->format != SDL_PIXELFORMAT_RGB888 || SDL_MUSTLOCK(surface))
    return nullptr;
  SDL_RenderFlush(renderer);  // what was drawn before lands first
  clip = {0, 0, surface->w, surface->h};
  if (SDL_RenderIsClipEnabled(renderer)) SDL_RenderGetClipRect(renderer, &clip);
  return surface;
}

// Before a drawing on the software renderer: the frame's clear, put off
// until now, is done, or left out when the drawing writes every pixel. On
// the window's own surface it is stored as SDL would store it (every pixel,
// whatever the clip), but through the cache: SDL's clear streams past it,
// so the drawings that follow would fetch every pixel back from memory.
void settleClear(SDL_Renderer* renderer, ScaledCopies* software, bool drawingCoversScreen = false) {
  SDL_Color colour{};
  if (!software || !software->takeClear(colour) || drawingCoversScreen) return;
  SDL_Rect clip{};
  if (SDL_Surface* surface = windowSurface(renderer, SDL_RenderGetWindow(renderer), clip)) {
    const std::uint32_t pixel = (std::uint32_t(colour.r) << 16) | (std::uint32_t(colour.g) << 8) | colour.b;
    auto* rows = static_cast<std::uint8_t*>(surface->pixels);
    for (int y = 0; y < surface->h; ++y)
      std::fill_n(reinterpret_cast<std::uint32_t*>(rows + static_cast<ptrdiff_t>(y) * surface->pitch), surface->w, pixel);
    return;
  }
  SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
  SDL_RenderClear(renderer);
}

// The same for runs that hold their pixels themselves.
bool copyHeldRuns(SDL_Renderer* renderer, SDL_Window* window, const RowRuns& runs, int x, int y,
                  const RowRuns::Paint& paint) {
  if (!runs.holdsPixels() || !RowRuns::matchesSdl(paint)) return false;
  SDL_Rect clip{};
  SDL_Surface* surface = windowSurface(renderer, window, clip);
  if (!surface) return false;
  runs.copy(*surface, x, y, clip, paint);
  return true;
}

bool copyRuns(SDL_Renderer* renderer, SDL_Window* window, SDL_Texture* native, const SDL_Rect& from,
              const RowRuns& runs, int x, int y, const RowRuns::Paint& paint) {
  if (runs.width() != from.w || runs.height() != from.h || !RowRuns::matchesSdl(paint)) return false;
  Uint32 format = 0;
  int access = 0;
  if (SDL_QueryTexture(native, &format, &access, nullptr, nullptr) != 0 || access != SDL_TEXTUREACCESS_STREAMING ||
      format != SDL_PIXELFORMAT_ARGB8888)
    return false;
  SDL_Rect clip{};
  SDL_Surface* surface = windowSurface(renderer, window, clip);
  if (!surface) return false;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(native, &from, &pixels, &pitch) != 0) return false;
  runs.copy(static_cast<const std::uint32_t*>(pixels), pitch / 4, *surface, x, y, clip, paint);
  SDL_UnlockTexture(native);
  return true;
}
}  // namespace

Texture::Texture(int width, int height, std::vector<std::uint32_t> rgba)
    : width_(width), height_(height), pixels_(std::move(rgba)), serial_(g_nextSerial++) {}

bool Texture::isOpaque(const RectInt* part) const {
  const bool whole = !part || (part->x == 0 && part->y == 0 && part->w == width_ && part->h == height_);
  if (whole) {
    if (opaque_ < 0) opaque_ = scanOpaque(0, 0, width_, height_) ? 1 : 0;
    return opaque_ == 1;
  }
  const std::uint64_t key = (std::uint64_t(std::uint16_t(part->x)) << 48) |
                            (std::uint64_t(std::uint16_t(part->y)) << 32) |
                            (std::uint64_t(std::uint16_t(part->w)) << 16) | std::uint16_t(part->h);
  if (const auto it = opaqueParts_.find(key); it != opaqueParts_.end()) return it->second;
  const bool opaque = scanOpaque(std::max(0, part->x), std::max(0, part->y), std::min(width_, part->x + part->w),
                                 std::min(height_, part->y + part->h));
  // Only parts within 16-bit reach are told apart by their key.
  const bool keyed = part->x >= 0 && part->y >= 0 && part->w >= 0 && part->h >= 0 && part->x < 65536 &&
                     part->y < 65536 && part->w < 65536 && part->h < 65536;
  if (keyed) opaqueParts_.emplace(key, opaque);
  return opaque;
}

bool Texture::scanOpaque(int x0, int y0, int x1, int y1) const {
  const size_t area = static_cast<size_t>(std::max(0, width_)) * static_cast<size_t>(std::max(0, height_));
  bool opaque = (isPacked() || readBack_ || pixels_.size() >= area) && x1 > x0 && y1 > y0;
  for (int y = y0; y < y1 && opaque; ++y)
    for (int x = x0; x < x1 && opaque; ++x) opaque = (pixelAt(x, y) & 0xFFu) == 0xFFu;
  return opaque;
}

const std::vector<std::uint32_t>& Texture::pixels() const {
  if (!pixels_.empty()) return pixels_;
  if (!isPacked()) {
    if (readBack_ && native_) readBack_(native_, width_, height_, pixels_);
    return pixels_;
  }
  pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0u);
  const int blocksDown = (height_ + kBlock - 1) / kBlock;
  for (int by = 0; by < blocksDown; ++by)
    for (int bx = 0; bx < blocksAcross_; ++bx) {
      const std::uint32_t slot = blockSlots_[static_cast<size_t>(by) * static_cast<size_t>(blocksAcross_) + static_cast<size_t>(bx)];
      if (slot == 0) continue;
      const std::uint32_t* block = blocks_.data() + static_cast<size_t>(slot - 1) * kBlock * kBlock;
      const int w = std::min(kBlock, width_ - bx * kBlock);
      for (int y = 0; y < kBlock && by * kBlock + y < height_; ++y)
        std::copy_n(block + y * kBlock, w,
                    pixels_.begin() + static_cast<ptrdiff_t>(by * kBlock + y) * width_ + bx * kBlock);
    }
  return pixels_;
}

std::uint32_t Texture::pixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  if (!pixels_.empty())
    return pixels_.size() > static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)
               ? pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)]
               : 0u;
  if (!isPacked()) {
    if (!readBack_ || pixels().empty()) return 0;
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
  }
  const std::uint32_t slot =
      blockSlots_[static_cast<size_t>(y / kBlock) * static_cast<size_t>(blocksAcross_) + static_cast<size_t>(x / kBlock)];
  if (slot == 0) return 0;
  return blocks_[static_cast<size_t>(slot - 1) * kBlock * kBlock + static_cast<size_t>((y % kBlock) * kBlock + x % kBlock)];
}

void Texture::pack() {
  const size_t area = static_cast<size_t>(std::max(0, width_)) * static_cast<size_t>(std::max(0, height_));
  if (isPacked() || area == 0 || pixels_.size() != area) return;
  const int across = (width_ + kBlock - 1) / kBlock;
  const int down = (height_ + kBlock - 1) / kBlock;
  std::vector<std::uint32_t> slots(static_cast<size_t>(across) * static_cast<size_t>(down), 0u);
  std::vector<std::uint32_t> blocks;
  std::uint32_t used = 0;
  std::uint32_t block[kBlock * kBlock];
  std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> seen;
  for (int by = 0; by < down; ++by)
    for (int bx = 0; bx < across; ++bx) {
      bool clear = true;
      for (int y = 0; y < kBlock; ++y)
        for (int x = 0; x < kBlock; ++x) {
          const std::uint32_t p = pixelAt(bx * kBlock + x, by * kBlock + y);
          block[y * kBlock + x] = p;
          clear = clear && p == 0;
        }
      if (clear) continue;
      // A block drawn before (a pose repeated, a flat stretch) is stored once.
      std::uint64_t hash = 1469598103934665603ull;
      for (const std::uint32_t p : block) hash = (hash ^ p) * 1099511628211ull;
      std::vector<std::uint32_t>& alike = seen[hash];
      std::uint32_t slot = 0;
      for (const std::uint32_t candidate : alike)
        if (std::equal(block, block + kBlock * kBlock, blocks.begin() + static_cast<ptrdiff_t>(candidate - 1) * kBlock * kBlock))
          slot = candidate;
      if (slot == 0) {
        blocks.insert(blocks.end(), block, block + kBlock * kBlock);
        slot = ++used;
        alike.push_back(slot);
      }
      slots[static_cast<size_t>(by) * static_cast<size_t>(across) + static_cast<size_t>(bx)] = slot;
    }
  // Worth it only when it saves a quarter of the memory.
  if ((blocks.size() + slots.size()) * 4 > area * 3) return;
  blocks.shrink_to_fit();
  blocks_ = std::move(blocks);
  blockSlots_ = std::move(slots);
  blocksAcross_ = across;
  std::vector<std::uint32_t>().swap(pixels_);  // (`= {}` would keep the memory)
}

void Texture::releasePixels() const {
  if (isPacked() || readBack_) std::vector<std::uint32_t>().swap(pixels_);
}

size_t Texture::pixelBytes() const { return (pixels_.capacity() + blocks_.capacity() + blockSlots_.capacity()) * 4; }

Texture::~Texture() {
  if (native_ && release_) release_(native_);
  if (copied_) {
    Retired& list = retired();
    std::lock_guard lock(list.mutex);
    list.serials.push_back(serial_);
  }
}

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

TextRenderer& Renderer::text() {
  if (!text_) text_ = std::make_unique<TextRenderer>(*this);
  return *text_;
}

void Renderer::drawText(const std::string& utf8, Vec2 topLeft, int size, Color color) {
  text().draw(utf8, topLeft, size, color);
}

TexturePtr NullRenderer::createTexture(int width, int height, std::vector<std::uint32_t> rgba) {
  return std::make_shared<Texture>(width, height, std::move(rgba));
}

WindowSize fitWindowSize(WindowSize wanted, WindowSize usable) {
  if (usable.width <= 0 || usable.height <= 0 || wanted.width <= 0 || wanted.height <= 0) return wanted;
  if (wanted.width <= usable.width && wanted.height <= usable.height) return wanted;
  const double scale = std::min(static_cast<double>(usable.width) / wanted.width,
                                static_cast<double>(usable.height) / wanted.height);
  constexpr WindowSize kSmallest{320, 180};
  return {std::max(kSmallest.width, static_cast<int>(wanted.width * scale)),
          std::max(kSmallest.height, static_cast<int>(wanted.height * scale))};
}

namespace {

// The usable area of the first display (without panels and docks), or zero
// when the driver cannot tell. The dummy driver's made-up display has no
// real size: windows drawn there keep the size asked for.
WindowSize usableDisplayArea() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && SDL_strcasecmp(driver, "dummy") == 0) return {0, 0};
  SDL_Rect bounds{};
  if (SDL_GetNumVideoDisplays() < 1 || SDL_GetDisplayUsableBounds(0, &bounds) != 0) return {0, 0};
  return {bounds.w, bounds.h};
}

}  // namespace

SdlRenderer::SdlRenderer(const std::string& title, int width, int height, bool software) {
  // The software renderer draws into the window's own surface; left to
  // itself SDL would put that surface on a GL texture, which without a
  // graphics card means a software GL drawing every frame a second time.
  const char* driver = SDL_getenv("SDL_RENDER_DRIVER");
  if (software || (driver && SDL_strcasecmp(driver, "software") == 0))
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    throw std::runtime_error(std::string("SDL video: ") + SDL_GetError());
  const WindowSize size = fitWindowSize({width, height}, usableDisplayArea());
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                             SDL_WINDOW_RESIZABLE);
  if (!window_) {
    const std::string error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw std::runtime_error("SDL window: " + error);
  }
  const Uint32 flags = software ? SDL_RENDERER_SOFTWARE : (SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  renderer_ = SDL_CreateRenderer(window_, -1, flags);
  if (!renderer_ && !software) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    const std::string error = SDL_GetError();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw std::runtime_error("SDL renderer: " + error);
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE))
    scaled_ = std::make_unique<ScaledCopies>(renderer_);
  SDL_StartTextInput();
}

size_t SdlRenderer::scaledCopies() const { return scaled_ ? scaled_->count() : 0; }

SdlRenderer::~SdlRenderer() {
  scaled_.reset();
  if (fill_) SDL_DestroyTexture(fill_);
  for (auto& [serial, copy] : copies_)
    if (copy) SDL_DestroyTexture(static_cast<SDL_Texture*>(copy));
  copies_.clear();
  SDL_StopTextInput();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int SdlRenderer::width() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int SdlRenderer::height() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

void SdlRenderer::setColor(Color c) { SDL_SetRenderDrawColor(renderer_, c.r8(), c.g8(), c.b8(), c.a8()); }

void* SdlRenderer::copyOf(const Texture& texture) {
  if (const auto it = copies_.find(texture.serial()); it != copies_.end()) return it->second;
  if (texture.width() <= 0 || texture.height() <= 0 ||
      (!texture.isPacked() &&
       texture.pixels().size() < static_cast<size_t>(texture.width()) * static_cast<size_t>(texture.height())))
    return nullptr;
  // On the software renderer a picture in memory that can be copied run by run.
  auto* copy = static_cast<SDL_Texture*>(makeNative(texture.width(), texture.height(), texture.pixels(), scaled_ != nullptr));
  texture.releasePixels();  // a packed texture keeps its packed pixels only
  if (!copy) {
    // Remembered as failed, so the draw does not try again every frame.
    reportTextureFailure(texture.width(), texture.height());
    texture.copied_ = true;
    copies_[texture.serial()] = nullptr;
    return nullptr;
  }
  texture.copied_ = true;
  copies_[texture.serial()] = copy;
  return copy;
}

void* SdlRenderer::makeNative(int width, int height, const std::vector<std::uint32_t>& rgba, bool streaming) {
  // ARGB8888: the format SDL's software blitter has its fast blending paths
  // for (RGBA8888 sends every copy to the slow generic one), and one every
  // other renderer takes as it is.
  SDL_Texture* native = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                          streaming ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, width, height);
  if (!native) return nullptr;
  std::vector<std::uint32_t> argb(rgba.size());
  for (size_t i = 0; i < rgba.size(); ++i) argb[i] = (rgba[i] >> 8) | (rgba[i] << 24);
  SDL_UpdateTexture(native, nullptr, argb.data(), width * 4);
  SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
  return native;
}

void SdlRenderer::reportTextureFailure(int width, int height) {
  if (textureFailures_++ > 0) return;  // the first says it; the rest would only repeat it
  Log::error("Cannot make a " + std::to_string(width) + "x" + std::to_string(height) + " texture (" + SDL_GetError() +
             "); such pictures are left out");
}

void SdlRenderer::releaseRetiredCopies() {
  std::vector<std::uint64_t> serials;
  {
    Retired& list = retired();
    std::lock_guard lock(list.mutex);
    serials.swap(list.serials);
  }
  for (const std::uint64_t serial : serials) {
    if (scaled_) scaled_->forget(serial);
    const auto it = copies_.find(serial);
    if (it == copies_.end()) continue;
    if (it->second) SDL_DestroyTexture(static_cast<SDL_Texture*>(it->second));
    copies_.erase(it);
  }
}

void SdlRenderer::beginFrame(Color clearColor) {
  releaseRetiredCopies();
  resetDrawCount();
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (scaled_) {
    scaled_->clearLater({clearColor.r8(), clearColor.g8(), clearColor.b8(), clearColor.a8()});
    return;
  }
  setColor(clearColor);
  SDL_RenderClear(renderer_);
}

void SdlRenderer::present() {
  settleClear(renderer_, scaled_.get());
  SDL_RenderPresent(renderer_);
  if (scaled_) scaled_->endFrame();
}

bool SdlRenderer::fillLarge(const Rect& r, Color color) {
  // SDL's software fill blends every pixel with a division; a copy of a
  // picture without an alpha channel at an overall alpha takes its quick
  // path. The picture is a one-colour band as wide as the fill, copied down
  // it, made again only when the width or the colour changes (a
  // screen-wide darkening keeps both for long).
  const int w = static_cast<int>(r.w);
  const int h = static_cast<int>(r.h);
  if (!scaled_ || color.a8() == 255 || color.a8() == 0 || static_cast<long long>(w) * h < 256 * 256) return false;
  constexpr int kBand = 32;
  const std::uint32_t rgb = (std::uint32_t(color.r8()) << 16) | (std::uint32_t(color.g8()) << 8) | color.b8();
  if (!fill_ || fillWidth_ != w) {
    if (fill_) SDL_DestroyTexture(fill_);
    fill_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, w, kBand);
    fillWidth_ = w;
    fillColour_ = ~0u;
    if (!fill_) return false;
  }
  if (fillColour_ != rgb) {
    const std::vector<std::uint32_t> band(static_cast<size_t>(w) * kBand, 0xFF000000u | rgb);
    SDL_UpdateTexture(fill_, nullptr, band.data(), w * 4);
    fillColour_ = rgb;
  }
  SDL_SetTextureBlendMode(fill_, SDL_BLENDMODE_BLEND);
  SDL_SetTextureAlphaMod(fill_, color.a8());
  settleClear(renderer_, scaled_.get());
  const int x = static_cast<int>(r.x), y = static_cast<int>(r.y);
  for (int top = 0; top < h; top += kBand) {
    const int rows = std::min(kBand, h - top);
    const SDL_Rect part{0, 0, w, rows};
    const SDL_Rect at{x, y + top, w, rows};
    SDL_RenderCopy(renderer_, fill_, &part, &at);
  }
  return true;
}

namespace {
// An opaque fill of a large area on the software path goes unblended (a
// straight store of the colour); short rows stay blended, where SDL's
// unblended fill is the slower one.
bool fillsUnblended(const Rect& r, Color color) {
  constexpr float kLeastWidth = 96.0f;
  constexpr float kLeastArea = 160.0f * 160.0f;
  return color.a8() == 255 && r.w >= kLeastWidth && r.w * r.h >= kLeastArea;
}
}  // namespace

void SdlRenderer::fillRect(const Rect& r, Color color) {
  countDraw();
  if (color.a8() == 0) return;  // blended at no strength: no pixel changes
  if (scaled_ && blendFillMatchesSdl()) {
    // Straight onto the window, as SDL would fill it.
    settleClear(renderer_, scaled_.get(), color.a8() == 255 && coversScreen(renderer_, r.x, r.y, r.w, r.h));
    SDL_Rect clip{};
    if (SDL_Surface* surface = windowSurface(renderer_, window_, clip)) {
      blendFill(*surface, filledArea(r.x, r.y, r.w, r.h), clip,
                SDL_Color{color.r8(), color.g8(), color.b8(), color.a8()});
      return;
    }
  }
  if (fillLarge(r, color)) return;
  const SDL_FRect rect{r.x, r.y, r.w, r.h};
  if (scaled_ && fillsUnblended(r, color)) {
    settleClear(renderer_, scaled_.get(), coversScreen(renderer_, r.x, r.y, r.w, r.h));
    setColor(color);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRectF(renderer_, &rect);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return;
  }
  settleClear(renderer_, scaled_.get());
  setColor(color);
  SDL_RenderFillRectF(renderer_, &rect);
}

void SdlRenderer::drawRectOutline(const Rect& r, Color color) {
  countDraw();
  settleClear(renderer_, scaled_.get());
  setColor(color);
  const SDL_FRect rect{r.x, r.y, r.w, r.h};
  SDL_RenderDrawRectF(renderer_, &rect);
}

void SdlRenderer::drawLine(Vec2 from, Vec2 to, Color color) {
  countDraw();
  settleClear(renderer_, scaled_.get());
  setColor(color);
  SDL_RenderDrawLineF(renderer_, from.x, from.y, to.x, to.y);
}

namespace {
// The software renderer's streaming texture is a picture in memory that a
// lock hands over as it is.
void readBackArgb(void* native, int width, int height, std::vector<std::uint32_t>& rgba) {
  void* pixels = nullptr;
  int pitch = 0;
  auto* texture = static_cast<SDL_Texture*>(native);
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return;
  rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(pixels) + static_cast<ptrdiff_t>(y) * pitch);
    for (int x = 0; x < width; ++x) rgba[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = (row[x] << 8) | (row[x] >> 24);
  }
  SDL_UnlockTexture(texture);
}
}  // namespace

TexturePtr SdlRenderer::createTexture(int width, int height, std::vector<std::uint32_t> rgba) {
  auto texture = std::make_shared<Texture>(width, height, std::move(rgba));
  if (width <= 0 || height <= 0) return texture;
  // On the software renderer the texture keeps no pixels of its own: they
  // are read back from SDL's copy when asked for (a scaled copy, a glow).
  const bool readBack = scaled_ != nullptr;
  auto* native = static_cast<SDL_Texture*>(makeNative(width, height, texture->pixels(), readBack));
  if (!native) {
    reportTextureFailure(width, height);
    texture->copied_ = true;
    copies_[texture->serial()] = nullptr;  // not tried again at its first draw
    return texture;
  }
  texture->native_ = native;
  texture->release_ = [](void* p) { SDL_DestroyTexture(static_cast<SDL_Texture*>(p)); };
  if (readBack) {
    texture->isOpaque();  // asked at every draw: found while the pixels are at hand
    texture->readBack_ = readBackArgb;
    texture->releasePixels();
  }
  return texture;
}

namespace {
// The tint and blend of a copy, as the runs put it down.
RowRuns::Paint paintOf(const DrawOptions& options) {
  return {options.tint.r8(), options.tint.g8(), options.tint.b8(), options.tint.a8(), options.additive};
}

// An opaque picture drawn untinted covers what is under it exactly as
// blending would; copied without blending it takes SDL's quickest path.
SDL_BlendMode blendFor(const DrawOptions& options, bool opaque) {
  if (options.additive) return SDL_BLENDMODE_ADD;
  const Color& t = options.tint;
  const bool untinted = t.r8() == 255 && t.g8() == 255 && t.b8() == 255 && t.a8() == 255;
  return opaque && untinted ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}
}  // namespace

bool SdlRenderer::leavesNoMark(const Rect& d, const DrawOptions& options) const {
  if (options.tint.a8() == 0) return true;  // blended or added at no strength
  if (options.angleDegrees != 0.0f || d.w < 0.0f || d.h < 0.0f) return false;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  // A pixel to spare on each side, however SDL rounds the rectangle.
  return d.x >= static_cast<float>(w) + 1.0f || d.y >= static_cast<float>(h) + 1.0f || d.x + d.w <= -1.0f ||
         d.y + d.h <= -1.0f;
}

void SdlRenderer::drawTexture(const Texture& texture, const Rect& d, const DrawOptions& options) {
  drawPicture(texture, d, options);
  texture.releasePixels();
}

void SdlRenderer::drawPicture(const Texture& texture, const Rect& d, const DrawOptions& options) {
  SDL_Rect src{};
  if (options.source) src = {options.source->x, options.source->y, options.source->w, options.source->h};
  // Where the part lies in `native`: a frame of a large sheet drawn by code
  // is drawn from a copy of that frame alone (the software renderer's), the
  // rest from a copy of the whole picture.
  SDL_Rect inNative = src;
  SDL_Texture* native = static_cast<SDL_Texture*>(texture.native());
  if (!native && scaled_ && options.source && ScaledCopies::drawnByParts(texture, src)) {
    native = scaled_->part(texture, src);
    if (native) texture.copied_ = true;  // its copies go with it
    inNative = {0, 0, src.w, src.h};
  }
  if (!native) native = static_cast<SDL_Texture*>(copyOf(texture));
  if (!native) return;
  countDraw();
  if (leavesNoMark(d, options)) return;
  SDL_SetTextureColorMod(native, options.tint.r8(), options.tint.g8(), options.tint.b8());
  SDL_SetTextureAlphaMod(native, options.tint.a8());
  // A part of a sheet copied straight (not turned) may go unblended too.
  const bool opaque =
      options.source ? options.angleDegrees == 0.0f && texture.isOpaque(options.source) : texture.isOpaque();
  SDL_SetTextureBlendMode(native, blendFor(options, opaque));
  if (scaled_ && options.angleDegrees == 0.0f) {
    // SDL places a copy at the whole pixels of its rectangle, cut towards zero.
    const int w = static_cast<int>(d.w);
    const int h = static_cast<int>(d.h);
    const SDL_Rect part = options.source ? src : SDL_Rect{0, 0, texture.width(), texture.height()};
    const bool scaledOrMirrored = w != part.w || h != part.h || options.flipX || options.flipY;
    if (scaledOrMirrored)
      if (const ScaledCopies::Found copy = scaled_->find(texture, part, w, h, options.flipX, options.flipY);
          copy.texture || copy.runs) {
        texture.copied_ = true;  // its copies go with it
        const SDL_FRect at{static_cast<float>(static_cast<int>(d.x)), static_cast<float>(static_cast<int>(d.y)),
                           static_cast<float>(w), static_cast<float>(h)};
        if (copy.runs) {
          settleClear(renderer_, scaled_.get(),
                      blendFor(options, copy.opaque) == SDL_BLENDMODE_NONE && coversScreen(renderer_, at.x, at.y, at.w, at.h));
          const int x = static_cast<int>(d.x), y = static_cast<int>(d.y);
          if (copy.texture ? copyRuns(renderer_, window_, copy.texture, {0, 0, w, h}, *copy.runs, x, y, paintOf(options))
                           : copyHeldRuns(renderer_, window_, *copy.runs, x, y, paintOf(options)))
            return;
          // SDL copies it after all: the clear, if left out, is owed to nothing but a covering copy.
        }
        if (copy.texture) {
          SDL_SetTextureColorMod(copy.texture, options.tint.r8(), options.tint.g8(), options.tint.b8());
          SDL_SetTextureAlphaMod(copy.texture, options.tint.a8());
          SDL_SetTextureBlendMode(copy.texture, blendFor(options, copy.opaque));
          if (copy.pieces) {
            // The clear rows are not copied at all (blended or added, they
            // would change nothing); untinted, the opaque pieces go unblended.
            settleClear(renderer_, scaled_.get());
            copyPieces(renderer_, copy.texture, {0, 0, w, h}, *copy.pieces, static_cast<int>(d.x), static_cast<int>(d.y),
                       blendFor(options, false), blendFor(options, true));
            return;
          }
          settleClear(renderer_, scaled_.get(),
                      blendFor(options, copy.opaque) == SDL_BLENDMODE_NONE && coversScreen(renderer_, at.x, at.y, at.w, at.h));
          SDL_RenderCopyF(renderer_, copy.texture, nullptr, &at);
          return;
        }
        // Kept as runs alone, which cannot be copied here: SDL scales the picture itself, below.
      }
  }
  if (scaled_ && options.angleDegrees != 0.0f && d.w > 0.0f && d.h > 0.0f) {
    // A turned copy drawn again at the same size and angle (a sword held
    // still, a tilted banner) is turned once and then copied straight.
    const SDL_Rect part = options.source ? src : SDL_Rect{0, 0, texture.width(), texture.height()};
    const int w = static_cast<int>(d.w);
    const int h = static_cast<int>(d.h);
    const ScaledCopies::Turned copy = scaled_->findTurned(texture, native, options.source ? inNative : part, part, w, h,
                                                          options.flipX, options.flipY, options.angleDegrees,
                                                          options.pivot.x, options.pivot.y);
    if (copy.texture || copy.runs) texture.copied_ = true;
    if (copy.runs) {
      settleClear(renderer_, scaled_.get());
      const int x = static_cast<int>(std::floor(d.x)) + copy.box.x, y = static_cast<int>(std::floor(d.y)) + copy.box.y;
      if (copyHeldRuns(renderer_, window_, *copy.runs, x, y, paintOf(options))) return;
      // Not onto the window here: SDL turns the picture itself, below.
    }
    if (copy.texture) {
      SDL_SetTextureColorMod(copy.texture, options.tint.r8(), options.tint.g8(), options.tint.b8());
      SDL_SetTextureAlphaMod(copy.texture, options.tint.a8());
      SDL_SetTextureBlendMode(copy.texture, options.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
      const SDL_FRect at{std::floor(d.x) + static_cast<float>(copy.box.x), std::floor(d.y) + static_cast<float>(copy.box.y),
                         static_cast<float>(copy.box.w), static_cast<float>(copy.box.h)};
      settleClear(renderer_, scaled_.get());
      SDL_RenderCopyF(renderer_, copy.texture, nullptr, &at);
      return;
    }
    // Making the copy used the texture's own settings: set them again.
    SDL_SetTextureColorMod(native, options.tint.r8(), options.tint.g8(), options.tint.b8());
    SDL_SetTextureAlphaMod(native, options.tint.a8());
    SDL_SetTextureBlendMode(native, blendFor(options, opaque));
  }
  const bool straight = options.angleDegrees == 0.0f && !options.flipX && !options.flipY;
  if (scaled_ && straight && (!opaque || blendFor(options, true) != SDL_BLENDMODE_NONE)) {
    // Copied as it is: run by run, or a large part partly see-through in pieces.
    const SDL_Rect part = options.source ? src : SDL_Rect{0, 0, texture.width(), texture.height()};
    if (static_cast<int>(d.w) == part.w && static_cast<int>(d.h) == part.h) {
      const ScaledCopies::Parts& parts = scaled_->asItIs(texture, part);
      texture.copied_ = true;  // its parts go with it
      const SDL_Rect from = options.source ? inNative : part;
      if (parts.runs.width() > 0) {
        settleClear(renderer_, scaled_.get());
        if (copyRuns(renderer_, window_, native, from, parts.runs, static_cast<int>(d.x), static_cast<int>(d.y),
                     paintOf(options)))
          return;
      }
      if (!parts.pieces.empty()) {
        settleClear(renderer_, scaled_.get());
        copyPieces(renderer_, native, from, parts.pieces, static_cast<int>(d.x), static_cast<int>(d.y),
                   blendFor(options, false), blendFor(options, true));
        return;
      }
    }
  }
  settleClear(renderer_, scaled_.get(),
              straight && blendFor(options, opaque) == SDL_BLENDMODE_NONE && coversScreen(renderer_, d.x, d.y, d.w, d.h));
  const SDL_FRect dst{d.x, d.y, d.w, d.h};
  const SDL_FPoint centre{options.pivot.x * d.w, options.pivot.y * d.h};
  int flip = SDL_FLIP_NONE;
  if (options.flipX) flip |= SDL_FLIP_HORIZONTAL;
  if (options.flipY) flip |= SDL_FLIP_VERTICAL;
  SDL_RenderCopyExF(renderer_, native, options.source ? &inNative : nullptr, &dst, options.angleDegrees, &centre,
                    static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::setClip(const Rect* r) {
  if (!r) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const SDL_Rect clip{static_cast<int>(std::floor(r->x)), static_cast<int>(std::floor(r->y)),
                      static_cast<int>(std::ceil(r->w)), static_cast<int>(std::ceil(r->h))};
  SDL_RenderSetClipRect(renderer_, &clip);
}

std::vector<std::uint32_t> SdlRenderer::readPixels() {
  settleClear(renderer_, scaled_.get());
  const int w = width();
  const int h = height();
  std::vector<std::uint32_t> out(static_cast<size_t>(w) * static_cast<size_t>(h));
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA8888, out.data(), w * 4) != 0) return {};
  return out;
}

}  // namespace engine
