#pragma once
// Pre-scaled copies of textures for SDL's software renderer (engine
// internal). That renderer blends a scaled copy through its slow generic
// blitter, and scales the whole source into a temporary surface whenever the
// copy reaches past the view, every frame. A texture part drawn at the same
// pixel size (and mirroring) again is scaled once into a copy of that size,
// which is then drawn unscaled through the fast path, clipped by SDL as usual.
//
// A copy is made at the second draw of the same size (in this frame or the
// last), so sizes that change every frame (a zoom, a growing particle) never
// make one; another part of a texture already copied at that size (the next
// frame of an animation) is copied at its first draw. Copies unused for two
// seconds of frames go, and the oldest go first when they hold more than the
// pixel budget.

#include <SDL.h>

#include "engine/render/RowRuns.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Texture;

class ScaledCopies {
 public:
  explicit ScaledCopies(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~ScaledCopies();
  ScaledCopies(const ScaledCopies&) = delete;
  ScaledCopies& operator=(const ScaledCopies&) = delete;

  // A rectangle of a copy and whether every pixel in it is fully opaque.
  struct Piece {
    SDL_Rect rect{};
    bool opaque = false;
  };
  struct Found {
    // Null when the runs alone hold the copy.
    SDL_Texture* texture = nullptr;
    bool opaque = false;  // every pixel fully opaque: it may be copied without blending
    // A large copy only partly see-through (a mountain range, a tree) is
    // drawn in these pieces (the cheapest of the column cut and the grids): they cover
    // what the whole copy covers, its clear rows or cells left out, and
    // copied untinted the opaque ones go without blending. Null: the copy
    // is drawn whole.
    const std::vector<Piece>* pieces = nullptr;
    // Each row's runs of drawn pixels (the copy is a picture in memory), or,
    // where every copy can be drawn run by run and a quarter of the copy or
    // more is clear (as most of a sprite's is), the runs holding the drawn
    // pixels themselves, with no texture.
    const RowRuns* runs = nullptr;
  };
  // The part of the texture scaled to width x height (mirrored as asked);
  // neither texture nor runs when no copy is kept for it (yet).
  Found find(const Texture& texture, const SDL_Rect& source, int width, int height, bool flipX, bool flipY);
  // The same part scaled, mirrored and turned by `angle` degrees (clockwise)
  // about `pivot` (a fraction of width x height): a copy the size of the
  // turned box, to be drawn unturned at `offset` from the unturned
  // rectangle's corner. Made from the renderer's own turned copy, so it
  // looks the same; a turn that changes every frame makes none.
  struct Turned {
    // Null when the runs alone hold the copy.
    SDL_Texture* texture = nullptr;
    SDL_Rect box{};  // from the unturned rectangle's top-left corner
    // Where every copy can go run by run onto the window: the copy's runs,
    // holding its drawn pixels.
    const RowRuns* runs = nullptr;
  };
  // `native` holds the part at `inNative`.
  Turned findTurned(const Texture& texture, SDL_Texture* native, const SDL_Rect& inNative, const SDL_Rect& source,
                    int width, int height, bool flipX, bool flipY, float angle, float pivotX, float pivotY);
  // A copy of just the part, as it is, made at once: the frame of a large
  // sheet drawn by code, whose whole picture the renderer need not hold.
  // Kept and let go of as the scaled copies are; null when it cannot be made.
  SDL_Texture* part(const Texture& texture, const SDL_Rect& source);
  // Large sheets are drawn from copies of their parts when a part is at
  // most a quarter of the sheet.
  static bool drawnByParts(const Texture& texture, const SDL_Rect& source);
  static constexpr long long kLeastSheet = 256 * 256;
  void endFrame();
  // The texture is gone: its copies go too.
  void forget(std::uint64_t serial);
  size_t count() const { return copies_.size(); }

  static constexpr long long kPixelBudget = 12'000'000;  // about 48 MB
  static constexpr long long kLargestCopy = 4'000'000;   // pixels; bigger ones are left to SDL
  static constexpr long long kUnusedFrames = 160;
  // Copies of at least this many pixels are cut into pieces, in columns this wide.
  static constexpr long long kLeastCut = 128 * 128;
  static constexpr int kPieceColumn = 64;

  // The pieces of an ARGB8888 picture (`pitch` in pixels): in each column,
  // the rows above its opaque bottom rows that hold a drawn pixel, and
  // those opaque rows; rows with nothing drawn go. Empty when cutting
  // would not leave out or unblend a quarter of the picture.
  static std::vector<Piece> cut(const std::uint32_t* argb, int width, int height, int pitch);

  // A part drawn as it is (unscaled, unturned, unmirrored: a tile chunk, a
  // panel, a line of text) is copied run by run where it can be; else a large
  // part only partly see-through is copied in the pieces of a grid of
  // kGridCell-pixel cells: clear cells are left out, opaque ones may go
  // unblended, and runs of cells of a kind are merged across and down.
  // Found once per part and kept while the texture lives; no pieces when the
  // part is drawn whole.
  struct Parts {
    std::vector<Piece> pieces;  // empty: drawn whole
    RowRuns runs;
  };
  const Parts& asItIs(const Texture& texture, const SDL_Rect& source);
  // Smaller parts (an icon, a spark) are left to SDL, whose own cost of a copy is most of theirs.
  static constexpr long long kLeastRuns = 32 * 32;
  static constexpr int kGridCell = 32;
  // The grid's pieces of an ARGB8888 picture (`pitch` in pixels). Empty when
  // the picture is small or leaving cells out would spare less than a quarter
  // of its blending.
  static std::vector<Piece> grid(const std::uint32_t* argb, int width, int height, int pitch);
  static std::vector<Piece> grid(const std::uint32_t* argb, int width, int height, int pitch, int cell);
  // Of the column cut, the grid and a grid of half-size cells, the pieces
  // that cost least to copy (SDL's blending reads every pixel, clear ones
  // too; each copy it sets up costs some thousand pixels' worth); empty
  // when copying the picture whole costs least.
  static std::vector<Piece> cheapest(const std::uint32_t* argb, int width, int height, int pitch);

  // The frame's clear, put off until something is drawn, so that a first
  // drawing that covers the whole screen with opaque pixels (a backdrop, a
  // sky) spares it.
  void clearLater(SDL_Color colour) {
    clear_ = colour;
    clearOwed_ = true;
  }
  // The colour of the clear still owed, which is then no longer owed; false
  // when none is.
  bool takeClear(SDL_Color& colour) {
    colour = clear_;
    const bool owed = clearOwed_;
    clearOwed_ = false;
    return owed;
  }

 private:
  struct Key {
    std::uint64_t serial;
    int sx, sy, sw, sh;
    int width, height;
    bool flipX, flipY;
    // Turned copies only: the angle in hundredths of a degree, the pivot in
    // thousandths; 0 for plain scaled copies.
    int angle = 0, pivotX = 0, pivotY = 0;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Copy {
    SDL_Texture* texture = nullptr;
    long long lastUsed = 0;
    long long pixels = 0;
    bool opaque = false;
    SDL_Rect box{};
    std::vector<Piece> pieces;
    RowRuns runs;
  };

  // True when the size was drawn in this frame or the last, and so is due a copy.
  bool dueACopy(const Key& key);
  void keep(const Key& key, Copy copy);
  SDL_Texture* makeTurned(SDL_Texture* native, const SDL_Rect& source, const Key& key, SDL_Rect& box) const;
  // The runs of a target texture's pixels, holding them; empty when they cannot be read.
  RowRuns readRuns(SDL_Texture* target, int width, int height) const;
  // With `runs`, also the copy's runs of drawn pixels.
  // With `holding` the runs hold the drawn pixels where that spares a quarter of the copy.
  SDL_Texture* make(const Texture& texture, const Key& key, bool& opaque, std::vector<Piece>& pieces,
                    RowRuns* runs = nullptr, bool holding = false) const;
  // Whether copies are kept as runs alone (found once).
  bool keepsRunsOnly();
  int runsOnly_ = -1;
  // The copy used longest ago, if any was used before this frame, goes.
  bool evictOldest();

  SDL_Renderer* renderer_;
  std::unordered_map<Key, Copy, KeyHash> copies_;
  std::unordered_map<Key, long long, KeyHash> seen_;  // sizes drawn once, by frame
  // The frame each texture last had a part copied at a size (and mirroring),
  // keyed without the part.
  std::unordered_map<Key, long long, KeyHash> sizes_;
  // The pieces of parts drawn as they are (empty: drawn whole), by part.
  std::unordered_map<Key, Parts, KeyHash> asItIs_;
  SDL_Color clear_{};
  bool clearOwed_ = false;
  long long frame_ = 0;
  long long pixels_ = 0;
};

}  // namespace engine
