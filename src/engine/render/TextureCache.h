#pragma once
// Shared textures for the world drawer: a white pixel, a soft spot, and
// white silhouettes of sprites for glows. (Textures drawn by code are plain
// pixels; the drawing back end copies them on first draw.)

#include <memory>
#include <unordered_map>

#include "engine/render/Renderer.h"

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
  size_t size() const { return silhouettes_.size(); }

 private:
  struct Copy {
    std::weak_ptr<Texture> source;
    TexturePtr copy;
  };
  std::unordered_map<const Texture*, Copy> silhouettes_;
  TexturePtr white_;
  TexturePtr softDot_;
};

}  // namespace engine
