#pragma once
// Textures drawn by code are plain pixels; each drawing back end gets its own
// copy on first use. Textures the renderer made itself are used as they are.

#include <memory>
#include <unordered_map>

#include "engine/Renderer.h"

namespace engine {

class Engine;

class TextureCache {
 public:
  explicit TextureCache(Engine& engine);
  // What to hand to the renderer for this texture.
  const Texture& prepare(Renderer& renderer, const TexturePtr& texture);
  // A 1x1 white texture, for lines and flat shapes.
  const TexturePtr& white();
  // A soft round spot, white in the centre fading to clear (lights, particles).
  const TexturePtr& softDot();
  // The texture's shape in white (alpha kept), for glows tinted by a colour.
  TexturePtr silhouette(const TexturePtr& texture);
  size_t size() const { return copies_.size(); }

 private:
  struct Copy {
    std::weak_ptr<Texture> source;
    TexturePtr copy;
  };
  std::unordered_map<const Texture*, Copy> copies_;
  std::unordered_map<const Texture*, Copy> silhouettes_;
  TexturePtr white_;
  TexturePtr softDot_;
};

}  // namespace engine
