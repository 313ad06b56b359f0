#pragma once
// The base of scene objects and components, and the safe handle that reads as
// empty once its target is destroyed. Deferred work (callbacks, routines,
// queued hits) keeps handles, never raw pointers.

#include <memory>

namespace engine {

class Object {
 public:
  Object() : alive_(std::make_shared<bool>(true)) {}
  virtual ~Object() { *alive_ = false; }
  // A copy is a new object: its own life, not going yet.
  Object(const Object& /*other*/) : alive_(std::make_shared<bool>(true)) {}
  Object& operator=(const Object&) = delete;

  const std::shared_ptr<bool>& aliveToken() const { return alive_; }
  // True once destruction was asked for; the object goes at the end of the frame.
  bool isDestroying() const { return destroying_; }

 protected:
  void markDestroying() { destroying_ = true; }

 private:
  std::shared_ptr<bool> alive_;
  bool destroying_ = false;
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(T* target) : target_(target) {  // NOLINT: a handle reads like a pointer
    if (target) alive_ = target->aliveToken();
  }
  template <class U>
  Handle(const Handle<U>& other) : target_(other.target_), alive_(other.alive_) {}  // NOLINT

  T* get() const { return (alive_ && *alive_) ? target_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool alive() const { return get() != nullptr; }
  void reset() { target_ = nullptr; alive_.reset(); }

  friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
  friend bool operator==(const Handle& a, const T* b) { return a.get() == b; }

 private:
  template <class U>
  friend class Handle;
  T* target_ = nullptr;
  std::shared_ptr<bool> alive_;
};

}  // namespace engine
