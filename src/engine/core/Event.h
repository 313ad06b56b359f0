#pragma once
// Events with subscribers known by identity: an owner pointer and a handler
// (a member function, or a name for lambdas). Subscribing the same handler
// twice keeps one subscription; unsubscribing while the event is raised is safe
// (the removed handler is not called again in that raise).
//
// An owner that is an engine Object (a component, a scene object) ties its
// subscriptions to its lifetime: once it is destroyed they are gone, even if
// it never unsubscribed, and a raise calls nothing of it.

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class EventHandlerId {
 public:
  EventHandlerId() = default;
  EventHandlerId(const void* owner, std::string_view name) : owner_(owner), name_(name) {}
  template <class C, class M>
  static EventHandlerId member(const C* owner, M method) {
    EventHandlerId id;
    id.owner_ = owner;
    static_assert(sizeof(M) <= sizeof(id.method_));
    std::memcpy(id.method_.data(), &method, sizeof(M));
    id.methodSize_ = sizeof(M);
    return id;
  }
  const void* owner() const { return owner_; }
  bool operator==(const EventHandlerId& other) const {
    return owner_ == other.owner_ && name_ == other.name_ && methodSize_ == other.methodSize_ &&
           method_ == other.method_;
  }

 private:
  const void* owner_ = nullptr;
  std::string name_;
  std::array<unsigned char, 2 * sizeof(void*)> method_{};
  size_t methodSize_ = 0;
};

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  // Subscriptions belong to one event: a copy (of a copied component) starts empty.
  Event(const Event& /*other*/) {}
  Event(Event&&) noexcept = default;
  Event& operator=(const Event&) = delete;

  // Subscribes a member function of the owner.
  template <class C>
  void subscribe(C* owner, void (C::*method)(Args...)) {
    add(EventHandlerId::member(owner, method), [owner, method](Args... args) { (owner->*method)(args...); },
        tokenOf(owner));
  }
  template <class C>
  void unsubscribe(C* owner, void (C::*method)(Args...)) {
    remove(EventHandlerId::member(owner, method));
  }
  // Subscribes a callable under an owner and a name.
  void subscribe(const void* owner, std::string_view name, Handler handler) {
    add(EventHandlerId(owner, name), std::move(handler), nullptr);
  }
  // The same, ended with the owner's lifetime.
  void subscribe(const Object* owner, std::string_view name, Handler handler) {
    add(EventHandlerId(owner, name), std::move(handler), owner ? owner->aliveToken() : nullptr);
  }
  void unsubscribe(const void* owner, std::string_view name) { remove(EventHandlerId(owner, name)); }
  // Removes every handler of the owner.
  void unsubscribeOwner(const void* owner) {
    for (auto& e : entries_)
      if (e->id.owner() == owner) e->alive = false;
    prune();
  }
  // Removes every handler.
  void unsubscribeAll() {
    for (auto& e : entries_) e->alive = false;
    entries_.clear();
  }

  void raise(Args... args) const {
    prune();
    if (entries_.empty()) return;
    const auto snapshot = entries_;
    for (const auto& e : snapshot)
      if (e->live()) e->handler(args...);
  }
  void operator()(Args... args) const { raise(args...); }

  // Live subscriptions.
  size_t count() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->live(); }));
  }
  bool has(const void* owner) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) { return e->live() && e->id.owner() == owner; });
  }

 private:
  struct Entry {
    EventHandlerId id;
    Handler handler;
    bool alive = true;
    std::shared_ptr<bool> ownerAlive;  // null: not tied to an owner's lifetime
    bool live() const { return alive && (!ownerAlive || *ownerAlive); }
  };

  template <class C>
  static std::shared_ptr<bool> tokenOf(C* owner) {
    if constexpr (std::is_base_of_v<Object, C>) {
      return owner ? owner->aliveToken() : nullptr;
    } else {
      return nullptr;
    }
  }

  void add(EventHandlerId id, Handler handler, std::shared_ptr<bool> ownerAlive) {
    prune();  // a gone owner's place may have been taken by a new one at the same address
    for (const auto& e : entries_)
      if (e->id == id) return;
    entries_.push_back(std::make_shared<Entry>(Entry{std::move(id), std::move(handler), true, std::move(ownerAlive)}));
  }
  void remove(const EventHandlerId& id) {
    for (auto& e : entries_)
      if (e->id == id) e->alive = false;
    prune();
  }
  void prune() const {
    std::erase_if(entries_, [](const auto& e) { return !e->live(); });
  }

  mutable std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace engine
