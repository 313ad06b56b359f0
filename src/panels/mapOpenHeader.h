#pragma once
// The banner that names a map when the player arrives: a world text on its
// child 0 (with a dark copy under it on child 1) that fades in at the camera, stays a moment, fades out and then
// takes itself away ("openmapheader"). Every frame, after the other updates,
// it stands at `camPos`.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Animator.h"

class mapOpenHeader : public engine::Component, public engine::AnimationEventReceiver {
 public:
  static constexpr const char* kTemplate = "mapHeader";
  static constexpr const char* kAnimation = "openmapheader";
  // Seconds of the whole banner, fades included.
  static constexpr float kShowTime = 3.0f;

  engine::Vec3 camPos{};

  // Shows the text at the position and plays the banner from its start.
  void appear(const std::string& text, engine::Vec3 position);
  void setPos(engine::Vec3 position) { camPos = position; }
  // What the banner reads now.
  std::string text() const;
  // Takes the banner away; the end of its animation calls it.
  void destroyOb();

  void lateUpdate() override;
  bool onAnimationEvent(const engine::AnimationEvent& event) override;

  // Registers the banner's template under kTemplate (once).
  static void registerTemplate();
};
