#pragma once
// A list shown sorted: changes only mark it dirty, and the sorted view is made
// when it is next read. Elements are shared objects, so a re-sort never moves
// an element a caller holds; a view handed out is never changed afterwards, so a
// caller that kept it keeps the old elements in the old order.
//
// T provides `int CompareTo(const T* other) const` (negative when this sorts
// first); the sort is stable.

#include <algorithm>
#include <memory>
#include <vector>

template <class T>
class sortableList {
 public:
  using element = std::shared_ptr<T>;
  using listType = std::vector<element>;

  sortableList() : list(std::make_shared<listType>()) {}
  // Adopts the list.
  explicit sortableList(std::shared_ptr<listType> adopted) : list(adopted ? std::move(adopted) : std::make_shared<listType>()) {}

  void setDirty() { isDirty = true; }
  bool dirty() const { return isDirty; }

  // The elements in order; the same list until the next change.
  std::shared_ptr<const listType> sortedList() {
    if (isDirty) {
      auto sorted = std::make_shared<listType>(*list);
      std::stable_sort(sorted->begin(), sorted->end(), [](const element& a, const element& b) {
        if (!a || !b) return a && !b;  // missing elements sort last
        return a->CompareTo(b.get()) < 0;
      });
      list = std::move(sorted);
      isDirty = false;
    }
    return list;
  }

  void Add(element item) {
    own().push_back(std::move(item));
    isDirty = true;
  }
  // Removes the first occurrence of that very element.
  bool Remove(const element& item) {
    const auto found = std::find(list->begin(), list->end(), item);
    if (found == list->end()) return false;
    const auto at = found - list->begin();
    own().erase(list->begin() + at);
    isDirty = true;
    return true;
  }

  // The elements in their present order, sorted or not.
  const listType& elements() const { return *list; }
  size_t size() const { return list->size(); }

 private:
  // The list to change: a view handed out earlier stays as it was.
  listType& own() {
    if (list.use_count() > 1) list = std::make_shared<listType>(*list);
    return *list;
  }

  std::shared_ptr<listType> list;
  bool isDirty = true;
};
