#pragma once
// Asynchronous results delivered on the main thread. Work posted to the queue
// runs at the next drain of the loop (once per frame); work posted while the
// queue drains waits for the next frame. Posting is safe from any thread.
//
// AsyncOperation<T> is the handle of one pending result: done flag, result or
// error, completion callbacks (a callback added after completion runs at once;
// one added with an owner is dropped once the owner is destroyed),
// and `co_await until(op.doneCondition())` inside routines.

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class CompletionQueue {
 public:
  CompletionQueue();
  ~CompletionQueue();
  CompletionQueue(const CompletionQueue&) = delete;
  CompletionQueue& operator=(const CompletionQueue&) = delete;

  static CompletionQueue* current();

  void post(std::function<void()> work);
  // Runs what was posted before this call.
  void drain();
  size_t pending() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> queue_;
};

template <class T>
class AsyncOperation {
 public:
  using Callback = std::function<void(const AsyncOperation<T>&)>;

  AsyncOperation() : state_(std::make_shared<State>()) {}

  bool isDone() const { return state_->done; }
  bool failed() const { return state_->done && !state_->error.empty(); }
  const std::string& error() const { return state_->error; }
  // The result; a default value until done or when failed.
  const T& result() const { return state_->value; }

  void onCompleted(Callback callback) const {
    if (state_->done) {
      callback(*this);
      return;
    }
    state_->callbacks.push_back(std::move(callback));
  }
  // The same, tied to an owner: once the owner is destroyed the callback
  // never runs (a lookup that completes after its panel closed).
  void onCompleted(const Object& owner, Callback callback) const {
    onCompleted([alive = owner.aliveToken(), callback = std::move(callback)](const AsyncOperation<T>& op) {
      if (*alive) callback(op);
    });
  }
  std::function<bool()> doneCondition() const {
    return [s = state_] { return s->done; };
  }

  void complete(T value) const {
    if (state_->done) return;
    state_->value = std::move(value);
    finish();
  }
  void fail(std::string message) const {
    if (state_->done) return;
    state_->error = message.empty() ? std::string("failed") : std::move(message);
    finish();
  }
  // Completes on the main thread at the next drain of the queue.
  void completeLater(T value) const {
    AsyncOperation self = *this;
    if (CompletionQueue* queue = CompletionQueue::current()) {
      queue->post([self, v = std::move(value)]() mutable { self.complete(std::move(v)); });
    } else {
      complete(std::move(value));
    }
  }

 private:
  struct State {
    bool done = false;
    T value{};
    std::string error;
    std::vector<Callback> callbacks;
  };

  void finish() const {
    state_->done = true;
    std::vector<Callback> callbacks;
    callbacks.swap(state_->callbacks);
    for (auto& cb : callbacks) cb(*this);
  }

  std::shared_ptr<State> state_;
};

}  // namespace engine
