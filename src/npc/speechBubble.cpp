/*
 * Places and paints speech bubbles so that lines keep apart and in view. Enabling a bubble lists
 * it behind those already shown and places it at once; after that each late update works out the
 * frame again from the speaker's position, the name label, earlier bubbles, the target marker and
 * the camera. place() stores the frame and the tail, and draw() and worldBounds() only read them,
 * so both check placed_ first.
 */
#include "npc/speechBubble.h"

#include <algorithm>
#include <cmath>

#include "characters/targetMarkerPlace.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldText.h"

namespace {

// The bubbles on show: the bubbles that came earlier are the ones a new
// bubble keeps clear of.
std::vector<speechBubble*>& shownList() {
  static std::vector<speechBubble*> list;
  return list;
}

// The camera's view in world units (x left, y bottom), or an empty rect.
engine::Rect viewOf(const engine::Camera* camera) {
  if (!camera) return {};
  const engine::Vec3 at = camera->transform().position();
  const float w = camera->viewWidth();
  const float h = camera->viewHeight();
  return {at.x - w * 0.5f, at.y - h * 0.5f, w, h};
}

// A shape of rounded corners as rows of rectangles (screen pixels, y down).
void fillRounded(engine::Renderer& r, const engine::Rect& box, float radius, engine::Color colour) {
  // The radius is held to half the shorter side. With rad 4 there are four corner rows, and the
  // outermost has dy 3.5 and so an inset of 2 pixels.
  const float rad = std::min({radius, box.w * 0.5f, box.h * 0.5f});
  const int rows = static_cast<int>(std::ceil(rad));
  r.fillRect({box.x, box.y + static_cast<float>(rows), box.w, box.h - 2.0f * static_cast<float>(rows)}, colour);
  for (int i = 0; i < rows; ++i) {
    const float dy = rad - (static_cast<float>(i) + 0.5f);
    const float inset = std::round(rad - std::sqrt(std::max(0.0f, rad * rad - dy * dy)));
    const float w = box.w - 2.0f * inset;
    r.fillRect({box.x + inset, box.y + static_cast<float>(i), w, 1.0f}, colour);
    r.fillRect({box.x + inset, box.y + box.h - 1.0f - static_cast<float>(i), w, 1.0f}, colour);
  }
}

// A triangle pointing down, from a base centred on x at `top` to its tip.
void fillTail(engine::Renderer& r, float x, float top, float halfWidth, float height, engine::Color colour) {
  const int rows = std::max(1, static_cast<int>(std::round(height)));
  for (int k = 0; k < rows; ++k) {
    // Rows narrow towards the tip: a half-width of 6 over a height of 3 gives half-widths 6, 4 and
    // 2.
    const float half = std::round(halfWidth * (1.0f - static_cast<float>(k) / static_cast<float>(rows)));
    if (half < 0.5f) break;
    r.fillRect({std::round(x - half), top + static_cast<float>(k), 2.0f * half, 1.0f}, colour);
  }
}

}  // namespace

const std::vector<speechBubble*>& speechBubble::shown() { return shownList(); }

engine::WorldText* speechBubble::text() const {
  engine::GameObject* child = gameObject().child(0);
  return child ? child->get<engine::WorldText>() : nullptr;
}

bool speechBubble::overlaps(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

engine::Rect speechBubble::keepInside(engine::Rect box, engine::Rect view) {
  if (view.w <= 0.0f || view.h <= 0.0f) return box;
  // Too wide or too tall for the view: its left or top edge stays in sight.
  if (box.x + box.w > view.x + view.w) box.x = view.x + view.w - box.w;
  if (box.x < view.x) box.x = view.x;
  // The bottom is checked before the top so that the top has the last word: a box 12 high in a
  // view from 0 to 10 ends at y = -2.
  if (box.y < view.y) box.y = view.y;
  if (box.y + box.h > view.y + view.h) box.y = view.y + view.h - box.h;
  return box;
}

engine::Rect speechBubble::liftOver(engine::Rect box, std::vector<engine::Rect> earlier, float gap) {
  // Lowest first, because a lift over one frame may land on a higher one, which is then still to
  // come. A box at 0, 1 high, with frames 1 high at 0.5 and 1.6 and a gap of 0.12 goes to 1.62 and
  // then to 2.72.
  std::sort(earlier.begin(), earlier.end(), [](const engine::Rect& a, const engine::Rect& b) { return a.y < b.y; });
  for (const engine::Rect& other : earlier)
    if (overlaps(box, other)) box.y = other.y + other.h + gap;
  return box;
}

void speechBubble::onEnable() {
  engine::Drawable::onEnable();
  // Removed first, so that a bubble is listed once and a bubble shown again goes to the end of the
  // order.
  unlistShown();
  shownList().push_back(this);
  placed_ = false;
  place();
}

void speechBubble::onDisable() {
  unlistShown();
  engine::Drawable::onDisable();
}

void speechBubble::onDestroy() { unlistShown(); }

void speechBubble::unlistShown() {
  auto& list = shownList();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void speechBubble::lateUpdate() { place(); }

void speechBubble::place() {
  engine::WorldText* line = text();
  if (!line) return;
  const engine::Vec3 at = transform().position();
  float bottom = at.y;
  if (const engine::GameObject* label = standOver.get(); label && label->activeInHierarchy())
    if (const auto* name = label->get<engine::WorldText>(); name && !name->text().empty()) {
      const engine::Rect b = name->worldBounds();
      bottom = std::max(bottom, b.y + b.h + kGap);
    }
  const engine::Vec2 size = line->text().empty() ? engine::Vec2{} : line->worldSize();
  // Text 2 wide and 0.5 high at x = 0 over a bottom of 1 gives a box from x = -1.22, y = 1.3, with
  // size 2.44 by 0.94.
  engine::Rect box{at.x - size.x * 0.5f - kPadding, bottom + kTail, size.x + 2.0f * kPadding, size.y + 2.0f * kPadding};
  std::vector<engine::Rect> earlier;
  for (const speechBubble* other : shownList()) {
    if (other == this) break;
    if (other->placed_) earlier.push_back(other->frame_);
  }
  // The player's target marker hangs over the labels: a line goes over it
  // too, its tail and all.
  if (engine::Rect marker = targetMarkerBounds(); marker.w > 0.0f) {
    // The marker counts as taller by the tail's height, so that a bubble lifted over it has its
    // whole tail above the marker too.
    marker.h += kTail;
    earlier.push_back(marker);
  }
  engine::Rect view = viewOf(engine::Camera::main());
  if (view.w > 0.0f) {
    const float bar = view.h * kBarShare;
    view = {view.x + kSideMargin, view.y + bar, view.w - 2.0f * kSideMargin, view.h - 2.0f * bar};
  }
  // In from the sides first, then over what it would cover where it now
  // stands: a line pushed in from an edge does not land on its neighbour's.
  box = keepInside(box, view);
  box = liftOver(box, std::move(earlier), kGap);
  // A lift can carry the box past the top of the view. Staying in sight wins here, even if the box
  // then covers an earlier one.
  box = keepInside(box, view);
  frame_ = box;
  tailX_ = std::clamp(at.x, box.x + kCorner + kTailHalf, box.x + box.w - kCorner - kTailHalf);
  // The tail is at most kTail long and does not go below bottom. With bottom at 1, a box lifted to
  // 3 has its tip at 2.7, one pushed down to 1.1 has its tip at 1, and one at 0.8 has no tail.
  tailTip_ = std::min(box.y, std::max(bottom, box.y - kTail));
  placed_ = true;
  line->anchor = {0.5f, 0.0f};
  line->transform().setPosition({box.x + box.w * 0.5f, box.y + kPadding, at.z});
}

engine::Rect speechBubble::worldBounds() const {
  if (!placed_) return {};
  return {frame_.x, std::min(frame_.y, tailTip_), frame_.w, frame_.h + std::max(0.0f, frame_.y - tailTip_)};
}

void speechBubble::draw(const engine::DrawContext& context) {
  const engine::WorldText* line = text();
  if (!placed_ || !line || line->text().empty()) return;
  const engine::Vec2 topLeft = context.toScreen({frame_.x, frame_.y + frame_.h, 0.0f});
  const engine::Vec2 bottomRight = context.toScreen({frame_.x + frame_.w, frame_.y, 0.0f});
  const engine::Rect outer{std::round(topLeft.x), std::round(topLeft.y), std::round(bottomRight.x - topLeft.x),
                           std::round(bottomRight.y - topLeft.y)};
  const float ppu = context.pixelsPerUnit();
  const float radius = kCorner * ppu;
  const float tailX = context.toScreen({tailX_, frame_.y, 0.0f}).x;
  const float tailHeight = (frame_.y - tailTip_) * ppu;
  const float tailHalf = kTailHalf * ppu;
  fillRounded(context.renderer, outer, radius, border);
  // The border's tail starts one pixel inside the frame, so no gap shows between them, and is 1.5
  // pixels larger than the filling so that an edge remains visible.
  if (tailHeight >= 1.0f) fillTail(context.renderer, tailX, outer.y + outer.h - 1.0f, tailHalf + 1.5f, tailHeight + 1.5f, border);
  const engine::Rect inner{outer.x + 2.0f, outer.y + 2.0f, outer.w - 4.0f, outer.h - 4.0f};
  fillRounded(context.renderer, inner, radius - 2.0f, fill);
  // Drawn last and from the inner box's bottom, the filling covers the border line between bubble
  // and tail and joins the two.
  if (tailHeight >= 1.0f) fillTail(context.renderer, tailX, inner.y + inner.h, tailHalf, tailHeight, fill);
}
