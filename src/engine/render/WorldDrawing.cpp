/*
 * Registers three draw passes that share the main camera's view rectangle and drawn offset where
 * they need them. The world pass culls drawables, sorts the visible ones, draws them and then
 * raises visibility changes. The light pass darkens the screen by the global level and adds point
 * lights on top, and the tint pass lays the volumes' colours over the result.
 */
#include "engine/render/WorldDrawing.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/CameraRig.h"
#include "engine/render/Lighting.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/core/Scene.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {
// Strict comparisons: rectangles that merely share an edge don't overlap.
bool overlaps(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
}  // namespace

WorldDrawing::WorldDrawing(Engine& engine) : engine_(engine) {
  passes_[0] = engine.addDrawPass(kWorldPass, [this](Renderer& r) { drawWorld(r); });
  passes_[1] = engine.addDrawPass(kLightPass, [this](Renderer& r) { drawLights(r); });
  passes_[2] = engine.addDrawPass(kTintPass, [this](Renderer& r) { drawTint(r); });
}

WorldDrawing::~WorldDrawing() {
  // The passes captured this, so they must be removed before it is destroyed.
  for (int id : passes_) engine_.removeHook(id);
}

Rect WorldDrawing::viewOf(const Camera& camera) {
  // The camera's position is the middle of the view: at (10, 5) with a 16 by 9 view the rectangle
  // starts at (2, 0.5).
  const Vec3 c = camera.transform().position();
  const float w = camera.viewWidth();
  const float h = camera.viewHeight();
  return {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
}

Vec2 WorldDrawing::drawnCameraOffset(const Camera& camera) {
  const CameraBrain* brain = camera.gameObject().get<CameraBrain>();
  // Without an enabled brain the view is drawn exactly at the camera's position, so the offset is
  // zero.
  return brain && brain->isActiveAndEnabled() ? brain->drawnOffset() : Vec2{};
}

bool WorldDrawing::inView(const Camera& camera, const Rect& bounds) {
  return bounds.w > 0.0f && bounds.h > 0.0f && overlaps(viewOf(camera), bounds);
}

void WorldDrawing::drawWorld(Renderer& renderer) {
  drawn_ = 0;
  const Camera* camera = Camera::main();
  changed_.clear();
  sorting_.clear();
  const Rect view = camera ? viewOf(*camera) : Rect{};
  for (Drawable* drawable : Drawable::all()) {
    if (!drawable->isActiveAndEnabled()) continue;
    const Rect bounds = drawable->worldBounds();
    // Without a camera nothing is visible, so drawables seen before still get their
    // becameInvisible event. Empty bounds count as out of view.
    const bool visible = camera && bounds.w > 0.0f && bounds.h > 0.0f && overlaps(view, bounds);
    if (visible != drawable->visible_) {
      drawable->visible_ = visible;
      changed_.emplace_back(drawable);
    }
    // The layer looked up once, not at every comparison of the sort.
    if (visible)
      sorting_.push_back({SortingLayers::indexOf(drawable->sortingLayerName), drawable->sortingOrder,
                          drawable->sequence_, drawable});
  }
  // std::sort doesn't keep equal elements in place, so the sequence number settles ties and stops
  // overlapping drawables from swapping between frames.
  std::sort(sorting_.begin(), sorting_.end(), [](const SortKey& a, const SortKey& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.sequence < b.sequence;
  });
  order_.clear();
  for (const SortKey& key : sorting_) order_.push_back(key.drawable);
  if (camera) {
    TextureCache& textures = engine_.facility<TextureCache>();
    const Vec2 cameraOffset = drawnCameraOffset(*camera);
    for (Drawable* drawable : order_) {
      const DrawContext context{renderer, *camera, textures, cameraOffset,
                                Rigidbody2D::drawnOffsetOf(drawable->gameObject())};
      drawable->draw(context);
      ++drawn_;
    }
  }
  // Handlers may switch objects off or destroy them: raise after drawing.
  for (const Handle<Drawable>& handle : changed_) {
    // A handler that ran earlier in this loop may have destroyed this drawable, in which case the
    // handle gives null.
    Drawable* drawable = handle.get();
    if (!drawable) continue;
    if (drawable->visible_)
      drawable->becameVisible.raise();
    else
      drawable->becameInvisible.raise();
  }
}

void WorldDrawing::drawLights(Renderer& renderer) {
  Scene* scene = Scene::current();
  const Camera* camera = Camera::main();
  if (!scene || !camera) return;
  const std::vector<Light2D*>& lights = Light2D::enabledIn(scene);
  // With no enabled lights the darkening below is skipped too, whatever the global level.
  if (lights.empty()) return;
  const float level = Light2D::globalLevel();
  if (level < 0.999f) {
    Color dark = Light2D::globalColor();
    // Even level 0 leaves some of the world showing: alpha stops at 0.85, and level 0.5 gives
    // 0.425.
    dark.a = clamp01(1.0f - level) * 0.85f;
    renderer.fillRect({0, 0, static_cast<float>(renderer.width()), static_cast<float>(renderer.height())}, dark);
  }
  TextureCache& textures = engine_.facility<TextureCache>();
  const Texture& spot = textures.prepare(renderer, textures.softDot());
  const Rect view = viewOf(*camera);
  const Vec2 cameraOffset = drawnCameraOffset(*camera);
  for (const Light2D* light : lights) {
    if (light->lightType != Light2D::Type::point || light->intensity <= 0.0f) continue;
    const Vec3 p = light->transform().position();
    const float r = std::max(0.01f, light->pointLightOuterRadius);
    if (!overlaps(view, {p.x - r, p.y - r, 2 * r, 2 * r})) continue;
    // Moves the light by its body's drawn offset relative to the camera's, so it stays with the
    // sprites between physics steps.
    const Vec2 shift = Rigidbody2D::drawnOffsetOf(light->gameObject()) - cameraOffset;
    const Vec2 centre = camera->worldToScreenPoint({p.x + shift.x, p.y + shift.y, p.z});
    const float px = r * camera->pixelsPerUnit();
    DrawOptions options;
    options.additive = true;
    // Lights show more in the dark.
    const float strength = clamp01(light->intensity * (0.35f + 0.5f * (1.0f - level)));
    // Strength travels as the tint's alpha: intensity 1 gives 0.35 at full global level and 0.85
    // at level 0.
    options.tint = {light->color.r, light->color.g, light->color.b, strength};
    renderer.drawTexture(spot, {centre.x - px, centre.y - px, 2 * px, 2 * px}, options);
  }
}

void WorldDrawing::drawTint(Renderer& renderer) {
  Scene* scene = Scene::current();
  if (!scene) return;
  // Volumes stack, each filling the screen over the one before. Weight scales alpha: 0.5 at weight
  // 0.5 fills with 0.25.
  for (const PostProcessVolume* volume : PostProcessVolume::enabledIn(scene)) {
    Color tint = volume->tint;
    tint.a = clamp01(tint.a * volume->weight);
    if (tint.a <= 0.0f) continue;
    renderer.fillRect({0, 0, static_cast<float>(renderer.width()), static_cast<float>(renderer.height())}, tint);
  }
}

}  // namespace engine
