/*
 * Works out where texts and images really land on the screen, so that tests can find those that
 * spill out, are cut off or overlap. The three collecting functions walk the tree below a root,
 * drop what is hidden or transparent, measure the rest and return each with its name and box. A
 * text is measured by laying it out again with its own settings, since its rectangle says only how
 * much room it was given. Throughout, a rectangle without width or height stands for nothing to
 * see.
 */
#include "support/ScreenBoxes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RichText.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace testing_support {

namespace {

// The share of the free width that lies left of the text: 0 at the left, a half in the centre, 1
// at the right.
float horizontalShare(engine::ui::TextAnchor a) {
  using A = engine::ui::TextAnchor;
  switch (a) {
    case A::upperCenter: case A::middleCenter: case A::lowerCenter: return 0.5f;
    case A::upperRight: case A::middleRight: case A::lowerRight: return 1.0f;
    default: return 0.0f;
  }
}

float verticalShare(engine::ui::TextAnchor a) {
  using A = engine::ui::TextAnchor;
  switch (a) {
    case A::middleLeft: case A::middleCenter: case A::middleRight: return 0.5f;
    case A::lowerLeft: case A::lowerCenter: case A::lowerRight: return 1.0f;
    default: return 0.0f;
  }
}

engine::TextAlignment alignmentOf(engine::ui::TextAnchor a) {
  const float f = horizontalShare(a);
  // Comparing floats for equality works here because the shares are the exact constants returned
  // above, not computed values.
  return f == 0.0f ? engine::TextAlignment::left : f == 0.5f ? engine::TextAlignment::center : engine::TextAlignment::right;
}

// Drawn at all: shown, with some opacity left after the groups above it.
bool drawn(const engine::GameObject& object, const engine::ui::Graphic& graphic) {
  if (!object.activeInHierarchy() || !graphic.enabled()) return false;
  float alpha = graphic.color.a;
  // Opacities multiply up the tree: a colour at 0.5 under two groups at 0.1 leaves 0.005, which
  // counts as not drawn. A group that ignores its parents still applies its own alpha before the
  // walk stops.
  for (const engine::GameObject* o = &object; o; o = o->parent())
    if (const auto* group = o->get<engine::ui::CanvasGroup>()) {
      alpha *= group->alpha;
      if (group->ignoreParentGroups) break;
    }
  return alpha > 0.01f;
}

// The rectangle of the nearest mask above the object (not itself), if any.
bool maskAbove(const engine::GameObject& object, const engine::GameObject& root, engine::Rect& out) {
  // The walk ends before the root, so a mask on the root or above it is not considered. When none
  // is found, `out` is left untouched.
  for (const engine::GameObject* o = object.parent(); o && o != &root; o = o->parent())
    if (o->get<engine::ui::Mask>()) {
      out = screenRectOf(*o);
      return true;
    }
  return false;
}

engine::Rect intersection(const engine::Rect& a, const engine::Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  // Clamped at zero for rectangles that lie apart: spans 0 to 10 and 20 to 30 would otherwise give
  // a width of -10.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void eachShown(engine::GameObject& root, const std::function<void(engine::GameObject&)>& visit) {
  // A search whose test always answers false never finds its match, so it goes on through the
  // whole tree and serves as a visit.
  root.findInTree([&](engine::GameObject& o) {
    if (&o != &root && o.activeInHierarchy()) visit(o);
    return false;
  });
}

}  // namespace

engine::Rect screenRectOf(const engine::GameObject& object) {
  const auto* rect = object.get<engine::ui::RectTransform>();
  return rect ? rect->screenRect() : engine::Rect{};
}

engine::Rect drawnBoxOf(engine::ui::Text& text) {
  // A text made only of markup has nothing visible to measure.
  if (engine::stripRichText(text.text()).empty()) return {};
  engine::ui::RectTransform& rect = text.rectTransform();
  const engine::Rect dest = rect.screenRect();
  const engine::ui::Canvas* root = rect.rootCanvas();
  // The absolute value keeps the size positive for a text mirrored by a negative scale; a scale of
  // zero ends in an empty box.
  const float scale = (root ? root->scaleFactor() : 1.0f) * std::abs(rect.childMap().scale.y);
  if (scale <= 0.0f) return {};
  engine::RichText rich(text.text(), {text.fontSize, text.color, text.bold, text.italic});
  engine::TextLayoutOptions options;
  options.scale = scale;
  // The layout takes its widths before scaling, so a rectangle 300 wide on screen at scale 1.5
  // gives the text 200 to wrap in.
  options.maxWidth = dest.w / scale;
  options.boxWidth = dest.w / scale;
  options.wrap = text.wrap;
  options.alignment = alignmentOf(text.alignment);
  options.lineSpacing = text.lineSpacing;
  if (const engine::ui::UiSystem* ui = engine::ui::UiSystem::current()) options.sprites = ui->spriteLookup();
  rich.setOptions(std::move(options));
  const engine::TextLayout& layout = rich.layout();
  // Start values that any piece replaces. If the layout has no pieces, right stays below left and
  // the box comes back empty.
  float left = 1e9f, right = -1e9f;
  for (const engine::TextLine& line : layout.lines)
    for (const engine::TextPiece& piece : line.pieces) {
      left = std::min(left, piece.box.x);
      right = std::max(right, piece.box.x + piece.box.w);
    }
  if (right < left) return {};
  // A text taller than its rectangle makes the free height negative: 30 in a height of 20, set in
  // the middle, starts 5 above the top edge. That is how overflow becomes visible to the callers.
  const float top = dest.y + (dest.h - layout.size.y) * verticalShare(text.alignment);
  return {dest.x + left, top, right - left, layout.size.y};
}

engine::Rect drawnBoxOf(const engine::WorldText& text) {
  const engine::Camera* camera = engine::Camera::main();
  const engine::Rect world = text.worldBounds();
  if (!camera || world.w <= 0.0f) return {};
  const engine::Vec2 a = camera->worldToScreenPoint({world.x, world.y, 0.0f});
  const engine::Vec2 b = camera->worldToScreenPoint({world.x + world.w, world.y + world.h, 0.0f});
  // The two corners may swap order when world axes are turned into screen axes, so the smaller
  // coordinate and the absolute difference are taken.
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

bool inside(const engine::Rect& inner, const engine::Rect& outer, float slack) {
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.x + inner.w <= outer.x + outer.w + slack &&
         inner.y + inner.h <= outer.y + outer.h + slack;
}

bool overlap(const engine::Rect& a, const engine::Rect& b, float slack) {
  const engine::Rect both = intersection(a, b);
  // The shared area has to exceed the slack in both directions; with no slack, boxes that only
  // touch along an edge do not overlap.
  return both.w > slack && both.h > slack;
}

std::string describe(const engine::Rect& r) {
  char out[96];
  std::snprintf(out, sizeof out, "(%.0f,%.0f %.0fx%.0f)", r.x, r.y, r.w, r.h);
  return out;
}

std::vector<ScreenBox> spilledOutOf(engine::GameObject& root, const engine::Rect& frame) {
  std::vector<ScreenBox> out;
  eachShown(root, [&](engine::GameObject& o) {
    engine::Rect box;
    std::string what = o.name;
    // A drawn text is measured as text; the image is looked at only when there is none.
    if (auto* text = o.get<engine::ui::Text>(); text && drawn(o, *text)) {
      box = drawnBoxOf(*text);
      what += " \"" + engine::stripRichText(text->text()) + "\"";
    } else if (auto* image = o.get<engine::ui::Image>(); image && drawn(o, *image)) {
      // A mask that hides its own graphic only clips its children and paints nothing that could
      // spill.
      if (const auto* mask = o.get<engine::ui::Mask>(); mask && !mask->showMaskGraphic) return;
      box = screenRectOf(o);
    } else {
      return;
    }
    if (box.w <= 0.0f || box.h <= 0.0f) return;
    engine::Rect clip;
    // Only the part the mask lets through counts, so a list row scrolled wholly out of view is not
    // reported.
    if (maskAbove(o, root, clip)) {
      box = intersection(box, clip);
      if (box.w <= 0.0f || box.h <= 0.0f) return;
    }
    if (!inside(box, frame)) out.push_back({what, box});
  });
  return out;
}

std::vector<ScreenBox> textsCutOff(engine::GameObject& root) {
  std::vector<ScreenBox> out;
  eachShown(root, [&](engine::GameObject& o) {
    auto* text = o.get<engine::ui::Text>();
    if (!text || !drawn(o, *text)) return;
    const engine::Rect box = drawnBoxOf(*text);
    if (box.w <= 0.0f) return;
    // Measured against the text's own rectangle, with 1.5 of slack on each side for small layout
    // differences. Masks play no part here.
    if (!inside(box, screenRectOf(o), 1.5f)) out.push_back({o.name + " \"" + engine::stripRichText(text->text()) + "\"", box});
  });
  return out;
}

std::vector<ScreenBox> shownTexts(engine::GameObject& root) {
  std::vector<ScreenBox> out;
  eachShown(root, [&](engine::GameObject& o) {
    auto* text = o.get<engine::ui::Text>();
    if (!text || !drawn(o, *text)) return;
    const engine::Rect box = drawnBoxOf(*text);
    // The box is not clipped by masks, so a text scrolled out of view is still listed, at its full
    // size.
    if (box.w > 0.0f) out.push_back({o.name + " \"" + engine::stripRichText(text->text()) + "\"", box});
  });
  return out;
}

}  // namespace testing_support
