/*
 * Moves one background layer against the main camera. awake keeps the renderer and its colour and
 * subscribes to its visibility events; resetCam then measures the tile, the drawn width and the
 * jump limits. Until resetCam has found a camera and a sprite, fixedUpdate returns at once. After
 * that each physics step compares the camera's x with the last one stored, and the visibility
 * events decide whether the layer pans or sticks to the camera.
 */
#include "world/ParalaxEffect.h"

#include <algorithm>
#include <cmath>

#include "characters/PlayerControllerv4.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/everythingDatabase.h"

void ParalaxEffect::awake() {
  engine::SpriteRenderer* renderer = gameObject().get<engine::SpriteRenderer>();
  if (!renderer) return;
  sprite = engine::Handle<engine::SpriteRenderer>(renderer);
  savedColor = renderer->color;
  renderer->becameVisible.subscribe(this, &ParalaxEffect::OnBecameVisible);
  renderer->becameInvisible.subscribe(this, &ParalaxEffect::OnBecameInvisible);
}

void ParalaxEffect::onDestroy() {
  // The handle is empty if awake found no renderer or the renderer has gone first.
  if (engine::SpriteRenderer* renderer = sprite.get()) {
    renderer->becameVisible.unsubscribe(this, &ParalaxEffect::OnBecameVisible);
    renderer->becameInvisible.unsubscribe(this, &ParalaxEffect::OnBecameInvisible);
  }
}

void ParalaxEffect::resetCam(bool findPlayer) {
  engine::Camera* camera = engine::Camera::main();
  engine::SpriteRenderer* renderer = sprite.get();
  if (!camera || !renderer || !renderer->sprite) return;
  camerapos = engine::Handle<engine::GameObject>(&camera->gameObject());
  camprevioupos = camera->transform().position();
  textureSize = renderer->sprite->size().x;
  if (textureSize <= 0.0f) return;
  // orthographicSize is half the view's height, so the factor 3 means 1.5 views. With size 5,
  // aspect 1.6 and a tile of 10: 24 / 10 = 2.4, so 3 tiles, a width of 30, compareV about 4.62 and
  // jumpNum 1. Taking off 1e-4 keeps a rounding error from adding a tile.
  const float wanted = 3.0f * camera->orthographicSize * camera->aspect() / textureSize;
  const int tiles = std::clamp(static_cast<int>(std::ceil(wanted - 1e-4f)), kMinTiles, kMaxTiles);
  renderer->drawMode = engine::SpriteRenderer::DrawMode::tiled;
  renderer->size = {textureSize * static_cast<float>(tiles), renderer->sprite->size().y};
  compareV = drawnWidth() / kJumpFraction;
  jumpNum = std::ceil(compareV / textureSize - 1e-4f);
  if (!findPlayer) return;
  const everythingDatabase* db = everythingDatabase::i;
  if (const PlayerControllerv4* player = db ? db->getPlayer() : nullptr) {
    const engine::Vec3 at = transform().position();
    transform().setPosition({player->transform().position().x, at.y, at.z});
  }
}

float ParalaxEffect::drawnWidth() const {
  const engine::SpriteRenderer* renderer = sprite.get();
  return renderer ? renderer->size.x : 0.0f;
}

void ParalaxEffect::fixedUpdate() {
  const engine::GameObject* eye = camerapos.get();
  if (!eye || textureSize <= 0.0f) return;
  const engine::Vec3 cameraAt = eye->transform().position();
  engine::Vec3 at = transform().position();
  if (!isVisible) at = {cameraAt.x, at.y, 0.0f};
  const float d = cameraAt.x - camprevioupos.x;
  if (d == 0.0f) {
    transform().setPosition(at);
    return;
  }
  // Stored before the leap test, so the step after a leap measures from the new place and pans
  // normally.
  camprevioupos = cameraAt;
  if (std::fabs(d) > compareV) {
    // A leap, not a pan: the layer comes along.
    transform().setPosition({cameraAt.x, at.y, at.z});
    return;
  }
  at.x += d * offset.x * engine::Time::fixedDeltaTime();
  // With the numbers above, a camera moving right at 5 and a layer at 0 differ by more than 4.62,
  // so the layer jumps to 10. It is now ahead, and jumps back only if the camera turns left.
  offsetz = jumpNum * textureSize;
  if (d > 0.0f && cameraAt.x - at.x > compareV)
    at.x += offsetz;
  else if (d < 0.0f && at.x - cameraAt.x > compareV)
    at.x -= offsetz;
  transform().setPosition(at);
}

void ParalaxEffect::OnBecameVisible() {
  if (engine::SpriteRenderer* renderer = sprite.get()) renderer->color = savedColor;
  isVisible = true;
}

void ParalaxEffect::OnBecameInvisible() {
  if (engine::SpriteRenderer* renderer = sprite.get()) renderer->color = engine::Color(savedColor.r, savedColor.g, savedColor.b, 0.0f);
  isVisible = false;
}
