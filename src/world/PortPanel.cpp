#include "world/PortPanel.h"

#include "characters/PlayerControllerv4.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace {

bool isPlayer(engine::Collider2D& other) {
  const auto* player = other.gameObject().getInParent<PlayerControllerv4>();
  return player && player->isPlayer;
}

}  // namespace

void PortPanel::start() { showSign(false); }

void PortPanel::onTriggerEnter2D(engine::Collider2D& other) {
  if (isPlayer(other)) showSign(true);
}

void PortPanel::onTriggerExit2D(engine::Collider2D& other) {
  if (isPlayer(other)) showSign(false);
}

void PortPanel::showSign(bool show) {
  if (engine::GameObject* text = gameObject().child(1)) text->setActive(show);
}
