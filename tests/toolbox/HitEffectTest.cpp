/*
 * Checks that pooled hit effects and sound emitters go out, last as long as they should and come
 * back by themselves. A typical test takes an object from `pools`, starts it with startAnim or
 * playAudioAtPos, steps fixed frames, then reads isInPool and the pool's OutForDuty count. The
 * fire and clip tests look just before and just after the expected end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "support/PoolFixture.h"
#include "support/TestSupport.h"
#include "game/PoolTemplates.h"
#include "toolbox/SoundManager.h"
#include "toolbox/SwordHit.h"
#include "toolbox/auSObject.h"
#include "game/objectPool.h"

namespace {

// run() rounds to the nearest frame: 0.58 s gives 29 frames, where cutting off a quotient slightly
// under 29 would lose one.
class HitEffectTest : public testing_support::ObjectPoolTest {
 protected:
  // Frames of 0.02 s until `seconds` of game time have passed.
  void run(float seconds) { frames(static_cast<int>(std::lround(seconds / 0.02f))); }
};

TEST_F(HitEffectTest, ParkingAFreshEffectDoesNotCountAsAReturn) {
  engine::LogCapture log;
  SwordHit* hit = pools->getSwordHitObject(1);
  ASSERT_NE(hit, nullptr);
  // One out and four free make up the pool's five; a return counted while parking would upset this
  // sum.
  EXPECT_EQ(pools->firePool->OutForDuty, 1);
  EXPECT_EQ(pools->firePool->freeCount(), 4);
  EXPECT_TRUE(log.lines(engine::LogLevel::error).empty());
}

TEST_F(HitEffectTest, AFireEffectIsBackInItsPoolByItsLifetimeAndATenth) {
  auto* fire = dynamic_cast<SwordHitFire*>(pools->getSwordHitObject(1));
  ASSERT_NE(fire, nullptr);
  fire->particle->startLifetime = 0.5f;
  fire->startAnim(nullptr, 1.0f, {3.0f, 1.0f, 0.0f});
  EXPECT_TRUE(fire->gameObject().activeSelf());
  EXPECT_EQ(fire->transform().position(), engine::Vec3(3.0f, 1.0f, 0.0f));
  EXPECT_GT(fire->particle->particleCount(), 0);
  // The end is due at 0.5 + 0.1 = 0.6 s. The checks fall at 29 frames (0.58 s) and 31 frames (0.62
  // s), so float rounding at the exact moment cannot decide the result.
  run(0.58f);
  EXPECT_TRUE(fire->gameObject().activeSelf()) << "still showing at 0.58 s";
  run(0.04f);
  EXPECT_FALSE(fire->gameObject().activeSelf());
  EXPECT_TRUE(fire->isInPool());
  EXPECT_EQ(pools->firePool->OutForDuty, 0);
  EXPECT_EQ(pools->firePool->freeCount(), 5);
}

TEST_F(HitEffectTest, DeactivatingTheParentReturnsTheEffect) {
  SwordHit* fire = pools->getSwordHitObject(1);
  fire->startAnim(nullptr, 1.0f, {});
  // No frame is stepped before the checks, so the return has to happen within setActive itself.
  root->child(7)->setActive(false);
  EXPECT_TRUE(fire->isInPool());
  EXPECT_EQ(pools->firePool->OutForDuty, 0);
  root->child(7)->setActive(true);
  // Waking the parent must not show a parked effect again: its own active flag stays off.
  EXPECT_FALSE(fire->gameObject().activeSelf());
  EXPECT_EQ(pools->getSwordHitObject(1), fire) << "the returned effect goes out first";
}

TEST_F(HitEffectTest, TheIceEffectTurnsByTheStrikersSide) {
  for (const float side : {-1.0f, 1.0f}) {
    auto* ice = dynamic_cast<SwordHitIce*>(pools->getSwordHitObject(2));
    ASSERT_NE(ice, nullptr);
    ice->startAnim(nullptr, side, {});
    // The angle is compared with its sign, so side -1 must read back as -90 and not as 270.
    EXPECT_FLOAT_EQ(ice->particle->transform().localEulerAngles().y, side * 90.0f) << side;
  }
}

TEST_F(HitEffectTest, AShineEffectWithoutLifetimeEndsAtOnce) {
  auto* shine = dynamic_cast<SwordHitShine*>(pools->getSwordHitObject(0));
  ASSERT_NE(shine, nullptr);
  shine->system->startLifetime = 0.0f;
  shine->startAnim(nullptr, 1.0f, {});
  frames(1);
  EXPECT_TRUE(shine->isInPool());
  EXPECT_EQ(pools->shinePool->OutForDuty, 0);
}

TEST_F(HitEffectTest, ShineAndDiamondStayPinnedWhileTheirParentMoves) {
  auto* shine = dynamic_cast<SwordHitShine*>(pools->getSwordHitObject(0));
  auto* diamond = dynamic_cast<SwordHitDiamond*>(pools->getSwordHitObject(3));
  shine->system->startLifetime = 1.0f;
  diamond->particle->startLifetime = 1.0f;
  shine->startAnim(nullptr, 1.0f, {1.0f, 1.0f, 0.0f});
  diamond->startAnim(nullptr, 1.0f, {2.0f, 2.0f, 0.0f});
  // An effect that followed its parent would be carried 10 along x; the frames give both effects
  // the chance to hold their start position.
  root->transform().setPosition({10.0f, 0.0f, 0.0f});
  frames(2);
  EXPECT_EQ(shine->transform().position(), engine::Vec3(1.0f, 1.0f, 0.0f));
  EXPECT_EQ(diamond->transform().position(), engine::Vec3(2.0f, 2.0f, 0.0f));
  // 55 more frames after the first 2 make 1.14 s, past the 1 s lifetime even with a tenth added.
  run(1.1f);
  EXPECT_TRUE(shine->isInPool());
  EXPECT_TRUE(diamond->isInPool());
}

TEST_F(HitEffectTest, AnEmitterWithAnEmptyClipReturnsOnTheNextFrame) {
  auSObject* emitter = pools->getAuSInPool();
  ASSERT_NE(emitter, nullptr);
  emitter->playAudioAtPos({1.0f, 0.0f, 0.0f}, "", 1.0f);
  EXPECT_TRUE(emitter->gameObject().activeSelf());
  EXPECT_FALSE(emitter->isInPool());
  // The return belongs to the frame step and not to playAudioAtPos, so the emitter still counts as
  // out until here.
  frames(1);
  EXPECT_TRUE(emitter->isInPool());
  EXPECT_EQ(pools->auPool->OutForDuty, 0);
}

TEST_F(HitEffectTest, AnEmitterPlaysItsClipAndStaysOutForItsLength) {
  scene().createObject("SoundManager")->add<SoundManager>();
  ASSERT_NE(SoundManager::i, nullptr);
  // 44100 * 3 / 10 is 13230 samples, 0.3 s at 44100 a second. The checks below stand at 13 frames
  // (0.26 s) and 16 frames (0.32 s).
  SoundManager::i->audioDatabase["testhit"] =
      std::make_shared<engine::AudioClip>("testhit", std::vector<float>(44100 * 3 / 10, 0.1f));
  SoundManager::i->sfxVolume = 1.0f;
  engine::Audio::current().clearHistory();
  auSObject* emitter = pools->getAuSInPool();
  emitter->playAudioAtPos({}, "testhit", 0.5f);
  ASSERT_FALSE(engine::Audio::current().history().empty());
  EXPECT_EQ(engine::Audio::current().history().back().clip, "testhit");
  run(0.26f);
  EXPECT_FALSE(emitter->isInPool());
  run(0.06f);
  EXPECT_TRUE(emitter->isInPool());
}

TEST_F(HitEffectTest, WithTheSoundPoolAtItsLimitAHitMakesNoSound) {
  // No frame runs inside the loop, so none of the 16 emitters can return early and the next
  // request meets the limit.
  for (int n = 0; n < 16; ++n) pools->getAuSInPool()->playAudioAtPos({}, "", 1.0f);
  EXPECT_EQ(pools->getAuSInPool(), nullptr);
  EXPECT_EQ(pools->auPool->OutForDuty, 16);
  frames(1);
  EXPECT_NE(pools->getAuSInPool(), nullptr);
}

}  // namespace
