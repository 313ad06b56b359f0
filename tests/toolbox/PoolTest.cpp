/*
 * Exercises the generic pools with a bare component, then the scene-wide pools for digits, drops,
 * sounds, decorations and hits. A pool makes its objects in batches of five under a parent, hands
 * them out inactive from the highest free index down, and counts those in use until they are
 * returned. Restricted pools also refuse requests above a limit. Tests return objects by hand or
 * run frames until the objects finish and go back by themselves.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/Templates.h"
#include "game/everythingDatabase.h"
#include "model/Things.h"
#include "panels/dmgPopUp.h"
#include "skills/decoration.h"
#include "skills/lineProjectile.h"
#include "skills/projectile.h"
#include "support/PoolFixture.h"
#include "support/TestSupport.h"
#include "toolbox/Extensions.h"
#include "toolbox/Pool.h"
#include "game/PoolSettings.h"
#include "game/PoolTemplates.h"
#include "toolbox/SwordHit.h"
#include "toolbox/auSObject.h"
#include "game/objectPool.h"
#include "world/DropItem.h"

namespace {

class Token : public PoolableObject {};

// Key of the template that SetUp adds to the shared registry. TearDown removes it under the same
// key, so it does not stay behind for later tests.
constexpr const char* kToken = "TEST/token";

class PoolTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The pool hands out Token components, so the factory has to add one to each object it makes.
    // The parent passed in is the one the pool was given.
    engine::TemplateRegistry::shared().add(kToken, [](engine::GameObject* parent) {
      engine::GameObject* object = engine::GameObject::create("token", parent);
      object->add<Token>();
      return object;
    });
    parent = engine::GameObject::create("parent");
  }
  void TearDown() override {
    engine::TemplateRegistry::shared().remove(kToken);
    EngineTest::TearDown();
  }

  engine::GameObject* parent = nullptr;
};

// Building the pool makes nothing. The first request makes indices 0 to 4 and gives out 4, the
// next gives 3, and OutForDuty stands at 2.
TEST_F(PoolTest, FirstRequestMakesFiveAndHandsOutTheHighestIndexFirst) {
  Pool<Token> pool(kToken, parent, PoolType::deco);
  EXPECT_EQ(parent->childCount(), 0);

  Token* first = pool.getPoolObject();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(parent->childCount(), 5);
  EXPECT_EQ(pool.length, 5);
  EXPECT_EQ(first->index, 4);
  EXPECT_EQ(first->poolType, PoolType::deco);
  // Switching the object on is left to the user, who can set it up before it shows.
  EXPECT_FALSE(first->gameObject().activeSelf()) << "handed out still inactive";
  for (int n = 0; n < 5; ++n) EXPECT_FALSE(parent->child(n)->activeSelf());

  Token* second = pool.getPoolObject();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->index, 3);
  EXPECT_EQ(pool.OutForDuty, 2);
}

// Index 4 goes out, comes back and is given out again before index 3, so the last one returned is
// the next one used. The return also switches the object off.
TEST_F(PoolTest, AReturnedObjectIsHandedOutAgainFirst) {
  Pool<Token> pool(kToken, parent, PoolType::deco);
  Token* object = pool.getPoolObject();
  object->gameObject().setActive(true);
  pool.setAvailable(object, false);
  EXPECT_FALSE(object->gameObject().activeSelf());
  EXPECT_EQ(pool.OutForDuty, 0);
  EXPECT_EQ(pool.getPoolObject(), object);
  EXPECT_EQ(pool.OutForDuty, 1);
}

// The first five requests use up indices 4 to 0. The sixth finds nothing free, adds 5 to 9 and
// gives out 9. Six different values in the set show that no index was given twice.
TEST_F(PoolTest, TheSixthRequestGrowsThePoolByFive) {
  Pool<Token> pool(kToken, parent, PoolType::deco);
  std::set<int> seen;
  for (int n = 0; n < 6; ++n) seen.insert(pool.getPoolObject()->index);
  EXPECT_EQ(pool.length, 10);
  EXPECT_EQ(seen.size(), 6u);
  EXPECT_EQ(seen.count(9), 1u) << "the new batch hands out its highest index first";
}

// A request is refused only when more objects are out than the limit. With 15 out the next one
// still succeeds and makes 16, and with 16 out the answer is null. One return brings the count to
// 15 and opens the pool again.
TEST_F(PoolTest, ARestrictedPoolHandsOutOneMoreThanItsLimitThenNoneUntilOneReturns) {
  AmountRestrictedPool<Token> pool(kToken, parent, PoolType::aus, 15);
  std::vector<Token*> out;
  for (int n = 0; n < 16; ++n) {
    out.push_back(pool.getPoolObject());
    ASSERT_NE(out.back(), nullptr) << "request " << n;
  }
  EXPECT_EQ(pool.getPoolObject(), nullptr);
  EXPECT_EQ(pool.OutForDuty, 16);
  pool.setAvailable(out.back(), false);
  EXPECT_NE(pool.getPoolObject(), nullptr);
}

// getImportant skips the limit check but still counts: 16 out become 17. One return leaves 16,
// which is still over 15, and only the second return makes an ordinary request succeed.
TEST_F(PoolTest, GetImportantGoesPastTheLimit) {
  AmountRestrictedPool<Token> pool(kToken, parent, PoolType::aus, 15);
  std::vector<Token*> out;
  for (int n = 0; n < 16; ++n) out.push_back(pool.getPoolObject());
  Token* important = pool.getImportant();
  ASSERT_NE(important, nullptr);
  EXPECT_EQ(pool.OutForDuty, 17);
  pool.setAvailable(out[0], false);
  EXPECT_EQ(pool.getPoolObject(), nullptr) << "16 out is still more than the limit";
  pool.setAvailable(out[1], false);
  EXPECT_NE(pool.getPoolObject(), nullptr);
}

TEST_F(PoolTest, ReturningAnObjectAlreadyInItsPoolIsIgnored) {
  // The threadsafe style runs the test program anew for the child process instead of only forking,
  // which matters when other threads may be running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Pool<Token> pool(kToken, parent, PoolType::deco);
  Token* object = pool.getPoolObject();
  pool.setAvailable(object, false);
  // In a debug build the call has to die, and it does so in a child process, so the pool here is
  // untouched. With NDEBUG the statement simply runs here, and the counts below then show that the
  // second return changed nothing.
  EXPECT_DEBUG_DEATH(pool.setAvailable(object, false), "already in");
  EXPECT_EQ(pool.OutForDuty, 0);
  EXPECT_EQ(pool.freeCount(), 5);
  // If the object had been put on the free list twice, these two requests would give the same one
  // to both users.
  Token* a = pool.getPoolObject();
  Token* b = pool.getPoolObject();
  EXPECT_NE(a, b) << "one object never goes to two users";
}

// Both pools give out index 4 first, and both have the type deco, so neither value tells the
// stranger apart. The pool has to recognise its own object, otherwise its count would drop to 0
// while its own object is still out.
TEST_F(PoolTest, AnObjectOfAnotherPoolIsNotTakenIn) {
  Pool<Token> pool(kToken, parent, PoolType::deco);
  Pool<Token> other(kToken, engine::GameObject::create("other"), PoolType::deco);
  pool.getPoolObject();
  Token* stranger = other.getPoolObject();
  engine::LogCapture log;
  pool.setAvailable(stranger, false);
  EXPECT_EQ(pool.OutForDuty, 1);
  EXPECT_EQ(pool.freeCount(), 4);
  EXPECT_TRUE(log.contains("does not belong"));
}

TEST_F(PoolTest, AMissingTemplateGivesNoObjectAndALogLine) {
  engine::LogCapture log;
  Pool<Token> pool("TEST/none", parent, PoolType::deco);
  EXPECT_EQ(pool.getPoolObject(), nullptr);
  EXPECT_TRUE(log.contains("TEST/none"));
}

TEST_F(PoolTest, AnObjectDestroyedElsewhereIsSkipped) {
  Pool<Token> pool(kToken, parent, PoolType::deco);
  Token* object = pool.getPoolObject();
  pool.setAvailable(object, false);
  // The destroyed object was the last one returned and so the next in line. After a frame has
  // carried out the destruction, the pool has to pass over it and give out index 3.
  engine::GameObject::destroy(&object->gameObject());
  frames(1);
  Token* next = pool.getPoolObject();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->index, 3);
}

// The scene-wide pools as the first scene builds them.
using ObjectPoolTest = testing_support::ObjectPoolTest;

TEST_F(ObjectPoolTest, EachPoolLivesUnderItsChildByIndex) {
  struct Case {
    const char* name;
    // The getters return different component types, so the table holds them through their common
    // base.
    std::function<engine::Component*()> get;
    int child;
  };
  const std::vector<Case> cases = {
      {"pro2", [&] { return pools->getProjectileInPool(); }, 0},
      {"dmgPop", [&] { return pools->getDigitObjectInPool(1); }, 1},
      {"drop", [&] { return pools->getDropItemInPool(); }, 2},
      {"line", [&] { return pools->getLineObInPool(); }, 3},
      {"only", [&] { return pools->getOnlySpriteObInPool(); }, 4},
      {"deco", [&] { return pools->getDecorationInPool(); }, 5},
      {"aus", [&] { return pools->getAuSInPool(); }, 6},
      {"fire", [&] { return pools->getSwordHitObject(1); }, 7},
      {"shine", [&] { return pools->getSwordHitObject(0); }, 8},
      {"ice", [&] { return pools->getSwordHitObject(2); }, 9},
      {"diamond", [&] { return pools->getSwordHitObject(3); }, 10},
  };
  // Each getter runs once, so a child holds exactly one batch of five. Two kinds sharing a child
  // would show as a wrong parent or a count of ten.
  for (const Case& c : cases) {
    engine::Component* object = c.get();
    ASSERT_NE(object, nullptr) << c.name;
    EXPECT_EQ(object->gameObject().parent(), root->child(c.child)) << c.name;
    EXPECT_EQ(root->child(c.child)->childCount(), 5) << c.name;
  }
}

TEST_F(ObjectPoolTest, NoObjectExistsBeforeTheFirstRequest) {
  // The fixture has already built the pools here, so building them makes the parents but none of
  // the pooled objects.
  for (int n = 0; n < objectPool::kPoolCount; ++n) EXPECT_EQ(root->child(n)->childCount(), 0);
}

TEST_F(ObjectPoolTest, TheRestrictedPoolsHandOutTheirLimitAndOneMore) {
  struct Case {
    const char* name;
    std::function<PoolableObject*()> get;
    int limit;
  };
  const std::vector<Case> cases = {
      {"digits", [&] { return pools->getDigitObjectInPool(1); }, 50},
      {"drops", [&] { return pools->getDropItemInPool(); }, 150},
      {"sounds", [&] { return pools->getAuSInPool(); }, 15},
  };
  for (const Case& c : cases) {
    PoolableObject* last = nullptr;
    // One more than the limit has to succeed: 51 digits, 151 drops and 16 sounds.
    for (int n = 0; n < c.limit + 1; ++n) {
      last = c.get();
      ASSERT_NE(last, nullptr) << c.name << " request " << n;
    }
    EXPECT_EQ(c.get(), nullptr) << c.name;
    // The object is returned through its own method, without naming a pool, so it has to find the
    // right one by itself.
    last->setAvailable();
    EXPECT_NE(c.get(), nullptr) << c.name << " after one returned";
  }
}

TEST_F(ObjectPoolTest, ASwitchedOffDigitKindGivesNoneAndLeavesThePoolAlone) {
  struct Case {
    digitType kind;
    const char* key;
  };
  const std::vector<Case> cases = {{digitType::dmg, "dmgpop"},    {digitType::drain, "drainpop"},
                                   {digitType::react, "reactpop"}, {digitType::crit, "criton"},
                                   {digitType::dodge, "dodgeon"},  {digitType::exp, "expon"}};
  // The component has to be added first, because loadSettingFlags is called through the static
  // instance below. The preferences are stored before that call, which takes them over.
  engine::GameObject* central = scene().createObject("everythingDatabase");
  central->add<everythingDatabase>();
  for (const Case& c : cases) engine->preferences().setInt(c.key, 0);
  everythingDatabase::i->loadSettingFlags();
  for (const Case& c : cases) {
    EXPECT_EQ(pools->getDigitObjectInPool(static_cast<int>(c.kind)), nullptr) << c.key;
    // A length of 0 shows that the request was refused before the pool was asked, as even a first
    // request would have made five objects.
    EXPECT_EQ(pools->dpPool->length, 0) << c.key;
    EXPECT_EQ(pools->dpPool->OutForDuty, 0) << c.key;
  }
  // These kinds are given out although all six switches above are off.
  for (digitType always : {digitType::skillname, digitType::command, digitType::combat, digitType::regenerate,
                           digitType::emotion})
    EXPECT_NE(pools->getDigitObjectInPool(static_cast<int>(always)), nullptr) << static_cast<int>(always);
}

// No central object is created here, so the answer comes from the stored preference. The change
// from 0 to 1 counts at the next request, without any reload.
TEST_F(ObjectPoolTest, TheStoredSettingCountsBeforeTheCentralObjectExists) {
  engine->preferences().setInt("dmgpop", 0);
  EXPECT_EQ(pools->getDigitObjectInPool(static_cast<int>(digitType::dmg)), nullptr);
  engine->preferences().setInt("dmgpop", 1);
  EXPECT_NE(pools->getDigitObjectInPool(static_cast<int>(digitType::dmg)), nullptr);
}

TEST_F(ObjectPoolTest, SwordHitsByIndexAndNoneWithLightsOff) {
  // The casts check the concrete class behind each index, since the getter returns only the common
  // base. Indices outside 0 to 3 give null instead of reaching past the pools.
  EXPECT_NE(dynamic_cast<SwordHitShine*>(pools->getSwordHitObject(0)), nullptr);
  EXPECT_NE(dynamic_cast<SwordHitFire*>(pools->getSwordHitObject(1)), nullptr);
  EXPECT_NE(dynamic_cast<SwordHitIce*>(pools->getSwordHitObject(2)), nullptr);
  EXPECT_NE(dynamic_cast<SwordHitDiamond*>(pools->getSwordHitObject(3)), nullptr);
  EXPECT_EQ(pools->getSwordHitObject(4), nullptr);
  EXPECT_EQ(pools->getSwordHitObject(-1), nullptr);

  engine->preferences().setInt("light", 0);
  // Each of these pools still has free objects from the requests above, so null here comes from
  // the setting and not from a lack of objects.
  for (int index = 0; index < 4; ++index) EXPECT_EQ(pools->getSwordHitObject(index), nullptr) << index;
}

TEST_F(ObjectPoolTest, ALineObjectTypeIsNotTakenBack) {
  decoration* deco = pools->getDecorationInPool();
  deco->gameObject().setActive(true);
  // The type argument decides where a return goes. With uiline, or with the value 42, nothing is
  // taken back: the object stays active and is still counted as out.
  pools->setAvailable(deco, PoolType::uiline);
  EXPECT_TRUE(deco->gameObject().activeSelf());
  EXPECT_EQ(pools->decoPool->OutForDuty, 1);
  pools->setAvailable(deco, static_cast<PoolType>(42));
  EXPECT_EQ(pools->decoPool->OutForDuty, 1);
}

TEST_F(ObjectPoolTest, ADigitShowsAtItsPlaceAndGoesBackAfterItsTime) {
  pools->setDigitObjectInpool("128", {2.0f, 1.0f, 0.0f}, static_cast<int>(digitType::dmg), 0.3f);
  ASSERT_EQ(pools->dpPool->OutForDuty, 1);
  // The call above gives no object back, so the digit is read from the pool's own list. The first
  // one handed out of a batch of five is index 4.
  dmgPopUp* digit = pools->dpPool->pool.at(4).get();
  EXPECT_TRUE(digit->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(digit->transform().position().x, 2.0f);
  frames(10);
  EXPECT_GT(digit->transform().position().y, 1.5f) << "it rises";
  frames(40);
  EXPECT_EQ(pools->dpPool->OutForDuty, 0);
  EXPECT_FALSE(digit->gameObject().activeSelf());
  // The scale is back at 1 once the digit has returned, so the next user does not inherit a size
  // left by the animation.
  EXPECT_FLOAT_EQ(digit->transform().localScale().x, 1.0f);
}

TEST_F(ObjectPoolTest, ProjectilesDropsAndDecorationsReturnThemselves) {
  projectilev2* shot = pools->getProjectileInPool();
  shot->gameObject().setActive(true);
  shot->startDisable();
  EXPECT_EQ(pools->pro2Pool->OutForDuty, 0);

  DropItem* drop = pools->getDropItemInPool();
  // The second argument is the direction, and -1 gives a negative horizontal speed.
  drop->initDropItem({1.0f, 2.0f, 0.0f}, -1, std::make_shared<Item>());
  EXPECT_TRUE(drop->gameObject().activeSelf());
  EXPECT_NE(drop->item, nullptr);
  EXPECT_LT(drop->horizontalSpeed, 0.0f) << "thrown to the left";
  drop->setDisable();
  // Going back clears the item, so a drop waiting in the pool does not keep it alive.
  EXPECT_EQ(drop->item, nullptr);
  EXPECT_EQ(pools->dropPool->OutForDuty, 0);
  EXPECT_FALSE(drop->gameObject().activeSelf());

  decoration* deco = pools->getDecorationInPool();
  // An effect name without a clip has no end event to wait for. The object still has to come back,
  // otherwise every unknown name would keep one decoration out for good.
  deco->decorationas("nosucheffect", {0.0f, 0.0f, 0.0f}, -1.0f, 7);
  EXPECT_TRUE(deco->gameObject().activeSelf());
  EXPECT_LT(deco->transform().localScale().x, 0.0f) << "mirrored by the scale's sign";
  frames(2);
  EXPECT_EQ(pools->decoPool->OutForDuty, 0) << "without a clip it ends at the next frame";

  deco = pools->getDecorationInPool();
  deco->decorationas("hit", {0.0f, 0.0f, 0.0f}, 1.0f, 7);
  // After 5 frames the clip is still running, and after 35 it has ended and sent the decoration
  // back.
  frames(5);
  EXPECT_EQ(pools->decoPool->OutForDuty, 1) << "a clip of its name plays";
  frames(30);
  EXPECT_EQ(pools->decoPool->OutForDuty, 0) << "and its end calls disableOb";
}

TEST_F(ObjectPoolTest, AFollowingDecorationKeepsToItsTargetForItsTime) {
  engine::GameObject* target = engine::GameObject::create("target");
  decoration* deco = pools->getDecorationInPool();
  deco->decorationfollowas("aura", &target->transform(), {0.0f, 1.0f, 0.0f}, 0.3f, 3);
  // The target moves only after the call, so the position expected below, (4, 0, 0) plus the
  // offset (0, 1, 0), shows that the decoration reads its target anew while it follows.
  target->transform().setPosition({4.0f, 0.0f, 0.0f});
  frames(2);
  EXPECT_EQ(deco->transform().position(), engine::Vec3(4.0f, 1.0f, 0.0f));
  EXPECT_EQ(deco->render->sortingOrder, 3);
  frames(10);
  // 12 frames have passed and the time is not yet up. The six frames after this make 18, which is
  // enough.
  EXPECT_FALSE(deco->isInPool()) << "out for its 0.3 s";
  frames(6);
  EXPECT_TRUE(deco->isInPool());
}

// The arguments are start and length: start 1 with length 3 gives 1, 2, 3. An empty range right at
// the end is allowed, while start 3 with length 3 would need index 5 and throws, as does a
// negative start.
TEST(ExtensionsTest, SubArrayCopiesTheRangeAndRefusesOneOutside) {
  const std::vector<int> five = {0, 1, 2, 3, 4};
  EXPECT_EQ(Extensions::SubArray(five, 1, 3), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Extensions::SubArray(five, 5, 0), std::vector<int>{});
  EXPECT_THROW(Extensions::SubArray(five, 3, 3), std::out_of_range);
  EXPECT_THROW(Extensions::SubArray(five, -1, 2), std::out_of_range);
}

}  // namespace
