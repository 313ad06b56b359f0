#pragma once
// Random picks from a collection, flag tests, deep copies and the cleaning of
// dictionaries whose keys or values have gone.

#include <algorithm>
#include <array>
#include <concepts>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <ranges>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace StaticTool {

// At most `elementsCount` elements of the collection, in random order: each
// element draws its own 128-bit key and the elements are taken by ascending
// key. The collection is not changed; a count of 0 or less gives none.
template <std::ranges::input_range Collection>
std::vector<std::ranges::range_value_t<Collection>> GetRandomElements(const Collection& collection,
                                                                      int elementsCount) {
  using Element = std::ranges::range_value_t<Collection>;
  if (elementsCount <= 0) return {};
  struct Keyed {
    std::array<std::uint64_t, 2> key;
    Element element;
  };
  std::vector<Keyed> keyed;
  auto& random = engine::Random::shared().generator();
  for (const auto& element : collection) {
    const std::uint64_t high = random();
    keyed.push_back({{high, random()}, element});
  }
  std::ranges::sort(keyed, {}, &Keyed::key);
  const std::size_t taken = std::min(keyed.size(), static_cast<std::size_t>(elementsCount));
  std::vector<Element> picked;
  picked.reserve(taken);
  for (std::size_t i = 0; i < taken; ++i) picked.push_back(std::move(keyed[i].element));
  return picked;
}

// True when the two values share at least one set bit.
template <class Enum>
  requires std::is_enum_v<Enum>
bool EnumContains(Enum a, Enum b) {
  return (static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b)) != 0;
}

namespace detail {

// Objects reached more than once through shared pointers are copied once, so
// the copy shares them the way the source does.
using CloneMemo = std::unordered_map<const void*, std::shared_ptr<void>>;

template <class T>
struct IsUniquePtr : std::false_type {};
template <class T>
struct IsUniquePtr<std::unique_ptr<T>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <class K, class V, class H, class E, class A>
struct IsMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};

// A polymorphic object copies itself through `clone()`.
template <class T>
concept SelfCloning = requires(const T& ob) {
  { ob.clone() } -> std::convertible_to<std::unique_ptr<T>>;
};

template <class T>
T cloneValue(const T& ob, CloneMemo& memo);

template <class T>
std::unique_ptr<T> clonePointee(const T& ob, CloneMemo& memo) {
  if constexpr (SelfCloning<T>)
    return ob.clone();
  else
    return std::make_unique<T>(cloneValue(ob, memo));
}

template <class T>
T cloneValue(const T& ob, CloneMemo& memo) {
  if constexpr (IsUniquePtr<T>::value) {
    if (!ob) return nullptr;
    return clonePointee(*ob, memo);
  } else if constexpr (IsSharedPtr<T>::value) {
    using Pointee = typename T::element_type;
    if (!ob) return nullptr;
    if (const auto seen = memo.find(ob.get()); seen != memo.end()) return std::static_pointer_cast<Pointee>(seen->second);
    std::shared_ptr<Pointee> copy = clonePointee(*ob, memo);
    memo.emplace(ob.get(), copy);
    return copy;
  } else if constexpr (IsVector<T>::value) {
    T copy;
    copy.reserve(ob.size());
    for (const auto& element : ob) copy.push_back(cloneValue(element, memo));
    return copy;
  } else if constexpr (IsMap<T>::value) {
    T copy;
    for (const auto& [key, value] : ob) copy.emplace(cloneValue(key, memo), cloneValue(value, memo));
    return copy;
  } else {
    static_assert(!std::is_pointer_v<T>, "a raw pointer has no owner to copy: hold the object by value or smart pointer");
    static_assert(std::is_copy_constructible_v<T>, "give the type a copy constructor that copies what it owns");
    return T(ob);
  }
}

// An entry is absent when its key or value is a null pointer, an empty
// optional, an expired weak pointer, or a handle whose object is gone.
template <class T>
bool isAbsent(const T& value) {
  if constexpr (std::is_pointer_v<T> || std::is_null_pointer_v<T>) {
    return value == nullptr;
  } else if constexpr (requires { value.expired(); }) {
    return value.expired();
  } else if constexpr (std::is_class_v<T> && requires { static_cast<bool>(value); }) {
    return !static_cast<bool>(value);
  } else {
    return false;
  }
}

template <class Dictionary, class Test>
void removeEntries(Dictionary& myDict, Test absent) {
  // Collect first, so the dictionary is not changed while it is walked.
  std::vector<typename Dictionary::key_type> doomed;
  for (const auto& [key, value] : myDict)
    if (absent(key, value)) doomed.push_back(key);
  for (const auto& key : doomed) myDict.erase(key);
}

}  // namespace detail

// An independent copy of the object and of everything it owns: values are
// copied, owned pointers get copies of their objects (through `clone()` for a
// polymorphic type), and objects shared within the source stay shared within
// the copy.
template <class T>
T DeepClone(const T& ob) {
  detail::CloneMemo memo;
  return detail::cloneValue(ob, memo);
}

template <class Dictionary>
void RemoveDictNullKey(Dictionary& myDict) {
  detail::removeEntries(myDict, [](const auto& key, const auto&) { return detail::isAbsent(key); });
}

template <class Dictionary>
void RemoveDictNullValue(Dictionary& myDict) {
  detail::removeEntries(myDict, [](const auto&, const auto& value) { return detail::isAbsent(value); });
}

}  // namespace StaticTool
