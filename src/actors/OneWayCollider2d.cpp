/*
 * Switches the collision between one platform and each listed actor on or off, pair by pair, so
 * one actor can pass while another stands. Enabling starts a routine that waits for the central
 * object and subscribes to the calendar's year end; that event fills the two lists which the
 * physics step reads. Disabling ends the subscription.
 */
#include "actors/OneWayCollider2d.h"

#include "actors/Controller2D.h"
#include "actors/groundHeight.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/everythingDatabase.h"
#include "world/worldTimer.h"

void OneWayCollider2d::awake() {
  b2d = gameObject().get<engine::Collider2D>();
  if (auto* renderer = gameObject().get<engine::SpriteRenderer>()) currentSprite = renderer->sprite;
  // The collider sits on the platform's position and rises by the sprite's
  // height; without a sprite the collider keeps its own placement.
  if (currentSprite) {
    // A sprite 2 high moves the collider up by 1.
    b2dyHalfsize = currentSprite->size().y * 0.5f;
    if (b2d) b2d->setOffset({0.0f, b2dyHalfsize});
  }
}

void OneWayCollider2d::onEnable() {
  // The central object may not exist during the first frames of a scene.
  startRoutine(subscribeWhenReady(), "OneWayCollider2d.subscribe");
}

engine::Routine OneWayCollider2d::subscribeWhenReady() {
  while (!everythingDatabase::i) co_await engine::nextFrame();
  if (auto* calendar = everythingDatabase::i->gameObject().get<worldTimer>()) {
    // The handle is kept so that unsubscribe() reaches this same calendar, or skips it if it has
    // gone.
    calendar->endAyear.subscribe(this, &OneWayCollider2d::EnterMapCalled);
    calendar_ = calendar;
  }
}

void OneWayCollider2d::unsubscribe() {
  if (worldTimer* calendar = calendar_.get()) calendar->endAyear.unsubscribe(this, &OneWayCollider2d::EnterMapCalled);
  calendar_.reset();
}

void OneWayCollider2d::onDisable() { unsubscribe(); }

void OneWayCollider2d::EnterMapCalled() {
  if (isGround) return;
  controlList.clear();
  feet.clear();
  for (Controller2D* actor : gameObject().scene().findObjectsOfType<Controller2D>()) {
    controlList.emplace_back(actor);
    // Added in step with controlList: one index must give an actor and its own feet.
    feet.emplace_back(actor->gameObject().child(0));
  }
  listBuilt_ = true;
}

void OneWayCollider2d::fixedUpdate() {
  if (isGround || !listBuilt_ || !b2d) return;
  const float platformY = groundTop(*b2d);
  for (size_t n = 0; n < controlList.size(); ++n) {
    Controller2D* actor = controlList[n].get();
    engine::GameObject* actorFeet = feet[n].get();
    if (!actor || !actorFeet) {
      // The rebuild changes both lists, so the loop can't go on; the actors are handled again at
      // the next step.
      EnterMapCalled();
      return;
    }
    engine::Collider2D* body = actor->bodyCollider();
    if (!body) continue;
    // With the top at 2, feet at 1.6 give -0.4 and pass, while feet at 1.8 give -0.2 and are held.
    // At exactly -0.3 a walking actor's pair stays as it was.
    const float d = actorFeet->transform().position().y - platformY;
    if (d < kPassDepth || actor->flyPressed)
      engine::Physics2D::ignoreCollision(*body, *b2d, true);
    else if (d > kPassDepth)
      engine::Physics2D::ignoreCollision(*body, *b2d, false);
  }
}
