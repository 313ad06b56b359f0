#pragma once
// The speech bubble over an NPC: a rounded, light frame with a tail down to
// the speaker, drawn around the bubble's text (its child 0, a world text
// anchored at its bottom middle). Each frame the bubble places its text:
// over the speaker's name label, above the bubbles shown before it that it
// would cover, and inside the camera's view under the letterbox bars of a
// talk, so that a line is always whole and readable.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Drawable.h"

namespace engine {
class GameObject;
class WorldText;
}  // namespace engine

class speechBubble : public engine::Drawable {
 public:
  // World units: the frame around the text, the tail's height and half-width,
  // the gap kept to the label and to other bubbles, the frame's corner.
  static constexpr float kPadding = 0.22f;
  static constexpr float kTail = 0.3f;
  static constexpr float kTailHalf = 0.22f;
  static constexpr float kGap = 0.12f;
  static constexpr float kCorner = 0.18f;
  // Kept clear at the view's edges: the sides, and the letterbox bar's share
  // of the view's height at the top and bottom.
  static constexpr float kSideMargin = 0.3f;
  static constexpr float kBarShare = 30.0f / 720.0f;

  engine::Color fill = engine::Color(0.99f, 0.97f, 0.9f, 0.95f);
  engine::Color border = engine::Color(0.27f, 0.2f, 0.13f, 1.0f);
  // What the bubble stands over: the speaker's name label.
  engine::Handle<engine::GameObject> standOver;

  // The frame as last placed, in world units (x left, y bottom).
  engine::Rect frame() const { return frame_; }
  engine::WorldText* text() const;

  // The frame moved as little as it must to lie inside the view.
  static engine::Rect keepInside(engine::Rect box, engine::Rect view);
  // The frame lifted over each of the frames it would overlap (taken lowest first).
  static engine::Rect liftOver(engine::Rect box, std::vector<engine::Rect> earlier, float gap);
  static bool overlaps(const engine::Rect& a, const engine::Rect& b);

  // The bubbles on show, in the order they were shown.
  static const std::vector<speechBubble*>& shown();

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  void lateUpdate() override;
  engine::Rect worldBounds() const override;
  void draw(const engine::DrawContext& context) override;

  // Places the text now (each frame's step).
  void place();

 private:
  void unlistShown();
  engine::Rect frame_{};
  float tailX_ = 0.0f;
  float tailTip_ = 0.0f;
  bool placed_ = false;
};
