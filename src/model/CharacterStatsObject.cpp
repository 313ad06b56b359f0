/*
 * Passes experience and breakthroughs from a scene object to the CharacterStats it holds, and
 * plays the matching animations on it. Without stats the calls return false or 0, and without a
 * pool no animation plays.
 */
#include "model/CharacterStatsObject.h"

#include "engine/core/GameObject.h"
#include "model/CharacterStats.h"
#include "toolbox/PoolableObject.h"

namespace {
constexpr int effectLayer = 1000;
}

Stats* CharacterStatsObject::getStats() { return stats.get(); }

void CharacterStatsObject::setStats(std::shared_ptr<Stats> s) { stats = std::dynamic_pointer_cast<CharacterStats>(s); }

bool CharacterStatsObject::takeExp(std::int64_t exp) { return stats ? stats->TakeExp(exp) : false; }

engine::Transform* CharacterStatsObject::effectAnchor() {
  engine::GameObject* first = gameObject().child(0);
  return first ? &first->transform() : &gameObject().transform();
}

void CharacterStatsObject::playFollowing(const char* anim, float y) {
  if (BasePoolObject* pools = BasePoolObject::sceneWide)
    pools->playFollowing(anim, effectAnchor(), 0.0f, y, 0.0f, effectLayer);
}

void CharacterStatsObject::normalBreakThrough() {
  playFollowing("levelup", 0.8f);
  if (stats) stats->BreakThrough();
}

std::int64_t CharacterStatsObject::getCulspd() { return stats ? stats->getCulSpd() : 0; }

// The pool is looked for again at the end of each frame, since playFollowing silently drops the
// animation when no pool exists yet.
engine::Routine CharacterStatsObject::waitForPool() {
  while (!BasePoolObject::sceneWide) co_await engine::endOfFrame();
  playFollowing("breakthroughable", 0.0f);
}
