/*
 * Checks a list that sorts its elements on request and keeps handing out the same view until it is
 * marked as changed. Views are shared pointers, so the tests compare pointers to see reuse and
 * spell out trait names to see the order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/innateTrait.h"
#include "model/sortableList.h"

namespace {

std::shared_ptr<innateTrait> trait(int rank, std::string name) {
  auto t = std::make_shared<innateTrait>();
  t->rank = rank;
  t->traitName = std::move(name);
  return t;
}

std::string names(const std::vector<std::shared_ptr<innateTrait>>& list) {
  std::string out;
  for (const auto& t : list) out += t->traitName;
  return out;
}

TEST(SortableList, SameViewUntilAChangeThenANewStableOne) {
  sortableList<innateTrait> list;
  auto a = trait(1, "a"), b = trait(4, "b"), c = trait(2, "c"), d = trait(1, "d");
  for (const auto& t : {a, b, c, d}) list.Add(t);
  auto first = list.sortedList();
  // Higher ranks come first; a and d both have rank 1 and keep the order in which they were added.
  EXPECT_EQ(names(*first), "bcad");
  EXPECT_FALSE(list.dirty());
  EXPECT_EQ(list.sortedList(), first);

  auto e = trait(3, "e");
  list.Add(e);
  EXPECT_EQ(names(*first), "bcad");  // a view handed out keeps its elements and order
  auto second = list.sortedList();
  EXPECT_NE(second, first);
  EXPECT_EQ(names(*second), "becad");

  a->rank = 4;  // a change of order the list cannot see until told
  EXPECT_EQ(list.sortedList(), second);
  list.setDirty();
  // Now a ties with b at rank 4 but stays behind it, although it was added first: sorting starts
  // from the previous order, becad, and is stable.
  EXPECT_EQ(names(*list.sortedList()), "baecd");
  EXPECT_EQ(names(*second), "becad");
}

TEST(SortableList, RemoveByIdentity) {
  sortableList<innateTrait> list;
  auto a = trait(1, "a"), b = trait(2, "b");
  list.Add(a);
  list.Add(b);
  auto view = list.sortedList();
  // A failed removal leaves the list clean, so the current view stays valid.
  EXPECT_FALSE(list.Remove(trait(1, "a")));  // an equal but different element
  EXPECT_FALSE(list.dirty());
  EXPECT_TRUE(list.Remove(a));
  EXPECT_TRUE(list.dirty());
  EXPECT_EQ(names(*view), "ba");
  EXPECT_EQ(names(*list.sortedList()), "b");
  EXPECT_TRUE(a);  // elements live on while someone holds them
}

TEST(SortableList, EmptyAndAdopted) {
  sortableList<innateTrait> empty;
  EXPECT_TRUE(empty.dirty());
  EXPECT_TRUE(empty.sortedList()->empty());

  auto adopted = std::make_shared<std::vector<std::shared_ptr<innateTrait>>>();
  adopted->push_back(trait(0, "x"));
  adopted->push_back(trait(3, "y"));
  sortableList<innateTrait> list(adopted);
  // An adopted vector is not assumed to be in order: rank 3 moves ahead of rank 0 on the first
  // request.
  EXPECT_EQ(names(*list.sortedList()), "yx");
}

}  // namespace
