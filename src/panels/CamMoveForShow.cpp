/*
 * Glides an object towards desPos on each fixed step and binds a portrait's images. The position
 * is read afresh each step, so startAnim alone says whether the glide goes on.
 */
#include "panels/CamMoveForShow.h"

#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"

void CamMoveForShow::fixedUpdate() {
  if (!startAnim) return;
  engine::Transform& own = transform();
  const engine::Vec3 at = own.position();
  if (std::fabs(desPos.x - at.x) < kStopDistance) {
    startAnim = false;
    return;
  }
  const engine::Vec3 toward = desPos - at;
  // The check above leaves at least kStopDistance on x, so this length is not zero.
  engine::Vec3 direction = toward / toward.length();
  // Dropped after normalising, so height costs ground speed: an offset of (6, 8, 0) moves at 0.6
  // of spd.
  direction.y = 0.0f;
  own.setPosition(at + direction * (engine::Time::fixedDeltaTime() * spd));
}

void charPortrait::setchar(std::shared_ptr<CharacterStats> s) {
  stats = std::move(s);
  engine::Handle<engine::ui::Image>* parts[3] = {&head, &body, &leg};
  for (int n = 0; n < 3; ++n) {
    engine::GameObject* child = gameObject().child(n);
    *parts[n] = engine::Handle<engine::ui::Image>(child ? child->get<engine::ui::Image>() : nullptr);
  }
}
