#pragma once
// A value worked out only when somebody reads it after it was marked out of
// date (the dirty-flag pattern). The distance to the target is one: marked
// stale at every physics step, computed at most once per step, and only when
// it is read.

#include <functional>
#include <utility>

template <class T>
class FlagValue {
 public:
  FlagValue(T initV, std::function<T()> act) : _value(std::move(initV)), calculate(std::move(act)) {}

  // The cached value, computed first when it is out of date.
  const T& Value() {
    if (isDirty) {
      _value = calculate();
      isDirty = false;
    }
    return _value;
  }
  void resetValue() { isDirty = true; }
  bool dirty() const { return isDirty; }

 private:
  T _value;
  bool isDirty = false;
  std::function<T()> calculate;
};
