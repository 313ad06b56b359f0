#include "panels/dmgPopUp.h"

#include <cmath>
#include <numbers>

#include "engine/render/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/WorldText.h"

int dmgPopUp::sortingCounter = 1000;

void dmgPopUp::awake() {
  if (!txt) txt = gameObject().get<engine::WorldText>();
  if (!anim) anim = gameObject().get<engine::Animator>();
}

int dmgPopUp::nextSortingOrder() {
  const int order = sortingCounter;
  sortingCounter = (sortingCounter + 1) % 1000 + 1000;
  return order;
}

void dmgPopUp::setNormalString(const std::string& info, float time) {
  gameObject().setActive(true);
  if (anim) anim->playIfKnown("none");
  if (txt) {
    txt->setText(info);
    engine::Color c = txt->color();
    c.a = 1.0f;
    txt->setColor(c);
    txt->sortingOrder = nextSortingOrder();
  }
  display_.stop();
  display_ = startRoutine(display(time), "dmgPopUp");
}

// Rises at 5 units a second while the scale swells to 1.3 and back, then fades.
engine::Routine dmgPopUp::display(float time) {
  float elapsed = 0.0f;
  while (elapsed < time) {
    const float dt = engine::Time::deltaTime();
    elapsed += dt;
    transform().translate({0.0f, kRiseSpeed * dt, 0.0f});
    const float swell = 1.0f + 0.3f * std::sin(std::numbers::pi_v<float> * std::min(elapsed / time, 1.0f));
    transform().setLocalScale({swell, swell, 1.0f});
    co_await engine::nextFrame();
  }
  if (anim) anim->playIfKnown("fading");
  float faded = 0.0f;
  while (faded < kFadeTime && txt) {
    faded += engine::Time::deltaTime();
    engine::Color c = txt->color();
    c.a = std::max(0.0f, 1.0f - faded / kFadeTime);
    txt->setColor(c);
    co_await engine::nextFrame();
  }
  disableOb();
}

void dmgPopUp::disableOb() {
  stopAllRoutines();
  setAvailable();
  transform().setLocalScale({1.0f, 1.0f, 1.0f});
}
