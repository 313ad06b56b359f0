#pragma once
// The base of everything drawn in the world through the main camera: sprites,
// lines, trails, particles, world text. Each has a sorting layer and an
// integer order (lower draws first), per-renderer material properties, and
// events when it comes into or goes out of the main camera's view.

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {

class Renderer;
class Camera;
class TextureCache;

// Named colours and numbers of one renderer's material ("_BloomColor", "snow level").
class MaterialProperties {
 public:
  void setColor(const std::string& name, Color color) { colors_[name] = color; }
  Color getColor(const std::string& name) const;
  bool hasColor(const std::string& name) const { return colors_.count(name) > 0; }
  void setFloat(const std::string& name, float value) { floats_[name] = value; }
  float getFloat(const std::string& name) const;
  bool hasFloat(const std::string& name) const { return floats_.count(name) > 0; }
  // The glow colour drawn additively over the renderer, when it has one.
  static constexpr const char* kBloomColor = "_BloomColor";

 private:
  std::map<std::string, Color> colors_;
  std::map<std::string, float> floats_;
};

// The order of the named sorting layers; "Default" is always there, at 0.
class SortingLayers {
 public:
  // Adds a layer above every layer known so far (no-op when known).
  static void add(const std::string& name);
  // The layer's place; unknown names sort with "Default".
  static int indexOf(const std::string& name);
};

// What a drawable needs while drawing. Between physics steps things are drawn
// a little off where they stand (interpolation): `cameraOffset` is how far the
// drawn view is from the camera, `bodyOffset` how far the drawable's body is
// drawn from its transform.
struct DrawContext {
  DrawContext(Renderer& renderer, const Camera& camera, TextureCache& textures, Vec2 cameraOffset = {},
              Vec2 bodyOffset = {})
      : renderer(renderer), camera(camera), textures(textures), cameraOffset(cameraOffset), bodyOffset(bodyOffset) {}

  Renderer& renderer;
  const Camera& camera;
  TextureCache& textures;
  Vec2 cameraOffset;
  Vec2 bodyOffset;
  // World point to screen pixels, as drawn.
  Vec2 toScreen(Vec3 world) const;
  float pixelsPerUnit() const;
};

class Drawable : public Component {
 public:
  Drawable() = default;
  ~Drawable() override;

  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  MaterialProperties material;

  // Raised by the world drawer when the bounds enter or leave the main camera's view.
  Event<> becameVisible;
  Event<> becameInvisible;
  bool isVisible() const { return visible_; }

  // World-space bounds, x/y the bottom-left corner; empty (w or h 0) draws nothing.
  virtual Rect worldBounds() const = 0;
  virtual void draw(const DrawContext& context) = 0;

  // Every enabled drawable on an active object (in no particular order).
  static const std::vector<Drawable*>& all();

  // Enabling lists the drawable for drawing; subclasses that override these
  // call them too.
  void onEnable() override;
  void onDisable() override;

 protected:
  // Settings only: a copy is listed when it is enabled.
  Drawable(const Drawable& other)
      : Component(other), sortingLayerName(other.sortingLayerName), sortingOrder(other.sortingOrder),
        material(other.material) {}

 private:
  friend class WorldDrawing;
  void unlist();
  bool visible_ = false;
  long long sequence_ = 0;
  int listIndex_ = -1;
};

}  // namespace engine
