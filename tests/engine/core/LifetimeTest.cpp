// Subscriptions, listeners and completions tied to their owners' lifetimes:
// an owner destroyed without unsubscribing is never called again.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Completion.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Selectable.h"
#include "support/TestSupport.h"

using engine::Component;
using engine::Event;
using engine::GameObject;

namespace {

// Shared by every subscriber of a test: each raise goes through `raised`.
struct Board {
  Event<int> tick;
  std::vector<const Component*> destroyed;
  int calls = 0;
  int callsToDestroyed = 0;
};

class Subscriber : public Component {
 public:
  explicit Subscriber(Board& board) : board_(board) {}
  void awake() override { board_.tick.subscribe(this, &Subscriber::onTick); }
  void onTick(int) {
    ++board_.calls;
    for (const Component* gone : board_.destroyed)
      if (gone == this) ++board_.callsToDestroyed;
  }
  void onDestroy() override { board_.destroyed.push_back(this); }

 private:
  Board& board_;
};

class NamedSubscriber : public Component {
 public:
  int calls = 0;
};

// Raises the event every frame; destroys every second subscriber in the middle of frame 3.
class Raiser : public Component {
 public:
  Raiser(Board& board, std::vector<GameObject*>& objects) : board_(board), objects_(objects) {}
  void update() override {
    board_.tick.raise(++frame_);
    if (frame_ == 3) {
      for (size_t i = 0; i < objects_.size(); i += 2) GameObject::destroy(objects_[i]);
      board_.tick.raise(frame_);  // a raise between the destroy and the end of the frame
    }
  }

 private:
  Board& board_;
  std::vector<GameObject*>& objects_;
  int frame_ = 0;
};

class LifetimeTest : public testing_support::EngineTest {
 protected:
  // Outlive the engine, whose end destroys what is left.
  Board board;
  std::vector<GameObject*> objects;
  void TearDown() override {
    scene().clear();
    EngineTest::TearDown();
  }
};

TEST_F(LifetimeTest, AThousandSubscribersHalfDestroyedMidFrameAreNeverCalledAfterwards) {
  for (int i = 0; i < 1000; ++i) {
    GameObject* o = GameObject::create("s" + std::to_string(i));
    o->add<Subscriber>(board);
    objects.push_back(o);
  }
  GameObject::create("raiser")->add<Raiser>(board, objects);
  frames(2);
  EXPECT_EQ(board.calls, 2000);
  frames(1);  // 1000 calls, the destroy, then 1000 again (the going ones still exist until the frame ends)
  EXPECT_EQ(board.calls, 4000);
  EXPECT_EQ(board.destroyed.size(), 500u);
  board.calls = 0;
  frames(3);
  EXPECT_EQ(board.calls, 1500);
  EXPECT_EQ(board.callsToDestroyed, 0);
  EXPECT_EQ(board.tick.count(), 500u);
}

TEST_F(LifetimeTest, NamedHandlersEndWithTheirOwnerAndANewOwnerAtTheSameAddressSubscribesAfresh) {
  Event<> event;
  int calls = 0;
  GameObject* o = GameObject::create("owner");
  auto* first = o->add<NamedSubscriber>();
  event.subscribe(first, "count", [&] { ++calls; });
  event.raise();
  EXPECT_EQ(calls, 1);
  GameObject::destroy(o);
  frames(1);
  event.raise();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(event.count(), 0u);
  // Whatever address the next owner gets, its subscription is its own.
  for (int i = 0; i < 20; ++i) {
    auto* next = GameObject::create("next")->add<NamedSubscriber>();
    event.subscribe(next, "count", [next] { ++next->calls; });
    event.raise();
    EXPECT_EQ(next->calls, 1);
    GameObject::destroy(&next->gameObject());
    frames(1);
  }
  EXPECT_EQ(event.count(), 0u);
}

TEST_F(LifetimeTest, ListenersAddedWithAnOwnerGoWithIt) {
  engine::ui::Listeners<int> listeners;
  int total = 0;
  auto* owner = GameObject::create("panel")->add<NamedSubscriber>();
  listeners.addListener(*owner, [owner, &total](int v) {
    owner->calls += v;
    total += v;
  });
  listeners.addListener([&total](int v) { total += 10 * v; });
  listeners.invoke(1);
  EXPECT_EQ(total, 11);
  EXPECT_EQ(listeners.listenerCount(), 2);
  GameObject::destroy(&owner->gameObject());
  frames(1);
  listeners.invoke(1);
  EXPECT_EQ(total, 21);
  EXPECT_EQ(listeners.listenerCount(), 1);
}

TEST_F(LifetimeTest, ACompletionForAGoneOwnerRunsNothing) {
  engine::AsyncOperation<std::string> lookup;
  auto* panel = GameObject::create("panel")->add<NamedSubscriber>();
  std::vector<std::string> shown;
  lookup.onCompleted(*panel, [panel, &shown](const auto& done) {
    ++panel->calls;
    shown.push_back(done.result());
  });
  GameObject::destroy(&panel->gameObject());
  frames(1);
  lookup.completeLater("text");
  frames(1);
  EXPECT_TRUE(lookup.isDone());
  EXPECT_TRUE(shown.empty());

  engine::AsyncOperation<std::string> second;
  auto* alive = GameObject::create("alive")->add<NamedSubscriber>();
  second.onCompleted(*alive, [&shown](const auto& done) { shown.push_back(done.result()); });
  second.complete("kept");
  EXPECT_EQ(shown, std::vector<std::string>{"kept"});
}

}  // namespace
