/*
 * Collects closures under a mutex and runs them in posting order on whichever thread calls drain.
 */
#include "engine/core/Completion.h"

namespace engine {
namespace {
CompletionQueue* g_queue = nullptr;
}

CompletionQueue::CompletionQueue() { g_queue = this; }

CompletionQueue::~CompletionQueue() {
  if (g_queue == this) g_queue = nullptr;
}

CompletionQueue* CompletionQueue::current() { return g_queue; }

void CompletionQueue::post(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(work));
}

void CompletionQueue::drain() {
  std::vector<std::function<void()>> batch;
  {
    // Released before the work runs, so a callback can post again without deadlocking on this
    // mutex.
    std::lock_guard lock(mutex_);
    batch.swap(queue_);
  }
  for (auto& work : batch) work();
}

size_t CompletionQueue::pending() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

}  // namespace engine
