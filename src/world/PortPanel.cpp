/*
 * Switches a sign's text and animation on and off as colliders enter and leave its trigger. Both
 * handlers ask the same player test first and then go through showSign, which start also uses to
 * begin with the sign hidden.
 */
#include "world/PortPanel.h"

#include "characters/PlayerControllerv4.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"

namespace {

bool isPlayer(engine::Collider2D& other) {
  const auto* player = other.gameObject().getInParent<PlayerControllerv4>();
  return player && player->isPlayer;
}

}  // namespace

void PortPanel::start() {
  anim = engine::Handle<engine::Animator>(gameObject().get<engine::Animator>());
  showSign(false);
}

void PortPanel::onTriggerEnter2D(engine::Collider2D& other) {
  if (isPlayer(other)) showSign(true);
}

void PortPanel::onTriggerExit2D(engine::Collider2D& other) {
  if (isPlayer(other)) showSign(false);
}

void PortPanel::showSign(bool show) {
  engine::Animator* animator = anim.get();
  // Hiding switches the animator off, so it must be on again before play.
  if (animator && show) animator->setEnabled(true);
  if (engine::GameObject* text = gameObject().child(1)) text->setActive(show);
  if (!animator) return;
  if (show)
    animator->play("showSign", -1, 0.0f);
  else
    animator->setEnabled(false);
}
