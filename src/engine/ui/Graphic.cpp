/*
 * Draws the images and texts of the UI, turning canvas units into screen pixels. Each draw takes
 * its rectangle from the rect transform, combines its own colour with the state tint and group
 * alpha of the context, and returns early when nothing would show. Images then fit, cut or slice
 * the sprite before it reaches the renderer. Texts keep the markup in one rich text and lay it out
 * in two others, one in canvas units for measuring and one in pixels for drawing, so measuring
 * does not disturb the layout on screen.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {
namespace {

Color withAlpha(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }
Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

float horizontalFactor(TextAnchor a) {
  switch (a) {
    case TextAnchor::upperCenter: case TextAnchor::middleCenter: case TextAnchor::lowerCenter: return 0.5f;
    case TextAnchor::upperRight: case TextAnchor::middleRight: case TextAnchor::lowerRight: return 1.0f;
    default: return 0.0f;
  }
}

float verticalFactor(TextAnchor a) {
  switch (a) {
    case TextAnchor::middleLeft: case TextAnchor::middleCenter: case TextAnchor::middleRight: return 0.5f;
    case TextAnchor::lowerLeft: case TextAnchor::lowerCenter: case TextAnchor::lowerRight: return 1.0f;
    default: return 0.0f;
  }
}

TextAlignment alignmentOf(TextAnchor a) {
  const float f = horizontalFactor(a);
  // Comparing floats with == is exact here, because the factor is one of three literals.
  return f == 0.0f ? TextAlignment::left : f == 0.5f ? TextAlignment::center : TextAlignment::right;
}

float pixelScaleOf(RectTransform& rect) {
  const Canvas* root = rect.rootCanvas();
  const float s = root ? root->scaleFactor() : 1.0f;
  return s * std::abs(rect.childMap().scale.y);
}

}  // namespace

RectTransform& Graphic::rectTransform() {
  // The handle is looked up again once its rect transform is gone or being destroyed.
  if (!rect_ || rect_->isDestroying()) rect_ = &rectOf(gameObject());
  return *rect_;
}

Vec2 Image::nativeSize() const {
  if (!sprite) return {100.0f, 100.0f};
  return {static_cast<float>(sprite->rect.w), static_cast<float>(sprite->rect.h)};
}

void Image::setNativeSize() { rectTransform().setSize(nativeSize()); }

void Image::draw(DrawContext& context) {
  RectTransform& rect = rectTransform();
  Rect dest = rect.screenRect();
  const AxisMap map = rect.childMap();
  const Color tint = withAlpha(multiply(color, context.tint), context.alpha);
  // Also keeps dest.h from being zero in the aspect division below.
  if (tint.a <= 0.0f || dest.w <= 0.0f || dest.h <= 0.0f) return;
  const bool filled = type == Type::filled;
  const float fill = filled ? clamp01(fillAmount) : 1.0f;
  if (fill <= 0.0f) return;

  RectInt source = sprite ? sprite->rect : RectInt{};
  if (sprite && preserveAspect && source.w > 0 && source.h > 0) {
    const float aspect = static_cast<float>(source.w) / static_cast<float>(source.h);
    // A 200 x 100 sprite has an aspect of 2. In a 100 x 100 rectangle it takes the other branch:
    // the height becomes 50 and the top moves down by 25.
    if (dest.w / dest.h > aspect) {
      const float w = dest.h * aspect;
      dest.x += (dest.w - w) * 0.5f;
      dest.w = w;
    } else {
      const float h = dest.w / aspect;
      dest.y += (dest.h - h) * 0.5f;
      dest.h = h;
    }
  }
  // The rectangle and the source are cut by the same share, so the sprite is uncovered rather than
  // squeezed. At a fill of 0.25, a 200 pixel width with a 64 texel source shows 50 pixels from 16
  // texels; from the end, the two move right by 150 and 48.
  if (fill < 1.0f) {
    if (fillMethod == FillMethod::horizontal) {
      const float w = dest.w * fill;
      const int sw = static_cast<int>(std::lround(source.w * fill));
      if (fillOrigin == FillOrigin::end) {
        dest.x += dest.w - w;
        source.x += source.w - sw;
      }
      dest.w = w;
      source.w = sw;
    } else {
      // Screen y grows downwards: the start (bottom) keeps the lower part.
      const float h = dest.h * fill;
      const int sh = static_cast<int>(std::lround(source.h * fill));
      if (fillOrigin == FillOrigin::start) {
        dest.y += dest.h - h;
        source.y += source.h - sh;
      }
      dest.h = h;
      source.h = sh;
    }
  }
  // A plain colour needs only the cut rectangle; the source is ignored.
  if (!sprite || !sprite->texture) {
    context.renderer.fillRect(dest, tint);
    return;
  }
  // A small fill can round to no texels at all, and then nothing is drawn.
  if (source.w <= 0 || source.h <= 0) return;
  if (type == Type::sliced) {
    // Border texels are scaled by 100 / pixelsPerUnit: at 100 and a pixel scale of 1.5, a 10 texel
    // border is 15 pixels wide. The lower bound of 1 prevents a division by zero.
    drawSliced(context, dest, tint, pixelScaleOf(rect) * 100.0f / std::max(1.0f, sprite->pixelsPerUnit));
    return;
  }
  DrawOptions options;
  // Points at a local, which has to live until drawTexture is called.
  options.source = &source;
  options.tint = tint;
  options.flipX = map.scale.x < 0.0f;
  options.flipY = map.scale.y < 0.0f;
  context.renderer.drawTexture(*sprite->texture, dest, options);
}

void Image::drawSliced(DrawContext& context, const Rect& dest, Color tint, float pixelScale) {
  const RectInt& r = sprite->rect;
  // Source columns and rows (top row first), in texture pixels.
  const int sx[4] = {r.x, r.x + static_cast<int>(sprite->borderLeft), r.x + r.w - static_cast<int>(sprite->borderRight), r.x + r.w};
  // Four edges bound three cells, so cell i runs from edge i to edge i + 1.
  const int sy[4] = {r.y, r.y + static_cast<int>(sprite->borderTop), r.y + r.h - static_cast<int>(sprite->borderBottom), r.y + r.h};
  // Borders on screen, shrunk together when the rectangle is smaller than both.
  float left = sprite->borderLeft * pixelScale, right = sprite->borderRight * pixelScale;
  float top = sprite->borderTop * pixelScale, bottom = sprite->borderBottom * pixelScale;
  // Borders of 20 and 20 in a width of 30 are scaled by 0.75 to 15 each, leaving a middle of zero
  // width that the loop skips.
  if (left + right > dest.w && left + right > 0.0f) {
    const float k = dest.w / (left + right);
    left *= k;
    right *= k;
  }
  if (top + bottom > dest.h && top + bottom > 0.0f) {
    const float k = dest.h / (top + bottom);
    top *= k;
    bottom *= k;
  }
  const float dx[4] = {dest.x, dest.x + left, dest.x + dest.w - right, dest.x + dest.w};
  const float dy[4] = {dest.y, dest.y + top, dest.y + dest.h - bottom, dest.y + dest.h};
  DrawOptions options;
  options.tint = tint;
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) {
      const RectInt part{sx[column], sy[row], sx[column + 1] - sx[column], sy[row + 1] - sy[row]};
      const Rect to{dx[column], dy[row], dx[column + 1] - dx[column], dy[row + 1] - dy[row]};
      if (part.w <= 0 || part.h <= 0 || to.w <= 0.0f || to.h <= 0.0f) continue;
      options.source = &part;
      context.renderer.drawTexture(*sprite->texture, to, options);
    }
}

Text::Text() { raycastTarget = false; }

// Brings one of the two layouts up to date with the markup, style and options, and returns it.
// Options are set only when one differs, and a sprite lookup that appears later counts as a
// difference.
const RichText& Text::laidOut(RichText& rich, float scale, float width, bool wrapping) {
  if (rich.markup() != rich_.markup()) rich.setMarkup(rich_.markup());
  // Alpha stays at 1 here because draw passes it separately; putting it in the style too would
  // apply it twice.
  rich.setStyle({fontSize, {color.r, color.g, color.b, 1.0f}, bold, italic});
  const TextLayoutOptions& current = rich.options();
  const TextAlignment align = alignmentOf(alignment);
  const UiSystem* ui = UiSystem::current();
  const bool sameOptions = current.scale == scale && current.maxWidth == width && current.boxWidth == width &&
                           current.wrap == wrapping && current.alignment == align && current.lineSpacing == lineSpacing &&
                           static_cast<bool>(current.sprites) == (ui && ui->spriteLookup());
  if (!sameOptions) {
    TextLayoutOptions options;
    options.scale = scale;
    options.maxWidth = width;
    options.boxWidth = width;
    options.wrap = wrapping;
    options.alignment = align;
    options.lineSpacing = lineSpacing;
    if (ui) options.sprites = ui->spriteLookup();
    rich.setOptions(std::move(options));
  }
  return rich;
}

float Text::unwrappedWidth() { return laidOut(measured_, 1.0f, 0.0f, false).width(); }

float Text::preferredWidth() { return unwrappedWidth(); }

// Depends on the current width when wrapping, so set the width before reading the height.
float Text::preferredHeight() { return laidOut(measured_, 1.0f, rectTransform().size().x, wrap).height(); }

int Text::lineCount() { return laidOut(measured_, 1.0f, rectTransform().size().x, wrap).lineCount(); }

void Text::draw(DrawContext& context) {
  const float alpha = color.a * context.alpha * context.tint.a;
  // An empty text still goes on when it has a caret to show.
  if (alpha <= 0.0f || (text().empty() && !showCaret)) return;
  RectTransform& rect = rectTransform();
  const Rect dest = rect.screenRect();
  const float scale = pixelScaleOf(rect);
  if (scale <= 0.0f) return;
  // The wrap width goes in as canvas units, as in measuring: 300 pixels at a scale of 1.5 are 200
  // units.
  const RichText& laid = laidOut(drawn_, scale, dest.w / scale, wrap);
  // Middle alignment puts a 20 pixel text 10 below the top of a 40 pixel box. A 60 pixel text
  // starts 10 above it and overflows evenly.
  const Vec2 origin{dest.x, dest.y + (dest.h - laid.height()) * verticalFactor(alignment)};
  laid.draw(context.renderer, origin, {1.0f, 1.0f, 1.0f, alpha});
  if (showCaret) drawCaret(context, dest, origin, scale, alpha);
}

void Text::drawCaret(DrawContext& context, const Rect& dest, Vec2 origin, float scale, float alpha) {
  // Reads the pixel layout, so draw must have called laidOut on drawn_ first.
  const TextLayout& layout = drawn_.layout();
  const int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
  float x = dest.x + dest.w * horizontalFactor(alignment);
  // This position serves a text without lines, where the alignment alone places the caret and the
  // font gives its height.
  float top = dest.y + (dest.h - static_cast<float>(FontLibrary::shared().lineHeight(pixelSize))) * verticalFactor(alignment);
  float height = static_cast<float>(FontLibrary::shared().lineHeight(pixelSize));
  if (!layout.lines.empty()) {
    const TextLine& last = layout.lines.back();
    // The last line ends at the bottom of the layout: with a total of 60 and a last line of 20, it
    // starts at 40.
    float lineTop = layout.size.y - last.height;
    x = origin.x + (last.pieces.empty() ? 0.0f : last.pieces.back().box.x + last.pieces.back().box.w);
    top = origin.y + lineTop;
    height = last.height;
  }
  const Color c{color.r, color.g, color.b, alpha};
  context.renderer.fillRect({std::round(x) + 1.0f, std::round(top), std::max(1.0f, scale), height}, c);
}

}  // namespace engine::ui
