#pragma once
// The pictures of a tile map's cells in chunks of 4 x 4 cells, for its
// renderer: a chunk is painted once (every layer, its sprites or colours, at
// the view's pixels a unit) when it first comes into view and then drawn as
// one picture, so a frame copies a few large pictures instead of a hundred
// small cells. Chunks out of view for two seconds of frames go (the map's
// memory stays near one view's worth); a change of zoom paints them anew.

#include <cstdint>
#include <unordered_map>

#include "engine/render/Renderer.h"

namespace engine {

class TileMap;

class TileChunks {
 public:
  static constexpr int kCells = 4;
  static constexpr long long kUnusedFrames = 160;

  // Starts a frame drawn at `pixelsPerUnit`: old chunks go, all go on a zoom.
  void beginFrame(float pixelsPerUnit);
  // The chunk's picture, painted on first use; null when it holds no tile.
  // Its top-left corner is the chunk's top-left cell corner.
  const Texture* chunk(Renderer& renderer, const TileMap& map, int chunkX, int chunkY);
  size_t count() const { return chunks_.size(); }

 private:
  struct Entry {
    TexturePtr texture;  // null: the chunk is empty
    long long lastUsed = 0;
  };
  TexturePtr paint(Renderer& renderer, const TileMap& map, int chunkX, int chunkY) const;

  std::unordered_map<std::uint64_t, Entry> chunks_;
  float pixelsPerUnit_ = 0.0f;
  long long frame_ = 0;
};

}  // namespace engine
