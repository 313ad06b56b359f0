// The enemy's body against the map: passing through the platforms above its
// feet, and the boxes of an obelisk template fitted to the kind's picture.

#include "characters/EnemyControllerv3.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace {

constexpr int kFeetChild = 0;
constexpr int kHurtChild = 1;
constexpr int kSecondBoxChild = 2;
constexpr int kLabelChild = 3;
constexpr int kBarChild = 4;
constexpr float kBarLift = 0.3f;
constexpr float kLabelLift = 2.0f;

engine::GameObject* childOf(engine::GameObject& o, int n) { return n < o.childCount() ? o.child(n) : nullptr; }

engine::Collider2D* colliderOf(const engine::Handle<engine::GameObject>& o) {
  engine::GameObject* object = o.get();
  return object ? object->get<engine::Collider2D>() : nullptr;
}

}  // namespace

// Turns a picture's bounds and transparent borders into a box around its opaque part. With centre
// (0, 0), extents (1, 0.5), borders left 20, bottom 10, right 40, top 30 and 100 pixels per unit,
// the offset is (-0.1, -0.1) and the half size (0.7, 0.3).
enemyColliderFit fitEnemyCollider(engine::Vec2 boundsCenter, engine::Vec2 extents, float left, float bottom,
                                  float right, float top, float pixelsPerUnit) {
  // Without a positive scale, one pixel counts as one unit, which also avoids dividing by zero.
  const float p = pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f;
  enemyColliderFit fit;
  // The opaque part's centre sits off the picture's centre by half the
  // difference of the opposite borders.
  fit.offset = {boundsCenter.x + (left - right) / p * 0.5f, boundsCenter.y + (top - bottom) / p * -0.5f};
  fit.half = {(2.0f * extents.x - (left + right) / p) * 0.5f, (2.0f * extents.y - (bottom + top) / p) * 0.5f};
  return fit;
}

engine::Routine EnemyControllerv3::EnemyColliderSetup() {
  engine::Scene* scene = engine::Scene::current();
  const engine::Handle<engine::GameObject> platforms = scene ? scene->find(kPlatformParent) : nullptr;
  // Held as handles because the routine sleeps between here and their use, and the objects may be
  // gone by then.
  const engine::Handle<engine::Collider2D> own = bodyCollider();
  co_await engine::endOfFrame();
  engine::GameObject* parent = platforms.get();
  if (!parent) co_return;
  // The children as they stand now; each is checked again after its wait.
  std::vector<engine::Handle<engine::GameObject>> pieces;
  for (int n = 0; n < parent->childCount(); ++n) pieces.emplace_back(parent->child(n));
  for (const engine::Handle<engine::GameObject>& piece : pieces) {
    const engine::Transform* at = getFeet();
    engine::GameObject* p = piece.get();
    // Heights are compared when each piece's turn comes, with the feet where they are at that
    // moment. Pieces not clearly above the feet stay solid and cost no frame; the others take one
    // frame each, which spreads the work.
    if (!at || !p || p->transform().position().y - at->position().y <= kPlatformClearance) continue;
    co_await engine::nextFrame();
    engine::Collider2D* mine = own.get();
    engine::Collider2D* theirs = colliderOf(piece);
    if (!mine || !theirs) co_return;
    engine::Physics2D::ignoreCollision(*mine, *theirs);
  }
}

void EnemyControllerv3::setUpObeliskSampleEnmey(const enemyData& data) {
  setAnimator(data);
  meleeAtkRange = kObeliskTemplateRange;
  // The parts have to be taken before `sprite` is read on the next line.
  takeParts();
  engine::SpriteRenderer* body = sprite.get();
  if (body) body->sprite = data.avatar;
  // With no picture the boxes and child positions stay as the template has them, but the object is
  // still switched off at the end.
  if (const engine::Sprite* picture = data.avatar.get()) {
    const engine::Vec2 c = picture->boundsCenter();
    const engine::Vec2 e = picture->boundsExtents();
    const enemyColliderFit fit = fitEnemyCollider(c, e, picture->borderLeft, picture->borderBottom,
                                                  picture->borderRight, picture->borderTop, picture->pixelsPerUnit);
    const engine::Vec2 size = fit.half * 2.0f;
    if (engine::GameObject* second = childOf(gameObject(), kSecondBoxChild))
      if (auto* box = second->get<engine::BoxCollider2D>()) {
        // Given the half size as its full size, this box is half as wide and half as high as the
        // body's, around the same centre.
        box->setSize(fit.half);
        box->setOffset(fit.offset);
      }
    if (engine::BoxCollider2D* own = bodyBox()) {
      own->setSize(size);
      own->setOffset(fit.offset);
    }
    if (engine::GameObject* hurt = childOf(gameObject(), kHurtChild))
      if (auto* box = hurt->get<engine::BoxCollider2D>()) {
        box->setSize(size);
        box->setOffset(fit.offset);
      }
    // The feet go to the bottom middle of the whole picture, transparent border included, not to
    // the bottom of the fitted box.
    if (engine::GameObject* foot = childOf(gameObject(), kFeetChild))
      foot->transform().setLocalPosition({c.x, c.y - e.y, 0.0f});
    // Half height plus offset is the top edge of the fitted box, so the bar floats above the
    // visible body: with half height 0.3 and offset -0.1 it sits at 0.2 + 0.3 = 0.5.
    if (engine::GameObject* bar = childOf(gameObject(), kBarChild))
      bar->transform().setLocalPosition({fit.offset.x, fit.half.y + fit.offset.y + kBarLift, bar->transform().position().z});
    if (engine::GameObject* label = childOf(gameObject(), kLabelChild))
      label->transform().setLocalPosition(
          {fit.offset.x, fit.half.y + fit.offset.y + kLabelLift, label->transform().position().z});
  }
  takeParts();
  gameObject().setActive(false);
}
