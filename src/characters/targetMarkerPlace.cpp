#include "characters/targetMarkerPlace.h"

#include <utility>
#include <vector>

#include "characters/EnemyControllerv3.h"
#include "characters/PlayerControllerv4.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "game/everythingDatabase.h"
#include "npc/labelStack.h"
#include "npc/speechBubble.h"

namespace {

// The name labels the marker must stay off: over a monster its own label
// (the residents' labels above it stay where they are, so that the marker
// still points at the monster), over a resident every resident's label on
// show, since its own may be lifted over its neighbours'.
std::vector<engine::Rect> namesOnShow(const engine::GameObject& target) {
  std::vector<engine::Rect> out;
  if (const auto* enemy = target.get<EnemyControllerv3>()) {
    if (const engine::WorldText* name = enemy->nameDisplay.get();
        name && name->gameObject().activeInHierarchy() && !name->text().empty())
      out.push_back(name->worldBounds());
    return out;
  }
  for (const labelStack* label : labelStack::shown())
    if (label->placed()) out.push_back(label->frame());
  return out;
}

}  // namespace

engine::Vec3 targetMarkerPlace(const engine::GameObject& target, const engine::GameObject& marker, engine::Vec3 usual) {
  const auto* sprite = marker.get<engine::SpriteRenderer>();
  if (!sprite || !sprite->sprite) return usual;
  // The marker's own extent, as if it hung at the usual place.
  const engine::Rect now = sprite->worldBounds();
  const engine::Vec3 at = marker.transform().position();
  const engine::Rect box{usual.x + (now.x - at.x), usual.y + (now.y - at.y), now.w, now.h};
  const engine::Rect lifted = speechBubble::liftOver(box, namesOnShow(target), kMarkerOverLabelGap);
  return {usual.x, usual.y + (lifted.y - box.y), usual.z};
}

engine::Rect targetMarkerBounds() {
  const everythingDatabase* central = everythingDatabase::i;
  const auto* player = central ? dynamic_cast<const PlayerControllerv4*>(central->player.get()) : nullptr;
  const engine::GameObject* marker = player ? player->arrow.get() : nullptr;
  if (!marker || !marker->activeInHierarchy()) return {};
  const auto* sprite = marker->get<engine::SpriteRenderer>();
  return sprite && sprite->sprite ? sprite->worldBounds() : engine::Rect{};
}
