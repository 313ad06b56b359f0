#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Random.h"
#include "toolbox/StaticTool.h"

namespace {

TEST(RandomElementsTest, DistinctPicksAndTheWholeCollectionShuffled) {
  engine::Random::shared().seed(4242);
  const std::vector<int> source{10, 20, 30, 40, 50};
  const std::set<int> members(source.begin(), source.end());
  bool reordered = false;
  for (int draw = 0; draw < 50; ++draw) {
    const std::vector<int> three = StaticTool::GetRandomElements(source, 3);
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(std::set<int>(three.begin(), three.end()).size(), 3u);
    for (const int n : three) EXPECT_TRUE(members.contains(n));

    std::vector<int> all = StaticTool::GetRandomElements(source, 10);
    reordered = reordered || all != source;
    std::ranges::sort(all);
    EXPECT_EQ(all, source);
  }
  EXPECT_TRUE(reordered);
  EXPECT_EQ(source, (std::vector<int>{10, 20, 30, 40, 50}));
  EXPECT_TRUE(StaticTool::GetRandomElements(source, 0).empty());
  EXPECT_TRUE(StaticTool::GetRandomElements(source, -3).empty());
  EXPECT_TRUE(StaticTool::GetRandomElements(std::vector<int>{}, 4).empty());
  EXPECT_EQ(StaticTool::GetRandomElements(std::list<std::string>{"a", "b"}, 1).size(), 1u);
}

TEST(RandomElementsTest, EveryElementCanComeFirst) {
  engine::Random::shared().seed(7);
  const std::vector<char> source{'a', 'b', 'c', 'd'};
  std::map<char, int> firsts;
  for (int draw = 0; draw < 400; ++draw) ++firsts[StaticTool::GetRandomElements(source, 1).front()];
  ASSERT_EQ(firsts.size(), 4u);
  for (const auto& [element, count] : firsts) EXPECT_GT(count, 50) << element;
  // The picks come from the seeded random source, so a seed repeats them.
  engine::Random::shared().seed(99);
  const auto first = StaticTool::GetRandomElements(source, 4);
  engine::Random::shared().seed(99);
  EXPECT_EQ(StaticTool::GetRandomElements(source, 4), first);
}

enum class useFlag { none = 0, fire = 1, ice = 2, both = 3, thunder = 4 };

TEST(EnumContainsTest, SharedBits) {
  struct Case {
    useFlag a, b;
    bool shared;
  };
  for (const Case c : {Case{useFlag::fire, useFlag::ice, false}, Case{useFlag::both, useFlag::ice, true},
                       Case{useFlag::fire, useFlag::fire, true}, Case{useFlag::none, useFlag::none, false},
                       Case{useFlag::thunder, useFlag::both, false}})
    EXPECT_EQ(StaticTool::EnumContains(c.a, c.b), c.shared) << static_cast<int>(c.a) << "&" << static_cast<int>(c.b);
}

struct bagRecord {
  std::vector<int> items{1, 2, 3};
  std::unique_ptr<std::string> note = std::make_unique<std::string>("sealed");

  bagRecord() = default;
  bagRecord(const bagRecord& other)
      : items(other.items), note(other.note ? std::make_unique<std::string>(*other.note) : nullptr) {}
};

struct shape {
  virtual ~shape() = default;
  virtual std::unique_ptr<shape> clone() const = 0;
  virtual int corners() const = 0;
};
struct square : shape {
  int size = 2;
  std::unique_ptr<shape> clone() const override { return std::make_unique<square>(*this); }
  int corners() const override { return 4; }
};

TEST(DeepCloneTest, TheCopyOwnsItsOwnList) {
  const bagRecord source;
  bagRecord copy = StaticTool::DeepClone(source);
  copy.items.push_back(4);
  *copy.note = "opened";
  EXPECT_EQ(source.items, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(*source.note, "sealed");
}

TEST(DeepCloneTest, OwnedAndSharedObjects) {
  std::vector<std::unique_ptr<shape>> shapes;
  shapes.push_back(std::make_unique<square>());
  const auto shapesCopy = StaticTool::DeepClone(shapes);
  ASSERT_EQ(shapesCopy.size(), 1u);
  EXPECT_NE(shapesCopy[0].get(), shapes[0].get());
  EXPECT_EQ(shapesCopy[0]->corners(), 4);

  // One object reached twice is copied once and stays shared in the copy.
  const auto gold = std::make_shared<int>(500);
  const std::map<std::string, std::shared_ptr<int>> purse{{"left", gold}, {"right", gold}, {"none", nullptr}};
  auto purseCopy = StaticTool::DeepClone(purse);
  EXPECT_EQ(purseCopy["left"], purseCopy["right"]);
  EXPECT_NE(purseCopy["left"], gold);
  EXPECT_EQ(purseCopy["none"], nullptr);
  *purseCopy["left"] = 1;
  EXPECT_EQ(*gold, 500);
}

struct npcStub {
  int id = 0;
};

TEST(DictionaryCleaningTest, AbsentKeysAndValuesGo) {
  npcStub a{1};
  std::map<const npcStub*, int> byNpc{{nullptr, 1}, {&a, 2}};
  StaticTool::RemoveDictNullKey(byNpc);
  EXPECT_EQ(byNpc.size(), 1u);
  EXPECT_EQ(byNpc.count(&a), 1u);

  auto alive = std::make_shared<npcStub>();
  std::weak_ptr<npcStub> expired;
  {
    auto gone = std::make_shared<npcStub>();
    expired = gone;
  }
  std::unordered_map<std::string, std::weak_ptr<npcStub>> watchers{{"alive", alive}, {"expired", expired}};
  StaticTool::RemoveDictNullValue(watchers);
  EXPECT_EQ(watchers.size(), 1u);
  EXPECT_EQ(watchers.count("alive"), 1u);

  std::map<std::string, std::optional<int>> maybe{{"set", 0}, {"unset", std::nullopt}};
  StaticTool::RemoveDictNullValue(maybe);
  EXPECT_EQ(maybe.size(), 1u);
  EXPECT_EQ(maybe.count("set"), 1u);

  // Plain values are never absent, zero included.
  std::map<int, int> counts{{0, 0}, {1, 0}};
  StaticTool::RemoveDictNullKey(counts);
  StaticTool::RemoveDictNullValue(counts);
  EXPECT_EQ(counts.size(), 2u);
}

}  // namespace
