/*
 * Runs the lightning test as one routine per call and keeps a list of the tests under way, each
 * with a flag for its hold on the weather. RegisterForThunders adds the entry and starts
 * breakthrough, which takes the hold, drops the strikes, gives the hold back and ends the entry.
 * The flag changes only in hold and release, so a test locks and unlocks in pairs. A map change or
 * a disabled component goes through abandonAll instead, as a stopped routine cannot tidy up after
 * itself.
 */
#include "world/SKYLAW.h"

#include <algorithm>
#include <string>
#include <utility>

#include "actors/CharacterControllerv1.h"
#include "actors/controlState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/everythingDatabase.h"
#include "model/CharacterStats.h"
#include "skills/decoration.h"
#include "skills/projectile.h"
#include "toolbox/auSObject.h"
#include "game/objectPool.h"
#include "world/MapManager.h"
#include "world/weatherState.h"

namespace {

constexpr int kForceLock = 1;
constexpr int kForceUnlock = 2;
constexpr int kForceNone = 0;
constexpr float kClearDelay = 1.0f;
constexpr float kSuccessEffectDelay = 1.0f;
constexpr float kSoundDelay = 5.0f;
constexpr float kSuccessDelay = 2.0f;
constexpr float kSuccessEffectHeight = 0.8f;

// A character whose object is gone counts as fallen, so callers can pass a handle's get()
// unchecked.
bool fallen(const CharacterControllerv1* c) { return !c || c->isDied || c->currentState == controlState::died; }

void followFeet(const char* anim, engine::GameObject* feet, engine::Vec3 offset) {
  decoration* d = objectPool::sharedI && feet ? objectPool::sharedI->getDecorationInPool() : nullptr;
  if (d) d->decorationfollowas(anim, &feet->transform(), offset.x, offset.y, offset.z, SKYLAW::kEffectOrder);
}

}  // namespace

// ---- the numbers ------------------------------------------------------------

int SKYLAW::realmIndex(std::int32_t level) {
  // Level 9 gives 0 and level 19 gives 1; level 0 would give -1 and level 149 would give 14, so
  // both are clamped to the table's ends, 0 and 13.
  return std::clamp((level + 1) / 10 - 1, 0, static_cast<int>(kRealmDamage.size()) - 1);
}

int SKYLAW::innateSum(const Stats& stats) {
  int sum = stats.innate;
  if (const auto* brain = dynamic_cast<const BrainStats*>(&stats))
    for (const auto& trait : brain->innateTraits.elements())
      if (trait) sum += trait->rank;
  return sum;
}

// A sum of 5 gives 1.0; from 15 up the factor stays at 3.0.
float SKYLAW::innateFactor(int s) { return s < 1 ? 0.2f : static_cast<float>(std::min(s, 15)) / 5.0f; }

float SKYLAW::innateFactor(const CharacterStats& stats) { return innateFactor(innateSum(stats)); }

float SKYLAW::strikeDamage(std::int32_t level, float factor, int strike) {
  const auto n = static_cast<size_t>(std::clamp(strike, 0, kStrikes - 1));
  // Level 19 with factor 1 and strike 2 gives 1600 * 1 * 1.2 = 1920.
  return kRealmDamage[static_cast<size_t>(realmIndex(level))] * factor * kStrikeRatio[n];
}

float SKYLAW::strikeDamage(const CharacterStats& stats, int strike) {
  return strikeDamage(stats.lv, innateFactor(stats), strike);
}

// ---- set-up -----------------------------------------------------------------

void SKYLAW::awake() {
  everythingDatabase* central = everythingDatabase::i;
  // The first one to wake keeps the place; a later one leaves it alone.
  if (central && !central->skylaw.get()) central->skylaw = this;
}

void SKYLAW::start() { startRoutine(subscribeWhenReady(), "subscribeWhenReady"); }

engine::Routine SKYLAW::subscribeWhenReady() {
  while (!everythingDatabase::i || !everythingDatabase::i->map) co_await engine::nextFrame();
  MapManager* maps = everythingDatabase::i->map.get();
  maps->startMapChange.unsubscribe(this, &SKYLAW::startMapChange);
  maps->startMapChange.subscribe(this, &SKYLAW::startMapChange);
}

// Routines stop with the component: their holds go with them.
void SKYLAW::onDisable() { abandonAll(); }

void SKYLAW::onDestroy() {
  everythingDatabase* central = everythingDatabase::i;
  if (!central) return;
  if (MapManager* maps = central->map.get()) maps->startMapChange.unsubscribe(this, &SKYLAW::startMapChange);
  // Clears the entry only when it is this one, since another may hold the place.
  if (central->skylaw.get() == this) central->skylaw = {};
}

// Only ever called through the subscription, which stays for the next map.
void SKYLAW::startMapChange() {
  stopAllRoutines();
  abandonAll();
}

void SKYLAW::abandonAll() {
  for (Test& t : tests_) release(t, false);
  tests_.clear();
}

// ---- the holds on the weather -------------------------------------------------

SKYLAW::Test* SKYLAW::testOf(int id) {
  for (Test& t : tests_)
    if (t.id == id) return &t;
  return nullptr;
}

SKYLAW::Test* SKYLAW::testOf(const CharacterControllerv1* character) {
  for (Test& t : tests_)
    if (character && t.who.get() == character) return &t;
  return nullptr;
}

int SKYLAW::heldLocks() const {
  return static_cast<int>(std::count_if(tests_.begin(), tests_.end(), [](const Test& t) { return t.holdsRain; }));
}

void SKYLAW::hold(Test& test) {
  // A second call takes no second lock, so a single release matches it.
  if (test.holdsRain) return;
  test.holdsRain = true;
  if (everythingDatabase* db = everythingDatabase::i) db->changeWeather(static_cast<int>(weatherState::rain), kForceLock);
}

void SKYLAW::release(Test& test, bool clearSky) {
  if (!test.holdsRain) return;
  test.holdsRain = false;
  everythingDatabase* db = everythingDatabase::i;
  if (!db) return;
  // abandonAll passes false: the lock goes, but the sky is not asked to turn to sun.
  if (clearSky)
    db->changeWeather(static_cast<int>(weatherState::sun), kForceUnlock);
  else
    db->releaseWeatherLock();
}

void SKYLAW::releaseRain(const CharacterControllerv1* character) {
  if (Test* t = testOf(character)) release(*t, true);
}

void SKYLAW::holdRain(const CharacterControllerv1* character) {
  if (Test* t = testOf(character)) hold(*t);
}

void SKYLAW::endTest(int id) {
  std::erase_if(tests_, [id](const Test& t) { return t.id == id; });
}

// ---- the test ---------------------------------------------------------------

engine::RoutineHandle SKYLAW::RegisterForThunders(CharacterControllerv1* character, engine::Transform* feet,
                                                  std::function<void()> afterSuccess) {
  if (!character) return {};
  engine::GameObject* feetObject = feet ? &feet->gameObject() : &character->gameObject();
  const int id = nextId_++;
  // The entry must be in the list before the routine starts, because breakthrough finds it by id
  // to take the first hold.
  tests_.push_back({id, engine::Handle<CharacterControllerv1>(character), false});
  engine::RoutineHandle running = startRoutine(
      breakthrough(id, engine::Handle<CharacterControllerv1>(character), engine::Handle<engine::GameObject>(feetObject),
                   std::move(afterSuccess)),
      "breakthrough");
  // An inactive sky runs no test.
  if (!running.running()) endTest(id);
  return running;
}

engine::Routine SKYLAW::breakthrough(int id, engine::Handle<CharacterControllerv1> character,
                                     engine::Handle<engine::GameObject> feet, std::function<void()> afterSuccess) {
  // The entry is looked up by id again after the waits and no pointer is kept, as other tests
  // coming and going can move the vector's elements.
  if (Test* t = testOf(id)) hold(*t);
  CharacterControllerv1* c = character.get();
  const CharacterStats* stats = c ? c->getAttachedStats() : nullptr;
  // Level and factor are read once, so a change during the test does not alter the strikes;
  // without stats they are 0 and 0.2.
  const std::int32_t level = stats ? stats->lv : 0;
  const float factor = innateFactor(stats ? innateSum(*stats) : 0);
  for (int i = 0; i < kStrikes && !fallen(character.get()); ++i) {
    // The wait ends early when the character falls: no strike comes after.
    const double due = engine::Time::time() + kStrikeInterval;
    // Each wait counts from the strike before it, so a late frame pushes the later strikes back
    // too.
    auto waited = engine::until([character, due] { return fallen(character.get()) || engine::Time::time() >= due; });
    co_await waited;
    CharacterControllerv1* target = character.get();
    engine::GameObject* feetObject = feet.get();
    if (fallen(target) || !feetObject) break;
    strike(*target, feetObject->transform().position(), strikeDamage(level, factor, i), i);
  }
  co_await engine::seconds(kClearDelay);
  // A hold given back early through releaseRain must not be unlocked twice; the sun is then asked
  // for with kForceNone.
  if (Test* t = testOf(id); t && t->holdsRain)
    release(*t, true);
  else if (everythingDatabase* db = everythingDatabase::i)
    db->changeWeather(static_cast<int>(weatherState::sun), kForceNone);
  if (fallen(character.get())) {
    endTest(id);
    co_return;
  }
  co_await engine::seconds(kSuccessEffectDelay);
  followFeet(kSuccessEffect, feet.get(), {0.0f, kSuccessEffectHeight, 0.0f});
  co_await engine::seconds(kSoundDelay);
  if (const CharacterControllerv1* now = character.get(); now && objectPool::sharedI)
    if (auSObject* sound = objectPool::sharedI->getAuSInPool())
      sound->playAudioAtPos(transform().position(), kSuccessSound, now->currentSfxVolume);
  followFeet(kLevelUpEffect, feet.get(), {});
  co_await engine::seconds(kSuccessDelay);
  // The entry goes before the callback, so afterSuccess finds this test no longer listed. The
  // character is checked again because 8 s have passed since the last check.
  endTest(id);
  if (afterSuccess && !fallen(character.get())) afterSuccess();
}

void SKYLAW::strike(CharacterControllerv1& character, engine::Vec3 feetAt, float damage, int count) {
  objectPool* pools = objectPool::sharedI;
  projectilev2* lightning = pools ? pools->getProjectileInPool() : nullptr;
  // Without a pooled projectile this strike is skipped, but the count in breakthrough still goes
  // on.
  if (!lightning) return;
  const engine::Vec3 point{feetAt.x + engine::Random::shared().range(-1.0f, 1.0f), feetAt.y, feetAt.z};
  // The last argument rises from 1.0 at the first strike to 2.6 at the ninth.
  lightning->setEventSfx(kStrikeSound)->setloikiep(&character, damage, point, 1.0f + 0.2f * static_cast<float>(count));
}
