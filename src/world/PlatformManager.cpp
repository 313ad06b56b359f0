/*
 * Goes once over its object's direct children, using the drawn height of each for its collider and
 * the name to pick out bridges.
 */
#include "world/PlatformManager.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "world/TilemapMANAGER.h"

void PlatformManager::start() {
  for (int n = 0; n < gameObject().childCount(); ++n) {
    engine::GameObject* platform = gameObject().child(n);
    const auto* renderer = platform->get<engine::SpriteRenderer>();
    auto* collider = platform->get<engine::Collider2D>();
    if (renderer && collider) collider->setOffset({0.0f, renderer->size.y / 2.0f});
    // Containing kBridgeName is enough. Of a bridge's own children, only the first has its order
    // changed.
    if (platform->name.find(TilemapMANAGER::kBridgeName) == std::string::npos) continue;
    if (engine::GameObject* plank = platform->child(0))
      if (auto* plankRenderer = plank->get<engine::SpriteRenderer>()) plankRenderer->sortingOrder = 3;
  }
}
