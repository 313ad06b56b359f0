#include "world/SKYLAW.h"

#include <algorithm>
#include <utility>

#include "actors/CharacterControllerv1.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/everythingDatabase.h"
#include "model/CharacterStats.h"
#include "skills/decoration.h"
#include "skills/projectile.h"
#include "toolbox/auSObject.h"
#include "toolbox/objectPool.h"
#include "world/weatherState.h"

namespace {

constexpr int kEffectOrder = 1000;
// The sky clears this long after the last stroke; the success effects follow.
constexpr float kClearDelay = 1.0f;
constexpr float kSuccessMarkDelay = 1.0f;
constexpr float kLevelUpDelay = 5.0f;
constexpr float kSuccessDelay = 2.0f;

void setWeather(weatherState w, int force) {
  if (everythingDatabase* central = everythingDatabase::i) central->changeWeather(static_cast<int>(w), force);
}

void followFeet(const char* anim, engine::GameObject* feet, engine::Vec3 offset) {
  decoration* d = objectPool::sharedI && feet ? objectPool::sharedI->getDecorationInPool() : nullptr;
  if (d) d->decorationfollowas(anim, &feet->transform(), offset.x, offset.y, offset.z, kEffectOrder);
}

}  // namespace

int SKYLAW::realmIndex(std::int32_t level) {
  return std::clamp((level + 1) / 10 - 1, 0, static_cast<int>(kRealmDamage.size()) - 1);
}

float SKYLAW::innateFactor(const CharacterStats& stats) {
  std::int32_t sum = stats.innate;
  for (const auto& trait : stats.innateTraits.elements())
    if (trait) sum += trait->getRank();
  if (sum < 1) return 0.2f;
  return static_cast<float>(std::min(sum, 15)) / 5.0f;
}

float SKYLAW::strikeDamage(const CharacterStats& stats, int strike) {
  const auto n = static_cast<size_t>(std::clamp(strike, 0, kStrikes - 1));
  return kRealmDamage[static_cast<size_t>(realmIndex(stats.lv))] * innateFactor(stats) * kStrikeRatio[n];
}

engine::RoutineHandle SKYLAW::RegisterForThunders(CharacterControllerv1* character, engine::Transform* feet,
                                                  std::function<void()> afterSuccess) {
  if (!character) return {};
  engine::Handle<engine::GameObject> feetObject(feet ? &feet->gameObject() : nullptr);
  engine::Handle<CharacterControllerv1> who(character);
  return startRoutine(breakthrough(who, feetObject, std::move(afterSuccess)), "breakthrough");
}

engine::Routine SKYLAW::breakthrough(engine::Handle<CharacterControllerv1> character,
                                     engine::Handle<engine::GameObject> feet, std::function<void()> afterSuccess) {
  setWeather(weatherState::rain, 1);
  for (int strike = 0; strike < kStrikes; ++strike) {
    CharacterControllerv1* c = character.get();
    if (!c || c->isDied) break;
    co_await engine::seconds(kStrikeInterval);
    c = character.get();
    CharacterStats* stats = c ? c->getAttachedStats() : nullptr;
    if (!c || !stats || c->isDied) break;
    projectilev2* bolt = objectPool::sharedI ? objectPool::sharedI->getProjectileInPool() : nullptr;
    if (!bolt) continue;
    engine::GameObject* at = feet.get();
    engine::Vec3 point = at ? at->transform().position() : c->transform().position();
    point.x += engine::Random::shared().range(-1.0f, 1.0f);
    bolt->setEventSfx("loikiepatk")->setloikiep(c, strikeDamage(*stats, strike), point,
                                                 1.0f + 0.2f * static_cast<float>(strike));
  }
  co_await engine::seconds(kClearDelay);
  setWeather(weatherState::sun, 2);
  const auto failed = [&character] {
    const CharacterControllerv1* c = character.get();
    return !c || c->isDied || c->currentState == controlState::died;
  };
  if (failed()) co_return;
  co_await engine::seconds(kSuccessMarkDelay);
  followFeet("breakthroughsucess", feet.get(), {0.0f, 0.8f, 0.0f});
  co_await engine::seconds(kLevelUpDelay);
  if (failed()) co_return;
  if (::auSObject* emitter = objectPool::sharedI ? objectPool::sharedI->getAuSInPool() : nullptr)
    emitter->playAudioAtPos(transform().position(), "breakthrough", character->currentSfxVolume);
  followFeet("LevelUp", feet.get(), {});
  co_await engine::seconds(kSuccessDelay);
  if (failed()) co_return;
  if (afterSuccess) afterSuccess();
}

void SKYLAW::awake() {
  everythingDatabase* central = everythingDatabase::i;
  if (central && !central->skylaw.get()) central->skylaw = this;
}

void SKYLAW::onDestroy() {
  everythingDatabase* central = everythingDatabase::i;
  if (central && central->skylaw.get() == this) central->skylaw = {};
}
