/*
 * Shows a short text that swells, shrinks and rises, then fades and is handed back for another
 * use. setNormalString restarts the display routine, which plays the fading clip when the time is
 * up; that clip's closing event calls disableOb, which stops the routines, marks the pop-up
 * available and resets its scale. awake must have run first, since it finds the text and animator
 * and sets the event handler.
 */
#include "panels/dmgPopUp.h"

#include <memory>
#include <utility>
#include <vector>

#include "engine/render/Animation.h"
#include "engine/render/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/WorldText.h"

int dmgPopUp::sortingCounter = 1000;

namespace {

// "none" holds the text opaque; "fading" clears it and ends by handing the
// pop-up back ("disableOb").
engine::AnimatorControllerPtr popUpController() {
  // Built on first use and shared by the pop-ups that come without a controller of their own.
  static const engine::AnimatorControllerPtr shared = [] {
    const auto alpha = [](std::vector<engine::FloatKey> keys) {
      engine::FloatTrack track;
      track.property = engine::AnimatedProperty::alpha;
      track.keys = std::move(keys);
      return track;
    };
    auto none = std::make_shared<engine::AnimationClip>();
    none->name = "none";
    none->loop = true;
    none->length = 1.0f;
    none->floatTracks.push_back(alpha({{0.0f, 1.0f}, {1.0f, 1.0f}}));
    auto fading = std::make_shared<engine::AnimationClip>();
    fading->name = "fading";
    fading->loop = false;
    fading->length = dmgPopUp::kFadeTime;
    fading->floatTracks.push_back(alpha({{0.0f, 1.0f}, {dmgPopUp::kFadeTime, 0.0f}}));
    fading->addEventAtEnd("disableOb");
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = "dmgPopUp";
    engine::AnimatorLayer base;
    base.name = "Base";
    base.states = {{"none", "none"}, {"fading", "fading"}};
    base.defaultState = "none";
    controller->layers.push_back(base);
    controller->addClip(none);
    controller->addClip(fading);
    return engine::AnimatorControllerPtr(controller);
  }();
  return shared;
}

}  // namespace

void dmgPopUp::awake() {
  if (!txt) txt = gameObject().get<engine::WorldText>();
  if (!anim) anim = gameObject().get<engine::Animator>();
  if (anim) {
    if (!anim->controller()) anim->setController(popUpController());
    anim->setEventHandler("disableOb", [this](const engine::AnimationEvent&) { disableOb(); });
  }
}

int dmgPopUp::nextSortingOrder() {
  const int order = sortingCounter;
  // Orders run from 1000 to 1999 and wrap: after 1999 comes 2000 % 1000 + 1000 = 1000. Until the
  // wrap, a later pop-up gets a higher order than an earlier one.
  sortingCounter = (sortingCounter + 1) % 1000 + 1000;
  return order;
}

void dmgPopUp::setNormalString(const std::string& info, float time) {
  gameObject().setActive(true);
  // Leaves the fading state of an earlier use, whose clip would otherwise go on driving the alpha
  // down.
  if (anim) anim->play("none", -1, 0.0f);
  if (txt) {
    txt->setText(info);
    engine::Color c = txt->color();
    c.a = 1.0f;
    txt->setColor(c);
    txt->sortingOrder = nextSortingOrder();
  }
  timeUntilDisappear = time;
  non_constExistTime = time;
  // Two display routines running at once would both move the text and use up its time, so the
  // earlier one ends first.
  display_.stop();
  display_ = startRoutine(display(), "dmgPopUp");
}

// Each frame: swells while more than half the time is left, then shrinks;
// rises 5 units a second; once the time has run out, fades.
engine::Routine dmgPopUp::display() {
  while (true) {
    const float dt = engine::Time::deltaTime();
    // With a time of 1 s the scale grows from 1 to about 1.25 at the half, then returns to about
    // 1.
    const float grow = timeUntilDisappear > non_constExistTime * 0.5f ? 1.0f : -1.0f;
    const engine::Vec3 scale = transform().localScale();
    const float step = grow * dt * 0.5f;
    transform().setLocalScale({scale.x + step, scale.y + step, scale.z + step});
    // Tested before the time is lowered, so the frame that takes it below zero still rises and the
    // fade starts on the next one. The routine ends there, and the text fades in place.
    if (timeUntilDisappear < 0.0f) {
      fading = true;
      if (anim && anim->controller())
        anim->play("fading", -1, 0.0f);
      else
        disableOb();
      co_return;
    }
    timeUntilDisappear -= dt;
    transform().translate({0.0f, dt * kRiseSpeed, 0.0f});
    co_await engine::nextFrame();
  }
}

void dmgPopUp::disableOb() {
  fading = false;
  stopAllRoutines();
  setAvailable();
  // setNormalString does not set the scale, so the next use relies on this reset.
  transform().setLocalScale({1.0f, 1.0f, 1.0f});
}
