#pragma once
// Keeps the name labels of residents and monsters standing close together
// readable: each frame
// a label goes back to its own place over its NPC and is then lifted over the
// labels placed before it that it would cover, as the speech bubbles stack.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class labelStack : public engine::Component {
 public:
  // World units kept between two stacked labels.
  static constexpr float kGap = 0.05f;

  // The labels on show, in the order they were shown.
  static const std::vector<labelStack*>& shown();

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  void lateUpdate() override;

  // Places the label now: back over its NPC, then above earlier labels it covers.
  void place();
  // The label's words as last placed, in world units; empty before the first place.
  engine::Rect frame() const { return frame_; }
  // The label has words and was placed since it was last shown.
  bool placed() const { return placed_; }

 private:
  void unlist();
  engine::Vec3 home_{};
  bool homeKnown_ = false;
  bool placed_ = false;
  engine::Rect frame_{};
};
