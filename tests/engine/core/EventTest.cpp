/*
 * Checks which handlers an Event calls, and when an AsyncOperation or the engine's completion
 * queue runs its callbacks. Plain Event tests need no engine, since raise calls handlers directly;
 * the completion tests use the engine fixture because queued work is delivered by frames.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Completion.h"
#include "engine/core/Event.h"
#include "support/TestSupport.h"

namespace {

struct Listener {
  int calls = 0;
  int total = 0;
  void onValue(int v) {
    ++calls;
    total += v;
  }
  void onOther(int) { ++calls; }
};

TEST(EventTest, SubscribingOneHandlerTwiceCallsItOnce) {
  engine::Event<int> event;
  Listener listener;
  event.subscribe(&listener, &Listener::onValue);
  event.subscribe(&listener, &Listener::onValue);
  event.raise(5);
  EXPECT_EQ(listener.calls, 1);
  EXPECT_EQ(listener.total, 5);
}

TEST(EventTest, HandlersAreKnownByOwnerAndMethodOrName) {
  engine::Event<int> event;
  Listener a, b;
  event.subscribe(&a, &Listener::onValue);
  event.subscribe(&a, &Listener::onOther);
  event.subscribe(&b, &Listener::onValue);
  int lambdaCalls = 0;
  event.subscribe(&a, "count", [&](int) { ++lambdaCalls; });
  // The same owner and name are already taken, so this handler is ignored and does not replace the
  // first: one raise leaves lambdaCalls at 1, not 100 or 101.
  event.subscribe(&a, "count", [&](int) { lambdaCalls += 100; });
  EXPECT_EQ(event.count(), 4u);
  event.unsubscribe(&a, &Listener::onValue);
  event.raise(1);
  EXPECT_EQ(a.calls, 1);
  EXPECT_EQ(b.calls, 1);
  EXPECT_EQ(lambdaCalls, 1);
  event.unsubscribeOwner(&a);
  EXPECT_FALSE(event.has(&a));
  event.unsubscribeAll();
  event.raise(1);
  EXPECT_EQ(b.calls, 1);
}

TEST(EventTest, UnsubscribingDuringARaiseIsSafe) {
  engine::Event<> event;
  int first = 0, second = 0;
  Listener owner;
  event.subscribe(&owner, "first", [&] {
    ++first;
    // The second handler is still due in the raise under way, and removing it must already keep it
    // from running there.
    event.unsubscribe(&owner, "second");
    event.unsubscribe(&owner, "first");
  });
  event.subscribe(&owner, "second", [&] { ++second; });
  event.raise();
  event.raise();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
}

class CompletionTest : public testing_support::EngineTest {};

TEST_F(CompletionTest, ResultsArriveOnTheNextFrameAndLateCallbacksRunAtOnce) {
  engine::AsyncOperation<std::string> op;
  std::string seen;
  op.onCompleted([&](const auto& o) { seen = o.result(); });
  op.completeLater("hello");
  EXPECT_FALSE(op.isDone());
  frames(1);
  EXPECT_TRUE(op.isDone());
  EXPECT_EQ(seen, "hello");
  std::string late;
  op.onCompleted([&](const auto& o) { late = o.result(); });
  EXPECT_EQ(late, "hello");
}

TEST_F(CompletionTest, WorkPostedWhileDrainingWaitsForTheNextFrame) {
  int runs = 0;
  engine->completions().post([&] {
    ++runs;
    // A drain takes only what was queued before it began; otherwise work that posts itself again
    // would never let the frame end.
    engine->completions().post([&] { ++runs; });
  });
  frames(1);
  EXPECT_EQ(runs, 1);
  frames(1);
  EXPECT_EQ(runs, 2);
}

TEST_F(CompletionTest, FailureIsDoneWithAnError) {
  engine::AsyncOperation<int> op;
  // Unlike completeLater, fail takes effect without a frame, and the result stays at the type's
  // default value.
  op.fail("missing table");
  EXPECT_TRUE(op.isDone());
  EXPECT_TRUE(op.failed());
  EXPECT_EQ(op.error(), "missing table");
  EXPECT_EQ(op.result(), 0);
}

}  // namespace
