#pragma once
// Drawing in screen pixels (origin top-left). Two back ends: SDL2's renderer
// in a window, and a null one for headless runs that only counts calls.
// Draw passes registered on the engine call these in order every frame.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Renderer;
class ScaledCopies;
class TextRenderer;

// An image: the RGBA pixels it was made from and, on a drawing back end, the
// GPU copy.
class Texture {
 public:
  Texture(int width, int height, std::vector<std::uint32_t> rgba);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  // RGBA8888 (red in the highest byte), row by row from the top. A packed
  // texture unpacks them here and keeps them until `releasePixels`.
  const std::vector<std::uint32_t>& pixels() const;
  // One pixel (0 outside the picture), read where the pixels are kept.
  std::uint32_t pixelAt(int x, int y) const;
  bool hasPixels() const { return !pixels_.empty() || !blockSlots_.empty() || readBack_; }

  // Keeps the pixels packed: blocks of kBlock x kBlock pixels that are all
  // clear (0) are not stored, and a block like one before is stored once.
  // Left as it is when packing would not save a
  // quarter of the memory (an opaque picture) or the texture is already packed.
  void pack();
  bool isPacked() const { return !blockSlots_.empty(); }
  // A packed texture lets go of the pixels `pixels()` unpacked (after a
  // drawing back end took its copy), and one whose back end can read its
  // copy back of those it read; nothing is lost, they come again when asked.
  void releasePixels() const;
  // The bytes held for the pixels, packed or not.
  size_t pixelBytes() const;
  static constexpr int kBlock = 8;
  void* native() const { return native_; }
  // Unique for the run: drawing back ends key the copies they make on first
  // draw of a texture made without them (art drawn by code) by it.
  std::uint64_t serial() const { return serial_; }
  // Every pixel of the part (all of it by default) fully opaque; found once per part and kept.
  bool isOpaque(const RectInt* part = nullptr) const;

 private:
  friend class SdlRenderer;
  int width_;
  int height_;
  mutable std::vector<std::uint32_t> pixels_;  // of a packed texture: unpacked while asked for
  // Packed: for each block (row by row) its place in blocks_ plus one, 0 for a clear block.
  std::vector<std::uint32_t> blockSlots_;
  std::vector<std::uint32_t> blocks_;
  int blocksAcross_ = 0;
  void* native_ = nullptr;
  void (*release_)(void*) = nullptr;
  // Reads the native copy back as RGBA8888 (software renderer): the texture
  // then keeps no pixels of its own.
  void (*readBack_)(void* native, int width, int height, std::vector<std::uint32_t>& rgba) = nullptr;
  std::uint64_t serial_;
  mutable bool copied_ = false;  // a back end holds a copy to let go of
  mutable signed char opaque_ = -1;  // of the whole texture: -1 not yet known
  // Of the parts asked about, by their packed rectangle (sprite sheets hold few).
  mutable std::unordered_map<std::uint64_t, bool> opaqueParts_;
  bool scanOpaque(int x0, int y0, int x1, int y1) const;
};
using TexturePtr = std::shared_ptr<Texture>;

inline std::uint32_t packRgba(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  return (std::uint32_t(r) << 24) | (std::uint32_t(g) << 16) | (std::uint32_t(b) << 8) | a;
}
inline std::uint32_t packRgba(Color c) { return packRgba(c.r8(), c.g8(), c.b8(), c.a8()); }

struct DrawOptions {
  const RectInt* source = nullptr;  // part of the texture, or all of it
  float angleDegrees = 0.0f;        // clockwise on screen
  Vec2 pivot{0.5f, 0.5f};           // rotation centre, as a fraction of the destination
  bool flipX = false;
  bool flipY = false;
  Color tint = Color::white();
  bool additive = false;
};

class Renderer {
 public:
  Renderer();
  virtual ~Renderer();

  virtual bool isHeadless() const = 0;
  virtual int width() const = 0;
  virtual int height() const = 0;

  virtual void beginFrame(Color clearColor) = 0;
  virtual void present() = 0;

  virtual void fillRect(const Rect& rect, Color color) = 0;
  virtual void drawRectOutline(const Rect& rect, Color color) = 0;
  virtual void drawLine(Vec2 from, Vec2 to, Color color) = 0;
  virtual TexturePtr createTexture(int width, int height, std::vector<std::uint32_t> rgba) = 0;
  virtual void drawTexture(const Texture& texture, const Rect& destination, const DrawOptions& options = {}) = 0;
  // Limits drawing to the rectangle; null lifts the limit.
  virtual void setClip(const Rect* rect) = 0;
  // The pixels drawn so far this frame (RGBA8888), row by row; empty when headless.
  virtual std::vector<std::uint32_t> readPixels() = 0;

  // Text in the default font (sizes in pixels).
  TextRenderer& text();
  void drawText(const std::string& utf8, Vec2 topLeft, int size, Color color);

  int drawCalls() const { return drawCalls_; }

 protected:
  void countDraw() { ++drawCalls_; }
  void resetDrawCount() { drawCalls_ = 0; }

 private:
  std::unique_ptr<TextRenderer> text_;
  int drawCalls_ = 0;
};

class NullRenderer final : public Renderer {
 public:
  NullRenderer(int width, int height) : width_(width), height_(height) {}
  bool isHeadless() const override { return true; }
  int width() const override { return width_; }
  int height() const override { return height_; }
  void beginFrame(Color) override { resetDrawCount(); }
  void present() override {}
  void fillRect(const Rect&, Color) override { countDraw(); }
  void drawRectOutline(const Rect&, Color) override { countDraw(); }
  void drawLine(Vec2, Vec2, Color) override { countDraw(); }
  TexturePtr createTexture(int width, int height, std::vector<std::uint32_t> rgba) override;
  void drawTexture(const Texture&, const Rect&, const DrawOptions&) override { countDraw(); }
  void setClip(const Rect*) override {}
  std::vector<std::uint32_t> readPixels() override { return {}; }

 private:
  int width_;
  int height_;
};

// The window size to open on a display whose usable area is `usable`: the
// size asked for when it fits, else the largest size of the same shape that
// does (never below 320x180). An unknown area (zero) keeps the size asked for.
struct WindowSize {
  int width;
  int height;
};
WindowSize fitWindowSize(WindowSize wanted, WindowSize usable);

class SdlRenderer final : public Renderer {
 public:
  // Opens a resizable window, shrunk to fit the display when it is smaller
  // than the size asked for. `software` picks SDL's software renderer (used
  // with the dummy video driver in tests). Throws std::runtime_error on failure.
  SdlRenderer(const std::string& title, int width, int height, bool software);
  ~SdlRenderer() override;

  bool isHeadless() const override { return false; }
  int width() const override;
  int height() const override;
  void beginFrame(Color clearColor) override;
  void present() override;
  void fillRect(const Rect& rect, Color color) override;
  void drawRectOutline(const Rect& rect, Color color) override;
  void drawLine(Vec2 from, Vec2 to, Color color) override;
  TexturePtr createTexture(int width, int height, std::vector<std::uint32_t> rgba) override;
  void drawTexture(const Texture& texture, const Rect& destination, const DrawOptions& options) override;
  void setClip(const Rect* rect) override;
  std::vector<std::uint32_t> readPixels() override;

  SDL_Window* window() const { return window_; }
  SDL_Renderer* sdl() const { return renderer_; }
  // Copies held of textures made without this renderer.
  size_t heldCopies() const { return copies_.size(); }
  // Pre-scaled copies held (the software renderer's).
  size_t scaledCopies() const;

 private:
  void setColor(Color color);
  // Drawing it would change no pixel: wholly off the screen, or at no strength.
  bool leavesNoMark(const Rect& destination, const DrawOptions& options) const;
  // The copy of a texture made without this renderer, made on first draw and
  // let go of at the first frame after the texture goes.
  void* copyOf(const Texture& texture);
  void reportTextureFailure(int width, int height);
  // A texture of the pixels (RGBA8888, row by row), or null; a streaming
  // one can be read back.
  void* makeNative(int width, int height, const std::vector<std::uint32_t>& rgba, bool streaming = false);
  // The drawing itself (drawTexture lets go of pixels it unpacked or read back after it).
  void drawPicture(const Texture& texture, const Rect& destination, const DrawOptions& options);
  void releaseRetiredCopies();
  std::unordered_map<std::uint64_t, void*> copies_;  // null: making it failed
  int textureFailures_ = 0;
  std::unique_ptr<ScaledCopies> scaled_;  // with the software renderer only
  // A large blended fill as a copy of a one-colour picture (software renderer).
  bool fillLarge(const Rect& rect, Color color);
  SDL_Texture* fill_ = nullptr;
  int fillWidth_ = 0;
  std::uint32_t fillColour_ = ~0u;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace engine
