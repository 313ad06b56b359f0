/*
 * Lays out marked-up text at the pixel size it will have on screen and draws it as a world object.
 * Setters only mark the layout dirty; measuring and drawing both go through laidOut, which
 * rebuilds it when needed.
 */
#include "engine/render/WorldText.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {
namespace {
// Below this the font would be unreadable anyway; it also keeps tiny
// sizes from opening fonts of 0 pixels.
constexpr float kMinimumPixels = 4.0f;

// The fallback of 32 lets text be measured while no main camera exists, and keeps worldSize from
// dividing by zero then.
float currentPpu() {
  const Camera* camera = Camera::main();
  return camera ? camera->pixelsPerUnit() : 32.0f;
}
}  // namespace

void WorldText::setText(std::string markup) {
  if (markup == text_) return;
  text_ = std::move(markup);
  dirty_ = true;
}

void WorldText::setFontSize(float size) {
  if (size == fontSize_) return;
  fontSize_ = size;
  dirty_ = true;
}

void WorldText::setMaxWidth(float width) {
  if (width == maxWidth_) return;
  maxWidth_ = width;
  dirty_ = true;
}

const RichText& WorldText::laidOut(float pixelsPerUnit) const {
  const Vec3 scale = transform().lossyScale();
  const float ppu = pixelsPerUnit * std::fabs(scale.y);
  // Zooming or rescaling the object changes ppu and forces a new layout even when the text is the
  // same.
  if (!dirty_ && ppu == laidOutPpu_) return rich_;
  dirty_ = false;
  laidOutPpu_ = ppu;
  TextStyle style;
  // Sizes are in tenths of a unit; the layout keeps them and scales to pixels.
  style.size = std::max(1, static_cast<int>(std::lround(fontSize_)));
  style.color = Color::white();
  TextLayoutOptions options;
  options.alignment = alignment;
  // Makes up for the rounded style size: font size 2.5 at 32 pixels per unit rounds to 3, and
  // scale 2.667 brings it back to 8 pixels.
  options.scale = std::max(ppu * 0.1f * fontSize_ / style.size, kMinimumPixels / style.size);
  // The width limit is given in layout units before scaling: 5 world units at that scale become
  // 60.
  options.maxWidth = maxWidth_ > 0.0f ? maxWidth_ * ppu / options.scale : 0.0f;
  options.wrap = maxWidth_ > 0.0f;
  const std::string folder = spriteFolder;
  options.sprites = [folder](const std::string& name) { return SpriteLibrary::shared().sprite(folder + "/" + name); };
  rich_.setStyle(style);
  rich_.setOptions(options);
  rich_.setMarkup(text_);
  return rich_;
}

Vec2 WorldText::worldSize() const {
  const float ppu = currentPpu();
  return laidOut(ppu).size() / ppu;
}

Rect WorldText::worldBounds() const {
  if (text_.empty()) return {};
  const Vec2 size = worldSize();
  const Vec3 p = transform().position();
  return {p.x - anchor.x * size.x, p.y - anchor.y * size.y, size.x, size.y};
}

void WorldText::draw(const DrawContext& context) {
  if (text_.empty() || color_.a <= 0.0f) return;
  const RichText& rich = laidOut(context.pixelsPerUnit());
  const Vec2 size = rich.size();
  const Vec2 at = context.toScreen(transform().position());
  // Screen y runs downwards, so anchor.y is flipped: 0 puts the text's bottom edge at the
  // position. Rounding keeps the glyphs on whole pixels.
  const Vec2 topLeft{std::round(at.x - anchor.x * size.x), std::round(at.y - (1.0f - anchor.y) * size.y)};
  rich.draw(context.renderer, topLeft, color_);
}

}  // namespace engine
