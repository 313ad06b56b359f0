/*
 * Steps tweens through engine frames and checks what they leave behind: transform values, UI
 * fields, callback counts and handle states. The fixture builds a fresh Tweens on the engine and
 * one target object for each test. A test starts its tweens, advances time with frames(),
 * sometimes with an explicit step so that the elapsed time is known, and then reads the target.
 * The easing curves are checked at the end through plain calls, without an engine.
 */
#include "engine/render/Tween.h"

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "support/TestSupport.h"

using namespace engine;

class TweenTest : public testing_support::EngineTest {
 protected:
  // The base SetUp must come first, because Tweens is built on the engine that it provides.
  void SetUp() override {
    EngineTest::SetUp();
    tweens = std::make_unique<Tweens>(*engine);
    target = GameObject::create("Target");
  }
  // The time scale is set through a static call, so a test that stopped time would otherwise stop
  // it for the next one too. The tweens go before the base class tears down, in the reverse order
  // of SetUp.
  void TearDown() override {
    Time::setTimeScale(1.0f);
    tweens.reset();
    EngineTest::TearDown();
  }
  std::unique_ptr<Tweens> tweens;
  GameObject* target = nullptr;
};

TEST_F(TweenTest, UnscaledTweenCompletesWhileTimeIsStopped) {
  int done = 0;
  tweens->localMove(*target, {0, 30, 0}, 1.0f).setUnscaledTime().setEase(Ease::linear).onComplete([&] { ++done; });
  Tween scaled = tweens->localMove(*GameObject::create("Other"), {10, 0, 0}, 1.0f);
  Time::setTimeScale(0.0f);
  // 25 steps of 0.02 s make 0.5 s, half of the linear second, so y is 30 * 0.5 = 15.
  frames(25, 0.02f);
  EXPECT_NEAR(target->transform().localPosition().y, 15.0f, 1e-3);
  EXPECT_EQ(done, 0);
  // 51 steps in all make 1.02 s. The extra step carries the tween past its end even if the added
  // floats fall slightly short of 1.
  frames(26, 0.02f);
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(target->transform().localPosition().y, 30.0f);
  EXPECT_TRUE(scaled.isActive());
  // With time stopped the scaled tween may or may not count as started; what it must not do is
  // gain elapsed time.
  EXPECT_FALSE(scaled.hasStarted() && scaled.elapsed() > 0.0f);
}

TEST_F(TweenTest, KilledTweenNeverCompletes) {
  int done = 0;
  Tween t = tweens->scale(*target, {2, 2, 2}, 0.5f).onComplete([&] { ++done; });
  frames(5);
  t.kill();
  frames(50);
  EXPECT_EQ(done, 0);
  EXPECT_FALSE(t.isActive());
  // Killing leaves the scale wherever the tween had brought it, short of the end value.
  EXPECT_LT(target->transform().localScale().x, 2.0f);

  tweens->move(*target, {5, 0, 0}, 0.5f).onComplete([&] { ++done; });
  // The first tween is already dead, so only the new one is counted. No frame has run since it was
  // made, which is why x is still exactly 0 below.
  EXPECT_EQ(tweens->kill(target), 1);
  frames(50);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(target->transform().position().x, 0.0f);
}

TEST_F(TweenTest, KillWithCompleteSnapsToTheEnd) {
  int done = 0;
  tweens->move(*target, {5, 0, 0}, 2.0f).setDelay(1.0f).onComplete([&] { ++done; });
  frames(1);
  // The tween is still inside its 1 s delay. Passing true applies the end value and runs the
  // callback within the call, so no frame is needed before the checks.
  tweens->kill(target, true);
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(target->transform().position().x, 5.0f);
}

TEST_F(TweenTest, DelayAndHasStarted) {
  Tween t = tweens->localMove(*target, {10, 0, 0}, 1.0f).setDelay(0.5f).setEase(Ease::linear);
  frames(20, 0.02f);  // 0.4 s
  EXPECT_FALSE(t.hasStarted());
  EXPECT_EQ(target->transform().localPosition().x, 0.0f);
  target->transform().setLocalPosition({4, 0, 0});  // moved meanwhile: the tween starts from here
  frames(10, 0.02f);  // 0.6 s: started 0.1 s ago
  EXPECT_TRUE(t.hasStarted());
  // The start value is read when the delay ends. A start taken at creation would give 10 * 0.1 = 1
  // here instead of 4.6.
  EXPECT_NEAR(target->transform().localPosition().x, 4.0f + 6.0f * 0.1f, 1e-3);
}

TEST_F(TweenTest, DestroyedTargetEndsItsTweensQuietly) {
  int done = 0;
  tweens->scale(*target, {3, 3, 3}, 0.2f).onComplete([&] { ++done; });
  EXPECT_TRUE(tweens->isTweening(target));
  GameObject::destroy(target);
  frames(30);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(tweens->activeCount(), 0);
}

TEST_F(TweenTest, FadeAndValueAndUiLocalMove) {
  target->add<ui::CanvasGroup>();
  auto* image = GameObject::create("Image", target)->add<ui::Image>();
  // The same call fades different things: the group's alpha on the target, and the colour's alpha
  // on the image, which has no group.
  tweens->fade(*target, 0.0f, 0.1f);
  tweens->fade(image->gameObject(), 0.5f, 0.1f);
  float seen = -1.0f;
  tweens->value(100.0f, 0.0f, 0.1f, [&](float v) { seen = v; }).setEase(Ease::linear);
  auto& rect = ui::rectOf(image->gameObject());
  // On a UI object a local move drives anchoredPosition.
  tweens->localMove(image->gameObject(), {30, 40, 0}, 0.1f);
  frames(10);
  EXPECT_FLOAT_EQ(target->get<ui::CanvasGroup>()->alpha, 0.0f);
  EXPECT_FLOAT_EQ(image->color.a, 0.5f);
  EXPECT_FLOAT_EQ(seen, 0.0f);
  EXPECT_EQ(rect.anchoredPosition, (Vec2{30, 40}));
}

TEST(Ease, EndsAreFixed) {
  for (Ease e : {Ease::linear, Ease::inQuad, Ease::outQuad, Ease::inOutQuad, Ease::inCubic, Ease::outCubic,
                 Ease::inOutCubic, Ease::inSine, Ease::outSine, Ease::inOutSine, Ease::outBack}) {
    EXPECT_NEAR(applyEase(e, 0.0f), 0.0f, 1e-5);
    EXPECT_NEAR(applyEase(e, 1.0f), 1.0f, 1e-5);
  }
  // At half time an "out" curve is ahead of linear and an "in" curve is behind it, so swapping the
  // two would show here.
  EXPECT_GT(applyEase(Ease::outQuad, 0.5f), 0.5f);
  EXPECT_LT(applyEase(Ease::inQuad, 0.5f), 0.5f);
}

TEST_F(TweenTest, MoveOnAUiObjectMovesItsPivotOnTheCanvas) {
  GameObject* canvas = GameObject::create("Canvas");
  canvas->add<ui::Canvas>();
  GameObject* note = GameObject::create("Note", canvas);
  auto& rect = ui::rectOf(*note);
  tweens->move(*note, {100, 200, 0}, 0.1f);
  frames(10);
  EXPECT_EQ(rect.position(), (Vec2{100, 200}));
}
